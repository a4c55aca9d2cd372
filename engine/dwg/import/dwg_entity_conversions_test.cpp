// The conversions of texts, block references, polylines, meshes, solids,
// faces and splines: small DXF files written group by group, imported into
// a fresh document, their records checked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/records/layouts/record_layouts.h"
#include "engine/records/text_record_fields.h"
#include "engine/records/text_record_strings.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/exchange/ocs_matrix.h"
#include "engine/geometry/plane/nurbs_beziers.h"
#include "engine/geometry/plane/spline_points.h"
#include "platform/text/cp932.h"

namespace {

using namespace dwg_import_test;

// Builds a DXF text from group lines, imports it into a fresh document and hands back the whole
// run. Heads and other record pointers point into the run's document, so the caller keeps the
// returned run alive while it reads them. The tests construct their ScopedProfile before calling
// this, so that its options hold during the import.
std::unique_ptr<ImportRun> enc_import(const std::string& entities, const std::string& tables = "",
                                      const std::string& blocks = "")
{
    // In these strings one line is one group: the code, a blank, then the value. Sections go in
    // the order TABLES, BLOCKS, ENTITIES, and an empty argument leaves its section out altogether.
    std::string dxf;
    if (!tables.empty()) dxf += DxfGroupsFromLines("0 SECTION\n2 TABLES\n" + tables + "0 ENDSEC\n");
    if (!blocks.empty()) dxf += DxfGroupsFromLines("0 SECTION\n2 BLOCKS\n" + blocks + "0 ENDSEC\n");
    dxf += DxfGroupsFromLines("0 SECTION\n2 ENTITIES\n" + entities + "0 ENDSEC\n0 EOF\n");
    auto run = std::make_unique<ImportRun>();
    // The document gets its limits and layouts before the reader is bound to it and imports into
    // it.
    run->doc->InitLayoutLimits();
    run->doc->SetUpLayouts();
    run->dwg.Init(0);
    if (!run->dwg.ReadBytes(dxf.data(), dxf.size())) {
        // ADD_FAILURE records the failure without ending the test, so the run still goes back,
        // with nothing imported. The caller's own check of the head count is then what stops it.
        ADD_FAILURE() << run->dwg.reason() << "\n" << dxf;
        return run;
    }
    run->dwg.fileName = "Plan.dxf";
    run->reader.Bind(*run->doc, run->dwg);
    run->result = run->reader.Import();
    EXPECT_EQ(run->result, 1);
    return run;
}

// Bit 4 of a STYLE's group 70 marks vertical text, and that flag is what the tests of this style
// depend on. Height 0 in group 40 leaves the height to the text entity.
const char kTateStyle[] =
    "0 TABLE\n2 STYLE\n70 1\n0 STYLE\n2 TATE\n70 4\n40 0\n41 1\n50 0\n71 0\n42 2.5\n3 txt\n4 \n0 ENDTAB\n";

// The offset is in bytes from the start of the given cell. For later cells of a record the tests
// step the pointer instead, as in enc_f(a + 1, 16).
double enc_f(const Cgyz* rec, int off) { return CellF64(rec, off); }
int enc_code(const Cgyz* rec) { return CellU16(rec, text_record::kGenten); }

// Reads back the raw characters of a text record, control codes included. They start in the fourth
// 64-byte cell, after its first 16 bytes, and run on 48 to a cell: character 50 is byte 18 of cell
// 4. The stored length ends the loop, not a terminator.
std::string enc_text(const Cgyz* rec)
{
    const int n = CellU16(rec, text_record::kLength);
    std::string s;
    for (int k = 0; k < n; ++k) s += static_cast<char>(CellBytes(rec)[(3 + k / 48) * 64 + 16 + k % 48]);
    return s;
}

// ---- Single-line texts ----

TEST(DwgTextEncoder, AnchorAlignmentAndWidths)
{
    ScopedProfile profile("nTextWidth=1\n");
    // Group 72 is the horizontal mode (3 aligned, 5 fit) and 73 the vertical one (3 top). Texts
    // with such a mode have a second point in groups 11 and 21. The last entity has the extrusion
    // direction (0, 0, -1), so its coordinates are in a mirrored system.
    auto run = enc_import(
        "0 TEXT\n8 0\n10 10\n20 20\n30 0\n40 2.5\n1 Left\n"
        "0 TEXT\n8 0\n10 1\n20 2\n30 0\n11 30\n21 40\n31 0\n40 2\n1 Top\n73 3\n"
        "0 TEXT\n8 0\n10 0\n20 0\n30 0\n11 10\n21 0\n31 0\n40 2\n1 ABCD\n72 5\n"
        "0 TEXT\n8 0\n10 0\n20 0\n30 0\n11 10\n21 0\n31 0\n40 2\n1 ABCD\n72 3\n"
        "0 TEXT\n8 0\n10 0\n20 0\n30 0\n40 3\n41 1\n1 W\n"
        "0 TEXT\n8 0\n10 5\n20 0\n30 0\n40 3\n50 30\n210 0\n220 0\n230 -1\n1 Z\n");
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 6u);
    EXPECT_EQ(CellU8(heads[0], kCellType), kPrimText);
    EXPECT_DOUBLE_EQ(enc_f(heads[0], 16), 10);
    EXPECT_DOUBLE_EQ(enc_f(heads[0], 24), 20);
    EXPECT_EQ(enc_code(heads[0]), 0);
    EXPECT_EQ(enc_text(heads[0]), "Left");
    // Left with vertical mode top: at the alignment point, code 8.
    EXPECT_DOUBLE_EQ(enc_f(heads[1], 16), 30);
    EXPECT_DOUBLE_EQ(enc_f(heads[1], 24), 40);
    EXPECT_EQ(enc_code(heads[1]), 8);
    // Fit keeps its computed width; aligned is divided by the factor.
    EXPECT_DOUBLE_EQ(enc_f(heads[2], text_record::kWidth), 2.5);
    // The two points lie 10 apart and ABCD has 4 characters, which gives 2.5 a character in both
    // modes. Here that is divided by 0.85, so the same points give different widths for fit and
    // aligned.
    EXPECT_DOUBLE_EQ(enc_f(heads[3], text_record::kWidth), 2.5 / 0.85);
    // With no second point the width comes from the height: 3 times the width factor 1, divided by
    // 0.85.
    EXPECT_DOUBLE_EQ(enc_f(heads[4], text_record::kWidth), 3 / 0.85);
    EXPECT_DOUBLE_EQ(enc_f(heads[4], text_record::kHeight), 3);
    // Under -Z: 180 - 30, baseline becomes top; x mirrored.
    EXPECT_DOUBLE_EQ(enc_f(heads[5], text_record::kAngle), 150);
    EXPECT_EQ(enc_code(heads[5]), 8);
    // By DXF's arbitrary axis rule the x axis for the normal (0, 0, -1) is (-1, 0, 0), while y
    // keeps its direction. The file's x of 5 therefore lies at -5 in the world.
    EXPECT_DOUBLE_EQ(enc_f(heads[5], 16), -5);
}

