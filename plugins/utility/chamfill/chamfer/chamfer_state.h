// MENTORI's module state: its eleven settings (read when the command
// starts, written back when the user ends it) and the working state of the
// corner being built, which the rubber band reads.
#pragma once

#include <cstdint>

#include "plugins/utility/chamfill/chamfer/corner_geometry.h"

namespace chamfill {

enum ChamferType : int32_t { kStraightCorner = 0, kRoundCorner = 1, kNotchedCorner = 2 };
// How the setbacks are given: positions clicked on the lines, lengths of
// the panel, lengths typed in the message line.
enum SetbackInput : int32_t { kByPosition = 0, kFromPanel = 1, kTyped = 2 };

struct ChamferSettings {
    int32_t mentori_type = kStraightCorner;
    int32_t sw_kado = kByPosition;
    int32_t sw_maru = kByPosition;
    int32_t sw_heko = kByPosition;
    double dist1_kado = 10;
    double dist2_kado = 10;
    double dist1_maru = 10;
    double dist1_heko = 10;
    double dist2_heko = 10;
    int32_t heko_type = 0;    // notch by position: 0 a click on each line, 1 its inner corner
    int32_t active_mode = 0;  // 1: the new elements take the active attributes
};

// The settings of the running command's section ("MENTORI"): integers
// truncated and kept within their choices, lengths that are no finite
// number read as their default.
void load_chamfer_settings(ChamferSettings& s);
void save_chamfer_settings(const ChamferSettings& s);

// The input mode of the current type.
int32_t chamfer_input_mode(const ChamferSettings& s);

struct ChamferWork {
    int first_line = -1, second_line = -1;
    CornerPt corner;
    double setback1 = 0, setback2 = 0;
    CornerPt notch_point;
    // True while a position prompt with the plug-in's rubber band waits.
    bool preview_on = false;
};

struct ChamferModule {
    ChamferSettings settings;
    ChamferWork work;
};
ChamferModule& chamfer_module();

}  // namespace chamfill
