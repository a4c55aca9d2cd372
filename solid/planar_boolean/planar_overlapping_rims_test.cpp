// A figure whose rim doubles back on itself, running along itself there and
// back, is knitted round and round by the self-crossing pass, each knitting
// undoing an earlier one.  Its booleans end with the engine's exception once
// the same knitting comes round again and again, or at the latest after a
// few knittings per node, leaving the operands as they were; Escape stops
// them sooner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/process/sanitizer_build.h"
#include "solid/base/engine_messages.h"
#include "solid/planar_boolean/planar_cancel.h"
#include "solid/testing/engine_test_support.h"
#include "solid/testing/planar_boolean_cases.h"
#include "solid/testing/wng_test_figures.h"
#include "solid/visibility/process_control.h"

#if QV_ADDRESS_SANITIZER || !defined(__OPTIMIZE__)
#define QV_LONG_KNITTING_SKIPPED 1
#endif

namespace {

const std::vector<XY> kSquare = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};

std::vector<XY> ThereAndBack(int turns) { return planar_cases::PointsOf(bench_shapes::SquareThereAndBack(turns)); }

struct RimPair {
    std::string name;
    std::vector<XY> a, b;
    int kind;
};

// The boolean of the pair, refused with the engine's exception or made as
// expected; the operands must stay as they were either way.
void ExpectOutcome(const RimPair& p, bool refused) {
    SCOPED_TRACE(p.name + " kind " + std::to_string(p.kind));
    const std::unique_ptr<CWNGDrawing> a(planar_cases::PolygonOf(p.a));
    const std::unique_ptr<CWNGDrawing> b(planar_cases::PolygonOf(p.b));
    const std::vector<XY> pa = wng_test::Points(a.get()), pb = wng_test::Points(b.get());
    bool raised = false;
    std::string message;
    try {
        const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(static_cast<Boolean>(p.kind), b.get(), 0, 0, nullptr));
    } catch (const CExcept& e) {
        raised = true;
        message = e.GetMessage();
    }
    EXPECT_EQ(raised, refused) << message;
    if (refused) {
        EXPECT_EQ(message, SolidText::kRimsOverlapItself);
    }
    engine_test::ExpectPoints(a.get(), pa, 0.0);
    engine_test::ExpectPoints(b.get(), pb, 0.0);
}

TEST(PlanarOverlappingRims, ARimDoublingBackOnItselfIsRefused) {
    const std::vector<XY> three = ThereAndBack(3);
    const std::vector<XY> five = ThereAndBack(5);
    const std::vector<XY> nineteen = ThereAndBack(19);
    const RimPair cases[] = {
        {"three turns with itself", three, three, BooleanUnion},
        {"three turns with itself", three, three, BooleanIntersection},
        {"five turns with itself", five, five, BooleanUnion},
        {"five turns with itself", five, five, BooleanIntersection},
        {"nineteen turns and a square", nineteen, kSquare, BooleanUnion},
        {"nineteen turns and a square", nineteen, kSquare, BooleanIntersection},
    };
    for (const RimPair& p : cases) ExpectOutcome(p, true);
}

TEST(PlanarOverlappingRims, RimsThatSettleAreNotRefused) {
    // There and back once settles at once; three turns against a square
    // settle too (whatever such a figure's area means).
    const std::vector<XY> two = ThereAndBack(2);
    const std::vector<XY> three = ThereAndBack(3);
    const RimPair cases[] = {
        {"there and back with itself", two, two, BooleanUnion},
        {"three turns and a square", three, kSquare, BooleanUnion},
        {"three turns and a square", three, kSquare, BooleanIntersection},
        {"three turns and a square", three, kSquare, BooleanDifference},
    };
    for (const RimPair& p : cases) ExpectOutcome(p, false);
}

TEST(PlanarOverlappingRims, ThirtyNineTurnsAreRefused) {
#ifdef QV_LONG_KNITTING_SKIPPED
    GTEST_SKIP() << "checked in the optimised build (seconds with the sanitizers)";
#else
    const std::vector<XY> many = ThereAndBack(39);
    ExpectOutcome({"thirty-nine turns and a square", many, kSquare, BooleanUnion}, true);
    ExpectOutcome({"thirty-nine turns and a square", many, kSquare, BooleanDifference}, true);
#endif
}

TEST(PlanarOverlappingRims, EscapeStopsTheKnittingFirst) {
    const std::unique_ptr<CWNGDrawing> a(planar_cases::PolygonOf(ThereAndBack(5)));
    const std::unique_ptr<CWNGDrawing> b(planar_cases::PolygonOf(ThereAndBack(5)));
    CProcessControle control;
    int looks = 0;
    control.SetMessagePump([&] {
        if (++looks == 1) control.SetCancel();
        return true;
    });
    const planar::BooleanCancelWatch watch(&control);
    engine_test::ExpectRaises([&] { delete a->MakeBoolean(BooleanUnion, b.get(), 0, 0, nullptr); },
                              SolidText::kOperationCancelled);
    EXPECT_EQ(looks, 1);
}

}  // namespace