// Five texts and definitions go in and three records come out. The order of the entities matters,
// since the checks find their records by position in the list of heads.
TEST(DwgTextEncoder, VerticalStyleInvisibleAttributesAndCells)
{
    ScopedProfile profile;
    // A length that needs more than two cells of characters, to check the growth of the record.
    std::string hundred(100, 'x');
    auto run = enc_import(
        "0 TEXT\n8 0\n10 0\n20 0\n30 0\n40 2\n7 TATE\n1 Tate\n"
        "0 ATTDEF\n8 0\n10 0\n20 0\n30 0\n40 2\n1 v\n3 p\n2 HIDDEN\n70 1\n"
        "0 ATTDEF\n8 0\n10 0\n20 0\n30 0\n40 2\n1 v\n3 p\n2 SHOWN\n70 0\n"
        "0 TEXT\n8 0\n10 0\n20 0\n30 0\n40 2\n1 " + hundred + "\n"
        "0 TEXT\n8 0\n10 0\n20 0\n30 0\n40 2\n1 %%o\n",
        kTateStyle,
        "0 BLOCK\n8 0\n2 B\n70 2\n10 0\n20 0\n30 0\n3 B\n"
        "0 ATTDEF\n8 0\n10 0\n20 0\n30 0\n40 2\n1 v\n3 p\n2 INBLOCK\n70 0\n"
        "0 LINE\n8 0\n10 0\n20 0\n30 0\n11 1\n21 0\n31 0\n0 ENDBLK\n8 0\n");
    const auto heads = Heads(*run->doc);
    // The invisible definition and the empty text make nothing.
    ASSERT_EQ(heads.size(), 3u);
    // The file gives no rotation, so the 270 comes from the vertical style alone.
    EXPECT_DOUBLE_EQ(enc_f(heads[0], text_record::kAngle), 270);
    EXPECT_EQ(CellU8(heads[0], text_record::kTateFlag), 1);
    EXPECT_EQ(enc_code(heads[0]), 4);
    // An attribute definition outside a block shows its tag, group 2, not its default value "v" or
    // its prompt "p".
    EXPECT_EQ(enc_text(heads[1]), "SHOWN");
    // Three cells come before the characters, and 100 characters at 48 a cell need three more: 3 +
    // 3 = 6.
    EXPECT_EQ(PrimCellCount(heads[2]), 6);
    // The definition inside the block makes nothing there.
    CTovwinDoc& doc = *run->doc;
    BlockDefinition* found = doc.GetBlockDefinition("B");
    ASSERT_TRUE(found);
    BlockDefinition& def = *found;
    // One cell is the line alone. An attribute definition that left a record here would raise the
    // count and come first.
    ASSERT_EQ(def.Used(), 1);
    EXPECT_EQ(CellU8(def.Records(), kCellType), kPrimLine);
}

// A TrueType style names its typeface ("MS Gothic"), which the font
// widths hold twice: as the upright face and as its vertical "@" face.  An
// upright style keeps the upright face; only a vertical one takes "@".
TEST(DwgTextEncoder, TrueTypeStyleKeepsItsUprightFace)
{
    ScopedProfile profile;
    // Both styles name the same font file and the same typeface in their extended data. They
    // differ in bit 4 of group 70, so any difference between the two records comes from that flag.
    const std::string styles =
        "0 TABLE\n2 STYLE\n70 2\n"
        "0 STYLE\n2 Gothic\n70 0\n40 0\n41 1\n50 0\n71 0\n42 2.5\n3 MS Gothic.ttf\n4 \n"
        "1001 ACAD\n1000 MS Gothic\n1071 34\n"
        "0 STYLE\n2 TateGothic\n70 4\n40 0\n41 1\n50 0\n71 0\n42 2.5\n3 MS Gothic.ttf\n4 \n"
        "1001 ACAD\n1000 MS Gothic\n1071 34\n0 ENDTAB\n";
    auto run = enc_import("0 TEXT\n8 0\n10 0\n20 0\n30 0\n40 2\n7 Gothic\n1 Yoko\n"
                          "0 TEXT\n8 0\n10 0\n20 0\n30 0\n40 2\n7 TateGothic\n1 Tate\n",
                          styles);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 2u);
    auto face = [](const Cgyz* rec) {
        const char* f = reinterpret_cast<const char*>(CellBytes(rec) + text_record::kFontName);
        // The field may fill its 32 bytes without a terminator, hence strnlen. The name is stored
        // in code page 932 and is turned into UTF-8 to compare with the literals below.
        return platform::cp932_to_utf8(std::string(f, strnlen(f, 32)));
    };
    // The style says "MS Gothic", but the record holds the face under its Japanese name, in
    // full-width letters.
    EXPECT_EQ(face(heads[0]), "ＭＳ ゴシック");
    EXPECT_EQ(CellU8(heads[0], text_record::kTateFlag), 0);
    EXPECT_EQ(face(heads[1]), "@ＭＳ ゴシック");
    EXPECT_EQ(CellU8(heads[1], text_record::kTateFlag), 1);
}

// A text too long to import is dropped and noted, and the reader goes on with the next entity. The
// LINE after the text shows that the import did not stop there.
TEST(DwgTextEncoder, TextOfAMegabyteCostsItsEntityOnly)
{
    ScopedProfile profile;
    std::string groups = "0 MTEXT\n8 0\n10 0\n20 0\n30 0\n40 2\n";
    // A megabyte in 250-byte pieces.
    const std::string piece(250, 'a');
    // MTEXT carries a long text in group 3 pieces with the last piece in group 1. 4200 pieces of
    // 250 bytes make 1,050,000 bytes, just above 1,048,576.
    for (int i = 0; i < 4200; ++i) groups += "3 " + piece + "\n";
    groups += "1 end\n0 LINE\n8 0\n10 0\n20 0\n30 0\n11 1\n21 1\n31 0\n";
    auto run = enc_import(groups);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(CellU8(heads[0], kCellType), kPrimLine);
    // Counted once, though model space is also made into a definition.
    EXPECT_EQ(run->reader.DroppedNote(), "読めなかった図形: MTEXT 1 個");
}

// ---- Multi-line texts ----

TEST(DwgMTextEncoder, PlainAndFramedForms)
{
    // One MTEXT with the options it is imported under, and the position, code, angle and frame
    // flag its record should have.
    struct Case {
        const char* options;
        const char* mtext;
        double x;
        int code;
        double angle;
        bool framed;
    };
    // Group 71 is the attachment point and 41 the frame width. A framed text is placed by its
    // frame's left edge: top centre (2) at x 100 with width 30 gives 100 - 15 = 85, top right (3)
    // and bottom right (9) give 100 - 30 = 70. Width 0 leaves nothing to frame, so the third case
    // stays plain at its insertion point even with the option set. The first case takes its 90
    // degrees from the direction vector (0, 1).
    const Case cases[] = {
        {"", "10 10\n20 20\n30 0\n40 2\n41 30\n71 1\n11 0\n21 1\n31 0\n1 Hello\n", 10, 8, 90, false},
        {"m_nMTextText=1\n", "10 100\n20 50\n30 0\n40 2\n41 30\n71 2\n1 Hello\n", 85, 0, 0, true},
        {"m_nMTextText=1\n", "10 100\n20 50\n30 0\n40 2\n41 0\n71 2\n1 Hello\n", 100, 9, 0, false},
        {"m_nMTextText=2\n", "10 100\n20 50\n30 0\n40 2\n41 30\n71 3\n1 Hello\n", 70, 0, 0, true},
        {"m_nMTextText=1\n", "10 100\n20 50\n30 0\n40 2\n41 30\n71 9\n1 Hello\n", 70, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Constructed inside the loop, so that the options of one case are gone before the next
        // one is imported.
        ScopedProfile profile(c.options);
        auto run = enc_import(std::string("0 MTEXT\n8 0\n") + c.mtext);
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), 1u) << c.mtext;
        const Cgyz* t = heads[0];
        EXPECT_DOUBLE_EQ(enc_f(t, 16), c.x) << c.mtext;
        EXPECT_EQ(enc_code(t), c.code) << c.mtext;
        // The angle may be computed from a direction vector, so it is compared with a tolerance
        // and not exactly.
        EXPECT_NEAR(enc_f(t, text_record::kAngle), c.angle, 1e-9) << c.mtext;
        EXPECT_EQ(CellU8(t, text_record::kRectFlag), c.framed ? 1 : 0) << c.mtext;
        if (c.framed) {
            EXPECT_DOUBLE_EQ(enc_f(t, text_record::kFrameWidth), 30) << c.mtext;
        }
    }
}

