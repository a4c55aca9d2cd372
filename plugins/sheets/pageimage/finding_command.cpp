// FINDING, the text search: ten remembered search strings on a panel; each
// click beside the panel steps to the next text holding the chosen one
// (Shift: the one before), letter case ignored, wrapping around once, and
// centres the view on it with a white line from the screen's corner.
#include <cstdio>
#include <string>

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

constexpr int kFindingStrings = 10;
constexpr int kFindingFieldKey = 888;
// Shared by the option buttons and text fields. It lies outside the pick keys 200 to 209, so
// run_finding takes no action of its own on it.
constexpr int kFindingPickKey = 200;
// Kind k has bit k - 1, so kinds 5 and 6 give 16 + 32 = 48.
constexpr int kFindingTextMask = (1 << 4) | (1 << 5);  // kinds 5 and 6

// The strings are allocated by the host and owned here from finding_load until finding_save frees
// them. A hit of -1 means nothing found yet; chosen is an index into strings.
struct FindingSettings {
    char* strings[kFindingStrings] = {};
    std::string last;
    int32_t hit = -1;
    int32_t chosen = 0;
};

// Returns a host string that the caller must free. Without the reading service the result is an
// empty string from the host, so ownership is the same on both ways.
char* finding_read_text(char* old, const char* key)
{
    if (!plugkit::served<&Xproc::host_ini_read_string_alloc>())
        return plugkit::host<&Xproc::host_string_assign>(old, "", static_cast<const char*>(nullptr), 0);
    return plugkit::table()->host_ini_read_string_alloc(old, key, nullptr, nullptr, "");
}

// A null value is stored as "", so a slot without a string can be saved like the others.
void finding_write_text(const char* key, const char* value)
{
    plugkit::host<&Xproc::host_ini_write_string>(key, value != nullptr ? value : "", static_cast<const char*>(nullptr),
                                                 static_cast<const char*>(nullptr));
}

std::string finding_key(int n)
{
    char key[16];
    std::snprintf(key, sizeof key, "schar%d", n);
    return key;
}

void finding_load(FindingSettings& s)
{
    char* last = finding_read_text(nullptr, "findchar");
    // Copied into a std::string, so the host's own string can be freed right away.
    s.last = last != nullptr ? last : "";
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(last));
    s.hit = plugkit::truncated(plugkit::read_number("snum", -1));
    s.chosen = plugkit::truncated(plugkit::read_number("inum", 0));
    // The stored number is used as an index into strings, so anything outside 0 to 9 falls back to
    // the first one.
    if (s.chosen < 0 || s.chosen >= kFindingStrings) s.chosen = 0;
    for (int n = 0; n < kFindingStrings; ++n) s.strings[n] = finding_read_text(nullptr, finding_key(n).c_str());
}

// Must come last: it frees the strings as it writes them, and the null left in each slot keeps a
// later use from reaching freed memory.
void finding_save(FindingSettings& s)
{
    finding_write_text("findchar", s.last.c_str());
    plugkit::write_number("snum", s.hit);
    plugkit::write_number("inum", s.chosen);
    for (int n = 0; n < kFindingStrings; ++n) {
        finding_write_text(finding_key(n).c_str(), s.strings[n]);
        plugkit::host<&Xproc::host_string_free>(static_cast<void*>(s.strings[n]));
        s.strings[n] = nullptr;
    }
}

// The controls are bound to s.chosen and to the pointers in s.strings, so the user's edits land
// there directly, and s has to outlive the open panel. String n sits in row n + 1 below the title,
// which leaves row 11 for the hint.
void finding_panel(FindingSettings& s)
{
    plugkit::panel_open(12, 24);
    plugkit::host<&Xproc::set_panel_text_cursor>(0.0, 0.0);
    plugkit::host<&Xproc::panel_append_text_plain>("\x8C\x9F\x8D\xF5\x95\xB6\x8E\x9A\x97\xF1" /* 検索文字列 */, 24);
    for (int n = 0; n < kFindingStrings; ++n) {
        const int row = n + 1;
        plugkit::add_options(row, 0, 1, &s.chosen, n, kFindingFieldKey, {""});
        plugkit::host<&Xproc::panel_add_control>(row, 2, 21, 11, 1, "", 0.0, 0.0, 0.0, 0.0, static_cast<int*>(nullptr),
                                                 static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                 static_cast<double*>(nullptr), &s.strings[n], kFindingFieldKey, -1.0,
                                                 -1.0, -1.0, -1.0);
        plugkit::add_control(row, 22, 23, plugkit::kPushButton, 0, "\x81^" /* ／ */, 0, 0, 0, 0, nullptr, nullptr,
                             kFindingPickKey + n);
    }
    plugkit::host<&Xproc::set_panel_text_cursor>(0.0, 11.0);
    plugkit::host<&Xproc::panel_append_text_plain>(
        "\x88\xDA\x93\xAE\x82\xCD[\x81^]\x83L\x83\x83\x83\x93\x83Z\x83\x8B\x82\xC5" /* 移動は[／]キャンセルで */, 24);
    plugkit::panel_show();
}

