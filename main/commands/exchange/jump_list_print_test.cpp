#include "main/commands/exchange/jump_list_print.h"

#include <cstdio>

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/services/small_services.h"
#include "main/fileops/jumps/jump_go_to.h"
#include "main/fileops/jumps/jump_list.h"
#include "platform/system/file_dialog.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"

namespace {

using commands_test::CommandTest;
using commands_test::sounds;

std::tm fixed_time()
{
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 3;
    t.tm_min = 4;
    t.tm_sec = 5;
    return t;
}

class JumpListPrint : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        platform::set_message_box_backend(&messages);
        platform::set_file_dialog_backend(&dialog);
        jump_list_print_set_clock(fixed_time);
        folder = s.install().scratch / "jumps/";
        platform::test::make_dir(folder);
        std::snprintf(z->file_path, sizeof z->file_path, "%s",
                      platform::to_stored_path(folder + "plan.gyw").c_str());
        old_list = x->jump_list;
        x->jump_list = list = jump_list_new();
        ASSERT_EQ(jump_list_of_host(), list);
        x->pdf_output_sw = 0;
    }
    void TearDown() override
    {
        x->jump_list = old_list;
        jump_list_free(list);
        jump_list_set_files_printer(nullptr);
        jump_list_print_set_clock(nullptr);
        platform::set_file_dialog_backend(nullptr);
        platform::set_message_box_backend(nullptr);
        CommandTest::TearDown();
    }
    void add_entry(const char* name, int fix, bool exists)
    {
        if (exists) platform::test::write_text(folder + name, "x");
        JumpListEntry& e = list->entries[list->count++];
        e.folder = platform::to_stored_path(folder);
        e.name = name;
        e.fix = fix;
    }
    std::string cp(const char* utf8) { return platform::utf8_to_cp932(utf8); }

    platform::RecordingMessageBox messages;
    platform::RecordingFileDialog dialog;
    JumpList* list = nullptr;
    JumpList* old_list = nullptr;
    std::string folder;
};

TEST_F(JumpListPrint, DefaultNames)
{
    EXPECT_EQ(jump_list_print_default_name(fixed_time(), ""), "Quorvel-JUMP_PDF-(20240102-030405).pdf");
    EXPECT_EQ(jump_list_print_default_name(fixed_time(), "_A"), "xxxx_A.pdf");
}

TEST_F(JumpListPrint, OnlyExistingFixEntriesInListOrder)
{
    add_entry("b.gyw", 1, true);
    add_entry("c.gyw", 0, true);
    add_entry("gone.gyw", 1, false);
    add_entry("a.gyw", 1, true);
    const std::vector<std::string> paths = jump_list_fixed_paths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], platform::to_stored_path(folder + "b.gyw"));
    EXPECT_EQ(paths[1], platform::to_stored_path(folder + "a.gyw"));
}

TEST_F(JumpListPrint, NoFixEntryIsSaid)
{
    add_entry("c.gyw", 0, true);
    EXPECT_EQ(jump_list_print_fixed_to_pdf(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, cp("FIX(・)にチェックが入っているファイルが有りませんでした。"));
    EXPECT_EQ(messages.shown[0].caption, cp("ＪＵＭＰリスト連続印刷"));
    EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(JumpListPrint, ThePdfDialogOffersTheDefaultNameAndCancelPrintsNothing)
{
    add_entry("a.gyw", 1, true);
    x->pdf_output_sw = 1;
    int runs = 0;
    jump_list_set_files_printer([&](const auto&, const auto&, const auto&) { return ++runs; });
    dialog.queue_cancel();
    EXPECT_EQ(jump_list_print_fixed_to_pdf(), 0);
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].mode, platform::FileDialogMode::Save);
    EXPECT_EQ(dialog.shown[0].name, "Quorvel-JUMP_PDF-(20240102-030405).pdf");
    EXPECT_EQ(dialog.shown[0].folder + "/", folder);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(JumpListPrint, TheChosenFileGoesToThePrinter)
{
    add_entry("a.gyw", 1, true);
    x->pdf_output_sw = 1;
    std::vector<std::string> got_paths;
    std::string got_folder, got_name;
    jump_list_set_files_printer([&](const auto& p, const auto& f, const auto& n) {
        got_paths = p;
        got_folder = f;
        got_name = n;
        return 1;
    });
    dialog.queue_choice({folder + "out.pdf"});
    EXPECT_EQ(jump_list_print_fixed_to_pdf(), 1);
    ASSERT_EQ(got_paths.size(), 1u);
    EXPECT_EQ(got_folder, platform::to_stored_path(folder));
    EXPECT_EQ(got_name, "out.pdf");
}

TEST_F(JumpListPrint, WithoutPrintingBothHelpersSaySoAndReturnZero)
{
    add_entry("a.gyw", 1, true);
    EXPECT_EQ(jump_list_print_fixed_to_pdf(), 0);
    host_xproc()->print_page = nullptr;
    EXPECT_EQ(print_drawing_on_device(nullptr, nullptr), 0);
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const auto& m : messages.shown) EXPECT_EQ(m.text, cp("印刷機能はまだ使用できません。"));
    EXPECT_EQ(sounds().warnings, 2);
}

