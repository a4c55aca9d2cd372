/*
 * Checks the reading of styles from text records, the font and unit kinds, the formatting of
 * numbers and the reading of a record's string. Two helpers build the inputs: a zeroed record
 * holding a text, and a style with only its number fields set. The tests then poke single bytes
 * through the field offsets to reach the case they want. Each test makes its own records and
 * styles, so their order does not matter.
 */
#include "engine/document/text/text_record_styles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"

using namespace text_record;

namespace {

std::vector<Cgyz> StyledTextRecord(const char* text, uint8_t type = kPrimText)
{
    // The three head cells and one text cell are the least a record takes; the division adds a
    // cell as soon as the text fills one, which leaves room for the terminating zero. The vector
    // owns the cells, so pointers from data() die with it.
    const int cells = static_cast<int>(std::strlen(text)) / kTextCharsPerCell + 4;
    std::vector<Cgyz> r(static_cast<std::size_t>(cells));
    std::memset(r.data(), 0, r.size() * sizeof(Cgyz));
    SetCellU8(r.data(), kCellType, type);
    SetTextRecordChars(r.data(), text);
    return r;
}

// The flags add up: 1 drops trailing zeros, 2 rounds to fives, 4 groups digits. The symbols are
// filled in regardless, but the grouping symbol shows only with flag 4. A non-zero disp appends
// the unit's name.
TEXT_STYLE NumberStyle(int nodec, int flags, int nodg = 3, int unit = 0, int disp = 0)
{
    TEXT_STYLE s {};
    s.bytes[text_style::kUnit] = static_cast<uint8_t>(unit);
    s.bytes[text_style::kUnit + 1] = static_cast<uint8_t>(disp);
    s.bytes[text_style::kTextFlag] = static_cast<uint8_t>(flags);
    s.bytes[text_style::kDgSymbol] = ',';
    s.bytes[text_style::kDgSymbol + 1] = '.';
    s.bytes[text_style::kDgSymbol + 2] = static_cast<uint8_t>(nodg);
    s.bytes[text_style::kNoDec] = static_cast<uint8_t>(nodec);
    return s;
}

// Takes the style by value because formatting writes the quantity kind into it; a test of that
// byte has to call FormatStyledNumber itself.
std::string Styled(double value, TEXT_STYLE s)
{
    std::string out;
    EXPECT_EQ(FormatStyledNumber(value, out, &s), 0);
    return out;
}

}  // namespace

TEST(TextRecordStyles, CellsOfTexts)
{
    // 48 characters fill the text cell at index 3 exactly, so a fifth cell is needed for the
    // terminating zero alone.
    auto r = StyledTextRecord(std::string(48, 'x').c_str());
    EXPECT_EQ(PrimCellCount(r.data()), 5);
    EXPECT_EQ(CellBytes(r.data())[4 * kCellBytes + kCellData], 0);
    EXPECT_EQ(CellBytes(r.data())[4 * kCellBytes], kKindContinue);
    EXPECT_EQ(PrimCellCount(StyledTextRecord("").data()), 4);
}

