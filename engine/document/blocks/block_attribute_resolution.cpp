#include "engine/document/blocks/block_attribute_resolution.h"

#include <cstring>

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
    int colour = 7, best = 0;
    for (int c = 1; c <= 256; ++c)
        if (counts.colours[c] > best) {
            best = counts.colours[c];
            colour = c;
        }
    int lineType = 1;
    best = 0;
    for (int t = 0; t <= 32; ++t)
        if (counts.lineTypes[t] > best) {
            best = counts.lineTypes[t];
            lineType = t;
        }
    PrimArrayResolveByBlock(cells, used, colour, lineType, flag);
    return 1;
}

int ResolveAllBlockAttributes(CTovwinDoc& doc, int flag)
{
    for (int b = 0; b < doc.m_nBlocks; ++b) ResolveBlockAttributes(doc, doc.m_Blocks[b], flag);
    return 0;
}
