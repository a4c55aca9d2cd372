// CTree: node links, navigation and tree surgery.
#include "solid/nodes/tree_node.h"

// Keeps ordered trees whose sisters form a circular, doubly linked ring, with the parent pointing
// at one node of it. A lone node links to itself, so walks start at a node and stop when they meet
// it again. Attaching goes through SetAsChild, which hands over to SetAsSister once there are
// children; splicing before the first child means appending at the end. Reset takes a node out and
// calls Independent first, while the old links are still readable. Fusion, ChangeParentFor and the
// Switch operations change just part of the links, so a caller must combine them to get a whole
// tree.
CTree::CTree() : back(this), fore(this), prnt(nullptr), chld(nullptr) {}

CTree::CTree(CTree* p, int mode) : CTree() {
    if (!p) return;
    if (mode == kLinkAsChild)
        p->SetAsChild(this);
    else if (mode == kLinkAsSister)
        p->SetAsSister(this);
}

CTree::CTree(const CTree& src) : CTree() {
    try {
        if (CTree* c = src.chld) {
            do {
                // The virtual copy() lets each child choose its own type, and appending keeps the
                // source order. The new node itself gets no parent and no sisters.
                SetAsChild(c->copy());
                c = c->fore;
            } while (c != src.chld);
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor
        // failed: release the children copied so far here.
        DeleteChildren();
        throw;
    }
}

CTree::~CTree() {
    DeleteChildren();
    Reset();
}

CTree* CTree::GetVFore(int n) const { return getFore(n); }
CTree* CTree::GetVBack(int n) const { return getBack(n); }
CTree* CTree::GetVChld() const { return chld; }
CTree* CTree::GetVPrnt() const { return prnt; }
CTree* CTree::GetVEldr() const { return getEldr(); }

// Swapping fore and back in each child reverses the ring, but chld stays put, so the first child
// remains first: A B C becomes A C B.
void CTree::Reverse() {
    CTree* first = chld;
    if (!first) return;
    CTree* c = first;
    do {
        CTree* next = c->fore;
        c->ReverseSub();
        c = next;
    } while (c != first);
}

CTree* CTree::copy() const { return new CTree(); }

CTree* CTree::getEldr() const { return prnt ? prnt->chld : const_cast<CTree*>(this); }

CTree* CTree::getNext(int dir) const {
    switch (dir) {
    case kForward: return fore;
    case kBackward: return back;
    case 0: return const_cast<CTree*>(this);
    default: return nullptr;
    }
}

CTree* CTree::getPrevious(int dir) const {
    switch (dir) {
    case kBackward: return fore;
    case kForward: return back;
    default: return nullptr;
    }
}

CTree* CTree::getFore(int n) const {
    if (n < 0) return getBack(-n);
    const CTree* t = this;
    for (int i = 0; i < n; ++i) t = t->fore;
    return const_cast<CTree*>(t);
}

CTree* CTree::getBack(int n) const {
    if (n < 0) return getFore(-n);
    const CTree* t = this;
    for (int i = 0; i < n; ++i) t = t->back;
    return const_cast<CTree*>(t);
}

int CTree::IsElder() const { return prnt && prnt->chld == this ? 1 : 0; }

CTree* CTree::SearchRoot() {
    CTree* t = this;
    while (t->prnt) t = t->prnt;
    return t;
}

const CTree* CTree::SearchRoot() const {
    const CTree* t = this;
    while (t->prnt) t = t->prnt;
    return t;
}

int CTree::CountFromRoot() const {
    int depth = 1;
    for (const CTree* t = prnt; t; t = t->prnt) ++depth;
    return depth;
}

int CTree::CountTree() const {
    int n = 0;
    if (const CTree* c = chld) {
        do {
            // Each child counts as 1 plus its own descendants: a child with two leaves beside a
            // leaf gives (1 + 2) + (1 + 0) = 4.
            n += 1 + c->CountTree();
            c = c->fore;
        } while (c != chld);
    }
    return n;
}

int CTree::CountChildren(const CTree* c) const {
    if (!chld) return 0;
    return chld->CountSister(c);
}

int CTree::CountSister(const CTree* s) const {
    int i = 1;
    const CTree* t = this;
    do {
        if (t == s) return i;
        t = t->fore;
        ++i;
    } while (t != this);
    // After a full turn i is one more than the ring size (4 for three sisters), hence i - 1 for a
    // null s.
    return s ? -1 : i - 1;
}

CTree* CTree::GetForeAlongTree(int n) const {
    if (n > 0 && prnt && fore == prnt->chld) {
        CTree* up = prnt->GetForeAlongTree(n - 1);
        // Each climb uses up one unit of n, and the result is null when the node reached above has
        // no children. With n at 0 the end of the ring wraps to the first sister instead.
        return up ? up->chld : nullptr;
    }
    return fore;
}

CTree* CTree::TraceTree() const { return chld ? chld : TraceTreeUp(); }

CTree* CTree::TraceTreeUp() const {
    for (const CTree* t = this; t->prnt; t = t->prnt) {
        // A fore equal to the parent's first child marks the last sister, so the search goes on
        // one level up.
        if (t->fore != t->prnt->chld) return t->fore;
    }
    return nullptr;
}

void CTree::SetAsSister(CTree* p) {
    if (!p) return;
    // Walk p's ring: give its nodes this node's parent and make sure this
    // node is not part of it (splicing a ring into itself would tear it).
    CTree* t = p;
    do {
        if (t == this) return;
        t = t->fore;
    } while (t != p);
    // The whole ring leaves its former parent: that parent keeps no first
    // child pointing into this ring.
    do {
        if (t->prnt && t->prnt != prnt && t->prnt->chld == t) t->prnt->chld = nullptr;
        t->prnt = prnt;
        t = t->fore;
    } while (t != p);

    // Both tails are read before any link is written. With this node A in ring A B and p in ring X
    // Y, B then leads to X and Y to A, giving A B X Y.
    CTree* p_last = p->back;
    CTree* my_back = back;
    my_back->fore = p;
    p->back = my_back;
    p_last->fore = this;
    back = p_last;
}

void CTree::SetAsChild(CTree* p) {
    if (!p || p == this) return;
    if (!chld) {
        CTree* t = p;
        do {
            // This search must finish before any parent link is written, or this node could become
            // its own parent.
            if (t == this) return;  // p is a sister of this node
            t = t->fore;
        } while (t != p);
        // p's ring leaves its former parent, which keeps no first child
        // pointing into it.
        do {
            if (t->prnt && t->prnt != this && t->prnt->chld == t) t->prnt->chld = nullptr;
            t->prnt = this;
            t = t->fore;
        } while (t != p);
        chld = p;
    } else {
        chld->SetAsSister(p);
    }
}

int CTree::AdoptRing(CTree* p) {
    int n = 0;
    CTree* t = p;
    do {
        if (t->prnt && t->prnt != this && t->prnt->chld == t) t->prnt->chld = nullptr;
        t->prnt = this;
        t = t->fore;
        ++n;
    } while (t != p);
    chld = p;
    return n;
}

void CTree::Reset() {
    // Independent needs the old fore and prnt to find the next first child, so it has to run
    // before they are overwritten.
    Independent();
    fore->back = back;
    back->fore = fore;
    fore = this;
    back = this;
    prnt = nullptr;
}

void CTree::Independent() {
    if (prnt && prnt->chld == this) prnt->chld = (fore != this) ? fore : nullptr;
}

void CTree::ChangeParentFor(CTree* p) {
    CTree* t = this;
    do {
        t->prnt = p;
        t = t->fore;
    } while (t != this);
}

void CTree::ChangeElder(CTree* p) {
    if (!p || p == this) return;
    if (p->prnt != this) {
        // SetAsChild takes a whole ring, so p is cut out first and its former sisters stay where
        // they are.
        p->Reset();
        SetAsChild(p);
    }
    chld = p;
}

void CTree::IncludeAsChild(CTree* t) {
    if (!t || t == this) return;
    SetAsChild(t->chld);
    t->ReleaseIrregularChild();
}

void CTree::IncludeAsSister(CTree* t) {
    if (!t || t == this) return;
    SetAsSister(t->chld);
    // If this node is itself a child of t, SetAsSister refuses the ring, the parent links still
    // name t, and t keeps its children.
    t->ReleaseIrregularChild();
}

void CTree::ReleaseIrregularChild() {
    if (chld && chld->prnt != this) chld = nullptr;
}

void CTree::Fusion(CTree* t) {
    if (!t || t == this) return;
    if (t->chld) {
        t->chld->ChangeParentFor(this);
        // When this node already has children, the adopted ring names it as parent but cannot be
        // reached from chld until the two rings are joined, for example with SwitchForeConnection.
        if (!chld) chld = t->chld;
    }
    t->ReleaseIrregularChild();
}

void CTree::SwitchForeConnection(CTree* t) {
    if (!t) return;
    CTree* a = fore;
    CTree* b = t->fore;
    fore = b;
    t->fore = a;
    a->back = t;
    b->back = this;
}

void CTree::SwitchBackConnection(CTree* t) {
    if (!t) return;
    CTree* a = back;
    CTree* b = t->back;
    back = b;
    t->back = a;
    a->fore = t;
    b->fore = this;
}

void CTree::SwapChildren(CTree* t) {
    if (!t || t == this) return;
    CTree* mine = chld;
    chld = t->chld;
    t->chld = mine;
    if (chld) chld->ChangeParentFor(this);
    if (t->chld) t->chld->ChangeParentFor(t);
}

void CTree::SwapTree(CTree* t) {
    if (!t || t == this) return;
    // Swapping a node with its own ancestor would create a cycle of parents, so both directions
    // are checked before anything changes.
    for (const CTree* a = prnt; a; a = a->prnt)
        if (a == t) return;
    for (const CTree* a = t->prnt; a; a = a->prnt)
        if (a == this) return;

    CTree* const a = this;
    CTree* const b = t;
    CTree* const pa = a->prnt;
    CTree* const pb = b->prnt;
    // Both flags are taken before the relinking because pa and pb may be the same parent: after
    // pa->chld = b, a late test would find b eldest and put a back.
    const bool a_eldest = pa && pa->chld == a;
    const bool b_eldest = pb && pb->chld == b;

    CTree* const ap = a->back;
    CTree* const an = a->fore;
    CTree* const bp = b->back;
    CTree* const bn = b->fore;
    // Neighbours need their own branches: with an == b, the general case would set b->fore = an
    // and link b to itself.
    if (an == b && bn == a) {
        // A ring of just these two: the ring stays as it is.
    } else if (an == b) {
        // ap, a, b, bn  ->  ap, b, a, bn
        ap->fore = b;
        b->back = ap;
        b->fore = a;
        a->back = b;
        a->fore = bn;
        bn->back = a;
    } else if (bn == a) {
        // bp, b, a, an  ->  bp, a, b, an
        bp->fore = a;
        a->back = bp;
        a->fore = b;
        b->back = a;
        b->fore = an;
        an->back = b;
    } else {
        // A node that was alone in its ring leaves no neighbours to patch, so the other one
        // becomes a ring of one.
        if (an == a) {
            b->fore = b;
            b->back = b;
        } else {
            ap->fore = b;
            an->back = b;
            b->back = ap;
            b->fore = an;
        }
        if (bn == b) {
            a->fore = a;
            a->back = a;
        } else {
            bp->fore = a;
            bn->back = a;
            a->back = bp;
            a->fore = bn;
        }
    }

    a->prnt = pb;
    b->prnt = pa;
    if (a_eldest) pa->chld = b;
    if (b_eldest) pb->chld = a;
}

// The loop ends because the destructor of each child calls Reset, which moves chld to the next
// sister or to null.
void CTree::DeleteChildren() {
    while (chld) delete chld;
}

void CTree::setForeData(CTree* p) {
    if (!p) return;
    fore = p;
    p->back = this;
}

void CTree::setBackData(CTree* p) {
    if (!p) return;
    back = p;
    p->fore = this;
}

void CTree::ReverseSub() {
    CTree* t = fore;
    fore = back;
    back = t;
}