TEST(TextRecordStyles, StyleRoundTripsThroughTheRecord)
{
    auto r = StyledTextRecord("A");
    uint8_t* b = CellBytes(r.data());
    // A pattern that differs from the style's bytes, so that any write to the record's character
    // set would show.
    std::memset(b + kCharSet, 0x5A, 6);
    TEXT_STYLE s {};
    SetTextStyleF64(s, text_style::kHeight, 250);
    SetTextStyleF64(s, text_style::kSlant, 15);
    s.bytes[text_style::kFontType] = 0;
    std::memset(s.bytes + text_style::kCharSet, 1, 6);
    // Scale 2 stores the height 250 as 500, the number the absolute read at the end expects.
    ASSERT_EQ(SetTextRecordStyle(s, r.data(), 2.0, 1), 0);
    // A vector-font style leaves the record's font bytes alone.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(b[kCharSet + k], 0x5A);
    b[kFontType] = 1;  // whatever the byte says, the empty face is the vector font
    b[kStyle] = 3;
    TEXT_STYLE back {};
    EXPECT_EQ(GetTextRecordStyle(r.data(), &back, 2.0), 3);
    EXPECT_DOUBLE_EQ(TextStyleF64(back, text_style::kHeight), 250);
    EXPECT_DOUBLE_EQ(TextStyleF64(back, text_style::kSlant), 15);
    EXPECT_EQ(back.bytes[text_style::kFontType], 0);
    EXPECT_EQ(FixedText(back.bytes + text_style::kFaceName, 32), kVectorFontName);
    SetFixedText(b + kFontName, 32, "TOV-CAD");
    b[kFontType] = 1;
    EXPECT_EQ(GetTextRecordStyle(r.data(), &back, 1.0), 3);
    EXPECT_EQ(back.bytes[text_style::kFontType], 0);
    SetFixedText(b + kFontName, 32, "  Arial ");
    GetTextRecordStyle(r.data(), &back, 1.0);
    EXPECT_EQ(back.bytes[text_style::kFontType], 1);
    EXPECT_EQ(FixedText(back.bytes + text_style::kFaceName, 32), "  Arial ");  // only an empty name is rewritten
    // Absolute sizes come back undivided.
    b[kScaleFlag] = 1;
    GetTextRecordStyle(r.data(), &back, 4.0);
    EXPECT_DOUBLE_EQ(TextStyleF64(back, text_style::kHeight), 500);
}

TEST(TextRecordStyles, StyleReadErrorsAndNoStyle)
{
    auto r = StyledTextRecord("A");
    TEXT_STYLE s {};
    // Puts text where the style name lies, to prove that a record without a style clears it.
    SetFixedText(s.bytes, 32, "Leftover");
    CellBytes(r.data())[kStyle] = 255;
    // This -1 is the style number 255 read as a signed byte, not an error; the cleared name on the
    // next line shows that the style was filled.
    EXPECT_EQ(GetTextRecordStyle(r.data(), &s, 1.0), -1);
    EXPECT_EQ(s.bytes[0], 0);
    EXPECT_EQ(GetTextRecordStyle(r.data(), &s, 1e-10), -2);
    // The limit itself is still accepted, so -1 is again the style number. For the wrong type and
    // the null record below, the same value means failure.
    EXPECT_EQ(GetTextRecordStyle(r.data(), &s, 1e-9), -1);
    SetCellU8(r.data(), kCellType, 1);
    EXPECT_EQ(GetTextRecordStyle(r.data(), &s, 1.0), -1);
    EXPECT_EQ(GetTextRecordStyle(nullptr, &s, 1.0), -1);
}

TEST(TextRecordStyles, FontTypeOfNames)
{
    // Blanks only: trimming leaves nothing, and the field itself is rewritten with the built-in
    // name.
    char name[32] = "   ";
    EXPECT_EQ(ResolveTextFontType(name, 32), 0);
    EXPECT_STREQ(name, "TOV-CAD");
    char vector[32] = "TOV-CAD";
    EXPECT_EQ(ResolveTextFontType(vector, 32), 0);
    char gothic[32] = "Arial";
    EXPECT_EQ(ResolveTextFontType(gothic, 32), 1);
}

TEST(TextRecordStyles, UnitItems)
{
    // Codes at the edges of the ranges and just outside them. 51 is a hole: 50 and 52 on either
    // side are areas.
    struct Case {
        int code, item;
    } cases[] = {{15, 0}, {16, 1}, {25, 1}, {26, 0}, {32, 2}, {38, 2}, {39, 0}, {48, 2},
                 {50, 2}, {51, 0}, {52, 2}, {53, 0}, {64, 6}, {73, 6}, {74, 0}};
    for (const Case& c : cases) EXPECT_EQ(GetUnitItem(c.code), c.item) << c.code;
}

