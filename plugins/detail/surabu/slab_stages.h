// The parts of SURABU's command that share its run: the panel, the input
// stages of the three making modes and the writers of the figures.
#pragma once

#include "plugins/detail/surabu/slab_settings.h"

namespace surabu {

// The run of the command now going (one per load of the plug-in).
SlabRun& slab_run();

// Rubber bands of the stages (preview_mode).
enum PreviewMode : int { kSnapLeader = 0, kLeaderHeight = 1, kHookPreview = 2, kNameDrag = 3, kFreeLeader = 4 };

// The panel until an input outside it; true for a left click.
bool slab_panel(SlabRun& r);

// Making modes 0, 1 and 2: they return when the user ends them with the
// right button at their first prompt.
void full_drawing(SlabRun& r);
void leaders_only(SlabRun& r);
void anchorage_only(SlabRun& r);

// paper mm to drawing units of the current drawing.
double slab_sigma();

// Writes the leader from the index on; the first index written.
int write_leader(SlabRun& r, int index);
// Writes the hook of the scratch record's end for the position from the
// index on; false (nothing written) when it cannot be made.
bool write_hook(SlabRun& r, int index, SlabPoint position);

}  // namespace surabu
