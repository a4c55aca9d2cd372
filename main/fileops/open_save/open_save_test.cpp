/*
 * Runs the open and save services on real files in a temporary folder and checks what they leave
 * behind: the drawing's dump, its file name and flags, the bytes on disk and the messages shown. A
 * test usually writes a file, sets the drawing or the switches, calls a service and compares.
 * write_line_drawing empties the current drawing and clears both change flags, so lines and flags
 * that a test needs must be set after it. Clicks are queued before the call that consumes them.
 */
#include <sys/stat.h>

#include <string>

#include "main/fileops/open_save/open_save_test_support.h"
#include "main/files/format/file_errors.h"
#include "main/host/table/xval_fields.h"
#include "platform/files/file_system.h"

namespace files_test {
namespace {

using OpenSave = FilesSession;

TEST_F(OpenSave, BackupFileOpensAsTheDrawingAndLeavesNoStrayFile)
{
    write_line_drawing("plan.gyw", 400);
    // After the rename no "plan.gyw" exists, so the line of length 400 can come only from the
    // backup.
    ASSERT_EQ(::rename(posix("plan.gyw").c_str(), posix("plan.gyw.BAK").c_str()), 0);
    const std::string backup_bytes = platform::test::read_text(posix("plan.gyw.BAK"));

    EXPECT_EQ(file_open_drawing(z, stored("plan.gyw.BAK").c_str(), 0, 0), 1);
    EXPECT_EQ(s.dump(), line_dump(400));
    // The drawing is named after the file the backup was made of, so an
    // overwrite-save replaces that file.
    EXPECT_EQ(xval_text(z->file_path), stored("plan.gyw"));
    // The open reads a private copy of the backup; this listing would show it if it were made
    // beside the user's file, or if the backup were renamed.
    EXPECT_EQ(names_in_folder(), std::vector<std::string>{"plan.gyw.BAK"});
    EXPECT_EQ(platform::test::read_text(posix("plan.gyw.BAK")), backup_bytes);
    EXPECT_EQ(undo_resets(), 1);
}

TEST_F(OpenSave, SavingToABackupNameWritesTheDrawingFile)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 250, 0, 1, 1, 1, 1);
    // The suffix is lower case here and upper case in the backup open above, which covers the
    // comparison without regard to case.
    EXPECT_EQ(file_save_drawing(z, stored("plan.gyw.bak").c_str(), 0, -1.0, 0), 1);
    EXPECT_TRUE(exists("plan.gyw"));
    EXPECT_FALSE(exists("plan.gyw.bak"));
    EXPECT_EQ(xval_text(z->file_path), stored("plan.gyw"));
}

TEST_F(OpenSave, BackupSwitchKeepsThePreviousFileOnlyWhenThereIsOne)
{
    x->back_up_sw = 1;
    // No file yet: nothing to keep, the save goes on.
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 100, 0, 1, 1, 1, 1);
    ASSERT_EQ(file_save_drawing(z, stored("plan.gyw").c_str(), 0, -1.0, 0), 1);
    EXPECT_FALSE(exists("plan.gyw.BAK"));
    const std::string first = bytes("plan.gyw");

    xtov_set_line(z, nullptr, 0, 0, 0, 50, 100, 50, 1, 1, 1, 1);
    // The second save finds a file in its place, so the one-line version moves to the backup while
    // the new file holds both lines.
    ASSERT_EQ(file_save_drawing(z, stored("plan.gyw").c_str(), 0, -1.0, 0), 1);
    EXPECT_EQ(bytes("plan.gyw.BAK"), first);
    EXPECT_NE(bytes("plan.gyw"), first);
    EXPECT_NE(file_dump("plan.gyw").find("(0,50)-(100,50)"), std::string::npos);

    // Silent saves and saves of a part keep no backup.
    const std::string second = bytes("plan.gyw");
    xtov_set_line(z, nullptr, 0, 0, 0, 90, 100, 90, 1, 1, 1, 1);
    // Jump mode -1 makes this save silent; the next one has jump mode 0 but start index 1, which
    // is enough to make it not interactive.
    ASSERT_EQ(file_save_drawing(z, stored("plan.gyw").c_str(), 0, -1.0, -1), 1);
    ASSERT_EQ(file_save_drawing(z, stored("plan.gyw").c_str(), 1, -1.0, 0), 1);
    EXPECT_EQ(bytes("plan.gyw.BAK"), first);
    // Without this check, saves that wrote nothing would also pass the backup check.
    EXPECT_NE(bytes("plan.gyw"), second);
}

