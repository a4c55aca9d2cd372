// Internal: rings of figure nodes kept as balanced trees in ring order, for
// the crossing passes that cut rings in two and join them again many times.
// Which ring a node is in, the figure that owns the ring, the place of a node
// counted from another node of its ring, the size of a ring and the marked
// nodes of a ring are all answered in logarithmic time, through additions,
// deletions and the exchange of links that cuts or joins rings; the walk
// along a ring that moving its nodes to another parent needs is left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solid/planar_boolean/planar_search.h"

namespace planar {

class RingSequence {
public:
    // Takes the ring of first, in ring order, owned by owner.  The ring's
    // nodes must not be in the sequence yet.
    void AddRing(CWNGDrawing* first, CWNGDrawing* owner);
    // Room for this many nodes in all, made at once.
    void Reserve(std::size_t nodes) {
        items_.reserve(nodes);
        index_.Reserve(nodes);
    }
    bool Has(const CWNGDrawing* n) const { return index_.Has(n); }

    // The owner of n's ring; the owner of the ring of n becomes owner.
    CWNGDrawing* Owner(const CWNGDrawing* n) const { return items_[Root(IdOf(n))].owner; }
    void SetOwner(const CWNGDrawing* n, CWNGDrawing* owner) { items_[Root(IdOf(n))].owner = owner; }
    // The number of nodes in n's ring.
    std::size_t Size(const CWNGDrawing* n) const { return items_[Root(IdOf(n))].size; }
    bool SameRing(const CWNGDrawing* a, const CWNGDrawing* b) const { return Root(IdOf(a)) == Root(IdOf(b)); }
    // The place of n in its ring counted from `from` along the ring (0 for
    // `from` itself); both in one ring.
    std::size_t Position(const CWNGDrawing* n, const CWNGDrawing* from) const;

    // n now follows prev in prev's ring.
    void InsertAfter(const CWNGDrawing* prev, CWNGDrawing* n);
    // n leaves its ring (and the sequence).
    void Erase(const CWNGDrawing* n);
    // Before the fore links of x and y are exchanged: one ring is cut in
    // two (the ring from y's next node round to x, and the ring from x's
    // next node round to y), or two rings become one.  A cut ring's parts
    // keep its owner; joined rings take the owner of x's ring.
    void SwitchFore(const CWNGDrawing* x, const CWNGDrawing* y);

    // A mark on a node, and the marked nodes of n's ring in ring order from
    // n (appended to out).
    void Mark(const CWNGDrawing* n, bool on);
    bool Marked(const CWNGDrawing* n) const { return items_[IdOf(n)].mark; }
    void MarkedFrom(const CWNGDrawing* n, std::vector<CWNGDrawing*>& out) const;

    // The owner of n's ring, the place of n counted from the start of the
    // tree's order and the ring's size, in one walk up the tree.  Position(n,
    // from) is (place of n - place of from) taken round the ring.
    struct Place {
        CWNGDrawing* owner;
        std::size_t rank;
        std::size_t size;
    };
    Place Locate(const CWNGDrawing* n) const;

    // The steps from n up to the root of its ring's tree (0 at the root).
    std::size_t Depth(const CWNGDrawing* n) const;

private:
    using Id = std::uint32_t;
    static constexpr Id kNil = 0xffffffffu;

    struct Item {
        Id left, right, parent;
        std::uint32_t priority;
        std::uint32_t size;   // nodes in the subtree
        std::uint32_t marks;  // marked nodes in the subtree
        // Nodes in the left subtree: a walk up the tree for a place reads
        // only the items on its way.
        std::uint32_t left_size;
        bool mark;
        CWNGDrawing* node;
        CWNGDrawing* owner;  // at the root of a ring's tree
    };

    Id IdOf(const CWNGDrawing* n) const { return index_.At(n); }
    Id NewItem(CWNGDrawing* n);
    std::uint32_t SizeOf(Id t) const { return t == kNil ? 0 : items_[t].size; }
    std::uint32_t MarksOf(Id t) const { return t == kNil ? 0 : items_[t].marks; }
    void Update(Id t);
    void SetParent(Id child, Id parent) {
        if (child != kNil) items_[child].parent = parent;
    }
    Id Root(Id t) const;
    std::size_t Rank(Id t) const;
    // The first k nodes of t into a, the rest into b.
    void Split(Id t, std::size_t k, Id& a, Id& b);
    Id Merge(Id a, Id b);
    void Collect(Id t, std::vector<CWNGDrawing*>& out) const;

    std::vector<Item> items_;
    std::vector<Id> free_;
    NodeMap<Id> index_;
    std::uint64_t seed_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace planar
