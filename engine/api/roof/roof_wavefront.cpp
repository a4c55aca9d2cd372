// The roof lines of a uniform pitch traced as the eaves shrink inward at
// one speed: every corner moves along its bisector, an eaves edge that
// shrinks to nothing ends its two corners in one point, and an inward
// corner that reaches an eaves edge across the footprint cuts the outline
// in two.  This takes the footprints the hip skeleton cannot (T shapes,
// thin many-cornered outlines) and gives the same kind of lines: each one
// separates the faces of two eaves edges.
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/api/roof/easy_roof.h"

namespace {

struct WavefrontEdgeLine {
    double nx = 0, ny = 0;  // inward unit normal
    double dx = 0, dy = 0;  // unit direction
    double c = 0;           // n . p of the edge at time 0
};

struct WavefrontCorner {
    double x = 0, y = 0;     // where it is now
    double bx = 0, by = 0;   // where it started
    double bt = 0;           // when it started
    int left = 0, right = 0; // the edge that ends here and the one that starts here
    double ux = 0, uy = 0;   // velocity
    bool fixedDir = false;   // keeps moving along (ux, uy) (two edges on one line)
    double dir[2] = {};
};

using WavefrontLoop = std::vector<WavefrontCorner>;

class RoofWavefront {
public:
    RoofWavefront(const std::vector<RoofEdge>& edges, double rise, std::vector<RoofLine>* out)
        : edges_(edges), rise_(rise), out_(out)
    {
    }

    bool Run();

private:
    const std::vector<RoofEdge>& edges_;
    double rise_;
    std::vector<RoofLine>* out_;
    std::vector<WavefrontEdgeLine> lines_;
    std::vector<WavefrontLoop> loops_;
    double time_ = 0, base_ = 0, eps_ = 1e-9;

