// The edits of the layer editing grid that renumber layers: exchanging two
// layer numbers with the tables that travel with a layer, swapping two
// layers, moving a layer before or after another around the locked ones,
// and taking every primitive back to its layer of the start.  Pure: they
// work on the tables and the primitives' type words they are handed.
#pragma once

#include <array>
#include <cstdint>

namespace laytools {

constexpr int kLayerCount = 256;

// The per-layer entries that travel with a layer when two layer numbers
// exchange places.  `in_use` travels only with a swap (a move rebuilds it).
struct LayerBook {
    int32_t* origin;  // the layer number each layer had at the start
    int32_t* shown;   // the shown flags being edited
    int32_t* paint;   // the drawing's fill colour per layer (-1 none)
    int32_t* locked;  // the drawing's locked flags
    char** names;     // the names being edited (pointers exchanged)
    int32_t* in_use;  // 1 for a layer that holds primitives
};

// The primitives' type words from index 0 up to the end marker (low 16
// bits 0xFFFF): the layer byte is the low byte; a word whose low 16 bits,
// read signed, are greater than 0 is a primitive.
struct TypeWords {
    int32_t* words;
    int count;  // words to look at (the end marker stops earlier)
};

// Exchanges the entries of layers a and b (both 0..255; otherwise nothing).
void exchange_layer_numbers(LayerBook& book, int a, int b);
// Swaps layers a and b: the tables, `in_use` and every primitive's layer.
void swap_layers(LayerBook& book, TypeWords primitives, int a, int b);
// Moves layer a to side `side` (-1 before, 1 after) of layer b: the
// unlocked numbers between travel by one, locked numbers keep their
// layers.  The tables are exchanged on the way; the result says for every
// old layer number the new one.
std::array<int, kLayerCount> move_layer(LayerBook& book, int a, int side, int b);
// Every primitive on layer o goes to layer renumber[o].
void renumber_primitives(TypeWords primitives, const std::array<int, kLayerCount>& renumber);
// Every primitive on layer L goes back to origin[L].
void restore_primitive_layers(TypeWords primitives, const int32_t* origin);
// in_use[L] := 1 for each layer holding a primitive, else 0.
void mark_layers_in_use(TypeWords primitives, int32_t* in_use);

}  // namespace laytools
