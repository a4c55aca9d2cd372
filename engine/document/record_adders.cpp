// Record adders: build a record with its maker and append it; the text in
// the engine's default style and the object-property records of property
// sets.
#include <cstring>

#include "engine/support/engine_settings.h"
#include "engine/records/engine_neighbours.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/property_set.h"
#include "engine/records/layouts/record_layouts.h"

// Makes each record in a local buffer with its Make function, then hands the finished cells to
// AppendRecords, whose result goes back to the caller. Shapes of a fixed size use a stack array,
// while polylines and properties, whose size follows the input, use a RecordArea and give -1 when
// it cannot be allocated. Input is checked before anything is appended, so a refused call adds no
// cells. MakeObjPropertyRecord and MakeTextByCurrent stop after the making: they fill the caller's
// cells and return how many were used.
int CTovwinDoc::AddLine(double x1, double y1, double x2, double y2, double height, double thickness)
{
    Cgyz cell;
    MakeLine(&cell, x1, y1, x2, y2, height, thickness);
    return AppendRecords(1, &cell);
}

int CTovwinDoc::AddCircle(double cx, double cy, double radius, double height, double thickness)
{
    // The array length and the count passed to AppendRecords must stay equal to the size
    // MakeCircle builds.
    Cgyz cells[2];
    MakeCircle(cells, cx, cy, radius, height, thickness);
    return AppendRecords(2, cells);
}

int CTovwinDoc::AddArc(double cx, double cy, double radius, double start, double end, double height,
                       double thickness)
{
    Cgyz cells[2];
    MakeArc(cells, cx, cy, radius, start, end, height, thickness);
    return AppendRecords(2, cells);
}

int CTovwinDoc::AddEllipse(double cx, double cy, double rx, double ry, double rotation, double height,
                           double thickness)
{
    Cgyz cells[2];
    MakeEllipse(cells, cx, cy, rx, ry, rotation, height, thickness);
    return AppendRecords(2, cells);
}

int CTovwinDoc::AddEllipticArc(double cx, double cy, double rx, double ry, double rotation, double start, double end,
                               double height, double thickness)
{
    Cgyz cells[2];
    MakeEllipticArc(cells, cx, cy, rx, ry, rotation, start, end, height, thickness);
    return AppendRecords(2, cells);
}

int CTovwinDoc::AddPolyline(int n, const double* xs, const double* ys, int polyid, int polyflag, int fill,
                            double height, double thickness)
{
    // Checking n first also bounds n + 1 below, and null arrays are refused before the maker reads
    // them.
    if (n < 2 || n > 65535 || !xs || !ys) return -1;
    RecordArea area;
    // One cell more than is appended is reserved: three vertices reserve four cells and append
    // three.
    if (!area.Allocate(n + 1)) return -1;
    if (MakePolyline(area.data(), n, xs, ys, polyid, polyflag, fill, height, thickness) < 0) return -1;
    return AppendRecords(n, area.data());
}

int CTovwinDoc::AddLine3D(double x1, double y1, double z1, double x2, double y2, double z2)
{
    Cgyz cell;
    MakeLine3D(&cell, x1, y1, z1, x2, y2, z2);
    return AppendRecords(1, &cell);
}

int CTovwinDoc::AddPolyline3D(int n, const double* xs, const double* ys, const double* zs, int closed)
{
    // All three coordinate arrays are required here, as the z values have no default.
    if (n < 2 || n > 65535 || !xs || !ys || !zs) return -1;
    RecordArea area;
    if (!area.Allocate(n + 1)) return -1;
    if (MakePolyline3D(area.data(), n, xs, ys, zs, closed) < 0) return -1;
    return AppendRecords(n, area.data());
}

