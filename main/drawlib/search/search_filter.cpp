// The search filter test and reset.
#include "main/drawlib/search/search_filter.h"

#include "main/drawlib/search/primitive_visibility.h"
#include "main/drawlib/primitives/primitive_words.h"

int xtov_filter_reset(ZumenRecord* z)
{
    z->search_from = 0;
    z->by_ura_layer = 0;
    z->by_lock_layer = 0;
    z->by_all = 0;
    z->by_command = -1;
    z->by_layer = -1;
    z->by_group = -1;
    z->by_color = -1;
    z->by_style = -1;
    return 1;
}

int xtov_filter_pass(ZumenRecord* z, int index)
{
    if (z->by_all == 1) return 1;
    if (z->by_ura_layer == 0 && !drawlib_primitive_displayed(z, index)) return 0;
    const int layer = pw::layer_of(z, index);
    if (z->by_lock_layer == 1 && z->lock_layer[layer] == 1) return 0;
    const int kind = pw::kind_of(z, index);
    if (z->by_command > 0 &&
        !((static_cast<uint32_t>(z->by_command) >> ((kind - 1) & 31)) & 1u))
        return 0;
    if (z->by_layer > 0 && layer != z->by_layer) return 0;
    if (z->by_group > 0 && pw::group_of(z, index) != z->by_group) return 0;
    if (z->by_color > 0 && pw::color_of(z, index) != z->by_color) return 0;
    if (z->by_style > 0 && pw::style_of(z, index) != z->by_style) return 0;
    if (z->by_kind > 0 && kind != z->by_kind) return 0;
    return 1;
}
