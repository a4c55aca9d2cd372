// Planar booleans of figures: union, intersection and difference of groups
// of annuli on a normalised scale, complements and the status words.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "solid/planar/planar_figure_internal.h"
#include "solid/planar_boolean/planar_cancel.h"
#include "solid/planar_boolean/planar_overlay_figures.h"
#include "solid/planar_boolean/planar_search.h"
#include "solid/planar_boolean/planar_union_find.h"

using namespace planar;

namespace {

constexpr unsigned short kApart = 0x1000;

bool Normalisable(unsigned short k) { return k >= WNGKind::kPolygon && k <= WNGKind::kCanvas; }

// Owns a figure until it is released.
using Owned = std::unique_ptr<CWNGDrawing>;

// Every point p := (p - c) / s (forward) or p * s + c (back).  The
// booleans scale by a power of two, so no scale is too small for them.
void Scale(CWNGDrawing* figure, double s, const XY& c, bool forward) {
    ForEachListed(figure, WNGKind::kPoint, [&](CWNGDrawing* p) {
        p->SetXY(forward ? XYdivideScalar(XYsubtract(p->getXY(), c), s) : XYadd(XYmultiplyScalar(p->getXY(), s), c));
    });
}

// After X (a member of group A, or what it merged into, in A or in group B)
// was united with a member of B: one annulus left is the merged annulus, it
// goes to the end of B; two (X's former annulus and B's member, apart) go
// back, B's member to the end of B and X's annulus into X's place in A (or
// to the end of A from B).  Returns the annulus the union goes on with.
CWNGDrawing* Settle(CWNGDrawing* A, CWNGDrawing* B, CWNGDrawing* X) {
    const int n = Count(X);
    if (n == 1) {
        CWNGDrawing* merged = X->getChldDraw();
        merged->Reset();
        B->SetAsChild(merged);
        delete X;
        return merged;
    }
    if (n == 2) {
        CWNGDrawing* former = X->getChldDraw();
        CWNGDrawing* back = Next(former);
        back->Reset();
        B->SetAsChild(back);
        former->Reset();
        if (X->getPrnt() == A)
            X->SetAsSister(former);
        else
            A->SetAsChild(former);
        delete X;
        return former;
    }
    return X;  // X stays where it is
}

// The union of one member X of a group A with the members ys of a group B
// in turn (OrOperationGroup).  Returns the status words ORed.
unsigned short UniteMember(CWNGDrawing* A, CWNGDrawing* B, CWNGDrawing* X, const std::vector<CWNGDrawing*>& ys,
                           int no_clean) {
    unsigned short word = 0;
    for (CWNGDrawing* Y : ys) {
        BooleanCancelWatch::Poll();
        CWNGDrawing* y = Y;
        word |= X->OrOperationAnnulus(&y, no_clean);
        X = Settle(A, B, X);
    }
    return word;
}

// An annulus with an outer rim of nodes.
bool PlainAnnulus(const CWNGDrawing* a) {
    if (!Is(a, WNGKind::kAnnulus)) return false;
    const CWNGDrawing* rim = a->getChldDraw();
    return Is(rim, WNGKind::kPolygon) && rim->getChld();
}

bool PlainAnnuli(const CWNGDrawing* group) {
    for (const CWNGDrawing* a : Children(group))
        if (!PlainAnnulus(a)) return false;
    return true;
}

// Below this many pairs of members the union of two groups meets every pair.
constexpr std::size_t kPlainMemberPairs = 64;

// The union of two groups of annuli as UniteMember runs it for each member
// of A with all members of B, meeting only the pairs whose boxes overlap.  A
// pair whose boxes lie apart does nothing but move annuli: the member of B
// to the end of B, and the annulus the union goes on with out of B to the
// end of A, or from the front of A to its end.  Here B is kept in the order
// that meeting every pair would leave it in, its members numbered in that
// order, and the moves of a run of pairs passed over are made once.  The
// results, the order of members and the status word are those of meeting
// every pair; should a union leave anything but one or two annuli, the
// pairs left are met one by one.
class MemberUnion {
public:
    MemberUnion(CWNGDrawing* a, CWNGDrawing* b, int no_clean) : A_(a), B_(b), no_clean_(no_clean) {}

    unsigned short Run() {
        const std::vector<CWNGDrawing*> xs = Children(A_);
        const std::vector<CWNGDrawing*> members = Children(B_);
        Box all{1e300, 1e300, -1e300, -1e300};
        double size = 0.0;
        std::vector<Box> boxes;
        for (CWNGDrawing* m : members) {
            boxes.push_back(BoxOf(m));
            size += (boxes.back().x1 - boxes.back().x0) + (boxes.back().y1 - boxes.back().y0);
            all = Joined(all, boxes.back());
        }
        for (CWNGDrawing* x : xs) all = Joined(all, BoxOf(x));
        MakeGrid(all, size / (2.0 * static_cast<double>(members.size())), members.size());
        for (std::size_t i = 0; i < members.size(); ++i) File(members[i], boxes[i], next_++);

        unsigned short word = 0;
        std::size_t i = 0;
        for (; i < xs.size() && !plain_; ++i) word |= Unite(xs[i]);
        for (; i < xs.size(); ++i) word |= UniteMember(A_, B_, xs[i], Listed(B_, WNGKind::kAnnulus), no_clean_);
        return word;
    }

private:
    struct Entry {
        CWNGDrawing* member;
        Box box;
        std::uint64_t seq;
        bool live;
    };

