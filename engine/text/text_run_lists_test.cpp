/*
 * Checks how one long text record with inline markup is split into run records and how such runs
 * are merged back into coded text. Each test builds its record with RunListsTestLongText, hands
 * the cells to SplitTextRecordRuns and reads the resulting list through RunListsTestChars and the
 * field readers. The last argument of the split is 1 in the tests that read base points. The token
 * splitters are checked on their own, without records.
 */
#include "engine/text/text_run_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/text/text_fonts.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"

using namespace text_record;

namespace {

// A zeroed record holding the markup, 100 high and wide with 20 between lines and its base point
// at (1000, 2000). The division adds cells to the four of the head: 47 characters take 4 cells, 48
// take 5.
TextRun RunListsTestLongText(const std::string& markup, int genten = 0)
{
    TextRun r(markup.size() / 48 + 4);
    std::memset(r.data(), 0, r.size() * sizeof(Cgyz));
    SetCellU8(r.data(), kCellType, kPrimText);
    SetTextRecordChars(r.data(), markup.c_str());
    uint8_t* b = CellBytes(r.data());
    // These bytes lie 64 apart and mark the head cells after the first as continuations.
    b[64] = b[128] = b[192] = kKindContinue;
    // A non-zero id makes the split accept the record; with 0 it answers 0.
    b[kTextId] = 1;
    SetFixedText(b + kFontName, 32, "TOV-CAD");
    SetCellF64(r.data(), kHeight, 100);
    SetCellF64(r.data(), kWidth, 100);
    SetCellF64(r.data(), kLineSpacing, 20);
    SetCellF64(r.data(), kBaseX, 1000);
    SetCellF64(r.data(), kBaseY, 2000);
    SetCellU16(r.data(), kGenten, static_cast<uint16_t>(genten));
    return r;
}

std::string RunListsTestChars(const TextRun& run)
{
    std::string s;
    GetTextRecordString(run.data(), s, true);
    return s;
}

}  // namespace

TEST(TextRunLists, FlagsSplitRunsAndPlaceThemLeftToRight)
{
    TextRun text = RunListsTestLongText("A\\LB\\lC");
    TextRunList runs;
    ASSERT_EQ(SplitTextRecordRuns(text.data(), runs, 1.0, 0), 1);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(RunListsTestChars(runs[0]), "A");
    EXPECT_EQ(RunListsTestChars(runs[1]), "B");
    EXPECT_EQ(RunListsTestChars(runs[2]), "C");
    EXPECT_EQ(CellU8(runs[0].data(), kCharSet + 4), 0);
    EXPECT_EQ(CellU8(runs[1].data(), kCharSet + 4), 1);
    EXPECT_EQ(CellU8(runs[2].data(), kCharSet + 4), 0);
    EXPECT_EQ(CellU8(runs[1].data(), kTextId), 0);
    ASSERT_EQ(SplitTextRecordRuns(text.data(), runs, 1.0, 1), 1);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_DOUBLE_EQ(CellF64(runs[0].data(), kBaseX), 1000);
    // Each letter is 100 wide, so the runs start at 1000, 1100 and 1200 on one line.
    EXPECT_DOUBLE_EQ(CellF64(runs[1].data(), kBaseX), 1100);
    EXPECT_DOUBLE_EQ(CellF64(runs[2].data(), kBaseX), 1200);
    EXPECT_DOUBLE_EQ(CellF64(runs[1].data(), kBaseY), CellF64(runs[0].data(), kBaseY));
}

