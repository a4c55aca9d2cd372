/*
 * Drives the host's selection, drawing and packing services by setting shared state fields and
 * then calling the service, so the assignments must come before each call. select_run leaves a run
 * behind the drawing, which drop_run and join_run cut off or attach by rewriting its opening
 * marker.
 */
#include "plugins/common/selection_runs.h"

#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"

namespace plugkit {

bool select_run(const char* command_word)
{
    copy_whole_characters(prompt_command_word(), kCommandWordSize, command_word);
    // Cleared so that a 1 left by an earlier input cannot pass for a choice if the service sets
    // nothing.
    input_result() = 0;
    host<&Xproc::select_by_mode>();
    return input_result() == 1;
}

// run_start is itself a marker: start 100 with end 101 holds nothing, while end 102 leaves slot
// 101 filled.
bool run_empty() { return run_end() - run_start() <= 1; }

void set_marker(int index, int type)
{
    ZumenRecord* z = drawing();
    if (z == nullptr || index < 0 || index > z->mat) return;
    z->slot_array[0][index] = type & 0xFFFF;
}

void drop_run() { set_marker(run_start(), -1); }

void join_run() { set_marker(run_start(), 0); }

void draw_from(int first, int mode)
{
    last_primitive() = first;
    draw_mode() = mode;
    set_temp_draw_offset(0, 0);
    host<&Xproc::draw_current_primitive_temp>();
}

void draw_one(int index, int mode)
{
    last_primitive() = index;
    draw_mode() = mode;
    draw_suppressed() = 0;
    host<&Xproc::host_draw_current_primitive>();
}

int pack_whole_drawing()
{
    pack_from() = 0;
    pack_to() = -1;
    return host<&Xproc::pack_command_range>();
}

LayerBracket::LayerBracket()
{
    ZumenRecord* z = drawing();
    host<&Xproc::layer_flags_to_text>(static_cast<char*>(nullptr), static_cast<char*>(nullptr));
    host<&Xproc::xtov_init_array>(z, "disp_layer", 1.0, 0, 255);
    host<&Xproc::xtov_init_array>(z, "lock_layer", 0.0, 0, 255);
}

LayerBracket::~LayerBracket()
{
    host<&Xproc::layer_flags_from_text>(static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
}

}  // namespace plugkit
