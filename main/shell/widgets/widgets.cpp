/*
 * Keeps the widgets in one array in creation order, draws them on the view or panel bitmap, and
 * routes clicks to them. The array is static here, but its count lives in the host state, so the
 * two must change together. Drawing builds the picture in a shared scratch bitmap and copies it
 * over in one step; erasing puts back the saved pixels or the background colour. The array owns
 * its widgets, and unlinking one frees it. Hiding and redrawing work as a pair through a mark on
 * the widget.
 */
#include "main/shell/widgets/widgets.h"

#include <algorithm>
#include <cstring>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/view/dc_fill.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/host/view/view_surface.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/surface/double_buffer.h"
#include "main/shell/widgets/widget_lists.h"
#include "main/shell/widgets/widget_text_fields.h"
#include "platform/text/cp932.h"

namespace {

Widget** g_list = nullptr;
OffscreenBitmap* g_scratch = nullptr;

// Returns a reference, so callers change the count in place. Without a host state it refers to a
// static stand-by counter that starts at 0.
int& count_ref()
{
    static int none = 0;
    Xval* x = host_xval();
    return x != nullptr ? x->widget_count : none;
}

// The array is made on first use, so it can be used again after widgets_free has released it.
Widget** list()
{
    if (g_list == nullptr) g_list = new Widget*[WIDGET_CAPACITY]();
    return g_list;
}

FloatBar* widgets_panel_bar()
{
    const Xval* x = host_xval();
    return x != nullptr ? x->panel_bar : nullptr;
}

platform::DeviceContext* widgets_view_dc()
{
    const Xval* x = host_xval();
    return x != nullptr && x->view_bitmap != nullptr ? x->view_bitmap->dc : nullptr;
}

// The surface a widget is drawn on (the view or the panel bitmap); null
// when it cannot be drawn now.
platform::DeviceContext* target_dc(const Widget* w)
{
    // Widgets with anchor mode 2 are drawn into the panel's own bitmap, which needs the panel to
    // be shown; the other modes use the view bitmap.
    if (w->anchor_mode == 2) {
        FloatBar* bar = widgets_panel_bar();
        if (bar == nullptr || bar->shown == 0 || bar->image == nullptr) return nullptr;
        return bar->image->dc;
    }
    return widgets_view_dc();
}

// Releases the widget and what it owns but leaves the array alone; the caller must take the
// pointer out or reset the count.
void free_widget(Widget* w)
{
    offscreen_free(w->picture);
    offscreen_free(w->list_area);
    offscreen_free(w->saved_screen);
    host_string_free(w->caption);
    if (w->entries != nullptr) {
        for (int i = 0; i < w->entry_count; ++i) host_string_free(w->entries[i]);
        delete[] w->entries;
    }
    host_string_free(w->chosen_text);
    delete w;
}

// Draws a filled arrow inside the box after the insets: 1 points right, 2 left, 3 down and other
// values up. For a box at 0 that is 24 wide with inset 3, the sides are 3 and 20 and the middle is
// 11.
void triangle(platform::DeviceContext* dc, int x, int y, int w, int h, int ix, int iy, int dir,
              int fill, int light)
{
    const int l = x + ix, r = x + w - 1 - ix, t = y + iy, b = y + h - 1 - iy;
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    platform::Point p[3];
    switch (dir) {
    case 1: p[0] = {l, t}; p[1] = {r, cy}; p[2] = {l, b}; break;
    case 2: p[0] = {r, t}; p[1] = {l, cy}; p[2] = {r, b}; break;
    case 3: p[0] = {l, t}; p[1] = {r, t}; p[2] = {cx, b}; break;
    default: p[0] = {l, b}; p[1] = {cx, t}; p[2] = {r, b}; break;
    }
    platform::Brush* brush = platform::create_solid_brush(static_cast<platform::ColorRef>(fill));
    // The pen has the fill colour, so the outline does not show; the light colour then goes on the
    // side from the first to the second point.
    platform::Pen* pen = platform::create_pen(0, 1, static_cast<platform::ColorRef>(fill));
    platform::Brush* old_brush = dc->select_brush(brush);
    platform::Pen* old_pen = dc->select_pen(pen);
    dc->polygon(p, 3);
    platform::Pen* edge = platform::create_pen(0, 1, static_cast<platform::ColorRef>(light));
    dc->select_pen(edge);
    dc->move_to(p[0].x, p[0].y);
    dc->line_to(p[1].x, p[1].y);
    // The old pen and brush go back into the context before the new ones are deleted, because a
    // GDI object must not be deleted while it is selected.
    dc->select_pen(old_pen);
    dc->select_brush(old_brush);
    platform::delete_object(edge);
    platform::delete_object(pen);
    platform::delete_object(brush);
}

// Draws the up button, track and down button straight into the body, and the rows into the list's
// own bitmap, whose edge cuts off text that runs too wide. That bitmap is then copied to the left
// part of the body.
void draw_list(Widget* w, platform::DeviceContext* body)
{
    const int rh = panel_row_height();
    const int sl = w->scroll_left, sw = w->width - sl;
    draw_cell_look(body, sl, w->up_top, sw, w->up_bottom - w->up_top + 1, 1, w->light_color,
                   w->face_color, w->shadow_color);
    triangle(body, sl, w->up_top, sw, w->up_bottom - w->up_top + 1, sw / 8, rh / 8, 4,
             w->selected_face_color, w->light_color);
    const int th = w->track_bottom - w->track_top + 1;
    draw_cell_look(body, sl, w->track_top, sw, th, 1, w->light_color, w->face_color, w->shadow_color);
    const int inset = std::max(rh / 8, 1);
    draw_cell_look(body, sl + inset, w->track_top + inset, sw - 2 * inset, th - 2 * inset, -1,
                   w->light_color, w->face_color, w->shadow_color);
    draw_cell_look(body, sl, w->down_top, sw, w->down_bottom - w->down_top + 1, 1, w->light_color,
                   w->face_color, w->shadow_color);
    triangle(body, sl, w->down_top, sw, w->down_bottom - w->down_top + 1, sw / 8, rh / 8, 3,
             w->selected_face_color, w->light_color);
    w->list_area = offscreen_create(w->list_area, std::max(sl, 1), std::max(w->height, 1),
                                    OFFSCREEN_NO_CLEAR, OFFSCREEN_SAME_SIZE);
    if (w->list_area == nullptr) return;
    platform::DeviceContext* area = w->list_area->dc;
    draw_cell_look(area, 0, 0, sl, w->height, -1, w->light_color, w->face_color, w->shadow_color);
    // Scrolling down in a list shorter than its window can leave a negative position, see
    // widget_handle_click; it is put back to 0 before it is used as an index.
    if (w->list_position < 0) w->list_position = 0;
    const int text_h = std::max(w->text_height, 1);
    const int rows = host_round_nearest(static_cast<double>(w->height - 2) / text_h);
    for (int k = 0; k < rows; ++k) {
        const int i = w->list_position + k;
        if (i >= w->entry_count) break;
        const char* e = w->entries[i] != nullptr ? w->entries[i] : "";
        const int y = 2 + k * text_h;
        int color = w->text_color;
        if (i == w->selection) {
            dc_fill_rect(area, 2, y, sl - 2, y + text_h, static_cast<platform::ColorRef>(w->selected_face_color));
            color = w->selected_text_color;
        }
        panel_text_out(area, 2, y, e, static_cast<int>(std::strlen(e)), color, text_h);
    }
    body->bit_blt(0, 0, sl, w->height, area, 0, 0, platform::BLT_SRCCOPY);
}

}  // namespace

