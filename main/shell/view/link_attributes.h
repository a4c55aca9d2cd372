// The link data of a primitive (a line's link number; a text's link number
// and the values that attach it to a dimension) through the host's slots
// 548 and 549, which hand the request to the drawing library's own link
// services (slots 626 and 627).  While those are not in the table the
// requests answer 0 and change nothing.
#pragma once

#include "main/drawlib/store/zumen_record.h"

int link_attribute_get(ZumenRecord* z, int index, int* link, int* numeric, int* grouping,
                       int* no_padding, int* rounding, int* unit, int* decimals);
int link_attribute_set(ZumenRecord* z, int index, int link, int numeric, int grouping,
                       int no_padding, int rounding, int unit, int decimals);
