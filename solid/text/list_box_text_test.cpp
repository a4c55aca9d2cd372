/*
 * Turns templates such as "CCC|NN|" into numbered fields and checks how lines of text are written,
 * read, searched and copied through them. The template fixes the byte position of each field and
 * separator; a line is bound to the box by pointer, and writing a segment then changes that line
 * in place. Fields count from 1, and 0 stands for "no such field". Upper and lower case letters
 * give the same kind of field but a different case flag, which searches and copies use to choose
 * fields. Values travel as particles that point at the caller's text, integer or real.
 */
#include "solid/text/list_box_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ListBoxText, TemplateGivesTheFieldFormats) {
    const CListBoxText box("CCCCCCCC|NNN.NN|nnnn|");
    ASSERT_EQ(box.GetNumberOfFormat(), 3);
    // Starts count the separators: eight text bytes and a "|" put the second field at 9, and its
    // six bytes and another "|" put the third at 16. The width of a real includes its point, 3 + 1
    // + 2 = 6, while a whole number leaves integerWidth at 0.
    const struct {
        short kind;
        int caseFlag, start, width, integerWidth, decimals;
    } expected[] = {{1, 0, 0, 8, 0, 0}, {4, 0, 9, 6, 3, 2}, {2, 1, 16, 4, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        // GetFormat counts from 1, the table from 0.
        const DataFormat f = box.GetFormat(i + 1);
        EXPECT_EQ(f.kind, expected[i].kind) << i;
        EXPECT_EQ(f.caseFlag, expected[i].caseFlag) << i;
        EXPECT_EQ(f.start, expected[i].start) << i;
        EXPECT_EQ(f.width, expected[i].width) << i;
        EXPECT_EQ(f.integerWidth, expected[i].integerWidth) << i;
        EXPECT_EQ(f.decimals, expected[i].decimals) << i;
    }
    // Numbers on either side of the valid range 1 to 3 give a format with start -1 and width 0, so
    // a caller can test the start.
    EXPECT_EQ(box.GetFormat(0).start, -1);
    EXPECT_EQ(box.GetFormat(4).start, -1);
    EXPECT_EQ(box.GetFormat(4).width, 0);

    // Pictures: "N.9" a real of one integer byte and one decimal; a point
    // at the end or none makes an integer; an unknown letter a fixed text.
    const CListBoxText kinds("N.9|NNN.|NNNN|xyz||c|");
    // The empty picture between two separators counts as a field too, which makes six; it is a
    // fixed text of width 0.
    ASSERT_EQ(kinds.GetNumberOfFormat(), 6);
    EXPECT_EQ(kinds.GetFormat(1).kind, CListBoxText::kReal);
    EXPECT_EQ(kinds.GetFormat(1).integerWidth, 1);
    EXPECT_EQ(kinds.GetFormat(1).decimals, 1);
    EXPECT_EQ(kinds.GetFormat(2).kind, CListBoxText::kInteger);
    EXPECT_EQ(kinds.GetFormat(3).kind, CListBoxText::kInteger);
    EXPECT_EQ(kinds.GetFormat(4).kind, CListBoxText::kFixed);
    EXPECT_EQ(kinds.GetFormat(5).kind, CListBoxText::kFixed);
    EXPECT_EQ(kinds.GetFormat(5).width, 0);
    EXPECT_EQ(kinds.GetFormat(6).kind, CListBoxText::kText);
    EXPECT_EQ(kinds.GetFormat(6).caseFlag, 1);
    // A picture without "|" after it at the end is no field.
    EXPECT_EQ(CListBoxText("CCC|NN").GetNumberOfFormat(), 1);
}

