// The application object's Help menu: マニュアル opens the manual the build
// lays into the program folder, in the desktop's viewer (an opener of the
// test's own stands in for it).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cmake/test_dirs.h"
#include "main/host/state/host_test_support.h"
#include "main/host/table/xproc.h"
#include "main/shell/app/menu_commands.h"
#include "platform/process/open_document.h"
#include "platform/text/cp932.h"

namespace {

TEST(HelpManual, OpensTheManualOfTheProgramFolderInTheDesktopsViewer)
{
    const std::string built = std::string(QV_BINARY_DIR) + "/bin/QuorvelManual.pdf";
    const std::string manual = platform::test::read_text(built);
    if (manual.empty()) GTEST_SKIP() << "the manual is not built (target qv_manual)";
    EXPECT_EQ(manual.compare(0, 5, "%PDF-"), 0);
    host_test::TempInstall install;
    ASSERT_EQ(install.start(), 1);
    std::vector<std::string> opened;
    platform::set_document_opener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    platform::test::write_text(install.program + "QuorvelManual.pdf", manual);
    menu_command(CMD_MANUAL);
    EXPECT_EQ(opened, std::vector<std::string>{install.program + "QuorvelManual.pdf"});
    EXPECT_TRUE(install.messages.shown.empty());
    // A desktop without a PDF viewer, a viewer that does not start, and a
    // folder without the manual: a message box says which, with the file.
    auto last_box = [&] { return platform::cp932_to_utf8(install.messages.shown.back().text); };
    platform::set_document_opening([](const std::string&) { return platform::DocumentOpening::kNoViewer; });
    menu_command(CMD_MANUAL);
    ASSERT_EQ(install.messages.shown.size(), 1u);
    EXPECT_EQ(last_box().rfind("マニュアル（PDF ファイル）を表示するアプリケーションがありません。\n", 0), 0u) << last_box();
    EXPECT_NE(last_box().find(install.program + "QuorvelManual.pdf"), std::string::npos) << last_box();
    EXPECT_EQ(platform::cp932_to_utf8(install.messages.shown.back().caption), "マニュアル");
    platform::set_document_opening(nullptr);
    platform::set_document_opener([](const std::string&) { return false; });
    menu_command(CMD_MANUAL);
    ASSERT_EQ(install.messages.shown.size(), 2u);
    EXPECT_EQ(last_box().rfind("マニュアルを表示するアプリケーションを起動できませんでした。\n", 0), 0u) << last_box();
    std::remove((install.program + "QuorvelManual.pdf").c_str());
    menu_command(CMD_MANUAL);
    ASSERT_EQ(install.messages.shown.size(), 3u);
    EXPECT_EQ(last_box().rfind("マニュアル（QuorvelManual.pdf）がプログラムのフォルダーにありません。\n", 0), 0u) << last_box();
    platform::set_document_opener(nullptr);
}

}  // namespace
