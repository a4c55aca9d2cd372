/*
 * Tests the line splitter on its own, then both list services against a live session, partly
 * through the callback table and partly by direct calls. The fixtures take the state record x from
 * SessionTest and read the lists in place, as a plug-in would. Clipboard tests run on the
 * in-process clipboard; folder tests write real files into a temporary folder and scan it by its
 * stored path.
 */
#include "main/host/services/clipboard_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "main/host/input/scripted_session_fixture.h"
#include "platform/gfx/clipboard.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace {

using Lines = std::vector<std::string>;

TEST(ClipboardLines, SplitAtEveryKindOfLineEnd)
{
    struct Case {
        std::string text;
        Lines lines;
    };
    // One byte over the default limit of 32000; the last case below has exactly 32000 and must
    // pass whole.
    const std::string long_line(32001, 'x');
    const Case cases[] = {
        {"AB\r\nCD", {"AB", "CD"}},
        {"AB\r\nCD\r\n", {"AB", "CD"}},
        {std::string("AB\r\n\0\0", 6), {"AB", "", ""}},  // one empty line per zero byte
        {"A\r\rB", {"A", "", "B"}},
        {"A\nB\rC", {"A", "B", "C"}},                    // the last line has no terminator
        {"", {}},
        {"ok\r\n" + long_line + "\r\nlost", {"ok"}},     // a line over 32,000 bytes ends the split
        {std::string(32000, 'y'), {std::string(32000, 'y')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(split_clipboard_lines(c.text), c.lines);
    }
}

// Switches to the in-process clipboard after the session is up and back before it goes down, so
// the desktop's own clipboard is not touched by these tests.
class ClipboardSlot : public host_test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        platform::clipboard_use_in_process(true);
    }
    void TearDown() override
    {
        platform::clipboard_use_in_process(false);
        SessionTest::TearDown();
    }
    // Copies the lines out of the state record, so a comparison also covers the count.
    Lines lines() const
    {
        Lines out;
        for (int i = 0; i < x->clipboard_line_count; ++i) out.emplace_back(x->clipboard_lines[i]);
        return out;
    }
};

TEST_F(ClipboardSlot, LinesLandInTheStateRecordAndGrowBy256)
{
    ASSERT_EQ(host_xproc()->clipboard_put_text("AB\r\nCD", 0), 1);
    EXPECT_EQ(host_xproc()->host_read_clipboard_lines(0), 2);
    EXPECT_EQ(lines(), (Lines{"AB", "CD"}));
    EXPECT_EQ(x->clipboard_line_capacity, 256);
    std::string many;
    // Each number ends in LF, so the text gives 300 lines with no empty one at the end.
    for (int i = 0; i < 300; ++i) many += std::to_string(i) + "\n";
    ASSERT_EQ(host_xproc()->clipboard_put_text(many.c_str(), 0), 1);
    EXPECT_EQ(host_read_clipboard_lines(0), 300);
    EXPECT_EQ(x->clipboard_line_capacity, 512);
    EXPECT_EQ(lines()[299], "299");
    // No text on the clipboard: 0, and the lists stay.
    platform::ClipboardContent empty;
    platform::clipboard_set(empty);
    EXPECT_EQ(host_read_clipboard_lines(0), 0);
    EXPECT_EQ(x->clipboard_line_count, 300);
}

class FolderSlot : public host_test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // The random number in the name makes it unlikely that a scan meets files left by another
        // test.
        folder = platform::private_temp_folder() + "scan_" + std::to_string(std::rand()) + "/";
        platform::test::make_dir(folder);
    }
    std::string stored() const { return platform::to_stored_path(folder); }
    std::string folder;
};

TEST_F(FolderSlot, FilesWithSizesAndLocalDates)
{
    platform::test::write_text(folder + "A.DLL", "12345");
    platform::test::write_text(folder + "B.DLL", "");
    platform::test::write_text(folder + "C.TXT", "x");
    // A folder whose name matches the pattern: it must not be counted among the two results.
    platform::test::make_dir(folder + "SUB.DLL");
    // The same folder with and without its closing backslash; both spellings must find the same
    // files.
    std::string with = stored(), without = with.substr(0, with.size() - 1);
    ASSERT_EQ(with.back(), '\\');
    for (const std::string& f : {with, without}) {
        SCOPED_TRACE(f);
        ASSERT_EQ(host_xproc()->host_scan_folder_to_lists(f.c_str(), "*.DLL", 0), 2);
        EXPECT_STREQ(x->folder_file_names[0], "A.DLL");
        EXPECT_EQ(x->folder_file_sizes[0], 5);
        EXPECT_STREQ(x->folder_file_names[1], "B.DLL");
        EXPECT_EQ(x->folder_file_sizes[1], 0);
        EXPECT_EQ(x->folder_file_capacity, 256);
    }
    // The date of the file in the local time of a fixed zone.
    const char* old_tz = std::getenv("TZ");
    // Copied because the text getenv returns may change once setenv runs.
    const std::string saved = old_tz != nullptr ? old_tz : "";
    platform::DirEntry e;
    ASSERT_TRUE(platform::file_info(folder + "A.DLL", e));
    for (const char* tz : {"UTC", "Asia/Tokyo", "America/Los_Angeles"}) {
        // Local dates depend on the process's zone, so each zone is set and loaded by tzset before
        // both the expected value and the scan are worked out.
        setenv("TZ", tz, 1);
        tzset();
        const std::time_t when = static_cast<std::time_t>(e.write_time / 10000000u - 11644473600ULL);
        std::tm local{};
        localtime_r(&when, &local);
        // The pattern is the plain file name, so entry 0 can only be A.DLL.
        host_scan_folder_to_lists(with.c_str(), "A.DLL", 0);
        EXPECT_EQ(x->folder_file_dates[0], (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday)
            << tz;
    }
    // A variable that was not set is removed again rather than left empty, since the two can mean
    // different zones.
    if (old_tz != nullptr) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    EXPECT_EQ(host_scan_folder_to_lists((with + "missing").c_str(), "*.*", 0), 0);
}

TEST_F(FolderSlot, AFolderEndingInADoubleByteCharacterGetsItsSeparator)
{
    // "表" is 0x95 0x5C in CP932: its second byte is no separator.
    platform::test::make_dir(folder + "表");
    platform::test::write_text(folder + "表/Q.DLL", "q");
    const std::string f = platform::to_stored_path(folder + "表");
    // Makes sure the path really ends in the byte pair under test; taking 0x5C for a separator
    // would join the pattern straight onto the name and Q.DLL would not be found.
    ASSERT_EQ(f.substr(f.size() - 2), "\x95\x5c");
    ASSERT_EQ(host_scan_folder_to_lists(f.c_str(), "*.DLL", 0), 1);
    EXPECT_STREQ(x->folder_file_names[0], "Q.DLL");
}

TEST_F(FolderSlot, ThreeHundredFilesGrowEachListOnce)
{
    for (int i = 0; i < 300; ++i) platform::test::write_text(folder + "F" + std::to_string(i) + ".DAT", "z");
    EXPECT_EQ(host_scan_folder_to_lists(stored().c_str(), "*.DAT", 0), 300);
    // These lists grow when full, at the 256th file, not ten entries early as the clipboard list
    // does.
    EXPECT_EQ(x->folder_file_capacity, 512);
    // Looks at entries on both sides of 256, so sizes must survive the move to the larger block.
    for (int i = 0; i < 300; ++i) EXPECT_EQ(x->folder_file_sizes[i], 1);
}

}  // namespace
