/*
 * Loads the icon pages from a page picture and a button list, shows and moves the floating bars
 * over the view, and finds buttons by command or key. popup_pages_load sets up the strip first,
 * since its size gives the number of buttons, then fills the button table and the smaller strips
 * cut from it. On the screen each bar keeps a copy of the view beneath it, so bars lying over one
 * another have to be taken off from the top down and put back from the bottom up; floatbar_show_at
 * does this with the covering marks. Buttons are addressed by one running index through all pages,
 * which icon_index_split turns into page, column and row.
 */
#include "main/shell/bars/icon_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"
#include "main/files/format/codec/file_numbers.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/settings/settings_services.h"
#include "main/host/view/view_surface.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/bars/dib_helpers.h"
#include "main/shell/bars/icon_page_files.h"
#include "main/shell/surface/double_buffer.h"
#include "main/host/view/offscreen_bitmap.h"
#include "platform/gfx/device_context.h"
#include "platform/files/file_system.h"
#include "platform/system/key_state.h"
#include "platform/files/memory_blocks.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {

// Sixteen square cells side by side, one for each of the first sixteen pages. It is null until
// popup_page_pictures_build has run, and floatbar_draw then leaves the number out.
OffscreenBitmap* g_digit_strip = nullptr;
// Holds one page while floatbar_draw composes it, so that the page number is never painted into
// the bar's own strip.
OffscreenBitmap* g_page_scratch = nullptr;
// While set, floatbar_clamp_to_view drops the side margin and lets a bar touch the left and right
// edges.
bool g_cursor_confined = false;

platform::DeviceContext* as_dc(HostDC dc) { return static_cast<platform::DeviceContext*>(dc); }

HostDC surface_dc()
{
    // Null as long as there is no state or no view bitmap; the callers test for it before they
    // paint.
    const Xval* x = host_xval();
    return x != nullptr && x->view_bitmap != nullptr ? x->view_bitmap->dc : nullptr;
}


FloatBar* bar_of(int n) { return host_float_bar(n); }

int bar_number(const FloatBar* bar)
{
    // Gives -1 for a null or unknown bar, which the range check in floatbar_show_by_window then
    // turns away.
    if (bar == nullptr) return -1;
    for (int n = 0; n < 8; ++n)
        if (host_float_bar(n) == bar) return n;
    return -1;
}

void set_text(char*& field, const std::string& text)
{
    field = host_string_assign(field, text.c_str(), nullptr, 0);
}

const char* icon_pages_text_of(const char* field) { return field != nullptr ? field : ""; }

// ---- the button list line ----

std::string quoted(const char* text)
{
    // Writes the form that next_field reads back: A"B becomes "A""B" with the outer quotes
    // included. A null text becomes a pair of quotes, so the column is still there.
    std::string out = "\"";
    for (const char* p = icon_pages_text_of(text); *p != '\0'; ++p) {
        if (*p == '"')
            out += "\"\"";
        else if (*p == '\r' || *p == '\n')
            out += ' ';  // a line break would split the button's line
        else
            out += *p;
    }
    return out + "\"";
}

// One field: a double-quoted text (a doubled quote inside stands for one)
// or a run up to a blank, comma, tab or the end; then blanks and one comma
// are consumed.  `was_quoted` tells which form it was.
bool next_field(const std::string& line, size_t& pos, std::string& field, bool& was_quoted)
{
    // Both outputs are cleared before the end of the line is tested. icon_list_parse_line ignores
    // the result and relies on getting an empty field for each missing column.
    field.clear();
    was_quoted = false;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos >= line.size()) return false;
    if (line[pos] == '"') {
        was_quoted = true;
        ++pos;
        while (pos < line.size()) {
            const char c = line[pos];
            if (c == '"') {
                // A doubled quote goes on with the text, a single one ends it: "a""b",7 gives a"b
                // and leaves pos at the 7.
                if (pos + 1 < line.size() && line[pos + 1] == '"') {
                    field += '"';
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            field += c;
            // A double-byte character is taken whole, so its trail byte is
            // never read as a quote; a quote is never a trail byte, so a
            // lead byte before one is a character of its own.
            if (host_sjis_byte_class(static_cast<unsigned char>(c)) == SJIS_LEAD && pos + 1 < line.size() &&
                platform::cp932_is_trail(static_cast<unsigned char>(line[pos + 1]))) {
                field += line[pos + 1];
                ++pos;
            }
            ++pos;
        }
    } else {
        // A blank ends an unquoted field, so text with blanks in it has to be quoted: in draw
        // cmds,1 the first field is draw and the next one cmds.
        while (pos < line.size() && line[pos] != ' ' && line[pos] != ',' && line[pos] != '\t')
            field += line[pos++];
    }
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    // Only one comma is taken, so a,,b gives an empty field between a and b and the later columns
    // keep their places.
    if (pos < line.size() && line[pos] == ',') ++pos;
    return true;
}

// An unquoted text field loses surrounding blanks and quotes.
std::string clean_text(const std::string& field, bool was_quoted)
{
    // Text in quotes is kept to the letter, with its outer blanks, because next_field has already
    // taken the quotes off.
    if (was_quoted) return field;
    size_t a = 0, b = field.size();
    while (a < b && (field[a] == ' ' || field[a] == '"')) ++a;
    while (b > a && (field[b - 1] == ' ' || field[b - 1] == '"' || field[b - 1] == '\n')) --b;
    return field.substr(a, b - a);
}

int clean_number(const std::string& field)
{
    // Stray quotes, commas and blanks are dropped before the conversion, so " 12" and 12 give the
    // same number.
    std::string digits;
    for (char c : field)
        if (c != '"' && c != ',' && c != ' ') digits += c;
    return file_text_to_int(digits.c_str());
}

// ---- drawing helpers ----

void icon_pages_blit(HostDC dest, int x, int y, int w, int h, HostDC src, int sx, int sy, int sw, int sh)
{
    if (dest == nullptr || src == nullptr) return;
    stretch_blit(dest, x, y, w, h, src, sx, sy, sw, sh, static_cast<int>(platform::BLT_SRCCOPY));
}

void tracker_call()
{
    // The hooks in Xproc are optional; here and in the two functions below a hook that isn't set
    // is passed over.
    Xproc* t = host_xproc();
    if (t != nullptr && t->track_pointer != nullptr) t->track_pointer();
}

void redraw_widgets()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->host_draw_all_widgets != nullptr) t->host_draw_all_widgets(1);
}

