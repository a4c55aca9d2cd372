// The planar booleans and the union total through the overlay: figures
// read into its rims at the booleans' scale, and its regions made back into
// annuli through the operands' own factory slots (nodes taking the data of
// the corners they come from), cleaned as the rim method cleans its
// results.
#include "solid/planar_boolean/planar_overlay_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "solid/nodes/node_array.h"
#include "solid/nodes/winged_edge.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/planar_boolean/planar_box_grid.h"
#include "solid/planar_boolean/planar_cancel.h"
#include "solid/planar_boolean/planar_overlay.h"
#include "solid/planar_boolean/planar_search.h"
#include "solid/planar_boolean/planar_union_find.h"

namespace planar {

namespace {

using Owned = std::unique_ptr<CWNGDrawing>;

// A polygon whose nodes are plain points (no information below them).
bool PlainRim(const CWNGDrawing* rim) {
    if (!Is(rim, WNGKind::kPolygon) || Count(rim) < 3) return false;
    bool plain = true;
    ForEachNode(rim, [&plain](const CWNGDrawing* n) {
        if (!Is(n, WNGKind::kPoint) || n->getChld()) plain = false;
    });
    return plain;
}

// The annuli a boolean makes of a figure (its temporary group): polygons
// and annuli, through groups and canvases.  False when one is not plain.
bool AnnuliOf(const CWNGDrawing* d, std::vector<const CWNGDrawing*>& out) {
    const unsigned short k = d->getFoundation();
    if (k == WNGKind::kPolygon) {
        if (!PlainRim(d)) return false;
        out.push_back(d);
        return true;
    }
    if (k == WNGKind::kAnnulus) {
        if (!d->getChld()) return false;
        bool plain = true;
        ForEachNode(d, [&plain](const CWNGDrawing* r) { plain = plain && PlainRim(r); });
        if (!plain) return false;
        out.push_back(d);
        return true;
    }
    if (k == WNGKind::kFigureGroup || k == WNGKind::kCanvas) {
        bool plain = true;
        ForEachNode(d, [&](const CWNGDrawing* c) { plain = plain && AnnuliOf(c, out); });
        return plain;
    }
    return true;
}

// The rims of an annulus as a boolean takes it (a polygon is its own rim).
std::vector<const CWNGDrawing*> RimsOf(const CWNGDrawing* a) {
    std::vector<const CWNGDrawing*> rims;
    if (Is(a, WNGKind::kPolygon))
        rims.push_back(a);
    else
        ForEachNode(a, [&rims](const CWNGDrawing* r) { rims.push_back(r); });
    return rims;
}

// The box of the rims' points as SetMinMax widens it.
void Widen(const std::vector<const CWNGDrawing*>& rims, XY& lo, XY& hi) {
    for (const CWNGDrawing* r : rims)
        ForEachNode(r, [&](const CWNGDrawing* n) {
            const XY p = n->getXY();
            if (p.x < lo.x) lo.x = p.x;
            if (p.x > hi.x) hi.x = p.x;
            if (p.y < lo.y) lo.y = p.y;
            if (p.y > hi.y) hi.y = p.y;
        });
}

// The scale of a boolean over the box: s and c as MakeBoolean takes them.
struct Scaling {
    double s = 1.0;
    XY c{0.0, 0.0};
};
Scaling ScalingOf(const XY& lo, const XY& hi) {
    Scaling sc;
    if (const std::optional<double> s = BooleanScale(XYGetAbsolute(XYsubtract(hi, lo)))) {
        sc.s = *s;
        sc.c = XY{(hi.x + lo.x) / 2.0, (hi.y + lo.y) / 2.0};
    }
    return sc;
}

// Rims read into the overlay, with the node each corner came from.
class Reader {
public:
    explicit Reader(Overlay& o) : overlay_(o) {}
    // False when the rim degenerates (fewer than three corners).
    bool Add(const CWNGDrawing* rim, std::uint32_t operand, bool outer, const Scaling& sc) {
        points_.clear();
        nodes_.clear();
        ForEachNode(rim, [&](const CWNGDrawing* n) {
            points_.push_back(XYdivideScalar(XYsubtract(n->getXY(), sc.c), sc.s));
            nodes_.push_back(n);
        });
        const std::size_t before = source_.size();
        if (!overlay_.AddRim(points_, operand, outer)) return false;
        const std::span<const std::uint32_t> corners = overlay_.CornersOfLastRim();
        for (std::size_t i = 0; i < corners.size(); ++i)
            if (corners[i] >= source_.size()) source_.push_back(nodes_[i]);
        rim_node_.push_back(rim);
        return source_.size() > before;
    }
    const CWNGDrawing* Node(std::uint32_t corner) const { return source_[corner]; }
    const CWNGDrawing* Rim(std::uint32_t rim) const { return rim_node_[rim]; }
    void Clear() {
        source_.clear();
        rim_node_.clear();
    }

private:
    Overlay& overlay_;
    std::vector<XY> points_;
    std::vector<const CWNGDrawing*> nodes_;
    std::vector<const CWNGDrawing*> source_;    // by corner
    std::vector<const CWNGDrawing*> rim_node_;  // by rim
};

// An annulus of a region, made from the nodes its rims came from; points at
// the overlay's scale.
CWNGDrawing* MakeAnnulus(const CWNGDrawing* like, const Overlay& o, const Overlay::Region& region, const Reader& r) {
    Owned annulus(like->DupObject(like));
    annulus->setFoundation(WNGKind::kAnnulus);
    for (std::uint32_t i = region.first; i < region.first + region.count; ++i) {
        const Overlay::Rim& rim = o.rims()[i];
        const CWNGDrawing* from = r.Rim(rim.source_rim);
        CWNGDrawing* polygon = from->DupObject(from);
        annulus->SetAsChild(polygon);
        for (std::uint32_t k = rim.first; k < rim.first + rim.count; ++k) {
            const Overlay::Node& n = o.nodes()[k];
            const CWNGDrawing* source = r.Node(n.source);
            CWNGDrawing* node = source->DupObject(source);
            node->SetXY(n.at);
            polygon->SetAsChild(node);
        }
        polygon->SetDirection();
    }
    return annulus.release();
}

void Restore(CWNGDrawing* figure, const Scaling& sc) {
    ForEachListed(figure, WNGKind::kPoint, [&](CWNGDrawing* p) { p->SetXY(XYadd(XYmultiplyScalar(p->getXY(), sc.s), sc.c)); });
}

}  // namespace

CWNGDrawing* OverlayBoolean(const CWNGDrawing* first, Boolean kind, const CWNGDrawing* second, int no_clean,
                            int remove_mid) {
    if (RimBooleans() || !first || !second) return nullptr;
    if (kind != BooleanUnion && kind != BooleanIntersection && kind != BooleanDifference) return nullptr;
    std::vector<const CWNGDrawing*> as, bs;
    if (!AnnuliOf(first, as) || !AnnuliOf(second, bs) || as.size() != 1 || bs.size() != 1) return nullptr;
    const std::vector<const CWNGDrawing*> rims_a = RimsOf(as[0]), rims_b = RimsOf(bs[0]);
    XY lo = XYinitialize(1), hi = XYinitialize(-1);
    Widen(rims_a, lo, hi);
    Widen(rims_b, lo, hi);
    if (!(std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y))) return nullptr;
    const Scaling sc = ScalingOf(lo, hi);

