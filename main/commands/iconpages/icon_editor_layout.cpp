/*
 * Computes the editor's rectangles from the cell pitch and translates between points and page
 * cells. Most controls are placed from the edges of earlier ones, so the order of the assignments
 * matters and moving one control shifts those built on it. The hit test and the cell lookup are
 * inverse views of the same grid: eight pages across, two rows down, each cell a page image below
 * 32 pixels of strips.
 */
#include "main/commands/iconpages/icon_editor_layout.h"

namespace {

EditorRect rect(int x, int y, int w, int h) { return EditorRect{x, y, w, h}; }

}  // namespace

IconEditorLayout icon_editor_layout(int pitch)
{
    IconEditorLayout l;
    l.pitch = pitch;
    // Four by five cells plus one closing line: pitch 19 gives a page of 77 x 96.
    const int W = 4 * pitch + 1, H = 5 * pitch + 1;
    l.page_width = W;
    l.page_height = H;
    l.frame = rect(-5, -5, 645, 399);
    l.page_area = rect(0, 0, 8 * W, 2 * (H + 32));
    const int column = l.page_area.right() + 3;
    l.scroll_up = rect(column, 0, 16, 32);
    // 68 is the two 32 pixel arrows and two gaps; without the 3 pixel gaps counted apart, the
    // lower arrow ends slightly below the page area (258 against 256 at pitch 19).
    l.scroll_track = rect(column, l.scroll_up.bottom() + 3, 16, l.page_area.height - 68);
    l.scroll_down = rect(column, l.scroll_track.bottom() + 3, 16, 32);
    const int column_right = column + 16;

    l.option_button = rect(0, l.page_area.bottom() + 10, 48, 16);
    l.dll_path = rect(l.option_button.right(), l.option_button.y, 152, 16);
    l.dll_list = rect(0, l.dll_path.bottom() + 3, 120, H);
    l.plugin_page = rect(l.dll_list.right() + 3, l.dll_list.y, W, H);

    l.zoom_grid = rect(l.plugin_page.right() + 3, l.plugin_page.y, 96, 96);
    // Three buttons and their gaps share the grid's width: (96 - 4) / 3 = 30, and 3 * 30 + 2 * 3 =
    // 96.
    const int button_width = (l.zoom_grid.width - 4) / 3;
    l.org = rect(l.zoom_grid.x, l.zoom_grid.y - 17, button_width, 12);
    l.cancel = rect(l.org.right() + 3, l.org.y, button_width, 12);
    l.ok = rect(l.cancel.right() + 3, l.org.y, button_width, 12);
    l.preview = rect(l.zoom_grid.right() + 10, l.dll_path.y, 32, 32);
    l.palette = rect(l.preview.x, l.preview.bottom() + 5, 32, 64);
    l.swatch = rect(l.preview.x, l.palette.bottom() + 3, 32, 10);

    const int info_x = l.preview.right() + 10;
    const int info_width = column_right - 10 - info_x;
    l.info_line = rect(info_x, l.preview.y, info_width, 16);
    l.label_field = rect(info_x, l.info_line.bottom() + 3, info_width, 16);
    for (int k = 0; k < 5; ++k) l.key_fields[k] = rect(info_x, l.label_field.bottom() + 3 + 17 * k, 100, 14);

    const int list_bottom = l.dll_list.bottom();
    l.finish = rect(column_right - 49, list_bottom - 68, 49, 17);
    l.quit = rect(column_right - 49, list_bottom - 42, 49, 17);
    l.register_pages = rect(column_right - 49, list_bottom - 16, 49, 17);
    l.full_colour = rect(column_right - 136, l.register_pages.y, 72, 16);
    l.lamp = rect(column_right - 152, l.register_pages.y, 16, 16);
    return l;
}

// Example at pitch 19, scroll row 1, point (200, 170): r = 1 and c = 2 give page 18; 46 / 77 is
// the middle; 26 pixels below the on/off strip lies column 2, row 0, hence button 2 + 20 * 18 =
// 362.
PageHit icon_editor_page_hit(const IconEditorLayout& l, int scroll_row, int x, int y)
{
    PageHit hit;
    if (!l.page_area.contains(x, y)) return hit;
    const int W = l.page_width, H = l.page_height;
    const int r = y / (H + 32);
    const int c = x / W;
    hit.page = (scroll_row + r) * 8 + c;
    const double inside = static_cast<double>(x - c * W) / W;
    hit.quarter = inside < 0.25 ? -1 : (inside < 0.75 ? 0 : 1);
    const int yy = y - r * (H + 32) - 16;
    if (yy < 0) {
        hit.code = PageHitCode::OnOffStrip;
    } else if (yy < 16) {
        hit.code = PageHitCode::NumberStrip;
    } else {
        const int column = (x - c * W) / l.pitch;
        const int row = (yy - 16) / l.pitch;
        if (column > 3 || row > 4) {
            // Page and quarter are already filled in at this point, so callers must go by the code
            // and not by page being -1.
            hit.code = PageHitCode::None;  // the last pixel line of a page image
            return hit;
        }
        hit.code = PageHitCode::Button;
        hit.button = column + 20 * hit.page + row * 4;
    }
    return hit;
}

bool icon_editor_page_cell(const IconEditorLayout& l, int scroll_row, int page, int& x, int& y)
{
    const int r = page / 8 - scroll_row;
    // The test for a negative page is needed because -1 / 8 rounds to 0 and would pass as row 0.
    // On false, x and y keep their old values.
    if (page < 0 || page >= ICON_EDITOR_PAGES || r < 0 || r > 1) return false;
    x = (page % 8) * l.page_width;
    y = r * (l.page_height + 32);
    return true;
}
