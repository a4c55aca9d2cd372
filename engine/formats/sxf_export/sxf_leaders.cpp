// The SXF writer of leaders: a leader with a circle frame as a balloon,
// every other one as a label whose rectangle or ellipse frame follows as a
// feature of its own; a text of several lines goes out as text features.
#include <cmath>
#include <string>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf_export/sxf_write_common.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/records/layouts/record_layouts.h"

// Turns the leader record at recs[index] into one SXF feature plus the features that cannot travel
// inside it. A single walk over the record's cells collects the vertices, the first text and the
// first frame that fits the frame kind. These fill an SxfLeader, which is written first. A label's
// frame is then rebuilt as a temporary polyline or ellipse record and handed to WritePolyline or
// WriteEllipse, and a text with line breaks goes to WriteTextRecord. The return value is that of
// the leader itself, or 1 with *out untouched when fewer than two vertices remain.
int CStepDoc::WriteLeader(int* out, Cgyz* recs, int count, int index, double ox, double oy, double f1, double /*f2*/)
{
    Cgyz* r = recs + index;
    int n = sxf_write::Cells(r);
    // A cell count that runs past the array is cut, so the walk ends at count.
    if (index + n > count) n = count - index;
    const int frameKind = CellU8(r, leader_record::kKind);
    std::vector<double> vx, vy;
    double endX = 0, endY = 0;
    const Cgyz* frame = nullptr;
    Cgyz* text = nullptr;
    // Compares with the last vertex kept, so vx must not be empty; both uses test that first.
    auto near = [&](double x, double y) {
        return std::fabs(x - vx.back()) < sxf_write::kLengthTolerance && std::fabs(y - vy.back()) < sxf_write::kLengthTolerance;
    };
    for (auto& cell : WalkContinuation(r, n).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* c = cell.rec;
        const int type = PrimType(c);
        if (type == kPrimText || type == kPrimNumText) {
            if (!text && !cell.past()) text = c;
            continue;
        }
        if (type == kKindLeaderLine) {
            const double sx = sxf_write::D(c, leader_line_cell::kX1) - ox, sy = sxf_write::D(c, leader_line_cell::kY1) - oy;
            // Only start points are stored here, and the last end point is added after the loop.
            // Segments (0,0)-(10,0) and (10,0)-(20,5) give the vertices (0,0), (10,0), (20,5), and
            // a segment starting on the last kept vertex adds no second one.
            if (vx.empty() || !near(sx, sy)) {
                vx.push_back(sx);
                vy.push_back(sy);
            }
            endX = sxf_write::D(c, leader_line_cell::kX2) - ox;
            endY = sxf_write::D(c, leader_line_cell::kY2) - oy;
        } else if (!frame && ((frameKind == 2 && type == kKindLeaderRect) || (frameKind == 3 && type == kKindLeaderEllipse))) {
            frame = c;
        }
    }
    if (!vx.empty() && !near(endX, endY)) {
        vx.push_back(endX);
        vy.push_back(endY);
    }
    if (vx.size() < 2) return 1;

    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    std::string shown;
    int breaks = 0;
    if (text) GetTextRecordDisplayString(text, shown, &breaks, doc);
    const bool textOff = (CellU8(r, leader_record::kFlags) & 1) != 0;
    // An ellipse counts as a circle when its two radii differ by less than the tolerance. Any
    // other ellipse frame goes out as a label with a separate ellipse.
    const bool balloon = frameKind == 3 && frame &&
                         std::fabs(sxf_write::D(frame, leader_frame_cell::kWidth) - sxf_write::D(frame, leader_frame_cell::kHeight)) < sxf_write::kLengthTolerance;

    SxfLeader f;
    f.balloon = balloon;
    f.layer = SxfLayerNumber(r);
    f.color = SxfColourNumber(CellU8(r, kCellColor));
    f.type = SxfLineTypeNumber(r);
    f.line_width = SxfWidthNumber(r);
    f.vertex_number = static_cast<int>(vx.size());
    f.vertex_x = vx;
    f.vertex_y = vy;
    if (balloon) {
        f.center_x = sxf_write::D(frame, leader_frame_cell::kX) - ox;
        f.center_y = sxf_write::D(frame, leader_frame_cell::kY) - oy;
        // In an ellipse frame kWidth holds the radius, as the ellipse branch below also takes it;
        // in a rectangle frame it is the full side.
        f.radius = sxf_write::D(frame, leader_frame_cell::kWidth);
    }
    const int shape = CellU8(r, leader_record::kArrowStyle);
    f.arr_code = sxf_write::ArrowCode(shape);
    // Bit 0x80 of the flags selects which pair of arrow sizes is used, the paper ones or the plain
    // ones; the first argument tells ArrowSizeForSxf which pair it gets.
    if (CellU8(r, leader_record::kFlags) & 0x80)
        f.arr_r = ArrowSizeForSxf(1, shape, sxf_write::D(r, leader_record::kPaperLength),
                                  sxf_write::D(r, leader_record::kPaperWidth), f1);
    else f.arr_r = ArrowSizeForSxf(0, shape, sxf_write::D(r, leader_record::kLength), sxf_write::D(r, leader_record::kWidth), f1);
    if (shape == 0) f.arr_r = 1e-5;
    // Only a text without line breaks fits into the feature. It is built even when switched off or
    // empty, but then with its display flag false.
    if (text && breaks == 0) {
        sxf_write::BuildTextBlock(*this, text, !textOff && !shown.empty(), ox, oy, f.text);
    } else {
        // The feature still carries a text block when there is no text or it has several lines: a
        // hidden one, placed at the leader's last vertex.
        f.text = SxfTextBlock{};
        sxf_write::HideTextBlock(f.text);
        f.text.text_x = vx.back();
        f.text.text_y = vy.back();
        f.text.spc = f.text.angle = f.text.slant = 0;
    }
    *out = SxfWriteNextFeature(balloon ? "BALLOON" : "LABEL", &f);
    const int result = *out;
    // A label that failed gets no loose frame or text written after it.
    if (!balloon && result <= 0) return result;

    if (!balloon && frame && frameKind == 2) {
        // One header cell and four child lines. The corner arrays repeat the first corner to close
        // the outline: x=10, y=20, w=30, h=5 gives (10,20), (40,20), (40,25), (10,25), (10,20).
        // The offsets ox and oy are not taken off here because WritePolyline receives them.
        Cgyz box[5] = {};
        const double x = sxf_write::D(frame, leader_frame_cell::kX), y = sxf_write::D(frame, leader_frame_cell::kY);
        const double w = sxf_write::D(frame, leader_frame_cell::kWidth), h = sxf_write::D(frame, leader_frame_cell::kHeight);
        SetCellU8(box, kCellType, kPrimPolyline);
        PrimSetCellCount(box, 5);
        PrimCopyAttributes(box, r);
        SetCellU8(box, kCellMaterial, CellU8(r, kCellMaterial));
        const double px[5] = {x, x + w, x + w, x, x}, py[5] = {y, y, y + h, y + h, y};
        for (int k = 1; k <= 4; ++k) {
            Cgyz* c = box + k;
            SetCellU8(c, kCellType, kPrimLine);
            SetCellU8(c, kCellFlag, kFlagChild);
            PrimSetCellCount(c, 1);
            PrimCopyAttributes(c, r);
            SetCellU8(c, kCellMaterial, CellU8(r, kCellMaterial));
            SetCellF64(c, line_record::kStartX, px[k - 1]);
            SetCellF64(c, line_record::kStartY, py[k - 1]);
            SetCellF64(c, line_record::kEndX, px[k]);
            SetCellF64(c, line_record::kEndY, py[k]);
        }
        const double angle = sxf_write::D(frame, leader_frame_cell::kRotation);
        if (angle != 0) {
            const double rad = angle * M_PI / 180.0;
            // The frame turns about its own corner (x, y), not about its centre.
            PrimRotate(box, x, y, 0, angle, std::cos(rad), std::sin(rad));
        }
        int res = 0;
        if (WritePolyline(&res, box, 5, 0, ox, oy) != 0 && res < 0) DropSxfMessage();
    } else if (!balloon && frame && frameKind == 3) {
        Cgyz e[2] = {};
        SetCellU8(e, kCellType, kPrimEllipse);
        PrimSetCellCount(e, 2);
        PrimCopyAttributes(e, r);
        SetCellU8(e, kCellMaterial, CellU8(r, kCellMaterial));
        SetCellF64(e, ellipse_record::kCenterX, sxf_write::D(frame, leader_frame_cell::kX));
        SetCellF64(e, ellipse_record::kCenterY, sxf_write::D(frame, leader_frame_cell::kY));
        SetCellF64(e, ellipse_record::kRadiusX, sxf_write::D(frame, leader_frame_cell::kWidth));
        SetCellF64(e, ellipse_record::kRadiusY, sxf_write::D(frame, leader_frame_cell::kHeight));
        SetCellF64(e, ellipse_record::kRotation, sxf_write::D(frame, leader_frame_cell::kRotation));
        SetCellF64(e, ellipse_record::kStartAngle, 0.0);
        SetCellF64(e, ellipse_record::kEndAngle, 360.0);
        int res = 0;
        if (WriteEllipse(&res, e, 2, 0, ox, oy) != 0 && res < 0) DropSxfMessage();
    }
    if (text && breaks > 0 && !textOff) {
        const uint8_t colour = CellU8(text, kCellColor);
        // The text goes out in the leader's colour. The record belongs to the document, so its own
        // colour is put back after the write whatever the result.
        PrimSetColor(CellU8(r, kCellColor), text);
        int res = 0;
        if (WriteTextRecord(&res, recs, count, static_cast<int>(text - recs), ox, oy) != 0 && res < 0) DropSxfMessage();
        PrimSetColor(colour, text);
    }
    return result;
}
