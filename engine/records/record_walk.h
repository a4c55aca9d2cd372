// The one walk over record cells: the records of a document's array, of a
// block definition's, of a caller's or a builder's cells, and the members of
// a record that holds members (polylines, extended polygons, 3D polylines and
// faces, packages, member holders) or continuation cells (the cells and
// texts of hatches, dimensions, leaders and viewports).
//
//     for (auto& r : WalkRecords(doc.Records(), doc.m_nUsedCells)) {
//         if (!PrimIsDrawable(r.rec)) continue;
//         ... r.rec (the head), r.at (its index), r.cells (its count) ...
//     }
//     for (auto& m : WalkMembers(polyline)) ... m.at: a cell of the polyline
//     for (auto& c : WalkContinuation(dimension)) ... each cell, a text whole
//
// A walk runs over cells [start, end) and steps from head to head by each
// record's cell count (PrimCellCount: 1 for a continuation cell, a deleted
// head keeps its count).  It never steps past any of its three ends:
//   - the end marker (type 255): a walk over records ends at it; a walk over
//     members takes it for a cell unless told ToMarker(), and a walk over
//     cells a builder made (which hold none) may take it for one as well
//     (ThroughMarkers());
//   - the end: the used cells, the caller's count, the record's count;
//   - a record's own length: a record that claims more cells than are left
//     before the end ends the walk before it (PastEnd::Stop, the default),
//     or is met with past() true and then ends the walk (PastEnd::MeetLast)
//     or has its cells walked one by one (PastEnd::CellByCell).
// A walk steps into packages where asked (Into(PrimStep)).  A visit may
// steer the next step from the record it stands on: StepIn() (one cell: into
// its members, or over a deleted record's cells), StepOver(n), StepTo(index),
// StepByCountWord(); every step lands on a cell the walk checks like any
// other.  The step is taken from the count the record had when it was met.
//
// A live walk (WalkLive, WalkLiveMembers) is for visits that change the
// cells as they go: it reads the array (which may grow and move) and the end
// again at each step, steps by the count the record has after the visit,
// and is told where the visit left it (StepTo, MovedTo, Stay).  Within()
// bounds the walk over a package's members by the live walk around it.
//
// stop() says where a walk ended, overran() whether it met a record running
// past its end, endedAtMarker() whether an end marker ended it.  The record
// a walk stands on cannot be copied, so that `for (auto r : ...)` (where a
// step asked for would be lost) does not compile: write `auto&`.
#pragma once

#include <climits>
#include <iterator>
#include <type_traits>

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"

// Where a walk goes at a package head.
enum class PrimStep {
    Over,       // every record whole
    IntoPlain,  // into packages of kind 0 only
    IntoAll,    // into every package
};

// What a walk does at a record that claims more cells than are left.
enum class PastEnd {
    Stop,        // the walk ends before it
    MeetLast,    // it is met (past() true), then the walk ends
    CellByCell,  // it is met (past() true), then the walk goes on at its next cell
};

template <class Cell>
class RecordWalk {
public:
    // The owned array a live walk reads again at each step.
    using Array = std::conditional_t<std::is_const_v<Cell>, const CellArray, CellArray>;

    // The record a walk stands on.
    class Record {
    public:
        Record() = default;
        Record(const Record&) = delete;
        Record& operator=(const Record&) = delete;

        Cell* rec = nullptr;  // its head (in a live walk, until the visit changes the array)
        int at = 0;           // its index in the walked cells
        int cells = 0;        // its cell count when met