void refresh_title()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->host_update_document_title != nullptr) t->host_update_document_title(0);
}

int view_width() { return host_view_client_width(); }
int view_height() { return host_view_client_height(); }

// The number written on a page past the sixteenth.
void draw_page_number(HostDC dc, int x, int y, int small_icon, int number)
{
    platform::DeviceContext* d = as_dc(dc);
    if (d == nullptr) return;
    platform::LogFont lf;
    lf.height = small_icon;
    // Half the height as width lets two digits fill about one square icon.
    lf.width = small_icon / 2;
    lf.weight = 700;
    std::strcpy(lf.face_name, "arial");
    platform::Font* font = platform::create_font(lf);
    platform::Font* old_font = d->select_font(font);
    // The opaque mode paints a white ground behind the digits, so the icon below doesn't show
    // through.
    const int old_mode = d->set_bk_mode(2);  // opaque
    const platform::ColorRef old_bk = d->set_bk_color(0xFFFFFF);
    const platform::ColorRef old_text = d->set_text_color(0);
    char text[16];
    std::snprintf(text, sizeof text, "%2d", number);
    d->text_out(x, y, text, static_cast<int>(std::strlen(text)));
    // The old settings go back in reverse order, and the font is deleted only after the old one is
    // selected again, because a font must not be deleted while it is in use.
    d->set_text_color(old_text);
    d->set_bk_color(old_bk);
    d->set_bk_mode(old_mode);
    d->select_font(old_font);
    platform::delete_object(font);
}

// The corner of a button's cell in the pop-up strip.
void cell_corner(int index, const FloatBar* popup, int& x, int& y)
{
    // With 20 buttons a page, a pitch of 19 and pages 77 wide, button 26 lies on page 1 in column
    // 2, row 1: x = 77 + 38 = 115 and y = 19.
    int page = 0, column = 0, row = 0;
    icon_index_split(index, &page, &column, &row);
    x = page * popup->page_width + column * popup->button_pitch;
    y = row * popup->button_pitch;
}

// Bars over the n-th: the stacking positions nearer the top than n's.
int position_of(int n)
{
    const Xval* x = host_xval();
    // An unknown bar counts as lying at the top, position 0, so loops over the bars above it do
    // nothing.
    if (x == nullptr || n < 0 || n > 7) return 0;
    return x->bar_position[n];
}

int bar_at_position(int p)
{
    const Xval* x = host_xval();
    // Only the first bar_order_count entries are filled; -1 stands for a position without a bar.
    // bar_order leads from position to bar and bar_position the other way.
    if (x == nullptr || p < 0 || p >= 8 || p >= x->bar_order_count) return -1;
    return x->bar_order[p];
}

}  // namespace

// ---- the button list file ----

std::string icon_list_line(const IconButton* b)
{
    static const IconButton empty{};
    // A null button is written as an empty one. Leaving its line out would move each later button
    // up by one, as the line number is the index.
    if (b == nullptr) b = &empty;
    // The order of the columns has to match the values array in icon_list_parse_line: name, DLL
    // file, kind, flag, DLL folder, label, then the five keys.
    std::string line = quoted(b->name) + "," + quoted(b->dll_file) + "," + std::to_string(b->kind) + "," +
                       std::to_string(b->flag) + "," + quoted(b->dll_folder) + "," + quoted(b->label);
    for (char* key : b->keys) line += "," + quoted(key);
    return line;
}