    bool Velocity(WavefrontCorner& v) const;
    void Place(WavefrontCorner& v) const;
    bool Reflex(const WavefrontCorner& v) const;
    // Calls fn(a, b, line) for every edge a-b of the loop that does not
    // touch corner k; fn answers true to stop.
    template <class Fn>
    bool ForOtherEdges(const WavefrontLoop& loop, std::size_t k, Fn fn) const
    {
        const std::size_t n = loop.size();
        for (std::size_t j = 0; j < n; ++j) {
            if (j == k || (j + 1) % n == k) continue;
            const WavefrontCorner& a = loop[j];
            if (fn(j, a, loop[(j + 1) % n], lines_[static_cast<std::size_t>(a.right)])) return true;
        }
        return false;
    }
    void Emit(const RoofPoint& a, const RoofPoint& b, int edgeA, int edgeB, const double dir[2]);
    void EndCorner(const WavefrontCorner& v, double x, double y);
    void Born(WavefrontCorner& v, double x, double y, int left, int right);
    double NextEventIn() const;
    bool Resolve(bool* changed);
    bool MergeShortEdges(WavefrontLoop& loop, bool* changed);
    bool RemoveSpikes(WavefrontLoop& loop, bool* changed);
    bool SplitAtEdges(bool* changed);
    bool FinishSmallLoops();
    RoofPoint At(double x, double y, double t) const { return {x, y, base_ + t * rise_}; }
};

bool RoofWavefront::Velocity(WavefrontCorner& v) const
{
    const WavefrontEdgeLine& a = lines_[static_cast<std::size_t>(v.left)];
    const WavefrontEdgeLine& b = lines_[static_cast<std::size_t>(v.right)];
    const double det = a.nx * b.ny - a.ny * b.nx;
    v.fixedDir = false;
    if (std::fabs(det) < 1e-12) {
        // Two edges on parallel lines: one line going on moves with it; two
        // edges facing each other have no corner between them.
        if (a.nx * b.nx + a.ny * b.ny < 0) return false;
        v.ux = a.nx, v.uy = a.ny, v.fixedDir = true;
        return true;
    }
    v.ux = (b.ny - a.ny) / det;
    v.uy = (a.nx - b.nx) / det;
    return true;
}

// The corner where its two edge lines are now (exact, no drift).
void RoofWavefront::Place(WavefrontCorner& v) const
{
    if (v.fixedDir) {
        v.x = v.bx + v.ux * (time_ - v.bt);
        v.y = v.by + v.uy * (time_ - v.bt);
        return;
    }
    const WavefrontEdgeLine& a = lines_[static_cast<std::size_t>(v.left)];
    const WavefrontEdgeLine& b = lines_[static_cast<std::size_t>(v.right)];
    const double det = a.nx * b.ny - a.ny * b.nx;
    const double ca = a.c + time_, cb = b.c + time_;
    v.x = (ca * b.ny - cb * a.ny) / det;
    v.y = (a.nx * cb - b.nx * ca) / det;
}

bool RoofWavefront::Reflex(const WavefrontCorner& v) const
{
    const WavefrontEdgeLine& a = lines_[static_cast<std::size_t>(v.left)];
    const WavefrontEdgeLine& b = lines_[static_cast<std::size_t>(v.right)];
    return a.dx * b.dy - a.dy * b.dx < -1e-12;
}

void RoofWavefront::Emit(const RoofPoint& a, const RoofPoint& b, int edgeA, int edgeB, const double dir[2])
{
    if (std::hypot(a.x - b.x, a.y - b.y) <= eps_) return;
    RoofLine l;
    l.start = a;
    l.end = b;
    l.side = -1;
    l.edgeA = edgeA;
    l.edgeB = edgeB;
    l.open = 0;
    l.dir[0] = dir[0];
    l.dir[1] = dir[1];
    out_->push_back(l);
}

void RoofWavefront::EndCorner(const WavefrontCorner& v, double x, double y)
{
    RoofPoint from = At(v.bx, v.by, v.bt);
    if (v.bt == 0) {
        // A corner of the footprint starts exactly where its edge does.
        from = edges_[static_cast<std::size_t>(v.right)].start;
    }
    Emit(from, At(x, y, time_), v.left, v.right, v.dir);
}

void RoofWavefront::Born(WavefrontCorner& v, double x, double y, int left, int right)
{
    v = WavefrontCorner{};
    v.x = v.bx = x;
    v.y = v.by = y;
    v.bt = time_;
    v.left = left;
    v.right = right;
    if (!Velocity(v)) {
        // Between two edges that face each other: that part of the outline
        // has closed into a ridge, which RemoveSpikes takes at once.
        v.fixedDir = true;
        v.ux = v.uy = 0;
        return;
    }
    const double len = std::hypot(v.ux, v.uy);
    if (len > 0) v.dir[0] = v.ux / len, v.dir[1] = v.uy / len;
}

// How long until the next corner meets an edge or another corner.
double RoofWavefront::NextEventIn() const
{
    double best = INFINITY;
    for (const WavefrontLoop& loop : loops_) {
        const std::size_t n = loop.size();
        for (std::size_t k = 0; k < n; ++k) {
            const WavefrontCorner& v = loop[k];
            const WavefrontCorner& w = loop[(k + 1) % n];
            const WavefrontEdgeLine& e = lines_[static_cast<std::size_t>(v.right)];
            // The edge from v to w shrinks to nothing.
            const double gap = (w.x - v.x) * e.dx + (w.y - v.y) * e.dy;
            const double closing = (w.ux - v.ux) * e.dx + (w.uy - v.uy) * e.dy;
            if (closing < -1e-12) {
                const double t = -gap / closing;
                if (t >= -eps_ && t < best) best = t;
            }
            if (!Reflex(v)) continue;
            // The inward corner v reaches an edge that is not its own.
            ForOtherEdges(loop, k, [&](std::size_t, const WavefrontCorner& a, const WavefrontCorner& b,
                                       const WavefrontEdgeLine& f) {
                const double dist = f.nx * v.x + f.ny * v.y - (f.c + time_);
                const double rate = 1.0 - (f.nx * v.ux + f.ny * v.uy);
                if (rate <= 1e-12 || dist < -eps_) return false;
                const double t = dist / rate;
                if (t < -eps_ || t >= best) return false;
                // Within the edge as it is then.
                const double px = v.x + v.ux * t, py = v.y + v.uy * t;
                const double ax = a.x + a.ux * t, ay = a.y + a.uy * t;
                const double bx = b.x + b.ux * t, by = b.y + b.uy * t;
                const double s = (px - ax) * f.dx + (py - ay) * f.dy;
                const double len = (bx - ax) * f.dx + (by - ay) * f.dy;
                if (s >= -eps_ && s <= len + eps_) best = t;
                return false;
            });
        }
    }
    return best;
}

bool RoofWavefront::MergeShortEdges(WavefrontLoop& loop, bool* changed)
{
    for (std::size_t k = 0; loop.size() > 2 && k < loop.size(); ++k) {
        const std::size_t m = (k + 1) % loop.size();
        const WavefrontCorner v = loop[k], w = loop[m];
        if (std::hypot(w.x - v.x, w.y - v.y) > eps_) continue;
        const double x = (v.x + w.x) / 2, y = (v.y + w.y) / 2;
        EndCorner(v, x, y);
        EndCorner(w, x, y);
        WavefrontCorner merged;
        Born(merged, x, y, v.left, w.right);
        loop[k] = merged;
        loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(m));
        *changed = true;
        k = static_cast<std::size_t>(-1);
    }
    return true;
}

