/*
 * Drives the writers for lines, arcs, texts, text rewrites, active attributes and byte strings
 * against a fresh drawing in each test. Primitives go in through a writer and are then checked in
 * the raw slot words, by reading the text back, or through the listing made by drawing_dump. The
 * expected values lean on the state of a fresh drawing: an empty list and active layer 1, group 1,
 * colour 5 and style 1. Many expected indexes follow from the order of writes inside a test, so a
 * write added earlier in one shifts them.
 */
#include "main/drawlib/primitives/primitive_write.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "platform/text/cp932.h"

namespace {


std::string sjis(const char* utf8) { return platform::utf8_to_cp932(utf8); }

// Checks on every read that the returned length equals the terminated length. The longest text
// accepted in these tests has 1023 bytes, so even at two bytes a character it fits the buffer with
// its terminator.
std::string read_text(ZumenRecord* z, int index)
{
    char buf[2100];
    const int n = xtov_getchar(z, index, buf);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buf)));
    return buf;
}

// Takes the word before the slot, in the order slot_array is indexed. Values come back signed and
// whole, so fields packed into one word must be masked by the caller.
int words(ZumenRecord* z, int word, int i) { return z->slot_array[word][i]; }

TEST(LineWriter, FirstLineLandsAtSlotZero)
{
    ScopedDrawing d;
    // The values fix rounding half away from zero: -0.5 gives -1 where rounding up would give 0,
    // and 2.5 gives 3 where rounding to even would give 2.
    EXPECT_EQ(xtov_line_set(d.get(), 0, 0.5, -0.5, 100.49, 2.5), 0);
    // A line takes one slot, so the end marker now stands at slot 1.
    EXPECT_EQ(xtov_find_end(d.get(), 0), 1);
    EXPECT_EQ(drawing_dump(d.get()), "line layer=1 group=1 color=5 style=1 link=0 (1,-1)-(100,3)\n");
}

TEST(LineWriter, ZeroLengthLineInModeOneLeavesItsSlotFree)
{
    ScopedDrawing d;
    // Both ends round to (10,10), so the length is judged after rounding. Mode 1 still answers
    // with an index, and only the type word shows that nothing was stored; mode 0 keeps the same
    // line as a point.
    const int i = xtov_line_set_d(d.get(), nullptr, 0, 2, 3, 4, 1, 10, 10, 10.4, 9.6, 1);
    ASSERT_GE(i, 0);
    EXPECT_EQ(zumen_type16(d.get(), i), 0);
    const int j = xtov_line_set_d(d.get(), nullptr, 0, 2, 3, 4, 1, 10, 10, 10.4, 9.6, 0);
    EXPECT_EQ(zumen_kind(d.get(), j), KIND_LINE);
}

TEST(LineWriter, CoordinatesSaturateAtThe32BitRange)
{
    ScopedDrawing d;
    // The last two values sit at the edge: 2147483647.4 rounds to the largest 32-bit value, while
    // -2147483648.6 rounds one below the smallest and has to be clamped.
    const int i = xtov_line_set(d.get(), 0, 1e300, -1e300, 2147483647.4, -2147483648.6);
    EXPECT_EQ(words(d.get(), 3, i), 2147483647);
    EXPECT_EQ(words(d.get(), 4, i), -2147483647 - 1);
    EXPECT_EQ(words(d.get(), 5, i), 2147483647);
    EXPECT_EQ(words(d.get(), 6, i), -2147483647 - 1);
}

TEST(LineWriter, NoRoomIsReportedAsFailure)
{
    ScopedDrawing d;
    // Fill the reserve list so that nothing more fits there.
    for (int i = d->mau; i < d->mat - 5; ++i) d->slot_array[0][i] = (KIND_LINE << 8) | 1;
    // Five slots remain before mat, yet even a one-slot line is refused, so the writers need a
    // margin there.
    d->slot_array[0][d->mat - 5] = SLOT_END;
    // The negative index starts the search in the reserve list at mau; 0 would search from the
    // start of the drawing and find room.
    EXPECT_EQ(xtov_line_set(d.get(), -d->mau, 0, 0, 1, 1), -1);
    EXPECT_EQ(xtov_en_set(d.get(), -d->mau, 0, 0, 5, 0, 0), -1);
    EXPECT_EQ(xtov_text_set_active(d.get(), -d->mau, "A", 0, 0, 1, 1, 0, 0, 0, 0, 0), -1);
}

