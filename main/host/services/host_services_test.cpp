// The host services library: the result ring, text files on numbered
// handles, strings, numbers, dates, caller formats, pixel drawing and
// sounds, on a started host with a view surface.
#include "main/host/services/host_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "main/host/input/scripted_session_fixture.h"
#include "platform/process/sanitizer_build.h"
#include "platform/system/sound.h"
#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

#if QV_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace {

using host_test::SessionTest;

// Fixture for tests that need a running host; the inherited session supplies the state records and
// the view. Each test gets its own scratch folder, so file names may repeat between tests.
class HostLibrary : public SessionTest {
protected:
    // Gives the path in the stored form the services take as arguments; the platform helpers in
    // these tests take folder / name instead.
    std::string stored(const std::string& name) const
    {
        return platform::to_stored_path(folder / name);
    }
    // The order matters: handles are closed while the host state that holds them still exists, and
    // the base class ends the session last.
    void TearDown() override
    {
        // Closing a handle that is not open is harmless, so the loop needs no record of what a
        // test opened.
        for (int h = 0; h < XVAL_FILE_HANDLES; ++h) host_close_file(h);
        // The player and the clock are set through global functions, so a replacement left in
        // place would reach the tests that run afterwards.
        platform::set_sound_player(nullptr);
        host_set_clock(nullptr);
        SessionTest::TearDown();
    }
    platform::test::ScratchFolder folder;
};

// ---- the result ring ----

TEST_F(HostLibrary, ARingTextLastsFor250FurtherResultsAndIsReusedAtThe251st)
{
    // The pointer belongs to the ring and is not freed here. 255 is FF in hexadecimal.
    char* first = host_hex_text(255);
    ASSERT_STREQ(first, "FF");
    for (int i = 0; i < 250; ++i) host_format_number(i, 0);
    EXPECT_STREQ(first, "FF");
#if QV_ADDRESS_SANITIZER
    // While the entry is still valid its bytes must be readable; the 250 calls above have used
    // other entries.
    EXPECT_FALSE(__asan_address_is_poisoned(first));
    host_format_number(1, 0);  // the 251st takes the entry again
    // Reusing the entry makes the old text's memory unreadable to the sanitizer, so a caller that
    // keeps a ring pointer too long is caught instead of reading another result.
    EXPECT_TRUE(__asan_address_is_poisoned(first));
#endif
}

// ---- text files ----

TEST_F(HostLibrary, HandlesTheLowestFreeOneAndThe33rdFails)
{
    const std::string path = stored("a.txt");
    // Handle 40 lies outside 0..31, so the request falls back to the lowest free handle, which is
    // 0 on a fresh host.
    EXPECT_EQ(host_open_text_file(path.c_str(), "for output as", 40), 0);  // outside: lowest free
    EXPECT_EQ(host_open_text_file(path.c_str(), "output", 5), 5);
    // Handle 5 was taken by the line above and 0 by the first call, so the lowest free one is 1.
    // The mode word is matched without regard to case.
    EXPECT_EQ(host_open_text_file(path.c_str(), "OUTPUT", 5), 1);  // an open handle is not reopened
    // Handles 0, 1 and 5 are in use; 29 more opens (3 to 31) fill all 32. Asking for the occupied
    // handle 0 sends each call to the lowest free one, and "ou" is the shortest accepted word for
    // output.
    for (int i = 3; i < 32; ++i) host_open_text_file(stored("f" + std::to_string(i)).c_str(), "ou", 0);
    EXPECT_EQ(host_free_file_handle(), -1);
    EXPECT_EQ(host_open_text_file(stored("last").c_str(), "for output as", 0), -1);
    EXPECT_EQ(host_close_file(7), 1);
    EXPECT_EQ(host_free_file_handle(), 7);
    EXPECT_EQ(host_close_file(7), 1);   // a closed handle gives 1 too
    EXPECT_EQ(host_close_file(32), 0);  // outside 0..31
    // An unknown mode word opens nothing and names the chosen handle.
    EXPECT_EQ(host_open_text_file(path.c_str(), "append", 7), 7);
    // The returned 7 is a number only: the handle is still free, and a size is given just for
    // handles open for reading.
    EXPECT_EQ(host_file_size(7), -1);
    // An empty path and a missing input file both give -1 and leave handle 7 free.
    EXPECT_EQ(host_open_text_file("", "input", 7), -1);
    EXPECT_EQ(host_open_text_file(stored("missing").c_str(), "for input as", 7), -1);
}

