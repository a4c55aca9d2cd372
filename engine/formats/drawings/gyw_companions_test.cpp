// The ".DIM" and ".LAY" companions of Gyw drawings: dimensions written and
// read back cell for cell, the files the program writes (upper-case names,
// "=" without blanks, tabs), the Parts of the format that are easy to get
// wrong, and a Gyw drawing saved and opened with both companions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/formats/drawings/dim_file_text.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/formats/drawings/drawing_glue.h"
#include "engine/formats/drawings/drawing_profile.h"
#include "engine/formats/drawings/gyw_companions.h"
#include "platform/files/file_system.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

namespace {

// A ".DIM" file as the program writes one: upper-case words, "=" without
// blanks, tabs and CR LF.
const char* const kProgramDim =
    "DIM {\r\n"
    "\tLINE_ATTRIBUTE {\r\n"
    "\t\tLAYER=12\r\n\t\tGROUP=3\r\n\t\tCOLOR=256\r\n\t\tLTYPE=2\r\n\t\tWIDTH=1\r\n"
    "\t\tDIMID=1\r\n\t\tTEXTPOS=51\r\n\t\tROTATE=30.000000\r\n"
    "\t}\r\n"
    "\tSUNPOU {\r\n\t\tXDIM1=0.0\r\n\t\tYDIM1=0.0\r\n\t\tXDIM2=3600.0\r\n\t\tYDIM2=0.0\r\n\t\tEXT1=10\r\n\t}\r\n"
    "\tHOJO1 {\r\n\t\tXEXT=0\r\n\t\tYEXT=-500\r\n\t\tOFFSET=100\r\n\t}\r\n"
    "\tHOJO2 {\r\n\t\tXEXT=3600\r\n\t\tYEXT=-500\r\n\t}\r\n"
    "\tARROW {\r\n\t\tARROW1X=0\r\n\t\tARROW2X=3600\r\n\t}\r\n"
    "\tTEXT_ATTRIBUTE {\r\n"
    "\t\tCOLOR=5\r\n\t\tX=1800\r\n\t\tY=100\r\n\t\tHABA=250\r\n\t\tTAKASA=300\r\n\t\tUNIT=1\r\n"
    "\t\tDELZERO=1\r\n\t\tBOLD=1\r\n\t\tFONT=tov-cad\r\n\t\tNODEC=-1\r\n\t\tVALUE=3600\r\n"
    "\t\tTEXT=\"3,600 \"mm\"\"\r\n"
    "\t}\r\n"
    "}\r\n";

class GywCompanions : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = engine_test::NewDoc();
        ASSERT_TRUE(doc);
    }
    std::string path(const char* name) const { return dir / name; }
    // The records of a document as bytes, from the first cell to the end.
    static std::string cells_of(const CTovwinDoc& d)
    {
        return std::string(reinterpret_cast<const char*>(d.Records()),
                           static_cast<size_t>(d.m_nUsedCells) * sizeof(Cgyz));
    }
    // A document holding what the file reads as.
    std::unique_ptr<CTovwinDoc> read(const std::string& bytes)
    {
        platform::test::write_text(path("in.DIM"), bytes);
        auto d = engine_test::NewDoc();
        CQuorvelGywIO io;
        io.m_pDoc = d.get();
        EXPECT_EQ(io.ReadDimFile(path("in.DIM").c_str()), 1);
        return d;
    }
    platform::test::ScratchFolder dir;
    std::unique_ptr<CTovwinDoc> doc;
};

TEST_F(GywCompanions, TheProgramsFileReadsIntoOneDimension)
{
    auto d = read(kProgramDim);
    ASSERT_GT(d->m_nUsedCells, 0);
    const Cgyz* r = d->Records();
    ASSERT_EQ(PrimType(r), kPrimDimension);
    EXPECT_EQ(PrimCellCount(r), d->m_nUsedCells);
    EXPECT_EQ(PrimGetLayer(r), 12);
    EXPECT_EQ(PrimGetGroup(r), 3);
    EXPECT_EQ(CellU8(r, kCellColor), 0);  // 256: by layer
    EXPECT_EQ(CellU8(r, 16), 1);
    EXPECT_EQ(CellF64(r, 48), 30.0);
    EXPECT_EQ(CellF64(r + 1, 32), 3600.0);
    EXPECT_EQ(CellF64(r + 3, 16), 3600.0);  // hojo2
    EXPECT_EQ(CellF64(r + 4, 32), 3600.0);
    const Cgyz* t = r + 5;
    ASSERT_EQ(PrimType(t), 20);
    EXPECT_EQ(CellF64(t, text_record::kHeight), 300.0);
    EXPECT_EQ(CellU8(t, text_record::kUnit), 18);
    EXPECT_EQ(CellU8(t, text_record::kTextFlag) & 1, 1);
    EXPECT_EQ(CellU8(t, text_record::kCharSet + 3), 1);
    EXPECT_EQ(CellU8(t, text_record::kFontType), 0);
    EXPECT_EQ(CellI8(t, text_record::kNoDec), -1);
    // The quoted spans joined, the quote marks dropped.
    std::string text;
    GetTextRecordString(t, text);
    EXPECT_EQ(text, "3,600 mm");
}

