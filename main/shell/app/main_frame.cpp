#include "main/shell/app/main_frame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "main/host/state/host_state.h"
#include "main/host/input/input_source.h"
#include "main/host/table/plugin_abi.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/bars/dib_helpers.h"
#include "main/shell/bars/icon_page_files.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/app/menu_commands.h"
#include "main/host/view/offscreen_bitmap.h"
#include "platform/text/cp932.h"
#include "platform/gfx/device_context.h"
#include "platform/system/key_state.h"

namespace {

constexpr int kStripWidth = 320;
constexpr int kStripHeight = 15;
constexpr uint32_t kButtonFace = 0xC0C0C0;

std::vector<uint32_t> pixels_of(const OffscreenBitmap* b, int width, int height)
{
    std::vector<uint32_t> p(static_cast<size_t>(width) * height, kButtonFace);
    if (b == nullptr || b->dc == nullptr) return p;
    for (int y = 0; y < height && y < b->height; ++y)
        for (int x = 0; x < width && x < b->width; ++x)
            p[static_cast<size_t>(y) * width + x] = b->dc->get_pixel(x, y);
    return p;
}

void draw_number(platform::DeviceContext* dc, int i, const Xval* x)
{
    platform::LogFont lf;
    lf.height = 12;
    lf.width = 7;
    lf.weight = x != nullptr && x->txm_bold[2] != 0 ? 700 : 400;
    if (x != nullptr && x->txm_font[2] != nullptr) {
        std::strncpy(lf.face_name, x->txm_font[2], sizeof lf.face_name - 1);
    }
    platform::Font* font = platform::create_font(lf);
    platform::Font* old = dc->select_font(font);
    dc->set_bk_mode(1);
    dc->set_text_color(0);
    char text[4];
    std::snprintf(text, sizeof text, "%02d", i);
    dc->text_out(16 * i, 2, text, 2);
    dc->select_font(old);
    platform::delete_object(font);
}

// A button's picture from the icon pages, 16 x 15 at x of the strip.
void button_picture(OffscreenBitmap* strip, int x, int index)
{
    const Xval* xv = host_xval();
    if (xv == nullptr || xv->popup_bar == nullptr || xv->popup_bar->image == nullptr) return;
    const FloatBar* bar = xv->popup_bar;
    int page = 0, column = 0, row = 0;
    icon_index_split(index, &page, &column, &row);
    const int sx = page * bar->page_width + column * bar->button_pitch + 2;
    const int sy = row * bar->button_pitch + 2;
    stretch_blit(strip->dc, x, 0, 16, 15, bar->image->dc, sx, sy, bar->button_image_size, bar->button_image_size,
                 static_cast<int>(platform::BLT_SRCCOPY));
}

}  // namespace

platform::WindowRect frame_first_start_rect(const platform::WindowRect& available)
{
    auto share = [](int whole, int least) { return std::min(whole, std::max(whole * 3 / 4, least)); };
    platform::WindowRect r;
    r.width = share(available.width, 640);
    r.height = share(available.height, 480);
    r.x = available.x + (available.width - r.width) / 2;
    r.y = available.y + (available.height - r.height) / 2;
    return r;
}

FramePlacement frame_read_placement(const AppProfile& p, const platform::WindowRect& available)
{
    FramePlacement f;
    const char* s = "WindowPosition";
    if (p.get_string(s, "cs.cx", "").empty() && available.width > 0 && available.height > 0) {
        // The first start: nothing was stored yet.
        f.rect = frame_first_start_rect(available);
    } else {
        f.rect.width = p.get_int(s, "cs.cx", 640);
        f.rect.height = p.get_int(s, "cs.cy", 480);
        f.rect.x = p.get_int(s, "cs.x", 0);
        f.rect.y = p.get_int(s, "cs.y", 0);
    }
    f.size = p.get_int(s, "size", 0);
    f.statusbar = p.get_int(s, "statusbar", 0);
    f.toolbar[0] = p.get_int(s, "toolbar", 0);
    f.toolbar[1] = p.get_int(s, "toolbar1", 0);
    f.toolbar[2] = p.get_int(s, "toolbar2", 0);
    f.toolbar[3] = p.get_int(s, "toolbar3", 0);
    return f;
}

std::string frame_bar_state_section(const std::string& module_path)
{
    std::string slashed = module_path;
    for (size_t i = 0; i < slashed.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(slashed[i]);
        if (platform::cp932_is_lead(c) && i + 1 < slashed.size()) {
            ++i;
            continue;
        }
        if (c == '\\') slashed[i] = '/';
    }
    return "ToolBarState\\" + slashed + "\\ToolBarState";
}