// Forgets the widgets without freeing them, so a list still in use must go through
// widgets_free_all first.
void widgets_reset()
{
    Widget** l = list();
    std::fill(l, l + WIDGET_CAPACITY, nullptr);
    count_ref() = 0;
}

void widgets_free()
{
    if (g_list == nullptr) return;
    int& n = count_ref();
    for (int i = 0; i < n; ++i) free_widget(g_list[i]);
    n = 0;
    delete[] g_list;
    g_list = nullptr;
    g_scratch = offscreen_free(g_scratch);
}

int widget_list_count() { return count_ref(); }

Widget* widget_at_index(int i) { return i >= 0 && i < count_ref() ? list()[i] : nullptr; }

// Gives the place used for clicks and for drawing on the view. Mode 0 adds the button control
// origin, mode 2 the panel's corner, and other modes take left and top as they are. Without a host
// state no offset is added.
void widget_origin(const Widget* w, int* x, int* y)
{
    const Xval* xv = host_xval();
    int ox = 0, oy = 0;
    if (w->anchor_mode == 0 && xv != nullptr) {
        ox = xv->button_control_x0;
        oy = xv->button_control_y0;
    } else if (w->anchor_mode == 2 && xv != nullptr) {
        ox = xv->panel_rect[0];
        oy = xv->panel_rect[1];
    }
    *x = ox + w->left;
    *y = oy + w->top;
}

