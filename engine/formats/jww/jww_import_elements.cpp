// The elements of a jww drawing list as engine records: lines, circles,
// arcs, ellipses, points, texts (caret codes into inline fields, widths
// fitted to the trailing dots), pictures named by "^@BM" texts,
// dimensions, solids and block references.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/support/engine_settings.h"
#include "engine/text/text_fonts.h"
#include "engine/records/record_cell.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jwc/jwc_doc.h"
#include "engine/formats/jwc/jwc_text_measure.h"
#include "engine/formats/jww/jww_doc.h"
#include "engine/formats/jww/jww_text_codes.h"
#include "engine/document/references/reference_path_pair.h"
#include "engine/geometry/plane/angles.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/device_context.h"
#include "platform/text/sjis_chars.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Arc, tilt and solid angles of the file are in radians and are multiplied by this before they
// reach the engine calls. A text's angle is passed on as it stands.
constexpr double kJwwDegPerRad = 180.0 / 3.141592653589793;

// The byte is judged by its value alone. In Shift-JIS a trail byte can have the value of a lead
// byte, so i must be a character start reached by stepping from the front of the text.
bool JwwElemLead(const std::string& s, std::size_t i)
{
    return platform::sjis_byte_class(static_cast<unsigned char>(s[i])) == platform::SJIS_BYTE_LEAD;
}

// Whether the text's last character is a double-byte one.
bool JwwElemLastIsFull(const std::string& s)
{
    std::size_t last = std::string::npos;
    // Steps by whole characters from the front, because looking at the final byte alone could take
    // a trail byte for a character. A one-byte character followed by a double-byte one gives i =
    // 0, 1, then 3, and last stays 1. A lead byte with nothing after it steps by one and counts as
    // double-byte.
    for (std::size_t i = 0; i < s.size(); i += JwwElemLead(s, i) && i + 1 < s.size() ? 2 : 1) last = i;
    return last != std::string::npos && JwwElemLead(s, last);
}

// The advance of a text at a given character width, with its characters counted by byte size. The
// ButLast counts leave out the final character and so count the gaps, since spacing stands between
// characters and not after the last one.
struct JwwElemCounts {
    double length = 0;
    int n = 0, full = 0, half = 0;
    int fullButLast = 0, halfButLast = 0;
};

// Every character of the text is of one byte (and there is one).
bool JwwElemAllSingle(const JwwElemCounts& c) { return c.full == 0 && c.half > 0; }

JwwElemCounts JwwElemMeasure(const std::string& s, double width)
{
    JwwElemCounts c;
    c.length = MeasureTextAdvance(s.c_str(), width, 0, &c.n, &c.full, &c.half);
    c.fullButLast = c.full;
    c.halfButLast = c.half;
    if (!s.empty()) {
        // The last character decides which count loses one: three double-byte characters followed
        // by a one-byte one give fullButLast 3 and halfButLast 0. An empty text skips this, or a
        // count would become -1.
        if (JwwElemLastIsFull(s)) --c.fullButLast;
        else --c.halfButLast;
    }
    return c;
}

// The style of a jww text: the engine's default with the face looked up in
// the system fonts.  A face the system lacks is drawn in the stroke font
// and kept as the text's face (a vertical one is emptied), so that the
// text goes out in its font again: JW-CAD's font of another machine, or
// the shape font of a DWG drawing written into the file before.
TEXT_STYLE JwwElemStyle(const std::string& fontName, bool vertical, double height, double width, double spacing)
{
    TEXT_STYLE style;
    engineSettings.GetDefTextStyle(&style);
    std::uint8_t* sb = style.bytes;
    // A vertical face is looked up under its name with "@" in front, the Windows naming for
    // vertical fonts.
    const std::string face = (vertical ? "@" : "") + fontName;
    // The default style's own face is cleared first, so that a shorter name leaves no tail of it
    // and the unused bytes end the string.
    std::memset(sb + text_style::kFaceName, 0, text_style::kFaceNameBytes);
    sb[text_style::kFontType] = 0;
    platform::LogFont lf;
    if (!face.empty() && FindSystemFont(face.c_str(), &lf)) {
        std::memcpy(sb + text_style::kFaceName, face.data(),
                    std::min<std::size_t>(face.size(), text_style::kFaceNameBytes - 1));
        sb[text_style::kFontType] = 1;
        sb[text_style::kCharSet] = lf.char_set;
        // Character set, pitch and family, italic and bold lie in four successive bytes from
        // kCharSet. The last two are filled by ConvertJwwText.
        sb[text_style::kCharSet + 1] = lf.pitch_and_family;
    } else if (!vertical && face.size() < static_cast<std::size_t>(text_style::kFaceNameBytes)) {
        // A name that does not fit with its ending zero is left out whole, not cut, since a
        // shortened name would be another face.
        std::memcpy(sb + text_style::kFaceName, face.data(), face.size());
    }
    sb[text_style::kTateFlag] = vertical ? 1 : 0;
    SetTextStyleF64(style, text_style::kHeight, height);
    SetTextStyleF64(style, text_style::kWidth, width);
    SetTextStyleF64(style, text_style::kSpacing, spacing);
    SetTextStyleF64(style, text_style::kLineSpacing, 0.0);
    return style;
}

