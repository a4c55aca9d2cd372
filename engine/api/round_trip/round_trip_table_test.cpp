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

// The other program's reader of a writer's files: ezdxf (DXF), LibreDWG and
// ezdxf (DWG), the independent jww reader of the jww room's tests,
// OpenCASCADE's STEP reader (p21: the file must read).
enum class Oracle { None, Dxf, Dwg, Jww, Step };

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
    {"jww", ".jww", nullptr, Oracle::Jww}, {"jwc", ".jwc", nullptr, Oracle::None, true},
    {"sfc", ".sfc", nullptr, Oracle::None}, {"p21", ".p21", nullptr, Oracle::Step},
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

// ---- Texts: sizes, width factors, fonts and codes ----

// The text records (of the word: "text", a dimension's "numtext") of a
// dump: their characters (an MTEXT's markup too) and sizes (height, width).
std::vector<std::pair<std::string, std::vector<double>>> TextRecordsOf(const std::string& dump, const std::string& word)
{
    std::vector<std::pair<std::string, std::vector<double>>> out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos || line.compare(at, word.size() + 1, word + " ") != 0) continue;
        const std::size_t t = line.find(" text=");
        if (t == std::string::npos) continue;
        out.emplace_back(line.substr(t + 6), NumbersOf(ValueOf(line, "size")));
    }
    return out;
}

bool SameTextSize(double a, double b) { return std::fabs(a - b) <= 1e-5 * std::fabs(a); }

// Every text record of the source comes back with its characters and its
// height and width (within the hundred-thousandth a Gyw file keeps).
bool SameTextRecords(const std::string& source, const std::string& back)
{
    const auto a = TextRecordsOf(source, "text"), b = TextRecordsOf(back, "text");
    if (a.empty()) return false;
    for (const auto& [text, size] : a) {
        bool found = false;
        for (const auto& [other, otherSize] : b)
            if (other == text && size.size() == 2 && otherSize.size() == 2 && SameTextSize(size[0], otherSize[0]) &&
                SameTextSize(size[1], otherSize[1]))
                found = true;
        if (!found) return false;
    }
    return true;
}

// A dimension's text comes back with its height (its width the import
// makes again from the style's font), in a dimension or, where a format
// draws dimensions as their parts, as a text of its own.
bool SameDimensionTextHeights(const std::string& source, const std::string& back)
{
    const auto a = TextRecordsOf(source, "numtext");
    auto b = TextRecordsOf(back, "numtext");
    const auto plain = TextRecordsOf(back, "text");
    b.insert(b.end(), plain.begin(), plain.end());
    if (a.empty()) return false;
    for (const auto& [text, size] : a) {
        bool found = false;
        for (const auto& [other, otherSize] : b)
            if (other == text && !size.empty() && !otherSize.empty() && SameTextSize(size[0], otherSize[0])) found = true;
        if (!found) return false;
    }
    return true;
}

