// Long texts held in markup, saved through the writers of the exchange
// formats: each run of its own font becomes a text of its own, placed line
// by line; read back with the engine (every writer) and with ezdxf (DXF).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/document/record_test_support.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/records/text_record_fields.h"
#include "engine/records/text_record_strings.h"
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

class LongTextWriters : public ::testing::Test {
protected:
    // The document saved as the file and opened again.
    std::vector<LongTextSeen> SavedAndRead(const std::string& file, const char* markup = kLongTextMarkup)
    {
        {
            auto doc = engine_test::NewDoc();
            engine_test::Append(*doc, long_text_cells(markup));
            EXPECT_EQ(doc->OnSaveDocument(file.c_str()), 1) << file;
        }
        auto back = engine_test::NewDoc();
        EXPECT_EQ(back->OnOpenDocument(file.c_str()), 1) << file;
        return long_texts_of(*back);
    }
    platform::test::ScratchFolder dir_;
};

TEST_F(LongTextWriters, EveryExchangeWriterWritesOneTextPerRun)
{
    // The block is 200 + 20 + 100 high: the first line's bottom lies 120
    // above the base point, the second line's on it; "small" follows the
    // three characters of "Big" (100 wide each, a height change keeps the
    // width).
    const LongTextSeen expected[] = {
        {"Big", 200, 1000, 2120, 0}, {"small", 100, 1300, 2120, 0}, {"line2", 100, 1000, 2000, 0}};
    for (const char* ext : {"dxf", "dwg", "jww", "gyw"}) {
        const auto seen = SavedAndRead(dir_.path() + "long." + ext);
        ASSERT_EQ(seen.size(), std::size(expected)) << ext;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].text, expected[i].text) << ext << " " << i;
            // jwc keeps single-precision numbers.
            EXPECT_NEAR(seen[i].height, expected[i].height, 1e-3) << ext << " " << i;
            EXPECT_NEAR(seen[i].x, expected[i].x, 1e-3) << ext << " " << i;
            EXPECT_NEAR(seen[i].y, expected[i].y, 1e-3) << ext << " " << i;
            EXPECT_EQ(seen[i].textId, 0) << ext << " " << i;
        }
    }
}

TEST_F(LongTextWriters, SxfWritesTheDisplayedTextLineByLine)
{
    // SXF writes a text's displayed string, one text per line.
    const auto seen = SavedAndRead(dir_.path() + "long.sfc");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Bigsmall");
    EXPECT_EQ(seen[1].text, "line2");
    EXPECT_NEAR(seen[1].y, 2000, 1e-6);
}

TEST_F(LongTextWriters, DxfRunsReadByAnotherReader)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed";
    const std::string file = dir_.path() + "runs.dxf";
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