// The face a stroke-font text keeps (its record maker leaves it empty).
void JwwElemKeepFace(Cgyz* rec, const TEXT_STYLE& style)
{
    // Nothing is written for a system font, or when the style's face was left empty.
    if (style.bytes[text_style::kFontType] != 0 || !style.bytes[text_style::kFaceName]) return;
    SetFixedText(CellBytes(rec) + text_record::kFontName, 32,
                 FixedText(style.bytes + text_style::kFaceName, text_style::kFaceNameBytes));
}

// A path with a drive or beginning with two backslashes is absolute.
bool JwwElemAbsolute(const std::string& p)
{
    // The drive is recognised by a colon as the second byte. A single leading slash counts as
    // absolute too.
    return (p.size() >= 2 && p[1] == ':') || (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') ||
           (!p.empty() && p[0] == '/');
}

}  // namespace

// Converts one element, for the drawing's list and for block definitions alike; m_bInBlock tells
// which. The attribute is set before the record is added. Conversions may only append:
// ImportJwwBlocks finds an element's cells by the growth of m_nUsedCells, copies them to the
// definition and takes them off again. An element of another class makes no record.
void CJwwDoc::ConvertJwwElement(const CData& element)
{
    CTovwinDoc& doc = *m_pDoc;
    const double s = m_dScale;
    switch (element.Class()) {
    case JwwClass::Sen: {
        const auto& l = static_cast<const CDataSen&>(element);
        SetJwwAttribute(l, true);
        doc.AddLine(JwwX(l.startX), JwwY(l.startY), JwwX(l.endX), JwwY(l.endY), 0, 0);
        break;
    }
    case JwwClass::Enko: {
        const auto& e = static_cast<const CDataEnko&>(element);
        SetJwwAttribute(e, true);
        double a1 = e.startAngle * kJwwDegPerRad;
        double a2 = a1 + e.arcAngle * kJwwDegPerRad;
        // A negative sweep is turned round so that the arc runs from the smaller angle to the
        // larger. A start of 30 with a sweep of -90 gives -60 and 30. This has to happen before
        // the normalising, as it compares the unwrapped angles.
        if (a2 <= a1) std::swap(a1, a2);
        NormalizeAngleDeg(&a1);
        NormalizeAngleDeg(&a2);
        const double T = e.tiltAngle * kJwwDegPerRad;
        const double cx = JwwX(e.centerX), cy = JwwY(e.centerY), r = e.radius * s;
        // A round arc has no axis of its own, so the tilt is added to both of its angles. An
        // ellipse takes the tilt as a separate argument and its angles stay measured from the
        // tilted axis.
        if (e.flatness == 1.0) {
            if (e.fullCircle) doc.AddCircle(cx, cy, r, 0, 0);
            else if (T == 0) doc.AddArc(cx, cy, r, a1, a2, 0, 0);
            else doc.AddArc(cx, cy, r, a1 + T, a2 + T, 0, 0);
        } else if (e.fullCircle) {
            doc.AddEllipse(cx, cy, r, r * e.flatness, T, 0, 0);
        } else {
            doc.AddEllipticArc(cx, cy, r, r * e.flatness, T, a1, a2, 0, 0);
        }
        break;
    }
    case JwwClass::Ten: {
        const auto& p = static_cast<const CDataTen&>(element);
        if (p.temporary && !m_Read.bReadKariten) break;
        SetJwwAttribute(p, false);
        // Point circles are for the drawing, not for block definitions.
        if (m_Read.bPointCircle && !m_bInBlock) {
            // With bPlotSizePtoC the radius is a size on paper and grows with the scale: 0.5 at
            // 1:100 becomes 50. Without it the radius is taken in drawing units.
            const double R = m_Read.PointCircleR * (m_Read.bPlotSizePtoC ? s : 1.0);
            const int at = doc.AddCircle(JwwX(p.x), JwwY(p.y), R, 0, 0);
            if (at >= 0 && m_Read.bFillPoint) PrimSetFillColor(doc.Records() + at, JwwEngineColor(p.penColor), 0);
        } else {
            doc.AddPoint(JwwX(p.x), JwwY(p.y), 0.0, 0);
        }
        break;
    }
    case JwwClass::Moji: {
        const auto& t = static_cast<const CDataMoji&>(element);
        // A text that begins like a picture but cannot be made into one returns false and is
        // converted as an ordinary text, so its content is not lost.
        if (t.text.compare(0, 4, "^@BM") == 0 && ConvertJwwImage(t)) break;
        ConvertJwwText(t);
        break;
    }
    case JwwClass::Sunpou:
        ConvertJwwDimension(static_cast<const CDataSunpou&>(element));
        break;
    case JwwClass::Solid:
        ConvertJwwSolid(static_cast<const CDataSolid&>(element));
        break;
    case JwwClass::Block:
        ConvertJwwBlockReference(static_cast<const CDataBlock&>(element));
        break;
    default:
        break;
    }
}