    Overlay& o = PooledOverlay();
    o.Clear();
    Reader reader(o);
    for (std::size_t i = 0; i < rims_a.size(); ++i)
        if (!reader.Add(rims_a[i], 0, i == 0, sc)) return nullptr;
    for (std::size_t i = 0; i < rims_b.size(); ++i)
        if (!reader.Add(rims_b[i], 1, i == 0, sc)) return nullptr;
    const OverlayRule rule = kind == BooleanUnion          ? OverlayRule::kUnion
                             : kind == BooleanIntersection ? OverlayRule::kIntersection
                                                           : OverlayRule::kDifference;
    const bool settled = o.Run(rule, CWNGDrawing::GetUnit());
    CountOverlay(settled);
    if (!settled) return nullptr;

    // The tree the rim method leaves: the union's annuli in the group (more
    // than two inside a group made of the first operand's annulus), the
    // pieces of an intersection or difference each cleaned alone.
    Owned result(first->NewObject(WNGKind::kFigureGroup));
    CWNGDrawing* holder = result.get();
    const std::size_t count = o.regions().size();
    if (kind == BooleanUnion && count > 2) {
        holder = as[0]->DupObject(as[0]);
        holder->setFoundation(WNGKind::kFigureGroup);
        result->SetAsChild(holder);
    }
    for (const Overlay::Region& region : o.regions()) {
        // An annulus takes the data of its outer rim's polygon, as the rim
        // method turns that polygon into the annulus.
        const CWNGDrawing* from = reader.Rim(o.rims()[region.first].source_rim);
        CWNGDrawing* a = MakeAnnulus(from, o, region, reader);
        holder->SetAsChild(a);
        if (kind != BooleanUnion) {
            if (no_clean == 0) a->CheckZeroAndFolding(nullptr);
            DropEmptyRims(a);
            if (!a->getChld()) delete a;
        }
    }
    if (kind == BooleanUnion && no_clean == 0) {
        holder->CheckZeroAndFolding(nullptr);
        DropEmptyRims(holder);
    }
    if (remove_mid == 1) result->DeleteMidPointOnLine();
    Restore(result.get(), sc);
    return result.release();
}

