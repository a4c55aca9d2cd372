// Makes the stroke fonts of the system folder from the Hershey fonts
// (Debian package hershey-fonts-data):
//   ROMANS.ank, ROMAND.ank      single-byte fonts: the Roman simplex and
//                               duplex sets for 0x20-0x7E, the Japanese
//                               set's katakana for the half-width codes
//   HERSHEYJ.fnt                double-byte font: the Japanese set's kana
//                               and kanji, full-width Latin from simplex
//   HERSHEYD.idx, HERSHEYD.dat  the same with full-width Latin from duplex,
//                               as an index/glyph-area pair
//   JAPANESE.ANK, JAPANESE.FNT  copies of ROMANS.ank and HERSHEYJ.fnt under
//                               the names the text-to-lines command uses
//   HERSHEY.TXT                 the acknowledgement the font data asks for
// and, with --engine-font, the built-in vector font of the engine as a C++
// source: the double-byte glyphs of HERSHEYJ.fnt in the engine's layout
// (JIS rows 0x21-0x73, an offset table of 7,808 entries).
//
// Glyphs are lists of strokes in a 194 x 194 cell, y upwards.  Characters
// the Hershey sets do not have get no glyph; texts draw them with the
// window-system font instead.
//
// Usage: stroke_fontgen <folder of the .jhf files> <output folder>
//        stroke_fontgen --engine-font <folder of the .jhf files> <output .cpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Point {
    double x, y;
};
using Polyline = std::vector<Point>;
struct Glyph {
    std::vector<Polyline> lines;
};
struct Stroke {
    std::uint8_t x1, y1, x2, y2;
};

// Reads a .jhf file: per glyph a 5-character number, a 3-character vertex
// count, then pairs of characters (the first pair the left and right
// bearings, " R" lifts the pen); long glyphs continue on the next lines.
std::vector<Glyph> read_jhf(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    std::vector<Glyph> glyphs;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        if (line.size() < 8) throw std::runtime_error("short glyph line in " + path);
        const int n = std::stoi(line.substr(5, 3));
        std::string data = line.substr(8);
        while (static_cast<int>(data.size()) < 2 * n && i + 1 < lines.size()) data += lines[++i];
        if (static_cast<int>(data.size()) < 2 * n) throw std::runtime_error("truncated glyph in " + path);
        Glyph g;
        Polyline cur;
        for (int k = 1; k < n; ++k) {
            const char a = data[2 * k], b = data[2 * k + 1];
            if (a == ' ' && b == 'R') {
                if (cur.size() > 1) g.lines.push_back(cur);
                cur.clear();
                continue;
            }
            cur.push_back(Point{static_cast<double>(a - 'R'), static_cast<double>(b - 'R')});
        }
        if (cur.size() > 1) g.lines.push_back(cur);
        glyphs.push_back(std::move(g));
    }
    return glyphs;
}

std::uint8_t to_byte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Roman glyphs: baseline (Hershey y 9) at 36 units, capitals (y -12) at the
// top of the cell, descenders squeezed into the 36 units below the baseline.
Point roman_point(Point p)
{
    const double gx = 97.0 + p.x * 6.47;
    const double gy = p.y <= 9 ? 36.0 + (9.0 - p.y) * (158.0 / 21.0) : 36.0 - (p.y - 9.0) * (36.0 / 7.0);
    return Point{gx, gy};
}

// Japanese glyphs: the Hershey square -14..14 fills the cell.
Point japanese_point(Point p) { return Point{(p.x + 14.0) * 194.0 / 28.0, (14.0 - p.y) * 194.0 / 28.0}; }

std::vector<Stroke> to_strokes(const Glyph& g, Point (*map)(Point))
{
    std::vector<Stroke> out;
    for (const auto& line : g.lines)
        for (std::size_t k = 1; k < line.size() && out.size() < 255; ++k) {
            const Point a = map(line[k - 1]), b = map(line[k]);
            out.push_back(Stroke{to_byte(a.x), to_byte(a.y), to_byte(b.x), to_byte(b.y)});
        }
    return out;
}

Glyph scaled(const Glyph& g, double factor, double cx, double by)
{
    Glyph out = g;
    for (auto& line : out.lines)
        for (auto& p : line) p = Point{cx + (p.x - cx) * factor, by - (by - p.y) * factor};
    return out;
}

