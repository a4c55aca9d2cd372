/*
 * Paints the icon-page editor in one pass from the editor's working state, a view record and the
 * layout's rectangles. Those rectangles are relative to the widget origin, so the origin is added
 * at the moment of drawing. Small helpers build on each other: solid boxes make edges, and boxes,
 * edges and text make buttons and fields. Page pictures come from the editor's strip, where page n
 * starts at n times the page width. Later calls paint over earlier ones, so backgrounds must come
 * first. The drag figure stands apart and works by inverting pixels.
 */
#include "main/commands/iconpages/icon_editor_drawing.h"

#include <cstdio>
#include <cstring>

#include "main/commands/iconpages/icon_painter.h"
#include "main/host/table/xval.h"
#include "main/host/view/offscreen_bitmap.h"
#include "platform/gfx/device_context.h"
#include "platform/text/cp932.h"

namespace {

constexpr platform::ColorRef kPanel = 0xC0C0C0;
constexpr platform::ColorRef kShadow = 0x7F7F7F;
constexpr platform::ColorRef kLight = 0xFFFFFF;
constexpr platform::ColorRef kText = 0x000000;

using DC = platform::DeviceContext;

// Covers exactly w x h pixels whatever pen and brush the caller had selected; both are put back
// afterwards.
void fill(DC* dc, int x, int y, int w, int h, platform::ColorRef colour)
{
    platform::Brush* brush = platform::create_solid_brush(colour);
    platform::Brush* old_brush = dc->select_brush(brush);
    platform::Pen* old_pen = dc->select_pen(static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen)));
    // Without a pen the box covers left..right, top..bottom less one.
    dc->rectangle(x, y, x + w + 1, y + h + 1);
    dc->select_pen(old_pen);
    dc->select_brush(old_brush);
    // The brush may be deleted only once the old one is selected again, since GDI must not lose an
    // object that is still in use. The null pen is a stock object and is not deleted.
    platform::delete_object(brush);
}

// Light goes on the top and left edges, dark on the bottom and right. The dark strips come last
// and so own the corners they share with the light ones. Swapping the two colours turns a raised
// box into a sunken one, which is how button and field differ.
void frame_box(DC* dc, int x, int y, int w, int h, platform::ColorRef light, platform::ColorRef dark)
{
    fill(dc, x, y, w, 1, light);
    fill(dc, x, y, 1, h, light);
    fill(dc, x, y + h - 1, w, 1, dark);
    fill(dc, x + w - 1, y, 1, h, dark);
}

void text(DC* dc, int x, int y, const std::string& cp932, platform::ColorRef colour = kText)
{
    if (cp932.empty()) return;
    const int old_mode = dc->set_bk_mode(1);  // transparent
    const platform::ColorRef old_colour = dc->set_text_color(colour);
    // The length is in CP932 bytes, not characters, so a double-byte character counts as two.
    dc->text_out(x, y, cp932.c_str(), static_cast<int>(cp932.size()));
    dc->set_text_color(old_colour);
    dc->set_bk_mode(old_mode);
}

void button(DC* dc, const EditorRect& r, int ox, int oy, const std::string& label)
{
    fill(dc, ox + r.x, oy + r.y, r.width, r.height, kPanel);
    frame_box(dc, ox + r.x, oy + r.y, r.width, r.height, kLight, kShadow);
    // The label is centred for a 12 pixel high font, then raised by one: a box 16 high gives (16 -
    // 12) / 2 - 1 = 1 pixel below its top.
    text(dc, ox + r.x + 2, oy + r.y + (r.height - 12) / 2 - 1, label);
}

void field(DC* dc, const EditorRect& r, int ox, int oy, const std::string& value)
{
    fill(dc, ox + r.x, oy + r.y, r.width, r.height, kLight);
    frame_box(dc, ox + r.x, oy + r.y, r.width, r.height, kShadow, kLight);
    text(dc, ox + r.x + 2, oy + r.y + (r.height - 12) / 2 - 1, value);
}

