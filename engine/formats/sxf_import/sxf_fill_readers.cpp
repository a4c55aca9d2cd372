// Colour fills, line hatches and tile hatches: each composite curve the
// feature names becomes a closed loop polyline, the loops one extended
// polygon (type 12), hatches add a hatch record (type 13), and the exact
// curves travel along as a compound-curve property so that an SXF export
// can write the same curves again.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/records/block_table.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/property_set.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Turns a fill feature into records in the read buffer that CStepDoc shares between its readers,
// and returns the number of cells written, 0 when there is nothing to take. The colour, hatching
// and tile readers first let SxfFillPolygon write the polygon head and its loops, then add a hatch
// record if they have one, and end with SxfFillAddProperty. Later steps ask ReadCells for more
// room and go on from the pointer it returns, so the cell count links the steps, not an old
// pointer. Hatch and compound-curve numbers are counters in CStepDoc that advance after the
// records using them are written.
constexpr const char* kSxfFillCompoundCurve = "TOVCAD_SYSTEM_COMPOUND_CURVE";
// The value length word of an object-property record holds 16 bits.
constexpr int kSxfFillMaxValue = 0xFFFF;

// The block of a composite curve read from the file; one the import did
// not make (tests) is looked up by its name.
BlockDefinition* SxfFillCurveBlock(const CStepDoc& s, int number)
{
    // A remembered index at or past m_nBlocks is ignored and the name decides: number 12 is looked
    // up as "CORG:12". The result points into the document's block table, so it must not be kept
    // across a change of that table.
    CTovwinDoc* doc = s.m_pMainDoc;
    if (!doc) return nullptr;
    const auto at = s.m_CurveBlocks.find(number);
    if (at != s.m_CurveBlocks.end() && at->second < doc->m_nBlocks) return &doc->m_Blocks[at->second];
    char name[32];
    std::snprintf(name, sizeof name, "CORG:%d", number);
    return doc->GetBlockDefinition(name);
}

int SxfFillDivision()
{
    // A setting of zero or less falls back to 36 divisions. Counting and converting elliptic arcs
    // both ask here, so that the estimated room and the real conversion use the same value.
    const int d = engineSettings.m_nDivision;
    return d > 0 ? d : 36;
}

// Appends the cells after a record's head to the area, growing it.
bool SxfFillAppendTail(RecordArea& area, const Cgyz* cells, int count)
{
    // The count includes the head at cells[0], which is skipped: a five-cell record adds four
    // cells. A count of one or less adds nothing and still succeeds.
    const int tail = count - 1;
    if (tail <= 0) return true;
    const int need = area.count() + tail + 1;
    if (need > area.capacity()) {
        // One cell more than needed is asked for, and the area at least doubles, so a curve of
        // many short pieces does not grow it at every append.
        long long grown = std::max<long long>(need, 2LL * area.capacity());
        if (grown > CellArray::kMaxCells || !area.Grow(static_cast<int>(grown))) return false;
    }
    std::memcpy(area.data() + area.count(), cells + 1, static_cast<std::size_t>(tail) * sizeof(Cgyz));
    area.set_count(area.count() + tail);
    return true;
}

// Tallies for one polygon. The outer loop and the holes both count as shown or hidden, while holes
// counts just the inner loops that were really appended.
struct SxfFillLoops {
    int shown = 0, hidden = 0, holes = 0;
};

}  // namespace

