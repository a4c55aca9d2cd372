// The record makers of the C interface: points, lines, circles, arcs,
// ellipses, polylines, 3D polylines, extended polygons and texts made with
// the document's active attribute, caller-built cells appended, the active
// attribute read and set, and the engine's default text style.  Makers
// answer the new record's index, -1 for a null document or a failed
// append, -10 for a protected document.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/api/exports/record_api.h"
#include "engine/text/text_fonts.h"
#include "platform/text/ascii_case.h"

namespace {

// Runs a maker on a writable document: -1 null, -10 protected.
template <class Body>
int32_t RecordMakerCall(GyzDocument* doc, Body&& body) noexcept
{
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return -1;
        // Tested ahead of the body, so a maker never sees a protected document. Whatever the body
        // answers, an index or a refusal of its own, goes to the caller unchanged.
        if (d->m_bSecured) return -10;
        return body(*d);
    });
}

// The fill of a record just made: the code with its rgb and, with
// fill-only, no outline (bit 1 of the fill flag byte).
void RecordMakerApplyFill(CTovwinDoc& d, int index, int fill, int rgb, int fillOnly)
{
    // A failed append arrives here as a negative index and is passed over, so makers can call this
    // without testing their result first.
    if (index < 0 || fill == 0) return;
    Cgyz* rec = d.Records() + index;
    PrimSetFillColor(rec, fill, rgb);
    if (fillOnly == 0) return;
    PrimFillOffsets f;
    // Record types without fill fields are left alone. The bit is joined to the flag byte with OR,
    // which keeps the other flags.
    if (PrimFillFields(rec, &f)) SetCellU8(rec, f.flags, static_cast<uint8_t>(CellU8(rec, f.flags) | kPolyOutlineOff));
}

// The style's face from the system font list (ASCII case ignored): the
// first match gives the name, the system font type, its character set and
// pitch and family, and vertical writing for an "@" face.  No match keeps
// the style's font.
void RecordMakerApplyFace(TEXT_STYLE& style, const char* face)
{
    // No face asked for means the style's own font stays.
    if (face == nullptr || *face == '\0') return;
    const std::string_view wanted(face);
    for (int i = 0; i < SystemFontCount(); ++i) {
        const SystemFontEntry* entry = SystemFontAt(i);
        const std::string_view name = FixedText(reinterpret_cast<const uint8_t*>(entry->logFont.face_name),
                                                static_cast<int>(sizeof entry->logFont.face_name));
        if (!platform::equal_ascii_nocase(name, wanted)) continue;
        // The whole field is zeroed and at most its size less one is copied, so a shorter name
        // leaves no tail of the old one and a long name still ends in a NUL.
        std::memset(style.bytes + text_style::kFaceName, 0, text_style::kFaceNameBytes);
        std::memcpy(style.bytes + text_style::kFaceName, name.data(),
                    std::min<std::size_t>(name.size(), text_style::kFaceNameBytes - 1));
        style.bytes[text_style::kFontType] = 1;
        style.bytes[text_style::kCharSet] = entry->logFont.char_set;
        // The byte after the character set holds the pitch and family.
        style.bytes[text_style::kCharSet + 1] = entry->logFont.pitch_and_family;
        // The name is not empty here, because it equals the wanted face, which was tested above.
        // For other faces the flag keeps the value the style came with.
        if (name[0] == '@') style.bytes[text_style::kTateFlag] = 1;
        return;
    }
}

}  // namespace

extern "C" {

int32_t GyzSetLine(GyzDocument* doc, double x1, double y1, double x2, double y2)
{
    // The short forms of the makers pass 0 for height z and thickness; the forms ending in 3 take
    // both from the caller.
    return RecordMakerCall(doc, [&](CTovwinDoc& d) { return d.AddLine(x1, y1, x2, y2, 0.0, 0.0); });
}

int32_t GyzSetLine3(GyzDocument* doc, double x1, double y1, double x2, double y2, double z, double thickness)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) { return d.AddLine(x1, y1, x2, y2, z, thickness); });
}

int32_t GyzSetCircle(GyzDocument* doc, double cx, double cy, double r)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) { return d.AddCircle(cx, cy, r, 0.0, 0.0); });
}

int32_t GyzSetCircle3(GyzDocument* doc, double cx, double cy, double r, double z, double thickness)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) { return d.AddCircle(cx, cy, r, z, thickness); });
}

int32_t GyzSetCircle2(GyzDocument* doc, double cx, double cy, double r, int32_t fill, int32_t rgb, int32_t fillOnly)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) {
        const int index = d.AddCircle(cx, cy, r, 0.0, 0.0);
        // The fill is written into the finished record, so the circle must be appended first. A
        // fill code of 0 leaves it as AddCircle made it.
        RecordMakerApplyFill(d, index, fill, rgb, fillOnly);
        return index;
    });
}

int32_t GyzSetArc(GyzDocument* doc, double cx, double cy, double r, double start, double end)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) { return d.AddArc(cx, cy, r, start, end, 0.0, 0.0); });
}

