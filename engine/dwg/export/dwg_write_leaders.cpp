// Leaders: the chain of segments as one leader entity with the arrowhead
// of its dimension style, its text as one multi-line text, and the
// rectangle or ellipse that frames the text.
#include <cmath>

#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_record_handlers.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/geometry/plane/angles.h"
#include "platform/text/cp932.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Turns one leader record and the member cells behind it into separate drawing entities.
// DwgExportLeaderRecord picks the head cell and hands it to WriteLeader, which finds the members,
// builds the leader from its segments, then writes the text and at most one frame. The frame comes
// from WriteLeaderBox or WriteLeaderEllipse, chosen by the head's kind. The entities share a copy
// of the head cell with its width cleared as the source of their common attributes, while geometry
// is read from the original cells.
constexpr double kLeaderExportDeg = 3.14159265358979323846 / 180.0;

// The leader's head for the common attributes of what it becomes (its
// arrowhead width, where a line keeps its thickness, is no thickness).
Cgyz leaderexport_attributes(const Cgyz* rec)
{
    // Copies the head cell alone, so the caller's record stays unchanged; members cannot be
    // reached from the copy and must be addressed from rec.
    Cgyz head = *rec;
    SetCellF64(&head, leader_record::kWidth, 0);
    return head;
}

}  // namespace

// The code holds the column in its low two bits and the row in steps of 4 counted from the bottom,
// while MTEXT counts 1 to 9 from the top left. Code 9 is top row, middle column, hence 2; an
// unlisted code such as 3 falls back to 7, bottom left.
int CDwgWrite::MTextAttachment(int code)
{
    switch (code) {
    case 0: return 7;
    case 1: return 8;
    case 2: return 9;
    case 4: return 4;
    case 5: return 5;
    case 6: return 6;
    case 8: return 1;
    case 9: return 2;
    case 10: return 3;
    default: return 7;
    }
}

int CDwgWrite::WriteLeader(const Cgyz* rec, OdDbBlockTableRecord* owner)
{
    OdDbDatabase& db = Db();
    const Cgyz head = leaderexport_attributes(rec);
    const int count = PrimCellCount(rec);
    // 1. and 2.
    auto* leader = kitCreate<OdDbLeader>(db);
    SetEntityAttributes(&head, leader);
    // Offsets from rec, with -1 for not found; the first text, rectangle and ellipse met are kept,
    // and later ones are ignored.
    int text = -1, box = -1, ellipse = -1, last = -1;
    for (auto& m : WalkMembers(rec, count).ToMarker().AtPastEnd(PastEnd::MeetLast)) {
        const int t = m.type();
        const int i = m.at;
        if (t == kPrimText && text < 0 && !m.past()) text = i;
        if (t == kKindLeaderRect && box < 0) box = i;
        if (t == kKindLeaderEllipse && ellipse < 0) ellipse = i;
        if (t == kPrimDeleted) m.StepIn();
    }
    // 3. The vertices: the start of every segment and the end of the last.
    if (count > 1) {
        // Cell 0 is the head, so the scan starts at 1. Segments (0,0)-(5,5) and (5,5)-(9,5) give
        // the vertices (0,0), (5,5) and (9,5); only the last segment's end is read, so segments
        // must join to keep their shape.
        for (int i = 1; i < count; ++i) {
            if (CellU8(rec + i, kCellType) != kKindLeaderLine) continue;
            leader->appendVertex({CellF64(rec + i, leader_line_cell::kX1), CellF64(rec + i, leader_line_cell::kY1), 0});
            last = i;
        }
        if (last >= 0)
            leader->appendVertex(
                {CellF64(rec + last, leader_line_cell::kX2), CellF64(rec + last, leader_line_cell::kY2), 0});
    }
    leader->setToSplineLeader(false);
    // 4. to 6.
    leader->setHasArrowHead(CellU8(rec, leader_record::kArrowStyle) != 0);
    const Cgyz* t = text >= 0 ? rec + text : nullptr;
    if (t && last >= 0) {
        // Text position relative to the leader's final vertex: a base point of (10,6) and an end
        // at (9,5) give (1,1,0).
        const OdGePoint3d offset{CellF64(t, text_record::kBaseX) - CellF64(rec + last, leader_line_cell::kX2),
                                 CellF64(t, text_record::kBaseY) - CellF64(rec + last, leader_line_cell::kY2), 0};
        leader->setPointIn(u"AcDbLeader", 213, offset);
    }
    leader->setDimensionStyle(DimStyleRecordName(FindLeaderDimStyle(rec)));
    // 7.  A leader without segments has no vertices, which no reader
    // takes for a leader: its text and frame are written without it.
    if (last >= 0) kitAppendEntity(owner, leader);
    else ++nSkippedRecords;
    // 8. The text.
    if (t && !(CellU8(rec, leader_record::kFlags) & 1)) {
        std::string shown;
        GetTextRecordDisplayString(t, shown, nullptr);
        if (!shown.empty()) {
            auto* m = kitCreate<OdDbMText>(db);
            SetEntityAttributes(&head, m);
            // Colour 0 is compared as 256, DWG's ByLayer, so that a text and head both at 0 count
            // as equal and the colour set by SetEntityAttributes stands. Only a differing text
            // colour is converted, and a result outside 0 to 256 becomes 7.
            int tc = CellU8(t, kCellColor), hc = CellU8(rec, kCellColor);
            if (tc == 0) tc = 256;
            if (hc == 0) hc = 256;
            if (tc != hc) {
                const int dwg = bUseByLayerColorAll ? 256 : GetDwgColor(tc, PrimGetLayer(rec));
                m->setColorIndex(dwg >= 0 && dwg <= 256 ? dwg : 7);
            }
            m->setLocation({CellF64(t, text_record::kBaseX), CellF64(t, text_record::kBaseY), 0});
            const double a = CellF64(t, text_record::kAngle) * kLeaderExportDeg;
            m->setDirection({std::cos(a), std::sin(a), 0});
            double h = CellF64(t, text_record::kHeight);
            // With the scale flag set, the stored height is divided by the document's scale: 250
            // at a scale of 100 is written as 2.5.
            if (CellU8(t, text_record::kScaleFlag) && pDocument->m_dScale > 0) h /= pDocument->m_dScale;
            m->setTextHeight(h > 0 ? h : 1.0);
            // A reference width of 0 turns off word wrap, so lines break only at the codes put in
            // below.
            m->setWidth(0);
            m->setAttachment(MTextAttachment(CellU16(t, text_record::kGenten)));
            std::string body;
            // A CR LF pair yields a single \P. Scanning byte by byte is sound in CP932, whose
            // trail bytes are never CR or LF.
            for (char ch : shown) {
                if (ch == '\r') body += "\\P";
                else if (ch != '\n') body += ch;
            }
            m->setContents(kitUtf16(platform::cp932_to_utf8(body)));
            const int style = FindTextStyleEntry(t);
            if (style >= 0 && style < static_cast<int>(pTextStyles.size()))
                if (auto* ts = kitCast<OdDbSymbolTableRecord>(pTextStyles[static_cast<size_t>(style)].id.openObject()))
                    m->setTextStyle(ts->getName());
            kitAppendEntity(owner, m);
        }
    }
    // 9. The frame.
    const int kind = CellU8(rec, leader_record::kKind);
    // The frame does not depend on the leader or text having been written; a kind without its
    // matching cell writes none.
    if (kind == 2 && box >= 0) WriteLeaderBox(rec, rec + box, owner);
    else if (kind == 3 && ellipse >= 0) WriteLeaderEllipse(rec, rec + ellipse, owner);
    return 1;
}