TEST_F(OpenSave, FailedWriteKeepsTheOldFileAndItsBackup)
{
    x->back_up_sw = 1;
    write_line_drawing("plan.gyw", 300);
    const std::string old_bytes = platform::test::read_text(posix("plan.gyw"));
    // Only the file is made read-only, the folder still accepts the backup. The mode does not bind
    // a process running as root, so the test needs an ordinary user.
    ASSERT_EQ(::chmod(posix("plan.gyw").c_str(), 0444), 0);  // the write is refused
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 999, 0, 1, 1, 1, 1);
    z->edit_flag = 1;
    EXPECT_EQ(file_save_drawing(z, stored("plan.gyw").c_str(), 0, -1.0, 0), 0);
    EXPECT_EQ(platform::test::read_text(posix("plan.gyw")), old_bytes);
    // The backup exists although the save failed, so it is made whether or not the write succeeds.
    EXPECT_EQ(platform::test::read_text(posix("plan.gyw.BAK")), old_bytes);
    EXPECT_EQ(z->edit_flag, 1);  // still unsaved
}

TEST_F(OpenSave, ModifiedDrawingAsksBeforeAnOpen)
{
    write_line_drawing("plan.gyw", 200);
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 77, 0, 1, 1, 1, 1);
    z->edit_flag = 1;
    const std::string mine = s.dump();
    // The right click gives input result 2, which ends the open before the file is read.
    s.right_click(10, 10);
    EXPECT_EQ(file_open_drawing(z, stored("plan.gyw").c_str(), 0, 0), 200);
    EXPECT_EQ(s.dump(), mine);
    EXPECT_EQ(z->edit_flag, 1);
    // The cancelled open left edit_flag at 1, so the second call asks again and needs a click of
    // its own.
    s.click(10, 10);
    EXPECT_EQ(file_open_drawing(z, stored("plan.gyw").c_str(), 0, 0), 1);
    EXPECT_EQ(s.dump(), line_dump(200));
    EXPECT_EQ(z->edit_flag, 0);
    EXPECT_EQ(x->changed_flag, 0);
}

TEST_F(OpenSave, TheOpenQuestionSaysWhichClickAnswersWhat)
{
    write_line_drawing("plan.gyw", 200);
    z->edit_flag = 1;
    // The single answer 2 cancels the open. The recorder sits in the table's slot, which ask
    // prefers to the direct call.
    record_questions({2});
    EXPECT_EQ(file_open_drawing(z, stored("plan.gyw").c_str(), 0, 0), 200);
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_EQ(questions()[0],
              "現図面は変更されています。このまま呼び出しを続けますか？ 左ｸﾘｯｸ:続ける 右ｸﾘｯｸ:やめる");
}

TEST_F(OpenSave, MergeFromAStartIndexAsksNothingAndKeepsTheName)
{
    write_line_drawing("part.gyw", 120);
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 60, 0, 1, 1, 1, 1);
    // This save gives the drawing the name that the merge has to keep.
    ASSERT_EQ(file_save_drawing(z, stored("own.gyw").c_str(), 0, -1.0, 0), 1);
    z->edit_flag = 1;
    // The end index of a drawing that holds a line serves as a start index above 0, so the call is
    // not interactive and the new line goes in behind the old one.
    const int end = z->last_end;
    // The count is compared with its value before the merge, so resets made by the setup do not
    // matter.
    const int resets = undo_resets();
    EXPECT_EQ(file_open_drawing(z, stored("part.gyw").c_str(), end, 0), 1);
    EXPECT_EQ(xval_text(z->file_path), stored("own.gyw"));
    EXPECT_EQ(z->edit_flag, 1);
    EXPECT_EQ(undo_resets(), resets);
    EXPECT_EQ(s.remaining(), 0u);  // no question was asked
    // Both lengths must show up: 120 from the merged file and 60 from the line already there.
    EXPECT_NE(s.dump().find("120"), std::string::npos);
    EXPECT_NE(s.dump().find("60"), std::string::npos);
}

