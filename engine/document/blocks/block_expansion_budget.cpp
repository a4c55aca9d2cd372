// The budget of block expansion: sizing by the drawing, the shared budget
// of a scope, and the note left for the caller of an open.
#include "engine/document/block_expansion_budget.h"

#include "engine/document/tovwin_doc.h"

BlockExpansionLimits& block_expansion_limits()
{
    static BlockExpansionLimits limits;
    return limits;
}

void BlockExpansionBudget::Size(long long drawingBytes)
{
    const BlockExpansionLimits& limits = block_expansion_limits();
    if (drawingBytes < 0) drawingBytes = 0;
    long long bytes = limits.floorBytes;
    // A multiple of the drawing, without overflow for any size.
    const long long scaled = drawingBytes > limits.ceilingBytes / (limits.multiple > 0 ? limits.multiple : 1)
                                 ? limits.ceilingBytes
                                 : drawingBytes * limits.multiple;
    if (scaled > bytes) bytes = scaled;
    if (bytes > limits.ceilingBytes) bytes = limits.ceilingBytes;
    byteLimit_ = bytes;
    recordLimit_ = 4 * (bytes / static_cast<long long>(sizeof(Cgyz)));
    bytes_ = records_ = 0;
    exceeded_ = false;
}

bool BlockExpansionBudget::Take(long long records, long long cells)
{
    if (exceeded_) return false;
    records_ += records;
    if (records_ > recordLimit_) {
        exceeded_ = true;
        return false;
    }
    if (cells < 0 || cells > (byteLimit_ - bytes_) / static_cast<long long>(sizeof(Cgyz))) return false;
    bytes_ += cells * static_cast<long long>(sizeof(Cgyz));
    return true;
}

BlockExpansionScope::BlockExpansionScope(CTovwinDoc& doc, long long drawingBytes) : doc_(doc)
{
    if (doc_.m_nBlockExpansionScopes++ == 0) doc_.m_BlockExpansionBudget.Size(drawingBytes);
}

BlockExpansionScope::~BlockExpansionScope() { --doc_.m_nBlockExpansionScopes; }

BlockExpansionBudget& BlockExpansionBudgetFor(CTovwinDoc& doc, BlockExpansionBudget& own)
{
    if (doc.m_nBlockExpansionScopes > 0) return doc.m_BlockExpansionBudget;
    own.Size(BlockExpansionDrawingBytes(doc));
    return own;
}

long long BlockExpansionDrawingBytes(const CTovwinDoc& doc)
{
    // The records and the definitions' headers: what the document holds
    // without walking its definitions for every expansion.
    return static_cast<long long>(doc.m_nUsedCells > 0 ? doc.m_nUsedCells : 0) * static_cast<long long>(sizeof(Cgyz)) +
           static_cast<long long>(doc.m_nBlocks > 0 ? doc.m_nBlocks : 0) * kBlockDefinitionBytes;
}

void NoteBlockExpansionCut(CTovwinDoc& doc)
{
    doc.m_bLastExpansionCut = 1;
    if (doc.m_nBlockExpansionScopes > 0) doc.m_nOpenNotice |= kOpenNoticeBlocksUnexpanded;
}