    // The box of an annulus's outer rim, as HaveCorrelationTo takes it.
    static Box BoxOf(CWNGDrawing* annulus) {
        XY lo = XYinitialize(1), hi = XYinitialize(-1);
        annulus->getChldDraw()->setPolyMinMax(&lo, &hi);
        return Box{lo.x, lo.y, hi.x, hi.y};
    }
    // HaveCorrelationTo of two annuli with these boxes.
    static bool Correlated(const Box& a, const Box& b) {
        const double t = 5.0 * CWNGDrawing::GetUnit();
        return !(a.x0 - b.x1 > t || a.y0 - b.y1 > t || b.x0 - a.x1 > t || b.y0 - a.y1 > t);
    }

    // Cells about as wide as a member, but not many more of them than members.
    void MakeGrid(const Box& all, double size, std::size_t count) {
        constexpr int kMost = 2048;  // per axis
        const double w = all.x1 - all.x0, h = all.y1 - all.y0;
        const double least = std::sqrt(std::max(w * h, 0.0) / (4.0 * static_cast<double>(count) + 1.0));
        cell_ = std::max({size, least, w / kMost, h / kMost, 1e-9});
        x0_ = all.x0;
        y0_ = all.y0;
        if (!Finite(all) || !std::isfinite(cell_)) {
            cell_ = 1.0;
            x0_ = y0_ = 0.0;
        }
        nx_ = Finite(all) ? GridSideCells(w, cell_, kMost) : 1;
        ny_ = Finite(all) ? GridSideCells(h, cell_, kMost) : 1;
        cells_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_), {});
    }

    template <class F>
    void Cells(const Box& b, F f) const {
        const double t = 5.0 * CWNGDrawing::GetUnit();
        auto index = [&](double v, double origin, int n) {
            const double c = std::floor((v - origin) / cell_);
            return !(c > 0.0) ? 0 : (c >= n ? n - 1 : static_cast<int>(c));
        };
        const int c0 = index(b.x0 - t, x0_, nx_), c1 = index(b.x1 + t, x0_, nx_);
        const int r0 = index(b.y0 - t, y0_, ny_), r1 = index(b.y1 + t, y0_, ny_);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) f(static_cast<std::size_t>(r) * static_cast<std::size_t>(nx_) + c);
    }

    void File(CWNGDrawing* m, const Box& box, std::uint64_t seq) {
        Forget(m);
        const std::size_t id = entries_.size();
        entries_.push_back(Entry{m, box, seq, true});
        entry_[m] = id;
        if (Finite(box))
            Cells(box, [&](std::size_t i) { cells_[i].push_back(id); });
        else
            everywhere_.push_back(id);
    }
    void Forget(const CWNGDrawing* m) {
        const auto it = entry_.find(m);
        if (it == entry_.end()) return;
        entries_[it->second].live = false;
        entry_.erase(it);
    }
    std::uint64_t SeqOf(const CWNGDrawing* m) const { return entries_[entry_.at(m)].seq; }
    static bool Between(std::uint64_t seq, std::int64_t after, std::uint64_t limit) {
        return seq < limit && static_cast<std::int64_t>(seq) > after;
    }

    // The member of B numbered lowest above `after` and below `limit` whose
    // box meets `box`, or null.
    CWNGDrawing* Candidate(const Box& box, std::int64_t after, std::uint64_t limit) const {
        const Entry* best = nullptr;
        auto consider = [&](std::size_t id) {
            const Entry& e = entries_[id];
            if (!e.live || !Between(e.seq, after, limit) || (best && best->seq <= e.seq)) return;
            if (Correlated(box, e.box)) best = &e;
        };
        for (std::size_t id : everywhere_) consider(id);
        if (Finite(box)) {
            Cells(box, [&](std::size_t i) {
                for (std::size_t id : cells_[i]) consider(id);
            });
        } else {
            for (const auto& cell : cells_)
                for (std::size_t id : cell) consider(id);
        }
        return best ? best->member : nullptr;
    }

    // Whether a member of B numbered above `after` and below `limit` stands
    // before y (y null: anywhere), so that the pairs with it were passed
    // over.  B is in the order of the numbers, cur (when in B) last.
    bool PassedOver(const CWNGDrawing* y, std::int64_t after, std::uint64_t limit, const CWNGDrawing* cur) const {
        const CWNGDrawing* first = B_->getChldDraw();
        if (!first || y == first) return false;
        const CWNGDrawing* before = y ? Prev(y) : Prev(first);
        if (before == cur) {
            if (before == first) return false;
            before = Prev(before);
        }
        return Between(SeqOf(before), after, limit);
    }

    // The moves of a run of pairs whose boxes lie apart.
    void PassOver(CWNGDrawing* cur) {
        if (cur->getPrnt() == B_) {
            Forget(cur);
            cur->Reset();
            A_->SetAsChild(cur);
        } else if (A_->getChld() == cur && Next(cur) != cur) {
            cur->Reset();
            A_->SetAsChild(cur);
        }
    }

    unsigned short Unite(CWNGDrawing* X) {
        const std::uint64_t limit = next_;
        std::int64_t after = -1;
        unsigned short word = 0;
        CWNGDrawing* cur = X;
        for (;;) {
            BooleanCancelWatch::Poll();
            CWNGDrawing* y = Candidate(BoxOf(cur), after, limit);
            if (PassedOver(y, after, limit, cur)) {
                word |= kApart;
                PassOver(cur);
            }
            if (!y) return word;
            after = static_cast<std::int64_t>(SeqOf(y));
            // Where y stands, should it come back.
            CWNGDrawing* anchor = Next(y);
            if (anchor == cur) anchor = Next(anchor);
            if (anchor == B_->getChldDraw() || anchor == y) anchor = nullptr;
            const bool first = B_->getChldDraw() == y;
            const bool in_b = cur->getPrnt() == B_;
            CWNGDrawing* taken = y;
            word |= cur->OrOperationAnnulus(&taken, no_clean_);
            const int n = Count(cur);
            CWNGDrawing* made = cur->getChldDraw();
            if (n == 1 && PlainAnnulus(made)) {
                Forget(y);
                if (in_b) Forget(cur);
                cur = Settle(A_, B_, cur);
                File(cur, BoxOf(cur), next_++);
            } else if (n == 2 && PlainAnnulus(made) && Next(made) == y && PlainAnnulus(y)) {
                // y goes back where it stood, made (X's annulus) as Settle
                // puts it.
                y->Reset();
                if (anchor) {
                    anchor->SetAsSister(y);
                    if (first) B_->ChangeElder(y);
                } else {
                    B_->SetAsChild(y);
                }
                File(y, BoxOf(y), static_cast<std::uint64_t>(after));
                made->Reset();
                if (in_b) {
                    Forget(cur);
                    A_->SetAsChild(made);
                } else {
                    cur->SetAsSister(made);
                }
                delete cur;
                cur = made;
            } else {
                return word | GiveUp(cur, after, limit);
            }
        }
    }

    // A union that left something else.  B is put in the order that meeting
    // every pair would have it in now (the members met before y behind the
    // others, then the annulus the union goes on with when it is in B), the
    // union is settled as OrOperationGroup settles it, and the rest of X's
    // pairs and all pairs of the members of A after X are met one by one.
    unsigned short GiveUp(CWNGDrawing* X, std::int64_t after, std::uint64_t limit) {
        plain_ = true;
        std::vector<CWNGDrawing*> met, rest;
        for (CWNGDrawing* m : Children(B_)) {
            const auto it = entry_.find(m);
            if (m == X || it == entry_.end()) continue;
            const std::uint64_t seq = entries_[it->second].seq;
            if (static_cast<std::int64_t>(seq) < after) met.push_back(m);
            if (Between(seq, after, limit)) rest.push_back(m);
        }
        for (CWNGDrawing* m : met) {
            m->Reset();
            B_->SetAsChild(m);
        }
        if (X->getPrnt() == B_) {
            X->Reset();
            B_->SetAsChild(X);
        }
        return UniteMember(A_, B_, Settle(A_, B_, X), rest, no_clean_);
    }

    CWNGDrawing* A_;
    CWNGDrawing* B_;
    int no_clean_;
    bool plain_ = false;
    double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
    int nx_ = 1, ny_ = 1;
    std::vector<std::vector<std::size_t>> cells_;
    std::vector<std::size_t> everywhere_;
    std::vector<Entry> entries_;
    std::unordered_map<const CWNGDrawing*, std::size_t> entry_;
    std::uint64_t next_ = 0;
};

