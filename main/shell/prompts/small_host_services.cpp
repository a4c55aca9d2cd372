/*
 * Answers small queries from the keyboard, the host state or the arguments alone. Only
 * rubber_band_angle writes to the host state; the type word functions are pure bit arithmetic.
 */
#include "main/shell/prompts/small_host_services.h"

#include <cmath>
#include <cstdint>

#include "main/base/basic_utils.h"
#include "main/host/input/input_source.h"
#include "main/host/state/host_state.h"
#include "platform/system/key_state.h"

int get_modifier_keys()
{
    const HostPointerState& p = host_pointer_state();
    int bits = 0;
    // Either source sets the bit: Shift down now and Ctrl held at the last pointer event give 1 +
    // 2 = 3.
    if (platform::key_is_down(platform::VKEY_SHIFT) || p.shift != 0) bits |= 1;
    if (platform::key_is_down(platform::VKEY_CONTROL) || p.ctrl != 0) bits |= 2;
    if (platform::key_is_down(platform::VKEY_MENU)) bits |= 4;
    if (platform::key_is_down(platform::VKEY_ESCAPE)) bits |= 8;
    return bits;
}

double rubber_band_angle()
{
    Xval* x = host_xval();
    if (x == nullptr) return 0.0;
    const double dx = x->work_point[0], dy = x->work_point[1];
    double a = 0.0;
    if (dx != 0 || dy != 0) {
        a = std::atan2(dy, dx);
        // atan2 answers in -pi..pi, so the lower half is turned up: (0, -1) gives -pi/2, which
        // becomes 3 pi/2.
        if (a < 0) a += 2 * x->pi_value;
    }
    x->rubber_angle = a;
    return a;
}

int wrap_step_int(int value, double direction, int low, int high)
{
    return host_step_index(value, direction, low, high);
}

int type_word_kind(int word) { return (word >> 8) & 0xFF; }
int type_word_layer(int word) { return word & 0xFF; }

int make_type_word(int kind, int layer)
{
    // Kind 2 and layer 5 give 0x205. The shift is done unsigned so that a large kind cannot
    // overflow a signed int; the layer is or-ed in as it is and must lie in 0..255.
    return static_cast<int>((static_cast<uint32_t>(kind) & 0xFFFFFFu) << 8) | layer;
}

void* identity_ptr(void* value) { return value; }
