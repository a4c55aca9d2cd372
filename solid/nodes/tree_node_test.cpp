// CTree: navigation and surgery.  After every change each sister ring must
// stay consistent: fore and back inverse, one parent per ring, the parent's
// first child inside the ring.
#include "solid/nodes/tree_node.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Exercises tree links with nodes that carry a letter, so that a child list can be compared as a
// string such as "ABC". The children helper reads the order from the parent's first child, while
// RingConsistent checks the links in both directions and descends through the subtree. The
// live-node counter shows whether destruction and copying balance; tests that use it set it to
// zero first. Roots mostly sit on the stack and delete their heap children at the end of the
// scope, so a test deletes by hand just those nodes it leaves detached. The last test mixes the
// operations at random and checks the tree after each step.
int g_alive = 0;

// A node with a name letter; its copy() copies the name (and, through the
// base copy constructor, the subtree).
class Named : public CTree {
public:
    // The base constructor links the node into p before the name is set. The default mode 0
    // matches no link mode, so the node stays alone.
    explicit Named(char n, CTree* p = nullptr, int mode = 0) : CTree(p, mode), name(n) { ++g_alive; }
    // The base part copies the children first, and each of them counts itself through its own
    // constructor, so this adds one for this node alone.
    Named(const Named& o) : CTree(o), name(o.name) { ++g_alive; }
    ~Named() override { --g_alive; }
    CTree* copy() const override { return new Named(*this); }
    char name;
};

// The cast is unchecked, so every non-null node passed in must be a Named; a plain CTree would be
// read wrongly.
char nameOf(const CTree* t) { return t ? static_cast<const Named*>(t)->name : '-'; }

// Names of the children in child order.
std::string children(const CTree* p) {
    std::string s;
    if (CTree* c = p->getChld()) {
        do {
            s += nameOf(c);
            c = c->getFore(1);
        } while (c != p->getChld());
    }
    return s;
}

// Checks the ring of t and, recursively, the rings of all its descendants.
::testing::AssertionResult RingConsistent(const CTree* t) {
    const CTree* parent = t->getPrnt();
    const CTree* n = t;
    // A root ring has no parent whose first child could be looked for, so that condition counts as
    // met from the start.
    bool parent_chld_seen = parent == nullptr;
    int steps = 0;
    do {
        if (n->getFore(1)->getBack(1) != n) return ::testing::AssertionFailure() << "fore.back broken at " << nameOf(n);
        if (n->getBack(1)->getFore(1) != n) return ::testing::AssertionFailure() << "back.fore broken at " << nameOf(n);
        if (n->getPrnt() != parent) return ::testing::AssertionFailure() << "parent differs at " << nameOf(n);
        if (parent && parent->getChld() == n) parent_chld_seen = true;
        // The cap turns a fore chain that never returns to t into a failure instead of an endless
        // loop.
        if (++steps > 100000) return ::testing::AssertionFailure() << "ring does not close";
        n = n->getFore(1);
    } while (n != t);
    if (!parent_chld_seen) return ::testing::AssertionFailure() << "parent's first child is not in the ring";
    // The descent waits for a second walk, when this ring is known to close and to share one
    // parent.
    n = t;
    do {
        if (const CTree* c = n->getChld()) {
            // This has to be checked here: the recursive call takes its expected parent from c
            // itself and would accept a wrong one that is the same throughout the ring.
            if (c->getPrnt() != n) return ::testing::AssertionFailure() << "child's parent wrong under " << nameOf(n);
            auto r = RingConsistent(c);
            if (!r) return r;
        }
        n = n->getFore(1);
    } while (n != t);
    return ::testing::AssertionSuccess();
}