// The outer-rim boxes of the members of a group, filed in a grid, for the
// intersection of two groups: it meets only the pairs whose boxes
// HaveCorrelationTo takes as near, in the order of the members.  The boxes
// are worked out as setPolyMinMax does (nodes whose coordinates compare
// false leave them as they are), without marking the nodes.
class MemberBoxes {
public:
    explicit MemberBoxes(const std::vector<CWNGDrawing*>& members) {
        Box all{kFar, kFar, -kFar, -kFar};
        double size = 0.0;
        std::size_t filed = 0;
        for (CWNGDrawing* m : members) {
            boxes_.push_back(BoxOf(m));
            const Box& b = boxes_.back();
            if (!Plain(b)) continue;
            all = Joined(all, b);
            size += (b.x1 - b.x0) + (b.y1 - b.y0);
            ++filed;
        }
        if (filed) {
            constexpr int kMost = 2048;  // cells per axis
            const double w = all.x1 - all.x0, h = all.y1 - all.y0;
            const double least = std::sqrt(w * h / (4.0 * static_cast<double>(filed) + 1.0));
            cell_ = std::max({size / (2.0 * static_cast<double>(filed)), least, w / kMost, h / kMost, 1e-9});
            x0_ = all.x0;
            y0_ = all.y0;
            nx_ = GridSideCells(w, cell_, kMost);
            ny_ = GridSideCells(h, cell_, kMost);
        }
        cells_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_), {});
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            if (Plain(boxes_[i]))
                Cells(boxes_[i], 0.0, [&](std::size_t c) { cells_[c].push_back(i); });
            else
                everywhere_.push_back(i);
        }
    }

    // The members near a (by number, ascending); *apart set when any other
    // member lies apart from it.
    void Near(CWNGDrawing* a, std::vector<std::size_t>& out, bool* apart) {
        out.clear();
        const Box box = BoxOf(a);
        auto take = [&](std::size_t i) {
            if (seen_.size() <= i) seen_.resize(boxes_.size(), 0);
            if (seen_[i] == query_ + 1) return;
            seen_[i] = query_ + 1;
            if (Correlated(box, boxes_[i])) out.push_back(i);
        };
        if (Plain(box)) {
            for (std::size_t i : everywhere_) take(i);
            // Twice the reach, for the rounding of the differences.
            Cells(box, 10.0 * CWNGDrawing::GetUnit(), [&](std::size_t c) {
                for (std::size_t i : cells_[c]) take(i);
            });
        } else {
            for (std::size_t i = 0; i < boxes_.size(); ++i) take(i);
        }
        ++query_;
        std::sort(out.begin(), out.end());
        *apart = out.size() < boxes_.size();
    }

