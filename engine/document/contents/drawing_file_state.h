// What an engine document keeps of a Gyw or Gyp drawing's header besides
// its records, so that a drawing read from one of these files saves back
// with its views and points: the paste point, the pair of header values 45
// and 46 with their point (43, 44), the window and nine saved views (all in
// drawing units), and the two values of format 6.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SavedDrawingView {
    std::string name;  // empty: not set
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int flags = 0;
};

struct DrawingFileState {
    double pasteX = 0, pasteY = 0;
    double pointX = 0, pointY = 0;            // header doubles 43 and 44
    double value45 = 1000, value46 = 1000;    // header doubles 45 and 46
    double window[4] = {0, 0, 0, 0};          // left, bottom, right, top
    SavedDrawingView views[9];
    int value134 = 0;                         // 2 minus header double 134, when set
    double value135 = 0;
    // The header block of the Gyw file last read (512 doubles), which a
    // later Gyw save starts from, so that the header values the export does
    // not write keep the file's; empty after other opens.
    std::vector<double> keptGywHeader;
    // The same of the Gyp file last read: its 1024 header bytes, from which
    // a later Gyp save starts, and whose second half it keeps as the
    // program's Gyp writer does.
    std::vector<uint8_t> keptGypHeader;
};
