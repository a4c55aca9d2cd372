// The print selection of a book: "3" the page printed as 3, "*3" the page
// at index 3, "2-4,*0" the pages printed 2 to 4 and the one at index 0.
#pragma once

#include <string>

#include "plugins/sheets/pageimage/pages/page_grid.h"

namespace pageimage {

// Sets the selected flag of the pages the text names (numbered pages:
// the last page carrying the number) and the smallest and largest printed
// number among them; returns how many were selected.  Ranges are cut to
// the pages that exist before they are walked.
int parse_selection(const std::string& text, PageGrid& g);

// The proposed name of a bound PDF: "<title>(2).pdf" or "<title>(2-3).pdf".
std::string bound_pdf_name(const std::string& title, int smallest, int largest);

}  // namespace pageimage
