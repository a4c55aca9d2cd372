// SHEET: the control texts, placeholders and clipboard records apart from
// a host, and runs of the command whose sheets the print slot catches.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/host/table/xproc.h"
#include "platform/gfx/clipboard.h"
#include "platform/system/message_box.h"
#include "plugins/sheets/pageimage/pageimage_test_support.h"
#include "plugins/sheets/pageimage/sheet_records.h"

namespace {

using namespace pageimage;

// The marks are matched without regard to case, but the condition column must be a capital letter:
// "C" gives 2, "c" gives -1. A blank before the slave number is allowed, and a cut-off mark is no
// control text.
TEST(SheetRecords, ControlTexts)
{
    SheetControl m = read_sheet_control("&voq.sheet&Master C");
    EXPECT_EQ(m.kind, SheetControl::Master);
    EXPECT_EQ(m.condition_column, 2);
    EXPECT_EQ(read_sheet_control("&VOQ.SHEET&MASTER").condition_column, -1);
    EXPECT_EQ(read_sheet_control("&VOQ.SHEET&MASTER c").condition_column, -1);  // a capital letter only
    SheetControl s = read_sheet_control("&VOQ.SHEET&SLAVE12");
    EXPECT_EQ(s.kind, SheetControl::Slave);
    EXPECT_EQ(s.number, 12);
    EXPECT_EQ(read_sheet_control("&VOQ.SHEET&SLAVE 7").number, 7);
    EXPECT_EQ(read_sheet_control("&VOQ.SHEE").kind, SheetControl::None);
    EXPECT_EQ(read_sheet_control("plain").kind, SheetControl::None);
}

// Two letters count as first * 26 + second with A as 0: "BA" is 1 * 26 + 0 = 26 and "ZZ" is 25 *
// 26 + 25 = 675. "A" and "AA" therefore name the same column.
TEST(SheetRecords, PlaceholderColumns)
{
    EXPECT_EQ(placeholder_column("A"), 0);
    EXPECT_EQ(placeholder_column("AA"), 0);
    EXPECT_EQ(placeholder_column("Z"), 25);
    EXPECT_EQ(placeholder_column("AZ"), 25);
    EXPECT_EQ(placeholder_column("BA"), 26);
    EXPECT_EQ(placeholder_column("ZZ"), 675);
    for (const char* none : {"", "a", "A1", "AAA", " A"}) EXPECT_EQ(placeholder_column(none), -1) << none;
}

// "\r\n" and "\n\r" each count as one line end, and a line end after the last record adds no empty
// record.
TEST(SheetRecords, LineEndsAndColumns)
{
    const auto crlf = split_sheet_records("a\tb\r\nc\td\r\n");
    EXPECT_EQ(split_sheet_records("a\tb\nc\td\n"), crlf);
    EXPECT_EQ(split_sheet_records("a\tb\n\rc\td"), crlf);
    EXPECT_EQ(split_sheet_records("a\tb\rc\td"), crlf);
    ASSERT_EQ(crlf.size(), 2u);
    EXPECT_EQ(crlf[1], (std::vector<std::string>{"c", "d"}));
    // Two line ends of one kind are an empty line between.
    EXPECT_EQ(split_sheet_records("a\n\nb").size(), 3u);
    std::string wide;
    // 700 tabs would give more columns than a record may have; the excess is cut at kSheetColumns.
    for (int i = 0; i < 700; ++i) wide += "x\t";
    const auto r = split_sheet_records(wide);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].size(), static_cast<size_t>(kSheetColumns));
    // Reading past the end of a record gives an empty value, not an error.
    EXPECT_EQ(sheet_value(crlf[0], 5), "");
    // Just "1" meets the condition. A missing column fails it, while column -1 accepts any record.
    EXPECT_TRUE(sheet_condition_met({"a", "b", "1"}, 2));
    for (const char* no : {"0", "", "yes", "2"}) EXPECT_FALSE(sheet_condition_met({"a", "b", no}, 2)) << no;
    EXPECT_FALSE(sheet_condition_met({"a"}, 2));
    EXPECT_TRUE(sheet_condition_met({"a"}, -1));
}