// Reads "^@BM", a path, a width and an optional height, separated by commas. "^@BMa.bmp,50,30" at
// 1:100 gives a.bmp at 5000 by 3000. False means that no record was added and the caller may still
// convert the text.
bool CJwwDoc::ConvertJwwImage(const CDataMoji& t)
{
    CTovwinDoc& doc = *m_pDoc;
    const std::string& S = t.text;
    // The search starts one byte after the path's beginning, so the path holds at least one
    // character.
    const std::size_t c1 = S.size() > 5 ? S.find(',', 5) : std::string::npos;
    if (c1 == std::string::npos) return false;
    std::string path = S.substr(4, c1 - 4);
    const std::size_t c2 = S.find(',', c1 + 1);
    const std::string wPart = S.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
    // Everything after the second comma lands here. The number reading stops at the next comma, so
    // further fields have no effect on the height.
    std::string hPart = c2 == std::string::npos ? std::string() : S.substr(c2 + 1);
    // Without a height the width serves for both.
    if (hPart.empty()) hPart = wPart;
    const double width = std::atof(wPart.c_str()) * m_dScale, height = std::atof(hPart.c_str()) * m_dScale;
    if (path.empty()) return false;
    if (const std::string inside = JwwEmbeddedImageName(path); !inside.empty()) {
        // A picture kept inside the file.
        path = JwwEmbeddedImagePath(path);
        // A picture that cannot be brought out of the file leaves the text as a text.
        if (path.empty()) return false;
    } else if (!JwwElemAbsolute(path)) {
        // Relative to the drawing's own file.
        char out[260] = {};
        const std::string base = platform::to_stored_path(m_strPath);
        std::string rel = path;
        // "pic\a.bmp" becomes ".\pic\a.bmp", while "..\a.bmp" already begins with a dot and stays.
        // If no absolute path can be made, the path is kept as the text gives it.
        if (rel.compare(0, 1, ".") != 0) rel = ".\\" + rel;
        // The picture lies where the drawing's folder says, there now or not.
        if (MakeAbsoluteReferencePath(base.c_str(), rel.c_str(), out) && out[0]) path = out;
    }
    SetJwwAttribute(t, false);
    const int at = doc.AddImage(nullptr, path.c_str(), 0, 0, 0, 0, JwwX(t.startX), JwwY(t.startY), 0.0, 1.0, 1.0,
                                0.0, 0.f, 0.f, 0.f, 0.f);
    if (at < 0) return false;
    Cgyz* rec = doc.Records() + at;
    // The record is drawn at the size the text gives; its factors say how
    // that stands to the picture's own size (the record made at factor 1
    // holds that size).  A picture that is not there keeps its record, its
    // path and the size the text gives, until the file is back.
    const double nw = CellF64(rec, image_record::kWidth), nh = CellF64(rec, image_record::kHeight);
    // A picture 200 wide that is to be drawn 5000 wide gets factor 25. A size of zero would divide
    // by zero, so the factor then stays 1. The own size must be read before the two lines below
    // overwrite it.
    if (nw > 0) SetCellF64(rec, image_record::kScaleX, width / nw);
    if (nh > 0) SetCellF64(rec, image_record::kScaleY, height / nh);
    SetCellF64(rec, image_record::kWidth, width);
    SetCellF64(rec, image_record::kHeight, height);
    return true;
}

