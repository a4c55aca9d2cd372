// CProcessControle: nested levels, ratios, cancel and message watching.
#include "solid/visibility/process_control.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Drives the controller through its public methods only: level operations with an empty stack,
// counter limits, nested ratios, the lifetime of the cancel flag and the two hooks. Each test
// builds its own controller, so no state passes between them. The hooks are lambdas that record
// calls or set the cancel flag, which stands in for a real window system.
TEST(ProcessControl, IdleController) {
    CProcessControle p;
    EXPECT_EQ(p.GetDepth(), 0);
    EXPECT_DOUBLE_EQ(p.GetRatio(), 1.0);
    EXPECT_EQ(p.IsCancel(), 0);
    // Level operations without a level do nothing.
    p.IncrementCounter();
    p.SetTotal(5);
    p.SetTitle("x");
    p.ResetProcess();
    EXPECT_EQ(p.GetDepth(), 0);
    // The total of 5 set above was dropped, as there was no level to hold it.
    EXPECT_EQ(p.GetTotal(1), 0);
}

TEST(ProcessControl, TotalZeroIsOneStep) {
    CProcessControle p;
    p.SetProcess("stage", 0);
    EXPECT_EQ(p.GetTotal(1), 1);
    p.IncrementCounter();
    // The single step is number 0, and 0 + 1 is not below the total of 1, so the counter cannot
    // move.
    EXPECT_EQ(p.GetCounter(1), 0);
    // The counter never reaches the total, so a one-step level reports 0 for as long as it is
    // open.
    EXPECT_DOUBLE_EQ(p.GetRatio(), 0.0);
}

TEST(ProcessControl, CountersStayInsideTheirLevel) {
    CProcessControle p;
    p.SetProcess("stage", 3);
    for (int i = 0; i < 5; ++i) p.IncrementCounter();
    // Five increments on three steps stop at the last step, number 2.
    EXPECT_EQ(p.GetCounter(1), 2);
    p.SetCounter(7);
    p.SetCounter(-1);
    EXPECT_EQ(p.GetCounter(1), 2);
    p.SetCounter(1);
    EXPECT_EQ(p.GetCounter(1), 1);
    // A running stage may grow; its counter stays.
    p.SetTotal(10);
    EXPECT_EQ(p.GetTotal(1), 10);
    EXPECT_EQ(p.GetCounter(1), 1);
    // The table was rebuilt with ten equal steps, so counter 1 now stands for 1/10 where it was
    // 1/3 before.
    EXPECT_DOUBLE_EQ(p.GetRatio(1), 0.1);
}

TEST(ProcessControl, InnerLevelsFillTheOuterStep) {
    struct Case {
        std::vector<int> outer_weights;  // empty: equal steps
        int outer_total, outer_counter;
        int inner_total, inner_counter;
        double ratio;
    };
    // In the first row the inner level is half done and the outer step runs from 0.25 to 0.5,
    // giving 0.25 + 0.5 * 0.25 = 0.375. In the third the outer step covers 0 to 0.25, so half of
    // it is 0.125.
    const Case cases[] = {
        {{}, 4, 1, 10, 5, 0.375},
        {{1, 3}, 2, 1, 10, 5, 0.625},
        {{1, 3}, 2, 0, 4, 2, 0.125},
        {{}, 1, 0, 2, 1, 0.5},
    };
    for (const Case& c : cases) {
        CProcessControle p;
        p.SetProcess("outer", c.outer_total, c.outer_weights.empty() ? nullptr : c.outer_weights.data());
        p.SetCounter(c.outer_counter);
        p.SetProcess("inner", c.inner_total);
        p.SetCounter(c.inner_counter);
        EXPECT_DOUBLE_EQ(p.GetRatio(), c.ratio);
        EXPECT_EQ(p.GetDepth(), 2);
        EXPECT_STREQ(p.GetTitle(1), "inner");
        // Levels out of range are clamped: 0 gives the innermost title and 9 the outermost.
        EXPECT_STREQ(p.GetTitle(0), "inner");
        EXPECT_STREQ(p.GetTitle(2), "outer");
        EXPECT_STREQ(p.GetTitle(9), "outer");
        p.ResetProcess();
        EXPECT_EQ(p.GetDepth(), 1);
        EXPECT_STREQ(p.GetTitle(1), "outer");
    }
}

TEST(ProcessControl, CancelSurvivesInnerLevelsAndIsClearedByANewProcess) {
    CProcessControle p;
    p.SetProcess("outer", 2);
    p.SetProcess("inner", 2);
    p.SetCancel();
    p.ResetProcess();
    EXPECT_EQ(p.IsCancel(), 1);
    p.SetProcess("second inner", 2);  // nested: the flag stays
    EXPECT_EQ(p.IsCancel(), 1);
    p.ResetProcess();
    p.ResetProcess();
    // Closing the last level keeps the flag, so a caller can still ask after the operation has
    // ended whether it was cancelled.
    EXPECT_EQ(p.IsCancel(), 1);
    p.SetProcess("next outer", 2);
    EXPECT_EQ(p.IsCancel(), 0);
    p.SetCancel();
    p.Initialize();
    EXPECT_EQ(p.IsCancel(), 0);
    EXPECT_EQ(p.GetDepth(), 0);
}

TEST(ProcessControl, WatchMessagePumpsAndNotifiesTheRegisteredWindow) {
    CProcessControle p;
    int pumped = 0;
    std::vector<std::pair<void*, unsigned>> notes;
    p.SetMessagePump([&] {
        ++pumped;
        return false;  // nothing was pending
    });
    p.SetProgressNotify([&](void* w, unsigned m) { notes.emplace_back(w, m); });
    // Without a registered window only the pump runs.
    p.WatchMessage();
    EXPECT_EQ(pumped, 1);
    EXPECT_TRUE(notes.empty());
    // Only the address of this variable matters; the controller hands it back as the window key
    // and never reads through it.
    int window = 0;
    p.SetDialogID(&window, 0x8001);
    p.WatchMessage();
    EXPECT_EQ(pumped, 2);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].first, &window);
    EXPECT_EQ(notes[0].second, 0x8001u);
    p.SetDialogID();
    p.WatchMessage();
    EXPECT_EQ(notes.size(), 1u);
    // With no hooks at all watching does nothing.
    CProcessControle bare;
    // A window is registered here but no notify hook is set, so WatchMessage must test both.
    bare.SetDialogID(&window, 1);
    bare.WatchMessage();
}

TEST(ProcessControl, TheNotifiedWindowCanCancel) {
    CProcessControle p;
    int window = 0;
    p.SetDialogID(&window, 1);
    p.SetProgressNotify([&](void*, unsigned) {
        // Runs inside WatchMessage, on the same call stack as the loop below, so the loop sees the
        // flag as soon as that call returns.
        if (p.GetCounter(1) >= 3) p.SetCancel();
    });
    p.SetProcess("stage", 10);
    int steps = 0;
    for (; steps < 10; ++steps) {
        p.IncrementCounter();
        p.WatchMessage();
        if (p.IsCancel()) break;
    }
    // The counter reaches 3 in the third round, while steps is still 2, and the break skips the
    // increment.
    EXPECT_EQ(steps, 2);
    p.ResetProcess();
}

}  // namespace