TEST(ListBoxText, PositionsAndSearches) {
    // Byte offsets: the fields start at 0, 4, 7 and 10, with separators at 3, 6, 9 and 12. The
    // case flags are 0, 1, 0, 1.
    const CListBoxText box("CCC|nn|NN|cc|");
    EXPECT_EQ(box.GetFormatPos(0), 1);
    EXPECT_EQ(box.GetFormatPos(3), 0);  // the separator
    EXPECT_EQ(box.GetFormatPos(4), 2);
    EXPECT_EQ(box.GetFormatPos(99), 0);
    // Arguments are the starting field, the direction and the case flag wanted. The starting field
    // itself is not a candidate: field 3 has flag 0, yet the search backwards gives 1.
    EXPECT_EQ(box.SearchFormat(3, -1, 0), 1);
    EXPECT_EQ(box.SearchFormat(1, 1, 1), 2);
    EXPECT_EQ(box.SearchFormat(2, 1, 1), 4);
    EXPECT_EQ(box.SearchFormat(0, -1, 1), 4);  // invalid: from the last field
    EXPECT_EQ(box.SearchFormat(0, 1, 0), 1);   // invalid: from the first field
    // The search does not wrap round at the last field, and a direction of 0 finds nothing.
    EXPECT_EQ(box.SearchFormat(4, 1, 1), 0);
    EXPECT_EQ(box.SearchFormat(2, 0, 1), 0);
}

TEST(ListBoxText, WritingFields) {
    CListBoxText box("CCC|NNNN|NNNN.NN|NNN.NN|NN.N|");
    // The line starts as a copy of the template, so its separators already stand where the box
    // expects them.
    CString line = box.GetTemplate();
    int ok = 0;
    EXPECT_EQ(box.SetTempData(&line, &ok), nullptr);
    EXPECT_EQ(ok, 1);

    // The sign of a real takes a byte of the integer part: "+123" needs four bytes and field 4 has
    // three, so the whole field turns to stars. Text that is too long is cut instead, and an
    // integer that is too long becomes stars as well.
    const struct {
        int field;
        const char* given;
        const char* written;
    } cases[] = {
        {1, "ABCDE", "ABC"},   {1, "AB", "AB "},         {2, "123456", "****"}, {2, "-12", " -12"},
        {3, "3.14159", "  +3.14"}, {3, "-0.05", "  -0.05"}, {4, "123.4", "***.**"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.SetSegment(c.field, CString(c.given)), 1);
        EXPECT_EQ(box.GetSegment(c.field), c.written) << c.given;
        EXPECT_EQ(box.TempDataIsCorrect(), 1) << c.given;
    }
    // Empty fields: spaces, zeros, placeholders of the full width.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(box.SetSegment(i, static_cast<const DataParticle*>(nullptr)), 1);
    // Compared through the caller's own string, which shows that SetSegment wrote through the
    // bound pointer.
    EXPECT_EQ(line, "   |0000|____.__|___.__|__._|");

    DataParticle p{};
    int n = 42;
    p.integer = &n;
    box.SetSegment(2, &p);
    EXPECT_EQ(box.GetSegment(2), "  42");
    // There is no field 9, so the call reports 0.
    EXPECT_EQ(box.SetSegment(9, &p), 0);
    // Binding null detaches the line. Writes then report 0, reads give an empty text and the
    // layout check fails.
    box.SetTempData(nullptr);
    EXPECT_EQ(box.SetSegment(2, &p), 0);
    EXPECT_EQ(box.GetSegment(2), "");
    EXPECT_EQ(box.TempDataIsCorrect(), 0);
}

TEST(ListBoxText, DoubleByteTextIsNeverCutInHalf) {
    CListBoxText box("CCC|");
    CString line = box.GetTemplate();
    box.SetTempData(&line);
    // 表示 is four bytes: the second character does not fit three bytes and
    // gives way to a space, so the "|" stays a separator.
    box.SetSegment(1, CString("\x95\x5c\x8e\xa6"));
    // Cut after three bytes, the field would end in the lead byte 0x8E. The "|" is 0x7C, a valid
    // Shift-JIS trail byte, so the two would read as one character and the separator would be
    // lost.
    EXPECT_EQ(line, "\x95\x5c |");
    EXPECT_EQ(box.TempDataIsCorrect(), 1);
}

TEST(ListBoxText, LinesThatLostTheirLayoutAreNotCorrect) {
    CListBoxText box("CCC|NN|");
    // The first text lacks its last separator; the third has the right length of seven bytes, but
    // its first separator stands one byte late.
    for (const char* text : {"abc|12", "abc|12|", "abcd|2|", ""}) {
        CString line(text);
        // Starts at -1, so a call that leaves ok untouched fails the comparison with either
        // result.
        int ok = -1;
        box.SetTempData(&line, &ok);
        EXPECT_EQ(ok, CString(text) == "abc|12|" ? 1 : 0) << text;
    }
}

