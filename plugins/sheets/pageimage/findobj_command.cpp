// FINDOBJ, the search for equal figures: from a picked primitive to the
// next one equal to it (the same text, the same image file, or a line or
// arc of the same kind, layer, group and line style), Shift going back,
// optionally picking only on listed layers.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"
#include "plugins/sheets/pageimage/pages/page_book.h"
#include "plugins/sheets/pageimage/pageimage_run.h"
#include "plugins/sheets/pageimage/text_search.h"

namespace pageimage {

namespace {

constexpr int kFindobjImageKind = 15;
// Compared with the low 16 bits of word 4 in the slot after the element's first; a kind 15
// primitive without it is not treated as an image.
constexpr int kFindobjImageMarker = 0xFFB0;
// Lines, arcs and circles, both texts and image elements.
constexpr int kFindobjPickMask = (1 << 1) | (1 << 2) | (1 << 4) | (1 << 5) | (1 << 14);

// The panel writes to both fields through their addresses, so the struct must outlive it. The
// string in layers comes from the host and goes back through host_string_free when run_findobj
// ends; it may be null.
struct FindobjSettings {
    int32_t limit = 0;
    char* layers = nullptr;
};

void findobj_panel(FindobjSettings& s)
{
    plugkit::panel_open(3, 28);
    plugkit::host<&Xproc::set_panel_text_cursor>(0.0, 0.0);
    plugkit::host<&Xproc::panel_append_text_plain>(
        "\x88\xEA\x92\x76\x82\xB7\x82\xE9\x83\x49\x83\x75\x83\x57\x83\x46\x83\x4E\x83\x67\x82\xCC\x8C\x9F\x8D\xF5"
        /* 一致するオブジェクトの検索 */,
        28);
    plugkit::add_control(1, 0, 19, plugkit::kCheckBox, 1,
                         "\x83\x8C\x83\x43\x83\x84\x82\xF0\x8C\xC0\x92\xE8\x82\xB7\x82\xE9" /* レイヤを限定する */, 0, 1,
                         0, 1, &s.limit, nullptr, 0);
    plugkit::host<&Xproc::panel_add_control>(2, 0, 25, 11, 1, "", 0.0, 0.0, 0.0, 0.0, static_cast<int*>(nullptr),
                                             static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                             static_cast<double*>(nullptr), &s.layers, 0, -1.0, -1.0, -1.0, -1.0);
    plugkit::panel_show();
}

// The range test comes first, so -1 from a pick that hit nothing never reaches the slot arrays.
bool findobj_live(const ZumenRecord* z, int i) { return i >= 0 && i < z->mat && plugkit::slot_type16(z, i) > 0; }
// The mask keeps the result in 0..255, so it can index disp_layer and the layer mask without a
// further check.
int findobj_layer(const ZumenRecord* z, int i) { return z->slot_array[0][i] & 0xFF; }

// An image needs slots i + 1 for the marker and i + 3 for its name, hence the bound on i + 3.
bool findobj_is_image(const ZumenRecord* z, int i)
{
    return findobj_live(z, i) && plugkit::slot_kind(z, i) == kFindobjImageKind && i + 3 < z->mat &&
           (z->slot_array[4][i + 1] & 0xFFFF) == kFindobjImageMarker;
}

// The text of a text, or the file name an image element names, folded.
std::string findobj_words(ZumenRecord* z, int i)
{
    if (plugkit::slot_kind(z, i) != kFindobjImageKind) return fold_ascii_letters(text_of(i));
    std::vector<char> buffer(4096, '\0');
    if (plugkit::host<&Xproc::host_get_char_data>(z, i + 3, buffer.data()) < 0) return "";
    // Ends the buffer whatever the host wrote, so building the string cannot read past it.
    buffer.back() = '\0';
    return fold_ascii_letters(buffer.data());
}

// Lines and arcs (kinds 2 and 3) are compared by slot words: kind and layer share the low 16 bits
// of word 0, so a line on layer 1 has 0x0201 and one on layer 2 has 0x0202. Word 2 counts only by
// its low byte, so a line differing just in colour still matches. Other kinds are compared by
// their folded words.
bool findobj_equal(ZumenRecord* z, int picked, const std::string& words, int i)
{
    // Without this, a scan that wraps all the way round would report the picked primitive as its
    // own match.
    if (i == picked || !findobj_live(z, i)) return false;
    const int kind = plugkit::slot_kind(z, picked);
    if (kind == 2 || kind == 3)
        return (z->slot_array[0][i] & 0xFFFF) == (z->slot_array[0][picked] & 0xFFFF) &&
               z->slot_array[1][i] == z->slot_array[1][picked] &&
               (z->slot_array[2][i] & 0xFF) == (z->slot_array[2][picked] & 0xFF);
    // Texts and images may match across layers, so hidden layers are skipped here; a line or arc
    // must share the picked one's layer anyway.
    if (plugkit::slot_kind(z, i) != kind || z->disp_layer[findobj_layer(z, i)] == 0) return false;
    if (kind == kFindobjImageKind && !findobj_is_image(z, i)) return false;
    return findobj_words(z, i) == words;
}

// An arc or circle is shown by its centre, the others by words 3 and 4, which for a line is its
// start point.
plugkit::Point findobj_point(const ZumenRecord* z, int i)
{
    if (plugkit::slot_kind(z, i) == 3) {
        const plugkit::ArcWords a = plugkit::arc_words(z, i);
        return {a.cx, a.cy};
    }
    return {double(z->slot_array[3][i]), double(z->slot_array[4][i])};
}

void findobj_show(ZumenRecord* z, int i)
{
    const plugkit::Point p = findobj_point(z, i);
    // Keeping the width and height leaves the zoom alone: a window 1000 wide centred on x = 300
    // runs from -200 to 800.
    const double w = z->dwxmax - z->dwxmin, h = z->dwymax - z->dwymin;
    plugkit::host<&Xproc::host_set_view_window>(z, p.x - w / 2, p.y - h / 2, p.x + w / 2, p.y + h / 2, 5);
    plugkit::host<&Xproc::host_redraw_view>();
    // The view's centre is half its screen width and height.
    plugkit::host<&Xproc::set_cursor_to_point>(plugkit::host<&Xproc::world_to_screen_x>(p.x),
                                               plugkit::host<&Xproc::world_to_screen_y>(p.y));
}

int findobj_pick(ZumenRecord* z)
{
    const plugkit::Point p = plugkit::input_point();
    int kinds[1] = {0}, indexes[1] = {-1};
    double distances[1] = {-1};
    // The mask limits what the search may hit and is reset to -1 straight after it. The index
    // starts at -1, which is returned if the search stores no hit.
    z->by_command = kFindobjPickMask;
    plugkit::host<&Xproc::xtov_gsearch>(z, 0, p.x, p.y, -plugkit::pick_distance(), 1, kinds, indexes, distances);
    z->by_command = -1;
    return indexes[0];
}

void findobj_search(ZumenRecord* z, int picked)
{
    const int kind = findobj_live(z, picked) ? plugkit::slot_kind(z, picked) : -1;
    const bool usable = kind == 2 || kind == 3 || kind == 5 || kind == 6 ||
                        (kind == kFindobjImageKind && findobj_is_image(z, picked));
    if (!usable) {
        plugkit::notice_sound();
        return;
    }
    const std::string words = kind == 2 || kind == 3 ? std::string() : findobj_words(z, picked);
    const int direction = plugkit::input_shift() != 0 ? -1 : 1;
    // Starting beside the picked index may leave the range, which scan_primitives allows:
    // primitive 0 with Shift starts at -1, and the scan then begins at the last index.
    const int hit = scan_primitives(picked + direction, direction, plugkit::end_index(0),
                                    [&](int i) { return findobj_equal(z, picked, words, i); });
    if (hit < 0)
        plugkit::notice_sound();
    else
        findobj_show(z, hit);
}

}  // namespace

void run_findobj()
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return;
    FindobjSettings s;
    s.limit = plugkit::truncated(plugkit::read_number("layer_limit_sw", 0)) != 0 ? 1 : 0;
    // A host that does not serve this call leaves the pointer null, which is read as an empty list
    // below.
    s.layers = plugkit::served<&Xproc::host_ini_read_string_alloc>()
                   ? plugkit::table()->host_ini_read_string_alloc(nullptr, "layer_limit_chae", nullptr, nullptr, "")
                   : nullptr;
    std::array<bool, 256> mask{};
    bool picking = false;
    for (;;) {
        findobj_panel(s);
        // Events from the controls need no handling, as the values land in s directly; the loop
        // only waits for input outside the panel.
        while (plugkit::panel_input("") && !plugkit::host_closing()) {
        }
        plugkit::panel_close();
        if (plugkit::input_result() == 2 || plugkit::host_closing()) break;
        if (s.limit != 0) {
            mask = layers_of_list(s.layers != nullptr ? s.layers : "");
        } else {
            mask.fill(true);
        }
        // A list such as "12-10" names no layer, so nothing could be picked; the panel is opened
        // again instead.
        bool any = false;
        for (bool b : mask) any = any || b;
        if (any) {
            picking = true;
            break;
        }
        plugkit::warning_sound();
    }
    while (picking && !plugkit::host_closing()) {
        int32_t shown[256];
        std::memcpy(shown, z->disp_layer, sizeof shown);
        if (s.limit != 0)
            for (int n = 0; n < 256; ++n)
                if (!mask[static_cast<size_t>(n)]) z->disp_layer[n] = 0;
        const bool clicked = plugkit::ask_pick("Find Same Object");
        const int picked = clicked ? findobj_pick(z) : -1;
        // The layers are restored before the click is tested, so a cancelled pick leaves none
        // hidden. The search then runs with the user's own layers and can find an equal text
        // outside the list.
        std::memcpy(z->disp_layer, shown, sizeof shown);
        if (!clicked) break;
        // The pick honours the hidden layers; a layer outside the list is
        // refused here as well.
        if (picked >= 0 && findobj_live(z, picked) && !mask[static_cast<size_t>(findobj_layer(z, picked))]) {
            plugkit::notice_sound();
            continue;
        }
        findobj_search(z, picked);
    }
    // Reached after a cancelled panel too, so the settings are kept either way.
    plugkit::write_number("layer_limit_sw", s.limit);
    plugkit::host<&Xproc::host_ini_write_string>("layer_limit_chae", s.layers != nullptr ? s.layers : "",
                                                 static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(s.layers));
}

}  // namespace pageimage
