/*
 * Finds the device context of the view, through a hook or from the offscreen bitmap, and draws
 * style text or a solid fill on it. Both drawing routines do nothing when no context is found.
 * Each selects its own tools and modes, draws, puts the old ones back and only then deletes what
 * it created, because an object must not be deleted while it is selected. The client size is a
 * separate pair of numbers, and the fill takes its size from the device instead.
 */
#include "main/host/view/view_surface.h"

#include <cstring>

#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "platform/gfx/device_context.h"

namespace {

int g_client_width = 640;
int g_client_height = 480;

}  // namespace

HostDC host_view_dc()
{
    const HostNeighbours& hooks = host_neighbours();
    // An installed hook has the last word: its answer is returned even when it is null, and the
    // bitmap is tried only without a hook.
    if (hooks.view_surface_dc != nullptr) return hooks.view_surface_dc();
    Xval* x = host_xval();
    if (x == nullptr || x->view_bitmap == nullptr || hooks.offscreen_dc == nullptr) return nullptr;
    return hooks.offscreen_dc(x->view_bitmap);
}

int host_view_client_width() { return g_client_width; }
int host_view_client_height() { return g_client_height; }

void host_set_view_client_size(int width, int height)
{
    g_client_width = width;
    g_client_height = height;
}

void host_draw_style_text(HostDC dc, int style, int x, int y, const char* text, uint32_t color)
{
    if (dc == nullptr) dc = host_view_dc();
    Xval* xv = host_xval();
    // The style indexes the font arrays below, so it has to be checked before they are read.
    if (dc == nullptr || xv == nullptr || text == nullptr || style < 0 || style > 2) return;
    auto* device = static_cast<platform::DeviceContext*>(dc);
    platform::LogFont lf;
    lf.height = xv->txm_font_height[style];
    lf.weight = xv->txm_bold[style] != 0 ? 700 : 0;
    lf.char_set = 128;  // Shift-JIS
    if (xv->txm_font[style] != nullptr) {
        std::strncpy(lf.face_name, xv->txm_font[style], sizeof lf.face_name - 1);
    }
    platform::Font* font = platform::create_font(lf);
    platform::Font* old_font = device->select_font(font);
    const int old_mode = device->set_bk_mode(platform::BK_TRANSPARENT);
    const platform::ColorRef old_color = device->set_text_color(color);
    device->text_out(x, y, text, static_cast<int>(std::strlen(text)));
    device->set_text_color(old_color);
    device->set_bk_mode(old_mode);
    device->select_font(old_font);
    platform::delete_object(font);
}

void host_clear_view_surface(uint32_t color)
{
    auto* device = static_cast<platform::DeviceContext*>(host_view_dc());
    if (device == nullptr) return;
    platform::Brush* brush = platform::create_solid_brush(color);
    platform::Brush* old_brush = device->select_brush(brush);
    platform::Pen* old_pen =
        device->select_pen(static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen)));
    const int old_rop = device->set_rop2(platform::ROP2_COPYPEN);
    // With the null pen a rectangle loses its last column and row, so a 640 x 480 device is filled
    // by asking for 641 x 481.
    device->rectangle(0, 0, device->width() + 1, device->height() + 1);
    device->set_rop2(old_rop);
    device->select_pen(old_pen);
    device->select_brush(old_brush);
    platform::delete_object(brush);
}
