// Leaders: the record made from its points, frame and text, its package
// (the lines as one polyline, the arrowhead, the frame and the text, the
// lines cut at the frame), the package stored in the document, and the
// boxes of leaders and dimensions taken from their packages.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/records/cell_array.h"
#include "engine/records/record_walk.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr int kLeaderCellLimit = 65534;
// kLeaderNoText outranks the next two bits: with it set the frame is neither fitted nor used to
// cut the lines.
constexpr uint8_t kLeaderNoText = 0x01;
constexpr uint8_t kLeaderFitFrame = 0x02;
constexpr uint8_t kLeaderTrim = 0x04;
constexpr uint8_t kLeaderPaperArrow = 0x80;

// The bounds are tested before the cell is read, and the record's last cell must also lie within
// the used cells.
bool LeaderIsLeader(const Cgyz* a, int used, int i)
{
    return a && i >= 0 && i < used && PrimType(a + i) == kPrimLeader && i + PrimCellCount(a + i) <= used;
}

}  // namespace

// Builds the record in the caller's buffer and returns its cell count, or 0 on failure. The order
// is fixed: head, one cell per segment, at most one frame cell, then the text. A failing MakeText
// also gives 0, but by then the buffer has been written to.
int CTovwinDoc::MakeLeader(Cgyz* out, int room, int frameKind, int flags, int arrowStyle, int byte21, int points,
                           const double* xs, const double* ys, const double* frame, const int32_t* frameInts,
                           double arrowLength, double arrowWidth, double tx, double ty, double angle, int align,
                           const char* text)
{
    // At most 256 points means at most 255 segments, which still fits the one-byte line count in
    // the head. A single point is allowed and gives a leader without lines.
    if (!out || points < 1 || points > 256 || !xs || !ys) return 0;
    const int segments = points - 1;
    const bool framed = frameKind == 2 || frameKind == 3;
    const std::size_t length = text ? std::strlen(text) : 0;
    const int textCells = static_cast<int>(length) / kTextCharsPerCell + 4;
    // Size is settled before the first write: three points, a rectangle and an empty text need 1 +
    // 2 + 1 + 4 = 8 cells.
    const int total = 1 + segments + (framed ? 1 : 0) + textCells;
    if (total > room || total > kLeaderCellLimit) return 0;
    std::memset(out, 0, static_cast<std::size_t>(total) * sizeof(Cgyz));
    ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimLeader);
    SetCellU8(out, leader_record::kKind, static_cast<uint8_t>(frameKind));
    SetCellU8(out, leader_record::kFlags, static_cast<uint8_t>(flags));
    SetCellU8(out, leader_record::kFlags2, 0);
    SetCellU8(out, leader_record::kArrowStyle, static_cast<uint8_t>(arrowStyle));
    SetCellU8(out, leader_record::kLines, static_cast<uint8_t>(segments));
    SetCellU8(out, leader_record::kTextAttr, static_cast<uint8_t>(byte21));
    // Paper sizes are kept next to the drawing sizes so that expansion can follow a later scale. A
    // paper length of 3 at scale 0.5 is stored as 3 and as 6. A scale of 0 skips the division.
    if ((flags & kLeaderPaperArrow) && m_dScale != 0) {
        SetCellF64(out, leader_record::kPaperLength, arrowLength);
        SetCellF64(out, leader_record::kPaperWidth, arrowWidth);
        arrowLength /= m_dScale;
        arrowWidth /= m_dScale;
    }
    SetCellF64(out, leader_record::kLength, arrowLength);
    SetCellF64(out, leader_record::kWidth, arrowWidth);
    int n = 1;
    for (int i = 0; i < segments; ++i, ++n) {
        SetCellU8(out + n, kCellType, kKindLeaderLine);
        SetCellF64(out + n, leader_line_cell::kX1, xs[i]);
        SetCellF64(out + n, leader_line_cell::kY1, ys[i]);
        SetCellF64(out + n, leader_line_cell::kX2, xs[i + 1]);
        SetCellF64(out + n, leader_line_cell::kY2, ys[i + 1]);
    }
    if (framed) {
        SetCellU8(out + n, kCellType, frameKind == 2 ? kKindLeaderRect : kKindLeaderEllipse);
        // The five frame values lie in consecutive doubles, 8 bytes apart from kX. Without a frame
        // array they become 0.
        for (int k = 0; k < 5; ++k) SetCellF64(out + n, leader_frame_cell::kX + 8 * k, frame ? frame[k] : 0.0);
        SetCellF32(out + n, leader_frame_cell::kWhole1, frameInts ? static_cast<float>(frameInts[0]) : 0.0f);
        SetCellF32(out + n, leader_frame_cell::kWhole2, frameInts ? static_cast<float>(frameInts[1]) : 0.0f);
        ++n;
    }
    const int t = MakeText(out + n, text ? text : "", tx, ty, 0, angle, align, nullptr, 0, 0);
    if (t < 1) return 0;
    // The count uses what MakeText really wrote, not the estimate made above for the room check.
    n += t;
    PrimSetCellCount(out, n);
    // Fitting comes last, when the frame cell, the text and the head's count are all in place.
    if ((flags & kLeaderFitFrame) && !(flags & kLeaderNoText)) FitLeaderFrame(out, n);
    return n;
}

