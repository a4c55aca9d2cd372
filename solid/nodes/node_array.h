// CWNGArray<T>: a flat snapshot of the nodes of one kind found in a node
// tree, in pre-order.  The array owns only its pointer block, never the
// nodes; its count is fixed at construction, while elements may be
// overwritten (callers mark consumed elements with null).  An index outside
// 0..count-1 throws the plain text SolidText::kBadArgument.
//
// Node kinds: 0x100 vertex, 0x200 edge, 0x400 loop, 0x800 face, 0x1000 body,
// 0x2000 group of bodies, 0x881..0x888 planar figures.
//
// The template works on the node classes through CWNGArrayTraits<T>: Node
// (the node base with getFoundation and countPosterity), Vertex (with its
// leaf count countPosterity()) and Body (with getpVertex()).
#pragma once

#include <type_traits>

#include "solid/base/engine_exception.h"
#include "solid/nodes/tree_node.h"

class CWNGFoundation;
class CWNGVertex;
class CWNGBody;
class CWNGDrawing;

namespace wng_array_detail {

// Names a class through a template parameter, so that its use is looked up
// only when the array is instantiated (when the node classes are complete).
template <class Known, class T>
struct Defer {
    using type = Known;
};

}  // namespace wng_array_detail

template <class T>
struct CWNGArrayTraits {
    using Node = typename wng_array_detail::Defer<CWNGFoundation, T>::type;
    using Vertex = typename wng_array_detail::Defer<CWNGVertex, T>::type;
    using Body = typename wng_array_detail::Defer<CWNGBody, T>::type;
    // The planar-figure instance counts figure groups and canvases its own way.
    static constexpr bool kDrawing = std::is_same_v<T, CWNGDrawing>;
};

template <class T>
class CWNGArray {
public:
    static constexpr unsigned short kVertex = 0x100;
    static constexpr unsigned short kBody = 0x1000;
    static constexpr unsigned short kShiki = 0x2000;
    static constexpr unsigned short kFigureGroup = 0x886;
    static constexpr unsigned short kCanvas = 0x887;

    // Counts the nodes of the kind below root (root included), allocates and
    // collects them.  A null root gives an empty array.
    CWNGArray(CTree* root, unsigned short node_kind);
    CWNGArray(const CWNGArray&) = delete;
    CWNGArray& operator=(const CWNGArray&) = delete;
    virtual ~CWNGArray() { delete[] items; }

    T*& operator[](int i) {
        if (i < 0 || i >= count) ThrowBadArgument();
        return items[i];
    }
    T* operator[](int i) const {
        if (i < 0 || i >= count) ThrowBadArgument();
        return items[i];
    }

    unsigned short kind;
    int count;
    T** items;

private:
    using Traits = CWNGArrayTraits<T>;
    using Node = typename Traits::Node;
    using Vertex = typename Traits::Vertex;
    using Body = typename Traits::Body;

    static unsigned short kindOf(const CTree* t) {
        const Node* n = dynamic_cast<const Node*>(t);
        return n ? n->getFoundation() : 0;
    }
    int countOf(CTree* root) const;
    void collect(CTree* node, int* filled);
    void collectVertices(CTree* node, int* filled);
    void store(CTree* node, int* filled) {
        // The count and the walk agree on a well-formed tree; never write
        // past the block on one that is not.
        if (*filled < count) items[(*filled)++] = dynamic_cast<T*>(node);
    }
};

template <class T>
CWNGArray<T>::CWNGArray(CTree* root, unsigned short node_kind) : kind(node_kind), count(0), items(nullptr) {
    if (!root) return;
    count = countOf(root);
    if (count <= 0) {
        count = 0;
        return;
    }
    items = new T*[count]();
    int filled = 0;
    if (kind == kVertex)
        collectVertices(root, &filled);
    else
        collect(root, &filled);
}

template <class T>
int CWNGArray<T>::countOf(CTree* root) const {
    Node* node = dynamic_cast<Node*>(root);
    if (!node) return 0;
    const unsigned short root_kind = node->getFoundation();
    if constexpr (Traits::kDrawing) {
        if (kind == kFigureGroup) return node->countPosterity() + (root_kind == kFigureGroup ? 1 : 0);
        if (kind == kCanvas) return root_kind == kCanvas ? 1 : 0;
        return node->countPosterity(kind);
    } else {
        if (kind == kShiki) return root_kind == kShiki ? 1 + node->countPosterity() : 0;
        if (kind == kVertex) {
            if (root_kind == kVertex) return static_cast<Vertex*>(node)->countPosterity();
            const CWNGArray<Body> bodies(root, kBody);
            int n = 0;
            for (int i = 0; i < bodies.count; ++i) {
                Body* body = bodies.items[i];
                if (!body) continue;
                if (Vertex* vertex_root = body->getpVertex()) n += vertex_root->countPosterity();
            }
            return n;
        }
        return node->countPosterity(kind);
    }
}

template <class T>
void CWNGArray<T>::collect(CTree* node, int* filled) {
    if (kindOf(node) == kind) {
        store(node, filled);
        if (kind != kShiki && kind != kFigureGroup) return;
    }
    if (CTree* first = node->getChld()) {
        CTree* c = first;
        do {
            CTree* next = c->getNext(CTree::kForward);
            collect(c, filled);
            c = next;
        } while (c != first);
    }
}

template <class T>
void CWNGArray<T>::collectVertices(CTree* node, int* filled) {
    const unsigned short k = kindOf(node);
    if (k == kVertex) {
        if (node->getPrnt()) {
            store(node, filled);
            return;
        }
    } else if (k == kBody) {
        if (Body* body = dynamic_cast<Body*>(node)) {
            if (Vertex* vertex_root = body->getpVertex()) collectVertices(vertex_root, filled);
        }
        return;
    } else if (k != kShiki) {
        return;
    }
    if (CTree* first = node->getChld()) {
        CTree* c = first;
        do {
            CTree* next = c->getNext(CTree::kForward);
            collectVertices(c, filled);
            c = next;
        } while (c != first);
    }
}