// Writes with one handle, then reads the same file back by line and by character count, so the
// expected positions follow from the bytes written in the first half.
TEST_F(HostLibrary, WritingTruncatesAndReadingGoesLineByLine)
{
    // The old content is longer than the new, so leftovers would show up in the comparison if
    // opening for output did not truncate.
    platform::test::write_text(folder / "t.txt", "old content that is long\n");
    const std::string path = stored("t.txt");
    int h = host_open_text_file(path.c_str(), "for output as", 3);
    ASSERT_EQ(h, 3);
    EXPECT_EQ(host_write_string_to_file(h, "one", "%s\n"), 1);
    EXPECT_EQ(host_write_number_to_file(h, 2.5, "%.2f\r\n"), 1);
    // With two conversions but one argument, printf would read an argument that was never passed.
    // The format is replaced, so only "x" is written.
    EXPECT_EQ(host_write_string_to_file(h, "x", "%s%s"), 1);  // two conversions: plain "%s"
    // "%n" makes printf store through a pointer argument; the replacement writes 1 as "1.000000"
    // instead.
    EXPECT_EQ(host_write_number_to_file(h, 1, "%n"), 1);      // never written through: "%f"
    EXPECT_EQ(host_write_string_to_file(h, nullptr, nullptr), 0);
    EXPECT_EQ(host_read_line_alloc(nullptr, h), nullptr);     // not open for reading
    host_close_file(h);
    EXPECT_EQ(platform::test::read_text(folder / "t.txt"), "one\n2.50\r\nx1.000000");

    h = host_open_text_file(path.c_str(), "for input as", 3);
    ASSERT_EQ(h, 3);
    // 19 bytes: "one\n" is 4, "2.50\r\n" is 6, "x" is 1 and "1.000000" is 8.
    EXPECT_EQ(host_file_size(h), 19);
    EXPECT_EQ(host_file_at_end(h), 0);
    char* line = host_read_line_alloc(nullptr, h);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line, "one");
    // The position counts the line end too: three letters and the newline make 4, although the
    // returned text has no newline.
    EXPECT_EQ(host_file_position(h), 4);
    // Passing the former line hands it over to be freed, so one variable can be reused through a
    // whole reading loop.
    line = host_read_line_alloc(line, h);
    EXPECT_STREQ(line, "2.50");
    char buffer[16];
    // The read starts after the CR and LF of the second line, at position 10, and stops after 3
    // characters.
    EXPECT_STREQ(host_read_chars_into(buffer, 3, h), "x1.");
    // 100 characters are asked for but only 6 remain (19 - 13); the short read is returned as a
    // terminated text.
    line = host_read_chars_alloc(line, 100, h);
    EXPECT_STREQ(line, "000000");
    EXPECT_EQ(host_file_at_end(h), 1);
    // At the end the old line is still freed before null is returned, so nothing has to be
    // released here.
    EXPECT_EQ(host_read_line_alloc(line, h), nullptr);
    EXPECT_STREQ(host_read_chars_into(buffer, 3, h), "");
    EXPECT_EQ(host_write_string_to_file(h, "no", nullptr), 0);  // not open for writing
}

