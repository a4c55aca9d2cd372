// The dimension conversion: a dimension of any kind as one engine dimension
// record built from its definition points and dimension variables (its
// value formatted by the engine, its text where the drawing moved it), or
// with "bDimBlock" as the plain records of the block the drawing made of
// it; "nDimExplode" replaces the record by its expansion.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/dimensions/dimension_builder.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dim_variables.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/ocs_matrix.h"
#include "engine/exchange/od_error.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/records/dimension_text.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/records/record_layouts.h"

namespace {

constexpr double kDimEncPi = 3.14159265358979323846;

struct DimEncPoint {
    double x = 0, y = 0;
};

DimEncPoint dimenc_pt(const OdDbEntity* e, int code)
{
    const OdGePoint3d p = e->point(code);
    return {p.x, p.y};
}

// The name ConvertBlocks gave the dimension's block.
bool dimenc_block_name(const OdDbDimension* e, std::string* name)
{
    const auto* table = kitCast<OdDbSymbolTable>(e->database()->getBlockTableId().openObject());
    if (!table) return false;
    OdDbObject* o = table->getAt(e->dimBlockName()).openObject();
    if (!o) return false;
    const auto* record = kitCast<OdDbBlockTableRecord>(o);
    if (!record) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    const OdDbBlockBegin* begin = record->blockBegin();
    if ((record->integer(70) & 1) || (begin && (begin->integer(70) & 1))) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "anmb%llX", static_cast<unsigned long long>(record->handle()));
        *name = buf;
    } else {
        *name = kitCp932(record->getName());
    }
    return true;
}

bool dimenc_is_layout_block(const OdDbDimension* e)
{
    const auto* table = kitCast<OdDbSymbolTable>(e->database()->getBlockTableId().openObject());
    if (!table) return false;
    const auto* record = kitCast<OdDbBlockTableRecord>(table->getAt(e->dimBlockName()).openObject());
    return record && record->isLayout();
}

void dimenc_document_attribute(CDwgRead* r)
{
    CurrentAttribute& a = r->pDocument->m_CurAttr;
    a.layer = static_cast<uint16_t>(r->curLayer);
    a.color = static_cast<uint16_t>(r->curColor);
    a.ltype = static_cast<uint8_t>(r->curLineType);
    a.width = static_cast<uint8_t>(r->curWidth);
    a.group = static_cast<uint16_t>(r->curGroup);
}

void dimenc_colour(CDwgRead* r, int64_t index)
{
    if (index >= 1 && index <= 255 && index < static_cast<int64_t>(r->pColors.size()))
        r->curColor = r->pColors[static_cast<size_t>(index)].engineColor;
}

// The dimension's block as plain records (the block route).
int dimenc_as_block(CTovwinDoc* doc, CDwgRead* r, OdDbDimension* e, Cgyz** cells, int* capacity)
{
    ++r->nCurrentGroup;
    const OdGeVector3d nv = e->normal();
    double normal[3] = {nv.x, nv.y, nv.z}, m[3][3];
    const int cls = BuildOcsMatrix(normal, m);
    r->SetOcsMatrix(&m[0][0]);
    std::string name;
    if (!dimenc_block_name(e, &name)) return 0;
    Cgyz* out = *cells;
    std::memset(out, 0, 2 * sizeof(Cgyz));
    r->ApplyEntityAttributes(out, e);
    SetCellU8(out, kCellType, kPrimBlock);
    SetCellU16(out, kCellCount, 2);
    doc->SetRecordLongName(out, name.c_str());
    SetCellU8(out + 1, kCellType, kKindContinue);
    const OdGePoint3d p = e->point(12);
    SetCellF64(out, block_record::kBaseX, p.x - r->basePoint[0]);
    SetCellF64(out, block_record::kBaseY, p.y - r->basePoint[1]);
    SetCellF64(out, block_record::kBaseZ, p.z - r->basePoint[2]);
    SetCellF64(out, block_record::kScaleX, 1);
    SetCellF64(out, block_record::kScaleY, cls == 1 ? -1 : 1);
    SetCellF64(out, block_record::kRotation, cls == 1 ? 180 : 0);
    RecordArea x = doc->ExpandBlockReference(out);
    if (!x) {
        std::memset(out, 0, 2 * sizeof(Cgyz));
        return 0;
    }
    const int n = PrimCellCount(x.data()) > 1 ? std::min(PrimCellCount(x.data()), x.count()) : x.count();
    if (n <= 1) {
        std::memset(out, 0, 2 * sizeof(Cgyz));
        return 0;
    }
    if (n + 10 > *capacity && !DwgGrowWorkArray(cells, capacity, n + 10)) return 2;
    Cgyz* head = x.data();
    SetCellU8(head, package_record::kKind, 0);
    for (int k = 1; k < n; k += PrimCellCount(head + k))
        if (CellU8(head + k, kCellType) == kPrimPackage && CellU8(head + k, package_record::kKind) == 0) {
            SetCellU8(head + k, kCellType, kPrimDeleted);
            SetCellU16(head + k, kCellCount, 1);
        }
    const int colour = CellU8(*cells, kCellColor) == 0 ? 256 : CellU8(*cells, kCellColor);
    PrimArrayResolveByBlock(head + 1, n - 1, colour, CellU8(*cells, kCellLineType), 1);
    std::memset(*cells, 0, 2 * sizeof(Cgyz));
    std::memcpy(*cells, head + 1, static_cast<size_t>(n - 1) * sizeof(Cgyz));
    ++r->nCurrentGroup;
    return n - 1;
}

}  // namespace