TEST_F(GywCompanions, WrittenAndReadBackCellForCell)
{
    auto first = read(kProgramDim);
    CQuorvelGywIO out;
    out.m_pDoc = first.get();
    ASSERT_TRUE(out.WriteDimFile(path("a.DIM").c_str()));
    const std::string written = platform::test::read_text(path("a.DIM"));
    EXPECT_EQ(written.rfind("dim {\r\n\tline_attribute {\r\n\t\tlayer = 12\r\n", 0), 0u) << written;
    EXPECT_NE(written.find("\t\tcolor = 256\r\n"), std::string::npos);
    EXPECT_NE(written.find("\t\tfont = TOV-CAD\r\n"), std::string::npos);
    EXPECT_NE(written.find("\t\tunit = 1\r\n"), std::string::npos);
    auto second = read(written);
    // The text is written with the layer and group of its dimension.
    Cgyz* text = first->Records() + 5;
    PrimSetLayer(PrimGetLayer(first->Records()), text);
    PrimStoreGroup(PrimGetGroup(first->Records()), text);
    EXPECT_EQ(cells_of(*second), cells_of(*first));
}

TEST_F(GywCompanions, EdgesOfTheFormat)
{
    // A line outside any block is a block of its own: the template alone.
    auto d = read("stray line\r\n");
    ASSERT_EQ(PrimType(d->Records()), kPrimDimension);
    EXPECT_EQ(CellU8(d->Records(), 23), 51);
    EXPECT_EQ(CellF64(d->Records() + 5, text_record::kHeight), 1000.0);
    // A text of 100 characters: the dimension grows with its text cells.
    d = read("dim{\ntext_attribute{\ntext=\"" + std::string(100, 'x') + "\"\n}\n}\n");
    EXPECT_EQ(PrimCellCount(d->Records()), 5 + 100 / 48 + 4);
    // A text longer than the cells hold is cut to what they hold.
    d = read("dim{\ntext_attribute{\ntext=\"" + std::string(1000, 'y') + "\"\n}\n}\n");
    EXPECT_EQ(PrimCellCount(d->Records()), CQuorvelGywIO::kDimCells);
    // A named font: kind 1 and its name.
    d = read("dim{\ntext_attribute{\nfont=\"IPAGothic\"\n}\n}\n");
    EXPECT_EQ(CellU8(d->Records() + 5, text_record::kFontType), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(CellBytes(d->Records() + 5) + text_record::kFontName), "IPAGothic");

    // A document without dimensions leaves no file; one whose dimensions
    // are of other kinds an empty one.
    platform::test::write_text(path("old.DIM"), "dim{\n}\n");
    CQuorvelGywIO io;
    io.m_pDoc = doc.get();
    ASSERT_TRUE(io.WriteDimFile(path("old.DIM").c_str()));
    EXPECT_FALSE(platform::file_exists(path("old.DIM")));
    d = read(kProgramDim);
    SetCellU8(d->Records(), 16, 7);
    io.m_pDoc = d.get();
    ASSERT_TRUE(io.WriteDimFile(path("other.DIM").c_str()));
    EXPECT_EQ(platform::test::read_text(path("other.DIM")), "");
}

