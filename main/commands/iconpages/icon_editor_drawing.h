// Drawing of the icon-page editor over the view: frame, page cells with
// their on/off and number strips, scroll column, DLL controls, plug-in page,
// the picked button's texts and the finishing buttons.
#pragma once

#include <string>
#include <vector>

#include "main/commands/iconpages/icon_page_editor.h"

class IconPainter;

struct IconEditorView {
    int origin_x = 0, origin_y = 0;
    std::string dll_path;                 // shown relative to the program folder (CP932)
    std::vector<std::string> dll_names;   // the list (CP932)
    std::string info, label, keys[5];     // the picked button's texts (CP932)
    bool full_colour = false;
    const IconPainter* painter = nullptr;  // its places stay empty while it is closed
};

void icon_editor_draw(HostDC dc, const IconPageEditor& editor, const IconEditorView& view);

// What follows the pointer during a drag, centred on (x, y) and drawn with
// exclusive or, so that drawing it again at the same place takes it away:
// the picked button's 16 x 16 picture in an inverted frame one pixel
// beside it, or (picture null) the frame of a page of w x h.
void icon_editor_draw_drag_figure(HostDC dc, OffscreenBitmap* picture, int x, int y, int w, int h);