private:
    static constexpr double kFar = 1.7e300;  // XYinitialize

    static Box BoxOf(CWNGDrawing* annulus) {
        Box b{kFar, kFar, -kFar, -kFar};
        CWNGDrawing* rim = RimOf(annulus);
        if (!rim) return b;
        for (CWNGDrawing* p : Children(rim)) {
            const XY q = p->getXY();
            if (q.x < b.x0) b.x0 = q.x;
            if (q.x > b.x1) b.x1 = q.x;
            if (q.y < b.y0) b.y0 = q.y;
            if (q.y > b.y1) b.y1 = q.y;
        }
        return b;
    }
    // A box with finite, ordered sides: it goes into the grid.
    static bool Plain(const Box& b) {
        return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1) &&
               b.x0 <= b.x1 && b.y0 <= b.y1;
    }
    // HaveCorrelationTo of two figures with these boxes.
    static bool Correlated(const Box& a, const Box& b) {
        const double t = 5.0 * CWNGDrawing::GetUnit();
        return !(a.x0 - b.x1 > t || a.y0 - b.y1 > t || b.x0 - a.x1 > t || b.y0 - a.y1 > t);
    }
    template <class F>
    void Cells(const Box& b, double reach, F f) const {
        auto index = [&](double v, double origin, int n) {
            const double c = std::floor((v - origin) / cell_);
            return !(c > 0.0) ? 0 : (c >= n ? n - 1 : static_cast<int>(c));
        };
        const int c0 = index(b.x0 - reach, x0_, nx_), c1 = index(b.x1 + reach, x0_, nx_);
        const int r0 = index(b.y0 - reach, y0_, ny_), r1 = index(b.y1 + reach, y0_, ny_);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) f(static_cast<std::size_t>(r) * static_cast<std::size_t>(nx_) + c);
    }

    std::vector<Box> boxes_;
    double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
    int nx_ = 1, ny_ = 1;
    std::vector<std::vector<std::size_t>> cells_;
    std::vector<std::size_t> everywhere_;
    std::vector<std::uint64_t> seen_;
    std::uint64_t query_ = 0;
};

