/*
 * Tests the ".ZMN" reader and writer, the defaults, and the way from the block into a drawing and
 * back. Each test works on the fixture's block x and drawing z, often planting values that the
 * code must replace or must leave alone, then checks them after a read, write or apply. The last
 * test goes through the new-drawing command and a jump, to show that both take their settings from
 * the same file.
 */
#include "main/settings/drawing_settings_file.h"

#include <clocale>
#include <cmath>
#include <random>

#include "main/base/host_strings.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/fileops/exit/new_drawing.h"
#include "main/fileops/jumps/jump_go_to.h"
#include "main/fileops/jumps/jump_list.h"
#include "main/fileops/open_save/open_save.h"
#include "main/settings/drawing_settings_apply.h"
#include "main/settings/drawing_settings_block.h"
#include "main/settings/settings_test_support.h"
#include "platform/text/cp932.h"

namespace {

using namespace qv_settings;

// Clears the underlay widths and width modes for each test, since the defaults do not set them and
// leftovers would show up in the written text.
class DrawingSettingsFile : public settings_test::SettingsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the lines after it use z and x.
        SettingsTest::SetUp();
        xtov_new(z);
        for (int n = 0; n < 16; ++n) {
            z->pen_width_dot_white[n] = 0;
            z->pen_width_mili_white[n] = 0;
        }
        pen_width_mode(x) = 0;
        underlay_width_mode(x) = 0;
    }
    std::string face(const char* utf8) { return platform::utf8_to_cp932(utf8); }
    std::string text_of(const char* s) { return s != nullptr ? s : ""; }
};

