// The ".DIM" companion file: writing the dimensions of a drawing as text
// blocks beside a Gyw file with the rest, and reading them back as linked
// primitives.  File coordinates are drawing units with y upwards:
//   X = (x - gentenx) x plot_scale,  Y = (genteny - y) x plot_scale.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "main/files/exchange/dimension_file.h"
#include "main/drawlib/store/handle_lock.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/text_display.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/exchange/layer_name_file.h"
#include "main/base/basic_utils.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

// Splits a drawing into a .DIM text of its dimensions and a .GYW of everything else, and joins the
// two again. The writer snapshots the slots, marks in the type words what find_dimensions assigns
// to a dimension, formats those objects, deletes the marked primitives, writes the remainder and
// puts the snapshot back. The reader loads the .GYW first, because dim_objects_build converts the
// parsed coordinates with the scale and origin the drawing then has. The mark bit is the link
// between finding and deleting, so it must be cleared before the search.
constexpr int32_t kMark = 0x10000;  // high bit of a type word: taken into a dimension
// Serves both as the size of each path part and as the parser's line limit.
constexpr int kLineSize = 1024;

// ---- the stem of a path and its parts ----
struct Stem {
    char drive[kLineSize] = {};
    char folder[kLineSize] = {};
    char name[kLineSize] = {};
    // Holds no extension: a path ending in plan.gyw or plan.dim gives the same stem, to which the
    // callers add .DIM and .GYW.
    std::string path() const { return std::string(drive) + folder + name; }
};

Stem dimension_file_stem_of(const char* path)
{
    Stem s;
    char extension[kLineSize];
    host_split_path_into(path, s.drive, s.folder, s.name, extension);
    return s;
}

// ---- walking the live primitives ----
template <class Visit>
void for_each_live(ZumenRecord* z, int start, Visit visit)
{
    // A negative start means the whole list. The walk ends at the end marker (-1) or at the
    // capacity, and slots with a type of 0 or other negative values are passed over.
    if (start < 0) start = 0;
    for (int i = start; i <= z->max; ++i) {
        const int t = zumen_type16(z, i);
        if (t == -1) break;
        if (t > 0) visit(i);
    }
}

// The bit lies just above the low 16 bits of the type word, so a primitive can be marked during a
// walk without disturbing its type.
bool marked(const ZumenRecord* z, int i) { return (z->slot_array[0][i] & kMark) != 0; }
void mark(ZumenRecord* z, int i) { z->slot_array[0][i] |= kMark; }
int dimension_file_link_of(const ZumenRecord* z, int i) { return static_cast<int>(pw::link_of(z, i)); }
double wx(const ZumenRecord* z, int i, int w) { return static_cast<double>(z->slot_array[w][i]); }

// ---- the writer's dimension objects ----
struct DimensionFileFound {
    // -1 stands for not found yet; an object needs both indexes to count as a dimension.
    int line = -1, text = -1;
    bool has_ext[2] = {false, false};  // an extension line at each end
    double foot[2][2] = {};         // their feet
    double mark_diameter[2] = {0, 0};
    bool has_mark[2] = {false, false};
    double end[2][2] = {};          // the dimension line's ends
};

bool near_point(double ax, double ay, double bx, double by)
{
    // Strict on each axis, in drawing units: offsets of 1.9 and 1.9 are near, an offset of 2.0 on
    // one axis is not.
    return std::fabs(ax - bx) < 2.0 && std::fabs(ay - by) < 2.0;
}

double cosine(double ax, double ay, double bx, double by)
{
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    // A zero length has no direction and counts as parallel. As a candidate extension line it thus
    // fails the right-angle test in take_extension.
    if (la == 0.0 || lb == 0.0) return 1.0;
    return (ax * bx + ay * by) / (la * lb);
}

