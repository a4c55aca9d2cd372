/*
 * Answers zero for any page grid and leaves the grid untouched.
 */
#include "plugins/sheets/pageimage/page_printing.h"

namespace pageimage {

int print_pages(PageGrid& g)
{
    (void)g;
    return 0;
}

}  // namespace pageimage