// The built-in defaults as the writer puts them out.
TEST_F(DrawingSettingsFile, DefaultsAreWrittenByteForByte)
{
    // The defaults fill just the leading pattern entries, so the rest must be zero here for the
    // text to match the stored file.
    for (auto& pattern : x->line_style_patterns)
        for (double& v : pattern) v = 0;
    ASSERT_EQ(read_pen_text_settings(x, z, nullptr), 0);
    const std::string golden = read(std::string(QV_SOURCE_DIR) + "/main/settings/testdata/defaults.ZMN");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(pen_text_settings_text(x, z), golden);
    // The same under a locale with a decimal comma, when one is installed.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // Stops at the first locale that is installed; with none of them the locale stays unchanged
    // and the check below still holds. `before` is a copy because setlocale may overwrite the
    // string it returned.
    for (const char* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
    const std::string path = stored("defaults.zmn");
    EXPECT_EQ(write_pen_text_settings(x, z, path.c_str()), 1);
    // The locale belongs to the whole process, so it is put back before the next check and before
    // other tests run.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(read(posix("defaults.zmn")), golden);
}

TEST_F(DrawingSettingsFile, EveryFieldSurvivesAWriteAndARead)
{
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(96);
    auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Xval want = {};
    int32_t underlay_dot[16];
    double underlay_mm[16];
    // Values run from 0 to 2000 with three decimals: inside the reader's limit of 10000 and within
    // the six decimals written, so neither clamping nor rounding changes them.
    for (int s = 0; s < 9; ++s)
        for (int k = 0; k < 16; ++k) line_style_pattern(x, s)[k] = any(0, 2000000) / 1000.0;
    // The second face holds a comma, which survives only if the writer quotes the field and the
    // reader respects the quotes.
    const char* faces[2] = {"ＭＳ Ｐゴシック", "Noto Sans, CJK JP"};
    for (int n = 0; n < 16; ++n) {
        print_colour(x, n) = any(0, 0xFFFFFF);
        display_colour(x, n) = any(0, 0xFFFFFF);
        dot_width(x, n) = any(-1, 99);
        mm_width(x, n) = any(-100, 9900) / 100.0;
        bold(x, n) = any(0, 1);
        ank_win_width(x, n) = any(0, 1);
        ank_fill(x, n) = any(0, 1);
        kanji_win_width(x, n) = any(0, 1);
        kanji_fill(x, n) = any(0, 1);
        ank_face(x, n) = host_string_assign(ank_face(x, n), face(faces[n % 2]).c_str(), nullptr, 0);
        kanji_face(x, n) = host_string_assign(kanji_face(x, n), face(n % 3 == 0 ? "ＭＳ 明朝" : "Serif Pro").c_str(),
                                              nullptr, 0);
        // The ranges here reach the limits themselves, -1 to 99 dots and -1 to 99000 mm, so a
        // limit set too tight would fail the test.
        z->pen_width_dot_white[n] = underlay_dot[n] = any(-1, 99);
        z->pen_width_mili_white[n] = underlay_mm[n] = any(-100, 9900000) / 100.0;
    }
    pen_width_mode(x) = 1;
    underlay_width_mode(x) = 1;
    // This copies the numbers but only the pointers of the faces, and the reads below assign those
    // strings anew. The face texts are therefore saved apart in want_faces.
    std::memcpy(&want, x, sizeof want);
    std::string want_faces[2][16];
    for (int n = 0; n < 16; ++n) {
        want_faces[0][n] = text_of(ank_face(x, n));
        want_faces[1][n] = text_of(kanji_face(x, n));
    }
    const std::string path = stored("every.ZMN");
    ASSERT_EQ(write_pen_text_settings(x, z, path.c_str()), 1);
    const std::string first = read(posix("every.ZMN"));

    // Everything cleared, then read back.
    ASSERT_EQ(read_pen_text_settings(x, z, nullptr), 0);
    // Reading a null path resets pens and faces only. Patterns, width modes and underlay widths
    // need clearing by hand, or old values could pass for values read from the file.
    for (auto& pattern : x->line_style_patterns)
        for (double& v : pattern) v = 0;
    pen_width_mode(x) = underlay_width_mode(x) = 0;
    for (int n = 0; n < 16; ++n) z->pen_width_dot_white[n] = 0, z->pen_width_mili_white[n] = 0;
    ASSERT_EQ(read_pen_text_settings(x, z, path.c_str()), 1);

    // The tolerances are half of the last digit written: 5e-7 for six decimals, and 0.005 for the
    // two decimals of the widths below.
    for (int s = 0; s < 9; ++s)
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(line_style_pattern(x, s)[k], want.line_style_patterns[s][k], 5e-7) << s << " " << k;
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(print_colour(x, n), want.pen_values[0][n]);
        EXPECT_EQ(display_colour(x, n), want.pen_values[1][n]);
        EXPECT_EQ(dot_width(x, n), want.pen_values[2][n]);
        EXPECT_NEAR(mm_width(x, n), want.pen_widths[n], 0.005);
        EXPECT_EQ(bold(x, n), want.pen_extra[n]);
        EXPECT_EQ(ank_win_width(x, n), want.ank_font_values[0][n]);
        EXPECT_EQ(ank_fill(x, n), want.ank_font_values[1][n]);
        EXPECT_EQ(kanji_win_width(x, n), want.kanji_font_values[0][n]);
        EXPECT_EQ(kanji_fill(x, n), want.kanji_font_values[1][n]);
        EXPECT_EQ(text_of(ank_face(x, n)), want_faces[0][n]) << n;
        EXPECT_EQ(text_of(kanji_face(x, n)), want_faces[1][n]) << n;
        EXPECT_EQ(z->pen_width_dot_white[n], underlay_dot[n]);
        EXPECT_NEAR(z->pen_width_mili_white[n], underlay_mm[n], 0.005);
    }
    EXPECT_EQ(pen_width_mode(x), 1);
    EXPECT_EQ(underlay_width_mode(x), 1);
    // Written again, the file is the same byte for byte.
    ASSERT_EQ(write_pen_text_settings(x, z, path.c_str()), 1);
    EXPECT_EQ(read(posix("every.ZMN")), first);
}

