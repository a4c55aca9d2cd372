#include <string>
#include <vector>

#include "main/fileops/exit/confirm_save.h"
#include "main/fileops/exit/new_drawing.h"
#include "main/fileops/open_save/open_save_test_support.h"
#include "main/host/table/xval_fields.h"
#include "platform/files/win_paths.h"
#include "platform/system/edit_box.h"
#include "platform/system/file_dialog.h"
#include "platform/text/cp932.h"

namespace files_test {
namespace {

// The new-drawing panel: 3 rows of 20 columns in the view's middle.
constexpr int kNewLeft = (640 - 20 * 12) / 2 + 2, kNewTop = (480 - 3 * 24) / 2 + 2;
// The save panel: 13 rows of 40 columns.
constexpr int kExitLeft = (640 - 40 * 12) / 2 + 2, kExitTop = (480 - 13 * 24) / 2 + 2;

class NewDrawingAndExit : public FilesSession {
protected:
    void SetUp() override
    {
        FilesSession::SetUp();
        platform::set_edit_box_backend(&boxes);
        dialogs().clear();
        dialog_answer() = "";
        platform::set_file_dialog_backend(&dialog);
        xtov_set_line(z, nullptr, 0, 0, 0, 0, 90, 0, 1, 1, 1, 1);
        xtov_set_open_file(z, stored("plan.gyw").c_str(), nullptr, nullptr, nullptr, nullptr);
        x->LOAD_ON_EXEC = 0;
    }
    void TearDown() override
    {
        platform::set_file_dialog_backend(nullptr);
        platform::set_edit_box_backend(nullptr);
        FilesSession::TearDown();
    }
    static std::vector<std::string>& dialogs()
    {
        static std::vector<std::string> d;
        return d;
    }
    static std::string& dialog_answer()
    {
        static std::string a;
        return a;
    }
    // The save dialog: records the stored path it starts at and answers
    // with dialog_answer() (empty: cancelled).
    struct AnswerDialog : platform::FileDialogBackend {
        bool show(const platform::FileDialogRequest& request, std::vector<std::string>& chosen) override
        {
            dialogs().push_back(platform::to_stored_path(request.folder + platform::cp932_to_utf8(request.name)));
            if (dialog_answer().empty()) return false;
            chosen = {platform::to_posix_path(dialog_answer())};
            return true;
        }
    } dialog;
    void exit_click(int row, int column) { click_cell(kExitLeft, kExitTop, row, column); }

