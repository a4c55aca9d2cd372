// Block packages kept in the document: built behind the records for one
// reference, inserted behind a reference inside a package, removed for the
// references of named blocks and built again.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/document/blocks/block_document_expansion.h"
#include "engine/document/blocks/block_reference_graph.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "platform/text/ascii_case.h"

namespace {

bool BlockPackageNameListed(const std::vector<std::string>& names, const char* name)
{
    for (const auto& n : names)
        if (platform::equal_cp932_nocase(n.c_str(), name)) return true;
    return false;
}

void BlockPackageTakeMarks(Cgyz* package, const Cgyz* ref, int key)
{
    SetCellU16(package, kCellKey, static_cast<uint16_t>(key));
    SetCellU8(package, 12, CellU8(ref, 12));
    SetCellU8(package, 13, CellU8(ref, 13));
    SetCellU8(package, kCellFlag, CellU8(ref, kCellFlag));
}

bool BlockPackageVisibleTopLevel(const Cgyz* rec)
{
    const uint8_t t = PrimType(rec);
    return t >= 1 && t <= 63 && CellI8(rec, 13) >= 0 && CellI8(rec, 12) <= 0;
}

}  // namespace

// The block's name and, with widen, every block that holds it, directly
// or through others (the reference lists hold the direct names: the
// holders of the holders are followed, each once).
static std::vector<std::string> BlockPackageNames(CTovwinDoc& doc, const char* name, int widen)
{
    std::vector<std::string> names{name};
    if (!widen) return names;
    std::unordered_map<std::string, std::vector<int>> holders;
    for (int b = 0; b < doc.m_nBlocks; ++b)
        for (const auto& n : doc.m_Blocks[b].names) holders[BlockListKey(n.GetString())].push_back(b);
    std::vector<char> taken(static_cast<std::size_t>(doc.m_nBlocks > 0 ? doc.m_nBlocks : 0), 0);
    char longName[kLongNameBufferBytes];
    for (std::size_t k = 0; k < names.size(); ++k) {
        const auto it = holders.find(BlockListKey(names[k]));
        if (it == holders.end()) continue;
        for (int b : it->second) {
            if (taken[b]) continue;
            taken[b] = 1;
            const std::string shortName(doc.m_Blocks[b].Name());
            names.emplace_back(doc.GetLongName(kLongNameBlock, shortName.c_str(), longName) ? longName : shortName);
        }
    }
    return names;
}

int CTovwinDoc::BuildBlockPackage(int index)
{
    Cgyz* a = m_Records.data();
    if (!a || index < 0 || index >= m_nUsedCells || PrimType(a + index) != kPrimBlock) return -1;
    char name[kLongNameBufferBytes];
    if (!GetRecordLongName(a + index, name)) return -1;
    const BlockDefinition* def = GetBlockDefinition(name);
    if (!def || !def->Records() || def->Used() < 1) return -1;
    RecordArea package = ExpandBlockForDocument(*this, a + index);
    if (!package || package.count() < 1) return -1;
    // Appended whole, so a failure leaves the records as they were.
    return AppendRecords(package.count(), package.data());
}

int CTovwinDoc::RelinkBlockReference(int index)
{
    Cgyz* a = m_Records.data();
    if (!a || index < 0 || index >= m_nUsedCells || PrimType(a + index) != kPrimBlock) return -1;
    const int key = FirstFreeBlockKey(1);
    if (key < 0) {
        SetCellU16(a + index, kCellKey, 0);
        return -1;
    }
    const int package = BuildBlockPackage(index);
    a = m_Records.data();
    if (package < 0) {
        SetCellU16(a + index, kCellKey, 0);
        return package;
    }
    SetCellU16(a + index, kCellKey, static_cast<uint16_t>(key));
    BlockPackageTakeMarks(a + package, a + index, key);
    // The records inside get their own links.
    RelinkInsideNewBlockPackage(package);
    return package;
}