// The length argument means different things: host_read_file_into takes it as a limit, while
// host_load_file only requires it to be positive.
TEST_F(HostLibrary, WholeFileReadsNeverPassTheCallersLength)
{
    platform::test::write_text(folder / "hundred", std::string(100, 'z'));
    const std::string path = stored("hundred");
    // A one-byte buffer leaves no room for a terminator, so a read that added one would write
    // outside the vector.
    std::vector<char> one(1, 'a');
    EXPECT_EQ(host_read_file_into(one.data(), path.c_str(), 1), 1);
    EXPECT_EQ(one[0], 'z');
    std::vector<char> all(200, 0);
    EXPECT_EQ(host_read_file_into(all.data(), path.c_str(), 200), 100);
    EXPECT_EQ(host_read_file_into(all.data(), path.c_str(), 0), 0);
    EXPECT_EQ(host_read_file_into(nullptr, path.c_str(), 5), 0);
    EXPECT_EQ(host_read_file_into(all.data(), stored("none").c_str(), 5), 0);

    // A length of 1 still loads all 100 bytes, because the service allocates the block by the
    // file's own size.
    char* block = host_load_file(nullptr, path.c_str(), 1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::strlen(block), 100u);
    // A length of 0 loads nothing but still frees the old block, so block must not be used or
    // freed after this.
    EXPECT_EQ(host_load_file(block, path.c_str(), 0), nullptr);

    EXPECT_EQ(host_write_file("abc", stored("w").c_str(), 3), 1);
    EXPECT_EQ(platform::test::read_text(folder / "w"), "abc");
    // Writing 0 bytes is refused before the file is opened, so the existing "abc" is not
    // truncated.
    EXPECT_EQ(host_write_file("abc", stored("w").c_str(), 0), 0);
    // Rename reports success as 0, while delete on the next line reports it as 1.
    EXPECT_EQ(host_rename_file(stored("w").c_str(), stored("v").c_str()), 0);
    EXPECT_EQ(host_delete_file(stored("v").c_str()), 1);
    EXPECT_EQ(host_delete_file(stored("v").c_str()), 0);
}

// ---- strings ----

TEST_F(HostLibrary, Substrings)
{
    // Starts are counted from 0, so start 1 with length 2 takes B and C. A length of -1 takes the
    // rest of the text.
    EXPECT_STREQ(host_mid_string("ABCDE", 1, 2), "BC");
    EXPECT_STREQ(host_mid_string("ABCDE", 3, -1), "DE");
    EXPECT_STREQ(host_mid_string("ABCDE", 5, 1), "");
    EXPECT_STREQ(host_mid_string(nullptr, 0, 1), "");
    EXPECT_STREQ(host_left_string("ABCDE", 2), "AB");
    // Asking for more characters than the text has gives an empty text, not the whole text.
    EXPECT_STREQ(host_right_string("ABC", 5), "");
    EXPECT_STREQ(host_right_string("ABC", 2), "BC");
    char* s = host_substring_alloc(nullptr, "ABCDE", 2, 2);
    EXPECT_STREQ(s, "CD");
    // The count of 5 reaches past the end of "CD", so all that follows the C is replaced. The old
    // block is given up and s takes the new one.
    s = host_replace_substring_alloc(s, 1, 5, "xyz");
    EXPECT_STREQ(s, "Cxyz");
    host_string_free(s);
    char buffer[32] = "hello";
    // The replacement may be shorter than the part it replaces: "ell" becomes "EY" and the "o"
    // moves up.
    EXPECT_STREQ(host_replace_in_place(buffer, 1, 3, "EY"), "hEYo");
    EXPECT_STREQ(host_append_in_place(buffer, "!"), "hEYo!");
    EXPECT_EQ(host_append_in_place(nullptr, "!"), nullptr);
    // Null is treated differently on each side: a null second text adds nothing, a null first text
    // makes the result null.
    EXPECT_STREQ(host_concat_to_ring("a", nullptr), "a");
    EXPECT_EQ(host_concat_to_ring(nullptr, "b"), nullptr);
    EXPECT_STREQ(host_repeat_string(3, "ab"), "ababab");
    // A null text to repeat stands for one blank, and a negative count gives an empty text.
    EXPECT_STREQ(host_repeat_string(2, nullptr), "  ");
    EXPECT_STREQ(host_repeat_string(-1, "ab"), "");
    EXPECT_EQ(host_string_length(nullptr), -1);
    // The code is taken as an unsigned byte, so values above 0x7F do not come out negative.
    EXPECT_EQ(host_char_code("\xE9"), 0xE9);
    char* zeros = host_alloc_buffer(nullptr, 4);
    // Five bytes are compared for a size of 4: the block has one more zero byte, which terminates
    // a text that fills it.
    EXPECT_EQ(std::memcmp(zeros, "\0\0\0\0\0", 5), 0);
    host_string_free(zeros);
}

