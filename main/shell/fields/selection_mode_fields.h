// Ready-made rows of the parameter panel that set the host state's
// selection settings: the selection type (TAGMD), the numbers of the
// by-number types (TAGSEG, TAGLAY), the narrowing switches (TAG_L, TAG_C,
// TAG_S, TAG_O) and the page of the row shown (TAGEXT).
//
// The place is packed as column x 1000 + row.
#pragma once

// The keys of the rows: the basic row is 110000, the extended row 110001
// (only the row 110000 + TAGEXT is live), the numbered row 110002.
constexpr int SELECTION_BASIC_KEY = 110000;
constexpr int SELECTION_EXTENDED_KEY = 110001;
constexpr int SELECTION_NUMBERED_KEY = 110002;

// Slot 298: the selection-type buttons, both rows on the same panel row,
// and the step button that pages between them.  A panel narrower than 22
// columns gets narrower buttons and one-column switches.
void panel_add_selection_modes(int packed_place);
// Slot 299: the crossing buttons and the group and layer by number with
// their number fields.
void panel_add_selection_modes_numbered(int packed_place);
// The panel's width in columns (bar 3's picture width / cell width).
int panel_width_in_columns();
