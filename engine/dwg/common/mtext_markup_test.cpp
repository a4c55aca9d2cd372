// Multi-line texts as the engine's long texts and back: the codes the
// engine draws differently converted, the others kept, and the way out
// giving back what came in.
#include "engine/dwg/common/mtext_markup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text of height 2 (engine height 2 x 1.5 = 3) and width factor 0.8, a
// character of height 1 and factor 1 being 0.5 wide in the engine; colour
// index n the engine's n + 100.
MTextMarkupScales MarkupScales()
{
    MTextMarkupScales s;
    s.height = 1.5;
    s.width = 0.5;
    s.baseHeight = 2;
    s.baseWidthFactor = 0.8;
    s.recordWidth = 2 * 0.8 * 0.5;
    s.engineColour = [](int n) { return n + 100; };
    s.nearestColour = [](int rgb) { return rgb == 0xFF0000 ? 101 : 107; };
    s.fileColour = [](int c) { return c - 100; };
    s.ownFileColour = 256;
    s.face = "txt";
    return s;
}

struct MarkupCase {
    const char* mtext;
    const char* markup;  // the engine's long-text markup of it
    const char* back;    // what goes out again (null: the MTEXT as it came)
};

TEST(MTextMarkup, TheCodesComeInAsTheEngineDrawsThemAndGoOutAsTheyCame)
{
    const MarkupCase cases[] = {
        {"one\\Ptwo", "one\\Ntwo", nullptr},
        {"{\\fArial|b1;Bold} plain", "{\\fArial|b1;Bold} plain", nullptr},
        // A height code with the width that keeps the factor: 2 x 2 x 0.8 x 0.5.
        {"\\H2x;Big", "\\H2x;\\W1.6;Big", nullptr},
        // An absolute height in the engine's units (5 x 1.5), its width
        // 5 x 0.8 x 0.5.
        {"\\H5;Five", "\\H7.5;\\W2;Five", nullptr},
        // A width factor of its own: the engine's width of it.
        {"{\\W0.4;Narrow} wide", "{\\W0.4;Narrow} wide", nullptr},
        {"\\C1;Red\\C256;Layer", "\\C101;Red\\CD;Layer", nullptr},
        {"\\c16711680;Red", "\\C101;Red", "\\C1;Red"},
        {"\\LUnder\\l \\Oover\\o", "\\LUnder\\l \\Oover\\o", nullptr},
        {"\\Kstrike\\k", "\\Sstrike\\s", nullptr},
        {"\\A1;\\Q15;\\pxi1;x", "\\A1;\\Q15;\\pxi1;x", nullptr},
        {"a;b", "a\\;b", nullptr},
        {"a\\{b\\}c\\\\d", "a\\{b\\}c\\\\d", nullptr},
        {"x\\S2^;", "x\\X2\\x", nullptr},
        {"x\\S^1;", "x\\Y1\\y", nullptr},
        // A stacked fraction and a column break as what they show; a
        // no-break space as a blank.
        {"\\S1/2;", "1/2", "1/2"},
        {"a\\Nb", "a\\Nb", "a\\Pb"},
        {"a\\~b", "a b", "a b"},
        // A character the code page has, a character it has not.
        {"\\U+00B1\\U+0E01", "\x81\x7D\\U+0E01", "\x81\x7D\\U+0E01"},
        // 表 ends in the byte of a backslash: never a code.
        {"\x95\x5CP", "\x95\x5CP", nullptr},
        // A code without its ";" goes with its letter.
        {"\\Hbad", "bad", "bad"},
        {"end\\", "end", "end"},
    };
    const MTextMarkupScales scales = MarkupScales();
    for (const MarkupCase& c : cases) {
        const std::string markup = MTextToLongTextMarkup(c.mtext, scales);
        EXPECT_EQ(markup, c.markup) << c.mtext;
        EXPECT_EQ(LongTextMarkupToMText(markup, scales), c.back ? c.back : c.mtext) << c.mtext;
    }
}

TEST(MTextMarkup, TheEnginesOwnCodesGoOutAsTheMTextCodesOfTheirLook)
{
    const MTextMarkupScales scales = MarkupScales();
    const MarkupCase cases[] = {
        // Bold and italic of the engine: the font code of the text's face.
        {nullptr, "\\Bbold\\b", "\\ftxt|b1|i0;bold\\ftxt|b0|i0;"},
        // A height change that keeps the width: the factor that keeps it.
        {nullptr, "{\\H2x;Big}small", "{\\H2x;\\W0.4;Big}small"},
        // A width of the engine's own: the factor of it.
        {nullptr, "\\W1.6;wide", "\\W1.6;wide"},
        {nullptr, "\\HD;\\WD;\\CD;x", "\\H2;\\C256;x"},
    };
    for (const MarkupCase& c : cases) EXPECT_EQ(LongTextMarkupToMText(c.markup, scales), c.back) << c.markup;
}

}  // namespace