// The strokes of `marked` that `plain` does not have (the voicing marks),
// moved to the middle of the cell.
Glyph difference(const Glyph& marked, const Glyph& plain, double dx)
{
    Glyph out;
    for (const auto& line : marked.lines) {
        bool shared = false;
        for (const auto& other : plain.lines) {
            if (other.size() != line.size()) continue;
            bool same = true;
            for (std::size_t k = 0; k < line.size(); ++k)
                same &= other[k].x == line[k].x && other[k].y == line[k].y;
            shared |= same;
        }
        if (!shared) {
            Polyline moved = line;
            for (auto& p : moved) p.x += dx;
            out.lines.push_back(moved);
        }
    }
    return out;
}

void append_list(std::vector<std::uint8_t>& out, const std::vector<Stroke>& s)
{
    out.push_back(static_cast<std::uint8_t>(s.size()));
    for (const auto& k : s) {
        out.push_back(k.x1);
        out.push_back(k.y1);
        out.push_back(k.x2);
        out.push_back(k.y2);
    }
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int b = 0; b < 4; ++b) out[at + b] = static_cast<std::uint8_t>(v >> (8 * b));
}

void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Japanese set glyph number -> JIS X 0208 code.
const std::map<int, unsigned> kJapaneseCodes = {
    {0, 0x2123}, {1, 0x2122}, {2, 0x213C}, {3, 0x467C}, {4, 0x315F}, {5, 0x472F},
    {6, 0x4267}, {7, 0x3971}, {8, 0x3F4D}, {9, 0x456C}, {10, 0x4366}, {11, 0x4B5C},
    {12, 0x357E}, {13, 0x3D50}, {14, 0x3B7E}, {15, 0x3E65}, {16, 0x3C54}, {17, 0x3D3D},
    {18, 0x306C}, {19, 0x4673}, {20, 0x3B30}, {21, 0x3B4D}, {22, 0x385E}, {23, 0x4F3B},
    {24, 0x3C37}, {26, 0x3665},
    // hiragana
    {33, 0x2422}, {34, 0x2424}, {35, 0x2426}, {36, 0x2428}, {37, 0x242A}, {38, 0x242B},
    {39, 0x242D}, {40, 0x242F}, {41, 0x2431}, {42, 0x2433}, {43, 0x2435}, {44, 0x2437},
    {45, 0x2439}, {46, 0x243B}, {47, 0x243D}, {48, 0x243F}, {49, 0x2441}, {50, 0x2444},
    {51, 0x2446}, {52, 0x2448}, {53, 0x244A}, {54, 0x244B}, {55, 0x244C}, {56, 0x244D},
    {57, 0x244E}, {58, 0x244F}, {59, 0x2452}, {60, 0x2455}, {61, 0x2458}, {62, 0x245B},
    {63, 0x245E}, {64, 0x245F}, {65, 0x2460}, {66, 0x2461}, {67, 0x2462}, {68, 0x2464},
    {70, 0x2466}, {72, 0x2468}, {73, 0x2469}, {74, 0x246A}, {75, 0x246B}, {76, 0x246C},
    {77, 0x246D}, {78, 0x246F}, {79, 0x2470}, {81, 0x2471}, {82, 0x2472}, {83, 0x2473},
    {88, 0x242C}, {89, 0x242E}, {90, 0x2430}, {91, 0x2432}, {92, 0x2434}, {93, 0x2436},
    {94, 0x2438}, {95, 0x243A}, {96, 0x243C}, {97, 0x243E}, {98, 0x2440}, {99, 0x2442},
    {100, 0x2445}, {101, 0x2447}, {102, 0x2449}, {103, 0x2450}, {104, 0x2453}, {105, 0x2456},
    {106, 0x2459}, {107, 0x245C}, {108, 0x2451}, {109, 0x2454}, {110, 0x2457}, {111, 0x245A},
    {112, 0x245D},
    // katakana
    {113, 0x2522}, {114, 0x2524}, {115, 0x2526}, {116, 0x2528}, {117, 0x252A}, {118, 0x252B},
    {119, 0x252D}, {120, 0x252F}, {121, 0x2531}, {122, 0x2533}, {123, 0x2535}, {124, 0x2537},
    {125, 0x2539}, {126, 0x253B}, {127, 0x253D}, {128, 0x253F}, {129, 0x2541}, {130, 0x2544},
    {131, 0x2546}, {132, 0x2548}, {133, 0x254A}, {134, 0x254B}, {135, 0x254C}, {136, 0x254D},
    {137, 0x254E}, {138, 0x254F}, {139, 0x2552}, {140, 0x2555}, {141, 0x2558}, {142, 0x255B},
    {143, 0x255E}, {144, 0x255F}, {145, 0x2560}, {146, 0x2561}, {147, 0x2562}, {148, 0x2564},
    {150, 0x2566}, {152, 0x2568}, {153, 0x2569}, {154, 0x256A}, {155, 0x256B}, {156, 0x256C},
    {157, 0x256D}, {158, 0x256F}, {159, 0x2570}, {161, 0x2571}, {162, 0x2572}, {163, 0x2573},
    {168, 0x252C}, {169, 0x252E}, {170, 0x2530}, {171, 0x2532}, {172, 0x2534}, {173, 0x2536},
    {174, 0x2538}, {175, 0x253A}, {176, 0x253C}, {177, 0x253E}, {178, 0x2540}, {179, 0x2542},
    {180, 0x2545}, {181, 0x2547}, {182, 0x2549}, {183, 0x2550}, {184, 0x2553}, {185, 0x2556},
    {186, 0x2559}, {187, 0x255C}, {188, 0x2551}, {189, 0x2554}, {190, 0x2557}, {191, 0x255A},
    {192, 0x255D},
};