bool icon_list_parse_line(const std::string& raw, IconButton* b)
{
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // The button is reset before anything is tested, so a line that is turned down leaves it reset
    // and not with its former contents.
    icon_button_reset(b);
    size_t pos = 0;
    std::string field;
    bool q = false;
    next_field(line, pos, field, q);
    const std::string command = clean_text(field, q);
    // A line whose remainder after the first field is empty is not used.
    bool rest = false;
    // next_field has already taken the comma after the first field, so C60, counts as having no
    // remainder, while C60,, still has a comma left and is accepted.
    for (size_t i = pos; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t') rest = true;
    if (!rest) return false;
    set_text(b->name, command);
    std::string values[10];
    bool quoted_flags[10] = {};
    // The result is ignored on purpose of the loop's fixed ten columns: a short line simply gives
    // empty values for the rest.
    for (int i = 0; i < 10; ++i) next_field(line, pos, values[i], quoted_flags[i]);
    set_text(b->dll_file, clean_text(values[0], quoted_flags[0]));
    b->kind = clean_number(values[1]);
    b->flag = clean_number(values[2]);
    set_text(b->dll_folder, clean_text(values[3], quoted_flags[3]));
    set_text(b->label, clean_text(values[4], quoted_flags[4]));
    // The keys are the last five columns, values 5 to 9.
    for (int k = 0; k < 5; ++k) set_text(b->keys[k], clean_text(values[5 + k], quoted_flags[5 + k]));
    return true;
}

int icon_list_write(const char* path, IconButton** buttons, int count)
{
    if (path == nullptr || path[0] == '\0') return 0;
    std::string text;
    // The whole text is built before the file is touched. A null table gives count empty lines.
    for (int i = 0; i < count; ++i) text += icon_list_line(buttons != nullptr ? buttons[i] : nullptr) + "\r\n";
    const std::string posix = platform::to_posix_path(path);
    return platform::write_file_atomic(posix, text) ? 1 : 0;
}

int icon_list_read(const char* path, IconButton** buttons, int count)
{
    if (path == nullptr || buttons == nullptr) return 0;
    std::string bytes;
    // If the file can't be read the buttons are left untouched, and the 0 tells this apart from a
    // list that was merely short.
    if (!platform::read_file(platform::resolve_stored_path(path), bytes)) return 0;
    size_t pos = 0;
    for (int i = 0; i < count && pos < bytes.size(); ++i) {
        size_t end = bytes.find('\n', pos);
        // A last line without a line break is read like the others.
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(pos, end - pos);
        pos = end + 1;
        // Missing buttons are created here and belong to the caller's table from then on.
        if (buttons[i] == nullptr) buttons[i] = icon_button_reset(nullptr);
        // The first line that is turned down, a blank one for example, ends the list. The buttons
        // after it keep what they had, and the result is still 1.
        if (!icon_list_parse_line(line, buttons[i])) break;
    }
    return 1;
}

// ---- measures and loading ----

bool icon_page_measures(int width, int height, IconPageMeasures& m)
{
    m = IconPageMeasures{};
    if (width <= 0 || height <= 0) return false;
    // Neighbouring cells share their border line, so five cells need 5 * cell + 1 pixels. A
    // picture 200 by 121 has cells of 24, pages of 97 by 121 and small icons of 21, and holds 2
    // pages.
    m.cell = (height - 1) / 5;
    // Below 4 the small icon, three pixels less than the cell, would have no size left.
    if (m.cell < 4) return false;
    m.small_icon = m.cell - 3;
    m.page_width = 4 * m.cell + 1;
    m.page_height = 5 * m.cell + 1;
    m.page_count = std::min(width / m.page_width, ICON_PAGES_MAX);
    // A picture narrower than one page gives 0 pages and is turned down, though m is already
    // filled in.
    return m.page_count > 0;
}

namespace {

// The page picture into the pop-up bar's strip.
bool popup_strip_load(const std::string& path, FloatBar* bar)
{
    platform::MemHandle dib = read_dib_path(path.c_str());
    if (dib == nullptr) return false;
    // If the lock fails both sizes become 0, and icon_page_measures then rejects the picture.
    const void* p = platform::mem_lock(dib);
    const int w = p != nullptr ? dib_width(p) : 0;
    const int h = p != nullptr ? dib_height(p) : 0;
    platform::mem_unlock(dib);
    IconPageMeasures m;
    // Measured before the bar is changed, so an unusable picture leaves the bar with its old
    // pages.
    if (!icon_page_measures(w, h, m)) {
        platform::mem_free(dib);
        return false;
    }
    bar->button_pitch = m.cell;
    bar->button_image_size = m.small_icon;
    // The panel is resized before its image is used below, since the strip has to fit the new page
    // size and count.
    host_resize_panel(bar, m.page_width, m.page_height, m.page_count);
    bar->button_count = m.page_count * ICON_PAGE_BUTTONS;
    bool ok = bar->image != nullptr && bar->image->dc != nullptr;
    if (ok) {
        const int strip_w = bar->image->width, strip_h = bar->image->height;
        // Pages beyond the table are cut off: the strip shows the first ones.
        const int source_w = std::min(w, strip_w);
        ok = paint_dib(bar->image->dc, DibRect{0, 0, strip_w, strip_h}, dib,
                       DibRect{0, 0, source_w, h}) > 0;
    }
    platform::mem_free(dib);
    return ok;
}

// The frame picture over every cell.
void lay_frame(const std::string& path, FloatBar* bar)
{
    const int c = bar->button_pitch;
    OffscreenBitmap* frame = dib_load_bmp_file(nullptr, path.c_str());
    if (frame == nullptr) return;
    // The frame must cover a cell and the closing line that the next cell shares. With a smaller
    // or missing frame picture the strip stays as it is.
    if (frame->width < c + 1 || frame->height < c + 1 || frame->dc == nullptr || bar->image == nullptr) {
        offscreen_free(frame);
        return;
    }
    platform::DeviceContext* f = frame->dc;
    OffscreenBitmap* mask = offscreen_create(nullptr, c + 1, c + 1, 0, OFFSCREEN_SAME_SIZE);
    if (mask == nullptr) {
        offscreen_free(frame);
        return;
    }
    // The inside of the frame is blackened and the same area of the mask made white. For a cell of
    // 19 that is 2 to 17, the 16 pixels of the small icon.
    for (int y = 2; y < c - 1; ++y)
        for (int x = 2; x < c - 1; ++x) {
            f->set_pixel(x, y, 0);
            mask->dc->set_pixel(x, y, 0xFFFFFF);
        }
    // The left and top lines are copied to the right and bottom ones, because neighbouring cells
    // are painted over each other on that line and have to agree there. The column goes first, so
    // that the bottom right corner ends up as a copy of the top left one.
    for (int y = 0; y <= c; ++y) f->set_pixel(c, y, f->get_pixel(0, y));
    for (int x = 0; x <= c; ++x) f->set_pixel(x, c, f->get_pixel(x, 0));
    for (int page = 0; page < bar->page_count; ++page)
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 4; ++column) {
                const int x = page * bar->page_width + column * c;
                const int y = row * c;
                // AND with the mask keeps the icon and clears the border to black; OR then puts
                // the frame into the black part. The other way round the mask would wipe out the
                // frame again.
                bar->image->dc->bit_blt(x, y, c + 1, c + 1, mask->dc, 0, 0, platform::BLT_SRCAND);
                bar->image->dc->bit_blt(x, y, c + 1, c + 1, f, 0, 0, platform::BLT_SRCPAINT);
            }
    offscreen_free(mask);
    offscreen_free(frame);
}

}  // namespace

