// Work on what the host's selection service (select_by_mode, slot 300)
// leaves behind the drawing's end: a skip marker (-2) at run_start, the
// chosen primitives, an end marker (-1) at run_end (and for a cut a second
// run up to run2_end).  Setting the type at run_start to -1 cuts the run
// off the drawing, 0 lets it join the drawing again.  Previews are written
// behind the end as well (at the scratch index, or behind a run) and drawn
// with the temporary drawing, which draws from an index to the next end
// marker.  Also the layer bracket, for work that must see every layer.
#pragma once

namespace plugkit {

// Puts the word in front of the selection prompts (CP932, cut on a whole
// character) and runs the selection; true when the user chose (input
// result 1), false when the right button ended it.
bool select_run(const char* command_word);
// True when the run holds nothing (run_end - run_start <= 1).
bool run_empty();
// Sets the low 16 bits of the type word at the index (the layer and kind
// bytes go with them: a marker is a whole word).
void set_marker(int index, int type);
// The run cut off the drawing (-1 at run_start) or joined to it (0).
void drop_run();
void join_run();

// Draws the primitives from the index to the next end marker with the
// temporary drawing (draw_current_primitive_temp): mode 0 or 3 normal
// colours, 2 erased to the background; no offset.
void draw_from(int first, int mode);
// Draws one primitive (host_draw_current_primitive) in the mode; the
// current primitive keeps the index afterwards.
void draw_one(int index, int mode);

// Packs the whole drawing (pack_command_range over 0 .. -1) and returns
// the new end index.
int pack_whole_drawing();

// While it lives every layer is shown and unlocked; the shown and locked
// tables are saved as text first (slot 281) and put back at its end
// (slot 282).
class LayerBracket {
public:
    LayerBracket();
    ~LayerBracket();
    LayerBracket(const LayerBracket&) = delete;
    LayerBracket& operator=(const LayerBracket&) = delete;
};

}  // namespace plugkit
