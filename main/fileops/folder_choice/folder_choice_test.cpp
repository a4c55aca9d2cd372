/*
 * Runs the dialog chooser and the panel of remembered folders against a scripted host and checks
 * both the returned folder and what lands in the settings file. The dialog is replaced by a
 * function in the host table, while panel clicks and typed texts are queued before the call,
 * because the panel runs its own input loop until it is left. The order of the queued clicks is
 * therefore part of each test. Results are read back through the same settings file that the code
 * under test writes.
 */
#include <string>

#include "main/fileops/folder_choice/folder_choice.h"
#include "main/fileops/open_save/open_save_test_support.h"
#include "main/host/settings/settings_services.h"
#include "main/host/table/xval_fields.h"
#include "platform/system/edit_box.h"

namespace files_test {
namespace {

// Names C37 as the running command with its own settings file, so null file and section arguments
// lead there.
class FolderChoice : public FilesSession {
protected:
    void SetUp() override
    {
        FilesSession::SetUp();
        ini = stored("C37.INI");
        xval_set_text(x->ini_path, ini);
        xval_set_text(x->command_name, "C37");
        platform::set_edit_box_backend(&boxes);
    }
    void TearDown() override
    {
        // The scripted boxes are a member of this fixture, so the backend must be detached before
        // they are destroyed.
        platform::set_edit_box_backend(nullptr);
        FilesSession::TearDown();
    }
    // An absent key reads as "(none)", which sets it apart from a key stored with an empty value.
    std::string setting(const char* key)
    {
        char buffer[512] = {};
        host_get_profile_string("C37", key, "(none)", buffer, sizeof buffer, ini.c_str());
        return buffer;
    }
    // The memories panel placed with its top-left corner at (100, 50).
    char* memories(char* folder) { return folder_memories_panel(folder, 100, 50, nullptr, nullptr); }
    // Cells are counted from (102, 52), two units inside the panel's corner at (100, 50).
    void memory_click(int row, int column, bool right = false) { click_cell(102, 52, row, column, right); }

    std::string ini;
    platform::ScriptedEditBoxes boxes;
};

TEST_F(FolderChoice, CancelledDialogKeepsTheFolderAndRecordsThePlaceholder)
{
    // The table entry is a plain function pointer, so the lambda cannot capture; static variables
    // carry what it saw back to the test.
    static std::string seen_file, seen_title;
    host_xproc()->file_run_select_dialog = [] {
        Xval* xv = host_xval();
        seen_file = xv->sel_file;
        seen_title = platform::cp932_to_utf8(xv->sel_title);
        EXPECT_EQ(xv->sel_use_ini, 0);
        EXPECT_EQ(xv->sel_mode, 1);
        xv->sel_result = 2;
        return 2;
    };
    xval_set_text(x->sel_folder, "Z:\\work\\");
    xval_set_text(x->sel_ext, ".GYW");
    EXPECT_EQ(file_manager_choose_folder(), 0);
    EXPECT_EQ(seen_file, "xxxxxxxx");
    EXPECT_EQ(seen_title, "ファイル管理");
    EXPECT_EQ(setting("SEL_F_STRING"), "xxxxxxxx");
    EXPECT_EQ(setting("SEL_D_STRING"), "Z:\\work\\");
    EXPECT_EQ(setting("SEL_EX_STRING"), ".GYW");
    EXPECT_EQ(xval_text(x->sel_folder), "Z:\\work\\");
}

TEST_F(FolderChoice, ChosenFileGivesItsFolder)
{
    host_xproc()->file_run_select_dialog = [] {
        Xval* xv = host_xval();
        xval_set_text(xv->sel_folder, "Z:\\plans\\");
        xval_set_text(xv->sel_file, "house");
        xval_set_text(xv->sel_ext, ".gyp");
        xv->sel_result = 1;
        return 1;
    };
    EXPECT_EQ(file_manager_choose_folder(), 1);
    EXPECT_EQ(setting("SEL_D_STRING"), "Z:\\plans\\");
    EXPECT_EQ(setting("SEL_F_STRING"), "house");

    // The simultaneous-write folder button takes it.
    x->dual_save_path_00 = host_string_assign(x->dual_save_path_00, "Z:\\old\\", nullptr, 0);
    EXPECT_EQ(file_choose_dual_save_folder(), 1);
    EXPECT_EQ(std::string(x->dual_save_path_00), "Z:\\plans\\");
}

TEST_F(FolderChoice, WithoutTheSelectDialogNothingIsChosen)
{
    x->dual_save_path_00 = host_string_assign(x->dual_save_path_00, "Z:\\old\\", nullptr, 0);
    // The call returns 1 although no folder was picked, so only the unchanged text shows that
    // nothing was chosen.
    EXPECT_EQ(file_choose_dual_save_folder(), 1);
    EXPECT_EQ(std::string(x->dual_save_path_00), "Z:\\old\\");
}

TEST_F(FolderChoice, StoredFolderIsChosenByALeftClickAfterTheArrow)
{
    // "<=" on row 5, "登録" confirmed, then a left click outside.
    memory_click(5, 24);
    // This click answers the confirmation of "<="; the next one lies outside the panel and ends it
    // with the left button.
    s.click(10, 10);
    s.click(600, 450);
    char* folder = host_string_assign(nullptr, "Z:\\site\\", nullptr, 0);
    folder = memories(folder);
    EXPECT_EQ(std::string(folder), "Z:\\site\\");
    EXPECT_EQ(setting("mem_num"), "5");
    EXPECT_EQ(setting("mem_char[5]"), "Z:\\site\\");

    // Another folder, the memory chosen by its radio button.
    memory_click(5, 0);
    s.click(600, 450);
    folder = host_string_assign(folder, "Z:\\other\\", nullptr, 0);
    // The passed folder is given up for memory 5, stored by the first run. The panel takes over
    // the old string, so its result replaces the pointer.
    folder = memories(folder);
    EXPECT_EQ(std::string(folder), "Z:\\site\\");
    host_string_free(folder);
}

TEST_F(FolderChoice, RightClickKeepsTheFolderButKeepsEditedMemories)
{
    // Starts from 40, beyond the twelve memories, to show that the panel still opens and works.
    host_write_profile_string("C37", "mem_num", "40", ini.c_str());  // out of range: the first
    boxes.queue("Z:\\typed\\");
    memory_click(3, 10);  // the field of row 3
    memory_click(7, 24);  // "<=" on row 7 ...
    s.right_click(10, 10);  // ... refused at "登録"
    s.right_click(600, 450);
    char* folder = memories(host_string_assign(nullptr, "Z:\\here\\", nullptr, 0));
    EXPECT_EQ(std::string(folder), "Z:\\here\\");
    EXPECT_EQ(setting("mem_char[3]"), "Z:\\typed\\");
    // The refused "<=" leaves memory 7 empty, yet its row stays selected and is stored as mem_num.
    EXPECT_EQ(setting("mem_char[7]"), "");
    EXPECT_EQ(setting("mem_num"), "7");
    host_string_free(folder);
}

}  // namespace
}  // namespace files_test