int CTovwinDoc::AddObjProperty(const char* name, int kind, int flags, const char* typeText, const void* value,
                               int valueLength, int number)
{
    if (!name || !typeText || !value) return -1;
    // valueLength counts for the binary kind alone, since such a value may contain zero bytes.
    // Other kinds are measured as text with the terminating zero, so "v" has length 2.
    const long length = kind == kPropertyBinary ? valueLength
                                                : static_cast<long>(std::strlen(static_cast<const char*>(value))) + 1;
    const long total = static_cast<long>(std::strlen(typeText)) + length;
    if (length < 0 || total + 1 <= 0 || length > 0xFFFF) return -1;
    // One head cell, then room for the type text, its zero and the value. With 48 bytes to a cell,
    // "k" and "v" total 3 and give 2 cells; a total of 48 gives 3, because the zero after the type
    // text makes 49 bytes.
    const long cells = total / kTextCharsPerCell + 2;
    if (cells > 65535) return -1;
    RecordArea area;
    if (!area.Allocate(static_cast<int>(cells))) return -1;
    int made = MakeObjProperty(area.data(), name, kind, flags, typeText, value, static_cast<int>(length), number);
    if (made < 0) return -1;
    // The count the maker reports is appended, not the estimate used to size the area.
    return AppendRecords(made, area.data());
}

int CTovwinDoc::AddObjPropertySet(const CPropertySet& set)
{
    if (set.m_byKind == kPropertyBinary) {
        const uint8_t* bytes = set.ValueBuffer();
        // AddObjProperty refuses a null value, so a binary set without a buffer passes the address
        // of this byte with length 0 and still gets its record.
        static const uint8_t none = 0;
        return AddObjProperty(set.m_strName, set.m_byKind, set.m_byFlags, set.m_strType, bytes ? bytes : &none,
                              bytes ? set.m_nLength : 0, set.m_nNumber);
    }
    // The length 0 is ignored for text, which AddObjProperty measures itself.
    return AddObjProperty(set.m_strName, set.m_byKind, set.m_byFlags, set.m_strType, set.m_strValue.GetString(), 0,
                          set.m_nNumber);
}

// Fills the caller's cells without appending. The caller must provide room for the whole record,
// counted as in AddObjProperty: total / kTextCharsPerCell + 2.
int CTovwinDoc::MakeObjPropertyRecord(Cgyz* out, const CPropertySet& set) const
{
    if (set.m_byKind == kPropertyBinary) {
        const uint8_t* bytes = set.ValueBuffer();
        static const uint8_t none = 0;
        return MakeObjProperty(out, set.m_strName, set.m_byKind, set.m_byFlags, set.m_strType, bytes ? bytes : &none,
                               bytes ? set.m_nLength : 0, set.m_nNumber);
    }
    // The maker is called directly here, so the terminating zero has to be added to the length by
    // hand: "someone" passes 8.
    return MakeObjProperty(out, set.m_strName, set.m_byKind, set.m_byFlags, set.m_strType, set.m_strValue.GetString(),
                           set.m_strValue.GetLength() + 1, set.m_nNumber);
}

namespace {

// Fills what the two-cell and three-cell block references share. The name is left to the caller
// and must be set afterwards, because the cells are zeroed first.
void FillBlockReference(const CTovwinDoc& doc, Cgyz* cells, int count, double x, double y, double z, double sx,
                        double sy, double rotation)
{
    // Zeroing comes before the attribute and the fields, so anything not set later, such as the
    // block flag of a two-cell reference, reads as 0.
    std::memset(cells, 0, static_cast<std::size_t>(count) * sizeof(Cgyz));
    doc.ApplyCurrentAttribute(cells);
    SetCellU8(cells, kCellType, kPrimBlock);
    PrimSetCellCount(cells, count);
    for (int c = 1; c < count; ++c) SetCellU8(cells + c, kCellType, kKindContinue);
    SetCellF64(cells, block_record::kBaseX, x);
    SetCellF64(cells, block_record::kBaseY, y);
    SetCellF64(cells, block_record::kBaseZ, z);
    SetCellF64(cells, block_record::kScaleX, sx);
    SetCellF64(cells, block_record::kScaleY, sy);
    SetCellF64(cells, block_record::kRotation, rotation);
}

}  // namespace

int CTovwinDoc::AddBlockReference(const char* name, double x, double y, double z, double sx, double sy,
                                  double rotation)
{
    // A reference is made only to a block the document already defines; an empty name is refused
    // before the lookup.
    if (!name || !*name || !BlockNameExists(name)) return -1;
    Cgyz cells[2];
    FillBlockReference(*this, cells, 2, x, y, z, sx, sy, rotation);
    SetRecordLongName(cells, name);
    return AppendRecords(2, cells);
}