TEST(TreeNode, LoneNode) {
    Named a('A');
    EXPECT_EQ(a.CountSister(nullptr), 1);
    // A ring of one leads back to itself, so any number of steps in either direction ends at the
    // same node.
    EXPECT_EQ(a.getFore(5), &a);
    EXPECT_EQ(a.getBack(-3), &a);
    EXPECT_EQ(a.GetVEldr(), &a);
    EXPECT_EQ(a.getEldr(), &a);
    EXPECT_EQ(a.CountChildren(nullptr), 0);
    EXPECT_EQ(a.CountFromRoot(), 1);
    EXPECT_EQ(a.CountTree(), 0);
    EXPECT_EQ(a.TraceTree(), nullptr);
    EXPECT_EQ(a.SearchRoot(), &a);
    EXPECT_TRUE(RingConsistent(&a));
}

TEST(TreeNode, DirectionCodes) {
    Named p('P');
    Named* a = new Named('A', &p, 2);
    Named* b = new Named('B', &p, 2);
    Named* c = new Named('C', &p, 2);
    EXPECT_EQ(b->getNext(24), c);
    EXPECT_EQ(b->getNext(40), a);
    EXPECT_EQ(b->getNext(0), b);
    EXPECT_EQ(b->getNext(7), nullptr);
    EXPECT_EQ(b->getPrevious(40), c);
    EXPECT_EQ(b->getPrevious(24), a);
    EXPECT_EQ(b->getPrevious(0), nullptr);
    // From A the four steps visit B, C, A and B.
    EXPECT_EQ(a->getFore(4), b);  // circles the ring
    EXPECT_EQ(a->getFore(-1), c);
    EXPECT_EQ(a->GetVFore(2), c);
    // Backward from A the two steps visit C and then B.
    EXPECT_EQ(a->GetVBack(2), b);
    EXPECT_EQ(a->GetVPrnt(), &p);
    EXPECT_EQ(p.GetVChld(), a);
    EXPECT_EQ(c->GetVEldr(), a);
}

TEST(TreeNode, ChildrenCountsAndReverse) {
    Named p('P');
    Named* a = new Named('A', &p, 2);
    new Named('B', &p, 2);
    Named* c = new Named('C', &p, 2);
    Named foreign('F');
    EXPECT_EQ(children(&p), "ABC");
    EXPECT_EQ(p.CountChildren(c), 3);
    EXPECT_EQ(p.CountChildren(a), 1);
    EXPECT_EQ(p.CountChildren(&foreign), -1);
    EXPECT_EQ(p.CountChildren(nullptr), 3);
    EXPECT_EQ(a->getBack(1), c);
    EXPECT_EQ(a->CountSister(c), 3);
    // Counting starts at the node asked, so C is 1 and A, reached through the wrap, is 2. From A
    // the same ring gives C position 3.
    EXPECT_EQ(c->CountSister(a), 2);
    EXPECT_EQ(a->IsElder(), 1);
    EXPECT_EQ(c->IsElder(), 0);
    p.Reverse();
    // The first child keeps its place and the others follow in reverse, so the result is not
    // "CBA".
    EXPECT_EQ(children(&p), "ACB");
    EXPECT_TRUE(RingConsistent(&p));
    Named lone('L');
    lone.Reverse();
    EXPECT_TRUE(RingConsistent(&lone));
}

TEST(TreeNode, LinkingConstructorModes) {
    Named p('P');
    Named* a = new Named('A', &p, 2);
    Named* b = new Named('B', a, 8);  // before A in its ring: the last child
    // With no parent to own it, this node must be deleted by hand at the end of the test.
    Named* n = new Named('N', &p, 5);  // other modes leave it alone
    EXPECT_EQ(children(&p), "AB");
    EXPECT_EQ(b->getPrnt(), &p);
    EXPECT_EQ(n->getPrnt(), nullptr);
    EXPECT_TRUE(RingConsistent(&p));
    delete n;
}

TEST(TreeNode, SetAsChildAppendsAWholeRing) {
    Named p('P');
    new Named('A', &p, 2);
    Named* x = new Named('X');
    new Named('Y', x, 8);  // ring X, Y without parent
    // P already has A, so the ring is spliced in before A: A leads to X, and Y leads back to A.
    p.SetAsChild(x);
    EXPECT_EQ(children(&p), "AXY");
    EXPECT_TRUE(RingConsistent(&p));
    p.SetAsChild(nullptr);
    EXPECT_EQ(children(&p), "AXY");
}

