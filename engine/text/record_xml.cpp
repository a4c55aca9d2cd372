// The property text of records (record_xml.h).  Every record is first
// copied into a zeroed buffer of at least eight cells, so that the fixed
// fields of any type are read inside it however few cells the caller gave;
// members are walked only inside the record's own cells.
#include "engine/text/record_xml.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/numeric/number_text.h"
#include "engine/geometry/records/dimension_text.h"

namespace {

constexpr int kXmlPadCells = 8;

// One record held for writing: its cells (count of them) in a zeroed copy.
struct XmlRecord {
    std::vector<Cgyz> cells;
    int count = 0;
    const Cgyz* rec() const { return cells.data(); }
    uint8_t b(int off) const { return CellU8(rec(), off); }
    int8_t sb(int off) const { return CellI8(rec(), off); }
    uint16_t w(int off) const { return CellU16(rec(), off); }
    int32_t i(int off) const { return CellI32(rec(), off); }
    double d(int off) const { return CellF64(rec(), off); }
    float f(int off) const { return CellF32(rec(), off); }
};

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

struct XmlOut {
    std::string& out;
    int level;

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
std::string XmlText(const XmlRecord& r, int off, int size)
{
    return std::string(FixedText(CellBytes(r.rec()) + off, size));
}

// ---- Common elements ----

void XmlAtr(XmlOut& o, const XmlRecord& r)
{
    o.Prop(XmlFormat("<atr flag=%d layer=%d color=%d ltype=%d width=%d material=%d group=%d/>", r.b(kCellFlag),
                     r.w(kCellLayerWord) & 0x1FF, PrimGetColor(r.rec()), r.b(kCellLineType), r.b(kCellWidth),
                     r.b(kCellMaterial), r.w(kCellGroup)));
}

void XmlDim(XmlOut& o, const XmlRecord& r)
{
    if (r.w(kCellDimId) != 0) o.Prop(XmlFormat("<dim>%d</dim>", r.w(kCellDimId)));
}

void XmlFill(XmlOut& o, const XmlRecord& r)
{
    const uint32_t rgb = static_cast<uint32_t>(PrimGetFillRGB(r.rec()));
    o.Prop(XmlFormat("<fill color=%d rgb=%d,%d,%d tp=%d/>", PrimGetFillColor(r.rec()), rgb & 0xFF, (rgb >> 8) & 0xFF,
                     (rgb >> 16) & 0xFF, PrimGetFillTp(r.rec())));
}

void XmlHeight(XmlOut& o, const XmlRecord& r)
{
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
void XmlLayerBits(XmlOut& o, const XmlRecord& r, int first)
{
    o.Tabs(1);
    o.out += "<layerbit>";
    for (int k = 0; k < 48; ++k) o.out += XmlFormat("%x ", r.b(first + k));
    o.out += "</layerbit>";
}

void XmlPoint2(XmlOut& o, const char* tag, const XmlRecord& r, int x, int y)
{
    o.Prop(XmlTag(tag, XmlNumbers({r.d(x), r.d(y)})));
}

void XmlPoint3(XmlOut& o, const char* tag, const XmlRecord& r, int x, int y, int z)
{
    o.Prop(XmlTag(tag, XmlNumbers({r.d(x), r.d(y), r.d(z)})));
}

int XmlRecordAt(std::string& out, const XmlRecord& r, int index, int level);

// Each member record (types 1..63) from cell 1 on.
int XmlCountMembers(const XmlRecord& r)
{
    int n = 0;
    for (auto& m : WalkMembers(r.rec(), r.count).AtPastEnd(PastEnd::MeetLast))
        if (PrimIsDrawable(m.rec)) ++n;
    return n;
}

void XmlMembers(std::string& out, const XmlRecord& r, int level)
{
    for (auto& m : WalkMembers(r.rec(), r.count).AtPastEnd(PastEnd::MeetLast))
        if (PrimIsDrawable(m.rec)) XmlRecordAt(out, r, m.at, level);
}

// ---- Record types ----

void XmlPointRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    XmlPoint2(o, "coordinate", r, 16, 24);
    if (r.b(32) != 0) o.Prop(XmlFormat("<type>%d</type>", r.b(32)));
    if (r.d(40) != 0) o.Prop(XmlTag("rotate", RecordXmlNumber(r.d(40))));
    XmlHeight(o, r);
}

void XmlLineRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    XmlDim(o, r);
    XmlPoint2(o, "start", r, 16, 24);
    XmlPoint2(o, "end", r, 32, 40);
    XmlHeight(o, r);
    XmlThickness(o, r);
}

void XmlCircleRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    XmlFill(o, r);
    XmlDim(o, r);
    XmlPoint2(o, "center", r, 16, 24);
    o.Prop(XmlTag("radius", RecordXmlNumber(r.d(80))));
    XmlHeight(o, r);
    XmlThickness(o, r);
}

void XmlArcRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    XmlDim(o, r);
    XmlPoint2(o, "center", r, 16, 24);
    o.Prop(XmlTag("radius", RecordXmlNumber(r.d(80))));
    XmlPoint2(o, "angle", r, 88, 96);
    XmlHeight(o, r);
    XmlThickness(o, r);
}

void XmlEllipseRec(XmlOut& o, const XmlRecord& r, bool arc)
{
    XmlAtr(o, r);
    if (!arc) XmlFill(o, r);
    XmlDim(o, r);
    XmlPoint2(o, "center", r, 16, 24);
    XmlPoint2(o, "radius", r, 32, 40);
    o.Prop(XmlTag("rotate", RecordXmlNumber(r.d(80))));
    if (arc) XmlPoint2(o, "angle", r, 88, 96);
    XmlHeight(o, r);
    XmlThickness(o, r);
}

void XmlTextRec(XmlOut& o, const XmlRecord& r)
{
    using namespace text_record;
    XmlAtr(o, r);
    XmlDim(o, r);
    XmlPoint2(o, "basepoint", r, kBaseX, kBaseY);
    o.Prop(XmlTag("size", XmlNumbers({r.d(kHeight), r.d(kWidth)})));
    o.Prop(XmlTag("spacing", RecordXmlNumber(r.d(kSpacing))));
    o.Prop(XmlTag("slant", RecordXmlNumber(r.d(kSlant))));
    if (r.d(kBaseZ) != 0) o.Prop(XmlTag("height", RecordXmlNumber(r.d(kBaseZ))));
    // The stored characters, only when they lie inside the record's cells.
    std::string text;
    const int length = r.w(kLength);
    if (r.count >= 4 && kChars + length <= r.count * kCellBytes) GetTextRecordString(r.rec(), text, true);
    o.Prop(XmlTag("text", text));
    o.Prop(XmlFormat("<textid>%d</textid>", r.b(kTextId)));
    if (r.b(kRectFlag)) o.Prop(XmlFormat("<rectflag>%d</rectflag>", r.b(kRectFlag)));
    if (r.b(kPointFlag)) o.Prop(XmlFormat("<pointflag>%d</pointflag>", r.b(kPointFlag)));
    if (r.b(kScaleFlag)) o.Prop(XmlFormat("<scaleflag>%d</scaleflag>", r.b(kScaleFlag)));
    if (r.b(kTateFlag)) o.Prop(XmlFormat("<tateflag>%d</tateflag>", r.b(kTateFlag)));
    if (r.b(kStyle)) o.Prop(XmlFormat("<style>%d</style>", r.sb(kStyle)));
    if (r.b(kFitFlag)) o.Prop(XmlFormat("<fitflag>%d</fitflag>", r.b(kFitFlag)));
    o.Prop(XmlFormat("<genten>%d</genten>", r.w(kGenten)));
    o.Prop(XmlFormat("<textflag>%d</textflag>", r.b(kTextFlag)));
    o.Prop(XmlFormat("<textflag2>%d</textflag2>", r.b(kTextFlag2)));
    o.Prop(XmlTag("linespacing", RecordXmlNumber(r.d(kLineSpacing))));
    if (r.d(kFrameWidth) != 0) o.Prop(XmlTag("textwidth", RecordXmlNumber(r.d(kFrameWidth))));
    if (r.d(kFrameHeight) != 0) o.Prop(XmlTag("textheight", RecordXmlNumber(r.d(kFrameHeight))));
    if (r.b(kFontType) == 0) {
        o.Prop("<font fonttype=0 >TOV-CAD</fontname>");
    } else {
        o.Prop(XmlFormat("<font fonttype=%d charset=%d family=%d italic=%d bold=%d underline=%d strikeout=%d >",
                         r.b(kFontType), r.b(kCharSet), r.b(kCharSet + 1), r.b(kCharSet + 2), r.b(kCharSet + 3),
                         r.b(kCharSet + 4), r.b(kCharSet + 5)) +
               XmlText(r, kFontName, 32) + "</fontname>");
    }
    XmlDim(o, r);
    o.Prop(XmlFormat("<unit disp=%d item=%d>%d</unit>", r.b(kUnit + 1), r.b(kUnit + 2), r.b(kUnit)));
    o.Prop(XmlFormat("<numtext>%d</numtext>", PrimType(r.rec()) == kPrimNumText ? 1 : 0));
    o.Prop(XmlFormat("<number dgsymbol=%d decsymbol=%d nodg=%d nodec=%d>", r.b(kDgSymbol), r.b(kDgSymbol + 1),
                     r.sb(kDgSymbol + 2), r.sb(kNoDec)) +
           RecordXmlNumber(r.d(kNumber)) + "</number>");
}

void XmlPolylineRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    XmlDim(o, r);
    XmlFill(o, r);
    o.Prop(XmlFormat("<polyid>%d</polyid>", r.b(16)));
    o.Prop(XmlFormat("<polyflag>%d</polyflag>", r.b(17)));
    o.Prop(XmlFormat("<ndivide>%d</ndivide>", r.b(19)));
    XmlHeight(o, r);
    XmlThickness(o, r);
    int n = 0;
    for (auto& m : WalkMembers(r.rec(), r.count).AtPastEnd(PastEnd::MeetLast))
        if (m.type() == kPrimLine || m.type() == kPrimArc) ++n;
    o.Prop(XmlFormat("<nelement>%d</nelement>", n));
    for (auto& m : WalkMembers(r.rec(), r.count).AtPastEnd(PastEnd::MeetLast))
        if (m.type() == kPrimLine || m.type() == kPrimArc) XmlRecordAt(o.out, r, m.at, o.level + 1);
}

void XmlExtPolyRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    XmlDim(o, r);
    XmlFill(o, r);
    o.Prop(XmlFormat("<polyid>%d</polyid>", r.b(16)));
    o.Prop(XmlFormat("<polyflag>%d</polyflag>", r.b(17)));
    o.Prop(XmlFormat("<extflag>%d</extflag>", r.b(19)));
    o.Prop(XmlFormat("<nHole>%d</nHole>", r.w(30)));
    if (r.w(28)) o.Prop(XmlFormat("<hatchno>%d</hatchno>", r.w(28)));
    if (r.w(32)) o.Prop(XmlFormat("<propertyno>%d</propertyno>", r.w(32)));
    if (r.w(34)) o.Prop(XmlFormat("<regionno>%d</regionno>", r.w(34)));
    XmlHeight(o, r);
    XmlThickness(o, r);
    o.Prop(XmlFormat("<nelement>%d</nelement>", XmlCountMembers(r)));
    XmlMembers(o.out, r, o.level + 1);
}

void XmlOleRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    XmlPoint2(o, "basepoint", r, 16, 24);
    XmlPoint2(o, "size", r, 32, 40);
    o.Prop(XmlFormat("<no>%d</no>", r.i(48)));
}

void XmlBlockRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    o.Prop(XmlFormat("<blockid>%d</blockid>", r.b(16)));
    o.Prop(XmlFormat("<blockflag>%d</blockflag>", r.b(17)));
    o.Prop(XmlFormat("<refno>%d</refno>", r.w(20)));
    const std::string name = XmlText(r, 32, 32);
    if (!name.empty()) o.Prop(XmlTag("name", name));
    XmlPoint3(o, "basepoint", r, 80, 88, 96);
    XmlPoint2(o, "size", r, 104, 112);
    o.Prop(XmlTag("rotate", RecordXmlNumber(r.d(120))));
    if (r.count == 3 && PrimCellCount(r.rec()) == 3) {
        XmlPoint2(o, "rotatexy", r, 144, 152);
        o.Prop(XmlTag("scalez", RecordXmlNumber(r.d(160))));
    }
}

void XmlMinMax(XmlOut& o, const XmlRecord& r)
{
    o.Prop(XmlTag("min", XmlFloats({r.f(168), r.f(172), r.f(176)})));
    o.Prop(XmlTag("max", XmlFloats({r.f(180), r.f(184), r.f(188)})));
}

void XmlSymbolRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    o.Prop(XmlFormat("<symbolid>%d</symbolid>", r.b(16)));
    o.Prop(XmlFormat("<symbolflag>%d</symbolflag>", r.b(17)));
    o.Prop(XmlFormat("<symbollayer>%d</symbollayer>", r.b(18)));
    XmlPaths(o, r);
    XmlPoint3(o, "basepoint", r, 80, 88, 96);
    XmlPoint3(o, "size", r, 104, 112, 120);
    XmlPoint3(o, "rotate", r, 144, 152, 160);
    XmlMinMax(o, r);
    XmlLayerBits(o, r, 208);
}

void XmlOverlayRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    o.Prop(XmlFormat("<overlayid>%d</overlayid>", r.b(16)));
    o.Prop(XmlFormat("<overlayflag>%d</overlayflag>", r.b(17)));
    o.Prop(XmlFormat("<overlaylayer>%d</overlaylayer>", r.b(18)));
    o.Prop(XmlFormat("<overlayprint>%d</overlayprint>", r.b(19)));
    if (r.w(22)) o.Prop(XmlFormat("<regionno>%d</regionno>", r.w(22)));
    if (r.b(25)) o.Prop(XmlFormat("<printltype>%d</printltype>", r.b(25)));
    if (r.b(26)) o.Prop(XmlFormat("<printcolor>%d</printcolor>", r.b(26)));
    if (r.b(27)) o.Prop(XmlFormat("<printwidth>%d</printwidth>", r.b(27)));
    o.Prop(XmlFormat("<rgb>%d,%d,%d</rgb>", r.b(28), r.b(29), r.b(30)));
    o.Prop(XmlTag("range", XmlNumbers({r.d(32), r.d(40), r.d(48), r.d(56)})));
    o.Prop(XmlFormat("<order>%d,%d</order>", r.w(66), r.w(68)));
    XmlPaths(o, r);
    XmlPoint3(o, "basepoint", r, 80, 88, 96);
    XmlPoint3(o, "size", r, 104, 112, 120);
    XmlPoint3(o, "rotate", r, 144, 152, 160);
    XmlMinMax(o, r);
    XmlLayerBits(o, r, 208);
}

void XmlImageRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    o.Prop(XmlFormat("<imageid>%d</imageid>", r.b(16)));
    o.Prop(XmlFormat("<imageflag>%d</imageflag>", r.b(17)));
    o.Prop(XmlFormat("<tp>%d</tp>", r.b(22)));
    o.Prop(XmlFormat("<maskrgb>%d,%d,%d</maskrgb>", r.b(24), r.b(25), r.b(26)));
    if (r.w(28)) o.Prop(XmlFormat("<regionno>%d</regionno>", r.w(28)));
    XmlPaths(o, r);
    XmlPoint3(o, "basepoint", r, 80, 88, 96);
    XmlPoint3(o, "size", r, 104, 112, 120);
    XmlPoint2(o, "size", r, 144, 152);
    o.Prop(XmlTag("rotate", RecordXmlNumber(r.d(160))));
    o.Prop(XmlTag("trim", XmlFloats({r.f(168), r.f(172), r.f(176), r.f(180)})));
}

// A text member of a dimension or leader at the next level.
void XmlMemberText(XmlOut& o, const XmlRecord& r, int k) { XmlRecordAt(o.out, r, k, o.level + 1); }

std::string XmlCellNumbers(const XmlRecord& r, int k, int first, int n)
{
    std::string s;
    for (int j = 0; j < n; ++j) {
        if (j) s += ',';
        s += RecordXmlNumber(CellF64(r.rec() + k, first + 8 * j));
    }
    return s;
}

void XmlDimensionRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    o.Prop(XmlFormat("<dimid>%d</dimid>", r.b(16)));
    o.Prop(XmlFormat("<dimflag>%d</dimflag>", r.b(17)));
    o.Prop(XmlFormat("<dimflag2>%d</dimflag2>", r.b(18)));
    o.Prop(XmlFormat("<arrowstyle>%d,%d,%d,%d</arrowstyle>", r.b(19), r.b(20), r.b(21), r.b(22)));
    o.Prop(XmlFormat("<textatr>%d,", r.b(23)) + XmlNumbers({r.d(40), r.d(48), r.d(56)}) + "</textatr>");
    if (r.w(26)) o.Prop(XmlFormat("<style>%d</style>", r.w(26)));
    for (auto& c : WalkContinuation(r.rec(), r.count).AtPastEnd(PastEnd::MeetLast)) {
        const int k = c.at;
        const uint8_t t = c.type();
        if (t == kPrimText) {
            XmlMemberText(o, r, k);
            continue;
        }
        if (t == kPrimNumText) c.StepIn();  // its cells are read one by one
        if (t == 'A') o.Prop(XmlTag("dimline", XmlCellNumbers(r, k, 16, 6)));
        else if (t == 'B') o.Prop(XmlTag("dimarc", XmlCellNumbers(r, k, 16, 5)));
        else if (t == 'C')
            o.Prop(XmlFormat("<dimext>%d,", CellU8(r.rec() + k, 15)) + XmlCellNumbers(r, k, 16, 4) + "</dimext>");
        else if (t == 'D') o.Prop(XmlTag("dimarrow", XmlCellNumbers(r, k, 16, 4)));
        else if (t == 'P') o.Prop(XmlTag("dimarrowd", XmlCellNumbers(r, k, 16, 4)));
    }
}

void XmlLeaderRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    o.Prop(XmlFormat("<leadid>%d</leadid>", r.b(16)));
    o.Prop(XmlFormat("<leadflag>%d</leadflag>", r.b(17)));
    o.Prop(XmlFormat("<leadflag2>%d</leadflag2>", r.b(18)));
    o.Prop(XmlFormat("<arrowstyle>%d</arrowstyle>", r.b(19)));
    o.Prop(XmlFormat("<textatr>%d</textatr>", r.b(21)));
    o.Prop(XmlTag("arrowsize", XmlNumbers({r.d(48), r.d(56), r.d(32), r.d(40)})));
    if (r.w(26)) o.Prop(XmlFormat("<style>%d</style>", r.w(26)));
    o.Prop(XmlFormat("<nline>%d</nline>", r.b(20)));
    for (auto& c : WalkContinuation(r.rec(), r.count).AtPastEnd(PastEnd::MeetLast)) {
        const int k = c.at;
        const uint8_t t = c.type();
        if (t == kPrimText) {
            XmlMemberText(o, r, k);
            continue;
        }
        if (t == kPrimNumText) c.StepIn();  // its cells are read one by one
        if (t == kKindLeaderLine) o.Prop(XmlTag("leadline", XmlCellNumbers(r, k, 16, 4)));
        else if (t == kKindLeaderRect) o.Prop(XmlTag("leadrect", XmlCellNumbers(r, k, 16, 5)));
    }
}

void XmlViewportRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    XmlFill(o, r);
    o.Prop(XmlFormat("<viewid>%d</viewid>", r.b(16)));
    o.Prop(XmlFormat("<viewflag>%d</viewflag>", r.b(17)));
    o.Prop(XmlFormat("<viewlayer>%d</viewlayer>", r.b(19)));
    XmlPoint2(o, "basepaper", r, 48, 56);
    XmlPoint2(o, "basemodel", r, 80, 88);
    XmlPoint2(o, "scalemodel", r, 96, 104);
    o.Prop(XmlTag("rotatemodel", RecordXmlNumber(r.d(112))));
    XmlLayerBits(o, r, 144);
    const int id = r.b(16);
    if (id == 0 || id == 1) {
        for (int k = 1; k < r.count; ++k) {
            if (PrimType(r.rec() + k) != 'R') continue;
            o.Prop(XmlFormat("<viewportRect>%d,", CellU8(r.rec() + k, 1)) + XmlCellNumbers(r, k, 16, 5) +
                   "</viewportRect>");
            break;
        }
    } else if (id == 2) {
        int n = 0;
        for (int k = 1; k < r.count; ++k)
            if (PrimType(r.rec() + k) == 'S') ++n;
        o.Prop(XmlFormat("<nelement>%d</nelement>", n));
        for (int k = 1; k < r.count; ++k)
            if (PrimType(r.rec() + k) == 'S')
                o.Prop(XmlFormat("<viewportLine>%d,", CellU8(r.rec() + k, 1)) + XmlCellNumbers(r, k, 16, 6) +
                       "</viewportLine>");
    }
}

void XmlPackageRec(XmlOut& o, const XmlRecord& r)
{
    XmlAtr(o, r);
    o.Prop(XmlFormat("<packageid>%d</packageid>", r.b(16)));
    o.Prop(XmlFormat("<packageflag>%d</packageflag>", r.b(17)));
    if (r.i(24)) o.Prop(XmlFormat("<pid1>%d</pid1>", r.i(24)));
    if (r.i(28)) o.Prop(XmlFormat("<pid2>%d</pid2>", r.i(28)));
    const std::string name = XmlText(r, 32, 32);
    if (!name.empty()) o.Prop(XmlTag("name", name));
    o.Prop(XmlFormat("<nelement>%d</nelement>", XmlCountMembers(r)));
    o.Prop("<contents>");
    XmlMembers(o.out, r, o.level + 2);
    o.Prop("</contents>");
}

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
    if (level > 64) return 0;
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

int WriteRecordXml(std::string& out, const Cgyz* rec, int available, int level)
{
    if (rec == nullptr || available <= 0) return 0;
    const XmlRecord r = XmlHold(rec, available);
    return XmlWriteHeld(out, r, level);
}
