/*
 * Writes a drawing as DXF text with HEADER, TABLES and ENTITIES sections, in that order.
 * dxf_write_bytes checks the drawing, marks the layers in use, fills a WriterState with the unit,
 * colours and layer names, and passes it to the section writers. Their output goes through its
 * DxfOut, which appends group pairs to the caller's string and remembers whether a number could
 * not be written; that flag is looked at once, at the end. dxf_write puts the finished string into
 * a file. text_anchor_point is also visible outside and finds alignment points on the box of a
 * text.
 */
#include "main/files/dxf/dxf_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/text/text_display.h"
#include "main/files/format/drawing_file_io.h"
#include "main/files/dxf/dxf_layers.h"
#include "main/files/dxf/dxf_solid_groups.h"
#include "main/files/dxf/dxf_style_mapping.h"
#include "main/files/dxf/codec/dxf_palette.h"
#include "main/files/dxf/codec/dxf_text_decoding.h"
#include "main/files/format/file_errors.h"
#include "main/files/format/header_check.h"
#include "main/base/basic_utils.h"

namespace {

// Stored angles are whole millionths of a degree: 90000000 is 90 degrees.
constexpr double kDegreesPerWord = 1000000.0;

// Each group is two lines ended by CR LF: the code, right-aligned to three places, then the value.
// The string is held by reference and must outlive the object.
class DxfOut {
public:
    explicit DxfOut(std::string& s) : s_(s) {}
    void code(int c)
    {
        char buf[16];
        const int n = std::snprintf(buf, sizeof buf, "%3d", c);
        s_.append(buf, static_cast<size_t>(n));
        s_ += "\r\n";
    }
    void text(int c, std::string_view value)
    {
        code(c);
        s_ += value;
        s_ += "\r\n";
    }
    void real(int c, double v)
    {
        // The pair is still written, with 0, so the line structure stays intact; the cleared flag
        // makes dxf_write_bytes refuse the result.
        if (!std::isfinite(v)) {
            ok_ = false;  // nothing could read "nan" or "inf"
            v = 0;
        }
        code(c);
        // Fixed notation of the largest double takes 309 digits plus sign, point and six decimals,
        // which fits in 400, so the result code need not be tested. to_chars ignores the locale,
        // so the decimal sign is always a point.
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
        s_.append(buf, r.ptr);
        s_ += "\r\n";
    }
    void integer(int c, int v)
    {
        code(c);
        char buf[16];
        const int n = std::snprintf(buf, sizeof buf, "%6d", v);
        s_.append(buf, static_cast<size_t>(n));
        s_ += "\r\n";
    }