// Small kana (JIS code -> code of the full-size kana they are drawn from).
const std::map<unsigned, unsigned> kSmallKana = {
    {0x2421, 0x2422}, {0x2423, 0x2424}, {0x2425, 0x2426}, {0x2427, 0x2428}, {0x2429, 0x242A},
    {0x2443, 0x2444}, {0x2463, 0x2464}, {0x2465, 0x2466}, {0x2467, 0x2468}, {0x246E, 0x246F},
    {0x2521, 0x2522}, {0x2523, 0x2524}, {0x2525, 0x2526}, {0x2527, 0x2528}, {0x2529, 0x252A},
    {0x2543, 0x2544}, {0x2563, 0x2564}, {0x2565, 0x2566}, {0x2567, 0x2568}, {0x256E, 0x256F},
    {0x2575, 0x252B}, {0x2576, 0x2531},
};

// ASCII code -> JIS code of its full-width form.
const std::map<int, unsigned> kFullWidth = {
    {0x21, 0x212A}, {0x23, 0x2174}, {0x24, 0x2170}, {0x25, 0x2173}, {0x26, 0x2175}, {0x28, 0x214A},
    {0x29, 0x214B}, {0x2A, 0x2176}, {0x2B, 0x215C}, {0x2C, 0x2124}, {0x2D, 0x215D}, {0x2E, 0x2125},
    {0x2F, 0x213F}, {0x3A, 0x2127}, {0x3B, 0x2128}, {0x3C, 0x2163}, {0x3D, 0x2161}, {0x3E, 0x2164},
    {0x3F, 0x2129}, {0x40, 0x2177}, {0x5B, 0x214E}, {0x5C, 0x2140}, {0x5D, 0x214F}, {0x5E, 0x2130},
    {0x5F, 0x2132}, {0x60, 0x212E}, {0x7B, 0x2150}, {0x7C, 0x2143}, {0x7D, 0x2151},
};

// Half-width katakana 0xA1..0xDF: the Japanese glyph number (-1 none), and
// whether the small form is meant.
struct HalfKana {
    int glyph;
    bool small;
};
const HalfKana kHalfKana[63] = {
    {0, false},   {-1, false},  {-1, false},  {1, false},   {-1, false},  {162, false},
    {113, true},  {114, true},  {115, true},  {116, true},  {117, true},  {148, true},
    {150, true},  {152, true},  {130, true},  {2, false},   {113, false}, {114, false},
    {115, false}, {116, false}, {117, false}, {118, false}, {119, false}, {120, false},
    {121, false}, {122, false}, {123, false}, {124, false}, {125, false}, {126, false},
    {127, false}, {128, false}, {129, false}, {130, false}, {131, false}, {132, false},
    {133, false}, {134, false}, {135, false}, {136, false}, {137, false}, {138, false},
    {139, false}, {140, false}, {141, false}, {142, false}, {143, false}, {144, false},
    {145, false}, {146, false}, {147, false}, {148, false}, {150, false}, {152, false},
    {153, false}, {154, false}, {155, false}, {156, false}, {157, false}, {158, false},
    {163, false}, {-2, false},  {-3, false},
};

Glyph small_form(const Glyph& g) { return scaled(g, 0.72, 0.0, 12.0); }

