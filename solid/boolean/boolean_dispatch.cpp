// The boolean entry point of every node: the first operand's
// BooleanOperation hands over to the second operand's BooleanReverse, so
// that the pair of node classes picks the operation.  Also the union total
// of a planar figure.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "solid/nodes/node_array.h"
#include "solid/nodes/winged_edge.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_shiki.h"

// Bodies.

CWNGFoundation* CWNGBody::BooleanOperation(Boolean kind, CWNGFoundation* other, int option) {
    return other ? other->BooleanReverse(kind, this, option) : nullptr;
}

CWNGFoundation* CWNGBody::BooleanReverse(Boolean kind, CWNGBody* first, int option) {
    return first ? first->MakeBoolean(kind, this, option) : nullptr;
}

CWNGFoundation* CWNGBody::BooleanReverse(Boolean kind, CWNGShiki* first, int option) {
    if (!first) return nullptr;
    // This body, copied into a group of the first operand's family.
    const std::unique_ptr<CWNGShiki> wrap(first->NewObject());
    wrap->SetAsChild(DupObject(1));
    return first->MakeBoolean(kind, wrap.get(), option);
}

// Groups of bodies.

CWNGFoundation* CWNGShiki::BooleanOperation(Boolean kind, CWNGFoundation* other, int option) {
    return other ? other->BooleanReverse(kind, this, option) : nullptr;
}

CWNGFoundation* CWNGShiki::BooleanReverse(Boolean kind, CWNGShiki* first, int option) {
    return first ? first->MakeBoolean(kind, this, option) : nullptr;
}

CWNGFoundation* CWNGShiki::BooleanReverse(Boolean kind, CWNGBody* first, int option) {
    if (!first) return nullptr;
    // The first operand, copied into a group of this group's family.
    const std::unique_ptr<CWNGShiki> wrap(NewObject());
    wrap->SetAsChild(first->DupObject(1));
    return wrap->MakeBoolean(kind, this, option);
}

// Planar figures.

CWNGFoundation* CWNGDrawing::BooleanOperation(Boolean kind, CWNGFoundation* other, int) {
    CWNGDrawing* figure = dynamic_cast<CWNGDrawing*>(other);
    if (!figure || (figure->getFoundation() & 0xfff0) != WNGKind::kDrawingFamily) return nullptr;
    return MakeBoolean(kind, figure, 1, 1, nullptr);
}