namespace {

// Whether point p lies inside the ring (crossings of the ray to its right).
bool RingHolds(std::span<const XY> ring, const XY& p) {
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const XY& a = ring[i];
        const XY& b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// The holes of a member lie inside its outer rim and outside each other
// (its rims meet nowhere, as the overlay checks, so one point of each
// tells).
bool HolesNested(const CWNGDrawing* member, const Scaling& sc) {
    if (Count(member) < 2) return true;
    thread_local std::vector<std::vector<XY>> rings;
    const std::vector<const CWNGDrawing*> rims = RimsOf(member);
    rings.resize(rims.size());
    for (std::size_t i = 0; i < rims.size(); ++i) {
        rings[i].clear();
        ForEachNode(rims[i], [&](const CWNGDrawing* n) { rings[i].push_back(XYdivideScalar(XYsubtract(n->getXY(), sc.c), sc.s)); });
    }
    for (std::size_t i = 1; i < rims.size(); ++i) {
        if (!RingHolds(rings[0], rings[i][0])) return false;
        for (std::size_t j = 1; j < rims.size(); ++j)
            if (j != i && RingHolds(rings[j], rings[i][0])) return false;
    }
    return true;
}

// Boxes of the members' outer rims, widened as the union total's boxes are:
// members whose boxes lie apart are further apart than any boolean of the
// two reaches.
Box MemberBox(const CWNGDrawing* member) {
    XY lo = XYinitialize(1), hi = XYinitialize(-1);
    Widen(RimsOf(member), lo, hi);
    const double d = std::hypot(hi.x - lo.x, hi.y - lo.y);
    return Widened(Box{lo.x, lo.y, hi.x, hi.y}, (0.01 + CWNGDrawing::GetUnit()) * d);
}

struct MadeRegion {
    std::uint32_t first_member;
    Owned annulus;
};

}  // namespace

bool OverlayUnionTotal(CWNGDrawing* figure) {
    if (RimBooleans()) return false;
    const CWNGArray<CWNGDrawing> list(figure, WNGKind::kAnnulus);
    const auto n = static_cast<std::size_t>(list.count);
    if (n < 2) return false;
    std::vector<CWNGDrawing*> members(n);
    std::vector<Box> boxes(n);
    for (std::size_t i = 0; i < n; ++i) {
        members[i] = list.items[i];
        if (!members[i]) return false;
        std::vector<const CWNGDrawing*> one;
        if (!AnnuliOf(members[i], one) || one.size() != 1) return false;
        boxes[i] = MemberBox(members[i]);
        if (!Finite(boxes[i])) return false;
    }
    // Members joined by chains of boxes that meet.
    Box all = kNoBox;
    double size = 0.0;
    for (const Box& b : boxes) {
        all = Joined(all, b);
        size += std::max(b.x1 - b.x0, b.y1 - b.y0);
    }
    BoxGrid grid(all, size / static_cast<double>(n), 2048);
    for (const Box& b : boxes) grid.Add(b);
    UnionFind<> clusters(n);
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < n; ++i) {
        grid.Near(boxes[i], near);
        for (std::size_t j : near)
            if (j != i && Meet(boxes[i], boxes[j])) clusters.Join(i, j);
    }
    std::vector<std::vector<std::uint32_t>> of_cluster(n);
    for (std::size_t i = 0; i < n; ++i) of_cluster[clusters.Find(i)].push_back(static_cast<std::uint32_t>(i));

