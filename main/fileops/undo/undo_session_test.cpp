// Undo and redo across commands as a user meets them: the sample plug-in's
// command takes its checkpoint at its start, and J203 and J204 typed in the
// command loop step through what the commands drew.
#include <gtest/gtest.h>

#include <string>

#include "main/commands/builtin_commands.h"
#include "main/fileops/undo/undo_test_support.h"
#include "main/host/input/input_source.h"
#include "main/host/runner/plugin_runner.h"

namespace undo_test {
namespace {

class UndoAcrossCommands : public UndoSession {
protected:
    void SetUp() override
    {
        UndoSession::SetUp();
        library = std::string(QV_BINARY_DIR) + "/bin/plugins/aids/sampleline.so";
        if (!platform::file_exists(library)) GTEST_SKIP() << "the sample plug-in is not built";
        host_set_plugin_folders({library.substr(0, library.rfind('/') + 1)});
        x->snap_mode = 3;  // the clicked points as they are
    }
    void TearDown() override
    {
        host_set_plugin_folders({});
        UndoSession::TearDown();
    }
    // The two-point command: one line, then a right click ends it.
    void draw_line(double x1, double y1, double x2, double y2)
    {
        s.click(x1, y1).click(x2, y2).right_click();
        host_clear_exit_request();  // left set by a command loop whose script ran out
        host_run_plugin_command(platform::to_stored_path(library).c_str(), "SAMPLE2P");
    }
    std::string library;
};

TEST_F(UndoAcrossCommands, TypedUndoAndRedoStepThroughTheCommandsLines)
{
    const std::string empty = s.dump();
    draw_line(100, 100, 300, 100);
    const std::string one = s.dump();
    draw_line(100, 200, 300, 200);
    const std::string two = s.dump();
    ASSERT_NE(one, empty);
    ASSERT_NE(two, one);
    // The commands' checkpoints: before the first line, before the second.
    EXPECT_TRUE(platform::file_exists(snapshot(0)));
    EXPECT_TRUE(platform::file_exists(snapshot(1)));

    s.command("J203_").run();
    EXPECT_EQ(s.dump(), one);
    s.command("J203_").run();
    EXPECT_EQ(s.dump(), empty);
    sounds = 0;
    s.command("J203_").run();
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(s.dump(), empty);
    s.command("J204_").run();
    EXPECT_EQ(s.dump(), one);
    s.command("J204_").run();
    EXPECT_EQ(s.dump(), two);
    // After an undo a new command starts a new branch: redo has nothing
    // and keeps the new line; undo goes back to before it.
    s.command("J203_").run();
    draw_line(100, 300, 300, 300);
    const std::string branch = s.dump();
    sounds = 0;
    s.command("J204_").run();
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(s.dump(), branch);
    s.command("J203_").run();
    EXPECT_EQ(s.dump(), one);
    s.command("J204_").run();
    EXPECT_EQ(s.dump(), branch);
}

// Lines drawn by plain clicks, as a user draws them with no command
// running: each line is a step of its own, and Ctrl+Z (J203) and J204 step
// through them; a line drawn after an undo starts a new branch.
class UndoOfClicks : public UndoSession {
protected:
    void SetUp() override
    {
        UndoSession::SetUp();
        x->snap_mode = 3;  // the clicked points as they are
    }
    // The lines so far, one per clicked pair of points after the first.
    void clicks(std::initializer_list<std::pair<double, double>> points)
    {
        for (const auto& [px, py] : points) s.click(px, py);
        s.run();
    }
};

TEST_F(UndoOfClicks, ClickedLinesUndoAndRedoOneByOne)
{
    const std::string empty = s.dump();
    clicks({{100, 100}, {300, 100}});
    const std::string one = s.dump();
    clicks({{300, 300}});
    const std::string two = s.dump();
    clicks({{100, 300}});
    const std::string three = s.dump();
    ASSERT_NE(one, empty);
    ASSERT_NE(two, one);
    ASSERT_NE(three, two);
    s.right_click(600, 400);  // the lines end
    s.run();
    EXPECT_EQ(s.dump(), three);

    s.command("J203_").run();
    EXPECT_EQ(s.dump(), two);
    s.command("J203_").run();
    EXPECT_EQ(s.dump(), one);
    s.command("J204_").run();
    EXPECT_EQ(s.dump(), two);
    s.command("J204_").run();
    EXPECT_EQ(s.dump(), three);
    s.command("J203_").run();
    s.command("J203_").run();
    s.command("J203_").run();
    EXPECT_EQ(s.dump(), empty);
    sounds = 0;
    s.command("J203_").run();
    EXPECT_EQ(sounds, 1);  // nothing older
    EXPECT_EQ(s.dump(), empty);
    s.command("J204_").run();
    EXPECT_EQ(s.dump(), one);
    // A line clicked after the undo: a new branch, redo has nothing.
    s.right_click(600, 400);
    s.run();
    clicks({{500, 100}, {500, 300}});
    const std::string branch = s.dump();
    EXPECT_NE(branch, two);
    sounds = 0;
    s.command("J204_").run();
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(s.dump(), branch);
    s.command("J203_").run();
    EXPECT_EQ(s.dump(), one);
}

// A built-in command that takes no checkpoint of its own (J11, erase by
// pick): the runner's checkpoint before it makes its erase undo, and the
// clicked line before it is a step of its own.
TEST_F(UndoOfClicks, ACommandsResultUndoesThoughItTakesNoCheckpointItself)
{
    commands_register_builtin_handlers();
    clicks({{100, 100}, {300, 100}});
    s.right_click(600, 400);
    s.run();
    clicks({{100, 200}, {300, 200}});
    s.right_click(600, 400);
    s.run();
    const std::string two = s.dump();
    // J11: a click on the first line erases it, Escape ends and keeps it.
    s.click(200, 100).escape();
    s.run_request("C11");
    const std::string erased = s.dump();
    ASSERT_NE(erased, two);
    s.command("J203_").run();
    EXPECT_EQ(s.dump(), two);
    s.command("J204_").run();
    EXPECT_EQ(s.dump(), erased);
}

}  // namespace
}  // namespace undo_test
