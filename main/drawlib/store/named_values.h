// Named values: commands and the host reach a drawing's settings and its
// slot words by name ("active_layer", "disp_layer", "c1h") and read, write,
// fill or search them by index, without knowing the record's layout.
//
// A lookup yields the address of the first element and a type code, kept in
// the record's `value_ptr` and `value_type` until the next lookup:
//   2 int16, 4 int32, 5 uint32, 6 double, 7 byte 0 of a 32-bit word,
//   8 byte 1 of a 32-bit word (searched as a signed byte), 9 low 16 bits of
//   a 32-bit word (signed).
// Written values are truncated toward zero; byte and 16-bit elements keep
// the other bits of their word.
//
// Every name has a number of entries (indexes 0 .. entries - 1; "mat" + 1
// for the slot words "c1".."c7" and their byte views).  An index outside
// that range is refused: nothing is read or written (0 / 0.0 / -1).
#pragma once

#include "main/drawlib/store/zumen_record.h"

enum NamedValueType : int {
    NV_INT16 = 2,
    NV_INT32 = 4,
    NV_UINT32 = 5,
    NV_DOUBLE = 6,
    NV_BYTE0 = 7,
    NV_BYTE1 = 8,
    NV_LOW16 = 9,
};

// 1 and `value_ptr`, `value_type` set; 0 for an unknown name (both then 0).
int xtov_value_lookup(ZumenRecord* z, const char* name);
// The number of addressable entries of the name looked up last (0 after an
// unknown name).
int xtov_value_entries(ZumenRecord* z, const char* name);

// 1 after writing element index; 0 for an unknown name or an index outside
// the name's entries.
int xtov_set_val(ZumenRecord* z, const char* name, int index, double value);
// Element index as a double; 0.0 for an unknown name or a bad index.
double xtov_get_val(ZumenRecord* z, const char* name, int index);
// 1 after setting elements first..last (inclusive) to the value; 0 for an
// unknown name or a range outside the entries (nothing written).
int xtov_init_array(ZumenRecord* z, const char* name, double value, int first, int last);
// 1 after copying elements first..last into values[0..]; 0 as above.
int xtov_get_array(ZumenRecord* z, const char* name, double* values, int first, int last);
// 1 after writing values[0..] into elements first..last; 0 as above.
int xtov_set_array(ZumenRecord* z, const char* name, const double* values, int first, int last);
// First index in first..last whose element equals the value; first < 0 counts
// as 0, last < first as `mat`, and the search stops at the end of the
// name's entries.  -1 when none or for an unknown name.
int xtov_search_array(ZumenRecord* z, const char* name, double value, int first, int last);
