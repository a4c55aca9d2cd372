/*
 * Turns the optional mapping file into the lookup tables that the DXF writer and reader use for
 * line types and colours. The text is cut into lines once, and each table function then searches
 * those lines for its own block through for_block, so the order of blocks in the file does not
 * matter. Defaults are filled in first and file lines are laid over them, so a missing file or
 * block leaves the built-in values. The two lookups at the end work on reader tables that are
 * already filled.
 */
#include "main/files/dxf/dxf_style_mapping.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "main/drawlib/primitives/library_strings.h"
#include "main/files/format/codec/file_numbers.h"
#include "main/files/format/drawing_file_io.h"

namespace {

constexpr size_t kMaxLine = 511;
constexpr int kMaxLtypeNames = 254;
constexpr uint64_t kMaxMapFileBytes = 1 << 24;  // a mapping file is a few lines

// Folds only a to z and ignores the locale; any other byte must match exactly.
bool equal_nocase(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// xtov_split_token takes the front token off buf on each pass, so the loop ends when buf is empty.
// An empty token is kept while more text follows, which holds the later columns in place; an empty
// one at the very end is dropped.
std::vector<std::string> tokens(const std::string& line)
{
    std::vector<std::string> out;
    std::vector<char> buf(line.begin(), line.end());
    buf.push_back(0);
    std::vector<char> tok(buf.size() + 1);
    while (buf[0]) {
        xtov_split_token(buf.data(), tok.data());
        if (tok[0] || buf[0]) out.emplace_back(tok.data());
    }
    return out;
}

std::string name_token(const std::string& t)
{
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back(0);
    xtov_trim_quotes(buf.data());
    return buf.data();
}

int int_of(const std::string& t) { return file_text_to_int(t.c_str()); }
// Text without a number gives 0 from strtod, and infinities and NaN are turned into 0 too, so they
// cannot spread into a pattern's total.
double real_of(const std::string& t)
{
    const double v = std::strtod(t.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

// Calls fn(tokens) for each line of a block, up to "//end" or the end.
template <class Fn>
void for_block(const DxfMapFile& file, const char* name, Fn fn)
{
    // The result counts lines from 1, so used as an index from 0 it already points to the line
    // after the header. A header on the last line gives lines.size() and the loop does not run.
    const int first = dxf_map_find_block(file, name);
    if (first < 0) return;
    for (size_t i = static_cast<size_t>(first); i < file.lines.size(); ++i) {
        const std::vector<std::string> t = tokens(file.lines[i]);
        if (!t.empty() && equal_nocase(t[0], "//end")) break;
        // A return inside fn skips that one line only; the rest of the block is still read.
        if (!t.empty()) fn(t);
    }
}

struct DefaultLtype {
    const char* name;
    const char* description;
    std::vector<double> elements;
    double total;  // as the program has always written it
};

}  // namespace

void dxf_map_from_text(const std::string& text, DxfMapFile& file)
{
    file.lines.clear();
    size_t p = 0;
    while (p < text.size()) {
        size_t e = text.find_first_of("\r\n", p);
        if (e == std::string::npos) e = text.size();
        std::string line = text.substr(p, e - p);
        if (line.size() > kMaxLine) line.resize(kMaxLine);
        file.lines.push_back(line);
        // CR LF counts as one line end, while a lone CR or LF also ends a line. Blank lines are
        // kept, so line numbers match the text.
        if (e < text.size() && text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++e;
        p = e + 1;
    }
}

bool dxf_map_open(const ZumenRecord* z, DxfMapFile& file)
{
    // The folder and the name are joined as they are, so exec_path has to end with its separator.
    const std::string path = std::string(z->exec_path) + "voqdxf.txt";
    std::string text;
    if (!drawing_file_read(path.c_str(), text, nullptr, kMaxMapFileBytes)) return false;
    dxf_map_from_text(text, file);
    return true;
}

int dxf_map_find_block(const DxfMapFile& file, const char* name)
{
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const std::vector<std::string> t = tokens(file.lines[i]);
        if (!t.empty() && equal_nocase(t[0], name)) return static_cast<int>(i) + 1;
    }
    return -1;
}

// Entries 0 and 1 have the same default. A file line holds the entry number, name, description,
// element count and then the elements; "2 DASH x 2 3 -2" replaces entry 2 with elements 3 and -2
// and a total of 5.
void dxf_ltype_table_init(const DxfMapFile* file, DxfLtypeEntry table[6])
{
    static const DefaultLtype kDefaults[6] = {
        {"CONTINUOUS", "SOLID(Solid line)", {}, 0},
        {"CONTINUOUS", "SOLID(Solid line)", {}, 0},
        {"HIDDEN", "HIDDEN( _ _ _ )", {4, -1}, 5},
        {"DOT", "DOT(....)", {1, -1}, 2},
        {"DASHDOT", "DASHDOT(___ . ___)", {20, -1, 1, -1}, 22},
        {"DIVIDE", "DIVIDE(__ . . __)", {10, -1, 1, -1, 1, -1}, 15},
    };
    auto set = [](DxfLtypeEntry& e, std::string name, std::string description,
                  std::vector<double> elements) {
        if (name.size() > 63) name.resize(63);
        if (description.size() > 127) description.resize(127);
        if (elements.size() > 32) elements.resize(32);
        e.name = std::move(name);
        e.description = std::move(description);
        e.elements = std::move(elements);
        e.total = 0;
        for (double v : e.elements) e.total += std::fabs(v);
    };
    for (int n = 0; n < 6; ++n) {
        set(table[n], kDefaults[n].name, kDefaults[n].description, kDefaults[n].elements);
        // Replaces the sum made by set with the listed total. For DASHDOT the elements add up to
        // 23 but 22 is kept; entries from the file keep their computed sum.
        table[n].total = kDefaults[n].total;
    }
    if (!file) return;
    for_block(*file, "//dtoaline", [&](const std::vector<std::string>& t) {
        if (t.size() < 4) return;
        const int n = int_of(t[0]);
        if (n < 0 || n > 5) return;
        int count = int_of(t[3]);
        if (count < 0) count = 0;
        if (count > 32) count = 32;
        std::vector<double> elements;
        // Stops at the stated count or at the last token, whichever comes first, so a count that
        // is too large reads nothing past the line.
        for (int k = 0; k < count && 4 + k < static_cast<int>(t.size()); ++k)
            elements.push_back(real_of(t[4 + k]));
        set(table[n], name_token(t[1]), name_token(t[2]), elements);
    });
}

void dxf_color_table_init(const DxfMapFile* file, int table[16])
{
    static const int kDefaults[16] = {7, 5, 1, 6, 3, 4, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int c = 0; c < 16; ++c) table[c] = kDefaults[c];
    if (!file) return;
    for_block(*file, "//dtoacolor", [&](const std::vector<std::string>& t) {
        if (t.size() < 2) return;
        const int c = int_of(t[0]);
        if (c >= 0 && c <= 15) table[c] = int_of(t[1]);
    });
}

const char* dxf_ltype_name_of_style(int style)
{
    switch (style) {
    case 2: return "HIDDEN";
    case 3: return "DOT";
    case 4: return "DASHDOT";
    case 5:
    case 6: return "DIVIDE";
    default: return "CONTINUOUS";
    }
}

// The low colours undo the writer's defaults: drawing colour 4 is written as 3, and color[3] gives
// 4 again. Drawing colour 0 is written as 7 and so comes back as 7. DXF colours 16 to 255 become
// 1.
DxfReaderTables::DxfReaderTables()
{
    static const std::pair<const char*, int> kNames[] = {
        {"TOVCAD", 1},   {"CONTINUOUS", 1}, {"HIDDEN", 2},   {"DASHED", 2},    {"DASHED1", 2},
        {"DOT", 3},      {"DOT1", 3},       {"DASHDOT", 4},  {"CENTER", 4},    {"CENTER1", 4},
        {"CENTER2", 4},  {"CENTERX1", 4},   {"CENTERX2", 4}, {"DIVIDE", 5},    {"BORDER", 5},
        {"PHANTOM", 5},  {"PHANTOM1", 5},   {"PHANTOM2", 5}, {"DASHED2", 7},   {"DASHED3", 8},
    };
    for (const auto& [name, style] : kNames) ltype_names.emplace_back(name, style);
    static const int kLow[7] = {1, 2, 6, 4, 5, 1, 3};
    for (int c = 0; c < 256; ++c) color[c] = c < 7 ? kLow[c] : c <= 15 ? c : 1;
}

void dxf_map_read_atodline(const DxfMapFile& file, DxfReaderTables& tables)
{
    for_block(file, "//atodline", [&](const std::vector<std::string>& t) {
        if (t.size() < 2) return;
        const std::string name = name_token(t[0]);
        for (const auto& entry : tables.ltype_names)
            if (equal_nocase(entry.first, name.c_str())) return;  // known names keep their style
        if (static_cast<int>(tables.ltype_names.size()) >= kMaxLtypeNames) return;
        // The style is stored unchecked; dxf_ltype_number turns one outside 1 to 8 into 1 at
        // lookup.
        tables.ltype_names.emplace_back(name, int_of(t[1]));
    });
}

void dxf_map_read_atodcolor(const DxfMapFile& file, DxfReaderTables& tables)
{
    for_block(file, "//atodcolor", [&](const std::vector<std::string>& t) {
        if (t.size() < 3) return;
        const int first = int_of(t[0]), last = int_of(t[1]), colour = int_of(t[2]);
        if (first < 0 || first > 255 || last < 0 || last > 255 || colour < 0 || colour > 15)
            return;
        // Both ends are included. A line with first above last changes nothing, and a later line
        // overrides an earlier one where they overlap.
        for (int c = first; c <= last; ++c) tables.color[c] = colour;
    });
}

int dxf_ltype_number(const char* name, const DxfReaderTables& tables)
{
    if (!name || !name[0]) return 1;
    for (const auto& [known, style] : tables.ltype_names)
        if (equal_nocase(known, name)) return style >= 1 && style <= 8 ? style : 1;
    return 1;
}

int dxf_color_number(int dxf_color, const DxfReaderTables& tables)
{
    // The smallest int has no positive counterpart and negating it would overflow, so it is sent
    // to 256, which the next line rejects. A plain -3 becomes 3 and gives colour 4 by default.
    if (dxf_color < 0) dxf_color = dxf_color == -2147483647 - 1 ? 256 : -dxf_color;
    if (dxf_color > 255) return -1;
    return tables.color[dxf_color];
}