TEST(DwgMTextEncoder, InsideABlockModeTwoIsPlain)
{
    ScopedProfile profile("m_nMTextText=2\n");
    // The text is top centre with width 30, which in a frame would start at x 85. The expected x
    // of 100 and code 9 are those of the plain form, though mode 2 frames a text that stands in
    // the entities section.
    auto run = enc_import("0 INSERT\n8 0\n2 B\n10 0\n20 0\n30 0\n", "",
                          "0 BLOCK\n8 0\n2 B\n70 0\n10 0\n20 0\n30 0\n3 B\n"
                          "0 MTEXT\n8 0\n10 100\n20 50\n30 0\n40 2\n41 30\n71 2\n1 In\n0 ENDBLK\n8 0\n");
    CTovwinDoc& doc = *run->doc;
    BlockDefinition* found = doc.GetBlockDefinition("B");
    ASSERT_TRUE(found);
    BlockDefinition& def = *found;
    // Three cells come before a text's characters and at least one holds them, so a shorter
    // definition could not contain the record read below.
    ASSERT_GE(def.Used(), 4);
    const Cgyz* t = def.Records();
    EXPECT_EQ(CellU8(t, kCellType), kPrimText);
    EXPECT_DOUBLE_EQ(enc_f(t, 16), 100);
    EXPECT_EQ(enc_code(t), 9);
}

TEST(DwgMTextEncoder, LineSpacingVerticalFaceAndEmptyText)
{
    ScopedProfile profile;
    // The first factor, 0.2, lies below the 0.25 that DXF allows in group 44 and counts as 1:
    // lines are then 5/3 of the height 3 apart, which is 5, and less the height that leaves a
    // spacing of 2.
    auto run = enc_import("0 MTEXT\n8 0\n10 0\n20 0\n30 0\n40 3\n44 0.2\n1 a\\Pb\n"
                          "0 MTEXT\n8 0\n10 0\n20 0\n30 0\n40 3\n44 2\n1 {\\H2x;big}\n"
                          "0 MTEXT\n8 0\n10 0\n20 0\n30 0\n40 3\n1 {\\f@MS Gothic|b0;tate}\n"
                          "0 MTEXT\n8 0\n10 0\n20 0\n30 0\n40 3\n1 {\\A1;}\n");
    const auto heads = Heads(*run->doc);
    // Four texts go in. The last holds nothing but an alignment code, so no visible character is
    // left and it makes no record.
    ASSERT_EQ(heads.size(), 3u);
    // Long texts of the contents' codes: a paragraph a line break, a height
    // change with the width that keeps its width factor.
    EXPECT_NEAR(enc_f(heads[0], text_record::kLineSpacing), 5.0 / 3 * 3 - 3, 1e-12);
    EXPECT_EQ(enc_text(heads[0]), "a\\Nb");
    EXPECT_EQ(CellU8(heads[0], text_record::kTextId), 1);
    // The raw characters keep the line break as the code \N. The display string has a carriage
    // return in its place, so the two forms are checked separately.
    std::string shown;
    GetTextRecordDisplayString(heads[0], shown, nullptr);
    EXPECT_EQ(shown, "a\rb");
    EXPECT_NEAR(enc_f(heads[1], text_record::kLineSpacing), 10.0 / 3 * 3 - 3, 1e-12);
    char big[64];
    // The expected \W value is twice the record's own width, to go with the doubled height. It is
    // printed with ten significant digits, and the comparison is of characters, so a change in the
    // importer's number format fails here too.
    std::snprintf(big, sizeof big, "{\\H2x;\\W%.10g;big}", 2 * enc_f(heads[1], text_record::kWidth));
    EXPECT_EQ(enc_text(heads[1]), big);
    // The "@" before the face name in the \f code is enough to make the text vertical; no style is
    // involved.
    EXPECT_EQ(CellU8(heads[2], text_record::kTateFlag), 1);
}

// ---- Block references ----

const char kBlockB[] = "0 BLOCK\n8 0\n2 B\n70 0\n10 0\n20 0\n30 0\n3 B\n"
                       "0 LINE\n8 0\n62 0\n10 0\n20 0\n30 0\n11 1\n21 0\n31 0\n0 ENDBLK\n8 0\n";

// Checks how many cells a reference takes and where its values lie. The cell after the head holds
// the position at 16 and 24, the x and y scales at 40 and 48 and the rotation at 56.
TEST(DwgBlockReferenceEncoder, CellsScalesAndMirror)
{
    ScopedProfile profile;
    auto run = enc_import("0 INSERT\n8 0\n2 B\n10 5\n20 6\n30 0\n41 2\n42 2\n43 1\n50 90\n"
                          "0 INSERT\n8 0\n2 B\n10 5\n20 6\n30 0\n41 2\n42 2\n43 3\n50 90\n"
                          "0 INSERT\n8 0\n2 B\n10 5\n20 6\n30 0\n50 30\n210 0\n220 0\n230 -1\n",
                          "", kBlockB);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 3u);
    const Cgyz* a = heads[0];
    EXPECT_EQ(CellU8(a, kCellType), kPrimBlock);
    EXPECT_EQ(PrimCellCount(a), 2);
    EXPECT_DOUBLE_EQ(enc_f(a + 1, 16), 5);
    EXPECT_DOUBLE_EQ(enc_f(a + 1, 24), 6);
    EXPECT_DOUBLE_EQ(enc_f(a + 1, 40), 2);
    EXPECT_DOUBLE_EQ(enc_f(a + 1, 48), 2);
    EXPECT_DOUBLE_EQ(enc_f(a + 1, 56), 90);
    char name[300];
    EXPECT_STREQ(run->doc->GetRecordLongName(a, name), "B");
    // The z scale of 3 differs from the 2 of x and y and gets a third cell, at offset 32. The
    // first reference, with z scale 1, does without that cell.
    EXPECT_EQ(PrimCellCount(heads[1]), 3);
    EXPECT_DOUBLE_EQ(enc_f(heads[1] + 2, 32), 3);
    // A block turned by 30 degrees and then mirrored in x equals one flipped in y and then turned
    // by 180 - 30 = 150. That is why the mirror appears as a y scale of -1 together with a changed
    // angle.
    const Cgyz* m = heads[2];
    EXPECT_DOUBLE_EQ(enc_f(m + 1, 48), -1);
    EXPECT_DOUBLE_EQ(enc_f(m + 1, 56), 150);
    EXPECT_DOUBLE_EQ(enc_f(m + 1, 16), -5);
}

TEST(DwgBlockReferenceEncoder, MInsertCopiesInRowOrder)
{
    ScopedProfile profile;
    // Groups 70 and 71 are the numbers of columns and rows, 44 and 45 the distances between them.
    // Here that is 3 columns 10 apart and 2 rows 5 apart.
    auto run = enc_import("0 INSERT\n8 0\n2 B\n10 0\n20 0\n30 0\n70 3\n71 2\n44 10\n45 5\n", "", kBlockB);
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 6u);
    // The column runs fastest: copy 4 is row 1, column 1, at (10, 5).
    const double expected[6][2] = {{0, 0}, {10, 0}, {20, 0}, {0, 5}, {10, 5}, {20, 5}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(CellU8(heads[static_cast<size_t>(i)], kCellType), kPrimBlock);
        EXPECT_NEAR(enc_f(heads[static_cast<size_t>(i)] + 1, 16), expected[i][0], 1e-12) << i;
        EXPECT_NEAR(enc_f(heads[static_cast<size_t>(i)] + 1, 24), expected[i][1], 1e-12) << i;
    }
}