int CDwgRead::NextDimensionId()
{
    // The identifiers in use are looked up once per document; later
    // dimensions count on from there (a scan per dimension would make a
    // drawing of many dimensions slow to open).
    if (dimIdDocument_ != pDocument) {
        std::vector<uint8_t> bits(8192);
        pDocument->CollectDimIds(bits.data());
        nextDimId_ = 1;
        for (int k = 65535; k >= 1; --k)
            if (bits[static_cast<size_t>(k) >> 3] & (1u << (k & 7))) {
                nextDimId_ = k + 1;
                break;
            }
        dimIdDocument_ = pDocument;
    }
    // Past the last identifier: 0 lets the document find a free one.
    if (nextDimId_ > 65535) return 0;
    return nextDimId_++;
}

int DwgDimensionTextPlacementCode(int dimtad, double dimtvp, int dimjust, double h, double* offset)
{
    int code;
    *offset = 0;
    if (dimtad != 0) {
        code = 0x30;
    } else if (dimtvp == 0) {
        code = 0x20;
    } else {
        code = 0x30;
        *offset = (dimtvp - 0.5) * h;
    }
    if (dimjust == 1 || dimjust == 3) code += 2;
    else if (dimjust == 2 || dimjust == 4) code += 4;
    else code += 3;
    return code;
}

