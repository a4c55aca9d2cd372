/*
 * Builds the date, file name and name line of a printed page as texts with a reference point, then
 * draws them one after another on a device context. Sizes and offsets set in millimetres are
 * turned into stored units first, so the placing works in the drawing's own coordinates. Drawing
 * borrows the drawing record itself: a text is written into slots from mau on, shown alone, and
 * the old words of those slots are copied back. Text style 0 is changed during the same loop and
 * restored after it.
 */
#include "main/print/output/header_texts.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/state/host_date.h"
#include "main/shell/app/menu_commands.h"
#include "platform/text/cp932.h"

namespace {

// Paper millimetres to stored units. With print_scale 1 and plot_scale 0.001, 5 mm gives 5000
// units; at print_scale 100 it gives 500000, so the text keeps its size on paper. A plot_scale of
// 0 yields 0 in place of a division by zero.
double header_units(const ZumenRecord* z, double mm)
{
    return z->plot_scale != 0.0 ? mm * z->print_scale / z->plot_scale : 0.0;
}

const char* host_text_or(const char* s, const char* fallback) { return s != nullptr ? s : fallback; }

// The style-0 fields the header font changes.
struct HeaderFontKeep {
    int32_t pen_bold, pen_width, ank_res, ank_back, text_res, text_back, pen_color;
    char ank_face[32], kanji_face[32];
};

// The fields here, in put_back_header_font and in set_header_font belong together: one that is
// newly changed there must also be kept and put back, or the header's setting stays in the
// drawing.
HeaderFontKeep keep_header_font(const ZumenRecord* z)
{
    HeaderFontKeep k{};
    k.pen_bold = z->pen_bold[0];
    k.pen_width = z->pen_width[0];
    k.ank_res = z->ank_res[0];
    k.ank_back = z->ank_back[0];
    k.text_res = z->text_res[0];
    k.text_back = z->text_back[0];
    k.pen_color = z->pen_color[0];
    std::memcpy(k.ank_face, z->ank_font_name[0], 32);
    std::memcpy(k.kanji_face, z->kanji_font_name[0], 32);
    return k;
}

void put_back_header_font(ZumenRecord* z, const HeaderFontKeep& k)
{
    z->pen_bold[0] = k.pen_bold;
    z->pen_width[0] = k.pen_width;
    z->ank_res[0] = k.ank_res;
    z->ank_back[0] = k.ank_back;
    z->text_res[0] = k.text_res;
    z->text_back[0] = k.text_back;
    z->pen_color[0] = k.pen_color;
    std::memcpy(z->ank_font_name[0], k.ank_face, 32);
    std::memcpy(z->kanji_font_name[0], k.kanji_face, 32);
}

// With print_name_use_0pen_sw 1 style 0 is left as the drawing has it. Otherwise the single-byte
// and the double-byte text get the same face, converted to code page 932 once and cut to fit the
// 32-byte name fields.
void set_header_font(ZumenRecord* z, const Xval* x)
{
    if (x->print_name_use_0pen_sw == 1) return;
    static const std::string face = platform::utf8_to_cp932("ＭＳ Ｐゴシック");
    z->pen_bold[0] = 0;
    z->pen_width[0] = 1;
    z->ank_res[0] = 1;
    z->ank_back[0] = 1;
    std::snprintf(z->ank_font_name[0], 32, "%s", face.c_str());
    z->text_res[0] = 1;
    z->text_back[0] = 1;
    std::snprintf(z->kanji_font_name[0], 32, "%s", face.c_str());
    z->pen_color[0] = 0;
}

}  // namespace

std::string print_file_name_text(const ZumenRecord* z)
{
    char scale[64];
    // The formatted number may start with blanks, which are skipped so that the scale follows the
    // slash directly. A drawing without a path gives just the scale part, with its leading space:
    // " (S:1/100)" for print_scale 100.
    host_format_number_into(z->print_scale, 0, scale);
    const char* digits = scale;
    while (*digits == ' ') ++digits;
    // The path as the user knows it on this system.
    std::string text = z->file_path[0] != '\0' ? shell_shown_path(z->file_path) : std::string();
    text += " (S:1/";
    text += digits;
    text += ")";
    return text;
}

