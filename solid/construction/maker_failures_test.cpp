// A maker that fails half way (here: the face factory running out of
// memory) leaves the body as it was and throws the engine's no-memory text.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <string>

#include "solid/base/engine_messages.h"
#include "solid/base/solid_string.h"
#include "solid/geometry/plane_point.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/wng_test_solids.h"

namespace {

// A body whose face factory fails on its n-th face from now on.
class StarvingBody : public CWNGBody {
public:
    // Starts high so that building the starting shape goes through; the test lowers it just before
    // the maker runs.
    int faces_left = 1 << 30;
    // Both factory overloads draw on the same count, since makers may add faces with a frame or,
    // as AddFaceOver does, without one.
    CWNGFace* AddObject(const CCoodinate& f) override {
        Take();
        return CWNGBody::AddObject(f);
    }
    CWNGFace* AddObject() override {
        Take();
        return CWNGBody::AddObject();
    }

private:
    void Take() {
        // With 2 left, two faces pass and the third call throws, before the base factory is
        // reached.
        if (faces_left-- <= 0) throw std::bad_alloc();
    }
};

// Prints node addresses along with positions, so a body rebuilt from equal but new nodes would not
// match. The text can still be compared after nodes have been deleted. Boxes, areas and frames are
// not covered.
std::string Dump(CWNGBody& body) {
    std::ostringstream out;
    for (const CWNGVertex* v : wng_walk::Children<CWNGVertex>(body.getpVertex()))
        out << "v " << v << ' ' << v->GetPosition().x << ' ' << v->GetPosition().y << ' ' << v->GetPosition().z << '\n';
    for (const CWNGFace* f : wng_walk::Children<CWNGFace>(&body)) {
        out << "f " << f;
        for (const CWNGLoop* l : wng_walk::Children<CWNGLoop>(f))
            for (const CWNGEdge* e : wng_walk::Children<CWNGEdge>(l)) out << ' ' << e->getSttVrtx() << '/' << e->GetHalf();
        out << '\n';
    }
    return out.str();
}

TEST(MakerFailures, HalfBuiltNodesAreReleased) {
    const XY profile[] = {{0, 0}, {1, 0}, {1, 2}, {0, 2}};
    struct Case {
        const char* what;
        std::function<void(CWNGBody&)> make;
        bool on_sheet = false;  // else on a cube
    };
    const Case cases[] = {
        {"revolution", [&](CWNGBody& b) { b.MakeRevolution(4, profile, 12, 0.0); }},
        {"geodesic polyhedron", [](CWNGBody& b) { b.MakeAlternateGiodesicPolyhedron(1.0, 2, 4, 1); }},
        {"twisted face", [](CWNGBody& b) {
             // The third corner is lifted to z = 1, so the four points do not lie in one plane.
             CVector p[4] = {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 2, 1), CVector(0, 2, 0)};
             b.makeTwistedFace(p);
         }},
        {"pyramid over a sheet", [](CWNGBody& b) { b.MakePyramid(CVector(0.5, 0.5, 2)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StarvingBody body;
        if (c.on_sheet) {
            // One unit square facing down.
            wng_test::Shape sheet;
            sheet.points = {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)};
            sheet.faces = {{{0, 3, 2, 1}}};
            wng_test::Build(&body, sheet);
        } else {
            wng_test::Build(&body, wng_test::UnitCube());
        }
        const std::string before = Dump(body);
        // Set after the shape is built and dumped, so that only the maker's faces count. Two
        // succeed first, which leaves half-built nodes to be undone.
        body.faces_left = 2;
        try {
            c.make(body);
            // Records the failure without leaving the test, so the dump is still compared and the
            // remaining cases run.
            ADD_FAILURE() << "no exception";
        } catch (const CString& text) {
            EXPECT_EQ(text, SolidText::kNoMemory);
        }
        // Equality needs the same nodes in the same order, so a maker that sets the old contents
        // aside must put those very objects back.
        EXPECT_EQ(Dump(body), before);
    }
}

}  // namespace
