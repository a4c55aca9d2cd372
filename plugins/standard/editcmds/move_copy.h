// Moving and copying a selection: by dragging (MOVE, COPY) and by typed
// distances (MOVEXY, COPYXY).
#pragma once

namespace editcmds {

void command_move();
void command_move_by_distance();
void command_copy();
void command_copy_by_distance();

}  // namespace editcmds
