// The property text of records (record_xml.h).  Every record is first
// copied into a zeroed buffer of at least eight cells, which the functions
// it is handed to read; its fields are read by their names through a view
// of the record's own cells (zero past them), and members are walked only
// inside those cells.
#include "engine/text/record_xml.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/numeric/number_text.h"
#include "engine/geometry/records/dimension_text.h"

namespace {

// Smallest size of a held copy, in cells. A record of 3 cells is held in 8, the last five zero, so
// a function that reads a little past the record's own end still finds memory that belongs to the
// copy.
constexpr int kXmlPadCells = 8;

using F64 = RecordField<double>;

// One record held for writing: its cells (count of them) in a zeroed copy.
struct XmlRecord {
    // The vector may be longer than the record; count is the number of cells that were really
    // copied and the limit for views and member walks.
    std::vector<Cgyz> cells;
    int count = 0;
    const Cgyz* rec() const { return cells.data(); }
    RecordView view() const { return RecordView(rec(), count); }
    // A field by its name, zero past the record's cells.
    template <class T>
    T operator[](RecordField<T> field) const
    {
        return view()[field];
    }
};

// The caller must give at least 1 as available, the number of cells readable at rec, because
// PrimCellCount looks at the record before the copy is made. The record's own count is cut to
// available, but the copied head is not changed: PrimCellCount of the copy can still give the
// larger number, so loops must go by count.
XmlRecord XmlHold(const Cgyz* rec, int available)
{
    XmlRecord r;
    const int n = std::min(PrimCellCount(rec), available);
    r.count = n;
    r.cells.assign(static_cast<std::size_t>(std::max(n, kXmlPadCells)), Cgyz{});
    std::memcpy(r.cells.data(), rec, static_cast<std::size_t>(n) * sizeof(Cgyz));
    return r;
}

std::string XmlFloat(float value)
{
    char buf[kNumberTextBytes];
    FloatToText(value, buf, -3);
    return buf;
}

// Writes lines into the caller's string, which must outlive it since only a reference is held. The
// level is the depth of the record's tags; its properties stand one tab deeper.
struct XmlOut {
    std::string& out;
    int level;