TEST_F(OpenSave, AnEmptyFileIsRefusedAndTheDrawingStays)
{
    for (const char* name : {"empty.gyw", "empty.dxf"}) {
        platform::test::write_text(posix(name), "");
        xtov_set_open_file(z, stored("mine.gyw").c_str(), nullptr, nullptr, nullptr, nullptr);
        xtov_set_line(z, nullptr, 0, 0, 0, 0, 80, 0, 1, 1, 1, 1);
        // Taken anew in each pass, because the second pass adds its line to a drawing that still
        // holds the first.
        const std::string before = s.dump();
        EXPECT_EQ(file_open_drawing(z, stored(name).c_str(), 0, 0), 0) << name;
        EXPECT_EQ(s.dump(), before) << name;
        EXPECT_EQ(xval_text(z->file_path), stored("mine.gyw")) << name;
        // The message is stored in CP932 and has to be converted before it can be compared with
        // this UTF-8 text.
        EXPECT_NE(platform::cp932_to_utf8(drawing_file_last_error().message).find("空のファイル"), std::string::npos)
            << name;
        // Merged, it adds nothing either.
        EXPECT_EQ(file_open_drawing(z, stored(name).c_str(), z->last_end, 0), 0) << name;
        EXPECT_EQ(s.dump(), before) << name;
    }
}

TEST_F(OpenSave, ScaleDenominatorZeroOpensAsOneHundredth)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 0, 1, 1, 1, 1);
    z->print_scale = 0;
    ASSERT_EQ(xtov_write(z, stored("zero.gyw").c_str(), 0, -1.0), 1);
    // Emptying the drawing makes sure that what is checked below comes from the open. A scale of 0
    // or less after the read becomes 100, while 50 would stay 50.
    xtov_new(z);
    EXPECT_EQ(file_open_drawing(z, stored("zero.gyw").c_str(), 0, 0), 1);
    EXPECT_EQ(z->print_scale, 100);
}

TEST_F(OpenSave, SilentCallsKeepTheDrawingsFileName)
{
    write_line_drawing("other.gyw", 30);
    xtov_set_open_file(z, stored("mine.gyw").c_str(), nullptr, nullptr, nullptr, nullptr);
    // The open notes the drawing's name before reading and sets it again afterwards when the call
    // is not interactive.
    EXPECT_EQ(file_open_drawing(z, stored("other.gyw").c_str(), 0, -1), 1);
    EXPECT_EQ(xval_text(z->file_path), stored("mine.gyw"));
    EXPECT_EQ(file_save_drawing(z, stored("copy.gyw").c_str(), 0, -1.0, -1), 1);
    EXPECT_EQ(xval_text(z->file_path), stored("mine.gyw"));
    EXPECT_TRUE(exists("copy.gyw"));
    // SetUp starts the count at 0, and a silent open returns before it reaches the undo reset.
    EXPECT_EQ(undo_resets(), 0);
}

TEST_F(OpenSave, InteractiveCallsRegisterInTheJumpList)
{
    // The hook is a plain function pointer, so the lambda cannot capture; the list is static for
    // that reason and must be cleared, as it outlives the test.
    static std::vector<std::string> registered;
    registered.clear();
    open_save_jump_list_register() = [](const char* path, int mode, int saved) {
        registered.push_back(std::string(path) + (saved ? " saved " : " opened ") + std::to_string(mode));
        return 0;
    };
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 0, 1, 1, 1, 1);
    ASSERT_EQ(file_save_drawing(z, stored("a.gyw").c_str(), 0, -1.0, 1), 1);
    ASSERT_EQ(file_open_drawing(z, stored("a.gyw").c_str(), 0, 0), 1);
    // This open succeeds but is silent, so three calls leave only two entries in the list.
    ASSERT_EQ(file_open_drawing(z, stored("a.gyw").c_str(), 0, -1), 1);
    EXPECT_EQ(registered, (std::vector<std::string>{stored("a.gyw") + " saved 1", stored("a.gyw") + " opened 0"}));
}

TEST_F(OpenSave, ExtensionChangeSwitchRenamesAnOpenedDrawingToGyw)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 0, 1, 1, 1, 1);
    ASSERT_EQ(xtov_write(z, stored("plan.dxf").c_str(), 0, -1.0), 1);
    // Only the extension of the drawing's name changes: "plan.dxf" becomes "plan.GYW".
    x->read_ext_change_sw = 1;
    EXPECT_EQ(file_open_drawing(z, stored("plan.dxf").c_str(), 0, 0), 1);
    EXPECT_EQ(xval_text(z->file_path), stored("plan.GYW"));
}