// Stacks a 16 pixel on/off strip, a 16 pixel number strip and the page picture.
// icon_editor_page_hit divides a cell at the same heights, so a change here must be made there
// too.
void page_cell(DC* dc, const IconPageEditor& e, int page, int x, int y)
{
    const IconEditorLayout& l = e.layout();
    const int W = l.page_width;
    fill(dc, x, y, W, 16, kShadow);
    // The lamp leaves 32 pixels free on both sides: at a page width of 77 it is 77 - 64 = 13 wide.
    // An off page gets the same hue, darker.
    fill(dc, x + 32, y + 3, W - 64, 10, e.page_on(page) ? 0x00FFFF : 0x003F3F);
    fill(dc, x, y + 16, W, 16, kLight);
    frame_box(dc, x, y + 16, W, 16, kShadow, kShadow);
    char number[16];
    // Pages count from 0 inside and from 1 on screen. The number is padded to two places, so page
    // 0 shows " 1" and page 31 shows "32".
    std::snprintf(number, sizeof number, "%2.0f", static_cast<double>(page + 1));
    text(dc, x + W / 2 - 8, y + 17, number);
    if (e.strip() != nullptr && e.strip()->dc != nullptr)
        dc->bit_blt(x, y + 32, W, l.page_height, e.strip()->dc, page * W, 0, platform::BLT_SRCCOPY);
}

}  // namespace

void icon_editor_draw(HostDC host_dc, const IconPageEditor& e, const IconEditorView& v)
{
    DC* dc = static_cast<DC*>(host_dc);
    if (dc == nullptr) return;
    const IconEditorLayout& l = e.layout();
    const int ox = v.origin_x, oy = v.origin_y;
    // The view's context may be left in another mix mode by the last drawing.
    const int kept_mix = dc->set_rop2(platform::ROP2_COPYPEN);
    fill(dc, ox + l.frame.x, oy + l.frame.y, l.frame.width, l.frame.height, kPanel);
    frame_box(dc, ox + l.frame.x, oy + l.frame.y, l.frame.width, l.frame.height, kLight, kShadow);

    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c) {
            // Two rows of eight are shown. With the scroll row at its maximum of 2 the last page
            // is (2 + 1) * 8 + 7 = 31, so the plug-in page never appears among these cells.
            const int page = (e.scroll_row() + r) * 8 + c;
            page_cell(dc, e, page, ox + c * l.page_width, oy + r * (l.page_height + 32));
        }

    button(dc, l.scroll_up, ox, oy, "^");
    fill(dc, ox + l.scroll_track.x, oy + l.scroll_track.y, l.scroll_track.width, l.scroll_track.height, kShadow);
    // The thumb shows which of the three rows is first.
    const int thumb = (l.scroll_track.height - 16) * e.scroll_row() / 2;
    fill(dc, ox + l.scroll_track.x + 1, oy + l.scroll_track.y + thumb, l.scroll_track.width - 2, 16, kPanel);
    button(dc, l.scroll_down, ox, oy, "v");

    button(dc, l.option_button, ox, oy, platform::utf8_to_cp932("ｵﾌﾟｼｮﾝ"));
    field(dc, l.dll_path, ox, oy, v.dll_path);
    fill(dc, ox + l.dll_list.x, oy + l.dll_list.y, l.dll_list.width, l.dll_list.height, kLight);
    frame_box(dc, ox + l.dll_list.x, oy + l.dll_list.y, l.dll_list.width, l.dll_list.height, kShadow, kLight);
    // A name is drawn only when its full 16 pixel row fits: a list 96 high shows six, and further
    // names are left out.
    for (size_t i = 0; i < v.dll_names.size() && static_cast<int>(i) * 16 + 16 <= l.dll_list.height; ++i)
        text(dc, ox + l.dll_list.x + 2, oy + l.dll_list.y + 1 + static_cast<int>(i) * 16, v.dll_names[i]);
    if (e.strip() != nullptr && e.strip()->dc != nullptr)
        dc->bit_blt(ox + l.plugin_page.x, oy + l.plugin_page.y, l.page_width, l.page_height, e.strip()->dc,
                    ICON_EDITOR_PLUGIN_PAGE * l.page_width, 0, platform::BLT_SRCCOPY);

    // The painter's places (empty while it is closed).
    fill(dc, ox + l.zoom_grid.x, oy + l.zoom_grid.y, l.zoom_grid.width, l.zoom_grid.height, kShadow);
    button(dc, l.org, ox, oy, " ORG");
    button(dc, l.cancel, ox, oy, "CANCEL");
    button(dc, l.ok, ox, oy, "  OK");
    fill(dc, ox + l.preview.x, oy + l.preview.y, l.preview.width, l.preview.height, kLight);
    frame_box(dc, ox + l.preview.x, oy + l.preview.y, l.preview.width, l.preview.height, kShadow, kLight);
    fill(dc, ox + l.palette.x, oy + l.palette.y, l.palette.width, l.palette.height, kShadow);
    fill(dc, ox + l.swatch.x, oy + l.swatch.y, l.swatch.width, l.swatch.height, kShadow);
    // From here on p is null for a closed painter as well as a missing one, so one test covers
    // both.
    const IconPainter* p = v.painter != nullptr && v.painter->is_open() ? v.painter : nullptr;
    if (p != nullptr) {
        // 16 x 16 picture cells of 6 x 6 pixels fill the 96 x 96 grid exactly.
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                fill(dc, ox + l.zoom_grid.x + 6 * c, oy + l.zoom_grid.y + 6 * r, 6, 6, p->cell(c, r));
        dc->bit_blt(ox + l.preview.x + 8, oy + l.preview.y + 8, 16, 16, p->preview()->dc, 0, 0, platform::BLT_SRCCOPY);
        // The palette runs down two columns of eight: entry 9 lies in column 1, row 1, at offset
        // (16, 8).
        for (int entry = 0; entry < 16; ++entry)
            fill(dc, ox + l.palette.x + 16 * (entry / 8), oy + l.palette.y + 8 * (entry % 8), 16, 8,
                 IconPainter::kPalette[entry]);
        fill(dc, ox + l.swatch.x, oy + l.swatch.y, l.swatch.width, l.swatch.height, p->current());
    }

    field(dc, l.info_line, ox, oy, v.info);
    field(dc, l.label_field, ox, oy, p != nullptr ? p->label : v.label);
    // An open painter takes over the label and the last three key fields, its keys 0 to 2 showing
    // in fields 2 to 4. Fields 0 and 1 keep the view's texts.
    for (int k = 0; k < 5; ++k) field(dc, l.key_fields[k], ox, oy, p != nullptr && k >= 2 ? p->keys[k - 2] : v.keys[k]);

    button(dc, l.finish, ox, oy, platform::utf8_to_cp932("　終了"));
    button(dc, l.quit, ox, oy, platform::utf8_to_cp932("　中止"));
    button(dc, l.register_pages, ox, oy, platform::utf8_to_cp932("　登録"));
    button(dc, l.full_colour, ox, oy, platform::utf8_to_cp932("ﾌﾙｶﾗｰ登録"));
    fill(dc, ox + l.lamp.x, oy + l.lamp.y, l.lamp.width, l.lamp.height, v.full_colour ? 0x00FFFF : kPanel);
    // Balances the set_rop2 at the top; an early return added in between would leave the view's
    // context in copy mode.
    dc->set_rop2(kept_mix);
}

