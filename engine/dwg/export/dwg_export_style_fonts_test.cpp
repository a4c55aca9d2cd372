// A document's text style whose face has a FontWidth definition becomes a
// TrueType style whose character set, pitch and family are those the
// system's font list gives the face, not a fixed description.
#include <gtest/gtest.h>

#include <string>

#include "cmake/test_needs.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/records/style_tables.h"
#include "engine/text/text_fonts.h"
#include "platform/text/cp932.h"

namespace dwg_export_test {
namespace {

void DwgStyleFontsText(CTovwinDoc& doc, int style)
{
    const int at = doc.m_nUsedCells;
    ASSERT_GE(doc.AddText("a", 0, 0, 0, 0, 0, 0, 0), 0);
    Cgyz* t = doc.Records() + at;
    SetCellF64(t, 48, 3);
    SetCellF64(t, 40, 3);
    SetCellU8(t, 78, static_cast<uint8_t>(style));
}

// The entry the export made for the document's style "Body" of the face.
DwgTextStyleEntry DwgStyleFontsEntry(const std::string& face)
{
    ScopedWriteProfile profile;
    ExportRun run;
    TEXT_STYLE& s = run.doc->m_TextStyles[1];
    SetFixedText(s.bytes + text_style::kName, text_style::kNameBytes, "Body");
    SetFixedText(s.bytes + text_style::kFaceName, text_style::kFaceNameBytes, face);
    SetTextStyleF64(s, text_style::kHeight, 3);
    SetTextStyleF64(s, text_style::kWidth, 3);
    DwgStyleFontsText(*run.doc, 1);
    EXPECT_EQ(run.Run(), 1);
    for (const DwgTextStyleEntry& e : run.writer.pTextStyles)
        if (e.dwgName == "Body") return e;
    ADD_FAILURE() << "no entry for the style";
    return DwgTextStyleEntry();
}

TEST(DwgExportStyleFonts, ATrueTypeStyleTakesItsFaceAsTheSystemListsIt)
{
    ASSERT_EQ(BuildSystemFontList(), 0);
    const std::string gothic = platform::utf8_to_cp932("ＭＳ ゴシック");
    platform::LogFont listed;
    const bool known = FindSystemFont(gothic.c_str(), &listed) == 1;
    const DwgTextStyleEntry e = DwgStyleFontsEntry(gothic);
    EXPECT_EQ(e.flags & 1, 0);  // a TrueType style
    EXPECT_EQ(e.trueTypeFace, "MS Gothic");
    if (known) {
        EXPECT_EQ(e.charSet, listed.char_set);
        EXPECT_EQ(e.pitchAndFamily, listed.pitch_and_family);
        EXPECT_NE(e.pitchAndFamily, 0);  // the list knows its pitch
    } else {
        // A face the system lacks keeps the Japanese character set.
        EXPECT_EQ(e.charSet, 128);
        EXPECT_EQ(e.pitchAndFamily, 0);
    }
    FreeSystemFontList();
    // Without a list nothing answers: the defaults stand.
    const DwgTextStyleEntry bare = DwgStyleFontsEntry(gothic);
    EXPECT_EQ(bare.charSet, 128);
    EXPECT_EQ(bare.pitchAndFamily, 0);
    ASSERT_EQ(BuildSystemFontList(), 0);
    if (!known)
        QV_TEST_MISSING(QvTestNeed::package) << "the system has no font for ＭＳ ゴシック (fonts-ipafont-gothic): only the defaults were checked";
}

}  // namespace
}  // namespace dwg_export_test