void widget_set_caption(Widget* w, const char* text)
{
    if (w == nullptr) return;
    w->caption = host_string_assign(w->caption, text != nullptr ? text : "", nullptr, 0);
}

// Makes a widget and appends it to the list without drawing it. The old widget is unlinked first,
// which frees it and its slot, so replacing a listed widget works even when the list is full. Null
// comes back when there is no room. A face colour of -1 takes the panel's colour, and a fixed grey
// stands in when there is no panel bar.
Widget* widget_create(Widget* old, double xd, double yd, double wd, double hd, int type, int style,
                      int face_color)
{
    const int x = host_round_nearest(xd), y = host_round_nearest(yd);
    const int width = host_round_nearest(wd), height = host_round_nearest(hd);
    if (old != nullptr) widget_unlink(old);
    int& n = count_ref();
    if (n >= WIDGET_CAPACITY) return nullptr;
    const Xval* xv = host_xval();
    const FloatBar* bar = widgets_panel_bar();
    auto* w = new Widget();
    list()[n++] = w;
    w->left = x;
    w->top = y;
    w->width = width;
    w->height = height;
    // Right and bottom are the last pixels inside: x 10 with width 200 gives 209.
    w->right = x + width - 1;
    w->bottom = y + height - 1;
    w->type = type;
    w->style = style;
    w->arrow_inset_x = width / 8;
    w->arrow_inset_y = height / 8;
    const int panel_face = bar != nullptr ? bar->submenu_big : 0xC0C0C0;
    w->face_color = face_color == -1 ? panel_face : face_color;
    w->light_color = bar != nullptr ? bar->submenu_big_light : 0xFFFFFF;
    w->shadow_color = bar != nullptr ? bar->submenu_big_shadow : 0x808080;
    w->text_color = xv != nullptr ? xv->txm_color[2] : 0xFFFFFF;
    w->selected_text_color = xv != nullptr ? xv->SEL_TEXT_COLOR : 0;
    w->selected_face_color = bar != nullptr ? bar->submenu_small : 0xFFFFFF;
    w->caption = host_string_assign(nullptr, "", nullptr, 0);
    w->text_height = height - 2;
    w->shown = 1;
    w->selection = -1;
    if (type == 7) {
        const int rh = panel_row_height();
        // A list ignores the style and face colour passed in, and its text height follows the
        // panel row and not the widget's height.
        w->style = -1;
        w->face_color = panel_face;
        w->text_height = rh - 2;
        int a = rh, b = height - 2 * rh;
        // With row height 24 and height 90, the up button takes 0 to 24, the track 25 to 66 and
        // the down button 67 to 89. At height 30 two rows do not fit, so the parts share it by
        // thirds: 0 to 10, 11 to 20 and 21 to 29.
        if (b < 0) a = b = height / 3;
        w->scroll_left = width - rh;
        w->scroll_right = width - 1;
        w->up_top = 0;
        w->up_bottom = a;
        w->track_top = a + 1;
        w->track_bottom = a + b;
        w->down_top = a + b + 1;
        w->down_bottom = height - 1;
        w->entry_capacity = 32;
        w->entries = new char*[32]();
        w->list_area = offscreen_create(nullptr, std::max(width - rh, 1), std::max(height, 1), 0,
                                        OFFSCREEN_SAME_SIZE);
    }
    return w;
}

