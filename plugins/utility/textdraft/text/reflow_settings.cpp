/*
 * Moves the reflow settings between a ReflowSettings and named numbers in the settings store.
 * Loading takes the struct's own initial values as fallbacks and clamps what it reads, so the
 * panel and the reflow can count on the ranges. Saving writes the values as they are, without
 * clamping. Both directions must use the same key names, and neither selects the section itself.
 */
#include "plugins/utility/textdraft/text/reflow_settings.h"

#include <cmath>
#include <string>

namespace textdraft {

namespace {

// Cuts off the fraction first, then clamps: a stored -5 for a range of 0 to 950 becomes 0.
int32_t read_int(const char* key, int32_t fallback, int32_t low, int32_t high)
{
    const int32_t v = plugkit::truncated(plugkit::read_number(key, fallback));
    return v < low ? low : v > high ? high : v;
}

double read_real(const char* key, double fallback, double low, double high)
{
    const double v = plugkit::read_number(key, fallback);
    // NaN fails both comparisons below and would pass the clamp unchanged, so it is caught here.
    // Infinity also takes the fallback, not the nearest limit.
    if (!std::isfinite(v)) return fallback;
    return v < low ? low : v > high ? high : v;
}

// The stored keys count from 1 while the arrays count from 0: index 0 of "kaigyou_sw" is
// "kaigyou_sw1".
std::string rule_key(const char* name, int k) { return std::string(name) + std::to_string(k + 1); }

}  // namespace

void load_reflow_settings(ReflowSettings& s)
{
    // A default-built object supplies the fallbacks, so the defaults are kept in one place, the
    // struct.
    const ReflowSettings d;
    s.kanji_moji_sw = read_int("kanji_moji_sw", d.kanji_moji_sw, 0, 1);
    s.kanji_mojisuu = read_int("kanji_mojisuu", d.kanji_mojisuu, 0, 950);
    s.gyoukan_dist = read_real("gyoukan_dist", d.gyoukan_dist, -950, 950);
    s.mojikan_dist = read_real("mojikan_dist", d.mojikan_dist, -950, 950);
    s.kanji_width_vv = read_real("kanji_width_vv", d.kanji_width_vv, 0, 950);
    s.kanji_height_vv = read_real("kanji_height_vv", d.kanji_height_vv, 0, 950);
    s.gyoukan_sw = read_int("gyoukan_sw", d.gyoukan_sw, 0, 1);
    s.mojikan_sw = read_int("mojikan_sw", d.mojikan_sw, 0, 1);
    s.kanji_width_sw = read_int("kanji_width_sw", d.kanji_width_sw, 0, 1);
    s.kanji_height_sw = read_int("kanji_height_sw", d.kanji_height_sw, 0, 1);
    s.group_sw = read_int("group_sw", d.group_sw, 0, 1);
    for (int k = 0; k < 3; ++k) {
        s.kaigyou_sw[k] = read_int(rule_key("kaigyou_sw", k).c_str(), d.kaigyou_sw[k], 0, 1);
        s.kaigyou_color[k] = read_int(rule_key("kaigyou_color", k).c_str(), d.kaigyou_color[k], 1, 15);
        s.kaigyou_gyou[k] = read_int(rule_key("kaigyou_gyou", k).c_str(), d.kaigyou_gyou[k], 0, 999);
    }
}

// A field added here needs its counterpart in load_reflow_settings under the same key, or its
// value is lost at the next start.
void save_reflow_settings(const ReflowSettings& s)
{
    plugkit::write_number("kanji_moji_sw", s.kanji_moji_sw);
    plugkit::write_number("kanji_mojisuu", s.kanji_mojisuu);
    plugkit::write_number("gyoukan_dist", s.gyoukan_dist);
    plugkit::write_number("mojikan_dist", s.mojikan_dist);
    plugkit::write_number("kanji_width_vv", s.kanji_width_vv);
    plugkit::write_number("kanji_height_vv", s.kanji_height_vv);
    plugkit::write_number("gyoukan_sw", s.gyoukan_sw);
    plugkit::write_number("mojikan_sw", s.mojikan_sw);
    plugkit::write_number("kanji_width_sw", s.kanji_width_sw);
    plugkit::write_number("kanji_height_sw", s.kanji_height_sw);
    plugkit::write_number("group_sw", s.group_sw);
    for (int k = 0; k < 3; ++k) {
        plugkit::write_number(rule_key("kaigyou_sw", k), s.kaigyou_sw[k]);
        plugkit::write_number(rule_key("kaigyou_color", k), s.kaigyou_color[k]);
        plugkit::write_number(rule_key("kaigyou_gyou", k), s.kaigyou_gyou[k]);
    }
}

}  // namespace textdraft