// The (first) circle lies on the layer the source drawing has it on (the
// jww, SXF and R10/R12 roads: layer 0 comes back as layer 0).
bool SameCircleLayer(const std::string& source, const std::string& back)
{
    const std::string a = FirstLine(source, "circle"), b = FirstLine(back, "circle");
    return !b.empty() && ValueOf(a, "layer") == ValueOf(b, "layer");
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
         {"^E CIRCLE .* center=50,60 r=25"}, &SameCircleLayer},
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
        // A colour by layer goes out by layer again ("bUseByLayerColor",
        // on by default).
        {"color_bylayer", Source::Ezdxf, {}, {"^E LINE layer=0 color=256 "}, &SameLineColour, "bUseByLayerColor=1\n"},
        {"color_true", Source::Ezdxf, {}, {"^E LINE .* tc=1193046"}, &SameLineColour},
        {"layers", Source::Ezdxf, {{{"layertable", {{"name", "WALLS"}}}, {"layertable", {{"name", "HIDDEN"}, {"hidden", "1"}}}}},
         {"^L WALLS color=3 on=1", "^L HIDDEN color=4 on=0"}},
        {"xdata", Source::Ezdxf, {}, {"^E LINE .* xdata=QVTEST"}},
        {"picture_absolute", Source::PictureAbsolute, {{{"image", {}}}}, {"^E IMAGE .* file=.*pic\\.bmp"}},
        {"picture_relative", Source::PictureRelative, {{{"image", {}}}}, {"^E IMAGE .* file=.*pic\\.bmp"}},
        {"picture_missing", Source::PictureMissing, {{{"image", {{"absolute", "~missing.png"}}}}},
         {"^E IMAGE .* file=.*missing\\.png"}},
        // Definition points and colours as the source has them, which a
        // fault of writing and the same fault of reading hid between them:
        // a radius from its centre (10) to its arc (15), a two-line angle's
        // lines and arc point, a block's line by block in each placement's
        // colour, a line by layer (by default).  The same kinds through
        // every version and source version: exchange_matrix_test.cpp.
        {"dim_radius_points", Source::Ezdxf, {{{"*", {{"text", "~2000"}}}}},
         {"^E DIMENSION .* dimtype=4 p10=10,5 p15=24.1421,19.1421"}},
        {"dim_angular_2l_points", Source::Ezdxf, {{{"*", {{"text", "~45"}}}}},
         {"^E DIMENSION .* dimtype=2 p10=20,20 p13=10,0 p14=50,0 p15=0,0 p16=40,20"}},
        {"color_byblock", Source::Ezdxf, {{{"line", {{"start", "(30,40)"}, {"end", "(40,40)"}}}}},
         {"^B MARK LINE layer=0 color=0 ", "^E INSERT layer=0 color=3 name=MARK", "^E INSERT layer=0 color=1 name=MARK"}},
        {"color_bylayer_default", Source::Ezdxf, {}, {"^E LINE layer=WALL color=256 "}, &SameLineColour},
        // ---- Texts: sizes, width factors, fonts and codes ----
        // What the other programs read of each text is what the source has
        // (T lines of the oracle: height, width factor, the style's font,
        // big font and width factor, an MTEXT's contents), and the engine
        // reads its records back as it opened them.
        {"text_double_byte", Source::Ezdxf, {},
         {"^T TEXT text=\u65e5\u672c\u8a9e height=8 wf=1 font=txt\\.shx bigfont= swf=1$",
          "^T (ATTRIB|TEXT) text=\u90e8\u5c4b height=8 wf=1 font=txt\\.shx bigfont= swf=1$"},
         &SameTextRecords},
        {"text_half_kana", Source::Ezdxf, {}, {"^T TEXT text=\uff76\uff80\uff76\uff85 height=5 wf=1 "}, &SameTextRecords},
        {"text_style_width", Source::Ezdxf, {}, {"^T TEXT text=Narrow height=5 wf=0.8 font=romans\\.shx bigfont= swf=0.8$"},
         &SameTextRecords},
        {"text_style_shx", Source::Ezdxf, {},
         {"^T TEXT text=\u56f3\u9762 height=5 wf=1 font=txt\\.shx bigfont=extfont2\\.shx swf=1$"}, &SameTextRecords},
        {"text_style_truetype", Source::Ezdxf, {}, {"^T TEXT text=TrueType height=5 wf=1 font=arial\\.ttf bigfont= swf=1$"},
         &SameTextRecords},
        {"text_dimension", Source::Ezdxf, {}, {"^T DIM dimtxt=0.25$"}, &SameDimensionTextHeights},
        {"mtext_codes", Source::Ezdxf, {},
         {"^T MTEXT raw=\\{\\\\fArial\\|b1;Bold\\} \\\\H2x;Big \\\\C1;Red \\\\LUnder\\\\l 45\u00b0 height=2.5 ",
          "^T MTEXT raw=\u65e5\u672c\u8a9e\\\\P\u4e8c\u884c height=8 font=txt\\.shx bigfont= swf=1$"},
         &SameTextRecords},
        // The kinds of the jww, SXF and R10/R12 roads (one block of their
        // own: other kinds are added above).  Japanese names are kept where
        // the version's code page holds them; two block names that differ
        // only in a CP932 trail byte each draw their own block.
        {"names_japanese", Source::Ezdxf,
         {{{"circle", {{"center", "(0,0)"}, {"radius", "5"}}}, {"circle", {{"center", "(100,0)"}, {"radius", "12"}}}}},
         {"^E INSERT layer=壁 .* name=部品ア", "^E INSERT layer=壁 .* name=部品ヂ", "^L 壁 color=3"}},
        // A block definition nothing places is kept where the format holds
        // definitions.
        {"block_unused", Source::Ezdxf, {{{"blocktable", {{"name", "SPARE"}}}, {"line", {{"start", "(30,40)"}, {"end", "(40,40)"}}}}},
         {"^B SPARE LINE .* start=0,0 end=20,5", "^E INSERT .* name=DOOR"}},
        // A frozen layer stays frozen in DXF and DWG (hidden elsewhere).
        {"layer_frozen", Source::Ezdxf, {{{"layertable", {{"name", "COLD"}, {"hidden", "1"}}}}}, {"^L COLD .*frozen=1"}},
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

