// Record makers: fill caller cells with one complete record stamped with
// the current attribute; the text style lookups of the text maker.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/curve_approximation.h"
#include "platform/text/ascii_case.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

void RecordMakersClearCells(Cgyz* out, int n) { std::memset(out, 0, static_cast<std::size_t>(n) * sizeof(Cgyz)); }

// Largest polyline: its cell count is a 16-bit word.
constexpr int kMaxRecordCells = 65535;

}  // namespace

int TextRecordCellCount(const char* text)
{
    int length = text ? static_cast<int>(std::strlen(text)) : 0;
    return length / kTextCharsPerCell + 4;
}

int CTovwinDoc::MakePoint(Cgyz* out, double x, double y, double z, int pointType) const
{
    RecordMakersClearCells(out, 1);
    ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimPoint);
    PrimSetCellCount(out, 1);
    SetCellF64(out, point_record::kX, x);
    SetCellF64(out, point_record::kY, y);
    SetCellU8(out, point_record::kMark, static_cast<uint8_t>(pointType));
    SetCellF64(out, point_record::kZ, z);
    SetCellF64(out, point_record::kScale, 1.0);
    return 1;
}

int CTovwinDoc::MakeLine(Cgyz* out, double x1, double y1, double x2, double y2, double z, double thickness) const
{
    RecordMakersClearCells(out, 1);
    ApplyCurrentAttribute(out);
    return PrimInitLineCell(out, x1, y1, x2, y2, z, thickness);
}

namespace {

// The two cells shared by circles, arcs, ellipses and elliptic arcs.
void FillConic(const CTovwinDoc& doc, Cgyz* out, uint8_t type, double cx, double cy, double z, double thickness,
               double start, double end)
{
    std::memset(out, 0, 2 * sizeof(Cgyz));
    doc.ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, type);
    PrimSetCellCount(out, 2);
    SetCellF64(out, circle_record::kCenterX, cx);
    SetCellF64(out, circle_record::kCenterY, cy);
    SetCellF64(out, circle_record::kZ, z);
    SetCellF64(out, circle_record::kThickness, thickness);
    SetCellU8(out, record_cells::kSecondCell, kKindContinue);
    SetCellF64(out, circle_record::kStartAngle, start);
    SetCellF64(out, circle_record::kEndAngle, end);
}

}  // namespace

int CTovwinDoc::MakeCircle(Cgyz* out, double cx, double cy, double radius, double z, double thickness) const
{
    FillConic(*this, out, kPrimCircle, cx, cy, z, thickness, 0.0, 360.0);
    SetCellF64(out, circle_record::kRadius, radius);
    return 2;
}

int CTovwinDoc::MakeArc(Cgyz* out, double cx, double cy, double radius, double start, double end, double z,
                        double thickness) const
{
    FillConic(*this, out, kPrimArc, cx, cy, z, thickness, start, end);
    SetCellF64(out, arc_record::kRadius, radius);
    return 2;
}

int CTovwinDoc::MakeEllipse(Cgyz* out, double cx, double cy, double rx, double ry, double rotation, double z,
                            double thickness) const
{
    FillConic(*this, out, kPrimEllipse, cx, cy, z, thickness, 0.0, 360.0);
    SetCellF64(out, ellipse_record::kRadiusX, rx);
    SetCellF64(out, ellipse_record::kRadiusY, ry);
    SetCellF64(out, ellipse_record::kRotation, rotation);
    return 2;
}

int CTovwinDoc::MakeEllipticArc(Cgyz* out, double cx, double cy, double rx, double ry, double rotation,
                                double start, double end, double z, double thickness) const
{
    FillConic(*this, out, kPrimEArc, cx, cy, z, thickness, start, end);
    SetCellF64(out, ellipse_record::kRadiusX, rx);
    SetCellF64(out, ellipse_record::kRadiusY, ry);
    SetCellF64(out, ellipse_record::kRotation, rotation);
    return 2;
}

int CTovwinDoc::MakePolyline(Cgyz* out, int n, const double* xs, const double* ys, int kind, int flag,
                             int fillColor, double z, double thickness) const
{
    if (n < 1 || n > kMaxRecordCells || (n > 1 && (!xs || !ys))) return -1;
    RecordMakersClearCells(out, n);
    ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimPolyline);
    PrimSetCellCount(out, n);
    SetCellU8(out, polyline_record::kKind, static_cast<uint8_t>(kind));
    SetCellU8(out, polyline_record::kFlags, static_cast<uint8_t>(flag));
    SetCellU8(out, polyline_record::kFillIndex, static_cast<uint8_t>(fillColor));
    SetCellF64(out, polyline_record::kZ, z);
    SetCellF64(out, polyline_record::kThickness, thickness);
    for (int i = 0; i + 1 < n; ++i) {
        MakeLine(out + 1 + i, xs[i], ys[i], xs[i + 1], ys[i + 1], z, thickness);
        SetCellU8(out + 1 + i, kCellFlag, kFlagChild);
    }
    return n;
}