        uint8_t type() const { return PrimType(rec); }
        // Claims more cells than are left before the end (met only where
        // the walk was told PastEnd::MeetLast or PastEnd::CellByCell).
        bool past() const { return past_; }
        // The walk goes on at the cell after the head instead of after the
        // record: into the members of a package or a ring, or over the cells
        // of a deleted record one by one.
        void StepIn() { next_ = at + 1; }
        // The walk goes on the given number of cells after the head (at
        // least one) instead of after the record as it was met: a member
        // whose cells the caller counts by its own rule.
        void StepOver(int n) { next_ = at + (n > 0 ? n : 1); }
        // The walk goes on by the record's count word read as it stands (0
        // read as 1), on a continuation cell too: the step of the loops
        // that have always read the word of every cell.
        void StepByCountWord()
        {
            const int n = CellU16(rec, kCellCount);
            next_ = at + (n == 0 ? 1 : n);
        }
        // The walk goes on at the given index: behind cells the visit
        // inserted after the record, or back where the visit moved the
        // records that follow (never before the walk's start).
        void StepTo(int index) { next_ = index; }
        // The visit moved the record to the given index (cells taken out
        // before it): the walk goes on after it there.
        void MovedTo(int index)
        {
            at = index;
            next_ = -1;
        }
        // The visit took the record out and the cells behind it moved down:
        // the walk goes on at the same index.
        void Stay() { next_ = at; }

    private:
        friend class RecordWalk;
        int next_ = -1;  // where the walk goes on; -1: after the record
        bool past_ = false;
    };

    class iterator {
    public:
        explicit iterator(RecordWalk* walk) : walk_(walk) { Arrive(walk->start_); }
        iterator(const iterator&) = delete;
        iterator& operator=(const iterator&) = delete;

        Record& operator*() { return record_; }
        Record* operator->() { return &record_; }
        iterator& operator++()
        {
            int next = record_.next_;
            if (next < 0) {
                // A live walk steps by the count the record has after the
                // visit; any other by the count it was met with.
                Cell* base = walk_->Cells();
                const bool live = walk_->live_ && base != nullptr;
                next = record_.at + (live ? PrimCellCount(base + record_.at) : record_.cells);
            }
            Arrive(next);
            return *this;
        }
        bool operator!=(std::default_sentinel_t) const { return !done_; }
        bool operator==(std::default_sentinel_t) const { return done_; }

    private:
        void Arrive(int at)
        {
            RecordWalk& w = *walk_;
            Cell* base = w.Cells();
            const int end = w.End(base);
            if (at < w.start_) at = w.start_;
            w.stop_ = at < end ? at : (end > w.start_ ? end : w.start_);
            if (base == nullptr || at >= end) {
                done_ = true;
                return;
            }
            Cell* rec = base + at;
            const uint8_t type = PrimType(rec);
            if (w.markers_ && type == kPrimEnd) {
                w.marker_ = true;
                done_ = true;
                return;
            }
            const bool whole = !w.textsOnly_ || type == kPrimText || type == kPrimNumText;
            const int n = whole ? PrimCellCount(rec) : 1;
            record_.rec = rec;
            record_.at = at;
            record_.cells = n;
            record_.next_ = -1;
            record_.past_ = n > end - at;
            if (record_.past_) {
                w.overran_ = true;
                if (w.pastEnd_ == PastEnd::Stop) {
                    done_ = true;
                    return;
                }
                if (w.pastEnd_ == PastEnd::CellByCell) record_.next_ = at + 1;
            }
            if (type == kPrimPackage && w.step_ != PrimStep::Over &&
                (w.step_ == PrimStep::IntoAll || CellU8(rec, kCellData) == kPackagePlain))
                record_.next_ = at + 1;
        }

        RecordWalk* walk_;
        Record record_;
        bool done_ = false;
    };

    RecordWalk(Cell* cells, int start, int end, bool markers, bool textsOnly = false)
        : cells_(cells), start_(start < 0 ? 0 : start), end_(end), markers_(markers), textsOnly_(textsOnly)
    {
    }
    // A live walk over an array its visits may change: the cells and the
    // used count are read again at each step, and so is the count of the
    // head whose members are walked (where members is true).
    RecordWalk(Array& array, int start, const int& used, bool members, int head)
        : cells_(nullptr), start_(start < 0 ? 0 : start), end_(0), markers_(true), textsOnly_(false), live_(true),
          array_(&array), liveEnd_(&used), members_(members), head_(head)
    {
    }
    // A live walk over cells its visits change in place (the cells do not
    // move; the used count is read again at each step).
    RecordWalk(Cell* cells, int start, const int& used)
        : cells_(cells), start_(start < 0 ? 0 : start), end_(0), markers_(true), textsOnly_(false), live_(true),
          liveEnd_(&used)
    {
    }
    // A live walk over the members of a record its visits change in place.
    explicit RecordWalk(Cell* rec)
        : cells_(rec), start_(1), end_(INT_MAX), markers_(false), textsOnly_(false), live_(true), members_(true),
          head_(0)
    {
    }

