// The search filter: criteria kept in the drawing record that every search
// and gather applies, set by a caller for one call.
//
//   search_from     start index of the last search or gather
//   by_ura_layer    0: only displayed primitives pass
//   by_lock_layer   1: primitives on locked layers fail
//   by_command      > 0: mask of kinds, bit (kind - 1)
//   by_layer, by_group, by_color, by_style   > 0: must be equal
//   by_all          1: everything passes
//   by_kind         > 0: the kind must be equal (not reset)
//
// The searches and gathers reset all of them but `by_kind` when they end;
// extents, cuts and the internal lookups apply the filter without resetting.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Sets the criteria to their defaults (`by_kind` stays); returns 1.
int xtov_filter_reset(ZumenRecord* z);
// 1 when the primitive whose head is at index passes the filter.
int xtov_filter_pass(ZumenRecord* z, int index);