// The start is the place in the sorted list counted from 1, as 0 stands for the master: slave 5 is
// second and gives 2, and the absent 4 gives 0.
TEST(SheetRecords, SlaveOrderAndStart)
{
    std::vector<SheetSlave> v = {{5, 1, 0}, {2, 2, 0}, {9, 3, 0}};
    sort_sheet_slaves(v);
    EXPECT_EQ(v[0].number, 2);
    EXPECT_EQ(v[1].number, 5);
    EXPECT_EQ(v[2].number, 9);
    EXPECT_EQ(sheet_start_position(v, 5), 2);
    EXPECT_EQ(sheet_start_position(v, 4), 0);
}

// What the print slot was handed: the texts of each sheet and the dialog flag.
struct PrintedSheet {
    // Each entry is the text, "@" and its x cut to a whole number, such as "n2@210", so one
    // comparison checks both value and position.
    std::vector<std::string> texts;
    int dialog = 0;
};
// Global because the print slot is a plain function pointer and cannot carry a fixture with it;
// SetUp empties it for each test.
std::vector<PrintedSheet> g_sheets;

// The sheet has to be read during the call, since the command replaces the drawing's contents
// afterwards. Returning 1 counts as printed, so no message box is asked for.
int sheet_caught_print(int flag, const char*)
{
    PrintedSheet p;
    p.dialog = flag;
    for (const auto& r : pageimage_test::book_rows(drawing_dump(host_xval()->current_drawing)))
        if (r.kind == "text") p.texts.push_back(r.text + "@" + std::to_string(static_cast<int>(r.x1)));
    g_sheets.push_back(p);
    return 1;
}

class SheetRun : public pageimage_test::PageimageTest {
protected:
    void SetUp() override
    {
        PageimageTest::SetUp();
        g_sheets.clear();
        platform::clipboard_use_in_process(true);
        platform::set_message_box_backend(&boxes);
        // Saved before the slot is replaced, so TearDown can put the real one back even after a
        // test has installed a print function of its own.
        kept = host_xproc()->print_via_view;
        host_xproc()->print_via_view = sheet_caught_print;
    }
    void TearDown() override
    {
        host_xproc()->print_via_view = kept;
        // The backend points at a member of this fixture and must be unhooked before the fixture
        // goes.
        platform::set_message_box_backend(nullptr);
        PageimageTest::TearDown();
    }
    // A label of group 3 at the master (0, 0): a frame line and the
    // placeholders A and B; slaves at x = 100 n for the numbers given.
    void label(const std::string& master, std::vector<int> slaves)
    {
        host_xproc()->host_add_line(z, nullptr, 0, 0, 0, 80, 0, 0, 3, 1, 1);
        add_text("A", 10, 10, 0, 3);
        // Column 26 lies beyond the records used here, so this text is deleted from each label and
        // does not show up in the expected sheets.
        add_text("BA", 10, 20, 0, 3);
        // The mark's own group, 3, is what tells the command which primitives make up the label.
        add_text(master, 0, 0, 0, 3);
        for (size_t k = 0; k < slaves.size(); ++k)
            add_text("&VOQ.SHEET&SLAVE" + std::to_string(slaves[k]), 100.0 * (k + 1), 0, 0, 4);
    }
    void clipboard(const std::string& text) { ASSERT_EQ(host_xproc()->clipboard_put_text(text.c_str(), 0), 1); }
    // The panel left by a click beside it, then "確認" confirmed by a click.
    void run_sheet(int confirm_clicks = 1)
    {
        // One confirming click is enough for any number of sheets, as just the first one asks.
        s.click(700, 500);
        for (int i = 0; i < confirm_clicks; ++i) s.click(700, 500);
        run("SHEET", "pageimage.DLL");
    }
    platform::RecordingMessageBox boxes;
    decltype(Xproc::print_via_view) kept = nullptr;
};

