// Layer and group numbers taken from the typed text of a value input: an
// empty text gives 1, "*n" the first free number from n (a free layer or
// group of the current drawing), anything else the integer of the text.
#pragma once

// The free-number kind that slot 307 reads: 1 layer, 2 group.
void set_free_number_kind(int kind);
int free_number_kind();

// Slot 307: the value register becomes the first free layer (kind 1) or
// group (kind 2) searched from its value (-1 when there is none); other
// kinds leave it alone.
void free_number_for_value();
// Kind 1 layer, 2 group: "*n" gives the first free number from n; other
// texts are clamped into 1..255 or 1..32000.  Result in the value register.
void layer_or_group_value_from_text(int kind);
// Slots 308, 309: as above, but a number outside the range gives 1.
void layer_value_from_text();
void group_value_from_text();
