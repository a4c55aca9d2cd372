/*
 * Checks the splitting, cell counting and storing of coded texts, and the reading of font codes.
 * Records are built by hand from RunsTestTemplate, stored through StoreCodedTextRun and compared
 * field by field or byte by byte. The storing test points the engine at a scratch folder, so its
 * ratios come from a settings file it writes itself.
 */
#include "engine/text/text_runs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/text_record_fields.h"
#include "platform/system/test_support.h"

using namespace text_record;

namespace {

// The template has sizes that all differ, so a mixed-up field shows. fontType 0 stands for a
// vector font; the tests use 1 for a system font.
std::vector<Cgyz> RunsTestTemplate(int fontType)
{
    std::vector<Cgyz> r(8);
    std::memset(r.data(), 0, r.size() * sizeof(Cgyz));
    SetCellU8(r.data(), kCellType, kPrimText);
    SetTextRecordChars(r.data(), "");
    SetCellF64(r.data(), kHeight, 100);
    SetCellF64(r.data(), kWidth, 80);
    SetCellF64(r.data(), kSpacing, 10);
    SetCellF64(r.data(), kBaseY, 1000);
    CellBytes(r.data())[kFontType] = static_cast<uint8_t>(fontType);
    return r;
}

}  // namespace

TEST(TextRuns, CodesAreFoundWhole)
{
    std::string before, code, after;
    // The code {\sup"2"} is 9 characters long, quotes and closing brace included.
    EXPECT_EQ(SplitTextControlCode("ab{\\sup\"2\"}cd", &before, &code, &after), 9);
    EXPECT_EQ(before, "ab");
    EXPECT_EQ(code, "{\\sup\"2\"}");
    EXPECT_EQ(after, "cd");
    // Without its closing quote and brace it is plain text.
    EXPECT_EQ(SplitTextControlCode("ab{\\sup\"2", &before, &code, &after), 0);
    EXPECT_EQ(before, "ab{\\sup\"2");
    EXPECT_EQ(code, "");
    std::string name, value;
    EXPECT_EQ(SplitCodeNameValue("{\\b\"bold\"}", &name, &value), 0);
    EXPECT_EQ(name, "{\\b");
    EXPECT_EQ(value, "bold");
    // One quote alone is no code, and the name found by the call before is cleared.
    EXPECT_EQ(SplitCodeNameValue("{\\b\"x", &name, &value), -1);
    EXPECT_EQ(name, "");
}

TEST(TextRuns, CellsOfCodedTexts)
{
    // The line break splits a from b, so a, b, the value 2 and c make four pieces of 4 cells.
    EXPECT_EQ(CountCodedTextCells("a\rb{\\sup\"2\"}c"), 16);
    EXPECT_EQ(CountCodedTextCells(""), 0);
    // 48 characters are the first length that needs a fifth cell.
    EXPECT_EQ(CountCodedTextCells(std::string(48, 'x')), 5);
    EXPECT_EQ(CountCodedTextCells("{\\sup\"\"}"), 4);
    // Without its close the code is plain text, one piece of 8 characters.
    EXPECT_EQ(CountCodedTextCells("a{\\sup\"2"), 4);
}

