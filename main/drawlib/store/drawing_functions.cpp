// The keyword operations of xtov_function, the active attributes, the
// working folder and file name, and the handle test.
#include <cmath>
#include <cstring>
#include <string>

#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/field_copy.h"
#include "main/drawlib/store/file_identity.h"
#include "main/base/basic_utils.h"

namespace {

DrawlibFontBinder g_font_binder = nullptr;

constexpr int kLayerStackDepth = 10;

int lock_state(double value)
{
    const double t = std::trunc(value);
    return t >= -2147483648.0 && t <= 2147483647.0 ? static_cast<int>(t) : 0;
}

}  // namespace

void drawlib_set_font_binder(DrawlibFontBinder binder) { g_font_binder = binder; }

void drawlib_bind_fonts(ZumenRecord* z)
{
    if (g_font_binder) g_font_binder(z);
}

double xtov_function(ZumenRecord* z, const char* keyword, double value, const char* text)
{
    if (!keyword) return -1.0;
    auto is = [keyword](const char* k) { return host_compare_nocase(keyword, k) == 0; };
    if (is("PushLayer")) {
        if (z->layer_stack_top + 1 < kLayerStackDepth && z->layer_stack_top + 1 >= 0) {
            int32_t* block = z->layer_stack[z->layer_stack_top + 1];
            if (block) {
                ++z->layer_stack_top;
                std::memcpy(block, z->disp_layer, sizeof z->disp_layer);
            }
        }
        return z->layer_stack_top;
    }
    if (is("PopLayer")) {
        if (z->layer_stack_top < 0 || z->layer_stack_top >= kLayerStackDepth) return -1.0;
        if (const int32_t* block = z->layer_stack[z->layer_stack_top])
            std::memcpy(z->disp_layer, block, sizeof z->disp_layer);
        return --z->layer_stack_top;
    }
    if (is("AllLayerOff") || is("AllLayerOn")) {
        const int v = is("AllLayerOn") ? 1 : 0;
        for (auto& d : z->disp_layer) d = v;
        return 0.0;
    }
    if (is("AllLockLayer")) {
        const int v = lock_state(value);
        for (auto& l : z->lock_layer) l = v;
        return 0.0;
    }
    if (is("Delete_Pen")) {
        xtov_release_pens(z);
        return 0.0;
    }
    if (is("SetFontType")) {
        drawlib_bind_fonts(z);
        return 0.0;
    }
    if (is("SetFileName")) {
        xtov_set_open_file(z, text ? text : "", nullptr, nullptr, nullptr, nullptr);
        return 0.0;
    }
    return -1.0;
}

int xtov_set_active(ZumenRecord* z, int layer, int group, int color, int style)
{
    if (layer >= 0 && layer <= 255) z->active_layer = layer;
    if (group >= 1 && group <= 32000) z->active_group = group;
    if (color >= 1 && color <= 15) z->active_color = color;
    if (style >= 1 && style <= 8) z->active_style = style;
    return 0;
}

int xtov_set_execpath(ZumenRecord* z, const char* path)
{
    drawlib_copy_field(z->exec_path, sizeof z->exec_path, path);
    return 0;
}

int xtov_get_last_file_name(ZumenRecord* z, char* buffer)
{
    // Each part is zero-terminated within its field, so the whole is at
    // most 255 + 511 + 127 + 127 bytes.
    std::string full;
    full.append(z->file_drive, strnlen(z->file_drive, sizeof z->file_drive));
    full.append(z->file_dir, strnlen(z->file_dir, sizeof z->file_dir));
    full.append(z->file_name, strnlen(z->file_name, sizeof z->file_name));
    full.append(z->file_ext, strnlen(z->file_ext, sizeof z->file_ext));
    std::memcpy(buffer, full.c_str(), full.size() + 1);
    return 1;
}

int ymor_test(ZumenHandle h, int value)
{
    if (!h || !ymor_lock(h)) return -1;
    ymor_unlock(h);
    return value;
}
