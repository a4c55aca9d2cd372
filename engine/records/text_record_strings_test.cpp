/*
 * Tests the text record readers on records built in memory. TextRecord lays out the cells, and the
 * tests then change single fields, such as the wide flag, the text id or the length word, to reach
 * each path. Shown wraps the display reader for the cases that need only its string and break
 * count.
 */
#include "engine/records/text_record_strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/records/text_record_fields.h"

using namespace text_record;

namespace {

// Only the first cell gets a type; the later ones stay zero, which is enough here because the
// readers find characters by offset and do not check the marks.
std::vector<Cgyz> TextRecord(const std::string& s, uint8_t type = kPrimText)
{
    const int cells = static_cast<int>(s.size()) / kTextCharsPerCell + 4;
    std::vector<Cgyz> r(static_cast<std::size_t>(cells));
    std::memset(r.data(), 0, r.size() * sizeof(Cgyz));
    SetCellU8(r.data(), kCellType, type);
    // Written byte by byte so that a zero inside the text stays.
    uint8_t* bytes = CellBytes(r.data());
    // The offsets are plain numbers, so a change of the cell constants in the reader makes these
    // tests fail. The first character lands at byte 3 * 64 + 16 = 208.
    for (std::size_t k = 0; k < s.size(); ++k) bytes[(3 + k / 48) * 64 + 16 + k % 48] = static_cast<uint8_t>(s[k]);
    SetCellU16(r.data(), kLength, static_cast<uint16_t>(s.size()));
    PrimSetCellCount(r.data(), cells);
    return r;
}

// The return value is dropped, so a case that must tell -1 from 0 calls the reader directly.
std::string Shown(const std::vector<Cgyz>& r, int* breaks)
{
    std::string out;
    GetTextRecordDisplayString(r.data(), out, breaks);
    return out;
}

}  // namespace

TEST(TextRecordStrings, CharsComeBackWithCrLfBreaks)
{
    char buf[64];
    auto r = TextRecord("A\rB");
    EXPECT_EQ(GetTextRecordChars(r.data(), buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "A\r\nB");
    // A lone LF is neither completed nor removed at this stage.
    auto lf = TextRecord("A\nB");
    EXPECT_EQ(GetTextRecordChars(lf.data(), buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "A\nB");
    auto wide = TextRecord("A\rB");
    SetCellU8(wide.data(), kWideFlag, 1);
    // The wide flag turns the conversion off, so the CR keeps its single byte and the count stays
    // 3.
    EXPECT_EQ(GetTextRecordChars(wide.data(), buf, sizeof buf), 3);
    // A buffer that is just long enough holds no terminating zero.
    char small[3];
    EXPECT_EQ(GetTextRecordChars(r.data(), small, 3), 3);
    EXPECT_EQ(std::string(small, 3), "A\r\n");
    // A text that runs into its fifth cell.
    std::string long_text(60, 'x');
    // 60 / 48 + 4 gives five cells, with the last 12 characters in the fifth.
    auto l = TextRecord(long_text);
    std::vector<char> big(100);
    EXPECT_EQ(GetTextRecordChars(l.data(), big.data(), 100), 60);
    EXPECT_EQ(std::string(big.data()), long_text);

    EXPECT_EQ(GetTextRecordChars(nullptr, buf, 4), -1);
    EXPECT_EQ(GetTextRecordChars(r.data(), buf, 0), -1);
    std::vector<Cgyz> line(1);
    line[0].bytes[0] = kPrimLine;
    EXPECT_EQ(GetTextRecordChars(line.data(), buf, 4), -2);

    char normal[16];
    // The CR after a and the final one are changed; the pair after b is already complete and does
    // not count.
    EXPECT_EQ(NormalizeLineBreaks("a\rb\r\nc\r", normal), 2);
    EXPECT_STREQ(normal, "a\r\nb\r\nc\r\n");
}

TEST(TextRecordStrings, DisplayedString)
{
    int breaks = -1;
    // Two CRs are counted while filtering; the final one is then removed together with its count,
    // which leaves 1.
    EXPECT_EQ(Shown(TextRecord("A\r\nB\tC\r"), &breaks), "A\rB C");
    EXPECT_EQ(breaks, 1);
    // Control bytes vanish; a double-byte character keeps its trail byte
    // even when it looks like a control or a tab.
    EXPECT_EQ(Shown(TextRecord(std::string("X\x01\x7fY\x81\x09", 6)), &breaks), "XY\x81\x09");
    EXPECT_EQ(breaks, 0);
    std::string out = "old";
    // An empty record gives -1 because no character could be read, while a record with just a
    // control byte is read and gives 0 because nothing is left to show. Both clear the old content
    // of out.
    EXPECT_EQ(GetTextRecordDisplayString(TextRecord("").data(), out, &breaks), -1);
    EXPECT_EQ(GetTextRecordDisplayString(TextRecord("\x01").data(), out, &breaks), 0);
    EXPECT_EQ(out, "");

    // Long-text markup is translated first.
    auto markup = TextRecord("AB\\PC\\Nx");
    // Capital P is no known code here, so only its backslash goes, while \N becomes CR LF, of
    // which the display keeps the CR.
    SetCellU8(markup.data(), kTextId, 1);
    EXPECT_EQ(Shown(markup, &breaks), "ABPC\rx");
    EXPECT_EQ(breaks, 1);

    // Field codes go through the neighbours' expansion; value codes only for
    // numeric texts that ask for them.
    ScopedEngineNeighbours hooks;
    // Each stub appends its own mark, so the result tells which hooks ran and in what order.
    engine_neighbours().expand_text_codes = [](const char* in, std::string& o, const void*) {
        o = std::string(in) + "+F";
        return 1;
    };
    engine_neighbours().expand_value_code = [](const Cgyz*, const char* in, std::string& o, const void*) {
        o = std::string(in) + "+V";
        return 1;
    };
    EXPECT_EQ(Shown(TextRecord("a"), &breaks), "a+F");
    auto number = TextRecord("a", kPrimNumText);
    EXPECT_EQ(Shown(number, &breaks), "a+F");
    // Bit 8 of the text flag is what asks for the value hook; the same record gave only +F before
    // it was set.
    SetCellU8(number.data(), kTextFlag, 8);
    EXPECT_EQ(Shown(number, &breaks), "a+F+V");
    auto plain = TextRecord("a");
    // The flag alone is not enough: the record type must be the numeric one too.
    SetCellU8(plain.data(), kTextFlag, 8);
    EXPECT_EQ(Shown(plain, &breaks), "a+F");
}

TEST(TextRecordStrings, LongTextMarkup)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"AB\\P;C", "ABPC"},
        {"\\Farial|b0;X", "X"},
        {"\\U+3042", "{\\uni\"3042\"}"},
        {"{a}\\;\\\\\\{\\}", "a;\\{}"},
        {"\\LA\\lB", "AB"},
        {"a\\nb", "a\r\nb"},
        {"\\u3042", "u3042"},
        {"end\\", "end"},
        {"\x82\\b", "\x82\\b"},
    };
    for (const Case& c : cases) {
        char out[64];
        const int n = TranslateLongTextMarkup(c.in, static_cast<int>(std::strlen(c.in)), out, sizeof out);
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), c.out) << c.in;
    }
    char tiny[3];
    // The full count of 3 means there is no terminating zero, so tiny must not be read as a C
    // string.
    EXPECT_EQ(TranslateLongTextMarkup("ABCDEF", 6, tiny, 3), 3);
    EXPECT_EQ(TranslateLongTextMarkup(nullptr, 3, tiny, 3), -1);
    EXPECT_EQ(TranslateLongTextMarkup("A", 0, tiny, 3), -1);
}

