// Escape for long planar booleans: a cancel seen by the caller's event pump
// stops the boolean with the engine's exception, the operands stay as they
// were, and a watch that is never cancelled changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "solid/base/engine_messages.h"
#include "solid/planar_boolean/planar_cancel.h"
#include "solid/testing/engine_test_support.h"
#include "solid/testing/planar_boolean_cases.h"
#include "solid/testing/wng_test_figures.h"
#include "solid/visibility/process_control.h"

namespace {

// A wiggly outline of n points around (cx, cy): two of them some way apart
// cross each other hundreds of times, which takes the booleans thousands
// of steps.
std::vector<XY> Outline(std::mt19937& rng, int n, double cx, double cy) {
    return planar_cases::PointsOf(bench_shapes::Outline(rng, n, cx, cy));
}

class LongBoolean : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 rng(41);
        a_.reset(wng_test::Polygon(Outline(rng, 2000, 0, 0)));
        b_.reset(wng_test::Polygon(Outline(rng, 2000, 150, 40)));
        pa_ = wng_test::Points(a_.get());  // as the figures hold them
        pb_ = wng_test::Points(b_.get());
    }
    std::uint64_t Digest(int kind) { return planar_cases::BooleanDigest(a_.get(), b_.get(), kind); }

    std::vector<XY> pa_, pb_;
    std::unique_ptr<CWNGDrawing> a_, b_;
};

TEST_F(LongBoolean, EscapeStopsItAtTheNextStepAndLeavesTheOperands) {
    for (int kind = 0; kind < 3; ++kind) {
        CProcessControle control;
        int looks = 0;
        // The pump sees the Escape key at its second look.
        control.SetMessagePump([&] {
            if (++looks == 2) control.SetCancel();
            return true;
        });
        const planar::BooleanCancelWatch watch(&control);
        engine_test::ExpectRaises([&] { Digest(kind); }, SolidText::kOperationCancelled);
        EXPECT_EQ(looks, 2) << kind;
    }
    engine_test::ExpectPoints(a_.get(), pa_, 0.0);
    engine_test::ExpectPoints(b_.get(), pb_, 0.0);
}

TEST_F(LongBoolean, AWatchNotCancelledLetsEventsThroughAndChangesNothing) {
    for (int kind = 0; kind < 3; ++kind) {
        const std::uint64_t plain = Digest(kind);
        CProcessControle control;
        int looks = 0;
        control.SetMessagePump([&] {
            ++looks;
            return false;
        });
        const planar::BooleanCancelWatch watch(&control);
        EXPECT_EQ(Digest(kind), plain) << kind;
        EXPECT_GT(looks, 0) << kind;
    }
}

TEST_F(LongBoolean, OnlyTheWatchInForceIsAsked) {
    const std::uint64_t plain = Digest(1);
    CProcessControle cancelled;
    cancelled.SetCancel();
    {
        const planar::BooleanCancelWatch outer(&cancelled);
        // An inner watch without a controller hides the cancelled one.
        const planar::BooleanCancelWatch inner(nullptr);
        EXPECT_EQ(Digest(1), plain);
    }
    // The watch has ended: the cancel no longer reaches the booleans.
    EXPECT_EQ(Digest(1), plain);
}

}  // namespace
