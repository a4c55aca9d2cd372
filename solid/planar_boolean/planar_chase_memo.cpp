// Walks along shared runs remembered while the nodes they read stay as
// they were.
#include "solid/planar_boolean/planar_chase_memo.h"

#include <algorithm>
#include <limits>

namespace planar {

namespace {

thread_local ChaseMemo* active = nullptr;
thread_local bool checking = false;
thread_local std::size_t answers = 0;
thread_local std::size_t mismatches = 0;

// The step at index k reads the nodes noted at k - 1 (the node behind the
// vertex when walking backwards) up to k + 2 (the node after the next
// vertex); one more is noted ahead to spare.  A step at k may be skipped
// only while no node noted from k - 1 to k + 3 changed.
constexpr long kReadBehind = 1;
constexpr long kReadAhead = 3;

// Steps and notes kept at most: so many per node of the largest pair of
// rings walked, and a few more.
constexpr std::size_t kKeptPerNode = 64;
constexpr std::size_t kKeptFree = std::size_t{1} << 16;

CWNGDrawing* Step(const CWNGDrawing* n, int dir) { return dir == CTree::kForward ? RingNext(n) : RingPrev(n); }
CWNGDrawing* StepBack(const CWNGDrawing* n, int dir) { return dir == CTree::kForward ? RingPrev(n) : RingNext(n); }

}  // namespace

void SetChaseMemoCheck(bool on) { checking = on; }
std::size_t ChaseMemoAnswers() { return answers; }
std::size_t ChaseMemoMismatches() { return mismatches; }

namespace chase_memo_detail {
bool Checking() { return checking; }
void CountAnswer() { ++answers; }
void CountMismatch() { ++mismatches; }
}  // namespace chase_memo_detail

std::size_t ChaseMemo::StepMap::Home(const Key& k) const {
    const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(k.s));
    const auto b = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(k.d));
    const std::uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^
                            static_cast<std::uint64_t>(k.dir_s * 31 + k.dir_d);
    return static_cast<std::size_t>(h ^ (h >> 29)) & (slots_.size() - 1);
}

const ChaseMemo::Ref* ChaseMemo::StepMap::Find(const Key& k) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Home(k);; i = (i + 1) & (slots_.size() - 1)) {
        if (!slots_[i].used) return nullptr;
        if (slots_[i].key == k) return &slots_[i].ref;
    }
}

