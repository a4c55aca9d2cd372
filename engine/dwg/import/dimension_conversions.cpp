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
#include "engine/dwg/common/dimension_points.h"
#include "engine/dwg/common/shape_font_spec.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/kit_derived_kinds.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/ocs_matrix.h"
#include "engine/exchange/od_error.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/records/dimension_text.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/records/layouts/record_layouts.h"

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
    // What the block draws by block has the dimension's colour and line
    // type from the expansion.
    DwgDeletePlainPackages(head, n);
    std::memset(*cells, 0, 2 * sizeof(Cgyz));
    std::memcpy(*cells, head + 1, static_cast<size_t>(n - 1) * sizeof(Cgyz));
    ++r->nCurrentGroup;
    return n - 1;
}

}  // namespace

int CDwgRead::NextDimensionId()
{
    // Model space made into a thin definition takes its dimensions only for
    // what they leave beside their cells, and the definition goes with the
    // purge after the open: they spend no identifier, so that each
    // dimension of the drawing takes one.
    if (bThinDefinition_) return -1;
    // The identifiers in use are looked up once per document; later
    // dimensions count on from there (a scan per dimension would make a
    // drawing of many dimensions slow to open).
    if (dimIdDocument_ != pDocument) {
        dimIdsInUse_.assign(8192, 0);
        pDocument->CollectDimIds(dimIdsInUse_.data());
        nextDimId_ = 1;
        for (int k = 65535; k >= 1; --k)
            if (dimIdsInUse_[static_cast<size_t>(k) >> 3] & (1u << (k & 7))) {
                nextDimId_ = k + 1;
                break;
            }
        dimIdsBelow_ = nextDimId_;
        nextFreeDimId_ = 1;
        dimIdDocument_ = pDocument;
    }
    if (nextDimId_ <= 65535) return nextDimId_++;
    // Past the last identifier: those the drawing left free below the ones
    // it held, in turn; then none.  A dimension without an identifier keeps
    // its text in its own record: only a text taken apart from it has
    // nothing left to find its lines by.
    for (; nextFreeDimId_ < dimIdsBelow_; ++nextFreeDimId_)
        if (!(dimIdsInUse_[static_cast<size_t>(nextFreeDimId_) >> 3] & (1u << (nextFreeDimId_ & 7))))
            return nextFreeDimId_++;
    return -1;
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

namespace {

// The dimension variables the record is built from (lengths scaled).
struct DimEncVars {
    double scale = 1, lfac = 1, exe = 0, exo = 0, asz = 0, txt = 0, tvp = 0, gap = 0;
    int tad = 0, just = 0, tmove = 0, tih = 1, toh = 1;
    bool userPosition = false;
};

DimEncVars dimenc_vars(OdDbDimension* e)
{
    using namespace dim_var;
    DimEncVars d;
    d.scale = DwgDimReal(e, kScale, 1);
    if (d.scale == 0 || !std::isfinite(d.scale)) d.scale = 1;
    // A file without dimension styles (R10) keeps the drawing's in its header.
    d.lfac = DwgDimRealOrHeader(e, kLinearFactor, "$DIMLFAC", 1);
    if (d.lfac == 0 || !std::isfinite(d.lfac)) d.lfac = 1;
    else if (d.lfac < 0) d.lfac = dimenc_is_layout_block(e) ? -d.lfac : 1;
    d.exe = DwgDimReal(e, kExtExtend, 0.18) * d.scale, d.exo = DwgDimReal(e, kExtOffset, 0.0625) * d.scale;
    d.asz = DwgDimReal(e, kArrowSize, 0.18);
    d.txt = DwgDimRealOrHeader(e, kTextHeight, "$DIMTXT", 0.18);
    d.tad = static_cast<int>(DwgDimInteger(e, kTextAbove, 0));
    d.tvp = DwgDimReal(e, kTextVertical, 0);
    d.gap = DwgDimReal(e, kGap, 0.09);
    d.just = static_cast<int>(DwgDimInteger(e, kTextJustify, 0));
    d.tmove = static_cast<int>(DwgDimInteger(e, kTextMove, 0));
    d.tih = static_cast<int>(DwgDimInteger(e, kTextInsideH, 1));
    d.toh = static_cast<int>(DwgDimInteger(e, kTextOutsideH, 1));
    d.userPosition = (e->integer(70) & 128) != 0;
    return d;
}

// The arrowheads: their kinds and their width and length factors.
struct DimEncArrows {
    int arrow1 = 7, arrow2 = 7;
    double w1 = 1.0 / 3, l1 = 1, w2 = 1.0 / 3, l2 = 1;
};

DimEncArrows dimenc_arrows(CDwgRead* r, OdDbDimension* e)
{
    using namespace dim_var;
    DimEncArrows a;
    if (DwgDimInteger(e, kSeparateArrows, 0) != 0) {
        const std::string b1 = DwgDimBlockName(e, kBlock1), b2 = DwgDimBlockName(e, kBlock2);
        if (!b1.empty()) a.arrow1 = r->LookupArrowhead(b1, &a.w1, &a.l1);
        if (!b2.empty()) a.arrow2 = r->LookupArrowhead(b2, &a.w2, &a.l2);
    } else {
        const std::string b = DwgDimBlockName(e, kBlock);
        if (!b.empty()) {
            a.arrow1 = a.arrow2 = r->LookupArrowhead(b, &a.w1, &a.l1);
            a.w2 = a.w1, a.l2 = a.l1;
        }
    }
    return a;
}

// The kind of the engine's dimension and its points: the dimension line
// A-B, the extension line feet C and D, the centre E of an angle.
struct DimEncShape {
    int kind = 1;
    int extFlags = 0;
    DimEncPoint A, B, C, D, E;
    bool ordinateX = false;  // an ordinate measuring along x
    int angularForm = 0;     // an angle's DIMENSION type: 2 two lines, 5 three points
};

void dimenc_rotated_points(CDwgRead* r, OdDbDimension* e, int cls, DimEncShape* s)
{
    DimEncPoint &A = s->A, &B = s->B, &C = s->C, &D = s->D;
    C = dimenc_pt(e, 13), D = dimenc_pt(e, 14), B = dimenc_pt(e, 10);
    double rot = e->real(50) / 180.0 * kDimEncPi;
    if (cls == 1) rot = kDimEncPi - rot;
    const double dx = std::cos(rot), dy = std::sin(rot);
    const DimEncPoint line = B;
    double x, y;
    if (r->bDimensionSwitch) {
        if (IntersectLines2D(line.x, line.y, line.x + dx, line.y + dy, C.x, C.y, C.x - dy, C.y + dx, &x, &y, 0, 0))
            A = {x, y};
        if (IntersectLines2D(line.x, line.y, line.x + dx, line.y + dy, D.x, D.y, D.x - dy, D.y + dx, &x, &y, 0, 0))
            B = {x, y};
    } else if (B.x == D.x && B.y == D.y) {
        if (PerpendicularFoot2D(C.x, C.y, line.x, line.y, line.x + dx, line.y + dy, &x, &y)) A = {x, y};
    } else if (IntersectLines2D(line.x, line.y, line.x + dx, line.y + dy, C.x, C.y, C.x + B.x - D.x, C.y + B.y - D.y,
                                &x, &y, 0, 0)) {
        A = {x, y};
    }
}

DimEncPoint dimenc_from(const DwgDimPoint& p) { return {p.x, p.y}; }
DwgDimPoint dimenc_def(const OdDbEntity* e, int code)
{
    const OdGePoint3d p = e->point(code);
    return {p.x, p.y};
}

// An angle's shape (the arc, its centre, the extension lines' origins).
void dimenc_take_angle(const DwgAngleShape& a, DimEncShape* s)
{
    s->A = dimenc_from(a.A), s->B = dimenc_from(a.B), s->C = dimenc_from(a.C), s->D = dimenc_from(a.D);
    s->E = dimenc_from(a.E);
    s->extFlags = a.extFlags;
}

// False when an angle's points cannot be found (the dimension is left out).
bool dimenc_shape(CDwgRead* r, OdDbDimension* e, int cls, DimEncShape* s)
{
    if (kitCast<OdDbAlignedDimension>(e)) {
        s->kind = 1;
        s->C = dimenc_pt(e, 13), s->D = dimenc_pt(e, 14), s->B = dimenc_pt(e, 10);
        s->A = {s->B.x - s->D.x + s->C.x, s->B.y - s->D.y + s->C.y};
    } else if (kitCast<OdDbRotatedDimension>(e)) {
        s->kind = 2;
        dimenc_rotated_points(r, e, cls, s);
    } else if (kitCast<OdDb2LineAngularDimension>(e)) {
        s->kind = 3;
        s->angularForm = 2;
        DwgAngleShape a;
        if (!DwgTwoLineAngle(dimenc_def(e, 13), dimenc_def(e, 14), dimenc_def(e, 15), dimenc_def(e, 10),
                             dimenc_def(e, 16), &a))
            return false;
        dimenc_take_angle(a, s);
    } else if (kitCast<OdDb3PointAngularDimension>(e)) {
        s->kind = 3;
        s->angularForm = 5;
        DwgAngleShape a;
        bool exchanged = false;
        if (!DwgThreePointAngle(dimenc_def(e, 13), dimenc_def(e, 14), dimenc_def(e, 15), dimenc_def(e, 10), &a,
                                &exchanged))
            return false;
        dimenc_take_angle(a, s);
    } else if (kitCast<OdDbRadialDimension>(e)) {
        // From the centre (10) to the point on the arc (15), which alone
        // has an arrowhead.
        s->kind = 4;
        s->A = dimenc_pt(e, 10), s->B = dimenc_pt(e, 15);
    } else if (kitCast<OdDbDiametricDimension>(e)) {
        s->kind = 5;
        s->B = dimenc_pt(e, 15), s->A = dimenc_pt(e, 10);
    } else if (kitCast<OdDbOrdinateDimension>(e)) {
        // The feature, the leader's end and the origin it measures from.
        s->kind = 7;
        s->A = dimenc_pt(e, 13), s->B = dimenc_pt(e, 14), s->E = dimenc_pt(e, 10);
        s->ordinateX = (e->integer(70) & 64) != 0;
    }
    return true;
}

// The text style the dimension's style names, as the engine's.
struct DimEncStyle {
    TEXT_STYLE s;
    double slant = 0, styleWidth = 1, fixedSize = 0;
    int entry = -1;
};

// The style entry of the first text of the dimension's block, -1 for none.
int dimenc_block_text_style(CDwgRead* r, const OdDbDimension* e)
{
    const auto* table = kitCast<OdDbSymbolTable>(e->database()->getBlockTableId().openObject());
    if (!table) return -1;
    const auto* record = kitCast<OdDbBlockTableRecord>(table->getAt(e->dimBlockName()).openObject());
    if (!record) return -1;
    for (OdDbEntity* x : record->entities()) {
        if (!x || x->isErased() || (!kitCast<OdDbText>(x) && !kitCast<OdDbMText>(x))) continue;
        return x->find(7) ? r->FindTextStyleOfKitName(x->text(7)) : -1;
    }
    return -1;
}

void dimenc_text_style(CTovwinDoc* doc, CDwgRead* r, OdDbDimension* e, DimEncStyle* d)
{
    TEXT_STYLE& s = d->s;
    doc->GetCurrentTextStyle(&s);
    if (OdDbObject* o = DwgDimObject(e, dim_var::kTextStyle)) {
        const auto* st = kitCast<OdDbTextStyleTableRecord>(o);
        if (!st) throw OdError(eNotThatKindOfClass, "Not that kind of class");
        d->slant = st->real(50) / kDimEncPi * 180.0;
        d->fixedSize = st->real(40);
        d->entry = r->FindTextStyleOfKitName(st->getName());
    } else {
        // A dimension style that names no text style (those of R10 and R12
        // name none) draws its text in the style its block's text is drawn
        // in, else in the drawing's standard style, as drafting programs
        // do: its font sizes the text as the export sizes it again.
        d->entry = dimenc_block_text_style(r, e);
        if (d->entry < 0) d->entry = r->FindTextStyleOfKitName(u"Standard");
        if (d->entry >= 0) {
            const DwgReadTextStyle& st = r->pTextStyles[static_cast<size_t>(d->entry)];
            d->slant = st.oblique / kDimEncPi * 180.0;
            d->fixedSize = st.textSize;
        }
    }
    if (d->entry >= 0) {
        const DwgReadTextStyle& st = r->pTextStyles[static_cast<size_t>(d->entry)];
        d->styleWidth = st.widthFactor;
        if (st.bVectorFont) {
            SetFixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes, r->StyleShapeFontSpec(d->entry));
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
}

// Where the text stands and how it is aligned.
struct DimEncTextPlace {
    double x = 0, y = 0, angle = 0;
    int code = 1;
};

// A text the drawing placed: at its stored point, turned as the drawing
// turned it (or level where the variables keep it so).
void dimenc_placed_text(CTovwinDoc* doc, OdDbDimension* e, const DimEncShape& sh, const DimEncVars& vars, int cls,
                        int placement, double offset, double h, DimEncTextPlace* t)
{
    const DimEncPoint &A = sh.A, &B = sh.B, &E = sh.E;
    const OdGePoint3d stored = e->point(11);
    bool inside = false;
    double fx, fy;
    if (PerpendicularFoot2D(stored.x, stored.y, A.x, A.y, B.x, B.y, &fx, &fy)) {
        const double u = ProjectParamOnLine2D(stored.x, stored.y, A.x, A.y, B.x, B.y);
        inside = u >= 0 && u <= 1 && std::hypot(stored.x - fx, stored.y - fy) < h / 2;
    }
    // The text reads upright against the x axis (reference angle 0): the
    // angle is never the text's height, which turned texts of some heights
    // (250 units, say) upside down.
    double px = 0, py = 0, pa = t->angle;
    if (sh.kind == 3) {
        const double rad = std::hypot(A.x - E.x, A.y - E.y);
        doc->DimTextArc(placement, 0, E.x, E.y, rad, VectorAngleDeg(A.x - E.x, A.y - E.y),
                        VectorAngleDeg(B.x - E.x, B.y - E.y), offset, 0.0, &px, &py, &pa);
    } else {
        doc->DimTextLine(placement, 0, A.x, A.y, B.x, B.y, offset, 0.0, &px, &py, &pa);
    }
    t->angle = pa;
    const double rot = e->real(53);
    bool rotated = false;
    if (rot != 0) {
        t->angle = cls == 1 ? 180.0 - rot : rot;
        NormalizeAngleDeg(&t->angle);
        rotated = true;
    } else if ((vars.tih && inside) || (vars.toh && !inside)) {
        t->angle = 0;
    }
    t->x = stored.x, t->y = stored.y;
    if (vars.tmove == 0) t->code = rotated ? 5 : 1;
    else if (vars.tmove == 1) t->code = rotated || !inside ? 5 : 1;
    else t->code = 5;
}

// The style block steering the formatter: the kind of value, its
// decimals, zeros and units.
void dimenc_format_style(OdDbDimension* e, int kind, TEXT_STYLE& s)
{
    using namespace dim_var;
    s.bytes[84] = static_cast<uint8_t>(kind == 3 ? 3 : 1);
    s.bytes[85] = 0;
    // A file without dimension styles (R10) keeps them in its header, the
    // decimals as the units' precision.
    s.bytes[92] = static_cast<uint8_t>(static_cast<int8_t>(std::clamp<int64_t>(
        kind == 3 ? DwgDimInteger(e, kAngularDecimals, 0) : DwgDimIntegerOrHeader(e, kDecimals, "$LUPREC", 4), 0, 8)));
    uint8_t format = 0;
    if (DwgDimIntegerOrHeader(e, kZeros, "$DIMZIN", 0) & 8) format |= 0x01;
    if (DwgDimInteger(e, kLinearUnit, 2) == 6) format |= 0x04;
    s.bytes[88] = format;
}

// The text's width (as the reader's settings measure it), and its height
// from the font table where they ask for it.
double dimenc_text_width(CDwgRead* r, const DimEncStyle& d, const std::string& given, double* h)
{
    const TEXT_STYLE& s = d.s;
    double w = *h * d.styleWidth;
    if (r->nTextWidth == 0) {
        w = 0;
    } else if (r->nTextWidth == 2 && d.entry >= 0) {
        std::string face(FixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes));
        if (const DwgFontWidth* fw = r->TextFontWidth(d.entry, face))
            w = MeasureTextWidthFactor(fw, r->TextBigFontWidth(d.entry), *h, d.styleWidth, 0,
                                       (s.bytes[text_style::kTextFlag] & 0x10) ? 1 : 0, "0");
        else
            w /= r->TextMagFactor;
    } else {
        w /= r->TextMagFactor;
    }
    if (r->bTextHeightFromTable && d.entry >= 0) {
        // The value is digits: the style's font draws it, unless the
        // drawing's own words hold double-byte characters.
        const DwgFontWidth* fh =
            TextHeightDefinition(r->TextFontWidth(d.entry, std::string(FixedText(s.bytes + text_style::kFaceName, 32))),
                                 r->TextBigFontWidth(d.entry), given);
        if (fh) *h *= fh->Height;
    }
    return w;
}

// The drawing's text: its own words (flag 1), or the value inside them.
std::string dimenc_text(const std::string& given, const std::string& formatted, int* flags)
{
    if (!given.empty() && given.find("<>") == std::string::npos) {
        *flags |= 0x01;
        return CDwgRead::ConvertMTextCodes(given, 1);
    }
    if (!given.empty() && given != "<>") {
        const size_t at = given.find("<>");
        return CDwgRead::ConvertMTextCodes(given.substr(0, at), 1) + formatted +
               CDwgRead::ConvertMTextCodes(given.substr(at + 2), 1);
    }
    return std::string();
}

// A text colour of its own for the record's texts.
void dimenc_text_colour(CDwgRead* r, OdDbDimension* e, int64_t clrd, Cgyz* cells, int made)
{
    const int64_t clrt = DwgDimInteger(e, dim_var::kTextColor, 0);
    if (clrt != clrd && clrt >= 1 && clrt <= 255 && clrt < static_cast<int64_t>(r->pColors.size())) {
        const int colour = r->pColors[static_cast<size_t>(clrt)].engineColor;
        for (int i = 1; i < made; ++i) {
            const int t = CellU8(cells + i, kCellType);
            if (t == kPrimText || t == kPrimNumText) SetCellU8(cells + i, kCellColor, static_cast<uint8_t>(colour));
        }
    }
}

// The record replaced by its expansion (as one package, or its parts in a
// group of their own); the count of cells made.
int dimenc_explode(CTovwinDoc* doc, CDwgRead* r, Cgyz** cells, int* capacity, int made)
{
    RecordArea x = doc->ExpandDimension(*cells, 0);
    if (!x) return made;
    const int n = PrimCellCount(x.data()) > 1 ? std::min(PrimCellCount(x.data()), x.count()) : x.count();
    if (n <= 1 || (n + 10 > *capacity && !DwgGrowWorkArray(cells, capacity, n + 10))) return made;
    Cgyz* head = x.data();
    SetCellU8(head, 16, 0);
    std::memset(*cells, 0, static_cast<size_t>(made) * sizeof(Cgyz));
    if (r->nDimExplode == 1) {
        std::memcpy(*cells, head, static_cast<size_t>(n) * sizeof(Cgyz));
        return n;
    }
    ++r->nCurrentGroup;
    for (int i = 1; i < n; ++i)
        if (CellU8(head + i, kCellType) >= 1 && CellU8(head + i, kCellType) <= 63)
            SetCellU16(head + i, kCellGroup, static_cast<uint16_t>(r->nCurrentGroup & 0xFFFF));
    std::memcpy(*cells, head + 1, static_cast<size_t>(n - 1) * sizeof(Cgyz));
    return n - 1;
}

// An ordinate keeps its points behind its head: the feature and the
// leader's end as the measure line (kind 65), the origin as the centre
// cell (66) with the direction it measures along (its start angle: 0
// along x, 90 along y), so that it goes out again as the drawing had it
// (the engine draws its text alone).  The cells made, or 0 without room.
int dimenc_keep_ordinate_points(Cgyz* cells, int* capacity, int made, const DimEncShape& sh, const double* base)
{
    if (made + 2 > *capacity) return 0;
    std::memmove(cells + 3, cells + 1, static_cast<size_t>(made - 1) * sizeof(Cgyz));
    std::memset(cells + 1, 0, 2 * sizeof(Cgyz));
    SetCellU8(cells + 1, kCellType, kKindDimLine);
    SetCellF64(cells + 1, dimension_line_cell::kX1, sh.A.x - base[0]);
    SetCellF64(cells + 1, dimension_line_cell::kY1, sh.A.y - base[1]);
    SetCellF64(cells + 1, dimension_line_cell::kX2, sh.B.x - base[0]);
    SetCellF64(cells + 1, dimension_line_cell::kY2, sh.B.y - base[1]);
    SetCellU8(cells + 2, kCellType, kKindDimArc);
    SetCellF64(cells + 2, dimension_arc_cell::kCenterX, sh.E.x - base[0]);
    SetCellF64(cells + 2, dimension_arc_cell::kCenterY, sh.E.y - base[1]);
    SetCellF64(cells + 2, dimension_arc_cell::kStartAngle, sh.ordinateX ? 0.0 : 90.0);
    PrimSetCellCount(cells, made + 2);
    return made + 2;
}

}  // namespace

void OdDbDimension_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDbDimension>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    // Its variables found once for the many reads below.
    const DwgDimVariablesScope variables(e);
    CDwgRead* r = pConverter;
    CTovwinDoc* doc = pDocument;
    // Arc length and jogged radius dimensions have no points an engine
    // dimension could take: their blocks draw them.
    if (r->bDimBlock || kitCast<OdDbArcDimension>(e) || kitCast<OdDbRadialDimensionLarge>(e)) {
        *count = dimenc_as_block(doc, r, e, cells, capacity);
        return;
    }
    // The plane, the variables, the arrowheads.
    const OdGeVector3d nv = e->normal();
    double normal[3] = {nv.x, nv.y, nv.z}, m[3][3];
    const int cls = BuildOcsMatrix(normal, m);
    r->SetOcsMatrix(&m[0][0]);
    const DimEncVars vars = dimenc_vars(e);
    const DimEncArrows arrows = dimenc_arrows(r, e);
    const bool moved = vars.userPosition || vars.tmove != 0;
    // The kind and the points.
    DimEncShape sh;
    if (!dimenc_shape(r, e, cls, &sh)) return;
    const DimEncPoint &A = sh.A, &B = sh.B, &E = sh.E;
    // The text style and the text's height and placement code.
    DimEncStyle style;
    dimenc_text_style(doc, r, e, &style);
    double h = style.fixedSize > 0 ? style.fixedSize : vars.txt * vars.scale;
    const double offset = vars.gap * vars.scale;
    double vertical = 0;
    const int placement = DwgDimensionTextPlacementCode(vars.tad, vars.tvp, vars.just, h, &vertical);
    // The value and the text's default place.
    double value = 0;
    DimEncTextPlace place;
    place.x = (A.x + B.x) / 2, place.y = (A.y + B.y) / 2;
    if (sh.kind == 1 || sh.kind == 2) {
        place.angle = VectorAngleDeg(B.x - A.x, B.y - A.y);
        value = std::hypot(B.x - A.x, B.y - A.y) * vars.lfac;
    } else if (sh.kind == 3) {
        value = VectorAngleDeg(B.x - E.x, B.y - E.y) - VectorAngleDeg(A.x - E.x, A.y - E.y);
        NormalizeAngleDeg(&value);
    } else if (sh.kind == 4 || sh.kind == 5) {
        value = std::hypot(B.x - A.x, B.y - A.y) * vars.lfac;
    } else if (sh.kind == 7) {
        value = std::fabs(sh.ordinateX ? A.x - E.x : A.y - E.y) * vars.lfac;
    }
    int flags = vars.userPosition ? dimension_flags::kTextPlaced : 0;
    if (sh.kind == 7) {
        // An ordinate's text stands where the drawing put it, its middle
        // at the stored point.
        const DimEncPoint at = dimenc_pt(e, 11);
        place.x = at.x, place.y = at.y, place.angle = 0, place.code = 5;
        flags |= dimension_flags::kTextPlaced;
    } else if (vars.userPosition || (r->bUseDimTextPos && moved)) {
        dimenc_placed_text(doc, e, sh, vars, cls, placement, offset, h, &place);
        flags |= dimension_flags::kTextPlaced;
    }
    // The suppressions, the formatter's style, the text's size.
    const std::string given = kitCp932(e->text(1));
    if (DwgDimInteger(e, dim_var::kSuppressLine1, 0)) flags |= dimension_flags::kNoLine;
    if (DwgDimInteger(e, dim_var::kSuppressExt1, 0)) flags |= dimension_flags::kNoExt1;
    if (DwgDimInteger(e, dim_var::kSuppressExt2, 0)) flags |= dimension_flags::kNoExt2;
    flags |= sh.extFlags;
    TEXT_STYLE& s = style.s;
    dimenc_format_style(e, sh.kind, s);
    SetTextStyleF64(s, text_style::kHeight, h);
    const double w = dimenc_text_width(r, style, given, &h);
    SetTextStyleF64(s, text_style::kHeight, h);
    SetTextStyleF64(s, text_style::kWidth, w);
    SetTextStyleF64(s, text_style::kSlant, style.slant);
    doc->m_TextStyles[0] = s;
    std::string formatted;
    doc->FormatDimensionValue(value, formatted, 0);
    const std::string text = dimenc_text(given, formatted, &flags);
    // The attributes.
    r->ApplyEntityAttributes(*cells, e);
    doc->PushAttribute();
    const int64_t clrd = DwgDimInteger(e, dim_var::kLineColor, 0);
    if (clrd != e->colorIndex() && clrd != 0 && clrd != 256) dimenc_colour(r, clrd);
    dimenc_document_attribute(r);
    // The record.
    const double as = vars.asz * vars.scale;
    DimensionBuilderValues v;
    v.kind = sh.kind;
    v.flags = flags;
    v.arrow1 = sh.kind == 4 ? 0 : arrows.arrow1;
    v.arrow2 = arrows.arrow2;
    v.textCode = placement;
    v.x1 = A.x, v.y1 = A.y, v.x2 = B.x, v.y2 = B.y;
    v.ex1 = sh.C.x, v.ey1 = sh.C.y, v.ex2 = sh.D.x, v.ey2 = sh.D.y;
    v.cx = E.x, v.cy = E.y;
    v.gap1 = v.gap2 = vars.exo;
    v.ext1 = v.ext2 = vars.exe;
    v.arrowSizes[0] = as * arrows.w1, v.arrowSizes[1] = as * arrows.l1;
    v.arrowSizes[2] = as * arrows.w2, v.arrowSizes[3] = as * arrows.l2;
    v.head40 = offset;
    v.head48 = vertical;
    v.textX = place.x, v.textY = place.y, v.textAngle = place.angle;
    v.textAlign = place.code;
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
    // The text keeps the shape font files of its style, and the style.
    const std::string spec(FixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes));
    for (int k = 1; k < made; ++k)
        if (CellU8(*cells + k, kCellType) == kPrimText || CellU8(*cells + k, kCellType) == kPrimNumText) {
            if (k + 4 <= made) KeepShapeFontSpec(*cells + k, spec);
            if (k + 4 <= made && style.entry >= 0)
                SetCellU8(*cells + k, text_record::kStyle, static_cast<uint8_t>(r->DocumentTextStyleOf(style.entry)));
            break;
        }
    if (sh.kind == 7) made = dimenc_keep_ordinate_points(*cells, capacity, made, sh, r->basePoint);
    if (made <= 0) return;
    // What the record does not fix of the file's points, kept with it.
    const DwgDimDefinition points{dimenc_def(e, 10), dimenc_def(e, 13), dimenc_def(e, 14), dimenc_def(e, 15),
                                  dimenc_def(e, 16)};
    DwgKeepDimensionPoints(*cells, sh.angularForm, points);
    // An angle keeps the form it came in, so that it goes out in it again.
    for (int i = 1; sh.angularForm && i < made; ++i)
        if (CellU8(*cells + i, kCellType) == kKindDimArc) {
            SetCellU8(*cells + i, dimension_arc_cell::kExchangeForm, static_cast<uint8_t>(sh.angularForm));
            break;
        }
    // A moved text, the text's colour; exploded where the reader says so.
    if (moved) SetCellU8(*cells, 17, static_cast<uint8_t>(CellU8(*cells, 17) | dimension_flags::kTextPlaced));
    dimenc_text_colour(r, e, clrd, *cells, made);
    r->ApplyEntityAttributes(*cells, e);
    if (r->nDimExplode == 1 || r->nDimExplode == 2) made = dimenc_explode(doc, r, cells, capacity, made);
    *count = made;
}
