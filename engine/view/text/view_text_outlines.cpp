// Outlines of text records as the view draws them: texts measured on the
// view's device (system fonts) or by their sizes (the vector font), line by
// line after the display expansion; rectangle texts by their frame; texts
// with inline codes run by run; and the height a rectangle text's lines
// need in its frame.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/text/text_fonts.h"
#include "engine/text/text_run_lists.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/text_outlines.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/font_measure.h"
#include "platform/gfx/image_dc.h"
#include "platform/text/sjis_chars.h"

namespace {

constexpr double kOutlinePi = 3.14159265358979323846;

bool OutlineIsText(const Cgyz* rec) { return rec && (PrimType(rec) == kPrimText || PrimType(rec) == kPrimNumText); }
bool OutlineIsLead(unsigned char c) { return platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD; }
// Single bytes that take up width: ASCII from the space on, and the half-width katakana of Shift
// JIS. The layouts below give other single bytes no advance and no spacing.
bool OutlinePrintable(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF); }

void OutlineAllAt(double x, double y, double xs[5], double ys[5])
{
    for (int i = 0; i < 5; ++i) xs[i] = x, ys[i] = y;
}

// Turns a point by degrees about (cx, cy), towards growing y for positive angles: at 90, a point
// 10 to the right of the centre ends 10 above it. Calling it with the negated angle undoes the
// turn.
void OutlineTurn(double* x, double* y, double cx, double cy, double angle)
{
    const double a = angle * kOutlinePi / 180.0, c = std::cos(a), s = std::sin(a);
    const double dx = *x - cx, dy = *y - cy;
    *x = cx + dx * c - dy * s;
    *y = cy + dx * s + dy * c;
}

// The rectangle of the box in the outline's point order, turned about the
// centre.
void OutlineFromBox(double x0, double y0, double x1, double y1, double cx, double cy, double angle, double xs[5],
                    double ys[5])
{
    // Points 0 and 1 span the side across the text, 1 and 2 the side along it, and point 4 repeats
    // point 0 to close the ring. Points 0 and 2 are therefore a diagonal, which GetRunTextOutline
    // relies on.
    xs[0] = x0, ys[0] = y0;
    xs[1] = x0, ys[1] = y1;
    xs[2] = x1, ys[2] = y1;
    xs[3] = x1, ys[3] = y0;
    xs[4] = x0, ys[4] = y0;
    if (angle != 0)
        for (int i = 0; i < 5; ++i) OutlineTurn(&xs[i], &ys[i], cx, cy, angle);
}

// The copy of a record the layouts work on (whole cells).
std::vector<Cgyz> OutlineCopy(const Cgyz* rec)
{
    const int cells = PrimCellCount(rec);
    // A count of zero or less still copies one cell, so data() points at a readable cell.
    return std::vector<Cgyz>(rec, rec + (cells > 0 ? cells : 1));
}

// The laid-out rectangle of a rectangle text from its breaks: the points of
// the layouts (P1 at the base point, the frame width along the angle and
// the height F across it).
void OutlineRectFromHeight(double x, double y, double angle, double F, double u, double xs[5], double ys[5])
{
    // With base point (100, 200), F 46, u 100 and angle 0, the points are (100, 154), (100, 200),
    // (200, 200) and (200, 154): the frame hangs below its base point. MeasureRectTextHeight reads
    // F back as the distance from point 0 to point 1.
    const double a = angle * kOutlinePi / 180.0, c = std::cos(a), s = std::sin(a);
    xs[1] = x, ys[1] = y;
    xs[0] = x + F * s, ys[0] = y - F * c;
    xs[2] = x + u * c, ys[2] = y + u * s;
    xs[3] = xs[0] + u * c, ys[3] = ys[0] + u * s;
    xs[4] = xs[0], ys[4] = ys[0];
}

}  // namespace

platform::DeviceContext* CTovwinView::TextMeasureDC() const
{
    // The view's own context comes first; the shared measuring context lets texts be measured
    // while none is set.
    return m_pTextDC ? m_pTextDC : &platform::measuring_dc();
}

