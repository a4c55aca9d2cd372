// CWNGFoundation: searches by name and kind, counts and lists of the nodes
// below a node, and the extreme vertices of its edges.
#include <cstddef>
#include <memory>
#include <vector>

#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_foundation.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

// Answers questions about a node and the tree around it by walking sister rings, child links and
// parent links; one of the walks also deletes the nodes it matches. This name test takes the mode
// codes of the sister searches, while the kind-and-name walks use NameTest with its own modes.
// Counting and listing make the same traversal, because a new list is allocated from the count.
// The extreme vertex queries in turn work on such a list of edges.
bool CWNGFoundation::NameMatches(const CString& t, unsigned char mode) const {
    switch (mode) {
    case kNameContains: return name.Find(t.GetString()) >= 0;
    case kNameEquals: return name == t;
    case kNameLacks: return name.Find(t.GetString()) < 0;
    case kNameDiffers: return !(name == t);
    default: return false;
    }
}

CWNGFoundation* CWNGFoundation::SearchNamedSister(const CString& t, unsigned char mode, int direction) {
    CWNGFoundation* n = this;
    do {
        // The start node is tested first and can be its own result. A direction that is neither
        // forward nor backward ends the search after this one test.
        if (n->NameMatches(t, mode)) return n;
        if (direction != kForward && direction != kBackward) return nullptr;
        CTree* step = n;
        // Skip ring members that are not nodes of this family.
        do {
            step = step->getNext(direction);
        } while (step != this && !dynamic_cast<CWNGFoundation*>(step));
        // The cast needs no check: the inner loop stops at a node that passed the dynamic_cast or
        // at this, and this ends the outer loop.
        n = static_cast<CWNGFoundation*>(step);
    } while (n != this);
    return nullptr;
}

CWNGFoundation* CWNGFoundation::SearchNamedChild(const CString& t, unsigned char mode, int direction) {
    CWNGFoundation* first = WNGCast<CWNGFoundation>(getChld());
    return first ? first->SearchNamedSister(t, mode, direction) : nullptr;
}

namespace {

bool NameTest(const CString& name, const CString& t, int mode) {
    // Mode 1 looks for t inside the name; any other value asks for equality.
    return mode == 1 ? name.Find(t.GetString()) >= 0 : name == t;
}

// Whether the kind-and-name walk goes below node n (which did not match).
bool Enters(unsigned short searched, unsigned short k) {
    if (searched == WNGKind::kShiki) return k == WNGKind::kShiki;
    if (searched == WNGKind::kFigureGroup) return k == WNGKind::kFigureGroup || k == WNGKind::kCanvas;
    // A node of the searched kind that failed the name test closes its branch; nodes of other
    // kinds are passed through.
    return k != searched;
}

}  // namespace

CWNGFoundation* CWNGFoundation::SearchNamedDataSub(unsigned short kind, const CString& t, int mode) {
    if (foundation == kind && NameTest(name, t, mode)) return this;
    if (!Enters(kind, foundation)) return nullptr;
    CTree* first = getChld();
    if (!first) return nullptr;
    CTree* c = first;
    do {
        if (CWNGFoundation* n = dynamic_cast<CWNGFoundation*>(c))
            if (CWNGFoundation* found = n->SearchNamedDataSub(kind, t, mode)) return found;
        c = c->getNext(kForward);
    } while (c != first);
    return nullptr;
}

CWNGFoundation* CWNGFoundation::SearchNamedData(unsigned short kind, const CString& t, int mode) {
    return SearchNamedDataSub(kind, t, mode);
}

int CWNGFoundation::DeleteNamedDataSub(unsigned short kind, const CString& t, int mode) {
    // A match is reported, not deleted here; the loop below deletes the children that report 1.
    if (foundation == kind && NameTest(name, t, mode)) return 1;
    if (!Enters(kind, foundation)) return 0;
    for (CWNGFoundation* c : wng_walk::Children<CWNGFoundation>(this))
        if (c->DeleteNamedDataSub(kind, t, mode)) delete c;
    // Deletions further down are not reported, so the top call returns 1 just when its own node
    // matches.
    return 0;
}

int CWNGFoundation::DeleteNamedData(unsigned short kind, const CString& t, int mode) {
    return DeleteNamedDataSub(kind, t, mode);
}

CWNGFoundation* CWNGFoundation::searchPosterity(unsigned short kind) {
    // Follows the first child at each level, so a node of this kind below a later sister is not
    // found.
    for (CWNGFoundation* n = this; n; n = WNGCast<CWNGFoundation>(n->getChld()))
        if (n->foundation == kind) return n;
    return nullptr;
}