    platform::ScriptedEditBoxes boxes;
};

TEST_F(NewDrawingAndExit, NewDrawingWithoutChangesAsksNothing)
{
    EXPECT_EQ(cmd_new_drawing(), 1);
    EXPECT_EQ(s.dump(), "");
    EXPECT_EQ(undo_resets(), 1);
    EXPECT_EQ(x->panel_active, 0);
}

TEST_F(NewDrawingAndExit, NewDrawingPanelCancelsOrGoesOn)
{
    z->edit_flag = 1;
    const std::string drawn = s.dump();
    // "ｷｬﾝｾﾙ" keeps the drawing; so does a right click outside the panel.
    click_cell(kNewLeft, kNewTop, 1, 14);
    EXPECT_EQ(cmd_new_drawing(), 0);
    s.right_click(20, 20);
    EXPECT_EQ(cmd_new_drawing(), 0);
    EXPECT_EQ(s.dump(), drawn);
    EXPECT_EQ(sounds, 0);
    // A left click outside is refused with the warning sound; "ＯＫ" goes on.
    s.click(20, 20);
    click_cell(kNewLeft, kNewTop, 2, 5);  // not a button: the notice sound
    click_cell(kNewLeft, kNewTop, 1, 4);
    EXPECT_EQ(cmd_new_drawing(), 1);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(s.dump(), "");
    EXPECT_EQ(z->edit_flag, 0);
    EXPECT_EQ(x->changed_flag, 0);
    EXPECT_EQ(undo_resets(), 1);
}

TEST_F(NewDrawingAndExit, NoSavePanelWithoutChanges)
{
    EXPECT_EQ(file_confirm_save(), 1);
    EXPECT_EQ(x->panel_active, 0);
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(NewDrawingAndExit, SavePanelCancelStaysAndEndLeavesWithoutSaving)
{
    x->changed_flag = 1;
    exit_click(1, 15);  // キャンセル
    EXPECT_EQ(file_confirm_save(), 0);
    s.right_click(20, 20);
    EXPECT_EQ(file_confirm_save(), 0);
    s.click(20, 20);    // outside: the warning sound, the panel stays
    exit_click(2, 5);   // 終　了 (its lower row)
    EXPECT_EQ(file_confirm_save(), 1);
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_FALSE(exists("plan.gyw"));
}

TEST_F(NewDrawingAndExit, EditedCommentMakesEndSave)
{
    x->changed_flag = 1;
    boxes.queue("north wing");
    exit_click(6, 10);  // the comment field
    exit_click(1, 5);   // 終　了
    dialog_answer() = stored("saved.gyw");
    EXPECT_EQ(file_confirm_save(), 1);
    EXPECT_EQ(dialogs(), std::vector<std::string>{stored("plan.gyw")});
    EXPECT_EQ(xval_text(z->drawing_comment), "north wing");
    EXPECT_EQ(file_dump("saved.gyw"), line_dump(90));
    EXPECT_EQ(x->changed_flag, 0);

    // A cancelled dialog stays in the program with the warning sound.
    x->changed_flag = 1;
    dialog_answer() = "";
    exit_click(1, 30);  // 登録終了
    EXPECT_EQ(file_confirm_save(), 0);
    EXPECT_EQ(sounds, 1);
}

TEST_F(NewDrawingAndExit, StartFileControlsFollowTheStartUpMode)
{
    x->changed_flag = 1;
    x->start_file_name2 = host_string_assign(x->start_file_name2, "old.gyw", nullptr, 0);
    exit_click(9, 36);  // 現図 while the mode is "しない": greyed, nothing happens
    exit_click(8, 28);  // 指定ﾌｧｲﾙ
    exit_click(9, 36);  // 現図: the current drawing becomes the start file
    exit_click(1, 15);
    EXPECT_EQ(file_confirm_save(), 0);
    EXPECT_EQ(x->LOAD_ON_EXEC, 2);
    EXPECT_EQ(std::string(x->start_file_name2), stored("plan.gyw"));

    x->start_file_name2 = host_string_assign(x->start_file_name2, "old.gyw", nullptr, 0);
    exit_click(8, 35);  // しない
    exit_click(9, 36);
    exit_click(1, 15);
    EXPECT_EQ(file_confirm_save(), 0);
    EXPECT_EQ(x->LOAD_ON_EXEC, 0);
    EXPECT_EQ(std::string(x->start_file_name2), "old.gyw");
}

// The panel's path fields show the paths as they are on this system; what
// the user types there as such a path is kept in the stored form.
TEST_F(NewDrawingAndExit, PathFieldsShowThePathsOfThisSystem)
{
    x->changed_flag = 1;
    x->LOAD_ON_EXEC = 2;
    x->start_file_name2 = host_string_assign(x->start_file_name2, stored("old.gyw").c_str(), nullptr, 0);
    x->dual_save_path_00 = host_string_assign(x->dual_save_path_00, stored("copies/").c_str(), nullptr, 0);
    boxes.queue(posix("plan.gyw"));
    boxes.queue(posix("next.gyw"));
    boxes.queue(posix("copies/"));
    exit_click(4, 5);    // the file name
    exit_click(9, 5);    // the start file
    exit_click(11, 15);  // the folder of the simultaneous copy
    exit_click(1, 15);   // キャンセル
    EXPECT_EQ(file_confirm_save(), 0);
    ASSERT_EQ(boxes.made.size(), 3u);
    EXPECT_EQ(boxes.made[0].initial_text, posix("plan.gyw"));
    EXPECT_EQ(boxes.made[1].initial_text, posix("old.gyw"));
    EXPECT_EQ(boxes.made[2].initial_text, posix("copies/"));
    for (const auto& made : boxes.made) EXPECT_EQ(made.initial_text.find("Z:"), std::string::npos);
    EXPECT_EQ(std::string(x->start_file_name2), stored("next.gyw"));
    EXPECT_EQ(std::string(x->dual_save_path_00), stored("copies/"));
}

TEST_F(NewDrawingAndExit, ClassroomModeOpensNothingAtStart)
{
    host_neighbours().is_classroom_mode = [] { return 1; };
    x->changed_flag = 1;
    x->LOAD_ON_EXEC = 2;
    exit_click(8, 20);  // 最後のﾌｧｲﾙ, greyed
    exit_click(1, 15);
    EXPECT_EQ(file_confirm_save(), 0);
    EXPECT_EQ(x->LOAD_ON_EXEC, 0);
}

}  // namespace
}  // namespace files_test