// Fills in the defaults for a button, works out its place in the view and hands over to
// widget_create. Zero or negative sizes mean automatic: one panel row high, and one cell wide for
// each caption byte, so four bytes at 12 pixels make 48.
Widget* widget_create_button(Widget* old, int draw, const char* caption, int x, int y, int width,
                             int height, int face_color, int text_color)
{
    const Xval* xv = host_xval();
    const FloatBar* bar = widgets_panel_bar();
    if (text_color == -1) text_color = xv != nullptr ? xv->txm_color[2] : 0xFFFFFF;
    if (face_color == -1) face_color = bar != nullptr ? bar->submenu_big : 0xC0C0C0;
    if (height <= 0) height = panel_row_height();
    // Captions are kept to 259 bytes, cut on a character boundary.
    std::string text = caption != nullptr ? caption : platform::utf8_to_cp932("終了");
    if (text.size() > 259) {
        size_t used = 0;
        while (used < text.size()) {
            // A two-byte character is kept or dropped whole: 130 of them make 260 bytes, so the
            // cut falls at 258 and not at 259.
            const size_t len =
                host_sjis_byte_class(static_cast<unsigned char>(text[used])) == SJIS_LEAD ? 2 : 1;
            if (used + len > 259) break;
            used += len;
        }
        text.resize(used);
    }
    const int n = static_cast<int>(text.size());
    if (width <= 0) width = n * panel_cell_width();
    const int given_x = x, given_y = y;
    // The value -990000 puts the button against the right edge. Negative positions count back from
    // the far edge: in a view 640 wide, a width of 48 gives x = 640 - 48 - 1 = 591.
    if (x == -990000) x = -width;
    if (x < 0) x = host_view_client_width() + x - 1;
    if (y < 0) y = host_view_client_height() + y - 1;
    Widget* w = widget_create(old, x, y, width, height, 0, 1, face_color);
    if (w == nullptr) return nullptr;
    w->text_color = text_color;
    widget_set_caption(w, text.c_str());
    // The anchor has to be set before drawing, because widget_origin reads the mode. The
    // coordinates are kept as given, including negative ones, and not as worked out above.
    w->anchor_mode = 1;
    w->anchor_x = given_x;
    w->anchor_y = given_y;
    if (draw == 1) widget_draw(w, 1);
    return w;
}

