// The round-trip table: every kind of thing a drawing holds, made by
// another program (ezdxf) or placed as a picture, opened by the engine,
// saved by every writer (DXF and DWG of each version, jww, jwc, SXF sfc
// and p21, Gyz, Gyw), opened again and looked at.  Each cell is either
// kept (the engine finds it again, and the other programs' readers find it
// in the DXF and DWG files: ezdxf, and LibreDWG's dwg2dxf before ezdxf) or
// left out with the save's notice set and a line of the README and
// docs/using.md that says so.  No cell is silent.
//
// Cells that wait for a mend of another part of the engine are listed in
// kPendingCells with the fault they wait for: they are checked to fail
// still, so that the list is taken down cell by cell as the mends arrive
// (a pending cell that holds fails the test and asks to be taken off).
//
// QV_ROUND_TRIP_SURVEY=1 prints the whole table as it is found instead of
// checking it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/api/round_trip/round_trip_test_support.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"

namespace {

using namespace round_trip_test;

// ---- the writers ----

enum class Oracle { None, Dxf, Dwg };

struct WriterRow {
    const char* name;
    const char* extension;
    const char* dwgVersion;  // "DwgVersion" of section "DWGWrite", or null
    Oracle oracle;
    bool onSheet = false;    // coordinates count from the sheet: the drawing comes back moved
};

const WriterRow kWriters[] = {
    {"dxf-R10", ".dxf", "0", Oracle::Dxf},  {"dxf-R12", ".dxf", "1", Oracle::Dxf},
    {"dxf-R13", ".dxf", "2", Oracle::Dxf},  {"dxf-R14", ".dxf", "3", Oracle::Dxf},
    {"dxf-R2000", ".dxf", "4", Oracle::Dxf}, {"dxf-R2004", ".dxf", "5", Oracle::Dxf},
    {"dxf-R2007", ".dxf", "6", Oracle::Dxf}, {"dwg-R10", ".dwg", "0", Oracle::Dwg},
    {"dwg-R12", ".dwg", "1", Oracle::Dwg},  {"dwg-R13", ".dwg", "2", Oracle::Dwg},
    {"dwg-R14", ".dwg", "3", Oracle::Dwg},  {"dwg-R2000", ".dwg", "4", Oracle::Dwg},
    {"dwg-R2004", ".dwg", "5", Oracle::Dwg}, {"dwg-R2007", ".dwg", "6", Oracle::Dwg},
    {"jww", ".jww", nullptr, Oracle::None, true}, {"jwc", ".jwc", nullptr, Oracle::None, true},
    {"sfc", ".sfc", nullptr, Oracle::None}, {"p21", ".p21", nullptr, Oracle::None},
    {"gyz", ".gyz", nullptr, Oracle::None}, {"gyw", ".gyw", nullptr, Oracle::None},
};

// The import runs by its defaults (3D polylines and faces stay in 3D); Gyw
// drawings keep their layer names beside them, as the program has them.
constexpr char kReadSettings[] =
    "[DWGRead]\n[GywWrite]\nbWriteGywAsQuorvelLayerName=1\n[GywRead]\nbReadGywAsQuorvelLayerName=1\n";

// ---- the kinds ----

// How the source drawing of a kind is made: an ezdxf drawing of the
// kind's name, or a picture drawing.
enum class Source { Ezdxf, PictureAbsolute, PictureRelative, PictureMissing };

// What a reopened drawing must show beyond shapes: compared with the
// source drawing as the engine opened it.
using SourceCheck = bool (*)(const std::string& source, const std::string& back);

// A kind is kept when the reopened drawing shows every shape of one of its
// forms (its own record, or the lines a format draws it with) and the
// other programs' readers find every fact of it.
using Form = std::vector<Shape>;

struct KindRow {
    const char* name;
    Source source;
    std::vector<Form> forms;             // one of them found in the reopened drawing
    std::vector<const char*> oracle;     // each matches a fact line of the DXF (DWG) file
    SourceCheck check = nullptr;
    const char* writeSettings = "";      // keys of section "DWGWrite" the kind is saved with
};

// The first line of the text that begins with the word (after blanks).
std::string FirstLine(const std::string& text, const std::string& word)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t at = line.find_first_not_of(' ');
        if (at != std::string::npos && line.compare(at, word.size() + 1, word + " ") == 0) return line;
    }
    return {};
}

