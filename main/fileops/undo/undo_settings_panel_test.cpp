// The undo settings command in a scripted session: its panel at the
// pointer (12 x 24 pixel cells, top left at (102, 52)), the folder chosen
// through the recording file dialog, applying and discarding, the days
// step and the deletion of old snapshots with its questions.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "main/fileops/undo/undo_settings_panel.h"
#include "main/fileops/undo/undo_test_support.h"
#include "main/host/state/host_texts.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/panels/panels_test_support.h"
#include "platform/system/edit_box.h"
#include "platform/system/file_dialog.h"
#include "platform/system/message_box.h"

namespace undo_test {
namespace {

class UndoPanel : public panels_test::PanelSession {
protected:
    void SetUp() override
    {
        files_undo_install();
        host_fill_callback_table(host_xproc());
        PanelSession::SetUp();
        platform::set_file_dialog_backend(&dialog);
        old_folder = s.install().scratch / "undo/";
        new_folder = s.install().scratch / "other/";
        platform::test::make_dir(old_folder);
        platform::test::make_dir(new_folder);
        xval_set_text(x->undo_folder, platform::to_stored_path(old_folder));
        host_undo_settings().undo_switch = 1;
        host_undo_settings().undo_depth = 10;
        undo_save_generation(0);
        // Two snapshots of this run, and one of another run.
        undo_save_generation(1);
        xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 10, 1, 1, 1, 1);
        x->changed_flag = 1;
        undo_save_generation(1);
        other_run = old_folder + "UNDO_100002_0000.GYW";
        platform::test::write_text(other_run, "x");
        x->cursor_x = 100;
        x->cursor_y = 50;
    }
    void TearDown() override
    {
        platform::set_file_dialog_backend(nullptr);
        undo_ring_forget();
        host_remove_table_filler(files_undo_fill_slots);
        PanelSession::TearDown();
    }
    // A click on the panel's cell (column, row) as it stands at (102, 52).
    void click_cell(int column, int row, int button = 1)
    {
        const double px = 102 + column * 12 + 6, py = 52 + row * 24 + 12;
        if (button == 1)
            s.click(px, py);
        else
            s.input().click(px, py, button);
    }
    // J112 with the pointer where the panel opens at (102, 52).
    void run_panel()
    {
        x->cursor_x = 100;
        x->cursor_y = 50;
        s.run_builtin(112);
    }
    bool run_file(int generation) const
    {
        return platform::file_exists(old_folder + "UNDO_" + std::to_string(command_loop_undo_run_number()) +
                                     "_000" + std::to_string(generation) + ".GYW");
    }
    std::string cp(const char* utf8) { return host_text(utf8); }

