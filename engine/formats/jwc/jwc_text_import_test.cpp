// jwc texts read into engine texts: sizes fitted to the baseline, filler
// dots, script codes, fonts and base points; and the measuring helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/text_fonts.h"
#include "engine/records/text_record_fields.h"
#include "engine/formats/jwc/jwc_test_support.h"
#include "engine/formats/jwc/jwc_text_measure.h"

namespace {

using jwc_test::AddText;
using jwc_test::Image;
using jwc_test::ReadImage;

constexpr char kDot[] = "\x81\x45";    // full-width middle dot
constexpr char kKan[] = "\x8a\xbf";    // a full-width character
// About 1.62 mm; tests multiply by it and by 100 to get drawing units at 1:100.
constexpr double kUnit = 841.0 / 518;  // a paper unit in mm on A1

double Height(const Cgyz* t) { return CellF64(t, text_record::kHeight); }
double Width(const Cgyz* t) { return CellF64(t, text_record::kWidth); }
double Spacing(const Cgyz* t) { return CellF64(t, text_record::kSpacing); }

// Half-width characters take half the width and half the spacing, with no gap after the last: "AB"
// at width 2 and spacing 1 is 1 + 0.5 + 1 = 2.5.
TEST(JwcTextMeasure, AdvanceAndCounts)
{
    struct Case {
        const char* text;
        double w, s, advance;
        int n, full, half;
    };
    const Case cases[] = {
        {"", 2, 1, 0, 0, 0, 0},
        {"AB", 2, 1, 2.5, 2, 0, 2},
        {kKan, 2, 1, 2, 1, 1, 0},
        {"A", 0, 2, 1, 1, 0, 1},
        {"\x8a", 2, 0, 2, 1, 1, 0},  // a lead byte at the end counts as double-byte
    };
    for (const Case& c : cases) {
        // Starting at -1 makes a count that was not written fail, even where 0 is expected.
        int n = -1, f = -1, h = -1;
        EXPECT_DOUBLE_EQ(MeasureTextAdvance(c.text, c.w, c.s, &n, &f, &h), c.advance) << c.text;
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(f, c.full);
        EXPECT_EQ(h, c.half);
    }
    double xs[5], ys[5];
    // The text is 2.5 long and 3 high with its top right corner at (10, 20), so the box starts at
    // x = 7.5 and its lower edge lies at 17.
    MakeTextBoxFromString("AB", 10, 20, 3, 2, 1, 0, 10, xs, ys);  // top right
    EXPECT_DOUBLE_EQ(xs[0], 7.5);
    EXPECT_DOUBLE_EQ(ys[0], 17);
    EXPECT_DOUBLE_EQ(xs[3], 10);
    EXPECT_DOUBLE_EQ(ys[2], 20);
    // Turned by 90 degrees, a length of 4 puts the end of the baseline at (0, 4); the tolerance
    // allows for the rounding of sine and cosine.
    MakeJwcTextBox(0, 0, 2, 4, 90, 0, xs, ys);
    EXPECT_NEAR(xs[3], 0, 1e-12);
    EXPECT_NEAR(ys[3], 4, 1e-12);
}

TEST(JwcTextImport, ScriptCodesAndDots)
{
    EXPECT_EQ(ExpandJwcScriptCodes("X^u2Y", 1), "X{\\sup\"2\"}Y");
    EXPECT_EQ(ExpandJwcScriptCodes("a^d1^u2", 1), "a{\\sub\"1\"}{\\sup\"2\"}");
    // The second argument is where the first "^" stands. As "#" is no code there, expanding ends
    // at once and the valid "^u2" behind it stays too, just as after "^z" below.
    EXPECT_EQ(ExpandJwcScriptCodes("^#^u2", 0), "^#^u2");
    EXPECT_EQ(ExpandJwcScriptCodes("a^z^u2", 1), "a^z^u2");
    // The mark must take both bytes of the double-byte character and leave the "b".
    EXPECT_EQ(ExpandJwcScriptCodes(std::string("^u") + kKan + "b", 0), std::string("{\\sup\"") + kKan + "\"}b");
    EXPECT_EQ(StripJwcScriptCodes("a^d1^u2^u3"), "a123");
    double d = 0;
    EXPECT_EQ(StripTrailingDots(std::string("AB") + kDot + kDot, &d), "AB");
    EXPECT_EQ(d, 2);
    // The half-width dot at the end counts 0.5 and the full one before it 1.
    EXPECT_EQ(StripTrailingDots(std::string("AB") + kDot + "\xa5", &d), "AB");
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(StripTrailingDots("A\xa5\xa5", &d), "A\xa5");  // one half-width dot only
    EXPECT_EQ(d, 0.5);
    // A trail byte 0x45 after 0x81 that is no dot: "\x81\x81" then "E".
    EXPECT_EQ(StripTrailingDots("\x81\x81\x45", &d), "\x81\x81\x45");
    EXPECT_EQ(d, 0);
}

TEST(JwcTextImport, TrailingDotsWidenTheSpacing)
{
    JwcImage im = Image();
    // Type sizes are in tenths, so 30 is 3 mm and, at 1:100, a stored width of 300.
    im.typeWidth[1] = im.typeHeight[1] = 30;
    im.typeSpacing[1] = 0;
    AddText(im, std::string("AB") + kDot + kDot, 0, 0, 10, 0);
    auto r = ReadImage(im);
    ASSERT_EQ(r->heads.size(), 1u);
    EXPECT_EQ(r->text(0), "AB");
    EXPECT_DOUBLE_EQ(Width(r->at(0)), 300);
    EXPECT_DOUBLE_EQ(Spacing(r->at(0)), 1200);  // 12 mm on paper at 1:100
    // The flag is set only when the width is not fitted, so this also shows which mode the default
    // settings take.
    EXPECT_TRUE(CellU8(r->at(0), text_record::kTextFlag) & 0x10);
    // The engine text spans 9 mm on paper with the half-width flag.
    EXPECT_DOUBLE_EQ(MeasureTextAdvance("AB", 3.0, 12.0, nullptr, nullptr, nullptr), 9);
}

TEST(JwcTextImport, OneCharacterLeftKeepsTheSpacing)
{
    JwcImage im = Image();
    im.typeSpacing[1] = 5;
    AddText(im, std::string(kKan) + kDot, 0, 0, 10, 0);
    auto r = ReadImage(im);
    ASSERT_EQ(r->heads.size(), 1u);
    EXPECT_DOUBLE_EQ(Spacing(r->at(0)), 50);
    EXPECT_TRUE(std::isfinite(Spacing(r->at(0))));
}

TEST(JwcTextImport, FittedWidthAndSpacing)
{
    JwcImage im = Image();
    im.typeWidth[1] = 40;
    im.typeSpacing[1] = 0;
    const std::string three = std::string(kKan) + kKan + kKan;
    // Dividing by the unit makes the baseline 30 mm long on paper. It is stored as float, hence
    // the wider tolerance for the spacing below.
    AddText(im, three, 0, 0, static_cast<float>(30 / kUnit), 0);
    AddText(im, "x", 0, 0, 5, 0);
    JwcReadSettings s;
    s.nTextWidth = 0;
    auto r = ReadImage(im, s);
    ASSERT_EQ(r->heads.size(), 2u);
    EXPECT_NEAR(Width(r->at(0)), 400, 1e-9);
    // Three characters of 4 mm fill 12 of the 30 mm; the other 18 over two gaps give 9 mm, stored
    // as 900.
    EXPECT_NEAR(Spacing(r->at(0)), 900, 1e-3);
    EXPECT_FALSE(CellU8(r->at(0), text_record::kTextFlag) & 0x10);
    // A single character has no gap, so its spacing is set to 0 even though the baseline is longer
    // than the text.
    EXPECT_DOUBLE_EQ(Spacing(r->at(1)), 0);
    EXPECT_DOUBLE_EQ(Width(r->at(1)), 200);  // half of 4 mm: the average cell
    s.bZeroWidthZenHanMix = 1;
    JwcImage mixed = Image();
    AddText(mixed, std::string("a") + kKan, 0, 0, 5, 0);
    // Half-width and full-width characters together with this setting store a width of zero, which
    // overrides the average.
    EXPECT_DOUBLE_EQ(Width(ReadImage(mixed, s)->at(0)), 0);
}

TEST(JwcTextImport, ScriptCodesAndDotOnlyTexts)
{
    JwcImage im = Image();
    AddText(im, "X^u2Y", 0, 0, 10, 0);
    AddText(im, std::string(kDot) + kDot, 0, 0, 10, 0);
    AddText(im, "", 0, 0, 10, 0);
    AddText(im, "a^d1^u2", 0, 0, 10, 0);
    auto r = ReadImage(im);
    // The text of dots alone and the empty one leave no record, so index 1 below is the fourth
    // text added.
    ASSERT_EQ(r->heads.size(), 2u);
    EXPECT_EQ(r->text(0), "X{\\sup\"2\"}Y");
    EXPECT_EQ(r->text(1), "a{\\sub\"1\"}{\\sup\"2\"}");
}

TEST(JwcTextImport, BasePointByTheTextOrigin)
{
    struct Case {
        int h, v, code;
        double x, y;  // paper units, baseline (0, 0)-(10, 0) with height 3 mm
    };
    const double hh = 3.0 / kUnit;
    // Covers each column and row, with one column out of range last, which falls back to code 0.
    // Height 3 mm is divided by the unit, as x and y are in paper units.
    const Case cases[] = {{0, 0, 0, 0, 0}, {1, 0, 1, 5, 0}, {2, 0, 2, 10, 0}, {0, 1, 4, 0, hh / 2},
                          {1, 2, 9, 5, hh}, {2, 2, 10, 10, hh}, {3, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        JwcImage im = Image(100, 1, 518, c.h, c.v);
        AddText(im, "AB", 0, 0, 10, 0);
        auto r = ReadImage(im);
        ASSERT_EQ(r->heads.size(), 1u);
        const Cgyz* t = r->at(0);
        EXPECT_EQ(CellU16(t, text_record::kGenten), c.code) << c.h << c.v;
        // Byte offsets 16 and 24 hold the base point as x and y.
        EXPECT_NEAR(CellF64(t, 16), c.x * kUnit * 100, 1e-6) << c.h << c.v;
        EXPECT_NEAR(CellF64(t, 24), c.y * kUnit * 100, 1e-6) << c.h << c.v;
    }
    // Turned baselines: the angle and the offset across it.
    JwcImage im = Image(100, 1, 518, 0, 2);
    AddText(im, "AB", 0, 0, 0, 10);
    auto r = ReadImage(im);
    EXPECT_DOUBLE_EQ(CellF64(r->at(0), text_record::kAngle), 90);
    EXPECT_NEAR(CellF64(r->at(0), 16), -300, 1e-9);
}

TEST(JwcTextImport, VerticalTextsAndFaces)
{
    JwcImage im = Image();
    // The last argument is the text's flags; 0x0020 marks it vertical.
    AddText(im, "AB", 0, 0, 10, 0, 1, 0, 0x0020);
    JwcReadSettings s;
    s.nFont = 1;
    auto r = ReadImage(im, s);
    ASSERT_EQ(r->heads.size(), 1u);
    EXPECT_EQ(CellU8(r->at(0), text_record::kTateFlag), 1);
    // The vertical face "@ＭＳ ゴシック" when the system has it, else none.
    platform::LogFont lf;
    const std::string face = "@\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";
    // The system is asked just as the import asks it, so the test holds whether the font is
    // installed or not.
    const bool found = FindSystemFont(face.c_str(), &lf) != 0;
    const std::string stored(reinterpret_cast<const char*>(CellBytes(r->at(0)) + text_record::kFontName));
    EXPECT_EQ(stored, found ? face : std::string());
    EXPECT_EQ(CellU8(r->at(0), text_record::kFontType), found ? 1 : 0);
    EXPECT_DOUBLE_EQ(Height(r->at(0)), 300);
    // Without a font setting the name must be empty, which its first byte shows.
    s.nFont = 0;
    EXPECT_EQ(CellU8(ReadImage(im, s)->at(0), text_record::kFontName), 0);
}

// Both 0x0010 and 0x4000 are needed for a dimension text. The first text has both and takes
// DimText 8; the second has only 0x0010 and gets its colour from the type's pen 3, here 4.
TEST(JwcTextImport, DimensionTextsTakeDimText)
{
    JwcImage im = Image();
    im.typePen[1] = 3;
    AddText(im, "12", 0, 0, 10, 0, 1, 0, 0x4010);
    AddText(im, "12", 0, 0, 10, 0, 1, 0, 0x0010);
    JwcReadSettings s;
    s.bDimension = 1;
    s.DimText = 8;
    auto r = ReadImage(im, s);
    EXPECT_EQ(CellU8(r->at(0), kCellColor), 8);
    EXPECT_EQ(CellU8(r->at(1), kCellColor), 4);
}

}  // namespace
