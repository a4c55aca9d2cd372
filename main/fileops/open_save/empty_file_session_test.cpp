// The whole program with its file services: opening a file that holds no
// drawing (an empty "plan.dxf", an empty Gyw) is refused with a message, and
// the drawing on the screen stays with its name.
#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/fileops/services/files_services_install.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/shell/app/document_object.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/app/shell_window.h"
#include "platform/files/win_paths.h"
#include "platform/system/message_box.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

namespace {

TEST(EmptyFileSession, AnEmptyFileIsRefusedAndTheDrawingOnScreenStays)
{
    shell_test::AppInstall app;
    platform::test::write_text(app.install.user + "Quorvel-CAD.ini", "[WindowPosition]\r\ncs.cx=1000\r\ncs.cy=700\r\n");
    for (const char* name : {"empty.dxf", "empty.gyw"}) {
        SCOPED_TRACE(name);
        const std::string file = app.install.scratch / name;
        platform::test::write_text(file, "");
        platform::RecordingMessageBox boxes;
        platform::set_message_box_backend(&boxes);
        std::string before, after, title_before, title_after;
        int result = -1;
        shell_test::ProgramSession s;
        s.steps = {
            {"the view has the focus", [] { return shell_main_window()->view_has_focus(); }},
            {"a line drawn", [&] {
                 ZumenRecord* z = host_current_drawing();
                 xtov_line_set(z, -z->last_end, 0, 0, 5000, 0);
                 before = drawing_dump(z);
                 title_before = z->file_path;
                 return true;
             }},
            {"File > Open of the empty file", [&] {
                 result = document_on_open(platform::to_stored_path(file).c_str());
                 after = drawing_dump(host_current_drawing());
                 title_after = host_current_drawing()->file_path;
                 return true;
             }},
        };
        EXPECT_EQ(shell_test::run_program_session(s, files_install_services), 0);
        EXPECT_EQ(s.stuck, "");
        platform::set_message_box_backend(nullptr);
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(after, before);
        EXPECT_EQ(title_after, title_before);
        ASSERT_EQ(boxes.shown.size(), 1u);
        const std::string text = platform::cp932_to_utf8(boxes.shown[0].text);
        EXPECT_NE(text.find("を読み込めませんでした。"), std::string::npos) << text;
        EXPECT_NE(text.find("空のファイル"), std::string::npos) << text;
    }
}

}  // namespace