    // A negative sum is clamped to 0 before the cast, which would otherwise turn it into a huge
    // count: level -3 with extra 1 writes no tab.
    void Tabs(int extra) { out.append(static_cast<std::size_t>(std::max(0, level + extra)), '\t'); }
    // A line at the record's level + extra.
    void Line(int extra, const std::string& text)
    {
        Tabs(extra);
        out += text;
        out += "\r\n";
    }
    void Open(const char* tag) { Line(0, std::string("<") + tag + ">"); }
    void Close(const char* tag) { Line(0, std::string("</") + tag + ">"); }
    void Prop(const std::string& text) { Line(1, text); }
};

std::string XmlFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string XmlFormat(const char* format, ...)
{
    // Longer output is cut at 511 characters. Texts of unknown length, such as paths, names and
    // text strings, are therefore joined on as std::string and do not pass through this buffer.
    char buf[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

std::string XmlTag(const char* tag, const std::string& value)
{
    return std::string("<") + tag + ">" + value + "</" + tag + ">";
}

std::string XmlNumbers(std::initializer_list<double> values)
{
    std::string s;
    for (double v : values) {
        if (!s.empty()) s += ',';
        s += RecordXmlNumber(v);
    }
    return s;
}

std::string XmlFloats(std::initializer_list<float> values)
{
    std::string s;
    for (float v : values) {
        if (!s.empty()) s += ',';
        s += XmlFloat(v);
    }
    return s;
}

// A fixed text field (up to its first zero).
template <int N>
std::string XmlText(const XmlRecord& r, RecordField<char, N> field)
{
    const uint8_t* bytes = r.view().BytesOf(field);
    return bytes ? std::string(FixedText(bytes, field.Bytes())) : std::string();
}

// The 0x00BBGGRR value of an RGB field as "red,green,blue".
std::string XmlRgb(int32_t rgb)
{
    // As unsigned the shifts bring in zeros. 0x00FF8040 gives 0x40, 0x80 and 0xFF, written
    // "64,128,255".
    const uint32_t v = static_cast<uint32_t>(rgb);
    return XmlFormat("%d,%d,%d", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// ---- Common elements ----

void XmlAtr(XmlOut& o, const XmlRecord& r)
{
    using namespace record_head;
    // Only the low nine bits of the layer word go out as the layer, 0 to 511: a word of 0x0203 is
    // written as layer 3. The colour comes from PrimGetColor instead of a plain field read.
    o.Prop(XmlFormat("<atr flag=%d layer=%d color=%d ltype=%d width=%d material=%d group=%d/>", r[kFlag],
                     r[kLayerWord] & 0x1FF, PrimGetColor(r.rec()), r[kLineType], r[kWidth], r[kMaterial],
                     r[kGroup]));
}

void XmlDim(XmlOut& o, const XmlRecord& r)
{
    // An id of 0 writes nothing, so a reader has to take a missing element as 0.
    if (r[record_head::kDimId] != 0) o.Prop(XmlFormat("<dim>%d</dim>", r[record_head::kDimId]));
}

void XmlFill(XmlOut& o, const XmlRecord& r)
{
    const uint32_t rgb = static_cast<uint32_t>(PrimGetFillRGB(r.rec()));
    o.Prop(XmlFormat("<fill color=%d rgb=%d,%d,%d tp=%d/>", PrimGetFillColor(r.rec()), rgb & 0xFF, (rgb >> 8) & 0xFF,
                     (rgb >> 16) & 0xFF, PrimGetFillTp(r.rec())));
}

void XmlHeight(XmlOut& o, const XmlRecord& r)
{
    // The call gives both values at once; XmlHeight and XmlThickness each write one of them and
    // leave it out when it is 0, so a record type can place or omit them separately.
    double h = 0, t = 0;
    PrimGetHeightAndThickness(r.rec(), &h, &t);
    if (h != 0) o.Prop(XmlTag("height", RecordXmlNumber(h)));
}

void XmlThickness(XmlOut& o, const XmlRecord& r)
{
    double h = 0, t = 0;
    PrimGetHeightAndThickness(r.rec(), &h, &t);
    if (t != 0) o.Prop(XmlTag("thickness", RecordXmlNumber(t)));
}

void XmlPaths(XmlOut& o, const XmlRecord& r)
{
    char name[kPathBufferBytes], folder[kPathBufferBytes], relative[kPathBufferBytes];
    ReadPathRecordCells(r.rec(), r.count, name, folder, relative);
    if (*name) o.Prop(XmlTag("filename", name));
    if (*relative) o.Prop(XmlTag("relative", relative));
    if (*folder) o.Prop(XmlTag("absolute", folder));
}

// The layer bits without CR LF: the next line's tabs and tag follow.
template <int N>
void XmlLayerBits(XmlOut& o, const XmlRecord& r, RecordField<uint8_t, N> bits)
{
    o.Tabs(1);
    o.out += "<layerbit>";
    // Bytes go out as hex without leading zeros, each followed by a space: 0x0F, 0xA0 becomes "f
    // a0 ".
    for (int k = 0; k < N; ++k) o.out += XmlFormat("%x ", r[bits[k]]);
    o.out += "</layerbit>";
}

void XmlPoint2(XmlOut& o, const char* tag, const XmlRecord& r, F64 x, F64 y)
{
    o.Prop(XmlTag(tag, XmlNumbers({r[x], r[y]})));
}

void XmlPoint3(XmlOut& o, const char* tag, const XmlRecord& r, F64 x, F64 y, F64 z)
{
    o.Prop(XmlTag(tag, XmlNumbers({r[x], r[y], r[z]})));
}

// Declared here because members are records themselves: the writers below call it, and it calls
// them again through XmlWriteHeld.
int XmlRecordAt(std::string& out, const XmlRecord& r, int index, int level);

// Each member record (types 1..63) from cell 1 on.
int XmlCountMembers(const XmlRecord& r)
{
    // Uses the walk and the test of XmlMembers, and the two must change together, since this
    // number is written before the members as nelement.
    int n = 0;
    for (auto& m : WalkMembers(r.rec(), r.count).AtPastEnd(PastEnd::MeetLast))
        if (PrimIsDrawable(m.rec)) ++n;
    return n;
}

// Takes the string and a level rather than an XmlOut, as a member gets an XmlOut of its own in
// XmlWriteHeld. The position m.at is the member's cell index in r.
void XmlMembers(std::string& out, const XmlRecord& r, int level)
{
    for (auto& m : WalkMembers(r.rec(), r.count).AtPastEnd(PastEnd::MeetLast))
        if (PrimIsDrawable(m.rec)) XmlRecordAt(out, r, m.at, level);
}

// ---- Record types ----

void XmlPointRec(XmlOut& o, const XmlRecord& r)
{
    using namespace point_record;
    XmlAtr(o, r);
    XmlPoint2(o, "coordinate", r, kX, kY);
    if (r[kMark] != 0) o.Prop(XmlFormat("<type>%d</type>", r[kMark]));
    if (r[kRotation] != 0) o.Prop(XmlTag("rotate", RecordXmlNumber(r[kRotation])));
    XmlHeight(o, r);
}

void XmlLineRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    XmlDim(o, r);
    XmlPoint2(o, "start", r, line_record::kStartX, line_record::kStartY);
    XmlPoint2(o, "end", r, line_record::kEndX, line_record::kEndY);
    XmlHeight(o, r);
    XmlThickness(o, r);
}

void XmlCircleRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    XmlFill(o, r);
    XmlDim(o, r);
    XmlPoint2(o, "center", r, circle_record::kCenterX, circle_record::kCenterY);
    o.Prop(XmlTag("radius", RecordXmlNumber(r[circle_record::kRadius])));
    XmlHeight(o, r);
    XmlThickness(o, r);
}

void XmlArcRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    XmlDim(o, r);
    XmlPoint2(o, "center", r, arc_record::kCenterX, arc_record::kCenterY);
    o.Prop(XmlTag("radius", RecordXmlNumber(r[arc_record::kRadius])));
    XmlPoint2(o, "angle", r, arc_record::kStartAngle, arc_record::kEndAngle);
    XmlHeight(o, r);
    XmlThickness(o, r);
}

// Serves both the whole ellipse and its arc: fill goes only with the whole one, the angle pair
// only with the arc.
void XmlEllipseRec(XmlOut& o, const XmlRecord& r, bool arc)
{
    using namespace ellipse_record;
    XmlAtr(o, r);
    if (!arc) XmlFill(o, r);
    XmlDim(o, r);
    XmlPoint2(o, "center", r, kCenterX, kCenterY);
    XmlPoint2(o, "radius", r, kRadiusX, kRadiusY);
    o.Prop(XmlTag("rotate", RecordXmlNumber(r[kRotation])));
    if (arc) XmlPoint2(o, "angle", r, kStartAngle, kEndAngle);
    XmlHeight(o, r);
    XmlThickness(o, r);
}

void XmlTextRec(XmlOut& o, const XmlRecord& r)
{
    using namespace text_record;
    XmlAtr(o, r);
    XmlDim(o, r);
    XmlPoint2(o, "basepoint", r, kBaseX, kBaseY);
    o.Prop(XmlTag("size", XmlNumbers({r[kHeight], r[kWidth]})));
    o.Prop(XmlTag("spacing", RecordXmlNumber(r[kSpacing])));
    o.Prop(XmlTag("slant", RecordXmlNumber(r[kSlant])));
    if (r[kBaseZ] != 0) o.Prop(XmlTag("height", RecordXmlNumber(r[kBaseZ])));
    // The stored characters, only when they lie inside the record's cells.
    // They run 48 to a cell, and the reader takes as many as the length and
    // the count word give: when they reach past the held copy they are read
    // from a longer one, zero past the held cells.
    std::string text;
    const int length = r[kLength];
    // Two conditions: the head cells are complete, and the last character byte lies in the held
    // cells. Otherwise text stays empty and its element is still written, with nothing in it.
    if (r.count >= kCells && kChars + length <= r.count * kCellBytes) {
        // Rounds the length up to whole cells: 50 characters need (50 + 47) / 48 = 2 cells after
        // the head, so reach is kCells + 2.
        const int reach = kCells + (length + kTextCharsPerCell - 1) / kTextCharsPerCell;
        // The test is against the size of the copy, padding included, so a short text in a small
        // record needs no second copy.
        if (reach <= static_cast<int>(r.cells.size())) {
            GetTextRecordString(r.rec(), text, true);
        } else {
            std::vector<Cgyz> longer(r.cells);
            longer.resize(static_cast<std::size_t>(reach), Cgyz{});
            GetTextRecordString(longer.data(), text, true);
        }
    }
    o.Prop(XmlTag("text", text));
    o.Prop(XmlFormat("<textid>%d</textid>", r[kTextId]));
    // From here some elements are left out at 0 and others are written whatever their value;
    // genten, textflag and linespacing, for example, appear for each text.
    if (r[kRectFlag]) o.Prop(XmlFormat("<rectflag>%d</rectflag>", r[kRectFlag]));
    if (r[kPointFlag]) o.Prop(XmlFormat("<pointflag>%d</pointflag>", r[kPointFlag]));
    if (r[kScaleFlag]) o.Prop(XmlFormat("<scaleflag>%d</scaleflag>", r[kScaleFlag]));
    if (r[kTateFlag]) o.Prop(XmlFormat("<tateflag>%d</tateflag>", r[kTateFlag]));
    if (r[kStyle]) o.Prop(XmlFormat("<style>%d</style>", r[kStyle]));
    if (r[kFitFlag]) o.Prop(XmlFormat("<fitflag>%d</fitflag>", r[kFitFlag]));
    o.Prop(XmlFormat("<genten>%d</genten>", r[kGenten]));
    o.Prop(XmlFormat("<textflag>%d</textflag>", r[kTextFlag]));
    o.Prop(XmlFormat("<textflag2>%d</textflag2>", r[kTextFlag2]));
    o.Prop(XmlTag("linespacing", RecordXmlNumber(r[kLineSpacing])));
    if (r[kFrameWidth] != 0) o.Prop(XmlTag("textwidth", RecordXmlNumber(r[kFrameWidth])));
    if (r[kFrameHeight] != 0) o.Prop(XmlTag("textheight", RecordXmlNumber(r[kFrameHeight])));
    // Font type 0 writes a fixed name and no attributes besides the type; the stored font name and
    // style fields are looked at only for the other types.
    if (r[kFontType] == 0) {
        o.Prop("<font fonttype=0 >TOV-CAD</fontname>");
    } else {
        o.Prop(XmlFormat("<font fonttype=%d charset=%d family=%d italic=%d bold=%d underline=%d strikeout=%d >",
                         r[kFontType], r[kCharSet], r[kFamily], r[kItalic], r[kBold], r[kUnderline],
                         r[kStrikeout]) +
               XmlText(r, kFontName) + "</fontname>");
    }
    XmlDim(o, r);
    o.Prop(XmlFormat("<unit disp=%d item=%d>%d</unit>", r[kUnitDisp], r[kUnitItem], r[kUnit]));
    // Both text types go out under the tag text, so this flag is what tells a kPrimNumText (1)
    // from a kPrimText (0).
    o.Prop(XmlFormat("<numtext>%d</numtext>", PrimType(r.rec()) == kPrimNumText ? 1 : 0));
    o.Prop(XmlFormat("<number dgsymbol=%d decsymbol=%d nodg=%d nodec=%d>", r[kDgSymbol], r[kDecSymbol], r[kNoDg],
                     r[kNoDec]) +
           RecordXmlNumber(r[kNumber]) + "</number>");
}

void XmlPolylineRec(XmlOut& o, const XmlRecord& r)
{
    using namespace polyline_record;
    XmlAtr(o, r);
    XmlDim(o, r);
    XmlFill(o, r);
    o.Prop(XmlFormat("<polyid>%d</polyid>", r[kKind]));
    o.Prop(XmlFormat("<polyflag>%d</polyflag>", r[kFlags]));
    o.Prop(XmlFormat("<ndivide>%d</ndivide>", r[kDivisions]));
    XmlHeight(o, r);
    XmlThickness(o, r);
    // The number has to stand before the members, hence two walks with one and the same test. Only
    // lines and arcs count as elements of a polyline; other members are neither counted nor
    // written.
    int n = 0;
    for (auto& m : WalkMembers(r.rec(), r.count).AtPastEnd(PastEnd::MeetLast))
        if (m.type() == kPrimLine || m.type() == kPrimArc) ++n;
    o.Prop(XmlFormat("<nelement>%d</nelement>", n));
    for (auto& m : WalkMembers(r.rec(), r.count).AtPastEnd(PastEnd::MeetLast))
        if (m.type() == kPrimLine || m.type() == kPrimArc) XmlRecordAt(o.out, r, m.at, o.level + 1);
}

void XmlExtPolyRec(XmlOut& o, const XmlRecord& r)
{
    using namespace extpoly_record;
    XmlAtr(o, r);
    XmlDim(o, r);
    XmlFill(o, r);
    o.Prop(XmlFormat("<polyid>%d</polyid>", r[kKind]));
    o.Prop(XmlFormat("<polyflag>%d</polyflag>", r[kFlags]));
    o.Prop(XmlFormat("<extflag>%d</extflag>", r[kExtFlag]));
    o.Prop(XmlFormat("<nHole>%d</nHole>", r[kHoles]));
    if (r[kHatchNo]) o.Prop(XmlFormat("<hatchno>%d</hatchno>", r[kHatchNo]));
    if (r[kPropertyNo]) o.Prop(XmlFormat("<propertyno>%d</propertyno>", r[kPropertyNo]));
    if (r[kRegionNo]) o.Prop(XmlFormat("<regionno>%d</regionno>", r[kRegionNo]));
    XmlHeight(o, r);
    XmlThickness(o, r);
    // Unlike the polyline, any drawable member is counted and passed on, not just lines and arcs.
    o.Prop(XmlFormat("<nelement>%d</nelement>", XmlCountMembers(r)));
    XmlMembers(o.out, r, o.level + 1);
}

void XmlOleRec(XmlOut& o, const XmlRecord& r)
{
    using namespace ole_record;
    XmlAtr(o, r);
    XmlPoint2(o, "basepoint", r, kX, kY);
    XmlPoint2(o, "size", r, kWidth, kHeight);
    o.Prop(XmlFormat("<no>%d</no>", r[kNumber]));
}

void XmlBlockRec(XmlOut& o, const XmlRecord& r)
{
    using namespace block_record;
    XmlAtr(o, r);
    o.Prop(XmlFormat("<blockid>%d</blockid>", r[kBlockId]));
    o.Prop(XmlFormat("<blockflag>%d</blockflag>", r[kBlockFlag]));
    o.Prop(XmlFormat("<refno>%d</refno>", r[kKey]));
    const std::string name = XmlText(r, kName);
    if (!name.empty()) o.Prop(XmlTag("name", name));
    XmlPoint3(o, "basepoint", r, kBaseX, kBaseY, kBaseZ);
    XmlPoint2(o, "size", r, kScaleX, kScaleY);
    o.Prop(XmlTag("rotate", RecordXmlNumber(r[kRotation])));
    // The held count alone is not enough: a record that claims more cells but was cut to
    // kSpaceCells by available would match too. Both the held and the stated count must be
    // kSpaceCells before the extra rotation and scale fields are read.
    if (r.count == kSpaceCells && PrimCellCount(r.rec()) == kSpaceCells) {
        XmlPoint2(o, "rotatexy", r, kRotationX, kRotationY);
        o.Prop(XmlTag("scalez", RecordXmlNumber(r[kScaleZ])));
    }
}

// The file, the placement, the extents and the layer bits of a symbol or an
// overlay (laid out alike from the reference paths on).
void XmlReference(XmlOut& o, const XmlRecord& r)
{
    using namespace symbol_record;
    // Reads with the symbol's field names even when r is an overlay. That works only while both
    // layouts agree from the paths on; if one of them moves a field, this function has to be
    // split.
    XmlPaths(o, r);
    XmlPoint3(o, "basepoint", r, kBaseX, kBaseY, kBaseZ);
    XmlPoint3(o, "size", r, kScaleX, kScaleY, kScaleZ);
    XmlPoint3(o, "rotate", r, kRotationX, kRotationY, kRotationZ);
    o.Prop(XmlTag("min", XmlFloats({r[kExtentMinX[0]], r[kExtentMinX[1]], r[kExtentMinX[2]]})));
    o.Prop(XmlTag("max", XmlFloats({r[kExtentMaxX[0]], r[kExtentMaxX[1]], r[kExtentMaxX[2]]})));
    // Must stay the last call: it ends without CR LF, and both callers end right after
    // XmlReference, so the closing tag lands on this line.
    XmlLayerBits(o, r, kLayerBits);
}

void XmlSymbolRec(XmlOut& o, const XmlRecord& r)
{
    using namespace symbol_record;
    XmlAtr(o, r);
    o.Prop(XmlFormat("<symbolid>%d</symbolid>", r[kSymbolId]));
    o.Prop(XmlFormat("<symbolflag>%d</symbolflag>", r[kSymbolFlag]));
    o.Prop(XmlFormat("<symbollayer>%d</symbollayer>", r[kLayerMode]));
    XmlReference(o, r);
}

void XmlOverlayRec(XmlOut& o, const XmlRecord& r)
{
    using namespace overlay_record;
    XmlAtr(o, r);
    o.Prop(XmlFormat("<overlayid>%d</overlayid>", r[kOverlayId]));
    o.Prop(XmlFormat("<overlayflag>%d</overlayflag>", r[kOverlayFlag]));
    o.Prop(XmlFormat("<overlaylayer>%d</overlaylayer>", r[kLayerMode]));
    o.Prop(XmlFormat("<overlayprint>%d</overlayprint>", r[kPrintMode]));
    // Region and print settings of 0 leave their elements out; overlayprint itself is written even
    // at 0.
    if (r[kRegionNo]) o.Prop(XmlFormat("<regionno>%d</regionno>", r[kRegionNo]));
    if (r[kPrintLineType]) o.Prop(XmlFormat("<printltype>%d</printltype>", r[kPrintLineType]));
    if (r[kPrintColor]) o.Prop(XmlFormat("<printcolor>%d</printcolor>", r[kPrintColor]));
    if (r[kPrintWidth]) o.Prop(XmlFormat("<printwidth>%d</printwidth>", r[kPrintWidth]));
    o.Prop(XmlTag("rgb", XmlRgb(r[kRgb])));
    o.Prop(XmlTag("range", XmlNumbers({r[kRangeMinX], r[kRangeMinY], r[kRangeMaxX], r[kRangeMaxY]})));
    o.Prop(XmlFormat("<order>%d,%d</order>", r[kOrder[0]], r[kOrder[1]]));
    XmlReference(o, r);
}

void XmlImageRec(XmlOut& o, const XmlRecord& r)
{
    using namespace image_record;
    XmlAtr(o, r);
    o.Prop(XmlFormat("<imageid>%d</imageid>", r[kImageId]));
    o.Prop(XmlFormat("<imageflag>%d</imageflag>", r[kImageFlag]));
    o.Prop(XmlFormat("<tp>%d</tp>", r[kTp]));
    o.Prop(XmlTag("maskrgb", XmlRgb(r[kMaskRgb])));
    if (r[kRegionNo]) o.Prop(XmlFormat("<regionno>%d</regionno>", r[kRegionNo]));
    XmlPaths(o, r);
    XmlPoint3(o, "basepoint", r, kBaseX, kBaseY, kBaseZ);
    XmlPoint3(o, "size", r, kScaleX, kScaleY, kScaleZ);
    XmlPoint2(o, "size", r, kWidth, kHeight);
    o.Prop(XmlTag("rotate", RecordXmlNumber(r[kRotation])));
    o.Prop(XmlTag("trim", XmlFloats({r[kTrimLeft], r[kTrimRight], r[kTrimTop], r[kTrimBottom]})));
}

// A text member of a dimension or leader at the next level.
void XmlMemberText(XmlOut& o, const XmlRecord& r, int k) { XmlRecordAt(o.out, r, k, o.level + 1); }

// The fields of the continuation cell at k, as numbers.
std::string XmlCellNumbers(const XmlRecord& r, int k, std::initializer_list<F64> fields)
{
    // The view starts at the continuation cell, so the field names count from that cell, not from
    // the head of the record. Its length is what remains: k = 4 in a record of 6 cells leaves 2,
    // and fields beyond them read as zero.
    const RecordView cell(r.rec() + k, r.count - k);
    std::string s;
    for (const F64 f : fields) {
        if (!s.empty()) s += ',';
        s += RecordXmlNumber(cell[f]);
    }
    return s;
}

void XmlDimensionRec(XmlOut& o, const XmlRecord& r)
{
    using namespace dimension_record;
    XmlAtr(o, r);
    o.Prop(XmlFormat("<dimid>%d</dimid>", r[kKind]));
    o.Prop(XmlFormat("<dimflag>%d</dimflag>", r[kFlags]));
    o.Prop(XmlFormat("<dimflag2>%d</dimflag2>", r[kFlags2]));
    o.Prop(XmlFormat("<arrowstyle>%d,%d,%d,%d</arrowstyle>", r[kArrow1], r[kPlace1], r[kArrow2], r[kPlace2]));
    // The first number is an integer code, the other three are doubles, so the two parts are
    // formatted apart and joined inside one element.
    o.Prop(XmlFormat("<textatr>%d,", r[kTextCode]) + XmlNumbers({r[kTextOffset], r[kTextUpright], r[kTextStored]}) +
           "</textatr>");
    if (r[kStyle]) o.Prop(XmlFormat("<style>%d</style>", r[kStyle]));
    // Goes over what follows the head in stored order, and the output keeps that order. A cell of
    // a kind not listed below writes nothing.
    for (auto& c : WalkContinuation(r.rec(), r.count).AtPastEnd(PastEnd::MeetLast)) {
        const int k = c.at;
        const uint8_t t = c.type();
        if (t == kPrimText) {
            // A text member is a whole record, written as a nested text element, so the
            // single-cell cases below must not see it.
            XmlMemberText(o, r, k);
            continue;
        }
        if (t == kPrimNumText) c.StepIn();  // its cells are read one by one
        namespace line = dimension_line_cell;
        namespace arc = dimension_arc_cell;
        namespace ext = dimension_ext_cell;
        namespace arrow = dimension_arrow_cell;
        // Both arrow kinds share this list and differ only in their tag. The array behind an
        // initializer_list lives as long as the variable it initialises, so it holds to the end of
        // this pass; returning or storing the list would not keep it.
        const std::initializer_list<F64> arrows = {arrow::kWidth1, arrow::kLength1, arrow::kWidth2, arrow::kLength2};
        if (t == kKindDimLine)
            o.Prop(XmlTag("dimline", XmlCellNumbers(r, k, {line::kX1, line::kY1, line::kX2, line::kY2, line::kOver1,
                                                           line::kOver2})));
        else if (t == kKindDimArc)
            o.Prop(XmlTag("dimarc", XmlCellNumbers(r, k, {arc::kCenterX, arc::kCenterY, arc::kRadius, arc::kStartAngle,
                                                          arc::kEndAngle})));
        else if (t == kKindDimExt)
            o.Prop(XmlFormat("<dimext>%d,", CellU8(r.rec() + k, ext::kReversed)) +
                   XmlCellNumbers(r, k, {ext::kX, ext::kY, ext::kGap, ext::kExtend}) + "</dimext>");
        else if (t == kKindDimArrow) o.Prop(XmlTag("dimarrow", XmlCellNumbers(r, k, arrows)));
        else if (t == kKindDimArrowD) o.Prop(XmlTag("dimarrowd", XmlCellNumbers(r, k, arrows)));
    }
}

void XmlLeaderRec(XmlOut& o, const XmlRecord& r)
{
    namespace lr = leader_record;
    XmlAtr(o, r);
    o.Prop(XmlFormat("<leadid>%d</leadid>", r[lr::kKind]));
    o.Prop(XmlFormat("<leadflag>%d</leadflag>", r[lr::kFlags]));
    o.Prop(XmlFormat("<leadflag2>%d</leadflag2>", r[lr::kFlags2]));
    o.Prop(XmlFormat("<arrowstyle>%d</arrowstyle>", r[lr::kArrowStyle]));
    o.Prop(XmlFormat("<textatr>%d</textatr>", r[lr::kTextAttr]));
    // Length comes before width here, while the dimension's arrow cells write width before length.
    o.Prop(XmlTag("arrowsize", XmlNumbers({r[lr::kLength], r[lr::kWidth], r[lr::kPaperLength], r[lr::kPaperWidth]})));
    if (r[lr::kStyle]) o.Prop(XmlFormat("<style>%d</style>", r[lr::kStyle]));
    // Taken from the field, not counted from the leader line cells written below.
    o.Prop(XmlFormat("<nline>%d</nline>", r[lr::kLines]));
    for (auto& c : WalkContinuation(r.rec(), r.count).AtPastEnd(PastEnd::MeetLast)) {
        const int k = c.at;
        const uint8_t t = c.type();
        if (t == kPrimText) {
            XmlMemberText(o, r, k);
            continue;
        }
        if (t == kPrimNumText) c.StepIn();  // its cells are read one by one
        namespace line = leader_line_cell;
        namespace frame = leader_frame_cell;
        if (t == kKindLeaderLine)
            o.Prop(XmlTag("leadline", XmlCellNumbers(r, k, {line::kX1, line::kY1, line::kX2, line::kY2})));
        else if (t == kKindLeaderRect)
            o.Prop(XmlTag("leadrect", XmlCellNumbers(r, k, {frame::kX, frame::kY, frame::kWidth, frame::kHeight,
                                                             frame::kRotation})));
    }
}

void XmlViewportRec(XmlOut& o, const XmlRecord& r)
{
    using namespace viewport_record;
    XmlAtr(o, r);
    XmlFill(o, r);
    o.Prop(XmlFormat("<viewid>%d</viewid>", r[kViewId]));
    o.Prop(XmlFormat("<viewflag>%d</viewflag>", r[kFlags]));
    o.Prop(XmlFormat("<viewlayer>%d</viewlayer>", r[kViewLayer]));
    XmlPoint2(o, "basepaper", r, kPaperX, kPaperY);
    XmlPoint2(o, "basemodel", r, kModelX, kModelY);
    XmlPoint2(o, "scalemodel", r, kScaleX, kScaleY);
    o.Prop(XmlTag("rotatemodel", RecordXmlNumber(r[kRotation])));
    // The line stays open here: the rectangle, the nelement line or the closing tag continues it,
    // so a new property put after this call would land on the same line.
    XmlLayerBits(o, r, kLayerBits);
    const int id = r[kViewId];
    // Ids 0 and 1 write one rectangle, id 2 an outline of any number of cells; for another value
    // nothing more is written.
    if (id == 0 || id == 1) {
        namespace rect = viewport_rect_cell;
        // Starts at 1 to pass the head cell and looks at each cell in turn without a member walk,
        // bounded by the held count.
        for (int k = 1; k < r.count; ++k) {
            if (PrimType(r.rec() + k) != kKindViewportRect) continue;
            o.Prop(XmlFormat("<viewportRect>%d,", CellU8(r.rec() + k, rect::kFlags)) +
                   XmlCellNumbers(r, k, {rect::kX, rect::kY, rect::kWidth, rect::kHeight, rect::kRotation}) +
                   "</viewportRect>");
            // Only the first rectangle cell counts; later ones are not written.
            break;
        }
    } else if (id == 2) {
        namespace line = viewport_outline_cell;
        int n = 0;
        for (int k = 1; k < r.count; ++k)
            if (PrimType(r.rec() + k) == kKindViewportOutline) ++n;
        o.Prop(XmlFormat("<nelement>%d</nelement>", n));
        for (int k = 1; k < r.count; ++k)
            if (PrimType(r.rec() + k) == kKindViewportOutline)
                o.Prop(XmlFormat("<viewportLine>%d,", CellU8(r.rec() + k, line::kFlags)) +
                       XmlCellNumbers(r, k, {line::kX1, line::kY1, line::kX2, line::kY2, line::kX3, line::kY3}) +
                       "</viewportLine>");
    }
}

void XmlPackageRec(XmlOut& o, const XmlRecord& r)
{
    using namespace package_record;
    XmlAtr(o, r);
    o.Prop(XmlFormat("<packageid>%d</packageid>", r[kKind]));
    o.Prop(XmlFormat("<packageflag>%d</packageflag>", r[kFlag]));
    if (r[kPid1]) o.Prop(XmlFormat("<pid1>%d</pid1>", r[kPid1]));
    if (r[kPid2]) o.Prop(XmlFormat("<pid2>%d</pid2>", r[kPid2]));
    const std::string name = XmlText(r, kName);
    if (!name.empty()) o.Prop(XmlTag("name", name));
    o.Prop(XmlFormat("<nelement>%d</nelement>", XmlCountMembers(r)));
    o.Prop("<contents>");
    // Two levels deeper, because contents takes the one between: a package at level 0 has contents
    // at one tab and its members at two.
    XmlMembers(o.out, r, o.level + 2);
    o.Prop("</contents>");
}

// Gives null for a type that has no element, which XmlWriteHeld takes as the sign to write
// nothing. Names here without a case of their own in that function's switch, such as camera or
// light, get only the common atr line.
const char* XmlElementName(uint8_t type)
{
    switch (type) {
    case kPrimPoint: return "point";
    case kPrimLine: return "line";
    case kPrimCircle: return "circle";
    case kPrimArc: return "arc";
    case kPrimEllipse: return "ellipse";
    case kPrimEArc: return "earc";
    case kPrimText:
    case kPrimNumText: return "text";
    case kPrimPolyline: return "polyline";
    case kPrimExtPoly: return "extpoly";
    case kPrimOleObject: return "oleobject";
    case kPrimBlock: return "block";
    case kPrimSymbol: return "symbol";
    case kPrimOverlay: return "overlay";
    case kPrimImage: return "image";
    case kPrimDimension: return "dimension";
    case kPrimLeader: return "leader";
    case kPrimArrowhead: return "arrowhead";
    case kPrimViewport: return "viewport";
    case kPrimObjProperty: return "objproperty";
    case kPrimLine3D: return "line3d";
    case kPrimPolyline3D: return "polyline3d";
    case kPrimHole3D: return "hole3d";
    case kPrimCamera: return "camera";
    case kPrimLight: return "light";
    case kPrimPackage: return "package";
    default: return nullptr;
    }
}

int XmlWriteHeld(std::string& out, const XmlRecord& r, int level)
{
    const uint8_t type = PrimType(r.rec());
    const char* tag = XmlElementName(type);
    // Tested before Open, so a failed call leaves the string untouched and no tag is left
    // unclosed.
    if (tag == nullptr) return 0;
    XmlOut o{out, level};
    o.Open(tag);
    switch (type) {
    case kPrimPoint: XmlPointRec(o, r); break;
    case kPrimLine: XmlLineRec(o, r); break;
    case kPrimCircle: XmlCircleRec(o, r); break;
    case kPrimArc: XmlArcRec(o, r); break;
    case kPrimEllipse: XmlEllipseRec(o, r, false); break;
    case kPrimEArc: XmlEllipseRec(o, r, true); break;
    case kPrimText:
    case kPrimNumText: XmlTextRec(o, r); break;
    case kPrimPolyline: XmlPolylineRec(o, r); break;
    case kPrimExtPoly: XmlExtPolyRec(o, r); break;
    case kPrimOleObject: XmlOleRec(o, r); break;
    case kPrimBlock: XmlBlockRec(o, r); break;
    case kPrimSymbol: XmlSymbolRec(o, r); break;
    case kPrimOverlay: XmlOverlayRec(o, r); break;
    case kPrimImage: XmlImageRec(o, r); break;
    case kPrimDimension: XmlDimensionRec(o, r); break;
    case kPrimLeader: XmlLeaderRec(o, r); break;
    case kPrimViewport: XmlViewportRec(o, r); break;
    case kPrimPackage: XmlPackageRec(o, r); break;
    // A new type needs a name in XmlElementName as well as a case here; with the name alone it
    // ends up in this branch.
    default: XmlAtr(o, r); break;
    }
    // After layer bits (which end without CR LF) the closing tag's tabs
    // and tag follow on their line.
    o.Close(tag);
    return 1;
}

// A member at cell k of a held record, read only inside the holder's cells.
int XmlRecordAt(std::string& out, const XmlRecord& r, int index, int level)
{
    // Ends the recursion for deeply nested data. Packages inside packages from level 0 stand at 2,
    // 4 and so on up to 64, and the next one, at 66, is left out with its members.
    if (level > 64) return 0;
    // The member may use only what remains of its holder: at index 7 of 10 cells it gets at most
    // 3, even if it claims 5. The copy also gives it the zeroed padding.
    const XmlRecord m = XmlHold(r.rec() + index, r.count - index);
    return XmlWriteHeld(out, m, level);
}

}  // namespace

std::string RecordXmlNumber(double value)
{
    char buf[kNumberTextBytes];
    DoubleToText(value, buf, -3);
    return buf;
}

// Appends to out without clearing it. The argument available is the number of cells readable at
// rec. Returns 1 when the record was written and 0 when there is no record or its type has no
// element name; a member that is left out does not change the result.
int WriteRecordXml(std::string& out, const Cgyz* rec, int available, int level)
{
    // Comes first because XmlHold reads the record's head at once.
    if (rec == nullptr || available <= 0) return 0;
    const XmlRecord r = XmlHold(rec, available);
    return XmlWriteHeld(out, r, level);
}