TEST_F(HostLibrary, Searches)
{
    // "表A表A": the search from byte 1 starts at the character boundary 2.
    const char* text = "\x95\x5C" "A" "\x95\x5C" "A";
    // Byte 1 is the second half of the first character. The result is a byte offset from the start
    // of the text, not from the start of the search.
    EXPECT_EQ(host_find_substring(1, text, "A"), 2);
    // 0x5C is a backslash on its own but here the second byte of a double-byte character; a plain
    // byte search would report 1.
    EXPECT_EQ(host_find_substring(0, text, "\x5C"), -1);  // never inside a character
    // The text has 6 bytes, so a start of 9 lies beyond it and finds nothing.
    EXPECT_EQ(host_find_substring(9, text, "A"), -1);
    EXPECT_EQ(host_find_substring_nocase(0, "xAB", "ab"), 1);
    EXPECT_EQ(host_find_substring_nocase(2, "xAB", "ab"), -1);
    EXPECT_EQ(host_find_substring_nocase(-1, "xAB", "ab"), -1);
}

TEST_F(HostLibrary, HalfAndFullWidth)
{
    // Each single-byte character becomes two bytes, so the result takes twice the room of the
    // input here.
    EXPECT_STREQ(host_to_fullwidth("A1"), "\x82\x60\x82\x50");  // "Ａ１"
    EXPECT_STREQ(host_to_halfwidth("\x82\x60\x82\x50"), "A1");
    // A double-byte character without a single-byte form is replaced by a full stop, so the text
    // keeps its character count.
    EXPECT_STREQ(host_to_halfwidth("\x88\x9F"), ".");  // 亜 has no single-byte form
    EXPECT_EQ(host_to_fullwidth(nullptr), nullptr);
    EXPECT_EQ(host_to_fullwidth_alloc(nullptr, nullptr), nullptr);
    char* s = host_to_halfwidth_alloc(nullptr, "\x82\x60");
    EXPECT_STREQ(s, "A");
    host_string_free(s);
}

// ---- numbers ----

TEST_F(HostLibrary, NumberTable)
{
    struct Case {
        const char* text;
        double value;
    };
    // Both "&h" and "0x" introduce hexadecimal. In "0x1G" the G still takes up a digit's place but
    // adds nothing, so the result is 1 * 16 = 16. A prefix without digits and a null text give 0.
    for (const Case& c : {Case{"&hFF", 255}, Case{"0x1G", 16}, Case{"12.5", 12.5},
                          Case{"&H", 0}, Case{"-3e2", -300}, Case{nullptr, 0}})
        EXPECT_EQ(host_parse_number(c.text), c.value) << (c.text ? c.text : "null");
    // Halves round away from zero on both sides, and values beyond 32 bits stop at the nearest
    // limit.
    EXPECT_EQ(host_round_to_int(2.5), 3);
    EXPECT_EQ(host_round_to_int(-2.5), -3);
    EXPECT_EQ(host_round_to_int(3e9), 2147483647);
    EXPECT_EQ(host_round_to_int(-3e9), -2147483647 - 1);
    // A negative value gives its whole part minus one even when it is already whole: -2.0 gives -3
    // and -0.5 gives -1. Callers get this result, which differs from std::floor.
    EXPECT_EQ(host_floor_to_int(-2.0), -3);
    EXPECT_EQ(host_floor_to_int(-0.5), -1);
    EXPECT_EQ(host_floor_to_int(2.7), 2);
    EXPECT_EQ(host_truncate(-2.7), -2.0);
    EXPECT_EQ(host_truncate(3e10), 3e10);  // beyond the 32-bit range: its own whole part
    EXPECT_EQ(host_to_int("12abc"), 12);
    EXPECT_EQ(host_to_int("99999999999"), 2147483647);
    // The text passes through single precision, so the expected value is 0.1f widened, not the
    // double 0.1; 1e300 is too large for a float and becomes infinite.
    EXPECT_EQ(host_to_float("0.1"), static_cast<double>(0.1f));
    EXPECT_TRUE(std::isinf(host_to_float("1e300")));
    // A negative number shows its 32-bit two's complement pattern, hence eight F digits.
    EXPECT_STREQ(host_hex_text(-1), "FFFFFFFF");
    EXPECT_STREQ(host_octal_text(8), "10");
    EXPECT_EQ(host_sign(-0.1), -1);
    // A missing second argument acts as 1, so the angle is that of 1/1. With both given, their
    // signs choose the quadrant, as the 135 degrees for (1, -1) show.
    EXPECT_NEAR(host_atan_degrees(1, HOST_MISSING_D), 45, 1e-9);
    EXPECT_EQ(host_atan_degrees(0, 0), 0);
    EXPECT_NEAR(host_atan_degrees(1, -1), 135, 1e-9);
    EXPECT_EQ(host_atan2_radians(0, 0), 0);
    EXPECT_NEAR(host_cos_degrees(60), 0.5, 1e-12);
    // The first call sets three values at once; the next, with its value missing, reads back the
    // second of them, 6.
    EXPECT_EQ(host_access_user_ints(4, 5, 6, 7), 1);
    EXPECT_EQ(host_access_user_ints(2, HOST_MISSING, 0, 0), 6);
    EXPECT_EQ(host_access_user_ints(5, HOST_MISSING, 0, 0), 1);
    host_seed_random(1);
    const double r = host_random(0);
    EXPECT_TRUE(r >= 0 && r < 1);
    // Seeding again with the same number must restart the sequence, so the first draw repeats
    // exactly.
    host_seed_random(1);
    EXPECT_EQ(host_random(0), r);
}