// An array within the budget of expansions is made whole; one beyond it
// stays its one reference at the base point, noted on the document.
TEST(DwgBlockReferenceEncoder, LargeArraysGrowOrStayOneReference)
{
    ScopedProfile profile;
    // The first array has 200 x 200 = 40,000 copies, the second 32767 x 32767 = 1,073,676,289. The
    // LINE at the end shows that the import goes on after the array that was cut.
    auto run = enc_import("0 INSERT\n8 0\n2 B\n10 0\n20 0\n30 0\n70 200\n71 200\n44 1\n45 1\n"
                          "0 INSERT\n8 0\n2 B\n10 0\n20 0\n30 0\n70 32767\n71 32767\n44 1\n45 1\n"
                          "0 LINE\n8 0\n10 0\n20 0\n30 0\n11 1\n21 1\n31 0\n",
                          "", kBlockB);
    const auto heads = Heads(*run->doc);
    // 40,000 copies, one reference for the second array, and the line.
    ASSERT_EQ(heads.size(), 40002u);
    // The last copy is row 199, column 199, and with spacing 1 both coordinates are 199.
    EXPECT_NEAR(enc_f(heads[39999] + 1, 16), 199, 1e-9);
    EXPECT_NEAR(enc_f(heads[39999] + 1, 24), 199, 1e-9);
    EXPECT_EQ(CellU8(heads[40000], kCellType), kPrimBlock);
    EXPECT_NEAR(enc_f(heads[40000] + 1, 16), 0, 1e-9);
    EXPECT_EQ(CellU8(heads[40001], kCellType), kPrimLine);
    // The cut is reported by this flag on the document. The reference itself was kept, so INSERT
    // must not appear in the note of dropped entities.
    EXPECT_EQ(run->doc->m_bLastExpansionCut, 1);
    EXPECT_EQ(run->reader.DroppedNote().find("INSERT"), std::string::npos) << run->reader.DroppedNote();
}

// Imports the same reference under the three values of nBlockExplode. Mode 0 keeps a reference,
// mode 1 makes a package of the block's contents, and mode 2 leaves the contents as loose records.
// The visible attribute becomes a text of its own each time.
TEST(DwgBlockReferenceEncoder, ExplodeModesAndAttributes)
{
    // Group 66 says that ATTRIB entities follow, up to the SEQEND. Bit 1 of an attribute's group
    // 70 makes it invisible, so "Hidden" leaves no record and two heads remain.
    const std::string entities =
        "0 INSERT\n8 Walls\n62 3\n66 1\n2 B\n10 10\n20 0\n30 0\n"
        "0 ATTRIB\n8 0\n10 10\n20 1\n30 0\n40 1\n1 Shown\n2 T1\n70 0\n"
        "0 ATTRIB\n8 0\n10 10\n20 2\n30 0\n40 1\n1 Hidden\n2 T2\n70 1\n"
        "0 SEQEND\n8 0\n";
    const std::string tables = "0 TABLE\n2 LAYER\n70 2\n0 LAYER\n2 0\n70 0\n62 7\n6 CONTINUOUS\n0 LAYER\n2 Walls\n70 0\n62 3\n6 CONTINUOUS\n0 ENDTAB\n";
    for (int mode = 0; mode <= 2; ++mode) {
        ScopedProfile profile("nBlockExplode=" + std::to_string(mode) + "\n");
        auto run = enc_import(entities, tables, kBlockB);
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), 2u) << mode;
        const Cgyz* first = heads[0];
        if (mode == 0) {
            EXPECT_EQ(CellU8(first, kCellType), kPrimBlock);
        } else if (mode == 1) {
            ASSERT_EQ(CellU8(first, kCellType), kPrimPackage);
            EXPECT_EQ(CellU8(first, 16), 0);
            // The line by block takes the reference's colour.
            EXPECT_EQ(CellU8(first + 1, kCellType), kPrimLine);
            EXPECT_EQ(CellU8(first + 1, kCellColor), CellU8(first, kCellColor));
            // The block's line starts at x 0 and the block's base point is 0, so with the
            // insertion at x 10 it starts at 10. In mode 2 the same line is checked by its end, 1
            // + 10 = 11.
            EXPECT_DOUBLE_EQ(enc_f(first + 1, 16), 10);
        } else {
            ASSERT_EQ(CellU8(first, kCellType), kPrimLine);
            EXPECT_DOUBLE_EQ(enc_f(first, 32), 11);
        }
        const Cgyz* text = heads[1];
        ASSERT_EQ(CellU8(text, kCellType), kPrimText) << mode;
        EXPECT_EQ(enc_text(text), "Shown");
        // The low nine bits of the layer word are the layer's index. The mask drops the other bits
        // before the comparison.
        EXPECT_EQ(CellU16(text, kCellLayerWord) & 0x1FF, CellU16(first, kCellLayerWord) & 0x1FF);
        // The reference's layer, or with mode 2 the first record's of its contents.
        EXPECT_EQ(LayerName(*run->doc, CellU16(text, kCellLayerWord) & 0x1FF), mode == 2 ? "0" : "Walls");
    }
}

// OUTER holds a reference to B and a line of its own. Together with the loose line before the
// insertion, three lines must come out in either mode, so nothing nested may be lost or doubled.
TEST(DwgBlockReferenceEncoder, NestedPackagesGoInModeTwoAndStayInModeOne)
{
    const std::string blocks = std::string(kBlockB) +
                               "0 BLOCK\n8 0\n2 OUTER\n70 0\n10 0\n20 0\n30 0\n3 OUTER\n"
                               "0 INSERT\n8 0\n2 B\n10 100\n20 0\n30 0\n"
                               "0 LINE\n8 0\n10 0\n20 5\n30 0\n11 1\n21 5\n31 0\n0 ENDBLK\n8 0\n";
    const std::string entities = "0 LINE\n8 0\n10 0\n20 -5\n30 0\n11 1\n21 -5\n31 0\n"
                                 "0 INSERT\n8 0\n2 OUTER\n10 0\n20 0\n30 0\n";
    for (int mode = 1; mode <= 2; ++mode) {
        ScopedProfile profile("nBlockExplode=" + std::to_string(mode) + "\n");
        auto run = enc_import(entities, "", blocks);
        const CTovwinDoc& doc = *run->doc;
        int packages = 0, lines = 0;
        int lineGroup = -1;
        const Cgyz* a = doc.Records();
        // Walks cell by cell and not head by head, because lines inside a package are not heads.
        // The end record or the count of used cells stops it.
        for (int i = 0; i < doc.m_nUsedCells && CellU8(a + i, kCellType) != kPrimEnd; ++i) {
            const int t = CellU8(a + i, kCellType);
            if (t == kPrimPackage) ++packages;
            if (t == kPrimLine) {
                ++lines;
                // Cell 0 is the loose line, whose group the others are compared with, so it is
                // left out here. After the loop this holds the group of the last line found.
                if (i > 0) lineGroup = CellU16(a + i, kCellGroup);
            }
        }
        EXPECT_EQ(lines, 3) << mode;
        if (mode == 1) {
            EXPECT_GE(packages, 1);
        } else {
            EXPECT_EQ(packages, 0);
            // The contents stand under a group of their own.
            EXPECT_NE(lineGroup, CellU16(a, kCellGroup));
        }
    }
}

// ---- Polylines ----