// Works with three forms of the text: C without the caret codes, D also without the trailing dots,
// and R, which goes into the record with its codes turned into inline fields. Width and spacing
// are worked out from C and D, since codes take no room in the drawing.
void CJwwDoc::ConvertJwwText(const CDataMoji& t)
{
    CTovwinDoc& doc = *m_pDoc;
    const double s = m_dScale;
    const std::string& S = t.text;
    // Texts of block definitions are taken as they stand: codes and dots
    // stay.
    const std::string C = m_bInBlock ? S : StripJwwTextCodes(S);
    // The room the trailing dots ask for, counted in double-byte character widths, as the sum for
    // TL below uses it. Zero means there are no dots to fit.
    double k = 0;
    const std::string D = m_bInBlock ? S : StripTrailingDots(C, &k);
    std::string R = m_bInBlock ? S : StripTrailingDots(S, nullptr);
    const std::size_t caret = m_bInBlock ? std::string::npos : FindJwwCaret(R, 0);
    if (caret != std::string::npos) R = ConvertJwwTextCodes(R, caret);

    const double w0 = t.sizeX * s;
    const JwwElemCounts d = JwwElemMeasure(D, w0);
    const JwwElemCounts c = JwwElemMeasure(C, w0);
    const double sp = t.spacing * s;
    // TL is the total length for a text with dots; -1 means that the record's frame width is left
    // alone.
    double Wt = 0, G = 0, TL = -1;
    bool oneByteWidth = false;
    if (m_Read.nTextWidth == 0) {
        // An empty text has neither width nor spacing.
        Wt = d.n > 0 ? d.length / d.n : 0;
        // The mean width fits neither size of a mixed text, so it can be set to 0. The spacing
        // below still comes from the measured length.
        if (m_Read.bZeroWidthZenHanMix && d.full > 0 && d.half > 0) Wt = 0;
        if (d.n > 1) {
            const double base = std::hypot(JwwX(t.endX) - JwwX(t.startX), JwwY(t.endY) - JwwY(t.startY));
            // The spacing is what is left of the baseline, shared among the gaps: a baseline of
            // 110, a length of 100 and five characters give 2.5.
            const double g = (base - d.length) / (d.n - 1);
            // A result this close to the file's own spacing is taken as that value, so that
            // rounding in the end points does not change it.
            G = std::fabs(g - sp) <= 0.0001 ? sp : g;
        }
    } else if (k == 0) {
        Wt = t.sizeX * s;
        G = sp;
        // A text of one-byte characters alone takes half the width: its
        // record holds that width for each character, as the writing reads
        // it.
        if (m_Read.bHalfWidthAllHan && JwwElemAllSingle(d)) oneByteWidth = true, Wt /= 2, G /= 2;
    } else {
        Wt = t.sizeX * s;
        // A text of zero width is fitted by its height instead.
        const double w = Wt != 0 ? Wt : t.sizeY * s;
        // One-byte characters and their gaps count half. Two double-byte characters with k = 2, w
        // = 10 and no spacing give TL = 10 * (2 + 2) = 40. If they measure 20, the one gap between
        // them gets G = 20.
        TL = w * (k + d.full + d.half / 2.0) + sp * c.fullButLast + sp * c.halfButLast / 2.0;
        const double gaps = d.fullButLast + d.halfButLast / 2.0;
        // One character before the dots has no gap to spread them over.
        G = gaps > 0 ? (TL - d.length) / gaps : sp;
    }
    // The test uses the file's spacing before scaling, and stands after all the width cases so
    // that it overrides whichever was taken.
    if (m_Read.bTextHaba0 && std::fabs(t.spacing - 0.01) < engineSettings.m_dTolerance) Wt = 0, G = 0;

    SetJwwAttribute(t, false);
    const bool vertical = (t.flags & 0x20) != 0;
    const double height = t.sizeY * s;
    TEXT_STYLE style = JwwElemStyle(t.fontName, vertical, height, Wt, G);
    const std::uint32_t kind = t.textKind;
    // Kinds from 10000 are italic, from 20000 bold, and from 30000 both.
    const bool italic = kind >= 10000 && (kind < 20000 || kind >= 30000);
    const bool bold = kind >= 20000;
    style.bytes[text_style::kCharSet + 2] = italic ? 1 : 0;
    style.bytes[text_style::kCharSet + 3] = bold ? 1 : 0;
    style.bytes[text_style::kScaleFlag] = 0;
    // Entry 0 serves as a working style: it is overwritten before each text added here and in
    // ConvertJwwDimension, and must be set before AddText.
    doc.m_TextStyles[0] = style;
    const int at = doc.AddText(R.c_str(), JwwX(t.startX), JwwY(t.startY), 0.0, t.angle, 0, 0, 0);
    if (at < 0) return;
    Cgyz* rec = doc.Records() + at;
    JwwElemKeepFace(rec, style);
    // The record holds the sizes of the file whatever the document's text
    // factor.
    SetCellF64(rec, text_record::kHeight, height);
    SetCellF64(rec, text_record::kWidth, Wt);
    SetCellF64(rec, text_record::kSpacing, G);
    if (TL >= 0) SetCellF64(rec, text_record::kFrameWidth, TL);
    // The text kind's italic and bold stay with the record whatever font
    // draws it.
    SetCellU8(rec, text_record::kItalic, italic ? 1 : 0);
    SetCellU8(rec, text_record::kBold, bold ? 1 : 0);
    // The bit is added to the flags already there. It is left out when the width was halved above,
    // as the record then holds the one-byte width itself.
    if (m_Read.nTextWidth != 0 && m_Read.bHalfWidthAllHan && !oneByteWidth)
        SetCellU8(rec, text_record::kTextFlag, static_cast<std::uint8_t>(CellU8(rec, text_record::kTextFlag) | 0x10));
}