int popup_pages_load(const char* stem)
{
    Xval* x = host_xval();
    if (x == nullptr || stem == nullptr) return 0;
    xval_set_text(x->button_page_name, stem);
    // Pages the user saved (the per-user copy) come before the shipped ones;
    // the frame picture is always the shipped one.
    const std::string s = icon_pages_load_stem(stem);
    const std::string shipped = stem;
    // Changes made from here on stay even when the page picture turns out to be unreadable.
    if (FloatBar* panel = x->panel_bar) {
        host_resize_panel(panel, 32, 32, 1);
        panel->mask_black = offscreen_free(panel->mask_black);
        panel->mask_white = offscreen_free(panel->mask_white);
    }
    if (FloatBar* sheet = x->infosheet_bar)
        host_resize_panel(sheet, 14 * x->txm_char_width[2], 8 * x->txm_hdist[2], 1);
    FloatBar* popup = x->popup_bar;
    // Leaves before the button table is touched, so without a usable picture the old buttons stay
    // in place.
    if (popup == nullptr || !popup_strip_load(s + ".BMP", popup)) return 0;
    lay_frame(shipped + "f.BMP", popup);

    // Each button is freed and its entry set to null, also past the new count, so that loading
    // fewer pages leaves no old buttons behind.
    for (IconButton*& b : x->icon_buttons) b = (icon_button_free(b), nullptr);
    const int in_use = std::min(popup->button_count, XVAL_ICON_BUTTONS);
    // Each entry in use gets a button before the list is read. A missing or short list therefore
    // gives reset buttons, not null entries, and its result needs no test.
    for (int i = 0; i < in_use; ++i) x->icon_buttons[i] = icon_button_reset(nullptr);
    icon_list_read((s + ".CTL").c_str(), x->icon_buttons, in_use);

    char flags[256];
    // The default turns on the pages when the setting is missing.
    const std::string ones(32, '1');
    host_ini_read_string("POPUP_PAGE_ON_OFF", flags, sizeof flags, x->host_ini_path, "CONFIG", ones.c_str());
    const size_t n = std::strlen(flags);
    // Only a 0 turns a page off, and a page past the end of the text is on: with "10" and three
    // pages the flags become 1, 0, 1.
    for (int k = 0; k < popup->page_count && k < FLOAT_BAR_PAGES; ++k)
        popup->page_enabled[k] = static_cast<size_t>(k) < n && flags[k] == '0' ? 0 : 1;
    // The current page is kept if it still exists and is on; otherwise the first page that is on
    // takes its place.
    if (popup->page < 0 || popup->page >= popup->page_count || popup->page_enabled[popup->page] != 1) {
        for (int k = 0; k < popup->page_count; ++k)
            if (popup->page_enabled[k] == 1) {
                popup->page = k;
                break;
            }
    }

    if (x->snap_bar != nullptr) {
        // The thirteen small cells are cut from the pop-up strip by command, so this has to come
        // after both the strip and the button list are loaded.
        host_resize_panel(x->snap_bar, 20, 20, 13);
        snapbar_build_pages();
    }
    const std::string cursors = std::string(x->system_folder) + "Gpatt.BMP";
    // The result is that of the cursor picture: it can be 0 although the pages and buttons have
    // been loaded.
    return floatbar_load_picture_strip(cursors.c_str(), cursor_picture_bar(), 1.0);
}

FloatBar* cursor_picture_bar()
{
    Xval* x = host_xval();
    return x != nullptr ? x->spare_float_bar : nullptr;
}