TEST(TextRunLists, BracesKeepSizesButNotFlags)
{
    // \H2x; doubles the height of 100 for A alone, and B is back at 100 after the brace.
    TextRun text = RunListsTestLongText("{\\H2x;A}B{\\L\\C5;C}D");
    TextRunList runs;
    ASSERT_EQ(SplitTextRecordRuns(text.data(), runs, 1.0, 0), 1);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(RunListsTestChars(runs[0]), "A");
    EXPECT_DOUBLE_EQ(CellF64(runs[0].data(), kHeight), 200);
    EXPECT_DOUBLE_EQ(CellF64(runs[1].data(), kHeight), 100);
    EXPECT_EQ(RunListsTestChars(runs[2]), "C");
    EXPECT_EQ(CellU8(runs[2].data(), kCellColor), 5);
    EXPECT_EQ(CellU8(runs[3].data(), kCellColor), 0);    // the colour comes back
    EXPECT_EQ(CellU8(runs[3].data(), kCharSet + 4), 1);  // the underline stays on
    // Super- and subscripts come as codes; a Unicode character as its code.
    ASSERT_EQ(SplitTextRecordRuns(RunListsTestLongText("x\\X2\\xy\\U+3042").data(), runs, 1.0, 0), 1);
    // The text record was a temporary that is gone by now, so the runs must own their cells.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(RunListsTestChars(runs[1]), "{\\sup\"2\"}");
    EXPECT_EQ(RunListsTestChars(runs[2]), "y{\\uni\"3042\"}");
    // The two halves of a character beyond the basic plane stay in one run.
    ASSERT_EQ(SplitTextRecordRuns(RunListsTestLongText("\\U+D842\\U+DFB7x").data(), runs, 1.0, 0), 1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(RunListsTestChars(runs[0]), "{\\uni\"D842\"}{\\uni\"DFB7\"}");
    // Not a long text, or nothing in it.
    TextRun plain = RunListsTestLongText("A");
    CellBytes(plain.data())[kTextId] = 0;
    EXPECT_EQ(SplitTextRecordRuns(plain.data(), runs, 1.0, 1), 0);
    // An empty long text still answers 1, and the list filled by the split before is emptied.
    EXPECT_EQ(SplitTextRecordRuns(RunListsTestLongText("").data(), runs, 1.0, 1), 1);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(SplitTextRecordRuns(nullptr, runs, 1.0, 1), 0);
}

TEST(TextRunLists, LinesGoDownFromTheBasePoint)
{
    TextRunList runs;
    ASSERT_EQ(SplitTextRecordRuns(RunListsTestLongText("AB\\PCD\\NE", 8).data(), runs, 1.0, 1), 1);
    // \P starts a second run, but the text after \N gets no third one here.
    ASSERT_EQ(runs.size(), 2u);
    // The first line's bottom lies one line height below the base point.
    EXPECT_DOUBLE_EQ(CellF64(runs[0].data(), kBaseY), 2000 - 100);
    // 100 down for the first line, then 20 of spacing and 100 for the second: 1780.
    EXPECT_DOUBLE_EQ(CellF64(runs[1].data(), kBaseY), 2000 - 100 - 20 - 100);
    EXPECT_DOUBLE_EQ(CellF64(runs[1].data(), kBaseX), 1000);
    EXPECT_EQ(CellU8(runs[1].data(), 67), 0);
    // Without layout the break stays in the run.
    ASSERT_EQ(SplitTextRecordRuns(RunListsTestLongText("AB\\NCD").data(), runs, 1.0, 0), 1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(RunListsTestChars(runs[0]), "AB\r\nCD");
}

TEST(TextRunLists, RunsMergeBackWithCodes)
{
    ASSERT_EQ(BuildSystemFontList(), 0);
    TextRun text = RunListsTestLongText("\\FArial;a\\Lb\\lc");
    TextRunList runs;
    ASSERT_EQ(SplitTextRecordRuns(text.data(), runs, 1.0, 0), 1);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(CellU8(runs[0].data(), kFontType), 1);
    // EncodeTextRunCodes changes its list in place, so the call without codes works on a copy and
    // the split runs stay for the second call.
    TextRunList plain = runs;
    EXPECT_EQ(EncodeTextRunCodes(plain, 0), 1);
    EXPECT_EQ(plain.size(), 3u);  // the looks differ
    EXPECT_EQ(EncodeTextRunCodes(runs, 1), 1);
    ASSERT_EQ(runs.size(), 1u);
    // With the underline written as a code, the three runs fit into one record.
    EXPECT_EQ(RunListsTestChars(runs[0]), "a{\\u\"b\"}c");
    // Vector-font runs are not joined with codes.
    TextRunList vector;
    ASSERT_EQ(SplitTextRecordRuns(RunListsTestLongText("a\\Lb").data(), vector, 1.0, 0), 1);
    EncodeTextRunCodes(vector, 1);
    EXPECT_EQ(vector.size(), 2u);
}

TEST(TextRunLists, Tokens)
{
    std::string parts[3];
    // Empty tokens are skipped and the array size caps the count: a, b and c fill the three places
    // and d is left out.
    EXPECT_EQ(SplitTokensToArray(",a,,b;c,d", parts, 3, ",;"), 3);
    EXPECT_EQ(parts[0], "a");
    EXPECT_EQ(parts[2], "c");
    std::vector<std::string> list{"old"};
    EXPECT_EQ(SplitTokensToList(" x  y ", list, " "), 2);
    // Finding y at index 1 shows that the old entry was replaced; had the tokens been appended, x
    // would stand there.
    EXPECT_EQ(list[1], "y");
    EXPECT_EQ(SplitTokensToList("", list, " "), 0);
}
