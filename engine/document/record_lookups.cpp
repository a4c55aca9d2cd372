// Other lookups of the record store: object properties, curve definitions,
// block names, enclosing packages, embedded objects, reference paths.
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/support/long_name_table.h"
#include "engine/records/property_set.h"
#include "engine/records/layouts/hatch_record_layout.h"
#include "engine/records/reference_paths.h"
#include "platform/text/ascii_case.h"

int CTovwinDoc::FindObjPropertyByName(const char* name, int start) const
{
    return FindObjPropertyRecord(Records(), name, start, m_nUsedCells, false);
}

int CTovwinDoc::FindObjPropertyByNameAndKey(const char* name, const char* key, int start) const
{
    return FindObjPropertyRecordByText(Records(), name, key, start, m_nUsedCells, false);
}

int CTovwinDoc::ReadObjProperty(int index, CPropertySet& set) const
{
    if (index < 0 || index >= m_nUsedCells) {
        set.Clear();
        return 0;
    }
    return ReadObjPropertyRecord(Records() + index, set, m_nUsedCells - index);
}

int CTovwinDoc::HasCurveDefinition(int start) const
{
    const Cgyz* a = Records();
    if (!a) return 0;
    bool found = false;
    PrimWalk(a, start, m_nUsedCells, PrimStep::IntoAll, [&](int i) {
        const Cgyz* r = a + i;
        uint8_t kind = CellU8(r, 16);
        if (PrimType(r) == kPrimPolyline && kind >= kPolyQuadSpline && kind <= kPolyBezier && !PrimIsHidden(r)) {
            found = true;
            return false;
        }
        return true;
    });
    return found ? 1 : 0;
}

int CTovwinDoc::FindBlockDefinition(const char* name) { return m_BlockNameIndex.Find(*this, name); }

int CTovwinDoc::BlockNameExists(const char* name) { return FindBlockDefinition(name) >= 0 ? 1 : 0; }

BlockDefinition* CTovwinDoc::GetBlockDefinition(const char* name)
{
    int b = FindBlockDefinition(name);
    return b < 0 ? nullptr : &m_Blocks[b];
}

int CTovwinDoc::RenameBlockRefsInArray(const char* oldName, const char* newName, Cgyz* array, int count)
{
    if (!oldName || !newName || !array) return 0;
    int changed = 0;
    char longName[kLongNameBufferBytes];
    PrimWalk(array, 0, count, PrimStep::IntoPlain, [&](int i) {
        Cgyz* rec = array + i;
        if (PrimType(rec) == kPrimBlock && GetRecordLongName(rec, longName) &&
            platform::equal_cp932_nocase(longName, oldName)) {
            SetRecordLongName(rec, newName);
            ++changed;
        }
        return true;
    });
    return changed;
}

int CTovwinDoc::FindEnclosingPackage(int index) const
{
    const Cgyz* a = Records();
    if (!a || index <= 0 || index > m_nUsedCells) return -1;
    for (int j = index - 1; j >= 0; --j)
        if (PrimType(a + j) == kPrimPackage && j + PrimCellCount(a + j) > index) return j;
    return -1;
}

int CTovwinDoc::PackageContainsType(int type, int recursive, int index) const
{
    const Cgyz* a = Records();
    if (!a || index < 0 || index >= m_nUsedCells) return 0;
    int end = index + PrimCellCount(a + index);
    if (end > m_nUsedCells) end = m_nUsedCells;
    bool found = false;
    PrimWalk(a, index + 1, end, recursive ? PrimStep::IntoAll : PrimStep::Over, [&](int i) {
        if (PrimType(a + i) == type) {
            found = true;
            return false;
        }
        return true;
    });
    return found ? 1 : 0;
}

// ---- Embedded objects ----

int CTovwinDoc::HasOleRecords() const
{
    int result = 0;
    const Cgyz* a = Records();
    if (a) {
        PrimWalk(a, 0, m_nUsedCells, PrimStep::IntoAll, [&](int i) {
            if (PrimType(a + i) == kPrimOleObject && !PrimIsHidden(a + i)) {
                result |= 1;
                return false;
            }
            return true;
        });
    }
    if (auto busy = engine_neighbours().ole_items_busy; busy && busy(*this)) result |= 2;
    return result;
}