TEST_F(SheetRun, SevenRecordsOverFourPositionsPrintTwoSheetsAndTheDrawingStays)
{
    label("&VOQ.SHEET&MASTER", {9, 2, 5});
    const std::string before = s.dump();
    // The header is compared byte by byte as well, besides the dump of the drawing.
    std::vector<char> header(sizeof z->header);
    std::memcpy(header.data(), &z->header, header.size());
    std::string data;
    // Seven records over the master and three slaves make one full sheet of four and a rest of
    // three.
    for (int i = 1; i <= 7; ++i) data += "n" + std::to_string(i) + "\tv" + std::to_string(i) + "\r\n";
    clipboard(data);
    run_sheet();
    ASSERT_EQ(g_sheets.size(), 2u);
    EXPECT_EQ(g_sheets[0].dialog, 1);
    EXPECT_EQ(g_sheets[1].dialog, 0);
    // Master, then the slaves numbered 2, 5, 9 (placed at 200, 300, 100).
    EXPECT_EQ(g_sheets[0].texts, (std::vector<std::string>{"n1@10", "n2@210", "n3@310", "n4@110"}));
    EXPECT_EQ(g_sheets[1].texts, (std::vector<std::string>{"n5@10", "n6@210", "n7@310"}));
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(std::memcmp(header.data(), &z->header, header.size()), 0);
}

// Sorted, the slaves are 2 and 5, so number 5 starts at position 2, the last of three. Record a
// fills the first sheet alone; b, c and d fail the condition without using a position; e opens the
// second sheet at the master.
TEST_F(SheetRun, TheStartNumberAndTheConditionColumn)
{
    write_settings("pageimage", "[SHEET]\r\nm_start_slave_number=5\r\n");
    label("&VOQ.SHEET&MASTER C", {5, 2});
    clipboard("a\t\t1\nb\t\t0\nc\t\t\nd\t\tword\ne\t\t1\n");
    run_sheet();
    ASSERT_EQ(g_sheets.size(), 2u);
    // The first sheet starts at slave 5 (x = 100): a there, e at the master.
    EXPECT_EQ(g_sheets[0].texts, (std::vector<std::string>{"a@110"}));
    EXPECT_EQ(g_sheets[1].texts, (std::vector<std::string>{"e@10"}));
}

TEST_F(SheetRun, AFieldBeyondTheRecordStaysEmptyAndAPrintThatFailsAsks)
{
    label("&VOQ.SHEET&MASTER", {});
    clipboard("only\n");
    // Records the sheet as usual but returns 0, which the command takes as a failed print.
    host_xproc()->print_via_view = [](int flag, const char* name) { return sheet_caught_print(flag, name) * 0; };
    // OK is the answer that stops the run.
    boxes.queue_answer(platform::ID_OK);
    run_sheet();
    ASSERT_EQ(g_sheets.size(), 1u);
    EXPECT_EQ(g_sheets[0].texts, (std::vector<std::string>{"only@10"}));  // "BA" (column 26) is empty
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "\x88\xF3\x8D\xFC\x82\xF0\x8E~\x82\xDF\x82\xDC\x82\xB7\x82\xA9\x81H");
}

TEST_F(SheetRun, AnEmptyClipboardWarns)
{
    label("&VOQ.SHEET&MASTER", {});
    platform::ClipboardContent none;
    platform::clipboard_set(none);
    // A single click to leave the panel: the warning comes before any sheet, so there is no
    // confirmation to answer.
    s.click(700, 500);
    run("SHEET", "pageimage.DLL");
    ASSERT_FALSE(plugin_test::seen().messages.empty());
    EXPECT_EQ(plugin_test::seen().messages.back(), "\x83N\x83\x8A\x83""b\x83v\x83{\x81[\x83h\x82\xC9\x83""f\x81[\x83^"
                                                   "\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81""B");
    EXPECT_TRUE(g_sheets.empty());
}

TEST_F(SheetRun, NoDataAndNoMasterWarn)
{
    label("plain text", {});
    const std::string before = s.dump();
    // The clipboard is checked before the master, so it needs data for the run to reach the second
    // warning.
    clipboard("a\tb\n");
    s.click(700, 500);
    run("SHEET", "pageimage.DLL");
    ASSERT_FALSE(plugin_test::seen().messages.empty());
    EXPECT_NE(plugin_test::seen().messages.back().find("&VOQ.SHEET& MASTER"), std::string::npos);
    EXPECT_TRUE(g_sheets.empty());
    // The command had already begun to look for control texts, so this also covers its restore on
    // the path without a master.
    EXPECT_EQ(s.dump(), before);
    const int warnings = plugin_test::seen().warnings;
    EXPECT_GE(warnings, 1);
}

}  // namespace
