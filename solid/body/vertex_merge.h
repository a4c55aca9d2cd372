// Internal helper of the vertex merging passes: finds, in list order, every
// pair of vertices i < j that a predicate calls coincident, keeps i, moves
// the edges of j to i and deletes j.  Candidates are looked up through the
// vertices sorted by x, so the passes stay fast on large bodies; the result
// is the one of the plain pairwise scan.
#pragma once

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_vertex.h"

namespace vertex_merge {

// The edges of a body by their start vertex.
class EdgesByStart {
public:
    EdgesByStart(CWNGEdge* const* edges, int count) {
        for (int i = 0; i < count; ++i)
            if (edges[i] && edges[i]->getSttVrtx()) map_[edges[i]->getSttVrtx()].push_back(edges[i]);
    }
    // Every edge starting at from starts at to instead.
    void Move(CWNGVertex* from, CWNGVertex* to) {
        const auto it = map_.find(from);
        if (it == map_.end()) return;
        std::vector<CWNGEdge*> moved = std::move(it->second);
        map_.erase(it);
        std::vector<CWNGEdge*>& target = map_[to];
        for (CWNGEdge* e : moved) {
            e->SetVrtx(to);
            target.push_back(e);
        }
    }

private:
    std::unordered_map<const CWNGVertex*, std::vector<CWNGEdge*>> map_;
};

// vertices: the list (null entries are skipped; merged ones become null).
// reach: no coincident pair differs by more than this in x.
// same(a, b): whether positions a and b coincide.
// moved(keep, drop): called before drop is deleted.
// Returns the number of vertices deleted.
template <class Same, class Moved>
int MergeClose(std::vector<CWNGVertex*>& vertices, double reach, Same same, Moved moved) {
    const int n = static_cast<int>(vertices.size());
    std::vector<int> order;
    order.reserve(vertices.size());
    // Containers (vertices with children) and points that are not numbers
    // never merge.
    for (int i = 0; i < n; ++i)
        if (vertices[i] && !vertices[i]->getChld() && !std::isnan(vertices[i]->GetPosition().x)) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return vertices[a]->GetPosition().x < vertices[b]->GetPosition().x;
    });
    std::vector<double> xs;
    xs.reserve(order.size());
    for (int i : order) xs.push_back(vertices[i]->GetPosition().x);

    // A little wider than reach, so rounding in the window never hides a pair.
    const double window = reach * 1.5;
    int merged = 0;
    std::vector<int> candidates;
    for (int i = 0; i < n; ++i) {
        CWNGVertex* keep = vertices[i];
        if (!keep || keep->getChld() || std::isnan(keep->GetPosition().x)) continue;
        const double x = keep->GetPosition().x;
        const auto lo = std::lower_bound(xs.begin(), xs.end(), x - window);
        const auto hi = std::upper_bound(xs.begin(), xs.end(), x + window);
        candidates.clear();
        for (auto it = lo; it != hi; ++it) {
            const int j = order[static_cast<std::size_t>(it - xs.begin())];
            if (j > i && vertices[j]) candidates.push_back(j);  // order holds leaves only
        }
        std::sort(candidates.begin(), candidates.end());
        for (int j : candidates) {
            CWNGVertex* drop = vertices[j];
            if (!drop || !same(keep->GetPosition(), drop->GetPosition())) continue;
            moved(keep, drop);
            vertices[j] = nullptr;
            delete drop;
            ++merged;
        }
    }
    return merged;
}

}  // namespace vertex_merge
