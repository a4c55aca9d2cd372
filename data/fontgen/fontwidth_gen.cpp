// Makes the engine's built-in FontWidth table (the definitions a DWG/DXF
// import and export use when no FontWidth folder can be read) as a C++
// source, engine/dwg/common/font_width_rows.cpp, kept in the repository:
//   - shape-font rows from the Hershey fonts (Debian package
//     hershey-fonts-data) that the engine's stroke fonts come from: a
//     character's width is its Hershey advance over the cap height of 21
//     units ("romans" and "simplex" the simplex Roman set, "romand" the
//     duplex, "romanc"/"complex" the Times Roman set, "romant" the triplex,
//     the italic, script, Greek and Gothic sets for their fonts, the others
//     simplex Roman);
//   - TrueType rows measured through Qt's raw font advances of the family
//     the engine draws for each face (platform::family_for_face: the metric
//     stand-ins of fonts-liberation2 and the IPA fonts): widths, height,
//     base and top over the face's cap height;
//   - the rows whose values the format's documentation gives ("txt",
//     "romans", "Arial", "ＭＳ ゴシック", the big fonts) carry exactly those,
//     and each "@" row the values of its font.
//
// Usage (built on request): QT_QPA_PLATFORM=offscreen qv_fontwidth_gen
//        <folder of the .jhf files> <output .cpp>
#include <QFont>
#include <QGuiApplication>
#include <QRawFont>
#include <QString>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx/font_faces.h"
#include "platform/text/cp932.h"