CWNGFoundation* CWNGFoundation::searchAncestor(unsigned short kind) {
    for (CWNGFoundation* n = this; n; n = WNGCast<CWNGFoundation>(n->getPrnt()))
        if (n->foundation == kind) return n;
    return nullptr;
}

int CWNGFoundation::countPosterity(unsigned short kind) const {
    // A match counts as 1 and hides what lies below it: a group holding two groups gives 1 for the
    // group kind.
    if (foundation == kind) return 1;
    int n = 0;
    wng_walk::ForEachChild<const CWNGFoundation>(this, [&](const CWNGFoundation* c) { n += c->countPosterity(kind); });
    return n;
}

int CWNGFoundation::countPosterity() const {
    int n = 0;
    wng_walk::ForEachChild<const CWNGFoundation>(this, [&](const CWNGFoundation* c) {
        if (c->foundation == foundation) n += 1 + c->countPosterity();
    });
    return n;
}

template <class Out>
Out* CWNGFoundation::ListPosterity(unsigned short kind, Out* out) const {
    // Must stop at the same nodes as countPosterity(kind), or the array sized by that count would
    // be overrun.
    if (foundation == kind) {
        *out++ = const_cast<CWNGFoundation*>(this);
        return out;
    }
    wng_walk::ForEachChild<const CWNGFoundation>(this,
                                                 [&](const CWNGFoundation* c) { out = c->ListPosterity(kind, out); });
    return out;
}

CWNGFoundation** CWNGFoundation::MakeListOfPosterity(unsigned short kind, CWNGFoundation** out) {
    // With a buffer the result is the position after the last entry, and no closing null is
    // written.
    if (out) return ListPosterity(kind, out);
    const int count = countPosterity(kind);
    // One slot more than the count, all zeroed by the (), leaves the closing null. The caller
    // releases the array with delete[].
    CWNGFoundation** list = new CWNGFoundation*[static_cast<std::size_t>(count) + 1]();
    ListPosterity(kind, list);
    return list;
}

const CWNGFoundation** CWNGFoundation::MakeListOfPosterity(unsigned short kind, const CWNGFoundation** out) const {
    if (out) return ListPosterity(kind, out);
    const int count = countPosterity(kind);
    const CWNGFoundation** list = new const CWNGFoundation*[static_cast<std::size_t>(count) + 1]();
    ListPosterity(kind, list);
    return list;
}

int CWNGFoundation::SearchFromListOf(const CWNGFoundation* const* list) const {
    if (!list) return 0;
    // The list must end in null; positions count from 1 because 0 means not found.
    for (int i = 0; list[i]; ++i)
        if (list[i] == this) return i + 1;
    return 0;
}

namespace {

// The start positions of the edges below node, in list order.
template <class Pick>
CVector ExtremeStart(const CWNGFoundation* node, Pick better) {
    const std::unique_ptr<const CWNGFoundation*[]> list(
        node->MakeListOfPosterity(WNGKind::kEdge, static_cast<const CWNGFoundation**>(nullptr)));
    CVector best;
    bool have = false;
    double best_value = 0.0;
    for (int i = 0; list[i]; ++i) {
        const CWNGEdge* e = dynamic_cast<const CWNGEdge*>(list[i]);
        if (!e || !e->getSttVrtx()) continue;
        const CVector& p = e->getSttVrtx()->GetPosition();
        const double v = better.value(p);
        // The first value is taken whatever its sign, and the strict comparison keeps the earliest
        // of equals: for products 2, 5, 5 Larger returns the start of the second edge.
        if (!have || better(v, best_value)) {
            best = p;
            best_value = v;
            have = true;
        }
    }
    return best;
}

struct Smaller {
    const CVector& dir;
    double value(const CVector& p) const { return dir.GetInnerProduct(p); }
    bool operator()(double a, double b) const { return a < b; }
};

struct Larger {
    const CVector& dir;
    double value(const CVector& p) const { return dir.GetInnerProduct(p); }
    bool operator()(double a, double b) const { return a > b; }
};

}  // namespace

CVector CWNGFoundation::getMinimumInnerProductOf(const CVector& v) const { return ExtremeStart(this, Smaller{v}); }

CVector CWNGFoundation::getMaximumInnerProductOf(const CVector& v) const { return ExtremeStart(this, Larger{v}); }
