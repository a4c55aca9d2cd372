/*
 * Works out the rectangle a text record covers, as five points with the first repeated at the end,
 * and breaks texts with control codes or line breaks into placed runs. TextOutline goes by the
 * record's flags: the stored frame, the fit mode, or a layout from character counts. For a text
 * that shows a code it calls ExpandCodedText and measures the text runs through itself, while a
 * static depth counter stops a second expansion. The expansion needs four engine hooks and yields
 * 0 when one is missing. GetTextBounds reduces the outline to an upright box.
 */
#include "engine/geometry/records/text_outlines.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/records/record_walk.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/record_bounds.h"
#include "platform/text/sjis_chars.h"

namespace {

constexpr double kTextOutlinesDegree = 3.14159265358979323846 / 180.0;

// Only a record with kScaleFlag set has its sizes divided, and only by a positive scale: 3 at
// scale 0.01 becomes 300, while at scale 0 it stays 3.
double PaperDivided(const RecordView& t, RecordField<double> f, double scale)
{
    using namespace text_record;
    const double v = t[f];
    return (t[kScaleFlag] && scale > 0) ? v / scale : v;
}

// L runs along the text and T across it, with a in degrees. From (0, 0) with L 10, T 2 and a 0 the
// points are (0, 0), (0, 2), (10, 2), (10, 0), (0, 0).
void Corners(double x0, double y0, double L, double T, double a, double xs[5], double ys[5])
{
    const double c = std::cos(a * kTextOutlinesDegree), s = std::sin(a * kTextOutlinesDegree);
    xs[0] = x0, ys[0] = y0;
    xs[1] = x0 - T * s, ys[1] = y0 + T * c;
    xs[2] = x0 + L * c - T * s, ys[2] = y0 + T * c + L * s;
    xs[3] = x0 + L * c, ys[3] = y0 + L * s;
    xs[4] = x0, ys[4] = y0;
}

void AllAt(double x, double y, double xs[5], double ys[5])
{
    for (int i = 0; i < 5; ++i) xs[i] = x, ys[i] = y;
}

// Without the split hook no text counts as coded, and TextOutline goes on to its plain layout.
bool HasControlCode(const std::string& shown)
{
    const auto split = engine_neighbours().split_text_control_code;
    int before = 0, length = 0;
    return split && split(shown.c_str(), &before, &length) == 1;
}

}  // namespace

// Adds width plus spacing per character, keeps the longest line and sets the box so that the
// anchor named by code falls on (x, y). "AB\rC" with height 2, width 1, spacing 0.5 and line
// spacing 1 gives length 2.5 and thickness 5. A null or empty text returns 0 with all five points
// at (x, y).
int TextBoxCorners(const char* text, double x, double y, double /*z*/, double height, double width, double spacing,
                   double line_spacing, double angle, int code, double xs[5], double ys[5])
{
    AllAt(x, y, xs, ys);
    if (!text || !*text) return 0;
    double line = 0, longest = 0;
    int breaks = 0;
    auto end_line = [&] {
        // Every character brought a spacing with it, so the last one comes off: two characters of
        // width 1 and spacing 0.5 make 3, then 2.5.
        if (line >= spacing) line -= spacing;
        if (line > longest) longest = line;
        line = 0;
    };
    const std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            end_line();
            ++breaks;
            continue;
        }
        // A lead byte and the byte after it are one character and advance by one width; a lead
        // byte that ends the string adds nothing.
        if (platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD) {
            if (i + 1 >= n) break;
            ++i;
        }
        line += width + spacing;
    }
    end_line();
    int lines = breaks + 1;
    // A break at the very end opens no line of its own, so "A\r" is one line thick.
    if (text[n - 1] == '\r') --lines;
    const double L = longest;
    const double T = lines < 2 ? height : (height + line_spacing) * lines - line_spacing;
    // code is 4 * v + h: h 0, 1, 2 anchors the left end, middle or right end, and v 0, 1, 2 the
    // bottom, middle or top. Code 5 is the centre.
    const int v = code / 4, h = code % 4;
    const double A = v == 1 ? T / 2 : v == 2 ? T : 0;
    const double C = h == 1 ? L / 2 : h == 2 ? L : 0;
    const double c = std::cos(angle * kTextOutlinesDegree), s = std::sin(angle * kTextOutlinesDegree);
    // The offset (C, A) is turned with the text before it is taken off, so the anchor stays on (x,
    // y) at any angle. With C 4, A 1 and 90 degrees the first corner is (x + 1, y - 4).
    Corners(x - C * c + A * s, y - A * c - C * s, L, T, angle, xs, ys);
    return 1;
}

