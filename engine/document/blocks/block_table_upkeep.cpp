// Keeping the block table in shape: deleting a definition nothing uses,
// purging the unused ones, merging the definitions of another document
// (clashing names kept, replaced or renamed "%s(%d)"), and the rename table
// applied to the reference lists.
#include <cctype>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <unordered_map>
#include <unordered_set>

#include "engine/document/blocks/block_reference_graph.h"
#include "engine/document/tovwin_doc.h"

namespace {

constexpr int kMergeRenameLimit = 999;

std::string DefinitionLongName(CTovwinDoc& doc, const BlockDefinition& def)
{
    char longName[kLongNameBufferBytes];
    const std::string shortName(def.Name());
    return doc.GetLongName(kLongNameBlock, shortName.c_str(), longName) ? std::string(longName) : shortName;
}

// The definition's cells and an end marker copied into the entry (its
// count 0 when memory is short).
void CopyDefinitionCells(const BlockDefinition& from, BlockDefinition& to)
{
    std::memcpy(to.header, from.header, sizeof to.header);
    to.cells.Free();
    int n = from.Used();
    if (n > from.cells.capacity()) n = from.cells.capacity();
    if (n < 0 || !from.Records()) n = 0;
    if (n > 0 && to.cells.Allocate(n + 2)) {
        std::memcpy(to.cells.data(), from.Records(), static_cast<std::size_t>(n) * sizeof(Cgyz));
        SetCellU8(to.cells.data() + n, kCellType, kPrimEnd);
        to.SetUsed(n);
    } else {
        to.SetUsed(0);
    }
    to.SyncCapacity();
    to.names = from.names;
}

// The names the live references of the records use (as IsBlockReferenced
// reads them), by their index keys.
std::unordered_set<std::string> UpkeepNamesInRecords(CTovwinDoc& doc)
{
    std::unordered_set<std::string> used;
    ForEachLiveBlockReference(doc, [&](const char* name) {
        used.insert(BlockNameIndex::Key(name));
        return true;
    });
    return used;
}

// The entries marked to go taken out of the table in one pass, the order
// of the others kept.
int UpkeepDropMarked(CTovwinDoc& doc, const std::vector<char>& drop)
{
    int kept = 0;
    for (int b = 0; b < doc.m_nBlocks; ++b) {
        if (drop[b]) continue;
        if (kept != b) doc.m_Blocks[kept] = std::move(doc.m_Blocks[b]);
        ++kept;
    }
    const int dropped = doc.m_nBlocks - kept;
    for (int b = kept; b < doc.m_nBlocks; ++b) {
        BlockDefinition& last = doc.m_Blocks[b];
        last.cells.Free();
        std::memset(last.header, 0, sizeof last.header);
        last.names.clear();
    }
    doc.m_nBlocks = kept;
    doc.m_BlockNameIndex.Invalidate();
    return dropped;
}

bool SameDefinitionCells(const BlockDefinition& a, const BlockDefinition& b)
{
    if (a.Used() != b.Used()) return false;
    const int n = a.Used();
    if (n <= 0) return true;
    if (!a.Records() || !b.Records() || n > a.cells.capacity() || n > b.cells.capacity()) return false;
    return std::memcmp(a.Records(), b.Records(), static_cast<std::size_t>(n) * sizeof(Cgyz)) == 0;
}

}  // namespace

int CTovwinDoc::DeleteBlockDefinition(const char* name)
{
    if (!name || !name[0] || IsBlockReferenced(name)) return 0;
    const int b = FindBlockDefinition(name);
    if (b < 0) return 0;
    for (int i = b; i + 1 < m_nBlocks; ++i) m_Blocks[i] = std::move(m_Blocks[i + 1]);
    BlockDefinition& last = m_Blocks[m_nBlocks - 1];
    last.cells.Free();
    std::memset(last.header, 0, sizeof last.header);
    last.names.clear();
    --m_nBlocks;
    m_BlockNameIndex.Invalidate();
    return 1;
}