// A text picked for remembered string n (the right button leaves it).
void finding_take_text(FindingSettings& s, int n)
{
    ZumenRecord* z = plugkit::drawing();
    while (plugkit::ask_pick("\x8E\x51\x8F\xC6\x95\xB6\x8E\x9A\x97\xF1" /* 参照文字列 */) && !plugkit::host_closing()) {
        const plugkit::Point p = plugkit::input_point();
        int kinds[1] = {0}, indexes[1] = {-1};
        double distances[1] = {-1};
        // by_command narrows the search to texts for this one call; it is set back to -1 at once
        // so that later searches are not limited too.
        z->by_command = kFindingTextMask;
        plugkit::host<&Xproc::xtov_gsearch>(z, 0, p.x, p.y, -plugkit::pick_distance(), 1, kinds, indexes, distances);
        z->by_command = -1;
        // Nothing near the click, or something that is no text, gives a warning sound and another
        // try; the remembered string is left as it was.
        if (indexes[0] < 0 || !plugkit::is_text(z, indexes[0])) {
            plugkit::warning_sound();
            continue;
        }
        // The host may return another address than it was given, so the result has to go back into
        // the slot.
        s.strings[n] = plugkit::host<&Xproc::host_string_assign>(s.strings[n], text_of(indexes[0]).c_str(),
                                                                 static_cast<const char*>(nullptr), 0);
        return;
    }
}

bool finding_matches(ZumenRecord* z, int i, const std::string& folded)
{
    if (!plugkit::is_text(z, i)) return false;
    // Texts on layers switched off are passed over. The low byte of the entry is the layer number,
    // 0 to 255.
    if (z->disp_layer[z->slot_array[0][i] & 0xFF] == 0) return false;
    const std::string text = fold_ascii_letters(text_of(i));
    return plugkit::host<&Xproc::host_find_substring>(0, text.c_str(), folded.c_str()) >= 0;
}

void finding_show(ZumenRecord* z, int i)
{
    const double x = plugkit::text_x(z, i), y = plugkit::text_y(z, i);
    // The window keeps its size, so the zoom does not change: with a width of 200 and a text at x
    // = 500, the view runs from 400 to 600.
    const double w = z->dwxmax - z->dwxmin, h = z->dwymax - z->dwymin;
    plugkit::host<&Xproc::host_set_view_window>(z, x - w / 2, y - h / 2, x + w / 2, y + h / 2, 5);
    plugkit::host<&Xproc::host_redraw_view>();
    // Converted after the view has moved, since screen positions depend on the window. The line is
    // drawn after the redraw, which would otherwise wipe it out.
    const double sx = plugkit::host<&Xproc::world_to_screen_x>(x), sy = plugkit::host<&Xproc::world_to_screen_y>(y);
    plugkit::host<&Xproc::host_draw_line_or_box>(static_cast<HostDC>(nullptr), 0.0, 0.0, sx, sy, 0xFFFFFF,
                                                 static_cast<const char*>(nullptr), 1, -1);
}

void finding_search(FindingSettings& s)
{
    const char* chosen = s.strings[s.chosen];
    if (chosen == nullptr || chosen[0] == '\0') {
        plugkit::warning_sound();
        return;
    }
    s.last = chosen;
    ZumenRecord* z = plugkit::drawing();
    const int direction = plugkit::input_shift() != 0 ? -1 : 1;
    const std::string folded = fold_ascii_letters(s.last);
    // Starting one step past the last hit keeps the same text from being found again: after hit 7
    // the scan begins at 8, or at 6 with Shift. With no hit yet the start is 0, or -2 with Shift.
    s.hit = scan_primitives(s.hit + direction, direction, plugkit::end_index(0),
                            [&](int i) { return finding_matches(z, i, folded); });
    if (s.hit >= 0)
        finding_show(z, s.hit);
    else
        plugkit::warning_sound();
}

}  // namespace

// Loads the settings, then loops between the panel and clicks in the view until the right button
// or the closing host ends it. Both ways out pass through finding_save, which frees the strings.
void run_finding()
{
    if (plugkit::drawing() == nullptr) return;
    FindingSettings s;
    finding_load(s);
    // It may start inside another command: the host's panels are drawn
    // afresh before its own panel goes over them.
    plugkit::host<&Xproc::host_refresh_panels>();
    finding_panel(s);
    for (;;) {
        if (plugkit::host_closing()) break;
        if (plugkit::panel_input("")) {
            const int key = plugkit::panel_key();
            if (key >= kFindingPickKey && key < kFindingPickKey + kFindingStrings) {
                // The panel is taken down for the pick and built again afterwards, so its field
                // shows the text just taken.
                plugkit::panel_close();
                finding_take_text(s, key - kFindingPickKey);
                finding_panel(s);
            }
            continue;
        }
        if (plugkit::input_result() == 2) break;
        finding_search(s);
    }
    // Closed before saving, because its fields are bound to the strings that finding_save frees.
    plugkit::panel_close();
    finding_save(s);
}

}  // namespace pageimage
