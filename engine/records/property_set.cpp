/*
 * Finds object property records by name in an array of cells and unpacks one into a CPropertySet.
 * The three searches share one walk and differ only in the extra test a record must pass. Reading
 * joins the data parts of the continuation cells into one run of bytes, which holds the type text,
 * its terminator and then the value. The name, kind, flags and length come from the record's
 * property fields instead.
 */
#include "engine/records/property_set.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"
#include "engine/records/style_tables.h"
#include "platform/text/ascii_case.h"

void CPropertySet::Clear()
{
    m_Value.Free();
    m_byKind = 0;
    m_byFlags = 0;
    m_strName.Empty();
    m_strType.Empty();
    m_strValue.Empty();
    m_nLength = 0;
    m_nNumber = 0;
}

// Replaces the value with a copy of the bytes. The old buffer is freed first, so `bytes` must not
// point into it. The 16 extra bytes are not counted in m_nLength, which stays 0 unless the copy
// succeeds.
uint8_t* CPropertySet::SetValueBuffer(const void* bytes, int length)
{
    m_Value.Free();
    m_nLength = 0;
    if (!bytes || length < 0) return nullptr;
    if (!m_Value.Allocate(static_cast<std::size_t>(length) + 16)) return nullptr;
    std::memcpy(m_Value.data(), bytes, static_cast<std::size_t>(length));
    m_nLength = length;
    return m_Value.data();
}

namespace {

// The result is a view, not a copy, so it is good only while the record's cells stay in place.
std::string_view SetName(const Cgyz* rec)
{
    return FixedText(CellBytes(rec) + property_record::kName, property_record::kNameBytes);
}

// The data of an object property (continuation cells 1 .. count - 1).
std::vector<uint8_t> Data(const Cgyz* rec, int available)
{
    // The smaller count wins: a record that counts 3 cells with 2 available gives the data of one
    // continuation cell.
    int cells = std::min(PrimCellCount(rec), available);
    // Without the test, a count of 0 would turn cells - 1 into a huge unsigned size.
    std::vector<uint8_t> data(cells > 1 ? static_cast<std::size_t>(cells - 1) * kTextCharsPerCell : 0, 0);
    for (int c = 1; c < cells; ++c)
        std::memcpy(data.data() + static_cast<std::size_t>(c - 1) * kTextCharsPerCell, CellBytes(rec + c) + kCellData,
                    kTextCharsPerCell);
    return data;
}

std::string_view PropertyName(const std::vector<uint8_t>& data)
{
    return FixedText(data.data(), static_cast<int>(data.size()));
}

// Returns the index, counted from `records`, of the first record whose name matches without regard
// to ASCII case and which `match` accepts, or -1. `match` also gets end - i, the cells left before
// `end`, as its limit for reading continuation cells.
template <class Match>
int FindRecord(const Cgyz* records, const char* name, int start, int end, bool descend, Match match)
{
    if (!records || !name || end < 0) return -1;
    int found = -1;
    PrimWalk(records, start, end, descend ? PrimStep::IntoAll : PrimStep::Over, [&](int i) {
        const Cgyz* rec = records + i;
        if (PrimType(rec) == kPrimObjProperty && platform::equal_ascii_nocase(SetName(rec), name) &&
            match(rec, end - i)) {
            found = i;
            // Returning false ends the walk, which keeps the first match.
            return false;
        }
        return true;
    });
    return found;
}

}  // namespace

int FindObjPropertyRecord(const Cgyz* records, const char* name, int start, int end, bool descend)
{
    return FindRecord(records, name, start, end, descend, [](const Cgyz*, int) { return true; });
}

// The text compared is the one ReadObjPropertyRecord stores as m_strType, not the property's
// value.
int FindObjPropertyRecordByText(const Cgyz* records, const char* name, const char* text, int start, int end,
                                bool descend)
{
    if (!text) return -1;
    return FindRecord(records, name, start, end, descend, [text](const Cgyz* rec, int available) {
        // The vector from Data is a temporary that lives until the return expression ends, so the
        // view into it is still valid during the comparison.
        return platform::equal_ascii_nocase(PropertyName(Data(rec, available)), text);
    });
}

int FindObjPropertyRecordByKey(const Cgyz* records, const char* name, int key, int start, int end, bool descend)
{
    // Key 0 finds nothing, even where a record holds 0.
    if (key == 0) return -1;
    return FindRecord(records, name, start, end, descend,
                      [key](const Cgyz* rec, int) { return CellU16(rec, kCellKey) == key; });
}

int CopyObjPropertyData(const Cgyz* record, uint8_t* block, std::size_t size)
{
    if (!block) return -1;
    std::memset(block, 0, size);
    int cells = PrimCellCount(record);
    for (int c = 1; c < cells; ++c) {
        std::size_t at = static_cast<std::size_t>(c - 1) * kTextCharsPerCell;
        // Only whole cell parts are copied: with 48 bytes per cell and a size of 100, two fit and
        // the last 4 bytes stay zero. The result is 0 even when the data is cut.
        if (at + kTextCharsPerCell > size) break;
        std::memcpy(block + at, CellBytes(record + c) + kCellData, kTextCharsPerCell);
    }
    return 0;
}

int ReadObjPropertyRecord(const Cgyz* record, CPropertySet& set, int available)
{
    // Clearing first means a refused record leaves an empty set, not the values of an earlier
    // read.
    set.Clear();
    if (!record || PrimType(record) != kPrimObjProperty || available < 1) return 0;
    std::vector<uint8_t> data = Data(record, available);
    set.m_byKind = CellU8(record, property_record::kKind);
    set.m_byFlags = CellU8(record, property_record::kFlags);
    const int length = CellU16(record, property_record::kLength);
    set.m_strName = platform::CString(SetName(record));
    std::string_view type = PropertyName(data);
    set.m_strType = platform::CString(type);
    // Steps over the type text and its terminator: a type of 2 characters in 48 bytes puts the
    // value at 3 and leaves room for 45. When the type fills the data there is no terminator to
    // skip, and the limit keeps `room` from wrapping below zero.
    const std::size_t after = std::min(type.size() + 1, data.size());
    const std::size_t room = data.size() - after;
    // A binary value may contain zero bytes, so it is copied by length; a text value ends at its
    // terminator.
    if (set.m_byKind == kPropertyBinary) {
        std::size_t n = std::min(static_cast<std::size_t>(length), room);
        if (!set.SetValueBuffer(data.data() + after, static_cast<int>(n))) return 0;
        set.m_nLength = static_cast<int>(n);
    } else {
        std::string_view value = FixedText(data.data() + after, static_cast<int>(std::min<std::size_t>(room, length)));
        set.m_strValue = platform::CString(value);
        set.m_nLength = length;
    }
    return 1;
}

// The buffer needs kNameBytes + 1 bytes, since a name may fill its whole field and the terminator
// is added after it.
int GetObjPropertyName(const Cgyz* record, char* buffer)
{
    if (!record || !buffer || PrimType(record) != kPrimObjProperty) return 0;
    std::string_view name = SetName(record);
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    return 1;
}