TEST(ListBoxText, MakeDataFillsTheTemplate) {
    const CListBoxText box("CCCC|NNN|NN.N|x|");
    CString name("ab");
    int count = 7;
    double size = 2.26;
    DataParticle values[3];
    values[0].text = &name;
    values[1].integer = &count;
    values[2].real = &size;
    EXPECT_EQ(box.MakeData(values, 3), "ab  |  7|+2.3|x|");
    // Fields beyond the count keep their picture letters from the template.
    EXPECT_EQ(box.MakeData(values, 1), "ab  |NNN|NN.N|x|");
    // A count of 0 fills the fields just as the full count of 3 does.
    EXPECT_EQ(box.MakeData(values, 0), "ab  |  7|+2.3|x|");
    // Without values the count does not limit anything: the real is blanked as well, although the
    // count is 2. The fixed "x" stays.
    EXPECT_EQ(box.MakeData(nullptr, 2), "    |000|__._|x|");
}

TEST(ListBoxText, CopyDataReformatsAndSkipsLowerCaseFields) {
    CListBoxText box("CCC|nnn|NN.N|");
    CString source("ab |  5| 1.0|");
    CString target("xyz|  9|+7.0|");
    box.SetTempData(&source);
    // With 0 the lower-case field "nnn" keeps the target's 9. The real is written anew in the
    // field's format, so " 1.0" arrives as "+1.0".
    EXPECT_EQ(box.CopyData(&target, 0), 1);
    EXPECT_EQ(target, "ab |  9|+1.0|");
    // Copying into another line leaves the box bound to its source.
    EXPECT_EQ(box.GetTempData(), &source);
    EXPECT_EQ(box.CopyData(&target, 1), 1);
    EXPECT_EQ(target, "ab |  5|+1.0|");
    // A target that lost its layout is left alone.
    CString broken("xyz");
    EXPECT_EQ(box.CopyData(&broken, 1), 0);
    EXPECT_EQ(broken, "xyz");
}

TEST(ListBoxText, DataListsForWorking) {
    const CListBoxText box("CC|NN|NN.N|CC|x|");
    DataParticle* empty = box.MakeDataListForFilling();
    ASSERT_NE(empty, nullptr);
    // One particle per field, fixed text included, each with a null text pointer until the caller
    // sets it. The caller frees the array.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(empty[i].text, nullptr);
    delete[] empty;
    EXPECT_EQ(CListBoxText().MakeDataListForFilling(), nullptr);

    CString* texts = nullptr;
    int* integers = nullptr;
    double* reals = nullptr;
    // Each kind gets an array of its own, indexed by its count within that kind: the fourth field
    // is the second text and so points at texts[1]. The fixed field gets no storage.
    DataParticle* list = box.MakeDataListForWorking(&texts, &integers, &reals);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0].text, &texts[0]);
    EXPECT_EQ(list[1].integer, &integers[0]);
    EXPECT_EQ(list[2].real, &reals[0]);
    EXPECT_EQ(list[3].text, &texts[1]);
    EXPECT_EQ(list[4].text, nullptr);
    texts[0] = "AB";
    integers[0] = 3;
    reals[0] = 1.5;
    EXPECT_EQ(box.MakeData(list, 5), "AB| 3|+1.5|  |x|");
    // The particles only point into the three value arrays, so the caller has to free all four
    // arrays.
    delete[] list;
    delete[] texts;
    delete[] integers;
    delete[] reals;

    const CListBoxText onlyText("CC|");
    // The three pointers still hold freed addresses here. The call has to overwrite them even for
    // kinds the template lacks, or the caller would free them twice.
    list = onlyText.MakeDataListForWorking(&texts, &integers, &reals);
    EXPECT_EQ(integers, nullptr);
    EXPECT_EQ(reals, nullptr);
    delete[] list;
    delete[] texts;
}

TEST(ListBoxText, CopiesKeepTheirOwnFormats) {
    CListBoxText a("CC|NN|");
    CListBoxText b(a);
    // Changes the source after the copy: with shared formats b would now report one field instead
    // of two.
    a.SetFormatList("C|");
    EXPECT_EQ(b.GetNumberOfFormat(), 2);
    b = a;
    EXPECT_EQ(b.GetNumberOfFormat(), 1);
    b.Reset();
    EXPECT_EQ(b.GetNumberOfFormat(), 0);
    EXPECT_EQ(b.GetTemplate(), "");
}

}  // namespace
