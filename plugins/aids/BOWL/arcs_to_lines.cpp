/*
 * Settings are loaded and edited on a panel, then selections are taken in a loop until the user
 * ends it. For each one, arcs_to_lines walks the slots of the run and hands the arcs to chords_of,
 * which appends their chords behind the run. The index `at` is carried through the whole walk, so
 * the chords of several arcs follow one another.
 */
#include "plugins/aids/BOWL/arcs_to_lines.h"

#include <cmath>
#include <iterator>

#include "plugins/aids/BOWL/arc_chords.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace bowl {

namespace {

using plugkit::drawing;
using plugkit::host;

constexpr double kChordsPi = 3.141592653589793;
constexpr int kChordsModeKey = 100;
// Indexed by mode: the control at place k edits the value that mode k uses.
constexpr int kChordsFieldKeys[3] = {201, 202, 203};

// The angle is in degrees; length and limit stay in mm here and meet the drawing's units in
// chords_of.
struct ChordSettings {
    int32_t mode = 0;  // 0 step angle, 1 number of parts, 2 chord length
    double angle = 10;
    int32_t parts = 36;
    double length = 1;  // mm
    int32_t limit_on = 0;
    double limit = 500;  // mm
};

void chords_enable(const ChordSettings& s, int redraw)
{
    for (int k = 0; k < 3; ++k) plugkit::set_controls_enabled(s.mode == k ? 1 : 0, kChordsFieldKeys[k], redraw);
}

bool chords_panel(ChordSettings& s)
{
    plugkit::panel_open(5, 26);
    host<&Xproc::panel_add_selection_modes>(0);
    plugkit::add_options(1, 0, 11, &s.mode, 0, kChordsModeKey,
                         {"\x8Ap\x93x" /* 角度 */, "\x90\x94" /* 数 */, "\x92\xB7\x82\xB3" /* 長さ */});
    plugkit::add_real_row(1, "\x93x" /* 度 */, 1, nullptr, 0, 0, &s.angle, nullptr, plugkit::kSmallestPositive, 360, 1, 10,
                          plugkit::kPlainNumber, 12, 25, kChordsFieldKeys[0], true);
    plugkit::add_int_row(1, "\x95\xAA\x8A\x84" /* 分割 */, 1, nullptr, 0, 0, &s.parts, nullptr, 1, 100000, 1, 36,
                         plugkit::kPlainNumber, 12, 25, kChordsFieldKeys[1]);
    plugkit::add_real_row(1, "\xD0\xD8" /* ﾐﾘ */, 1, nullptr, 0, 0, &s.length, nullptr, plugkit::kSmallestPositive,
                          plugkit::kLargest, 1, 1, plugkit::kPlainNumber, 12, 25, kChordsFieldKeys[2], true);
    plugkit::add_real_row(2, "\x94\xBC\x8C" "a\x90\xA7\x8C\xC0" /* 半径制限 */, 10, &s.limit_on, 0, 1, &s.limit, nullptr, 0,
                          plugkit::kLargest, 10, 500, plugkit::kPlainNumber, 0, 25, 0, false);
    chords_enable(s, 0);
    plugkit::panel_show();
    while (plugkit::panel_input("")) {
        if (plugkit::panel_key() == kChordsModeKey) chords_enable(s, 2);
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

// One arc into chords written from `at` on in the work area behind the
// run (the end marker moved behind the last); false when it stays.
bool chords_of(int i, const ChordSettings& s, int& at)
{
    ZumenRecord* z = drawing();
    const double unit = plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1;
    plugkit::draw_one(i, 2);
    const plugkit::ArcWords a = plugkit::arc_words(z, i);
    // The factor turns drawing units into mm: at 0.5 a radius of 80 is 40 mm and stays under a
    // limit of 50, while one of exactly 50 mm is converted.
    if ((s.limit_on == 1 && a.radius * unit < s.limit) || !(a.radius > 0)) {
        plugkit::draw_one(i, 3);
        return false;
    }
    const int layer = z->slot_array[0][i] & 0xFF, group = z->slot_array[1][i] & 0xFFFF;
    const int colour = (z->slot_array[2][i] >> 8) & 0xFF, style = z->slot_array[2][i] & 0xFF;
    // A length in mm goes back to drawing units, so 10 mm at a factor of 0.5 is a step of 20.
    const double value = s.mode == 0 ? s.angle : s.mode == 1 ? double(s.parts) : s.length / unit;
    const std::vector<double> cuts = chord_angles(a.start * kChordsPi / 180, a.end * kChordsPi / 180, a.radius,
                                                  static_cast<ChordStep>(s.mode), value);
    // n angles bound n - 1 chords, so fewer than two leave nothing to draw.
    if (cuts.size() < 2) {
        plugkit::draw_one(i, 3);
        return false;
    }
    plugkit::set_marker(i, 0);
    plugkit::set_marker(i + 1, 0);
    HostDC dc = plugkit::xv()->view_dc;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        // The sine is subtracted because y grows downward while angles turn counterclockwise:
        // centre (300, 300), radius 200 and 45 degrees give about (441, 159).
        const double x1 = a.cx + a.radius * std::cos(cuts[k]), y1 = a.cy - a.radius * std::sin(cuts[k]);
        const double x2 = a.cx + a.radius * std::cos(cuts[k + 1]), y2 = a.cy - a.radius * std::sin(cuts[k + 1]);
        if (host<&Xproc::host_add_line>(z, dc, at, x1, y1, x2, y2, layer, group, colour, style) != at) break;
        ++at;
        // The marker moves with each line, so the list is closed even when the next add is
        // refused.
        plugkit::put_end_marker(at);
    }
    return true;
}

}  // namespace

void arcs_to_lines()
{
    ZumenRecord* z = drawing();
    if (plugkit::xv() == nullptr || z == nullptr || plugkit::icon_editor_active()) return;
    plugkit::undo_checkpoint();
    ChordSettings s;
    const plugkit::Setting settings[] = {{"m_mode", nullptr, &s.mode, 0},         {"m_kakudo_val", &s.angle, nullptr, 10},
                                         {"m_divnum_val", nullptr, &s.parts, 36}, {"m_length_val", &s.length, nullptr, 1},
                                         {"m_rmax_sw", nullptr, &s.limit_on, 0},  {"m_rmax_val", &s.limit, nullptr, 500}};
    plugkit::load_settings(settings, static_cast<int>(std::size(settings)), -1);
    // A stored mode outside 0 to 2 would leave all three value fields disabled.
    if (s.mode < 0 || s.mode > 2) s.mode = 0;
    const bool go = chords_panel(s);
    // Saved before go is tested, so edits are kept even when the panel is cancelled.
    plugkit::save_settings(settings, static_cast<int>(std::size(settings)), -1);
    if (!go) return;
    for (;;) {
        if (!plugkit::select_run("\x91\xCE\x8F\xDB\x91I\x91\xF0" /* 対象選択 */)) {
            if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
            break;
        }
        if (plugkit::run_empty()) {
            plugkit::join_run();
            plugkit::notice_sound();
            continue;
        }
        plugkit::join_run();
        const int end = plugkit::run_end();
        // Slot `end` still closes the run; the new lines start one slot behind it, and the bound i
        // < end keeps them out of the walk.
        plugkit::set_marker(end + 1, -1);
        int at = end + 1;
        for (int i = plugkit::run_start() + 1; i < end; ++i) {
            const int type = plugkit::slot_type16(z, i);
            if (type == -1) break;
            if (type <= 0 || plugkit::slot_kind(z, i) != 3) continue;
            if (chords_of(i, s, at)) plugkit::modified() = 1;
            ++i;  // an arc takes two slots
        }
        // Cleared once the walk is done, so this marker no longer parts the new lines from the
        // run.
        plugkit::set_marker(end, 0);
        plugkit::undo_checkpoint();
    }
}

}  // namespace bowl