// Returns 1 when drawn, and 0 for a null widget, a negative type, style 99, or when a needed
// bitmap is not there. Mode 1 also saves the pixels underneath; other modes leave an earlier save
// as it is.
int widget_draw(Widget* w, int mode)
{
    if (w == nullptr || w->type < 0 || w->style == 99) return 0;
    platform::DeviceContext* dc = target_dc(w);
    if (dc == nullptr) return 0;
    int ox = 0, oy = 0;
    // The panel bitmap has its own origin, so left and top are used directly; widget_origin would
    // add the panel's corner.
    if (w->anchor_mode == 2) {
        ox = w->left;
        oy = w->top;
    } else {
        widget_origin(w, &ox, &oy);
    }
    w->shown = 1;
    if (mode == 1) {
        // This has to come before the widget is painted. Mode 1 on a widget that is already
        // visible would save its own picture, and erasing would then bring that back.
        w->saved_screen = offscreen_create(w->saved_screen, std::max(w->width, 1),
                                           std::max(w->height, 1), OFFSCREEN_NO_CLEAR,
                                           OFFSCREEN_SAME_SIZE);
        if (w->saved_screen != nullptr)
            w->saved_screen->dc->bit_blt(0, 0, w->width, w->height, dc, ox, oy, platform::BLT_SRCCOPY);
    }
    g_scratch = offscreen_create(g_scratch, std::max(w->width, 1), std::max(w->height, 1),
                                 OFFSCREEN_NO_CLEAR, OFFSCREEN_AT_LEAST);
    if (g_scratch == nullptr) return 0;
    platform::DeviceContext* body = g_scratch->dc;
    draw_cell_look(body, 0, 0, w->width, w->height, w->style, w->light_color, w->face_color,
                   w->shadow_color);
    // The picture goes over the cell and under the arrow, list and caption.
    if (w->picture != nullptr && w->picture->dc != nullptr)
        body->bit_blt(w->picture_x, w->picture_y, w->picture->width, w->picture->height,
                      w->picture->dc, 0, 0, platform::BLT_SRCCOPY);
    switch (w->type) {
    case 1:
    case 2:
    case 3:
    case 4:
        triangle(body, 0, 0, w->width, w->height, w->arrow_inset_x, w->arrow_inset_y, w->type,
                 w->selected_face_color, w->light_color);
        break;
    case 5:
        draw_cell_look(body, w->arrow_inset_x, w->arrow_inset_y, w->width - 2 * w->arrow_inset_x,
                       w->height - 2 * w->arrow_inset_y, -1, w->light_color, w->face_color,
                       w->shadow_color);
        break;
    case 7: draw_list(w, body); break;
    default: break;
    }
    if (w->caption != nullptr && w->caption[0] != '\0')
        panel_text_out(body, 2, 2, w->caption, static_cast<int>(std::strlen(w->caption)),
                       w->text_color, w->text_height);
    dc->bit_blt(ox, oy, w->width, w->height, body, 0, 0, platform::BLT_SRCCOPY);
    // The scratch bitmap is shared by the widgets, so a size limit is asked for here to avoid
    // holding on to a large one after a big widget.
    g_scratch = offscreen_create(g_scratch, 640, 64, OFFSCREEN_NO_CLEAR, OFFSCREEN_AT_MOST);
    if (w->anchor_mode == 2) {
        panel_copy_rect(w->left, w->top, w->width, w->height);
    } else {
        view_flush_rect(ox, oy, ox + w->width, oy + w->height);
    }
    return 1;
}

// Marks the widget hidden before looking for a surface, so it counts as hidden even when 0 is
// returned because there is nothing to draw on.
int widget_erase(Widget* w)
{
    if (w == nullptr || w->type < 0 || w->style == 99) return 0;
    w->shown = 0;
    platform::DeviceContext* dc = target_dc(w);
    if (dc == nullptr) return 0;
    int ox = 0, oy = 0;
    if (w->anchor_mode == 2) {
        ox = w->left;
        oy = w->top;
    } else {
        widget_origin(w, &ox, &oy);
    }
    if (w->saved_screen != nullptr) {
        dc->bit_blt(ox, oy, w->width, w->height, w->saved_screen->dc, 0, 0, platform::BLT_SRCCOPY);
    } else {
        // Without a save from a mode 1 draw, the area is filled with the drawing's background
        // colour, or black when there is no current drawing.
        const ZumenRecord* z = host_current_drawing();
        dc_fill_rect(dc, ox, oy, ox + w->width, oy + w->height,
                     z != nullptr ? z->back_color : 0x000000);
    }
    if (w->anchor_mode == 2) {
        panel_copy_rect(w->left, w->top, w->width, w->height);
    } else {
        view_flush_rect(ox, oy, ox + w->width, oy + w->height);
    }
    return 1;
}

// Frees the widget and returns null when it is in the list; otherwise returns the same pointer
// untouched. The later widgets move down one place, so indexes above it change and the creation
// order stays.
Widget* widget_unlink(Widget* w)
{
    int& n = count_ref();
    Widget** l = list();
    for (int i = 0; i < n; ++i) {
        if (l[i] != w) continue;
        std::copy(l + i + 1, l + n, l + i);
        l[--n] = nullptr;
        free_widget(w);
        return nullptr;
    }
    return w;
}

int widget_destroy(Widget* w)
{
    // Erasing comes first because unlinking frees the widget and its saved pixels.
    widget_erase(w);
    widget_unlink(w);
    return 0;
}

// Empties the list but keeps the array. Nothing is erased, so the pixels of the widgets stay where
// they are.
void widgets_free_all()
{
    int& n = count_ref();
    Widget** l = list();
    for (int i = 0; i < n; ++i) {
        free_widget(l[i]);
        l[i] = nullptr;
    }
    n = 0;
}