    // The same walk stepping into packages as asked.
    RecordWalk Into(PrimStep step) const
    {
        RecordWalk w = *this;
        w.step_ = step;
        return w;
    }
    // The same walk taking an end marker for a one-cell record like any
    // other: for cells a builder made, which hold none, where the walk has
    // always gone on to their count.
    RecordWalk ThroughMarkers() const
    {
        RecordWalk w = *this;
        w.markers_ = false;
        return w;
    }
    // The same walk ending at an end marker among members too.
    RecordWalk ToMarker() const
    {
        RecordWalk w = *this;
        w.markers_ = true;
        return w;
    }
    // The same walk doing as asked at a record that claims more cells than
    // are left.
    RecordWalk AtPastEnd(PastEnd pastEnd) const
    {
        RecordWalk w = *this;
        w.pastEnd_ = pastEnd;
        return w;
    }

    iterator begin() { return iterator(this); }
    std::default_sentinel_t end() const { return {}; }

    // Where the walk ended (or stands, while a visit runs): the index of the
    // end marker or of the record that ended it, else the end (never before
    // the start).
    int stop() const { return stop_; }
    // Walks on to where the walk stops, visiting nothing: stop() (after
    // whole records, the end of the last one before an end marker or a
    // record that runs past).
    int RunToStop()
    {
        for (auto& r : *this) static_cast<void>(r);
        return stop_;
    }
    // Whether it met (or stopped before) a record claiming more cells than
    // were left.
    bool overran() const { return overran_; }
    // Whether it ended at an end marker.
    bool endedAtMarker() const { return marker_; }
    // The end as it stands (for a live walk, read again).
    int limit() const { return End(Cells()); }

    // The same live walk bounded by the walk around it as well (the members
    // of a package entered from the walk over the package around it): it
    // never runs past where that one ends, as it stands at each step.
    RecordWalk Within(const RecordWalk& around) const
    {
        RecordWalk w = *this;
        w.around_ = &around;
        return w;
    }

private:
    Cell* Cells() const { return array_ != nullptr ? array_->data() : cells_; }
    int End(Cell* base) const
    {
        int end = liveEnd_ == nullptr ? end_ : *liveEnd_;
        if (members_) {
            if (base == nullptr || head_ < 0 || head_ >= end) return 0;
            const int members = head_ + PrimCellCount(base + head_);
            if (members < end) end = members;
        }
        if (around_ != nullptr) {
            const int outer = around_->End(around_->Cells());
            if (outer < end) end = outer;
        }
        return end;
    }

    Cell* cells_;
    int start_;
    int end_;
    bool markers_;
    bool textsOnly_;  // only texts step by their count, other cells by one
    bool live_ = false;  // steps by the count after the visit
    Array* array_ = nullptr;
    const int* liveEnd_ = nullptr;
    bool members_ = false;
    int head_ = 0;
    PrimStep step_ = PrimStep::Over;
    PastEnd pastEnd_ = PastEnd::Stop;
    const RecordWalk* around_ = nullptr;
    int stop_ = 0;
    bool overran_ = false;
    bool marker_ = false;
};

// The records of cells [0, used) or [start, end): a document's array (its
// used cells), a definition's, a caller's or a builder's cells.
template <class Cell>
RecordWalk<Cell> WalkRecords(Cell* cells, int used)
{
    return RecordWalk<Cell>(cells, 0, used, true);
}
template <class Cell>
RecordWalk<Cell> WalkRecords(Cell* cells, int start, int end)
{
    return RecordWalk<Cell>(cells, start, end, true);
}