// Expands a leader into a package of its own and returns an empty area on failure. Everything is
// first laid out in a work buffer, because trimming can delete lines; the surviving cells are then
// packed together and counted. The leader itself is only read.
RecordArea CTovwinDoc::ExpandLeader(const Cgyz* leader, int arrowRecord)
{
    RecordArea none;
    if (!leader || PrimType(leader) != kPrimLeader) return none;
    const int count = PrimCellCount(leader);
    const int segments = CellU8(leader, leader_record::kLines);
    const int frameKind = CellU8(leader, leader_record::kKind), flags = CellU8(leader, leader_record::kFlags),
              style = CellU8(leader, leader_record::kArrowStyle);
    // Step 3: the cells the expansion reads.
    int firstSegment = -1, textAt = -1, textCells = 0;
    const Cgyz* box = nullptr;
    const Cgyz* oval = nullptr;
    for (auto& m : WalkMembers(leader, count).ToMarker().AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* c = m.rec;
        const int i = m.at;
        const uint8_t t = PrimType(c);
        if (t == kKindLeaderLine && firstSegment < 0) firstSegment = i;
        if (t == kKindLeaderRect && !box) box = c;
        if (t == kKindLeaderEllipse && !oval) oval = c;
        if (t == kPrimText && textAt < 0) {
            textAt = i;
            // The text's own count is limited to the leader's end: text at cell 8 of a 10-cell
            // leader that claims 4 cells is copied as 2.
            textCells = std::max(1, std::min(m.cells, count - i));
        }
    }
    const bool hasText = textAt >= 0 && CellU16(leader + textAt, text_record::kLength) > 0;
    if (!PushAttribute()) return none;
    // The destructor restores the attribute on each return below, including the early one when the
    // result can't be allocated.
    struct PopOnExit {
        CTovwinDoc& doc;
        ~PopOnExit() { doc.PopAttribute(); }
    } pop{*this};
    // The current attribute becomes the leader's, so the heads stamped by ApplyCurrentAttribute
    // below take it over.
    m_CurAttr.layer = static_cast<uint16_t>(PrimGetLayer(leader));
    m_CurAttr.layout = static_cast<uint8_t>(PrimGetLayoutNo(leader));
    m_CurAttr.color = static_cast<uint16_t>(PrimGetColor(leader));
    m_CurAttr.ltype = static_cast<uint8_t>(PrimGetLineType(leader));
    m_CurAttr.width = static_cast<uint8_t>(PrimGetLineWidth(leader));
    m_CurAttr.material = static_cast<int16_t>(PrimGetMaterial(leader));
    m_CurAttr.group = CellU16(leader, kCellGroup);
    // Room for everything the expansion can make: the two heads, a line per
    // segment, the arrowhead (at most 5 cells), four frame lines, the text.
    std::vector<Cgyz> work(static_cast<std::size_t>(2 + segments + 5 + 4 + textCells + 4));
    Cgyz* w = work.data();
    ApplyCurrentAttribute(w);
    SetCellU8(w, kCellType, kPrimPackage);
    SetCellU8(w, package_record::kKind, kPackageLeader);
    SetCellU8(w, package_record::kFlag, 0);
    ApplyCurrentAttribute(w + 1);
    SetCellU8(w + 1, kCellType, kPrimPolyline);
    // The count of 1 is provisional; the members are known only after trimming.
    PrimSetCellCount(w + 1, 1);
    SetCellU8(w + 1, polyline_record::kKind, kPolyPlain);
    SetCellU8(w + 1, polyline_record::kFlags, 0);
    int n = 2;
    const int linesAt = n;
    const Cgyz* arrowSegment = nullptr;
    if (firstSegment >= 0) {
        for (int k = 0; k < segments && firstSegment + k < count; ++k) {
            const Cgyz* s = leader + firstSegment + k;
            if (PrimType(s) != kKindLeaderLine) continue;
            const double x1 = CellF64(s, leader_line_cell::kX1), y1 = CellF64(s, leader_line_cell::kY1),
                         x2 = CellF64(s, leader_line_cell::kX2), y2 = CellF64(s, leader_line_cell::kY2);
            n += MakeLine(w + n, x1, y1, x2, y2, 0, 0);
            // The arrow sits on the first segment with a length, since its direction is divided by
            // that length further down. A doubled first point is passed over this way.
            if (!arrowSegment && std::hypot(x2 - x1, y2 - y1) > 0) arrowSegment = s;
        }
    }
    const int lineCount = n - linesAt;
    if (style != 0 && arrowSegment) {
        const double x1 = CellF64(arrowSegment, leader_line_cell::kX1),
                     y1 = CellF64(arrowSegment, leader_line_cell::kY1);
        // The direction runs from the segment's end back to its start, so the arrow points
        // outwards: a segment from (0, 0) to (10, 0) gives (-1, 0).
        const double dx = x1 - CellF64(arrowSegment, leader_line_cell::kX2),
                     dy = y1 - CellF64(arrowSegment, leader_line_cell::kY2);
        const double len = std::hypot(dx, dy);
        const bool paper = (flags & kLeaderPaperArrow) && m_dScale != 0;
        // Paper sizes are divided by the scale of now, not by the one in force when the leader was
        // made.
        const double length =
            paper ? CellF64(leader, leader_record::kPaperLength) / m_dScale : CellF64(leader, leader_record::kLength);
        const double width =
            paper ? CellF64(leader, leader_record::kPaperWidth) / m_dScale : CellF64(leader, leader_record::kWidth);
        n += MakeArrow(w + n, x1, y1, dx / len, dy / len, width, length, style, 1, paper ? 1 : 0, arrowRecord);
    }
    const int frameAt = n;
    if (frameKind == 2 && box) {
        const double x = CellF64(box, leader_frame_cell::kX), y = CellF64(box, leader_frame_cell::kY),
                     bw = CellF64(box, leader_frame_cell::kWidth), bh = CellF64(box, leader_frame_cell::kHeight);
        const double turn = CellF64(box, leader_frame_cell::kRotation);
        // The fifth corner repeats the first, so four lines close the frame. The turn is about the
        // corner (x, y): at (0, 0) with width 10 and 90 degrees, the second corner moves to (0,
        // 10).
        const double px[5] = {x, x + bw, x + bw, x, x}, py[5] = {y, y, y + bh, y + bh, y};
        const double c = std::cos(turn * std::numbers::pi / 180), s = std::sin(turn * std::numbers::pi / 180);
        double qx[5], qy[5];
        for (int k = 0; k < 5; ++k) {
            qx[k] = turn != 0 ? x + (px[k] - x) * c - (py[k] - y) * s : px[k];
            qy[k] = turn != 0 ? y + (px[k] - x) * s + (py[k] - y) * c : py[k];
        }
        for (int k = 0; k < 4; ++k) n += MakeLine(w + n, qx[k], qy[k], qx[k + 1], qy[k + 1], 0, 0);
    } else if (frameKind == 3 && oval) {
        n += MakeEllipse(w + n, CellF64(oval, leader_frame_cell::kX), CellF64(oval, leader_frame_cell::kY),
                         CellF64(oval, leader_frame_cell::kWidth), CellF64(oval, leader_frame_cell::kHeight),
                         CellF64(oval, leader_frame_cell::kRotation), 0, 0);
    }
    // This stays 0 when the kind asks for a frame but the leader has no matching cell, and then
    // nothing is trimmed.
    const int frameCells = n - frameAt;
    if (!(flags & kLeaderNoText) && hasText) {
        Cgyz* t = w + n;
        const Cgyz* src = leader + textAt;
        std::memcpy(t, src, static_cast<std::size_t>(textCells) * sizeof(Cgyz));
        // Layer, line type, material and group come from the leader, while the colour is set again
        // from the text's own cell.
        SetCellU16(t, kCellLayerWord, CellU16(leader, kCellLayerWord));
        SetCellU8(t, kCellLineType, CellU8(leader, kCellLineType));
        SetCellU8(t, kCellMaterial, CellU8(leader, kCellMaterial));
        SetCellU16(t, kCellGroup, CellU16(leader, kCellGroup));
        PrimSetColor(PrimGetColor(src), t);
        n += textCells;
    }
    // Trimming has to wait until the frame's records exist, because it is handed both the lines
    // and the frame.
    if (!(flags & kLeaderNoText) && (flags & kLeaderTrim) && frameCells > 0)
        TrimLinesToFrame(lineCount, w + linesAt, frameKind, frameCells, w + frameAt);
    // Copy what is left; the lines right behind the polyline head (and frame
    // lines that follow them) become its members.
    RecordArea out;
    if (n > kLeaderCellLimit || !out.Allocate(n + 5)) return none;
    int m = 0;
    for (int i = 0; i < n; ++i)
        if (PrimType(w + i) != kPrimDeleted) out.data()[m++] = w[i];
    // Both heads are still the first two cells after packing, so the polyline is found at 1.
    Cgyz* poly = out.data() + 1;
    int members = 0;
    for (int i = 2; i < m && PrimType(out.data() + i) == kPrimLine; ++i, ++members)
        SetCellU8(out.data() + i, kCellFlag, CellU8(out.data() + i, kCellFlag) | kFlagChild);
    // Both counts are written after packing: of three lines with one deleted, two remain and the
    // polyline counts 3 with its head.
    PrimSetCellCount(poly, 1 + members);
    PrimSetCellCount(out.data(), m);
    out.set_count(m);
    return out;
}

