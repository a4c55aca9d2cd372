/*
 * Builds text records by hand and checks how the view draws and wraps them. Drawn output goes to a
 * recording device context, whose primitives are then counted by kind, so that real strokes can be
 * told from a plain outline box. Wrapped output comes back as a locked memory block of line
 * records, which a helper decodes into strings for comparison. The two drawing tests need the
 * vector font and skip when it cannot be loaded; the wrapping tests use font type 1 and do not
 * load it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/text_record_fields.h"
#include "engine/support/vector_font.h"
#include "engine/view/drawing/drawing_test_support.h"
#include "platform/files/memory_blocks.h"
#include "platform/gfx/recording_dc.h"

namespace {

using namespace draw_test;
using TextPrim = platform::RecordedPrimitive::Kind;

std::vector<Cgyz> TextsRecord(const std::string& chars, double height, double width, double frame, double angle,
                              int fontType)
{
    // The characters start in the fourth cell, so even an empty string takes four cells. The
    // division rounds down, and the fourth cell of the constant holds the remainder.
    std::vector<Cgyz> r(chars.size() / kTextCharsPerCell + 4, Cgyz{});
    SetCellU8(r.data(), kCellType, kPrimText);
    Attributes(r.data(), 0, 1);
    // Marks the second, third and fourth cells as continuations of the first, so that a walk takes
    // them as one record.
    CellBytes(r.data())[64] = CellBytes(r.data())[128] = CellBytes(r.data())[192] = kKindContinue;
    SetTextRecordChars(r.data(), chars.c_str());
    SetCellF64(r.data(), text_record::kBaseX, 40);
    SetCellF64(r.data(), text_record::kBaseY, 100);
    SetCellF64(r.data(), text_record::kHeight, height);
    SetCellF64(r.data(), text_record::kWidth, width);
    SetCellF64(r.data(), text_record::kFrameWidth, frame);
    SetCellF64(r.data(), text_record::kAngle, angle);
    CellBytes(r.data())[text_record::kFontType] = static_cast<uint8_t>(fontType);
    return r;
}

int TextsCount(const platform::RecordingDC& dc, TextPrim kind)
{
    int n = 0;
    for (const auto& p : dc.primitives()) n += p.kind == kind ? 1 : 0;
    return n;
}

// Keeps the vector font loaded for one test. The destructor also runs when loading failed or the
// test skips, so no path has to unload by hand.
struct TextsFont {
    bool loaded = LoadVectorFont() == 1;
    ~TextsFont() { UnloadVectorFont(); }
};

// The line records of a wrap: each one's characters.
std::vector<std::string> TextsLines(platform::MemHandle block, int count)
{
    std::vector<std::string> out;
    const Cgyz* cells = static_cast<const Cgyz*>(platform::mem_lock(block));
    // The line records lie back to back and each may have its own length, so the start of the next
    // is found only by adding the cell count of the current one.
    int at = 0;
    for (int k = 0; k < count; ++k) {
        const Cgyz* r = cells + at;
        const int n = CellU16(r, text_record::kLength);
        std::string s;
        // Each cell holds kTextCharsPerCell characters after its header. Character 0 is the first
        // of the fourth cell, and character kTextCharsPerCell is the first of the fifth.
        for (int i = 0; i < n; ++i)
            s += static_cast<char>(CellU8(r, 3 * kCellBytes + kCellData + (i / kTextCharsPerCell) * kCellBytes +
                                                 i % kTextCharsPerCell));
        out.push_back(s);
        at += PrimCellCount(r);
    }
    // Only the lock is given up here; the block stays the caller's to free.
    platform::mem_unlock(block);
    return out;
}

}  // namespace

TEST(DrawTexts, FontTypeZeroDrawsWithTheVectorFont)
{
    Fixture f;
    TextsFont font;
    if (!font.loaded) GTEST_SKIP() << "no vector font in this build";
    engineSettings.m_bVectorFontScreen = 0;
    auto text = TextsRecord("AB", 20, 0, 0, 0, 0);
    // A font name is filled in as well, which shows that the type 0 alone sends the text to the
    // vector font and no Text primitive is recorded.
    std::strcpy(reinterpret_cast<char*>(CellBytes(text.data()) + text_record::kFontName), "IPAGothic");
    platform::RecordingDC dc(200, 200);
    f.v->DrawRecord(&dc, text.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(TextsCount(dc, TextPrim::Text), 0);
    // An outline box would be exactly four lines, so more than four means that the characters
    // themselves were stroked.
    EXPECT_GT(TextsCount(dc, TextPrim::Line), 4);
}

TEST(DrawTexts, RubberBandTextsOfFiveCellsAreTheirOutlineBox)
{
    Fixture f(1000);
    TextsFont font;
    if (!font.loaded) GTEST_SKIP() << "no vector font in this build";
    // Fifty characters spill into a second character cell: three cells of geometry and two of
    // characters make the five asserted below.
    auto text = TextsRecord(std::string(50, 'A'), 10, 0, 0, 0, 0);
    ASSERT_EQ(PrimCellCount(text.data()), 5);
    // The two devices differ only in their raster operation, so the different line counts can come
    // from nothing else.
    platform::RecordingDC xorDc(1000, 1000), copyDc(1000, 1000);
    xorDc.set_rop2(platform::ROP2_XORPEN);
    f.v->DrawRecord(&xorDc, text.data(), 1, 1, 1, 0, 0, 0);
    f.v->DrawRecord(&copyDc, text.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(TextsCount(xorDc, TextPrim::Line), 4);
    EXPECT_GT(TextsCount(copyDc, TextPrim::Line), 50);
}

TEST(DrawTexts, WrapTextLinesBreaksAtCarriageReturnsAndTheWidth)
{
    Fixture f;
    // With characters 10 wide, a frame of 25 takes two (20) but not three (30), so "abc" becomes
    // "ab" and "c". The last two bytes of the third case form one character and move to the next
    // line together. A carriage return breaks the line and is not kept in either part.
    struct Case {
        std::string chars;
        double frame;
        std::vector<std::string> lines;
    } cases[] = {
        {"ab\rcd", 1000, {"ab", "cd"}},
        {"abcd", 1000, {"abcd"}},
        {"ab\x82\xa0", 25, {"ab", "\x82\xa0"}},
        {"abc", 25, {"ab", "c"}},
    };
    for (const Case& c : cases) {
        auto text = TextsRecord(c.chars, 10, 10, c.frame, 0, 1);
        // The count starts at a value no wrap can give, so a call that never wrote it would fail
        // the comparison.
        int count = -1;
        platform::MemHandle block = nullptr;
        const int cells = f.v->WrapTextLines(text.data(), &count, &block, nullptr);
        ASSERT_NE(block, nullptr) << c.chars;
        // Every expected line fits a four-cell record, so two lines make 8 cells.
        EXPECT_EQ(cells, 4 * static_cast<int>(c.lines.size()));
        EXPECT_EQ(TextsLines(block, count), c.lines) << c.chars;
        platform::mem_free(block);
    }
    int count = -1;
    // The handle starts as a non-null dummy, so the null check below proves that wrapping an empty
    // text clears it. It is never locked or freed.
    platform::MemHandle block = reinterpret_cast<platform::MemHandle>(1);
    auto empty = TextsRecord("", 10, 10, 100, 0, 1);
    EXPECT_EQ(f.v->WrapTextLines(empty.data(), &count, &block, nullptr), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(block, nullptr);
}

TEST(DrawTexts, WrappedLinesOfATurnedTextKeepTheirSpacingAlongItsDirection)
{
    Fixture f;
    // Unturned, the second line would lie 10 (height) + 4 (spacing) below the first, at (0, -14).
    // Turning that offset by 90 degrees gives (14, 0), so the step shows up in x alone.
    auto text = TextsRecord("ab\rcd", 10, 10, 1000, 90, 1);
    SetCellF64(text.data(), text_record::kLineSpacing, 4);
    int count = 0;
    platform::MemHandle block = nullptr;
    ASSERT_EQ(f.v->WrapTextLines(text.data(), &count, &block, nullptr), 8);
    const Cgyz* cells = static_cast<const Cgyz*>(platform::mem_lock(block));
    const double x1 = CellF64(cells, text_record::kBaseX), y1 = CellF64(cells, text_record::kBaseY);
    // The first line fills four of the eight cells, so the second record starts at cell 4. The
    // coordinates are copied out before the block is unlocked and freed.
    const double x2 = CellF64(cells + 4, text_record::kBaseX), y2 = CellF64(cells + 4, text_record::kBaseY);
    platform::mem_unlock(block);
    platform::mem_free(block);
    EXPECT_NEAR(x1, 40, 1e-9);
    EXPECT_NEAR(y1, 100, 1e-9);
    // One line lower is 14 units along the turned text's downward side.
    EXPECT_NEAR(x2 - x1, 14, 1e-9);
    EXPECT_NEAR(y2 - y1, 0, 1e-9);
}