// The members of a record: its cells [1, count) by their own counts, where
// count is the record's cell count or the count its caller knows (a member
// may be a continuation cell, a text, or a record holding members of its
// own); an end marker among them is a cell like any other.  Indexes are
// cells of the record.
template <class Cell>
RecordWalk<Cell> WalkMembers(Cell* rec, int count)
{
    return RecordWalk<Cell>(rec, 1, rec == nullptr ? 0 : count, false);
}
template <class Cell>
RecordWalk<Cell> WalkMembers(Cell* rec)
{
    return WalkMembers(rec, rec == nullptr ? 0 : PrimCellCount(rec));
}

// The cells of a record that holds continuation cells (hatches,
// dimensions, leaders, viewports): its cells [1, count) one by one (cells
// of 1), a text among them whole by its count; a text that runs past ends
// the walk.  Indexes are cells of the record.
template <class Cell>
RecordWalk<Cell> WalkContinuation(Cell* rec, int count)
{
    return RecordWalk<Cell>(rec, 1, rec == nullptr ? 0 : count, false, true);
}
template <class Cell>
RecordWalk<Cell> WalkContinuation(Cell* rec)
{
    return WalkContinuation(rec, rec == nullptr ? 0 : PrimCellCount(rec));
}

// A live walk over the records of an array from start below the used count,
// for visits that change the array as they go (insert or take out cells, or
// make it grow and move): the cells and the used count are read again at
// each step, and the walk steps by the count the record has after the
// visit (StepTo and MovedTo tell it where the visit left it).
inline RecordWalk<Cgyz> WalkLive(CellArray& array, int start, const int& used)
{
    return RecordWalk<Cgyz>(array, start, used, false, 0);
}
inline RecordWalk<const Cgyz> WalkLive(const CellArray& array, int start, const int& used)
{
    return RecordWalk<const Cgyz>(array, start, used, false, 0);
}
// The same over cells that do not move (packed in place, say).
inline RecordWalk<Cgyz> WalkLive(Cgyz* cells, int start, const int& used)
{
    return RecordWalk<Cgyz>(cells, start, used);
}
// The same over the members of the record at head: cells head + 1 up to
// the head's count as it stands at each step (and below the used count); an
// end marker among them ends the walk.
inline RecordWalk<Cgyz> WalkLiveMembers(CellArray& array, int head, const int& used)
{
    return RecordWalk<Cgyz>(array, head + 1, used, true, head);
}

// The same over the members of a record its visits change in place (take
// cells out of it, cut its members' counts): the record's count is read
// again at each step; an end marker among them is a cell like any other.
inline RecordWalk<Cgyz> WalkLiveMembers(Cgyz* rec) { return RecordWalk<Cgyz>(rec); }

// The index after the record at i: by its count, or one cell on a package
// head stepped into as asked.  For the tests' own walks (a test does not
// walk through the code it checks); production code walks with the walks
// above (scripts/check-record-walks keeps it so).
inline int PrimNextIndex(const Cgyz* cells, int i, PrimStep step)
{
    const Cgyz* rec = cells + i;
    if (PrimType(rec) == kPrimPackage) {
        if (step == PrimStep::IntoAll) return i + 1;
        if (step == PrimStep::IntoPlain && CellU8(rec, kCellData) == kPackagePlain) return i + 1;
    }
    return i + PrimCellCount(rec);
}

// Calls visit(index) for each record of [start, used) until the end marker
// (a record that claims more cells than are left is the last one met); a
// visit that returns false stops the walk.  The step is taken from the
// record as the visit left it.  Returns the index the walk stopped at.
template <class Visit>
int PrimWalk(const Cgyz* cells, int start, int used, PrimStep step, Visit visit)
{
    auto walk = WalkRecords(cells, start, used).AtPastEnd(PastEnd::MeetLast);
    for (auto& r : walk) {
        if (!visit(r.at)) break;
        const Cgyz* rec = r.rec;
        if (PrimType(rec) == kPrimPackage && step != PrimStep::Over &&
            (step == PrimStep::IntoAll || CellU8(rec, kCellData) == kPackagePlain))
            r.StepIn();
        else
            r.StepOver(PrimCellCount(rec));
    }
    return walk.stop();
}