// Estimates the cells a curve's loop will take, before anything is converted. BuildCurvePolyline
// and SxfFillPolygon size their areas by it, and 0 also tells BuildCurvePolyline that there is no
// curve to build.
int CStepDoc::CountCurveCells(int number)
{
    BlockDefinition* def = SxfFillCurveBlock(*this, number);
    if (!def || !def->Records()) return 0;
    const Cgyz* cells = def->Records();
    const int used = def->Used();
    long long total = 0;
    for (auto& r : WalkRecords(cells, used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        switch (PrimType(rec)) {
        case kPrimPolyline:
            // Kind 4 is a spline, which becomes many points: 5 cells with 10 divisions count as
            // 50. Other polylines are copied and count as they are.
            total += CellU8(rec, polyline_record::kKind) == 4
                         ? static_cast<long long>(CellU8(rec, polyline_record::kDivisions)) * PrimCellCount(rec)
                         : PrimCellCount(rec);
            break;
        case kPrimArc: total += PrimCellCount(rec); break;
        case kPrimEArc: total += SxfFillDivision(); break;
        default: break;
        }
    }
    // The sum is kept in 64 bits and capped before it is narrowed, so a huge curve cannot wrap to
    // a small or negative count.
    return static_cast<int>(std::min<long long>(total, CellArray::kMaxCells / 2));
}

// Joins the pieces of a curve into one polyline: a single head, then the cells of each piece in
// block order without the piece's own head. Every failure returns an empty area, which the callers
// read as no loop.
RecordArea CStepDoc::BuildCurvePolyline(int number)
{
    RecordArea area;
    const int c = CountCurveCells(number);
    BlockDefinition* def = c > 0 ? SxfFillCurveBlock(*this, number) : nullptr;
    if (!def || !area.Allocate(c + 100)) return RecordArea{};
    const Cgyz* cells = def->Records();
    const int used = def->Used();
    Cgyz* head = area.data();
    SetCellU8(head, kCellType, kPrimPolyline);
    SetCellU8(head, polyline_record::kKind, 0);
    // Bit 0x02 marks the loop as hidden and is set when the block's curve flag is 0.
    // SxfFillPolygon reads it back to tally the loops.
    SetCellU8(head, polyline_record::kFlags, LoadI32LE(def->header + block_def::kCurveFlag) == 0 ? 3 : 1);
    // The first record of the block gives the whole loop its attributes. There is one to read,
    // because a count above 0 means at least one record was met.
    PrimCopyAttributes(head, cells);
    area.set_count(1);
    for (auto& r : WalkRecords(cells, used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        // The walk also meets a last record whose cell count runs past the block's end, so the
        // copy is cut to what is there: at cell 7 of 10, a record claiming 5 cells gives 3.
        const int n = std::min(r.cells, used - r.at);
        bool ok = true;
        if (PrimType(rec) == kPrimPolyline && CellU8(rec, polyline_record::kKind) == 4) {
            RecordArea a = m_pMainDoc->SplineToPolyline(rec);
            // A spline that converts to nothing is left out and the loop goes on without it; just
            // a failed append gives up the whole loop.
            if (a.count() > 0) ok = SxfFillAppendTail(area, a.data(), PrimCellCount(a.data()));
        } else if (PrimType(rec) == kPrimPolyline) {
            ok = SxfFillAppendTail(area, rec, n);
        } else if (PrimType(rec) == kPrimArc) {
            // The arc's two cells as they are.
            Cgyz both[3] = {};
            // SxfFillAppendTail drops the first cell it is given. An arc has no separate head to
            // lose, so its cells are moved up by one behind a blank cell.
            both[1] = rec[0];
            if (n > 1) both[2] = rec[1];
            ok = SxfFillAppendTail(area, both, 1 + n);
        } else if (PrimType(rec) == kPrimEArc) {
            RecordArea a = m_pMainDoc->EllipticArcToPolyline(rec, SxfFillDivision());
            if (a.count() > 0) ok = SxfFillAppendTail(area, a.data(), PrimCellCount(a.data()));
        }
        if (!ok) return RecordArea{};
    }
    if (area.count() > 65535) return RecordArea{};
    PrimSetCellCount(head, area.count());
    return area;
}

// Packs the curves into one binary value: for the outer curve and then each hole found, the block
// header followed by its 64-byte cells. Returns the length in bytes, or 0 for no property. The
// number is put into the set but not advanced here; SxfFillAddProperty does that once the record
// exists.
int CStepDoc::BuildCompoundCurveProperty(CPropertySet& set, int outer, int holes, const int* numbers)
{
    BlockDefinition* first = SxfFillCurveBlock(*this, outer);
    if (!first) return 0;
    std::vector<BlockDefinition*> blocks{first};
    for (int h = 0; h < holes && numbers; ++h)
        if (BlockDefinition* b = SxfFillCurveBlock(*this, numbers[h])) blocks.push_back(b);
    long long size = 0;
    // 1024 cells alone make 65536 bytes, one more than the length word holds, so larger curves go
    // without property. The test comes before the set is touched.
    for (BlockDefinition* b : blocks) size += kBlockDefinitionBytes + 64LL * b->Used();
    // A longer value would not fit the record's length word: the polygon
    // then stays without property.
    if (size > kSxfFillMaxValue) return 0;
    std::vector<uint8_t> value;
    value.reserve(static_cast<std::size_t>(size));
    for (BlockDefinition* b : blocks) {
        value.insert(value.end(), b->header, b->header + kBlockDefinitionBytes);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(b->Records());
        if (bytes) value.insert(value.end(), bytes, bytes + 64 * static_cast<std::size_t>(b->Used()));
    }
    set.Clear();
    set.m_byKind = kPropertyBinary;
    set.m_byFlags = 0;
    set.m_strName = kSxfFillCompoundCurve;
    set.m_strType = "";
    set.m_nNumber = m_nNextCompoundCurveNumber;
    if (!set.SetValueBuffer(value.data(), static_cast<int>(value.size()))) return 0;
    return static_cast<int>(value.size());
}

namespace {

// The polygon and its loops; the cells built, 0 when the outer curve gives
// no loop.
int SxfFillPolygon(CStepDoc& s, int layer, int colour, bool hatched, int outer, const std::vector<int>& holes,
                   Cgyz** cells)
{
    // The 100 extra cells leave room for the polygon head and for loops that come out a little
    // longer than estimated.
    long long room = 100 + s.CountCurveCells(outer);
    for (int h : holes) room += s.CountCurveCells(h);
    if (room > CellArray::kMaxCells / 2) return 0;
    Cgyz* out = s.ReadCells(static_cast<int>(room));
    if (!out) return 0;
    // The buffer still holds the previous feature's cells, and fields not set below must read as
    // zero, so its whole capacity is cleared.
    std::memset(out, 0, static_cast<std::size_t>(s.m_ReadCells.capacity()) * sizeof(Cgyz));
    s.ApplyAttributes(out, layer, colour, -1, -1);
    s.m_pTargetDoc->ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimExtPoly);
    // The fill takes the feature's colour now, because the colour byte is overwritten below with
    // that of the outer curve, which colours the outline.
    if (!hatched) PrimSetFillColor(out, PrimGetColor(out), 0);
    // The number is used here but not advanced: the caller writes the same value as the key of its
    // hatch record, and that match ties the two together.
    if (hatched) SetCellU16(out, extpoly_record::kHatchNo, static_cast<uint16_t>(s.m_nNextHatchNumber));
    SxfFillLoops loops;
    int n = 1;
    auto append = [&](RecordArea& loop) {
        // A loop that would pass the estimated room is refused whole. For the outer curve this
        // ends the polygon; a hole is just left out.
        if (n + loop.count() > room) return false;
        Cgyz* at = out + n;
        std::memcpy(at, loop.data(), static_cast<std::size_t>(loop.count()) * sizeof(Cgyz));
        // The curve's pieces carry the layer they were read with, so the drawable cells are moved
        // to the polygon's layer.
        for (int i = 0; i < loop.count(); ++i)
            if (PrimIsDrawable(at + i)) PrimSetLayer(PrimGetLayer(out), at + i);
        if (CellU8(at, polyline_record::kFlags) & 0x02)
            ++loops.hidden;
        else ++loops.shown;
        n += loop.count();
        return true;
    };
    RecordArea first = s.BuildCurvePolyline(outer);
    if (first.count() < 1) return 0;
    SetCellU8(out, kCellColor, CellU8(first.data(), kCellColor));
    SetCellU8(out, kCellLineType, CellU8(first.data(), kCellLineType));
    SetCellU8(out, kCellWidth, CellU8(first.data(), kCellWidth));
    if (!append(first)) return 0;
    for (int h : holes) {
        RecordArea loop = s.BuildCurvePolyline(h);
        if (loop.count() > 0 && append(loop)) ++loops.holes;
    }
    PrimSetCellCount(out, n);
    SetCellU16(out, extpoly_record::kHoles, static_cast<uint16_t>(loops.holes));
    // The polygon is hidden only when no loop is shown: a hidden outer curve with one shown hole
    // leaves the bit clear.
    uint8_t flags = CellU8(out, extpoly_record::kFlags) & static_cast<uint8_t>(~0x02);
    if (loops.shown == 0) flags |= 0x02;
    SetCellU8(out, extpoly_record::kFlags, flags);
    *cells = out;
    return n;
}

// The compound-curve property after the n cells built; the new count.
int SxfFillAddProperty(CStepDoc& s, int n, int outer, const std::vector<int>& holes)
{
    // Failure at any step here returns n unchanged, so the polygon is kept without property and no
    // number is used up.
    CPropertySet set;
    const int length = s.BuildCompoundCurveProperty(set, outer, static_cast<int>(holes.size()), holes.data());
    if (length <= 0) return n;
    // A cell carries 48 bytes of text or value; the 12 extra cover rounding and the record's own
    // cells. With the 28-character name and 1000 bytes, 1028 / 48 gives 21, so 33 cells are asked
    // for.
    const int extra = (static_cast<int>(set.m_strName.GetLength()) + length) / 48 + 12;
    Cgyz* out = s.ReadCells(n + extra);
    if (!out) return n;
    const int cells = s.m_pTargetDoc->MakeObjPropertyRecord(out + n, set);
    if (cells < 1 || n + cells > n + extra) return n;
    SetCellU16(out, extpoly_record::kPropertyNo, static_cast<uint16_t>(s.m_nNextCompoundCurveNumber));
    ++s.m_nNextCompoundCurveNumber;
    return n + cells;
}

}  // namespace

int CStepDoc::ReadFillColour(const SxfFillColour& f)
{
    Cgyz* out = nullptr;
    int n = SxfFillPolygon(*this, f.layer, f.color, false, f.out_id, f.in_id, &out);
    if (n < 1) return 0;
    return SxfFillAddProperty(*this, n, f.out_id, f.in_id);
}

int CStepDoc::ReadFillHatching(const SxfFillHatching& f)
{
    Cgyz* out = nullptr;
    int n = SxfFillPolygon(*this, f.layer, 0, true, f.out_id, f.in_id, &out);
    if (n < 1) return 0;
    // The layer refuses more than four hatch lines; a larger count is read
    // as four.
    const int lines = std::clamp(f.hatch_number, 0, 4);
    // ReadCells may return another address, so out is fetched again before the hatch is placed
    // behind the n cells already built.
    out = ReadCells(n + 1 + lines + 1);
    if (!out) return 0;
    Cgyz* hatch = out + n;
    std::memset(hatch, 0, static_cast<std::size_t>(1 + lines) * sizeof(Cgyz));
    PrimCopyAttributes(hatch, out);
    SetCellU8(hatch, kCellType, kPrimHatch);
    SetCellU16(hatch, hatch_record::kKey, static_cast<uint16_t>(m_nNextHatchNumber));
    PrimSetCellCount(hatch, 1 + lines);
    for (int i = 0; i < lines; ++i) {
        Cgyz* c = hatch + 1 + i;
        ApplyAttributes(c, f.layer, f.hatch_color[i], f.hatch_type[i], f.hatch_line_width[i]);
        SetCellU8(c, kCellType, kKindHatchFirst);
        SetCellF64(c, hatch_family_cell::kX, f.hatch_start_x[i]);
        SetCellF64(c, hatch_family_cell::kY, f.hatch_start_y[i]);
        SetCellF64(c, hatch_family_cell::kPitch, f.hatch_spacing[i]);
        SetCellF64(c, hatch_family_cell::kDirection, f.hatch_angle[i]);
    }
    n += 1 + lines;
    // Advanced only now, after the polygon and the hatch both carry the number; advancing it
    // earlier would part them.
    ++m_nNextHatchNumber;
    return SxfFillAddProperty(*this, n, f.out_id, f.in_id);
}

int CStepDoc::ReadFillTiles(const SxfFillTiles& f)
{
    Cgyz* out = nullptr;
    int n = SxfFillPolygon(*this, f.layer, 0, true, f.out_id, f.in_id, &out);
    if (n < 1) return 0;
    const std::string_view name = SxfNameView(f.name);
    // Rounded up to 48-byte cells with at least one: 48 bytes take 1 cell, 49 take 2, and an empty
    // name still gets its cell.
    const int nameCells = std::max<int>(1, static_cast<int>((name.size() + 47) / 48));
    const int count = 3 + nameCells;
    out = ReadCells(n + count + 1);
    if (!out) return 0;
    Cgyz* hatch = out + n;
    std::memset(hatch, 0, static_cast<std::size_t>(count) * sizeof(Cgyz));
    PrimCopyAttributes(hatch, out);
    SetCellU8(hatch, kCellType, kPrimHatch);
    // Sets the tile hatch apart from the line hatch, whose reader does not set this byte.
    SetCellU8(hatch, hatch_record::kFillKind, 1);
    SetCellU16(hatch, hatch_record::kKey, static_cast<uint16_t>(m_nNextHatchNumber));
    PrimSetCellCount(hatch, count);
    Cgyz* pattern = hatch + 1;
    ApplyAttributes(pattern, f.layer, f.hatch_color, -1, -1);
    SetCellU8(pattern, kCellType, 76);
    const double values[6] = {f.hatch_pattern_x,       f.hatch_pattern_y, f.hatch_pattern_vector1,
                              f.hatch_pattern_vector1_angle, f.hatch_pattern_vector2, f.hatch_pattern_vector2_angle};
    // Six doubles from byte 16 on end at byte 64, which fills the cell exactly; a seventh value
    // would need another cell.
    for (int k = 0; k < 6; ++k) SetCellF64(pattern, 16 + 8 * k, values[k]);
    Cgyz* scale = hatch + 2;
    SetCellU8(scale, kCellType, 77);
    SetCellF64(scale, 16, f.hatch_pattern_scale_x);
    SetCellF64(scale, 24, f.hatch_pattern_scale_y);
    SetCellF64(scale, 32, f.hatch_pattern_angle);
    for (int c = 0; c < nameCells; ++c) {
        Cgyz* cell = hatch + 3 + c;
        SetCellU8(cell, kCellType, c == 0 ? 78 : kKindContinue);
        // A name of 100 bytes is split into 48, 48 and 4; the cleared cell leaves zeros behind the
        // last part.
        const std::size_t from = static_cast<std::size_t>(c) * 48;
        if (from < name.size())
            std::memcpy(CellBytes(cell) + 16, name.data() + from, std::min<std::size_t>(48, name.size() - from));
    }
    n += count;
    ++m_nNextHatchNumber;
    return SxfFillAddProperty(*this, n, f.out_id, f.in_id);
}

int CStepDoc::ReadExternalHatch(const SxfExternalHatch& f)
{
    Cgyz* out = ReadCells(1);
    if (!out) return 0;
    std::memset(out, 0, static_cast<std::size_t>(m_ReadCells.capacity()) * sizeof(Cgyz));
    ApplyAttributes(out, f.layer, -1, -1, -1);
    return 0;
}