TEST_F(OpenSave, ForeignFormatsWithoutConverterTellWhatIsMissing)
{
    auto& shown = s.install().messages.shown;
    shown.clear();
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 0, 1, 1, 1, 1);
    // The save runs first, so shown[0] belongs to the ".dwg" file and shown[1] to the ".jwc" file.
    EXPECT_EQ(file_save_drawing(z, stored("plan.dwg").c_str(), 0, -1.0, 0), 0);
    // No "plan.jwc" was written: the message about the missing program appears even though there
    // is no file to read.
    EXPECT_EQ(file_open_drawing(z, stored("plan.jwc").c_str(), 0, 0), 0);
    ASSERT_EQ(shown.size(), 2u);
    const std::string missing = platform::utf8_to_cp932("下記の専用プログラムが組み込まれていません。\n");
    // Searching backwards from position 0 can match only there, so this tests that the text begins
    // with the message.
    EXPECT_EQ(shown[0].text.rfind(missing, 0), 0u);
    EXPECT_NE(shown[0].text.find("GyzCAD.DLL"), std::string::npos);
    EXPECT_NE(shown[1].text.find("JWBRIDGE32.DLL"), std::string::npos);
    EXPECT_EQ(shown[0].caption, platform::utf8_to_cp932("外部ファイル形式"));
    EXPECT_FALSE(exists("plan.dwg"));
}

TEST_F(OpenSave, ForeignFormatsGoToTheConverters)
{
    // No converter library is installed here: every file that goes to the
    // converters ends in their message, and only those do.
    auto& shown = s.install().messages.shown;
    shown.clear();
    const std::string missing = platform::utf8_to_cp932("下記の専用プログラムが組み込まれていません。\n");
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 0, 1, 1, 1, 1);
    // The upper-case extension must be recognised as foreign too.
    EXPECT_EQ(file_open_drawing(z, stored("plan.JWW").c_str(), 0, 0), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(file_save_drawing(z, stored("plan.sfc").c_str(), 0, -1.0, 0), 0);
    ASSERT_EQ(shown.size(), 2u);
    // DXF goes to the converter only while the switch says so.
    x->dxf_extention_sw = 0;
    EXPECT_EQ(file_save_drawing(z, stored("own.dxf").c_str(), 0, -1.0, 0), 1);
    // Still two messages: with the switch at 0 the program wrote the DXF file itself.
    EXPECT_EQ(shown.size(), 2u);
    x->dxf_extention_sw = 1;
    EXPECT_EQ(file_save_drawing(z, stored("plan.dxf").c_str(), 0, -1.0, 0), 0);
    ASSERT_EQ(shown.size(), 3u);
    x->dxf_extention_sw = 0;
    for (const auto& message : shown) EXPECT_EQ(message.text.rfind(missing, 0), 0u) << message.text;
    EXPECT_FALSE(exists("plan.sfc"));
    EXPECT_FALSE(exists("plan.dxf"));
    EXPECT_TRUE(exists("own.dxf"));
}

TEST_F(OpenSave, CombinedServiceCopiesTheControlTextSwitchesAndRefusesOtherModes)
{
    x->control_text_write = 0;
    x->control_text_read = 0;
    // The drawing starts with the opposite of the host's values, so a 0 found later proves that
    // the switch was copied.
    z->control_text_write = 1;
    z->control_text_read = 1;
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 0, 1, 1, 1, 1);
    EXPECT_EQ(open_or_save_drawing(z, stored("a.gyw").c_str(), 0, 0, -1.0, 0), 1);
    EXPECT_EQ(z->control_text_write, 0);
    EXPECT_EQ(open_or_save_drawing(z, stored("a.gyw").c_str(), 1, 0, 0, 0), 1);
    EXPECT_EQ(z->control_text_read, 0);
    // Mode 2 is neither open nor save, so it gives 0 although the file exists and could be opened.
    EXPECT_EQ(open_or_save_drawing(z, stored("a.gyw").c_str(), 2, 0, 0, 0), 0);

    // Slot 277 takes the path from the prompt and reports in the state.
    xval_set_text(x->prompt_text, stored("b.gyw"));
    x->file_service_args[0] = 0;
    x->file_service_args[1] = 0;
    // Called through the table, which also checks that open_save_fill_slots has set this entry.
    EXPECT_EQ(host_xproc()->open_or_save_by_state(), 1);
    EXPECT_EQ(x->file_service_result, 0);
    EXPECT_TRUE(exists("b.gyw"));
    // Only the path and the mode change; the failed open must replace the 0 left by the save with
    // -1.
    xval_set_text(x->prompt_text, stored("missing.gyw"));
    x->file_service_args[0] = 1;
    EXPECT_EQ(host_xproc()->open_or_save_by_state(), 0);
    EXPECT_EQ(x->file_service_result, -1);
}

}  // namespace
}  // namespace files_test