std::vector<std::uint8_t> make_ank(const std::vector<Glyph>& roman, const std::vector<Glyph>& japanese)
{
    std::vector<std::vector<Stroke>> glyphs(256);
    std::vector<bool> present(256, false);
    for (int c = 0x20; c <= 0x7E && c - 0x20 < static_cast<int>(roman.size()); ++c) {
        glyphs[c] = to_strokes(roman[c - 0x20], roman_point);
        present[c] = true;
    }
    const Glyph dakuten = difference(japanese[168], japanese[118], -9.0);
    const Glyph handakuten = difference(japanese[188], japanese[138], -9.0);
    for (int k = 0; k < 63; ++k) {
        const HalfKana& h = kHalfKana[k];
        const Glyph* g = nullptr;
        Glyph made;
        if (h.glyph >= 0) {
            made = h.small ? small_form(japanese[h.glyph]) : japanese[h.glyph];
            g = &made;
        } else if (h.glyph == -2) {
            g = &dakuten;
        } else if (h.glyph == -3) {
            g = &handakuten;
        }
        if (!g) continue;
        glyphs[0xA1 + k] = to_strokes(*g, japanese_point);
        present[0xA1 + k] = true;
    }
    std::vector<std::uint8_t> out(512, 0);
    for (int c = 0; c < 256; ++c) {
        if (!present[c]) continue;
        if (out.size() > 0xFFFF) throw std::runtime_error("ANK font larger than its offsets reach");
        out[2 * c] = static_cast<std::uint8_t>(out.size() & 0xFF);
        out[2 * c + 1] = static_cast<std::uint8_t>(out.size() >> 8);
        append_list(out, glyphs[c]);
    }
    return out;
}

std::map<unsigned, std::vector<Stroke>> kanji_glyphs(const std::vector<Glyph>& roman,
                                                     const std::vector<Glyph>& japanese)
{
    std::map<unsigned, std::vector<Stroke>> out;
    out[0x2121] = {};  // the full-width space: a glyph without strokes
    for (const auto& [glyph, code] : kJapaneseCodes)
        if (glyph < static_cast<int>(japanese.size())) out[code] = to_strokes(japanese[glyph], japanese_point);
    for (const auto& [small, big] : kSmallKana)
        for (const auto& [glyph, code] : kJapaneseCodes)
            if (code == big) out[small] = to_strokes(small_form(japanese[glyph]), japanese_point);
    // ヴ: ウ with the voicing mark of ガ.
    const Glyph mark = difference(japanese[168], japanese[118], 0.0);
    Glyph vu = japanese[115];
    for (const auto& l : mark.lines) vu.lines.push_back(l);
    out[0x2574] = to_strokes(vu, japanese_point);
    for (int c = 0x30; c <= 0x39; ++c) out[0x2300 + c] = to_strokes(roman[c - 0x20], roman_point);
    for (int c = 0x41; c <= 0x5A; ++c) out[0x2300 + c] = to_strokes(roman[c - 0x20], roman_point);
    for (int c = 0x61; c <= 0x7A; ++c) out[0x2300 + c] = to_strokes(roman[c - 0x20], roman_point);
    for (const auto& [c, code] : kFullWidth) out[code] = to_strokes(roman[c - 0x20], roman_point);
    return out;
}

// The index of a range of JIS codes and the glyph area it points into.
void make_index(const std::map<unsigned, std::vector<Stroke>>& glyphs, unsigned low_min,
                unsigned low_max, unsigned high_min, unsigned high_max,
                std::vector<std::uint8_t>& index, std::vector<std::uint8_t>& area)
{
    const std::size_t row = low_max - low_min + 1;
    index.assign((high_max - high_min + 1) * row * 4, 0);
    area.clear();
    for (const auto& [code, strokes] : glyphs) {
        const unsigned high = code >> 8, low = code & 0xFF;
        if (high < high_min || high > high_max || low < low_min || low > low_max) continue;
        const std::size_t cell = (high - high_min) * row + (low - low_min);
        put32(index, cell * 4, static_cast<std::uint32_t>(area.size() + 1));
        append_list(area, strokes);
    }
}

const char* kAcknowledgement =
    "The stroke fonts ROMANS.ank, ROMAND.ank, HERSHEYJ.fnt and HERSHEYD.idx/.dat\r\n"
    "of this folder are made from the Hershey fonts.\r\n"
    "\r\n"
    "- The Hershey Fonts were originally created by Dr.\r\n"
    "  A. V. Hershey while working at the U. S.\r\n"
    "  National Bureau of Standards.\r\n"
    "- The format of the Font data in this distribution\r\n"
    "  was originally created by\r\n"
    "    James Hurt\r\n"
    "    Cognition, Inc.\r\n"
    "    900 Technology Park Drive\r\n"
    "    Billerica, MA 01821\r\n"
    "    (mit-eddie!ci-dandelion!hurt)\r\n";

