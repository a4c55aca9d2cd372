// The settings of BUNEDI (text reflow) and their keys in its section.
#pragma once

#include <cstdint>

#include "plugins/common/settings.h"

namespace textdraft {

struct ReflowSettings {
    int32_t kanji_moji_sw = 0;
    int32_t kanji_mojisuu = 45;
    double gyoukan_dist = 5;
    double mojikan_dist = 0;
    double kanji_width_vv = 4;
    double kanji_height_vv = 4;
    int32_t gyoukan_sw = 0;
    int32_t mojikan_sw = 0;
    int32_t kanji_width_sw = 0;
    int32_t kanji_height_sw = 0;
    int32_t group_sw = 0;
    int32_t kaigyou_sw[3] = {0, 0, 0};
    int32_t kaigyou_color[3] = {6, 5, 1};
    int32_t kaigyou_gyou[3] = {0, 0, 0};
};

// Read from the section, each value brought into the range its panel row
// allows (a number that is not finite takes its default).
void load_reflow_settings(ReflowSettings& s);
void save_reflow_settings(const ReflowSettings& s);

}  // namespace textdraft
