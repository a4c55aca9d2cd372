// Records whose fields plug-ins address by the byte offsets of their 32-bit
// layout (the drawing record, the host state record): a table per record
// maps each 32-bit field to its place in the native 64-bit struct.
#pragma once

// Element type of a field in the 32-bit layout.
enum RecordFieldType : int {
    RF_CHAR = 1,    // byte of a character buffer (or a reserved byte)
    RF_PTR = 3,     // pointer or handle: no 32-bit view of its contents exists
    RF_INT = 4,     // 32-bit integer (also COLORREF)
    RF_DOUBLE = 6,  // double
};

struct RecordFieldInfo {
    const char* name;
    int offset32;  // byte offset in the 32-bit record
    int size32;    // bytes in the 32-bit record (element size x count)
    RecordFieldType type;
    int offset64;  // byte offset in the native struct
};

// The field of an offset-ordered table covering a 32-bit offset, or null
// for a gap or an offset outside 0 .. size32 - 1.
inline const RecordFieldInfo* record_field_at(const RecordFieldInfo* fields, int count,
                                              int size32, int offset32)
{
    if (offset32 < 0 || offset32 >= size32) return nullptr;
    int lo = 0, hi = count - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const RecordFieldInfo& f = fields[mid];
        if (offset32 < f.offset32)
            hi = mid - 1;
        else if (offset32 >= f.offset32 + f.size32)
            lo = mid + 1;
        else
            return &f;
    }
    return nullptr;
}

// Address in the record of the byte at a 32-bit offset inside field f, or
// null for a pointer field or no field.
inline void* record_address_in(void* record, const RecordFieldInfo* f, int offset32,
                               RecordFieldType* type)
{
    if (record == nullptr || f == nullptr || f->type == RF_PTR) return nullptr;
    if (type) *type = f->type;
    return static_cast<char*>(record) + f->offset64 + (offset32 - f->offset32);
}
