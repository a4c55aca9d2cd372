#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "main/files/format/gyp_file.h"
#include "main/fileops/open_save/open_save_test_support.h"
#include "main/host/table/xval_fields.h"

namespace files_test {
namespace {

using SaveQuestions = FilesSession;

// The chooser stands across the view's middle: 24 columns of 12 pixels
// and 11 rows of 24, its title and first option above the middle.
constexpr int kChooserLeft = (640 - 24 * 12) / 2 + 2, kChooserTop = 480 / 2 - 2 * 24 + 2;

TEST_F(SaveQuestions, UnknownExtensionIsAskedForWithGywChosenFirst)
{
    write_line_drawing("plan.gyw", 321);
    s.click(20, 20);  // confirms the choice as it stands
    EXPECT_EQ(file_open_drawing(z, stored("plan").c_str(), 0, 0), 1);
    EXPECT_EQ(s.dump(), line_dump(321));
    EXPECT_EQ(xval_text(z->file_path), stored("plan.gyw"));
    EXPECT_EQ(x->panel_active, 0);  // the panel is gone

    xtov_new(z);
    s.right_click(20, 20);
    EXPECT_EQ(file_open_drawing(z, stored("plan.xyz").c_str(), 0, 0), 200);
    EXPECT_EQ(s.dump(), "");
}

TEST_F(SaveQuestions, ChooserTakesTheClickedFormatAndItsExtensionSwitch)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 55, 0, 1, 1, 1, 1);
    // The DXF row (row 5) chosen, then confirmed outside the panel.
    click_cell(kChooserLeft, kChooserTop, 5, 3);
    s.click(20, 20);
    EXPECT_EQ(file_save_drawing(z, stored("plan.txt").c_str(), 0, -1.0, 0), 1);
    EXPECT_TRUE(exists("plan.dxf"));
    EXPECT_EQ(x->dxf_extention_sw, 0);

    // Ticking "拡張" changes the setting at once and sends DXF to the
    // converters, which are not there.
    auto& shown = s.install().messages.shown;
    shown.clear();
    click_cell(kChooserLeft, kChooserTop, 5, 21);
    click_cell(kChooserLeft, kChooserTop, 5, 3);
    s.click(20, 20);
    EXPECT_EQ(file_save_drawing(z, stored("other.txt").c_str(), 0, -1.0, 0), 0);
    EXPECT_EQ(x->dxf_extention_sw, 1);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(exists("other.dxf"));
}

TEST_F(SaveQuestions, GypUnitIsAskedOnlyWhenTheDrawingDoesNotFit)
{
    // A small drawing fits at its own unit: nothing is asked.
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 1000, 0, 1, 1, 1, 1);
    record_questions({});
    EXPECT_EQ(file_save_drawing(z, stored("small.gyp").c_str(), 0, -1.0, 0), 1);
    EXPECT_TRUE(questions().empty());

    // One too large for the file's words at the present unit.
    xtov_new(z);
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 200000000, 0, 1, 1, 1, 1);
    double factor = 1;
    const double proposed = gyp_fit_unit(z, 0, &factor, nullptr, nullptr);
    ASSERT_LT(factor, 1.0);
    char question[300];
    std::snprintf(question, sizeof question,
                  "現在(%lf)がＧＹＰでは(%lf)になります。このスケールで記録してよろしいですか？", z->plot_scale,
                  proposed);
    static double typed = 0;
    static int typed_result = 1;
    host_xproc()->input_value_in_message_line = [](int, int, int, int) {
        host_xval()->snap_value = typed;
        host_xval()->input_result = typed_result;
    };
    struct Case {
        int answer;          // to the question
        double typed;        // in the value entry
        int typed_result;
        int result;
        double unit;         // the unit the writer was asked for
    } cases[] = {
        {1, 0, 1, 1, proposed},                      // accepted as proposed
        {2, proposed / 2, 1, 200, 0},                // smaller: refused
        {2, proposed * 2, 1, 1, proposed * 2},       // larger: taken
        {2, proposed * 2, 2, 200, 0},                // entry cancelled
    };
    for (const Case& c : cases) {
        typed = c.typed;
        typed_result = c.typed_result;
        record_questions({c.answer});
        z->gyp_unit_request = 0;
        EXPECT_EQ(file_save_drawing(z, stored("large.gyp").c_str(), 0, -1.0, 0), c.result) << c.typed;
        ASSERT_EQ(questions().size(), 1u);
        EXPECT_EQ(questions()[0], question);
        if (c.result == 1) {
            EXPECT_DOUBLE_EQ(z->gyp_unit_request, c.unit);
        }
    }
}

TEST_F(SaveQuestions, SimultaneousCopyGoesToItsFolderEvenWithoutTheFinalSeparator)
{
    platform::test::make_dir(dir / "copies");
    x->dual_save_sw_00 = 1;
    x->dual_save_path_00 = host_string_assign(x->dual_save_path_00, stored("copies").c_str(), nullptr, 0);
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 42, 0, 1, 1, 1, 1);
    EXPECT_EQ(file_save_with_dual_copy(z, stored("plan.gyw").c_str(), 0, -1.0, 0), 1);
    EXPECT_EQ(file_dump("copies/plan.gyw"), line_dump(42));
    EXPECT_EQ(file_dump("plan.gyw"), line_dump(42));
    EXPECT_EQ(xval_text(z->file_path), stored("plan.gyw"));
}

TEST_F(SaveQuestions, FailedSimultaneousCopyIsToldAndTheFileIsStillSaved)
{
    x->dual_save_sw_00 = 1;
    x->dual_save_path_00 = host_string_assign(x->dual_save_path_00, stored("nowhere\\").c_str(), nullptr, 0);
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 42, 0, 1, 1, 1, 1);
    z->edit_flag = 1;
    record_questions({1});
    EXPECT_EQ(file_save_with_dual_copy(z, stored("plan.gyw").c_str(), 0, -1.0, 0), 1);
    EXPECT_EQ(sounds, 1);
    ASSERT_EQ(questions().size(), 1u);
    // The copy is named by its path on this system.
    EXPECT_EQ(questions()[0], "同時書込[" + posix("nowhere/plan.gyw") + "]に失敗しました");
    EXPECT_EQ(file_dump("plan.gyw"), line_dump(42));
    EXPECT_EQ(z->edit_flag, 0);
}

TEST_F(SaveQuestions, OverwriteSaveWritesTheDrawingUnderItsOwnNameAndTellsAFailure)
{
    host_register_builtin_handler(258, cmd_overwrite_save);
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 64, 0, 1, 1, 1, 1);
    xtov_set_open_file(z, stored("plan.gyw").c_str(), nullptr, nullptr, nullptr, nullptr);
    z->edit_flag = 1;
    x->changed_flag = 1;
    record_questions({});
    s.run_builtin(258);
    EXPECT_EQ(file_dump("plan.gyw"), line_dump(64));
    EXPECT_EQ(z->edit_flag, 0);
    EXPECT_EQ(x->changed_flag, 0);
    EXPECT_TRUE(questions().empty());

    ASSERT_EQ(::chmod(posix("plan.gyw").c_str(), 0444), 0);
    z->edit_flag = 1;
    s.run_builtin(258);
    EXPECT_EQ(sounds, 1);
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_EQ(questions()[0], "「" + posix("plan.gyw") + "」の登録に失敗しました");
    EXPECT_EQ(z->edit_flag, 1);
}

}  // namespace
}  // namespace files_test