// Inputs of one arc and the words expected for it. A centre coordinate equals high x 2^31 + low,
// with low in the head slot and high in the continuation slot; a1 and a2 are angles in millionths
// of a degree.
struct PrimitiveWriteArcCase {
    double cx, cy, r, start, end;
    int low_x, high_x, low_y, high_y, radius, a1, a2;
};

TEST(ArcWriter, StoresCentreRadiusAndAngles)
{
    const double two31 = 2147483648.0;
    // For 2^31 + 5 the halves are low 5 and high 1, and for its negative both carry the sign, -5
    // and -1. The start angle -30 is expected as -29999999, which is what adding 0.5 to -30000000
    // and cutting towards zero gives. An end angle of 400 is stored without wrapping.
    const PrimitiveWriteArcCase cases[] = {
        {0, 0, 0.2, 0, 90, 0, 0, 0, 0, 1, 0, 90000000},                  // tiny radius -> 1
        {0, 0, 2.5, 10, 10, 0, 0, 0, 0, 3, 0, 360000000},                // equal angles: circle
        {two31 + 5, -7, 10, -30, 30, 5, 1, -7, 0, 10, -29999999, 30000000},
        {-(two31 + 5), 3 * two31, 10, 0, 400, -5, -1, 0, 3, 10, 0, 400000000},
    };
    for (const auto& c : cases) {
        ScopedDrawing d;
        const int i = xtov_en_set(d.get(), 0, c.cx, c.cy, c.r, c.start, c.end);
        // Stops the test on failure, because the checks below read slots 0 and 1 directly.
        ASSERT_EQ(i, 0);
        ASSERT_EQ(zumen_kind(d.get(), 0), KIND_ARC) << c.cx;
        EXPECT_EQ(words(d.get(), 3, 0), c.low_x);
        EXPECT_EQ(words(d.get(), 3, 1), c.high_x);
        EXPECT_EQ(words(d.get(), 4, 0), c.low_y);
        EXPECT_EQ(words(d.get(), 4, 1), c.high_y);
        EXPECT_EQ(words(d.get(), 5, 0), c.radius);
        EXPECT_EQ(words(d.get(), 5, 1), c.a1);
        EXPECT_EQ(words(d.get(), 6, 1), c.a2);
        EXPECT_EQ(words(d.get(), 6, 0), 0);
        // The low half of the second slot's type word marks it as belonging to the arc before it.
        EXPECT_EQ(words(d.get(), 0, 1) & 0xFFFF, SLOT_CONTINUATION);
        EXPECT_EQ(xtov_find_end(d.get(), 0), 2);
    }
}

TEST(ArcWriter, RefusedCentresLeaveTheSlotsFree)
{
    ScopedDrawing d;
    // xtov_arc_write answers 1 or 0 here, not an index. A centre can reach 2^62, about 4.61e18,
    // because its high part must fit 32 bits; 5e18 is past that, and a radius of 3e9 does not fit
    // a single word.
    EXPECT_EQ(xtov_arc_write(d.get(), 0, 1, 1, 1, 1, 5e18, 0, 10, 0, 90), 0);
    EXPECT_EQ(xtov_arc_write(d.get(), 0, 1, 1, 1, 1, 0, 0, 3e9, 0, 90), 0);
    // Exactly -2^62 is still accepted: its high part is -2^31, the smallest 32-bit value.
    EXPECT_EQ(xtov_arc_write(d.get(), 0, 1, 1, 1, 1, -4611686018427387904.0, 0, 10, 0, 90), 1);
    // xtov_en_set still answers with the index; the type word tells.
    const int i = xtov_en_set(d.get(), 0, 0, 1e19, 10, 0, 90);
    EXPECT_GE(i, 0);
    EXPECT_EQ(zumen_type16(d.get(), i), 0);
}

