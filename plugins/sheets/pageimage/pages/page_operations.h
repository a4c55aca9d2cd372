// The operations behind PAGEING's keys that change the drawing: laying out
// the frames, inserting, deleting, cutting and pasting pages, copying the
// page template, and the layer picks.  Pages move by gathering what lies
// wholly inside a rectangle behind the end of the list and either joining
// it back and moving it, or leaving it there, which removes it.
#pragma once

#include "plugins/sheets/pageimage/pages/page_grid.h"

namespace pageimage {

// False, with nothing changed, when the frames would leave the 32-bit
// coordinate range.
bool create_frames(PageGrid& g);
// Moves the content of pages k and up by d cells (+1 or -1).
void shift_pages(PageGrid& g, int k, int d);
// Page 0's page-layer content (180..194) copied into page k.
void copy_template(PageGrid& g, int k);
void delete_page(PageGrid& g, int k);
// Page k into the buffer cell (what was there is dropped), the pages
// above it down by one.
void cut_page(PageGrid& g, int k);
// The pages from k up by one, the buffer cell's content into page k.
void paste_page(PageGrid& g, int k);
// Picks page layers to hide (`show` false) or show on the picked page
// until the right button.
void pick_page_layers(PageGrid& g, bool show);

}  // namespace pageimage