// A corner between two edges that face each other on one line: the shorter
// of the two edges lies on the longer one, so that part of the outline has
// closed into a ridge.
bool RoofWavefront::RemoveSpikes(WavefrontLoop& loop, bool* changed)
{
    for (std::size_t k = 0; loop.size() > 2 && k < loop.size(); ++k) {
        WavefrontCorner& p = loop[k];
        const WavefrontEdgeLine& a = lines_[static_cast<std::size_t>(p.left)];
        const WavefrontEdgeLine& b = lines_[static_cast<std::size_t>(p.right)];
        const double det = a.nx * b.ny - a.ny * b.nx;
        if (std::fabs(det) >= 1e-12 || a.nx * b.nx + a.ny * b.ny >= 0) continue;
        const std::size_t n = loop.size();
        const std::size_t qi = (k + n - 1) % n, ri = (k + 1) % n;
        const WavefrontCorner q = loop[qi], r = loop[ri], pc = p;
        const double dq = std::hypot(q.x - pc.x, q.y - pc.y), dr = std::hypot(r.x - pc.x, r.y - pc.y);
        EndCorner(pc, pc.x, pc.y);
        WavefrontCorner joined;
        if (std::fabs(dq - dr) <= eps_) {
            // Both ends at once: the ridge runs to the one point.
            const double x = (q.x + r.x) / 2, y = (q.y + r.y) / 2;
            Emit(At(pc.x, pc.y, time_), At(x, y, time_), pc.left, pc.right, pc.dir);
            EndCorner(q, x, y);
            EndCorner(r, x, y);
            Born(joined, x, y, q.left, r.right);
            loop[k] = joined;
            // Drop q and r (mind the indices).
            const std::size_t hi = qi > ri ? qi : ri, lo = qi > ri ? ri : qi;
            loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(hi));
            loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(lo));
        } else if (dq < dr) {
            Emit(At(pc.x, pc.y, time_), At(q.x, q.y, time_), pc.left, pc.right, pc.dir);
            EndCorner(q, q.x, q.y);
            Born(joined, q.x, q.y, q.left, pc.right);
            loop[qi] = joined;
            loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            Emit(At(pc.x, pc.y, time_), At(r.x, r.y, time_), pc.left, pc.right, pc.dir);
            EndCorner(r, r.x, r.y);
            Born(joined, r.x, r.y, pc.left, r.right);
            loop[ri] = joined;
            loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(k));
        }
        *changed = true;
        k = static_cast<std::size_t>(-1);
    }
    return true;
}

bool RoofWavefront::SplitAtEdges(bool* changed)
{
    for (std::size_t li = 0; li < loops_.size(); ++li) {
        WavefrontLoop& loop = loops_[li];
        const std::size_t n = loop.size();
        if (n < 4) continue;
        for (std::size_t k = 0; k < n; ++k) {
            const WavefrontCorner v = loop[k];
            if (!Reflex(v)) continue;
            std::size_t j = 0;
            const bool hit = ForOtherEdges(loop, k, [&](std::size_t at, const WavefrontCorner& a,
                                                        const WavefrontCorner& b, const WavefrontEdgeLine& f) {
                const double dist = f.nx * v.x + f.ny * v.y - (f.c + time_);
                if (std::fabs(dist) > eps_) return false;
                const double s = (v.x - a.x) * f.dx + (v.y - a.y) * f.dy;
                const double len = (b.x - a.x) * f.dx + (b.y - a.y) * f.dy;
                j = at;
                return s >= -eps_ && s <= len + eps_;
            });
            if (!hit) continue;
            const int cut = loop[j].right;
            EndCorner(v, v.x, v.y);
            WavefrontCorner va, vb;
            Born(va, v.x, v.y, v.left, cut);
            Born(vb, v.x, v.y, cut, v.right);
            WavefrontLoop first{va}, second{vb};
            for (std::size_t i = (j + 1) % n; i != k; i = (i + 1) % n) first.push_back(loop[i]);
            for (std::size_t i = (k + 1) % n; i != (j + 1) % n; i = (i + 1) % n) second.push_back(loop[i]);
            loops_[li] = std::move(first);
            loops_.push_back(std::move(second));
            *changed = true;
            return true;
        }
    }
    return true;
}