TEST(TextRuns, PartsStoredWithTheirLook)
{
    platform::test::ScratchFolder home;
    platform::test::HomeFolderGuard guard(home.path());
    ScopedEngineSettings settings;
    theApp.m_strInitPath.clear();
    // With the init path empty, the settings are looked up in the scratch folder. It holds no file
    // yet, so the ratios start at 0.5.
    engineSettings.m_strEngineFolder = home.path();
    auto templ = RunsTestTemplate(1);
    std::vector<Cgyz> run(8);

    EXPECT_EQ(StoreCodedTextRun("{\\uni\"3042\"}", run.data(), templ.data(), 1.0), 4);
    EXPECT_EQ(PrimCellCount(run.data()), 4);
    EXPECT_EQ(CellU8(run.data(), kWideFlag) & 1, 1);
    EXPECT_EQ(CellU16(run.data(), kLength), 2);
    // Low byte first: 0x3042 is stored as 42 30.
    EXPECT_EQ(CellU8(run.data(), 208), 0x42);
    EXPECT_EQ(CellU8(run.data(), 209), 0x30);
    // A character beyond the basic plane, by its halves' two codes or by
    // its own code: one record of its pair.
    for (const char* part : {"{\\uni\"D842\"}{\\uni\"DFB7\"}", "{\\uni\"20BB7\"}"}) {
        EXPECT_EQ(StoreCodedTextRun(part, run.data(), templ.data(), 1.0), 4) << part;
        EXPECT_EQ(CellU16(run.data(), kLength), 4) << part;
        EXPECT_EQ(CellU8(run.data(), 208) | CellU8(run.data(), 209) << 8, 0xD842) << part;
        EXPECT_EQ(CellU8(run.data(), 210) | CellU8(run.data(), 211) << 8, 0xDFB7) << part;
    }
    EXPECT_EQ(SurrogatePairCodeLength("{\\uni\"D842\"}{\\uni\"DFB7\"}x"), 24);
    EXPECT_EQ(SurrogatePairCodeLength("{\\uni\"D842\"}x{\\uni\"DFB7\"}"), 0);  // not side by side
    EXPECT_EQ(SurrogatePairCodeLength("{\\uni\"DFB7\"}{\\uni\"D842\"}"), 0);  // halves the wrong way
    EXPECT_EQ(SurrogatePairCodeLength("{\\uni\"3042\"}{\\uni\"DFB7\"}"), 0);
    auto vector = RunsTestTemplate(0);
    StoreCodedTextRun("{\\uni\"3042\"}", run.data(), vector.data(), 1.0);
    EXPECT_EQ(CellU16(run.data(), kLength), 2);
    // A vector font gets the full-width space, 81 40 in CP932, in place of the character.
    EXPECT_EQ(CellU8(run.data(), 208), 0x81);
    EXPECT_EQ(CellU8(run.data(), 209), 0x40);

    StoreCodedTextRun("{\\sup\"2\"}", run.data(), templ.data(), 1.0);
    // Half of 100, and half of 10 for the spacing, since no ratio is set yet.
    EXPECT_DOUBLE_EQ(CellF64(run.data(), kHeight), 50);
    EXPECT_DOUBLE_EQ(CellF64(run.data(), kSpacing), 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CellBytes(run.data()) + kChars)), "2");

    // The ratios come from the settings file, read on every use.
    platform::test::write_text(home / "GYZCAD.INI", "[General]\nSubScriptRatio=0.25\n");
    // The flag makes the store divide the sizes by the scale first: 100 / 0.5 = 200. It is cleared
    // in the run only, so the template has to be set back by hand afterwards.
    CellBytes(templ.data())[kScaleFlag] = 1;
    StoreCodedTextRun("{\\sub\"i\"}", run.data(), templ.data(), 0.5);
    EXPECT_EQ(CellU8(run.data(), kScaleFlag), 0);
    EXPECT_DOUBLE_EQ(CellF64(run.data(), kHeight), 50);    // 100 / 0.5 x 0.25
    EXPECT_DOUBLE_EQ(CellF64(run.data(), kBaseY), 850);    // lowered by 0.75 x 200
    CellBytes(templ.data())[kScaleFlag] = 0;

    StoreCodedTextRun("{\\b\"bold\"}", run.data(), templ.data(), 1.0);
    EXPECT_EQ(CellU8(run.data(), kCharSet + 3), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CellBytes(run.data()) + kChars)), "bold");
    StoreCodedTextRun("{\\o\"gone\"}", run.data(), templ.data(), 1.0);
    EXPECT_EQ(CellU8(run.data(), kCharSet + 5), 1);
    // Each store starts again from the template's head, so the bold flag of the run before is
    // gone.
    EXPECT_EQ(CellU8(run.data(), kCharSet + 3), 0);
    // Plain parts keep their text; unknown codes answer 0 and keep the part.
    EXPECT_EQ(StoreCodedTextRun("plain", run.data(), templ.data(), 1.0), 4);
    // The answer 0 tells a caller that the part was not understood, though the record was written.
    EXPECT_EQ(StoreCodedTextRun("{\\zz\"q\"}", run.data(), templ.data(), 1.0), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CellBytes(run.data()) + kChars)), "{\\zz\"q\"}");
}

TEST(TextRuns, FontCodeFieldsAreReadUpToTheSemicolon)
{
    TextFontSpec font;
    int mask = 0;
    EXPECT_EQ(ParseFontSpec("Farial|b1|c128|i0;rest", &font, &mask), 1);
    EXPECT_EQ(font.face, "arial");
    EXPECT_TRUE(font.bold);
    EXPECT_EQ(font.charSet, 128);
    EXPECT_FALSE(font.italic);
    // i0 counts as given: italic is false, but its bit is in the mask. The text after the
    // semicolon adds nothing.
    EXPECT_EQ(mask, kSpecFace | kSpecBold | kSpecCharSet | kSpecItalic);
    EXPECT_EQ(ParseFontSpec("", &font, &mask), 0);
    // The mask of the call before is wiped even though nothing is read.
    EXPECT_EQ(mask, 0);
    EXPECT_EQ(ParseFontSpec(nullptr, &font, &mask), 0);
    EXPECT_EQ(ParseFontSpec("Zq|F|P34", &font, &mask), 1);
    // Z is no known field and F has no value, so only the pitch is reported, and the call still
    // answers 1.
    EXPECT_EQ(mask, kSpecPitch);
    EXPECT_EQ(font.pitchAndFamily, 34);
}
