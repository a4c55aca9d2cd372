// The settings of the undo service kept by the host: the switch and depth
// (settings g_undo_sw and g_undo_max of section SETTEI) and the service's
// three generation counters.
#pragma once

#include <cstdint>

struct UndoSettings {
    int32_t undo_switch = 0;
    int32_t undo_depth = 0;
    int32_t generations[3] = {0, 0, 0};
};

UndoSettings& host_undo_settings();
