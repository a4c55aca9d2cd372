// Test helper (used by the *_test.cpp files only): a derived node family
// (MyBody, MyFace, MyLoop, MyEdge, MyShiki, MyDrawing, MyVertex) whose
// factory slots make nodes of the family, and a check that every node below
// a root belongs to it.  Algorithms grow nodes only through the factory
// slots, so their results stay in the family.
#pragma once

#include <gtest/gtest.h>

#include <ios>

#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"

namespace wng_test_family {

// Each class here derives from an engine node class and overrides the virtual slots through which
// nodes are made, so code that holds only a base pointer still gets nodes of the derived types.
// The slots differ in who holds the result: AddObject attaches the new node under the receiver
// before returning it, while the New, Dup, Half and Make slots return a node that is not yet
// attached. ExpectFamily then walks down from a root and tests the dynamic type of what it meets,
// so a slot left without an override shows up as a base-class node.
class MyVertex : public CWNGVertex {
public:
    using CWNGVertex::CWNGVertex;
    MyVertex(const MyVertex& other) = default;
    MyVertex* copy() const override { return new MyVertex(*this); }
};

class MyDrawing;
class MyLoop;

class MyEdge : public CWNGEdge {
public:
    using CWNGEdge::CWNGEdge;
    MyEdge(const MyEdge& other) = default;
    // The pointer argument selects an inherited constructor that builds the new edge from this
    // one; DupObject passes *this instead and so uses the copy constructor.
    CWNGEdge* HalfObject() override { return new MyEdge(static_cast<CWNGEdge*>(this)); }
    CWNGEdge* NewObject(CWNGVertex* v) const override { return new MyEdge(v); }
    CWNGEdge* DupObject() const override { return new MyEdge(*this); }
    CWNGLoop* MakeLoop() const override;
    CWNGDrawing* MakeDrawing(unsigned short kind) const override;
};

class MyLoop : public CWNGLoop {
public:
    MyLoop() = default;
    MyLoop(const MyLoop& other) = default;
    CWNGLoop* NewObject() const override { return new MyLoop(); }
    CWNGLoop* DupObject() const override { return new MyLoop(*this); }
    CWNGEdge* AddObject(CWNGVertex* v) override {
        CWNGEdge* e = new MyEdge(v);
        SetAsChild(e);
        return e;
    }
    CWNGDrawing* MakeDrawing(unsigned short kind) const override;
};

class MyFace : public CWNGFace {
public:
    using CWNGFace::CWNGFace;
    MyFace(const MyFace& other) = default;
    CWNGFace* NewObject(const CCoodinate& f) const override { return new MyFace(f); }
    CWNGFace* NewObject() const override { return new MyFace(); }
    CWNGFace* DupObject() const override { return new MyFace(*this); }
    CWNGLoop* AddObject() override {
        CWNGLoop* l = new MyLoop();
        SetAsChild(l);
        return l;
    }
    // Declaring this override hides the base's other MakeDrawing overloads, so the
    // using-declaration after it is needed to keep them callable on a MyFace.
    CWNGDrawing* MakeDrawing(unsigned short kind) const override;
    using CWNGFace::MakeDrawing;
};

class MyDrawing : public CWNGDrawing {
public:
    using CWNGDrawing::CWNGDrawing;
    MyDrawing(const MyDrawing& other) = default;
    CWNGDrawing* NewObject(unsigned short kind) const override { return new MyDrawing(kind); }
    CWNGDrawing* DupObject() const override { return new MyDrawing(*this); }
    // The copy is built from p, not from the receiver, which contributes only its dynamic type.
    CWNGDrawing* DupObject(const CWNGDrawing* p) const override { return new MyDrawing(p); }
    CWNGFace* MakeFace(const CCoodinate& f) const override { return new MyFace(f); }
    CWNGLoop* MakeLoop() const override { return new MyLoop(); }
};

// These definitions stand below the classes because new needs a complete type, and MyEdge and
// MyLoop each make the other. They are inline so that several test files can include the header.
inline CWNGLoop* MyEdge::MakeLoop() const { return new MyLoop(); }
inline CWNGDrawing* MyEdge::MakeDrawing(unsigned short kind) const { return new MyDrawing(kind); }
inline CWNGDrawing* MyLoop::MakeDrawing(unsigned short kind) const { return new MyDrawing(kind); }
inline CWNGDrawing* MyFace::MakeDrawing(unsigned short kind) const { return new MyDrawing(kind); }

class MyShiki;

class MyBody : public CWNGBody {
public:
    // While the base constructor runs, the object is not yet a MyBody, so no override here can
    // supply the vertex root. The root is therefore swapped afterwards: setpVertex installs the
    // MyVertex and hands back the previous root, which is deleted.
    MyBody() { delete setpVertex(new MyVertex(*this)); }
    // Only a negative mode swaps the root; with mode 0 or 1, say, the root left by the base
    // constructor stays.
    MyBody(const MyBody& other, int mode) : CWNGBody(other, mode) {
        if (mode < 0) delete setpVertex(new MyVertex(*this));
    }
    // Going through MyBody() makes sure the vertex root is swapped; f is applied afterwards.
    CWNGBody* NewObject(const CCoodinate& f) const override {
        CWNGBody* b = new MyBody();
        b->SetDirection(f);
        return b;
    }
    CWNGBody* NewObject() const override { return new MyBody(); }
    CWNGBody* DupObject(int mode) const override { return new MyBody(*this, mode); }
    CWNGShiki* MakeShiki(const CCoodinate& f) const override;
    CWNGShiki* MakeShiki() const override;
    CWNGFace* AddObject(const CCoodinate& f) override {
        CWNGFace* face = new MyFace(f);
        SetAsChild(face);
        return face;
    }
    CWNGFace* AddObject() override {
        CWNGFace* face = new MyFace();
        SetAsChild(face);
        return face;
    }
    CWNGDrawing* MakeDrawing(unsigned short kind) const override { return new MyDrawing(kind); }
};

class MyShiki : public CWNGShiki {
public:
    MyShiki() = default;
    MyShiki(const MyShiki& other) = default;
    CWNGShiki* NewObject(const CCoodinate& f) const override {
        CWNGShiki* s = new MyShiki();
        s->SetDirection(f);
        return s;
    }
    CWNGShiki* NewObject() const override { return new MyShiki(); }
    CWNGShiki* DupObject() const override { return new MyShiki(*this); }
    // The direction is set before the body is attached, so the shiki never receives a child
    // without it.
    CWNGBody* AddObject(const CCoodinate& f) override {
        CWNGBody* b = new MyBody();
        b->SetDirection(f);
        SetAsChild(b);
        return b;
    }
    CWNGBody* AddObject() override {
        CWNGBody* b = new MyBody();
        SetAsChild(b);
        return b;
    }
    CWNGDrawing* MakeDrawing(unsigned short kind) const override { return new MyDrawing(kind); }
};

inline CWNGShiki* MyBody::MakeShiki(const CCoodinate&) const { return new MyShiki(); }
inline CWNGShiki* MyBody::MakeShiki() const { return new MyShiki(); }

// Every node reachable from root (faces, loops, edges, the vertex tree and
// canvases of bodies) is of the family.  Vertices made from planar figures
// are plain vertices: with_vertices false leaves them out.
inline void ExpectFamily(CWNGFoundation* root, bool with_vertices = true) {
    if (auto* body = dynamic_cast<CWNGBody*>(root)) {
        EXPECT_NE(dynamic_cast<MyBody*>(body), nullptr);
        // The root is checked even when with_vertices is false, because MyBody installs it itself.
        EXPECT_NE(dynamic_cast<MyVertex*>(body->getpVertex()), nullptr) << "vertex root";
        if (with_vertices) {
            for (CWNGVertex* v : wng_walk::Children<CWNGVertex>(body->getpVertex()))
                EXPECT_NE(dynamic_cast<MyVertex*>(v), nullptr) << "vertex";
        }
    }
    if (auto* face = dynamic_cast<CWNGFace*>(root)) {
        EXPECT_NE(dynamic_cast<MyFace*>(face), nullptr);
        // The canvas is reached through GetDrawing, and a face without one is skipped.
        if (face->GetDrawing()) ExpectFamily(face->GetDrawing(), with_vertices);
    }
    // Each entry reads "not of this kind, or of the family", so kinds that do not apply pass. For
    // a plain CWNGLoop the first entry is !true || false, which is false, while a MyLoop gives
    // !true || true.
    const bool in_family[] = {
        !dynamic_cast<CWNGLoop*>(root) || dynamic_cast<MyLoop*>(root),
        !dynamic_cast<CWNGEdge*>(root) || dynamic_cast<MyEdge*>(root),
        !dynamic_cast<CWNGShiki*>(root) || dynamic_cast<MyShiki*>(root),
        !dynamic_cast<CWNGDrawing*>(root) || dynamic_cast<MyDrawing*>(root),
    };
    // EXPECT_TRUE does not stop the walk, so one run can report several strays; the kind word
    // prints in hex, 0x884 as 884.
    for (bool ok : in_family) EXPECT_TRUE(ok) << "kind " << std::hex << root->getFoundation();
    for (CWNGFoundation* c : wng_walk::Children<CWNGFoundation>(root)) ExpectFamily(c, with_vertices);
}

}  // namespace wng_test_family