// Makes a line and a text from the dimension's two parts. Outside a block both carry the same
// number, which ties them together, and the text becomes a number record.
void CJwwDoc::ConvertJwwDimension(const CDataSunpou& dim)
{
    CTovwinDoc& doc = *m_pDoc;
    const double s = m_dScale;
    CurrentAttribute& a = doc.m_CurAttr;
    // Limited as in SetJwwAttribute, so that the index 16 * g + l + 1 stays within 1..256.
    const int g = dim.layerGroup > 15 ? 15 : dim.layerGroup;
    const int l = dim.layer > 15 ? 15 : dim.layer;
    const auto dimLayer = static_cast<std::uint16_t>(m_Read.readLayers[16 * g + l + 1] & 0x1FF);
    const auto dimGroup = static_cast<std::uint16_t>(m_Read.readGroups[g]);

    const CDataSen& ln = dim.line;
    SetJwwAttribute(ln, true);
    // SetJwwAttribute has just set the layer and group of the line itself. Both are replaced by
    // the dimension's, while colour, line type and width remain the line's own. The label is
    // treated the same way.
    a.layer = dimLayer;
    a.group = dimGroup;
    const int lineAt = doc.AddLine(JwwX(ln.startX), JwwY(ln.startY), JwwX(ln.endX), JwwY(ln.endY), 0, 0);
    // A dimension in a block definition is a line and a plain text.
    const int id = m_bInBlock ? 0 : ++m_nDimensionCount;
    if (lineAt >= 0 && id) SetCellU16(doc.Records() + lineAt, kCellDimId, static_cast<std::uint16_t>(id));

    const CDataMoji& t = dim.label;
    SetJwwAttribute(t, false);
    a.layer = dimLayer;
    a.group = dimGroup;
    const std::string& D = t.text;
    // The label is measured as it stands, without the code and dot handling of ConvertJwwText.
    const JwwElemCounts d = JwwElemMeasure(D, t.sizeX * s);
    const double sp = t.spacing * s;
    double Wt, G = 0;
    bool oneByteWidth = false;
    if (m_Read.nTextWidth == 0) {
        Wt = d.n > 0 ? d.length / d.n : 0;
        if (m_Read.bZeroWidthZenHanMix && d.full > 0 && d.half > 0) Wt = 0;
        if (d.n > 1) {
            const double base = std::hypot(JwwX(t.endX) - JwwX(t.startX), JwwY(t.endY) - JwwY(t.startY));
            const double gg = (base - d.length) / (d.n - 1);
            G = std::fabs(gg - sp) <= 0.0001 ? sp : gg;
        }
    } else {
        Wt = t.sizeX * s;
        G = sp;
        if (m_Read.bHalfWidthAllHan && JwwElemAllSingle(d)) oneByteWidth = true, Wt /= 2, G /= 2;
    }
    if (m_Read.bTextHaba0 && std::fabs(t.spacing - 0.01) < engineSettings.m_dTolerance) Wt = 0, G = 0;
    const double height = t.sizeY * s;
    TEXT_STYLE style = JwwElemStyle(t.fontName, false, height, Wt, G);
    if (!m_bInBlock) style.bytes[text_style::kTextFlag] = 1;
    style.bytes[text_style::kScaleFlag] = 0;
    doc.m_TextStyles[0] = style;
    std::string digits;
    bool commas = false;
    for (char ch : D) {
        // The commas are dropped for the number reading, which would stop at the first: "1,234.5"
        // has to read 1234.5 and not 1. The record's string keeps them, and flag 4 notes that they
        // were there.
        if (ch == ',') commas = true;
        else digits += ch;
    }
    const int at = doc.AddText(D.c_str(), JwwX(t.startX), JwwY(t.startY), 0.0, t.angle, 0, 0, 0);
    if (at < 0) return;
    Cgyz* rec = doc.Records() + at;
    JwwElemKeepFace(rec, style);
    SetCellF64(rec, text_record::kHeight, height);
    SetCellF64(rec, text_record::kWidth, Wt);
    SetCellF64(rec, text_record::kSpacing, G);
    std::uint8_t flag = CellU8(rec, text_record::kTextFlag);
    if (m_Read.nTextWidth != 0 && m_Read.bHalfWidthAllHan && !oneByteWidth) flag |= 0x10;
    if (m_bInBlock) {
        SetCellU8(rec, text_record::kTextFlag, flag);
        return;
    }
    // The record AddText made is turned into type 20, which holds the value and its unit beside
    // the string. A label that does not start with a number gives the value 0.
    SetCellU8(rec, kCellType, 20);
    SetCellF64(rec, text_record::kNumber, std::atof(digits.c_str()));
    SetCellU8(rec, text_record::kUnit, 19);
    SetCellU8(rec, text_record::kUnitItem, 1);
    SetCellU16(rec, kCellDimId, static_cast<std::uint16_t>(id));
    if (commas) flag |= 4;
    SetCellU8(rec, text_record::kTextFlag, flag);
}