int32_t GyzSetArc3(GyzDocument* doc, double cx, double cy, double r, double start, double end, double z,
                   double thickness)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) { return d.AddArc(cx, cy, r, start, end, z, thickness); });
}

int32_t GyzSetEllipse2(GyzDocument* doc, double cx, double cy, double rx, double ry, double rotation, int32_t fill,
                       int32_t rgb, int32_t fillOnly)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) {
        const int index = d.AddEllipse(cx, cy, rx, ry, rotation, 0.0, 0.0);
        // Works as in GyzSetCircle2: a failed append skips the fill and its negative index is
        // still the answer.
        RecordMakerApplyFill(d, index, fill, rgb, fillOnly);
        return index;
    });
}

int32_t GyzSetEllipse3(GyzDocument* doc, double cx, double cy, double rx, double ry, double rotation, double z,
                       double thickness)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) { return d.AddEllipse(cx, cy, rx, ry, rotation, z, thickness); });
}

int32_t GyzSetEArc3(GyzDocument* doc, double cx, double cy, double rx, double ry, double rotation, double start,
                    double end, double z, double thickness)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) {
        return d.AddEllipticArc(cx, cy, rx, ry, rotation, start, end, z, thickness);
    });
}

int32_t GyzSetPoint3(GyzDocument* doc, double x, double y, double z, int32_t pointType)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) { return d.AddPoint(x, y, z, pointType); });
}

int32_t GyzSetPolyline(GyzDocument* doc, int32_t n, const double* xs, const double* ys, int32_t flags,
                       int32_t option)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) {
        // Fewer than two points make no line. The arrays must hold n values each, since their
        // length cannot be checked here.
        if (n < 2 || xs == nullptr || ys == nullptr) return -1;
        return d.AddPolyline(n, xs, ys, 0, flags, option, 0.0, 0.0);
    });
}

int32_t GyzSetPolyline3(GyzDocument* doc, int32_t n, const double* xs, const double* ys, int32_t flags,
                        int32_t option, double z, double thickness)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) {
        if (n < 2 || xs == nullptr || ys == nullptr) return -1;
        return d.AddPolyline(n, xs, ys, 0, flags, option, z, thickness);
    });
}

int32_t GyzSetPolyline2(GyzDocument* doc, int32_t n, const double* xs, const double* ys, int32_t closed,
                        int32_t fill, int32_t rgb, int32_t fillOnly)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) {
        if (n < 2 || xs == nullptr || ys == nullptr) return -1;
        const int index = d.AddPolyline(n, xs, ys, 0, closed != 0 ? 1 : 0, 0, 0.0, 0.0);
        // Only a closed outline takes a fill; for an open one the three fill arguments are
        // ignored.
        if (closed != 0) RecordMakerApplyFill(d, index, fill, rgb, fillOnly);
        return index;
    });
}

// Each vertex has its own height from zs, so there is no common z or thickness as in
// GyzSetPolyline3.
int32_t GyzSet3DPoly(GyzDocument* doc, int32_t n, const double* xs, const double* ys, const double* zs,
                     int32_t closed)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) {
        if (n < 2 || xs == nullptr || ys == nullptr || zs == nullptr) return -1;
        return d.AddPolyline3D(n, xs, ys, zs, closed);
    });
}

// Builds one record from several loops: a head is appended first, each loop follows as a closed
// polyline, and the head's count is filled in at the end when it is known. The coordinates of all
// loops lie one after another in xs and ys. It has its own refusals, which is why it does not use
// RecordMakerCall: -20 null document, -10 protected, -15 no loops, -2 missing arrays or unusable
// loops, -1 when the head cannot be appended.
int32_t GyzSetExtPoly2(GyzDocument* doc, int32_t loops, const int32_t* counts, const double* xs, const double* ys,
                       int32_t fill, int32_t rgb, int32_t fillOnly)
{
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return -20;
        if (d->m_bSecured) return -10;
        if (loops < 1) return -15;
        if (counts == nullptr || xs == nullptr || ys == nullptr) return -2;
        // Both counts are taken before the head is appended, so that a rollback removes the head
        // along with the loops.
        const int used = d->m_nUsedCells;
        const int records = d->m_nRecordCount;
        Cgyz head{};
        d->ApplyCurrentAttribute(&head);
        SetCellU8(&head, kCellType, kPrimExtPoly);
        PrimSetCellCount(&head, 1);
        const int index = d->AppendRecords(1, &head);
        if (index < 0) return -1;
        // Starts at 1 for the head itself; each loop then adds one cell per point.
        int cells = 1;
        int made = 0;
        int64_t offset = 0;
        for (int k = 0; k < loops; ++k) {
            const int n = counts[k];
            // A loop needs three points to enclose an area; shorter ones are skipped without
            // failing the call.
            if (n >= 3) {
                const int poly = d->AddPolyline(n, xs + offset, ys + offset, 0, 1, 0, 0.0, 0.0);
                // The total is tested after the append, so an oversized loop is already in the
                // document and has to be rolled back too. With 65000 cells so far, a loop of 600
                // would reach 65600 and is refused.
                if (poly < 0 || cells + n > 65535) {
                    GyzRollBackRecords(*d, used, records);
                    return -2;
                }
                cells += n;
                ++made;
            }
            // Skipped loops still use up their points: with counts 4, 2, 3 the third loop starts
            // at point 6. A negative count does not move the offset back.
            if (n > 0) offset += n;
        }
        if (made == 0) {
            // A polygon without a loop would be a head with nothing to draw.
            GyzRollBackRecords(*d, used, records);
            return -2;
        }
        Cgyz* rec = d->Records() + index;
        PrimSetCellCount(rec, cells);
        // Holds the loops beyond the first. Counts 4, 2, 3 make two loops, so 1 is stored here and
        // the cell count above is 1 + 4 + 3 = 8.
        SetCellU16(rec, 30, static_cast<uint16_t>(made - 1));
        RecordMakerApplyFill(*d, index, fill, rgb, fillOnly);
        return index;
    });
}

