// Internal: the walks along shared runs of rims that a self-crossing pass
// has made, remembered while the nodes they read stay as they were.
//
// Deciding whether two rims cross at a vertex where they run along each
// other walks the shared run to where the rims part (ChaseRimOnSameRim).
// The pass asks that at every vertex of the run, and each walk goes the
// same way: two regions sharing a boundary of thousands of points walked
// the boundary once per point, out along it and back.  Every step of a
// walk that found the far ends of both rims matched (it added no node) is
// remembered: the two nodes it stood at and the angle class it found.  A
// later walk that comes to a remembered step goes on from there as that
// walk did, without walking, up to the first step that reads a node
// changed since (the pass reports every node whose links change or that
// goes), up to the step at which it would come back to its own start, or
// to the end of that walk where the rims parted or met.  It walks on from
// there as usual.  From such a step it would read the same nodes in the
// same order and take the same decisions, and a step that adds no node
// changes nothing.  What is kept stays within a multiple of the size of
// the rings walked: past it the memo starts afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <vector>

#include "solid/base/solid_export.h"
#include "solid/planar_boolean/planar_ring_sequence.h"
#include "solid/planar_boolean/planar_search.h"

namespace planar {

class ChaseMemo {
public:
    // The memo of the walks along the rings kept in rings (with null: of
    // every walk); it is the one the walks of this thread use until it is
    // destroyed.  Every change to those rings must be reported to it.
    explicit ChaseMemo(const RingSequence* rings);
    ~ChaseMemo();
    ChaseMemo(const ChaseMemo&) = delete;
    ChaseMemo& operator=(const ChaseMemo&) = delete;

    // The memo in use on this thread, or null.
    static ChaseMemo* Active();

    // Where a walk goes on from a remembered step: it ends there (the rims
    // part with that angle class, or they meet and the walk answers the
    // class it was asked with), or it stands at s and d with the angle
    // class current and walks on from there, matching far ends first.
    struct Found {
        bool ends;
        bool parted;
        unsigned short angle;
        CWNGDrawing* s;
        CWNGDrawing* d;
        unsigned short current;
        std::size_t skipped;  // the steps it goes on without walking
    };

    // A walk starts at s and d, in the given directions along their rings;
    // false (and nothing is remembered) when they are not rings of the pass.
    bool Begin(const CWNGDrawing* s, const CWNGDrawing* d, int dir_s, int dir_d);
    // The walk stands at s and d, their far ends matched; it started at s0
    // and d0.  Where it goes on, when the way on is remembered.
    std::optional<Found> At(CWNGDrawing* s, CWNGDrawing* d, const CWNGDrawing* s0, const CWNGDrawing* d0);
    // The step at the place last given to At found angle class k and goes
    // on.
    void Stepped(unsigned short k);
    // The walk ended at the place last given to At: the rims parted there
    // with class k or met (s1 and d1 are the nodes the step looked at
    // last), or it came back to its start.
    void Parted(unsigned short k, const CWNGDrawing* s1, const CWNGDrawing* d1);
    void Met(const CWNGDrawing* s1, const CWNGDrawing* d1);
    void Returned(const CWNGDrawing* s1, const CWNGDrawing* d1);
    // The walk ended otherwise (refused): the steps since its last end are
    // forgotten.
    void Abandon();

