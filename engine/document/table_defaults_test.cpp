/*
 * Checks the tables a fresh document starts with (colours, line types, widths, layers, lights,
 * materials, hatch patterns) and the calls that save, copy, reset or resize them. Most tests build
 * a document of their own with NewDoc, read entries as raw little-endian bytes at the offsets of
 * the entry layouts, change a few bytes and look at which come back. The entries chosen sit mostly
 * at the edges of a range, so a limit that moves by one shows up as a failure.
 */
#include <gtest/gtest.h>

#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/records/extension_records.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/gyz_buf.h"

namespace {

using engine_test::NewDoc;

// A colour entry holds two colours: the one shown, which follows the colour mode, and its own,
// which the modes leave alone. The helpers read them apart so that a test can tell which one
// changed.
int32_t Display(const CTovwinDoc& doc, int c) { return LoadI32LE(doc.ColorEntry(c) + color_entry::kDisplay); }
int32_t Own(const CTovwinDoc& doc, int c) { return LoadI32LE(doc.ColorEntry(c) + color_entry::kOwn); }
// Red goes in the low byte and 0x02 in the top byte, so Rgb(255, 0, 0) is 0x020000FF. Each part
// must lie in 0..255, since a larger one would spill into its neighbour.
int32_t Rgb(int r, int g, int b) { return 0x02000000 | (b << 16) | (g << 8) | r; }

TEST(TableDefaults, Palette)
{
    auto doc = NewDoc();
    // Colour 0 is listed as a plain 0 and not as Rgb(0, 0, 0), because its entry lacks the 0x02
    // top byte that black in colour 16 carries.
    struct Case {
        int color;
        int32_t rgb;
    } cases[] = {
        {0, 0},
        {1, Rgb(0, 0, 255)},
        {2, Rgb(255, 0, 0)},
        {7, Rgb(255, 255, 255)},
        {16, Rgb(0, 0, 0)},
        {17, Rgb(0, 192, 192)},
        {32, Rgb(128, 128, 128)},
        {33, Rgb(0x4C, 0, 0)},
        {34, Rgb(0x4C, 0x13, 0)},
        {45, Rgb(0, 0x4C, 0x4C)},     // the ring's 13th colour: (B, F, F)
        {56, Rgb(0x4C, 0, 0x13)},     // its last: (F, B, m1)
        {153, Rgb(0xFF, 0x7F, 0x7F)},
        {248, Rgb(0x7F, 0x3F, 0x4F)},
        {249, Rgb(0x2A, 0x2A, 0x2A)},
        {256, Rgb(0xD2, 0xD2, 0xD2)},
    };
    // In a new document the shown colour equals the own colour. The streamed number names the
    // failing colour.
    for (const Case& c : cases) {
        EXPECT_EQ(Display(*doc, c.color), c.rgb) << c.color;
        EXPECT_EQ(Own(*doc, c.color), c.rgb) << c.color;
    }
    // The pen width is 1 for colour 0, 10 for colours 1, 10 and 256, and 50 for colour 9, so the
    // run that ends at 9 must not carry on into 10.
    auto pen = [&](int c) { return LoadU16LE(doc->ColorEntry(c) + color_entry::kPenWidth); };
    EXPECT_EQ(pen(0), 1);
    EXPECT_EQ(pen(1), 10);
    EXPECT_EQ(pen(9), 50);
    EXPECT_EQ(pen(10), 10);
    EXPECT_EQ(pen(256), 10);
}

TEST(TableDefaults, LineTypesWidthsAndLayers)
{
    auto doc = NewDoc();
    // The lengths are 16-bit values, two bytes apart, and end at the first zero or after
    // kMaxLengths of them. An empty result therefore means that the first length is zero, as for
    // types 1 and 6.
    auto lengths = [&](int t) {
        std::vector<int> v;
        for (int k = 0; k < line_type_entry::kMaxLengths; ++k) {
            int len = LoadU16LE(doc->LineTypeEntry(t) + line_type_entry::kLengths + 2 * k);
            if (!len) break;
            v.push_back(len);
        }
        return v;
    };
    EXPECT_EQ(LoadU16LE(doc->LineTypeEntry(1) + line_type_entry::kKind), 0);
    EXPECT_EQ(lengths(1), std::vector<int>{});
    EXPECT_EQ(LoadU16LE(doc->LineTypeEntry(2) + line_type_entry::kKind), 1);
    EXPECT_EQ(lengths(2), (std::vector<int>{100, 200, 200, 200, 100}));
    EXPECT_EQ(lengths(3), (std::vector<int>{40, 80, 40}));
    EXPECT_EQ(lengths(5), (std::vector<int>{500, 80, 40, 80, 40, 80, 500}));
    EXPECT_EQ(LoadU16LE(doc->LineTypeEntry(5) + line_type_entry::kKind), 4);
    EXPECT_EQ(lengths(6), std::vector<int>{});

    auto width = [&](int w) { return LoadU16LE(doc->WidthEntry(w) + width_entry::kValue); };
    // Pairs of width number and expected value. Both sides of each change are listed: 11 gives 50
    // and 12 gives 60, while 16 gives 100 and 17 already gives 0.
    const int widths[][2] = {{0, 1}, {1, 1}, {2, 5}, {11, 50}, {12, 60}, {16, 100}, {17, 0}, {255, 0}};
    for (const auto& w : widths) EXPECT_EQ(width(w[0]), w[1]) << w[0];

    for (int l : {0, 1, 256}) {
        const uint8_t* e = doc->LayerEntry(l);
        EXPECT_EQ(e[layer_entry::kFlags], 0);
        EXPECT_EQ(LoadU16LE(e + layer_entry::kColor), 7);
        EXPECT_EQ(LoadU16LE(e + layer_entry::kLineType), 1);
        // The number stored in a layer entry must match its index, while colour 7 and line type 1
        // are the same for the layers checked.
        EXPECT_EQ(LoadU16LE(e + layer_entry::kNumber), l);
    }
}

TEST(TableDefaults, ColourModes)
{
    auto doc = NewDoc();
    // Mode 1 turns the shown colours grey. White stays white, and pure red keeps only its weighted
    // share, 76.245 cut to 76.
    doc->SetColorMode(1);
    EXPECT_EQ(Display(*doc, 2), Rgb(76, 76, 76));  // 0.299 x 255 truncated
    EXPECT_EQ(Display(*doc, 7), Rgb(255, 255, 255));
    EXPECT_EQ(Own(*doc, 2), Rgb(255, 0, 0));  // the own colour stays
    doc->SetColorMode(0);
    EXPECT_EQ(Display(*doc, 2), 0x02000000);
    // After mode 0 red is shown as black, so its shown value no longer holds the red. Mode 2 can
    // bring it back only from the own colour.
    doc->SetColorMode(2);
    EXPECT_EQ(Display(*doc, 2), Rgb(255, 0, 0));
}

TEST(TableDefaults, StacksAreFourDeep)
{
    auto doc = NewDoc();
    for (int i = 0; i < 4; ++i) {
        // A different flag value is written before each push, so the four saved tables can be told
        // apart and the pops must return 3, 2, 1, 0.
        doc->LayerEntry(3)[layer_entry::kFlags] = static_cast<uint8_t>(i);
        EXPECT_EQ(doc->PushLayerTable(), 1) << i;
    }
    // The fifth push is refused with 0 and must leave the four saved tables as they are, which the
    // depth and the pops below confirm.
    EXPECT_EQ(doc->PushLayerTable(), 0);
    EXPECT_EQ(doc->TableStackDepth(TableStack::Layers), 4);
    for (int i = 3; i >= 0; --i) {
        EXPECT_EQ(doc->PopLayerTable(), 1);
        EXPECT_EQ(doc->LayerEntry(3)[layer_entry::kFlags], i);
    }
    EXPECT_EQ(doc->PopLayerTable(), 0);

    // Every table has its own stack.
    StoreI32LE(doc->ColorEntry(5) + color_entry::kOwn, 1234);
    EXPECT_EQ(doc->PushColorTable(), 1);
    StoreI32LE(doc->ColorEntry(5) + color_entry::kOwn, 0);
    // A colour table is waiting on its stack here, yet the line type pop must find nothing and
    // return 0.
    EXPECT_EQ(doc->PopLineTypeTable(), 0);
    EXPECT_EQ(doc->PopColorTable(), 1);
    EXPECT_EQ(LoadI32LE(doc->ColorEntry(5) + color_entry::kOwn), 1234);
    // The byte lies far into a high entry, so a push that saved only the start of the table or of
    // its records would fail here.
    doc->MaterialDefinitionEntry(255)[1359] = 9;
    EXPECT_EQ(doc->PushMaterialTable(), 1);
    doc->MaterialDefinitionEntry(255)[1359] = 0;
    EXPECT_EQ(doc->PopMaterialTable(), 1);
    EXPECT_EQ(doc->MaterialDefinitionEntry(255)[1359], 9);

    // With allocation made to fail, the push has to report 0 and the depth has to stay 0, so that
    // a later pop does not find a half-made save.
    engine_test::FailingAllocation failing(1);
    EXPECT_EQ(doc->PushWidthTable(), 0);
    EXPECT_EQ(doc->TableStackDepth(TableStack::Widths), 0);
}

TEST(TableDefaults, CopyingStyleTables)
{
    auto a = NewDoc();
    auto b = NewDoc();
    // Each pair straddles the end of the range that is copied: the lower index must reach the
    // other document and the upper one must not. For colours that is 255 against 256, for line
    // types 31 against 32, for widths 15 against 16 and for lights 199 against 200.
    StoreI32LE(b->ColorEntry(255) + color_entry::kOwn, 11);
    StoreI32LE(b->ColorEntry(256) + color_entry::kOwn, 12);
    StoreU16LE(b->LineTypeEntry(31) + line_type_entry::kKind, 13);
    StoreU16LE(b->LineTypeEntry(32) + line_type_entry::kKind, 14);
    StoreU16LE(b->WidthEntry(15) + width_entry::kValue, 15);
    StoreU16LE(b->WidthEntry(16) + width_entry::kValue, 16);
    b->LightDefinitionEntry(199)[0] = 17;
    b->LightDefinitionEntry(200)[0] = 18;
    EXPECT_EQ(a->CopyStyleTables(*b), 1);
    EXPECT_EQ(LoadI32LE(a->ColorEntry(255) + color_entry::kOwn), 11);
    // The entry just past the range keeps the default of the receiving document, not 12 from the
    // source.
    EXPECT_EQ(LoadI32LE(a->ColorEntry(256) + color_entry::kOwn), Rgb(0xD2, 0xD2, 0xD2));
    EXPECT_EQ(LoadU16LE(a->LineTypeEntry(31) + line_type_entry::kKind), 13);
    EXPECT_EQ(LoadU16LE(a->LineTypeEntry(32) + line_type_entry::kKind), 0);
    EXPECT_EQ(LoadU16LE(a->WidthEntry(15) + width_entry::kValue), 15);
    EXPECT_EQ(LoadU16LE(a->WidthEntry(16) + width_entry::kValue), 100);
    EXPECT_EQ(a->LightDefinitionEntry(199)[0], 17);
    EXPECT_EQ(a->LightDefinitionEntry(200)[0], 0);
}

TEST(TableDefaults, ExtensionTablesStartAndResetAtTheirDefaults)
{
    auto doc = NewDoc();
    // Samples the ends of the light table, the first two materials and both settings blocks. Light
    // entry 0 is left out because a reset does not touch it, and material 0 has a comparison of
    // its own because its defaults differ from those of entry 1.
    const auto atDefaults = [&] {
        return LightRecordDiffers(doc->LightDefinitionEntry(1)) == 0 &&
               LightRecordDiffers(doc->LightDefinitionEntry(kExtensionTableEntries - 1)) == 0 &&
               BaseMaterialRecordDiffers(doc->MaterialDefinitionEntry(0)) == 0 &&
               MaterialRecordDiffers(doc->MaterialDefinitionEntry(1)) == 0 &&
               SettingsRecordDiffers(doc->m_MmlSettings) == 0 && PathSetRecordDiffers(doc->m_MmlPathSet) == 0;
    };
    EXPECT_TRUE(atDefaults());
    doc->LightDefinitionEntry(0)[light_definition::kName] = 'k';
    doc->LightDefinitionEntry(1)[light_definition::kName] = 'x';
    doc->MaterialDefinitionEntry(1)[material_definition::kName] = 'y';
    doc->m_MmlPathSet[mml_path_set::kPaths[0]] = 'z';
    EXPECT_FALSE(atDefaults());
    // An assertion rather than an expectation, since the checks below mean nothing if the reset
    // did not run.
    ASSERT_EQ(doc->ResetDocument(100), 1);
    EXPECT_TRUE(atDefaults());
    // Light entry 0 is kept.
    EXPECT_EQ(doc->LightDefinitionEntry(0)[light_definition::kName], 'k');
}

TEST(TableDefaults, SxfHatchSymbols)
{
    auto doc = NewDoc();
    CGyzBuf buffer;
    EXPECT_EQ(doc->MakeSxfHatchSymbol("SXF_HATCH_STYLE_7_SYMBOL", buffer), 4);
    EXPECT_EQ(PrimType(buffer.m_pRec + 3), kPrimLine);
    EXPECT_DOUBLE_EQ(CellF64(buffer.m_pRec + 3, 16), 100);
    EXPECT_DOUBLE_EQ(CellF64(buffer.m_pRec + 3, 40), 200);
    EXPECT_DOUBLE_EQ(CellF64(buffer.m_pRec + 3, 56), 0);
    // The name is matched in either letter case: the call above uses capitals and this one small
    // letters. The result is the number of cells made, so the last one is at index 7.
    EXPECT_EQ(doc->MakeSxfHatchSymbol("sxf_hatch_style_8_symbol", buffer), 8);
    // EXPECT_DOUBLE_EQ allows only four units in the last place, so this pins the value as written
    // here, to eleven decimals.
    EXPECT_DOUBLE_EQ(CellF64(buffer.m_pRec + 7, 32), 282.84271247462);
    EXPECT_EQ(doc->MakeSxfHatchSymbol("sxf_hatch_style_9_symbol", buffer), -1);
}

TEST(TableDefaults, HatchPatternsByName)
{
    auto doc = NewDoc();
    // The test fills the table directly, so the count has to be set along with the headers.
    doc->m_nHatchPatterns = 2;
    SetFixedText(doc->m_HatchPatterns[0].header, 256, "Brick");
    SetFixedText(doc->m_HatchPatterns[1].header, 256, "Tile");
    EXPECT_EQ(doc->FindHatchPatternByName("TILE"), 1);
    EXPECT_EQ(doc->FindHatchPatternByName("stone"), -1);
    EXPECT_EQ(doc->GetHatchPattern("brick"), &doc->m_HatchPatterns[0]);
    EXPECT_EQ(doc->ResizeHatchPatternTable(1), 0);  // would drop a pattern
    // Growing must carry the patterns over at their old indexes, which the search for "tile" below
    // confirms.
    EXPECT_EQ(doc->ResizeHatchPatternTable(300), 1);
    EXPECT_EQ(doc->HatchPatternCapacity(), 300);
    EXPECT_EQ(doc->FindHatchPatternByName("tile"), 1);
    EXPECT_EQ(doc->FreeHatchPatternTable(), 1);
    EXPECT_EQ(doc->HatchPatternCapacity(), 0);
    EXPECT_EQ(doc->FindHatchPatternByName("tile"), -1);
}

}  // namespace