// Tries the line as an extension line of the object; true when taken.
bool take_extension(DimensionFileFound& f, double lx[2], double ly[2])
{
    const double dx = f.end[1][0] - f.end[0][0], dy = f.end[1][1] - f.end[0][1];
    // A cosine of at most 0.1 lets through lines within about 5.7 degrees of a right angle to the
    // dimension line.
    if (std::fabs(cosine(dx, dy, lx[1] - lx[0], ly[1] - ly[0])) > 0.1) return false;
    // (a) end 1 / line end 1, (b) end 2 / line end 1, (c) end 1 / line end 2,
    // (d) end 2 / line end 2.
    const int tries[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& t : tries) {
        const int e = t[0], p = t[1];
        // Each end accepts one extension line; a second one touching the same end is tried on the
        // other end or left in the drawing.
        if (f.has_ext[e]) continue;
        if (!near_point(f.end[e][0], f.end[e][1], lx[p], ly[p])) continue;
        // The line's other end, away from the dimension line, is the foot.
        const double fx = lx[1 - p], fy = ly[1 - p];
        const int o = 1 - e;
        double c = 1.0;
        // The second extension line must run the same way as the first, within about 26 degrees
        // (cosine above 0.9). One on the opposite side of the dimension line gives about -1 and is
        // refused. For the first one found, c stays 1 and passes.
        if (f.has_ext[o])
            c = cosine(f.end[e][0] - fx, f.end[e][1] - fy, f.end[o][0] - f.foot[o][0],
                       f.end[o][1] - f.foot[o][1]);
        if (c <= 0.9) continue;
        // The object changes only here, after all tests, so a refused line leaves no trace in it.
        f.has_ext[e] = true;
        f.foot[e][0] = fx;
        f.foot[e][1] = fy;
        return true;
    }
    return false;
}

// ---- writing the blocks ----
class BlockWriter {
public:
    void open(const char* word, bool outer) { add(outer ? "" : "\t", word, "{"); }
    void close(bool outer) { out_ += outer ? "}\n" : "\t}\n"; }
    void key(const char* k, int v)
    {
        char line[64];
        std::snprintf(line, sizeof line, "\t\t%s=%d\n", k, v);
        out_ += line;
    }
    void key(const char* k, double v)
    {
        // Room for the longest %f: a double near its maximum prints 309 digits, a point and 6
        // decimals, plus a sign, beside the key.
        char line[400];
        std::snprintf(line, sizeof line, "\t\t%s=%f\n", k, v);
        out_ += line;
    }
    // The value goes between the quotes as it is, without escapes; store_key takes off at most one
    // quote at each end.
    void key(const char* k, const std::string& v) { out_ += std::string("\t\t") + k + "=\"" + v + "\"\n"; }
    const std::string& text() const { return out_; }

private:
    void add(const char* indent, const char* word, const char* brace)
    {
        out_ += indent;
        out_ += word;
        out_ += brace;
        out_ += '\n';
    }
    std::string out_;
};

