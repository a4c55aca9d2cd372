// The two splice figures as line lists in millimetres, the joint centre at
// (0, 0), x along the beam, y upward as seen: the side elevation (web
// figure) and the plan onto the flange (flange figure), and the shift that
// puts the chosen reference point on (0, 0).
#pragma once

#include <vector>

#include "plugins/detail/beamjoint/splice_record.h"

namespace beamjoint {

enum SpliceFigureKind : int { kWebFigure = 0, kFlangeFigure = 1 };
constexpr int kSolidStyle = 1, kDottedStyle = 3;

struct FigureLine {
    double x1, y1, x2, y2;
    int style;
};

// The figure's placement values beside the record.
struct SpliceLayout {
    double gap = 10;
    double length = 1000;
    int origin = 4;  // 0..8: row origin / 3 from the bottom, column origin % 3 from the left
};

std::vector<FigureLine> web_figure(const SpliceRecord& r, const SpliceLayout& l);
std::vector<FigureLine> flange_figure(const SpliceRecord& r, const SpliceLayout& l);
std::vector<FigureLine> splice_figure(int kind, const SpliceRecord& r, const SpliceLayout& l);

// The shift (millimetres, y up) that brings the reference point to (0, 0).
struct FigureShift {
    double x = 0, y = 0;
};
FigureShift reference_shift(int kind, const SpliceRecord& r, const SpliceLayout& l);

}  // namespace beamjoint
