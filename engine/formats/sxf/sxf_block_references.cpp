// The block references of a drawing collected once (see the header).
#include "engine/formats/sxf/sxf_block_references.h"

#include <algorithm>

#include "engine/document/blocks/block_attribute_resolution.h"
#include "engine/document/blocks/block_reference_graph.h"
#include "engine/geometry/records/dimension_text.h"
#include "engine/records/block_table.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "platform/text/ascii_case.h"

namespace {

// The name as the document's block look-ups compare it.
std::string SxfBlockRefFolded(const char* name) { return platform::to_cp932_lower(name); }

}  // namespace

// Folds the names of all live references, then sorts them and drops duplicates, so that Referenced
// answers by binary search. The definitions' reference lists are not copied but read from the
// document at each question, so the document must outlive this object. References added to the
// records later are not seen. SxfBlockFigureRecords stands apart: it resolves a copy, and the
// definition keeps its cells.
SxfBlockReferences::SxfBlockReferences(CTovwinDoc& doc) : doc_(doc)
{
    ForEachLiveBlockReference(doc, [&](const char* name) {
        drawn_.push_back(SxfBlockRefFolded(name));
        return true;
    });
    std::sort(drawn_.begin(), drawn_.end());
    drawn_.erase(std::unique(drawn_.begin(), drawn_.end()), drawn_.end());
}

int SxfBlockReferences::Referenced(const char* name) const
{
    if (!name || !name[0]) return 0;
    if (std::binary_search(drawn_.begin(), drawn_.end(), SxfBlockRefFolded(name))) return 1;
    for (int b = 0; b < doc_.m_nBlocks; ++b)
        for (const auto& n : doc_.m_Blocks[b].names)
            if (n.CompareNoCase(name) == 0) return 1;
    return 0;
}

std::vector<Cgyz> SxfBlockFigureRecords(const BlockDefinition& block, const BlockAttributeChoice& choice)
{
    // A used count above the capacity is cut to it, so the copy stays within the block's cells.
    const int count = std::min(block.Used(), block.Capacity());
    std::vector<Cgyz> cells;
    if (count <= 0 || !block.Records()) return cells;
    cells.assign(block.Records(), block.Records() + count);
    PrimArrayResolveByBlock(cells.data(), count, choice.colour, choice.lineType, 0);
    return cells;
}