TEST(TreeNode, SetAsSisterRefusesItsOwnRing) {
    Named p('P');
    Named* a = new Named('A', &p, 2);
    Named* b = new Named('B', &p, 2);
    // A and B already share a ring, so the call returns before it writes a link. The next two
    // calls cover a node given to itself as sister and as child.
    a->SetAsSister(b);
    a->SetAsSister(a);
    p.SetAsChild(&p);
    EXPECT_EQ(children(&p), "AB");
    EXPECT_TRUE(RingConsistent(&p));
}

TEST(TreeNode, MovingAFirstChildClearsTheOldParent) {
    Named p('P');
    Named q('Q');
    Named* a = new Named('A', &p, 2);
    new Named('B', &p, 2);
    // Moving A's whole ring (A and B) to Q leaves P without children.
    q.SetAsChild(a);
    EXPECT_EQ(children(&q), "AB");
    EXPECT_EQ(p.getChld(), nullptr);
    EXPECT_TRUE(RingConsistent(&p));
    EXPECT_TRUE(RingConsistent(&q));
}

TEST(TreeNode, ResetUnlinks) {
    Named p('P');
    Named* a = new Named('A', &p, 2);
    new Named('B', &p, 2);
    new Named('C', &p, 2);
    new Named('G', a, 2);
    a->Reset();
    // A was the first child, so P's chld has to move on to B.
    EXPECT_EQ(children(&p), "BC");
    EXPECT_EQ(a->getPrnt(), nullptr);
    EXPECT_EQ(children(a), "G");  // keeps its own children
    EXPECT_TRUE(RingConsistent(&p));
    EXPECT_TRUE(RingConsistent(a));
    // A no longer has an owner; deleting it also deletes G.
    delete a;

    Named q('Q');
    Named* only = new Named('O', &q, 2);
    only->Reset();
    // With no sister left to take over, the parent's chld becomes null.
    EXPECT_EQ(q.getChld(), nullptr);
    delete only;
}

TEST(TreeNode, DestructionDeletesSubtreeAndKeepsSistersLinked) {
    g_alive = 0;
    {
        Named* p = new Named('P');
        Named* a = new Named('A', p, 2);
        Named* b = new Named('B', p, 2);
        new Named('C', p, 2);
        new Named('G', a, 2);
        new Named('H', b, 2);
        EXPECT_EQ(g_alive, 6);
        EXPECT_EQ(p->CountTree(), 5);
        delete b;  // a middle child with a child of its own
        // B takes H with it, so 6 falls to 4, and A and C become direct neighbours.
        EXPECT_EQ(g_alive, 4);
        EXPECT_EQ(children(p), "AC");
        EXPECT_TRUE(RingConsistent(p));
        delete p;
    }
    EXPECT_EQ(g_alive, 0);
}

TEST(TreeNode, DepthRootAndTraceTree) {
    Named r('R');
    Named* a = new Named('A', &r, 2);
    Named* b = new Named('B', &r, 2);
    Named* g = new Named('G', a, 2);
    new Named('H', a, 2);
    new Named('I', b, 2);
    EXPECT_EQ(g->CountFromRoot(), 3);
    EXPECT_EQ(g->SearchRoot(), &r);
    const CTree* cg = g;
    EXPECT_EQ(cg->SearchRoot(), &r);
    std::string order;
    for (const CTree* t = &r; t; t = t->TraceTree()) order += nameOf(t);
    EXPECT_EQ(order, "RAGHBI");
}