// Pen styles below 100 are triangles or quadrilaterals, written as a filled polyline. From 100 on
// the same eight coordinates describe a circle or a sector.
void CJwwDoc::ConvertJwwSolid(const CDataSolid& so)
{
    CTovwinDoc& doc = *m_pDoc;
    const double s = m_dScale;
    SetJwwAttribute(so, true);
    int rgb;
    // Pen colour 10 brings its own RGB value in the element; the others take the display colour of
    // the engine colour they map to.
    if (so.penColor == 10) {
        rgb = static_cast<int>(so.rgbColor & 0xFFFFFF);
    } else {
        rgb = LoadI32LE(doc.ColorEntry(JwwEngineColor(so.penColor)) + color_entry::kDisplay) & 0xFFFFFF;
    }
    Cgyz cells[5];
    auto line = [&](Cgyz* cell, double x1, double y1, double x2, double y2) {
        SetCellU8(cell, kCellType, 2);
        SetCellU16(cell, kCellCount, 1);
        SetCellF64(cell, line_record::kStartX, x1);
        SetCellF64(cell, line_record::kStartY, y1);
        SetCellF64(cell, line_record::kEndX, x2);
        SetCellF64(cell, line_record::kEndY, y2);
    };
    // Clears all five cells, so it must run before the edges are filled in. The count includes the
    // head cell itself: 4 for a triangle, 5 for a quadrilateral.
    auto head = [&](int count) {
        std::memset(cells, 0, sizeof cells);
        for (Cgyz& c : cells) doc.ApplyCurrentAttribute(&c);
        SetCellU8(&cells[0], kCellType, 10);
        SetCellU16(&cells[0], kCellCount, static_cast<std::uint16_t>(count));
        SetCellU8(&cells[0], polyline_record::kFlags, 3);
        PrimSetFillColor(&cells[0], 257, rgb);
    };
    if (so.penStyle < 100) {
        const double x1 = JwwX(so.x1), y1 = JwwY(so.y1), x2 = JwwX(so.x2), y2 = JwwY(so.y2);
        const double x3 = JwwX(so.x3), y3 = JwwY(so.y3), x4 = JwwX(so.x4), y4 = JwwY(so.y4);
        // A fourth corner equal to the third marks a triangle. The file's own values are compared,
        // before conversion can round them, and an edge of zero length is avoided.
        if (so.x4 == so.x3 && so.y4 == so.y3) {
            head(4);
            line(&cells[1], x1, y1, x2, y2);
            line(&cells[2], x2, y2, x3, y3);
            line(&cells[3], x3, y3, x1, y1);
            doc.AppendRecords(4, cells);
        } else {
            head(5);
            line(&cells[1], x1, y1, x2, y2);
            line(&cells[2], x2, y2, x3, y3);
            line(&cells[3], x3, y3, x4, y4);
            line(&cells[4], x4, y4, x1, y1);
            doc.AppendRecords(5, cells);
        }
        return;
    }
    // Circle solids: the line type by pen style - 100.
    const int t = so.penStyle - 100;
    // Replaces the line type SetJwwAttribute took from the whole pen style: 102 gives line type 2.
    doc.m_CurAttr.ltype = static_cast<std::uint8_t>(JwwEngineLineType(t));
    const double cx = JwwX(so.x1), cy = JwwY(so.y1);
    // For a circle solid x1, y1 is the centre, x2 the radius, y2 the flatness, x3 the tilt, y3 the
    // start angle, x4 the sweep and y4 the kind. Just the centre and the radius are lengths to be
    // converted; the rest are ratios, angles or a code.
    const double r = so.x2 * s, f = so.y2, T = so.x3 * kJwwDegPerRad;
    const double kind = so.y4;
    if (kind == 100) {
        const int at = f == 1.0 ? doc.AddCircle(cx, cy, r, 0, 0) : doc.AddEllipse(cx, cy, r, r * f, T, 0, 0);
        if (at < 0) return;
        Cgyz* rec = doc.Records() + at;
        SetCellU8(rec, circle_record::kFillFlags,
                  static_cast<std::uint8_t>(CellU8(rec, circle_record::kFillFlags) | 2));
        PrimSetFillColor(rec, 257, rgb);
        return;
    }
    // Both angles include the tilt from here on, which is what the round case needs.
    double a1 = T + so.y3 * kJwwDegPerRad;
    double a2 = a1 + so.x4 * kJwwDegPerRad;
    if (a2 <= a1) std::swap(a1, a2);
    NormalizeAngleDeg(&a1);
    NormalizeAngleDeg(&a2);
    if (f == 1.0) {
        double px, py, qx, qy;
        PolarPoint2D(cx, cy, r, a1, &px, &py);
        PolarPoint2D(cx, cy, r, a2, &qx, &qy);
        // The outline runs from the centre to the start of the arc, along it, and back to the
        // centre. The count of 5 is the head, two lines and an arc of two cells.
        head(5);
        line(&cells[1], cx, cy, px, py);
        SetCellU8(&cells[2], kCellType, 4);
        SetCellU16(&cells[2], kCellCount, 2);
        SetCellU8(&cells[2], kCellFlag, static_cast<std::uint8_t>(CellU8(&cells[2], kCellFlag) | 8));
        SetCellF64(&cells[2], arc_record::kCenterX, cx);
        SetCellF64(&cells[2], arc_record::kCenterY, cy);
        // The arc's second cell, marked as a continuation. The arc's fields are addressed from its
        // first cell.
        SetCellU8(&cells[3], kCellType, 254);
        SetCellF64(&cells[2], arc_record::kRadius, r);
        SetCellF64(&cells[2], arc_record::kStartAngle, a1);
        SetCellF64(&cells[2], arc_record::kEndAngle, a2);
        line(&cells[4], qx, qy, cx, cy);
        doc.AppendRecords(5, cells);
    } else {
        double px, py, qx, qy;
        // The tilt is taken off the angles again, because it is passed beside them and would
        // otherwise count twice.
        EllipsePoint2D(cx, cy, r, r * f, T, a1 - T, &px, &py);
        EllipsePoint2D(cx, cy, r, r * f, T, a2 - T, &qx, &qy);
        doc.AddLine(cx, cy, px, py, 0, 0);
        doc.AddLine(qx, qy, cx, cy, 0, 0);
        doc.AddEllipticArc(cx, cy, r, r * f, T, a1 - T, a2 - T, 0, 0);
    }
}