namespace {

// A definition another program's file made for itself: its spaces and
// anonymous blocks ("*...", which the DWG import names "anmb" and the
// handle in hexadecimal) and its arrowheads ("_...").
bool UpkeepImportsOwnName(const std::string& name)
{
    if (name[0] == '*' || name[0] == '_') return true;
    if (name.size() <= 4 || name.compare(0, 4, "anmb") != 0) return false;
    for (std::size_t i = 4; i < name.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Marks each definition nothing uses, as deleting each unused one from the
// last to the first would, in one pass: a definition is used while a
// reference of the records or the list of a definition still kept names
// it; a marked one's list no longer counts for those before it.  Only
// the import's own (UpkeepImportsOwnName) when anonymousOnly.  How many
// were marked.
int UpkeepMarkUnused(CTovwinDoc& doc, bool anonymousOnly, std::vector<char>& drop)
{
    const std::unordered_set<std::string> inRecords = UpkeepNamesInRecords(doc);
    std::unordered_map<std::string, int> listed;
    for (int b = 0; b < doc.m_nBlocks; ++b)
        for (const platform::CString& n : doc.m_Blocks[b].names) ++listed[BlockListKey(n.GetString())];
    drop.assign(static_cast<std::size_t>(doc.m_nBlocks > 0 ? doc.m_nBlocks : 0), 0);
    int marked = 0;
    for (int b = doc.m_nBlocks - 1; b >= 0; --b) {
        const std::string name = DefinitionLongName(doc, doc.m_Blocks[b]);
        if (name.empty() || inRecords.count(BlockNameIndex::Key(name))) continue;
        if (anonymousOnly && !UpkeepImportsOwnName(name)) continue;
        const auto it = listed.find(BlockListKey(name));
        if (it != listed.end() && it->second > 0) continue;
        drop[b] = 1;
        ++marked;
        for (const platform::CString& n : doc.m_Blocks[b].names) --listed[BlockListKey(n.GetString())];
    }
    return marked;
}

}  // namespace

int CTovwinDoc::PurgeUnusedBlocks(bool anonymousOnly)
{
    std::vector<char> drop;
    const int deleted = UpkeepMarkUnused(*this, anonymousOnly, drop);
    if (deleted > 0) UpkeepDropMarked(*this, drop);
    return deleted;
}

int CTovwinDoc::UnusedBlockCount()
{
    std::vector<char> drop;
    return UpkeepMarkUnused(*this, false, drop);
}

int CTovwinDoc::ApplyBlockRenamesToReferenceLists(int first)
{
    int replaced = 0;
    const int pairs = std::min<int>(m_nBlockRenames, std::min(m_BlockRenameOld.size(), m_BlockRenameNew.size()));
    for (int b = first < 0 ? 0 : first; b < m_nBlocks; ++b)
        for (platform::CString& listed : m_Blocks[b].names)
            for (int k = 0; k < pairs; ++k)
                if (listed.CompareNoCase(m_BlockRenameOld[k].c_str()) == 0) {
                    listed = platform::CString(m_BlockRenameNew[k].c_str());
                    ++replaced;
                }
    return replaced;
}

int CTovwinDoc::MergeBlockDefinitions(CTovwinDoc& other, int mode)
{
    const int first = m_nBlocks;
    m_BlockRenameOld.clear();
    m_BlockRenameNew.clear();
    m_nBlockRenames = 0;
    if (other.m_nBlocks >= m_Blocks.capacity() - m_nBlocks &&
        !ResizeBlockTable(m_nBlocks + other.m_nBlocks + 50))
        return -1;
    for (int o = 0; o < other.m_nBlocks; ++o) {
        const BlockDefinition& theirs = other.m_Blocks[o];
        const std::string name = DefinitionLongName(other, theirs);
        const int found = FindBlockDefinition(name.c_str());
        auto append = [&](const std::string& as) {
            if (m_nBlocks >= m_Blocks.capacity() && !ResizeBlockTable(m_nBlocks + 50)) return;
            BlockDefinition& entry = m_Blocks[m_nBlocks++];
            CopyDefinitionCells(theirs, entry);
            SetLongName(kLongNameBlock, entry.header, as.c_str());
        };
        if (found < 0) {
            append(name);
            continue;
        }
        if (mode == 1) {
            CopyDefinitionCells(theirs, m_Blocks[found]);
            SetLongName(kLongNameBlock, m_Blocks[found].header, name.c_str());
            continue;
        }
        if (mode == 2 && SameDefinitionCells(m_Blocks[found], theirs)) continue;
        if (mode != 2 && mode != 3) continue;
        // A new name "%s(%d)"; with all 999 taken the definition stays out
        // rather than overwrite one.
        std::string fresh;
        for (int j = 1; j <= kMergeRenameLimit && fresh.empty(); ++j) {
            char candidate[kLongNameBufferBytes + 16];
            std::snprintf(candidate, sizeof candidate, "%s(%d)", name.c_str(), j);
            if (FindBlockDefinition(candidate) < 0) fresh = candidate;
        }
        if (fresh.empty()) {
            ++m_nMergeBlocksLeftOut;
            continue;
        }
        m_BlockRenameOld.push_back(name);
        m_BlockRenameNew.push_back(fresh);
        m_nBlockRenames = static_cast<int>(m_BlockRenameOld.size());
        append(fresh);
    }
    if (mode == 2) {
        for (int k = 0; k < m_nBlockRenames; ++k)
            RenameReferencesInDefinitions(m_BlockRenameOld[k].c_str(), m_BlockRenameNew[k].c_str(), first);
        ApplyBlockRenamesToReferenceLists(first);
    }
    return 0;
}

// A DXF or DWG file's definitions that nothing uses are the file's own and
// stay, but for its spaces, anonymous blocks and arrowheads (the engine
// draws its dimensions' arrowheads itself).
void PurgeUnusedBlocksAfterImport(CTovwinDoc& doc) { doc.PurgeUnusedBlocks(true); }

int CTovwinDoc::UpdateBlockReferenceList(const char* name)
{
    const int b = name ? FindBlockDefinition(name) : -1;
    if (b < 0) return 0;
    BlockDefinition& def = m_Blocks[b];
    def.names.clear();
    if (BlockReachesItself(*this, b)) return -1;
    def.names = DirectBlockNames(*this, def);
    return static_cast<int>(def.names.size());
}

int CTovwinDoc::UpdateAllBlockReferenceLists()
{
    BlockReferenceGraph g = BuildBlockReferenceGraph(*this);
    for (int b = 0; b < m_nBlocks; ++b) {
        m_Blocks[b].names.clear();
        if (!g.cyclic[b]) m_Blocks[b].names = std::move(g.names[b]);
    }
    return 0;
}

int CTovwinDoc::DeleteUnusedSelfReferringBlocks()
{
    BlockReferenceGraph g = BuildBlockReferenceGraph(*this);
    for (int b = 0; b < m_nBlocks; ++b) {
        m_Blocks[b].names.clear();
        if (!g.cyclic[b]) m_Blocks[b].names = std::move(g.names[b]);
    }
    // The lists of the definitions that refer to themselves are empty, so
    // deleting one changes what is used for none of the others.  The names
    // the records and the lists use are gathered only when a definition
    // refers to itself (most drawings hold none: no walk of the records).
    std::unordered_set<std::string> inRecords, listed;
    bool gathered = false;
    std::vector<char> drop(static_cast<std::size_t>(m_nBlocks > 0 ? m_nBlocks : 0), 0);
    int deleted = 0;
    for (int b = 0; b < m_nBlocks; ++b) {
        if (!g.cyclic[b]) continue;
        if (!gathered) {
            inRecords = UpkeepNamesInRecords(*this);
            for (int l = 0; l < m_nBlocks; ++l)
                for (const platform::CString& n : m_Blocks[l].names) listed.insert(BlockListKey(n.GetString()));
            gathered = true;
        }
        const std::string name = DefinitionLongName(*this, m_Blocks[b]);
        if (name.empty() || inRecords.count(BlockNameIndex::Key(name)) || listed.count(BlockListKey(name))) continue;
        drop[b] = 1;
        ++deleted;
    }
    if (deleted > 0) UpkeepDropMarked(*this, drop);
    return deleted;
}
