/*
 * Feeds hand-built ASCII text and binary byte strings to DxfGroupList::parse and checks the
 * groups, the typed views and the error that come back. Calls with two arguments exercise the
 * lenient split, while dxf_groups_test_kit_options turns on the strict one. Binary input is put
 * together by DxfGroupsTestBinary, whose helpers append codes and values behind the sentinel. The
 * list points into the bytes it was given, so the string under test has to stay alive and
 * unchanged while its groups are read.
 */
#include "main/files/dxf/codec/dxf_groups.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

DxfSplitOptions dxf_groups_test_kit_options()
{
    DxfSplitOptions o;
    o.strict = true;
    o.max_line = DXF_KIT_MAX_LINE;
    return o;
}

// A binary file: the sentinel, then groups appended by the helpers.
struct DxfGroupsTestBinary {
    // Set this before the first group is appended: code() reads it on each call, and a change
    // halfway would mix both code widths in one file.
    bool two_byte = true;
    // The sentinel is a string_view with an explicit length of 22, so its closing zero byte is
    // copied too; a plain C string would lose it.
    std::string bytes{DXF_BINARY_SENTINEL};
    void code(int c)
    {
        // Both bytes are written even for small codes, low byte first: 10 becomes 0A 00.
        if (two_byte) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>((c >> 8) & 0xFF);
        } else if (c < 255) {
            bytes += static_cast<char>(c);
        } else {
            // 255 itself also takes this path, because a single FF byte is the mark of a two-byte
            // code. Code 310 becomes FF 36 01.
            bytes += '\xFF';
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>((c >> 8) & 0xFF);
        }
    }
    // The zero byte ends the value, so s must not contain one itself.
    void str(int c, const std::string& s)
    {
        code(c);
        bytes += s;
        bytes += '\0';
    }
    // Writes the low n bytes of v, lowest first, whatever the byte order of the machine: the
    // 16-bit pattern of -3, FFFD, goes out as FD FF. n may be at most 8.
    void num(int c, uint64_t v, int n)
    {
        code(c);
        for (int k = 0; k < n; ++k) bytes += static_cast<char>((v >> (8 * k)) & 0xFF);
    }
    void real(int c, double d)
    {
        uint64_t bits;
        // Copying the bits keeps the exact double and lets num() fix the byte order.
        std::memcpy(&bits, &d, 8);
        num(c, bits, 8);
    }
};

TEST(DxfValueTypes, CodeRangesAsBinaryFilesStoreThem)
{
    // The codes are samples from the ranges, some of them close to a change of type, such as 5 and
    // 10 or 1004 and 1010.
    const struct { int code; DxfValueType type; } cases[] = {
        {0, DxfValueType::kString},   {5, DxfValueType::kString},  {10, DxfValueType::kDouble},
        {59, DxfValueType::kDouble},  {62, DxfValueType::kInt16},  {90, DxfValueType::kInt32},
        {100, DxfValueType::kString}, {105, DxfValueType::kString}, {140, DxfValueType::kDouble},
        {160, DxfValueType::kInt64},  {210, DxfValueType::kDouble}, {280, DxfValueType::kInt16},
        {290, DxfValueType::kBool},   {310, DxfValueType::kChunk}, {330, DxfValueType::kString},
        {370, DxfValueType::kInt16},  {420, DxfValueType::kInt32}, {1004, DxfValueType::kChunk},
        {1010, DxfValueType::kDouble}, {1070, DxfValueType::kInt16}, {1071, DxfValueType::kInt32},
    };
    for (const auto& c : cases) EXPECT_EQ(dxf_value_type(c.code), c.type) << c.code;
}

TEST(DxfGroupSplit, LenientSplitKeepsTheProgramsRules)
{
    // "xx" stands where a code line is expected. The lenient split drops that one line and takes "
    // 2" as the next code, which leaves two groups.
    const std::string text = "  0\r\nSECTION\r\nxx\r\n  2\r\n" + std::string(1100, 'A') + "\r\n";
    DxfGroupList g;
    ASSERT_TRUE(g.parse(text.data(), text.size()));
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g.value(0), "SECTION");
    EXPECT_EQ(g.code(1), 2);
    EXPECT_EQ(g.value(1).size(), DXF_MAX_LINE);  // cut, not refused
}

TEST(DxfGroupSplit, LinesEndAndAreCutAsTheProgramReadsThem)
{
    // Each text splits into the values given (joined by '|'), codes 0, 1, 2 ...
    const struct { const char* text; const char* values; } cases[] = {
        {"0\nA\n1\nB\n", "A|B"},
        {"0\r\nA\r\n1\r\nB\r\n", "A|B"},
        {"0\rA\r1\rB", "A|B"},                 // CR alone, no line end at the last
        {"0\nAB\rCD\n1\nE\n", "AB|E"},        // a CR inside a line cuts it there
        {"0\nAB\r\rCD\r\n1\nE", "AB|E"},
        {"0\n\n1\nB\n", "|B"},                 // an empty value line
        {"0\nA\n1\n", "A"},                     // a code line without its value
        {"  0 \r\nA\r\n\t1\r\nB\r\n", "A|B"},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        DxfGroupList g;
        ASSERT_TRUE(g.parse(text.data(), text.size())) << c.text;
        std::string values;
        for (size_t i = 0; i < g.size(); ++i) {
            // The codes in each text count up from 0, so the index is also the expected code and a
            // skipped or doubled group shows at once.
            EXPECT_EQ(g.code(i), static_cast<int>(i)) << c.text;
            // The separator goes before every value but the first, so an empty first value still
            // shows, as in "|B".
            values += (i ? "|" : "") + std::string(g.value(i));
        }
        EXPECT_EQ(values, c.values) << c.text;
    }
}