// Feeds the reader one file of odd lines and checks each effect. The defaults and the planted
// underlay widths make it visible when a line that should be ignored changes something.
TEST_F(DrawingSettingsFile, ReaderTakesOnlyWhatValidLinesSay)
{
    ASSERT_EQ(read_pen_text_settings(x, z, nullptr), 0);
    // 7 and 0.7 differ from the fixture's zeros and from what the file gives, so an untouched
    // underlay can be told from one that was read as 0.
    for (int n = 0; n < 16; ++n) z->pen_width_dot_white[n] = 7, z->pen_width_mili_white[n] = 0.7;
    const std::string long_face = face("あいうえおかきくけこさしすせそたちつてと");  // 40 bytes
    const std::string lines =
        "linestyle,2,5,2\r\n"
        "LineStyle,9,1,1,1\r\n"
        "LineStyle,-1,3,3,3\r\n"
        "PenColor,16,255,255,5,1.0,1\r\n"
        "PenColor,-1,255,255,5,1.0,1\r\n"
        "PenColor,1,255,65280,3,0.35,1\r\n"
        "PenColor,2,1\t,2 ,, 0.5,0\t,4,nan\r\n"
        "PENCOLOR,3,nan,inf,1e300,-1e300,0,5,1e300\r\n"
        "AnkFont,4,1,1,\"" + long_face + "\"\r\n"
        "KanjiFont,16,1,1,\"X\"\r\n"
        "Unknown,1,2,3\r\n"
        "\x01\x02\xff\xfe garbage\r\n"
        "LineStyle,3,\"7,1\r\n";
    write(posix("edges.ZMN"), lines);
    // The result is 1 although many lines are bad: it reports that the file could be opened, not
    // that its lines were valid.
    ASSERT_EQ(read_pen_text_settings(x, z, stored("edges.ZMN").c_str()), 1);
    // Lower-case keyword, two values: the other fourteen are 0.
    EXPECT_EQ(line_style_pattern(x, 2)[0], 5);
    // The default second value of style 2 is 1, so 2 can only come from the line.
    EXPECT_EQ(line_style_pattern(x, 2)[1], 2);
    for (int k = 2; k < 16; ++k) EXPECT_EQ(line_style_pattern(x, 2)[k], 0) << k;
    // Indexes 9, 16 and -1 change nothing.
    EXPECT_EQ(line_style_pattern(x, 8)[0], 12);
    EXPECT_EQ(print_colour(x, 0), 0);
    EXPECT_EQ(print_colour(x, 15), 0);
    // Six fields: the underlay stays as it was.
    EXPECT_EQ(print_colour(x, 1), 255);
    EXPECT_EQ(display_colour(x, 1), 65280);
    EXPECT_EQ(dot_width(x, 1), 3);
    // An exact comparison works because the width was parsed from the file and has not been
    // through the two-decimal writer.
    EXPECT_DOUBLE_EQ(mm_width(x, 1), 0.35);
    EXPECT_EQ(bold(x, 1), 1);
    EXPECT_EQ(z->pen_width_dot_white[1], 7);
    EXPECT_DOUBLE_EQ(z->pen_width_mili_white[1], 0.7);
    // Tab then comma is one separator; two commas an empty field (0).
    EXPECT_EQ(print_colour(x, 2), 1);
    EXPECT_EQ(display_colour(x, 2), 2);
    EXPECT_EQ(dot_width(x, 2), 0);
    EXPECT_DOUBLE_EQ(mm_width(x, 2), 0.5);
    EXPECT_EQ(z->pen_width_dot_white[2], 4);
    EXPECT_EQ(z->pen_width_mili_white[2], 0);  // "nan" reads 0
    // Non-finite and huge numbers: 0 or the ends of the ranges.
    EXPECT_EQ(print_colour(x, 3), 0);
    EXPECT_EQ(display_colour(x, 3), 0);
    EXPECT_EQ(dot_width(x, 3), 1);  // "1e300" read as an integer is 1
    // -1e300 is raised to the low limit -1, and 1e300 for the underlay is lowered to 99000.
    EXPECT_EQ(mm_width(x, 3), -1);
    EXPECT_EQ(z->pen_width_mili_white[3], 99000);
    // A 40-byte face is cut to 31 bytes at most, on a character boundary.
    const std::string cut = text_of(ank_face(x, 4));
    // Fifteen double-byte characters make 30 bytes; the limit of 31 would fall inside the
    // sixteenth.
    EXPECT_EQ(cut, long_face.substr(0, 30));
    EXPECT_EQ(ank_win_width(x, 4), 1);
    EXPECT_EQ(ank_fill(x, 4), 1);
    EXPECT_EQ(text_of(kanji_face(x, 15)), face("ＭＳ Ｐ明朝"));
    // An unterminated quote reads up to the line end: one field "7,1".
    EXPECT_EQ(line_style_pattern(x, 3)[0], 7);
    // The comma is inside the quoted field, so the number stops at 7 and the second value has no
    // field left to read.
    EXPECT_EQ(line_style_pattern(x, 3)[1], 0);
}