int CDwgWrite::WriteLeaderBox(const Cgyz* rec, const Cgyz* box, OdDbBlockTableRecord* owner)
{
    const double x = CellF64(box, leader_frame_cell::kX), y = CellF64(box, leader_frame_cell::kY),
                 w = CellF64(box, leader_frame_cell::kWidth), h = CellF64(box, leader_frame_cell::kHeight);
    const double angle = CellF64(box, leader_frame_cell::kRotation);
    double px[4], py[4];
    if (angle == 0) {
        px[0] = x, py[0] = y, px[1] = x + w, py[1] = y, px[2] = x + w, py[2] = y + h, px[3] = x, py[3] = y + h;
    } else {
        // The corner (x, y) is the pivot and the turn is counter-clockwise: at the origin with w
        // 4, h 2 and 90 degrees, the corners are (0,0), (0,4), (-2,4) and (-2,0).
        const double c = std::cos(angle * kLeaderExportDeg), s = std::sin(angle * kLeaderExportDeg);
        px[0] = x, py[0] = y;
        px[1] = x + w * c, py[1] = y + w * s;
        px[2] = x + w * c - h * s, py[2] = y + w * s + h * c;
        px[3] = x - h * s, py[3] = y + h * c;
    }
    const Cgyz head = leaderexport_attributes(rec);
    auto* p = kitCreate<OdDbPolyline>(Db());
    SetEntityAttributes(&head, p);
    p->setConstantWidth(0);
    p->setClosed(true);
    for (int i = 0; i < 5; ++i) p->addVertex(px[i % 4], py[i % 4], 0);
    kitAppendEntity(owner, p);
    return 1;
}

int CDwgWrite::WriteLeaderEllipse(const Cgyz* rec, const Cgyz* ellipse, OdDbBlockTableRecord* owner)
{
    const double x = CellF64(ellipse, leader_frame_cell::kX), y = CellF64(ellipse, leader_frame_cell::kY);
    double a = CellF64(ellipse, leader_frame_cell::kWidth), b = CellF64(ellipse, leader_frame_cell::kHeight),
           r = CellF64(ellipse, leader_frame_cell::kRotation);
    // The ellipse entity wants its major axis first and a ratio of at most 1. Radii 2 and 5 at 30
    // degrees become 5 and 2 at 120, with a ratio of 0.4.
    if (a < b) {
        std::swap(a, b);
        r += 90;
        NormalizeAngleDeg(&r);
    }
    // Tested after the swap, so a is the larger radius; this also turns away a NaN and keeps b / a
    // from dividing by zero.
    if (!(a > 0)) return 0;
    const Cgyz head = leaderexport_attributes(rec);
    auto* e = kitCreate<OdDbEllipse>(Db());
    SetEntityAttributes(&head, e);
    const double rr = r * kLeaderExportDeg;
    e->set({x, y, 0}, {0, 0, 1}, {a * std::cos(rr), a * std::sin(rr), 0}, b / a);
    kitAppendEntity(owner, e);
    return 1;
}

int DwgExportLeaderRecord(CDwgWrite& w, Cgyz* records, int, int index, OdDbBlockTableRecord* owner)
{
    // The members are found by offset from this cell, so it must point into the record array
    // itself, not at a lone copy.
    return w.WriteLeader(records + index, owner);
}