// The line ends are searched for a word at a time: a value of every
// length up to 40 bytes, at every place in a word, of bytes near the line
// ends (0x8A and 0x8D differ from LF and CR in the top bit only) keeps all
// of its bytes, in files of LF and of CR LF line ends.
TEST(DxfGroupSplit, LineEndsAreFoundWhereverTheyFallInAWord)
{
    // The literal is split after \xFF because the letter a is a hexadecimal digit and would
    // otherwise be read as part of that escape.
    const char kNear[] = "\x8A\x8D\x0B\x09\xFF" "a\x0C";
    for (const char* eol : {"\n", "\r\n"})
        for (size_t shift = 0; shift < 8; ++shift)
            for (size_t length = 0; length <= 40; ++length) {
                std::string value;
                for (size_t k = 0; k < length; ++k) value += kNear[(k + shift) % 7];
                // The x's move the start of the tested value: it lies at byte 5 + shift with LF
                // and at 8 + shift with CR LF, so eight shifts reach each place in an 8-byte word.
                // The last line has no line end, which tests the search at the end of the data as
                // well.
                const std::string text = "0" + std::string(eol) + std::string(shift, 'x') + eol + "1" + eol + value +
                                         eol + "2" + eol + "END";
                DxfGroupList g;
                DxfSplitError e;
                ASSERT_TRUE(g.parse(text.data(), text.size(), dxf_groups_test_kit_options(), &e));
                ASSERT_EQ(g.size(), 3u) << length << " " << shift;
                EXPECT_EQ(g.value(0), std::string(shift, 'x'));
                EXPECT_EQ(g.value(1), value) << length << " " << shift;
                EXPECT_EQ(g.value(2), "END");
            }
}

TEST(DxfGroupSplit, StrictSplitKeepsLongLinesUpToTheKitsLimit)
{
    // 70000 is above DXF_KIT_MAX_LINE (65536) and the 60000 used below is under it, though far
    // above the lenient limit of 1023.
    const std::string long_value(70000, 'A');
    const std::string ok = "  1\n" + std::string(60000, 'B') + "\n  0\nEOF\n";
    DxfGroupList g;
    DxfSplitError e;
    ASSERT_TRUE(g.parse(ok.data(), ok.size(), dxf_groups_test_kit_options(), &e));
    EXPECT_EQ(g.value(0).size(), 60000u);

    const std::string bad = "  0\nSECTION\n  1\n" + long_value + "\n  0\nEOF\n";
    // The same list is used again on purpose: after the failure it must be empty and not still
    // hold the groups of the split before.
    EXPECT_FALSE(g.parse(bad.data(), bad.size(), dxf_groups_test_kit_options(), &e));
    EXPECT_EQ(e.kind, DxfSplitError::Kind::kLongLine);
    EXPECT_EQ(e.line, 4u);
    EXPECT_EQ(g.size(), 0u);
}

TEST(DxfGroupSplit, StrictSplitNamesTheFaultsLine)
{
    // The first and last texts have a bad code line after a whole group. In the second the file
    // ends after code 2, and the line named is that of the code left without a value.
    const struct { const char* text; DxfSplitError::Kind kind; size_t line; } cases[] = {
        {"  0\nSECTION\nX1\nfoo\n", DxfSplitError::Kind::kBadCode, 3},
        {"  0\nSECTION\n  2\n", DxfSplitError::Kind::kNoValue, 3},
        {"  0\r\nSECTION\r\n1.5\r\nA\r\n", DxfSplitError::Kind::kBadCode, 3},
    };
    for (const auto& c : cases) {
        DxfGroupList g;
        DxfSplitError e;
        EXPECT_FALSE(g.parse(c.text, std::strlen(c.text), dxf_groups_test_kit_options(), &e)) << c.text;
        EXPECT_EQ(e.kind, c.kind) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
    }
    // Blank lines after the last group and negative codes are no fault.
    const std::string fine = "-1\nAPPID\n  0\nEOF\n\n\n";
    DxfGroupList g;
    DxfSplitError e;
    ASSERT_TRUE(g.parse(fine.data(), fine.size(), dxf_groups_test_kit_options(), &e));
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g.code(0), -1);
    EXPECT_EQ(g.line_of(1), 4u);
}