// What printing one drawing did: the titles shown, the pages and the hook.
struct PrintRecord {
    std::vector<std::string> titles;
    std::vector<std::string> page_paths;  // the printed drawing's path ("" untitled)
    std::vector<std::string> page_dumps;
    int hook_calls = 0;
    HostDC hook_dc = nullptr;
};
PrintRecord& record()
{
    static PrintRecord r;
    return r;
}

class PrintOnDevice : public JumpListPrint {
protected:
    void SetUp() override
    {
        JumpListPrint::SetUp();
        record() = PrintRecord{};
        saved_page = host_xproc()->print_page;
        saved_hook = host_plugin_hooks().uprint;
        host_set_document_title_sink([](const char* path, int) { record().titles.push_back(path); });
        host_xproc()->print_page = [](HostDC, ZumenRecord* d) {
            record().page_paths.push_back(d->file_path);
            record().page_dumps.push_back(drawing_dump(d));
            return 1;
        };
    }
    void TearDown() override
    {
        host_xproc()->print_page = saved_page;
        host_plugin_hooks().uprint = saved_hook;
        host_set_document_title_sink(nullptr);
        JumpListPrint::TearDown();
    }
    void with_hook()
    {
        host_plugin_hooks().uprint = [](int zero, HostDC dc) {
            EXPECT_EQ(zero, 0);
            ++record().hook_calls;
            record().hook_dc = dc;
        };
    }
    decltype(Xproc::print_page) saved_page = nullptr;
    PluginPrintHookFn saved_hook = nullptr;
    HostDC dc = reinterpret_cast<HostDC>(0x1234);
};

TEST_F(PrintOnDevice, AnUntitledDrawingIsShownAsUntitledForThePrintOnly)
{
    with_hook();
    z->file_path[0] = '\0';
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 100, 0, 1, 1, 1, 1);
    EXPECT_EQ(print_drawing_on_device(dc, nullptr), 0);
    EXPECT_EQ(record().titles, (std::vector<std::string>{"UNTITLED.GYW", ""}));
    ASSERT_EQ(record().page_dumps.size(), 1u);
    EXPECT_EQ(record().page_dumps[0], s.dump());
    EXPECT_EQ(std::string(z->file_path), "");  // not renamed into a system folder
    EXPECT_EQ(record().hook_calls, 1);
    EXPECT_EQ(record().hook_dc, dc);
}

TEST_F(PrintOnDevice, AFileIsPrintedUnderItsOwnNameAndTheTitleComesBack)
{
    // A drawing file to print, written from a drawing of its own.
    const std::string path = platform::to_stored_path(folder + "other.gyw");
    {
        ScratchDrawingLease lease;
        xtov_set_line(lease.get(), nullptr, 0, 0, 0, 0, 300, 0, 1, 1, 1, 1);
        ASSERT_EQ(xtov_write(lease.get(), path.c_str(), 0, 0), 1);
    }
    const std::string own = z->file_path;
    EXPECT_EQ(print_drawing_on_device(dc, path.c_str()), 0);
    EXPECT_EQ(record().titles, (std::vector<std::string>{path, own}));
    ASSERT_EQ(record().page_dumps.size(), 1u);
    EXPECT_EQ(record().page_dumps[0], "line layer=1 group=1 color=1 style=1 link=0 (0,0)-(300,0)\n");
    EXPECT_EQ(record().hook_calls, 0);
    EXPECT_EQ(sounds().warnings, 0);
}

TEST_F(PrintOnDevice, AnUnreadableFileGoesOnlyToTheHookOrSoundsTheError)
{
    const std::string path = platform::to_stored_path(folder + "missing.gyw");
    EXPECT_EQ(print_drawing_on_device(dc, path.c_str()), 0);
    EXPECT_TRUE(record().titles.empty());
    EXPECT_TRUE(record().page_dumps.empty());
    EXPECT_EQ(sounds().warnings, 1);

    with_hook();
    EXPECT_EQ(print_drawing_on_device(dc, path.c_str()), 0);
    EXPECT_EQ(record().titles.size(), 2u);
    EXPECT_TRUE(record().page_dumps.empty());
    EXPECT_EQ(record().hook_calls, 1);
    EXPECT_EQ(sounds().warnings, 1);
}

}  // namespace
