#include "main/host/drawing/command_writes.h"

#include <cstring>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/base/basic_utils.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/view/float_bar.h"

namespace {

constexpr int kDrawMode = 15;  // merge pen, when a device context is given

ZumenRecord* drawing_or_current(ZumenRecord* z) { return z != nullptr ? z : host_current_drawing(); }

// The bookkeeping after a write into z at index i.
void command_writes_written(Xval* x, ZumenRecord* z, int i)
{
    x->last_written = i;
    if (z == host_current_drawing() && i >= 0 && i < z->max) x->changed_flag = 1;
}

void text_written(Xval* x, ZumenRecord* z, int i)
{
    x->last_text_end = i >= 0 ? i + xtov_slot_count(z, i) : 0;
    command_writes_written(x, z, i);
}

}  // namespace

int host_add_line(ZumenRecord* z, HostDC dc, int index, double x1, double y1, double x2,
                  double y2, int layer, int group, int color, int style)
{
    Xval* x = host_xval();
    z = drawing_or_current(z);
    if (x == nullptr || z == nullptr) return -1;
    const FloatBarsStepAside bars(dc != nullptr);
    const int i = xtov_set_line(z, dc, kDrawMode, index, x1, y1, x2, y2, layer, group, color, style);
    command_writes_written(x, z, i);
    return i;
}

int host_add_arc(ZumenRecord* z, HostDC dc, int index, double cx, double cy, double radius,
                 double start, double end, int layer, int group, int color, int style)
{
    Xval* x = host_xval();
    z = drawing_or_current(z);
    if (x == nullptr || z == nullptr) return -1;
    const FloatBarsStepAside bars(dc != nullptr);
    const int i = xtov_set_arc(z, dc, kDrawMode, index, cx, cy, radius, start, end, layer, group,
                               color, style);
    command_writes_written(x, z, i);
    return i;
}

int host_add_text(ZumenRecord* z, HostDC dc, int index, const char* text, int conversion,
                  double x0, double y0, double width, double height, double spacing,
                  double angle_a, double angle_s, int font_word, int layer, int group, int color,
                  int style)
{
    Xval* x = host_xval();
    z = drawing_or_current(z);
    if (x == nullptr || z == nullptr) return -1;
    const FloatBarsStepAside bars(dc != nullptr);
    const int i = xtov_set_text(z, dc, kDrawMode, index, text, conversion, x0, y0, width, height,
                                spacing, angle_a, angle_s, font_word, layer, group, color, style);
    text_written(x, z, i);
    return i;
}

int host_add_text_with_defaults(const char* text, int index, int conversion, double x0, double y0,
                                double width, double height, double spacing, double angle_a,
                                double angle_s, int font_word)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr || text == nullptr) return -1;
    HostTextParamValues p{};
    const HostNeighbours& hooks = host_neighbours();
    const bool have_settings = hooks.textparam_values != nullptr &&
                               hooks.textparam_values(x->text_params, &p) != 0;
    auto pick = [](double given, double current) { return given == HOST_TEXT_DEFAULT ? current : given; };
    x0 = pick(x0, x->base_x);
    y0 = pick(y0, x->base_y);
    if (have_settings) {
        width = pick(width, p.width);
        height = pick(height, p.height);
        spacing = pick(spacing, p.spacing);
        angle_a = pick(angle_a, p.angle_a);
        angle_s = pick(angle_s, p.angle_s);
        if (font_word == HOST_TEXT_DEFAULT_FONT) font_word = p.font;
    }

    // Conversion: full-width text at most doubles in length.
    const size_t len = std::strlen(text);
    char* work = static_cast<char*>(host_alloc_zeroed(nullptr, static_cast<int>(2 * len + 2)));
    if (work == nullptr) return -1;
    if (conversion == 5)
        host_to_halfwidth_into(text, work);
    else if (conversion == 6)
        host_to_fullwidth_into(text, work);
    else
        std::memcpy(work, text, len + 1);
    const int i = xtov_moji_set(z, index, work, x0, y0, font_word, width, height, spacing, angle_a,
                                angle_s);
    host_free(work);
    // The text is a change of the drawing like any other write.
    text_written(x, z, i);
    return i;
}

int host_add_text_from_param_set(TextParamSet* set, int index)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    const HostNeighbours& hooks = host_neighbours();
    HostTextParamValues p{};
    if (x == nullptr || z == nullptr || hooks.textparam_values == nullptr ||
        hooks.textparam_values(set, &p) == 0)
        return -1;
    xtov_push_pop_active(z, 1, -1, -1, -1, -1);
    if (p.layer >= 0) z->active_layer = p.layer;
    if (p.group >= 0) z->active_group = p.group;
    if (p.color >= 0) z->active_color = p.color;
    if (p.style >= 0) z->active_style = p.style;
    host_add_text_with_defaults(p.text != nullptr ? p.text : "", index, p.moji_type, p.x, p.y,
                                p.width, p.height, p.spacing, p.angle_a, p.angle_s,
                                p.tateyoko * 256 + p.font);
    if (x->last_written >= 0) {
        if (hooks.textparam_clear_unit_maru != nullptr) hooks.textparam_clear_unit_maru(set);
        Xproc* t = host_xproc();
        if (t != nullptr && t->link_attribute_set != nullptr)
            t->link_attribute_set(z, x->last_written, p.link_code, p.marume, p.kanma, p.toru, 0, 0,
                                  p.keta);
    }
    xtov_push_pop_active(z, -1, 0, 0, 0, 0);
    return x->last_written;
}

int host_get_text_primitive(char* buffer, int index, int* kind, double* x0, double* y0,
                            double* width, double* height, double* spacing, double* angle_a,
                            double* angle_s, int* flags)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return 0;
    if (index == -99) index = x->last_written;
    if (index < 0 || buffer == nullptr || index >= z->mat) return 0;
    const int length = xtov_getchar(z, index, buffer);
    if (length < 1) return 0;
    int32_t* const* w = z->slot_array;
    if (kind != nullptr) *kind = (zumen_type16(z, index) >> 8) & 0xFF;
    if (x0 != nullptr) *x0 = w[3][index];
    if (y0 != nullptr) *y0 = w[4][index];
    if (width != nullptr) *width = w[1][index + 1];
    if (height != nullptr) *height = w[2][index + 1];
    if (spacing != nullptr) *spacing = w[3][index + 1];
    if (angle_a != nullptr) *angle_a = w[4][index + 1] * 0.000001;
    if (angle_s != nullptr) *angle_s = w[5][index + 1] * 0.000001;
    if (flags != nullptr) *flags = w[6][index + 1];
    return length;
}

int host_primitive_span(ZumenRecord* z, int index)
{
    z = drawing_or_current(z);
    return z != nullptr ? xtov_slot_count(z, index) : 0;
}

int host_copy_primitive(ZumenRecord* z, int index, int start)
{
    z = drawing_or_current(z);
    if (z == nullptr) return -1;
    const int n = xtov_slot_count(z, index);
    if (n <= 0) return -1;
    const int at = xtov_yoyaku(z, start, n);
    if (at < 0) return -1;
    xtov_copy_slots(z, index, at, n);
    return at;
}
