// Whether two block definitions of one name are the same figure: equal
// names and cell counts and, cell by cell, records that agree within the
// export's length and angle tolerances.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/records/block_table.h"
#include "engine/records/record_walk.h"
#include "engine/records/text_record_strings.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf_export/sxf_write_common.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

using F64 = RecordField<double>;

bool SxfSameLen(double a, double b) { return std::fabs(a - b) < 1.05 * sxf_write::kLengthTolerance; }
// A plain difference under 1.05e-11 degrees, with no wrap at a full turn, so 0 and 360 count as
// different angles here although sxf_write::Angle would give 0 for both.
bool SxfSameAng(double a, double b) { return std::fabs(a - b) < 1.05 * sxf_write::kAngleTolerance; }
// One field of two records within the length or the angle tolerance.
bool SxfSameLen(const Cgyz* a, const Cgyz* b, F64 f) { return SxfSameLen(sxf_write::D(a, f), sxf_write::D(b, f)); }
// sxf_write::D gives zero for a field beyond the record's own cells, so a field that two equally
// short records both lack compares as equal.
bool SxfSameAng(const Cgyz* a, const Cgyz* b, F64 f) { return SxfSameAng(sxf_write::D(a, f), sxf_write::D(b, f)); }
// Two fields (a point, a pair of sizes) within the length tolerance.
bool SxfSamePt(const Cgyz* a, const Cgyz* b, F64 x, F64 y) { return SxfSameLen(a, b, x) && SxfSameLen(a, b, y); }
// The same bytes from the first field to the end of the last.
template <class First, class Last>
bool SxfSameBytes(const Cgyz* a, const Cgyz* b, First first, Last last)
{
    // The range takes in whatever lies between the two fields, so first must not lie behind last
    // in the record. Naming one field twice compares just that field.
    const int from = first.offset, to = last.End();
    return std::memcmp(CellBytes(a) + from, CellBytes(b) + from, static_cast<std::size_t>(to - from)) == 0;
}

// The fixed fields are compared first and the strings last, so two texts that differ in place or
// style are told apart without building either string.
bool SxfSameText(CStepDoc& s, const Cgyz* a, const Cgyz* b)
{
    using namespace text_record;
    if (!(SxfSamePt(a, b, kBaseX, kBaseY) && SxfSamePt(a, b, kWidth, kHeight) && SxfSameLen(a, b, kSpacing) &&
          SxfSameLen(a, b, kLineSpacing)))
        return false;
    if (CellU8(a, text_record::kFontType) != CellU8(b, text_record::kFontType) ||
        CellU8(a, text_record::kTateFlag) != CellU8(b, text_record::kTateFlag) ||
        CellU16(a, text_record::kLength) != CellU16(b, text_record::kLength) ||
        CellU16(a, text_record::kGenten) != CellU16(b, text_record::kGenten))
        return false;
    // Style bytes have to be equal exactly; a tolerance has no meaning for flags and codes.
    for (const RecordField<uint8_t> f : {kTextFlag, kCharSet, kFamily, kItalic, kBold, kUnderline, kStrikeout})
        if (CellU8(a, f) != CellU8(b, f)) return false;
    if (!SxfSameAng(a, b, kAngle) || !SxfSameAng(a, b, kSlant)) return false;
    // The name field is compared over its full width, so bytes that follow the end of a shorter
    // name count as well.
    if (!SxfSameBytes(a, b, kFontName, kFontName)) return false;
    std::string ta, tb;
    int ba = 0, bb = 0;
    // The displayed strings decide, not the bytes stored in the record. The integers the two calls
    // fill in play no part in the result.
    GetTextRecordDisplayString(a, ta, &ba, s.m_pTargetDoc);
    GetTextRecordDisplayString(b, tb, &bb, s.m_pTargetDoc);
    return ta == tb;
}

}  // namespace