int CTovwinDoc::InsertBlockExpansion(int package, int ref, int key)
{
    Cgyz* a = m_Records.data();
    if (!a || package < 0 || ref <= package || ref >= m_nUsedCells || PrimType(a + ref) != kPrimBlock ||
        PrimType(a + package) != kPrimPackage)
        return -1;
    RecordArea e = ExpandBlockReference(a + ref);
    if (!e || e.count() < 1) return -1;
    const int n = e.count();
    if (key == 0) key = FirstFreeBlockKey(1);
    if (key <= 0) return -1;
    // A package whose count would pass what a head holds gets the
    // expansion behind the records instead.
    int at = InsertCellsBehindInPackage(package, ref, e.data(), n);
    if (at == -2) at = AppendRecords(n, e.data());
    if (at < 0) return -1;
    a = m_Records.data();
    SetCellU16(a + ref, kCellKey, static_cast<uint16_t>(key));
    BlockPackageTakeMarks(a + at, a + ref, key);
    return at;
}

int CTovwinDoc::UnlinkBlockPackages(const char* name, int widen)
{
    if (!name || !name[0] || !m_Records.data()) return 1;
    const std::vector<std::string> names = BlockPackageNames(*this, name, widen);
    std::vector<platform::CString> listed;
    for (const auto& n : names) listed.emplace_back(n.c_str());
    char refName[kLongNameBufferBytes];
    // Over each package as it has shrunk.
    for (auto& r : WalkLive(m_Records, 0, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        if (t == kPrimBlock && CellU16(rec, kCellKey) != 0 && GetRecordLongName(rec, refName) &&
            BlockPackageNameListed(names, refName)) {
            const int found = FindBlockPackage(CellU16(rec, kCellKey), 0);
            if (found >= 0) {
                SetCellU16(rec, kCellKey, 0);
                Cgyz* package = m_Records.data() + found;
                SetCellU16(package, kCellKey, 0);
                SetCellU8(package, kCellType, kPrimDeleted);
            }
        } else if (t == kPrimPackage && CellU8(rec, 16) == kPackagePlain && BlockPackageVisibleTopLevel(rec)) {
            RemoveBlockPackagesInPackage(i, listed);
        }
    }
    return 1;
}

// The references of the names inside the plain package without a package
// get their expansions inserted behind them; every package of `outer` (those
// around this one) grows with them at once.
static void RelinkBlocksInPackage(CTovwinDoc& doc, int package, std::vector<int>& outer,
                                  const std::vector<std::string>& names)
{
    char refName[kLongNameBufferBytes];
    for (auto& r : WalkLiveMembers(doc.m_Records, package, doc.m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPackage && CellU8(rec, 16) == kPackagePlain) {
            outer.push_back(package);
            RelinkBlocksInPackage(doc, i, outer, names);
            outer.pop_back();
            continue;  // over the package as it has grown
        }
        const int cells = r.cells;
        r.StepOver(cells);  // by the count it was met with, wherever an insertion went
        if (t == kPrimBlock && CellU16(rec, kCellKey) == 0 && doc.GetRecordLongName(rec, refName) &&
            BlockPackageNameListed(names, refName)) {
            const int before = doc.m_nUsedCells;
            const int at = doc.InsertBlockExpansion(package, i, 0);
            if (at == i + cells) {  // inserted right behind it, inside this package
                const int n = doc.m_nUsedCells - before;
                for (int p : outer) PrimSetCellCount(doc.m_Records.data() + p, PrimCellCount(doc.Records() + p) + n);
                r.StepTo(at + n);
                continue;
            }
        }
    }
}

int CTovwinDoc::RelinkBlockReferences(const char* name, int widen)
{
    if (!name || !name[0] || !m_Records.data()) return 1;
    const std::vector<std::string> names = BlockPackageNames(*this, name, widen);
    char refName[kLongNameBufferBytes];
    // Over each package as it has grown.
    for (auto& r : WalkLive(m_Records, 0, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPackage) {
            if (CellU8(rec, 16) == kPackagePlain && BlockPackageVisibleTopLevel(rec)) {
                std::vector<int> outer;
                RelinkBlocksInPackage(*this, i, outer, names);
            }
        } else if (t == kPrimBlock && CellU16(rec, kCellKey) == 0 && GetRecordLongName(rec, refName) &&
                   BlockPackageNameListed(names, refName)) {
            RelinkBlockReference(i);
        }
    }
    return 1;
}
