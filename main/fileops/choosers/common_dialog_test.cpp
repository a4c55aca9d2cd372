// The file choosers through the recording dialog: where they start (a drive
// root keeps its backslash, the floppy drives open the home folder), the
// required extension of single and multiple selections, the remembered
// paths, and the host-state fields of the file selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/base/host_strings.h"
#include "main/fileops/choosers/chooser_start.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/fileops/undo/undo_install.h"
#include "main/host/settings/settings_services.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/pointing/pointing_test_support.h"
#include "platform/files/user_folders.h"
#include "platform/files/win_paths.h"
#include "platform/system/file_dialog.h"

namespace {

// Each row gives a start path, then the expected folder and name box. Missing name and extension
// are filled separately: "plan" gives "plan.xxx" and ".gyw" gives "xxxx.gyw".
TEST(ChooserStart, FolderAndNameBoxFromTheStartPath)
{
    struct Case {
        const char* start;
        const char* folder;
        const char* name;
    } cases[] = {
        {"Z:\\home\\a\\plan.gyw", "Z:\\home\\a", "plan.gyw"},
        {"Z:\\home\\a\\", "Z:\\home\\a", "xxxx.xxx"},
        {"C:\\", "C:\\", "xxxx.xxx"},  // a drive root keeps its backslash
        {"Z:\\x.gmn", "Z:\\", "x.gmn"},
        {"Z:\\home\\a\\plan", "Z:\\home\\a", "plan.xxx"},
        {"Z:\\home\\a\\.gyw", "Z:\\home\\a", "xxxx.gyw"},
        {"", "Z:\\cmd\\dir", "xxxx.xxx"},          // the command's folder
        {"plan.gyw", "Z:\\cmd\\dir", "xxxx.xxx"},  // relative: the command's folder
        {"\\\\server\\share\\a.gyw", "\\\\server\\share", "a.gyw"},
    };
    for (const Case& c : cases) {
        // The command folder ends in a backslash and so splits into a folder without a name. That
        // is why the empty and the relative start both expect "xxxx.xxx".
        const ChooserStart s = chooser_start(c.start, "Z:\\cmd\\dir\\");
        EXPECT_EQ(s.folder, c.folder) << c.start;
        EXPECT_EQ(s.name, c.name) << c.start;
    }
    // With an empty command folder the POSIX folder can only come from the start path itself.
    EXPECT_EQ(chooser_start("Z:\\", "").posix, "/");
    EXPECT_EQ(chooser_start("Z:\\tmp\\", "").posix, "/tmp");
    // Covers both drive letters, a small letter, and a path with folder and file, which are
    // ignored in favour of the home folder.
    for (const char* floppy : {"A:\\", "B:\\data\\x.gyw", "a:\\"})
        EXPECT_EQ(chooser_start(floppy, "").posix, platform::home_folder()) << floppy;
}

// Fixture with a recording dialog in place of the real one, a scratch folder, and a settings file
// for the command "CMD". Each test queues the dialog's answer before it calls a chooser.
class Choosers : public pointing_test::PointingSession {
protected:
    void SetUp() override
    {
        // The install comes before the table is filled; the tests below call the choosers through
        // slots that must not be null.
        files_undo_install();
        host_fill_callback_table(host_xproc());
        PointingSession::SetUp();
        platform::set_file_dialog_backend(&dialog);
        // File names are appended to dir directly, so it has to end in a separator.
        dir = s.install().scratch.path();
        // The settings functions and the host state get the stored form, while the dialog's
        // answers are queued as POSIX paths.
        ini = platform::to_stored_path(dir + "CMD.INI");
        xval_set_text(x->ini_path, ini);
        xval_set_text(x->command_name, "CMD");
        xval_set_text(x->dll_folder, platform::to_stored_path(dir));
    }
    void TearDown() override
    {
        // The backend points to a member of this fixture and must be unset before the fixture is
        // destroyed.
        platform::set_file_dialog_backend(nullptr);
        // Takes the slot filler out again so that it does not stay registered for later tests.
        host_remove_table_filler(files_undo_fill_slots);
        PointingSession::TearDown();
    }
    std::string setting(const char* key)
    {
        char buffer[512];
        host_ini_read_string(key, buffer, sizeof buffer, ini.c_str(), "CMD", "<none>");
        return buffer;
    }
    std::vector<std::string> selected() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < x->sel_file_count; ++i) out.push_back(x->sel_file_list[i]);
        return out;
    }
    platform::RecordingFileDialog dialog;
    std::string dir, ini;
};