// Narrows down in steps: type and cell count, then identical bytes, then the shared attributes,
// then the fields of the type. Packages, polylines and polygons lead back here for their members,
// and dimensions and leaders for their texts. Both pointers must have their whole record behind
// them, since b is read at offsets found by walking a.
bool CStepDoc::SameRecord(const Cgyz* a, const Cgyz* b)
{
    // Packages nested deeper than any drawing holds count as different.
    static thread_local int depth = 0;
    // The guard lowers the counter on whichever return is taken; a level left uncounted would
    // shrink the limit for later comparisons on the same thread.
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } guard(depth);
    // The counter is raised before this test, so 200 nested calls are compared and the 201st
    // answers false.
    if (depth > 200) return false;
    const int type = PrimType(a);
    const int n = sxf_write::Cells(a);
    // Equal cell counts are what allows the walks below to use an offset from a on b without
    // leaving b's record.
    if (type != PrimType(b) || n != sxf_write::Cells(b)) return false;
    // Identical bytes settle the matter without a walk. They also make a record holding a NaN
    // equal to its own copy, which the tolerance tests would deny.
    if (std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(Cgyz)) == 0) return true;
    // These four attributes must match exactly, whatever the type: a line in colour 1 and the same
    // line in colour 2 are two figures.
    if (CellU8(a, kCellLayerWord) != CellU8(b, kCellLayerWord) || CellU8(a, kCellColor) != CellU8(b, kCellColor) ||
        CellU8(a, kCellLineType) != CellU8(b, kCellLineType) || CellU8(a, kCellWidth) != CellU8(b, kCellWidth))
        return false;
    // Walks the members of a alone and looks at the same offset in b. The type test at each stop
    // keeps the two in step, and SameRecord then checks that the member takes as many cells in
    // both.
    auto subRecords = [&]() {
        for (auto& m : WalkMembers(a, n).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* ca = m.rec;
            const Cgyz* cb = b + m.at;
            if (PrimType(ca) != PrimType(cb)) return false;
            if (PrimIsDrawable(ca)) {
                // A last member that runs past its parent is still met by the walk, so it must be
                // turned down before SameRecord reads its cells.
                if (m.past() || !SameRecord(ca, cb)) return false;
            } else {
                // A member that is not drawable is entered instead of passed over, so records held
                // inside it are compared too.
                m.StepIn();
            }
        }
        return true;
    };
    switch (type) {
    case kPrimPoint:
        return SxfSamePt(a, b, point_record::kX, point_record::kY) &&
               CellU8(a, point_record::kMark) == CellU8(b, point_record::kMark) &&
               SxfSameAng(a, b, point_record::kRotation);
    case kPrimLine:
        return SxfSamePt(a, b, line_record::kStartX, line_record::kStartY) &&
               SxfSamePt(a, b, line_record::kEndX, line_record::kEndY);
    case kPrimCircle:
        return SxfSamePt(a, b, circle_record::kCenterX, circle_record::kCenterY) &&
               SxfSameLen(a, b, circle_record::kRadius) &&
               CellU8(a, circle_record::kFillFlags) == CellU8(b, circle_record::kFillFlags);
    case kPrimArc:
        return SxfSamePt(a, b, arc_record::kCenterX, arc_record::kCenterY) && SxfSameLen(a, b, arc_record::kRadius) &&
               SxfSameAng(a, b, arc_record::kStartAngle) && SxfSameAng(a, b, arc_record::kEndAngle);
    case kPrimText:
    case kPrimNumText: return SxfSameText(*this, a, b);
    case kPrimBlock:
        return CellU8(a, block_record::kBlockId) == CellU8(b, block_record::kBlockId) &&
               CellU8(a, block_record::kBlockFlag) == CellU8(b, block_record::kBlockFlag) &&
               SxfSameBytes(a, b, block_record::kName, block_record::kName) &&
               SxfSamePt(a, b, block_record::kBaseX, block_record::kBaseY) &&
               SxfSamePt(a, b, block_record::kScaleX, block_record::kScaleY) &&
               SxfSameAng(a, b, block_record::kRotation);
    case kPrimEllipse:
    case kPrimEArc: {
        using namespace ellipse_record;
        if (!(SxfSamePt(a, b, kCenterX, kCenterY) && SxfSamePt(a, b, kRadiusX, kRadiusY) &&
              SxfSameAng(a, b, kRotation)))
            return false;
        // Both types share centre, radii and rotation. A full ellipse is then told apart by its
        // fill flags, an elliptical arc by its end angles.
        if (type == kPrimEllipse) return CellU8(a, kFillFlags) == CellU8(b, kFillFlags);
        return SxfSameAng(a, b, kStartAngle) && SxfSameAng(a, b, kEndAngle);
    }
    // The fields of the head come first in the chain, so the members are walked only when the
    // heads agree.
    case kPrimPolyline:
        return CellU8(a, polyline_record::kKind) == CellU8(b, polyline_record::kKind) &&
               CellU8(a, polyline_record::kFlags) == CellU8(b, polyline_record::kFlags) &&
               CellU8(a, polyline_record::kFillIndex) == CellU8(b, polyline_record::kFillIndex) &&
               CellU8(a, polyline_record::kFillTp) == CellU8(b, polyline_record::kFillTp) && subRecords();
    // The hatch number counts only as zero or not zero: 3 and 7 agree, 0 and 3 do not. The hole
    // count has to be equal.
    case kPrimExtPoly:
        return CellU8(a, extpoly_record::kKind) == CellU8(b, extpoly_record::kKind) &&
               CellU8(a, extpoly_record::kFlags) == CellU8(b, extpoly_record::kFlags) &&
               CellU8(a, extpoly_record::kFillIndex) == CellU8(b, extpoly_record::kFillIndex) &&
               CellU8(a, extpoly_record::kFillTp) == CellU8(b, extpoly_record::kFillTp) &&
               ((CellU16(a, extpoly_record::kHatchNo) == 0) == (CellU16(b, extpoly_record::kHatchNo) == 0)) &&
               CellU16(a, extpoly_record::kHoles) == CellU16(b, extpoly_record::kHoles) && subRecords();
    case kPrimDimension: {
        // The codes from kKind to kTextCode are compared as one run of bytes, while the text
        // offset is a double and gets the length tolerance.
        if (!SxfSameBytes(a, b, dimension_record::kKind, dimension_record::kTextCode) ||
            !SxfSameLen(a, b, dimension_record::kTextOffset))
            return false;
        // Bit 0x80 tells which of the two kinds of arrow cell is in use; the arrow case below
        // depends on it.
        const bool paper = (CellU8(a, dimension_record::kFlags) & 0x80) != 0;
        for (auto& cell : WalkContinuation(a, n).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* ca = cell.rec;
            const Cgyz* cb = b + cell.at;
            const int t = PrimType(ca);
            if (t != PrimType(cb)) return false;
            bool same = true;
            switch (t) {
            case kKindDimLine: {
                using namespace dimension_line_cell;
                same = SxfSamePt(ca, cb, kX1, kY1) && SxfSamePt(ca, cb, kOver1, kOver2);
                break;
            }
            case kKindDimArc: {
                using namespace dimension_arc_cell;
                same = SxfSamePt(ca, cb, kCenterX, kCenterY) && SxfSameLen(ca, cb, kRadius) &&
                       SxfSameAng(ca, cb, kStartAngle) && SxfSameAng(ca, cb, kEndAngle);
                break;
            }
            case kKindDimExt: {
                using namespace dimension_ext_cell;
                same = SxfSamePt(ca, cb, kX, kY) && SxfSamePt(ca, cb, kGap, kExtend);
                break;
            }
            // With paper set the kKindDimArrowD cells are compared, without it the kKindDimArrow
            // cells. The other kind leaves same at true, so a difference in sizes that are not in
            // use does not part two dimensions.
            case kKindDimArrow:
            case kKindDimArrowD: {
                using namespace dimension_arrow_cell;
                // The arrow sizes in use: on paper or in the drawing.
                if (paper == (t == kKindDimArrowD))
                    same = SxfSamePt(ca, cb, kWidth1, kLength1) && SxfSamePt(ca, cb, kWidth2, kLength2);
                break;
            }
            case kPrimText:
            case kPrimNumText:
                // A text whose cells run beyond the dimension cannot be compared whole, so the
                // dimensions count as different.
                if (cell.past()) return false;
                same = SameRecord(ca, cb);
                break;
            default: break;
            }
            if (!same) return false;
        }
        return true;
    }
    case kPrimLeader: {
        namespace lr = leader_record;
        if (!SxfSameBytes(a, b, lr::kKind, lr::kTextAttr)) return false;
        // The flag bit of a picks the pair of arrow sizes to compare. That b has the same bit
        // depends on the flags lying in the byte range compared just before.
        if ((CellU8(a, lr::kFlags) & 0x80) ? !SxfSamePt(a, b, lr::kPaperLength, lr::kPaperWidth)
                                           : !SxfSamePt(a, b, lr::kLength, lr::kWidth))
            return false;
        for (auto& cell : WalkContinuation(a, n).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* ca = cell.rec;
            const Cgyz* cb = b + cell.at;
            const int t = PrimType(ca);
            if (t != PrimType(cb)) return false;
            bool same = true;
            if (t == kKindLeaderLine) {
                using namespace leader_line_cell;
                same = SxfSamePt(ca, cb, kX1, kY1) && SxfSamePt(ca, cb, kX2, kY2);
            } else if (t == kKindLeaderRect || t == kKindLeaderEllipse) {
                using namespace leader_frame_cell;
                same = SxfSamePt(ca, cb, kX, kY) && SxfSamePt(ca, cb, kWidth, kHeight) && SxfSameAng(ca, cb, kRotation);
            }
            else if (t == kPrimText || t == kPrimNumText) {
                if (cell.past()) return false;
                same = SameRecord(ca, cb);
            }
            if (!same) return false;
        }
        return true;
    }
    case kPrimPackage: return CellU8(a, package_record::kKind) != 0 || subRecords();
    default: return true;
    }
}

