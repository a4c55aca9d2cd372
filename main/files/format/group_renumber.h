// Renumbering the groups of primitives added behind a given index so that
// they share no group number with the primitives before it.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Every group number (0..32999) used by a live primitive from `first` to the
// end gets a number that no primitive before `first` uses and no other
// renumbered group got, searched upward from `lowest` (1 when below 1 or
// above 31999) up to 29999, then from 1 up to below `lowest`; a group for
// which none is free keeps its number.  Returns 1.
int drawing_renumber_groups(ZumenRecord* z, int first, int lowest);