int floatbar_load_picture_strip(const char* path, FloatBar* bar, double ratio)
{
    if (path == nullptr || bar == nullptr) return 0;
    platform::MemHandle dib = read_dib_path(path);
    if (dib == nullptr) return 0;
    const void* p = platform::mem_lock(dib);
    const int w = p != nullptr ? dib_width(p) : 0;
    const int h = p != nullptr ? dib_height(p) : 0;
    platform::mem_unlock(dib);
    // The ratio is page width to height. With 1.0 the pages are square, so a picture 320 by 32
    // holds ten of them.
    const int page_width = host_round_nearest(h * ratio);
    // A picture without height gives no page at all (and nothing to divide by).
    if (w <= 0 || h <= 0 || page_width <= 0 || w / page_width <= 0) {
        platform::mem_free(dib);
        return 0;
    }
    host_resize_panel(bar, page_width, h, w / page_width);
    bool ok = bar->image != nullptr && bar->image->dc != nullptr &&
              paint_dib(bar->image->dc, DibRect{0, 0, bar->image->width, bar->image->height}, dib,
                        DibRect{0, 0, w, h}) > 0;
    platform::mem_free(dib);
    return ok ? 1 : 0;
}

void snapbar_build_pages()
{
    Xval* x = host_xval();
    if (x == nullptr || x->snap_bar == nullptr || x->popup_bar == nullptr) return;
    FloatBar* snap = x->snap_bar;
    FloatBar* popup = x->popup_bar;
    if (snap->image == nullptr || popup->image == nullptr) return;
    for (int m = 0; m < 13 && m < x->snap_bar_count; ++m) {
        char code[16];
        std::snprintf(code, sizeof code, "C%d", x->snap_bar_commands[m]);
        const int index = icon_button_by_command(code);
        // Passes over commands with no button (-1) and also button 0; their cells keep what the
        // strip held.
        if (index <= 0) continue;
        int cx = 0, cy = 0;
        cell_corner(index, popup, cx, cy);
        // The 20 by 20 pixels are copied without scaling, starting at the corner of the cell with
        // its frame.
        snap->image->dc->bit_blt(m * 20, 0, 20, 20, popup->image->dc, cx, cy, platform::BLT_SRCCOPY);
    }
}

OffscreenBitmap* page_digit_strip_build(OffscreenBitmap* bitmap)
{
    Xval* x = host_xval();
    if (x == nullptr || x->popup_bar == nullptr) return bitmap;
    FloatBar* popup = x->popup_bar;
    // At least 1, so that the bitmap has a size even before any pages are loaded.
    const int s = std::max(popup->button_image_size, 1);
    // The white fill is what remains in a cell whose command has no button.
    bitmap = offscreen_create(bitmap, 16 * s, s, 0xFFFFFF, OFFSCREEN_SAME_SIZE);
    if (bitmap == nullptr || popup->image == nullptr) return bitmap;
    for (int k = 0; k < 16; ++k) {
        char code[16];
        // Cell k takes the icon of command C135 + k, so page 0 shows C135 and page 15 shows C150.
        std::snprintf(code, sizeof code, "C%d", 135 + k);
        const int index = icon_button_by_command(code);
        if (index <= 0) continue;
        int cx = 0, cy = 0;
        cell_corner(index, popup, cx, cy);
        // The offset of 2 skips the frame laid by lay_frame, so only the icon itself is copied.
        bitmap->dc->bit_blt(k * s, 0, s, s, popup->image->dc, cx + 2, cy + 2, platform::BLT_SRCCOPY);
    }
    return bitmap;
}

void popup_page_pictures_build()
{
    Xval* x = host_xval();
    if (x == nullptr || x->popup_bar == nullptr) return;
    // Has to run again after the buttons or the strip have changed, since the digits are copies;
    // pages_changed is cleared below to record that.
    g_digit_strip = page_digit_strip_build(g_digit_strip);
    g_page_scratch = offscreen_create(g_page_scratch, std::max(x->popup_bar->page_width, 1),
                                      std::max(x->popup_bar->page_height, 1), 0, OFFSCREEN_SAME_SIZE);
    x->popup_bar->pages_changed = 0;
}

void popup_page_pictures_free()
{
    g_digit_strip = offscreen_free(g_digit_strip);
    g_page_scratch = offscreen_free(g_page_scratch);
}

// ---- bars on the screen ----