// What the independent jww reader must find of a kind in the jww file, in
// its facts (model units from the sheet's centre, the drawing's origin).
// A kind without a row must only read.  (The jww, SXF and R10/R12 rows.)
const std::map<std::string, std::vector<const char*>>& JwwFacts()
{
    static const std::map<std::string, std::vector<const char*>> facts = {
        {"point", {"^E POINT .* at=11,22"}},
        {"line", {"^E LINE .* start=10,20 end=110,70"}},
        {"circle", {"^E CIRCLE layer=0 .* center=50,60 r=25"}},
        {"arc", {"^E ARC .* center=50,60 r=25 angle=30,120"}},
        {"ellipse", {"^E ELLIPSE .* center=50,60 r=40 ratio=0.5"}},
        {"text", {"^E TEXT .* text=Plain height="}},
        {"solid", {"^E SOLID "}},
        {"block", {"^E ARC .* center=30,40 r=10"}},
        {"dim_rotated", {"^E DIMENSION .* text=6000"}},
        {"layers", {"^L WALLS state=2", "^L HIDDEN state=0"}},
        {"layer_frozen", {"^L COLD state=0"}},
        {"names_japanese", {"^L 壁 ", "^E CIRCLE .* center=0,0 r=5", "^E CIRCLE .* center=100,0 r=12"}},
        {"picture_absolute", {"^E PICTURE .* file=.*pic\\.bmp width=30 height=15 at=5,7"}},
    };
    return facts;
}

// What OpenCASCADE's STEP reader says of each p21 file (one run of its
// command interpreter for all): "" when it read, else its complaint.  Its
// plug-in loader asks for the libraries by their names without a version,
// which only the development packages lay down: the run is given a folder
// of links of those names to the runtime libraries.
std::map<std::string, std::string> StepFilesRead(const std::vector<std::string>& files, const std::string& folder)
{
    std::map<std::string, std::string> out;
    if (files.empty()) return out;
    const std::string libs = folder + "occt-libraries";
    std::error_code ec;
    std::filesystem::create_directories(libs, ec);
    for (const auto& e : std::filesystem::directory_iterator("/usr/lib/x86_64-linux-gnu", ec)) {
        const std::string name = e.path().filename().string();
        const std::size_t so = name.find(".so.");
        if (name.rfind("libTK", 0) != 0 || so == std::string::npos) continue;
        std::filesystem::create_symlink(e.path(), libs + "/" + name.substr(0, so + 3), ec);
    }
    std::string script = "pload DATAEXCHANGE\n";
    for (const std::string& f : files)
        script += "puts \"=== " + f + "\"\nif {[catch {stepread {" + f + "} a *} e]} { puts \"! $e\" }\n";
    script += "exit\n";
    WriteBytes(folder + "step-read.tcl", script);
    const std::string log = folder + "step-read.log";
    const std::string command = "LD_LIBRARY_PATH='" + libs + "' timeout 300 occt-draw -b -f '" + folder +
                                "step-read.tcl' > '" + log + "' 2>&1";
    if (std::system(command.c_str()) != 0) return out;
    std::istringstream in(ReadBytes(log));
    std::string line, current;
    while (std::getline(in, line)) {
        if (line.rfind("=== ", 0) == 0) {
            current = line.substr(4);
            out[current];
        } else if (!current.empty() && (line.find("ERR") != std::string::npos ||
                                        line.find("Could not read") != std::string::npos || line.rfind("! ", 0) == 0)) {
            out[current] += line + " ";
        }
    }
    return out;
}