    // False when a number could not be written.
    bool ok() const { return ok_; }

private:
    std::string& s_;
    bool ok_ = true;
};

// Filled by position in dxf_write_bytes, so the order of the members must match the initialiser
// there.
struct WriterState {
    ZumenRecord* z;
    DxfOut out;
    int colors[16];
    double unit;
    std::array<std::string, 256> layer_names;
    // Moves a stored point to the drawing's origin, scales it and turns y over, because stored y
    // grows downward. With genteny 1000 and unit 0.5, a stored y of 400 becomes 300.
    void point(double x, double y, double* X, double* Y) const
    {
        *X = (x - z->gentenx) * unit;
        *Y = (z->genteny - y) * unit;
    }
};

// The colour sits in bits 8 to 15 of the word whose low byte is the line style: 0x0302 is colour
// 3, style 2. Values above 15 become 5, which keeps the result a valid index into the 16 entries
// of colors.
int slot_color(const ZumenRecord* z, int i)
{
    const int c = (z->slot_array[2][i] >> 8) & 0xFF;
    return c <= 15 ? c : 5;
}

void common_groups(WriterState& w, int i)
{
    w.out.text(8, w.layer_names[zumen_layer(w.z, i)]);
    w.out.text(6, dxf_ltype_name_of_style(w.z->slot_array[2][i] & 0xFF));
    w.out.integer(62, w.colors[slot_color(w.z, i)]);
}

// The text of a primitive as one DXF value: control characters would break
// the line structure of the file and become blanks.
std::string dxf_text_value(const ZumenRecord* z, int i)
{
    // Trail bytes of CP932 start at 0x40, so the byte-wise test below cannot damage a double-byte
    // character.
    std::string text = zumen_text_bytes(z, i);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

// A text takes two slots: i holds position and length, i + 1 the size, spacing, angles and anchor
// code. The caller has to make sure that slot i + 1 exists.
void write_text(WriterState& w, int i)
{
    ZumenRecord* z = w.z;
    const int32_t* const* s = z->slot_array;
    const int a = i + 1;
    const int slot = slot_color(z, i);
    const bool vertical = ((s[6][a] >> 8) & 1) || z->kanji_font_name[slot][0] == '@';
    double ax = s[3][i], ay = s[4][i];
    int code = s[6][a] & 0x0F;
    // Vertical text is anchored at the middle of its height, keeping its own horizontal part. The
    // reader gives vertical styles the same middle code, so the point must be the matching one.
    if (vertical) code = text_anchor_point(z, i, -1, 1, &ax, &ay);
    double X, Y;
    w.point(std::round(ax), std::round(ay), &X, &Y);
    const double H = s[2][a] * w.unit, W = s[1][a] * w.unit, S = s[3][a] * w.unit;
    const int n = s[5][i] & 0xFFFF;
    const double L = n * W + (n - 1) * S;

    // The anchor code is horizontal + 4 * vertical. Code 6 gives 72 = 2 and 73 = 2, and the reader
    // rebuilds it as (2 - 1) * 4 + 2. The true anchor X, Y goes into groups 11/21, which the
    // reader uses whenever 73 is 1 to 3.
    int h72 = 0, v73 = 0;
    double ix = X, iy = Y;
    switch (code % 4) {
    case 1: h72 = 1; ix = X - L / 2; break;
    case 2: h72 = 2; ix = X - L; break;
    default: break;
    }
    switch (code / 4) {
    case 0: v73 = 1; break;
    case 1: v73 = 2; iy = Y - H / 2; break;
    case 2: v73 = 3; iy = Y - H; break;
    default: break;
    }
    w.out.text(0, "TEXT");
    common_groups(w, i);
    w.out.real(10, ix);
    w.out.real(20, iy);
    w.out.real(30, 0);
    w.out.real(40, H);
    w.out.text(1, dxf_encode_text(dxf_text_value(z, i)));
    double R = s[4][a] / kDegreesPerWord;
    if (vertical) {
        // The reader adds 270 degrees for a vertical style, so they are taken off here: a stored 0
        // is written as 90 and comes back as 360, that is 0.
        R -= 270;
        while (R >= 360) R -= 360;
        while (R < 0) R += 360;
    }
    if (R != 0) w.out.real(50, R);
    // The width factor spreads the spacing over the characters: n = 4, W = 2, S = 1 and H = 4 give
    // L = 11 and a factor of 11 / 4 / 4 = 0.6875. The tests on n and H prevent a division by zero.
    if ((H != W || S != 0) && n > 0 && H != 0) w.out.real(41, L / n / H);
    if (s[5][a] != 0) w.out.real(51, s[5][a] / kDegreesPerWord);
    // Both names must match entries of the STYLE table in write_tables; the vertical flag there is
    // what tells the reader to turn the text.
    w.out.text(7, vertical ? "TOVV3TATE" : "TOVV3YOKO");
    if (h72) w.out.integer(72, h72);
    if (v73) w.out.integer(73, v73);
    if (h72 || v73) {
        w.out.real(11, X);
        w.out.real(21, Y);
        w.out.real(31, 0);
    }
}

// A fill group's outline as one SOLID: corners 10, 11, 13, 12 run along
// the outline (a triangle repeats its third corner).
void write_solid(WriterState& w, int i, const DxfSolidOutline& o)
{
    w.out.text(0, "SOLID");
    common_groups(w, i);
    // The fill's colour, where the colour number does not say it.
    const int aci = w.colors[slot_color(w.z, i)];
    // A negative rgb means that no colour of its own is given; a colour equal to the palette entry
    // is already said by group 62.
    if (o.rgb >= 0 && static_cast<uint32_t>(o.rgb) != dxf_palette_rgb(aci)) w.out.integer(420, o.rgb);
    const int order[4] = {0, 1, 3, 2};
    for (int k = 0; k < 4; ++k) {
        const int c = o.corners == 3 && order[k] == 3 ? 2 : order[k];
        double X, Y;
        w.point(o.x[c], o.y[c], &X, &Y);
        w.out.real(10 + k, X);
        w.out.real(20 + k, Y);
        w.out.real(30 + k, 0);
    }
}

// Writes one primitive starting at slot i; kinds not named in the switch leave no trace in the
// file.
void write_entity(WriterState& w, int i)
{
    ZumenRecord* z = w.z;
    const int32_t* const* s = z->slot_array;
    double X1, Y1, X2, Y2;
    switch (zumen_kind(z, i)) {
    case KIND_LINE:
        w.out.text(0, "LINE");
        common_groups(w, i);
        w.point(s[3][i], s[4][i], &X1, &Y1);
        w.point(s[5][i], s[6][i], &X2, &Y2);
        w.out.real(10, X1);
        w.out.real(20, Y1);
        w.out.real(30, 0);
        w.out.real(11, X2);
        w.out.real(21, Y2);
        w.out.real(31, 0);
        break;
    case KIND_ARC: {
        if (i + 1 > z->mat) break;
        // The second slot carries the centre's multiples of 2^31, for centres outside the 32-bit
        // range: 5 in the first and 1 in the second make 2147483653.
        const double cx = s[3][i] + s[3][i + 1] * 2147483648.0;
        const double cy = s[4][i] + s[4][i + 1] * 2147483648.0;
        w.point(cx, cy, &X1, &Y1);
        // The radius is read as unsigned, so it can reach 4294967295 units.
        const double r = static_cast<uint32_t>(s[5][i]) * w.unit;
        const double a1 = s[5][i + 1] / kDegreesPerWord, a2 = s[6][i + 1] / kDegreesPerWord;
        // Equal angles also mean a full circle. The exact comparison with 360 holds because
        // 360000000 / 1000000 has no rounding error.
        const bool circle = (a1 == 0 && a2 == 360) || a1 == a2;
        w.out.text(0, circle ? "CIRCLE" : "ARC");
        common_groups(w, i);
        w.out.real(10, X1);
        w.out.real(20, Y1);
        w.out.real(30, 0);
        w.out.real(40, r);
        if (!circle) {
            w.out.real(50, a1);
            w.out.real(51, a2);
        }
        break;
    }
    case KIND_TEXT_SB:
    case KIND_TEXT_DB:
        if (i + 1 <= z->mat) write_text(w, i);
        break;
    default:
        break;
    }
}

void write_header(WriterState& w)
{
    double x0, y0, x1, y1;
    xtov_extents(w.z, 0, &x0, &y0, &x1, &y1, 0);
    double X1, Y1, X2, Y2;
    w.point(std::round(x0), std::round(y0), &X1, &Y1);
    w.point(std::round(x1), std::round(y1), &X2, &Y2);
    DxfOut& o = w.out;
    o.text(0, "SECTION");
    o.text(2, "HEADER");
    // The version (R12) and the code page tell other programs that the
    // texts are Shift-JIS.
    o.text(9, "$ACADVER");
    o.text(1, "AC1009");
    o.text(9, "$DWGCODEPAGE");
    o.text(3, "ANSI_932");
    o.text(9, "$AUNITS");
    o.integer(70, 0);
    o.text(9, "$AUPREC");
    o.integer(70, 3);
    o.text(9, "$CLAYER");
    o.text(8, "0");
    // point() turns y over, so the smaller stored y gives the larger DXF y. That is why the
    // maximum pairs X2 with Y1 and the minimum X1 with Y2.
    o.text(9, "$EXTMAX");
    o.real(10, X2);
    o.real(20, Y1);
    o.real(30, 0);
    o.text(9, "$EXTMIN");
    o.real(10, X1);
    o.real(20, Y2);
    o.real(30, 0);
    o.text(9, "$LIMMAX");
    o.real(10, X2);
    o.real(20, Y1);
    o.text(9, "$LIMMIN");
    o.real(10, X1);
    o.real(20, Y2);
    o.text(9, "$LUNITS");
    o.integer(70, 2);
    o.text(9, "$LUPREC");
    o.integer(70, 3);
    o.text(9, "$UCSNAME");
    o.text(2, "");
    o.text(9, "$UCSORG");
    o.real(10, 0);
    o.real(20, 0);
    o.real(30, 0);
    o.text(9, "$UCSXDIR");
    o.real(10, 1);
    o.real(20, 0);
    o.real(30, 0);
    o.text(9, "$UCSYDIR");
    o.real(10, 0);
    o.real(20, 1);
    o.real(30, 0);
    o.text(9, "$LTSCALE");
    o.real(40, w.z->print_scale);
    o.text(0, "ENDSEC");
}

// layers: the layers in use, each under its name (dxf_layers.h) with its
// own colour and line style when it has them.  The settings layer 200,
// which holds the drawing's settings texts (the control texts that carry
// the pens, fonts and layer names back to this program) and the program's
// aids, is written off, frozen and not plotted, so that other programs show
// only the drawing; this program's reader takes the texts back whatever
// the layer says.
void write_tables(WriterState& w, const DxfLtypeEntry ltypes[6], const bool layers[256])
{
    DxfOut& o = w.out;
    o.text(0, "SECTION");
    o.text(2, "TABLES");
    o.text(0, "TABLE");
    o.text(2, "LTYPE");
    o.integer(70, 5);
    // Entry 0 of the table is not written. The 5 in group 70 above has to follow this loop when
    // its range changes.
    for (int n = 1; n <= 5; ++n) {
        const DxfLtypeEntry& e = ltypes[n];
        o.text(0, "LTYPE");
        o.text(2, e.name);
        o.integer(70, 0);
        o.text(3, e.description);
        o.integer(72, 65);
        o.integer(73, static_cast<int>(e.elements.size()));
        o.real(40, e.total);
        for (double v : e.elements) o.real(49, v);
    }
    o.text(0, "ENDTAB");

    // The layers are counted in a pass of their own because the count stands before the entries.
    int count = 0;
    for (int l = 0; l < 256; ++l) count += layers[l] ? 1 : 0;
    o.text(0, "TABLE");
    o.text(2, "LAYER");
    o.integer(70, count);
    for (int l = 0; l < 256; ++l) {
        if (!layers[l]) continue;
        o.text(0, "LAYER");
        o.text(2, w.layer_names[l]);
        if (l == DXF_SETTINGS_LAYER) {
            o.integer(70, 1);   // frozen
            o.integer(62, -7);  // a negative colour: off
            o.text(6, "CONTINUOUS");
            o.integer(290, 0);  // not plotted
            continue;
        }
        const int color = w.z->layer_color[l];
        const int style = w.z->layer_style[l];
        o.integer(70, 0);
        // A layer without a colour of its own (outside 0 to 15) gets 7, and one without a style
        // (outside 1 to 8) gets CONTINUOUS. The range test also guards the index into colors.
        o.integer(62, color >= 0 && color <= 15 ? w.colors[color] : 7);
        o.text(6, style >= 1 && style <= 8 ? dxf_ltype_name_of_style(style) : "CONTINUOUS");
    }
    o.text(0, "ENDTAB");

    o.text(0, "TABLE");
    o.text(2, "STYLE");
    o.integer(70, 2);
    const struct {
        const char* name;
        int flags;
        const char* big_font;
    } kStyles[3] = {{"STANDARD", 0, ""}, {"TOVV3YOKO", 0, "EXTFONT"}, {"TOVV3TATE", 4, "EXTFONT"}};
    for (const auto& st : kStyles) {
        o.text(0, "STYLE");
        o.text(2, st.name);
        o.integer(70, st.flags);
        o.text(40, "0.0");
        o.text(41, "1.0");
        o.text(50, "0.0");
        o.integer(71, 0);
        o.text(42, "0.0");
        o.text(3, "TXT");
        o.text(4, st.big_font);
    }
    o.text(0, "ENDTAB");
    o.text(0, "ENDSEC");
}

}  // namespace

// Finds the point of a text's box for a horizontal part (0 left, 1 centre, 2 right) and a vertical
// part (0 bottom, 1 middle, 2 top), and returns their code. A negative part means the text's own.
// Without a box the point is 0, 0 and the result 0, which is also the code of the bottom left
// corner. Slot index + 1 must exist.
int text_anchor_point(ZumenRecord* z, int index, int horizontal, int vertical, double* x,
                      double* y)
{
    double box[8];
    if (!xtov_text_box_raw(z, index, box)) {
        *x = *y = 0;
        return 0;
    }
    const int own = z->slot_array[6][index + 1] & 0x0F;
    if (horizontal < 0) horizontal = own & 3;
    if (vertical < 0) vertical = (own >> 2) & 3;
    const int code = horizontal + 4 * vertical;
    auto corner = [&](int k, double* px, double* py) {
        *px = box[2 * k];
        *py = box[2 * k + 1];
    };
    auto middle = [&](int a, int b) {
        *x = (box[2 * a] + box[2 * b]) / 2;
        *y = (box[2 * a + 1] + box[2 * b + 1]) / 2;
    };
    // Corners 0 to 3 run bottom left, top left, top right, bottom right. Own code 2 with vertical
    // 1 gives 6, the midpoint of the right side, corners 3 and 2.
    switch (code) {
    case 0: corner(0, x, y); break;
    case 1: middle(0, 3); break;
    case 2: corner(3, x, y); break;
    case 4: middle(0, 1); break;
    case 5:
        *x = (box[0] + box[2] + box[4] + box[6]) / 4;
        *y = (box[1] + box[3] + box[5] + box[7]) / 4;
        break;
    case 6: middle(3, 2); break;
    case 8: corner(1, x, y); break;
    case 9: middle(1, 2); break;
    case 10: corner(2, x, y); break;
    default:
        corner(0, x, y);
        return 0;
    }
    return code;
}

// Returns false with a message when it refuses or the user cancels. After a late refusal out holds
// a partial file, so it may be used only when the result is true. A negative start counts as 0.
bool dxf_write_bytes(ZumenRecord* z, int start, std::string& out, std::string* error)
{
    const int s = start < 0 ? 0 : start;
    const int end = xtov_find_end(z, s);
    if (end < 0) return file_refuse(error, "図面に終わりの印がないため、書き出せません。");
    // Has to pass before anything is written, since every coordinate depends on the unit and the
    // origin.
    if (!drawing_unit_and_origin_check(z, error)) return false;
    out.clear();
    out.reserve(static_cast<size_t>(end - s) * 200 + 4096);

    // Layers in use from the start index (the drawing's own table is left
    // alone).
    bool layers[256] = {};
    // Only a positive type starts a primitive. The marks must be complete before the layer names
    // and the LAYER table are made from them.
    for (int i = s; i < end; ++i)
        if (zumen_type16(z, i) > 0) layers[zumen_layer(z, i)] = true;

    DxfMapFile map;
    const bool have_map = dxf_map_open(z, map);
    DxfLtypeEntry ltypes[6];
    WriterState w{z, DxfOut(out), {}, z->plot_scale, dxf_layer_names_out(z, layers)};
    dxf_ltype_table_init(have_map ? &map : nullptr, ltypes);
    dxf_color_table_init(have_map ? &map : nullptr, w.colors);

    write_header(w);
    write_tables(w, ltypes, layers);
    w.out.text(0, "SECTION");
    w.out.text(2, "ENTITIES");
    host_poll_escape(200);
    // Built over the same range as the loop below, which asks it for the role of each primitive.
    const DxfSolidGroups solids(z, s, end);
    for (int i = s; i < end; ++i) {
        if (host_poll_escape(0)) return file_refuse(error, "書き出しを中止しました。");
        const int t = zumen_type16(z, i);
        if (t == -1) break;
        if (t <= 0) continue;
        switch (solids.role(i)) {
        case DxfSolidGroups::kAsItIs: write_entity(w, i); break;
        case DxfSolidGroups::kSolidHere: write_solid(w, i, solids.outline(i)); break;
        case DxfSolidGroups::kLeftOut: break;
        }
    }
    w.out.text(0, "ENDSEC");
    w.out.text(0, "EOF");
    // Tested last because a value that is not finite does not stop the writing; it only clears the
    // flag.
    if (!w.out.ok())
        return file_refuse(error, "図面に数値でない値があるため、DXFファイルに書き出せません。");
    return true;
}

// Returns 1 on success, else 0, without a message. The whole file is built in memory first, so a
// refusal, a cancel or a lack of memory there happens before path is touched.
int dxf_write(ZumenRecord* z, const char* path, int start)
{
    std::string bytes;
    try {
        if (!dxf_write_bytes(z, start, bytes)) return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return drawing_file_write(path, bytes) ? 1 : 0;
}