TEST(DwgPolylineEncoder, LightweightSegmentsBulgesAndWidth)
{
    ScopedProfile profile("bUsePolylineWidth=1\n");
    // In order: a closed square, a closed shape whose last vertex repeats the first, bulges of 1
    // and -1, a single vertex, and a constant width in group 43. Bit 1 of group 70 closes a
    // polyline.
    auto run = enc_import(
        "0 LWPOLYLINE\n8 0\n90 4\n70 1\n10 0\n20 0\n10 10\n20 0\n10 10\n20 10\n10 0\n20 10\n"
        "0 LWPOLYLINE\n8 0\n90 4\n70 1\n10 0\n20 0\n10 10\n20 0\n10 10\n20 10\n10 0\n20 0\n"
        "0 LWPOLYLINE\n8 0\n90 2\n70 0\n10 0\n20 0\n42 1\n10 2\n20 0\n"
        "0 LWPOLYLINE\n8 0\n90 2\n70 0\n10 0\n20 0\n42 -1\n10 2\n20 0\n"
        "0 LWPOLYLINE\n8 0\n90 1\n70 0\n10 3\n20 3\n"
        "0 LWPOLYLINE\n8 0\n90 2\n70 0\n43 0.5\n10 0\n20 0\n10 5\n20 0\n");
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 6u);
    EXPECT_EQ(PrimCellCount(heads[0]), 5);
    EXPECT_EQ(CellU8(heads[0], 17), 1);
    // The last vertex lies on the first, so the closing edge would have no length and is left out:
    // a head and three segments.
    EXPECT_EQ(PrimCellCount(heads[1]), 4);
    // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. From (0, 0)
    // to (2, 0) that gives the centre (1, 0), at offsets 16 and 24, and the radius 1, at 80.
    const Cgyz* arc = heads[2] + 1;
    ASSERT_EQ(CellU8(arc, kCellType), kPrimArc);
    EXPECT_NEAR(enc_f(arc, 16), 1, 1e-12);
    EXPECT_NEAR(enc_f(arc, 24), 0, 1e-12);
    EXPECT_NEAR(enc_f(arc, 80), 1, 1e-12);
    EXPECT_EQ(CellU8(arc, kCellFlag), kFlagChild);
    const Cgyz* back = heads[3] + 1;
    EXPECT_NEAR(enc_f(back, 80), 1, 1e-12);
    // The radius stays positive for a negative bulge. The opposite direction of travel is kept in
    // flag bit 16.
    EXPECT_EQ(CellU8(back, kCellFlag), kFlagChild | 16);
    // One vertex has no segment, yet a lightweight polyline keeps its head, while a POLYLINE with
    // a single vertex makes no record at all.
    EXPECT_EQ(PrimCellCount(heads[4]), 1);
    // The expected weight is asked of the reader, so the test does not depend on the table of
    // weights. Head and segment must both carry it.
    const int w = run->reader.MatchLineWeight(0.5);
    EXPECT_EQ(CellU8(heads[5], kCellWidth), w);
    EXPECT_EQ(CellU8(heads[5] + 1, kCellWidth), w);
}

// The vertices of a lightweight polyline are 2D points in the plane of its extrusion direction, at
// the elevation in group 38. The records must hold world coordinates, so the three corners are
// converted here for comparison.
TEST(DwgPolylineEncoder, TiltedPolylineLiesInItsPlane)
{
    ScopedProfile profile;
    auto run = enc_import("0 LWPOLYLINE\n8 0\n90 3\n70 0\n38 2\n10 0\n20 0\n10 4\n20 0\n10 4\n20 3\n"
                          "210 0.6\n220 0\n230 0.8\n");
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 1u);
    const Cgyz* p = heads[0];
    const OdGeVector3d n{0.6, 0, 0.8};
    // For this normal the arbitrary axis rule gives the plane's x axis as (0, 1, 0) and its y axis
    // as (-0.8, 0, 0.6). Corner (4, 3, 2) then comes to (-1.2, 4, 3.4).
    const OdGePoint3d corners[3] = {kitOcsToWorld(n, {0, 0, 2}), kitOcsToWorld(n, {4, 0, 2}),
                                    kitOcsToWorld(n, {4, 3, 2})};
    std::vector<const Cgyz*> lines;
    // Picks out the 3D lines by type, so the check does not depend on which other cells the record
    // has. Three open vertices make two lines.
    for (int k = 0; k < PrimCellCount(p); ++k)
        if (CellU8(p + k, kCellType) == kPrimLine3D) lines.push_back(p + k);
    ASSERT_EQ(lines.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(enc_f(lines[static_cast<size_t>(k)], 16), corners[k].x, 1e-12);
        EXPECT_NEAR(enc_f(lines[static_cast<size_t>(k)], 24), corners[k].y, 1e-12);
        EXPECT_NEAR(enc_f(lines[static_cast<size_t>(k)], 32), corners[k].z, 1e-12);
        EXPECT_NEAR(enc_f(lines[static_cast<size_t>(k)], 40), corners[k + 1].x, 1e-12);
        EXPECT_NEAR(enc_f(lines[static_cast<size_t>(k)], 56), corners[k + 1].z, 1e-12);
    }
}

TEST(DwgPolylineEncoder, TwoDimensionalAndSplinePolylines)
{
    // The first polyline has one vertex and makes nothing. The second is a splined one: its
    // vertices with flag 16 are the control frame and those with flag 8 are points on the curve.
    // The importer takes one set or the other.
    const std::string entities =
        "0 POLYLINE\n8 0\n66 1\n10 0\n20 0\n30 0\n70 0\n0 VERTEX\n8 0\n10 1\n20 1\n30 0\n0 SEQEND\n8 0\n"
        "0 POLYLINE\n8 0\n66 1\n10 0\n20 0\n30 0\n70 4\n75 6\n"
        "0 VERTEX\n8 0\n10 0\n20 0\n30 0\n70 16\n0 VERTEX\n8 0\n10 5\n20 5\n30 0\n70 16\n"
        "0 VERTEX\n8 0\n10 10\n20 0\n30 0\n70 16\n"
        "0 VERTEX\n8 0\n10 1\n20 1\n30 0\n70 8\n0 VERTEX\n8 0\n10 9\n20 1\n30 0\n70 8\n0 SEQEND\n8 0\n";
    {
        ScopedProfile profile;
        auto run = enc_import(entities);
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), 1u);
        EXPECT_EQ(CellU8(heads[0], kCellType), kPrimPolyline);
        EXPECT_EQ(CellU8(heads[0], 16), 3);
        ASSERT_EQ(PrimCellCount(heads[0]), 3);
        // The control frame (0, 0), (5, 5), (10, 0) makes two segments, and the second runs from x
        // 5 to x 10.
        EXPECT_DOUBLE_EQ(enc_f(heads[0] + 2, 16), 5);
        EXPECT_DOUBLE_EQ(enc_f(heads[0] + 2, 32), 10);
    }
    {
        // With this option off the curve's own points are taken instead. The two of them, at x 1
        // and x 9, make a single line, which stands alone with no polyline head and no child flag.
        ScopedProfile profile("bPlinePline=0\n");
        auto run = enc_import(entities);
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), 1u);
        EXPECT_EQ(CellU8(heads[0], kCellType), kPrimLine);
        EXPECT_EQ(CellU8(heads[0], kCellFlag), 0);
        EXPECT_DOUBLE_EQ(enc_f(heads[0], 16), 1);
        EXPECT_DOUBLE_EQ(enc_f(heads[0], 32), 9);
    }
}