bool HaveStepReader() { return std::system("command -v occt-draw >/dev/null 2>&1") == 0; }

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
constexpr char kNoMultiLineTexts[] = "R10 and R12 DXF and DWG, jww, jwc, SXF, Gyw and Gyp files have no multi-line texts";
constexpr char kR10DwgNames[] = "an R10 DWG file has no code page that other programs read";
constexpr char kGywLayerZero[] = "the records of engine layer 0 go to a Gyw file's highest free layer below 200";
constexpr char kUnusedBlocks[] = "a block definition nothing places is left out of them";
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
    // Texts: a multi-line text goes as single-line texts where the format
    // has none.
    {"dxf-R10", "mtext_codes", kNoMultiLineTexts, kSaveNoticeTextsSplit},
    {"dxf-R12", "mtext_codes", kNoMultiLineTexts, kSaveNoticeTextsSplit},
    {"dwg-R10", "mtext_codes", kNoMultiLineTexts, kSaveNoticeTextsSplit},
    {"dwg-R12", "mtext_codes", kNoMultiLineTexts, kSaveNoticeTextsSplit},
    {"jww", "mtext_codes", kNoMultiLineTexts, kSaveNoticeTextsSplit},
    {"jwc", "mtext_codes", kNoMultiLineTexts, kSaveNoticeTextsSplit},
    {"sfc", "mtext_codes", kNoMultiLineTexts, kSaveNoticeTextsSplit},
    {"p21", "mtext_codes", kNoMultiLineTexts, kSaveNoticeTextsSplit},
    {"gyw", "mtext_codes", kNoMultiLineTexts, kSaveNoticeTextsSplit},
    {"jwc", "text_*", kJwcNearest, kSaveNoticeMadeNearest},
    // The cells of the jww, SXF and R10/R12 kinds.
    {"dwg-R10", "names_japanese", kR10DwgNames, kSaveNoticeNamesLeftOut},
    {"jww", "block_unused", kUnusedBlocks},  {"jwc", "block_unused", kUnusedBlocks},
    {"sfc", "block_unused", kUnusedBlocks},  {"p21", "block_unused", kUnusedBlocks},
    {"gyw", "block_unused", kUnusedBlocks},
    {"jwc", "layer_frozen", kJwcLeavesOut, kSaveNoticeNamesLeftOut},
    {"jwc", "circle", kJwcNearest, kSaveNoticeMadeNearest},  // layer 0 as 256
    {"gyw", "circle", kGywLayerZero, kSaveNoticeMadeNearest},  // layer 0 as 199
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