namespace {

enum Kind { kShape, kBig, kBigNoDbc, kLatin, kJapanese };

struct Name {
    const char* name;
    Kind kind;
    const char* fontFile;
    const char* typeface;
};

// The 92 names in table order.
const Name kNames[] = {
    {"@bigfont", kBig, nullptr, nullptr},
    {"@extfont", kBig, nullptr, nullptr},
    {"@extfont2", kBigNoDbc, nullptr, nullptr},
    {"@HGP創英角ｺﾞｼｯｸUB", kJapanese, "HGSGOTHICE.TTF", "HGPSoeiKakugothicUB"},
    {"@HGP創英角ﾎﾟｯﾌﾟ体", kJapanese, "HGSKYOKASHO.TTF", "HGPSoeiKakupoptai"},
    {"@HGPｺﾞｼｯｸE", kJapanese, "HGRGE.TTC", "HGPGothicE"},
    {"@HGS創英角ｺﾞｼｯｸUB", kJapanese, "HGSGOTHICE.TTF", "HGSSoeiKakugothicUB"},
    {"@HGS創英角ﾎﾟｯﾌﾟ体", kJapanese, "HGSKYOKASHO.TTF", "HGSSoeiKakupoptai"},
    {"@HGSｺﾞｼｯｸE", kJapanese, "HGRGE.TTC", "HGSGothicE"},
    {"@HG丸ｺﾞｼｯｸM-PRO", kJapanese, "HGRSMP.TTF", "HGMaruGothicMPRO"},
    {"@HG創英角ｺﾞｼｯｸUB", kJapanese, "HGSGOTHICE.TTF", "HGSoeiKakugothicUB"},
    {"@HG創英角ﾎﾟｯﾌﾟ体", kJapanese, "HGSKYOKASHO.TTF", "HGSoeiKakupoptai"},
    {"@HG正楷書体-PRO", kJapanese, "HGRSKP.TTF", "HGSeikaishotaiPRO"},
    {"@HGｺﾞｼｯｸE", kJapanese, "HGRGE.TTC", "HGGothicE"},
    {"@MS UI Gothic", kJapanese, "MSGOTHIC.TTC", "MS UI Gothic"},
    {"@ＭＳ ゴシック", kJapanese, "MS Gothic.ttf", "MS Gothic"},
    {"@ＭＳ 明朝", kJapanese, "MS Mincho.ttf", "MS Mincho"},
    {"@ＭＳ Ｐゴシック", kJapanese, "MS PGothic.ttf", "MS PGothic"},
    {"@ＭＳ Ｐ明朝", kJapanese, "MS PMincho.ttf", "MS PMincho"},
    {"Arial Black", kLatin, "ARIBLK.TTF", "Arial Black"},
    {"Arial Narrow", kLatin, "ARIALN.TTF", "Arial Narrow"},
    {"Arial", kLatin, "ARIAL.TTF", "Arial"},
    {"bigfont", kBig, nullptr, nullptr},
    {"Book Antiqua", kLatin, "BKANT.TTF", "Book Antiqua"},
    {"Bookman Old Style", kLatin, "BOOKOS.TTF", "Bookman Old Style"},
    {"Century Gothic", kLatin, "GOTHIC.TTF", "Century Gothic"},
    {"Century", kLatin, "CENTURY.TTF", "Century"},
    {"Comic Sans MS", kLatin, "COMIC.TTF", "Comic Sans MS"},
    {"complex", kShape, nullptr, nullptr},
    {"Courie New", kLatin, "COUR.TTF", "Courier New"},
    {"Courier New", kLatin, "COUR.TTF", "Courier New"},
    {"extfont", kBig, nullptr, nullptr},
    {"extfont2", kBigNoDbc, nullptr, nullptr},
    {"exthalf2", kShape, nullptr, nullptr},
    {"extslim2", kShape, nullptr, nullptr},
    {"Garamond", kLatin, "GARA.TTF", "Garamond"},
    {"gbeitc", kShape, nullptr, nullptr},
    {"gbenor", kShape, nullptr, nullptr},
    {"gdt", kShape, nullptr, nullptr},
    {"Georgia", kLatin, "GEORGIA.TTF", "Georgia"},
    {"gothice", kShape, nullptr, nullptr},
    {"gothicg", kShape, nullptr, nullptr},
    {"gothici", kShape, nullptr, nullptr},
    {"greekc", kShape, nullptr, nullptr},
    {"greeks", kShape, nullptr, nullptr},
    {"Haettenschweiler", kLatin, "HATTEN.TTF", "Haettenschweiler"},
    {"HGP創英角ｺﾞｼｯｸUB", kJapanese, "HGSGOTHICE.TTF", "HGPSoeiKakugothicUB"},
    {"HGP創英角ﾎﾟｯﾌﾟ体", kJapanese, "HGSKYOKASHO.TTF", "HGPSoeiKakupoptai"},
    {"HGPｺﾞｼｯｸE", kJapanese, "HGRGE.TTC", "HGPGothicE"},
    {"HGS創英角ｺﾞｼｯｸUB", kJapanese, "HGSGOTHICE.TTF", "HGSSoeiKakugothicUB"},
    {"HGS創英角ﾎﾟｯﾌﾟ体", kJapanese, "HGSKYOKASHO.TTF", "HGSSoeiKakupoptai"},
    {"HGSｺﾞｼｯｸE", kJapanese, "HGRGE.TTC", "HGSGothicE"},
    {"HG丸ｺﾞｼｯｸM-PRO", kJapanese, "HGRSMP.TTF", "HGMaruGothicMPRO"},
    {"HG創英角ｺﾞｼｯｸUB", kJapanese, "HGSGOTHICE.TTF", "HGSoeiKakugothicUB"},
    {"HG創英角ﾎﾟｯﾌﾟ体", kJapanese, "HGSKYOKASHO.TTF", "HGSoeiKakupoptai"},
    {"HG正楷書体-PRO", kJapanese, "HGRSKP.TTF", "HGSeikaishotaiPRO"},
    {"HGｺﾞｼｯｸE", kJapanese, "HGRGE.TTC", "HGGothicE"},
    {"Impact", kLatin, "IMPACT.TTF", "Impact"},
    {"isocp", kShape, nullptr, nullptr},
    {"isocp2", kShape, nullptr, nullptr},
    {"isocp3", kShape, nullptr, nullptr},
    {"isoct", kShape, nullptr, nullptr},
    {"isoct2", kShape, nullptr, nullptr},
    {"isoct3", kShape, nullptr, nullptr},
    {"italic", kShape, nullptr, nullptr},
    {"italicc", kShape, nullptr, nullptr},
    {"italict", kShape, nullptr, nullptr},
    {"Lucida Console", kLatin, "LUCON.TTF", "Lucida Console"},
    {"Lucida Sans Unicode", kLatin, "L_10646.TTF", "Lucida Sans Unicode"},
    {"Microsoft Sans Serif", kLatin, "MICROSS.TTF", "Microsoft Sans Serif"},
    {"monotxt", kShape, nullptr, nullptr},
    {"Monotype Corsiva", kLatin, "MTCORSVA.TTF", "Monotype Corsiva"},
    {"MS UI Gothic", kJapanese, "MSGOTHIC.TTC", "MS UI Gothic"},
    {"OCRB", kShape, nullptr, nullptr},
    {"Palatino Linotype", kLatin, "PALA.TTF", "Palatino Linotype"},
    {"romanc", kShape, nullptr, nullptr},
    {"romand", kShape, nullptr, nullptr},
    {"romans", kShape, nullptr, nullptr},
    {"romant", kShape, nullptr, nullptr},
    {"scriptc", kShape, nullptr, nullptr},
    {"scripts", kShape, nullptr, nullptr},
    {"simplex", kShape, nullptr, nullptr},
    {"Symbol", kLatin, "SYMBOL.TTF", "Symbol"},
    {"Tahoma", kLatin, "TAHOMA.TTF", "Tahoma"},
    {"Times New Roman", kLatin, "TIMES.TTF", "Times New Roman"},
    {"Trebuchet MS", kLatin, "TREBUC.TTF", "Trebuchet MS"},
    {"txt", kShape, nullptr, nullptr},
    {"Verdana", kLatin, "VERDANA.TTF", "Verdana"},
    {"ＭＳ ゴシック", kJapanese, "MS Gothic.ttf", "MS Gothic"},
    {"ＭＳ 明朝", kJapanese, "MS Mincho.ttf", "MS Mincho"},
    {"ＭＳ Ｐゴシック", kJapanese, "MS PGothic.ttf", "MS PGothic"},
    {"ＭＳ Ｐ明朝", kJapanese, "MS PMincho.ttf", "MS PMincho"},
};

struct Row {
    int shape = 1, big = 0, dbc = 0;
    std::string name, fontFile, typeface, trueType;
    double height = 1, width = 1, base = 0, bottom = 0, mid = 0, top = 0;
    double widths[256];
};

// The advances of the 95 glyphs of a Hershey set (codes 0x20..0x7E in file
// order), in Hershey units; empty when the file cannot be read.
std::vector<int> hershey_advances(const std::string& path)
{
    std::ifstream in(path);
    std::string text, line;
    while (std::getline(in, line)) text += line + '\n';
    std::vector<int> out;
    size_t i = 0;
    while (i + 8 <= text.size() && out.size() < 95) {
        while (i < text.size() && text[i] == '\n') ++i;
        if (i + 8 > text.size()) break;
        const int count = std::atoi(text.substr(i + 5, 3).c_str());
        i += 8;
        std::string pairs;
        while (i < text.size() && static_cast<int>(pairs.size()) < 2 * count) {
            if (text[i] != '\n') pairs += text[i];
            ++i;
        }
        if (pairs.size() < 2) break;
        out.push_back((pairs[1] - 'R') - (pairs[0] - 'R'));
    }
    return out;
}

std::string hershey_file_of(const std::string& name)
{
    static const std::map<std::string, std::string> files = {
        {"romans", "rowmans"}, {"simplex", "rowmans"}, {"romand", "rowmand"}, {"romanc", "timesr"},
        {"complex", "timesr"},  {"romant", "rowmant"},  {"italic", "timesi"},  {"italicc", "timesi"},
        {"italict", "timesib"}, {"scripts", "scripts"}, {"scriptc", "scriptc"}, {"greeks", "greeks"},
        {"greekc", "greekc"},   {"gothice", "gothiceng"}, {"gothicg", "gothicger"}, {"gothici", "gothicita"}};
    const auto it = files.find(name);
    return it == files.end() ? "rowmans" : it->second;
}

double round6(double v) { return std::round(v * 1e6) / 1e6; }
double round3(double v) { return std::round(v * 1e3) / 1e3; }

void shape_row(Row& r, const std::string& plain, const std::string& folder)
{
    r.fontFile = plain + ".shx";
    r.height = 1.34;
    r.width = 0.95;
    r.base = -0.15963;
    r.bottom = 0.17337;
    r.top = 0.177771;
    for (double& w : r.widths) w = 1.0;
    const std::vector<int> adv = hershey_advances(folder + "/" + hershey_file_of(plain) + ".jhf");
    for (size_t k = 0; k < adv.size(); ++k)
        if (k > 0) r.widths[0x20 + k] = round3(adv[k] / 21.0);  // the blank keeps 1.0
}

void truetype_row(Row& r, const std::string& face_cp932, bool japanese)
{
    QFont font(QString::fromStdString(platform::family_for_face(face_cp932)));
    font.setPixelSize(2048);
    const QRawFont raw = QRawFont::fromFont(font);
    const double cap = raw.capHeight() > 0 ? raw.capHeight() : 0.7 * raw.unitsPerEm();
    double sum = 0;
    int n = 0;
    for (double& w : r.widths) w = 1.0;
    for (int c = 0x20; c <= 0x7E; ++c) {
        const QVector<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(c)));
        if (glyphs.isEmpty()) continue;
        const QVector<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        if (advances.isEmpty()) continue;
        r.widths[c] = round3(advances[0].x() / cap);
        sum += r.widths[c];
        ++n;
    }
    for (int c = 0xA1; c <= 0xDF && japanese; ++c) r.widths[c] = r.widths['A'] > 0 ? round3(raw.averageCharWidth() / cap) : 1.0;
    r.height = round6((raw.ascent() + raw.descent()) / cap);
    r.base = round6(-raw.descent() / cap);
    r.top = round6((raw.ascent() - cap) / cap);
    r.bottom = japanese ? r.base : 0;
    r.width = japanese ? round6(raw.unitsPerEm() > 0 ? 2048.0 / cap : 1.3) : round3(n ? sum / n : 1.0);
}

