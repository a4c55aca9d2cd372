// Erasing a selection chosen by any target mode of the host's selection
// (single lines, areas, groups, layers, crossing lines or areas, numbers,
// cut-outs by box, circle or picked figure).  A right click in the
// selection takes the last erase back; a right click on the panel ends the
// command, compacts the drawing and keeps the mode for the next run.
#pragma once

void cmd_erase_by_target();