int CTovwinDoc::AddBlockReference3D(const char* name, double x, double y, double z, double sx, double sy,
                                    double rotation, double rx, double ry, double sz)
{
    if (!name || !*name || !BlockNameExists(name)) return -1;
    // The third cell makes room for the x and y rotations and the z scale, which record_dump
    // prints only for records of three cells or more.
    Cgyz cells[3];
    FillBlockReference(*this, cells, 3, x, y, z, sx, sy, rotation);
    SetCellU8(cells, block_record::kBlockFlag, 1);
    SetCellF64(cells, block_record::kRotationX, rx);
    SetCellF64(cells, block_record::kRotationY, ry);
    SetCellF64(cells, block_record::kScaleZ, sz);
    SetRecordLongName(cells, name);
    return AppendRecords(3, cells);
}

int CTovwinDoc::MakeTextByCurrent(Cgyz* out, const char* text, double x, double y, double z, int textNumber,
                                  const TEXT_STYLE* appStyle)
{
    using namespace text_record;
    // The caller must provide length / kTextCharsPerCell + 4 cells, as their number is not passed
    // in and cannot be checked here.
    if (!out) return -1;
    const std::size_t length = text ? std::strlen(text) : 0;
    if (length > static_cast<std::size_t>(kTextMaxLength)) return -1;

    double scale = m_dScale;
    // The view's scale replaces the document's only if the setting is on, the hook is installed
    // and it returns nonzero; otherwise m_dScale stands.
    if (engineSettings.m_bUseViewScale) {
        double viewScale = 0.0;
        auto viewScaleOf = engine_neighbours().view_scale;
        if (viewScaleOf && viewScaleOf(*this, &viewScale)) scale = viewScale;
    }
    // The characters start in the fourth cell, so three cells precede them: 3 characters take 4
    // cells, 48 take 5.
    const int cells = static_cast<int>(length) / kTextCharsPerCell + 4;
    std::memset(out, 0, static_cast<std::size_t>(cells) * sizeof(Cgyz));

    // The application's style, on a copy: the setting itself stays as it is.
    TEXT_STYLE style = appStyle ? *appStyle : engineSettings.m_DefTextStyle;
    const std::string name(TextStyleName(style));
    // The lookup uses a copy of the name taken before the style's own name field may be cleared
    // below.
    int number = FindTextStyle(name.c_str());
    if (number < 0) {
        // 255 marks a text whose style name is not in the document's table. It fits the one-byte
        // field, and record_dump, reading that field as signed, prints it as -1.
        number = 255;
        std::memset(style.bytes + text_style::kName, 0, text_style::kNameBytes);
    }
    ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimText);
    PrimSetCellCount(out, cells);
    SetCellF64(out, kBaseX, x);
    SetCellF64(out, kBaseY, y);
    SetCellF64(out, kBaseZ, z);
    SetCellU8(out, kTextId, static_cast<uint8_t>(textNumber));

    style.bytes[text_style::kRectFlag] = 0;
    style.bytes[text_style::kFitFlag] = 0;
    // The height falls back in order: the given style's, the default style's, then m_dDefTextSize.
    // This is settled before SetTextRecordStyle applies the scale, so a fallback height is scaled
    // too.
    if (TextStyleF64(style, text_style::kHeight) <= 0.0) {
        const double defaultHeight = TextStyleF64(engineSettings.m_DefTextStyle, text_style::kHeight);
        SetTextStyleF64(style, text_style::kHeight, defaultHeight > 0.0 ? defaultHeight : engineSettings.m_dDefTextSize);
    }
    // On failure the caller's cells have already been cleared and partly filled.
    if (SetTextRecordStyle(style, out, scale, 1) < 0) return -1;

    SetCellU8(out, kStyle, static_cast<uint8_t>(number));
    SetCellU16(out, kLength, static_cast<uint16_t>(length));
    SetCellU16(out, kGenten, static_cast<uint16_t>(engineSettings.m_nTextGenten));
    SetCellF64(out, kAngle, engineSettings.m_dTextAngle);
    SetCellU8(out, kDgSymbol, m_NumberFormat[0]);
    SetCellU8(out, kDgSymbol + 1, m_NumberFormat[1]);
    SetCellU8(out, kDgSymbol + 2, m_NumberFormat[2]);
    SetTextRecordChars(out, text);
    return cells;
}
