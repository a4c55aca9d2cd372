// Property sets: named data that is not geometry, carried in the document as
// object-property records (type 51).  A record's head holds the kind, flags,
// link key, value length and the set name (bytes 32-63); its continuation
// cells hold the property name, a zero byte and the value (a text, or bytes
// for kind 4), 48 bytes to a cell.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/support/engine_memory.h"
#include "engine/records/record_cell.h"
#include "platform/cstring/cstring_compat.h"

constexpr int kPropertyBinary = 4;

class CPropertySet {
public:
    CPropertySet() = default;
    CPropertySet(const CPropertySet&) = delete;
    CPropertySet& operator=(const CPropertySet&) = delete;
    virtual ~CPropertySet() = default;

    // Everything back to empty: no buffer, kind, flags, length and key 0.
    void Clear();
    // Replaces the value bytes with a copy of length bytes (16 zero bytes
    // follow them); null bytes only free the old value.  The new buffer, or
    // null (also when memory is short).
    uint8_t* SetValueBuffer(const void* bytes, int length);
    const uint8_t* ValueBuffer() const { return m_Value.empty() ? nullptr : m_Value.data(); }

    uint8_t m_byKind = 0;      // 0 string, 1 number, 2 date, 3 boolean, 4 binary
    uint8_t m_byFlags = 0;
    platform::CString m_strName;   // set name (at most 31 bytes)
    platform::CString m_strType;   // property name: the first text of the data
    platform::CString m_strValue;  // value text (kinds 0-3)
    int m_nLength = 0;             // value bytes
    int m_nNumber = 0;             // link key (byte 20)

private:
    engine::ByteBlock m_Value;     // kind 4: the value bytes
};

// The first object-property record at or after start (and before end) whose
// set name equals name (ASCII case ignored); with descend the walk steps into
// packages.  -1 for a null array or name, a negative end, or none.
int FindObjPropertyRecord(const Cgyz* records, const char* name, int start, int end, bool descend);
// The same, also requiring the property name to equal text.
int FindObjPropertyRecordByText(const Cgyz* records, const char* name, const char* text, int start, int end,
                                bool descend);
// The same, also requiring the link key (byte 20) to equal key (0 finds none).
int FindObjPropertyRecordByKey(const Cgyz* records, const char* name, int key, int start, int end, bool descend);
// Clears block (size bytes) and copies the 48 data bytes of each continuation
// cell into it, as many as fit; -1 for a null block, else 0.
int CopyObjPropertyData(const Cgyz* record, uint8_t* block, std::size_t size);
// Fills a set from a record whose cells (head included) lie within
// available cells; 0 when it is no object property or memory is short.
int ReadObjPropertyRecord(const Cgyz* record, CPropertySet& set, int available = 65535);
// Copies the set name of an object property into buffer (33 bytes); 1, or
// 0 for any other record.
int GetObjPropertyName(const Cgyz* record, char* buffer);