TEST_F(GywCompanions, DimensionsInPackagesTakeTheOutermostLayer)
{
    auto dim = read(kProgramDim);
    const int n = dim->m_nUsedCells;
    std::vector<Cgyz> cells(dim->Records(), dim->Records() + n);
    // An outer package on layer 40 around an inner one on layer 0.
    std::vector<Cgyz> inner = {engine_test::Package(1, n + 1)};
    inner.insert(inner.end(), cells.begin(), cells.end());
    std::vector<Cgyz> outer = {engine_test::Package(1, n + 2)};
    PrimSetLayer(40, &outer[0]);
    PrimSetLayer(0, &inner[0]);
    outer.insert(outer.end(), inner.begin(), inner.end());
    engine_test::Append(*doc, outer);
    CQuorvelGywIO io;
    io.m_pDoc = doc.get();
    ASSERT_TRUE(io.WriteDimFile(path("p.DIM").c_str()));
    auto back = read(platform::test::read_text(path("p.DIM")));
    ASSERT_EQ(PrimType(back->Records()), kPrimDimension);
    EXPECT_EQ(PrimGetLayer(back->Records()), 40);
    // The document's own record keeps its layer.
    EXPECT_EQ(PrimGetLayer(doc->Records() + 2), 12);
}

TEST_F(GywCompanions, LayerNames)
{
    auto name_of = [](const CTovwinDoc& d, int l) {
        return std::string(FixedText(d.LayerEntry(l) + layer_entry::kName, layer_entry::kNameBytes));
    };
    auto set_name = [&](int l, const std::string& name) {
        SetFixedText(doc->LayerEntry(l) + layer_entry::kName, layer_entry::kNameBytes, name);
    };
    set_name(0, "base");
    set_name(12, platform::utf8_to_cp932("壁 下地"));
    set_name(256, "last");
    CQuorvelGywIO io;
    io.m_pDoc = doc.get();
    ASSERT_TRUE(io.WriteLayFile(path("a.LAY").c_str()));
    EXPECT_EQ(platform::test::read_text(path("a.LAY")),
              "[Layer]\r\n0=\"base\"\r\n12=\"" + platform::utf8_to_cp932("壁 下地") + "\"\r\n256=\"last\"\r\n");
    auto back = engine_test::NewDoc();
    CQuorvelGywIO in;
    in.m_pDoc = back.get();
    ASSERT_EQ(in.ReadLayFile(path("a.LAY").c_str()), 1);
    EXPECT_EQ(name_of(*back, 12), platform::utf8_to_cp932("壁 下地"));
    EXPECT_EQ(name_of(*back, 256), "last");

    struct Case {
        const char* line;
        bool taken;
        int layer;
        const char* name;
    };
    const Case cases[] = {
        {"12=\"\"", true, 12, ""},          {"wall=\"x\"", true, 0, "x"},   {"[Layer]", false, 0, ""},
        {"-3=\"neg\"", false, 0, ""},       {"300=\"far\"", false, 0, ""},  {"7=plain", true, 7, "plain"},
        {"8=\"open", true, 8, "\""},        {"9=ab\"c\"d", true, 9, "c"},
    };
    for (const Case& c : cases) {
        int layer = -1;
        std::string name;
        EXPECT_EQ(CQuorvelGywIO::ReadLayerLine(c.line, layer, name), c.taken) << c.line;
        if (!c.taken) continue;
        EXPECT_EQ(layer, c.layer) << c.line;
        EXPECT_EQ(name, c.name) << c.line;
    }
    // A name longer than a layer keeps: 31 bytes, never half a character.
    platform::test::write_text(path("long.LAY"), "5=\"" + platform::utf8_to_cp932(std::string(20, 'a') + "階段階段階段") + "\"\r\n");
    ASSERT_EQ(in.ReadLayFile(path("long.LAY").c_str()), 1);
    EXPECT_EQ(name_of(*back, 5), platform::utf8_to_cp932(std::string(20, 'a') + "階段階段階"));
}