void ChaseMemo::StepMap::Put(const Key& k, const Ref& r) {
    if ((size_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        size_ = 0;
        for (const Slot& s : old)
            if (s.used) Put(s.key, s.ref);
    }
    std::size_t i = Home(k);
    while (slots_[i].used && !(slots_[i].key == k)) i = (i + 1) & (slots_.size() - 1);
    if (!slots_[i].used) ++size_;
    slots_[i] = Slot{k, r, true};
}

void RimsWalkMemo::Inserted(CWNGDrawing* x) {
    memo_.Touched(RingPrev(x));
    memo_.Touched(RingNext(x));
}

ChaseMemo::ChaseMemo(const RingSequence* rings) : rings_(rings), outer_(active) { active = this; }

ChaseMemo::~ChaseMemo() { active = outer_; }

ChaseMemo* ChaseMemo::Active() { return active; }

bool ChaseMemo::Begin(const CWNGDrawing* s, const CWNGDrawing* d, int dir_s, int dir_d) {
    walk_.clear();
    at_new_ = false;
    walking_ = !rings_ || (rings_->Has(s) && rings_->Has(d));
    // Rims that are knitted round and round can make walk after walk along
    // the same runs: what is kept stays within a multiple of the rings'
    // size, the memo starting afresh past it (a walk that is not
    // remembered is walked).
    if (walking_ && rings_) {
        most_nodes_ = std::max(most_nodes_, rings_->Size(s) + rings_->Size(d));
        if (kept_ > kKeptPerNode * most_nodes_ + kKeptFree) Forget();
    }
    dir_s_ = dir_s;
    dir_d_ = dir_d;
    touches_at_step_ = touches_;
    return walking_;
}

void ChaseMemo::Forget() {
    ways_.clear();
    steps_ = StepMap{};
    notes_.Clear();
    links_.clear();
    kept_ = 0;
}

void ChaseMemo::Abandon() {
    walking_ = false;
    walk_.clear();
    at_new_ = false;
}

std::optional<ChaseMemo::Found> ChaseMemo::At(CWNGDrawing* s, CWNGDrawing* d, const CWNGDrawing* s0,
                                              const CWNGDrawing* d0) {
    if (!walking_) return std::nullopt;
    // A step whose matching of far ends changed the rings is not
    // remembered (the steps before it were forgotten then).
    const bool clean = touches_ == touches_at_step_;
    touches_at_step_ = touches_;
    at_new_ = false;
    if (const Ref* found = steps_.Find(Key{s, d, dir_s_, dir_d_})) {
        const std::size_t way = found->way;
        const Way& w = ways_[way];
        const long k0 = found->index;
        const long last = w.lo + static_cast<long>(w.places.size()) - 1;
        constexpr long kFar = std::numeric_limits<long>::max() / 4;
        // The first step that reads a changed node must be walked.
        long limit = kFar;
        const auto dirty = w.dirty.lower_bound(k0 - kReadBehind);
        if (dirty != w.dirty.end()) limit = *dirty - kReadAhead;
        // The step that would come back to this walk's start (its next
        // node is the start) must be walked.
        auto back_at = [&](const NodeMap<long>& at, const CWNGDrawing* start) {
            const long* index = at.Find(start);
            if (index && *index > k0) limit = std::min(limit, *index - 1);
        };
        back_at(w.s_at, s0);
        back_at(w.d_at, d0);
        Found f{};
        long j = 0;
        if (w.closed) limit = std::min(limit, last);
        if (limit > last && (w.ending == Ending::kParted || w.ending == Ending::kMet)) {
            f.ends = true;
            f.parted = w.ending == Ending::kParted;
            f.angle = w.angle;
            j = last + 1;
        } else if (limit > last && w.ending == Ending::kGoesOn) {
            f.s = w.next_s;
            f.d = w.next_d;
            f.current = PlaceAt(w, last).angle;
            j = last + 1;
        } else {
            j = std::min(limit, last);
            if (j > k0) {
                f.s = PlaceAt(w, j).s;
                f.d = PlaceAt(w, j).d;
                f.current = PlaceAt(w, j - 1).angle;
            }
        }
        if (j > k0) {
            f.skipped = static_cast<std::size_t>(j - k0);
            // The steps walked up to here lead into the remembered ones: in
            // front of them when they are the first of their way.
            if (clean && !walk_.empty()) {
                if (k0 == w.lo)
                    Prepend(way);
                else
                    File(Ending::kGoesOn, 0, s, d, s, d);
            }
            walk_.clear();
            return f;
        }
    }
    if (clean) {
        walk_.push_back(Place{s, d, 0});
        at_new_ = true;
    } else {
        walk_.clear();
    }
    return std::nullopt;
}

void ChaseMemo::Stepped(unsigned short k) {
    if (walking_ && at_new_) walk_.back().angle = k;
}

void ChaseMemo::Parted(unsigned short k, const CWNGDrawing* s1, const CWNGDrawing* d1) {
    if (walking_ && at_new_) {
        walk_.back().angle = k;
        File(Ending::kParted, k, s1, d1, nullptr, nullptr);
    }
    Abandon();
}

void ChaseMemo::Met(const CWNGDrawing* s1, const CWNGDrawing* d1) {
    if (walking_ && at_new_) File(Ending::kMet, 0, s1, d1, nullptr, nullptr);
    Abandon();
}

void ChaseMemo::Returned(const CWNGDrawing* s1, const CWNGDrawing* d1) {
    if (walking_ && at_new_) File(Ending::kReturned, 0, s1, d1, nullptr, nullptr);
    Abandon();
}

void ChaseMemo::File(Ending ending, unsigned short angle, const CWNGDrawing* s1, const CWNGDrawing* d1,
                     CWNGDrawing* next_s, CWNGDrawing* next_d) {
    if (walk_.empty()) return;
    const std::size_t way = ways_.size();
    Way& w = ways_.emplace_back();
    w.dir_s = dir_s_;
    w.dir_d = dir_d_;
    w.lo = 0;
    w.ending = ending;
    w.angle = angle;
    w.next_s = next_s;
    w.next_d = next_d;
    for (std::size_t k = 0; k < walk_.size(); ++k) {
        const Place& p = walk_[k];
        if (!Take(way, p, static_cast<long>(k))) break;
    }
    NoteBehind(way);
    // The nodes after the last step, as far as the steps before read.  A
    // walk round a whole ring comes to its first node again there: such a
    // way is never gone along to its end.
    const long last = static_cast<long>(w.places.size()) - 1;
    auto add = [last](NodeMap<long>& at, const CWNGDrawing* n) {
        if (!n || at.Has(n)) return false;
        at[n] = last + 1;
        return true;
    };
    if (static_cast<std::size_t>(last + 1) < walk_.size() || !add(w.s_at, s1) || !add(w.d_at, d1)) w.closed = true;
    const CWNGDrawing* s = s1;
    const CWNGDrawing* d = d1;
    for (long i = 1; i <= kReadAhead && s && d; ++i) {
        Note(s, way, last + i);
        Note(d, way, last + i);
        s = Step(s, w.dir_s);
        d = Step(d, w.dir_d);
    }
}

void ChaseMemo::Prepend(std::size_t way) {
    Way& w = ways_[way];
    // Up to a step whose node the way has already (the steps would go
    // round a whole ring).
    for (auto p = walk_.rbegin(); p != walk_.rend(); ++p)
        if (!Take(way, *p, w.lo - 1)) break;
    NoteBehind(way);
}

bool ChaseMemo::Take(std::size_t way, const Place& p, long index) {
    Way& w = ways_[way];
    if (w.s_at.Has(p.s) || w.d_at.Has(p.d)) return false;
    if (w.places.empty() || index < w.lo) {
        w.places.push_front(p);
        w.lo = index;
    } else {
        w.places.push_back(p);
    }
    steps_.Put(Key{p.s, p.d, w.dir_s, w.dir_d}, Ref{way, index});
    ++kept_;
    Note(p.s, way, index);
    Note(p.d, way, index);
    w.s_at[p.s] = index;
    w.d_at[p.d] = index;
    return true;
}

void ChaseMemo::NoteBehind(std::size_t way) {
    const Way& w = ways_[way];
    Note(StepBack(w.places.front().s, w.dir_s), way, w.lo - 1);
    Note(StepBack(w.places.front().d, w.dir_d), way, w.lo - 1);
}

void ChaseMemo::Note(const CWNGDrawing* n, std::size_t way, long index) {
    if (!n) return;
    std::uint32_t& head = notes_[n];
    links_.push_back(NoteLink{Ref{way, index}, head});
    ++kept_;
    head = static_cast<std::uint32_t>(links_.size());
}

void ChaseMemo::Touched(const CWNGDrawing* x) {
    ++touches_;
    // The steps walked before the change may have read x as it was.
    walk_.clear();
    at_new_ = false;
    const std::uint32_t* head = notes_.Find(x);
    for (std::uint32_t link = head ? *head : 0; link; link = links_[link - 1].next) {
        const Ref& r = links_[link - 1].ref;
        ways_[r.way].dirty.insert(r.index);
    }
    // Those steps stay dirty: a later change of x finds nothing new to
    // mark until a step that reads x is filed again.
    if (head) notes_.Erase(x);
}

void ChaseMemo::Gone(const CWNGDrawing* x) { Touched(x); }

}  // namespace planar