void write_block(BlockWriter& w, ZumenRecord* z, const DimensionFileFound& f)
{
    const double ps = z->plot_scale;
    // With gentenx 100 and plot_scale 2, x = 150 is written as 100. fy swaps the operands to turn
    // the y axis upwards, so with genteny 100 a y of 150 becomes -100. dim_objects_build holds the
    // inverse, and the two must change together.
    auto fx = [&](double x) { return (x - z->gentenx) * ps; };
    auto fy = [&](double y) { return (z->genteny - y) * ps; };
    const int L = f.line, T = f.text;
    TextValues t;
    text_values_of(z, T, t);
    int font_kind = 0, natural = 0;
    char font[40] = {};
    xtov_text_font_slot(z, T, &font_kind, &natural, font);
    int link = 0, numeric = 0, grouping = 0, no_padding = 0, rounding = 0, unit = 0, decimals = 0;
    xtov_get_link_attribute(z, T, &link, &numeric, &grouping, &no_padding, &rounding, &unit,
                            &decimals);

    w.open("DIM", true);
    w.open("LINE_ATTRIBUTE", false);
    w.key("layer", pw::layer_of(z, L));
    w.key("group", pw::group_of(z, L));
    w.key("color", pw::color_of(z, L));
    w.key("ltype", pw::style_of(z, L));
    w.key("width", 1);
    // Bits 8 and 16 say that the first or second extension line is absent: 32 with both present,
    // 40 without the first, 56 without either. The reader tests these two bits to decide what to
    // draw.
    w.key("dimflag", 32 + (!f.has_ext[0] ? 8 : 0) + (!f.has_ext[1] ? 16 : 0));
    w.key("arrowstyle1", f.has_mark[0] ? 3 : 0);
    w.key("arrowdir1", 1);
    w.key("arrowstyle2", f.has_mark[1] ? 3 : 0);
    w.key("arrowdir2", 1);
    w.key("textpos", 51);
    w.key("textoffset", 0.0);
    w.key("rotate", 0.0);
    w.key("oblique", 0.0);
    w.key("dimid", 1);
    w.close(false);
    w.open("SUNPOU", false);
    w.key("xdim1", fx(f.end[0][0]));
    w.key("ydim1", fy(f.end[0][1]));
    w.key("xdim2", fx(f.end[1][0]));
    w.key("ydim2", fy(f.end[1][1]));
    w.key("ext1", 0.0);
    w.key("ext2", 0.0);
    w.close(false);
    for (int e = 0; e < 2; ++e) {
        w.open(e == 0 ? "HOJO1" : "HOJO2", false);
        // An end without an extension line writes its own position as the foot; the matching
        // dimflag bit makes the reader skip it.
        const double* p = f.has_ext[e] ? f.foot[e] : f.end[e];
        w.key("xext", fx(p[0]));
        w.key("yext", fy(p[1]));
        w.key("offset", 0.0);
        w.key("ext", 0.0);
        w.close(false);
    }
    // One size serves both ends: the larger diameter in real units, or 100 when there is no mark.
    // Diameters 4 and 6 at plot_scale 0.5 give 3.0 in all four keys, so unequal circles come back
    // equal.
    double arrow = 100.0;
    if (f.has_mark[0] || f.has_mark[1])
        arrow = std::max(f.has_mark[0] ? f.mark_diameter[0] : 0.0,
                         f.has_mark[1] ? f.mark_diameter[1] : 0.0) * ps;
    w.open("ARROW", false);
    w.key("arrow1x", arrow);
    w.key("arrow1y", arrow);
    w.key("arrow2x", arrow);
    w.key("arrow2y", arrow);
    w.close(false);
    w.open("TEXT_ATTRIBUTE", false);
    w.key("layer", pw::layer_of(z, L));
    w.key("group", pw::group_of(z, T));
    w.key("color", t.color);
    w.key("ltype", t.style);
    w.key("width", 1);
    w.key("genten", t.mode);
    w.key("kaiten", t.rotation);
    w.key("katamuki", t.slant);
    w.key("takasa", t.height * ps);
    // A font with natural set to 1 is written with width and spacing 0 instead of the stored
    // values.
    w.key("haba", natural == 1 ? 0.0 : t.width * ps);
    w.key("kankaku", natural == 1 ? 0.0 : t.spacing * ps);
    w.key("nodec", numeric != 0 ? decimals : 0);
    w.key("unit", unit);
    // The rounding is split over two keys: 3 becomes round=1 with marume_type=0, other values go
    // into marume_type with round=0. A text that is not numeric writes 0 for both.
    w.key("round", numeric != 0 && rounding == 3 ? 1 : 0);
    w.key("marume_type", numeric != 0 && rounding != 3 ? rounding : 0);
    w.key("delzero", no_padding);
    w.key("dgdisp", grouping);
    w.key("x", fx(t.x));
    w.key("y", fy(t.y));
    // Measured from the line's ends, not taken from the text. The reader has no use for this key
    // and recomputes nothing from it.
    w.key("value", std::hypot(f.end[1][0] - f.end[0][0], f.end[1][1] - f.end[0][1]) * ps);
    w.key("text", zumen_text_bytes(z, T));
    w.key("font", std::string(font));
    w.key("italic", 0);
    w.key("bold", 0);
    w.key("strikeout", 0);
    w.close(false);
    w.close(true);
}