// Whether the closed region of rim x holds the whole of rim y: every node of
// y, and every piece of y's edges between the points where they meet x's
// edges, lies inside x or on it.  Rims too large to compare edge by edge
// are taken as not held.
bool RimHolds(CWNGDrawing* x, CWNGDrawing* y) {
    constexpr std::size_t kMostPairs = std::size_t{1} << 22;
    const std::vector<CWNGDrawing*> xs = Children(x), ys = Children(y);
    if (xs.size() < 3 || ys.size() < 3 || xs.size() * ys.size() > kMostPairs) return false;
    auto cross = [](const XY& o, const XY& a, const XY& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<double> ts;
    for (CWNGDrawing* n : ys) {
        const XY p = n->getXY(), q = Next(n)->getXY();
        if (x->PolygonIncludePointOf(p, 255) == 2) return false;
        const XY d = XYsubtract(q, p);
        const double dd = d.x * d.x + d.y * d.y;
        if (!(dd > 0.0)) continue;
        ts.assign({0.0, 1.0});
        for (CWNGDrawing* m : xs) {
            const XY a = m->getXY(), b = Next(m)->getXY();
            const double ca = cross(p, q, a), cb = cross(p, q, b);
            if ((ca > 0.0 && cb > 0.0) || (ca < 0.0 && cb < 0.0)) continue;
            if (ca == cb) {  // on the line through p and q: where a and b fall
                for (const XY& e : {a, b}) ts.push_back(((e.x - p.x) * d.x + (e.y - p.y) * d.y) / dd);
                continue;
            }
            const double t = ca / (ca - cb);
            const XY at{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            ts.push_back(((at.x - p.x) * d.x + (at.y - p.y) * d.y) / dd);
        }
        std::sort(ts.begin(), ts.end());
        for (std::size_t i = 0; i + 1 < ts.size(); ++i) {
            const double lo = std::max(ts[i], 0.0), hi = std::min(ts[i + 1], 1.0);
            if (!(hi > lo)) continue;
            const double t = (lo + hi) / 2.0;
            if (x->PolygonIncludePointOf(XY{p.x + t * d.x, p.y + t * d.y}, 255) == 2) return false;
        }
    }
    return true;
}

// Members of a group taken away that lie within another member without
// holes take nothing more away; as holes of one frame they would stand
// inside another hole, touching it, and the fusion would keep them as holes
// of the result.  Such members go (of identical ones the last stays).
void DropHeldMembers(CWNGDrawing* group) {
    const std::vector<CWNGDrawing*> members = Children(group);
    if (members.size() < 2) return;
    auto whole = [](CWNGDrawing* m) {
        return Is(m, WNGKind::kPolygon) || (Is(m, WNGKind::kAnnulus) && Count(m) == 1);
    };
    std::optional<MemberBoxes> boxes;
    if (!PlainSearch() && members.size() * members.size() > kPlainMemberPairs) boxes.emplace(members);
    std::vector<char> gone(members.size(), 0);
    std::vector<std::size_t> near;
    for (std::size_t j = 0; j < members.size(); ++j) {
        CWNGDrawing* rim_y = RimOf(members[j]);
        if (!rim_y || !rim_y->getChld()) continue;
        if (boxes) {
            bool apart = false;
            boxes->Near(members[j], near, &apart);
        } else {
            near.resize(members.size());
            for (std::size_t i = 0; i < members.size(); ++i) near[i] = i;
        }
        for (std::size_t i : near) {
            BooleanCancelWatch::Poll();
            if (i == j || gone[i] || !whole(members[i])) continue;
            CWNGDrawing* rim_x = RimOf(members[i]);
            if (!rim_x || !rim_x->getChld()) continue;
            if (RimHolds(rim_x, rim_y)) {
                gone[j] = 1;
                break;
            }
        }
    }
    for (std::size_t j = 0; j < members.size(); ++j)
        if (gone[j]) delete members[j];
}

// Whether an edge of one rim runs along an edge of the other in the same
// sense for some length (both on one line within the distance at which a
// point is taken to lie on an edge): the regions overlap beside that run.
// Rims too large to compare edge by edge are taken as running apart.
bool RimsRunAlong(CWNGDrawing* x, CWNGDrawing* y) {
    constexpr double kOn = 0.0005;
    constexpr std::size_t kMostPairs = std::size_t{1} << 22;
    if (static_cast<std::size_t>(Count(x)) * static_cast<std::size_t>(Count(y)) > kMostPairs) return false;
    const std::vector<CWNGDrawing*> ys = Children(y);
    for (CWNGDrawing* m : Children(x)) {
        const XY a = m->getXY(), b = Next(m)->getXY();
        const XY d = XYsubtract(b, a);
        const double length = XYGetAbsolute(d);
        if (!(length > kOn)) continue;
        const XY u = XYdivideScalar(d, length);
        for (CWNGDrawing* n : ys) {
            const XY p = XYsubtract(n->getXY(), a), q = XYsubtract(Next(n)->getXY(), a);
            // Distances from the line through a and b, places along it.
            if (std::fabs(u.x * p.y - u.y * p.x) > kOn || std::fabs(u.x * q.y - u.y * q.x) > kOn) continue;
            const double s = u.x * p.x + u.y * p.y, t = u.x * q.x + u.y * q.y;
            if (t > s && std::min(t, length) - std::max(s, 0.0) > kOn) return true;
        }
    }
    return false;
}

// Members of a group taken away whose rims run along each other in the same
// sense leave holes of the frame that the fusion cannot class (a hole
// covered by two others that run along its edges stayed a hole of the
// result).  Such members, and those running along them in turn, are united
// first; the union takes their place at the end of the group.
void UniteMembersRunningAlong(CWNGDrawing* group) {
    const std::vector<CWNGDrawing*> members = Children(group);
    if (members.size() < 2) return;
    std::optional<MemberBoxes> boxes;
    if (!PlainSearch() && members.size() * members.size() > kPlainMemberPairs) boxes.emplace(members);
    std::vector<std::size_t> root(members.size());
    for (std::size_t i = 0; i < root.size(); ++i) root[i] = i;
    auto find = [&](std::size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    std::vector<std::size_t> near;
    bool any = false;
    for (std::size_t j = 0; j < members.size(); ++j) {
        CWNGDrawing* rim_y = RimOf(members[j]);
        if (!rim_y || !rim_y->getChld()) continue;
        if (boxes) {
            bool apart = false;
            boxes->Near(members[j], near, &apart);
        } else {
            near.resize(members.size());
            for (std::size_t i = 0; i < members.size(); ++i) near[i] = i;
        }
        for (std::size_t i : near) {
            BooleanCancelWatch::Poll();
            if (i >= j || find(i) == find(j)) continue;
            CWNGDrawing* rim_x = RimOf(members[i]);
            if (!rim_x || !rim_x->getChld() || !RimsRunAlong(rim_x, rim_y)) continue;
            root[find(j)] = find(i);
            any = true;
        }
    }
    if (!any) return;
    std::vector<std::vector<CWNGDrawing*>> clusters(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) clusters[find(i)].push_back(members[i]);
    for (const std::vector<CWNGDrawing*>& cluster : clusters) {
        if (cluster.size() < 2) continue;
        const Owned united(group->NewObject(WNGKind::kFigureGroup));
        for (CWNGDrawing* m : cluster) {
            m->Reset();
            united->SetAsChild(m);
        }
        united->MakeUnionTotal();
        for (CWNGDrawing* m : Children(united.get())) {
            m->Reset();
            group->SetAsChild(m);
        }
    }
}

// Below this many holes in the frame a difference meets it whole.
constexpr std::size_t kPlainFrameHoles = 16;

// The frame of a group taken away (one annulus: a rectangle around both
// groups with the members as holes) met by each member of the first group
// in turn, each member meeting a copy of the frame that holds only the
// holes that can change its result.  A hole whose box lies apart from the
// member's rim is classed apart and deleted; but holes that overlap each
// other are knitted together first, so a hole goes into the copy with all
// holes joined to it by chains of overlapping boxes (as one cluster) when
// one of them lies near the member.  Of the holes apart from it only the
// first counts further: the word of a hole apart is the same for all, and
// the relation stops at the hole holding the member or goes through all,
// so the first says whether any was reached.  The holes keep their order,
// and so the results and the word are those of meeting the whole frame.
class FrameDifference {
public:
    FrameDifference(CWNGDrawing* frame, std::vector<CWNGDrawing*> holes)
        : frame_(frame), holes_(std::move(holes)), boxes_(holes_), cluster_(holes_.size()) {
        // Clusters of holes whose boxes meet, by way of the grid.
        std::vector<std::size_t> near;
        for (std::size_t j = 0; j < holes_.size(); ++j) {
            bool apart = false;
            boxes_.Near(holes_[j], near, &apart);
            for (std::size_t i : near) Join(i, j);
        }
        members_.resize(holes_.size());
        for (std::size_t i = 0; i < holes_.size(); ++i) members_[Find(i)].push_back(i);
        // The frame alone, to be copied for each member.
        for (CWNGDrawing* h : holes_) h->Reset();
        shell_.reset(frame_->DupObject());
        for (CWNGDrawing* h : holes_) frame_->SetAsChild(h);
    }

    // A copy of the frame with the holes that member x can meet.
    CWNGDrawing* CopyFor(CWNGDrawing* x) {
        std::vector<std::size_t> near;
        bool apart = false;
        boxes_.Near(x, near, &apart);
        std::vector<std::size_t> taken;
        std::vector<char> roots(holes_.size(), 0);
        for (std::size_t i : near) {
            const std::size_t r = Find(i);
            if (roots[r]) continue;
            roots[r] = 1;
            taken.insert(taken.end(), members_[r].begin(), members_[r].end());
        }
        std::sort(taken.begin(), taken.end());
        // The first hole left out.
        std::size_t k = 0;
        while (k < taken.size() && taken[k] == k) ++k;
        if (k < holes_.size()) taken.insert(std::lower_bound(taken.begin(), taken.end(), k), k);
        CWNGDrawing* copy = shell_->DupObject();
        for (std::size_t i : taken) copy->SetAsChild(holes_[i]->DupObject());
        return copy;
    }

private:
    std::size_t Find(std::size_t i) { return cluster_.Find(i); }
    void Join(std::size_t a, std::size_t b) { cluster_.Join(a, b); }

    CWNGDrawing* frame_;
    std::vector<CWNGDrawing*> holes_;
    MemberBoxes boxes_;
    UnionFind<> cluster_;
    std::vector<std::vector<std::size_t>> members_;
    Owned shell_;
};

// AndOperationGroup of a group with the frame of a group taken away (a
// group of one annulus whose other rims are holes), meeting each member of
// the first group with a copy of the frame that holds only the holes that
// can change its result.  Null when the frame is not of that kind.
std::optional<unsigned short> DifferenceThroughFrame(CWNGDrawing* A, CWNGDrawing* B, int no_clean) {
    if (PlainSearch() || Count(B) != 1 || !A->getChld()) return std::nullopt;
    CWNGDrawing* frame = B->getChldDraw();
    if (!PlainAnnulus(frame)) return std::nullopt;
    std::vector<CWNGDrawing*> holes = Children(frame);
    holes.erase(holes.begin());
    if (holes.size() < kPlainFrameHoles) return std::nullopt;
    for (CWNGDrawing* h : holes)
        if (!Is(h, WNGKind::kPolygon) || !h->getChld()) return std::nullopt;
    Owned G(A->NewObject(WNGKind::kFigureGroup));
    G->IncludeAsChild(A);
    G->TransformPolygonIntoAnnulus();
    const std::vector<CWNGDrawing*> xs = Listed(G.get(), WNGKind::kAnnulus);
    // The frame's box holds every member (TranslateNegativeGroup draws it
    // round them): no member lies apart from it.
    FrameDifference copies(frame, std::move(holes));
    unsigned short word = 0;
    for (CWNGDrawing* X : xs) {
        BooleanCancelWatch::Poll();
        Owned x(X->DupObject());
        CWNGDrawing* y = copies.CopyFor(X);
        word |= x->AndOperationAnnulus(&y, no_clean);
        delete y;
        if (!x->getChld()) continue;
        if (x->getFoundation() == WNGKind::kAnnulus)
            A->SetAsChild(x.release());
        else
            A->IncludeAsChild(x.get());
    }
    return word;
}

// Takes the operand out of the caller's pointer.
CWNGDrawing* Take(CWNGDrawing** other) {
    if (!other) return nullptr;
    CWNGDrawing* d = *other;
    *other = nullptr;
    return d;
}

}  // namespace

void CWNGDrawing::ReplaceINwithOUT(unsigned short& w, unsigned char s) {
    if (s > 12) return;
    const unsigned in = 2u << s;
    const unsigned out = 4u << s;
    const unsigned v = w;
    unsigned r = v & ~(in | out);
    if (v & in) r |= out;
    if (v & out) r |= in;
    w = static_cast<unsigned short>(r);
}

void CWNGDrawing::ReplaceRHwithHR(unsigned short& w) {
    const unsigned v = w;
    const unsigned rh = (v >> 4) & 0xf;
    const unsigned hr = (v >> 8) & 0xf;
    w = static_cast<unsigned short>((v & 0xf00f) | (rh << 8) | (hr << 4));
}

double CWNGDrawing::Normalize() {
    if (!Normalisable(getFoundation())) return 0.0;
    XY lo = XYinitialize(1);
    XY hi = XYinitialize(-1);
    if (!SetMinMax(&lo, &hi)) return 0.0;
    const double s = XYGetAbsolute(XYsubtract(hi, lo));
    Normalize(s, XY{0.0, 0.0});
    return s;
}

void CWNGDrawing::Normalize(double s, const XY& c) {
    if (!Normalisable(getFoundation()) || std::fabs(s) < 5.0 * GetUnit()) return;
    ForEachListed(this, WNGKind::kPoint, [&](CWNGDrawing* p) { p->SetXY(XYdivideScalar(XYsubtract(p->getXY(), c), s)); });
}

void CWNGDrawing::Restorize(double s, const XY& c) {
    if (!Normalisable(getFoundation()) || std::fabs(s) < 5.0 * GetUnit()) return;
    ForEachListed(this, WNGKind::kPoint, [&](CWNGDrawing* p) { p->SetXY(XYadd(XYmultiplyScalar(p->getXY(), s), c)); });
}

void CWNGDrawing::RoundBy(double unit) {
    if (!Normalisable(getFoundation()) || !(unit > 0.0)) return;
    ForEachListed(this, WNGKind::kPoint, [&](CWNGDrawing* p) { p->SetXY(XYmarume(p->getXY(), unit)); });
}

CWNGDrawing* CWNGDrawing::MakeBoolean(Boolean kind, CWNGDrawing* other, int no_clean, int remove_mid,
                                      unsigned short* status) {
    // The caller's word that this figure is a region a boolean made is for
    // this boolean alone.
    const bool settled = FirstOperandSettled::Take();
    // Operands of one annulus each go through the overlay; the status word
    // is the rim method's own (it tells how the rims lie to each other).
    if (!status)
        if (CWNGDrawing* r = OverlayBoolean(this, kind, other, no_clean, remove_mid)) return r;
    CWNGDrawing* made = nullptr;
    MakeTempolaryGroupForBoolean(&made);
    Owned t1(made);
    made = nullptr;
    if (other)
        other->MakeTempolaryGroupForBoolean(&made);
    else
        made = NewObject(WNGKind::kFigureGroup);
    Owned t2(made);

    // Both operands scaled by one power of two to about a thousand units
    // across, so that the fixed tolerances of the rim tests fit every size
    // and the results scale with the input.
    XY lo = XYinitialize(1);
    XY hi = XYinitialize(-1);
    t1->SetMinMax(&lo, &hi);
    t2->SetMinMax(&lo, &hi);
    double s = 1.0;
    XY c{0.0, 0.0};
    // An empty operand pair leaves the box unset, a single point makes it
    // empty: there is nothing to scale then.
    if (const std::optional<double> scale = BooleanScale(XYGetAbsolute(XYsubtract(hi, lo)))) {
        s = *scale;
        c = XY{(hi.x + lo.x) / 2.0, (hi.y + lo.y) / 2.0};
    }
    Scale(t1.get(), s, c, true);
    Scale(t2.get(), s, c, true);
    // Edges of a settled first operand far from the second one meet only
    // edges of their own region; a boolean inside this one sees no box.
    std::optional<Box> apart;
    if (settled) {
        XY lo2 = XYinitialize(1);
        XY hi2 = XYinitialize(-1);
        if (t2->SetMinMax(&lo2, &hi2)) apart = Box{lo2.x, lo2.y, hi2.x, hi2.y};
    }
    const SettledApart settled_apart(apart ? &*apart : nullptr);

    unsigned short word = 0;
    CWNGDrawing* second = t2.release();
    switch (kind) {
    case BooleanUnion: word = t1->OrOperationGroup(&second, no_clean); break;
    case BooleanIntersection: word = t1->AndOperationGroup(&second, no_clean); break;
    case BooleanDifference: word = t1->SubtractOperationGroup(&second, no_clean); break;
    default: break;
    }
    delete second;
    if (status) *status = word;
    if (remove_mid == 1) t1->DeleteMidPointOnLine();
    Scale(t1.get(), s, c, false);
    return t1.release();
}

void CWNGDrawing::DoBoolean(CWNGDrawing** other, Boolean kind, int no_clean) {
    Owned second(Take(other));
    if (!Normalisable(getFoundation())) return;
    Owned r(MakeBoolean(kind, second.get(), no_clean, 0, nullptr));
    DeleteChildren();
    // A canvas stays the canvas of its face and takes the result members.
    if (getFoundation() != WNGKind::kCanvas) setFoundation(WNGKind::kFigureGroup);
    IncludeAsChild(r.get());
}

unsigned short CWNGDrawing::OrOperationGroup(CWNGDrawing** other, int no_clean) {
    Owned B(Take(other));
    if (!B) return kApart;
    if (!getChld() || !B->getChld()) {
        IncludeAsChild(B.get());
        return kApart;
    }
    if (!PlainSearch() && static_cast<std::size_t>(Count(this)) * static_cast<std::size_t>(Count(B.get())) > kPlainMemberPairs && PlainAnnuli(this) && PlainAnnuli(B.get())) {
        const unsigned short word = MemberUnion(this, B.get(), no_clean).Run();
        IncludeAsChild(B.get());
        return word;
    }
    unsigned short word = 0;
    for (CWNGDrawing* X : Listed(this, WNGKind::kAnnulus))
        word |= UniteMember(this, B.get(), X, Listed(B.get(), WNGKind::kAnnulus), no_clean);
    IncludeAsChild(B.get());
    return word;
}

unsigned short CWNGDrawing::OrOperationAnnulus(CWNGDrawing** other, int no_clean) {
    CWNGDrawing* Y = Take(other);
    setFoundation(WNGKind::kFigureGroup);
    CWNGDrawing* C = nullptr;
    if (getChld()) {
        C = NewObject(WNGKind::kAnnulus);
        C->IncludeAsChild(this);
        SetAsChild(C);
    }
    if (Y) {
        Y->Reset();
        if (Y->getChld()) {
            SetAsChild(Y);
        } else {
            delete Y;
            Y = nullptr;
        }
    }
    if (!C || !Y) return kApart;
    C->setFlag(1);
    Y->setFlag(1);
    C->InitializeFlag(WNGKind::kPoint, 5);
    Y->InitializeFlag(WNGKind::kPoint, 6);
    if (!C->HaveCorrelationTo(*Y)) return kApart;
    C->MakeCrossingNode(Y);
    const unsigned short word = C->FusionTwoRims(Y, 16);
    if ((word & 0xf000) != kApart) {
        delete Y;
        C->Reset();
        IncludeAsChild(C);
        delete C;
    }
    if (no_clean == 0) {
        CheckZeroAndFolding(nullptr);
        planar::DropEmptyRims(this);
    }
    return word;
}

unsigned short CWNGDrawing::AndOperationGroup(CWNGDrawing** other, int no_clean) {
    Owned B(Take(other));
    if (!getChld() || !B || !B->getChld()) {
        DeleteChildren();
        return kApart;
    }
    Owned G(NewObject(WNGKind::kFigureGroup));
    G->IncludeAsChild(this);
    G->TransformPolygonIntoAnnulus();
    B->TransformPolygonIntoAnnulus();
    unsigned short word = 0;
    const std::vector<CWNGDrawing*> xs = Listed(G.get(), WNGKind::kAnnulus);
    const std::vector<CWNGDrawing*> ys = Listed(B.get(), WNGKind::kAnnulus);
    // Pairs whose boxes lie apart only add the word of a pair apart: with
    // many pairs only the near ones are met.
    std::optional<MemberBoxes> boxes;
    if (!PlainSearch() && xs.size() * ys.size() > kPlainMemberPairs) boxes.emplace(ys);
    std::vector<std::size_t> near;
    for (CWNGDrawing* X : xs) {
        if (boxes) {
            bool apart = false;
            boxes->Near(X, near, &apart);
            if (apart) word |= kApart;
        } else {
            near.resize(ys.size());
            for (std::size_t j = 0; j < ys.size(); ++j) near[j] = j;
        }
        for (std::size_t j : near) {
            CWNGDrawing* Y = ys[j];
            BooleanCancelWatch::Poll();
            Owned x(X->DupObject());
            CWNGDrawing* y = Y->DupObject();
            word |= x->AndOperationAnnulus(&y, no_clean);
            delete y;
            if (!x->getChld()) continue;
            if (x->getFoundation() == WNGKind::kAnnulus)
                SetAsChild(x.release());
            else
                IncludeAsChild(x.get());
        }
    }
    return word;
}

unsigned short CWNGDrawing::AndOperationAnnulus(CWNGDrawing** other, int no_clean) {
    Owned Y(Take(other));
    if (!getChld() || !Y || !Y->getChld()) {
        DeleteChildren();
        setFoundation(WNGKind::kFigureGroup);
        return kApart;
    }
    setFlag(1);
    Y->setFlag(1);
    InitializeFlag(WNGKind::kPoint, 5);
    Y->InitializeFlag(WNGKind::kPoint, 6);
    unsigned short word = kApart;
    if (HaveCorrelationTo(*Y)) word = FusionTwoRims(Y.get(), 8);
    Y.reset();
    if ((word & 0xf000) == kApart) {
        DeleteChildren();
        setFoundation(WNGKind::kFigureGroup);
    }
    if (getChld()) {
        if (no_clean == 0) CheckZeroAndFolding(nullptr);
        planar::DropEmptyRims(this);
    }
    return word;
}

unsigned short CWNGDrawing::SubtractOperationGroup(CWNGDrawing** other, int no_clean) {
    Owned B(Take(other));
    XY lo = XYinitialize(1);
    XY hi = XYinitialize(-1);
    if (getChld() && B && B->getChld() && SetMinMax(&lo, &hi)) {
        DropHeldMembers(B.get());
        UniteMembersRunningAlong(B.get());
        B->TranslateNegativeGroup(lo, hi);
        if (const std::optional<unsigned short> word = DifferenceThroughFrame(this, B.get(), no_clean)) return *word;
        CWNGDrawing* b = B.release();
        return AndOperationGroup(&b, no_clean);
    }
    return kApart;
}

unsigned short CWNGDrawing::SubtractOperationAnnulus(CWNGDrawing** other, int no_clean) {
    Owned Y(Take(other));
    XY lo = XYinitialize(1);
    XY hi = XYinitialize(-1);
    if (!getChld() || !Y || !Y->getChld() || !SetMinMax(&lo, &hi) || !Y->SetMinMax(&lo, &hi)) return 0;
    Owned G(NewObject(WNGKind::kFigureGroup));
    CWNGDrawing* current = NewObject(WNGKind::kAnnulus);
    G->SetAsChild(current);
    CWNGDrawing* frame = NewObject(WNGKind::kPolygon);
    current->SetAsChild(frame);
    frame->SetSquere(lo.x - 1.0, lo.y - 1.0, hi.x + 1.0, hi.y + 1.0);
    for (CWNGDrawing* p : Children(Y.get())) {
        p->Reset();
        p->Reverse();
        if (p->GetDirection() == 1) {
            current = NewObject(WNGKind::kAnnulus);
            G->SetAsChild(current);
        }
        current->SetAsChild(p);
    }
    Y.reset();
    CWNGDrawing* inner = NewObject(WNGKind::kAnnulus);
    inner->IncludeAsChild(this);
    setFoundation(WNGKind::kFigureGroup);
    SetAsChild(inner);
    CWNGDrawing* g = G.release();
    return AndOperationGroup(&g, no_clean);
}

void CWNGDrawing::TranslateNegativeGroup(XY least, XY greatest) {
    SetMinMax(&least, &greatest);
    if (!getChld()) return;
    Owned tmp(NewObject(WNGKind::kFigureGroup));
    tmp->IncludeAsChild(this);
    setFoundation(WNGKind::kAnnulus);
    CWNGDrawing* frame = NewObject(WNGKind::kPolygon);
    SetAsChild(frame);
    frame->SetSquere(least.x - 1.0, least.y - 1.0, greatest.x + 1.0, greatest.y + 1.0);
    for (CWNGDrawing* p : Listed(tmp.get(), WNGKind::kPolygon)) {
        p->Reset();
        p->Reverse();
        SetAsChild(p);
    }
    tmp.reset();
    RestructurePolySilhouetteFigure();
}
