// Keeping the block table in shape: deleting a definition nothing uses,
// purging the unused ones, merging the definitions of another document
// (clashing names kept, replaced or renamed "%s(%d)"), and the rename table
// applied to the reference lists.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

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
    return 1;
}

int CTovwinDoc::PurgeUnusedBlocks()
{
    int deleted = 0;
    for (int b = m_nBlocks - 1; b >= 0; --b) {
        if (b >= m_nBlocks) continue;
        const std::string name = DefinitionLongName(*this, m_Blocks[b]);
        deleted += DeleteBlockDefinition(name.c_str());
    }
    return deleted;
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

void PurgeUnusedBlocksAfterImport(CTovwinDoc& doc) { doc.PurgeUnusedBlocks(); }

int CTovwinDoc::UpdateBlockReferenceList(const char* name)
{
    const int b = name ? FindBlockDefinition(name) : -1;
    if (b < 0) return 0;
    std::vector<platform::CString> names;
    const int found = CollectReferencedBlockNames(names, name, name);
    // The list may have moved while the names were collected: look again.
    BlockDefinition* def = GetBlockDefinition(name);
    if (!def) return 0;
    def->names.clear();
    if (found < 0) return found;
    def->names = std::move(names);
    return found;
}

int CTovwinDoc::UpdateAllBlockReferenceLists()
{
    for (int b = 0; b < m_nBlocks; ++b) {
        const std::string name = DefinitionLongName(*this, m_Blocks[b]);
        UpdateBlockReferenceList(name.c_str());
    }
    return 0;
}
