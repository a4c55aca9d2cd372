// Draws the layout of the number calculator, the drawing "dentaku.gyw" of
// the system folder:
//
//   layer 200  the body: a frame whose extents are the calculator's outline
//   layer 199  the keys: per key one group of four lines (its rectangle)
//              and a single-byte text "code style"
//   layer 1    the picture: key faces and captions, the display's frame
//
// One unit is one millimetre (unit factor 1), so 16 units are one text
// line of the parameter panel.  Built on request (target
// qv_make_calculator_layout) and run by hand; its output is kept in
// data/system/STD_SYS:
//
//   cmake --build build/dev --target qv_make_calculator_layout
//   build/dev/tools/qv_make_calculator_layout data/system/STD_SYS/dentaku.gyw
#include <cstdio>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "platform/text/cp932.h"

namespace {

constexpr int kBody = 200, kKeys = 199, kPicture = 1;
constexpr double kMargin = 6, kKey = 28, kPitch = 32, kColumns = 5, kRows = 5;
constexpr double kWidth = 2 * kMargin + kColumns * kPitch - (kPitch - kKey);
constexpr double kTop = kMargin + kKey + 6;
constexpr double kHeight = kTop + kRows * kPitch - (kPitch - kKey) + kMargin;

void frame(ZumenRecord* z, int layer, int group, int color, double x1, double y1, double x2, double y2)
{
    xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y1, layer, group, color, 1);
    xtov_set_line(z, nullptr, 0, 0, x2, y1, x2, y2, layer, group, color, 1);
    xtov_set_line(z, nullptr, 0, 0, x2, y2, x1, y2, layer, group, color, 1);
    xtov_set_line(z, nullptr, 0, 0, x1, y2, x1, y1, layer, group, color, 1);
}

// A key over columns c0..c1 and rows r0..r1 of the keypad (row -1: the
// display line); its caption is drawn on the picture.
void key(ZumenRecord* z, int group, int code, int c0, int c1, int r0, int r1, const char* caption)
{
    const double x1 = kMargin + c0 * kPitch, x2 = kMargin + c1 * kPitch + kKey;
    const double y1 = r0 < 0 ? kMargin : kTop + r0 * kPitch;
    const double y2 = r1 < 0 ? kMargin + kKey : kTop + r1 * kPitch + kKey;
    frame(z, kKeys, group, 7, x1, y1, x2, y2);
    const std::string definition = std::to_string(code) + " 1";
    xtov_set_text(z, nullptr, 0, 0, definition.c_str(), 5, x1 + 1, y1 + 1, 2, 2, 0, 0, 0, 0, kKeys,
                  group, 7, 1);
    frame(z, kPicture, 0, 7, x1, y1, x2, y2);
    if (caption == nullptr) return;
    const std::string text = platform::utf8_to_cp932(caption);
    const double h = 12, w = 7;
    const double tx = (x1 + x2) / 2 - w * text.size() / 2, ty = (y1 + y2) / 2 + h / 2;
    xtov_set_text(z, nullptr, 0, 0, text.c_str(), text.size() == 1 ? 5 : 6, tx, ty, w, h, 0, 0, 0, 0,
                  kPicture, 0, 2, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.gyw\n", argv[0]);
        return 2;
    }
    ZumenHandle h = ymor_open();
    ZumenRecord* z = ymor_lock(h);
    z->plot_scale = 1.0;
    frame(z, kBody, 0, 7, 0, 0, kWidth, kHeight);
    frame(z, kPicture, 0, 4, 1, 1, kWidth - 1, kHeight - 1);
    key(z, 1, 40, 0, 4, -1, -1, nullptr);  // the display
    const struct {
        int code, c0, c1, r0, r1;
        const char* caption;
    } keys[] = {
        {30, 0, 0, 0, 0, "C"},  {31, 1, 1, 0, 0, "BS"}, {51, 2, 2, 0, 0, "√"}, {52, 3, 3, 0, 0, "x^2"},
        {14, 4, 4, 0, 0, "/"},  {7, 0, 0, 1, 1, "7"},   {8, 1, 1, 1, 1, "8"},  {9, 2, 2, 1, 1, "9"},
        {13, 3, 3, 1, 1, "*"},  {12, 4, 4, 1, 1, "-"},  {4, 0, 0, 2, 2, "4"},  {5, 1, 1, 2, 2, "5"},
        {6, 2, 2, 2, 2, "6"},   {11, 3, 3, 2, 2, "+"},  {1, 0, 0, 3, 3, "1"},  {2, 1, 1, 3, 3, "2"},
        {3, 2, 2, 3, 3, "3"},   {10, 3, 3, 3, 3, "."},  {0, 0, 3, 4, 4, "0"},  {20, 4, 4, 2, 4, "="},
    };
    int group = 2;
    for (const auto& k : keys) key(z, group++, k.code, k.c0, k.c1, k.r0, k.r1, k.caption);
    const int ok = xtov_write(z, argv[1], 0, 0);
    ymor_unlock(h);
    ymor_close(h);
    if (ok != 1) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