TEST(TreeNode, GetForeAlongTreeClimbs) {
    Named r('R');
    Named* p1 = new Named('1', &r, 2);
    Named* p2 = new Named('2', &r, 2);
    new Named('a', p1, 2);
    Named* b = new Named('b', p1, 2);
    Named* c = new Named('c', p2, 2);
    new Named('d', p2, 2);
    // The node b is last under 1. The climb uses the single unit of n, moves from 1 to 2 and
    // returns the first child of 2.
    EXPECT_EQ(b->GetForeAlongTree(1), c);
    // With n at 0 there is no climb, and the ring wraps from b to a.
    EXPECT_EQ(b->GetForeAlongTree(0), p1->getChld());
    EXPECT_EQ(p1->GetForeAlongTree(0), p2);
    Named lone('L');
    // Without a parent the climb is not tried, and fore leads back to the node itself.
    EXPECT_EQ(lone.GetForeAlongTree(3), &lone);
}

TEST(TreeNode, SwapTreeCases) {
    // First and last child of one parent (adjacent through the wrap).
    {
        Named p('P');
        Named* a = new Named('A', &p, 2);
        new Named('B', &p, 2);
        Named* c = new Named('C', &p, 2);
        new Named('x', a, 2);
        // C's fore is A, so this takes the branch where t stands directly before this node. The
        // ring B, C, A turns into B, A, C, and read from the new first child C it gives "CBA".
        a->SwapTree(c);
        EXPECT_EQ(children(&p), "CBA");
        EXPECT_EQ(p.getChld(), c);
        EXPECT_EQ(children(a), "x");
        EXPECT_TRUE(RingConsistent(&p));
    }
    // Adjacent sisters in a ring of four.
    {
        Named p('P');
        new Named('A', &p, 2);
        Named* b = new Named('B', &p, 2);
        Named* c = new Named('C', &p, 2);
        new Named('D', &p, 2);
        b->SwapTree(c);
        EXPECT_EQ(children(&p), "ACBD");
        // C now stands before B, so the second swap takes the same branch and restores the order.
        c->SwapTree(b);
        EXPECT_EQ(children(&p), "ABCD");
        EXPECT_TRUE(RingConsistent(&p));
    }
    // A ring of two.
    {
        Named p('P');
        Named* a = new Named('A', &p, 2);
        Named* b = new Named('B', &p, 2);
        a->SwapTree(b);
        // A ring of two is the same in either order, so just the parent's first child changes.
        EXPECT_EQ(children(&p), "BA");
        EXPECT_TRUE(RingConsistent(&p));
    }
    // Different parents, both first children, and a lone node.
    {
        Named p('P');
        Named q('Q');
        Named* a = new Named('A', &p, 2);
        new Named('B', &p, 2);
        Named* x = new Named('X', &q, 2);
        // X was alone in its ring, so A becomes a ring of one under Q while X takes over A's link
        // to B. Both parents get a new first child.
        a->SwapTree(x);
        EXPECT_EQ(children(&p), "XB");
        EXPECT_EQ(children(&q), "A");
        EXPECT_TRUE(RingConsistent(&p));
        EXPECT_TRUE(RingConsistent(&q));
        Named* lone = new Named('L');
        lone->SwapTree(a);  // the lone node takes A's place, A becomes lone
        EXPECT_EQ(children(&q), "L");
        EXPECT_EQ(a->getPrnt(), nullptr);
        EXPECT_EQ(a->CountSister(nullptr), 1);
        EXPECT_TRUE(RingConsistent(&q));
        delete a;
    }
    // With itself, with null, and with an ancestor: nothing happens.
    {
        Named p('P');
        Named* a = new Named('A', &p, 2);
        Named* g = new Named('G', a, 2);
        a->SwapTree(a);
        a->SwapTree(nullptr);
        // The ancestor is the argument here and the caller in the next line, so both of SwapTree's
        // upward searches are used.
        g->SwapTree(a);
        a->SwapTree(g);
        EXPECT_EQ(children(&p), "A");
        EXPECT_EQ(children(a), "G");
        EXPECT_TRUE(RingConsistent(&p));
    }
}

