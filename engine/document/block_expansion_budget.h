// The budget of block expansion: what expanding references may cost, in
// records looked at and bytes of cells written, in proportion to the
// drawing (a multiple of its size in bytes, with a floor and a ceiling).
// A drawing whose references would expand beyond it (a block inserting
// the next twice, 32 levels deep, is 2^32 copies from a few kilobytes)
// still opens: the expansions that pass the budget are not made, their
// references stay references (shown as their box) and the document notes
// it for the caller (`kOpenNoticeBlocksUnexpanded`).
//
// While a `BlockExpansionScope` is open on a document (the whole open and
// the whole save), every expansion and array insert of that document draws
// on one shared budget sized by the file or the drawing; outside a scope
// each expansion has a budget of its own sized by the document's records.
#pragma once

#include <cstdint>

#include "engine/document/open_save/open_notices.h"

class CTovwinDoc;


struct BlockExpansionLimits {
    long long floorBytes = 128LL << 20;    // at least this much for any drawing
    long long ceilingBytes = 768LL << 20;  // never more than this
    int multiple = 64;                     // times the drawing's size in bytes
};

// The limits every budget is sized by; tests make them small
// (`ScopedBlockExpansionLimits`).
BlockExpansionLimits& block_expansion_limits();

class ScopedBlockExpansionLimits {
public:
    explicit ScopedBlockExpansionLimits(const BlockExpansionLimits& limits) : saved_(block_expansion_limits())
    {
        block_expansion_limits() = limits;
    }
    ScopedBlockExpansionLimits(const ScopedBlockExpansionLimits&) = delete;
    ScopedBlockExpansionLimits& operator=(const ScopedBlockExpansionLimits&) = delete;
    ~ScopedBlockExpansionLimits() { block_expansion_limits() = saved_; }

private:
    BlockExpansionLimits saved_;
};

// Records and bytes left to one expansion or to a scope.  The records
// looked at may be four times the cells the bytes hold: an expansion cut
// for its size gives its bytes back, so one block bomb does not leave the
// other references of the drawing unexpanded, while the time all of them
// take stays bounded.
class BlockExpansionBudget {
public:
    BlockExpansionBudget() = default;
    // Sized for a drawing of that many bytes by the current limits.
    explicit BlockExpansionBudget(long long drawingBytes) { Size(drawingBytes); }
    void Size(long long drawingBytes);

    // Takes the cost of records looked at and cells written; false when
    // it does not fit.  The records looked at (the time spent) are never
    // given back: once past their limit every later take fails.  Cells
    // that do not fit are not taken.
    bool Take(long long records, long long cells);
    // The bytes of an expansion that was not made (its cells freed).
    void GiveBack(long long bytes) { bytes_ = bytes > bytes_ ? 0 : bytes_ - bytes; }
    bool Exceeded() const { return exceeded_; }
    long long ByteLimit() const { return byteLimit_; }
    long long RecordLimit() const { return recordLimit_; }
    long long BytesUsed() const { return bytes_; }
    long long RecordsUsed() const { return records_; }

private:
    long long byteLimit_ = 0, recordLimit_ = 0;
    long long bytes_ = 0, records_ = 0;
    bool exceeded_ = false;
};

// One shared budget for the document while it lives (scopes nest: the
// outermost sizes the budget and clears what the last one left).
class BlockExpansionScope {
public:
    BlockExpansionScope(CTovwinDoc& doc, long long drawingBytes);
    BlockExpansionScope(const BlockExpansionScope&) = delete;
    BlockExpansionScope& operator=(const BlockExpansionScope&) = delete;
    ~BlockExpansionScope();

private:
    CTovwinDoc& doc_;
};

// The budget an expansion of the document draws on: the scope's, or the
// given one (sized by the document's records) when no scope is open.
BlockExpansionBudget& BlockExpansionBudgetFor(CTovwinDoc& doc, BlockExpansionBudget& own);
// The document's records and definitions in bytes (what a budget outside a
// scope is sized by).
long long BlockExpansionDrawingBytes(const CTovwinDoc& doc);
// Notes on the document that something was left unexpanded.
void NoteBlockExpansionCut(CTovwinDoc& doc);
