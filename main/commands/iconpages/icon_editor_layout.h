// Where the icon-page editor's controls lie: one function of the pop-up
// menu's cell pitch gives every rectangle, relative to the editor's widget
// origin, so drawing, hit tests and scripted clicks agree.
#pragma once

struct EditorRect {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// The editor needs 16 x 16 pictures: cells of this pitch.
constexpr int ICON_EDITOR_PITCH = 19;
constexpr int ICON_EDITOR_WIDTH = 640;
constexpr int ICON_EDITOR_HEIGHT = 400;
constexpr int ICON_EDITOR_PAGES = 32;       // pages shown and edited
constexpr int ICON_EDITOR_PLUGIN_PAGE = 32; // page index of the plug-in page
constexpr int ICON_EDITOR_BUTTONS = (ICON_EDITOR_PAGES + 1) * 20;

struct IconEditorLayout {
    int pitch = ICON_EDITOR_PITCH;
    int page_width = 0;   // 4 pitch + 1
    int page_height = 0;  // 5 pitch + 1
    EditorRect frame, page_area, scroll_up, scroll_track, scroll_down;
    EditorRect option_button, dll_path, dll_list, plugin_page;
    EditorRect zoom_grid, org, cancel, ok, preview, palette, swatch;
    EditorRect info_line, label_field, key_fields[5];
    EditorRect finish, quit, register_pages, full_colour, lamp;
};
IconEditorLayout icon_editor_layout(int pitch);

// A click on the page area (local position from its corner).
enum class PageHitCode { None = 0, NumberStrip = 102, OnOffStrip = 103, Button = 104 };
struct PageHit {
    PageHitCode code = PageHitCode::None;
    int page = -1;     // 0..31
    int quarter = 0;   // -1 left quarter, 0 middle, 1 right quarter
    int button = -1;   // button index (code Button)
};
PageHit icon_editor_page_hit(const IconEditorLayout& layout, int scroll_row, int x, int y);
// The corner of a page's cell in the page area (local), or false when the
// page is not shown in the scroll row.
bool icon_editor_page_cell(const IconEditorLayout& layout, int scroll_row, int page, int& x, int& y);
