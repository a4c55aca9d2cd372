#include "engine/support/small_services.h"

#include "platform/system/key_state.h"

int EscapePressed()
{
    if (!platform::key_is_down(platform::VKEY_ESCAPE)) return 0;
    platform::wait_key_released(platform::VKEY_ESCAPE);
    return 1;
}
