/*
 * Draws, erases and repaints one remembered line of text at the top left of the view surface.
 * Showing first clears the old text, then stores the new one and draws from the stored copy, so a
 * cut text is erased in the same cut form. The style is read afresh for each draw, so a style
 * change between showing and clearing would erase with other glyphs or cells. The strip is flushed
 * afterwards, which does nothing while flushing is held back.
 */
#include "main/shell/surface/message_line.h"

#include <cstring>

#include "main/drawlib/text/text_display.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/surface/double_buffer.h"
#include "main/host/view/offscreen_bitmap.h"

namespace {

constexpr int kMessageLineStyle = 0;  // text style 0: the message line

char g_message_line_shown[MESSAGE_LINE_BYTES] = {};

// Draws a text of text style 0 at (0, 0) of the view surface.
void draw_text(const char* text, platform::ColorRef color, platform::ColorRef back, int back_mode)
{
    const Xval* x = host_xval();
    if (x == nullptr || x->view_bitmap == nullptr || x->view_bitmap->dc == nullptr) return;
    const int length = static_cast<int>(std::strlen(text));
    if (length == 0) return;
    platform::DeviceContext* dc = x->view_bitmap->dc;
    platform::LogFont lf = xtov_logfont_default();
    lf.height = x->txm_hdist[kMessageLineStyle];
    lf.width = x->txm_char_width[kMessageLineStyle];
    lf.escapement = 0;
    lf.orientation = 0;
    // 700 and 400 are the usual bold and normal font weights.
    lf.weight = x->txm_bold[kMessageLineStyle] != 0 ? 700 : 400;
    std::memset(lf.face_name, 0, sizeof lf.face_name);
    if (x->txm_font[kMessageLineStyle] != nullptr)
        xval_copy_text(lf.face_name, sizeof lf.face_name, x->txm_font[kMessageLineStyle]);
    platform::Font* font = platform::create_font(lf);
    platform::Font* old_font = dc->select_font(font);
    const platform::ColorRef old_color = dc->set_text_color(color & 0xFFFFFF);
    const platform::ColorRef old_back = dc->set_bk_color(back & 0xFFFFFF);
    const int old_mode = dc->set_bk_mode(back_mode == 1 ? platform::BK_OPAQUE : platform::BK_TRANSPARENT);
    dc->text_out(0, 0, text, length);
    dc->set_bk_mode(old_mode);
    dc->set_bk_color(old_back);
    dc->set_text_color(old_color);
    // The old font returns before the new one is deleted, so the context does not keep a deleted
    // font.
    dc->select_font(old_font);
    platform::delete_object(font);
}

void flush_strip()
{
    const Xval* x = host_xval();
    if (x == nullptr || x->view_bitmap == nullptr) return;
    view_flush_rect(0, 0, x->view_bitmap->width, message_line_height());
}

void draw_in_style_colours(const char* text)
{
    const Xval* x = host_xval();
    if (x == nullptr) return;
    draw_text(text, static_cast<platform::ColorRef>(x->txm_color[kMessageLineStyle]),
              static_cast<platform::ColorRef>(x->txm_back_color[kMessageLineStyle]), x->txm_back_mode[kMessageLineStyle]);
}

}  // namespace

const char* message_line_remembered() { return g_message_line_shown; }

void message_line_forget() { g_message_line_shown[0] = '\0'; }

void message_line_clear()
{
    const Xval* x = host_xval();
    const ZumenRecord* z = host_current_drawing();
    if (x != nullptr && g_message_line_shown[0] != '\0') {
        // The same text over itself in the background colour: its glyphs,
        // and in opaque mode its cells, go.
        const platform::ColorRef back = z != nullptr ? z->back_color : 0;
        draw_text(g_message_line_shown, back, back, x->txm_back_mode[kMessageLineStyle]);
    }
    // Forgotten even when no host state allowed the erasing draw.
    g_message_line_shown[0] = '\0';
    flush_strip();
}

int message_line_show(const char* text)
{
    // Goes through the callback table when it has an entry, so another clear function set there
    // takes effect here too.
    Xproc* t = host_xproc();
    if (t != nullptr && t->message_line_clear != nullptr)
        t->message_line_clear();
    else
        message_line_clear();
    if (text == nullptr) {
        // A clear function from the table need not have emptied the buffer, so it is emptied here
        // as well.
        g_message_line_shown[0] = '\0';
        return 0;
    }
    // The text must not point into the remembered buffer: message_line_clear empties that before
    // this copy.
    xval_set_text(g_message_line_shown, text);
    draw_in_style_colours(g_message_line_shown);
    const Xval* x = host_xval();
    // Measured from the stored text: bytes beyond the cut do not count, and a two-byte character
    // counts as two widths.
    const int width = x != nullptr ? static_cast<int>(std::strlen(g_message_line_shown)) * x->txm_char_width[kMessageLineStyle] : 0;
    flush_strip();
    return width;
}

int message_line_show_prompt()
{
    const Xval* x = host_xval();
    if (x == nullptr) return message_line_show(nullptr);
    const std::string prompt = xval_text(x->prompt_text);
    return message_line_show(prompt.c_str());
}

int message_line_height()
{
    const Xval* x = host_xval();
    return x != nullptr ? x->txm_hdist[kMessageLineStyle] : 0;
}

void message_line_redraw()
{
    // After a clear or a forget, the flush is all that is left to do.
    if (g_message_line_shown[0] != '\0') draw_in_style_colours(g_message_line_shown);
    flush_strip();
}
