// Printing the pages of a book: each selected page's content copied into a
// print drawing of its own, its "&P&" texts filled in with the page's
// number, and printed one job per page or, bound ("合本"), all in one job
// (one PDF file).
#pragma once

#include "plugins/sheets/pageimage/pages/page_grid.h"

namespace pageimage {

// 1 when printing ran or was declined at the warning; 0 when no page was
// selected or the PDF file dialog was cancelled.
int print_pages(PageGrid& g);

}  // namespace pageimage