// The value of a key of a dump line ("" without it).
std::string ValueOf(const std::string& line, const std::string& key)
{
    const std::size_t k = line.find(" " + key + "=");
    if (k == std::string::npos) return {};
    const std::size_t from = k + key.size() + 2;
    std::size_t to = line.find(' ', from);
    if (line[from] == '(') to = line.find(')', from) + 1;
    return line.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// The screen colour of a line's colour number (of the drawing's table), or
// its own RGB where it has one.
std::string LineRgb(const std::string& text, const std::string& line)
{
    if (!ValueOf(line, "rgb").empty()) return ValueOf(line, "rgb");
    return ValueOf(FirstLine(text, "colortable " + ValueOf(line, "color")), "rgb");
}

// The (first) line shows the colour the source drawing shows, and follows
// its layer where that does (colour 0).
bool SameLineColour(const std::string& source, const std::string& back)
{
    const std::string a = FirstLine(source, "line"), b = FirstLine(back, "line");
    if (b.empty()) return false;
    if ((ValueOf(a, "color") == "0") != (ValueOf(b, "color") == "0")) return false;
    return LineRgb(source, a) == LineRgb(back, b);
}

// The texts' sizes as the source drawing has them (within a thousandth).
bool SameTextSizes(const std::string& source, const std::string& back)
{
    for (const char* text : {"\"Sized\"", "\"Tall\""}) {
        const Shape named{"text", {{"text", text}}};
        std::string a, b;
        std::istringstream sa(source), sb(back);
        for (std::string line; std::getline(sa, line);)
            if (LineHasShape(line, named)) a = line;
        for (std::string line; std::getline(sb, line);)
            if (LineHasShape(line, named)) b = line;
        if (a.empty() || b.empty()) return false;
        const std::vector<double> x = NumbersOf(ValueOf(a, "size")), y = NumbersOf(ValueOf(b, "size"));
        if (x.size() != 2 || y.size() != 2 || std::fabs(x[1] - y[1]) > 1e-3 * x[1]) return false;
    }
    return true;
}

const std::vector<KindRow>& Kinds()
{
    // The lines a format draws a curve with: one through a point of it.
    auto through = [](const char* point, double tolerance) { return Form{{"line", {{"start", point}}, tolerance, true}}; };
    static const std::vector<KindRow> kinds = {
        {"point", Source::Ezdxf, {{{"point", {{"coordinate", "(11,22)"}}}}}, {"^E POINT .* at=11,22"}},
        {"line", Source::Ezdxf, {{{"line", {{"start", "(10,20)"}, {"end", "(110,70)"}}}}},
         {"^E LINE .* start=10,20 end=110,70"}},
        {"circle", Source::Ezdxf, {{{"circle", {{"center", "(50,60)"}, {"radius", "25"}}}}},
         {"^E CIRCLE .* center=50,60 r=25"}},
        {"arc", Source::Ezdxf, {{{"arc", {{"center", "(50,60)"}, {"radius", "25"}, {"angle", "(30,120)"}}}}},
         {"^E ARC .* center=50,60 r=25"}},
        {"ellipse", Source::Ezdxf, {{{"ellipse", {{"center", "(50,60)"}, {"radius", "(40,20)"}}}}, through("(90,60)", 1e-3)},
         {"^E (ELLIPSE .* center=50,60 ratio=0.5|POLYLINE|LWPOLYLINE)"}},
        {"elliptic_arc", Source::Ezdxf, {{{"earc", {{"center", "(50,60)"}, {"radius", "(40,20)"}}}}, through("(90,60)", 1e-3)},
         {"^E (ELLIPSE .* center=50,60 ratio=0.5|POLYLINE|LWPOLYLINE)"}},
        // A polyline keeps the width it has all along.
        {"polyline", Source::Ezdxf, {{{"arc", {{"center", "(20,15)"}, {"radius", "25"}}}}, through("(20,-10)", 1.5)},
         {"^E (LWPOLYLINE|POLYLINE) .* width=0.5$"}},
        // A spline of fit points keeps them (R10 and R12: a polyline of its
        // curve, smooth, without a spline frame).
        {"spline", Source::Ezdxf, {{{"line", {{"end", "(80,40)"}}, 1e-3}}},
         {"^E (SPLINE .* fit=0,0\\|20,30\\|50,10\\|80,40$|POLYLINE .* smooth=1 )"}},
        // A format of the plane draws a 3D record as its lines seen from
        // above.
        {"polyline3d", Source::Ezdxf,
         {{{"line3d", {{"start", "(10,10,10)"}, {"end", "(20,0,30)"}}}}, {{"line", {{"start", "(10,10)"}, {"end", "(20,0)"}}}}},
         {"^E POLYLINE .* z=0,10,30 "}},
        {"face3d", Source::Ezdxf,
         {{{"line3d", {{"start", "(30,30,10)"}, {"end", "(0,30,0)"}}}}, {{"line", {{"start", "(30,30)"}, {"end", "(0,30)"}}}}},
         {"^E 3DFACE .* z=0,0,10,0 invisible=2"}},
        {"text", Source::Ezdxf, {{{"text", {{"text", "\"Plain\""}}}}}, {"^E TEXT .* text=Plain"}},
        {"mtext", Source::Ezdxf, {{{"text", {{"text", "~Line two"}}}}}, {"^E (MTEXT|TEXT) .*Line two"}},
        {"solid", Source::Ezdxf, {{{"*", {{"fill", "~"}}}}}, {"^E (SOLID|HATCH)"}},
        {"hatch_solid", Source::Ezdxf, {{{"*", {{"fill", "~"}}}}}, {"^E (SOLID|HATCH)"}},
        {"hatch_pattern", Source::Ezdxf,
         {{{"line", {{"start", "(0,35.9210244848)"}, {"end", "(4.0789755152,40)"}}, 1e-3}}}, {"^E (HATCH|LINE)"}},
        {"leader", Source::Ezdxf, {{{"line", {{"start", "(30,30)"}, {"end", "(60,30)"}}}}},
         {"^E (LEADER|LINE|LWPOLYLINE|POLYLINE)"}},
        {"block", Source::Ezdxf, {{{"arc", {{"center", "(30,40)"}, {"radius", "10"}}}}}, {"^E INSERT .* name=DOOR", "^B DOOR ARC"}},
        {"nested_block", Source::Ezdxf, {{{"line", {{"start", "(50,40)"}, {"end", "(60,40)"}}}}},
         {"^E INSERT .* name=FRAME", "^B FRAME INSERT .* name=DOOR"}},
        {"attribute", Source::Ezdxf, {{{"text", {{"text", "\"R-101\""}}}}}, {"^E (ATTRIB|TEXT) .* text=R-101"}},
        {"dim_rotated", Source::Ezdxf, {{{"*", {{"text", "\"6000\""}}}}}, {"^E DIMENSION .* dimtype=0"}},
        {"dim_aligned", Source::Ezdxf, {{{"*", {{"text", "~6708"}}}}}, {"^E DIMENSION .* dimtype=1"}},
        {"dim_angular_2l", Source::Ezdxf, {{{"*", {{"text", "~53"}}}}}, {"^E DIMENSION .* dimtype=2"}},
        {"dim_angular_3p", Source::Ezdxf, {{{"*", {{"text", "~90"}}}}}, {"^E DIMENSION .* dimtype=5"}},
        {"dim_radius", Source::Ezdxf, {{{"*", {{"text", "~2000"}}}}}, {"^E DIMENSION .* dimtype=4"}},
        {"dim_diameter", Source::Ezdxf, {{{"*", {{"text", "~4000"}}}}}, {"^E DIMENSION .* dimtype=3"}},
        {"dim_ordinate", Source::Ezdxf, {{{"*", {{"text", "\"3000\""}}}}}, {"^E DIMENSION .* dimtype=6"}},
        {"layout_viewport", Source::Ezdxf, {{{"layout", {}}, {"viewport", {}}}}, {"^LAYOUT Sheet", "^P Sheet VIEWPORT"}},
        {"text_size", Source::Ezdxf, {}, {"^E TEXT .* text=Sized height=2.5 ", "^E (MTEXT|TEXT) .* text=Tall height=15", "^S (ROMANS|romans) font=romans.shx"},
         &SameTextSizes},
        {"color_index", Source::Ezdxf, {}, {"^E LINE layer=0 color=3 "}, &SameLineColour},
        // A colour by layer goes out by layer again where the user asks
        // for it ("bUseByLayerColor"; by default as the layer's colour).
        {"color_bylayer", Source::Ezdxf, {}, {"^E LINE layer=0 color=256 "}, &SameLineColour, "bUseByLayerColor=1\n"},
        {"color_true", Source::Ezdxf, {}, {"^E LINE .* tc=1193046"}, &SameLineColour},
        {"layers", Source::Ezdxf, {{{"layertable", {{"name", "WALLS"}}}, {"layertable", {{"name", "HIDDEN"}, {"hidden", "1"}}}}},
         {"^L WALLS color=3 on=1", "^L HIDDEN color=4 on=0"}},
        {"xdata", Source::Ezdxf, {}, {"^E LINE .* xdata=QVTEST"}},
        {"picture_absolute", Source::PictureAbsolute, {{{"image", {}}}}, {"^E IMAGE .* file=.*pic\\.bmp"}},
        {"picture_relative", Source::PictureRelative, {{{"image", {}}}}, {"^E IMAGE .* file=.*pic\\.bmp"}},
        {"picture_missing", Source::PictureMissing, {{{"image", {{"absolute", "~missing.png"}}}}},
         {"^E IMAGE .* file=.*missing\\.png"}},
        // ---- What a figure carries beside its shape (DXF and DWG hold it;
        // the other formats are judged by the shape) ----
        // Line types by name (DASHED and HIDDEN of one family), a figure's
        // line-type scale, a line weight.
        {"linetype", Source::Ezdxf, {{{"line", {{"start", "(0,20)"}, {"end", "(100,20)"}}}}},
         {"^E LINE .* start=0,0 .* lt=DASHED ", "^E LINE .* start=0,10 .* lt=HIDDEN ",
          "^E LINE .* start=0,20 .* lt=DASHDOT lts=2.5 ", "^E LINE .* start=0,30 .* lw=50$"}},
        // A true colour where the record has a place for it.
        {"color_true_circle", Source::Ezdxf, {{{"circle", {{"center", "(50,60)"}, {"radius", "25"}}}}},
         {"^E CIRCLE .* tc=13132850 "}},
        // Widths that change along a polyline: the records have no place.
        {"width_vertex", Source::Ezdxf, {{{"line", {{"start", "(0,0)"}, {"end", "(40,0)"}}}}},
         {"^E (LWPOLYLINE|POLYLINE) .* widths=1/2;0/3;"}},
        // A gradient of two colours along its angle.
        // (A format of drawings shows it by its outline or by its bands.)
        {"gradient", Source::Ezdxf,
         {{{"line", {{"start", "(0,0)"}, {"end", "(40,0)"}}}}, {{"polyline", {{"fill", "257"}}}}},
         {"^E HATCH .* gradient=LINEAR rgb=ff0000,0000ff rotation=30$"}},
    };
    return kinds;
}

// ---- what each cell should be ----

enum class Cell { Kept, LeftOut };

// A cell left out: the writer and the kind (a trailing "*" stands for any
// ending: "dxf-R1*", "picture_*"), the words of the README and of
// docs/using.md that say so, and the bit of the save's notice that tells
// the user.
struct LeftOutCell {
    const char* writer;
    const char* kind;
    const char* readme;  // a phrase both files hold
    int notice = kSaveNoticeLeftOut;
};

constexpr char kNoImage[] = "R10 and R12 DXF and DWG have no IMAGE";
constexpr char kJwcLeavesOut[] = "jwc: pictures, fills and layer names are left out";
constexpr char kSxfPicture[] = "SXF: a file carries one picture, a bilevel TIFF one";
constexpr char kSxf3D[] = "3D records are left out of SXF";
constexpr char kGywPoints[] = "Gyw and Gyp files have no points";
constexpr char kNoLayouts[] = "before R2000, jww, jwc, SXF and Gyw files have no paper-space layouts";
constexpr char kTrueColours[] = "true colours before R2004 become the nearest index colour";
constexpr char kNoExtendedData[] = "R12 DWG, jww, jwc, SXF and Gyw files have no extended";
constexpr char kExtendedDataOpened[] = "extended data (XDATA) that other programs put on entities has no place in the engine's records";
constexpr char kTrueColoursOpened[] =
    "a true colour of a line (and of a text or a block reference) comes in as its nearest index";
constexpr char kJwcNearest[] = "jwc: colours beyond its pens and text sizes beyond its ten text types come back as the nearest";
constexpr char kGywColours[] = "Gyw files hold the program's 16 colours";
constexpr char kNoWeightsOrScales[] = "have no line weights and R10 and R12 no line-type scales of figures";
constexpr char kNoSegmentWidths[] = "a polyline's segment records have no room for widths";
constexpr char kNoGradients[] = "R2004 become the nearest index colour, and gradients their bands";

// Extended data and the true colours of outlines are lost as the source
// opens (the drawing holds neither), so every save of it tells so
// (kSaveNoticeOpenLosses), whether or not the format has a place for them.
const LeftOutCell kLeftOutCells[] = {
    {"dxf-R10", "picture_*", kNoImage},      {"dxf-R12", "picture_*", kNoImage},
    {"dwg-R10", "picture_*", kNoImage},      {"dwg-R12", "picture_*", kNoImage},
    {"jwc", "picture_*", kJwcLeavesOut},     {"jwc", "solid", kJwcLeavesOut},
    {"jwc", "hatch_solid", kJwcLeavesOut},   {"jwc", "layers", kJwcLeavesOut, kSaveNoticeNamesLeftOut},
    {"jwc", "text_size", kJwcNearest, kSaveNoticeMadeNearest},
    {"jwc", "color_true", kJwcNearest, kSaveNoticeMadeNearest},
    {"gyw", "color_true", kGywColours, kSaveNoticeMadeNearest},
    {"sfc", "picture_*", kSxfPicture},       {"p21", "picture_*", kSxfPicture},
    {"sfc", "polyline3d", kSxf3D},           {"p21", "polyline3d", kSxf3D},
    {"sfc", "face3d", kSxf3D},               {"p21", "face3d", kSxf3D},
    {"gyw", "point", kGywPoints},            {"dxf-R1*", "layout_viewport", kNoLayouts},
    {"dwg-R1*", "layout_viewport", kNoLayouts}, {"jww", "layout_viewport", kNoLayouts},
    {"jwc", "layout_viewport", kNoLayouts},  {"sfc", "layout_viewport", kNoLayouts},
    {"p21", "layout_viewport", kNoLayouts},  {"gyw", "layout_viewport", kNoLayouts},
    {"dxf-R1*", "color_true", kTrueColours, kSaveNoticeOpenLosses},
    {"dxf-R2000", "color_true", kTrueColours, kSaveNoticeOpenLosses},
    {"dwg-R1*", "color_true", kTrueColours, kSaveNoticeOpenLosses},
    {"dwg-R2000", "color_true", kTrueColours, kSaveNoticeOpenLosses},
    {"dxf-R10", "xdata", kNoExtendedData, kSaveNoticeOpenLosses},
    {"dwg-R10", "xdata", kNoExtendedData, kSaveNoticeOpenLosses},
    {"dwg-R12", "xdata", kNoExtendedData, kSaveNoticeOpenLosses},
    {"jww", "xdata", kNoExtendedData, kSaveNoticeOpenLosses},
    {"jwc", "xdata", kNoExtendedData, kSaveNoticeOpenLosses},
    {"sfc", "xdata", kNoExtendedData, kSaveNoticeOpenLosses},
    {"p21", "xdata", kNoExtendedData, kSaveNoticeOpenLosses},
    {"gyw", "xdata", kNoExtendedData, kSaveNoticeOpenLosses},
    {"*", "xdata", kExtendedDataOpened, kSaveNoticeOpenLosses},
    {"dxf-*", "color_true", kTrueColoursOpened, kSaveNoticeOpenLosses},
    {"dwg-*", "color_true", kTrueColoursOpened, kSaveNoticeOpenLosses},
    // What a figure carries beside its shape: line weights came with
    // R2000, figures' line-type scales with R13, true colours and
    // gradients with R2004; widths that change along a polyline the open
    // cannot keep.
    {"dxf-R1*", "linetype", kNoWeightsOrScales, kSaveNoticePropertiesLeftOut},
    {"dwg-R1*", "linetype", kNoWeightsOrScales, kSaveNoticePropertiesLeftOut},
    {"dxf-R1*", "color_true_circle", kTrueColours, kSaveNoticeMadeNearest},
    {"dxf-R2000", "color_true_circle", kTrueColours, kSaveNoticeMadeNearest},
    {"dwg-R1*", "color_true_circle", kTrueColours, kSaveNoticeMadeNearest},
    {"dwg-R2000", "color_true_circle", kTrueColours, kSaveNoticeMadeNearest},
    {"dxf-*", "width_vertex", kNoSegmentWidths, kSaveNoticeOpenLosses},
    {"dwg-*", "width_vertex", kNoSegmentWidths, kSaveNoticeOpenLosses},
    {"jwc", "gradient", kJwcLeavesOut},
    {"dxf-R1*", "gradient", kNoGradients, kSaveNoticeMadeNearest},
    {"dxf-R2000", "gradient", kNoGradients, kSaveNoticeMadeNearest},
    {"dwg-R1*", "gradient", kNoGradients, kSaveNoticeMadeNearest},
    {"dwg-R2000", "gradient", kNoGradients, kSaveNoticeMadeNearest},
};

// Cells that hold once another mend is in, with the fault they wait for
// (the first entry that matches a cell names its fault).  The lead takes a
// cell off when its mend is merged: a pending cell that holds fails.
struct PendingCell {
    const char* writer;
    const char* kind;
    const char* fault;
};

// No cell waits for a mend now: every cell is kept or left out with the
// save's notice and a README line.  A cell a later change must wait for
// goes here with its fault.
const std::vector<PendingCell> kPendingCells = {};

// A name matches a pattern: the same, or its beginning when the pattern
// ends with "*" ("*" alone: any).
bool NameMatches(const char* pattern, const std::string& name)
{
    const std::string p = pattern;
    if (!p.empty() && p.back() == '*') return name.compare(0, p.size() - 1, p, 0, p.size() - 1) == 0;
    return p == name;
}

const LeftOutCell* LeftOutOf(const std::string& writer, const std::string& kind)
{
    for (const LeftOutCell& c : kLeftOutCells)
        if (NameMatches(c.writer, writer) && NameMatches(c.kind, kind)) return &c;
    return nullptr;
}

const PendingCell* PendingOf(const std::string& writer, const std::string& kind)
{
    for (const PendingCell& c : kPendingCells)
        if (NameMatches(c.writer, writer) && NameMatches(c.kind, kind)) return &c;
    return nullptr;
}

// ---- running the table ----

// A text with every run of blanks and line breaks as one blank (the
// README's phrases wrap where their paragraph does).
std::string OneLine(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    return out;
}

// What was found of one cell: the engine's side at once, the other
// programs' side from the DXF file named (read with every other file of
// the writer in one call).
struct Found {
    bool saved = false;
    bool engine = false;   // the reopened drawing shows the kind
    bool oracle = true;    // the other programs' readers find it (true where there is none)
    bool oracleDecidesEngine = false;  // the engine's side is the facts of a DXF written again
    std::string oracleFile;  // the DXF file the other programs' side is read from, or ""
    int notice = 0;
    std::string why;
};

bool OracleHolds(const KindRow& kind, const std::string& facts, std::string* why)
{
    if (facts.empty()) {
        *why = "the other program read nothing";
        return false;
    }
    for (const char* pattern : kind.oracle) {
        const std::regex re(pattern, std::regex::multiline | std::regex::ECMAScript);
        if (!std::regex_search(facts, re)) {
            *why = std::string("no fact matches ") + pattern;
            return false;
        }
    }
    return true;
}

bool EngineHolds(const KindRow& kind, const std::string& source, const std::string& back, std::string* why,
                 const Moved& moved = {})
{
    bool found = kind.forms.empty();
    for (const Form& form : kind.forms) {
        bool all = true;
        for (const Shape& shape : form)
            if (!TextHasShape(back, shape, moved)) {
                *why = "no " + shape.word + " of its shape";
                all = false;
                break;
            }
        if (all) found = true;
    }
    if (!found) return false;
    why->clear();
    if (kind.check && !kind.check(source, back)) {
        *why = "not as the source has it";
        return false;
    }
    return true;
}

class RoundTripTable : public ::testing::TestWithParam<WriterRow> {
protected:
    void SetUp() override
    {
        if (!HaveEzdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
        const std::string list = dir_.at("fixtures/list.txt");
        const std::string make = "/usr/bin/python3 '" + OracleScript() + "' make '" + dir_.path() + "fixtures' > '" + list + "'";
        ASSERT_EQ(std::system(make.c_str()), 0);
        const WriteSettings reading(kReadSettings);
        MakePictureSources();
        dwg2dxf_ = dwg_oracles::program({"libredwg/dwg2dxf"});
        dwgread_ = dwg_oracles::program({"libredwg/dwgread"});
    }

    // The picture drawings, made once: one naming a picture where it lies,
    // one naming "img/pic.bmp" relative to itself (as another program keeps
    // it), one naming a picture that is not there.
    void MakePictureSources()
    {
        WritePicture(dir_.at("fixtures/pictures/abs/pic.bmp"), 6, 3);
        WritePicture(dir_.at("fixtures/pictures/rel/img/pic.bmp"), 6, 3);
        struct Made {
            const char* file;
            std::string picture;
        };
        const Made made[] = {
            {"fixtures/pictures/picture_absolute.gyz", dir_.path() + "fixtures/pictures/abs/pic.bmp"},
            {"fixtures/pictures/picture_missing.gyz", dir_.path() + "gone/missing.png"},
            {"fixtures/pictures/rel/plan.dxf", dir_.path() + "fixtures/pictures/rel/img/pic.bmp"},
        };
        for (const Made& m : made) {
            auto doc = NewRoundTripDoc();
            doc->m_bEmbedFiles = 0;
            AddPicture(*doc, m.picture, 5, 7, 30, 15);
            doc->AddLine(0, 0, 10, 10, 0, 0);
            EXPECT_EQ(doc->OnSaveDocument(dir_.at(m.file).c_str()), 1) << m.file;
        }
    }

    // The source drawing of the kind, opened by the engine from another
    // folder than its own.
    std::unique_ptr<CTovwinDoc> SourceOf(const KindRow& kind)
    {
        std::string path;
        switch (kind.source) {
        case Source::Ezdxf: path = dir_.path() + "fixtures/" + kind.name + ".dxf"; break;
        case Source::PictureAbsolute:
        case Source::PictureMissing: path = dir_.path() + "fixtures/pictures/" + kind.name + ".gyz"; break;
        case Source::PictureRelative: path = dir_.path() + "fixtures/pictures/rel/plan.dxf"; break;
        }
        auto doc = NewRoundTripDoc();
        const CurrentFolder elsewhere(dir_.path() + "elsewhere");
        EXPECT_EQ(doc->OnOpenDocument(path.c_str()), 1) << path;
        return doc;
    }

    // The DXF file the other programs read of a written file: the file
    // itself, LibreDWG's DXF of a DWG file ("" when it gives none), or
    // "(no LibreDWG)".
    std::string OracleFileOf(const WriterRow& writer, const std::string& file)
    {
        if (writer.oracle != Oracle::Dwg) return file;
        if (dwg2dxf_.empty()) return "(no LibreDWG)";
        const std::string dxf = file + ".libredwg.dxf";
        std::string out;
        if (dwg_oracles::run("'" + dwg2dxf_ + "' -y -o '" + dxf + "' '" + file + "'", &out) != 0 &&
            !std::filesystem::exists(dxf))
            return {};
        // LibreDWG decodes the colour of an R10 or R12 entity and the height
        // of a 3D polyline's vertex but its DXF leaves them out (colour 0,
        // height 0): its decoding is read beside the DXF.
        if (writer.dwgVersion && std::string(writer.dwgVersion) <= "1" && !dwgread_.empty()) {
            std::string log;
            dwg_oracles::run("'" + dwgread_ + "' -v3 '" + file + "' 2>&1", &log);
            WriteBytes(dxf + ".dwgread", log);
        }
        return dxf;
    }

    // The engine's side of a cell, and the DXF file its other side is read
    // from.
    Found Run(const KindRow& kind, const WriterRow& writer, const CTovwinDoc& sourceDoc, const std::string& source)
    {
        Found f;
        const WriteSettings settings(std::string(kReadSettings) + "[DWGWrite]\n" + kind.writeSettings +
                                     (writer.dwgVersion ? std::string("DwgVersion=") + writer.dwgVersion + "\n" : ""));
        const std::string file = dir_.at(std::string("out/") + writer.name + "/" + kind.name + writer.extension);
        // The source again (a save may change what it prepares): opened anew.
        auto doc = SourceOf(kind);
        const CurrentFolder elsewhere(dir_.path() + "elsewhere");
        f.saved = doc->OnSaveDocument(file.c_str()) == 1;
        f.notice = doc->m_nSaveNotice;
        if (const char* keep = std::getenv("QV_ROUND_TRIP_KEEP"); keep && f.saved) {
            std::error_code ec;
            std::filesystem::create_directories(keep, ec);
            std::filesystem::copy_file(file, std::string(keep) + "/" + writer.name + "-" + kind.name + writer.extension,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        if (!f.saved) {
            f.why = "not saved (error " + std::to_string(doc->m_nLastError) + ")";
            return f;
        }
        auto back = NewRoundTripDoc();
        if (back->OnOpenDocument(file.c_str()) != 1) {
            f.why = "does not open again";
            return f;
        }
        Moved moved;
        if (writer.onSheet) {
            moved.dx = back->m_dExtents[0] - sourceDoc.m_dExtents[0];
            moved.dy = back->m_dExtents[1] - sourceDoc.m_dExtents[1];
        }
        f.engine = EngineHolds(kind, source, DocumentText(*back), &f.why, moved);
        if (const char* show = std::getenv("QV_ROUND_TRIP_SHOW");
            show && std::string(show) == std::string(kind.name) + ":" + writer.name)
            std::printf("--- source\n%s--- back\n%s", source.c_str(), DocumentText(*back).c_str());
        if (writer.oracle != Oracle::None) f.oracleFile = OracleFileOf(writer, file);
        // A kind the engine holds in no record of its own (extended data):
        // the drawing opened again is written as DXF, and ezdxf tells.
        if (kind.forms.empty() && !kind.check) {
            f.oracleDecidesEngine = true;
            if (writer.oracle == Oracle::None) {
                const WriteSettings dxf(std::string(kReadSettings) + "[DWGWrite]\nDwgVersion=4\n");
                const std::string again = file + ".again.dxf";
                f.oracleFile = back->OnSaveDocument(again.c_str()) == 1 ? again : std::string();
            }
        }
        return f;
    }

    // The other programs' side of every cell of a writer, from one reading
    // of all their DXF files.
    void ReadOracles(const WriterRow& writer, std::vector<std::pair<const KindRow*, Found>>& cells)
    {
        std::vector<std::string> files;
        for (const auto& [kind, f] : cells)
            if (!f.oracleFile.empty() && f.oracleFile != "(no LibreDWG)") files.push_back(f.oracleFile);
        const auto facts = OracleFacts(files, dir_.path());
        for (auto& [kind, f] : cells) {
            const bool read = writer.oracle != Oracle::None || f.oracleDecidesEngine;
            if (!f.saved || !read || f.oracleFile == "(no LibreDWG)") continue;
            std::string why;
            const auto it = f.oracleFile.empty() ? facts.end() : facts.find(f.oracleFile);
            const bool holds = it != facts.end() && OracleHolds(*kind, it->second, &why);
            if (f.oracleDecidesEngine) f.engine = holds;
            else f.oracle = holds;
            if (!holds && f.why.empty()) f.why = why.empty() ? "the other program read nothing" : why;
        }
    }

    EngineForRoundTrips engine_;
    Scratch dir_;
    std::string dwg2dxf_;
    std::string dwgread_;
};

TEST_P(RoundTripTable, EveryCellIsKeptOrLeftOutWithTheSaveNoticeAndAReadmeLine)
{
    const WriterRow& writer = GetParam();
    const bool survey = std::getenv("QV_ROUND_TRIP_SURVEY") != nullptr;
    const std::string readme = OneLine(ReadBytes(std::string(QV_SOURCE_DIR) + "/README.md"));
    const std::string using_md = OneLine(ReadBytes(std::string(QV_SOURCE_DIR) + "/docs/using.md"));
    const char* only = std::getenv("QV_ROUND_TRIP_ONLY");
    const WriteSettings reading(kReadSettings);
    std::vector<std::pair<const KindRow*, Found>> cells;
    for (const KindRow& kind : Kinds()) {
        if (only && std::string(only).find(std::string(",") + kind.name + ",") == std::string::npos) continue;
        auto sourceDoc = SourceOf(kind);
        const std::string source = DocumentText(*sourceDoc);
        std::string why;
        // The engine must hold the kind after opening the source: else the
        // cells say nothing of the writers.
        if (!kind.forms.empty() && !EngineHolds(kind, source, source, &why))
            ADD_FAILURE() << kind.name << ": the source drawing does not hold it (" << why << ")\n" << source;
        cells.emplace_back(&kind, Run(kind, writer, *sourceDoc, source));
    }
    ReadOracles(writer, cells);
    for (const auto& [kindRow, f] : cells) {
        const KindRow& kind = *kindRow;
        const bool kept = f.saved && f.engine && f.oracle;
        const LeftOutCell* leftOut = LeftOutOf(writer.name, kind.name);
        const PendingCell* pending = PendingOf(writer.name, kind.name);
        const Cell want = leftOut ? Cell::LeftOut : Cell::Kept;
        if (survey) {
            const std::string seen =
                kept ? "kept" : f.notice ? "left-out(notice " + std::to_string(f.notice) + ")" : "SILENT";
            std::printf("%-16s %-10s %s%s%s %s\n", kind.name, writer.name, seen.c_str(),
                        want == Cell::LeftOut ? " [left out]" : "", pending ? " [pending]" : "", f.why.c_str());
            continue;
        }
        SCOPED_TRACE(std::string(kind.name) + " by " + writer.name);
        bool holds;
        if (want == Cell::Kept) {
            holds = kept;
        } else {
            holds = f.saved && !kept && (f.notice & leftOut->notice) != 0;
            EXPECT_NE(readme.find(leftOut->readme), std::string::npos) << "README.md: " << leftOut->readme;
            EXPECT_NE(using_md.find(leftOut->readme), std::string::npos) << "docs/using.md: " << leftOut->readme;
        }
        if (pending) {
            EXPECT_FALSE(holds) << "holds now: take it off kPendingCells (" << pending->fault << ")";
            continue;
        }
        EXPECT_TRUE(holds) << (want == Cell::Kept ? "not kept: " : "not left out with the notice: ") << f.why
                           << " (notice " << f.notice << ")";
    }
}

std::string RoundTripWriterName(const ::testing::TestParamInfo<WriterRow>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, RoundTripTable, ::testing::ValuesIn(kWriters), RoundTripWriterName);

}  // namespace