TEST(TextWriter, KindAndSlotsFollowTheText)
{
    ScopedDrawing d;
    const int abc = xtov_text_set_active(d.get(), 0, "ABC", 0, 0, 10, 10, 0, 0, 0, 0, 0);
    EXPECT_EQ(zumen_kind(d.get(), abc), KIND_TEXT_SB);
    // Head, attribute slot and one character slot, which holds up to six characters.
    EXPECT_EQ(xtov_slot_count(d.get(), abc), 3);

    // One double-byte character is enough to make the whole text double-byte. The count in word 5
    // is then 3 characters, although the input has 4 bytes.
    const std::string mixed = sjis("図A1");
    const int k = xtov_text_set_active(d.get(), 0, mixed.c_str(), 0, 0, 10, 10, 0, 0, 0, 0, 0);
    EXPECT_EQ(zumen_kind(d.get(), k), KIND_TEXT_DB);
    EXPECT_EQ(words(d.get(), 5, k), 3);
    // Every character became full-width.
    EXPECT_EQ(read_text(d.get(), k), sjis("図Ａ１"));

    const std::string long_text(1023, 'x');
    const int l = xtov_text_set_active(d.get(), 0, long_text.c_str(), 0, 0, 1, 1, 0, 0, 0, 0, 0);
    // 1023 characters at six to a slot need 171 slots, and the head and attribute slot make 173.
    // One character more is refused with -1, as are an empty and a null text.
    EXPECT_EQ(xtov_slot_count(d.get(), l), 173);
    EXPECT_EQ(read_text(d.get(), l), long_text);
    const std::string too_long(1024, 'x');
    EXPECT_EQ(xtov_text_set_active(d.get(), 0, too_long.c_str(), 0, 0, 1, 1, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(xtov_text_set_active(d.get(), 0, "", 0, 0, 1, 1, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(xtov_text_set_active(d.get(), 0, nullptr, 0, 0, 1, 1, 0, 0, 0, 0, 0), -1);
}

TEST(TextWriter, TextsRoundTrip)
{
    const char* texts[] = {
        "plain ASCII ~!@#$%^&*()",
        "ｱｲｳｴｵ ﾊﾟﾋﾟ",                     // half-width kana stay single-byte
        "表ソ能十予申",                      // trail byte 0x5C characters
        "図面：平面図（１／１００）",
        "ⅰⅱⅲ①②",                          // characters outside the JIS rows
        "漢字かなカナ！",
    };
    for (const char* t : texts) {
        ScopedDrawing d;
        const std::string bytes = sjis(t);
        const int i = xtov_text_set_active(d.get(), 0, bytes.c_str(), 5, 6, 7, 8, 0, 0, 0, 0, 0);
        ASSERT_GE(i, 0) << t;
        EXPECT_EQ(read_text(d.get(), i), bytes) << t;
        // Runs after xtov_getchar has masked the character words in the drawing, so it also shows
        // that the masking loses nothing of the text.
        EXPECT_EQ(zumen_text_bytes(d.get(), i), bytes) << t;
    }
}

TEST(TextWriter, KanjiAreStoredAsJisCodes)
{
    ScopedDrawing d;
    const std::string a = sjis("亜");  // Shift-JIS 889F, JIS 3021
    const int i = xtov_text_set_active(d.get(), 0, a.c_str(), 0, 0, 1, 1, 0, 0, 0, 0, 0);
    // Slot i + 2 is the first character slot and word 1 its first character; the unused word after
    // it is zero.
    EXPECT_EQ(words(d.get(), 1, i + 2), 0x3021);
    EXPECT_EQ(words(d.get(), 2, i + 2), 0);
}

TEST(TextWriter, AttributeSlotHoldsSizesAnglesAndFlags)
{
    ScopedDrawing d;
    // The packed value 256 + 6 is the vertical flag plus alignment 6, and it reaches word 6 of the
    // attribute slot unchanged. Angles are stored in millionths of a degree: -90 wraps to 270, and
    // a slant of 120 ends at the limit of 80.
    const int i = xtov_moji_set(d.get(), 0, "AB", 10.5, -3, 256 + 6, 0.2, 12.4, 1.5, -90, 120);
    ASSERT_GE(i, 0);
    const int a = i + 1;
    EXPECT_EQ(words(d.get(), 3, i), 11);
    EXPECT_EQ(words(d.get(), 4, i), -3);
    EXPECT_EQ(words(d.get(), 1, a), 1);        // width below 0.5 taken as 0.5, rounded
    EXPECT_EQ(words(d.get(), 2, a), 12);
    EXPECT_EQ(words(d.get(), 3, a), 2);
    EXPECT_EQ(words(d.get(), 4, a), 270000000);  // -90 wrapped
    EXPECT_EQ(words(d.get(), 5, a), 80000000);   // slant folded towards upright
    EXPECT_EQ(words(d.get(), 6, a), 256 + 6);
}

TEST(TextWriter, RefusesOutOfRangePositions)
{
    ScopedDrawing d;
    // Unlike a line, whose coordinates saturate, a text placed beyond 32 bits is refused with 0.
    // The same holds for its width.
    EXPECT_EQ(xtov_text_write(d.get(), 0, KIND_TEXT_SB, 1, 1, 1, 1, 3e9, 0, 1, 1, 0, 0, 0, 0,
                              "A", 0),
              0);
    EXPECT_EQ(xtov_text_write(d.get(), 0, KIND_TEXT_SB, 1, 1, 1, 1, 0, 0, 3e9, 1, 0, 0, 0, 0,
                              "A", 0),
              0);
    // A negative index is refused by this function and does not start a search for free slots.
    EXPECT_EQ(xtov_text_write(d.get(), -1, KIND_TEXT_SB, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0,
                              "A", 0),
              0);
    EXPECT_EQ(xtov_text_write(d.get(), 0, KIND_TEXT_DB, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0,
                              "A", 0),
              0);  // a double-byte text of one byte is empty
}

TEST(TextWriter, ImportedTextsTakeValidAttributesOnly)
{
    ScopedDrawing d;
    // Each attribute is judged on its own, so the invalid layer and style fall back to the active
    // values while group 5 and colour 3 are taken.
    const int i = xtov_text_set_attr(d.get(), 0, 300, 5, 3, 9, 0, 0, 1, 1, 0, 0, 0, 0, "X", 0);
    ASSERT_GE(i, 0);
    EXPECT_EQ(zumen_layer(d.get(), i), 1);           // 300 is no layer: the active one
    EXPECT_EQ(words(d.get(), 1, i), 5);
    EXPECT_EQ((words(d.get(), 2, i) >> 8) & 0xFF, 3);
    EXPECT_EQ(words(d.get(), 2, i) & 0xFF, 1);       // style 9 invalid
    // An empty text gives an index here, not the -1 of xtov_text_set_active, so the type word must
    // be looked at to see that nothing was written.
    const int empty = xtov_text_set_attr(d.get(), 0, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, "", 0);
    EXPECT_GE(empty, 0);
    EXPECT_EQ(zumen_type16(d.get(), empty), 0);
}

TEST(TextRewrite, EmptyTextDeletes)
{
    ScopedDrawing d;
    const int i = xtov_text_set_active(d.get(), 0, "ABC", 0, 0, 1, 1, 0, 0, 0, 0, 0);
    // The -1 also stands for a successful deletion, so a caller cannot tell it from a refusal by
    // the result alone. The line further down is refused with the same value but stays in the
    // drawing.
    EXPECT_EQ(xtov_moji_change(d.get(), i, "", 0), -1);
    EXPECT_EQ(zumen_type16(d.get(), i), 0);
    const int line = xtov_line_set(d.get(), 0, 0, 0, 1, 1);
    EXPECT_EQ(xtov_moji_change(d.get(), line, "A", 0), -1);
    EXPECT_EQ(zumen_kind(d.get(), line), KIND_LINE);
}

TEST(TextRewrite, InPlaceMovesTheFollowingPrimitivesUp)
{
    ScopedDrawing d;
    // The text takes slots 0 to 2 and the line after it slot 3.
    const int t = xtov_text_set_active(d.get(), 0, "AB", 100, 200, 3, 4, 0, 30, 0, 2, 1);
    xtov_line_set(d.get(), 0, 1, 2, 3, 4);
    // Give the text a link number in the upper half of word 2.
    d->slot_array[2][t] |= 77 << 16;
    const std::string before = drawing_dump(d.get());

    // Thirteen characters need three character slots, five slots in all. The text grows by two,
    // which moves the line from slot 3 to slot 5.
    EXPECT_EQ(xtov_moji_change(d.get(), t, "ABCDEFGHIJKLM", 0), t);
    EXPECT_EQ(read_text(d.get(), t), "ABCDEFGHIJKLM");
    EXPECT_EQ(xtov_slot_count(d.get(), t), 5);
    EXPECT_EQ(zumen_kind(d.get(), 5), KIND_LINE);
    EXPECT_EQ(((d->slot_array[2][t]) >> 16) & 0xFFFF, 77);
    EXPECT_EQ(d->slot_array[6][t + 1], 256 + 2);  // vertical flag and alignment kept
    EXPECT_EQ(d->slot_array[3][t], 100);
    EXPECT_EQ(d->slot_array[4][t + 1], 30000000);
    (void)before;

    // Shorter text in place: the freed slots stay behind it.
    EXPECT_EQ(xtov_moji_change(d.get(), t, "Z", 0), t);
    // Back at three slots, the text leaves slots 3 and 4 free and the line is not moved down
    // again.
    EXPECT_EQ(xtov_slot_count(d.get(), t), 3);
    EXPECT_EQ(zumen_type16(d.get(), 3), 0);
    EXPECT_EQ(zumen_kind(d.get(), 5), KIND_LINE);
}

TEST(TextRewrite, OtherPlacements)
{
    {
        ScopedDrawing d;
        const int t = xtov_text_set_active(d.get(), 0, "AB", 0, 0, 1, 1, 0, 0, 0, 0, 0);
        xtov_line_set(d.get(), 0, 0, 0, 1, 1);
        // Mode 3: at the end.
        EXPECT_EQ(xtov_moji_change(d.get(), t, "CD", 3), 4);
        EXPECT_EQ(zumen_type16(d.get(), t), 0);
        EXPECT_EQ(read_text(d.get(), 4), "CD");
    }
    {
        ScopedDrawing d;
        const int t = xtov_text_set_active(d.get(), 0, "ABCDEFGH", 0, 0, 1, 1, 0, 0, 0, 0, 0);
        xtov_line_set(d.get(), 0, 0, 0, 1, 1);
        // Mode 2 with a shorter text: written again in place.
        EXPECT_EQ(xtov_moji_change(d.get(), t, "X", 2), t);
        EXPECT_EQ(read_text(d.get(), t), "X");
        EXPECT_EQ(zumen_kind(d.get(), 4), KIND_LINE);
    }
    {
        ScopedDrawing d;
        const int t = xtov_text_set_active(d.get(), 0, "AB", 0, 0, 1, 1, 0, 0, 0, 0, 0);
        // Mode 1 with a negative mode: free slots from the target on.
        EXPECT_EQ(xtov_moji_change(d.get(), t, "CD", -10), 10);
        EXPECT_EQ(read_text(d.get(), 10), "CD");
        EXPECT_EQ(zumen_type16(d.get(), t), 0);
        EXPECT_EQ(xtov_moji_change(d.get(), 10, "EF", 7), -1);
    }
}

TEST(TextRewrite, ActiveAttributesAreRestored)
{
    ScopedDrawing d;
    d->active_layer = 9;
    d->active_color = 3;
    const int t = xtov_text_set_active(d.get(), 0, "AB", 0, 0, 1, 1, 0, 0, 0, 0, 0);
    // The active values now differ from those of the text, so the checks can tell the text's own
    // layer 9 from the caller's layer 4.
    d->active_layer = 4;
    d->active_color = 7;
    xtov_moji_change(d.get(), t, "ABCDEFGHIJ", 0);
    EXPECT_EQ(zumen_layer(d.get(), t), 9);
    EXPECT_EQ(d->active_layer, 4);
    EXPECT_EQ(d->active_color, 7);
}

TEST(ActiveRing, SeventeenPushesLoseTheFirst)
{
    ScopedDrawing d;
    // Stores layers 10 to 26, with -1 leaving the active values as they are. Fifteen of these
    // records, layers 12 to 26, can be popped again.
    for (int k = 0; k < 17; ++k) {
        d->active_layer = 10 + k;
        xtov_push_pop_active(d.get(), 1, -1, -1, -1, -1);
    }
    for (int k = 16; k >= 3; --k) {
        xtov_push_pop_active(d.get(), -1, 0, 0, 0, 0);
        EXPECT_EQ(d->active_layer, 10 + k) << k;
    }
    // The two oldest records are gone: the ring is at its bottom, and further
    // pops keep restoring the record there.
    xtov_push_pop_active(d.get(), -1, 0, 0, 0, 0);
    EXPECT_EQ(d->active_layer, 10 + 2);
    xtov_push_pop_active(d.get(), -1, 0, 0, 0, 0);
    EXPECT_EQ(d->active_layer, 10 + 2);
}

TEST(ActiveRing, PushSetsOnlyValidValues)
{
    ScopedDrawing d;
    // The values are checked one by one: 255, 40000 and 0 are passed over, and colour 3 is set all
    // the same. The pop then brings back colour 5, so the push saved the values before changing
    // them.
    xtov_push_pop_active(d.get(), 1, 255, 40000, 3, 0);
    EXPECT_EQ(d->active_layer, 1);  // layer 255 is not taken
    EXPECT_EQ(d->active_group, 1);
    EXPECT_EQ(d->active_color, 3);
    EXPECT_EQ(d->active_style, 1);
    xtov_push_pop_active(d.get(), -1, 0, 0, 0, 0);
    EXPECT_EQ(d->active_color, 5);
    // A pop with nothing pushed restores the record under the top.
    d->active_color = 9;
    xtov_push_pop_active(d.get(), -1, 0, 0, 0, 0);
    EXPECT_EQ(d->active_color, 5);
}

TEST(ExplicitWriters, UseGivenAttributesAndRestoreTheActiveOnes)
{
    ScopedDrawing d;
    const int l = xtov_set_line(d.get(), nullptr, 15, 0, 0, 0, 5, 5, 7, 8, 9, 2);
    // Equal start and end angles make a full circle, listed as 0..360.
    const int a = xtov_set_arc(d.get(), nullptr, 15, 0, 0, 0, 5, 0, 0, 7, 8, 9, 2);
    const std::string wide = sjis("ＡＢＣ");
    // Text type 5 is the single-byte kind, so the full-width letters are converted and listed as
    // plain ABC.
    const int t = xtov_set_text(d.get(), nullptr, 15, 0, wide.c_str(), 5, 0, 0, 1, 1, 0, 0, 0, 0,
                                7, 8, 9, 2);
    EXPECT_EQ(drawing_dump(d.get()),
              "line layer=7 group=8 color=9 style=2 link=0 (0,0)-(5,5)\n"
              "arc layer=7 group=8 color=9 style=2 link=0 centre=(0,0) r=5 angles=0..360\n"
              "text layer=7 group=8 color=9 style=2 link=0 at=(0,0) size=1x1 spacing=0 angle=0 "
              "slant=0 align=0 vertical=0 \"ABC\"\n");
    // Three writes with layer 7 and colour 9 leave the active values of the fresh drawing in
    // place.
    EXPECT_EQ(d->active_layer, 1);
    EXPECT_EQ(d->active_color, 5);
    (void)l;
    (void)a;
    (void)t;
}

TEST(CharData, TwelveBytesTakeTwoSlots)
{
    ScopedDrawing d;
    // The setter returns the number of slots used and the getter the number of bytes. An empty
    // string still takes one slot, from which it reads back with length 0.
    EXPECT_EQ(xtov_set_char_dat(d.get(), 10, "ABCDEFGHIJKL"), 2);
    char buf[64];
    EXPECT_EQ(xtov_get_char_dat(d.get(), 10, buf), 12);
    EXPECT_STREQ(buf, "ABCDEFGHIJKL");
    EXPECT_EQ(xtov_set_char_dat(d.get(), 20, ""), 1);
    EXPECT_EQ(xtov_get_char_dat(d.get(), 20, buf), 0);
    // The path mixes real backslashes with a kanji whose second byte is 0x5C, and its 14 bytes
    // still fit two slots.
    const std::string path = sjis("C:\\図面\\表.bmp");
    EXPECT_EQ(xtov_set_char_dat(d.get(), 30, path.c_str()), 2);
    EXPECT_EQ(xtov_get_char_dat(d.get(), 30, buf), static_cast<int>(path.size()));
    EXPECT_EQ(std::string(buf), path);
    // No room before the end of the arrays: nothing is written.
    EXPECT_EQ(xtov_set_char_dat(d.get(), d->mat, "ABCDEFGHIJKLMNOP"), 0);
}

TEST(DrawingDump, ListsLivePrimitivesInOrder)
{
    ScopedDrawing d;
    xtov_line_set(d.get(), 0, 0, 0, 100, 0);
    const int gone = xtov_line_set(d.get(), 0, 5, 5, 6, 6);
    xtov_en_set(d.get(), 0, 50, 50, 25, 0, 90.5);
    const std::string kanji = sjis("平面図");
    xtov_text_set_active(d.get(), 0, kanji.c_str(), 10, 20, 300, 300, 0, 0, 0, 0, 0);
    // Deleting after the later writes leaves a hole in the middle of the list, which the dump has
    // to step over without stopping.
    xtov_delete_primitive(d.get(), gone);
    EXPECT_EQ(drawing_dump(d.get()),
              "line layer=1 group=1 color=5 style=1 link=0 (0,0)-(100,0)\n"
              "arc layer=1 group=1 color=5 style=1 link=0 centre=(50,50) r=25 angles=0..90.5\n"
              "ktext layer=1 group=1 color=5 style=1 link=0 at=(10,20) size=300x300 spacing=0 "
              "angle=0 slant=0 align=0 vertical=0 \"平面図\"\n");
    DrawingDumpOptions with_index;
    with_index.with_index = true;
    EXPECT_EQ(drawing_dump(d.get(), with_index).substr(0, 8), "0: line ");
}

}  // namespace