TEST_F(HostLibrary, ShortestDecimalForm)
{
    struct Case {
        double value;
        int width;
        const char* text;
    };
    // Width 0 puts a blank where a minus would stand, and width 1 drops it. Larger widths pad with
    // zeros in front of the sign, so -12 in width 4 becomes "0-12".
    const Case cases[] = {{123.5, 0, " 123.5"}, {123.5, 1, "123.5"}, {0.05, 0, " 0.05"},
                          {100, 0, " 100"},     {7, 2, "07"},        {0, 0, " 0"},
                          {-2.5, 0, "-2.5"},    {-12, 4, "0-12"},    {1e100, 0, nullptr}};
    for (const Case& c : cases) {
        // The 1e100 entry has no fixed text; its form is checked after the loop.
        if (c.text == nullptr) continue;
        EXPECT_STREQ(host_format_number(c.value, c.width), c.text) << c.value;
    }
    EXPECT_STREQ(host_format_number(1e20, 0), " 100000000000000000000");
    // 1e100 has 101 digits, so a point at index 101 means that this form has no leading blank.
    EXPECT_EQ(std::string(host_format_number(1e100, 0)).find('.'), 101u);  // "%lf"
    char* s = host_number_to_string_alloc(nullptr, 2.5);
    EXPECT_STREQ(s, " 2.5");
    host_string_free(s);
}

// ---- caller formats ----

TEST(HostFormats, OnlyOneConversionOfTheExpectedKind)
{
    struct Case {
        const char* format;
        HostFormatKind kind;
        bool safe;
    };
    // A format is accepted only with exactly one conversion matching the argument that will be
    // passed. "%*f" would need an extra int, "%Lf" a long double and "%ls" wide text; "%%" prints
    // a percent sign and does not count.
    const Case cases[] = {
        {"%f", HostFormatKind::Number, true},      {"x=%8.3lf mm", HostFormatKind::Number, true},
        {"%-+ #010.2e", HostFormatKind::Number, true}, {"100%% %g", HostFormatKind::Number, true},
        {"%d", HostFormatKind::Number, false},     {"%s", HostFormatKind::Number, false},
        {"%f %f", HostFormatKind::Number, false},  {"%*f", HostFormatKind::Number, false},
        {"%Lf", HostFormatKind::Number, false},    {"%n", HostFormatKind::Number, false},
        {"%1000f", HostFormatKind::Number, false}, {"plain", HostFormatKind::Number, false},
        {"%", HostFormatKind::Number, false},      {"[%s]", HostFormatKind::Text, true},
        {"%-20s", HostFormatKind::Text, true},     {"%.3s", HostFormatKind::Text, true},
        {"%ls", HostFormatKind::Text, false},      {"%s%s", HostFormatKind::Text, false},
        {"%#s", HostFormatKind::Text, false},      {"%p", HostFormatKind::Text, false},
    };
    for (const Case& c : cases) EXPECT_EQ(host_format_is_safe(c.format, c.kind), c.safe) << c.format;
    EXPECT_EQ(host_format_is_safe(nullptr, HostFormatKind::Text), false);
    // A refused format is not reported; the value comes out in the plain form of its kind.
    EXPECT_EQ(host_format_double("%d", 2.0), "2.000000");
    EXPECT_EQ(host_format_text("<%s>", "a"), "<a>");
    EXPECT_EQ(host_format_text("%s%s", "a"), "a");
}