TEST(DxfGroupSplit, TypedValuesOfAsciiLines)
{
    // Blanks around a number are allowed, "1.0" reads as the integer 1, and hexadecimal digits may
    // mix upper and lower case. "abc" splits without error even in a strict split; only real()
    // turns it down.
    const std::string text = " 10\n 1.5e3 \n 70\n  42\n 62\n1.0\n310\n0aFF\n 40\nabc\n";
    DxfGroupList g;
    DxfSplitError e;
    ASSERT_TRUE(g.parse(text.data(), text.size(), dxf_groups_test_kit_options(), &e));
    double d = 0;
    int64_t n = 0;
    std::string bytes;
    ASSERT_TRUE(g.real(0, &d));
    EXPECT_EQ(d, 1500.0);
    ASSERT_TRUE(g.integer(1, &n));
    EXPECT_EQ(n, 42);
    ASSERT_TRUE(g.integer(2, &n));
    EXPECT_EQ(n, 1);
    ASSERT_TRUE(g.chunk(3, &bytes));
    EXPECT_EQ(bytes, std::string("\x0a\xff", 2));
    EXPECT_FALSE(g.real(4, &d));
}

TEST(DxfGroupSplit, BinaryFilesOfBothCodeWidths)
{
    // The options have no field for the code width, so the splitter has to find it from the bytes
    // in both rounds.
    for (const bool two : {false, true}) {
        DxfGroupsTestBinary b;
        b.two_byte = two;
        b.str(0, "SECTION");
        b.str(2, "ENTITIES");
        b.real(10, -2.25);
        // The value is stored as the 16 bits FFFD, so integer() must extend the sign to give -3
        // and not 65533.
        b.num(62, static_cast<uint16_t>(-3), 2);
        b.num(90, 123456, 4);
        // Bit 40 is lost if only four of the eight bytes are read.
        b.num(160, 1ull << 40, 8);
        b.num(290, 1, 1);
        b.code(310);
        b.bytes += '\x03';
        // The length 3 is given because the chunk starts with a zero byte, at which a C string
        // would end.
        b.bytes += std::string("\x00\x01\x02", 3);
        b.str(1000, "x");
        b.str(0, "EOF");
        DxfGroupList g;
        DxfSplitError e;
        ASSERT_TRUE(g.parse(b.bytes.data(), b.bytes.size(), dxf_groups_test_kit_options(), &e)) << two;
        ASSERT_TRUE(g.binary());
        ASSERT_EQ(g.size(), 10u);
        EXPECT_TRUE(g.is(1, 2, "ENTITIES"));
        double d = 0;
        int64_t n = 0;
        ASSERT_TRUE(g.real(2, &d));
        EXPECT_EQ(d, -2.25);
        ASSERT_TRUE(g.integer(3, &n));
        EXPECT_EQ(n, -3);
        ASSERT_TRUE(g.integer(4, &n));
        EXPECT_EQ(n, 123456);
        ASSERT_TRUE(g.integer(5, &n));
        EXPECT_EQ(n, 1ll << 40);
        ASSERT_TRUE(g.integer(6, &n));
        EXPECT_EQ(n, 1);
        std::string bytes;
        ASSERT_TRUE(g.chunk(7, &bytes));
        EXPECT_EQ(bytes, std::string("\x00\x01\x02", 3));
        EXPECT_EQ(g.code(8), 1000);
        EXPECT_TRUE(g.is(9, 0, "EOF"));
    }
}

TEST(DxfGroupSplit, BinaryFileCutInsideAValueIsRefused)
{
    DxfGroupsTestBinary b;
    b.str(0, "SECTION");
    b.real(10, 1.0);
    const size_t whole = b.bytes.size();
    for (size_t cut = DXF_BINARY_SENTINEL.size() + 1; cut < whole; ++cut) {
        // The first group takes 10 bytes: a two-byte code, seven letters and the closing zero. A
        // cut there leaves a whole file of one group, which is no fault.
        if (cut == DXF_BINARY_SENTINEL.size() + 10) continue;  // between the groups
        DxfGroupList g;
        DxfSplitError e;
        EXPECT_FALSE(g.parse(b.bytes.data(), cut, dxf_groups_test_kit_options(), &e)) << cut;
        EXPECT_EQ(e.kind, DxfSplitError::Kind::kCutValue);
        EXPECT_GE(e.offset, DXF_BINARY_SENTINEL.size());
        EXPECT_EQ(g.size(), 0u);
    }
    // A chunk whose length byte runs past the end.
    b.code(310);
    // The length byte announces 64 bytes, but only two follow.
    b.bytes += '\x40';
    b.bytes += "ab";
    DxfGroupList g;
    DxfSplitError e;
    EXPECT_FALSE(g.parse(b.bytes.data(), b.bytes.size(), dxf_groups_test_kit_options(), &e));
}

TEST(DxfGroupSplit, TheProgramsSplitDoesNotTakeBinaryFiles)
{
    DxfGroupsTestBinary b;
    b.str(0, "SECTION");
    DxfGroupList g;
    // The lenient split reports success on binary bytes, so its result cannot tell a caller that
    // the file is binary; dxf_file_form can.
    ASSERT_TRUE(g.parse(b.bytes.data(), b.bytes.size()));
    EXPECT_FALSE(g.binary());
    EXPECT_EQ(dxf_file_form(b.bytes.data(), b.bytes.size()), DxfFileForm::kBinary);
}

}  // namespace