TEST(TreeNode, ChangeElderIncludeAndSwapChildren) {
    Named p('P');
    new Named('A', &p, 2);
    Named* b = new Named('B', &p, 2);
    new Named('C', &p, 2);
    p.ChangeElder(b);
    // B is already a child, so the ring is not touched; it is merely read from B onwards.
    EXPECT_EQ(children(&p), "BCA");
    Named* x = new Named('X');
    p.ChangeElder(x);  // not a child yet: appended, then first
    // X is spliced in before B, which gives B C A X, and moving chld to X then turns this into X B
    // C A.
    EXPECT_EQ(children(&p), "XBCA");
    EXPECT_TRUE(RingConsistent(&p));

    Named q('Q');
    new Named('1', &q, 2);
    new Named('2', &q, 2);
    p.IncludeAsChild(&q);
    EXPECT_EQ(children(&p), "XBCA12");
    EXPECT_EQ(q.getChld(), nullptr);
    EXPECT_TRUE(RingConsistent(&p));

    Named s('S');
    new Named('3', &s, 2);
    new Named('4', &s, 2);
    b->IncludeAsSister(&s);  // directly before B
    EXPECT_EQ(children(&p), "X34BCA12");
    EXPECT_EQ(s.getChld(), nullptr);
    EXPECT_TRUE(RingConsistent(&p));

    Named t('T');
    new Named('t', &t, 2);
    p.SwapChildren(&t);
    EXPECT_EQ(children(&p), "t");
    EXPECT_EQ(children(&t), "X34BCA12");
    EXPECT_TRUE(RingConsistent(&p));
    EXPECT_TRUE(RingConsistent(&t));
}

TEST(TreeNode, FusionThenSwitchForeJoinsRings) {
    Named p('P');
    Named* a = new Named('A', &p, 2);
    Named* b = new Named('B', &p, 2);
    Named q('Q');
    Named* x = new Named('X', &q, 2);
    Named* y = new Named('Y', &q, 2);
    // The parent links of X and Y now name P, but P's chld still points at A, so X and Y cannot be
    // reached from P.
    p.Fusion(&q);
    EXPECT_EQ(x->getPrnt(), &p);
    EXPECT_EQ(q.getChld(), nullptr);
    EXPECT_EQ(children(&p), "AB");  // rings not joined yet
    b->SwitchForeConnection(y);     // B -> X ... Y -> A
    EXPECT_EQ(children(&p), "ABXY");
    EXPECT_TRUE(RingConsistent(&p));
    // Cutting the ring again: A B | X Y.
    b->SwitchForeConnection(y);
    EXPECT_EQ(children(&p), "AB");
    EXPECT_EQ(x->getFore(1), y);
    EXPECT_EQ(y->getFore(1), x);
    // Join back with the mirror operation and check.
    a->SwitchBackConnection(x);  // ... Y -> A and B -> X
    EXPECT_EQ(children(&p), "ABXY");
    EXPECT_TRUE(RingConsistent(&p));
}

TEST(TreeNode, CopyCopiesTheSubtreeThroughCopySlots) {
    g_alive = 0;
    {
        Named r('R');
        Named* a = new Named('A', &r, 2);
        new Named('B', &r, 2);
        new Named('G', a, 2);
        Named copy(r);
        EXPECT_EQ(children(&copy), "AB");
        EXPECT_EQ(children(copy.getChld()), "G");
        EXPECT_NE(copy.getChld(), a);
        EXPECT_TRUE(RingConsistent(&copy));
        // Four originals (R, A, B, G) and four copies are alive.
        EXPECT_EQ(g_alive, 8);
        // The base slot makes an empty plain node.
        CTree plain;
        // A plain CTree is not counted in g_alive, and the caller owns the node that copy()
        // returns.
        CTree* c = plain.copy();
        EXPECT_EQ(c->getChld(), nullptr);
        delete c;
    }
    EXPECT_EQ(g_alive, 0);
}