int CTovwinDoc::DeleteOleRecords()
{
    Cgyz* a = m_Records.data();
    if (!a) return 1;
    PrimWalk(a, 0, m_nUsedCells, PrimStep::Over, [&](int i) {
        if (PrimType(a + i) == kPrimOleObject) {
            SetCellU8(a + i, kCellType, kPrimDeleted);
            m_nRecordCount -= PrimCellCount(a + i);
        }
        return true;
    });
    return 1;
}

void CTovwinDoc::RemoveOleItem(void* item)
{
    if (!item) return;
    SetModifiedFlag();
    const EngineNeighbours& hooks = engine_neighbours();
    if (hooks.ole_item_number) {
        const int number = hooks.ole_item_number(item);
        Cgyz* a = m_Records.data();
        if (a) {
            PrimWalk(a, 0, m_nUsedCells, PrimStep::Over, [&](int i) {
                if (PrimType(a + i) == kPrimOleObject && CellI32(a + i, 48) == number) {
                    SetCellU8(a + i, kCellType, kPrimDeleted);
                    return false;
                }
                return true;
            });
        }
    }
    if (hooks.ole_remove_item) hooks.ole_remove_item(*this, item);
}

void* CTovwinDoc::FindOleItem(int number)
{
    auto find = engine_neighbours().ole_find_item;
    return find ? find(*this, number) : nullptr;
}

// ---- Reference paths ----

int CTovwinDoc::ReplaceRecordPaths(int index, const char* absolutePath, const char* relativePath)
{
    Cgyz* a = m_Records.data();
    if (!a || index < 0 || index >= m_nUsedCells) return -1;
    const uint8_t type = PrimType(a + index);
    // A picture hatch names its tile's file as the others name theirs: in
    // path cells at the record's end.
    const bool pictureHatch = type == kPrimHatch && CellU8(a + index, hatch_record::kFillKind) == 3;
    if (type != kPrimSymbol && type != kPrimOverlay && type != kPrimImage && !pictureHatch) return -1;
    int count = PrimCellCount(a + index);
    if (index + count > m_nUsedCells) count = m_nUsedCells - index;
    int first = -1;
    for (int c = 1; c < count; ++c)
        if (PrimType(a + index + c) == kKindPath) {
            first = c;
            break;
        }
    if (first < 0) return -1;

    // The work buffer holds the record up to its first path cell and the new
    // path cells, however many they are.
    const int pathCells = ReferencePathCellCount(absolutePath, relativePath);
    const int newCount = first + pathCells;
    if (newCount > 65535) return -1;
    RecordArea work;
    if (!work.Allocate(newCount)) return -1;
    std::memcpy(work.data(), a + index, static_cast<std::size_t>(first) * sizeof(Cgyz));
    SetReferencePaths(work.data() + first, absolutePath, relativePath);
    PrimSetCellCount(work.data(), newCount);

    const int diff = newCount - count;
    std::vector<int> around;  // packages around the record: they keep covering it
    for (int p = FindEnclosingPackage(index); p >= 0; p = FindEnclosingPackage(p)) {
        if (PrimCellCount(a + p) + diff > 65535 || PrimCellCount(a + p) + diff < 1) return -1;
        around.push_back(p);
    }
    if (diff != 0) {
        if (!MoveCells(index + count, m_nUsedCells, index + newCount)) return -1;
        const int oldUsed = m_nUsedCells;
        m_nUsedCells += diff;
        m_nRecordCount += diff;
        if (diff < 0)
            std::memset(a + m_nUsedCells + 1, 0, static_cast<std::size_t>(oldUsed - m_nUsedCells) * sizeof(Cgyz));
        for (int p : around) PrimSetCellCount(a + p, PrimCellCount(a + p) + diff);
    }
    std::memcpy(a + index, work.data(), static_cast<std::size_t>(newCount) * sizeof(Cgyz));
    return pathCells;
}
