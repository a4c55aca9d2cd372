// What works on block references beside their expansion: block packages
// removed from inside a package for a list of names, the block rename
// table applied to records and definitions, the layers the definitions use,
// and the renumbering of every family of link keys.
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "platform/text/ascii_case.h"

// Case is ignored, so "a" lists "A"; an empty list matches nothing.
static bool BlockNameInList(const std::vector<platform::CString>& names, const char* name)
{
    for (const auto& n : names)
        if (n.CompareNoCase(name) == 0) return true;
    return false;
}

// Returns the number of cells taken out, 0 when `package` is not the index of a package head. The
// references themselves stay; a listed one loses its block package and its link key. Plain
// packages inside are handled by recursion, while block packages are not entered.
int CTovwinDoc::RemoveBlockPackagesInPackage(int package, const std::vector<platform::CString>& names)
{
    Cgyz* a = m_Records.data();
    if (!a || package < 0 || package >= m_nUsedCells || PrimType(a + package) != kPrimPackage) return 0;
    int removed = 0;
    char name[kLongNameBufferBytes];
    // Over each package as it has shrunk.
    for (auto& r : WalkLiveMembers(m_Records, package, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPackage && CellU8(rec, 16) == kPackagePlain) {
            const int inner = RemoveBlockPackagesInPackage(i, names);
            if (inner > 0) {
                // The call has already lowered the inner head's count; this head spans the same
                // cells and must shrink by as many, or it would reach into the records behind it.
                PrimSetCellCount(a + package, PrimCellCount(a + package) - inner);
                removed += inner;
            }
            continue;
        }
        const int key = t == kPrimBlock ? CellU16(rec, kCellKey) : 0;
        if (key != 0 && GetRecordLongName(rec, name) && BlockNameInList(names, name)) {
            const int found = FindBlockPackage(key, package);
            const int end = package + PrimCellCount(a + package);
            // A block package outside this package is left alone, and its reference then keeps its
            // key.
            if (found > package && found < end) {
                int n = PrimCellCount(a + found);
                if (found + n > end) n = end - found;
                RemoveCellsAt(found, n);
                PrimSetCellCount(a + package, PrimCellCount(a + package) - n);
                removed += n;
                // A package in front of its reference pulls the reference forward: package at 1
                // with 2 cells, reference at 3, so the key to clear is now at 1 and the walk must
                // go on from there.
                SetCellU16(a + (found < i ? i - n : i), kCellKey, 0);
                if (found < i) r.MovedTo(i - n);
            }
        }
    }
    return removed;
}

// Pairs are applied in table order over the same cells, so a name given by one pair can be renamed
// again by a later one. A negative start means the whole drawing.
int CTovwinDoc::ApplyBlockRenamesToRecords(int start)
{
    Cgyz* a = m_Records.data();
    if (!a) return 0;
    int renamed = 0;
    for (int k = 0; k < m_nBlockRenames && k < static_cast<int>(m_BlockRenameOld.size()) &&
                    k < static_cast<int>(m_BlockRenameNew.size());
         ++k)
        renamed += RenameBlockRefsInArray(m_BlockRenameOld[k].c_str(), m_BlockRenameNew[k].c_str(),
                                          a + (start < 0 ? 0 : start),
                                          m_nUsedCells - (start < 0 ? 0 : start));
    return renamed;
}

int CTovwinDoc::RenameReferencesInDefinitions(const char* oldName, const char* newName, int first)
{
    if (!oldName || !newName) return 0;
    int renamed = 0;
    for (int b = first < 0 ? 0 : first; b < m_nBlocks; ++b) {
        BlockDefinition& block = m_Blocks[b];
        int n = block.Used();
        // The stored count may exceed the cells really held, so the smaller of the two bounds the
        // pass.
        if (n > block.cells.capacity()) n = block.cells.capacity();
        if (block.Records() && n > 0) renamed += RenameBlockRefsInArray(oldName, newName, block.Records(), n);
    }
    return renamed;
}

// Returns 1 when the definition is absent or empty, otherwise 0. Flags are set and never cleared
// here, so a caller wanting an exact answer clears them first.
int CTovwinDoc::MarkBlockLayersUsed(const char* name)
{
    const BlockDefinition* block = name ? GetBlockDefinition(name) : nullptr;
    if (!block || !block->Records() || block->Used() < 1) return 1;
    const Cgyz* a = block->Records();
    int n = block->Used();
    if (n > block->cells.capacity()) n = block->cells.capacity();
    for (auto& r : WalkRecords(a, n).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast))
        if (PrimIsDrawable(r.rec) && CellU16(r.rec, kCellCount) != 0)
            m_Layers[PrimGetLayer(r.rec)][layer_entry::kFlags] |= kLayerInUse;
    return 0;
}

// The table holds short names while the marking looks up long ones, so a definition without a long
// name is passed over. Empty definitions do not change the result of 0.
int CTovwinDoc::MarkAllBlockLayersUsed()
{
    char longName[kLongNameBufferBytes];
    for (int b = 0; b < m_nBlocks; ++b) {
        std::string shortName(m_Blocks[b].Name());
        if (GetLongName(kLongNameBlock, shortName.c_str(), longName)) MarkBlockLayersUsed(longName);
    }
    return 0;
}

int CTovwinDoc::RenumberLinkKeys(int start)
{
    RenumberCurveKeys(start);
    RenumberDimIds(start);
    RenumberBlockKeys(start);
    RenumberDimensionKeys(start);
    RenumberLeaderKeys(start);
    RenumberHatchKeys(start);
    RenumberHatchPackageKeys(start);
    RenumberRegionKeys(start);
    return 0;
}