// ---- dates ----

TEST_F(HostLibrary, DatesAndTimesAsText)
{
    // A fixed clock makes the texts predictable, and the one-digit month, day and hour show the
    // padding with zeros.
    host_set_clock([] { return HostLocalTime{2026, 1, 7, 9, 5, 30}; });
    char buffer[32] = "";
    // The text is both written into the buffer and returned; with null, as for the date below, it
    // is only returned.
    EXPECT_STREQ(host_time_text(buffer), "09:05:30");
    EXPECT_STREQ(buffer, "09:05:30");
    EXPECT_STREQ(host_date_text(nullptr), "2026/01/07");
    char* s = host_date_text_alloc(nullptr);
    EXPECT_STREQ(s, "2026/01/07");
    host_string_free(s);
    // "2026年1月7日"
    EXPECT_STREQ(host_date_number_text(20260107), "2026\x94\x4E" "1\x8C\x8E" "7\x93\xFA");
}

// ---- drawing in pixels ----

TEST_F(HostLibrary, LinesBoxesAndCirclesOnTheView)
{
    platform::ImageDC& view = s.view();
    view.fill(0xFFFFFF);
    // A pen one pixel wide keeps the neighbours of an edge untouched, which the white checks rely
    // on.
    x->pen_width = 1;
    x->pen_style_index = 1;
    // The letter B asks for a box and an added F fills it, in either case. Any other text, such as
    // the X below, gives a plain line.
    host_draw_line_or_box(nullptr, 10, 10, 50, 30, 0x0000FF, "b", -1, -1);
    EXPECT_EQ(view.get_pixel(30, 10), 0x0000FFu);  // the top edge of an outline
    EXPECT_EQ(view.get_pixel(30, 20), 0xFFFFFFu);  // not filled
    host_draw_line_or_box(nullptr, 60, 10, 100, 30, 0x00FF00, "BF", 0xFF0000, -1);
    EXPECT_EQ(view.get_pixel(80, 20), 0xFF0000u);  // the fill colour
    host_draw_line_or_box(nullptr, 10, 100, 50, 100, 0x000000, "X", -1, -1);
    EXPECT_EQ(view.get_pixel(30, 100), 0x000000u);  // a line
    EXPECT_EQ(view.get_pixel(30, 101), 0xFFFFFFu);

    // Missing angles mean a whole ellipse. With radius 20 around (200, 200) the outline crosses
    // (200, 180), while the centre takes the fill colour.
    host_draw_circle_on_dc(nullptr, 200, 200, 20, 0x000000, HOST_MISSING_D, HOST_MISSING_D, "f", 0x00FFFF);
    EXPECT_EQ(view.get_pixel(200, 200), 0x00FFFFu);  // a full, filled ellipse
    EXPECT_EQ(view.get_pixel(200, 180), 0x000000u);
    // Start and end at 90 degrees could mean an empty arc; the outline at the top, 200 - 20 = 180,
    // proves the full circle.
    host_draw_circle_on_dc(nullptr, 300, 200, 20, 0x000000, 90, 90, nullptr, 0);
    EXPECT_EQ(view.get_pixel(300, 180), 0x000000u);  // equal angles: the whole circle

    // Coordinates are rounded to the nearest pixel: 5.4 gives 5 and 5.6 gives 6.
    host_set_pixel_in_view(5.4, 5.6, 0x123456);
    EXPECT_EQ(host_get_pixel(nullptr, 5, 6), 0x123456);
}

