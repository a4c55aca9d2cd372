// IMAGEVIEW: while it runs, each ".bmp", ".jpg", ".tif" or ".png" file the
// user opens through the window (File > Open, a drop) replaces the drawing's
// content with one image element showing it at 400 dots per inch; the
// drawing takes the image's name with ".GYW".  The right button ends.
#include <cstdint>
#include <string>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/picshow/picshow_commands.h"

namespace picshow {

namespace {

constexpr int kViewDpi = 400;
constexpr int kViewImageKind = 15;
constexpr int32_t kViewContinuation = 0xFE00;
constexpr int32_t kViewImageMarker = 0xFFB0;
constexpr int kViewShowIndex = 11;  // WINC_SHOW among the host's settings

char view_fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal without regard to the case of ASCII letters; the trail bytes of
// double-byte characters compare as they are.
bool view_same_path(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (plugkit::cp932_lead_byte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (view_fold(a[i]) != view_fold(b[i])) return false;
    }
    return true;
}

// The extension of a stored path (from the last "." of its last part, lower
// case), or "".
std::string view_extension(const std::string& path)
{
    size_t name_start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (plugkit::cp932_lead_byte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':') name_start = i + 1;
    }
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < name_start) return "";
    std::string e = path.substr(dot);
    for (char& c : e) c = view_fold(c);
    return e;
}

bool view_image_type(const std::string& extension)
{
    return extension == ".bmp" || extension == ".jpg" || extension == ".tif" || extension == ".png";
}

// The path the window's open route recorded last.
std::string view_last_opened()
{
    const char* p = plugkit::xv()->view_strings[0];
    return p != nullptr ? p : "";
}

void view_forget_opened()
{
    Xval* x = plugkit::xv();
    x->view_strings[0] = plugkit::host<&Xproc::host_string_assign>(x->view_strings[0], "",
                                                                   static_cast<const char*>(nullptr), 0);
}

// Units of a side of `pixels` at 400 dots per inch.
int view_units(int pixels)
{
    ZumenRecord* z = plugkit::drawing();
    const double unit = z->plot_scale != 0 ? z->plot_scale : 1;
    return plugkit::host<&Xproc::host_round_to_int>(pixels / static_cast<double>(kViewDpi) * 25.4 / unit *
                                                    z->print_scale);
}

// The drawing's content replaced by the image element of `path` (pixels
// width x height); false when the arrays cannot hold it.
bool view_write_element(const std::string& path, int width, int height)
{
    ZumenRecord* z = plugkit::drawing();
    // Every earlier primitive is dropped.
    z->slot_array[0][0] = -1;
    const int s = plugkit::end_index(0);
    auto put = [z](int slot, int32_t w0, int32_t w1, int32_t w2, int32_t w3, int32_t w4, int32_t w5, int32_t w6) {
        const int32_t words[7] = {w0, w1, w2, w3, w4, w5, w6};
        for (int w = 0; w < 7; ++w) z->slot_array[w][slot] = words[w];
    };
    const int32_t type = plugkit::host<&Xproc::make_type_word>(kViewImageKind, z->active_layer) & 0xFFFF;
    const int32_t attributes = plugkit::host<&Xproc::make_type_word>(kViewImageKind, 1);
    put(s, type, z->active_group, attributes, 0, 0, 0, 0);
    put(s + 1, kViewContinuation, 0, plugkit::host<&Xproc::make_type_word>(0, 1), 0, kViewImageMarker,
        view_units(width), view_units(height));
    put(s + 2, kViewContinuation, kViewDpi, width, height, 1, 0, 0);
    const int used = plugkit::host<&Xproc::host_set_char_data>(z, s + 3, path.c_str());
    z->slot_array[1][s + 1] = 3 + used;
    plugkit::put_end_marker(s + 3 + used);
    return used > 0;
}

// True when the element of `path` fits the drawing's arrays from slot 0.
bool view_fits(const std::string& path)
{
    const int name_slots = static_cast<int>(path.size()) / 12 + 1;
    return plugkit::drawing()->mat >= 3 + name_slots;
}

// Shows the image of `path`: false when it is no image the host can read.
bool view_show(const std::string& path, bool left_click)
{
    int width = 0, height = 0;
    const int read = plugkit::host<&Xproc::image_draw_file>(static_cast<HostDC>(nullptr), 0.0, 0.0, 10.0, 10.0, 0.0,
                                                            0.0, 20.0, 20.0, path.c_str(), &width, &height);
    if (read == 0 || width < 1 || height < 1 || !view_fits(path)) return false;
    ZumenRecord* z = plugkit::drawing();
    plugkit::host<&Xproc::xtov_set_open_file>(z, path.c_str(), static_cast<const char*>(nullptr),
                                              static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
                                              ".GYW");
    plugkit::host<&Xproc::host_update_document_title>(0);
    if (!view_write_element(path, width, height)) return false;
    if (left_click) {
        plugkit::draw_mode() = 0;
        plugkit::last_primitive() = 0;
        plugkit::draw_suppressed() = 0;
        plugkit::host<&Xproc::host_draw_current_primitive>();
    } else {
        plugkit::host<&Xproc::host_view_whole_drawing>();
    }
    plugkit::modified() = 1;
    return true;
}

}  // namespace

void run_imageview()
{
    Xval* x = plugkit::xv();
    if (x == nullptr || plugkit::drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    view_forget_opened();
    std::string shown;
    const double kept_show = x->setbl[kViewShowIndex];
    x->setbl[kViewShowIndex] = 1.0;
    plugkit::host<&Xproc::host_refresh_panels>();
    for (;;) {
        x->nonblocking_wait = 1;
        plugkit::input_result() = 0;
        plugkit::input_kind() = 0;
        plugkit::rubber_mode() = 0;
        plugkit::host<&Xproc::host_wait_input_loop>();
        x->nonblocking_wait = 0;
        if (plugkit::input_result() == 2 || plugkit::host_closing()) break;
        const std::string opened = view_last_opened();
        const bool left_click = plugkit::input_result() == 1;
        if (opened.empty() || (!left_click && view_same_path(opened, shown))) continue;
        // A file refused once is forgotten, so it is refused once only.
        if (!view_image_type(view_extension(opened)) || !view_show(opened, left_click)) {
            plugkit::warning_sound();
            view_forget_opened();
            continue;
        }
        shown = opened;
    }
    plugkit::undo_checkpoint();
    plugkit::host<&Xproc::host_panel_at_cursor>();
    x->setbl[kViewShowIndex] = kept_show;
}

}  // namespace picshow
