/*
 * Writes texts and numbers at a cell cursor into two overlay bitmaps and copies the touched area
 * to the screen. The cursor lives in the host state, the masks in the panel's floating bar, and
 * the first text creates them. Numbers and plain texts end in panel_append_text, which draws,
 * copies and advances the cursor. Clearing rows or bitmaps changes memory only, so a copy such as
 * panel_refresh_row must follow before the screen shows it.
 */
#include "main/shell/panels/panel_texts.h"

#include <string>

#include "main/base/basic_utils.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/host/view/dc_fill.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"

namespace {

FloatBar* bar()
{
    const Xval* x = host_xval();
    return x != nullptr ? x->panel_bar : nullptr;
}

// The text cut to at most `limit` bytes without splitting a character.
std::string panel_texts_cut(const std::string& text, size_t limit)
{
    if (text.size() <= limit) return text;
    size_t used = 0;
    while (used < limit) {
        // A lead byte counts together with its trail byte. With limit 5, two single bytes followed
        // by two double-byte characters stop at 4, because the second pair would end at 6.
        const size_t len = host_sjis_byte_class(static_cast<unsigned char>(text[used])) == SJIS_LEAD ? 2 : 1;
        if (used + len > limit) break;
        used += len;
    }
    return text.substr(0, used);
}

}  // namespace

void panel_set_text_cursor(double column, double row)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    x->panel_text_cursor[0] = host_round_nearest(column);
    x->panel_text_cursor[1] = host_round_nearest(row);
}

void panel_ensure_text_masks()
{
    FloatBar* b = bar();
    if (b == nullptr || b->mask_black != nullptr) return;
    const int w = b->page_width > 0 ? b->page_width : 1, h = b->page_height > 0 ? b->page_height : 1;
    b->mask_black = offscreen_create(nullptr, w, h, 0x000000, OFFSCREEN_SAME_SIZE);
    b->mask_white = offscreen_create(b->mask_white, w, h, 0xFFFFFF, OFFSCREEN_SAME_SIZE);
}

void panel_free_text_masks()
{
    FloatBar* b = bar();
    if (b == nullptr) return;
    b->mask_black = offscreen_free(b->mask_black);
    b->mask_white = offscreen_free(b->mask_white);
}

void panel_append_text(const char* text, const char* format, int color, int cells)
{
    Xval* x = host_xval();
    FloatBar* b = bar();
    if (x == nullptr || b == nullptr) return;
    panel_ensure_text_masks();
    if (b->mask_black == nullptr || b->mask_white == nullptr) return;
    std::string shown = panel_texts_cut(text != nullptr ? text : "", 1023);
    if (format != nullptr && format[0] != '\0') shown = panel_texts_cut(host_format_text(format, shown.c_str()), 1039);
    // The default width counts bytes, so a double-byte character takes two cells.
    const int n = cells == -1 ? static_cast<int>(shown.size()) : cells;
    const int cw = panel_cell_width(), rh = panel_row_height();
    // Pixels from cells, with 2 left free above and below: at 12 x 24 pixels, "ABC" at column 3,
    // row 1 covers (36, 26) to (72, 46).
    const int rx = x->panel_text_cursor[0] * cw, ry = x->panel_text_cursor[1] * rh + 2;
    const int rw = n * cw, th = rh - 4;
    x->rop_index = 0;
    if (color == -1) color = x->txm_color[2];
    if (rw > 0 && th > 0) {
        platform::DeviceContext* black = b->mask_black->dc;
        platform::DeviceContext* white = b->mask_white->dc;
        // The whole field is wiped in both masks first, so a shorter text leaves nothing of a
        // longer one in it, and a null text with a positive width blanks its cells.
        dc_fill_rect(black, rx, ry, rx + rw, ry + th, 0x000000);
        dc_fill_rect(white, rx, ry, rx + rw, ry + th, 0xFFFFFF);
        panel_text_out(black, rx, ry, shown.c_str(), static_cast<int>(shown.size()), color, th);
        // This mask holds only the shape of the letters, so its text is black whatever the colour.
        panel_text_out(white, rx, ry, shown.c_str(), static_cast<int>(shown.size()), 0x000000, th);
        panel_copy_rect(rx, ry, rw, th);
    }
    // Moves on even when the field had no area to draw, and by the requested width, not the text's
    // length.
    x->panel_text_cursor[0] += n;
}

void panel_append_text_plain(const char* text, int cells) { panel_append_text(text, nullptr, -1, cells); }

void panel_append_number(double value, const char* format, int color, int cells)
{
    std::string text;
    if (format != nullptr && format[0] != '\0') {
        text = host_format_double(format, value);
    } else {
        char buffer[512];
        text = host_format_number_into(value, 0, buffer);
    }
    panel_append_text(text.c_str(), nullptr, color, cells);
}

void panel_clear_text_rows(int first_row, int last_row)
{
    Xval* x = host_xval();
    FloatBar* b = bar();
    if (x == nullptr || b == nullptr) return;
    if (b->mask_black != nullptr && b->mask_white != nullptr) {
        const int rh = panel_row_height();
        // Both end rows are included, margins too: row 1 alone, 24 pixels high, spans y 24 to 48.
        dc_fill_rect(b->mask_black->dc, 0, first_row * rh, b->page_width, (last_row + 1) * rh, 0x000000);
        dc_fill_rect(b->mask_white->dc, 0, first_row * rh, b->page_width, (last_row + 1) * rh, 0xFFFFFF);
    }
    x->rop_index = 0;
}

int panel_refresh_row(int row)
{
    const Xval* x = host_xval();
    FloatBar* b = bar();
    if (x == nullptr || b == nullptr) return 0;
    b->panel_refresh_allowed = 1;
    if (row < 0) {
        panel_copy_rect(0, 0, b->page_width, b->page_height);
    } else {
        panel_copy_cells(0, row, x->panel_columns, 1);
    }
    return 0;
}

void host_clear_panel_bitmaps(int color)
{
    FloatBar* b = bar();
    if (b == nullptr) return;
    // With -1 the image of the controls stays and only the texts go.
    if (color != -1 && b->image != nullptr) offscreen_clear(b->image, color);
    if (b->mask_black != nullptr) offscreen_clear(b->mask_black, 0x000000);
    if (b->mask_white != nullptr) offscreen_clear(b->mask_white, 0xFFFFFF);
}

void host_set_text_pair(double a, double b)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    x->message_position[0] = host_round_nearest(a);
    x->message_position[1] = host_round_nearest(b);
}
