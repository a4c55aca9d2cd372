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

bool SxfSameLen(double a, double b) { return std::fabs(a - b) < 1.05 * sxf_write::kLengthTolerance; }
bool SxfSameAng(double a, double b) { return std::fabs(a - b) < 1.05 * sxf_write::kAngleTolerance; }
bool SxfSamePt(const Cgyz* a, const Cgyz* b, int off) { return SxfSameLen(sxf_write::D(a, off), sxf_write::D(b, off)) && SxfSameLen(sxf_write::D(a, off + 8), sxf_write::D(b, off + 8)); }
bool SxfSameBytes(const Cgyz* a, const Cgyz* b, int from, int to)
{
    return std::memcmp(CellBytes(a) + from, CellBytes(b) + from, static_cast<std::size_t>(to - from)) == 0;
}

bool SxfSameText(CStepDoc& s, const Cgyz* a, const Cgyz* b)
{
    if (!(SxfSamePt(a, b, 16) && SxfSamePt(a, b, 40) && SxfSameLen(sxf_write::D(a, 56), sxf_write::D(b, 56)) && SxfSameLen(sxf_write::D(a, 88), sxf_write::D(b, 88))))
        return false;
    if (CellU8(a, text_record::kFontType) != CellU8(b, text_record::kFontType) ||
        CellU8(a, text_record::kTateFlag) != CellU8(b, text_record::kTateFlag) ||
        CellU16(a, text_record::kLength) != CellU16(b, text_record::kLength) ||
        CellU16(a, text_record::kGenten) != CellU16(b, text_record::kGenten))
        return false;
    for (int off : {134, 136, 137, 138, 139, 140, 141})
        if (CellU8(a, off) != CellU8(b, off)) return false;
    if (!SxfSameAng(sxf_write::D(a, 144), sxf_write::D(b, 144)) || !SxfSameAng(sxf_write::D(a, 152), sxf_write::D(b, 152))) return false;
    if (!SxfSameBytes(a, b, 160, 192)) return false;
    std::string ta, tb;
    int ba = 0, bb = 0;
    GetTextRecordDisplayString(a, ta, &ba, s.m_pTargetDoc);
    GetTextRecordDisplayString(b, tb, &bb, s.m_pTargetDoc);
    return ta == tb;
}

}  // namespace

