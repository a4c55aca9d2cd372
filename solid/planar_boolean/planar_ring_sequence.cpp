// Rings of figure nodes as balanced trees (treaps by place in the ring).
#include "solid/planar_boolean/planar_ring_sequence.h"

#include <algorithm>

namespace planar {

// Makes a one-node tree: no links, size 1, no mark, no owner, and an entry in index_. AddRing or
// InsertAfter then joins it to a ring and sees to the owner. The push onto items_ can move the
// array, so no reference to an item may be held across this call.
RingSequence::Id RingSequence::NewItem(CWNGDrawing* n) {
    // xorshift: priorities need only be independent of the ring order.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 7;
    seed_ ^= seed_ << 17;
    const Item item{kNil, kNil, kNil, static_cast<std::uint32_t>(seed_ >> 32), 1, 0, 0, false, n, nullptr};
    Id id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
        // The whole item is overwritten, so no link, mark or owner of the erased node that had
        // this slot lives on.
        items_[id] = item;
    } else {
        id = static_cast<Id>(items_.size());
        items_.push_back(item);
    }
    index_[n] = id;
    return id;
}

// Reads only the two children's counts, so they must be right already: after a change of links,
// callers update from the bottom up.
void RingSequence::Update(Id t) {
    Item& i = items_[t];
    i.left_size = SizeOf(i.left);
    i.size = 1 + i.left_size + SizeOf(i.right);
    i.marks = (i.mark ? 1 : 0) + MarksOf(i.left) + MarksOf(i.right);
}

RingSequence::Id RingSequence::Root(Id t) const {
    while (items_[t].parent != kNil) t = items_[t].parent;
    return t;
}

std::size_t RingSequence::Depth(const CWNGDrawing* n) const {
    std::size_t d = 0;
    for (Id t = IdOf(n); items_[t].parent != kNil; t = items_[t].parent) ++d;
    return d;
}

// Each climb out of a right child passes the parent and its left subtree, which come earlier in
// order. A node with 2 nodes to its left, right child of a root with 3, has rank 2 + 3 + 1 = 6.
std::size_t RingSequence::Rank(Id t) const {
    std::size_t r = items_[t].left_size;
    for (Id p = items_[t].parent; p != kNil; t = p, p = items_[p].parent)
        if (items_[p].right == t) r += items_[p].left_size + 1;
    return r;
}

RingSequence::Place RingSequence::Locate(const CWNGDrawing* n) const {
    Id t = IdOf(n);
    std::size_t r = items_[t].left_size;
    for (Id p = items_[t].parent; p != kNil; t = p, p = items_[p].parent)
        if (items_[p].right == t) r += items_[p].left_size + 1;
    // The walk has ended with t at the root, where the owner and the full size are kept.
    return Place{items_[t].owner, r, items_[t].size};
}

// Owners are not carried along: either part may get another root, so callers read the owner first
// and write it back to the roots they end with.
void RingSequence::Split(Id t, std::size_t k, Id& a, Id& b) {
    if (t == kNil) {
        a = b = kNil;
        return;
    }
    Item& i = items_[t];
    const std::size_t left = SizeOf(i.left);
    if (k <= left) {
        Id l = kNil;
        Split(i.left, k, a, l);
        items_[t].left = l;
        SetParent(l, t);
        b = t;
    } else {
        Id r = kNil;
        // t and its left subtree go to a, and the rest of k comes from the right. With 3 nodes on
        // the left and k = 5, that is 5 - 3 - 1 = 1 more.
        Split(i.right, k - left - 1, r, b);
        items_[t].right = r;
        SetParent(r, t);
        a = t;
    }
    Update(t);
    // Root climbs until it meets kNil, so a part's root must not keep its old parent. In the inner
    // calls the caller links one of the parts again.
    SetParent(a, kNil);
    SetParent(b, kNil);
}

// Puts all of a before all of b, the higher priority on top, which keeps the tree's shape
// independent of ring order. Both must be roots without a parent.
RingSequence::Id RingSequence::Merge(Id a, Id b) {
    if (a == kNil) return b;
    if (b == kNil) return a;
    if (items_[a].priority > items_[b].priority) {
        const Id r = Merge(items_[a].right, b);
        items_[a].right = r;
        SetParent(r, a);
        Update(a);
        return a;
    }
    const Id l = Merge(a, items_[b].left);
    items_[b].left = l;
    SetParent(l, b);
    Update(b);
    return b;
}

void RingSequence::AddRing(CWNGDrawing* first, CWNGDrawing* owner) {
    // Built left to right along the rightmost path, so that the whole ring
    // takes linear time.
    std::vector<Id> spine;
    CWNGDrawing* n = first;
    do {
        const Id id = NewItem(n);
        Id last = kNil;
        while (!spine.empty() && items_[spine.back()].priority < items_[id].priority) {
            last = spine.back();
            spine.pop_back();
            Update(last);
        }
        // The last item popped tops all those popped, which come before id in the ring, so it
        // becomes the left subtree. Priorities 5, 3, 4: the third pops the second, takes it on its
        // left and hangs right of the first.
        items_[id].left = last;
        SetParent(last, id);
        if (!spine.empty()) {
            items_[spine.back()].right = id;
            items_[id].parent = spine.back();
        }
        spine.push_back(id);
        n = RingNext(n);
    } while (n != first);
    while (!spine.empty()) {
        // From the bottom up, since each item counts its right child; the last one left is the
        // root.
        Update(spine.back());
        if (spine.size() == 1) items_[spine.back()].owner = owner;
        spine.pop_back();
    }
}