// Here the base point is the upper left corner of the stored frame, which hangs below it; kGenten
// and the scale play no part.
void TextRecordBoxCorners(const Cgyz* text, double xs[5], double ys[5])
{
    using namespace text_record;
    const RecordView t(text);
    const double x = t[kBaseX], y = t[kBaseY];
    const double w = t[kFrameWidth], h = t[kFrameHeight], a = t[kAngle];
    xs[0] = x, ys[0] = y - h;
    xs[1] = x, ys[1] = y;
    xs[2] = x + w, ys[2] = y;
    xs[3] = x + w, ys[3] = y - h;
    xs[4] = x, ys[4] = y - h;
    if (a != 0)
        for (int i = 0; i < 5; ++i) RotatePoint2D(&xs[i], &ys[i], x, y, a);
}

void FitModeBoxCorners(const Cgyz* text, double scale, double xs[5], double ys[5])
{
    using namespace text_record;
    const RecordView t(text);
    const double x = t[kBaseX], y = t[kBaseY], a = t[kAngle];
    // With kTateFlag set and a width stored, lines are stacked by the character width instead of
    // the height.
    const RecordField<double> size = t[kTateFlag] && t[kWidth] != 0 ? kWidth : kHeight;
    const double S = PaperDivided(t, size, scale), ls = PaperDivided(t, kLineSpacing, scale);
    std::string shown;
    int breaks = 0;
    GetTextRecordDisplayString(text, shown, &breaks);
    const int n = (breaks > 0 ? breaks : 0) + 1;
    const int v = t[kGenten] / 4;
    // The shift is one line's size, not the whole stack, so further lines grow upwards: S 2, line
    // spacing 1, three lines and v 2 put the bottom at y - 2 and the top at y + 6.
    const double y0 = v == 1 ? y - S / 2 : v == 2 ? y - S : y;
    const double top = y0 + (ls + S) * n - ls, w = t[kFrameWidth];
    xs[0] = x, ys[0] = y0;
    xs[1] = x, ys[1] = top;
    xs[2] = x + w, ys[2] = top;
    xs[3] = x + w, ys[3] = y0;
    xs[4] = x, ys[4] = y0;
    if (a != 0)
        for (int i = 0; i < 5; ++i) RotatePoint2D(&xs[i], &ys[i], x, y0, a);
}

