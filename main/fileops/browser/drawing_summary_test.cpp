// The summary of drawing files read at fixed offsets, and the preview.
#include <cstdlib>
#include <ctime>
#include <string>

#include <sys/stat.h>
#include <utime.h>

#include "main/fileops/browser/drawing_summary.h"
#include "main/fileops/open_save/open_save_test_support.h"
#include "main/host/view/offscreen_bitmap.h"

namespace files_test {
namespace {

// A Gyw file of `count` slots plus the end slot whose slot `text_slot`
// (-1 none) is a text beginning with `first`, and a comment.
std::string gyw_bytes(long count, long text_slot, char first, const std::string& comment = "")
{
    // n counts the end slot too, and the per-slot arrays below are n words long, not count.
    const long n = count + 1;
    std::string b(4096 + 28 * n, '\0');
    // As many bytes are replaced as are put in, so the file keeps its length and every later
    // offset stays valid.
    b.replace(776, comment.size(), comment);
    auto put_word = [&](long offset, uint32_t w) {
        // Words are stored with the low byte first.
        for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<char>((w >> (8 * i)) & 0xFF);
    };
    for (long s = 0; s < count; ++s) put_word(4096 + 4 * s, 1u << 8);  // lines
    if (text_slot >= 0) {
        put_word(4096 + 4 * text_slot, 5u << 8);
        // The first character sits in a word after the n type words. For count 401 and slot 300
        // that is word 402 + 300 + 2 = 704, or byte 6912 of the file.
        put_word(4096 + 4 * (n + text_slot + 2), static_cast<unsigned char>(first));
    }
    return b;
}

class Summary : public FilesSession {};

TEST_F(Summary, CountsCommentAndTheSettingsMark)
{
    struct Case {
        const char* what;
        long count;
        long text_slot;
        char first;
        long expected_count;
        int expected_mark;
    };
    // The last 256 of 401 slots are 145 to 400, so slot 146 lies just inside and slot 100 outside.
    // The 399-slot case has its text in the very last slot, which leaves only the small count as a
    // reason for mark 0.
    const Case cases[] = {
        {"399 slots: never marked", 399, 398, '&', 399, 0},
        {"401 slots, text among the last 256", 401, 300, '&', 401, 1},
        {"an ordinary text beginning with <", 401, 146, '<', 401, 1},
        {"a text before the last 256 slots", 401, 100, '&', 401, 0},
        {"a plain text decides: no mark", 401, 200, 'a', 401, 0},
    };
    for (const Case& c : cases) {
        platform::test::write_text(posix("d.gyw"), gyw_bytes(c.count, c.text_slot, c.first, "plan A"));
        // The comment and the mark start with values no case expects, so a call that left them
        // alone would fail.
        char comment[80] = "x";
        long date = 0, count = 0;
        int mark = -1;
        ASSERT_EQ(drawing_file_summary((stored("") ).c_str(), "d.gyw", comment, &date, &count, &mark), 1) << c.what;
        EXPECT_EQ(count, c.expected_count) << c.what;
        EXPECT_EQ(mark, c.expected_mark) << c.what;
        EXPECT_EQ(std::string(comment), "plan A") << c.what;
    }
    // Only the first text of the last 256 slots decides.
    std::string two = gyw_bytes(401, 200, 'a');
    // 401 slots and the end slot, as in gyw_bytes, because the offset of the text words depends on
    // it.
    const long n = 402;
    const uint32_t text = 5u << 8;
    // Slot 300 becomes a second text, this one beginning with "&". Slot 200 comes first with its
    // plain "a", so the mark must stay 0.
    for (int i = 0; i < 4; ++i) two[4096 + 4 * 300 + i] = static_cast<char>((text >> (8 * i)) & 0xFF);
    two[4096 + 4 * (n + 300 + 2)] = '&';
    platform::test::write_text(posix("two.gyw"), two);
    int mark = -1;
    ASSERT_EQ(drawing_file_summary(stored("").c_str(), "two.gyw", nullptr, nullptr, nullptr, &mark), 1);
    EXPECT_EQ(mark, 0);
}

TEST_F(Summary, OtherFilesAndMissingFiles)
{
    platform::test::write_text(posix("plan.dxf"), std::string(1000, 'x'));
    char comment[80] = "x";
    long count = 0;
    int mark = -1;
    ASSERT_EQ(drawing_file_summary(stored("").c_str(), "plan.dxf", comment, nullptr, &count, &mark), 1);
    // Without a header and with one-byte slots the count is the size less one: 1000 - 1.
    EXPECT_EQ(count, 999);
    EXPECT_EQ(std::string(comment), "");
    EXPECT_EQ(mark, 0);
    EXPECT_EQ(drawing_file_summary(stored("").c_str(), "none.gyw", comment, nullptr, &count, &mark), 0);
    // A short Gyp file: no comment, no mark.
    platform::test::write_text(posix("short.GYP"), std::string(100, 'c'));
    // The 100 bytes end before the 1024-byte header does, so the comment offset 388 lies past the
    // end of the file.
    ASSERT_EQ(drawing_file_summary(stored("").c_str(), "short.GYP", comment, nullptr, &count, &mark), 1);
    EXPECT_EQ(std::string(comment), "");
}

TEST_F(Summary, TheDateIsTheLocalDate)
{
    const char* old = std::getenv("TZ");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = old != nullptr ? old : "";
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    platform::test::write_text(posix("late.gyw"), gyw_bytes(1, -1, 0));
    // 2023-12-31 23:30:00 UTC is 1 January in Japan.
    const std::time_t when = 1704065400;
    // Both access and modification time are set; the date comes from the second.
    struct utimbuf times = {when, when};
    ASSERT_EQ(::utime(posix("late.gyw").c_str(), &times), 0);
    long date = 0;
    ASSERT_EQ(drawing_file_summary(stored("").c_str(), "late.gyw", nullptr, &date, nullptr, nullptr), 1);
    // The zone belongs to the whole process, so it is put back before the check; a variable that
    // was not set is removed rather than left empty.
    if (old != nullptr)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(date, 20240101);
}

TEST_F(Summary, ThePreviewDrawsTheDrawing)
{
    xtov_new(z);
    z->back_color = 0x000000;
    for (int i = 0; i < 10; ++i) xtov_set_line(z, nullptr, 0, 0, 0, i * 100, 1000, i * 100, 1, 1, 1, 1);
    ASSERT_EQ(xtov_write(z, stored("p.gyw").c_str(), 0, -1.0), 1);
    // The session's drawing is emptied after the write, so pixels in the preview can come only
    // from the file.
    xtov_new(z);
    z->back_color = 0x000000;
    // Created in a colour other than the drawing's black, so the black corner below proves that
    // the preview cleared the bitmap.
    OffscreenBitmap* bitmap = offscreen_create(nullptr, 80, 60, 0x123456, OFFSCREEN_SAME_SIZE);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(drawing_file_preview(bitmap, stored("p.gyw").c_str()), 1);
    int drawn = 0;
    for (int py = 0; py < 60; ++py)
        for (int px = 0; px < 80; ++px)
            if ((bitmap->dc->get_pixel(px, py) & 0xFFFFFF) != 0) ++drawn;
    EXPECT_GT(drawn, 50);
    EXPECT_EQ(bitmap->dc->get_pixel(0, 0) & 0xFFFFFF, 0u);  // the background
    // Another kind of file: cleared, 0.
    platform::test::write_text(posix("p.txt"), "x");
    EXPECT_EQ(drawing_file_preview(bitmap, stored("p.txt").c_str()), 0);
    offscreen_free(bitmap);
}

}  // namespace
}  // namespace files_test