void print_row(std::ostream& out, const Row& r, int index)
{
    out << "const double kFontWidthRow" << index << "[256] = {";
    for (int c = 0; c < 256; ++c) {
        if (c % 16 == 0) out << "\n    ";
        char v[32];
        std::snprintf(v, sizeof v, "%.6g,", r.widths[c]);
        out << v << (c % 16 == 15 ? "" : " ");
    }
    out << "\n};\n";
}

std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: qv_fontwidth_gen <folder of the .jhf files> <output .cpp>\n";
        return 2;
    }
    QGuiApplication app(argc, argv);
    const std::string folder = argv[1];
    std::vector<Row> rows;
    std::map<std::string, size_t> byName;
    for (const Name& n : kNames) {
        Row r;
        r.name = n.name;
        const std::string plain = n.name[0] == '@' ? n.name + 1 : n.name;
        if (n.kind == kShape || n.kind == kBig || n.kind == kBigNoDbc) {
            shape_row(r, plain, folder);
            if (n.kind != kShape) {
                r.big = 1;
                r.dbc = n.kind == kBig ? 1 : 0;
                r.height = r.width = 1.19;
                r.base = r.bottom = r.top = 0;
                for (double& w : r.widths) w = 1.0;
            }
        } else {
            r.shape = 0;
            r.dbc = n.kind == kJapanese ? 1 : 0;
            r.fontFile = n.fontFile;
            r.typeface = n.typeface;
            r.trueType = n.name;
            truetype_row(r, platform::utf8_to_cp932(plain), n.kind == kJapanese);
        }
        rows.push_back(r);
        byName[n.name] = rows.size() - 1;
    }
    // The rows whose values are given.
    Row& txt = rows[byName["txt"]];
    for (double& w : txt.widths) w = 1.0;
    txt.width = 1.0;
    txt.widths['0'] = 0.83;
    Row& romans = rows[byName["romans"]];
    romans.widths['A'] = 0.85;
    romans.widths['a'] = 0.9;
    romans.widths[' '] = 1.0;
    Row& arial = rows[byName["Arial"]];
    arial.height = 1.55;
    arial.width = 0.736;
    arial.base = -0.294181;
    arial.bottom = arial.mid = 0;
    arial.top = 0.261237;
    arial.widths['A'] = 0.933;
    arial.widths['a'] = 0.776;
    arial.widths[' '] = 0.388;
    Row& gothic = rows[byName["ＭＳ ゴシック"]];
    gothic.height = gothic.width = 1.3;
    gothic.base = gothic.bottom = -0.184266;
    gothic.mid = 0;
    gothic.top = 0.112684;
    for (double& w : gothic.widths) w = 0.65;
    rows[byName["Courie New"]] = [&] {
        Row copy = rows[byName["Courier New"]];
        copy.name = "Courie New";
        copy.trueType = "Courie New";
        return copy;
    }();
    for (Row& r : rows)
        if (r.name[0] == '@') {
            const Row& base = rows[byName[r.name.substr(1)]];
            const std::string name = r.name, trueType = r.trueType;
            r = base;
            r.name = name;
            if (!r.trueType.empty()) r.trueType = trueType;
        }
    std::ofstream out(argv[2]);
    out << "// Made by data/fontgen/fontwidth_gen.cpp (qv_fontwidth_gen): the engine's\n"
           "// built-in FontWidth table.  Do not edit; make it again.\n"
           "#include \"engine/dwg/common/font_width.h\"\n\nnamespace {\n\n";
    for (size_t i = 0; i < rows.size(); ++i) print_row(out, rows[i], static_cast<int>(i));
    out << "\nconst DwgFontWidthRow kFontWidthRows[] = {\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        char numbers[256];
        std::snprintf(numbers, sizeof numbers, "%.9g, %.9g, %.9g, %.9g, %.9g, %.9g", r.height, r.width, r.base,
                      r.bottom, r.mid, r.top);
        out << "    {" << r.shape << ", " << r.big << ", " << r.dbc << ", " << quoted(r.name) << ", "
            << quoted(r.fontFile) << ", " << quoted(r.typeface) << ", " << quoted(r.trueType) << ", " << numbers
            << ", kFontWidthRow" << i << "},\n";
    }
    out << "};\n\n}  // namespace\n\n"
           "const DwgFontWidthRow* DwgFontWidthBuiltInRows(int* count)\n{\n"
           "    if (count) *count = static_cast<int>(sizeof(kFontWidthRows) / sizeof(kFontWidthRows[0]));\n"
           "    return kFontWidthRows;\n}\n";
    return out ? 0 : 1;
}