std::vector<HeaderText> print_header_texts(const ZumenRecord* z, const Xval* x, const HeaderCorners& c)
{
    std::vector<HeaderText> out;
    if (z == nullptr || x == nullptr) return out;
    // The offsets move the date and the file name inward from their corner: they are added at left
    // and top and subtracted at right and bottom. The name line further down ignores them.
    const bool inward = x->print_date_offset_sw == 1;
    const double dx = inward ? header_units(z, x->print_date_offset_x) : 0.0;
    const double dy = inward ? header_units(z, x->print_date_offset_y) : 0.0;
    const double date_h = header_units(z, x->print_date_height);
    const double name_h = header_units(z, x->print_file_name_height);
    const bool date_on = x->print_date_sw != 0, file_on = x->print_file_name_sw != 0;
    if (date_on) {
        HeaderText t;
        const int d = host_today_yyyymmdd(0);
        char text[32];
        // The date arrives as one number and is split by division: 20240305 becomes 2024, 3 and 5.
        // Month and day are padded with a blank, not a zero, giving "2024. 3. 5".
        std::snprintf(text, sizeof text, "%4d.%2d.%2d", d / 10000, d / 100 % 100, d % 100);
        t.text = text;
        t.kind = 5;
        t.height = date_h;
        // When both texts share a corner the date stays above the file name. In a bottom corner
        // the date is therefore raised by the name's height; in a top corner the file name is
        // lowered by the date's height instead.
        const bool stacked = file_on && x->print_file_name_pos == x->print_date_pos;
        switch (x->print_date_pos) {
        case 0: t.x = c.left + dx, t.y = c.top + dy, t.alignment = 8; break;
        case 1: t.x = c.right - dx, t.y = c.top + dy, t.alignment = 10; break;
        case 2: t.x = c.left + dx, t.y = c.bottom - dy - (stacked ? name_h : 0.0), t.alignment = 0; break;
        case 3: t.x = c.right - dx, t.y = c.bottom - dy - (stacked ? name_h : 0.0), t.alignment = 2; break;
        default: break;
        }
        out.push_back(t);
    }
    if (file_on) {
        HeaderText t;
        t.text = print_file_name_text(z);
        t.kind = 6;
        t.height = name_h;
        // Same test as for the date, seen from the other side. The two cases must stay matched,
        // since exactly one of the texts moves: the file name at the top, the date at the bottom.
        const bool stacked = date_on && x->print_file_name_pos == x->print_date_pos;
        switch (x->print_file_name_pos) {
        case 0: t.x = c.left + dx, t.y = c.top + dy + (stacked ? date_h : 0.0), t.alignment = 8; break;
        case 1: t.x = c.right - dx, t.y = c.top + dy + (stacked ? date_h : 0.0), t.alignment = 10; break;
        case 2: t.x = c.left + dx, t.y = c.bottom - dy, t.alignment = 0; break;
        case 3: t.x = c.right - dx, t.y = c.bottom - dy, t.alignment = 2; break;
        default: break;
        }
        out.push_back(t);
    }
    if (x->print_gakusei_sw != 0) {
        HeaderText t;
        char text[1600];
        // The fields are joined from last to first. Missing ones become empty but their separating
        // blanks stay, so three null entries give two blanks and "No Name". Text beyond the buffer
        // is cut.
        std::snprintf(text, sizeof text, "%s %s %s", host_text_or(x->user_info[2], ""),
                      host_text_or(x->user_info[1], ""), host_text_or(x->user_info[0], "No Name"));
        t.text = text;
        t.kind = 6;
        t.height = header_units(z, x->print_gakusei_height);
        switch (x->print_gakusei_pos) {
        case 0: t.x = c.left, t.y = c.top, t.alignment = 8; break;
        case 1: t.x = c.right, t.y = c.top, t.alignment = 10; break;
        case 2: t.x = c.left, t.y = c.bottom, t.alignment = 0; break;
        case 3: t.x = c.right, t.y = c.bottom, t.alignment = 2; break;
        default: break;
        }
        out.push_back(t);
    }
    return out;
}

void print_draw_header_texts(ZumenRecord* z, const Xval* x, HostDC dc, const HeaderCorners& c)
{
    if (z == nullptr || x == nullptr) return;
    const std::vector<HeaderText> texts = print_header_texts(z, x, c);
    if (texts.empty()) return;
    // Kept once before the loop, because set_header_font runs again for each text and a later copy
    // would hold the header font.
    const HeaderFontKeep font = keep_header_font(z);
    for (const HeaderText& t : texts) {
        // The scratch area behind the live list: from mau, with at least
        // ten slots to spare before mat.
        int kind = 0;
        std::vector<char> converted(t.text.size() * 2 + 8);
        // The layout call is used here for its slot count; a text that needs none is skipped.
        const int need = xtov_text_layout(t.text.c_str(), &kind, converted.data(), static_cast<int>(converted.size()));
        if (need <= 0) continue;
        const int index = z->mau > 0 ? z->mau : 1;
        // With mau 95, need 4 and mat 100, 109 slots are asked for. The size is tested again
        // afterwards, and a text that still has no room is left out while the others go on.
        // Growing comes before the copy below, so the words are saved from the table as it then
        // stands.
        if (index + need + 10 > z->mat) xtov_memory_kakuho(z, index + need + 10);
        if (index + need + 10 > z->mat) continue;
        std::vector<int32_t> kept(static_cast<std::size_t>(ZUMEN_SLOT_WORDS) * need);
        // The table is stored word by word, so the copy takes need values from each word's column.
        // With need 3, word 2 starts at kept[6]; the loop that copies back uses the same layout.
        for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w)
            std::memcpy(&kept[static_cast<std::size_t>(w) * need], &z->slot_array[w][index], sizeof(int32_t) * need);
        set_header_font(z, x);
        xtov_function(z, "Delete_Pen", 0.0, nullptr);
        // The text goes to a fixed index in the scratch area, and its return value both decides
        // whether there is something to draw and names the record to draw.
        const int written = xtov_set_text(z, nullptr, 13, index, t.text.c_str(), t.kind, t.x, t.y, t.height,
                                          t.height, 0.0, 0.0, 0.0, t.alignment, 0, 1, 0, 1);
        if (written > 0) xtov_gdisp_one(z, dc, written, 13);
        xtov_function(z, "Delete_Pen", 0.0, nullptr);
        for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w)
            std::memcpy(&z->slot_array[w][index], &kept[static_cast<std::size_t>(w) * need], sizeof(int32_t) * need);
    }
    // The skips inside the loop use continue, so this line is reached after them too.
    put_back_header_font(z, font);
}
