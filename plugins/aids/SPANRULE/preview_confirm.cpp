/*
 * Shows a preview during one wait for input, then either keeps the records that build makes for
 * the clicked point or restores the old end of the drawing.
 */
#include "plugins/aids/SPANRULE/preview_confirm.h"

#include "plugins/common/host_steps.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace spanrule {

bool confirm_preview(const char* prompt, int rubber, bool* active, int (*build)(plugkit::Point))
{
    ZumenRecord* z = plugkit::drawing();
    *active = true;
    plugkit::set_prompt(prompt);
    plugkit::input_kind() = 4;
    plugkit::cursor_pen() = 1;
    plugkit::rubber_mode() = rubber;
    plugkit::input_result() = 0;
    // The wait happens inside this call, so active must be set before it and cleared straight
    // after.
    plugkit::host<&Xproc::host_pick_primitive>();
    *active = false;
    const int end = plugkit::end_index();
    if (plugkit::input_result() != 1) {
        z->slot_array[0][end + 1] = 0xFFFF;
        return false;
    }
    const int first = build(plugkit::input_point());
    // A negative index or an empty first record counts as nothing built.
    if (first < 0 || plugkit::type16(first) <= 0) {
        z->slot_array[0][end + 1] = 0xFFFF;
        return false;
    }
    // Clearing the old end marker joins the new records to the drawing.
    z->slot_array[0][end] = 0;
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), first, 15, plugkit::temp_draw_width(), 0.0,
                                               0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    plugkit::modified() = 1;
    return true;
}

}  // namespace spanrule
