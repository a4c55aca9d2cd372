/*
 * Wraps a run of records in package records whose heads carry the cell count. A head is appended
 * with the count 1 and gets its real count only when the next package opens or Close runs, so
 * Close must follow the last Add.
 */
#include <algorithm>

#include "engine/geometry/regions/hatch_fills.h"
#include "engine/records/record_walk.h"

FillPackager::FillPackager(CGyzBuf* out, const Cgyz& head) : out_(out), head_(head)
{
    SetCellU8(&head_, kCellType, kPrimPackage);
    PrimSetCellCount(&head_, 1);
}

bool FillPackager::Open()
{
    if (open_ >= 0) PrimSetCellCount(out_->m_pRec + open_, out_->m_nCount - open_);
    const int at = out_->m_nCount;
    if (out_->AppendCell(head_) < 0) {
        open_ = -1;
        return false;
    }
    open_ = at;
    ++packages_;
    return true;
}

bool FillPackager::Add(const Cgyz* cells, int n)
{
    if (n <= 0 || n + 1 > kMaxFillPackageCells) return false;
    // The count includes the head: 65,534 cells beside it just fit, and a record going past that
    // opens a new package.
    if (open_ < 0 || out_->m_nCount - open_ + n > kMaxFillPackageCells) {
        if (!Open()) return false;
    }
    return out_->Append(n, cells) >= 0;
}

int FillPackager::Close()
{
    if (open_ >= 0) PrimSetCellCount(out_->m_pRec + open_, out_->m_nCount - open_);
    open_ = -1;
    return packages_;
}

int PackFillRecords(CGyzBuf* out, const Cgyz& head, const CGyzBuf& fill)
{
    const int start = out->m_nCount;
    FillPackager packager(out, head);
    for (auto& r : WalkRecords(fill.m_pRec, fill.m_nCount).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
        if (r.past() || !packager.Add(r.rec, r.cells)) {
            // Close works from the output's count, so it runs before that count is set back.
            packager.Close();
            out->m_nCount = start;  // the caller's buffer as it was
            return -1;
        }
    }
    return packager.Close();
}