// The engine's vector font: header, offset table of rows 0x21-0x73 (with
// six spare entries, 7,808 in all) and the glyph area.
std::vector<std::uint8_t> make_engine_font(std::map<unsigned, std::vector<Stroke>> glyphs)
{
    // A glyph without strokes (the full-width space) has entry 0 here.
    std::erase_if(glyphs, [](const auto& g) { return g.second.empty(); });
    std::vector<std::uint8_t> index, area;
    make_index(glyphs, 0x21, 0x7E, 0x21, 0x73, index, area);
    index.resize(7808 * 4, 0);
    std::vector<std::uint8_t> out(30, 0);
    put32(out, 0, static_cast<std::uint32_t>(index.size()));
    out[4] = 0x21;
    out[5] = 0x7E;
    out[6] = 0x21;
    out[7] = 0x73;
    out[8] = 1;
    out.insert(out.end(), index.begin(), index.end());
    out.insert(out.end(), area.begin(), area.end());
    return out;
}

void write_engine_font_source(const std::string& path, const std::vector<std::uint8_t>& font)
{
    std::ostringstream src;
    src << "// Generated by data/fontgen/stroke_fontgen from the Hershey fonts.\n"
           "#include \"engine/support/vector_font_image.h\"\n\n"
           "alignas(4) const unsigned char kBuiltInVectorFont[] = {";
    for (std::size_t i = 0; i < font.size(); ++i) {
        if (i % 16 == 0) src << "\n   ";
        src << ' ' << static_cast<int>(font[i]) << ',';
    }
    src << "\n};\nconst std::size_t kBuiltInVectorFontSize = sizeof kBuiltInVectorFont;\n";
    const std::string text = src.str();
    write_file(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--engine-font") {
        try {
            const std::string in = std::string(argv[2]) + "/";
            const auto simplex = read_jhf(in + "rowmans.jhf");
            const auto japanese = read_jhf(in + "japanese.jhf");
            if (simplex.size() < 95 || japanese.size() < 193)
                throw std::runtime_error("unexpected glyph counts in the Hershey fonts");
            write_engine_font_source(argv[3], make_engine_font(kanji_glyphs(simplex, japanese)));
        } catch (const std::exception& e) {
            std::cerr << "stroke_fontgen: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: stroke_fontgen <hershey folder> <output folder>\n"
                     "       stroke_fontgen --engine-font <hershey folder> <output .cpp>\n";
        return 2;
    }
    try {
        const std::string in = std::string(argv[1]) + "/";
        const std::string out = std::string(argv[2]) + "/";
        const auto simplex = read_jhf(in + "rowmans.jhf");
        const auto duplex = read_jhf(in + "rowmand.jhf");
        const auto japanese = read_jhf(in + "japanese.jhf");
        if (simplex.size() < 95 || duplex.size() < 95 || japanese.size() < 193)
            throw std::runtime_error("unexpected glyph counts in the Hershey fonts");

        write_file(out + "ROMANS.ank", make_ank(simplex, japanese));
        // The fonts a text of any face is turned into lines with carry the
        // names the text-to-lines command asks for: the simplex set under
        // them as well.
        write_file(out + "JAPANESE.ANK", make_ank(simplex, japanese));
        write_file(out + "ROMAND.ank", make_ank(duplex, japanese));

        // The .fnt covers the rows it uses: JIS rows 0x21..0x4F.
        const auto single = kanji_glyphs(simplex, japanese);
        std::vector<std::uint8_t> index, area;
        unsigned high_max = 0x21;
        for (const auto& [code, s] : single) high_max = std::max(high_max, code >> 8);
        make_index(single, 0x21, 0x7E, 0x21, high_max, index, area);
        std::vector<std::uint8_t> fnt(30, 0);
        put32(fnt, 0, static_cast<std::uint32_t>(index.size()));
        fnt[4] = 0x21;
        fnt[5] = 0x7E;
        fnt[6] = 0x21;
        fnt[7] = static_cast<std::uint8_t>(high_max);
        fnt.insert(fnt.end(), index.begin(), index.end());
        fnt.insert(fnt.end(), area.begin(), area.end());
        write_file(out + "HERSHEYJ.fnt", fnt);
        write_file(out + "JAPANESE.FNT", fnt);

        const auto doubled = kanji_glyphs(duplex, japanese);
        make_index(doubled, 0x21, 0x7E, 0x21, 0x7E, index, area);
        write_file(out + "HERSHEYD.idx", index);
        write_file(out + "HERSHEYD.dat", area);

        std::ofstream ack(out + "HERSHEY.TXT", std::ios::binary | std::ios::trunc);
        ack << kAcknowledgement;
        if (!ack) throw std::runtime_error("cannot write the acknowledgement");
    } catch (const std::exception& e) {
        std::cerr << "stroke_fontgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
