// The undo ring in a scripted session: checkpoints after changes, undo and
// redo through the built-in commands, the ring's ends and wrap, the pending
// generation after a reset, failed snapshots and snapshots that cannot be
// read back.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "main/drawlib/store/file_identity.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/fileops/undo/undo_test_support.h"
#include "main/shell/input/command_loop.h"
#include "main/host/state/host_texts.h"
#include "main/host/view/view_services.h"

namespace undo_test {
namespace {

using UndoRing = UndoSession;

TEST_F(UndoRing, FileNamesCarryTheRunNumberAndFourDigits)
{
    const std::string run = std::to_string(command_loop_undo_run_number());
    const std::string base = std::string(x->undo_folder) + "UNDO_" + run + "_";
    EXPECT_EQ(std::string(undo_make_file_name(0, ".GYW")), base + "0000.GYW");
    EXPECT_EQ(std::string(undo_make_file_name(12, ".GYW")), base + "0012.GYW");
    EXPECT_EQ(std::string(undo_make_file_name(12345, ".GYW")), base + "2345.GYW");  // the last four
    EXPECT_EQ(std::string(undo_make_file_name(3, ".LAY")), base + "0003.LAY");
    EXPECT_EQ(std::string(undo_make_file_name(3, nullptr)), base + "0003.GYW");
    // The table's slot is the same service.
    ASSERT_NE(host_xproc()->undo_make_file_name, nullptr);
    EXPECT_EQ(std::string(host_xproc()->undo_make_file_name(7, ".GYW")), base + "0007.GYW");
}

TEST_F(UndoRing, FirstCheckpointAfterAResetWritesGenerationZeroThenOne)
{
    // Nothing changed: mode 1 still writes the pending generation.
    EXPECT_EQ(host_xproc()->undo_save_generation(1), 1);
    EXPECT_TRUE(platform::file_exists(snapshot(0)));
    EXPECT_EQ(undo_ring_position().current, 0);
    EXPECT_EQ(z->edit_flag, 0);  // nothing changed: the title gets no "*"
    // Then only after a change, which stays an unsaved change.
    EXPECT_EQ(undo_save_generation(1), 0);
    EXPECT_FALSE(platform::file_exists(snapshot(1)));
    change(1);
    EXPECT_EQ(undo_save_generation(1), 1);
    EXPECT_TRUE(platform::file_exists(snapshot(1)));
    EXPECT_EQ(x->changed_flag, 0);
    EXPECT_EQ(z->edit_flag, 1);
    // Mode 2 writes whatever the changed flag says.
    EXPECT_EQ(undo_save_generation(2), 1);
    EXPECT_TRUE(platform::file_exists(snapshot(2)));
}

TEST_F(UndoRing, TheRunsFirstCheckpointWithoutAResetAlsoGoesToGenerationZero)
{
    // As at start-up: indices 0, nothing pending, nothing written yet.
    undo_ring_forget();
    x->undo_flag = 0;
    // A command's checkpoint before anything changed keeps the drawing
    // unmodified.
    z->edit_flag = 0;
    EXPECT_EQ(undo_save_generation(1), 1);
    EXPECT_EQ(z->edit_flag, 0);
    undo_ring_forget();
    change(1);
    EXPECT_EQ(undo_save_generation(1), 1);
    EXPECT_EQ(undo_ring_position().current, 0);
    EXPECT_TRUE(platform::file_exists(snapshot(0)));
    // So the first command's changes can be undone.
    const std::string one = s.dump();
    change(2);
    EXPECT_EQ(undo_step_back(), 1);
    EXPECT_EQ(s.dump(), one);
}

TEST_F(UndoRing, TwelveCheckpointsInATenRingGiveNineUndosThenTheWarning)
{
    std::vector<std::string> states;  // the drawing at each checkpoint
    for (int i = 0; i < 12; ++i) {
        if (i > 0) change(i);
        states.push_back(s.dump());
        ASSERT_EQ(undo_save_generation(1), 1) << i;
    }
    // The ring wrapped: generations 2..9, 0, 1 hold checkpoints 2..11.
    EXPECT_EQ(undo_ring_position().current, 1);
    EXPECT_EQ(undo_ring_position().newest, 1);
    EXPECT_EQ(undo_ring_position().oldest, 2);
    for (int k = 1; k <= 9; ++k) {
        sounds = 0;
        s.run_builtin(203);
        EXPECT_EQ(sounds, 0) << k;
        EXPECT_EQ(s.dump(), states[11 - k]) << k;
    }
    s.run_builtin(203);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(s.dump(), states[2]);
    // Redo walks back up to the newest and stops there.
    for (int k = 1; k <= 9; ++k) {
        s.run_builtin(204);
        EXPECT_EQ(s.dump(), states[2 + k]) << k;
    }
    sounds = 0;
    s.run_builtin(204);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(s.dump(), states[11]);
}

TEST_F(UndoRing, UndoRecordsUnsavedChangesSoRedoBringsThemBack)
{
    undo_save_generation(1);
    const std::string before = s.dump();
    change(1);  // a change no checkpoint has seen yet
    const std::string edited = s.dump();
    EXPECT_EQ(undo_step_back(), 1);
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(x->changed_flag, 0);
    EXPECT_EQ(undo_step_forward(), 1);
    EXPECT_EQ(s.dump(), edited);
    // A checkpoint after an undo drops the redo path.
    EXPECT_EQ(undo_step_back(), 1);
    change(2);
    undo_save_generation(1);
    sounds = 0;
    EXPECT_EQ(undo_step_forward(), 0);
    EXPECT_EQ(sounds, 1);
}

TEST_F(UndoRing, ShiftTurnsTheToggleIntoRedo)
{
    undo_save_generation(1);
    const std::string first = s.dump();
    change(1);
    undo_save_generation(1);
    const std::string second = s.dump();
    x->shift_held = 0;
    s.run_builtin(111);
    EXPECT_EQ(s.dump(), first);
    x->shift_held = 1;
    s.run_builtin(111);
    EXPECT_EQ(s.dump(), second);
    x->shift_held = 0;
}

TEST_F(UndoRing, NoGenerationsOrSwitchedOffMeansNoUndo)
{
    struct Case {
        int on, generations;
    } cases[] = {{1, 0}, {0, 10}, {1, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generations);
        set_ring(c.on, c.generations);
        change(1);
        EXPECT_EQ(undo_save_generation(1), 0);
        EXPECT_EQ(undo_save_generation(2), 0);
        EXPECT_EQ(undo_save_generation(0), 0);
        sounds = 0;
        s.run_builtin(203);
        s.run_builtin(204);
        EXPECT_EQ(sounds, 2);
        EXPECT_FALSE(platform::file_exists(snapshot(0)));
    }
}

TEST_F(UndoRing, AFailedSnapshotLeavesTheRingAndSaysSoOnce)
{
    undo_save_generation(1);
    change(1);
    undo_save_generation(1);
    const UndoRingPosition before = undo_ring_position();
    // The undo folder goes away.
    xval_set_text(x->undo_folder, platform::to_stored_path(folder + "missing/"));
    const size_t shown = s.install().messages.shown.size();
    for (int i = 2; i < 4; ++i) {
        change(i);
        EXPECT_EQ(undo_save_generation(1), 0);
        EXPECT_EQ(undo_ring_position().current, before.current);
        EXPECT_EQ(undo_ring_position().newest, before.newest);
        EXPECT_EQ(undo_ring_position().oldest, before.oldest);
        EXPECT_EQ(x->changed_flag, 1);  // still to be recorded
    }
    ASSERT_EQ(s.install().messages.shown.size(), shown + 1);
    EXPECT_EQ(s.install().messages.shown.back().caption, host_text("アンドゥファイル"));
    // Back in place, the next checkpoint advances and a later failure is
    // told again.
    xval_set_text(x->undo_folder, platform::to_stored_path(folder));
    EXPECT_EQ(undo_save_generation(1), 1);
    EXPECT_EQ(undo_ring_position().current, before.current + 1);
    xval_set_text(x->undo_folder, platform::to_stored_path(folder + "missing/"));
    change(9);
    EXPECT_EQ(undo_save_generation(1), 0);
    EXPECT_EQ(s.install().messages.shown.size(), shown + 2);
}

TEST_F(UndoRing, ASnapshotThatIsGoneOrNotOursLeavesTheDrawingAsItWas)
{
    struct Case {
        const char* what;
        void (*spoil)(const std::string& path);
    } cases[] = {
        {"deleted", [](const std::string& p) { std::remove(p.c_str()); }},
        {"replaced", [](const std::string& p) {
             std::string bytes;
             ASSERT_TRUE(platform::read_file(p, bytes));
             std::remove(p.c_str());
             platform::test::write_text(p, bytes);  // the same bytes in another file
         }},
        {"damaged in place", [](const std::string& p) {
             FILE* f = std::fopen(p.c_str(), "r+b");
             ASSERT_NE(f, nullptr);
             std::fputs("garbage that is no drawing header", f);
             std::fclose(f);
         }},
    };
    int line = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_ring(1, 10);
        for (int i = 0; i < 3; ++i) {
            change(++line);
            undo_save_generation(1);
        }
        const std::string now = s.dump();
        const UndoRingPosition before = undo_ring_position();
        ASSERT_EQ(before.current, 2);
        c.spoil(snapshot(1));
        sounds = 0;
        EXPECT_EQ(undo_step_back(), 0);
        EXPECT_EQ(sounds, 1);
        EXPECT_EQ(s.dump(), now);
        EXPECT_EQ(undo_ring_position().current, 2);
    }
}

TEST_F(UndoRing, UndoKeepsTheViewWindowAndTheDrawingsFileName)
{
    xtov_set_open_file(z, "Z:\\home\\plan.gyw", nullptr, nullptr, nullptr, nullptr);
    undo_save_generation(1);
    change(1);
    undo_save_generation(1);
    host_set_view_window(z, 1000, 2000, 1639, 2479, 0);
    Xproc* t = host_xproc();
    const double left = t->screen_to_world_x(0), top = t->screen_to_world_y(0);
    const double right = t->screen_to_world_x(640), bottom = t->screen_to_world_y(480);
    ASSERT_EQ(undo_step_back(), 1);
    EXPECT_NEAR(t->screen_to_world_x(0), left, 1.0);
    EXPECT_NEAR(t->screen_to_world_y(0), top, 1.0);
    EXPECT_NEAR(t->screen_to_world_x(640), right, 1.0);
    EXPECT_NEAR(t->screen_to_world_y(480), bottom, 1.0);
    EXPECT_STREQ(z->file_path, "Z:\\home\\plan.gyw");
    EXPECT_STREQ(z->file_name, "plan");
    EXPECT_EQ(z->edit_flag, 1);
}

// While the open service of the table is there, snapshots are read back
// through it, silently: start index 0, jump mode -1.  They are always
// written by the ring itself, as files of its own.
struct Calls {
    static inline std::vector<std::string> seen;
};

TEST_F(UndoRing, SnapshotsAreReadThroughTheOpenSlotWhenItIsThere)
{
    Xproc* t = host_xproc();
    Calls::seen.clear();
    t->file_save_drawing = [](ZumenRecord*, const char*, int, double, int) {
        Calls::seen.push_back("save");
        return 0;
    };
    t->file_open_drawing = [](ZumenRecord* zr, const char* path, int start, int jump) {
        Calls::seen.push_back("open " + std::to_string(start) + " " + std::to_string(jump) +
                              " ctr=" + std::to_string(zr->control_text_read));
        return xtov_read(zr, path, start);
    };
    z->control_text_read = 0;
    undo_save_generation(1);
    const std::string first = s.dump();
    change(1);
    undo_save_generation(1);
    ASSERT_EQ(undo_step_back(), 1);
    EXPECT_EQ(s.dump(), first);
    EXPECT_EQ(Calls::seen, (std::vector<std::string>{"open 0 -1 ctr=1"}));
    // A damaged snapshot never reaches the open service.
    FILE* f = std::fopen(snapshot(1).c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fputs("not a drawing", f);
    std::fclose(f);
    Calls::seen.clear();
    EXPECT_EQ(undo_step_forward(), 0);
    EXPECT_TRUE(Calls::seen.empty());
    EXPECT_EQ(s.dump(), first);
}

TEST_F(UndoRing, ASnapshotIsANewPrivateFileNeverWrittenThroughALink)
{
    const std::string victim = s.install().scratch / "victim.gyw";
    platform::test::write_text(victim, "precious");
    ASSERT_EQ(::symlink(victim.c_str(), snapshot(0).c_str()), 0);
    const std::string dangling = s.install().scratch / "nowhere/x.gyw";
    ASSERT_EQ(::symlink(dangling.c_str(), snapshot(1).c_str()), 0);
    undo_save_generation(1);
    change(1);
    undo_save_generation(1);
    EXPECT_EQ(platform::test::read_text(victim), "precious");
    EXPECT_FALSE(platform::file_exists(dangling));
    for (int g = 0; g < 2; ++g) {
        struct stat st{};
        ASSERT_EQ(::lstat(snapshot(g).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << g;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << g;
    }
    // A folder at the name: the snapshot fails and the ring stays.
    platform::test::make_dir(snapshot(2));
    change(2);
    EXPECT_EQ(undo_save_generation(1), 0);
    EXPECT_EQ(undo_ring_position().current, 1);
    EXPECT_TRUE(platform::is_directory(snapshot(2)));
}

}  // namespace
}  // namespace undo_test