void floatbar_draw(int n, int save)
{
    Xval* x = host_xval();
    FloatBar* bar = bar_of(n);
    if (x == nullptr || bar == nullptr || bar->image == nullptr) return;
    // A stopped bar also loses its shown mark, so floatbar_show_at won't bring it back after
    // uncovering it.
    if (bar->flags & FLOAT_BAR_STOP_SHOW) {
        bar->shown = 0;
        return;
    }
    HostDC view = surface_dc();
    bar->on_screen = 1;
    // Keeps the view beneath the bar for floatbar_hide, and must happen before the bar is painted.
    // Pass save = 1 only while the bar is off the view, or its own picture would be kept as the
    // background.
    if (save == 1 && bar->screen != nullptr && view != nullptr)
        bar->screen->dc->bit_blt(0, 0, bar->width, bar->height, as_dc(view), bar->x, bar->y,
                                 platform::BLT_SRCCOPY);
    if (view == nullptr) return;
    switch (n) {
    case 2:
        icon_pages_blit(view, bar->x, bar->y, bar->width, bar->height, bar->image_dc, bar->page * bar->page_width, 0,
             bar->page_width, bar->page_height);
        break;
    case 3: {
        Xproc* t = host_xproc();
        // Bars 3 and 5 are painted by hooks; the row -1 is passed to the panel's hook in place of
        // a single row.
        if (t != nullptr && t->panel_refresh_row != nullptr) t->panel_refresh_row(-1);
        break;
    }
    case 5:
        if (host_neighbours().infosheet_draw != nullptr) host_neighbours().infosheet_draw(1);
        break;
    case 4: {
        // The scratch bitmap is made again only when the page size has changed since the last
        // drawing.
        if (g_page_scratch == nullptr || g_page_scratch->width != bar->page_width ||
            g_page_scratch->height != bar->page_height)
            g_page_scratch = offscreen_create(g_page_scratch, std::max(bar->page_width, 1),
                                              std::max(bar->page_height, 1), 0, OFFSCREEN_SAME_SIZE);
        if (g_page_scratch == nullptr) return;
        HostDC scratch = g_page_scratch->dc;
        as_dc(scratch)->bit_blt(0, 0, bar->page_width, bar->page_height, as_dc(bar->image_dc),
                                bar->page * bar->page_width, 0, platform::BLT_SRCCOPY);
        // The page number is shown only with this setting at 1. It replaces the icon of the first
        // button on the page that has kind 0 and the command C1.
        if (host_round_nearest(x->setbl[13]) == 1) {
            const int first = bar->page * ICON_PAGE_BUTTONS;
            for (int i = first; i < first + ICON_PAGE_BUTTONS && i < icon_buttons_in_use(); ++i) {
                const IconButton* b = x->icon_buttons[i];
                if (b == nullptr || b->kind != 0 || host_compare_nocase(icon_pages_text_of(b->name), "C1") != 0) continue;
                int cx = 0, cy = 0, page = 0, column = 0, row = 0;
                icon_index_split(i, &page, &column, &row);
                // The place is counted within the page, without the page offset of cell_corner,
                // because the scratch holds just this one page.
                cx = column * bar->button_pitch + 2;
                cy = row * bar->button_pitch + 2;
                const int s = bar->button_image_size;
                // Page 15, the sixteenth, is the last with a cell in the digit strip; page 16 gets
                // the number 17 written as text.
                if (bar->page > 15)
                    draw_page_number(scratch, cx, cy, s, bar->page + 1);
                else if (g_digit_strip != nullptr)
                    as_dc(scratch)->bit_blt(cx, cy, s, s, g_digit_strip->dc, bar->page * s, 0,
                                            platform::BLT_SRCCOPY);
                break;
            }
        }
        const int page_w = static_cast<int>(bar->page_width * x->panel_zoom);
        icon_pages_blit(view, bar->x, bar->y, page_w, bar->height, scratch, 0, 0, bar->page_width, bar->page_height);
        if (bar->extend_on == 1 && bar->page_count > 0) {
            // The extension shows the first extend_size columns of another page: 2 columns at a
            // pitch of 19 are 39 pixels, never more than a page.
            const int e = std::min(bar->extend_size * bar->button_pitch + 1, bar->page_width);
            const int page = std::clamp(bar->extend_show_page, 0, bar->page_count - 1);
            // The scratch can be used again, since the main page has already been copied to the
            // view.
            as_dc(scratch)->bit_blt(0, 0, e, bar->page_height, as_dc(bar->image_dc), page * bar->page_width, 0,
                                    platform::BLT_SRCCOPY);
            icon_pages_blit(view, bar->x + page_w + 1, bar->y, static_cast<int>(e * x->panel_zoom), bar->height, scratch, 0,
                 0, e, bar->page_height);
        }
        break;
    }
    default: break;
    }
}

void floatbar_hide(int n)
{
    FloatBar* bar = bar_of(n);
    // The saved background is put back only for a bar that is on the view; a second call would
    // paint an outdated copy over it. shown stays as it is, which lets floatbar_show_at tell a bar
    // hidden for a moment from a closed one.
    if (bar == nullptr || bar->on_screen != 1) return;
    HostDC view = surface_dc();
    if (view != nullptr && bar->screen != nullptr)
        as_dc(view)->bit_blt(bar->x, bar->y, bar->width, bar->height, bar->screen->dc, 0, 0,
                             platform::BLT_SRCCOPY);
    bar->on_screen = 0;
    view_flush_rect(bar->x, bar->y, bar->x + bar->width, bar->y + bar->height);
}

bool floatbar_overlaps(const FloatBar* a, const FloatBar* b)
{
    if (a == nullptr || b == nullptr) return false;
    // Bars that only touch count as overlapping: one ending at 100 and one starting at 100 do.
    return a->x <= b->x + b->width && b->x <= a->x + a->width && a->y <= b->y + b->height &&
           b->y <= a->y + a->height;
}

