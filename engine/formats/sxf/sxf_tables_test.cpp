// The code tables of both directions: a file's tables into the document,
// a drawing's used attributes out as SXF tables, and tables that go out
// and come back into another document.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/document/record_test_support.h"
#include "engine/records/style_tables.h"
#include "engine/formats/sxf/step_doc.h"
#include "platform/text/cp932.h"

namespace {

std::string SxfTabPath(const char* name) { return std::string(QV_SOURCE_DIR) + "/engine/formats/sxf/testdata/" + name; }

// A font list holding "Arial" only (character set 0, pitch 34).
int SxfTabFonts(const char* face, platform::LogFont* out)
{
    if (std::strcmp(face, "Arial") != 0) return 0;
    *out = platform::LogFont{};
    std::strcpy(out->face_name, "Arial");
    out->char_set = 0;
    out->pitch_and_family = 34;
    return 1;
}

struct SxfTabFontHook {
    SxfTabFontHook() : saved(CStepDoc::s_findSystemFont) { CStepDoc::s_findSystemFont = SxfTabFonts; }
    ~SxfTabFontHook() { CStepDoc::s_findSystemFont = saved; }
    int (*saved)(const char*, platform::LogFont*);
};

std::unique_ptr<CStepDoc> SxfTabImport(CTovwinDoc* doc, const std::string& path, int fontReplace)
{
    auto s = CStepDoc::ForDocument(doc, path.c_str());
    s->m_nFontReplace = fontReplace;
    EXPECT_EQ(1, s->AllocImportTables());
    s->InitPredefinedTables();
    s->InitDocumentColorsAndWidths();
    s->PrepareSubstituteFont();
    EXPECT_GE(s->SxfOpen(path.c_str(), 0, 1e-5, 1e-11, 0, 2, 0, nullptr, nullptr, nullptr), 0);
    s->ReadTables();
    s->SxfClose();
    return s;
}

std::vector<uint16_t> SxfTabLengths(const CTovwinDoc& doc, int lt)
{
    std::vector<uint16_t> v;
    for (int k = 0; k < 13; ++k) v.push_back(LoadU16LE(doc.LineTypeEntry(lt) + line_type_entry::kLengths + 2 * k));
    return v;
}

TEST(SxfImportTables, AFilesTablesReachTheDocument)
{
    SxfTabFontHook hook;
    for (const char* file : {"import_tables.sfc", "import_tables_raw.sfc"}) {
        auto doc = engine_test::NewDoc();
        auto s = SxfTabImport(doc.get(), SxfTabPath(file), 2);
        // Layers: names (escaped or raw CP932 alike) and the hidden one.
        EXPECT_EQ(platform::utf8_to_cp932("平面図"), FixedText(doc->LayerEntry(1) + layer_entry::kName, 256)) << file;
        EXPECT_EQ("hidden", FixedText(doc->LayerEntry(2) + layer_entry::kName, 256));
        EXPECT_TRUE(doc->LayerEntry(2)[layer_entry::kFlags] & kLayerHidden);
        EXPECT_FALSE(doc->LayerEntry(1)[layer_entry::kFlags] & kLayerHidden);
        // "dashed spaced" is the document's line type 6 of kind 1.
        EXPECT_EQ(1, LoadU16LE(doc->LineTypeEntry(6) + line_type_entry::kKind));
        EXPECT_EQ((std::vector<uint16_t>{600, 600, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), SxfTabLengths(*doc, 6));
        EXPECT_EQ("dashed spaced", FixedText(doc->LineTypeEntry(6) + line_type_entry::kName, 256));
        // User line types 17 and 18 by their names' kinds.
        EXPECT_EQ(4, LoadU16LE(doc->LineTypeEntry(17) + line_type_entry::kKind));
        EXPECT_EQ((std::vector<uint16_t>{500, 100, 200, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0}), SxfTabLengths(*doc, 17));
        EXPECT_EQ(0, LoadU16LE(doc->LineTypeEntry(18) + line_type_entry::kKind));
        // Colours: "red" names the document's colour 2, the user colour 17.
        EXPECT_EQ("red", FixedText(doc->ColorEntry(2) + color_entry::kName, 32));
        EXPECT_EQ(0xFE0000, LoadI32LE(doc->ColorEntry(17) + color_entry::kDisplay));
        EXPECT_EQ(0xFE0000, LoadI32LE(doc->ColorEntry(17) + color_entry::kOwn));
        EXPECT_EQ(kPaletteFlag | 0x00FFFF, LoadI32LE(doc->ColorEntry(6) + color_entry::kDisplay));
        // Widths 0.004 and 700 mm are codes 11 and 12: 1 and 65535.
        EXPECT_EQ(1, LoadU16LE(doc->WidthEntry(11) + width_entry::kValue));
        EXPECT_EQ(65535, LoadU16LE(doc->WidthEntry(12) + width_entry::kValue));
        EXPECT_EQ(25, LoadU16LE(doc->WidthEntry(3) + width_entry::kValue));
        // Fonts under nFontReplace 2.
        EXPECT_STREQ("Arial", s->m_Fonts[1].name);
        EXPECT_EQ(1, s->m_Fonts[1].found);
        EXPECT_EQ(0, s->m_Fonts[1].charSet);
        EXPECT_EQ(34, s->m_Fonts[1].pitchAndFamily);
        EXPECT_STREQ("NoSuchFace", s->m_Fonts[2].name);
        EXPECT_EQ(1, s->m_Fonts[2].found);
        EXPECT_EQ(128, s->m_Fonts[2].charSet);
        EXPECT_EQ(49, s->m_Fonts[2].pitchAndFamily);
        EXPECT_STREQ("TOV-CAD", s->m_Fonts[3].name);
        EXPECT_EQ(0, s->m_Fonts[3].found);
    }
}

TEST(SxfImportTables, MissingFontsFollowTheReplaceSetting)
{
    SxfTabFontHook hook;
    auto doc = engine_test::NewDoc();
    auto vector = SxfTabImport(doc.get(), SxfTabPath("import_tables.sfc"), 0);
    EXPECT_STREQ("TOV-CAD", vector->m_Fonts[2].name);
    EXPECT_EQ(0, vector->m_Fonts[2].found);
    auto substitute = SxfTabImport(doc.get(), SxfTabPath("import_tables.sfc"), 1);
    EXPECT_EQ(platform::utf8_to_cp932("ＭＳ ゴシック"), substitute->m_Fonts[2].name);
    EXPECT_EQ(1, substitute->m_Fonts[2].found);
    EXPECT_EQ(128, substitute->m_Fonts[2].charSet);
    EXPECT_STREQ("Arial", substitute->m_Fonts[1].name);
}

TEST(SxfImportTables, AttributesGoThroughTheCodeTables)
{
    auto doc = engine_test::NewDoc();
    CStepDoc s;
    s.m_pTargetDoc = s.m_pMainDoc = doc.get();
    ASSERT_EQ(1, s.AllocImportTables());
    s.InitPredefinedTables();
    Cgyz rec = engine_test::Cell(kPrimLine);
    const struct {
        int layer, colour, type, width;
        int wantLayer, wantColour, wantType, wantWidth;
    } cases[] = {
        {3, 0, 0, 2, 3, 1, 1, 2},      // colour code 0 gives colour 1, line type 0 gives 1
        {-1, -1, -1, -1, 0, 1, 1, 1},  // nothing set: the defaults
        {300, 2, 3, 0, 0, 2, 6, 1},    // red is colour 2, "dashed spaced" line type 6
        {256, 4, 9, 16, 256, 1, 5, 16},
        {5, 500, 40, 3, 5, 1, 1, 3},   // codes beyond the tables
    };
    for (const auto& c : cases) {
        s.ApplyAttributes(&rec, c.layer, c.colour, c.type, c.width);
        EXPECT_EQ(c.wantLayer, PrimGetLayer(&rec));
        EXPECT_EQ(c.wantColour, PrimGetColor(&rec));
        EXPECT_EQ(c.wantType, PrimGetLineType(&rec));
        EXPECT_EQ(c.wantWidth, PrimGetLineWidth(&rec));
        EXPECT_EQ(c.wantLayer, doc->m_CurAttr.layer);
        EXPECT_EQ(c.wantColour, doc->m_CurAttr.color);
    }
}

// ---- Export ----

void SxfTabSetRgb(CTovwinDoc& doc, int c, int r, int g, int b)
{
    StoreI32LE(doc.ColorEntry(c) + color_entry::kDisplay, kPaletteFlag | (b << 16) | (g << 8) | r);
}

void SxfTabSetLineType(CTovwinDoc& doc, int lt, int kind, std::vector<uint16_t> lengths, const char* name = "")
{
    uint8_t* e = doc.LineTypeEntry(lt);
    std::memset(e, 0, kLineTypeEntryBytes);
    StoreU16LE(e + line_type_entry::kKind, static_cast<uint16_t>(kind));
    for (std::size_t k = 0; k < lengths.size(); ++k) StoreU16LE(e + line_type_entry::kLengths + 2 * static_cast<int>(k), lengths[k]);
    SetFixedText(e + line_type_entry::kName, 256, name);
}

int SxfTabLine(CTovwinDoc& doc, int layer, int colour, int lt, int width)
{
    Cgyz c = engine_test::Cell(kPrimLine);
    PrimSetLayer(layer, &c);
    PrimSetColor(colour, &c);
    PrimSetLineType(lt, &c);
    PrimSetLineWidth(width, &c);
    return engine_test::Append(doc, {c});
}

// A drawing with the cases of the export tables, written to the path.
std::unique_ptr<CStepDoc> SxfTabExport(CTovwinDoc& doc, const std::string& path)
{
    for (int l : {0, 5, 12, 20, 21, 22}) SxfTabLine(doc, l, 1, 1, 1);
    SetFixedText(doc.LayerEntry(5) + layer_entry::kName, 256, "five");
    SetFixedText(doc.LayerEntry(12) + layer_entry::kName, 256, "");
    SetFixedText(doc.LayerEntry(20) + layer_entry::kName, 256, "Plan");
    SetFixedText(doc.LayerEntry(21) + layer_entry::kName, 256, "plan");
    SetFixedText(doc.LayerEntry(22) + layer_entry::kName, 256, "PLAN");
    doc.LayerEntry(22)[layer_entry::kFlags] |= kLayerHidden;
    // Colours: 1 not quite blue, 2 red, 0 (by layer) and a user colour 40.
    SxfTabSetRgb(doc, 1, 0, 0, 254);
    SxfTabSetRgb(doc, 256, 10, 20, 30);
    SxfTabSetRgb(doc, 40, 1, 2, 3);
    SxfTabLine(doc, 5, 2, 1, 1);
    SxfTabLine(doc, 5, 0, 1, 1);
    SxfTabLine(doc, 5, 40, 1, 1);
    // An RGB-filled circle: nearest to the document's colour 40.
    const int circle = doc.AddCircle(0, 0, 5, 0, 0);
    PrimSetFillColor(doc.Records() + circle, 257, 0x040302);
    PrimSetColor(2, doc.Records() + circle);
    PrimSetLayer(5, doc.Records() + circle);
    PrimSetLineType(1, doc.Records() + circle);
    PrimSetLineWidth(1, doc.Records() + circle);
    StoreU16LE(doc.WidthEntry(1) + width_entry::kValue, 13);
    // Line types.
    SxfTabSetLineType(doc, 2, 1, {600, 150});
    SxfTabSetLineType(doc, 7, 1, {600, 150});
    SxfTabSetLineType(doc, 8, 2, {500, 100, 300});
    SxfTabSetLineType(doc, 9, 1, {400});
    for (int lt : {1, 2, 7, 8, 9}) SxfTabLine(doc, 5, 2, lt, 1);
    // Widths: entries 3 and 9 both 0.25, entry 4 of 0.3.
    StoreU16LE(doc.WidthEntry(3) + width_entry::kValue, 25);
    StoreU16LE(doc.WidthEntry(9) + width_entry::kValue, 25);
    StoreU16LE(doc.WidthEntry(4) + width_entry::kValue, 30);
    for (int w : {3, 9, 4}) SxfTabLine(doc, 5, 2, 1, w);
    // Texts: the stroke font without a name and a named system font.
    Cgyz text[3] = {engine_test::Cell(kPrimText, 3), engine_test::Cell(kCellFirstKind), engine_test::Cell(kCellFirstKind)};
    PrimSetLayer(5, text);
    PrimSetColor(2, text);
    const int stroke = engine_test::Append(doc, {text[0], text[1], text[2]});
    SetCellU8(text, 72, 1);
    const int system = engine_test::Append(doc, {text[0], text[1], text[2]});
    doc.SetRecordLongNameAt(system, "Arial");

    auto s = CStepDoc::ForDocument(&doc, path.c_str());
    EXPECT_EQ(1, s->AllocExportTables());
    s->InitPredefinedColours();
    EXPECT_EQ(1, s->OpenSxfForWrite(path.c_str()));
    s->WriteSxfTables();
    EXPECT_EQ(0x28, PrimGetFillColor(doc.Records() + circle));  // changed before the tables went out
    EXPECT_EQ(1, s->FindTextFontId(doc.Records() + stroke, &doc));
    EXPECT_EQ(2, s->FindTextFontId(doc.Records() + system, &doc));
    return s;
}

TEST(SxfExportTables, UsedAttributesGoOutNamedAndNumbered)
{
    auto doc = engine_test::NewDoc();
    const std::string path = ::testing::TempDir() + "/export_tables.sfc";
    auto s = SxfTabExport(*doc, path);
    // Layers: written 1..256 first, layer 0 last, the first number the default.
    EXPECT_EQ(1, s->m_Layers[5].code);
    EXPECT_STREQ("five", s->m_Layers[5].name);
    EXPECT_STREQ("12", s->m_Layers[12].name);
    EXPECT_STREQ("Plan", s->m_Layers[20].name);
    EXPECT_STREQ("plan(1)", s->m_Layers[21].name);
    EXPECT_STREQ("PLAN(2)", s->m_Layers[22].name);
    EXPECT_EQ(6, s->m_Layers[0].code);
    EXPECT_EQ(1, s->m_Layers[7].code);  // unused: the default
    EXPECT_EQ(1, s->m_nDefaultLayer);
    // Colours: red by name, (0, 0, 254) as a user colour, entry 256 with
    // the document's colour 256, colour 40 as a user colour.
    EXPECT_EQ(2, s->m_Colours[2].engine);
    EXPECT_STREQ("", s->m_Colours[1].name);
    EXPECT_EQ(0xFE0000u, s->m_Colours[1].rgb);
    EXPECT_EQ(0x1E140Au, s->m_Colours[256].rgb);
    EXPECT_GE(s->m_Colours[40].engine, 17);
    // Line types.
    EXPECT_STREQ("continuous", s->m_LineTypes[1].name);
    EXPECT_STREQ("dashed", s->m_LineTypes[2].name);
    EXPECT_EQ(2, s->m_LineTypes[2].engine);
    EXPECT_STREQ("dashed_7", s->m_LineTypes[7].name);
    EXPECT_STREQ("dotted_8", s->m_LineTypes[8].name);
    EXPECT_EQ(2, s->m_LineTypes[8].segments);
    EXPECT_DOUBLE_EQ(8.0, s->m_LineTypes[8].lengths[0]);
    EXPECT_DOUBLE_EQ(1.0, s->m_LineTypes[8].lengths[1]);
    EXPECT_STREQ("continuous", s->m_LineTypes[9].name);
    EXPECT_EQ(s->m_LineTypes[1].engine, s->m_LineTypes[9].engine);
    // Widths: 3 and 9 share one number; 0.3 comes in the second pass.
    EXPECT_EQ(3, s->m_Widths[3].code);
    EXPECT_EQ(3, s->m_Widths[9].code);
    EXPECT_EQ(11, s->m_Widths[4].code);
    EXPECT_DOUBLE_EQ(0.3, s->m_Widths[4].width);
    // Fonts.
    EXPECT_EQ(2, s->m_nFontCount);
    EXPECT_STREQ("TOV-CAD", s->m_Fonts[0].name);
    EXPECT_STREQ("Arial", s->m_Fonts[1].name);
    ASSERT_EQ(1, s->CloseSxf());

    // What the file holds, in the order the tables were written.
    SxfFile r;
    ASSERT_EQ(0, r.OpenRead(path, kSxfFeatureMode, 1e-5, 1e-11, 2));
    std::vector<std::string> layers;
    SxfTableEntry e;
    int end = 0;
    while (r.ReadTable(kSxfLayer, e, end) > 0) {
        layers.push_back(std::string(SxfNameView(e.layer.name)) + (e.layer.lflag ? "" : " hidden"));
        if (end) break;
    }
    EXPECT_EQ((std::vector<std::string>{"five", "12", "Plan", "plan(1)", "PLAN(2) hidden", "0"}), layers);
    std::vector<double> widths;
    while (r.ReadTable(kSxfLineWidth, e, end) > 0) {
        widths.push_back(e.width.width);
        if (end) break;
    }
    EXPECT_EQ((std::vector<double>{0.13, 0.25, 0.3}), widths);
}

// The tables a drawing writes come back into another document with the
// same colours, line-type patterns and widths (numbers may differ).
TEST(SxfExportTables, TablesGoOutAndComeBackInBothForms)
{
    SxfTabFontHook hook;
    for (const char* name : {"both_ways.sfc", "both_ways.p21"}) {
        auto doc = engine_test::NewDoc();
        const std::string path = ::testing::TempDir() + "/" + name;
        auto s = SxfTabExport(*doc, path);
        SxfSheet sheet;
        SetSxfName(sheet.name, "S");
        s->SxfWriteAssemblyName(kSxfSheet, &sheet);
        SxfLine line;
        line.layer = 1, line.color = s->m_Colours[2].engine, line.type = 1, line.line_width = 1, line.end_x = 1;
        s->SxfWriteNextFeature("LINE", &line);
        ASSERT_EQ(1, s->CloseSxf());

        auto back = engine_test::NewDoc();
        auto in = SxfTabImport(back.get(), path, 2);
        // Every written colour: the same RGB under the number it came back with.
        for (int c : {1, 2, 40, 256}) {
            const int code = s->m_Colours[c].engine;
            ASSERT_GE(code, 1) << name << " colour " << c;
            const int engine = in->m_Colours[code].engine;
            ASSERT_GE(engine, 1);
            EXPECT_EQ(LoadI32LE(doc->ColorEntry(c) + color_entry::kDisplay) & 0xFFFFFF,
                      LoadI32LE(back->ColorEntry(engine) + color_entry::kDisplay) & 0xFFFFFF)
                << name << " colour " << c;
        }
        // Line types: the same patterns (the odd one folded into two).
        const struct {
            int lt;
            std::vector<uint16_t> lengths;
        } patterns[] = {{2, {600, 150}}, {7, {600, 150}}, {8, {800, 100}}};
        for (const auto& p : patterns) {
            const int code = s->m_LineTypes[p.lt].engine;
            const int engine = in->m_LineTypes[code].engine;
            std::vector<uint16_t> want = p.lengths;
            want.resize(13, 0);
            EXPECT_EQ(want, SxfTabLengths(*back, engine)) << name << " line type " << p.lt;
        }
        for (int w : {3, 4}) {
            const int code = s->m_Widths[w].code;
            EXPECT_EQ(LoadU16LE(doc->WidthEntry(w) + width_entry::kValue), LoadU16LE(back->WidthEntry(code) + width_entry::kValue))
                << name << " width " << w;
        }
    }
}

}  // namespace
