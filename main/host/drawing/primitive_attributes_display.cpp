// Showing the attributes of a picked primitive in the message line and
// making them the active attributes.
#include <cstdio>
#include <string>

#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/input/input_services.h"
#include "main/host/view/view_points.h"
#include "main/host/view/view_services.h"
#include "main/host/table/xval_fields.h"

namespace {

// Prefers the callback table's prompt_wait_current; the fallback host_wait_input runs its own show
// and clear of the prompt around the wait.
void wait_one_input()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->prompt_wait_current != nullptr)
        t->prompt_wait_current();
    else
        host_wait_input();
}

}  // namespace

// Repeats pick, display and confirmation until the attributes are taken over. Input result 2 (a
// right click) at the pick leaves with the active attributes unchanged; at the confirmation it
// only goes back to picking.
void host_show_primitive_attributes()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    Xproc* t = host_xproc();
    if (x == nullptr || z == nullptr) return;
    for (;;) {
        const std::string kept = xval_text(x->prompt_text);
        xval_set_text(x->prompt_text, host_text("ｱｸﾃｨﾌﾞﾌﾟﾘﾐﾃｨﾌﾞ指定"));
        x->track_kind = 4;
        x->cursor_kind = 1;
        x->rubber_kind = 0;
        host_pick_primitive();
        xval_set_text(x->prompt_text, kept);
        if (x->input_result == 2) return;

        x->snap_x = host_screen_to_world_x(x->cursor_x);
        x->snap_y = host_screen_to_world_y(x->cursor_y);
        if (t == nullptr || t->snap_pick_any == nullptr) return;  // nothing can be picked
        t->snap_pick_any();
        const int i = x->last_written;
        if (i < 0 || i > z->mat) continue;

        // The type word packs the kind in its high byte and the layer in its low byte: 0x0503 is
        // kind 5 on layer 3. Word 2 packs colour and style the same way.
        const int type = zumen_type16(z, i);
        const int kind = (type >> 8) & 0xFF;
        const int layer = type & 0xFF;
        const int group = z->slot_array[1][i];
        const int color = (z->slot_array[2][i] >> 8) & 0xFF;
        const int style = z->slot_array[2][i] & 0xFF;
        const int paint = z->slot_array[6][i];
        char text[512];
        // Only kind 3 with a non-zero high byte in word 6 shows a paint code, and only its low
        // byte is printed: 0x0107 gives PaintCode 7.
        if (kind == 3 && (paint & 0xFF00) != 0)
            std::snprintf(text, sizeof text,
                          host_text("/ﾚｲﾔ %3d/ｸﾞﾙｰﾌﾟ %5d/ｶﾗｰ %1d/ｽﾀｲﾙ %1d/PaintCode %d").c_str(),
                          layer, group, color, style, paint & 0xFF);
        else
            std::snprintf(text, sizeof text, host_text("/ﾚｲﾔ %3d/ｸﾞﾙｰﾌﾟ %5d/ｶﾗｰ %1d/ｽﾀｲﾙ %1d").c_str(),
                          layer, group, color, style);
        xval_set_text(x->prompt_text, text);
        wait_one_input();
        if (x->input_result == 2) continue;
        // Reached with every confirmation result except 2. The paint code is display only and is
        // not taken over.
        z->active_layer = layer;
        z->active_group = group;
        z->active_color = color;
        z->active_style = style;
        return;
    }
}