void floatbar_mark_covering(int n)
{
    FloatBar* self = bar_of(n);
    if (self == nullptr) return;
    // Earlier marks are not cleared here. floatbar_show_at clears them once and then calls this
    // for the old and the new place, which adds up the bars of both.
    self->covering_mark = 1;
    // Goes from the bar towards the top, position 0. A bar over a marked bar is marked too, even
    // if it doesn't touch bar n, because its saved background contains the bar below it. By the
    // time a position is reached its mark is final, as only lower bars can set it.
    for (int p = position_of(n); p >= 0; --p) {
        const int b = bar_at_position(p);
        FloatBar* lower = bar_of(b);
        if (lower == nullptr || lower->covering_mark != 1) continue;
        if (lower != self && lower->on_screen != 1) continue;
        for (int q = p - 1; q >= 0; --q) {
            FloatBar* upper = bar_of(bar_at_position(q));
            if (upper == nullptr || upper == self || upper->on_screen != 1 || upper->covering_mark == 1) continue;
            if (floatbar_overlaps(lower, upper)) upper->covering_mark = 1;
        }
    }
}

void floatbar_show_at(int n, int x, int y, int mode)
{
    FloatBar* bar = bar_of(n);
    Xval* xv = host_xval();
    // Mode 1 moves the bar to x, y and shows it, mode 0 paints it again where it is, and other
    // values take it off the view.
    if (bar == nullptr || xv == nullptr || (bar->flags & FLOAT_BAR_STOP_SHOW)) return;
    if (bar->flags & FLOAT_BAR_FIXED_PLACE) {
        x = bar->x;
        y = bar->y;
    }
    // The place is settled before the marks are made, as they depend on where the bar will really
    // lie.
    floatbar_clamp_to_view(bar, &x, &y, view_width(), view_height());
    const bool tracker = xv->modifier_refresh == 1;
    if (tracker) {
        // The pointer hook runs here with the flag at 0 and once more at the end with it back at
        // 1. A return between the two would leave the flag off.
        xv->modifier_refresh = 0;
        tracker_call();
    }
    bar->shown = 1;
    for (int k = 0; k < 8; ++k)
        if (FloatBar* b = bar_of(k)) b->covering_mark = 0;
    floatbar_mark_covering(n);
    if (mode == 1) {
        const int old_x = bar->x, old_y = bar->y;
        // The new place is set just for the marking and then taken back, because floatbar_hide
        // below needs the old one to restore the right part of the view.
        bar->x = x;
        bar->y = y;
        floatbar_mark_covering(n);
        bar->x = old_x;
        bar->y = old_y;
    }
    const int own = position_of(n);
    // The covering bars come off from the top down, so each puts back a background that is still
    // right.
    for (int p = 0; p < own; ++p) {
        const int b = bar_at_position(p);
        FloatBar* upper = bar_of(b);
        if (upper != nullptr && upper != bar && upper->covering_mark == 1) floatbar_hide(b);
    }
    if (mode == 1) {
        // The order matters: restore the view at the old place, change the place, then save and
        // paint at the new one.
        floatbar_hide(n);
        bar->x = x;
        bar->y = y;
        floatbar_draw(n, 1);
    } else if (mode == 0) {
        // The bar is already on the view, so the background saved earlier stays in force.
        floatbar_draw(n, 0);
    } else {
        floatbar_hide(n);
    }
    // The bars return from the lowest to the topmost, each saving a background that already holds
    // the bars below it.
    for (int p = own - 1; p >= 0; --p) {
        const int b = bar_at_position(p);
        FloatBar* upper = bar_of(b);
        if (upper != nullptr && upper != bar && upper->covering_mark == 1 && upper->shown == 1)
            floatbar_draw(b, 1);
    }
    if (bar->on_screen == 1) view_flush_rect(bar->x, bar->y, bar->x + bar->width, bar->y + bar->height);
    redraw_widgets();
    refresh_title();
    if (tracker) {
        xv->modifier_refresh = 1;
        tracker_call();
    }
}

int floatbar_show_by_window(FloatBar* bar, int x, int y, int mode)
{
    const int n = bar_number(bar);
    // Bars 2 to 5 can be shown this way; an unknown bar has the number -1 and is turned away as
    // well.
    if (n < 2 || n > 5) return 0;
    floatbar_show_at(n, x, y, mode);
    return 1;
}

int floatbar_set_page(int n, int page)
{
    FloatBar* bar = bar_of(n);
    if (bar == nullptr) return 0;
    if (bar->page_count <= 0) {
        bar->page = 0;
        return 0;
    }
    // Running over either end wraps: with 5 pages, 5 becomes 0 and -1 becomes 4. Whether the page
    // is turned on is not asked here; floatbar_cycle_page does that.
    if (page >= bar->page_count) page = 0;
    if (page < 0) page = bar->page_count - 1;
    bar->page = page;
    if (bar->shown == 1) floatbar_show_at(n, bar->x, bar->y, 0);
    return page;
}

int floatbar_cycle_page(int n, int direction)
{
    FloatBar* bar = bar_of(n);
    if (bar == nullptr || bar->page_count <= 0) return 0;
    // Direction 1 goes forward and 2 back, with Shift swapping them. Other values start the search
    // at the current page itself.
    int step = direction == 1 ? 1 : direction == 2 ? -1 : 0;
    if (platform::key_is_down(platform::VKEY_SHIFT)) step = -step;
    int page = bar->page;
    const int count = std::min(bar->page_count, FLOAT_BAR_PAGES);
    int candidate = page + step;
    for (int i = 0; i < count; ++i) {
        // The remainder of a negative number is negative in C++, so count is added before the
        // second one: with 5 pages -1 becomes 4.
        candidate = ((candidate % count) + count) % count;
        if (bar->page_enabled[candidate] == 1) {
            page = candidate;
            break;
        }
        // With no direction the search still has to move on, and goes forward. After count tries
        // without a page that is on, the current page stays.
        candidate += step != 0 ? step : 1;
    }
    return floatbar_set_page(n, page);
}

