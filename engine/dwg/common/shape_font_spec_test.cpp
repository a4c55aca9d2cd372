// The face that keeps a text's shape font files, and the definition whose
// height factor sizes a text.
#include <gtest/gtest.h>

#include <string>

#include "engine/dwg/common/font_width.h"
#include "engine/dwg/common/shape_font_spec.h"

namespace {

TEST(ShapeFontSpec, TheFilesOfAStyleAsAFaceAndBack)
{
    DwgFontWidthList fonts;
    ASSERT_GT(fonts.LoadBuiltIn(), 0);
    EXPECT_EQ(MakeShapeFontSpec("romans.shx", ""), "romans.shx");
    EXPECT_EQ(MakeShapeFontSpec("txt", "extfont.shx"), "txt,extfont.shx");
    EXPECT_EQ(MakeShapeFontSpec("", "extfont.shx"), "");
    // Too long for a record's face: the big font goes first, then all.
    EXPECT_EQ(MakeShapeFontSpec("a-rather-long-font-name.shx", "bigfont.shx"), "a-rather-long-font-name.shx");
    EXPECT_EQ(MakeShapeFontSpec(std::string(32, 'f') + ".shx", ""), "");
    struct Case {
        const char* face;
        bool names;
        const char* font;
        const char* big;
    } cases[] = {
        {"romans.shx", true, "romans.shx", ""},
        {"ROMANS.SHX,EXTFONT2.SHX", true, "ROMANS.SHX", "EXTFONT2.SHX"},
        {"txt", true, "txt", ""},            // a shape font of the definitions
        {"own-font.shx", true, "own-font.shx", ""},  // any SHX file
        {"", false, "", ""},
        {"TOV-CAD", false, "", ""},          // the engine's own vector font
        {"Arial", false, "", ""},            // a TrueType face
        {"arial.ttf", false, "", ""},
        {",extfont.shx", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        std::string font, big;
        EXPECT_EQ(SplitShapeFontSpec(c.face, fonts, &font, &big), c.names);
        if (!c.names) continue;
        EXPECT_EQ(font, c.font);
        EXPECT_EQ(big, c.big);
    }
}

TEST(ShapeFontSpec, SingleByteTextsTakeTheStyleFontAndDoubleByteOnesTheBigFont)
{
    DwgFontWidthList fonts;
    ASSERT_GT(fonts.LoadBuiltIn(), 0);
    const DwgFontWidth* txt = fonts.FindByFontFile("txt");
    const DwgFontWidth* big = fonts.FindByFontFile("extfont");
    ASSERT_TRUE(txt && big);
    EXPECT_EQ(TextHeightDefinition(txt, big, "ABC"), txt);
    EXPECT_EQ(TextHeightDefinition(txt, big, "\x90\x7d\x96\xca"), big);  // two double-byte characters
    EXPECT_EQ(TextHeightDefinition(txt, big, "A\x90\x7d"), big);
    EXPECT_EQ(TextHeightDefinition(txt, nullptr, "\x90\x7d"), txt);
    EXPECT_EQ(TextHeightDefinition(nullptr, big, "ABC"), big);
    EXPECT_EQ(TextHeightDefinition(nullptr, nullptr, "ABC"), nullptr);
    // A lead byte at the end is no character.
    EXPECT_FALSE(TextHoldsDoubleByte("AB\x90"));
}

}  // namespace
