// Internal: boxes filed by number in a uniform grid of cells, so that the
// boxes near a box are found without meeting every box.  A question hands
// out the numbers of the boxes filed in the cells its box covers, each once:
// every box that overlaps it among them, and others besides, which the
// caller tells apart.  Boxes with a coordinate that is not finite, and boxes
// over more cells than a few, are met by every question; a question with a
// box that is not finite meets every box.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solid/planar_boolean/planar_search.h"

namespace planar {

// The cell of coordinate v along an axis of n cells of the given size from
// origin: the first or last cell for values before or beyond them.
inline std::size_t GridCell(double v, double origin, double size, std::size_t n) {
    const double t = (v - origin) / size;
    if (!(t > 0.0)) return 0;
    if (t >= static_cast<double>(n - 1)) return n - 1;
    return static_cast<std::size_t>(t);
}

class BoxGrid {
public:
    // A grid over bounds with square cells of the given size, at most
    // `most` cells along each side.  Cells of an infinite size (asked for
    // boxes whose sizes overflow) make one cell, not the most the bounds
    // allow.
    BoxGrid(const Box& bounds, double cell, int most) {
        const bool finite = Finite(bounds) && bounds.x0 <= bounds.x1 && bounds.y0 <= bounds.y1;
        cell_ = cell > 0.0 ? cell : 1.0;
        x0_ = finite ? bounds.x0 : 0.0;
        y0_ = finite ? bounds.y0 : 0.0;
        const double w = finite ? bounds.x1 - bounds.x0 : 0.0, h = finite ? bounds.y1 - bounds.y0 : 0.0;
        cell_ = std::max({cell_, w / most, h / most});
        nx_ = std::clamp(static_cast<std::size_t>(w / cell_) + 1, std::size_t{1}, static_cast<std::size_t>(most));
        ny_ = std::clamp(static_cast<std::size_t>(h / cell_) + 1, std::size_t{1}, static_cast<std::size_t>(most));
        cells_.resize(nx_ * ny_);
    }

    // Files a box; its number (0, 1, 2, ... in the order filed).
    std::size_t Add(const Box& box) {
        const std::size_t id = seen_.size();
        seen_.push_back(0);
        const Range r = RangeOf(box);
        if (!Finite(box) || (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMostCells) {
            wide_.push_back(id);
        } else {
            for (std::size_t y = r.y0; y <= r.y1; ++y)
                for (std::size_t x = r.x0; x <= r.x1; ++x) cells_[y * nx_ + x].push_back(id);
        }
        return id;
    }

    // Takes the box filed as number id out again (box: the box it was filed
    // with); no question hands it out after.
    void Remove(std::size_t id, const Box& box) {
        auto drop = [id](std::vector<std::size_t>& list) {
            const auto it = std::find(list.begin(), list.end(), id);
            if (it == list.end()) return;
            *it = list.back();
            list.pop_back();
        };
        if (removed_.size() <= id) removed_.resize(seen_.size(), false);
        removed_[id] = true;
        const Range r = RangeOf(box);
        if (!Finite(box) || (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMostCells) {
            drop(wide_);
            return;
        }
        for (std::size_t y = r.y0; y <= r.y1; ++y)
            for (std::size_t x = r.x0; x <= r.x1; ++x) drop(cells_[y * nx_ + x]);
    }

    // The numbers of the boxes that may overlap box, each once, in no
    // particular order.
    void Near(const Box& box, std::vector<std::size_t>& out) {
        out.clear();
        if (++stamp_ == 0) {
            std::fill(seen_.begin(), seen_.end(), 0);
            stamp_ = 1;
        }
        auto take = [&](std::size_t id) {
            if (seen_[id] == stamp_) return;
            seen_[id] = stamp_;
            out.push_back(id);
        };
        if (!Finite(box)) {
            for (std::size_t id = 0; id < seen_.size(); ++id)
                if (id >= removed_.size() || !removed_[id]) take(id);
            return;
        }
        const Range r = RangeOf(box);
        for (std::size_t y = r.y0; y <= r.y1; ++y)
            for (std::size_t x = r.x0; x <= r.x1; ++x)
                for (std::size_t id : cells_[y * nx_ + x]) take(id);
        for (std::size_t id : wide_) take(id);
    }

    // The number of cells a question with box would walk (all of them for
    // a box that is not finite).
    std::size_t CellsOf(const Box& box) const {
        if (!Finite(box)) return cells_.size();
        const Range r = RangeOf(box);
        return (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
    }

    // Boxes over more cells than this are met by every question.
    static constexpr std::size_t kMostCells = 64;

private:
    struct Range {
        std::size_t x0, y0, x1, y1;
    };
    Range RangeOf(const Box& b) const {
        return Range{GridCell(b.x0, x0_, cell_, nx_), GridCell(b.y0, y0_, cell_, ny_), GridCell(b.x1, x0_, cell_, nx_),
                     GridCell(b.y1, y0_, cell_, ny_)};
    }

    double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
    std::size_t nx_ = 1, ny_ = 1;
    std::vector<std::vector<std::size_t>> cells_;
    std::vector<std::size_t> wide_;
    std::vector<std::uint32_t> seen_;
    std::vector<bool> removed_;  // by number, as far as the last one taken out
    std::uint32_t stamp_ = 0;
};

}  // namespace planar
