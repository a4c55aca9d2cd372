// Internal: a union-find over the numbers 0 .. n - 1 whose every class is
// named by its least member (paths halved as they are walked).
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace planar {

template <class Index = std::size_t>
class UnionFind {
public:
    UnionFind() = default;
    explicit UnionFind(std::size_t n) { Reset(n); }
    void Reset(std::size_t n) {
        root_.resize(n);
        for (std::size_t i = 0; i < n; ++i) root_[i] = static_cast<Index>(i);
    }
    Index Find(Index i) {
        while (root_[i] != i) i = root_[i] = root_[root_[i]];
        return i;
    }
    void Join(Index a, Index b) {
        a = Find(a);
        b = Find(b);
        if (a != b) root_[std::max(a, b)] = std::min(a, b);
    }

private:
    std::vector<Index> root_;
};

}  // namespace planar