TEST(TextRecordStyles, NumbersOfNumericTexts)
{
    EXPECT_EQ(Styled(1.23, NumberStyle(2, 2)), "1.25");
    EXPECT_EQ(Styled(1.22, NumberStyle(2, 2)), "1.20");
    EXPECT_EQ(Styled(1.22, NumberStyle(2, 3)), "1.2");
    EXPECT_EQ(Styled(1.28, NumberStyle(2, 2)), "1.30");
    EXPECT_EQ(Styled(2.5, NumberStyle(2, 5)), "2.5");
    EXPECT_EQ(Styled(2, NumberStyle(2, 5)), "2");
    EXPECT_EQ(Styled(1234567.891, NumberStyle(2, 4)), "1,234,567.89");
    EXPECT_EQ(Styled(1234567.891, NumberStyle(2, 0)), "1234567.89");
    EXPECT_EQ(Styled(-1234.5, NumberStyle(1, 4)), "-1,234.5");
    EXPECT_EQ(Styled(-123.4, NumberStyle(1, 4)), "-123.4");
    // A decimal half that binary storage cannot hold exactly must still round up.
    EXPECT_EQ(Styled(2.345, NumberStyle(2, 0)), "2.35");
    EXPECT_EQ(Styled(-2.5, NumberStyle(0, 0)), "-3");
    // Rounding leaves minus zero, whose sign must not be printed.
    EXPECT_EQ(Styled(-0.001, NumberStyle(2, 0)), "0.00");
    // The unit, its name and the quantity kind.
    TEXT_STYLE m = NumberStyle(2, 4, 3, 17, 1);
    std::string out;
    // Unit 17 turns 1818.256 into 1.818256, which rounds to 1.82 before the name is added.
    FormatStyledNumber(1818.256, out, &m);
    EXPECT_EQ(out, "1.82m");
    EXPECT_EQ(m.bytes[text_style::kUnit + 2], 1);
    EXPECT_EQ(Styled(1818.256, NumberStyle(2, 4, 3, 17, 0)), "1.82");
    // Other symbols.
    TEXT_STYLE eu = NumberStyle(2, 4);
    eu.bytes[text_style::kDgSymbol] = '.';
    eu.bytes[text_style::kDgSymbol + 1] = ',';
    // The grouping symbol here is the usual decimal point, so the formatter must find the decimals
    // before it swaps symbols. Flag 1 is off, hence the final zero.
    EXPECT_EQ(Styled(1234.5, eu), "1.234,50");
    EXPECT_EQ(FormatStyledNumber(1.0, out, nullptr), 1);
}

TEST(TextRecordStyles, StringOfATextRecord)
{
    auto r = StyledTextRecord("AB\\P;C\rD");
    std::string out = "before";
    // The record holds 8 characters; its lone CR comes back as CR LF, which makes 9.
    EXPECT_EQ(GetTextRecordString(r.data(), out), 9);
    EXPECT_EQ(out, "AB\\P;C\r\nD");
    auto markup = StyledTextRecord("AB\\P;C");
    // A text id of 1 makes the backslash and semicolon count as markup, and they vanish from the
    // string unless the third argument asks to keep them.
    CellBytes(markup.data())[kTextId] = 1;
    EXPECT_EQ(GetTextRecordString(markup.data(), out), 4);
    EXPECT_EQ(out, "ABPC");
    EXPECT_EQ(GetTextRecordString(markup.data(), out, true), 6);
    EXPECT_EQ(out, "AB\\P;C");
    auto empty = StyledTextRecord("");
    out = "kept";
    EXPECT_EQ(GetTextRecordString(empty.data(), out), 4);
    // An empty text does not clear the output, so a caller reusing a string would see its old
    // contents.
    EXPECT_EQ(out, "kept");
    SetCellU8(empty.data(), kCellType, 2);
    EXPECT_EQ(GetTextRecordString(empty.data(), out), -2);
    EXPECT_EQ(GetTextRecordString(nullptr, out), -1);
}