TEST_F(DrawingSettingsFile, MissingFileGivesTheDefaults)
{
    // Both values differ from the defaults, so the checks below prove that a failed read resets
    // the block instead of leaving it.
    print_colour(x, 3) = 77;
    mm_width(x, 3) = 2;
    EXPECT_EQ(read_pen_text_settings(x, z, stored("nothing.ZMN").c_str()), 0);
    EXPECT_EQ(print_colour(x, 3), 0);
    EXPECT_DOUBLE_EQ(mm_width(x, 3), 0.1);
    EXPECT_EQ(display_colour(x, 3), static_cast<int32_t>(z->default_color[3]));
    EXPECT_EQ(text_of(ank_face(x, 0)), face("ＭＳ Ｐゴシック"));
    EXPECT_EQ(text_of(kanji_face(x, 0)), face("ＭＳ Ｐ明朝"));
}

// The folder does not exist, so the write fails; the message must name the stored path and carry
// the caption in CP932.
TEST_F(DrawingSettingsFile, UnwritableFileShowsTheMessageAndChangesNothing)
{
    platform::RecordingMessageBox& boxes_shown = s.install().messages;
    // Messages may have been recorded already, so the test counts from here and expects exactly
    // one more.
    const size_t before = boxes_shown.shown.size();
    const std::string path = stored("no-such-folder/x.ZMN");
    EXPECT_EQ(write_pen_text_settings(x, z, path.c_str()), 0);
    ASSERT_EQ(boxes_shown.shown.size(), before + 1);
    EXPECT_EQ(boxes_shown.shown.back().text,
              path + face("\r\nの書き換えに失敗しました。\r\nWindowsがロックしている可能性があります。\r\n"
                          "エクスプローラーで削除してから再度行ってみてください。"));
    EXPECT_EQ(boxes_shown.shown.back().caption, face("環境設定「線と文字の設定」の記録保存"));
}

TEST_F(DrawingSettingsFile, ApplyingGivesTheDrawingSignedPatternsPensAndFaces)
{
    ASSERT_EQ(read_pen_text_settings(x, z, nullptr), 0);
    // Each entry gets its own number, such as 43 for style 4 at place 2, so a result shows which
    // magnitude it came from.
    for (int s = 0; s < 9; ++s)
        for (int k = 0; k < 16; ++k) line_style_pattern(x, s)[k] = 10 * s + k + 1;
    // Marks in styles 0 and 1, which applying must leave as they are.
    z->line_style_data[0][0] = 42;
    z->line_style_data[1][0] = 43;
    for (int n = 0; n < 16; ++n) {
        display_colour(x, n) = 0x010101 * n;
        print_colour(x, n) = 0x20 + n;
        bold(x, n) = n % 2;
    }
    ank_face(x, 5) = host_string_assign(ank_face(x, 5), "Sans", nullptr, 0);
    ASSERT_EQ(apply_pen_text_settings(x, z), 1);
    struct Case {
        int style;
        std::vector<double> pattern;
    };
    // Each list ends with the zero that closes the pattern. In styles 2 to 6 the second magnitude
    // returns in each negative place, as in 41, -42, 43, -42; styles 7 and 8 use eleven separate
    // ones.
    const Case cases[] = {
        {2, {21, -22, 0}},
        {3, {31, -32, 0}},
        {4, {41, -42, 43, -42, 0}},
        {5, {51, -52, 53, -52, 53, -52, 0}},
        {6, {61, -62, 63, -62, 63, -62, 63, -62, 0}},
        {7, {71, -72, 73, -74, 75, -76, 77, -78, 79, -80, 81, 0}},
        {8, {81, -82, 83, -84, 85, -86, 87, -88, 89, -90, 91, 0}},
    };
    // Compares up to the closing zero and no further, so entries after it are not covered by this
    // test.
    for (const Case& c : cases)
        for (size_t k = 0; k < c.pattern.size(); ++k)
            EXPECT_EQ(z->line_style_data[c.style][k], c.pattern[k]) << c.style << " " << k;
    EXPECT_EQ(z->line_style_data[0][0], 42);
    EXPECT_EQ(z->line_style_data[1][0], 43);
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(z->pen_color[n], 0x010101 * n);
        EXPECT_EQ(z->print_pen_color[n], 0x20 + n);
        EXPECT_EQ(z->pen_bold[n], n % 2);
        // These two arrays take the display colours, not the print colours, which start at 0x20
        // here.
        EXPECT_EQ(z->unused_4768[n], 0x010101 * n);
        EXPECT_EQ(z->unused_5600[n], 0x010101 * n);
    }
    EXPECT_STREQ(z->ank_font_name[5], "Sans");
    EXPECT_EQ(std::string(z->kanji_font_name[5]), face("ＭＳ Ｐ明朝"));

    // Captured back: magnitudes, pens and faces.
    ASSERT_EQ(read_pen_text_settings(x, z, nullptr), 0);
    ASSERT_EQ(capture_pen_text_settings(x, z), 1);
    // The drawing holds -42 at this place and the block gets 42; the default here would be 1.
    EXPECT_EQ(line_style_pattern(x, 4)[1], 42);
    EXPECT_EQ(print_colour(x, 3), 0x23);
    EXPECT_EQ(text_of(ank_face(x, 5)), "Sans");
}