namespace {

// The boxes of the annuli of a union total, filed in a uniform grid, so
// that an annulus meets only those whose boxes come near its own.  Each box
// is widened by a hundredth of its diagonal or more: two annuli whose widened boxes
// lie apart are further apart than the boolean's tolerances reach at the
// scale it takes for the pair, so their union is the two of them, and
// passing them over leaves everything as meeting them would.
class AnnulusBoxes {
public:
    explicit AnnulusBoxes(const CWNGArray<CWNGDrawing>& slots) {
        const std::size_t n = static_cast<std::size_t>(slots.count);
        boxes_.resize(n);
        version_.assign(n, 0);
        stamp_.assign(n, 0);
        Box all{kInf, kInf, -kInf, -kInf};
        double size = 0.0;
        std::size_t finite = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!slots.items[i]) continue;
            boxes_[i] = BoxOf(slots.items[i]);
            if (!Finite(boxes_[i])) continue;
            ++finite;
            size += std::max(boxes_[i].x1 - boxes_[i].x0, boxes_[i].y1 - boxes_[i].y0);
            all = Box{std::min(all.x0, boxes_[i].x0), std::min(all.y0, boxes_[i].y0), std::max(all.x1, boxes_[i].x1),
                      std::max(all.y1, boxes_[i].y1)};
        }
        constexpr int kMost = 2048;  // cells per axis
        const double w = finite ? all.x1 - all.x0 : 0.0, h = finite ? all.y1 - all.y0 : 0.0;
        const double least = std::sqrt(w * h / (4.0 * static_cast<double>(finite) + 1.0));
        cell_ = std::max({finite ? size / static_cast<double>(finite) : 0.0, least, w / kMost, h / kMost, 1e-300});
        if (!std::isfinite(cell_)) cell_ = 1.0;
        x0_ = finite ? all.x0 : 0.0;
        y0_ = finite ? all.y0 : 0.0;
        nx_ = std::clamp(static_cast<int>(w / cell_) + 1, 1, kMost);
        ny_ = std::clamp(static_cast<int>(h / cell_) + 1, 1, kMost);
        cells_.resize(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_));
        for (std::size_t i = 0; i < n; ++i)
            if (slots.items[i]) File(static_cast<int>(i));
    }

    // Slot i now holds a (null: nothing).
    void Set(int i, CWNGDrawing* a) {
        ++version_[i];
        if (!a) return;
        boxes_[i] = BoxOf(a);
        File(i);
    }

    // The slots after i whose boxes come near the box of slot i, in order.
    void Near(int i, std::vector<int>& out) {
        out.clear();
        ++query_;
        const Box& b = boxes_[i];
        auto take = [&](const Entry& e) {
            if (e.slot <= i || e.version != version_[e.slot] || stamp_[e.slot] == query_) return;
            stamp_[e.slot] = query_;
            const Box& o = boxes_[e.slot];
            if (!Finite(o) || !Finite(b) || (b.x0 <= o.x1 && o.x0 <= b.x1 && b.y0 <= o.y1 && o.y0 <= b.y1))
                out.push_back(e.slot);
        };
        for (const Entry& e : everywhere_) take(e);
        if (Finite(b)) {
            Cells(b, [&](std::vector<Entry>& cell) {
                for (const Entry& e : cell) take(e);
            });
        } else {
            for (auto& cell : cells_)
                for (const Entry& e : cell) take(e);
        }
        std::sort(out.begin(), out.end());
    }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Box {
        double x0, y0, x1, y1;
    };
    struct Entry {
        int slot;
        std::uint32_t version;
    };

    static bool Finite(const Box& b) {
        return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
    }
    static Box BoxOf(CWNGDrawing* a) {
        XY lo = XYinitialize(1), hi = XYinitialize(-1);
        a->SetMinMax(&lo, &hi);
        if (!(lo.x <= hi.x && lo.y <= hi.y)) return Box{kInf, kInf, kInf, kInf};  // no points: met by all
        // The tolerances are taken at the scale of the pair (about a
        // thousand units across): widening by this share keeps a pair passed
        // over some hundred times the tolerances apart.
        const double m = (0.01 + CWNGDrawing::GetUnit()) * std::hypot(hi.x - lo.x, hi.y - lo.y);
        return Box{lo.x - m, lo.y - m, hi.x + m, hi.y + m};
    }
    template <class F>
    void Cells(const Box& b, F f) {
        auto index = [&](double v, double origin, int n) {
            const double c = std::floor((v - origin) / cell_);
            return c < 0.0 ? 0 : (c >= n ? n - 1 : static_cast<int>(c));
        };
        const int c0 = index(b.x0, x0_, nx_), c1 = index(b.x1, x0_, nx_);
        const int r0 = index(b.y0, y0_, ny_), r1 = index(b.y1, y0_, ny_);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) f(cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(nx_) + c]);
    }
    void File(int i) {
        const Entry e{i, version_[i]};
        if (!Finite(boxes_[i])) {
            everywhere_.push_back(e);
            return;
        }
        Cells(boxes_[i], [&](std::vector<Entry>& cell) { cell.push_back(e); });
    }

    std::vector<Box> boxes_;
    std::vector<std::uint32_t> version_;
    std::vector<std::uint64_t> stamp_;
    std::uint64_t query_ = 0;
    double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
    int nx_ = 1, ny_ = 1;
    std::vector<std::vector<Entry>> cells_;
    std::vector<Entry> everywhere_;
};

}  // namespace

void CWNGDrawing::MakeUnionTotal() {
    const unsigned short k = getFoundation();
    if (k != WNGKind::kFigureGroup && k != WNGKind::kCanvas) return;
    TransformPolygonIntoAnnulus();
    // Pass after pass until no pair merges: an annulus that meets only the
    // union of two others is united with them too.  Each annulus meets the
    // later ones in order, as a walk over all pairs would, but only those
    // whose boxes come near its own.
    std::vector<int> near;
    for (bool merged = true; merged;) {
        merged = false;
        CWNGArray<CWNGDrawing> slots(this, WNGKind::kAnnulus);
        AnnulusBoxes boxes(slots);
        for (int i = 0; i + 1 < slots.count; ++i) {
            CWNGDrawing* a = slots[i];
            if (!a) continue;
            boxes.Near(i, near);
            for (int j : near) {
                CWNGDrawing* b = slots[j];
                if (!b) continue;
                std::unique_ptr<CWNGDrawing> r(b->MakeBoolean(BooleanUnion, a, 0, 1, nullptr));
                if (!r || planar::Count(r.get()) != 1 || !planar::Is(r->getChldDraw(), WNGKind::kAnnulus)) continue;
                delete a;
                slots[i] = nullptr;
                boxes.Set(i, nullptr);
                CWNGDrawing* made = r->getChldDraw();
                delete b;
                slots[j] = made;
                made->Reset();
                SetAsChild(made);
                boxes.Set(j, made);
                merged = true;
                break;
            }
        }
    }
}
