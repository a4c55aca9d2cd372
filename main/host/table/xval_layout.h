// Access to Xval fields by the byte offsets of the 32-bit record, which
// plug-ins and some host services use ("the int at byte 7520").  The 64-bit
// record has native pointers, so these go through a table of the original
// layout instead of pointer arithmetic.
#pragma once

#include <cstdint>

#include "main/drawlib/store/record_layout.h"
#include "main/host/table/xval.h"

using XvalFieldType = RecordFieldType;
using XvalFieldInfo = RecordFieldInfo;
constexpr RecordFieldType XF_INT = RF_INT, XF_DOUBLE = RF_DOUBLE, XF_CHAR = RF_CHAR, XF_PTR = RF_PTR;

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
