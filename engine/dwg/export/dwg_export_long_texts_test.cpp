// Long texts held in markup, saved through the writers of the exchange
// formats: DXF and DWG from R13 on keep one multi-line text with its codes;
// the formats without multi-line texts (R10 and R12, jww, Gyw) get each
// run of its own font as a text of its own, placed line by line, and the
// save's notice says so; read back with the engine (every writer) and with
// ezdxf (DXF).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/document/record_test_support.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/records/text_record_fields.h"
#include "engine/records/text_record_strings.h"
#include "engine/text/text_run_lists.h"
#include "platform/system/test_support.h"

namespace {

// "Big" twice as high, then "small" on the same line, "line2" below.
const char kLongTextMarkup[] = "{\\H2x;Big}small\\Nline2";

// The cells of a long text at (1000, 2000): characters 100 by 100 in the
// vector font, lines 20 apart.
std::vector<Cgyz> long_text_cells(const char* markup)
{
    std::vector<Cgyz> cells(std::string(markup).size() / 48 + 4);
    cells[0] = engine_test::Cell(kPrimText, static_cast<int>(cells.size()));
    for (size_t i = 1; i < cells.size(); ++i) cells[i] = engine_test::Cell(kKindContinue);
    Cgyz* rec = cells.data();
    SetTextRecordChars(rec, markup);
    CellBytes(rec)[text_record::kTextId] = 1;
    SetCellF64(rec, text_record::kBaseX, 1000);
    SetCellF64(rec, text_record::kBaseY, 2000);
    SetCellF64(rec, text_record::kHeight, 100);
    SetCellF64(rec, text_record::kWidth, 100);
    SetCellF64(rec, text_record::kLineSpacing, 20);
    SetFixedText(CellBytes(rec) + text_record::kFontName, 32, "TOV-CAD");
    SetCellU8(rec, kCellLayerWord, 1);
    SetCellU8(rec, kCellColor, 1);
    return cells;
}

struct LongTextSeen {
    std::string text;
    double height, x, y;
    int textId;
};

std::vector<LongTextSeen> long_texts_of(const CTovwinDoc& doc)
{
    std::vector<LongTextSeen> out;
    const Cgyz* a = doc.Records();
    for (int i = 0; a && i < doc.m_nUsedCells && PrimCellCount(a + i) > 0; i += PrimCellCount(a + i)) {
        if (PrimType(a + i) == kPrimEnd) break;
        if (PrimType(a + i) != kPrimText) continue;
        std::string s;
        GetTextRecordString(a + i, s, true);
        out.push_back({s, CellF64(a + i, text_record::kHeight), CellF64(a + i, text_record::kBaseX),
                       CellF64(a + i, text_record::kBaseY), CellU8(a + i, text_record::kTextId)});
    }
    return out;
}

// The runs of the first long text of the document, placed.
std::vector<LongTextSeen> long_text_runs_of(const CTovwinDoc& doc)
{
    std::vector<LongTextSeen> out;
    const Cgyz* a = doc.Records();
    for (int i = 0; a && i < doc.m_nUsedCells && PrimCellCount(a + i) > 0; i += PrimCellCount(a + i)) {
        if (PrimType(a + i) == kPrimEnd) break;
        if (PrimType(a + i) != kPrimText || CellU8(a + i, text_record::kTextId) != 1) continue;
        TextRunList runs;
        if (SplitTextRecordRuns(a + i, runs, doc.m_dScale, 1) != 1) break;
        for (const TextRun& run : runs) {
            std::string t;
            GetTextRecordString(run.data(), t, true);
            out.push_back({t, CellF64(run.data(), text_record::kHeight), CellF64(run.data(), text_record::kBaseX),
                           CellF64(run.data(), text_record::kBaseY), 1});
        }
        break;
    }
    return out;
}

class LongTextWriters : public ::testing::Test {
protected:
    // The document saved as the file (in the DWG version given) and opened
    // again; the save's notice.
    std::vector<LongTextSeen> SavedAndRead(const std::string& file, const char* markup = kLongTextMarkup,
                                           const char* version = "4", int* notice = nullptr, bool runs = false)
    {
        const dwg_import_test::ScopedProfile profile(std::string("[DWGWrite]\nDwgVersion=") + version + "\n");
        {
            auto doc = engine_test::NewDoc();
            engine_test::Append(*doc, long_text_cells(markup));
            EXPECT_EQ(doc->OnSaveDocument(file.c_str()), 1) << file;
            if (notice) *notice = doc->m_nSaveNotice;
        }
        auto back = engine_test::NewDoc();
        EXPECT_EQ(back->OnOpenDocument(file.c_str()), 1) << file;
        return runs ? long_text_runs_of(*back) : long_texts_of(*back);
    }
    platform::test::ScratchFolder dir_;
};

// The block is 200 + 20 + 100 high: the first line's bottom lies 120 above
// the base point, the second line's on it; "small" follows the three
// characters of "Big" (100 wide each, a height change keeps the width).
const LongTextSeen kLongTextRuns[] = {
    {"Big", 200, 1000, 2120, 0}, {"small", 100, 1300, 2120, 0}, {"line2", 100, 1000, 2000, 0}};

void long_text_expect_runs(const std::vector<LongTextSeen>& seen, const std::string& what, int textId)
{
    ASSERT_EQ(seen.size(), std::size(kLongTextRuns)) << what;
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NE(seen[i].text.find(kLongTextRuns[i].text), std::string::npos) << what << " " << i;
        EXPECT_NEAR(seen[i].height, kLongTextRuns[i].height, 1e-6) << what << " " << i;
        EXPECT_NEAR(seen[i].x, kLongTextRuns[i].x, 1e-6) << what << " " << i;
        EXPECT_NEAR(seen[i].y, kLongTextRuns[i].y, 1e-6) << what << " " << i;
        EXPECT_EQ(seen[i].textId, textId) << what << " " << i;
    }
}