// NewDraw.ZMN in the per-user system folder shapes every new drawing.
TEST_F(DrawingSettingsFile, NewDrawingsStartFromNewDrawZmn)
{
    // One pen and one style are enough, because the reader lays these lines over the defaults.
    const std::string settings = "PenColor,1,255,255,1,0.1,0\r\nLineStyle,2,6,2\r\n";
    write(user_new_draw(), settings);
    // Zero is also the default print colour, so 255 afterwards shows that the file was used.
    z->print_pen_color[1] = 0;
    z->edit_flag = 0;
    x->changed_flag = 0;
    ASSERT_EQ(cmd_new_drawing(), 1);
    EXPECT_EQ(z->print_pen_color[1], 255);
    EXPECT_EQ(z->line_style_data[2][0], 6);
    // The file has a plain 2; the minus sign comes from applying the block, and the 0 after it
    // ends the pattern.
    EXPECT_EQ(z->line_style_data[2][1], -2);
    EXPECT_EQ(z->line_style_data[2][2], 0);

    // A jump to a drawing that does not exist yet.
    open_save_fill_slots(host_xproc());
    JumpList* list = jump_list_new();
    x->jump_list = list;
    list->options[JUMP_REGISTER_BEFORE] = 0;
    list->options[JUMP_REGISTER_CONFIRM] = 0;
    // With creation on and its confirmation off, the jump to the missing drawing makes it without
    // a question.
    list->options[JUMP_CREATE_MISSING] = 1;
    list->options[JUMP_CREATE_CONFIRM] = 0;
    // Overwrites what the command above left, so the checks after the jump cannot pass on old
    // values.
    z->print_pen_color[1] = 0;
    z->line_style_data[2][0] = 1;
    jump_list_go_to_drawing(stored("fresh.gyw"), 1, -1);
    EXPECT_EQ(z->print_pen_color[1], 255);
    EXPECT_EQ(z->line_style_data[2][0], 6);
    EXPECT_EQ(z->line_style_data[2][1], -2);

    // Without the file: the built-in defaults.
    std::remove(user_new_draw().c_str());
    // 9 is neither the default nor the file's 255, so the 0 expected below shows that the defaults
    // were applied.
    z->print_pen_color[1] = 9;
    ASSERT_EQ(cmd_new_drawing(), 1);
    EXPECT_EQ(z->print_pen_color[1], 0);
    EXPECT_DOUBLE_EQ(z->pen_width_mili[1], 0.1);
    // The pattern returns to the standard 4, although the block still held 6 from the file before
    // this command.
    EXPECT_EQ(z->line_style_data[2][0], 4);
    // The block lets go of the list before it is freed, so x is not left with a pointer to freed
    // memory.
    x->jump_list = nullptr;
    jump_list_free(list);
}

}  // namespace
