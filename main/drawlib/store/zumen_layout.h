// Access to ZumenRecord fields by the byte offsets and int-table indexes of
// the 32-bit record, which plug-ins and stored data use.  The 64-bit record
// has native pointers, so these go through a table of the original layout
// instead of pointer arithmetic.
#pragma once

#include <cstdint>

#include "main/drawlib/store/record_layout.h"
#include "main/drawlib/store/zumen_record.h"

using ZumenFieldType = RecordFieldType;
using ZumenFieldInfo = RecordFieldInfo;
constexpr RecordFieldType ZF_INT = RF_INT, ZF_DOUBLE = RF_DOUBLE, ZF_CHAR = RF_CHAR, ZF_PTR = RF_PTR;

// The field covering a 32-bit byte offset, or null for an unused gap.
const ZumenFieldInfo* zumen_field_at(int offset32);
// Address in z of the byte at a 32-bit offset, or null for a pointer field
// or a gap.  The element type is stored in *type when type is not null.
void* zumen_address_at(ZumenRecord* z, int offset32, ZumenFieldType* type = nullptr);
// Element k of the int table (byte 4384 + 4k of the 32-bit record): null
// when that element lies in a pointer field, a gap or a double (the header
// block from element 1002 on is reached as doubles through
// zumen_int_table_double).
int32_t* zumen_int_table(ZumenRecord* z, int k);
// The header double that starts at int-table element k (k >= 1002, even
// offsets from there), or null.
double* zumen_int_table_double(ZumenRecord* z, int k);

// Size of the 32-bit record.
constexpr int ZUMEN_RECORD_SIZE32 = 24672;
constexpr int ZUMEN_INT_TABLE_OFFSET32 = 4384;
