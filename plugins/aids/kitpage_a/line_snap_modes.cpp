#include "plugins/aids/kitpage_a/line_snap_modes.h"

#include <cstring>

#include "plugins/common/host_steps.h"
#include "plugins/common/state_fields.h"

namespace kitpage_a {

namespace {

// The snap exports and the mode each sets (the mode numbers follow the
// host's snap bar, not the numbers in the keys).
struct SnapExport {
    const char* name;
    int mode;
};
constexpr SnapExport kSnapExports[] = {
    {"SnapFree", 0},
    {"SnapEdgePoint", 1},
    {"SnapShotDown", 2},
    {"SnapOnLine", 3},
    {"SnapAxisLock", 4},
    {"SnapCrossLineLine", 5},
    {"SnapCenterOfLine", 6},
    {"SnapCenterOfArc", 7},
    {"SnapCrossArcAndLine", 8},
    {"SnapCrossArcAndArc", 9},
    {"SnapTangentPointOnArcFromGSX", 10},
    {"SnapAnyCross", 11},
    {"SnapAnyEdgeAndCross", 12},
};

}  // namespace

void set_line_mode(int mode)
{
    plugkit::line_chain_state() = 1;
    plugkit::line_input_mode() = mode;
    plugkit::notice_sound();
}

int snap_mode_of(const char* export_name)
{
    if (export_name == nullptr) return -1;
    for (const SnapExport& e : kSnapExports)
        if (std::strcmp(e.name, export_name) == 0) return e.mode;
    return -1;
}

void set_snap_mode(int mode) { plugkit::host<&Xproc::snap_mode_set>(mode); }

}  // namespace kitpage_a
