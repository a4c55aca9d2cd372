// Access to Xval fields by the byte offsets of the 32-bit record, which
// plug-ins and some host services use ("the int at byte 7520").  The 64-bit
// record has native pointers, so these go through a table of the original
// layout instead of pointer arithmetic.
#pragma once

#include <cstdint>

#include "main/host/xval.h"

// Element type of a field in the original layout.
enum XvalFieldType : int {
    XF_INT = 4,     // 32-bit integer (also COLORREF)
    XF_DOUBLE = 6,  // double
    XF_CHAR = 1,    // byte of a character buffer (or a reserved byte)
    XF_PTR = 3,     // pointer or handle: 4 bytes per element in the 32-bit record
};

struct XvalFieldInfo {
    const char* name;
    int offset32;  // byte offset in the 32-bit record
    int size32;    // bytes in the 32-bit record (element size x count)
    XvalFieldType type;
    int offset64;  // byte offset in Xval
};

// The field covering a 32-bit byte offset, or null for a spare range.
const XvalFieldInfo* xval_field_at(int offset32);
// The field of that name, or null.
const XvalFieldInfo* xval_field_named(const char* name);
// Address in x of the byte at a 32-bit offset, or null for a pointer field or
// a spare range.  The element type is stored in *type when type is not null.
void* xval_address_at(Xval* x, int offset32, XvalFieldType* type = nullptr);
// The pointer element that starts at a 32-bit offset of a pointer field, or
// null (not a pointer field, or not at an element boundary).
void** xval_pointer_at(Xval* x, int offset32);
// Number of fields in the table, and field i (in offset order).
int xval_field_count();
const XvalFieldInfo& xval_field(int i);