    // The links of x change (or a node was put into a ring next to x).
    void Touched(const CWNGDrawing* x);
    // x leaves the rings and is deleted.
    void Gone(const CWNGDrawing* x);

private:
    struct Place {
        CWNGDrawing* s;
        CWNGDrawing* d;
        unsigned short angle;  // the class the step found
    };
    enum class Ending { kParted, kMet, kReturned, kGoesOn };
    // Steps of one stretch of a walk, in walk order (index 0 first), with
    // how the stretch ended: where the rims parted or met, back at the
    // walk's start, or going on at `next` (the walk went on from a
    // remembered step there).  Dirty: indices of the nodes changed since,
    // as noted (a step at index k reads the nodes noted from k - 1 to
    // k + 3).
    struct Way {
        int dir_s, dir_d;
        long lo;  // the index of places.front()
        std::deque<Place> places;
        Ending ending;
        unsigned short angle;  // where parted
        CWNGDrawing* next_s;
        CWNGDrawing* next_d;
        std::set<long> dirty;
        // The index of each node of the steps along either ring (the node
        // after the last step at last + 1): a walk goes round its rings
        // once at most, so each comes once.
        NodeMap<long> s_at, d_at;
        bool closed = false;  // never gone along to its end
    };
    struct Ref {
        std::size_t way;
        long index;
    };
    struct Key {
        const CWNGDrawing* s;
        const CWNGDrawing* d;
        int dir_s, dir_d;
        bool operator==(const Key&) const = default;
    };
    // The steps by their nodes and directions: open addressing in one
    // array (steps are only ever added or filed again).
    class StepMap {
    public:
        const Ref* Find(const Key& k) const;
        void Put(const Key& k, const Ref& r);

    private:
        struct Slot {
            Key key{};
            Ref ref{};
            bool used = false;
        };
        std::size_t Home(const Key& k) const;
        std::vector<Slot> slots_;
        std::size_t size_ = 0;
    };
    // The ways and steps a node is noted at: a list per node in one array.
    struct NoteLink {
        Ref ref;
        std::uint32_t next;  // 1 + the index of the next link, 0 at the end
    };

    static const Place& PlaceAt(const Way& w, long index) { return w.places[static_cast<std::size_t>(index - w.lo)]; }
    void Note(const CWNGDrawing* n, std::size_t way, long index);
    // Files step p of a way at index (the index after its last step, or
    // the one before its first); false when the way has p's nodes already.
    bool Take(std::size_t way, const Place& p, long index);
    // Forgets every way (between walks).
    void Forget();
    // Notes the nodes behind the first step of a way.
    void NoteBehind(std::size_t way);
    // Files the steps walked since the last change in front of way, whose
    // first step follows the last of them.
    void Prepend(std::size_t way);
    // Files the steps walked since the last change as a way that ends so;
    // s1 and d1 are the nodes after the last step.
    void File(Ending ending, unsigned short angle, const CWNGDrawing* s1, const CWNGDrawing* d1, CWNGDrawing* next_s,
              CWNGDrawing* next_d);

    const RingSequence* rings_;
    ChaseMemo* outer_;
    std::deque<Way> ways_;  // never moved: each holds maps of its own
    StepMap steps_;
    NodeMap<std::uint32_t> notes_;  // 1 + the index of a node's first link
    std::vector<NoteLink> links_;
    // The walk being made: its directions and its steps since the last
    // change or the last remembered step it went on from.
    bool walking_ = false;
    int dir_s_ = 0, dir_d_ = 0;
    std::vector<Place> walk_;
    bool at_new_ = false;  // the place last given to At is the last of walk_
    std::uint64_t touches_ = 0;
    std::uint64_t touches_at_step_ = 0;
    std::size_t kept_ = 0;        // steps and notes kept
    std::size_t most_nodes_ = 0;  // in the largest pair of rings walked
};

// A memo for the walks of one crossing test of two rims that knits at
// most once, at its end, after which it walks no more: the nodes it adds
// are the only changes before.
class RimsWalkMemo : public InsertionWatch {
public:
    RimsWalkMemo() = default;
    void Inserted(CWNGDrawing* x) override;

private:
    ChaseMemo memo_{nullptr};
};

// Test support: with checking on, where a memo says a walk goes on is only
// compared with where it does go on walking; the number of such answers,
// and of those that differed or where the walk changed the rings meanwhile.
SOLIDCORE_API void SetChaseMemoCheck(bool on);
SOLIDCORE_API std::size_t ChaseMemoAnswers();
SOLIDCORE_API std::size_t ChaseMemoMismatches();

namespace chase_memo_detail {
bool Checking();
void CountAnswer();
void CountMismatch();
}  // namespace chase_memo_detail

}  // namespace planar