std::vector<uint32_t> gbar1_strip()
{
    Xval* x = host_xval();
    // A picture of the system folder replaces the built one.
    if (x != nullptr) {
        const std::string path = system_file_read_path("gun_key.bmp");
        if (OffscreenBitmap* loaded = dib_load_bmp_file(nullptr, path.c_str())) {
            std::vector<uint32_t> p = pixels_of(loaded, kStripWidth, kStripHeight);
            offscreen_free(loaded);
            return p;
        }
    }
    OffscreenBitmap* strip = offscreen_create(nullptr, kStripWidth, kStripHeight, kButtonFace, OFFSCREEN_SAME_SIZE);
    if (strip == nullptr) return std::vector<uint32_t>(kStripWidth * kStripHeight, kButtonFace);
    for (int i = 0; i < 20; ++i) draw_number(strip->dc, i, x);
    // The picture of each command's button on the icon pages.
    if (x != nullptr && x->group_keys != nullptr) {
        for (int i = 0; i < 20 && i < x->group_key_count; ++i) {
            std::string command = x->group_keys[i] != nullptr ? x->group_keys[i] : "";
            command = command.substr(0, command.find_first_of("\r\n"));
            if (command.empty()) continue;
            int index = find_icon_button(command.c_str());
            if (index < 0) index = icon_button_by_command(command.c_str());
            if (index >= 0) button_picture(strip, 16 * i, index);
        }
    }
    std::vector<uint32_t> p = pixels_of(strip, kStripWidth, kStripHeight);
    offscreen_free(strip);
    return p;
}

std::vector<uint32_t> icon_page_strip(int page)
{
    std::vector<uint32_t> p(kStripWidth * kStripHeight, kButtonFace);
    const Xval* x = host_xval();
    if (x == nullptr || x->popup_bar == nullptr || x->popup_bar->image == nullptr) return p;
    OffscreenBitmap* strip = offscreen_create(nullptr, kStripWidth, kStripHeight, kButtonFace, OFFSCREEN_SAME_SIZE);
    if (strip == nullptr) return p;
    for (int i = 0; i < 20; ++i) {
        const int index = page * ICON_PAGE_BUTTONS + i;
        if (index >= icon_buttons_in_use()) break;
        button_picture(strip, 16 * i, index);
    }
    p = pixels_of(strip, kStripWidth, kStripHeight);
    offscreen_free(strip);
    return p;
}

void frame_rebuild_icon_bars(platform::MainWindow& window)
{
    Xval* x = host_xval();
    const int p2 = x != nullptr ? x->bar1_page : GBAR2_PAGE;
    const int p3 = x != nullptr ? x->bar2_page : GBAR3_PAGE;
    window.set_tool_bar_images(2, icon_page_strip(p2), kStripWidth, kStripHeight);
    window.set_tool_bar_images(3, icon_page_strip(p3), kStripWidth, kStripHeight);
}

void frame_rebuild_g_bar(platform::MainWindow& window)
{
    window.set_tool_bar_images(1, gbar1_strip(), kStripWidth, kStripHeight);
}

void frame_create(platform::MainWindow& window, const FramePlacement& placement, const std::string& module_path)
{
    Xval* x = host_xval();
    window.set_status_bar_visible(placement.statusbar == 1);
    window.set_tool_bar_images(1, gbar1_strip(), kStripWidth, kStripHeight);
    window.set_tool_bar_visible(1, false);
    if (x != nullptr) {
        x->bar1_page = GBAR2_PAGE;
        x->bar2_page = GBAR3_PAGE;
        x->bar1_button_count = x->bar2_button_count = 20;
    }
    frame_rebuild_icon_bars(window);
    for (int b : {2, 3, 0}) window.set_tool_bar_visible(b, false);
    window.restore_bar_state(app_profile().get_string(frame_bar_state_section(module_path).c_str(), "state", ""));
    for (int b = 0; b < TOOL_BAR_COUNT; ++b)
        window.set_tool_bar_visible(b, placement.toolbar[b] == 1);
}

void frame_write_placement(platform::MainWindow& window, AppProfile& p, const std::string& module_path)
{
    const char* s = "WindowPosition";
    p.set_string(s, "exe_name", "quorvel");
    p.set_int(s, "version", static_cast<int>(QV_HOST_VERSION * 1000 + 0.5));
    p.set_int(s, "statusbar", window.status_bar_visible() ? 1 : 0);
    p.set_int(s, "toolbar", window.tool_bar_visible(0) ? 1 : 0);
    p.set_int(s, "toolbar1", window.tool_bar_visible(1) ? 1 : 0);
    p.set_int(s, "toolbar2", window.tool_bar_visible(2) ? 1 : 0);
    p.set_int(s, "toolbar3", window.tool_bar_visible(3) ? 1 : 0);
    p.set_string(frame_bar_state_section(module_path).c_str(), "state", window.save_bar_state());
    if (window.is_maximized()) {
        p.set_int(s, "size", 1);
    } else if (window.is_minimized()) {
        p.set_int(s, "size", -1);
    } else {
        const platform::WindowRect r = window.normal_placement();
        p.set_int(s, "size", 0);
        p.set_int(s, "cs.cx", r.width);
        p.set_int(s, "cs.cy", r.height);
        p.set_int(s, "cs.x", r.x);
        p.set_int(s, "cs.y", r.y);
    }
}

bool frame_close_request(platform::MainWindow& window, AppProfile& profile, const std::string& module_path,
                         void (*queue)(const char*))
{
    if (!host_exit_requested()) {
        if (command_loop_waiting() && queue != nullptr) queue("J40_");
        return false;
    }
    frame_write_placement(window, profile, module_path);
    return true;
}

void frame_destroy(AppProfile& profile)
{
    if (platform::key_is_down(platform::VKEY_SHIFT)) app_restore_recent_files();
    app_recent_files().write(profile);
    profile.save();
}