std::vector<DimensionFileFound> find_dimensions(ZumenRecord* z, int start)
{
    // Link number -> object, in order of first appearance.
    std::map<int, size_t> by_link;
    // Two passes are needed. An extension line or circle may stand in the list before its
    // dimension line, so all the dimension lines must be known before the other primitives are
    // matched against them.
    std::vector<DimensionFileFound> all;
    for_each_live(z, start, [&](int i) {
        const int kind = zumen_kind(z, i);
        const int link = dimension_file_link_of(z, i);
        if (link == 0 || (kind != KIND_LINE && kind != KIND_TEXT_SB)) return;
        // The map stores a position in all, not a pointer, since the vector moves its elements as
        // it grows. The reference f below is taken after the growth for the same reason.
        auto [it, added] = by_link.try_emplace(link, all.size());
        if (added) all.emplace_back();
        DimensionFileFound& f = all[it->second];
        (kind == KIND_LINE ? f.line : f.text) = i;  // the last in list order counts
    });
    std::vector<DimensionFileFound> objects;
    std::set<int> layers;
    for (DimensionFileFound& f : all) {
        if (f.line < 0 || f.text < 0) continue;  // a link number without both is no dimension
        mark(z, f.line);
        mark(z, f.text);
        for (int e = 0; e < 2; ++e) {
            // Words 3 and 4 hold the line's first end and words 5 and 6 its second.
            f.end[e][0] = wx(z, f.line, 3 + 2 * e);
            f.end[e][1] = wx(z, f.line, 4 + 2 * e);
        }
        // Only layers that carry a dimension line are searched in the second pass.
        layers.insert(zumen_layer(z, f.line));
        // A copy: from here on the second pass fills in objects, and all is no longer read.
        objects.push_back(f);
    }
    for_each_live(z, start, [&](int i) {
        if (marked(z, i) || layers.count(zumen_layer(z, i)) == 0) return;
        const int kind = zumen_kind(z, i);
        // A line with a link number is left out even when its partner text is missing; it stays in
        // the drawing.
        if (kind == KIND_LINE && dimension_file_link_of(z, i) == 0) {
            double lx[2] = {wx(z, i, 3), wx(z, i, 5)};
            double ly[2] = {wx(z, i, 4), wx(z, i, 6)};
            for (DimensionFileFound& f : objects) {
                // The first object that accepts the line keeps it, so a line shared by two
                // neighbouring dimensions goes to the earlier one alone.
                if (take_extension(f, lx, ly)) {
                    mark(z, i);
                    break;
                }
            }
        } else if (kind == KIND_ARC) {
            const double cx = pw::arc_cx(z, i), cy = pw::arc_cy(z, i), r = pw::arc_r(z, i);
            for (DimensionFileFound& f : objects) {
                int e = -1;
                // Only the centre is compared with the dimension line's ends, end 1 first. Radius
                // and angles play no part in the match; if several arcs sit on one end, the last
                // gives the diameter.
                if (near_point(cx, cy, f.end[0][0], f.end[0][1]))
                    e = 0;
                else if (near_point(cx, cy, f.end[1][0], f.end[1][1]))
                    e = 1;
                if (e < 0) continue;
                f.has_mark[e] = true;
                f.mark_diameter[e] = 2.0 * r;
                mark(z, i);
                break;
            }
        }
    });
    return objects;
}

// ---- the drawing's primitives kept for restoring ----
struct Snapshot {
    int end = -1;
    std::vector<int32_t> words[ZUMEN_SLOT_WORDS];
    bool take(const ZumenRecord* z)
    {
        // The end marker's index; the copy takes end + 1 words from each array so that the marker
        // is kept as well.
        end = xtov_find_end(const_cast<ZumenRecord*>(z), 0);
        if (end < 0) return false;
        // Running out of memory becomes a plain false, which lets xtov_dimconv_write stop before
        // it has altered a slot.
        try {
            for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w)
                words[w].assign(z->slot_array[w], z->slot_array[w] + end + 1);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    void restore(ZumenRecord* z) const
    {
        // Puts back the slot words from 0 to the old end marker, and nothing else of the drawing.
        for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w)
            std::memcpy(z->slot_array[w], words[w].data(), words[w].size() * sizeof(int32_t));
    }
};

// ---- reading ----
enum class Block { None, Line, Sunpou, Hojo1, Hojo2, Arrow, Text, Unknown };

Block block_of(const std::string& name)
{
    static const std::pair<const char*, Block> kBlocks[] = {
        {"LINE_ATTRIBUTE", Block::Line}, {"SUNPOU", Block::Sunpou}, {"HOJO1", Block::Hojo1},
        {"HOJO2", Block::Hojo2},         {"ARROW", Block::Arrow},   {"TEXT_ATTRIBUTE", Block::Text}};
    for (const auto& [word, block] : kBlocks)
        if (host_compare_nocase(name.c_str(), word) == 0) return block;
    // Unknown differs from None on purpose: the parser still counts itself inside a block, so the
    // keys are dropped and the closing bracket ends that block and not the whole DIM.
    return Block::Unknown;
}

std::string trimmed(std::string s)
{
    // The trimming routine works in place on a C string, hence the writable copy with its own
    // terminator.
    std::vector<char> buffer(s.begin(), s.end());
    buffer.push_back('\0');
    host_trim_blanks_quotes(buffer.data());
    return buffer.data();
}

