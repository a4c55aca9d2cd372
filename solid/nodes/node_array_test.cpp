// CWNGArray over a small stand-in node family (kinds, counting and vertex
// roots as the node classes provide them).
#include "solid/nodes/node_array.h"

#include <gtest/gtest.h>

#include <vector>

#include "solid/base/engine_messages.h"

namespace {

// Runs the array template on small mock nodes, with trees built by passing a parent to each
// constructor. Traits specialisations point the template at the mocks; it counts the matches,
// allocates that many slots and fills them in a second walk. The tests therefore look at both the
// count and the order of the elements, including cases where counting and collecting disagree.
class MockNode : public CTree {
public:
    explicit MockNode(unsigned short k, CTree* parent = nullptr) : CTree(parent, parent ? 2 : 0), kind(k) {}
    unsigned short getFoundation() const { return kind; }
    // Nodes of kind k in the subtree, this node included, not below one.
    int countPosterity(unsigned short k) const {
        if (kind == k) return 1;
        int n = 0;
        forChildren([&](const MockNode* c) { n += c->countPosterity(k); });
        return n;
    }
    // Descendants reachable through children of this node's own kind.
    int countPosterity() const {
        int n = 0;
        forChildren([&](const MockNode* c) {
            if (c->kind == kind) n += 1 + c->countPosterity();
        });
        return n;
    }
    template <class F>
    void forChildren(F f) const {
        // Siblings form a ring, so the walk ends on returning to the first child; a test against
        // null would not stop it.
        if (CTree* first = getChld()) {
            CTree* c = first;
            do {
                f(static_cast<const MockNode*>(c));
                c = c->getFore(1);
            } while (c != first);
        }
    }
    unsigned short kind;
};

// Declaring countPosterity() here hides the base overload that takes a kind; the template calls
// that one through a Node pointer, where it stays visible.
class MockVertex : public MockNode {
public:
    explicit MockVertex(CTree* parent = nullptr) : MockNode(0x100, parent) {}
    // Leaf vertices below this node (1 for a leaf).
    int countPosterity() const {
        if (!getChld()) return 1;
        int n = 0;
        forChildren([&](const MockNode* c) { n += static_cast<const MockVertex*>(c)->countPosterity(); });
        return n;
    }
};

// Owns a vertex root that is created without a parent and is not one of its children, so walking
// the children does not reach it; getpVertex() is the way in.
class MockBody : public MockNode {
public:
    explicit MockBody(CTree* parent = nullptr) : MockNode(0x1000, parent), vertices(new MockVertex()) {}
    ~MockBody() override { delete vertices; }
    MockVertex* getpVertex() const { return vertices; }
    MockVertex* vertices;
};

class MockFace : public MockNode {
public:
    explicit MockFace(CTree* parent = nullptr) : MockNode(0x800, parent) {}
};

}  // namespace

// Explicit specialisations must stand in a namespace that encloses the primary template and come
// before the first use that would instantiate it, hence the break between the two unnamed
// namespaces.
#define QV_MOCK_ARRAY_TRAITS(T)                              \
    template <>                                              \
    struct CWNGArrayTraits<T> {                              \
        using Node = MockNode;                               \
        using Vertex = MockVertex;                           \
        using Body = MockBody;                               \
        static constexpr bool kDrawing = false;              \
    };
QV_MOCK_ARRAY_TRAITS(MockNode)
QV_MOCK_ARRAY_TRAITS(MockVertex)
QV_MOCK_ARRAY_TRAITS(MockBody)
QV_MOCK_ARRAY_TRAITS(MockFace)
#undef QV_MOCK_ARRAY_TRAITS

namespace {

// A body with three faces, each with a loop of `edges` edges.
MockBody* MakeBody(CTree* parent, int vertices) {
    MockBody* body = new MockBody(parent);
    // Gives 3 faces, 3 loops and 12 edges in all.
    for (int f = 0; f < 3; ++f) {
        MockFace* face = new MockFace(body);
        MockNode* loop = new MockNode(0x400, face);
        for (int e = 0; e < 4; ++e) new MockNode(0x200, loop);
    }
    // Each vertex gets the root as its parent; collectVertices stores a vertex only when it has
    // one, and descends into a root.
    for (int v = 0; v < vertices; ++v) new MockVertex(body->vertices);
    return body;
}

TEST(NodeArray, FacesOfABodyInChildOrder) {
    MockBody* body = MakeBody(nullptr, 4);
    CWNGArray<MockFace> faces(body, 0x800);
    ASSERT_EQ(faces.count, 3);
    EXPECT_EQ(faces.kind, 0x800);
    EXPECT_EQ(faces[0], body->getChld());
    EXPECT_EQ(faces[1], body->getChld()->getFore(1));
    EXPECT_EQ(faces[2], body->getChld()->getFore(2));
    // One below the first index and one past the last.
    for (int bad : {-1, 3}) {
        try {
            faces[bad];
            ADD_FAILURE() << "no exception for " << bad;
        } catch (const char* text) {
            EXPECT_STREQ(text, SolidText::kBadArgument);
        }
    }
    // Elements may be marked consumed; the count stays.
    faces[1] = nullptr;
    EXPECT_EQ(faces.count, 3);
    EXPECT_EQ(faces[1], nullptr);
    CWNGArray<MockNode> edges(body, 0x200);
    EXPECT_EQ(edges.count, 12);
    delete body;
}

TEST(NodeArray, NullRootAndNoMatches) {
    const CWNGArray<MockFace> none(nullptr, 0x800);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.items, nullptr);
    MockNode loop(0x400);
    // The root exists, but neither it nor a child is a face, so the count is 0 and no block is
    // allocated.
    const CWNGArray<MockFace> empty(&loop, 0x800);
    EXPECT_EQ(empty.count, 0);
    try {
        none[0];
        ADD_FAILURE() << "no exception";
    } catch (const char* text) {
        EXPECT_STREQ(text, SolidText::kBadArgument);
    }
}

