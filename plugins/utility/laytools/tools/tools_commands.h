// The tools of laytools: the drawing's scale and precision (CHSCALE),
// single- and double-byte texts (ANKKANJI), the primitive record viewer
// (CHKOBJ) and the line division panel (DIV_LINE).
#pragma once

namespace laytools {

void change_scale();
void convert_text_width();
void view_records();
void division_panel();

}  // namespace laytools