void TextOutline(const Cgyz* text, double scale, double xs[5], double ys[5])
{
    using namespace text_record;
    // The record's fields are read inside its cells: a text of fewer cells
    // than its fields lie in (the angle lies in the third) reads them as 0.
    const RecordView view(text);
    // The order decides: a record with both flags set is outlined by its frame.
    if (view[kRectFlag]) return TextRecordBoxCorners(text, xs, ys);
    if (view[kFitFlag]) return FitModeBoxCorners(text, scale, xs, ys);
    const double x = view[kBaseX], y = view[kBaseY], a = view[kAngle];
    // Set beforehand so that a text with nothing to show comes back as a single point at its base.
    AllAt(x, y, xs, ys);
    std::string shown;
    int breaks = 0;
    if (GetTextRecordDisplayString(text, shown, &breaks) <= 0) return;
    const int code = view[kGenten];
    // A run whose text still shows a code (one of no known name) is laid
    // out from its characters: the runs are not expanded again.
    static int runDepth = 0;
    if (runDepth == 0 && HasControlCode(shown)) {
        RecordArea area;
        int count = 0;
        // A result of 0, as when a hook is missing, falls through to the plain layout below.
        if (ExpandCodedText(text, &count, area, scale) > 0) {
            ++runDepth;
            double x0 = 1e308, y0 = 1e308, x1 = -1e308, y1 = -1e308;
            for (auto& r : WalkRecords(area.data(), area.count()).AtPastEnd(PastEnd::MeetLast)) {
                Cgyz* run = r.rec;
                if (PrimType(run) == kPrimText || PrimType(run) == kPrimNumText) {
                    SetCellF64(run, kAngle, 0);
                    double rx[5], ry[5];
                    TextOutline(run, scale, rx, ry);
                    for (int k = 0; k < 4; ++k) {
                        x0 = std::fmin(x0, rx[k]), y0 = std::fmin(y0, ry[k]);
                        x1 = std::fmax(x1, rx[k]), y1 = std::fmax(y1, ry[k]);
                    }
                }
            }
            --runDepth;
            const double W = x1 - x0, H = y1 - y0;
            const int h = code % 4, v = code / 4;
            // The runs carry an anchor code of their own, so their joint extent is anchored here
            // by the code of the whole record.
            const double G = h == 1 ? W / 2 : h == 2 ? W : 0;
            const double B = v == 1 ? H / 2 : v == 2 ? H : 0;
            const double c = std::cos(a * kTextOutlinesDegree), s = std::sin(a * kTextOutlinesDegree);
            Corners(x - (G * c - B * s), y - (B * c + G * s), W, H, a, xs, ys);
            return;
        }
    }
    const double height = PaperDivided(view, kHeight, scale);
    // A stored width of 0 means characters as wide as they are high.
    const double width = view[kWidth] != 0 ? PaperDivided(view, kWidth, scale) : height;
    const double spacing = PaperDivided(view, kSpacing, scale), ls = PaperDivided(view, kLineSpacing, scale);
    // With kTateFlag the two sizes trade places: characters advance by the height and a line is as
    // thick as the width.
    if (view[kTateFlag]) TextBoxCorners(shown.c_str(), x, y, 0, width, height, spacing, ls, a, code, xs, ys);
    else TextBoxCorners(shown.c_str(), x, y, 0, height, width, spacing, ls, a, code, xs, ys);
}

// All corners share the record's base z, so the box is flat in z; when the outline is a single
// point, the box has no size.
void GetTextBounds(const Cgyz* t, double scale, double* x0, double* y0, double* z0, double* x1, double* y1,
                   double* z1)
{
    using namespace text_record;
    double xs[5], ys[5];
    TextOutline(t, scale, xs, ys);
    ResetBounds3D(x0, y0, z0, x1, y1, z1);
    const double z = CellF64(t, kBaseZ);
    for (int i = 0; i < 5; ++i) AccumulateBounds3D(xs[i], ys[i], z, x0, y0, z0, x1, y1, z1);
}