// Returns -2 when the index holds no complete leader and -4 when it can't be expanded. The package
// goes to the end of the records, and no key is written to link the two.
int CTovwinDoc::AppendLeaderPackage(int index)
{
    const Cgyz* a = Records();
    if (!LeaderIsLeader(a, m_nUsedCells, index)) return -2;
    RecordArea built = ExpandLeader(a + index, 1);
    if (!built) return -4;
    return AppendRecords(built.count(), built.data());
}

int CTovwinDoc::InsertLeaderExpansion(int package, int leader, int key)
{
    Cgyz* a = m_Records.data();
    // The package head must come before the leader, as a package's members follow its head.
    if (!LeaderIsLeader(a, m_nUsedCells, leader) || package < 0 || package >= leader ||
        PrimType(a + package) != kPrimPackage)
        return -1;
    // Expansion and key choice come before the insertion, so a failure in either leaves the
    // records unchanged. A key of 0 asks for the first free one from 1 upwards.
    RecordArea built = ExpandLeader(a + leader, 1);
    if (!built) return -1;
    const int n = built.count();
    if (key == 0) key = FirstFreeLeaderKey(1);
    if (key <= 0) return -1;
    const int at = InsertCellsBehindInPackage(package, leader, built.data(), n);
    if (at < 0) return -1;
    // The array pointer is fetched again because the insertion may have moved the cells. The
    // leader's index still holds, since the new cells went in behind it.
    a = m_Records.data();
    // The same number in both records is the link: kCellKey on the package, kCellDimKey on the
    // leader.
    SetCellU16(a + at, kCellKey, static_cast<uint16_t>(key));
    SetCellU16(a + leader, kCellDimKey, static_cast<uint16_t>(key));
    // The package takes over the leader's two bytes from kCellHidden on and its flag byte, so both
    // are in the same state from the start.
    SetCellU8(a + at, kCellHidden, CellU8(a + leader, kCellHidden));
    SetCellU8(a + at, kCellHidden + 1, CellU8(a + leader, kCellHidden + 1));
    SetCellU8(a + at, kCellFlag, CellU8(a + leader, kCellFlag));
    return at;
}

// The box is that of the expanded package, not of the stored points, so arrowhead, frame and text
// count as well. When expansion fails the six outputs stay untouched, and the caller must have set
// them beforehand.
void CTovwinDoc::GetLeaderExtents(const Cgyz* leader, double* x0, double* y0, double* z0, double* x1, double* y1,
                                  double* z1)
{
    RecordArea built = ExpandLeader(leader, 1);
    if (!built) return;
    GetRecordExtents(built.data(), x0, y0, z0, x1, y1, z1, 0, 0, 0);
}

void CTovwinDoc::GetDimensionExtents(const Cgyz* dim, double* x0, double* y0, double* z0, double* x1, double* y1,
                                     double* z1)
{
    // As with leaders, a dimension that can't be expanded, such as one without points, leaves the
    // outputs as they were.
    RecordArea built = ExpandDimension(dim, 1, false);
    if (!built) return;
    GetRecordExtents(built.data(), x0, y0, z0, x1, y1, z1, 0, 0, 0);
}
