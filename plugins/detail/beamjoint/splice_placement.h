// The placement series of the splice command: the figure dragged with the
// pointer and a copy, each in a group of its own, dropped at every click
// until the right button.
#pragma once

#include "plugins/detail/beamjoint/splice_state.h"

namespace beamjoint {

// Writes the figure's lines from the index (an end marker first; a
// negative index: the drawing's end marker) moved by
// (dx, dy) drawing units; returns the start or -1.
int write_splice_figure(const std::vector<FigureLine>& lines, int index, double dx, double dy, int layer,
                        int group, int colour);
// True when every point of the figure moved by (dx, dy) fits the drawing's
// 32-bit coordinates.
bool splice_figure_fits(const std::vector<FigureLine>& lines, double dx, double dy);

void place_splices(SpliceState& s);

}  // namespace beamjoint