TEST_F(LongTextWriters, TheFormatsWithoutMultiLineTextsWriteOneTextPerRunAndSaySo)
{
    struct Case {
        const char* ext;
        const char* version;
    };
    for (const Case c : {Case{"dxf", "1"}, Case{"dwg", "1"}, Case{"dxf", "0"}, Case{"jww", "4"}, Case{"gyw", "4"}}) {
        const std::string what = std::string(c.ext) + " " + c.version;
        int notice = 0;
        long_text_expect_runs(SavedAndRead(dir_.path() + "long." + c.ext, kLongTextMarkup, c.version, &notice), what, 0);
        EXPECT_NE(notice & kSaveNoticeTextsSplit, 0) << what;
    }
}

TEST_F(LongTextWriters, DxfAndDwgFromR13KeepTheLongTextWhole)
{
    // One long text comes back, whose runs are the ones it had; no notice.
    // (R13 and R14 DWG files keep no line spacing of a multi-line text.)
    for (const char* ext : {"dxf", "dwg"})
        for (const char* version : {"2", "4", "6"}) {
            if (ext == std::string("dwg") && version == std::string("2")) continue;
            const std::string what = std::string(ext) + " " + version;
            int notice = 0;
            const std::string file = dir_.path() + "whole" + version + "." + ext;
            const auto texts = SavedAndRead(file, kLongTextMarkup, version, &notice);
            ASSERT_EQ(texts.size(), 1u) << what;
            EXPECT_EQ(texts[0].textId, 1) << what;
            EXPECT_EQ(notice & kSaveNoticeTextsSplit, 0) << what;
            auto back = engine_test::NewDoc();
            ASSERT_EQ(back->OnOpenDocument(file.c_str()), 1);
            long_text_expect_runs(long_text_runs_of(*back), what, 1);
        }
}

TEST_F(LongTextWriters, SxfWritesTheDisplayedTextLineByLine)
{
    // SXF writes a text's displayed string, one text per line.
    int notice = 0;
    const auto seen = SavedAndRead(dir_.path() + "long.sfc", kLongTextMarkup, "4", &notice);
    EXPECT_NE(notice & kSaveNoticeTextsSplit, 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Bigsmall");
    EXPECT_EQ(seen[1].text, "line2");
    EXPECT_NEAR(seen[1].y, 2000, 1e-6);
}

TEST_F(LongTextWriters, DxfRunsReadByAnotherReader)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed";
    const std::string file = dir_.path() + "runs.dxf";
    const dwg_import_test::ScopedProfile r12("[DWGWrite]\nDwgVersion=1\n");
    {
        auto doc = engine_test::NewDoc();
        engine_test::Append(*doc, long_text_cells(kLongTextMarkup));
        // A long text inside a block definition.
        ASSERT_TRUE(engine_test::DefineBlock(*doc, "Sign", long_text_cells("A\\LB\\lC")));
        ASSERT_GE(doc->AddBlockReference("Sign", 0, 0, 0, 1, 1, 0), 0);
        ASSERT_EQ(doc->OnSaveDocument(file.c_str()), 1);
    }
    const auto parts = kit_oracle::run(dir_.path(), "dump", {file});
    ASSERT_EQ(parts.count(file), 1u);
    const std::string& dump = parts.at(file);
    ASSERT_EQ(dump.find("ERROR"), std::string::npos) << dump;
    auto height_of = [&](const std::string& text) {
        const size_t at = dump.find(" text=" + text + " ");
        if (at == std::string::npos) return -1.0;
        const size_t h = dump.find("height=", at);
        return std::stod(dump.substr(h + 7));
    };
    // Where a text's base line stands: the engine's text at its cell's
    // foot, the txt font's base line 0.15963 of its height above it.
    auto placed_at = [&](const std::string& text, double x, double y) {
        const size_t at = dump.find(" text=" + text + " insert=");
        if (at == std::string::npos) return false;
        const size_t p = at + text.size() + 14;
        const double ix = std::stod(dump.substr(p)), iy = std::stod(dump.substr(dump.find(',', p) + 1));
        return std::fabs(ix - x) < 1e-6 && std::fabs(iy - (y + 0.15963 * height_of(text))) < 1e-6;
    };
    EXPECT_TRUE(placed_at("Big", 1000, 2120)) << dump;
    EXPECT_TRUE(placed_at("small", 1300, 2120)) << dump;
    EXPECT_TRUE(placed_at("line2", 1000, 2000)) << dump;
    EXPECT_NEAR(height_of("Big"), 2 * height_of("small"), 1e-6) << dump;
    EXPECT_EQ(dump.find("\\H2x"), std::string::npos) << dump;
    // A block definition is looked at before these saves for texts with
    // control codes only (the DXF and DWG saves ask for those): its long
    // text alone does not choose it, and goes as its plain text.
    EXPECT_TRUE(placed_at("ABC", 1000, 2000)) << dump;
    EXPECT_EQ(dump.find("\\L"), std::string::npos) << dump;
}

