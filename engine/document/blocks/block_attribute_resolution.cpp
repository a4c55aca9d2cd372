#include "engine/document/blocks/block_attribute_resolution.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/support/long_name_table.h"
#include "engine/geometry/records/dimension_text.h"
#include "platform/text/ascii_case.h"

namespace {

struct BlockAttributeCounts {
    int colours[257] = {};
    int lineTypes[33] = {};
};

// The references to the block among the cells (plain packages entered
// cell by cell, other compound records stepped over).
void blockattr_count(CTovwinDoc& doc, const Cgyz* cells, int used, const char* name, BlockAttributeCounts& counts)
{
    for (auto& r : WalkRecords(cells, used).Into(PrimStep::IntoPlain).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int type = CellU8(rec, kCellType);
        if (type == kPrimBlock) {
            char refName[kLongNameBufferBytes] = {};
            doc.GetRecordLongName(rec, refName);
            if (platform::equal_cp932_nocase(refName, name)) {
                const int c = CellU8(rec, kCellColor);
                ++counts.colours[c == 0 ? 256 : c];
                const int lt = CellU8(rec, kCellLineType);
                if (lt <= 32) ++counts.lineTypes[lt];
            }
        }
    }
}

}  // namespace

namespace {

// The most used colour and line type of the counts (7 and 1 without any).
void blockattr_choose(const BlockAttributeCounts& counts, int* colour, int* lineType)
{
    *colour = 7;
    int best = 0;
    for (int c = 1; c <= 256; ++c)
        if (counts.colours[c] > best) {
            best = counts.colours[c];
            *colour = c;
        }
    *lineType = 1;
    best = 0;
    for (int t = 0; t <= 32; ++t)
        if (counts.lineTypes[t] > best) {
            best = counts.lineTypes[t];
            *lineType = t;
        }
}

// The names of the definitions being resolved, each with its counts.
struct BlockAttributeTally {
    std::unordered_map<std::string, int> keyOf;
    std::vector<BlockAttributeCounts> counts;
};

// The references among the cells to every block of the tally, counted
// (sign 1) or taken back (-1), as blockattr_count counts one block's.
void blockattr_tally(CTovwinDoc& doc, const Cgyz* cells, int used, BlockAttributeTally& tally, int sign)
{
    for (auto& r : WalkRecords(cells, used).Into(PrimStep::IntoPlain).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        if (CellU8(rec, kCellType) != kPrimBlock) continue;
        char refName[kLongNameBufferBytes] = {};
        doc.GetRecordLongName(rec, refName);
        // Names are one block's as equal_cp932_nocase compares them.
        const auto found = tally.keyOf.find(platform::to_cp932_lower(refName));
        if (found == tally.keyOf.end()) continue;
        BlockAttributeCounts& counts = tally.counts[static_cast<size_t>(found->second)];
        const int c = CellU8(rec, kCellColor);
        counts.colours[c == 0 ? 256 : c] += sign;
        const int lt = CellU8(rec, kCellLineType);
        if (lt <= 32) counts.lineTypes[lt] += sign;
    }
}

}  // namespace

int ResolveBlockAttributes(CTovwinDoc& doc, BlockDefinition& def, int flag)
{
    Cgyz* cells = def.Records();
    const int used = def.Used();
    if (!cells || used <= 0 || CountInheritAttributes(cells, used, flag) == 0) return 0;
    char name[kLongNameBufferBytes] = {};
    doc.GetLongName(kLongNameBlock, def.header, name);
    BlockAttributeCounts counts;
    blockattr_count(doc, doc.Records(), doc.m_nUsedCells, name, counts);
    for (int b = 0; b < doc.m_nBlocks; ++b)
        blockattr_count(doc, doc.m_Blocks[b].Records(), doc.m_Blocks[b].Used(), name, counts);
    int colour = 7, lineType = 1;
    blockattr_choose(counts, &colour, &lineType);
    PrimArrayResolveByBlock(cells, used, colour, lineType, flag);
    return 1;
}

std::vector<BlockAttributeChoice> ChooseAllBlockAttributes(CTovwinDoc& doc)
{
    std::vector<BlockAttributeChoice> choices(static_cast<size_t>(std::max(doc.m_nBlocks, 0)));
    BlockAttributeTally tally;
    std::vector<int> keys(choices.size(), -1);
    for (int b = 0; b < doc.m_nBlocks; ++b) {
        char name[kLongNameBufferBytes] = {};
        doc.GetLongName(kLongNameBlock, doc.m_Blocks[b].header, name);
        const int next = static_cast<int>(tally.keyOf.size());
        keys[static_cast<size_t>(b)] = tally.keyOf.emplace(platform::to_cp932_lower(name), next).first->second;
    }
    tally.counts.resize(tally.keyOf.size());
    blockattr_tally(doc, doc.Records(), doc.m_nUsedCells, tally, 1);
    for (int b = 0; b < doc.m_nBlocks; ++b) blockattr_tally(doc, doc.m_Blocks[b].Records(), doc.m_Blocks[b].Used(), tally, 1);
    for (size_t b = 0; b < choices.size(); ++b)
        blockattr_choose(tally.counts[static_cast<size_t>(keys[b])], &choices[b].colour, &choices[b].lineType);
    return choices;
}

int ResolveAllBlockAttributes(CTovwinDoc& doc, int flag)
{
    // As ResolveBlockAttributes of each definition in table order, with the
    // references counted in one walk: the drawing's cells never change
    // meanwhile, and a definition's only when it is resolved (its counts
    // are then taken back and counted again).  A definition is resolved
    // before any other changes it, so which ones hold inherited attributes
    // is known from the start.
    std::vector<std::pair<int, int>> resolved;  // definition, its name's counts
    BlockAttributeTally tally;
    for (int b = 0; b < doc.m_nBlocks; ++b) {
        BlockDefinition& def = doc.m_Blocks[b];
        if (!def.Records() || def.Used() <= 0 || CountInheritAttributes(def.Records(), def.Used(), flag) == 0)
            continue;
        char name[kLongNameBufferBytes] = {};
        doc.GetLongName(kLongNameBlock, def.header, name);
        const int next = static_cast<int>(tally.keyOf.size());
        const int key = tally.keyOf.emplace(platform::to_cp932_lower(name), next).first->second;
        resolved.emplace_back(b, key);
    }
    if (resolved.empty()) return 0;
    tally.counts.resize(tally.keyOf.size());
    blockattr_tally(doc, doc.Records(), doc.m_nUsedCells, tally, 1);
    for (int b = 0; b < doc.m_nBlocks; ++b) blockattr_tally(doc, doc.m_Blocks[b].Records(), doc.m_Blocks[b].Used(), tally, 1);
    for (const auto& [b, key] : resolved) {
        BlockDefinition& def = doc.m_Blocks[b];
        int colour = 7, lineType = 1;
        blockattr_choose(tally.counts[static_cast<size_t>(key)], &colour, &lineType);
        blockattr_tally(doc, def.Records(), def.Used(), tally, -1);
        PrimArrayResolveByBlock(def.Records(), def.Used(), colour, lineType, flag);
        blockattr_tally(doc, def.Records(), def.Used(), tally, 1);
    }
    return 0;
}
