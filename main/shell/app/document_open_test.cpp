// Opening a drawing that cannot be read as it stands: the user is told why,
// and a DXF file cut short is read only when the user asks for it.
#include "main/shell/app/document_object.h"

#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/drawing/current_drawing.h"
#include "main/shell/app/main_view.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/app/shell_app_test_support.h"
#include "platform/files/win_paths.h"
#include "platform/system/message_box.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

namespace {

struct RecordedBoxes {
    platform::RecordingMessageBox box;
    RecordedBoxes() { platform::set_message_box_backend(&box); }
    ~RecordedBoxes() { platform::set_message_box_backend(nullptr); }
};

const char* const kCutDxf =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n1\n10\n0\n20\n0\n11\n1\n21\n0\n"
    "0\nLINE\n8\n1\n10\n0\n20\n1\n11\n";

TEST(DocumentOpen, CutDxfIsReadOnlyWhenTheUserAgrees)
{
    shell_test::AppInstall app;
    app.create();
    platform::test::ScratchFolder folder;
    platform::test::write_text(folder / "cut.dxf", kCutDxf);
    const std::string stored = platform::to_stored_path(folder / "cut.dxf");
    ZumenRecord* z = host_current_drawing();
    ASSERT_NE(z, nullptr);
    const std::string before = drawing_dump(z);

    {
        RecordedBoxes boxes;
        boxes.box.queue_answer(platform::ID_NO);
        EXPECT_EQ(document_open_drawing(stored.c_str(), true), 0);
        ASSERT_EQ(boxes.box.shown.size(), 1u);  // the question only: no error after "no"
        EXPECT_NE(platform::cp932_to_utf8(boxes.box.shown[0].text).find("途中で切れています"),
                  std::string::npos);
        EXPECT_EQ(boxes.box.shown[0].flags & 0xF, platform::MB_YES_NO);
        EXPECT_EQ(drawing_dump(z), before);
    }
    {
        RecordedBoxes boxes;
        boxes.box.queue_answer(platform::ID_YES);
        EXPECT_EQ(document_open_drawing(stored.c_str(), true), 1);
        EXPECT_EQ(boxes.box.shown.size(), 1u);
        EXPECT_EQ(drawing_dump(z), "line layer=1 group=2 color=1 style=1 link=0 (0,0)-(1000,0)\n");
    }
}

TEST(DocumentOpen, TheMessageSaysWhatIsWrongWithTheFile)
{
    shell_test::AppInstall app;
    app.create();
    platform::test::ScratchFolder folder;
    platform::test::write_text(folder / "binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22));
    RecordedBoxes boxes;
    EXPECT_EQ(document_open_drawing(platform::to_stored_path(folder / "binary.dxf").c_str(), true), 0);
    ASSERT_EQ(boxes.box.shown.size(), 1u);
    const std::string text = platform::cp932_to_utf8(boxes.box.shown[0].text);
    EXPECT_NE(text.find("を読み込めませんでした。"), std::string::npos) << text;
    EXPECT_NE(text.find("バイナリ形式のDXFファイル"), std::string::npos) << text;
}

TEST(DocumentOpen, AnEmptyDxfIsRefusedAndTheDrawingOnScreenStays)
{
    shell_test::AppInstall app;
    app.create();
    platform::test::ScratchFolder folder;
    platform::test::write_text(folder / "empty.dxf", "");
    ZumenRecord* z = host_current_drawing();
    ASSERT_NE(z, nullptr);
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 5000, 0, 1, 1, 1, 1);
    const std::string before = drawing_dump(z);
    const std::string name = z->file_path;
    RecordedBoxes boxes;
    EXPECT_EQ(document_open_drawing(platform::to_stored_path(folder / "empty.dxf").c_str(), true), 0);
    ASSERT_EQ(boxes.box.shown.size(), 1u);
    const std::string text = platform::cp932_to_utf8(boxes.box.shown[0].text);
    EXPECT_NE(text.find("を読み込めませんでした。"), std::string::npos) << text;
    EXPECT_NE(text.find("空のファイル"), std::string::npos) << text;
    EXPECT_EQ(drawing_dump(z), before);
    EXPECT_EQ(std::string(z->file_path), name);
}

}  // namespace

TEST(DocumentOpen, ADrawingOpenedAfterFileNewIsPainted)
{
    // File > New leaves the window's next paint out (the new drawing's
    // command draws it); the repaint of a drawing opened after it must not
    // be that one.
    shell_test::AppInstall app;
    app.create();
    ShellWindow& w = shell_window();
    int painted = 0;
    const auto kept_repaint = w.repaint;
    const auto kept_title = w.set_title;
    w.repaint = [] { main_view_draw(); };
    w.set_title = [&painted](const std::string&) { ++painted; };
    main_view_draw();  // the first paint only posts the start
    main_view_skip_next_paint();
    main_view_repaint();
    w.repaint = kept_repaint;
    w.set_title = kept_title;
    EXPECT_GE(painted, 1);
}