TEST(TextRecordStrings, TextCellsAndLineCounts)
{
    std::vector<Cgyz> dim(6);
    std::memset(dim.data(), 0, dim.size() * sizeof(Cgyz));
    dim[0].bytes[0] = kPrimDimension;
    PrimSetCellCount(dim.data(), 6);
    dim[1].bytes[0] = kKindDimLine;
    // This cell has a cell count of 0 and must still be found.
    dim[2].bytes[0] = kPrimNumText;
    EXPECT_EQ(FindTextCell(dim.data()), 2);
    dim[2].bytes[0] = kKindDimArc;
    EXPECT_EQ(FindTextCell(dim.data()), -1);
    EXPECT_EQ(FindTextCell(nullptr), -1);

    int s = -1, d = -1;
    // The literal is split because the c would otherwise be read as another digit of the hex
    // escape. Counting stops at the CR, so zz does not add to the 3.
    EXPECT_EQ(CountLineChars("ab\x82\xa0" "c\rzz", &s, &d), 0);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(d, 1);
    CountLineChars("a\x82", &s, &d);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(d, 0);
}

TEST(TextRecordStrings, ALengthBeyondTheCellsIsCut)
{
    // A record from a file whose length claims more than its four cells.
    auto r = TextRecord("abc");
    SetCellU16(r.data(), kLength, 500);
    std::vector<char> buffer(1000);
    EXPECT_EQ(GetTextRecordChars(r.data(), buffer.data(), 1000), 3);  // up to the zero after the text
    // As wide text the same record gives all 48 bytes its one character cell holds, the zeros
    // after abc included.
    SetCellU8(r.data(), kWideFlag, 1);
    EXPECT_EQ(GetTextRecordChars(r.data(), buffer.data(), 1000), 48);  // wide texts: what the cells hold
    SetCellU8(r.data(), kWideFlag, 0);
    EXPECT_EQ(std::string(buffer.data()), "abc");
    std::string shown;
    int breaks = 0;
    // The scan runs over the whole 148-byte buffer, and the filter drops the zeros after abc.
    EXPECT_EQ(GetTextRecordDisplayString(r.data(), shown, &breaks), 3);
    EXPECT_EQ(shown, "abc");
}

TEST(TextRecordStrings, ATextShorterThanItsHeadCellsIsNoText)
{
    // One to three cells of their own, as a block definition from a file
    // may hold: nothing is read past them (the sanitizer build sees it).
    for (int cells = 1; cells <= 3; ++cells) {
        std::vector<Cgyz> r(static_cast<std::size_t>(cells));
        std::memset(r.data(), 0, r.size() * sizeof(Cgyz));
        SetCellU8(r.data(), kCellType, kPrimText);
        PrimSetCellCount(r.data(), cells);
        // The length word lies in the second cell, so a record of one cell has no place for it.
        if (cells >= 2) SetCellU16(r.data(), kLength, 40);
        char buf[64];
        std::string out;
        EXPECT_EQ(GetTextRecordChars(r.data(), buf, sizeof buf), -2) << cells;
        EXPECT_EQ(GetTextRecordString(r.data(), out), -2) << cells;
        EXPECT_EQ(GetTextRecordLongString(r.data(), out), -1) << cells;
        // The display reader answers 0 here, unlike the other readers, which report a record that
        // is no text with a negative value.
        EXPECT_EQ(GetTextRecordDisplayString(r.data(), out, nullptr), 0) << cells;
        EXPECT_TRUE(out.empty()) << cells;
    }
}
