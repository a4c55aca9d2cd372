/*
 * Renumbers layers by exchanging table entries and rewriting the low byte of the primitives' type
 * words. A swap does both in one call. A move exchanges the tables and returns a map, which the
 * caller must apply to the primitives once, before the next move. The `origin` entries follow each
 * exchange, so they lead from the current numbers straight back to those of the start.
 */
#include "plugins/utility/laytools/layers/layer_moves.h"

#include <utility>

namespace laytools {

namespace {

// Bits 16 and up play no part: 0x0207 is a primitive, while 0x8207 reads as negative and is passed
// over without ending the walk.
bool moves_is_primitive(int32_t word) { return static_cast<int16_t>(static_cast<uint16_t>(word & 0xFFFF)) > 0; }
bool moves_is_end(int32_t word) { return (word & 0xFFFF) == 0xFFFF; }

template <class F>
void moves_each_primitive(TypeWords p, F f)
{
    for (int i = 0; i < p.count; ++i) {
        if (moves_is_end(p.words[i])) return;
        if (moves_is_primitive(p.words[i])) f(p.words[i]);
    }
}

void moves_set_layer(int32_t& word, int layer) { word = (word & ~0xFF) | (layer & 0xFF); }

bool moves_locked(const LayerBook& book, int layer) { return book.locked[layer] != 0; }

}  // namespace

void exchange_layer_numbers(LayerBook& book, int a, int b)
{
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    std::swap(book.origin[a], book.origin[b]);
    std::swap(book.shown[a], book.shown[b]);
    std::swap(book.paint[a], book.paint[b]);
    std::swap(book.locked[a], book.locked[b]);
    std::swap(book.names[a], book.names[b]);
}

void swap_layers(LayerBook& book, TypeWords primitives, int a, int b)
{
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    exchange_layer_numbers(book, a, b);
    std::swap(book.in_use[a], book.in_use[b]);
    moves_each_primitive(primitives, [&](int32_t& word) {
        const int layer = word & 0xFF;
        // Both directions belong in one pass: two passes would send a to b and then bring all of
        // them back to a.
        if (layer == a)
            moves_set_layer(word, b);
        else if (layer == b)
            moves_set_layer(word, a);
    });
}

std::array<int, kLayerCount> move_layer(LayerBook& book, int a, int side, int b)
{
    std::array<int, kLayerCount> at{};  // at[p]: the old layer now numbered p
    for (int i = 0; i < kLayerCount; ++i) at[i] = i;
    if (a >= 0 && b >= 0 && a < kLayerCount && b < kLayerCount) {
        if (a < b) {
            // The number the moved layer heads for. Taking a layer out below b shifts b down by
            // one, so landing before b means b - 1: 1 before 5 ends on 4.
            const int last = side == -1 ? b - 1 : b;
            int i = a, j = a + 1;
            for (;;) {
                while (i < kLayerCount && moves_locked(book, i)) ++i;
                // The test is on i, so with b locked the layer can pass it: 2 after 6 with 5, 6
                // and 7 locked ends on 8. With a itself locked, i and j meet on the same number
                // and nothing moves.
                if (i >= last) break;
                while (j < kLayerCount && moves_locked(book, j)) ++j;
                if (j >= kLayerCount) break;
                exchange_layer_numbers(book, i, j);
                std::swap(at[i], at[j]);
                ++i;
                ++j;
            }
        } else {
            const int last = side == -1 ? b : b + 1;
            int i = a, j = a - 1;
            for (;;) {
                while (i >= 0 && moves_locked(book, i)) --i;
                if (i <= last) break;
                if (j < 0) break;
                while (j >= 0 && moves_locked(book, j)) --j;
                if (j < 0) break;
                exchange_layer_numbers(book, i, j);
                std::swap(at[i], at[j]);
                --i;
                --j;
            }
        }
    }
    std::array<int, kLayerCount> renumber{};
    // `at` stays a permutation because swaps alone change it, so its inverse fills every entry:
    // at[2] = 5 gives renumber[5] = 2. Arguments out of range give the identity.
    for (int p = 0; p < kLayerCount; ++p) renumber[at[p]] = p;
    return renumber;
}

void renumber_primitives(TypeWords primitives, const std::array<int, kLayerCount>& renumber)
{
    moves_each_primitive(primitives, [&](int32_t& word) {
        const int layer = word & 0xFF;
        if (renumber[layer] != layer) moves_set_layer(word, renumber[layer]);
    });
}

void restore_primitive_layers(TypeWords primitives, const int32_t* origin)
{
    moves_each_primitive(primitives, [&](int32_t& word) {
        const int layer = word & 0xFF;
        if (origin[layer] != layer) moves_set_layer(word, origin[layer]);
    });
}

void mark_layers_in_use(TypeWords primitives, int32_t* in_use)
{
    for (int i = 0; i < kLayerCount; ++i) in_use[i] = 0;
    moves_each_primitive(primitives, [&](int32_t& word) { in_use[word & 0xFF] = 1; });
}

}  // namespace laytools