int CTovwinDoc::MakeLine3D(Cgyz* out, double x1, double y1, double z1, double x2, double y2, double z2) const
{
    RecordMakersClearCells(out, 1);
    ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimLine3D);
    PrimSetCellCount(out, 1);
    SetCellF64(out, line3d_record::kStartX, x1);
    SetCellF64(out, line3d_record::kStartY, y1);
    SetCellF64(out, line3d_record::kStartZ, z1);
    SetCellF64(out, line3d_record::kEndX, x2);
    SetCellF64(out, line3d_record::kEndY, y2);
    SetCellF64(out, line3d_record::kEndZ, z2);
    return 1;
}

int CTovwinDoc::MakePolyline3D(Cgyz* out, int n, const double* xs, const double* ys, const double* zs,
                               int closed) const
{
    if (n < 1 || n > kMaxRecordCells || (n > 1 && (!xs || !ys || !zs))) return -1;
    RecordMakersClearCells(out, n);
    ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimPolyline3D);
    PrimSetCellCount(out, n);
    SetCellU8(out, polyline3d_record::kClosed, static_cast<uint8_t>(closed));
    for (int i = 0; i + 1 < n; ++i) {
        MakeLine3D(out + 1 + i, xs[i], ys[i], zs[i], xs[i + 1], ys[i + 1], zs[i + 1]);
        SetCellU8(out + 1 + i, kCellFlag, kFlagChild);
    }
    return n;
}

int CTovwinDoc::MakeText(Cgyz* out, const char* text, double x, double y, double z, double angle, int origin,
                         double* frame, int style, int kind)
{
    using namespace text_record;
    if (!out || style < 0 || style >= 32) return -1;
    const std::size_t length = text ? std::strlen(text) : 0;
    if (length > static_cast<std::size_t>(kTextMaxLength)) return -1;
    // The maker works on a copy: the document's style table stays as it is.
    TEXT_STYLE st = m_TextStyles[style];
    const int cells = static_cast<int>(length) / kTextCharsPerCell + 4;
    RecordMakersClearCells(out, cells);
    if (!frame) st.bytes[text_style::kRectFlag] = 0;

    ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimText);
    PrimSetCellCount(out, cells);
    SetCellF64(out, kBaseX, x);
    SetCellF64(out, kBaseY, y);
    SetCellF64(out, kBaseZ, z);

    if (TextStyleF64(st, text_style::kHeight) <= 0.0)
        SetTextStyleF64(st, text_style::kHeight, TextStyleF64(m_CurTextStyle, text_style::kHeight));
    const double k = st.bytes[text_style::kScaleFlag] ? 1.0 : m_dTextFactor;
    const double height = TextStyleF64(st, text_style::kHeight) * k;
    const double width = TextStyleF64(st, text_style::kWidth) * k;
    SetCellF64(out, kHeight, height);
    SetCellF64(out, kWidth, width);
    SetCellF64(out, kSpacing, TextStyleF64(st, text_style::kSpacing) * k);
    SetCellF64(out, kLineSpacing, TextStyleF64(st, text_style::kLineSpacing) * k);

    const bool framed = st.bytes[text_style::kRectFlag] != 0 && frame;
    if (framed) {
        const double c = std::max(width, height);
        if (frame[0] < c) frame[0] = c;
        if (frame[1] < c) frame[1] = c;
        SetCellF64(out, kFrameWidth, frame[0]);
        SetCellF64(out, kFrameHeight, frame[1]);
    }

    uint8_t* r = CellBytes(out);
    const uint8_t* s = st.bytes;
    r[64] = kKindContinue;
    r[kFontType] = s[text_style::kFontType];
    r[kRectFlag] = s[text_style::kRectFlag];
    r[kFlag74] = s[text_style::kFlag74];
    r[kPointFlag] = s[text_style::kPointFlag];
    r[kScaleFlag] = s[text_style::kScaleFlag];
    r[kTateFlag] = s[text_style::kTateFlag];
    r[kStyle] = static_cast<uint8_t>(style);
    r[kTextId] = static_cast<uint8_t>(kind);
    SetCellU16(out, kLength, static_cast<uint16_t>(length));
    SetCellU16(out, kGenten, static_cast<uint16_t>(origin));

    r[128] = kKindContinue;
    if (s[text_style::kFontType] == 1) {
        std::memcpy(r + kCharSet, s + text_style::kCharSet, 6);
        SetFixedText(r + kFontName, 32, FixedText(s + text_style::kFaceName, text_style::kFaceNameBytes));
    }
    SetCellF64(out, kAngle, angle);
    SetCellF64(out, kSlant, TextStyleF64(st, text_style::kSlant));
    std::memcpy(r + kUnit, s + text_style::kUnit, 5);  // unit, disp, item, style byte, text flag

    r[192] = kKindContinue;
    r[kDgSymbol] = m_NumberFormat[0];
    r[kDgSymbol + 1] = m_NumberFormat[1];
    r[kDgSymbol + 2] = m_NumberFormat[2];
    r[kNoDec] = s[text_style::kNoDec];

    SetTextRecordChars(out, text);

    if (framed) {
        double needed = 0.0;
        auto measure = engine_neighbours().view_measure_text_frame;
        if (measure && measure(*this, out, &needed) && needed != 0.0) SetCellF64(out, kFrameHeight, needed);
    }
    return cells;
}

