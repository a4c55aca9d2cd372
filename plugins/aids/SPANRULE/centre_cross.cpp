/*
 * Draws a horizontal and a vertical line through the centre of each picked circle. centre_cross
 * loads the settings and alternates between the panel and the picking loop until the panel is left
 * without result 1, then saves them. There is no preview: a pick draws its cross at once, so the
 * settings live in a local variable that is handed down by reference.
 */
#include "plugins/aids/SPANRULE/centre_cross.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace spanrule {

namespace {

using plugkit::drawing;
using plugkit::host;

constexpr int kCrossHalfKey = 201;
constexpr int kCrossWholeKey = 202;

// The mode decides which of the two sizes is used; the other keeps its value for the next time.
struct CrossSettings {
    int32_t mode = 0;       // 0 the arms a percentage of the radius, 1 a fixed length
    double percent = 50;    // of the radius
    double length = 100;    // mm
};

// Formats through the host, or with %g when the host returns null. The result is a string of its
// own, so it does not depend on the host's buffer afterwards.
std::string cross_number(double v)
{
    const char* s = host<&Xproc::host_format_number>(v, 0);
    if (s != nullptr) return s;
    char b[64];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// The panel; true when it was left with a left click outside.
bool cross_panel(CrossSettings& s)
{
    plugkit::panel_open(3, 30);
    plugkit::add_control(0, 0, 29, plugkit::kStepper, 1,
                         "\x89~\x82\xCC\x92\x86\x90S\x82\xC9\x83N\x83\x8D\x83X" /* 円の中心にクロス */, 0, 0, 0, 0,
                         nullptr, nullptr, 0);
    // This radio button and the one on row 2 are bound to the same field, with the values 0 and 1,
    // so choosing one clears the other.
    plugkit::add_control(1, 0, 1, plugkit::kRadioButton, 1, nullptr, 0, 0, 0, 0, &s.mode, nullptr, 0);
    // The label is split in two because the letter a after \x8C would otherwise be read as one
    // more hex digit.
    plugkit::add_real_row(1, "\x94\xBC\x8C" "a\x82\xCC\x81\x93" /* 半径の％ */, 10, nullptr, 0, 0, &s.percent, nullptr,
                          plugkit::kSmallestPositive, plugkit::kLargest, 10, 50, plugkit::kPlainNumber, 2, 19, 0,
                          false);
    plugkit::add_control(1, 20, 24, plugkit::kPushButton, 1, " 50%", -1, 0, 0, 0, nullptr, nullptr, kCrossHalfKey);
    plugkit::add_control(1, 25, 29, plugkit::kPushButton, 1, "100%", -1, 0, 0, 0, nullptr, nullptr, kCrossWholeKey);
    plugkit::add_control(2, 0, 1, plugkit::kRadioButton, 1, nullptr, 1, 0, 0, 0, &s.mode, nullptr, 0);
    plugkit::add_real_row(2, "\x95\xD0\x91\xA4\x92\xB7\x82\xB3" /* 片側長さ */, 10, nullptr, 0, 0, &s.length, nullptr,
                          plugkit::kSmallestPositive, plugkit::kLargest, 10, 100, plugkit::kPlainNumber, 2, 29, 0,
                          false);
    plugkit::panel_show();
    while (plugkit::panel_input("")) {
        const int key = plugkit::panel_key();
        // Only the two buttons need work here; the other rows write to their fields by themselves.
        if (key != kCrossHalfKey && key != kCrossWholeKey) continue;
        s.percent = key == kCrossHalfKey ? 50 : 100;
        // The field was changed behind the panel's back, so the number shown has to be renewed.
        plugkit::refresh_bound(&s.percent);
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

// Crosses at the picked circles until the right button.
void cross_loop(const CrossSettings& s)
{
    ZumenRecord* z = drawing();
    // Built once before the loop, since the settings cannot change while circles are being picked.
    char prompt[plugkit::kPromptSize];
    if (s.mode == 0)
        std::snprintf(prompt, sizeof prompt,
                      "\x89~\x82\xF0\x8Ew\x8E\xA6\x81@\x89~\x82\xCC\x92\x86\x90S\x82\xC9[%s]\x81\x93\x82\xCC\x83N\x83\x8D\x83X" /* 円を指示　円の中心に[%s]％のクロス */,
                      cross_number(s.percent).c_str());
    else
        std::snprintf(prompt, sizeof prompt,
                      "\x89~\x82\xF0\x8Ew\x8E\xA6\x81@\x89~\x82\xCC\x92\x86\x90S\x82\xC9\x95\xD0\x91\xA4\x92\xB7\x82\xB3[%s]mm\x82\xCC\x83N\x83\x8D\x83X" /* 円を指示　円の中心に片側長さ[%s]mmのクロス */,
                      cross_number(s.length).c_str());
    while (plugkit::ask_pick(prompt)) {
        plugkit::set_snapped_point(plugkit::input_point());
        plugkit::last_primitive() = -1;
        const int found = host<&Xproc::pick_primitive_filtered>(0, 1, 0, 0, 0, 0, 0);
        // A miss or another kind of primitive only sounds the warning, and the same prompt comes
        // again.
        if (found < 0 || plugkit::slot_kind(z, found) != 3) {
            plugkit::warning_sound();
            continue;
        }
        const plugkit::ArcWords a = plugkit::arc_words(z, found);
        const double unit = plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1;
        // The radius is already in drawing units, so only the fixed length in mm is divided by the
        // factor. A radius of 200 at 50% gives arms of 100; a length of 100 mm with a factor of
        // 0.5 gives arms of 200.
        const double arm = s.mode == 0 ? a.radius * s.percent / 100 : s.length / unit;
        HostDC dc = plugkit::xv()->view_dc;
        // Each line runs through the centre from one arm's end to the other, so two lines make the
        // four arms. Unlike a preview, the call gets the view's device context and -1 in place of
        // a slot number.
        host<&Xproc::host_add_line>(static_cast<ZumenRecord*>(nullptr), dc, -1, a.cx - arm, a.cy, a.cx + arm, a.cy, -1, -1,
                                    -1, -1);
        host<&Xproc::host_add_line>(static_cast<ZumenRecord*>(nullptr), dc, -1, a.cx, a.cy - arm, a.cx, a.cy + arm, -1, -1,
                                    -1, -1);
    }
}

}  // namespace

void centre_cross()
{
    if (drawing() == nullptr || plugkit::icon_editor_active()) return;
    // Taken once, before the panel opens, and not for each cross.
    plugkit::undo_checkpoint();
    CrossSettings s;
    const plugkit::Setting settings[] = {{"men_mode", nullptr, &s.mode, 0},
                                         {"m_percent", &s.percent, nullptr, 50},
                                         {"m_length", &s.length, nullptr, 100}};
    plugkit::load_settings(settings, static_cast<int>(std::size(settings)), -1);
    // Any stored mode other than 1 becomes 0, so that one of the two radio buttons is set.
    if (s.mode != 1) s.mode = 0;
    while (cross_panel(s)) cross_loop(s);
    plugkit::save_settings(settings, static_cast<int>(std::size(settings)), -1);
}

}  // namespace spanrule