TEST_F(LongTextWriters, DxfMultiLineTextReadByAnotherReader)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed";
    const std::string file = dir_.path() + "mtext.dxf";
    {
        auto doc = engine_test::NewDoc();
        engine_test::Append(*doc, long_text_cells(kLongTextMarkup));
        ASSERT_TRUE(engine_test::DefineBlock(*doc, "Sign", long_text_cells("A\\LB\\lC")));
        ASSERT_GE(doc->AddBlockReference("Sign", 0, 0, 0, 1, 1, 0), 0);
        ASSERT_EQ(doc->OnSaveDocument(file.c_str()), 1);
    }
    const auto parts = kit_oracle::run(dir_.path(), "dump", {file});
    ASSERT_EQ(parts.count(file), 1u);
    const std::string& dump = parts.at(file);
    ASSERT_EQ(dump.find("ERROR"), std::string::npos) << dump;
    // One MTEXT of the text's codes at its base point (bottom left), its
    // height the engine's over the txt font's height factor, its widths the
    // factors of the engine's (a character of the height is 1.34 times as
    // wide as the style's txt font draws it; "Big", twice as high, keeps
    // that width); the block's long text one of its own with its underline.
    EXPECT_NE(dump.find("MTEXT"), std::string::npos) << dump;
    EXPECT_EQ(dump.find(" TEXT "), std::string::npos) << dump;
    char height[64];
    std::snprintf(height, sizeof height, "insert=1000,2000,0 char_height=%.12g ", 100 / 1.34);
    EXPECT_NE(dump.find(height), std::string::npos) << dump;
    EXPECT_NE(dump.find("attachment_point=7 text={\\H2x;\\W0.67;Big}\\W1.34;small\\Pline2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("text=\\W1.34;A\\LB\\lC"), std::string::npos) << dump;
}

TEST_F(LongTextWriters, BlockDefinitionsGoByRunsWhereTheSaveAsksOnlyForThem)
{
    // The jwc and jww saves ask for run texts without control codes: a
    // definition holding a long text is chosen and split; the DXF and DWG
    // saves ask for both, and a definition is then looked at for control
    // codes only.
    struct Case {
        int mode, bits;
        std::vector<std::string> texts;
    };
    const Case cases[] = {{8, 0x1E001, {"A@1000", "B@1100", "C@1200"}}, {6, 0x1E801, {"A\\LB\\lC@1000"}}};
    for (const Case& c : cases) {
        auto doc = engine_test::NewDoc();
        ASSERT_TRUE(engine_test::DefineBlock(*doc, "Sign", long_text_cells("A\\LB\\lC")));
        ASSERT_EQ(doc->ExplodeComplexRecords(c.mode, c.bits), 1);
        const BlockDefinition& def = doc->m_Blocks[0];
        std::vector<std::string> texts;
        const Cgyz* a = def.Records();
        for (int i = 0; a && i < def.Used() && PrimCellCount(a + i) > 0; i += PrimCellCount(a + i)) {
            if (PrimType(a + i) != kPrimText) continue;
            std::string s;
            GetTextRecordString(a + i, s, true);
            texts.push_back(s + "@" + std::to_string(static_cast<int>(std::lround(CellF64(a + i, text_record::kBaseX)))));
        }
        EXPECT_EQ(texts, c.texts) << c.mode;
    }
}

}  // namespace