TEST_F(Choosers, CommonDialogStartsInTheStartFolderWithModeAndFilter)
{
    // Goes through the table slot, the way plug-ins reach the dialog, so the slot's wiring is
    // tested too.
    Xproc* t = host_xproc();
    ASSERT_NE(t->file_show_common_dialog, nullptr);
    struct Case {
        int mode;
        // Mode 0 stands for the values without a meaning of their own, which open a single file.
        platform::FileDialogMode expected;
    } cases[] = {{1, platform::FileDialogMode::Open},
                 {2, platform::FileDialogMode::Save},
                 {11, platform::FileDialogMode::OpenMultiple},
                 {0, platform::FileDialogMode::Open}};
    for (const Case& c : cases) {
        dialog.queue_cancel();
        char* old = host_string_assign(nullptr, "old", nullptr, 0);
        // The empty filter is replaced by the one for all files. The required ".gyw" reaches the
        // request as default extension but leaves the placeholder name "xxxx.xxx" alone.
        EXPECT_EQ(t->file_show_common_dialog(old, c.mode, "T", "Z:\\", "", ".gyw", nullptr, nullptr, nullptr,
                                             nullptr),
                  nullptr);  // cancelled: no result, the old one freed
        // Fetched after each call, so it is the request of this round.
        const platform::FileDialogRequest& r = dialog.shown.back();
        EXPECT_EQ(r.mode, c.expected);
        EXPECT_EQ(r.folder, "/");
        EXPECT_EQ(r.name, "xxxx.xxx");
        EXPECT_EQ(r.filter, "ALL|*.*||");
        EXPECT_EQ(r.default_extension, ".gyw");
        EXPECT_EQ(r.title, "T");
    }
}