void OdDbDimension_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDbDimension>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    CDwgRead* r = pConverter;
    CTovwinDoc* doc = pDocument;
    if (r->bDimBlock) {
        *count = dimenc_as_block(doc, r, e, cells, capacity);
        return;
    }
    using namespace dim_var;
    // 1. The plane.
    const OdGeVector3d nv = e->normal();
    double normal[3] = {nv.x, nv.y, nv.z}, m[3][3];
    const int cls = BuildOcsMatrix(normal, m);
    r->SetOcsMatrix(&m[0][0]);
    // 2. The variables.
    double scale = DwgDimReal(e, kScale, 1);
    if (scale == 0 || !std::isfinite(scale)) scale = 1;
    double lfac = DwgDimReal(e, kLinearFactor, 1);
    if (lfac == 0 || !std::isfinite(lfac)) lfac = 1;
    else if (lfac < 0) lfac = dimenc_is_layout_block(e) ? -lfac : 1;
    const double exe = DwgDimReal(e, kExtExtend, 0.18) * scale, exo = DwgDimReal(e, kExtOffset, 0.0625) * scale;
    const double asz = DwgDimReal(e, kArrowSize, 0.18);
    const double txt = DwgDimReal(e, kTextHeight, 0.18);
    const int tad = static_cast<int>(DwgDimInteger(e, kTextAbove, 0));
    const double tvp = DwgDimReal(e, kTextVertical, 0);
    const double gap = DwgDimReal(e, kGap, 0.09);
    const int just = static_cast<int>(DwgDimInteger(e, kTextJustify, 0));
    const int tmove = static_cast<int>(DwgDimInteger(e, kTextMove, 0));
    const int tih = static_cast<int>(DwgDimInteger(e, kTextInsideH, 1));
    const int toh = static_cast<int>(DwgDimInteger(e, kTextOutsideH, 1));
    const bool userPosition = (e->integer(70) & 128) != 0;
    // 3. Arrowheads.
    int arrow1 = 7, arrow2 = 7;
    double w1 = 1.0 / 3, l1 = 1, w2 = 1.0 / 3, l2 = 1;
    if (DwgDimInteger(e, kSeparateArrows, 0) != 0) {
        const std::string b1 = DwgDimBlockName(e, kBlock1), b2 = DwgDimBlockName(e, kBlock2);
        if (!b1.empty()) arrow1 = r->LookupArrowhead(b1, &w1, &l1);
        if (!b2.empty()) arrow2 = r->LookupArrowhead(b2, &w2, &l2);
    } else {
        const std::string b = DwgDimBlockName(e, kBlock);
        if (!b.empty()) {
            arrow1 = arrow2 = r->LookupArrowhead(b, &w1, &l1);
            w2 = w1, l2 = l1;
        }
    }
    // 4. Moved text.
    const bool moved = userPosition || tmove != 0;
    // 5. Kind and points.
    DimensionBuilderValues v;
    DimEncPoint A, B, C, D, E;
    int kind = 1;
    int extFlags = 0;
    if (kitCast<OdDbAlignedDimension>(e)) {
        kind = 1;
        C = dimenc_pt(e, 13), D = dimenc_pt(e, 14), B = dimenc_pt(e, 10);
        A = {B.x - D.x + C.x, B.y - D.y + C.y};
    } else if (kitCast<OdDbRotatedDimension>(e)) {
        kind = 2;
        C = dimenc_pt(e, 13), D = dimenc_pt(e, 14), B = dimenc_pt(e, 10);
        double rot = e->real(50) / 180.0 * kDimEncPi;
        if (cls == 1) rot = kDimEncPi - rot;
        const double dx = std::cos(rot), dy = std::sin(rot);
        const DimEncPoint line = B;
        if (r->bDimensionSwitch) {
            double x, y;
            if (IntersectLines2D(line.x, line.y, line.x + dx, line.y + dy, C.x, C.y, C.x - dy, C.y + dx, &x, &y, 0, 0))
                A = {x, y};
            if (IntersectLines2D(line.x, line.y, line.x + dx, line.y + dy, D.x, D.y, D.x - dy, D.y + dx, &x, &y, 0, 0))
                B = {x, y};
        } else {
            double x, y;
            if (B.x == D.x && B.y == D.y) {
                if (PerpendicularFoot2D(C.x, C.y, line.x, line.y, line.x + dx, line.y + dy, &x, &y)) A = {x, y};
            } else if (IntersectLines2D(line.x, line.y, line.x + dx, line.y + dy, C.x, C.y, C.x + B.x - D.x,
                                        C.y + B.y - D.y, &x, &y, 0, 0)) {
                A = {x, y};
            }
        }
    } else if (kitCast<OdDb2LineAngularDimension>(e)) {
        kind = 3;
        double line1[4] = {e->point(13).x, e->point(13).y, e->point(14).x, e->point(14).y};
        double line2[4] = {e->point(15).x, e->point(15).y, e->point(10).x, e->point(10).y};
        double x, y;
        if (!IntersectLines2D(line1[0], line1[1], line1[2], line1[3], line2[0], line2[1], line2[2], line2[3], &x, &y,
                              0, 0))
            return;
        E = {x, y};
        const DimEncPoint arc = dimenc_pt(e, 16);
        double sx, sy, ex, ey;
        if (!r->OrderAngularRays(E.x, E.y, arc.x, arc.y, line1, line2, &sx, &sy, &ex, &ey)) return;
        A = {sx, sy}, B = {ex, ey};
        C = {line1[0], line1[1]}, D = {line2[0], line2[1]};
        auto rule = [&](const double* ln, const DimEncPoint& P, DimEncPoint& X, int flag) {
            const double tp = ProjectParamOnLine2D(P.x, P.y, ln[0], ln[1], ln[2], ln[3]);
            const double te = ProjectParamOnLine2D(E.x, E.y, ln[0], ln[1], ln[2], ln[3]);
            if (tp < 0) {
                if (te < 0) X = E;
            } else if (tp > 1) {
                X = te > 1 ? E : DimEncPoint{ln[2], ln[3]};
            } else {
                extFlags |= flag;
            }
        };
        rule(line1, A, C, dimension_flags::kNoExt1);
        rule(line2, B, D, dimension_flags::kNoExt2);
    } else if (kitCast<OdDb3PointAngularDimension>(e)) {
        kind = 3;
        E = dimenc_pt(e, 15), C = dimenc_pt(e, 13), D = dimenc_pt(e, 14);
        const DimEncPoint arc = dimenc_pt(e, 10);
        if (!r->OrderArcPoints(E.x, E.y, arc.x, arc.y, &C.x, &C.y, &D.x, &D.y, &A.x, &A.y, &B.x, &B.y)) return;
    } else if (kitCast<OdDbRadialDimension>(e)) {
        kind = 4;
        B = dimenc_pt(e, 10), A = dimenc_pt(e, 15);
    } else if (kitCast<OdDbDiametricDimension>(e)) {
        kind = 5;
        B = dimenc_pt(e, 15), A = dimenc_pt(e, 10);
    } else if (kitCast<OdDbOrdinateDimension>(e)) {
        kind = 7;
    }
    // 6.-7. The text style and the text's height.
    TEXT_STYLE s;
    doc->GetCurrentTextStyle(&s);
    double slant = 0, styleWidth = 1, fixedSize = 0;
    int entry = -1;
    if (OdDbObject* o = DwgDimObject(e, kTextStyle)) {
        const auto* st = kitCast<OdDbTextStyleTableRecord>(o);
        if (!st) throw OdError(eNotThatKindOfClass, "Not that kind of class");
        slant = st->real(50) / kDimEncPi * 180.0;
        fixedSize = st->real(40);
        entry = r->FindTextStyle(kitCp932(st->getName()));
    }
    if (entry >= 0) {
        const DwgReadTextStyle& st = r->pTextStyles[static_cast<size_t>(entry)];
        styleWidth = st.widthFactor;
        if (st.bVectorFont) {
            SetFixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes, "");
            s.bytes[text_style::kFontType] = 0;
        } else {
            SetFixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes, st.face);
            s.bytes[text_style::kFontType] = 1;
            s.bytes[text_style::kCharSet] = static_cast<uint8_t>(st.charSet);
            s.bytes[text_style::kCharSet + 1] = static_cast<uint8_t>(st.pitchAndFamily);
            s.bytes[text_style::kCharSet + 2] = static_cast<uint8_t>(st.italic ? 1 : 0);
            s.bytes[text_style::kCharSet + 3] = static_cast<uint8_t>(st.bold ? 1 : 0);
        }
    }
    if (r->bAllHankaku) s.bytes[text_style::kTextFlag] |= 0x10;
    if (r->bTextProportional) s.bytes[text_style::kTextFlag] |= 0x20;
    double h = fixedSize > 0 ? fixedSize : txt * scale;
    const double offset = gap * scale;
    // 8. Placement code.
    double vertical = 0;
    const int placement = DwgDimensionTextPlacementCode(tad, tvp, just, h, &vertical);
    // 9. Value and default text point.
    double value = 0, tx = (A.x + B.x) / 2, ty = (A.y + B.y) / 2, tangle = 0;
    if (kind == 1 || kind == 2) {
        tangle = VectorAngleDeg(B.x - A.x, B.y - A.y);
        value = std::hypot(B.x - A.x, B.y - A.y) * lfac;
    } else if (kind == 3) {
        value = VectorAngleDeg(B.x - E.x, B.y - E.y) - VectorAngleDeg(A.x - E.x, A.y - E.y);
        NormalizeAngleDeg(&value);
    } else if (kind == 4 || kind == 5) {
        value = std::hypot(B.x - A.x, B.y - A.y) * lfac;
    }
    // 10. A text placed by the drawing.
    int textCode = 1;
    int flags = userPosition ? dimension_flags::kTextPlaced : 0;
    if (userPosition || (r->bUseDimTextPos && moved)) {
        const OdGePoint3d stored = e->point(11);
        bool inside = false;
        double fx, fy;
        if (PerpendicularFoot2D(stored.x, stored.y, A.x, A.y, B.x, B.y, &fx, &fy)) {
            const double t = ProjectParamOnLine2D(stored.x, stored.y, A.x, A.y, B.x, B.y);
            inside = t >= 0 && t <= 1 && std::hypot(stored.x - fx, stored.y - fy) < h / 2;
        }
        double px = 0, py = 0, pa = tangle;
        if (kind == 3) {
            const double rad = std::hypot(A.x - E.x, A.y - E.y);
            doc->DimTextArc(placement, 0, E.x, E.y, rad, VectorAngleDeg(A.x - E.x, A.y - E.y),
                            VectorAngleDeg(B.x - E.x, B.y - E.y), offset, h, &px, &py, &pa);
        } else {
            doc->DimTextLine(placement, 0, A.x, A.y, B.x, B.y, offset, h, &px, &py, &pa);
        }
        tangle = pa;
        const double rot = e->real(53);
        bool rotated = false;
        if (rot != 0) {
            tangle = cls == 1 ? 180.0 - rot : rot;
            NormalizeAngleDeg(&tangle);
            rotated = true;
        } else if ((tih && inside) || (toh && !inside)) {
            tangle = 0;
        }
        tx = stored.x, ty = stored.y;
        if (tmove == 0) textCode = rotated ? 5 : 1;
        else if (tmove == 1) textCode = rotated || !inside ? 5 : 1;
        else textCode = 5;
        flags |= dimension_flags::kTextPlaced;
    }
    // 11. The text and the suppressions.
    const std::string given = kitCp932(e->text(1));
    std::string text;
    if (DwgDimInteger(e, kSuppressLine1, 0)) flags |= dimension_flags::kNoLine;
    if (DwgDimInteger(e, kSuppressExt1, 0)) flags |= dimension_flags::kNoExt1;
    if (DwgDimInteger(e, kSuppressExt2, 0)) flags |= dimension_flags::kNoExt2;
    flags |= extFlags;
    // The style block steering the formatter.
    s.bytes[84] = static_cast<uint8_t>(kind == 3 ? 3 : 1);
    s.bytes[85] = 0;
    s.bytes[92] = static_cast<uint8_t>(static_cast<int8_t>(
        std::clamp<int64_t>(kind == 3 ? DwgDimInteger(e, kAngularDecimals, 0) : DwgDimInteger(e, kDecimals, 4), 0, 8)));
    uint8_t format = 0;
    if (DwgDimInteger(e, kZeros, 0) & 8) format |= 0x01;
    if (DwgDimInteger(e, kLinearUnit, 2) == 6) format |= 0x04;
    s.bytes[88] = format;
    SetTextStyleF64(s, text_style::kHeight, h);
    // 13. The text's width.
    double w = h * styleWidth;
    if (r->nTextWidth == 0) {
        w = 0;
    } else if (r->nTextWidth == 2 && entry >= 0) {
        std::string face(FixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes));
        if (const DwgFontWidth* fw = r->TextFontWidth(entry, face))
            w = MeasureTextWidthFactor(fw, r->TextBigFontWidth(entry), h, styleWidth, 0,
                                       (s.bytes[text_style::kTextFlag] & 0x10) ? 1 : 0, "0");
        else
            w /= r->TextMagFactor;
    } else {
        w /= r->TextMagFactor;
    }
    if (r->bTextHeightFromTable && entry >= 0) {
        const DwgFontWidth* fh = r->TextBigFontWidth(entry);
        if (!fh) fh = r->TextFontWidth(entry, std::string(FixedText(s.bytes + text_style::kFaceName, 32)));
        if (fh) h *= fh->Height;
    }
    SetTextStyleF64(s, text_style::kHeight, h);
    SetTextStyleF64(s, text_style::kWidth, w);
    SetTextStyleF64(s, text_style::kSlant, slant);
    doc->m_TextStyles[0] = s;
    std::string formatted;
    doc->FormatDimensionValue(value, formatted, 0);
    if (!given.empty() && given.find("<>") == std::string::npos) {
        text = CDwgRead::ConvertMTextCodes(given, 1);
        flags |= 0x01;
    } else if (!given.empty() && given != "<>") {
        // The value inside the drawing's own words.
        const size_t at = given.find("<>");
        text = CDwgRead::ConvertMTextCodes(given.substr(0, at), 1) + formatted +
               CDwgRead::ConvertMTextCodes(given.substr(at + 2), 1);
    }
    // 12. Arrow sizes.
    const double as = asz * scale;
    // 14. Attributes.
    r->ApplyEntityAttributes(*cells, e);
    doc->PushAttribute();
    const int64_t clrd = DwgDimInteger(e, kLineColor, 0);
    if (clrd != e->colorIndex() && clrd != 0 && clrd != 256) dimenc_colour(r, clrd);
    dimenc_document_attribute(r);
    // 15. The record.
    v.kind = kind;
    v.flags = flags;
    v.arrow1 = arrow1;
    v.arrow2 = arrow2;
    v.textCode = placement;
    v.x1 = A.x, v.y1 = A.y, v.x2 = B.x, v.y2 = B.y;
    v.ex1 = C.x, v.ey1 = C.y, v.ex2 = D.x, v.ey2 = D.y;
    v.cx = E.x, v.cy = E.y;
    v.gap1 = v.gap2 = exo;
    v.ext1 = v.ext2 = exe;
    v.arrowSizes[0] = as * w1, v.arrowSizes[1] = as * l1, v.arrowSizes[2] = as * w2, v.arrowSizes[3] = as * l2;
    v.head40 = offset;
    v.head48 = vertical;
    v.textX = tx, v.textY = ty, v.textAngle = tangle;
    v.textAlign = textCode;
    v.value = value;
    v.text = text;
    const int room = CTovwinDoc::DimensionRecordRoom(v) + 10;
    if (room > *capacity && !DwgGrowWorkArray(cells, capacity, room)) {
        doc->PopAttribute();
        return;
    }
    v.id = r->NextDimensionId();
    int made = doc->MakeDimension(*cells, *capacity, v);
    if (made > 0) PrimMove(*cells, -r->basePoint[0], -r->basePoint[1], -r->basePoint[2]);
    doc->PopAttribute();
    if (made <= 0) return;
    // 16. Moved text, the text's colour.
    if (moved)
        SetCellU8(*cells, dimension_record::kFlags,
                  static_cast<uint8_t>(CellU8(*cells, dimension_record::kFlags) | dimension_flags::kTextPlaced));
    const int64_t clrt = DwgDimInteger(e, kTextColor, 0);
    if (clrt != clrd && clrt >= 1 && clrt <= 255 && clrt < static_cast<int64_t>(r->pColors.size())) {
        const int colour = r->pColors[static_cast<size_t>(clrt)].engineColor;
        for (int i = 1; i < made; ++i) {
            const int t = CellU8(*cells + i, kCellType);
            if (t == kPrimText || t == kPrimNumText) SetCellU8(*cells + i, kCellColor, static_cast<uint8_t>(colour));
        }
    }
    r->ApplyEntityAttributes(*cells, e);
    // 17. Exploded.
    if (r->nDimExplode == 1 || r->nDimExplode == 2) {
        RecordArea x = doc->ExpandDimension(*cells, 0);
        if (x) {
            const int n = PrimCellCount(x.data()) > 1 ? std::min(PrimCellCount(x.data()), x.count()) : x.count();
            if (n > 1 && (n + 10 <= *capacity || DwgGrowWorkArray(cells, capacity, n + 10))) {
                Cgyz* head = x.data();
                SetCellU8(head, package_record::kKind, 0);
                std::memset(*cells, 0, static_cast<size_t>(made) * sizeof(Cgyz));
                if (r->nDimExplode == 1) {
                    std::memcpy(*cells, head, static_cast<size_t>(n) * sizeof(Cgyz));
                    made = n;
                } else {
                    ++r->nCurrentGroup;
                    for (int i = 1; i < n; ++i)
                        if (CellU8(head + i, kCellType) >= 1 && CellU8(head + i, kCellType) <= 63)
                            SetCellU16(head + i, kCellGroup, static_cast<uint16_t>(r->nCurrentGroup & 0xFFFF));
                    std::memcpy(*cells, head + 1, static_cast<size_t>(n - 1) * sizeof(Cgyz));
                    made = n - 1;
                }
            }
        }
    }
    *count = made;
}