// Sizes of records with kScaleFlag are divided by this value, so a missing document or a zero
// scale gives 1.0 instead of 0.
double CTovwinView::TextSizeScale() const
{
    if (IsLayoutView()) return 1.0;
    return m_pDocument && m_pDocument->m_dScale != 0 ? m_pDocument->m_dScale : 1.0;
}

// The order of the tests decides which layout wins when a record carries several marks: runs, then
// frame, then fit, then plain lines. GetRunTextOutline calls back into this method for each usable
// run with the text id cleared, which keeps the recursion from repeating. A record that is not a
// text leaves x and y untouched.
void CTovwinView::GetTextOutline(const Cgyz* text, double x[5], double y[5])
{
    if (!x || !y || !OutlineIsText(text)) return;
    if (CellU8(text, text_record::kTextId) == 1) return GetRunTextOutline(text, x, y);
    if (CellU8(text, text_record::kRectFlag)) return GetRectTextOutline(text, x, y);
    if (CellU8(text, text_record::kFitFlag)) {
        // TextSizeScale gives 1.0 in a layout view, so the layout scale has to be taken directly
        // here.
        const double scale = IsLayoutView() ? m_dLayoutScale : TextSizeScale();
        return FitModeBoxCorners(text, scale, x, y);
    }
    GetLineTextOutline(text, x, y);
}

void CTovwinView::GetRectTextOutline(const Cgyz* text, double xs[5], double ys[5]) const
{
    if (!xs || !ys || !OutlineIsText(text)) return;
    const double x = CellF64(text, text_record::kBaseX), y = CellF64(text, text_record::kBaseY);
    const double w = CellF64(text, text_record::kFrameWidth), h = CellF64(text, text_record::kFrameHeight);
    // Uses the stored frame and measures no characters. The box runs from y - h up to y, so the
    // base point is its upper left corner (point 1) and the centre of the turn.
    OutlineFromBox(x, y - h, x + w, y, x, y, CellF64(text, text_record::kAngle), xs, ys);
}