// A node whose copy fails on the third copy made.
int g_copies_left = 0;
class Fragile : public CTree {
public:
    Fragile() = default;
    Fragile(const Fragile& o) : CTree(o) {
        // The base part, and with it any children, is copied before the counter drops, so the
        // failure hits a node whose subtree is complete.
        if (--g_copies_left < 0) throw std::runtime_error("copy failed");
    }
    CTree* copy() const override { return new Fragile(*this); }
};

TEST(TreeNode, FailedCopyReleasesWhatItCopied) {
    Fragile root;
    for (int i = 0; i < 4; ++i) root.SetAsChild(new Fragile());
    // The counter goes 2, 1, 0 for two finished children and to -1 for the third, which throws.
    // The fourth child is never reached, and the copy of the root fails inside its base
    // constructor.
    g_copies_left = 2;
    EXPECT_THROW(Fragile copy(root), std::runtime_error);
    // LeakSanitizer reports the children copied before the failure if the
    // half-built copy kept them.
}

TEST(TreeNode, RandomSurgeryKeepsRingsConsistent) {
    // The fixed seed gives the same sequence of operations in each run, so a reported step number
    // can be reproduced.
    std::mt19937 rng(12345);
    g_alive = 0;
    {
        Named root('R');
        std::vector<Named*> nodes;
        auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
        for (int step = 0; step < 3000; ++step) {
            const int op = static_cast<int>(rng() % 8);
            // The root is the target about one time in four, and whenever there is no other node.
            CTree* target = nodes.empty() || pick(4) == 0 ? static_cast<CTree*>(&root) : nodes[pick(nodes.size())];
            if (op <= 2 || nodes.empty()) {
                Named* n = new Named(static_cast<char>('a' + step % 26));
                // A sister of the root would lie outside the tree that root owns and CountTree
                // counts, so the root is given a child instead.
                if (op == 1 && target != &root)
                    target->SetAsSister(n);
                else
                    target->SetAsChild(n);
                nodes.push_back(n);
            } else if (op == 3) {
                // Cut a node out and move it under another that is not in its
                // own subtree.
                Named* n = nodes[pick(nodes.size())];
                // Once n is cut out, the upward walk from dest meets n just when dest is n or lies
                // below it. Attaching n there would close a cycle, so the root takes it instead.
                n->Reset();
                CTree* dest = nodes[pick(nodes.size())];
                bool inside = false;
                for (CTree* t = dest; t; t = t->getPrnt()) inside = inside || t == n;
                (inside ? static_cast<CTree*>(&root) : dest)->SetAsChild(n);
            } else if (op == 4) {
                target->Reverse();
            } else if (op == 5 && nodes.size() > 1) {
                // Both picks may be the same node, or one may be an ancestor of the other;
                // SwapTree then leaves the tree as it is.
                nodes[pick(nodes.size())]->SwapTree(nodes[pick(nodes.size())]);
            } else if (op == 6) {
                Named* n = nodes[pick(nodes.size())];
                if (n->getPrnt()) n->getPrnt()->ChangeElder(n);
            } else if (op == 7 && nodes.size() > 40) {
                // Delete a node with its subtree; forget what died.
                Named* n = nodes[pick(nodes.size())];
                delete n;
                // The delete also destroyed descendants of n that are still listed in nodes, so
                // the list is rebuilt from the nodes reachable from the root.
                std::vector<Named*> alive;
                for (CTree* t = &root; t; t = t->TraceTree())
                    if (t != &root) alive.push_back(static_cast<Named*>(t));
                nodes = alive;
            }
            ASSERT_TRUE(RingConsistent(&root)) << "after step " << step << " op " << op;
            // RingConsistent cannot notice a node that dropped out of the tree with its links
            // intact; comparing the count with the list does.
            ASSERT_EQ(root.CountTree(), static_cast<int>(nodes.size())) << "after step " << step << " op " << op;
        }
    }
    EXPECT_EQ(g_alive, 0);
}

}  // namespace