void host_draw_all_widgets(int mode)
{
    // Going in creation order puts newer widgets on top, which matches the order in which clicks
    // are tried.
    for (int i = 0; i < count_ref(); ++i) {
        if (list()[i]->shown != 0) widget_draw(list()[i], mode);
    }
}

// Erases the visible widgets and marks them, since erasing clears the shown flag and
// widgets_redraw_marked could not tell them from those hidden earlier. A second call before the
// redraw skips the marked ones.
int widgets_hide_for_redraw()
{
    for (int i = 0; i < count_ref(); ++i) {
        Widget* w = list()[i];
        if (w->shown != 0 && w->redraw_mark == 0 && w->type >= 0) {
            widget_erase(w);
            w->redraw_mark = 1;
        }
    }
    return 1;
}

int widgets_redraw_marked(int mode)
{
    for (int i = 0; i < count_ref(); ++i) {
        Widget* w = list()[i];
        if (w->redraw_mark == 0) continue;
        widget_draw(w, mode);
        w->redraw_mark = 0;
    }
    return 1;
}

Widget* host_find_widget_at(double x, double y, int test_only)
{
    for (int i = count_ref() - 1; i >= 0; --i) {
        Widget* w = list()[i];
        // Unless test_only is 1 the search also carries out the click on the widget it finds.
        if (widget_handle_click(w, x, y, test_only) == 1) return w;
    }
    return nullptr;
}

// Returns 1 when the point hits a visible widget, and 0 otherwise. The point inside the widget is
// stored even for a pure test; beyond that, text fields open their editor, lists scroll or choose,
// and other types just report the hit.
int widget_handle_click(Widget* w, double xd, double yd, int test_only)
{
    const int x = host_round_nearest(xd), y = host_round_nearest(yd);
    if (w == nullptr || w->type < 0 || w->shown == 0) return 0;
    int ox = 0, oy = 0;
    widget_origin(w, &ox, &oy);
    const int rx = x - ox, ry = y - oy;
    if (rx < 0 || rx > w->width || ry < 0 || ry > w->height) return 0;
    w->click_x = rx;
    w->click_y = ry;
    if (test_only == 1) return 1;
    if (w->type == 6) {
        widget_edit_text_field(w, ox, oy);
        // Mode 0 keeps the pixels saved under the widget, which a second save would replace with
        // the widget itself.
        widget_draw(w, 0);
        return 1;
    }
    if (w->type == 7) {
        const Xval* xv = host_xval();
        const int button = xv != nullptr ? xv->input_result : 1;
        w->chosen = 0;
        const int rows = (w->height - 2) / std::max(w->text_height, 1);
        // With 10 entries and 4 rows the limit is 7, so the last entry can move up to the third
        // row. With 2 entries it is -1, which draw_list turns back into 0.
        const int lowest = w->entry_count - rows + 1;
        auto scroll = [&](int by) {
            w->list_position += by;
            if (by < 0 && w->list_position < 0) w->list_position = 0;
            if (by > 0 && w->list_position > lowest) w->list_position = lowest;
        };
        // Button 1 moves by one line on the arrows and down a page on the track; button 2 does the
        // reverse. Without a host state button 1 is assumed.
        if (rx > w->scroll_left) {
            if (ry > w->track_bottom) {
                scroll(button == 1 ? 1 : -1);
            } else if (ry < w->track_top) {
                scroll(button == 2 ? 1 : -1);
            } else {
                scroll(button == 1 ? rows : -rows);
            }
        } else {
            // With 22-pixel rows and position 0, a click at 51 gives (51 - 2) / 22 = 2, the third
            // entry. A row past the last entry leaves the selection as it was and chosen at 0.
            const int index = (ry - 2) / std::max(w->text_height, 1) + w->list_position;
            if (index >= 0 && index < w->entry_count) {
                w->selection = index;
                w->chosen_text = host_string_assign(w->chosen_text, w->entries[index], nullptr, 0);
                w->chosen = 1;
            }
        }
        widget_draw(w, 0);
        return 1;
    }
    return 1;
}