    platform::RecordingFileDialog dialog;
    std::string old_folder, new_folder, other_run;
};

TEST_F(UndoPanel, AChosenFolderIsAppliedByALeftClickOutside)
{
    ASSERT_TRUE(run_file(0));
    ASSERT_TRUE(run_file(1));
    dialog.queue_choice({new_folder + "UNDOxxxx"});  // a name that does not exist
    click_cell(1, 1);                                // "参照"
    s.click(620, 470);                               // outside: apply
    run_panel();
    ASSERT_EQ(dialog.shown.size(), 1u);
    const platform::FileDialogRequest& r = dialog.shown[0];
    EXPECT_EQ(r.title, cp("アンドゥパス"));
    EXPECT_EQ(r.mode, platform::FileDialogMode::Open);
    EXPECT_EQ(r.name, "UNDOxxxx.xxx");
    EXPECT_EQ(r.folder + "/", old_folder);
    EXPECT_EQ(r.filter, cp("TOV(gyp,gyw)|*.gyp;*.gyw|α(gyw)|*.gyw|V2(gyp)|*.gyp|All(*.*)|*.*||"));
    EXPECT_EQ(std::string(x->undo_folder), platform::to_stored_path(new_folder));
    // This run's files in the old folder went; another run's stayed; the
    // ring starts again.
    EXPECT_FALSE(run_file(0));
    EXPECT_FALSE(run_file(1));
    EXPECT_TRUE(platform::file_exists(other_run));
    EXPECT_EQ(x->undo_flag, 1);
    EXPECT_EQ(undo_ring_position().current, 0);
    EXPECT_EQ(undo_save_generation(1), 1);
    EXPECT_TRUE(platform::file_exists(platform::resolve_stored_path(undo_snapshot_path(0))));
    EXPECT_EQ(undo_snapshot_path(0).rfind(platform::to_stored_path(new_folder), 0), 0u);
}

// The folder field shows the folder's POSIX path, as the user knows it
// (not the stored "Z:\..." form, whose backslashes a Japanese face draws
// as yen signs), and a POSIX path typed there is the folder applied.
TEST_F(UndoPanel, TheFolderIsShownAndTypedAsItsPosixPath)
{
    platform::ScriptedEditBoxes boxes;
    platform::set_edit_box_backend(&boxes);
    boxes.queue(new_folder.substr(0, new_folder.size() - 1));  // typed without its closing "/"
    click_cell(10, 1);                                          // the folder field
    s.click(620, 470);                                          // outside: apply
    run_panel();
    platform::set_edit_box_backend(nullptr);
    ASSERT_EQ(boxes.made.size(), 1u);
    EXPECT_EQ(boxes.made[0].initial_text, old_folder);
    EXPECT_EQ(std::string(x->undo_folder), platform::to_stored_path(new_folder));
    EXPECT_EQ(undo_ring_position().current, 0);  // a new folder: the ring starts again
}

TEST_F(UndoPanel, ARightClickOrNoChangeKeepsEverything)
{
    const std::string folder = x->undo_folder;
    dialog.queue_choice({new_folder + "UNDOxxxx"});
    click_cell(1, 1);
    s.right_click(620, 470);
    run_panel();
    EXPECT_EQ(std::string(x->undo_folder), folder);
    EXPECT_TRUE(run_file(0));
    EXPECT_TRUE(run_file(1));
    EXPECT_EQ(undo_ring_position().current, 1);
    // Applied without a change: the ring goes on.
    s.click(620, 470);
    run_panel();
    EXPECT_EQ(std::string(x->undo_folder), folder);
    EXPECT_EQ(x->undo_flag, 0);
    EXPECT_EQ(undo_ring_position().current, 1);
    EXPECT_TRUE(run_file(1));
}

TEST_F(UndoPanel, SwitchingUndoOffDeletesThisRunsFiles)
{
    click_cell(0, 0);  // the check box of the undo switch
    s.click(620, 470);
    run_panel();
    EXPECT_EQ(host_undo_settings().undo_switch, 0);
    EXPECT_FALSE(run_file(0));
    EXPECT_FALSE(run_file(1));
    EXPECT_TRUE(platform::file_exists(other_run));
    EXPECT_EQ(undo_save_generation(1), 0);
}

TEST_F(UndoPanel, DaysStepAndKeepFilesChangeAtOnceEvenWhenDiscarded)
{
    x->undo_file_nokosu_nissuu = 1;
    x->undo_file_nokosu_kazu = 0;
    click_cell(0, 3);     // step: + 1
    click_cell(0, 3);     // + 1
    click_cell(1, 3, 2);  // right: - 1
    click_cell(0, 2);     // keep the files
    s.right_click(620, 470);
    run_panel();
    EXPECT_EQ(x->undo_file_nokosu_nissuu, 2);
    EXPECT_EQ(x->undo_file_nokosu_kazu, 1);
    // The step stops at 1 day.
    for (int i = 0; i < 3; ++i) click_cell(0, 3, 2);
    s.right_click(620, 470);
    run_panel();
    EXPECT_EQ(x->undo_file_nokosu_nissuu, 1);
}

void make_old(const std::string& path)
{
    const timespec times[2] = {{946728000, 0}, {946728000, 0}};  // January 2000
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(UndoPanel, DeleteAsksWithTheCountAndReportsTheFilesDeleted)
{
    platform::RecordingMessageBox& boxes = s.install().messages;
    // Nothing old enough yet.
    click_cell(29, 4);  // "消す"
    s.right_click(620, 470);
    run_panel();
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, cp("対象となるファイルはありません。"));
    EXPECT_EQ(boxes.shown.back().caption, cp("アンドゥファイル"));
    // Two old files: Cancel keeps them, OK deletes them.
    make_old(other_run);
    platform::test::write_text(old_folder + "UNDO_100003_0001.GYW", "x");
    make_old(old_folder + "UNDO_100003_0001.GYW");
    boxes.shown.clear();
    boxes.queue_answer(platform::ID_CANCEL);
    click_cell(29, 4);
    click_cell(29, 4);
    s.right_click(620, 470);
    run_panel();
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_NE(boxes.shown[0].text.find(cp("2個を削除します。")), std::string::npos);
    EXPECT_EQ(boxes.shown[0].text.rfind(old_folder, 0), 0u);  // the folder as the user knows it
    EXPECT_EQ(boxes.shown[0].flags & 0xF, platform::MB_OK_CANCEL);
    EXPECT_EQ(boxes.shown[2].text, cp("全部で2個の\nファイルを削除しました。"));
    EXPECT_FALSE(platform::file_exists(other_run));
    EXPECT_FALSE(platform::file_exists(old_folder + "UNDO_100003_0001.GYW"));
    EXPECT_TRUE(run_file(0));  // today's files stay
}

}  // namespace
}  // namespace undo_test
