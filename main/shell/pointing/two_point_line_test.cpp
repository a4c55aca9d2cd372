// The sample plug-in's two-point command run in a scripted session: its
// clicks go through the host's point input, which snaps them by the snap
// mode, and the lines it writes end at the snapped points.
#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/host/runner/plugin_runner.h"
#include "main/shell/pointing/pointing_test_support.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

using pointing_test::PointingSession;

class TwoPointLine : public PointingSession {
protected:
    void SetUp() override
    {
        PointingSession::SetUp();
        library = std::string(QV_BINARY_DIR) + "/bin/plugins/aids/sampleline.so";
        if (!platform::file_exists(library)) GTEST_SKIP() << "the sample plug-in is not built";
        host_set_plugin_folders({library.substr(0, library.rfind('/') + 1)});
        // A frame of two horizontal and two vertical lines that cross at
        // (100, 100), (400, 100), (100, 300) and (400, 300) and end 50
        // units beyond the crossings.
        xtov_set_line(z, nullptr, 0, 0, 50, 100, 450, 100, 1, 1, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, 50, 300, 450, 300, 1, 1, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, 100, 50, 100, 350, 1, 1, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, 400, 50, 400, 350, 1, 1, 1, 1);
        frame = s.dump();
    }
    void TearDown() override
    {
        host_set_plugin_folders({});
        PointingSession::TearDown();
    }
    void run_command() { host_run_plugin_command(platform::to_stored_path(library).c_str(), "SAMPLE2P"); }
    // The dump's lines that the command added.
    std::string added() const
    {
        const std::string now = s.dump();
        return now.compare(0, frame.size(), frame) == 0 ? now.substr(frame.size()) : now;
    }
    std::string library, frame;
};

TEST_F(TwoPointLine, ClicksNearEndsAndCrossingsGiveTheSnappedPoints)
{
    struct Case {
        int mode;
        double x1, y1, x2, y2;  // the clicks
        const char* line;       // the line written, as the dump shows it
    } cases[] = {
        {1, 53, 97, 446, 303, "(50,100)-(450,300)"},
        {5, 104, 96, 397, 304, "(100,100)-(400,300)"},
        // Nothing to snap to: the clicked points stay (with the error
        // sound).
        {5, 250, 30, 300, 20, "(250,30)-(300,20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each run: two ends, then a right click at the next first end
        // leaves the command.
        x->snap_mode = c.mode;
        sounds = 0;
        s.click(c.x1, c.y1).click(c.x2, c.y2).right_click();
        run_command();
        EXPECT_FALSE(s.ran_out());
        const std::string line = added();
        EXPECT_EQ(line, std::string("line layer=1 group=1 color=5 style=1 link=0 ") + c.line + "\n");
        EXPECT_EQ(sounds, c.x1 == 250 ? 2 : 0);  // a miss sounds
        frame = s.dump();
    }
}

// Typed points at the command's prompts, with its panel open (its wait
// polls the panel): relative to the last point, absolute ("*") and by
// distance and angle ("/"); the typed text leaves the command line.
TEST_F(TwoPointLine, TypedPointsGiveTheEndsWhereverThePointerIs)
{
    z->plot_scale = 1.0;
    z->gentenx = z->genteny = 0;
    x->snap_mode = 5;
    struct Case {
        const char* first;  // typed, or null for the click at (100, 100)
        const char* second;
        const char* line;
    } cases[] = {
        {nullptr, "50,-20", "(100,100)-(150,120)"},
        {nullptr, "*300,-200", "(100,100)-(300,200)"},
        {nullptr, "/100,90", "(100,100)-(100,0)"},
        {"*10,-20", "/30,0", "(10,20)-(40,20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The pointer rests far from the points typed.
        s.move(600, 400);
        if (c.first != nullptr)
            s.type(c.first).enter();
        else
            s.click(104, 96);
        s.type(c.second).enter().right_click();
        run_command();
        EXPECT_FALSE(s.ran_out());
        EXPECT_EQ(added(), std::string("line layer=1 group=1 color=5 style=1 link=0 ") + c.line + "\n");
        EXPECT_EQ(std::string(x->typed_text), "");
        EXPECT_EQ(x->typed_key_pending, 0);
        frame = s.dump();
    }
}

}  // namespace