int dimension_file_to_int(const std::string& v)
{
    // Out-of-range numbers stop at the int limits, text without a number gives 0, and 12.7 gives
    // 12.
    const long long n = std::strtoll(v.c_str(), nullptr, 10);
    return n > 2147483647LL ? 2147483647 : n < -2147483648LL ? -2147483647 - 1 : static_cast<int>(n);
}

double to_real(const std::string& v) { return std::strtod(v.c_str(), nullptr); }

void store_key(DimObject& o, Block block, const std::string& key, const std::string& value)
{
    // Names match without regard to case. Keys not listed are ignored, a repeated key overwrites
    // the earlier value, and a missing one leaves the DimObject's default.
    auto is = [&](const char* k) { return host_compare_nocase(key.c_str(), k) == 0; };
    switch (block) {
    case Block::Line:
        if (is("layer")) o.line_layer = dimension_file_to_int(value);
        else if (is("group")) o.line_group = dimension_file_to_int(value);
        else if (is("color")) o.line_color = dimension_file_to_int(value);
        else if (is("ltype")) o.line_style = dimension_file_to_int(value);
        else if (is("dimflag")) o.dimflag = dimension_file_to_int(value);
        else if (is("arrowstyle1")) o.arrowstyle1 = dimension_file_to_int(value);
        else if (is("arrowstyle2")) o.arrowstyle2 = dimension_file_to_int(value);
        break;
    case Block::Sunpou:
        if (is("xdim1")) o.x1 = to_real(value);
        else if (is("ydim1")) o.y1 = to_real(value);
        else if (is("xdim2")) o.x2 = to_real(value);
        else if (is("ydim2")) o.y2 = to_real(value);
        break;
    case Block::Hojo1:
        if (is("xext")) o.ext1x = to_real(value);
        else if (is("yext")) o.ext1y = to_real(value);
        break;
    case Block::Hojo2:
        if (is("xext")) o.ext2x = to_real(value);
        else if (is("yext")) o.ext2y = to_real(value);
        break;
    case Block::Arrow:
        // Only the x sizes are read; the writer puts the same number into the y keys.
        if (is("arrow1x")) o.arrow1 = to_real(value);
        else if (is("arrow2x")) o.arrow2 = to_real(value);
        break;
    case Block::Text:
        if (is("layer")) o.text_layer = dimension_file_to_int(value);
        else if (is("group")) o.text_group = dimension_file_to_int(value);
        else if (is("color")) o.text_color = dimension_file_to_int(value);
        else if (is("ltype")) o.text_style = dimension_file_to_int(value);
        else if (is("genten")) o.genten = dimension_file_to_int(value);
        else if (is("kaiten")) o.kaiten = to_real(value);
        else if (is("katamuki")) o.katamuki = to_real(value);
        else if (is("takasa")) o.takasa = to_real(value);
        else if (is("haba")) o.haba = to_real(value);
        else if (is("kankaku")) o.kankaku = to_real(value);
        else if (is("nodec")) o.nodec = dimension_file_to_int(value);
        else if (is("unit")) o.unit = dimension_file_to_int(value);
        else if (is("round")) o.round = dimension_file_to_int(value);
        else if (is("marume_type")) o.marume_type = dimension_file_to_int(value);
        else if (is("delzero")) o.delzero = dimension_file_to_int(value);
        else if (is("dgdisp")) o.dgdisp = dimension_file_to_int(value);
        else if (is("x")) o.tx = to_real(value);
        else if (is("y")) o.ty = to_real(value);
        else if (is("text")) {
            o.text = value;
            // Each end is checked by itself, because the trimming of the whole line may already
            // have removed a quote. Blanks inside the quotes survive, as the value is not trimmed
            // separately.
            if (!o.text.empty() && o.text.front() == '"') o.text.erase(0, 1);
            if (!o.text.empty() && o.text.back() == '"') o.text.pop_back();
        }
        break;
    default:
        break;
    }
}

}  // namespace