// A cell a later change must wait for goes here with its fault.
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
        if (writer.oracle == Oracle::Jww || writer.oracle == Oracle::Step) f.oracleFile = file;
        else if (writer.oracle != Oracle::None) f.oracleFile = OracleFileOf(writer, file);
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
        const bool jww = writer.oracle == Oracle::Jww;
        if (writer.oracle == Oracle::Step) {
            // The STEP reader's side: every file reads (no syntax error).
            const auto read = StepFilesRead(files, dir_.path());
            for (auto& [kind, f] : cells) {
                if (!f.saved || f.oracleFile.empty() || f.oracleDecidesEngine) continue;
                const auto it = read.find(f.oracleFile);
                f.oracle = it != read.end() && it->second.empty();
                if (!f.oracle && f.why.empty())
                    f.why = "STEP reader: " + (it == read.end() ? std::string("did not run") : it->second);
            }
            for (auto& [kind, f] : cells)
                if (f.oracleDecidesEngine && f.saved) {
                    std::vector<std::string> again = {f.oracleFile};
                    const auto facts = OracleFacts(again, dir_.path());
                    const auto it = f.oracleFile.empty() ? facts.end() : facts.find(f.oracleFile);
                    std::string why;
                    f.engine = it != facts.end() && OracleHolds(*kind, it->second, &why);
                    if (!f.engine && f.why.empty()) f.why = why;
                }
            return;
        }
        const auto facts = OracleFacts(files, dir_.path(), jww ? JwwReaderScript() : OracleScript());
        for (auto& [kind, f] : cells) {
            const bool read = writer.oracle != Oracle::None || f.oracleDecidesEngine;
            if (!f.saved || !read || f.oracleFile == "(no LibreDWG)") continue;
            std::string why;
            const auto it = f.oracleFile.empty() ? facts.end() : facts.find(f.oracleFile);
            if (jww && !f.oracleDecidesEngine) {
                // The jww reader's side: the file reads, and holds the kind's
                // facts where it has a row.
                KindRow own = *kind;
                const auto row = JwwFacts().find(kind->name);
                own.oracle = row != JwwFacts().end() ? row->second : std::vector<const char*>{"^H version="};
                const bool reads = it != facts.end() && it->second.find("\n! ") == std::string::npos &&
                                   it->second.rfind("! ", 0) != 0;
                f.oracle = reads && OracleHolds(own, it->second, &why);
                if (!f.oracle && f.why.empty()) f.why = "jww reader: " + (why.empty() ? std::string("does not read") : why);
                continue;
            }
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
    // A DWG writer's cells are read by LibreDWG (an R10 or R12 file's
    // colours by its dwgread as well): without it no cell is judged.
    if (writer.oracle == Oracle::Dwg &&
        (dwg2dxf_.empty() || (std::string(writer.dwgVersion) <= "1" && dwgread_.empty())))
        QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dwg2dxf or dwgread is not built: the DWG cells were not judged";
    if (writer.oracle == Oracle::Step && !HaveStepReader())
        QV_TEST_MISSING(QvTestNeed::package) << "occt-draw (OpenCASCADE's STEP reader) is missing";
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

// An R10 or R12 file read back and written again in its version holds what
// it held: a SOLID or TRACE, read as a filled polyline with its outline, is
// one SOLID again, not a SOLID and an outline more on every pass (ezdxf
// counts the DXF's entities, LibreDWG's DXF the DWG's).
TEST_F(RoundTripTable, R10AndR12TwiceKeepTheirCounts)
{
    for (const WriterRow& writer : kWriters) {
        if (!writer.dwgVersion || std::string(writer.dwgVersion) > "1") continue;
        SCOPED_TRACE(writer.name);
        const WriteSettings settings(std::string(kReadSettings) + "[DWGWrite]\nDwgVersion=" + writer.dwgVersion + "\n");
        std::string from = dir_.path() + "fixtures/solid_trace.dxf";
        std::vector<std::size_t> entities;
        std::vector<int> records;
        for (int pass = 1; pass <= 2; ++pass) {
            auto doc = NewRoundTripDoc();
            ASSERT_EQ(doc->OnOpenDocument(from.c_str()), 1) << from;
            const std::string file =
                dir_.at(std::string("twice/") + writer.name + "-" + std::to_string(pass) + writer.extension);
            ASSERT_EQ(doc->OnSaveDocument(file.c_str()), 1);
            auto back = NewRoundTripDoc();
            ASSERT_EQ(back->OnOpenDocument(file.c_str()), 1);
            records.push_back(back->m_nRecordCount);
            const std::string oracle = OracleFileOf(writer, file);
            if (oracle.empty() || oracle == "(no LibreDWG)") {
                if (oracle == "(no LibreDWG)") QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dwg2dxf is missing";
                ADD_FAILURE() << "LibreDWG gave no DXF of " << file;
                return;
            }
            const auto facts = OracleFacts({oracle}, dir_.path());
            std::size_t n = 0;
            if (const auto it = facts.find(oracle); it != facts.end()) {
                std::istringstream in(it->second);
                for (std::string line; std::getline(in, line);) n += line.compare(0, 2, "E ") == 0;
            }
            entities.push_back(n);
            from = file;
        }
        EXPECT_EQ(entities[0], 2u);
        EXPECT_EQ(entities[1], entities[0]);
        EXPECT_EQ(records[1], records[0]);
    }
}

// What a drawing or a format holds as the records it draws with, kept in
// the table's sense, is told all the same: attributes the records hold as
// texts and pattern hatches as their lines (every save), an ordinate
// dimension in SXF and a dimension in jww as their lines and texts.
TEST_F(RoundTripTable, WhatGoesOutAsTheNearestTheFormatHoldsIsTold)
{
    const struct {
        const char* kind;
        const char* writer;  // a pattern of NameMatches
        int notice;
    } cases[] = {
        {"attribute", "*", kSaveNoticeOpenLosses},        {"hatch_pattern", "*", kSaveNoticeOpenLosses},
        {"dim_ordinate", "sfc", kSaveNoticeMadeNearest},
        {"dim_ordinate", "p21", kSaveNoticeMadeNearest},  {"dim_rotated", "jww", kSaveNoticeMadeNearest},
    };
    for (const auto& c : cases)
        for (const WriterRow& writer : kWriters) {
            if (!NameMatches(c.writer, writer.name)) continue;
            SCOPED_TRACE(std::string(c.kind) + " by " + writer.name);
            const WriteSettings settings(std::string(kReadSettings) + "[DWGWrite]\n" +
                                         (writer.dwgVersion ? std::string("DwgVersion=") + writer.dwgVersion + "\n" : ""));
            auto doc = NewRoundTripDoc();
            const std::string from = dir_.path() + "fixtures/" + c.kind + ".dxf";
            ASSERT_EQ(doc->OnOpenDocument(from.c_str()), 1) << from;
            const std::string file = dir_.at(std::string("told/") + writer.name + "-" + c.kind + writer.extension);
            ASSERT_EQ(doc->OnSaveDocument(file.c_str()), 1);
            EXPECT_NE(doc->m_nSaveNotice & c.notice, 0) << "notice " << doc->m_nSaveNotice;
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
