// C125: the shown and locked states of all 256 layers in a grid of check
// boxes, changed in bulk, kept in eight memories of the settings file and
// in ".don" files, with a preview of one layer; the drawing takes the
// states only when the panel is left with a left click.
#pragma once

namespace kitpage_d {

void layer_state_memories();

}  // namespace kitpage_d