int32_t GyzSetText(GyzDocument* doc, const char* text, double x, double y, double height, double width,
                   double angle, double slant, int32_t genten, const char* face)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) {
        if (text == nullptr) return -1;
        // Starts from the engine's default style, which GyzSetDefTextStyle replaces; height,
        // width, slant and perhaps the face are then overridden. The angle is not part of the
        // style and goes to AddText.
        TEXT_STYLE style = engineSettings.m_DefTextStyle;
        SetTextStyleF64(style, text_style::kHeight, height);
        SetTextStyleF64(style, text_style::kWidth, width);
        SetTextStyleF64(style, text_style::kSlant, slant);
        RecordMakerApplyFace(style, face);
        // Both places are set before the text is added, and both keep this style after the call. A
        // null text is refused earlier, so it changes neither.
        d.m_TextStyles[0] = style;
        d.m_CurTextStyle = style;
        return d.AddText(text, x, y, 0.0, angle, genten, 0, 0);
    });
}

// Makes the text record in the caller's cells instead of appending it; GyzStoreData can append it
// afterwards. No size is passed, so the caller must give room for the whole record. The style is
// the engine's current one, not the document's that GyzSetText sets.
int32_t GyzSetTextByCurrent(GyzDocument* doc, void* cells, const char* text, double x, double y, double z)
{
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || cells == nullptr) return -1;
        return d->MakeTextByCurrent(static_cast<Cgyz*>(cells), text, x, y, z, 0, &engineSettings.m_CurTextStyle);
    });
}

int32_t GyzStoreData(GyzDocument* doc, int32_t n, const void* cells)
{
    return RecordMakerCall(doc, [&](CTovwinDoc& d) {
        const Cgyz* c = static_cast<const Cgyz*>(cells);
        // Checked before anything is appended, because later walks step from record to record by
        // these counts. Five cells whose head claims six are refused, as are null cells and a
        // count of 0 or less.
        if (!GyzCellsAreWholeRecords(c, n)) return -1;
        return d.AppendRecords(n, c);
    });
}

int32_t GyzGetActiveAttribute(GyzDocument* doc, int32_t* layer, int32_t* color, int32_t* ltype, int32_t* width,
                              int32_t* group)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return 0;
        // Each target may be null when the caller does not want that value. Reading is allowed on
        // a protected document too.
        if (layer) *layer = d->m_CurAttr.layer;
        if (color) *color = d->m_CurAttr.color;
        if (ltype) *ltype = d->m_CurAttr.ltype;
        if (width) *width = d->m_CurAttr.width;
        if (group) *group = d->m_CurAttr.group;
        return 1;
    });
}

// Sets what records made later will carry; existing ones do not change. A null and a protected
// document both answer 0 here, not the -1 and -10 of the makers.
int32_t GyzSetActiveAttribute(GyzDocument* doc, int32_t layer, int32_t color, int32_t ltype, int32_t width,
                              int32_t group)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (!GyzRecordsWritable(d)) return 0;
        // Layer, color and group keep 16 bits, line type and width 8, so larger values wrap: a
        // layer of 70000 becomes 4464 and a width of 300 becomes 44.
        d->m_CurAttr.layer = static_cast<uint16_t>(layer);
        d->m_CurAttr.color = static_cast<uint16_t>(color);
        d->m_CurAttr.ltype = static_cast<uint8_t>(ltype);
        d->m_CurAttr.width = static_cast<uint8_t>(width);
        d->m_CurAttr.group = static_cast<uint16_t>(group);
        return 1;
    });
}

int32_t GyzSetDefTextStyle(const void* style)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        if (style == nullptr) return 0;
        // Copies a whole TEXT_STYLE, so the caller's block must be at least that long. The default
        // belongs to the engine, not to one document, and GyzSetText starts from it for each text.
        std::memcpy(engineSettings.m_DefTextStyle.bytes, style, sizeof(TEXT_STYLE));
        return 1;
    });
}

}  // extern "C"