// The names go under the layers the Gyw file gives the layers' records:
// moved (layer 0 to the highest free layer below 200, the program's
// settings layer, layers past 200 to the lowest free one), and, where the layers are kept as they are
// ("bWriteGywAsQuorvelLayer200", as the program asks), layer 256 as
// layer 0 when layer 0 holds no records; a layer without records under
// its own number.
TEST_F(GywCompanions, LayerNamesGoWhereTheFileGivesTheirRecords)
{
    auto set_name = [&](int l, const std::string& name) {
        SetFixedText(doc->LayerEntry(l) + layer_entry::kName, layer_entry::kNameBytes, name);
    };
    set_name(0, "base");
    set_name(3, "walls");
    set_name(250, "far");
    set_name(256, "last");
    for (const int layer : {0, 3, 250}) {
        doc->m_CurAttr.layer = static_cast<uint16_t>(layer);
        doc->AddLine(0, layer, 100, layer, 0, 0);
    }
    struct Case {
        int layer200;
        const char* want;
    } const cases[] = {
        {0, "[Layer]\r\n1=\"far\"\r\n3=\"walls\"\r\n199=\"base\"\r\n256=\"last\"\r\n"},
        {1, "[Layer]\r\n0=\"base\"\r\n3=\"walls\"\r\n250=\"far\"\r\n256=\"last\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer200);
        DrawingWriteSettings settings = DefaultGywWriteSettings();
        settings.writeLayer200 = c.layer200;
        const GywLayerNumbering numbering = GywLayerNumbersOf(*doc, 0, settings);
        CQuorvelGywIO io;
        io.m_pDoc = doc.get();
        ASSERT_TRUE(io.WriteLayFile(path("n.LAY").c_str(), &numbering));
        EXPECT_EQ(platform::test::read_text(path("n.LAY")), c.want);
    }
    // Layer 0 without records: layer 256 of records takes its number.
    auto moved = engine_test::NewDoc();
    SetFixedText(moved->LayerEntry(0) + layer_entry::kName, layer_entry::kNameBytes, "");
    SetFixedText(moved->LayerEntry(256) + layer_entry::kName, layer_entry::kNameBytes, "base");
    moved->m_CurAttr.layer = 256;
    moved->AddLine(0, 0, 100, 0, 0, 0);
    DrawingWriteSettings kept = DefaultGywWriteSettings();
    kept.writeLayer200 = 1;
    const GywLayerNumbering numbering = GywLayerNumbersOf(*moved, 0, kept);
    CQuorvelGywIO io;
    io.m_pDoc = moved.get();
    ASSERT_TRUE(io.WriteLayFile(path("m.LAY").c_str(), &numbering));
    EXPECT_EQ(platform::test::read_text(path("m.LAY")), "[Layer]\r\n0=\"base\"\r\n");
}

TEST(DimFileText, LinesBlocksAndKeys)
{
    EXPECT_EQ(dim_text::NormalizeLine(" \tkey = \"a b\" \r\n"), "key=\"a b\"");
    // The second byte of a double-byte character is never taken for a blank or a quote.
    const std::string sjis = platform::utf8_to_cp932("表示");
    EXPECT_EQ(dim_text::NormalizeLine(sjis + " x"), sjis + "x");
    EXPECT_EQ(dim_text::CountOpen("a{\"{\"}{"), 2);
    const auto blocks = dim_text::ReadBlocks("dim {\n a {\n k=1\n }\n}\nloose\n\ndim{\nb{\n");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].size(), 5u);
    EXPECT_EQ(blocks[1], std::vector<std::string>{"loose"});
    EXPECT_EQ(blocks[2].size(), 2u);  // cut by the end of the file
    const auto subs = dim_text::CollectSubBlocks(blocks[0]);
    ASSERT_GE(subs.size(), 1u);
    EXPECT_EQ(dim_text::GetBlockName(subs[0][0]), "a");
    std::string key, value;
    ASSERT_TRUE(dim_text::SplitKeyValue("text=\"a=b\"", key, value));
    EXPECT_EQ(key, "text");
    EXPECT_EQ(value, "a=b");
    EXPECT_FALSE(dim_text::SplitKeyValue("\"a=b\"", key, value));
}

TEST_F(GywCompanions, AGywDrawingTravelsWithBothCompanions)
{
    auto d = read(kProgramDim);
    SetFixedText(d->LayerEntry(12) + layer_entry::kName, layer_entry::kNameBytes, "dims");
    ScopedDrawingExchangeSettings keep;
    drawing_exchange_settings().gywWrite.writeDimObject = 1;
    drawing_exchange_settings().writeGywLayerName = 1;
    drawing_exchange_settings().readGywDimObject = 1;
    drawing_exchange_settings().readGywLayerName = 1;
    ASSERT_EQ(SaveGywDrawing(*d, path("plan.gyw").c_str(), {}), 1);
    EXPECT_FALSE(platform::test::read_text(path("plan.DIM")).empty());
    EXPECT_NE(platform::test::read_text(path("plan.LAY")).find("12=\"dims\""), std::string::npos);
    auto back = engine_test::NewDoc();
    ASSERT_EQ(OpenGywDrawing(*back, path("plan.gyw").c_str(), {}), 1);
    bool found = false;
    for (int i = 0; i < back->m_nUsedCells; i += PrimCellCount(back->Records() + i))
        found = found || PrimType(back->Records() + i) == kPrimDimension;
    EXPECT_TRUE(found);
    EXPECT_EQ(std::string(FixedText(back->LayerEntry(12) + layer_entry::kName, layer_entry::kNameBytes)), "dims");
}

}  // namespace
