// The papers of the print image and the image's size in pixels: pure
// arithmetic, no host.
#pragma once

#include <cmath>

namespace picout {

constexpr int kPaperCount = 21;
constexpr double kMillimetresToInches = 0.03937007874015748;

struct PrintPaper {
    const char* name;
    double long_side, short_side;  // millimetres
};

// Long side x short side, each short side the next size's long side; A9
// and B9 (and "Free", which has no size of its own) take the long side
// over the square root of two.
inline PrintPaper print_paper(int code)
{
    static const PrintPaper kPapers[kPaperCount] = {
        {"Free", 840, 840 / std::sqrt(2.0)},
        {"A0", 1188, 840}, {"A1", 840, 594}, {"A2", 594, 420}, {"A3", 420, 297}, {"A4", 297, 210},
        {"A5", 210, 148}, {"A6", 148, 105}, {"A7", 105, 74}, {"A8", 74, 52}, {"A9", 52, 52 / std::sqrt(2.0)},
        {"B0", 1455, 1028}, {"B1", 1028, 727}, {"B2", 727, 514}, {"B3", 514, 364}, {"B4", 364, 257},
        {"B5", 257, 182}, {"B6", 182, 128}, {"B7", 128, 91}, {"B8", 91, 64}, {"B9", 64, 64 / std::sqrt(2.0)},
    };
    return kPapers[code >= 0 && code < kPaperCount ? code : 0];
}

struct PixelSize {
    int width = 0, height = 0;
};

// The image of a paper at a resolution: the long side across in landscape
// (orientation 1), the short side across in portrait (0); each side
// truncated to whole pixels.
inline PixelSize print_pixels(int paper_code, double dpi, int orientation)
{
    const PrintPaper p = print_paper(paper_code);
    PixelSize s{static_cast<int>(dpi * p.long_side * kMillimetresToInches),
                static_cast<int>(dpi * p.short_side * kMillimetresToInches)};
    if (orientation == 0) {
        const int w = s.width;
        s.width = s.height;
        s.height = w;
    }
    return s;
}

}  // namespace picout