int CTovwinDoc::MakeObjProperty(Cgyz* out, const char* name, int kind, int flags, const char* key,
                                const void* value, int valueLength, int number) const
{
    if (!out || !name || !key || !value || valueLength < 0 || valueLength > 0xFFFF) return -1;
    const std::size_t keyLength = std::strlen(key);
    // Binary values (kind 4) are taken by their length, texts with their zero.
    std::size_t stored = kind == 4 ? static_cast<std::size_t>(valueLength)
                                   : std::min(std::strlen(static_cast<const char*>(value)) + 1,
                                              static_cast<std::size_t>(valueLength));
    const std::size_t dataLength = keyLength + (kind == 4 ? static_cast<std::size_t>(valueLength)
                                                          : std::strlen(static_cast<const char*>(value)) + 1);
    const std::size_t cells = dataLength / kTextCharsPerCell + 2;
    if (cells > static_cast<std::size_t>(kMaxRecordCells)) return -1;
    RecordMakersClearCells(out, static_cast<int>(cells));
    ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimObjProperty);
    PrimSetCellCount(out, static_cast<int>(cells));
    SetCellU8(out, property_record::kKind, static_cast<uint8_t>(kind));
    SetCellU8(out, property_record::kFlags, static_cast<uint8_t>(flags));
    SetCellU16(out, property_record::kKey, static_cast<uint16_t>(number));
    SetCellU16(out, property_record::kLength, static_cast<uint16_t>(valueLength));
    SetFixedText(CellBytes(out) + 32, 32, name);
    // The data: the key text, its zero, then the value bytes, 48 to a cell.
    std::vector<uint8_t> data(keyLength + 1 + stored, 0);
    std::memcpy(data.data(), key, keyLength);
    std::memcpy(data.data() + keyLength + 1, value, stored);
    for (std::size_t c = 1; c < cells; ++c) SetCellU8(out + c, kCellType, kKindContinue);
    for (std::size_t k = 0; k < data.size(); ++k)
        CellBytes(out + 1 + k / kTextCharsPerCell)[kCellData + k % kTextCharsPerCell] = data[k];
    return static_cast<int>(cells);
}

int CTovwinDoc::AddPoint(double x, double y, double z, int pointType)
{
    Cgyz cell;
    MakePoint(&cell, x, y, z, pointType);
    return AppendRecords(1, &cell);
}

int CTovwinDoc::AddText(const char* text, double x, double y, double z, double angle, int origin, int style, int kind)
{
    if (style < 0 || style >= 32) return -1;
    RecordArea area;
    if (!area.Allocate(TextRecordCellCount(text))) return -1;
    int cells = MakeText(area.data(), text, x, y, z, angle, origin, nullptr, style, kind);
    if (cells < 0) return -1;
    return AppendRecords(cells, area.data());
}

// ---- Text styles ----

int CTovwinDoc::FindTextStyle(const char* name) const
{
    if (!name || !*name) return -1;
    for (int i = 1; i < 32; ++i)
        if (platform::equal_cp932_nocase(TextStyleName(m_TextStyles[i]), name)) return i;
    return -1;
}

int CTovwinDoc::CopyStyleByName(const char* name, TEXT_STYLE* out) const
{
    int i = FindTextStyle(name);
    if (i < 0) return -1;
    if (out) *out = m_TextStyles[i];
    return i;
}

int CTovwinDoc::GetTextStyle(int number, TEXT_STYLE* out) const
{
    if (number < 1 || number > 31) return -1;
    if (out) *out = m_TextStyles[number];
    return number;
}

int CTovwinDoc::GetCurrentTextStyle(TEXT_STYLE* out) const
{
    if (out) *out = m_CurTextStyle;
    return 1;
}

int CTovwinDoc::ApplyPointFlagSetting()
{
    Cgyz* a = m_Records.data();
    if (!a) return 0;
    const uint8_t value = m_bPointText == 1 ? 1 : 0;
    int changed = 0;
    for (int i = 0; i < m_nUsedCells; ++i) {
        uint8_t type = PrimType(a + i);
        if ((type == kPrimText || type == kPrimNumText) && CellU8(a + i, text_record::kPointFlag) != value) {
            // A text head needs its second cell inside the array.
            if (i + 1 >= m_nUsedCells) break;
            SetCellU8(a + i, text_record::kPointFlag, value);
            ++changed;
        }
    }
    return changed;
}
