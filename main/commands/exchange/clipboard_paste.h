// Pasting from the clipboard (J202).  "図面貼付" places a copy of primitives
// copied by this program at every click, scaled by the ratio of the two
// drawings' units (and a magnification), turned, and put on a layer and
// group of choice with fresh link numbers.  The clipboard block is read into
// a drawing of its own and repaired there first, so that only whole
// primitives reach the drawing, and a paste that would leave the 32-bit
// coordinate range is refused.
#pragma once

#include <string>

#include "main/drawlib/store/zumen_record.h"

void cmd_clipboard_paste();

// The paste settings (section "EDIT_PASTE" of the main settings file).
struct PasteSettings {
    int paste_type = 0;
    int bairitu_mode = 0;
    double bairitu_val = 1;
    int rotate_mode = 0;
    double rotate_angle = 0;
    int layer_mode = 0, layer_num = 0, group_mode = 0, group_num = 0;
    int tab_syori = 0, omakase = 0, flame_make = 0;
    int text_color_sw = 0, text_color_pen = 6, flame_color_sw = 0, flame_color_pen = 1;
    int yohaku_y_mode = 0;
    double yohaku_y_percent = 20, yohaku_y_length = 1, w_ratio = 1;
    int mojisen_kiten_sw = 0;

    void read();
    void write() const;
};

// The placing steps of the paste, apart from the clicks.  Stage: copies
// the block's primitives behind the drawing's end marker q (returned; -1
// when there is no room), scaled by f and turned about (ox, oy) and moved so
// that (ox, oy) lies at (0, 0).  Join: the staged block joins the drawing,
// turned about (0, 0) and moved by (dx, dy), on the layer and group given
// (-1 keeps them), with new group numbers when asked and fresh link
// numbers.
int paste_block_stage(ZumenRecord* z, ZumenRecord* block, double f, double degrees, double ox, double oy);
void paste_block_join(ZumenRecord* z, int q, double turn, double dx, double dy, int layer, int group,
                      bool new_groups);

// Places the clipboard's drawing block until a right click; false when the
// clipboard holds no block of this program or the paste is refused.
bool paste_drawing_block(const PasteSettings& s);