// Loops of two corners are ridges between two edges facing each other;
// fewer corners leave nothing.
bool RoofWavefront::FinishSmallLoops()
{
    for (std::size_t li = 0; li < loops_.size();) {
        WavefrontLoop& loop = loops_[li];
        if (loop.size() > 2) {
            ++li;
            continue;
        }
        if (loop.size() == 2) {
            const WavefrontCorner& v = loop[0];
            const WavefrontCorner& w = loop[1];
            EndCorner(v, v.x, v.y);
            EndCorner(w, w.x, w.y);
            const double dir[2] = {0, 0};
            Emit(At(v.x, v.y, time_), At(w.x, w.y, time_), v.left, v.right, dir);
        } else if (loop.size() == 1) {
            EndCorner(loop[0], loop[0].x, loop[0].y);
        }
        loops_.erase(loops_.begin() + static_cast<std::ptrdiff_t>(li));
    }
    return true;
}

bool RoofWavefront::Resolve(bool* changed)
{
    for (int round = 0; round < 100000; ++round) {
        bool any = false;
        for (WavefrontLoop& loop : loops_) {
            MergeShortEdges(loop, &any);
            RemoveSpikes(loop, &any);
        }
        if (!SplitAtEdges(&any)) return false;
        FinishSmallLoops();
        if (!any) return true;
        *changed = true;
    }
    return false;
}

bool RoofWavefront::Run()
{
    const std::size_t n = edges_.size();
    if (n < 3) return false;
    base_ = edges_[0].start.z;
    double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (const RoofEdge& e : edges_) {
        // One eaves height: the shrinking outline is one level plane.
        if (!RoofNear(e.start.z, base_) || !RoofNear(e.end.z, base_)) return false;
        lo[0] = std::fmin(lo[0], e.start.x), lo[1] = std::fmin(lo[1], e.start.y);
        hi[0] = std::fmax(hi[0], e.start.x), hi[1] = std::fmax(hi[1], e.start.y);
    }
    const double size = std::fmax(hi[0] - lo[0], hi[1] - lo[1]);
    if (!(size > 0) || !std::isfinite(size)) return false;
    eps_ = 1e-7 * size + 1e-9;
    // Counter-clockwise outline: the inside is on the left of every edge.
    double twiceArea = 0;
    for (const RoofEdge& e : edges_) twiceArea += e.start.x * e.end.y - e.end.x * e.start.y;
    if (!(twiceArea > 0)) return false;
    lines_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const RoofEdge& e = edges_[i];
        const double len = std::hypot(e.end.x - e.start.x, e.end.y - e.start.y);
        if (!(len > 0)) return false;
        WavefrontEdgeLine& l = lines_[i];
        l.dx = (e.end.x - e.start.x) / len, l.dy = (e.end.y - e.start.y) / len;
        l.nx = -l.dy, l.ny = l.dx;
        l.c = l.nx * e.start.x + l.ny * e.start.y;
    }
    loops_.assign(1, WavefrontLoop{});
    for (std::size_t i = 0; i < n; ++i) {
        WavefrontCorner v;
        const int left = static_cast<int>((i + n - 1) % n), right = static_cast<int>(i);
        Born(v, edges_[i].start.x, edges_[i].start.y, left, right);
        v.dir[0] = edges_[i].startDir[0], v.dir[1] = edges_[i].startDir[1];
        loops_[0].push_back(v);
    }
    out_->clear();
    const int limit = static_cast<int>(20 * n + 100);
    for (int step = 0; step < limit && !loops_.empty(); ++step) {
        const double in = NextEventIn();
        if (!std::isfinite(in)) return false;
        time_ += std::fmax(in, 0.0);
        for (WavefrontLoop& loop : loops_)
            for (WavefrontCorner& v : loop) Place(v);
        bool changed = false;
        if (!Resolve(&changed)) return false;
    }
    return loops_.empty();
}

}  // namespace

int CEasyRoof::MakeWavefrontSkeleton()
{
    RoofWavefront wave(Edge, Koubai / 10.0, &Line);
    if (!wave.Run()) {
        Line.clear();
        return 0;
    }
    return Line.empty() ? 0 : 1;
}