// Lays the runs out unturned from the base point downwards, then lifts and turns them as a block.
// Returns the cells used, or 0 when there is nothing to expand, a hook is missing or a step fails.
// t must not lie in area, which is reset before t is read.
int ExpandCodedText(const Cgyz* t, int* count, RecordArea& area, double scale)
{
    using namespace text_record;
    if (count) *count = 0;
    area.Reset();
    const EngineNeighbours& hooks = engine_neighbours();
    if (!hooks.split_text_control_code || !hooks.count_coded_text_cells || !hooks.store_coded_text_run ||
        !hooks.measure_text_record)
        return 0;
    std::string shown;
    int breaks = 0;
    if (GetTextRecordDisplayString(t, shown, &breaks) <= 0) return 0;
    if (!HasControlCode(shown) && breaks == 0) return 0;
    const int cells = hooks.count_coded_text_cells(t, shown.c_str());
    if (cells <= 0 || !area.Allocate(cells + 16)) return 0;

    const RecordView view(t);
    double S = PaperDivided(view, kHeight, scale);
    if (CellU8(t, kTateFlag) && CellF64(t, kWidth) != 0) S = PaperDivided(view, kWidth, scale);
    const double ls = PaperDivided(view, kLineSpacing, scale);
    const double bx = CellF64(t, kBaseX), by = CellF64(t, kBaseY);
    const int code = CellU16(t, kGenten);
    const int h = code % 4, v = code / 4;
    double x = bx, y = by;
    int used = 0, lines = 1;
    std::vector<int> line_runs;  // indexes of the runs of the current line
    double line_length = 0;
    auto finish_line = [&] {
        const double shift = h == 1 ? line_length / 2 : h == 2 ? line_length : 0;
        for (int r : line_runs) SetCellF64(area.data() + r, kBaseX, CellF64(area.data() + r, kBaseX) - shift);
        line_runs.clear();
        line_length = 0;
    };
    // One run: a part of the text, coded or plain, ending a line or not.
    auto add_run = [&](const std::string& part, bool coded, bool ends_line) -> bool {
        const int need = static_cast<int>(part.size()) / kTextCharsPerCell + 4;
        if (used + need > area.capacity()) return false;
        Cgyz* run = area.data() + used;
        // The copied cells give the run the flags, sizes and angle of t; the characters that came
        // along are cleared before its own are stored.
        std::memcpy(run, t, 4 * sizeof(Cgyz));
        std::memset(CellBytes(run) + kChars, 0, 48);
        // Code 8 is h 0 and v 2: the run hangs from its upper left corner, so x and y mark the
        // line's top whatever the anchor of t.
        SetCellU16(run, kGenten, 8);
        SetCellF64(run, kBaseX, x);
        SetCellF64(run, kBaseY, y);
        if (coded) {
            if (!hooks.store_coded_text_run(run, part.c_str(), static_cast<int>(part.size()), scale)) return false;
        } else if (SetTextRecordChars(run, part.c_str()) != 0) {
            return false;
        }
        double e1 = 0, e2 = 0;
        if (!hooks.measure_text_record(run, scale, &e1, &e2)) return false;
        line_runs.push_back(used);
        // Steps by the count the run holds once its text is stored, which keeps the runs back to
        // back for the walk at the end.
        used += PrimCellCount(run);
        if (ends_line) {
            line_length = std::fmax(line_length, x + e1 - bx);
            finish_line();
            x = bx;
            y -= ls + S;
            ++lines;
        } else {
            line_length = std::fmax(line_length, x + e1 - bx);
            // e2 moves the next run along but stays out of line_length, so a line's last gap does
            // not shift its alignment.
            x += e1 + e2;
        }
        return true;
    };
    // Parts at control codes, runs at line breaks inside each part.
    const char* p = shown.c_str();
    bool ok = true;
    while (ok && *p) {
        int before = 0, length = 0;
        // A match of length 0 counts as none, since p might then never move on.
        const bool found = hooks.split_text_control_code(p, &before, &length) == 1 && length > 0;
        const int plain = found ? before : static_cast<int>(std::strlen(p));
        auto emit = [&](std::string part, bool coded) {
            std::size_t at;
            // A break with nothing before it still makes an empty run, because add_run is what
            // moves y down a line.
            while (ok && (at = part.find('\r')) != std::string::npos) {
                ok = add_run(part.substr(0, at), coded, true);
                part.erase(0, at + 1);
            }
            if (ok && !part.empty()) ok = add_run(part, coded, false);
        };
        if (plain > 0) emit(std::string(p, static_cast<std::size_t>(plain)), false);
        if (!found) break;
        emit(std::string(p + before, static_cast<std::size_t>(length)), true);
        p += before + length;
    }
    // One failed run discards them all, so the caller never gets part of a text.
    if (!ok || used == 0) {
        area.Reset();
        return 0;
    }
    finish_line();
    if (!shown.empty() && shown.back() == '\r') --lines;
    // The line tops went down from the base: with S 2, line spacing 1 and three lines the block is
    // 8 high. v 0 lifts it by 8 to rest on the base point, v 1 by 4, and v 2 leaves it hanging.
    const double up = (ls + S) * lines - ls;
    const double lift = v == 0 ? up : v == 1 ? up / 2 : 0;
    const double a = CellF64(t, kAngle);
    for (auto& r : WalkRecords(area.data(), used).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* run = r.rec;
        double rx = CellF64(run, kBaseX), ry = CellF64(run, kBaseY) + lift;
        // Only the position is turned here, about the base of t and after the lift; the run's own
        // angle came with the copied cells.
        if (a != 0) RotatePoint2D(&rx, &ry, bx, by, a);
        SetCellF64(run, kBaseX, rx);
        SetCellF64(run, kBaseY, ry);
    }
    area.set_count(used);
    if (count) *count = used;
    return used;
}