// The order of the two blocks does not matter for the name and count tests, and one cell count n
// then serves for both. True means that one figure can stand for both definitions.
bool CStepDoc::SameBlock(const BlockDefinition& a, const BlockDefinition& b)
{
    if (a.Name() != b.Name() || a.Used() != b.Used()) return false;
    const int n = a.Used();
    // A used count larger than either block's storage, as a damaged file may give, is refused
    // before a cell is read.
    if (n < 0 || n > a.Capacity() || n > b.Capacity()) return false;
    // Two empty blocks of one name are the same, and testing n first keeps memcmp away from blocks
    // without records.
    if (n == 0 || std::memcmp(a.Records(), b.Records(), static_cast<std::size_t>(n) * sizeof(Cgyz)) == 0) return true;
    // The step is one cell, not one record, so continuation cells have their types compared and
    // drawable members are met again on their own.
    for (int k = 0; k < n; ++k) {
        const Cgyz* ca = a.Records() + k;
        const Cgyz* cb = b.Records() + k;
        if (PrimType(ca) != PrimType(cb)) return false;
        if (PrimIsDrawable(ca)) {
            // A record must end within the used cells: at k = 5 with 3 cells and n = 7 it would
            // reach 8, and the blocks count as different. Testing a is enough, because SameRecord
            // first asks for the same cell count in b.
            if (k + sxf_write::Cells(ca) > n || !SameRecord(ca, cb)) return false;
        }
    }
    return true;
}
