/*
 * Copies the host's display settings into a drawing before it is drawn, converting the layer-order
 * setting to an integer and the extended-pen switch to a flag with its pen styles.
 */
#include "main/shell/app/display_options.h"

#include <cmath>

namespace {

constexpr int kSetblLayerOrder = 97;  // c_SETBL_LAYERJUNNDISP

}  // namespace

int32_t layer_order_option(const Xval* x)
{
    const double v = x->setbl[kSetblLayerOrder] + 0.5;
    // Written as negated comparisons so that NaN fails them too; it and values outside the integer
    // range give 0 before the cast. A setting of 0.5 gives 1, and 0.4 gives 0.
    if (!(v > -2147483648.0) || !(v < 2147483647.0)) return 0;
    return static_cast<int32_t>(std::trunc(v));
}

void copy_extended_pen_option(const Xval* x, ZumenRecord* z)
{
    if (x->ext_pen_sw == 0) {
        z->ext_pen_sw = 0;
        return;
    }
    z->ext_pen_sw = 1;
    z->ext_pen_endcap = EXT_PEN_ENDCAP;
    z->ext_pen_join = EXT_PEN_JOIN;
}

void copy_screen_display_options(const Xval* x, ZumenRecord* z)
{
    if (x == nullptr || z == nullptr) return;
    z->last_win_dot_sw = x->last_win_dot_sw;
    z->paint_flame_sw = x->paint_flame_sw;
    z->text_orgin_disp_sw = x->text_orgin_disp_sw;
    z->link_line_disp_sw = x->link_line_disp_sw;
    z->disp_moji_max_size = x->disp_moji_max_size;
    z->lf_height_type = x->lf_height_type;
    z->crt_dpi = x->crt_dpi;
    copy_extended_pen_option(x, z);
    z->layer_order_paint = layer_order_option(x);
    z->layer_order_up = x->layer_junn_disp_direction;
}