    std::vector<MadeRegion> made;
    std::vector<char> merged(n, 0);
    Overlay& o = PooledOverlay();
    Reader reader(o);
    for (const std::vector<std::uint32_t>& cluster : of_cluster) {
        if (cluster.size() < 2) continue;
        BooleanCancelWatch::Poll();
        XY lo = XYinitialize(1), hi = XYinitialize(-1);
        for (std::uint32_t i : cluster) Widen(RimsOf(members[i]), lo, hi);
        const Scaling sc = ScalingOf(lo, hi);
        o.Clear();
        reader.Clear();
        std::vector<std::uint32_t> rim_member;
        for (std::uint32_t i : cluster) {
            if (!HolesNested(members[i], sc)) return false;
            const std::vector<const CWNGDrawing*> rims = RimsOf(members[i]);
            for (std::size_t k = 0; k < rims.size(); ++k) {
                if (!reader.Add(rims[k], i, k == 0, sc)) return false;
                rim_member.push_back(i);
            }
        }
        const bool settled = o.Run(OverlayRule::kCover, CWNGDrawing::GetUnit());
        CountOverlay(settled);
        if (!settled) return false;
        // A region that is one member as it was keeps the member; every
        // member of a region made anew is merged into it.
        auto unchanged = [&](const Overlay::Region& region) {
            if (region.members != 1) return false;
            for (std::uint32_t r = region.first; r < region.first + region.count; ++r)
                if (!o.rims()[r].intact || rim_member[o.rims()[r].source_rim] != region.first_member) return false;
            return static_cast<int>(region.count) == Count(members[region.first_member]);
        };
        for (std::uint32_t i : cluster) merged[i] = 1;
        for (const Overlay::Region& region : o.regions()) {
            if (unchanged(region)) {
                merged[region.first_member] = 0;
                continue;
            }
            const CWNGDrawing* from = reader.Rim(o.rims()[region.first].source_rim);
            Owned a(MakeAnnulus(from, o, region, reader));
            a->CheckZeroAndFolding(nullptr);
            DropEmptyRims(a.get());
            a->DeleteMidPointOnLine();
            Restore(a.get(), sc);
            if (a->getChld()) made.push_back(MadeRegion{region.first_member, std::move(a)});
        }
    }
    std::stable_sort(made.begin(), made.end(), [](const MadeRegion& a, const MadeRegion& b) { return a.first_member < b.first_member; });
    for (std::size_t i = 0; i < n; ++i)
        if (merged[i]) delete members[i];
    for (MadeRegion& m : made) figure->SetAsChild(m.annulus.release());
    return true;
}

}  // namespace planar