TEST(DwgPolylineEncoder, ThreeDimensionalPolylines)
{
    // Flag 9 is a 3D polyline (8) that is closed (1). The second one ends on its first vertex
    // again, and the third has a single vertex and makes nothing.
    const std::string closed =
        "0 POLYLINE\n8 0\n66 1\n10 0\n20 0\n30 0\n70 9\n"
        "0 VERTEX\n8 0\n10 0\n20 0\n30 0\n70 32\n0 VERTEX\n8 0\n10 1\n20 0\n30 5\n70 32\n"
        "0 VERTEX\n8 0\n10 1\n20 1\n30 5\n70 32\n0 SEQEND\n8 0\n"
        "0 POLYLINE\n8 0\n66 1\n10 0\n20 0\n30 0\n70 9\n"
        "0 VERTEX\n8 0\n10 0\n20 0\n30 0\n70 32\n0 VERTEX\n8 0\n10 1\n20 0\n30 5\n70 32\n"
        "0 VERTEX\n8 0\n10 0\n20 0\n30 0\n70 32\n0 SEQEND\n8 0\n"
        "0 POLYLINE\n8 0\n66 1\n10 0\n20 0\n30 0\n70 8\n0 VERTEX\n8 0\n10 4\n20 4\n30 4\n70 32\n0 SEQEND\n8 0\n";
    {
        ScopedProfile profile("b3DLine2D=1\n");
        auto run = enc_import(closed);
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), 2u);
        EXPECT_EQ(CellU8(heads[0], kCellType), kPrimPolyline);
        EXPECT_EQ(CellU8(heads[0], 17), 1);
        EXPECT_EQ(PrimCellCount(heads[0]), 4);
        EXPECT_EQ(CellU8(heads[0] + 3, kCellType), kPrimLine);
        // The third segment is the closing one, from (1, 1) back to (0, 0). It is not in the file
        // and comes from the closed flag.
        EXPECT_DOUBLE_EQ(enc_f(heads[0] + 3, 16), 1);
        EXPECT_DOUBLE_EQ(enc_f(heads[0] + 3, 32), 0);
        // The repeated corner would give a closing edge of no length, so two segments and the head
        // remain.
        EXPECT_EQ(PrimCellCount(heads[1]), 3);
    }
    {
        // By default 3D polylines keep their heights.
        ScopedProfile profile;
        auto run = enc_import(closed);
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), 2u);
        EXPECT_EQ(CellU8(heads[0], kCellType), kPrimPolyline3D);
        EXPECT_EQ(CellU8(heads[0] + 1, kCellType), kPrimLine3D);
        // Offset 56 is the z of the segment's end, here the second vertex's height 5.
        EXPECT_DOUBLE_EQ(enc_f(heads[0] + 1, 56), 5);
    }
}

// ---- Meshes ----

std::string enc_mesh(int m, int n, int flags)
{
    // Flag 16 makes the POLYLINE a polygon mesh of m rows and n columns. Adding 1 closes it in the
    // direction of the rows and 32 in that of the columns.
    std::string s = "0 POLYLINE\n8 0\n66 1\n10 0\n20 0\n30 0\n70 " + std::to_string(16 | flags) + "\n71 " +
                    std::to_string(m) + "\n72 " + std::to_string(n) + "\n";
    // The vertices must come row by row, since the file has no indices and a vertex's place in the
    // grid follows from its order. The height i * j keeps the mesh from being flat.
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            s += "0 VERTEX\n8 0\n10 " + std::to_string(j) + "\n20 " + std::to_string(i) + "\n30 " +
                 std::to_string(i * j) + "\n70 64\n";
    return s + "0 SEQEND\n8 0\n";
}

TEST(DwgMeshEncoder, PolygonMeshFaces)
{
    struct Case {
        int flags;
        int faces;
    };
    // An open 3 x 4 grid has 2 x 3 = 6 faces. Closed along the columns it has 2 x 4 = 8, along the
    // rows 3 x 3 = 9, and both ways 3 x 4 = 12.
    const Case cases[] = {{0, 6}, {32, 8}, {1, 9}, {33, 12}};
    for (const Case& c : cases) {
        ScopedProfile profile;
        auto run = enc_import(enc_mesh(3, 4, c.flags));
        const auto heads = Heads(*run->doc);
        ASSERT_EQ(heads.size(), 1u) << c.flags;
        const Cgyz* p = heads[0];
        EXPECT_EQ(CellU8(p, kCellType), kPrimPackage);
        int faces = 0;
        // Steps over whole faces, since each inner polyline counts its own cells: a head and four
        // edges. Starting at 1 skips the package's head.
        for (int k = 1; k < PrimCellCount(p); k += PrimCellCount(p + k)) {
            EXPECT_EQ(CellU8(p + k, kCellType), kPrimPolyline3D);
            EXPECT_EQ(PrimCellCount(p + k), 5);
            ++faces;
        }
        EXPECT_EQ(faces, c.faces) << c.flags;
    }
    // More grid positions than vertices: the mesh is dropped.
    ScopedProfile profile;
    std::string bad = enc_mesh(3, 4, 0);
    // The header now claims 9 rows of 4, 36 positions, while 12 vertices follow.
    bad.replace(bad.find("71 3"), 4, "71 9");
    auto run = enc_import(bad);
    EXPECT_TRUE(Heads(*run->doc).empty());
    EXPECT_NE(run->reader.DroppedNote().find("POLYLINE"), std::string::npos) << bad;
}

// Flag 64 makes the POLYLINE a polyface mesh: first its three corner points, marked 192, then the
// given faces, marked 128, which name corners by number from 1. The header says one face however
// many are passed, and the test with thousands of faces depends on the importer taking them all.
std::string enc_polyface(const std::string& faces)
{
    return "0 POLYLINE\n8 0\n66 1\n10 0\n20 0\n30 0\n70 64\n71 3\n72 1\n"
           "0 VERTEX\n8 0\n10 101\n20 0\n30 0\n70 192\n0 VERTEX\n8 0\n10 102\n20 0\n30 0\n70 192\n"
           "0 VERTEX\n8 0\n10 101\n20 1\n30 2\n70 192\n" +
           faces + "0 SEQEND\n8 0\n";
}

TEST(DwgMeshEncoder, PolyfaceFaces)
{
    // One face entity and the number of cells it should lead to.
    struct Case {
        const char* face;
        int cells;  // of the whole package (a head and 4 points), 0 none
    };
    // Three ways to write the same triangle: a fourth index of 0, a fourth that repeats the first,
    // and no fourth at all. A negative index marks an invisible edge and still names the corner of
    // its absolute value. A mesh without faces makes no record.
    const Case cases[] = {
        {"0 VERTEX\n8 0\n10 0\n20 0\n30 0\n70 128\n71 1\n72 2\n73 3\n74 0\n", 5},
        {"0 VERTEX\n8 0\n10 0\n20 0\n30 0\n70 128\n71 1\n72 2\n73 3\n74 1\n", 5},
        {"0 VERTEX\n8 0\n10 0\n20 0\n30 0\n70 128\n71 -1\n72 -2\n73 -3\n", 5},
        {"", 0},
    };
    for (const Case& c : cases) {
        ScopedProfile profile;
        auto run = enc_import(enc_polyface(c.face));
        const auto heads = Heads(*run->doc);
        if (c.cells == 0) {
            EXPECT_TRUE(heads.empty());
            continue;
        }
        ASSERT_EQ(heads.size(), 1u) << c.face;
        EXPECT_EQ(CellU8(heads[0], kCellType), kPrimPackage);
        EXPECT_EQ(PrimCellCount(heads[0]), c.cells) << c.face;
        // The face starts after the package's head and has a head of its own, so its edges start
        // at f + 1. The second edge runs from corner 2 to corner 3 and ends at height 2.
        const Cgyz* f = heads[0] + 1;
        EXPECT_DOUBLE_EQ(enc_f(f + 1, 16), 101);
        EXPECT_DOUBLE_EQ(enc_f(f + 2, 56), 2);
    }
    // A face naming a vertex the mesh lacks drops the mesh.
    ScopedProfile profile;
    // The mesh has three corners, so index 30000 names none of them.
    auto run = enc_import(enc_polyface("0 VERTEX\n8 0\n10 0\n20 0\n30 0\n70 128\n71 1\n72 2\n73 30000\n"));
    EXPECT_TRUE(Heads(*run->doc).empty());
    EXPECT_NE(run->reader.DroppedNote().find("POLYLINE"), std::string::npos);
}