bool CStepDoc::SameRecord(const Cgyz* a, const Cgyz* b)
{
    // Packages nested deeper than any drawing holds count as different.
    static thread_local int depth = 0;
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } guard(depth);
    if (depth > 200) return false;
    const int type = PrimType(a);
    const int n = sxf_write::Cells(a);
    if (type != PrimType(b) || n != sxf_write::Cells(b)) return false;
    if (std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(Cgyz)) == 0) return true;
    if (CellU8(a, kCellLayerWord) != CellU8(b, kCellLayerWord) || CellU8(a, kCellColor) != CellU8(b, kCellColor) ||
        CellU8(a, kCellLineType) != CellU8(b, kCellLineType) || CellU8(a, kCellWidth) != CellU8(b, kCellWidth))
        return false;
    auto subRecords = [&]() {
        for (auto& m : WalkMembers(a, n).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* ca = m.rec;
            const Cgyz* cb = b + m.at;
            if (PrimType(ca) != PrimType(cb)) return false;
            if (PrimIsDrawable(ca)) {
                if (m.past() || !SameRecord(ca, cb)) return false;
            } else {
                m.StepIn();
            }
        }
        return true;
    };
    switch (type) {
    case kPrimPoint:
        return SxfSamePt(a, b, 16) && CellU8(a, point_record::kMark) == CellU8(b, point_record::kMark) &&
               SxfSameAng(sxf_write::D(a, 40), sxf_write::D(b, 40));
    case kPrimLine: return SxfSamePt(a, b, 16) && SxfSamePt(a, b, 32);
    case kPrimCircle:
        return SxfSamePt(a, b, 16) && SxfSameLen(sxf_write::D(a, 80), sxf_write::D(b, 80)) &&
               CellU8(a, circle_record::kFillFlags) == CellU8(b, circle_record::kFillFlags);
    case kPrimArc:
        return SxfSamePt(a, b, 16) && SxfSameLen(sxf_write::D(a, 80), sxf_write::D(b, 80)) && SxfSameAng(sxf_write::D(a, 88), sxf_write::D(b, 88)) &&
               SxfSameAng(sxf_write::D(a, 96), sxf_write::D(b, 96));
    case kPrimText:
    case kPrimNumText: return SxfSameText(*this, a, b);
    case kPrimBlock:
        return CellU8(a, block_record::kBlockId) == CellU8(b, block_record::kBlockId) &&
               CellU8(a, block_record::kBlockFlag) == CellU8(b, block_record::kBlockFlag) &&
               SxfSameBytes(a, b, 32, 64) && SxfSamePt(a, b, 80) && SxfSamePt(a, b, 104) &&
               SxfSameAng(sxf_write::D(a, 120), sxf_write::D(b, 120));
    case kPrimEllipse:
        return SxfSamePt(a, b, 16) && SxfSamePt(a, b, 32) && SxfSameAng(sxf_write::D(a, 80), sxf_write::D(b, 80)) &&
               CellU8(a, ellipse_record::kFillFlags) == CellU8(b, ellipse_record::kFillFlags);
    case kPrimEArc:
        return SxfSamePt(a, b, 16) && SxfSamePt(a, b, 32) && SxfSameAng(sxf_write::D(a, 80), sxf_write::D(b, 80)) &&
               SxfSameAng(sxf_write::D(a, 88), sxf_write::D(b, 88)) && SxfSameAng(sxf_write::D(a, 96), sxf_write::D(b, 96));
    case kPrimPolyline:
        return CellU8(a, polyline_record::kKind) == CellU8(b, polyline_record::kKind) &&
               CellU8(a, polyline_record::kFlags) == CellU8(b, polyline_record::kFlags) &&
               CellU8(a, polyline_record::kFillIndex) == CellU8(b, polyline_record::kFillIndex) &&
               CellU8(a, polyline_record::kFillTp) == CellU8(b, polyline_record::kFillTp) && subRecords();
    case kPrimExtPoly:
        return CellU8(a, extpoly_record::kKind) == CellU8(b, extpoly_record::kKind) &&
               CellU8(a, extpoly_record::kFlags) == CellU8(b, extpoly_record::kFlags) &&
               CellU8(a, extpoly_record::kFillIndex) == CellU8(b, extpoly_record::kFillIndex) &&
               CellU8(a, extpoly_record::kFillTp) == CellU8(b, extpoly_record::kFillTp) &&
               ((CellU16(a, extpoly_record::kHatchNo) == 0) == (CellU16(b, extpoly_record::kHatchNo) == 0)) &&
               CellU16(a, extpoly_record::kHoles) == CellU16(b, extpoly_record::kHoles) && subRecords();
    case kPrimDimension: {
        if (!SxfSameBytes(a, b, 16, 24) || !SxfSameLen(sxf_write::D(a, 40), sxf_write::D(b, 40))) return false;
        const bool paper = (CellU8(a, dimension_record::kFlags) & 0x80) != 0;
        for (auto& cell : WalkContinuation(a, n).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* ca = cell.rec;
            const Cgyz* cb = b + cell.at;
            const int t = PrimType(ca);
            if (t != PrimType(cb)) return false;
            bool same = true;
            switch (t) {
            case 65: same = SxfSamePt(ca, cb, 16) && SxfSamePt(ca, cb, 48); break;
            case 66: same = SxfSamePt(ca, cb, 16) && SxfSameLen(sxf_write::D(ca, 32), sxf_write::D(cb, 32)) && SxfSameAng(sxf_write::D(ca, 40), sxf_write::D(cb, 40)) && SxfSameAng(sxf_write::D(ca, 48), sxf_write::D(cb, 48)); break;
            case 67: same = SxfSamePt(ca, cb, 16) && SxfSamePt(ca, cb, 32); break;
            case 68: same = paper || (SxfSamePt(ca, cb, 16) && SxfSamePt(ca, cb, 32)); break;
            case 80: same = !paper || (SxfSamePt(ca, cb, 16) && SxfSamePt(ca, cb, 32)); break;
            case kPrimText:
            case kPrimNumText:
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
        if (!SxfSameBytes(a, b, 16, 22)) return false;
        if ((CellU8(a, leader_record::kFlags) & 0x80) ? !SxfSamePt(a, b, 32) : !SxfSamePt(a, b, 48)) return false;
        for (auto& cell : WalkContinuation(a, n).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* ca = cell.rec;
            const Cgyz* cb = b + cell.at;
            const int t = PrimType(ca);
            if (t != PrimType(cb)) return false;
            bool same = true;
            if (t == 70) same = SxfSamePt(ca, cb, 16) && SxfSamePt(ca, cb, 32);
            else if (t == 71 || t == 72) same = SxfSamePt(ca, cb, 16) && SxfSamePt(ca, cb, 32) && SxfSameAng(sxf_write::D(ca, 48), sxf_write::D(cb, 48));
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

bool CStepDoc::SameBlock(const BlockDefinition& a, const BlockDefinition& b)
{
    if (a.Name() != b.Name() || a.Used() != b.Used()) return false;
    const int n = a.Used();
    if (n < 0 || n > a.Capacity() || n > b.Capacity()) return false;
    if (n == 0 || std::memcmp(a.Records(), b.Records(), static_cast<std::size_t>(n) * sizeof(Cgyz)) == 0) return true;
    for (int k = 0; k < n; ++k) {
        const Cgyz* ca = a.Records() + k;
        const Cgyz* cb = b.Records() + k;
        if (PrimType(ca) != PrimType(cb)) return false;
        if (PrimIsDrawable(ca)) {
            if (k + sxf_write::Cells(ca) > n || !SameRecord(ca, cb)) return false;
        }
    }
    return true;
}