TEST_F(HostLibrary, PaletteAndScroll)
{
    z->pen_color[3] = 0x111111;
    // The former colour is returned, so a caller can restore it later.
    EXPECT_EQ(host_set_palette_entry(3, 0x222222, 0), 0x111111);
    EXPECT_EQ(z->pen_color[3], 0x222222);
    // A last argument of 1 resets all 16 colours to the defaults, whatever the index; without it,
    // an index outside 0..15 changes nothing and gives 0.
    EXPECT_EQ(host_set_palette_entry(20, 0, 1), 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<uint32_t>(z->pen_color[i]), z->default_color[i]);
    EXPECT_EQ(host_set_palette_entry(16, 5, 0), 0);

    platform::ImageDC& view = s.view();
    view.fill(0xFFFFFF);
    view.set_pixel(100, 100, 0x0000FF);
    // The first argument moves the image vertically, positive upwards; the second moves it
    // sideways, negative to the left. The marked pixel goes from x 100 to 90 and then from y 100
    // to 95.
    host_scroll_view_image(0, -10);  // 10 pixels to the left
    EXPECT_EQ(view.get_pixel(90, 100), 0x0000FFu);
    host_scroll_view_image(5, 0);    // 5 pixels up
    EXPECT_EQ(view.get_pixel(90, 95), 0x0000FFu);
    EXPECT_EQ(view.get_pixel(view.width() - 1, 100), 0xFFFFFFu);  // the strip keeps its pixels
}

// ---- sounds, function keys, word search ----

TEST_F(HostLibrary, SoundsPlayFromThePluginFolderAndTheBeepTwiceFor330)
{
    // Static, so that the lambda below can reach it without a capture. It outlives the test body
    // and is therefore cleared before use.
    static std::vector<std::string> played;
    played.clear();
    platform::set_sound_player([](const std::string& p) {
        played.push_back(p);
        return true;
    });
    // With the host's own playing function removed, sounds go to the player set above, where they
    // can be counted.
    host_xproc()->play_wave_file = nullptr;
    platform::test::write_text(folder / "ding.wav", "RIFF");
    // A bare file name is looked up in this folder, so the recorded path is the scratch folder's
    // ding.wav.
    std::strcpy(x->dll_folder, stored("").c_str());
    EXPECT_EQ(host_play_sound_file("ding.wav", nullptr), 1);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], folder / "ding.wav");
    // A missing file still returns 1 and never reaches the player; just the null name gives 0.
    EXPECT_EQ(host_play_sound_file("missing.wav", nullptr), 1);  // silent
    EXPECT_EQ(played.size(), 1u);
    EXPECT_EQ(host_play_sound_file(nullptr, nullptr), 0);

    platform::test::write_text(s.install().system + "beep.wav", "RIFF");
    played.clear();
    // The value 330 plays the beep twice; the later call with 1 adds a single one, 2 + 1 = 3.
    host_beep(330);
    EXPECT_EQ(played.size(), 2u);
    host_beep(1);
    EXPECT_EQ(played.size(), 3u);
}

TEST_F(HostLibrary, FunctionKeysAndWordSearch)
{
    EXPECT_EQ(host_set_function_key(3, "J58_"), 1);
    EXPECT_STREQ(x->function_keys[3], "J58_");
    // Keys 0 and 16 lie just outside the accepted range, and a null text is refused as well.
    EXPECT_EQ(host_set_function_key(0, "x"), 0);
    EXPECT_EQ(host_set_function_key(16, "x"), 0);
    EXPECT_EQ(host_set_function_key(2, nullptr), 0);

    std::vector<int32_t> words(static_cast<size_t>(z->max) + 10, 0);
    // Only the low 16 bits are compared: 0x70002345 and 0x12345 both end in 0x2345, so the entry
    // at 5 matches.
    words[5] = 0x70002345;
    EXPECT_EQ(host_find_word_in_primitive_array(words.data(), 0x12345, 0), 5);
    // The start index is included in the search, so starting at 6 passes over the entry at 5. A
    // start at z->max finds nothing, although the vector is longer.
    EXPECT_EQ(host_find_word_in_primitive_array(words.data(), 0x2345, 6), -1);
    EXPECT_EQ(host_find_word_in_primitive_array(words.data(), 0x2345, z->max), -1);
}

}  // namespace