TEST_F(Choosers, MultipleSelectionKeepsOnlyTheRequiredExtension)
{
    // The first file has the wrong extension, so the result must be the first accepted one, not
    // the first chosen. "c.gmn" shows that letter case does not count.
    dialog.queue_choice({dir + "b.txt", dir + "a.GMN", dir + "c.gmn"});
    char* result = file_show_common_dialog(nullptr, 11, "T", "", "GMN|*.gmn||", ".GMN", nullptr, nullptr,
                                           nullptr, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(result), platform::to_stored_path(dir + "a.GMN"));
    EXPECT_EQ(selected(), (std::vector<std::string>{platform::to_stored_path(dir + "a.GMN"),
                                                    platform::to_stored_path(dir + "c.gmn")}));
    // None of them: no result and an empty list.
    dialog.queue_choice({dir + "b.txt", dir + "d.gyw"});
    // The previous result is handed in as the old string and freed by the call, so it must not be
    // freed here again. The count of 0 also shows that the two files of the first run are gone.
    result = file_show_common_dialog(result, 11, "T", "", "", ".GMN", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(x->sel_file_count, 0);
    // One file of another extension is refused too; without a required
    // extension any file is taken.
    dialog.queue_choice({dir + "b.txt"});
    // A single choice goes through its own branch of the dialog code, so its refusal is checked
    // separately.
    EXPECT_EQ(file_show_common_dialog(nullptr, 1, "T", "", "", ".GMN", nullptr, nullptr, nullptr, nullptr), nullptr);
    dialog.queue_choice({dir + "b.txt"});
    result = file_show_common_dialog(nullptr, 1, "T", "", "", "", nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(result), platform::to_stored_path(dir + "b.txt"));
    host_string_free(result);
}

TEST_F(Choosers, RememberedPathIsReadAndWrittenBackUnderItsKey)
{
    const std::string other = platform::to_stored_path(dir + "sub\\");
    // The key holds a full file path, so both the folder and the name box can be checked against
    // it.
    host_ini_write_string("LAST", (platform::to_stored_path(dir) + "plan.gyw").c_str(), ini.c_str(), "CMD");
    dialog.queue_choice({dir + "next.gyw"});
    // The start path argument must lose to the key, and the default "Z:\" is not used because the
    // key exists.
    char* result = file_show_common_dialog(nullptr, 1, "T", "Z:\\ignored\\", "", "", "LAST", ini.c_str(), "CMD",
                                           "Z:\\");
    ASSERT_NE(result, nullptr);
    std::string expected_folder = dir;
    // chooser_start removes the closing backslash of a folder that is not a drive root, so the
    // expected POSIX folder has no closing slash either.
    expected_folder.pop_back();
    EXPECT_EQ(dialog.shown.back().folder, expected_folder);  // from the key, without the slash
    EXPECT_EQ(dialog.shown.back().name, "plan.gyw");
    EXPECT_EQ(setting("LAST"), platform::to_stored_path(dir + "next.gyw"));
    // Cancelled: the key keeps its path.
    dialog.queue_cancel();
    // Without a choice the old result is freed and null comes back, but nothing is written to the
    // settings.
    result = file_show_common_dialog(result, 1, "T", "", "", "", "LAST", ini.c_str(), "CMD", "Z:\\");
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(setting("LAST"), platform::to_stored_path(dir + "next.gyw"));
    (void)other;
}

TEST_F(Choosers, SelectDialogFillsTheFieldsAndTheKeys)
{
    Xproc* t = host_xproc();
    ASSERT_NE(t->file_run_select_dialog, nullptr);
    // The three keys supply folder, name and extension separately; the name box joins the last two
    // to "start.gyw".
    host_ini_write_string("SEL_D_STRING", platform::to_stored_path(dir).c_str(), ini.c_str(), "CMD");
    host_ini_write_string("SEL_F_STRING", "start", ini.c_str(), "CMD");
    host_ini_write_string("SEL_EX_STRING", ".gyw", ini.c_str(), "CMD");
    x->sel_use_ini = 1;
    x->sel_mode = 2;
    xval_set_text(x->sel_title, "T");
    xval_set_text(x->sel_filter, "GYW|*.gyw||");
    // The chosen ".gyp" differs from the ".gyw" of the start and the filter and is still accepted,
    // so neither acts as a required extension.
    dialog.queue_choice({dir + "plan.gyp"});
    EXPECT_EQ(t->file_run_select_dialog(), 0);
    const platform::FileDialogRequest& r = dialog.shown.back();
    EXPECT_EQ(r.name, "start.gyw");
    EXPECT_EQ(r.mode, platform::FileDialogMode::Save);
    EXPECT_EQ(r.filter, "GYW|*.gyw||");
    EXPECT_EQ(x->sel_result, 1);
    // Unlike the folder in the dialog request, the one in the field keeps its closing backslash.
    EXPECT_EQ(std::string(x->sel_folder), platform::to_stored_path(dir));
    EXPECT_STREQ(x->sel_file, "plan");
    EXPECT_STREQ(x->sel_ext, ".gyp");
    EXPECT_EQ(setting("SEL_D_STRING"), platform::to_stored_path(dir));
    EXPECT_EQ(setting("SEL_F_STRING"), "plan");
    EXPECT_EQ(setting("SEL_EX_STRING"), ".gyp");
    // Filter and mode serve one run only, so a caller has to set them again before the next.
    EXPECT_STREQ(x->sel_filter, "");
    EXPECT_EQ(x->sel_mode, 0);
    // Cancelled: result 2, fields and keys as they were.
    x->sel_use_ini = 0;
    // Ends without a choice, so "plan" from the first run must still be in the field and in the
    // key.
    dialog.queue_cancel();
    t->file_run_select_dialog();
    EXPECT_EQ(x->sel_result, 2);
    EXPECT_STREQ(x->sel_file, "plan");
    EXPECT_EQ(setting("SEL_F_STRING"), "plan");
}

TEST_F(Choosers, AFolderChooserKeepsItsPlaceholderName)
{
    // The placeholder names no file; the dialog's open mode accepts it.
    x->sel_use_ini = 0;
    xval_set_text(x->sel_folder, platform::to_stored_path(dir));
    xval_set_text(x->sel_file, "xxxxxxxx");
    // With no extension the name box shows ".xxx" after the name, while the field and the key keep
    // the bare placeholder.
    xval_set_text(x->sel_ext, "");
    x->sel_mode = 1;
    // The answer lies in a subfolder, so the check of sel_folder below proves that the folder
    // comes from the choice and not from the start.
    dialog.queue_choice({dir + "sub/xxxxxxxx"});
    file_run_select_dialog();
    EXPECT_EQ(dialog.shown.back().name, "xxxxxxxx.xxx");
    EXPECT_EQ(dialog.shown.back().mode, platform::FileDialogMode::Open);
    EXPECT_EQ(x->sel_result, 1);
    EXPECT_EQ(std::string(x->sel_folder), platform::to_stored_path(dir + "sub/"));
    // The key is written although sel_use_ini is 0, so that switch governs only where the start
    // values come from.
    EXPECT_EQ(setting("SEL_F_STRING"), "xxxxxxxx");
    dialog.queue_cancel();
    file_run_select_dialog();
    EXPECT_EQ(x->sel_result, 2);
    EXPECT_EQ(setting("SEL_F_STRING"), "xxxxxxxx");
    EXPECT_STREQ(x->sel_file, "xxxxxxxx");
}

}  // namespace