TEST(DwgMeshEncoder, PolyfaceBeyondAHeadsCountLeavesLooseFaces)
{
    // 13,200 quadrilaterals of 5 cells each pass the 65,534 cells a head counts.
    ScopedProfile profile;
    std::string faces;
    // The fourth index -2 names corner 2 again. It does not repeat the first, so the face keeps
    // four edges. 13,200 x 5 = 66,000 cells, more than one head can count.
    for (int i = 0; i < 13200; ++i) faces += "0 VERTEX\n8 0\n10 0\n20 0\n30 0\n70 128\n71 1\n72 2\n73 3\n74 -2\n";
    auto run = enc_import(enc_polyface(faces));
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 13200u);
    for (const Cgyz* h : heads) ASSERT_EQ(CellU8(h, kCellType), kPrimPolyline3D);
    // The document's first cell is a deleted record, which Heads leaves out, so the faces alone
    // make up the 13,200.
    EXPECT_EQ(CellU8(run->doc->Records(), kCellType), kPrimDeleted);
}

TEST(DwgMeshEncoder, PolyfaceInABlockIsPlacedByItsBasePoint)
{
    ScopedProfile profile;
    // The block's base point is x 100 and the mesh has its corners at 101 and 102. In the
    // definition they must lie at 1 and 2, relative to the base point.
    auto run = enc_import("0 INSERT\n8 0\n2 M\n10 0\n20 0\n30 0\n", "",
                          "0 BLOCK\n8 0\n2 M\n70 0\n10 100\n20 0\n30 0\n3 M\n" +
                              enc_polyface("0 VERTEX\n8 0\n10 0\n20 0\n30 0\n70 128\n71 1\n72 2\n73 3\n") +
                              "0 ENDBLK\n8 0\n");
    CTovwinDoc& doc = *run->doc;
    BlockDefinition* found = doc.GetBlockDefinition("M");
    ASSERT_TRUE(found);
    BlockDefinition& def = *found;
    // The package's head, the face's head and three edges. The first edge is therefore at
    // Records() + 2, with its start x at 16 and its end x at 40.
    ASSERT_EQ(def.Used(), 5);
    EXPECT_DOUBLE_EQ(enc_f(def.Records() + 2, 16), 1);
    EXPECT_DOUBLE_EQ(enc_f(def.Records() + 2, 40), 2);
}

// ---- Solids, traces, faces ----

TEST(DwgFaceEncoder, SolidsTracesAndFaces)
{
    ScopedProfile profile("b3DLine2D=1\n");
    // The second solid repeats its third corner as its fourth, which makes it a triangle. The
    // 3DFACE lies at height 7, to show what becomes of it when 3D lines are turned into 2D ones.
    auto run = enc_import(
        "0 SOLID\n8 0\n10 0\n20 0\n30 0\n11 10\n21 0\n31 0\n12 0\n22 5\n32 0\n13 10\n23 5\n33 0\n"
        "0 SOLID\n8 0\n10 0\n20 0\n30 0\n11 10\n21 0\n31 0\n12 0\n22 5\n32 0\n13 0\n23 5\n33 0\n"
        "0 TRACE\n8 0\n10 0\n20 0\n30 0\n11 10\n21 0\n31 0\n12 0\n22 5\n32 0\n13 10\n23 5\n33 0\n"
        "0 3DFACE\n8 0\n10 0\n20 0\n30 7\n11 1\n21 0\n31 7\n12 1\n22 1\n32 7\n13 0\n23 1\n33 7\n");
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 4u);
    const Cgyz* s = heads[0];
    EXPECT_EQ(PrimCellCount(s), 5);
    // Filled in the head's own colour (layer 0's, as its outline has it).
    EXPECT_EQ(PrimGetFillColor(s), CellU8(s, kCellColor));
    EXPECT_NE(PrimGetFillColor(s), 256);
    // SOLID and TRACE list their corners in a zigzag: (0, 0), (10, 0), (0, 5), (10, 5). The last
    // two change places to give the outline, as otherwise its edges would cross.
    const double outline[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(enc_f(s + 1 + k, 16), outline[k][0]) << k;
        EXPECT_DOUBLE_EQ(enc_f(s + 1 + k, 24), outline[k][1]) << k;
        EXPECT_DOUBLE_EQ(enc_f(heads[2] + 1 + k, 16), outline[k][0]) << k;
        EXPECT_DOUBLE_EQ(enc_f(heads[2] + 1 + k, 24), outline[k][1]) << k;
    }
    EXPECT_EQ(PrimCellCount(heads[1]), 4);
    EXPECT_EQ(PrimCellCount(heads[2]), 5);
    const Cgyz* f = heads[3];
    EXPECT_EQ(CellU8(f, kCellType), kPrimPolyline);
    EXPECT_EQ(PrimCellCount(f), 5);
    EXPECT_DOUBLE_EQ(enc_f(f + 1, 48), 0);

    // Without "b3DLine2D" (the default) the face is a closed 3D polyline
    // through its corners, its invisible edges marked on the members they
    // start from: a triangle's closing edge is the file's edge 3, from its
    // repeated corner.
    ScopedProfile lines3d;
    // Group 70 of a 3DFACE has one bit for each invisible edge: 1, 2, 4 and 8 for edges 0 to 3.
    // The first face repeats its third corner, at height 8, and so is a triangle.
    auto run3d = enc_import("0 3DFACE\n8 0\n10 0\n20 0\n30 7\n11 1\n21 0\n31 7\n12 1\n22 1\n32 8\n13 1\n23 1\n33 8\n70 9\n"
                            "0 3DFACE\n8 0\n10 0\n20 0\n30 0\n11 1\n21 0\n31 0\n12 1\n22 1\n32 0\n13 0\n23 1\n33 0\n70 6\n");
    const auto faces = Heads(*run3d->doc);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(CellU8(faces[0], kCellType), kPrimPolyline3D);
    EXPECT_EQ(PrimCellCount(faces[0]), 4);
    EXPECT_EQ(CellU8(faces[0] + 3, kCellType), kPrimLine3D);
    // The closing edge of the triangle goes from the corner at height 8 back to the first one at
    // height 7.
    EXPECT_DOUBLE_EQ(enc_f(faces[0] + 3, 32), 8);
    EXPECT_DOUBLE_EQ(enc_f(faces[0] + 3, 56), 7);
    // Edge 2 would join the two equal corners and has no member. The third member therefore takes
    // bit 8 of edge 3, not bit 4, and is invisible here.
    const bool triangle[3] = {true, false, true};  // 70 = 9: edges 0 and 3
    const bool quad[4] = {false, true, true, false};  // 70 = 6: edges 1 and 2
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ((CellU8(faces[0] + 1 + k, kCellFlag) & line3d_record::kInvisibleEdge) != 0, triangle[k]) << k;
    ASSERT_EQ(PrimCellCount(faces[1]), 5);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ((CellU8(faces[1] + 1 + k, kCellFlag) & line3d_record::kInvisibleEdge) != 0, quad[k]) << k;
}

// ---- Splines ----

// The points of a kind-4 definition's span k at t (0..1).
NurbsPoint enc_bezier_at(const Cgyz* def, int k, double t)
{
    // A span takes two cells after the head, and each holds two of its four control points, at
    // 16/24 and 32/40. Span 2 starts at def + 5.
    const Cgyz* a = def + 1 + 2 * k;
    const Cgyz* b = a + 1;
    const double xs[4] = {enc_f(a, 16), enc_f(a, 32), enc_f(b, 16), enc_f(b, 32)};
    const double ys[4] = {enc_f(a, 24), enc_f(a, 40), enc_f(b, 24), enc_f(b, 40)};
    double x, y;
    BezierPoint2D(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3], t, &x, &y);
    return {x, y, 0};
}

