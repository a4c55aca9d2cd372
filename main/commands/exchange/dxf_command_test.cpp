/*
 * Drives the DXF command through scripted clicks and a recording file dialog, and checks the
 * files, settings, sounds and messages it leaves behind. Each test stores a direction in the
 * settings, queues its input, and then runs the command with run(100). The fixture supplies a
 * drawing with two lines on different layers and a scratch folder for the output.
 */
#include "main/commands/exchange/dxf_command.h"

#include <algorithm>

#include "main/commands/commands_test_support.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/search/gather_transforms.h"
#include "platform/system/file_dialog.h"
#include "platform/text/cp932.h"

namespace {

using commands_test::CommandTest;
using commands_test::shown_messages;
using commands_test::sounds;

class DxfCommand : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // The command gets its answer from the queued choices instead of a real window, and the
        // dialog keeps what it was asked to show.
        platform::set_file_dialog_backend(&dialog);
        folder = s.install().scratch / "dxf/";
        platform::test::make_dir(folder);
        xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, 0, 0, 300, 400, 2, 3, 1, 1);
        // Starts with the extended conversion off; one test turns it on for itself.
        x->dxf_extention_sw = 0;
    }
    void TearDown() override
    {
        // The backend is a member of this fixture, so it must be unhooked before the fixture is
        // destroyed.
        platform::set_file_dialog_backend(nullptr);
        CommandTest::TearDown();
    }
    platform::RecordingFileDialog dialog;
    std::string folder;
};

TEST_F(DxfCommand, WritingAlwaysGivesADxfNameThatReadsBack)
{
    write_main_setting("C100", "c100_action", "1");
    // The name has another extension on purpose: the file expected below is a.DXF.
    dialog.queue_choice({folder + "a.txt"});
    s.click(600, 400);  // outside the panel: go
    run(100);
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].title, "DXF OUT");
    EXPECT_EQ(dialog.shown[0].mode, platform::FileDialogMode::Save);
    EXPECT_EQ(dialog.shown[0].filter, kDxfDialogFilter);
    EXPECT_FALSE(platform::test::read_text(folder + "a.DXF").empty());
    EXPECT_EQ(sounds().warnings, 0);
    EXPECT_EQ(main_setting("C100", "c100_action", -1), 1);
    // The own reader takes the file back: both lines, on their layers.
    ScratchDrawingLease back;
    ASSERT_EQ(xtov_read(back.get(), platform::to_stored_path(folder + "a.DXF").c_str(), 0), 1);
    const std::string dump = drawing_dump(back.get());
    EXPECT_NE(dump.find("line layer=1 "), std::string::npos) << dump;
    EXPECT_NE(dump.find("line layer=2 "), std::string::npos) << dump;
    // The dump has one line per primitive, so two line ends show that nothing was added or lost.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 2) << dump;
    // A fresh drawing takes the file's frame (its own unit, the centre of
    // the limits as origin) and gives every entity a group of its own, the
    // same in a process of its own as after other tests.  Taken back to the
    // written drawing's unit and origin the lines lie exactly where they were.
    ZumenRecord* r = back.get();
    EXPECT_DOUBLE_EQ(r->plot_scale, 0.001);
    // Turns lengths in the file's unit into the written drawing's unit: a length L becomes L *
    // 0.001 / z->plot_scale.
    const double k = r->plot_scale / z->plot_scale;
    xtov_henkei(r, 0, r->gentenx, r->genteny, k, k, 0.0, z->gentenx - r->gentenx, z->genteny - r->genteny, 1);
    EXPECT_EQ(drawing_dump(r), "line layer=1 group=2 color=1 style=1 link=0 (0,100)-(200,100)\n"
                               "line layer=2 group=3 color=1 style=1 link=0 (0,0)-(300,400)\n");
    EXPECT_EQ(sounds().warnings, 0);
}

TEST_F(DxfCommand, ACancelledOpenMakesNoSound)
{
    write_main_setting("C100", "c100_action", "0");
    // Compared with the dump after the run, to show that a cancelled dialog leaves the drawing
    // untouched.
    const std::string before = s.dump();
    dialog.queue_cancel();
    s.click(600, 400);
    run(100);
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].title, "DXF IN");
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(sounds().warnings, 0);
}

TEST_F(DxfCommand, ARightClickOnThePanelKeepsTheDirection)
{
    write_main_setting("C100", "c100_action", "1");
    s.right_click(600, 400);
    run(100);
    // No dialog may appear, yet the command still writes its direction on the way out.
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_EQ(main_setting("C100", "c100_action", -1), 1);
}

TEST_F(DxfCommand, TheExtendedConversionWithoutAConverterFailsVisibly)
{
    write_main_setting("C100", "c100_action", "1");
    x->dxf_extention_sw = 1;
    dialog.queue_choice({folder + "b.dxf"});
    // The first click accepts the panel; the second answers the wait that follows the failure
    // message.
    s.click(600, 400).click(600, 400);
    run(100);
    x->dxf_extention_sw = 0;
    EXPECT_GE(sounds().warnings, 1);
    bool said = false;
    for (const std::string& m : shown_messages())
        said = said || m.find(platform::utf8_to_cp932("の登録に失敗しました")) != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
