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
#include "solid/planar_boolean/planar_box_grid.h"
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
    explicit AnnulusBoxes(const CWNGArray<CWNGDrawing>& slots) : boxes_(BoxesOf(slots)), grid_(GridFor(slots, boxes_)) {
        filing_.assign(boxes_.size(), kNone);
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            if (slots.items[i]) File(i);
    }

    // Slot i now holds a (null: nothing).
    void Set(int i, CWNGDrawing* a) {
        const auto slot = static_cast<std::size_t>(i);
        filing_[slot] = kNone;
        if (!a) return;
        boxes_[slot] = BoxOf(a);
        File(slot);
    }

    // The slots after i whose boxes come near the box of slot i, in order.
    void Near(int i, std::vector<int>& out) {
        out.clear();
        const Box& b = boxes_[static_cast<std::size_t>(i)];
        grid_.Near(b, numbers_);
        for (std::size_t number : numbers_) {
            const std::size_t slot = slot_of_[number];
            if (static_cast<int>(slot) <= i || filing_[slot] != number) continue;
            const Box& o = boxes_[slot];
            if (!Finite(o) || !Finite(b) || planar::Meet(b, o)) out.push_back(static_cast<int>(slot));
        }
        std::sort(out.begin(), out.end());
    }

private:
    using Box = planar::Box;
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    static constexpr std::size_t kNone = ~std::size_t{0};

    static bool Finite(const Box& b) { return planar::BoxGrid::Finite(b); }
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
    static std::vector<Box> BoxesOf(const CWNGArray<CWNGDrawing>& slots) {
        std::vector<Box> boxes(static_cast<std::size_t>(slots.count), Box{0.0, 0.0, 0.0, 0.0});
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (slots.items[i]) boxes[i] = BoxOf(slots.items[i]);
        return boxes;
    }
    // Cells about as large as the boxes are on the average, and not many
    // more than four per box.
    static planar::BoxGrid GridFor(const CWNGArray<CWNGDrawing>& slots, const std::vector<Box>& boxes) {
        Box all{kInf, kInf, -kInf, -kInf};
        double size = 0.0;
        std::size_t finite = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            if (!slots.items[i] || !Finite(b)) continue;
            ++finite;
            size += std::max(b.x1 - b.x0, b.y1 - b.y0);
            all = Box{std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
        }
        const double w = finite ? all.x1 - all.x0 : 0.0, h = finite ? all.y1 - all.y0 : 0.0;
        const double least = std::sqrt(w * h / (4.0 * static_cast<double>(finite) + 1.0));
        const double cell = std::max({finite ? size / static_cast<double>(finite) : 0.0, least, 1e-300});
        return planar::BoxGrid(finite ? all : Box{0.0, 0.0, 0.0, 0.0}, cell, 2048);
    }
    void File(std::size_t slot) {
        filing_[slot] = grid_.Add(boxes_[slot]);
        slot_of_.push_back(slot);
    }

    std::vector<Box> boxes_;
    planar::BoxGrid grid_;
    std::vector<std::size_t> filing_;   // by slot: its live number in the grid
    std::vector<std::size_t> slot_of_;  // by number in the grid
    std::vector<std::size_t> numbers_;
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
