// The SANSYA command: panel, then the base by two points (or a point, a
// direction and a typed length) and the third point by one of four
// methods, one triangle after another.
#include <cmath>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/sansya/triangle_output.h"
#include "plugins/detail/sansya/triangle_settings.h"

namespace sansya {

namespace {

constexpr const char* kFirstPointPrompt = "\x82P\x93_\x96\xDA(\x92\xEA\x95\xD3\x82\xCC\x8En\x93_)";  // １点目(底辺の始点)
constexpr const char* kSecondPointPrompt = "\x82Q\x93_\x96\xDA(\x92\xEA\x95\xD3\x82\xCC\x8FI\x93_)";  // ２点目(底辺の終点)
constexpr const char* kDirectionPrompt =
    "\x82Q\x93_\x96\xDA(\x92\xEA\x95\xD3\x82\xCC\x8FI\x93_)\x82\xCC\x95\xFB\x8C\xFC";  // ２点目(底辺の終点)の方向
constexpr const char* kBaseLengthPrompt =
    "\x82P\x93_\x96\xDA\x81`\x82Q\x93_\x96\xDA(\x92\xEA\x95\xD3)\x82\xCC\x92\xB7\x82\xB3[%s]";  // １点目～２点目(底辺)の長さ[%s]
constexpr const char* kApexPrompt = "\x82R\x93_\x96\xDA(\x8D\x82\x82\xB3\x82\xCC\x88\xCA\x92u)";  // ３点目(高さの位置)
constexpr const char* kHeightPrompt = "\x8D\x82\x82\xB3[%s]";                                   // 高さ[%s]
constexpr const char* kSidePrompt = "\x88\xCA\x92u";                                              // 位置
constexpr const char* kOneSidePrompt = "\x95\xD3\x82\xCC\x92\xB7\x82\xB3[%s] ";                 // 辺の長さ[%s]
constexpr const char* kOrientationPrompt = "\x8C\xFC\x82\xAB";                                    // 向き
constexpr const char* kSide1Prompt = "\x95\xD3\x82\xCC\x92\xB7\x82\xB3\x81i\x82P\x81j[%s] ";  // 辺の長さ（１）[%s]
constexpr const char* kSide2Prompt = "\x95\xD3\x82\xCC\x92\xB7\x82\xB3\x81i\x82Q\x81j[%s] ";  // 辺の長さ（２）[%s]

double drawing_units_per_mm()
{
    const double f = plugkit::unit_factor();
    return f > 0 ? 1 / f : 1;
}

// A point input with the cursor codes (a, b) and the rubber band: true for
// a left click.
bool triangle_point(const char* prompt, int code_b, int rubber)
{
    if (rubber == plugkit::kRubberFromBase) plugkit::rubber_style() = 1;
    return plugkit::ask_point(prompt, code_b, rubber);
}

// A length typed in the message line with the unit's name in the prompt:
// true for a value (in `value`, kept as the next default even when it is
// refused), false for the right button.
bool typed_length(const char* pattern, double& value)
{
    SansyaSettings& t = triangle();
    // The label: the pattern with the unit's name, bounded and cut on a
    // character boundary.
    plugkit::set_prompt_with(pattern, unit_name(t.text != nullptr ? t.text->unit : 0));
    plugkit::copy_whole_characters(plugkit::prompt_second_line(), sizeof(Xval::prompt_text2), plugkit::prompt_text());
    char* shown = plugkit::host<&Xproc::host_format_number>(value, 1);
    plugkit::set_prompt(shown != nullptr ? shown : "");
    if (shown != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(shown));
    plugkit::value_input_kind() = 2;
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
    // Only a value taken with Enter goes on: the right button, Esc, or a
    // box the host could not show step back.
    if (plugkit::input_result() != 1) return false;
    value = plugkit::typed_value();
    return true;
}

// The orientation click of methods 2 and 3 (a pick answered as a click).
bool orientation_click()
{
    rubber_band_on() = true;
    plugkit::set_prompt(kOrientationPrompt);
    plugkit::input_kind() = 4;
    plugkit::cursor_pen() = 1;
    plugkit::rubber_mode() = plugkit::kRubberOwn;
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::host_pick_primitive>();
    rubber_band_on() = false;
    return plugkit::input_result() == 1;
}

bool apex_click(const char* prompt)
{
    rubber_band_on() = true;
    const bool left = triangle_point(prompt, 3, plugkit::kRubberOwn);
    rubber_band_on() = false;
    return left;
}

enum class Third { Done, Back, Again };

// The third point by the chosen method.
Third third_point(Vec& q)
{
    SansyaSettings& t = triangle();
    switch (t.p3_method) {
    case 0:
        for (;;) {
            if (!apex_click(kApexPrompt)) return Third::Back;
            q = {plugkit::input_point().x, plugkit::input_point().y};
            const Vec f = foot_on_line(q, t.p1, t.p2);
            if (std::hypot(q.x - f.x, q.y - f.y) > 0.001) return Third::Done;
            plugkit::warning_sound();
        }
    case 1:
        for (;;) {
            if (!typed_length(kHeightPrompt, t.kin_h)) return Third::Back;
            if (t.kin_h <= 0) {
                plugkit::warning_sound();
                continue;
            }
            if (!apex_click(kSidePrompt)) continue;
            q = {plugkit::input_point().x, plugkit::input_point().y};
            return Third::Done;
        }
    case 2:
        for (;;) {
            if (!typed_length(kHeightPrompt, t.kin_h)) return Third::Back;
            if (t.kin_h <= 0) {
                plugkit::warning_sound();
                continue;
            }
            for (;;) {
                if (!typed_length(kOneSidePrompt, t.kin_d2)) break;
                if (t.kin_d2 <= 0) {
                    plugkit::warning_sound();
                    continue;
                }
                t.side1_real = t.kin_d2 * t.unit_scale;
                Solved s;
                if (!solve_height_and_side(t.base_real, t.kin_h * t.unit_scale, t.side1_real, t.side2_real, s)) {
                    plugkit::warning_sound();
                    continue;
                }
                t.height_real = s.height;
                t.offset_real = s.offset;
                t.height = s.height * drawing_units_per_mm();
                t.offset = s.offset * drawing_units_per_mm();
                if (!orientation_click()) continue;
                q = {plugkit::input_point().x, plugkit::input_point().y};
                return Third::Done;
            }
        }
    default:
        for (;;) {
            if (!typed_length(kSide1Prompt, t.kin_d2)) return Third::Back;
            if (t.kin_d2 <= 0) {
                plugkit::warning_sound();
                continue;
            }
            for (;;) {
                if (!typed_length(kSide2Prompt, t.kin_d3)) break;
                if (t.kin_d3 <= 0) {
                    plugkit::warning_sound();
                    continue;
                }
                t.side1_real = t.kin_d2 * t.unit_scale;
                t.side2_real = t.kin_d3 * t.unit_scale;
                Solved s;
                if (!solve_two_sides(t.base_real, t.side1_real, t.side2_real, s)) {
                    plugkit::warning_sound();
                    continue;
                }
                t.height_real = s.height;
                t.offset_real = s.offset;
                t.height = s.height * drawing_units_per_mm();
                t.offset = s.offset * drawing_units_per_mm();
                if (!orientation_click()) continue;
                q = {plugkit::input_point().x, plugkit::input_point().y};
                return Third::Done;
            }
        }
    }
}

// The second point by the chosen method: false for the right button.
bool second_point()
{
    SansyaSettings& t = triangle();
    for (;;) {
        plugkit::set_input_point({t.p1.x, t.p1.y});
        plugkit::base_point_from_click();
        if (t.p2_method == 0) {
            if (!triangle_point(kSecondPointPrompt, 1, plugkit::kRubberFromBase)) return false;
            t.p2 = {plugkit::input_point().x, plugkit::input_point().y};
            t.base_real = std::hypot(t.p2.x - t.p1.x, t.p2.y - t.p1.y) * plugkit::unit_factor();
            if (t.base_real > 0) return true;
            plugkit::warning_sound();
            continue;
        }
        if (!triangle_point(kDirectionPrompt, 1, plugkit::kRubberFromBase)) return false;
        const Vec d{plugkit::input_point().x, plugkit::input_point().y};
        const double len = std::hypot(d.x - t.p1.x, d.y - t.p1.y);
        if (len == 0) {
            plugkit::warning_sound();
            continue;
        }
        for (;;) {
            if (!typed_length(kBaseLengthPrompt, t.kin_d1)) break;
            if (t.kin_d1 <= 0) {
                plugkit::warning_sound();
                continue;
            }
            const double l = t.kin_d1 * t.unit_scale * drawing_units_per_mm();
            t.p2 = {t.p1.x + (d.x - t.p1.x) / len * l, t.p1.y + (d.y - t.p1.y) / len * l};
            t.base_real = t.kin_d1 * t.unit_scale;
            return true;
        }
    }
}

// The input stages until the right button at the first point.
void input_stages()
{
    SansyaSettings& t = triangle();
    for (;;) {
        // Each triangle can be taken back alone.
        plugkit::undo_checkpoint();
        if (!triangle_point(kFirstPointPrompt, 1, plugkit::kNoRubber)) return;
        t.p1 = {plugkit::input_point().x, plugkit::input_point().y};
        plugkit::base_point_from_click();
        bool done = false;
        while (!done) {
            if (!second_point()) break;
            Vec q;
            const Third third = third_point(q);
            if (third == Third::Back) continue;
            ZumenRecord* z = plugkit::drawing();
            const int end = plugkit::end_index();
            const int group = plugkit::host<&Xproc::find_free_group>(1);
            const int first = build_triangle(end, q, group > 0 ? group : 1);
            if (z != nullptr && first >= 0)
                plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), first, 15,
                                                           plugkit::temp_draw_width(), 0.0, 0.0, 1.0, 1.0, 0.0, 0.0,
                                                           0.0);
            plugkit::modified() = 1;
            done = true;
        }
    }
}

}  // namespace

void run_sansya()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    load_triangle_settings();
    double x = -1, y = -1;
    for (;;) {
        plugkit::undo_checkpoint();
        if (!run_triangle_panel(x, y)) break;
        input_stages();
    }
    save_triangle_settings();
}

}  // namespace sansya