std::size_t RingSequence::Position(const CWNGDrawing* n, const CWNGDrawing* from) const {
    const Id a = IdOf(n);
    const Id b = IdOf(from);
    const std::size_t ra = Rank(a);
    const std::size_t rb = Rank(b);
    // In a ring of 10, rank 2 counted from rank 7 gives 2 + 10 - 7 = 5.
    return ra >= rb ? ra - rb : ra + items_[Root(a)].size - rb;
}

void RingSequence::InsertAfter(const CWNGDrawing* prev, CWNGDrawing* n) {
    const Id p = IdOf(prev);
    const Id root = Root(p);
    CWNGDrawing* owner = items_[root].owner;
    Id a = kNil, b = kNil;
    Split(root, Rank(p) + 1, a, b);
    const Id id = NewItem(n);
    const Id r = Merge(Merge(a, id), b);
    items_[r].owner = owner;
}

void RingSequence::Erase(const CWNGDrawing* n) {
    const Id id = IdOf(n);
    const Id root = Root(id);
    CWNGDrawing* owner = items_[root].owner;
    Id a = kNil, rest = kNil, one = kNil, b = kNil;
    Split(root, Rank(id), a, rest);
    Split(rest, 1, one, b);
    const Id r = Merge(a, b);
    // Erasing a ring's only node leaves no tree, and so no root to hold an owner.
    if (r != kNil) items_[r].owner = owner;
    index_.Erase(n);
    free_.push_back(id);
}

void RingSequence::SwitchFore(const CWNGDrawing* x, const CWNGDrawing* y) {
    const Id ix = IdOf(x);
    const Id iy = IdOf(y);
    const Id rx = Root(ix);
    const Id ry = Root(iy);
    CWNGDrawing* owner = items_[rx].owner;
    if (rx == ry) {
        // A ring [.. x] [x+1 .. y] [y+1 ..] (or with x and y the other way
        // round) is cut into [.. x][y+1 ..] and [x+1 .. y].
        std::size_t i = Rank(ix), j = Rank(iy);
        if (i > j) std::swap(i, j);
        Id a = kNil, rest = kNil, mid = kNil, b = kNil;
        Split(rx, i + 1, a, rest);
        // With i = 1 and j = 4 in a ring of 7, mid takes places 2 to 4, and the outer ring keeps
        // 0, 1, 5 and 6.
        Split(rest, j - i, mid, b);
        const Id outer = Merge(a, b);
        items_[outer].owner = owner;
        items_[mid].owner = owner;
        return;
    }
    // [A x B] and [C y D] become [A x D C y B]: x goes on to y's former
    // next node, y to x's.
    Id a = kNil, b = kNil, c = kNil, d = kNil, xa = kNil, yc = kNil;
    Split(rx, Rank(ix) + 1, xa, b);
    Split(ry, Rank(iy) + 1, yc, d);
    // y is the last node of yc, so all but one go to c.
    Split(yc, items_[yc].size - 1, c, a);  // a is y alone here
    const Id r = Merge(Merge(Merge(Merge(xa, d), c), a), b);
    items_[r].owner = owner;
}

void RingSequence::Mark(const CWNGDrawing* n, bool on) {
    Id t = IdOf(n);
    if (items_[t].mark == on) return;
    items_[t].mark = on;
    // Only the counts on the path to the root change, and they are made anew from n upwards.
    for (; t != kNil; t = items_[t].parent) items_[t].marks = (items_[t].mark ? 1 : 0) + MarksOf(items_[t].left) + MarksOf(items_[t].right);
}

void RingSequence::Collect(Id t, std::vector<CWNGDrawing*>& out) const {
    // In order, only into subtrees that hold marks.
    while (t != kNil && items_[t].marks) {
        const Item& i = items_[t];
        if (MarksOf(i.left)) Collect(i.left, out);
        if (i.mark) out.push_back(i.node);
        t = i.right;
    }
}

void RingSequence::MarkedFrom(const CWNGDrawing* n, std::vector<CWNGDrawing*>& out) const {
    const Id id = IdOf(n);
    const std::size_t start = out.size();
    Collect(Root(id), out);
    // Turn the list so that it starts at the first mark at or after n.
    const std::size_t from = Rank(id);
    // Taken after Collect, whose appending may move the storage; entries that were in out before
    // stay in place.
    const auto begin = out.begin() + static_cast<std::ptrdiff_t>(start);
    // Collect gives rising ranks, so a binary search finds the turn. Marks at 3, 10, 27 and 39
    // asked from 20 become 27, 39, 3, 10.
    const auto at = std::partition_point(begin, out.end(), [&](CWNGDrawing* m) { return Rank(IdOf(m)) < from; });
    std::rotate(begin, at, out.end());
}

}  // namespace planar
