// The hash index of the document's block definitions by long name.
#include "engine/document/block_name_index.h"

#include <string>

#include "engine/document/tovwin_doc.h"
#include "platform/text/ascii_case.h"

// Keys are lowered, so "Door" and "DOOR" meet in one entry.
std::string BlockNameIndex::Key(std::string_view name)
{
    return platform::to_cp932_lower(name);
}

// Fewer indexed definitions than the document has is still current, since Find adds the rest; more
// means that some were removed and the index must be rebuilt.
bool BlockNameIndex::Current(const CTovwinDoc& doc) const
{
    return built_ && builtEdits_ == edits_ && builtCount_ <= doc.m_nBlocks &&
           builtLongNames_ == doc.m_BlockNamesByShort.size();
}

void BlockNameIndex::IndexFrom(CTovwinDoc& doc, int first)
{
    char longName[kLongNameBufferBytes];
    for (int b = first; b < doc.m_nBlocks; ++b) {
        const std::string shortName(doc.m_Blocks[b].Name());
        // emplace keeps an entry that is already there, so of two definitions with the same long
        // name the lower index is found.
        if (doc.GetLongName(kLongNameBlock, shortName.c_str(), longName)) index_.emplace(Key(longName), b);
    }
    builtCount_ = doc.m_nBlocks > first ? doc.m_nBlocks : first;
}

void BlockNameIndex::Build(CTovwinDoc& doc)
{
    index_.clear();
    index_.reserve(static_cast<std::size_t>(doc.m_nBlocks > 0 ? doc.m_nBlocks : 0));
    IndexFrom(doc, 0);
    built_ = true;
    builtEdits_ = edits_;
    builtLongNames_ = doc.m_BlockNamesByShort.size();
}

void BlockNameIndex::NoteDefinitionNamed(const CTovwinDoc& doc, const void* header)
{
    if (!built_) return;
    const auto* at = static_cast<const char*>(header);
    const auto* first = reinterpret_cast<const char*>(doc.m_Blocks.data());
    // Turns the header's address into a block index. The range runs to the capacity, so a
    // definition being filled in behind the counted ones is recognized and leaves the index as it
    // is.
    if (first && at >= first && at < first + static_cast<std::ptrdiff_t>(doc.m_Blocks.capacity()) * sizeof(BlockDefinition)) {
        const int b = static_cast<int>((at - first) / static_cast<std::ptrdiff_t>(sizeof(BlockDefinition)));
        if (b >= builtCount_) return;  // indexed when it is counted
    }
    Invalidate();
}

void BlockNameIndex::NoteLongNameAdded(const CTovwinDoc& doc, std::string_view shortName)
{
    if (!built_) return;
    // With exactly one name more in the table and no key equal to the short name, the entries
    // still hold and only the size is brought up to date. Any other change of size falls through
    // to Invalidate.
    if (builtLongNames_ + 1 == doc.m_BlockNamesByShort.size() && !index_.count(Key(shortName))) {
        builtLongNames_ = doc.m_BlockNamesByShort.size();
        return;
    }
    Invalidate();
}

int BlockNameIndex::Find(CTovwinDoc& doc, const char* name)
{
    if (!name) return -1;
    char longName[kLongNameBufferBytes];
    // An answer is checked against the definition it names; one that no
    // longer holds makes the index be built again, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The first try does as little as it can: with 10 definitions indexed and 12 present, only
        // 10 and 11 are added. The second try always rebuilds.
        if (attempt > 0 || !Current(doc)) Build(doc);
        else if (builtCount_ < doc.m_nBlocks) IndexFrom(doc, builtCount_);
        const auto it = index_.find(Key(name));
        // A miss is final and does not cause a rebuild; only a hit that fails the check below
        // leads to the second try.
        if (it == index_.end()) return -1;
        const int b = it->second;
        if (b < doc.m_nBlocks) {
            const std::string shortName(doc.m_Blocks[b].Name());
            if (doc.GetLongName(kLongNameBlock, shortName.c_str(), longName) &&
                platform::equal_cp932_nocase(longName, name))
                return b;
        }
    }
    return -1;
}