void CTovwinView::GetLineTextOutline(const Cgyz* text, double xs[5], double ys[5])
{
    if (!xs || !ys || !OutlineIsText(text)) return;
    platform::DeviceContext* dc = TextMeasureDC();
    const double x = CellF64(text, text_record::kBaseX), y = CellF64(text, text_record::kBaseY);
    const double angle = CellF64(text, text_record::kAngle);
    // The outline starts collapsed on the base point and stays so when memory runs out or no line
    // can be measured.
    OutlineAllAt(x, y, xs, ys);
    std::vector<Cgyz> lines;
    int cells = -1;
    try {
        if (m_pDocument) cells = m_pDocument->ExpandTextForDisplay(text, lines, dc);
        // Without a document, or when the expansion yields nothing, the text itself is measured as
        // a single line.
        if (cells <= 0) {
            lines = OutlineCopy(text);
            cells = static_cast<int>(lines.size());
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    double x0 = DBL_MAX, y0 = DBL_MAX, x1 = -DBL_MAX, y1 = -DBL_MAX;
    bool any = false;
    for (auto& r : WalkRecords(lines.data(), cells).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* line = r.rec;
        if (OutlineIsText(line) && !r.past()) {
            double bx[5], by[5];
            GetTextLineBox(line, bx, by, dc);
            for (int k = 0; k < 5; ++k) {
                // Each line box is turned back about the base point of the whole text, so the
                // minimum and maximum are taken along the text's own axes. The joined box is
                // turned forward once at the end; joining the turned corners directly would make
                // slanted texts too large.
                OutlineTurn(&bx[k], &by[k], x, y, -angle);
                x0 = std::fmin(x0, bx[k]), y0 = std::fmin(y0, by[k]);
                x1 = std::fmax(x1, bx[k]), y1 = std::fmax(y1, by[k]);
            }
            any = true;
        }
    }
    if (any) OutlineFromBox(x0, y0, x1, y1, x, y, angle, xs, ys);
}

void CTovwinView::GetTextLineBox(const Cgyz* line, double xs[5], double ys[5], platform::DeviceContext* dc) const
{
    if (!xs || !ys || !OutlineIsText(line)) return;
    const double x = CellF64(line, text_record::kBaseX), y = CellF64(line, text_record::kBaseY);
    OutlineAllAt(x, y, xs, ys);
    const std::vector<Cgyz> copy = OutlineCopy(line);
    const double scale = TextSizeScale();
    double W = 0, trailing = 0;
    // A failed measurement leaves the box collapsed on the line's base point.
    if (MeasureTextRecord(dc ? dc : TextMeasureDC(), copy.data(), scale, &W, &trailing) != 0) return;
    const bool absolute = CellU8(line, text_record::kScaleFlag) != 0;
    double H = CellF64(line, text_record::kHeight);
    const double w = CellF64(line, text_record::kWidth);
    // With kTateFlag the stored width becomes the extent across the line; a zero width keeps the
    // height.
    if (CellU8(line, text_record::kTateFlag) && w != 0) H = w;
    // The scale reaches W through MeasureTextRecord, while H is read straight from the record and
    // must be divided here.
    if (absolute) H /= scale;
    const int code = CellU16(line, text_record::kGenten);
    // The lower two bits place the base point along the line (start, middle, end), the next two
    // across it (bottom, middle, top); the value 3 shifts nothing. Code 9 is 2 * 4 + 1, so with W
    // 20 and H 10 the shifts are u 10 and v 10 and the base point sits at the middle of the top
    // edge.
    const int av = (code / 4) % 4, ah = code % 4;
    const double v = av == 1 ? H / 2 : av == 2 ? H : 0;
    const double u = ah == 1 ? W / 2 : ah == 2 ? W : 0;
    const double a = CellF64(line, text_record::kAngle) * kOutlinePi / 180.0, c = std::cos(a), s = std::sin(a);
    // The shifts are measured along and across the text, so they are turned by its angle before
    // being taken from the base point.
    const double px = x - (u * c - v * s), py = y - (u * s + v * c);
    xs[0] = px, ys[0] = py;
    xs[1] = px - H * s, ys[1] = py + H * c;
    xs[2] = px + W * c - H * s, ys[2] = py + W * s + H * c;
    xs[3] = px + W * c, ys[3] = py + W * s;
    xs[4] = px, ys[4] = py;
}

void CTovwinView::GetRunTextOutline(const Cgyz* text, double xs[5], double ys[5])
{
    if (!xs || !ys || !OutlineIsText(text)) return;
    std::vector<Cgyz> copy = OutlineCopy(text);
    // Brings the angle to a positive turn, -90 becoming 270, and replaces an infinite or undefined
    // one by 0. The result goes into the copy too, so the runs are split with the same angle that
    // is used to turn them back.
    double angle = std::fmod(CellF64(text, text_record::kAngle), 360.0);
    if (angle < 0) angle += 360.0;
    if (!std::isfinite(angle)) angle = 0;
    SetCellF64(copy.data(), text_record::kAngle, angle);
    const double x = CellF64(text, text_record::kBaseX), y = CellF64(text, text_record::kBaseY);
    TextRunList runs;
    try {
        // Nothing has been written to xs and ys up to here, unlike in the line and frame layouts,
        // so a text that cannot be split keeps the caller's points.
        if (!SplitTextRecordRuns(copy.data(), runs, TextSizeScale(), 1)) return;
    } catch (const std::bad_alloc&) {
        return;
    }
    const bool turned = std::fabs(angle) > 1e-6;
    double x0 = DBL_MAX, y0 = DBL_MAX, x1 = -DBL_MAX, y1 = -DBL_MAX;
    bool any = false;
    for (TextRun& run : runs) {
        // A run must hold as many cells as its record claims, because OutlineCopy later reads that
        // many from it.
        if (run.empty() || !OutlineIsText(run.data()) || PrimCellCount(run.data()) > static_cast<int>(run.size()))
            continue;
        // A run is laid out as a plain text.
        CellBytes(run.data())[text_record::kTextId] = 0;
        double rx[5], ry[5];
        // The nested call may write nothing, so the run starts collapsed on its own base point.
        OutlineAllAt(CellF64(run.data(), text_record::kBaseX), CellF64(run.data(), text_record::kBaseY), rx, ry);
        GetTextOutline(run.data(), rx, ry);
        // Once turned back, a run at the text's angle lies parallel to the axes, and two opposite
        // corners give its whole extent.
        for (int k : {0, 2}) {
            if (turned) OutlineTurn(&rx[k], &ry[k], x, y, -angle);
            x0 = std::fmin(x0, rx[k]), y0 = std::fmin(y0, ry[k]);
            x1 = std::fmax(x1, rx[k]), y1 = std::fmax(y1, ry[k]);
        }
        any = true;
    }
    if (any) OutlineFromBox(x0, y0, x1, y1, x, y, turned ? angle : 0, xs, ys);
}

void CTovwinView::LayoutRectTextFixed(const Cgyz* text, double xs[5], double ys[5]) const
{
    if (!xs || !ys || !OutlineIsText(text)) return;
    const double x = CellF64(text, text_record::kBaseX), y = CellF64(text, text_record::kBaseY);
    OutlineAllAt(x, y, xs, ys);
    const std::vector<Cgyz> copy = OutlineCopy(text);
    std::string shown;
    int breaks = 0;
    // An empty string leaves the points collapsed, which MeasureRectTextHeight reports as no
    // height.
    if (GetTextRecordDisplayString(copy.data(), shown, &breaks, m_pDocument) <= 0) return;
    const double width = CellF64(text, text_record::kWidth);
    double h = CellF64(text, text_record::kHeight), cw = width != 0 ? width : h;
    double sp = CellF64(text, text_record::kSpacing), pitch = CellF64(text, text_record::kLineSpacing);
    if (CellU8(text, text_record::kScaleFlag)) {
        const double P = TextSizeScale();
        h /= P, cw /= P, sp /= P, pitch /= P;
    }
    // With kTateFlag the characters advance by the height, and the lines stack by the width.
    if (CellU8(text, text_record::kTateFlag)) std::swap(h, cw);
    // Bit 0x10 halves the advance and spacing of single-byte characters, here only when the record
    // stores a width.
    const bool half = width != 0 && (CellU8(text, text_record::kTextFlag) & 0x10);
    const double frame = CellF64(text, text_record::kFrameWidth);
    int lines = 0;
    double used = 0;
    bool empty = true;
    for (std::size_t i = 0; i < shown.size();) {
        const unsigned char c = static_cast<unsigned char>(shown[i]);
        if (c == '\r') {
            ++lines, used = 0, empty = true, ++i;
            continue;
        }
        double a = 0, s = 0;
        int n = 1;
        if (OutlineIsLead(c)) {
            // A lead byte at the very end has no second byte to read, so the layout stops there.
            if (i + 1 >= shown.size()) break;
            n = 2, a = cw, s = sp;
        } else if (OutlinePrintable(c)) {
            a = half ? cw / 2 : cw, s = half ? sp / 2 : sp;
        }
        // The first character of a line is placed even if it is wider than the frame, so a narrow
        // frame still makes progress. The spacing after a character does not count against the
        // frame: with advance 10, spacing 5 and frame 25, the second character ends at 15 + 10 =
        // 25 and still fits.
        if (!empty && used + a > frame) ++lines, used = 0;
        used += a + s;
        empty = false;
        i += static_cast<std::size_t>(n);
    }
    // The first line needs only h; every break adds one line and one pitch.
    const double F = h + (h + pitch) * lines;
    OutlineRectFromHeight(x, y, CellF64(text, text_record::kAngle), F, frame, xs, ys);
}

void CTovwinView::LayoutRectTextTrueType(const Cgyz* text, double xs[5], double ys[5])
{
    if (!xs || !ys || !OutlineIsText(text)) return;
    const double x = CellF64(text, text_record::kBaseX), y = CellF64(text, text_record::kBaseY);
    OutlineAllAt(x, y, xs, ys);
    platform::DeviceContext* dc = TextMeasureDC();
    std::vector<Cgyz> copy = OutlineCopy(text);
    const double height = CellF64(text, text_record::kHeight);
    const double sy = std::fabs(m_dScaleY);
    // The layout works on an enlarged copy in which height times sy is 500: sy 2 and height 10
    // give k 25 and a height of 250. The results are divided by k again at the end.
    double k = 500.0 / (sy * height);
    if (CellU8(text, text_record::kScaleFlag)) k *= TextSizeScale();
    // A zero height or zero view scale makes k infinite; the outline then stays collapsed on the
    // base point.
    if (!std::isfinite(k) || k == 0) return;
    // The frame width is enlarged together with the character sizes, because the wrapping below
    // compares the two.
    for (int off : {text_record::kHeight, text_record::kWidth, text_record::kSpacing, text_record::kLineSpacing,
                    text_record::kFrameWidth})
        SetCellF64(copy.data(), off, CellF64(copy.data(), off) * k);
    platform::LogFont lf;
    double lh = 0, fw = 0, S = 0, pitch = 0;
    platform::Font* font =
        engineSettings.m_bSimpleFont
            ? CreateTextStyleFontSimple(dc, copy.data(), TextSizeScale(), &lf, &lh, &fw, &S, &pitch, sy, 3)
            : CreateTextStyleFont(dc, copy.data(), TextSizeScale(), &lf, &lh, &fw, &S, &pitch, sy, 3);
    if (!font) return;
    platform::Font* previous = dc->select_font(font);
    std::string shown;
    int breaks = 0;
    GetTextRecordDisplayString(copy.data(), shown, &breaks, m_pDocument);
    const bool half = CellU8(text, text_record::kTextFlag) & 0x10;
    const double frame = CellF64(copy.data(), text_record::kFrameWidth);
    // Measured advances are in pixels and are brought to the units of the enlarged frame.
    const double perPixel = m_dScaleX != 0 ? 1.0 / std::fabs(m_dScaleX) : 0;
    int lines = 0;
    double used = 0;
    bool empty = true;
    for (std::size_t i = 0; i < shown.size();) {
        const unsigned char c = static_cast<unsigned char>(shown[i]);
        if (c == '\r') {
            ++lines, used = 0, empty = true, ++i;
            continue;
        }
        int n = 1;
        unsigned code = c;
        if (OutlineIsLead(c)) {
            if (i + 1 >= shown.size()) break;
            // Joins both bytes into one code with the lead byte on top: 0x82 and 0xA0 become
            // 0x82A0.
            n = 2, code = (static_cast<unsigned>(c) << 8) | static_cast<unsigned char>(shown[i + 1]);
        }
        double a = 0, s = 0;
        if (n == 2 || OutlinePrintable(c)) {
            // A nonzero fw is used as a fixed advance; otherwise each character is measured, and
            // one that cannot be measured adds only its spacing.
            if (fw != 0) {
                const bool halved = n == 1 && half;
                a = halved ? fw / 2 : fw, s = halved ? S / 2 : S;
            } else {
                double abc = 0, plain = 0;
                if (platform::char_advance(*dc, code, false, &abc, &plain)) a = (abc > 0 ? abc : plain) * perPixel;
                s = S;
            }
        }
        if (!empty && used + a > frame) ++lines, used = 0;
        used += a + s;
        empty = false;
        i += static_cast<std::size_t>(n);
    }
    // The earlier font must be back in the context before this one is deleted. The check for an
    // empty string waits until after that, so its return leaves no font behind.
    dc->select_font(previous);
    platform::delete_object(font);
    if (shown.empty()) return;
    // Removes the enlargement: with k 25, lh 250, no pitch and one break, F is (250 + 250) / 25 =
    // 20.
    const double F = (lh + (pitch + lh) * lines) / k;
    OutlineRectFromHeight(x, y, CellF64(text, text_record::kAngle), F, frame / k, xs, ys);
}

// Picks the layout that breaks the lines: by font when the text has a font type and no stored
// width, otherwise by the stored sizes. Both collapse the points before they do anything that can
// fail, so a layout that gives up yields the distance 0 and the result 0. The height pointer may
// be null.
int CTovwinView::MeasureRectTextHeight(const Cgyz* text, double* height)
{
    if (height) *height = 0;
    if (!OutlineIsText(text) || !CellU8(text, text_record::kRectFlag)) return 0;
    double xs[5], ys[5];
    if (CellU8(text, text_record::kFontType) != 0 && CellF64(text, text_record::kWidth) == 0)
        LayoutRectTextTrueType(text, xs, ys);
    else
        LayoutRectTextFixed(text, xs, ys);
    // The distance between points 0 and 1 is the height at any angle, which a plain difference in
    // y would not be.
    const double d = std::hypot(xs[1] - xs[0], ys[1] - ys[0]);
    if (height) *height = d;
    return d != 0 && std::isfinite(d) ? 1 : 0;
}