std::vector<DimObject> dim_file_parse(std::string_view bytes)
{
    // Malformed input is not an error: lines that fit nowhere are skipped, and an object cut off
    // by the end of the data is returned with the keys read so far.
    std::vector<DimObject> objects;
    bool outer = false;
    Block inner = Block::None;
    size_t pos = 0;
    while (pos < bytes.size()) {
        // One line as a 1024-byte line buffer takes it: at most 1023 bytes,
        // a longer line continuing as the next.
        size_t end = pos;
        while (end < bytes.size() && end - pos < kLineSize - 1 && bytes[end] != '\n') ++end;
        // The newline belongs to the line only while the limit allows. After exactly 1023 bytes it
        // is left over and forms an empty line on the next round, which is skipped.
        if (end < bytes.size() && bytes[end] == '\n' && end - pos < kLineSize - 1) ++end;
        std::string line(bytes.substr(pos, end - pos));
        pos = end;
        // Cuts at the first NUL byte, as reading the line as a C string would.
        line = trimmed(line.substr(0, line.find('\0')));
        const size_t equals = line.find('=');
        // Must come before the bracket tests, or a text such as A(1) would close its block.
        // objects.back() exists here because outer is set only after an object has been added.
        if (outer && inner != Block::None && equals != std::string::npos) {
            // A key line: a text value may itself hold brackets.
            store_key(objects.back(), inner, trimmed(line.substr(0, equals)), line.substr(equals + 1));
            continue;
        }
        // A closing bracket of any of the three kinds ends the inner block first and the DIM next.
        // It is tested before the opening ones, so a line holding both counts as a close.
        if (line.find_first_of("]})") != std::string::npos) {
            if (inner != Block::None)
                inner = Block::None;
            else
                outer = false;
            continue;
        }
        const size_t open = line.find_first_of("[{(");
        if (open == std::string::npos) continue;
        const std::string name = trimmed(line.substr(0, open));
        // Starts a new object even if the previous DIM was not closed, which keeps one damaged
        // object from swallowing the next.
        if (host_compare_nocase(name.c_str(), "DIM") == 0) {
            objects.emplace_back();
            outer = true;
            inner = Block::None;
        } else if (outer) {
            // Reached only within a DIM; a block outside one is ignored together with its keys.
            inner = block_of(name);
        }
    }
    return objects;
}

int dim_objects_build(ZumenRecord* z, const std::vector<DimObject>& objects, int index)
{
    const double ps = z->plot_scale;
    auto clamp = [](double v) {
        // NaN is the one value unequal to itself and becomes 0. Infinities, as from a division by
        // a zero scale, end at the int limits, so the set functions receive finite numbers.
        if (!(v == v)) return 0.0;
        return v < -2147483648.0 ? -2147483648.0 : v > 2147483647.0 ? 2147483647.0 : v;
    };
    auto len = [&](double v) { return clamp(v / ps); };
    // The inverse of write_block: X = 100 with plot_scale 2 and gentenx 100 gives 150 again.
    // Lengths go through len, which leaves the origin out.
    auto dx = [&](double x) { return clamp(x / ps + z->gentenx); };
    auto dy = [&](double y) { return clamp(z->genteny - y / ps); };
    int at = index;
    for (const DimObject& o : objects) {
        // Remembers the index of the last primitive that was set; a failed call returns a negative
        // number and leaves the position alone, so the next one carries on from there.
        auto next = [&](int got) {
            if (got >= 0) at = got;
            return got;
        };
        const int text = next(xtov_set_text(z, nullptr, 0, -at, o.text.c_str(), -1, dx(o.tx),
                                            dy(o.ty), len(o.haba), len(o.takasa), len(o.kankaku),
                                            o.kaiten, o.katamuki, o.genten, o.text_layer,
                                            o.text_group, o.text_color, o.text_style));
        const int line = next(xtov_set_line(z, nullptr, 0, -at, dx(o.x1), dy(o.y1), dx(o.x2),
                                            dy(o.y2), o.line_layer, o.line_group, o.line_color,
                                            o.line_style));
        // A clear bit means the extension line exists. It runs from the dimension line's end to
        // the foot, the point take_extension stored.
        if ((o.dimflag & 8) == 0)
            next(xtov_set_line(z, nullptr, 0, -at, dx(o.x1), dy(o.y1), dx(o.ext1x), dy(o.ext1y),
                               o.line_layer, o.line_group, o.line_color, o.line_style));
        if ((o.dimflag & 16) == 0)
            next(xtov_set_line(z, nullptr, 0, -at, dx(o.x2), dy(o.y2), dx(o.ext2x), dy(o.ext2y),
                               o.line_layer, o.line_group, o.line_color, o.line_style));
        // Any non-zero style becomes a full circle. The file holds the diameter, hence the
        // halving.
        if (o.arrowstyle1 != 0)
            next(xtov_set_arc(z, nullptr, 0, -at, dx(o.x1), dy(o.y1), len(o.arrow1 / 2.0), 0.0,
                              360.0, o.line_layer, o.line_group, o.line_color, o.line_style));
        if (o.arrowstyle2 != 0)
            next(xtov_set_arc(z, nullptr, 0, -at, dx(o.x2), dy(o.y2), len(o.arrow2 / 2.0), 0.0,
                              360.0, o.line_layer, o.line_group, o.line_color, o.line_style));
        // Without both partners there is nothing to link; what was already placed for this object
        // stays as plain primitives.
        if (line < 0 || text < 0) continue;
        int format = 0;
        // 7 continues the series marume_type x 2 + 1 (0, 1, 2 give 1, 3, 5) for rounding 3, which
        // write_block stores as round=1. With round off and nodec 16 or more, the format stays 0.
        if (o.round == 1)
            format = 7;
        else if (o.nodec < 16)
            format = o.marume_type * 2 + 1;
        // The file's unit is applied (0 when the file names none).
        xtov_set_dimstring(z, nullptr, 0, 0, line, text, format, o.nodec, o.dgdisp,
                           o.unit >= 0 && o.unit <= 7 ? o.unit : 0, o.delzero, -1);
    }
    return 1;
}