void icon_editor_draw_drag_figure(HostDC handle, OffscreenBitmap* picture, int x, int y, int w, int h)
{
    auto* dc = static_cast<platform::DeviceContext*>(handle);
    if (dc == nullptr) return;
    const bool button = picture != nullptr && picture->dc != nullptr;
    // A button picture overrides the size passed in: 16 pixels plus a gap and a frame line on each
    // side make 20.
    if (button) {
        w = 20;
        h = 20;
    }
    // Below two pixels the opposite strips would coincide, and the side strips would get a
    // negative length.
    if (w < 2 || h < 2) return;
    const int left = x - w / 2, top = y - h / 2;
    // The frame: four inverted strips that do not overlap.
    dc->bit_blt(left, top, w, 1, nullptr, 0, 0, platform::BLT_DSTINVERT);
    // A pixel inverted twice returns to its old colour, so the side strips start one pixel down
    // and are h - 2 long to leave the corners to the horizontal ones.
    dc->bit_blt(left, top + h - 1, w, 1, nullptr, 0, 0, platform::BLT_DSTINVERT);
    dc->bit_blt(left, top + 1, 1, h - 2, nullptr, 0, 0, platform::BLT_DSTINVERT);
    dc->bit_blt(left + w - 1, top + 1, 1, h - 2, nullptr, 0, 0, platform::BLT_DSTINVERT);
    if (button) dc->bit_blt(left + 2, top + 2, 16, 16, picture->dc, 0, 0, platform::BLT_SRCINVERT);
}