TEST(DwgSplineEncoder, SplinesComeInAsTheirCurve)
{
    ScopedProfile profile;
    auto run = enc_import(
        // A cubic of six control points on knots that are not uniform.
        "0 SPLINE\n8 0\n70 8\n71 3\n72 10\n73 6\n74 0\n40 0\n40 0\n40 0\n40 0\n40 1\n40 3\n40 4\n40 4\n40 4\n40 4\n"
        "10 0\n20 0\n30 0\n10 10\n20 30\n30 0\n10 30\n20 35\n30 0\n10 50\n20 0\n30 0\n10 70\n20 10\n30 0\n"
        "10 90\n20 40\n30 0\n"
        // A rational quadratic: a quarter of the unit circle.
        "0 SPLINE\n8 0\n70 12\n71 2\n72 6\n73 3\n74 0\n40 0\n40 0\n40 0\n40 1\n40 1\n40 1\n"
        "10 1\n20 0\n30 0\n41 1\n10 1\n20 1\n30 0\n41 0.7071067811865476\n10 0\n20 1\n30 0\n41 1\n"
        // Fit points only.
        "0 SPLINE\n8 0\n70 8\n71 3\n72 0\n73 0\n74 4\n"
        "11 0\n21 0\n31 0\n11 20\n21 30\n31 0\n11 50\n21 10\n31 0\n11 80\n21 40\n31 0\n");
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 3u);
    // Three Bezier spans (one a knot span), each the spline itself there.
    const Cgyz* cubic = heads[0];
    EXPECT_EQ(CellU8(cubic, 16), kPolyBezier);
    ASSERT_EQ(PrimCellCount(cubic), 7);
    // Repeats the file's knots and control points, so the two must be changed together. A cubic
    // with 6 control points needs 6 + 3 + 1 = 10 knots.
    const std::vector<double> knots = {0, 0, 0, 0, 1, 3, 4, 4, 4, 4};
    const std::vector<NurbsPoint> controls = {{0, 0, 0}, {10, 30, 0}, {30, 35, 0}, {50, 0, 0}, {70, 10, 0}, {90, 40, 0}};
    // The intervals between different knots. The repeated knots at both ends have no length and
    // make no span, so 3 spans of 2 cells and the head give the 7 cells above.
    const double spans[3][2] = {{0, 1}, {1, 3}, {3, 4}};
    for (int k = 0; k < 3; ++k)
        for (double t : {0.0, 0.3, 0.5, 0.9, 1.0}) {
            // Maps t into the span's knot interval: span 1 at t 0.5 is parameter 2. Comparing at
            // equal parameters tests the pace along the curve as well as its shape.
            const NurbsPoint want = NurbsPointAt(3, knots, controls, {}, spans[k][0] + (spans[k][1] - spans[k][0]) * t);
            const NurbsPoint got = enc_bezier_at(cubic, k, t);
            EXPECT_NEAR(got.x, want.x, 1e-9) << k << " " << t;
            EXPECT_NEAR(got.y, want.y, 1e-9) << k << " " << t;
        }
    // The circle within a ten-millionth of its radius.
    const Cgyz* arc = heads[1];
    EXPECT_EQ(CellU8(arc, 16), kPolyBezier);
    // The number of spans is left open, because plain Bezier spans can only approximate a rational
    // curve. What counts is the distance from the centre, checked below.
    const int arcSpans = (PrimCellCount(arc) - 1) / 2;
    ASSERT_GE(arcSpans, 1);
    for (int k = 0; k < arcSpans; ++k)
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const NurbsPoint p = enc_bezier_at(arc, k, t);
            EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-7) << k << " " << t;
        }
    // Through the fit points: a curve definition through its points.
    const Cgyz* fit = heads[2];
    EXPECT_EQ(CellU8(fit, 16), kPolyCubicSpline);
    EXPECT_EQ(CellU8(fit, 17) & 0x10, 0x10);
    // Four fit points make three segments, and with the head four cells. Each segment starts where
    // the one before it ended.
    ASSERT_EQ(PrimCellCount(fit), 4);
    const double fx[4] = {0, 20, 50, 80}, fy[4] = {0, 30, 10, 40};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(enc_f(fit + 1 + i, 16), fx[i]) << i;
        EXPECT_DOUBLE_EQ(enc_f(fit + 1 + i, 24), fy[i]) << i;
        EXPECT_DOUBLE_EQ(enc_f(fit + 1 + i, 32), fx[i + 1]) << i;
        EXPECT_DOUBLE_EQ(enc_f(fit + 1 + i, 40), fy[i + 1]) << i;
    }
}

TEST(DwgSplineEncoder, ControlPolygonsAndFitPoints)
{
    ScopedProfile profile("bSplineCurve=0\n");
    // With bSplineCurve off a spline comes in by its control points. The second spline is the same
    // kind of curve with the closed flag, and the third has five fit points and no control points.
    auto run = enc_import(
        "0 SPLINE\n8 0\n70 8\n71 3\n72 8\n73 4\n74 0\n40 0\n40 0\n40 0\n40 0\n40 1\n40 1\n40 1\n40 1\n"
        "10 0\n20 0\n30 10\n10 1\n20 2\n30 10\n10 3\n20 2\n30 10\n10 4\n20 0\n30 10\n"
        "0 SPLINE\n8 0\n70 9\n71 3\n72 8\n73 4\n74 0\n40 0\n40 0\n40 0\n40 0\n40 1\n40 1\n40 1\n40 1\n"
        "10 0\n20 0\n30 0\n10 1\n20 2\n30 0\n10 3\n20 2\n30 0\n10 4\n20 0\n30 0\n"
        "0 SPLINE\n8 0\n70 8\n71 3\n72 0\n73 0\n74 5\n"
        "11 0\n21 0\n31 0\n11 2\n21 3\n31 0\n11 4\n21 1\n31 0\n11 6\n21 4\n31 0\n11 8\n21 0\n31 0\n");
    const auto heads = Heads(*run->doc);
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_EQ(CellU8(heads[0], 16), 3);
    EXPECT_EQ(PrimCellCount(heads[0]), 4);
    EXPECT_EQ(CellU8(heads[0], 17), 0);
    EXPECT_DOUBLE_EQ(enc_f(heads[0] + 1, 48), 0);
    // The closed flag is kept in byte 17, but no closing segment is added: four control points
    // still make three segments and a head.
    EXPECT_EQ(PrimCellCount(heads[1]), 4);
    EXPECT_EQ(CellU8(heads[1], 17), 1);
    const Cgyz* fit = heads[2];
    ASSERT_EQ(PrimCellCount(fit), 5);
    // The uniform cubic B-spline over the control points meets each fit
    // point at the start of its segment.
    std::vector<double> cx, cy;
    // Gathers the five control points from the four segments: the start of the first, then the end
    // of each.
    cx.push_back(enc_f(fit + 1, 16));
    cy.push_back(enc_f(fit + 1, 24));
    for (int k = 1; k <= 4; ++k) {
        cx.push_back(enc_f(fit + k, 32));
        cy.push_back(enc_f(fit + k, 40));
    }
    const double fx[5] = {0, 2, 4, 6, 8}, fy[5] = {0, 3, 1, 4, 0};
    for (int i = 0; i < 5; ++i) {
        // Beyond either end a control point is mirrored, as in c(-1) = 2 * c(0) - c(1). At t 0 the
        // curve is (c(i-1) + 4 * c(i) + c(i+1)) / 6, which at the ends then comes to the end
        // control point itself. The fourth point has no weight at t 0, so index 6 may give the
        // same value as index 5.
        auto c = [&](int k, const std::vector<double>& v) {
            if (k < 0) return 2 * v[0] - v[1];
            if (k > 4) return 2 * v[4] - v[3];
            return v[static_cast<size_t>(k)];
        };
        double x, y;
        BSplinePoint2D(c(i - 1, cx), c(i - 1, cy), c(i, cx), c(i, cy), c(i + 1, cx), c(i + 1, cy), c(i + 2, cx),
                       c(i + 2, cy), 0, &x, &y);
        // The tolerance is far wider than for the exact Bezier spans, so the control points need
        // only bring the curve to within 0.001 of the fit points.
        EXPECT_NEAR(x, fx[i], 0.001) << i;
        EXPECT_NEAR(y, fy[i], 0.001) << i;
    }
}

}  // namespace