int floatbar_blit_page(HostDC dc, int x, int y, int w, int h, int n, int page, int sx, int sy, int sw, int sh)
{
    FloatBar* bar = bar_of(n);
    if (bar == nullptr || bar->image == nullptr || dc == nullptr) return 0;
    // A negative source offset means 0, and a negative size means the whole page.
    if (sx < 0) sx = 0;
    if (sy < 0) sy = 0;
    if (sw < 0) sw = bar->page_width;
    if (sh < 0) sh = bar->page_height;
    icon_pages_blit(dc, x, y, w, h, bar->image_dc, page * bar->page_width + sx, sy, sw, sh);
    return 1;
}

void floatbar_keep_on_resize(int n, int width, int height)
{
    FloatBar* bar = bar_of(n);
    if (bar == nullptr) return;
    if (n == 2 || n == 4 || n == 5) {
        if (bar->image == nullptr) return;
        // The old size is read from the view, so this must be called before the view takes on its
        // new size.
        const int old_w = view_width(), old_h = view_height();
        // A bar with its centre in the right half moves along with the right edge: x = 700 in a
        // view 800 wide with width = 999 becomes 900. Bars in the left half keep their x, and the
        // same goes for top and bottom.
        if (bar->x + bar->width / 2 > old_w / 2) bar->x = bar->x + width - (old_w - 1);
        if (bar->y + bar->height / 2 > old_h / 2) bar->y = bar->y + height - (old_h - 1);
    }
    floatbar_clamp_to_view(bar, &bar->x, &bar->y, width, height);
}

int floatbar_clamp_to_view(FloatBar* bar, int* x, int* y, int width, int height)
{
    const Xval* xv = host_xval();
    if (bar == nullptr || x == nullptr || y == nullptr || xv == nullptr) return 0;
    // The side margin, also kept free at the right. The lower limits are applied last, so in a
    // view too small for the bar the left and top edges win. The result is 1 whether or not the
    // place changed.
    const int s = g_cursor_confined ? 0 : xv->txm_char_width[2];
    *x = std::min(*x, width - (bar->width + s));
    *y = std::min(*y, height - (bar->height + xv->txm_hdist[1]));
    *x = std::max(*x, s);
    *y = std::max(*y, xv->txm_hdist[0]);
    return 1;
}

int screen_rect_clamp_to_view(int* x, int* y, int w, int h)
{
    FloatBar box{};
    box.width = w;
    box.height = h;
    return floatbar_clamp_to_view(&box, x, y, view_width(), view_height());
}

void icon_pages_set_cursor_confined(bool confined) { g_cursor_confined = confined; }

// ---- finding buttons ----

int icon_buttons_in_use()
{
    const Xval* x = host_xval();
    if (x == nullptr || x->popup_bar == nullptr) return 0;
    // Held to the size of the table, so that loops up to this count can index icon_buttons
    // directly.
    return std::clamp(x->popup_bar->button_count, 0, XVAL_ICON_BUTTONS);
}

int icon_button_by_command(const char* text)
{
    const Xval* x = host_xval();
    if (x == nullptr || text == nullptr) return -1;
    const int n = icon_buttons_in_use();
    for (int i = 0; i < n; ++i) {
        const IconButton* b = x->icon_buttons[i];
        // The first match wins if several buttons carry the same command.
        if (b != nullptr && host_compare_nocase(icon_pages_text_of(b->name), text) == 0) return i;
    }
    return -1;
}

int find_icon_button(const char* text)
{
    const Xval* x = host_xval();
    if (x == nullptr || text == nullptr) return -1;
    // The search is limited to one DLL only when both its folder and its file are set.
    const bool filter = x->find_dll_folder[0] != '\0' && x->find_dll_file[0] != '\0';
    const int n = icon_buttons_in_use();
    int found = -1;
    // The break below leaves only the inner loop, so a match in a later key slot replaces an
    // earlier one: text in slot 0 of button 3 and in slot 2 of button 9 gives 9. Within one slot
    // the lowest button wins.
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < n; ++i) {
            const IconButton* b = x->icon_buttons[i];
            if (b == nullptr || icon_pages_text_of(b->name)[0] == '\0' || icon_pages_text_of(b->keys[k])[0] == '\0') continue;
            if (host_compare_nocase(b->keys[k], text) != 0) continue;
            if (filter && (host_compare_nocase(icon_pages_text_of(b->dll_folder), x->find_dll_folder) != 0 ||
                           host_compare_nocase(icon_pages_text_of(b->dll_file), x->find_dll_file) != 0))
                continue;
            found = i;
            break;
        }
    }
    return found;
}

void icon_index_split(int index, int* page, int* column, int* row)
{
    // Buttons run along the rows, four to a row: the eighth on a page, number 7, is in column 3 of
    // row 1. Null is accepted for results that aren't wanted.
    const int in_page = index % ICON_PAGE_BUTTONS;
    if (page != nullptr) *page = index / ICON_PAGE_BUTTONS;
    if (column != nullptr) *column = in_page % 4;
    if (row != nullptr) *row = in_page / 4;
}