TEST(NodeArray, NodesOfTheKindThatAreNotTAreStoredAsNull) {
    MockBody* body = MakeBody(nullptr, 0);
    new MockNode(0x800, body);  // a face-kind node of another class
    CWNGArray<MockFace> faces(body, 0x800);
    // Counting goes by kind, so the fourth node is included; storing goes by dynamic_cast to
    // MockFace, which yields null for it.
    ASSERT_EQ(faces.count, 4);
    EXPECT_NE(faces[0], nullptr);
    EXPECT_EQ(faces[3], nullptr);
    delete body;
}

TEST(NodeArray, NestedGroupsInPreOrder) {
    MockNode g0(0x2000);
    MockNode* g1 = new MockNode(0x2000, &g0);
    MakeBody(g1, 2);
    MockNode* g2 = new MockNode(0x2000, g1);
    MakeBody(g2, 2);
    MockNode* g3 = new MockNode(0x2000, &g0);
    MakeBody(g3, 2);
    CWNGArray<MockNode> groups(&g0, 0x2000);
    // countOf adds the root to the groups nested below it: 1 + 3 (g1, g2, g3) = 4. g2 precedes g3
    // because the subtree of g1 is finished first.
    ASSERT_EQ(groups.count, 4);
    EXPECT_EQ(groups[0], &g0);
    EXPECT_EQ(groups[1], g1);
    EXPECT_EQ(groups[2], g2);
    EXPECT_EQ(groups[3], g3);
    // From a body the group count is 0.
    CWNGArray<MockNode> from_body(g1->getChld(), 0x2000);
    EXPECT_EQ(from_body.count, 0);
    CWNGArray<MockBody> bodies(&g0, 0x1000);
    EXPECT_EQ(bodies.count, 3);
}

TEST(NodeArray, VerticesOfAllBodiesOfAGroup) {
    MockNode group(0x2000);
    MockBody* b1 = MakeBody(&group, 3);
    MockBody* b2 = MakeBody(&group, 2);
    CWNGArray<MockVertex> vertices(&group, 0x100);
    // countOf first gathers the bodies in a temporary array, then adds the leaves of their vertex
    // roots, 3 + 2.
    ASSERT_EQ(vertices.count, 5);
    EXPECT_EQ(vertices[0], b1->vertices->getChld());
    EXPECT_EQ(vertices[2], b1->vertices->getChld()->getFore(2));
    EXPECT_EQ(vertices[3], b2->vertices->getChld());
    EXPECT_EQ(vertices[4], b2->vertices->getChld()->getFore(1));
    // From a vertex root: its leaves.
    CWNGArray<MockVertex> of_root(b1->vertices, 0x100);
    // The root itself has no parent, so it is opened rather than stored.
    ASSERT_EQ(of_root.count, 3);
    EXPECT_EQ(of_root[0], b1->vertices->getChld());
}

TEST(NodeArray, VertexGroupsNeverOverrunTheBlock) {
    // A vertex group below the root: counted by its leaves, collected as one
    // node; the array stays within its count and the rest is null.
    MockBody body;
    new MockVertex(body.vertices);
    MockVertex* group = new MockVertex(body.vertices);
    new MockVertex(group);
    new MockVertex(group);
    CWNGArray<MockVertex> vertices(&body, 0x100);
    // 1 leaf + 2 leaves under group = 3, but the walk stores the leaf and group without descending
    // further, so filled ends at 2; the last slot keeps the null of the zero-initialised block.
    ASSERT_EQ(vertices.count, 3);
    EXPECT_EQ(vertices[1], group);
    EXPECT_EQ(vertices[2], nullptr);
}

}  // namespace
