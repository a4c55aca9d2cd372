// The active attributes given to new primitives, their ring of 16 saved
// records and the single saved copy kept while a text is rewritten.
#include "main/drawlib/primitives/primitive_write.h"
#include "main/base/basic_utils.h"

void xtov_push_pop_active(ZumenRecord* z, int operation, int layer, int group, int color,
                          int style)
{
    if (!z->active_stack) return;
    if (operation == 1) {
        z->active_stack[z->active_stack_top] =
            ActiveAttributes{z->active_layer, z->active_group, z->active_color, z->active_style};
        z->active_stack_top = host_step_index(z->active_stack_top, 1.0, 0, 15);
        if (layer >= 0 && layer <= 254) z->active_layer = layer;
        if (group >= 1 && group <= 32000) z->active_group = group;
        if (color >= 0 && color <= 15) z->active_color = color;
        if (style >= 1 && style <= 8) z->active_style = style;
        if (z->active_stack_top == z->active_stack_bottom)
            z->active_stack_bottom = host_step_index(z->active_stack_bottom, 1.0, 0, 15);
    } else if (operation == -1) {
        if (z->active_stack_top != z->active_stack_bottom)
            z->active_stack_top = host_step_index(z->active_stack_top, -1.0, 0, 15);
        const ActiveAttributes& a = z->active_stack[z->active_stack_top];
        z->active_layer = a.layer;
        z->active_group = a.group;
        z->active_color = a.color;
        z->active_style = a.style;
    }
}

void xtov_save_active(ZumenRecord* z)
{
    z->saved_active[0] = z->active_layer;
    z->saved_active[1] = z->active_group;
    z->saved_active[2] = z->active_color;
    z->saved_active[3] = z->active_style;
}

void xtov_restore_active(ZumenRecord* z)
{
    z->active_layer = z->saved_active[0];
    z->active_group = z->saved_active[1];
    z->active_color = z->saved_active[2];
    z->active_style = z->saved_active[3];
}