int xtov_dimconv_write(ZumenRecord* z, const char* path, int start)
{
    if (z == nullptr || path == nullptr) return 0;
    Snapshot kept;
    if (!kept.take(z)) return 0;  // nothing is changed when the drawing cannot be kept
    // Clears everything above the low 16 bits, so that a leftover bit cannot pass for a mark and
    // get its primitive deleted below. The snapshot brings the full words back.
    for (int i = 0; i <= kept.end; ++i) z->slot_array[0][i] &= 0xFFFF;
    const std::vector<DimensionFileFound> objects = find_dimensions(z, start);
    BlockWriter blocks;
    // The text must be complete before the marked primitives are deleted, since write_block reads
    // their slots.
    for (const DimensionFileFound& f : objects) write_block(blocks, z, f);

    const Stem stem = dimension_file_stem_of(path);
    const std::string dim_path = platform::to_posix_path(stem.path() + ".DIM");
    // The .DIM goes first: if it cannot be written, no .GYW without its dimensions is produced. A
    // drawing with no dimensions still gets a .DIM, an empty one.
    const bool dim_written = platform::write_file_atomic(dim_path, blocks.text());
    for (int i = 0; i <= kept.end; ++i)
        if (marked(z, i)) xtov_delete_primitive(z, i);
    bool written = false;
    if (dim_written) {
        written = xtov_write(z, (stem.path() + ".GYW").c_str(), start, -1.0) == 1;
        if (written) layer_names_write_lay(z, stem.drive, stem.folder, stem.name);
    }
    // Runs whether or not the files were written, so the caller gets the dimensions back after a
    // failure too.
    kept.restore(z);
    return written ? 1 : 0;
}

int xtov_dimconv_read(ZumenRecord* z, const char* path, int index)
{
    if (z == nullptr || path == nullptr) return 0;
    const Stem stem = dimension_file_stem_of(path);
    z->control_text_read = 1;
    // A failed .GYW read ends here with 0, before the layer names and the .DIM are looked at.
    if (xtov_read(z, (stem.path() + ".GYW").c_str(), index) != 1) return 0;
    layer_names_read_lay(z, stem.drive, stem.folder, stem.name, 1);
    std::string bytes;
    // A missing or unreadable .DIM still counts as success: the drawing is there, only without
    // dimensions.
    if (!platform::read_file(platform::resolve_stored_path(stem.path() + ".DIM"), bytes)) return 1;
    // Has to follow the .GYW read, whose scale and origin the conversion uses. It receives the
    // same index as that read did.
    dim_objects_build(z, dim_file_parse(bytes), index);
    return 1;
}

int ymor_dimconv_write(ZumenHandle h, const char* path, int start)
{
    // A lock that fails gives 0 here, the same result as a failed write, unlike the clipboard's
    // handle functions with their -1.
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_dimconv_write(z, path, start); });
}

int ymor_dimconv_read(ZumenHandle h, const char* path, int index)
{
    return ymor_locked(h, 0, [&](ZumenRecord* z) { return xtov_dimconv_read(z, path, index); });
}
