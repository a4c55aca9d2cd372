// C104: simple hatching of regions drawn as a chain of lines or selected
// from lines, arcs and circles, with one or two families of hatch lines
// (plain, skipped runs, stack bond and running bond), at drawing or print
// size, with memory sets in two families.
#pragma once

#include <cstdint>
#include <vector>

#include "plugins/standard/drawcmds/annotation/hatch_geometry.h"

namespace drawcmds {

// The settings of one memory set (section "C104").
struct HatchSettings {
    int32_t type = 0;  // 0 free, 1 plain, 2 stack bond, 3 running bond
    double angle = 0;  // degrees, family 0
    int32_t draw_on[2] = {1, 0};
    double spacing[2] = {1, 1};  // millimetres
    int32_t drawn[2] = {1, 1};
    int32_t skipped[2] = {0, 0};
    int32_t running[2] = {0, 0};
    int32_t ask_base = 0;
    int32_t new_group = 1;
};

// The most boundary elements of one region.
constexpr int kMaxBoundary = 5000;

void hatch_command();

}  // namespace drawcmds
