/*
 * Checks how one text record is expanded into separate positioned line records for display and for
 * export, and how a rectangle text is broken at its frame width. Most tests describe the input in
 * an ExpTextSpec, let ExpText build the raw record, run it through a fresh document and compare
 * the output read back by ExpLines or ExpTexts. Document settings such as the scale and the
 * kinsoku switches are set before the call, since they decide where lines break. Expected
 * positions follow from the base point (100, 200) that ExpText writes into its records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/text/text_kinsoku.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "platform/text/cp932.h"

namespace {

using engine_test::NewDoc;

// Record text is held in code page 932, where each kana, bracket and full stop used below takes
// two bytes, so non-ASCII literals must pass through here first.
std::string Sjis(const char* utf8) { return platform::utf8_to_cp932(utf8); }

// With the defaults a spec gives a text of height 10 with no width, spacing, frame or turn. In the
// stacking test genten 0, 4 and 8 put the last, middle and first line on the base point.
struct ExpTextSpec {
    double h = 10, w = 0, sp = 0, pitch = 0;
    int genten = 0;
    bool rect = false;
    double frame = 0;
    bool absolute = false;
    int flags = 0;
    double angle = 0;
};

std::vector<Cgyz> ExpText(const std::string& chars, const ExpTextSpec& s)
{
    using namespace text_record;
    // The extra four cells keep even an empty text long enough for the continuation marks at bytes
    // 64, 128 and 192. Value-initialised cells leave every field not set below at zero.
    std::vector<Cgyz> r(chars.size() / kTextCharsPerCell + 4, Cgyz {});
    SetCellU8(r.data(), kCellType, kPrimText);
    CellBytes(r.data())[64] = CellBytes(r.data())[128] = CellBytes(r.data())[192] = kKindContinue;
    SetTextRecordChars(r.data(), chars.c_str());
    SetCellF64(r.data(), kBaseX, 100);
    SetCellF64(r.data(), kBaseY, 200);
    SetCellF64(r.data(), kHeight, s.h);
    SetCellF64(r.data(), kWidth, s.w);
    SetCellF64(r.data(), kSpacing, s.sp);
    SetCellF64(r.data(), kLineSpacing, s.pitch);
    SetCellU16(r.data(), kGenten, static_cast<uint16_t>(s.genten));
    SetCellF64(r.data(), kFrameWidth, s.frame);
    SetCellF64(r.data(), kAngle, s.angle);
    CellBytes(r.data())[kRectFlag] = s.rect ? 1 : 0;
    CellBytes(r.data())[kScaleFlag] = s.absolute ? 1 : 0;
    // Narrowed to one byte, so only flag values up to 0xFF survive.
    CellBytes(r.data())[kTextFlag] = static_cast<uint8_t>(s.flags);
    return r;
}

// The expanded records one per line: "text @ x,y" (UTF-8), coordinates
// rounded to thousandths.
std::vector<std::string> ExpLines(const std::vector<Cgyz>& out)
{
    std::vector<std::string> lines;
    // Records follow each other without gaps, so the index moves by each record's own cell count.
    // The lower bound of 1 keeps the loop moving if a record reports no cells.
    for (std::size_t i = 0; i < out.size();) {
        const Cgyz* r = &out[i];
        std::string text;
        GetTextRecordString(r, text, true);
        char at[64];
        std::snprintf(at, sizeof at, " @ %.3f,%.3f", CellF64(r, text_record::kBaseX), CellF64(r, text_record::kBaseY));
        lines.push_back(platform::cp932_to_utf8(text) + at);
        i += static_cast<std::size_t>(std::max(1, PrimCellCount(r)));
    }
    return lines;
}

std::vector<std::string> ExpTexts(const std::vector<Cgyz>& out)
{
    std::vector<std::string> texts;
    // Cuts at the first " @ ", so a text that itself holds this sequence would come back
    // shortened.
    for (const std::string& line : ExpLines(out)) texts.push_back(line.substr(0, line.find(" @ ")));
    return texts;
}

}  // namespace

// A result of 0 with an empty output means there was nothing to split, so the input record itself
// is what gets drawn.
TEST(TextExpansion, OneLineWithoutCodesIsDrawnAsItIs)
{
    auto doc = NewDoc();
    auto rec = ExpText("AB", {});
    std::vector<Cgyz> out;
    EXPECT_EQ(doc->ExpandTextForDisplay(rec.data(), out, nullptr), 0);
    EXPECT_TRUE(out.empty());
}

// The line step is height plus pitch, 10 + 2 = 12. With genten 0 the last of three lines sits at
// 200 and the first at 200 + 2 * 12 = 224.
TEST(TextExpansion, LinesAreStackedByTheVerticalAlignment)
{
    auto doc = NewDoc();
    ExpTextSpec s;
    s.pitch = 2;
    struct Case {
        int genten;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {"A @ 100.000,224.000", "B @ 100.000,212.000", "C @ 100.000,200.000"}},
        {4, {"A @ 100.000,212.000", "B @ 100.000,200.000", "C @ 100.000,188.000"}},
        {8, {"A @ 100.000,200.000", "B @ 100.000,188.000", "C @ 100.000,176.000"}},
    };
    for (const Case& c : cases) {
        s.genten = c.genten;
        // A trailing return ends the last line and opens no empty fourth one: both texts give
        // three records of four cells, 12 in all.
        for (const char* chars : {"A\rB\rC", "A\rB\rC\r"}) {
            auto rec = ExpText(chars, s);
            std::vector<Cgyz> out;
            const int cells = doc->ExpandTextForDisplay(rec.data(), out, nullptr);
            EXPECT_EQ(cells, 12) << c.genten;
            EXPECT_EQ(ExpLines(out), c.lines) << c.genten << " " << std::strlen(chars);
        }
    }
}

// Unturned, B would lie 10 below A. A turn of 90 degrees carries the offset (0, -10) to (10, 0),
// so B lands at x = 110 on the same y.
TEST(TextExpansion, TurnedLinesTurnAboutTheBasePoint)
{
    auto doc = NewDoc();
    ExpTextSpec s;
    s.genten = 8;
    s.angle = 90;
    auto rec = ExpText("A\rB", s);
    std::vector<Cgyz> out;
    ASSERT_EQ(doc->ExpandTextForExport(rec.data(), out, nullptr), 8);
    EXPECT_EQ(ExpLines(out), (std::vector<std::string> {"A @ 100.000,200.000", "B @ 110.000,200.000"}));
}

// A character 10 wide never fits a frame of 5, so each line must take at least one character
// regardless, or the break would make no progress.
TEST(TextExpansion, RectangleNarrowerThanOneCharacterStillAdvances)
{
    auto doc = NewDoc();
    ExpTextSpec s;
    s.rect = true;
    s.w = 10;
    s.frame = 5;
    s.genten = 8;
    auto rec = ExpText("ABC", s);
    for (int form = 0; form < 2; ++form) {
        std::vector<Cgyz> out;
        const int cells = form == 0 ? doc->ExpandTextForDisplay(rec.data(), out, nullptr)
                                    : doc->ExpandTextForExport(rec.data(), out, nullptr);
        EXPECT_EQ(cells, 12) << form;
        EXPECT_EQ(ExpTexts(out), (std::vector<std::string> {"A", "B", "C"})) << form;
        // Each line comes out as a plain text record with the rectangle flag cleared.
        for (std::size_t i = 0; i < out.size(); i += 4) EXPECT_EQ(CellU8(&out[i], text_record::kRectFlag), 0);
    }
}

// Characters are 10 wide, so three of them fill 30 and the unadjusted break falls just before the
// full stop. The adjusted spacing fills the frame exactly: 4 * 10 + 3 * 2/3 = 42, and 2 * 10 + 13
// = 33.
TEST(TextExpansion, KinsokuKeepsAClosingMarkOffTheLineStart)
{
    const std::string text = Sjis("あいう。え");
    struct Case {
        double frame, spacing;
        int kinsoku;
        std::vector<std::string> lines;
        double firstSpacing;
    } cases[] = {
        // Room for the mark and a positive spacing: the line takes it and
        // closes up its spacing, (R - 10) / N with R = 42 - 30.
        {42, 1, 1, {"あいう。", "え"}, 2.0 / 3},
        // No room: the character before the mark goes along with it; the
        // line spreads out, (R + 10) / (N - 2) with R = 33 - 30.
        {33, 1, 1, {"あい", "う。え"}, 13},
        // No spacing: the automatic mode moves the preceding character.
        {35, 0, 1, {"あい", "う。え"}, 15},
        // The switch off: no adjustment.
        {33, 1, 0, {"あいう", "。え"}, 1},
    };
    for (const Case& c : cases) {
        auto doc = NewDoc();
        doc->m_bKinsoku = c.kinsoku;
        ExpTextSpec s;
        s.rect = true, s.w = 10, s.sp = c.spacing, s.frame = c.frame, s.genten = 8;
        auto rec = ExpText(text, s);
        std::vector<Cgyz> out;
        // Fatal on failure, because the spacing check below reads the first record and needs a
        // non-empty output.
        ASSERT_GT(doc->ExpandTextForDisplay(rec.data(), out, nullptr), 0);
        EXPECT_EQ(ExpTexts(out), c.lines) << c.frame << " " << c.spacing;
        EXPECT_NEAR(CellF64(out.data(), text_record::kSpacing), c.firstSpacing, 1e-9) << c.frame;
    }
}

// Three characters with two gaps take 32 of 33, so the bracket would fit at the line end; tail
// mode 1 sends it down to the next line.
TEST(TextExpansion, KinsokuMovesAnOpeningBracketOffTheLineEnd)
{
    auto doc = NewDoc();
    doc->m_nKinsokuTailMode = 1;
    ExpTextSpec s;
    s.rect = true, s.w = 10, s.sp = 1, s.frame = 33, s.genten = 8;
    auto rec = ExpText(Sjis("あい「う"), s);
    std::vector<Cgyz> out;
    ASSERT_GT(doc->ExpandTextForDisplay(rec.data(), out, nullptr), 0);
    EXPECT_EQ(ExpTexts(out), (std::vector<std::string> {"あい", "「う"}));
    // The lines of a frame: the next one (height + pitch) lower.
    EXPECT_EQ(ExpLines(out)[1], "「う @ 100.000,190.000");
}

// Absolute sizes are divided by the scale: 5 / 0.5 = 10, so two characters fit in 25 and a third
// does not. Without the flag the width stays 5, and five characters fill the 25 exactly, which
// still counts as fitting.
TEST(TextExpansion, AbsoluteSizesAreBrokenAtThePlotScale)
{
    auto doc = NewDoc();
    doc->m_dScale = 0.5;
    ExpTextSpec s;
    s.rect = true, s.w = 5, s.h = 5, s.frame = 25, s.genten = 8, s.absolute = true;
    auto rec = ExpText("ABCDE", s);
    for (int form = 0; form < 2; ++form) {
        std::vector<Cgyz> out;
        if (form == 0) doc->ExpandTextForDisplay(rec.data(), out, nullptr);
        else doc->ExpandTextForExport(rec.data(), out, nullptr);
        EXPECT_EQ(ExpTexts(out), (std::vector<std::string> {"AB", "CD", "E"})) << form;
    }
    s.absolute = false;
    auto plain = ExpText("ABCDE", s);
    std::vector<Cgyz> out;
    doc->ExpandTextForExport(plain.data(), out, nullptr);
    EXPECT_EQ(ExpTexts(out), (std::vector<std::string> {"ABCDE"}));
}

// Flag 0x10 makes a single-byte character 5 wide instead of 10, so four fit in 20. The return then
// forces a new line although E leaves room.
TEST(TextExpansion, FixedBreakHalvesSingleByteCharactersByTheFlag)
{
    auto doc = NewDoc();
    ExpTextSpec s;
    s.rect = true, s.w = 10, s.frame = 20, s.genten = 8, s.flags = 0x10;
    auto rec = ExpText("ABCDE\rF", s);
    std::vector<Cgyz> out;
    doc->BreakRectangleTextFixed(rec.data(), out);
    EXPECT_EQ(ExpTexts(out), (std::vector<std::string> {"ABCD", "E", "F"}));
}

// The second byte of this character is 0x5C, the same as a backslash. A bytewise search would find
// it inside the set, so matching has to step by whole characters.
TEST(TextExpansion, KinsokuSetsMatchWholeCharacters)
{
    const std::string set = Sjis("表");
    ASSERT_EQ(set, "\x95\x5C");
    EXPECT_FALSE(KinsokuSetHolds(set.c_str(), "\\", 1));
    EXPECT_TRUE(KinsokuSetHolds(set.c_str(), set.c_str(), 2));
    // The tail set holds the single byte 0x5C as a character of its own.
    auto doc = NewDoc();
    EXPECT_TRUE(KinsokuSetHolds(doc->m_szKinsokuTail, "\\", 1));
    EXPECT_FALSE(KinsokuSetHolds(doc->m_szKinsokuHead, "\\", 1));
}

// A null record or one of another type gives -1, whereas a text with a damaged end must still
// expand without an error and leave only whole four-cell records.
TEST(TextExpansion, BrokenRecordsExpandToNothingOrFail)
{
    auto doc = NewDoc();
    std::vector<Cgyz> out;
    Cgyz line[4] = {};
    SetCellU8(line, kCellType, kPrimLine);
    EXPECT_EQ(doc->ExpandTextForDisplay(line, out, nullptr), -1);
    EXPECT_EQ(doc->ExpandTextForDisplay(nullptr, out, nullptr), -1);
    // A lead byte at the end of a rectangle text is no character.
    ExpTextSpec s;
    s.rect = true, s.w = 10, s.frame = 100;
    auto rec = ExpText("A\x82", s);
    EXPECT_GE(doc->ExpandTextForDisplay(rec.data(), out, nullptr), 0);
    EXPECT_TRUE(out.size() % 4 == 0);
}

// On the first line A takes 10 and the subscript 5, which puts B at 100 + 10 + 5 = 115. Although
// the input has genten 0, the output records carry 8, so their y is the top of the line: 210 for
// the last line, 220 for the one above.
TEST(TextExpansion, CodedRunsArePlacedByTheirMeasuredWidths)
{
    auto doc = NewDoc();
    ExpTextSpec s;
    s.w = 10;
    auto rec = ExpText("A{\\sub\"1\"}B\rCD", s);
    std::vector<Cgyz> out;
    ASSERT_GT(doc->ExpandTextForDisplay(rec.data(), out, nullptr), 0);
    // Top-left records: the block's last base line on the base point; the
    // subscript half as wide and dropped by half the height.
    EXPECT_EQ(ExpLines(out), (std::vector<std::string> {"A @ 100.000,220.000", "1 @ 110.000,215.000",
                                                         "B @ 115.000,220.000", "CD @ 100.000,210.000"}));
    for (std::size_t i = 0; i < out.size(); i += static_cast<std::size_t>(PrimCellCount(&out[i])))
        EXPECT_EQ(CellU16(&out[i], text_record::kGenten), 8);
}
