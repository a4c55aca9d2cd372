// Texts of DXF files from other programs: MTEXT of every form, dimension
// texts, attributes, and polyface and polygon meshes, read through the
// reader and compared by the drawing dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "cmake/test_needs.h"
#include "main/files/dxf/dxf_mtext_codes.h"
#include "main/files/dxf/dxf_reader.h"
#include "main/files/dxf/dxf_test_support.h"
#include "main/files/format/files_test_support.h"
#include "platform/text/cp932.h"

namespace {

using namespace files_test;
using namespace dxf_test;

// Test strings are written in UTF-8 and turned into the CP932 bytes that a Shift-JIS file holds.
std::string mtext_sjis(const char* utf8) { return platform::utf8_to_cp932(utf8); }
// The decoder's paragraphs and the reader's error messages are CP932, so they pass through here
// before they are compared with UTF-8 literals or printed.
std::string mtext_utf8(const std::string& cp932) { return platform::cp932_to_utf8(cp932); }

// Shows the paragraph count as well as the text: an empty last paragraph leaves a trailing "|", so
// {"last", ""} gives "last|".
std::string joined(const std::vector<std::string>& paragraphs)
{
    std::string out;
    for (size_t k = 0; k < paragraphs.size(); ++k) out += (k ? "|" : "") + mtext_utf8(paragraphs[k]);
    return out;
}

Pairs mtext_header(const Pairs& variables)
{
    return Pairs{{0, "SECTION"}, {2, "HEADER"}} + variables + Pairs{{0, "ENDSEC"}};
}

Pairs mtext_blocks(const Pairs& body) { return Pairs{{0, "SECTION"}, {2, "BLOCKS"}} + body + Pairs{{0, "ENDSEC"}}; }

// Base point (0,0) and layer "0". The entities inside are written on layer "0" too, and the dumps
// expected below show them on the layer of the INSERT or DIMENSION that places them.
Pairs mtext_block(const std::string& name, const Pairs& body)
{
    return Pairs{{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}} + body +
           Pairs{{0, "ENDBLK"}};
}

// The dump line of a text on layer 1 (group 2, colour and style 1).
std::string text_line(const char* kind, const char* at, const char* size, int angle, int align,
                      const std::string& text)
{
    // The position and size are passed as ready text in stored units, where y grows downwards.
    // Group 2 is fixed, so texts placed through a block, which get other group numbers, are
    // spelled out in their own test.
    return std::string(kind) + " layer=1 group=2 color=1 style=1 link=0 at=(" + at + ") size=" + size +
           " spacing=0 angle=" + std::to_string(angle) + " slant=0 align=" + std::to_string(align) +
           " vertical=0 \"" + text + "\"\n";
}

TEST(DxfMtextCodes, ShownTextOfEveryForm)
{
    // Two encodings because the scan depends on them: with valid UTF-8 it steps byte by byte, with
    // CP932 it takes a lead byte and its trail byte as one character.
    const DxfTextEncoding utf8_file = dxf_text_encoding("AC1024", "", false);
    const DxfTextEncoding sjis_file = dxf_text_encoding("AC1015", "ANSI_932", false);
    // Some cases hang on one detail of the scan. In "\S+0.1^ -0.2;" the "^ " is a single separator
    // of two bytes, giving "+0.1/-0.2". In "\\U+0041" the escaped backslash goes straight to the
    // paragraph, so the decoder sees just "U+0041" and makes no "A" of it. In CP932 "表" is 0x95
    // 0x5C, and the "P" after it would make a paragraph break if the trail byte were read as a
    // backslash.
    struct Case {
        const char* what;
        std::string raw;
        const DxfTextEncoding* encoding;
        const char* expected;  // paragraphs in UTF-8, joined by "|"
    } cases[] = {
        {"plain", "Hello MTEXT", &utf8_file, "Hello MTEXT"},
        {"paragraph break", "Line one\\PLine two", &utf8_file, "Line one|Line two"},
        {"group, font and relative height", "{\\fArial|b1;Bold} normal \\H2x;big", &utf8_file,
         "Bold normal big"},
        {"codes up to their ';'", "\\A1;\\C1;\\c255;\\W0.8;\\Q15;\\T1.2;\\pxi-3,l3;\\FSimplex|c0;Codes",
         &utf8_file, "Codes"},
        {"heights with and without x", "\\H2.5;x\\H0.5x;y", &utf8_file, "xy"},
        {"line switches", "\\LUnder\\l \\OOver\\o \\KStrike\\k", &utf8_file, "Under Over Strike"},
        {"hard space", "a\\~b", &utf8_file, "a b"},
        {"stacked fractions", "\\S1/2; \\S3^4; \\S5#6; \\S+0.1^ -0.2;", &utf8_file, "1/2 3/4 5/6 +0.1/-0.2"},
        {"Unicode escapes", "\\U+4E00\\U+968E", &utf8_file, "一階"},
        {"escaped backslash and braces", "\\\\server\\{x\\}", &utf8_file, "\\server{x}"},
        {"an escaped backslash starts no escape", "\\\\U+0041", &utf8_file, "\\U+0041"},
        {"control codes", "%%c50 %%d %%p1 100%%%", &utf8_file, "φ50 ° ±1 100%"},
        {"other breaks", "one\\ntwo\\Nthree\\Xfour^Jfive", &utf8_file, "one|two|three|four|five"},
        {"a code without its ';' stays as written", "\\Hbroken", &utf8_file, "\\Hbroken"},
        {"a backslash that starts no code stays", "C:\\data\\x", &utf8_file, "C:\\data\\x"},
        {"an empty last paragraph keeps its line", "last\\P", &utf8_file, "last|"},
        {"Japanese in UTF-8", "一階平面図\\P縮尺 1/100", &utf8_file, "一階平面図|縮尺 1/100"},
        {"Shift-JIS: a trail byte 0x5C is no backslash", mtext_sjis("表") + "P" + mtext_sjis("能"), &sjis_file, "表P能"},
        {"Shift-JIS: breaks and codes between kanji", mtext_sjis("平面") + "\\P{\\H2x;" + mtext_sjis("図") + "}",
         &sjis_file, "平面|図"},
    };
    // EXPECT rather than ASSERT, so one wrong form does not hide the results of the others.
    for (const Case& c : cases) EXPECT_EQ(joined(dxf_mtext_paragraphs(c.raw, *c.encoding)), c.expected) << c.what;
}

TEST(DxfMtext, LinesPlacedByAttachmentSpacingAndDirection)
{
    struct Case {
        const char* what;
        Pairs groups;
        std::string expected;
    };
    // The expected align values follow column + 4 x row, with left, centre, right as 0, 1, 2 and
    // bottom, middle, top as 0, 1, 2: attachment 1 (top left) is 8, 5 is 5, 9 (bottom right) is 2
    // and 3 (top right) is 10. In the long text, 700 + 200 + 600 characters are cut after 1000; at
    // a width of 1000 each, the rest starts at x = 1000000.
    const Case cases[] = {
        {"top left: the first line at the point, the next 5/3 of the height below",
         {{10, "10"}, {20, "20"}, {40, "2.5"}, {71, "1"}, {1, "Line one\\PLine two"}},
         text_line("text", "10000,-20000", "1250x2500", 0, 8, "Line one") +
             text_line("text", "10000,-15833", "1250x2500", 0, 8, "Line two")},
        {"middle centre: the block of three lines centred on the point",
         {{10, "0"}, {20, "0"}, {40, "3"}, {71, "5"}, {1, "a\\Pb\\Pc"}},
         text_line("text", "0,-5000", "1500x3000", 0, 5, "a") + text_line("text", "0,0", "1500x3000", 0, 5, "b") +
             text_line("text", "0,5000", "1500x3000", 0, 5, "c")},
        {"bottom right with line spacing 2: the last line at the point",
         {{10, "0"}, {20, "0"}, {40, "1.5"}, {71, "9"}, {44, "2"}, {1, "up\\Pdown"}},
         text_line("text", "0,-5000", "750x1500", 0, 2, "up") + text_line("text", "0,0", "750x1500", 0, 2, "down")},
        {"rotation 50 when no direction is given: lines step across it",
         {{10, "0"}, {20, "0"}, {40, "3"}, {71, "1"}, {50, "90"}, {1, "a\\Pb"}},
         text_line("text", "0,0", "1500x3000", 90, 8, "a") + text_line("text", "5000,0", "1500x3000", 90, 8, "b")},
        {"the direction 11/21 wins over 50",
         {{10, "0"}, {20, "0"}, {40, "3"}, {71, "7"}, {11, "0"}, {21, "2"}, {50, "45"}, {1, "x"}},
         text_line("text", "0,0", "1500x3000", 90, 0, "x")},
        {"top right, an empty paragraph keeps its line",
         {{10, "50"}, {20, "40"}, {40, "3"}, {71, "3"}, {1, "Top\\P\\Pright"}},
         text_line("text", "50000,-40000", "1500x3000", 0, 10, "Top") +
             text_line("text", "50000,-30000", "1500x3000", 0, 10, "right")},
        {"a text in groups 3 before group 1, longer than one drawing text: continued along the line",
         {{10, "0"}, {20, "0"}, {40, "2"}, {71, "7"}, {3, std::string(700, 'A')}, {3, std::string(200, 'B')},
          {1, std::string(600, 'C')}},
         text_line("text", "0,0", "1000x2000", 0, 0, std::string(700, 'A') + std::string(200, 'B') + std::string(100, 'C')) +
             text_line("text", "1000000,0", "1000x2000", 0, 0, std::string(500, 'C'))},
        {"codes only: nothing", {{10, "0"}, {20, "0"}, {1, "{\\H2x;}\\P"}}, ""},
    };
    for (const Case& c : cases) {
        // A fresh drawing for each case, because the whole dump is compared and texts of an
        // earlier case would show in it.
        Drawing d;
        std::string error;
        const Pairs body = Pairs{{0, "MTEXT"}, {8, "1"}} + c.groups;
        // The read must succeed even for the case that draws nothing: a text of codes alone is no
        // error, it just leaves the dump empty.
        ASSERT_EQ(read_dxf(d.get(), dxf_text(entities(body)), 0, &error), 1) << c.what << ": " << mtext_utf8(error);
        EXPECT_EQ(dump(d.get()), c.expected) << c.what;
    }
}

// The same two lines stored in three ways must give the same drawing, so one expected dump serves
// all the cases.
TEST(DxfMtext, JapaneseInUtf8AndInUnicodeEscapes)
{
    // A line is split where it changes between full-width and half-width characters. The two kanji
    // of "縮尺" are 3000 wide each, so the rest starts at x = 6000, keeps its leading space and uses
    // the half width of 1500. The second line lies 3 x 5/3 = 5 units below the first.
    const std::string expected =
        text_line("ktext", "0,0", "3000x3000", 0, 8, "一階平面図") +
        text_line("ktext", "0,5000", "3000x3000", 0, 8, "縮尺") +
        text_line("text", "6000,5000", "1500x3000", 0, 8, " 1/100");
    // Code page 1252 has no kanji, so that case carries them as \U+ escapes, which the code scan
    // leaves in place for the decoder. The Shift-JIS case converts its kanji but writes "\P"
    // between them as plain ASCII.
    struct Case {
        const char* what;
        Pairs head;
        std::string text;
    } cases[] = {
        {"R2010, UTF-8", {{9, "$ACADVER"}, {1, "AC1024"}}, "一階平面図\\P縮尺 1/100"},
        {"R2000 in code page 1252, \\U+ escapes",
         {{9, "$ACADVER"}, {1, "AC1015"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}},
         "\\U+4E00\\U+968E\\U+5E73\\U+9762\\U+56F3\\P\\U+7E2E\\U+5C3A 1/100"},
        {"R2000 in Shift-JIS", {{9, "$ACADVER"}, {1, "AC1015"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_932"}},
         mtext_sjis("一階平面図") + "\\P" + mtext_sjis("縮尺 1/100")},
    };
    for (const Case& c : cases) {
        Drawing d;
        // The version and code page decide how the bytes of group 1 are read, so the header pairs
        // are put before the entities.
        const Pairs file = mtext_header(c.head) + entities({{0, "MTEXT"}, {8, "1"}, {10, "0"}, {20, "0"}, {40, "3"},
                                                      {71, "1"}, {1, c.text}});
        ASSERT_EQ(read_dxf(d.get(), dxf_text(file)), 1) << c.what;
        EXPECT_EQ(dump(d.get()), expected) << c.what;
    }
}

// The dimension's number comes from the MTEXT in its block *D1, not from its own group 1 "<>". An
// attribute's text comes from the ATTRIB that follows the INSERT; the ATTDEF in the block draws
// nothing.
TEST(DxfMtext, DimensionTextsAndAttributes)
{
    // The last ATTRIB is justified (72 = 1 centre, 74 = 3 top), so it stands at 11/21, x = 100,
    // and not at 10/20, x = 99. For an ATTRIB group 73 is the field length and 74 the vertical
    // justification, unlike TEXT, where 73 is the vertical one; the 12 in 73 must therefore not
    // affect the align of 9. "secret" has flag 1, invisible, and must not show.
    const Pairs file =
        mtext_blocks(mtext_block("*D1", {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "10"}, {11, "30"}, {21, "10"},
                             {0, "MTEXT"}, {8, "0"}, {10, "15"}, {20, "10.5"}, {40, "2.5"}, {71, "8"},
                             {1, "\\A1;3000"}}) +
               mtext_block("TAG", {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "0"},
                             {0, "ATTDEF"}, {8, "0"}, {10, "0"}, {20, "1"}, {40, "1"}, {1, ""}, {2, "NUM"},
                             {3, "Number"}, {70, "0"}})) +
        entities({{0, "DIMENSION"}, {8, "1"}, {2, "*D1"}, {10, "0"}, {20, "10"}, {11, "15"}, {21, "10.5"},
                  {70, "32"}, {1, "<>"},
                  {0, "INSERT"}, {8, "1"}, {66, "1"}, {2, "TAG"}, {10, "100"}, {20, "0"},
                  {0, "ATTRIB"}, {8, "1"}, {10, "100"}, {20, "1"}, {40, "1"}, {1, "A-12"}, {2, "NUM"}, {70, "0"},
                  {0, "ATTRIB"}, {8, "1"}, {10, "100"}, {20, "3"}, {40, "1"}, {1, "secret"}, {2, "HIDDEN"},
                  {70, "1"},
                  {0, "ATTRIB"}, {8, "1"}, {10, "99"}, {20, "5"}, {11, "100"}, {21, "5"}, {40, "1"}, {1, "C"},
                  {2, "MID"}, {70, "0"}, {72, "1"}, {73, "12"}, {74, "3"},
                  {0, "SEQEND"}, {8, "1"}});
    Drawing d;
    std::string error;
    ASSERT_EQ(read_dxf(d.get(), dxf_text(file), 0, &error), 1) << mtext_utf8(error);
    // The DIMENSION and the INSERT get a group each (3 and 4), and the attributes share the group
    // of the INSERT they belong to. Attachment 8, bottom centre, gives align 1.
    EXPECT_EQ(dump(d.get()),
              "line layer=1 group=3 color=1 style=1 link=0 (0,-10000)-(30000,-10000)\n"
              "text layer=1 group=3 color=1 style=1 link=0 at=(15000,-10500) size=1250x2500 spacing=0 angle=0 "
              "slant=0 align=1 vertical=0 \"3000\"\n"
              "line layer=1 group=4 color=1 style=1 link=0 (100000,0)-(105000,0)\n"
              "text layer=1 group=4 color=1 style=1 link=0 at=(100000,-1000) size=1000x1000 spacing=0 angle=0 "
              "slant=0 align=0 vertical=0 \"A-12\"\n"
              "text layer=1 group=4 color=1 style=1 link=0 at=(100000,-5000) size=1000x1000 spacing=0 angle=0 "
              "slant=0 align=9 vertical=0 \"C\"\n");
}

// An MTEXT is one entity but may place many texts, so a cap that counted copied entities alone
// would let a small file grow very large.
TEST(DxfMtext, TextsOfBlocksCountTowardsTheExpansionCap)
{
    std::string lines;
    // Gives 50 lines with text and an empty paragraph after the last break, which draws nothing.
    for (int k = 0; k < 50; ++k) lines += "a\\P";
    // An array of 10 columns by 10 rows, 100 units apart: 100 copies of 50 texts are 5000.
    const Pairs file = mtext_blocks(mtext_block("M", {{0, "MTEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, lines}})) +
                       entities({{0, "INSERT"}, {8, "1"}, {2, "M"}, {70, "10"}, {71, "10"}, {44, "100"},
                                 {45, "100"}});
    // 100 copies of one entity, but 5000 texts.
    Drawing d;
    std::string error;
    // With a cap of 1000 the 100 copies alone would pass; the 5000 texts do not.
    EXPECT_EQ(read_dxf(d.get(), dxf_text(file), 0, &error, 1000), 0);
    // The reader's message is in CP932, so the words looked for are converted first.
    EXPECT_NE(error.find(mtext_sjis("大きくなりすぎる")), std::string::npos) << mtext_utf8(error);
    // The same drawing is read into again after the refusal, and the exact count below leaves no
    // room for texts from the first attempt.
    ASSERT_EQ(read_dxf(d.get(), dxf_text(file), 0, &error, 6000), 1) << mtext_utf8(error);
    const std::string text = dump(d.get());
    // The dump writes one line for each text, so counting line ends counts the texts.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5000);
}

TEST(DxfMeshes, PolyfaceEdgesOnceAndNoVertexPoints)
{
    // A square of two triangles (the diagonal invisible in both), and a
    // quad beside it sharing the edge 2-3.
    const Pairs vertex = {{0, "VERTEX"}, {8, "1"}, {70, "192"}};
    // Flag 192 (128 + 64) marks a corner point of a polyface mesh. Corners are numbered from 1 in
    // the order written, so this order fixes what the face numbers mean.
    auto v = [&](const char* x, const char* y) { return vertex + Pairs{{10, x}, {20, y}, {30, "0"}}; };
    // Flag 128 without 64 marks a face record: its 10/20 are a dummy (0,0) and must draw nothing.
    // With d null, group 74 is left out and the face is a triangle. A minus sign hides the edge
    // that starts at that corner, so 1, 2, -3 hides 3-1 but still draws 2-3.
    auto face = [&](const char* a, const char* b, const char* c, const char* d) {
        Pairs f = {{0, "VERTEX"}, {8, "1"}, {70, "128"}, {10, "0"}, {20, "0"}, {71, a}, {72, b}, {73, c}};
        if (d) f.push_back({74, d});
        return f;
    };
    // Groups 71 and 72 state 6 corner points and 3 faces. The points come first: 1 to 4 are the
    // square, 5 and 6 the far side of the quad.
    const Pairs body = Pairs{{0, "POLYLINE"}, {8, "1"}, {66, "1"}, {70, "64"}, {71, "6"}, {72, "3"}} +
                       v("10", "10") + v("20", "10") + v("20", "20") + v("10", "20") + v("30", "10") +
                       v("30", "20") + face("1", "2", "-3", nullptr) + face("3", "4", "-1", nullptr) +
                       face("2", "5", "6", "3") + Pairs{{0, "SEQEND"}, {8, "1"}};
    Drawing d;
    // Lines are expected in face order and in the direction each edge is first met, as in
    // (20000,-20000)-(10000,-20000) for 3-4. The quad's closing edge 3-2 has the same ordered
    // number pair (2, 3) as the edge of face 1, so it is dropped.
    ASSERT_EQ(read_dxf(d.get(), dxf_text(entities(body))), 1);
    // Face 1: 1-2, 2-3 (3-1 hidden); face 2: 3-4, 4-1 (1-3 hidden); face 3:
    // 2-5, 5-6, 6-3 (3-2 drawn already).
    EXPECT_EQ(dump(d.get()),
              "line layer=1 group=2 color=1 style=1 link=0 (10000,-10000)-(20000,-10000)\n"
              "line layer=1 group=2 color=1 style=1 link=0 (20000,-10000)-(20000,-20000)\n"
              "line layer=1 group=2 color=1 style=1 link=0 (20000,-20000)-(10000,-20000)\n"
              "line layer=1 group=2 color=1 style=1 link=0 (10000,-20000)-(10000,-10000)\n"
              "line layer=1 group=2 color=1 style=1 link=0 (20000,-10000)-(30000,-10000)\n"
              "line layer=1 group=2 color=1 style=1 link=0 (30000,-10000)-(30000,-20000)\n"
              "line layer=1 group=2 color=1 style=1 link=0 (30000,-20000)-(20000,-20000)\n");
}

TEST(DxfMeshes, PolygonMeshRowsAndColumns)
{
    // 2 x 3 vertices, closed in neither direction: 2 x 2 + 3 x 1 edges.
    Pairs body = {{0, "POLYLINE"}, {8, "1"}, {66, "1"}, {70, "16"}, {71, "2"}, {72, "3"}};
    // Vertices are written row by row, with the column running fastest, since the reader finds row
    // i, column j at number i x 3 + j + 1. The heights i + j differ from point to point and must
    // leave no trace in the plan.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            body = body + Pairs{{0, "VERTEX"}, {8, "1"}, {70, "64"}, {10, std::to_string(j * 10)},
                                {20, std::to_string(i * 10)}, {30, std::to_string(i + j)}};
    body.push_back({0, "SEQEND"});
    Drawing d;
    ASSERT_EQ(read_dxf(d.get(), dxf_text(entities(body))), 1);
    const std::string text = dump(d.get());
    // Two rows of 2 edges and three columns of 1 edge make 7; a closing edge or a point drawn for
    // a vertex would raise the count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7) << text;
    EXPECT_EQ(text.find("(0,0)-(20000"), std::string::npos) << text;  // no polyline through the rows
    // One edge between the rows and, below it, one along the second row, so that both directions
    // are checked by place and not just by number.
    EXPECT_NE(text.find("(0,0)-(0,-10000)"), std::string::npos) << text;
    EXPECT_NE(text.find("(10000,-10000)-(20000,-10000)"), std::string::npos) << text;
}

// ---- files written by another library ----

class DxfFromEzdxf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tries the import with the same interpreter path that write_and_read uses; another Python
        // on the search path might have different packages.
        if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
            QV_TEST_MISSING(QvTestNeed::package)
                << "python3-ezdxf is not installed: the files of another library are not made";
    }
    // Runs the script (which gets the path of the DXF file to write as
    // argv[1]) and reads the file; the script's output is returned in *out.
    std::string write_and_read(const std::string& script, Drawing& d, std::string* out = nullptr)
    {
        // The script, the DXF file and the output keep fixed names in the fixture's folder, so a
        // second call in the same test writes over the files of the first.
        folder_.write("make.py", script);
        // With its output sent to a file, Python might choose an encoding that cannot hold what is
        // printed, so UTF-8 is set. Errors go to the same file, which lets a failed run show its
        // traceback in the message below.
        const std::string command = "PYTHONIOENCODING=utf-8 /usr/bin/python3 " + folder_.posix("make.py") + " " +
                                    folder_.posix("made.dxf") + " > " + folder_.posix("made.out") + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << folder_.read("made.out");
        if (out) *out = folder_.read("made.out");
        const std::string bytes = folder_.read("made.dxf");
        std::string error;
        // EXPECT is used because ASSERT needs a function that returns void. After a failure the
        // function still returns a dump, and the caller's own checks run on it.
        EXPECT_EQ(read_dxf(d.get(), bytes, 0, &error), 1) << mtext_utf8(error);
        return dump(d.get());
    }

private:
    Folder folder_;
};

// The drawing's unit and origin are taken from the file's limits; the
// tests give the world place of a stored point back.
std::string at_world(const ZumenRecord* z, double X, double Y)
{
    // The stored y grows downwards, so the world Y is subtracted from the origin. With a
    // plot_scale of 0.001 and an origin of 0, the world point (10, 20) becomes (10000, -20000).
    // Rounding is needed because the dump shows whole numbers.
    const long x = std::lround(X / z->plot_scale + z->gentenx);
    const long y = std::lround(z->genteny - Y / z->plot_scale);
    return "at=(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

TEST_F(DxfFromEzdxf, EveryMtextFormShowsWithItsStringAndPlace)
{
    // Both versions run because they store Japanese differently: R2010 files are UTF-8, R2000
    // files use a code page.
    for (const char* version : {"R2010", "R2000"}) {
        // Backslashes pass through two languages: four in this source are two in the Python text
        // and one in the MTEXT string. A "\\n" here is a real line end in Python, and the text
        // must come out as two lines.
        const std::string script = std::string("import sys, ezdxf\n") + "doc = ezdxf.new('" + version + "')\n" +
                                   "msp = doc.modelspace()\n"
                                   "def m(text, x, y, a=1):\n"
                                   "    msp.add_mtext(text, dxfattribs={'char_height': 2.5, 'insert': (x, y),"
                                   " 'attachment_point': a})\n"
                                   "m('Hello MTEXT', 10, 20)\n"
                                   "m('Line one\\nLine two', 10, 40)\n"
                                   "m('{\\\\fArial|b1;Bold} normal \\\\H2x;big', 10, 60)\n"
                                   "m('Centred', 50, 20, 5)\n"
                                   "m('Top right', 50, 40, 3)\n"
                                   "m('一階平面図\\n縮尺 1/100', 0, 0)\n"
                                   "doc.saveas(sys.argv[1])\n";
        Drawing d;
        const std::string text = write_and_read(script, d);
        ZumenRecord* z = d.get();
        // Each entry is a shown string, its world place and its align. "縮尺" stands alone because
        // the half-width " 1/100" after it becomes a text of its own.
        for (const auto& [string, X, Y, align] : std::vector<std::tuple<std::string, double, double, int>>{
                 {"Hello MTEXT", 10, 20, 8},
                 {"Line one", 10, 40, 8},
                 {"Line two", 10, 40 - 2.5 * 5 / 3, 8},
                 {"Bold normal big", 10, 60, 8},
                 {"Centred", 50, 20, 5},
                 {"Top right", 50, 40, 10},
                 {"一階平面図", 0, 0, 8},
                 {"縮尺", 0, -2.5 * 5 / 3, 8}}) {
            // Worked out anew for each file, since the unit and origin come from the drawing just
            // read.
            const std::string where = at_world(z, X, Y);
            // The quotes make the whole text match, so a string that is merely part of a longer
            // text is not accepted.
            const size_t line = text.find("\"" + string + "\"");
            ASSERT_NE(line, std::string::npos) << version << " " << string << "\n" << text;
            // For a text on the first line rfind gives npos, and adding 1 wraps it to 0, the start
            // of the dump.
            const size_t begin = text.rfind('\n', line) + 1;
            const std::string shown = text.substr(begin, line - begin);
            EXPECT_NE(shown.find(where), std::string::npos) << version << " " << string << ": " << shown;
            // The space after the number keeps a value such as 1 from matching 10.
            EXPECT_NE(shown.find("align=" + std::to_string(align) + " "), std::string::npos)
                << version << " " << string << ": " << shown;
        }
    }
}

TEST_F(DxfFromEzdxf, DimensionNumberAttributesAndPolyfaceCube)
{
    // setup=True creates the EZDXF dimension style that the dimension names, and render() builds
    // the block holding its lines and number. The script prints that number, so the test need not
    // know how the style formats it. optimize() merges corners that coincide, so that neighbouring
    // faces share vertex numbers.
    const std::string script =
        "import sys, ezdxf\n"
        "from ezdxf.render.forms import cube\n"
        "doc = ezdxf.new('R2010', setup=True)\n"
        "msp = doc.modelspace()\n"
        "dim = msp.add_linear_dim(base=(0, 10), p1=(0, 0), p2=(30, 0), dimstyle='EZDXF')\n"
        "dim.render()\n"
        "for e in doc.blocks[dim.dimension.dxf.geometry]:\n"
        "    if e.dxftype() == 'MTEXT': print(e.plain_text())\n"
        "blk = doc.blocks.new('TAG')\n"
        "blk.add_line((0, 0), (5, 0))\n"
        "blk.add_attdef('NUM', (0, 1), dxfattribs={'height': 1})\n"
        "ins = msp.add_blockref('TAG', (100, 0))\n"
        "ins.add_attrib('NUM', 'A-12', (100, 1), dxfattribs={'height': 1})\n"
        "ins.add_attrib('HIDDEN', 'secret', (100, 3), dxfattribs={'height': 1}).is_invisible = True\n"
        "mesh = cube().translate(200, 100, 0)\n"
        "pf = msp.add_polyface()\n"
        "pf.append_faces([[mesh.vertices[i] for i in f] for f in mesh.faces])\n"
        "pf.optimize()\n"
        "doc.saveas(sys.argv[1])\n";
    Drawing d;
    std::string number;
    const std::string text = write_and_read(script, d, &number);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    // An empty number would turn the search below into one for an empty text, which says nothing
    // about the dimension.
    ASSERT_FALSE(number.empty());
    EXPECT_NE(text.find("\"" + number + "\""), std::string::npos) << number << "\n" << text;
    ZumenRecord* z = d.get();
    EXPECT_NE(text.find(at_world(z, 100, 1) + " "), std::string::npos) << text;
    EXPECT_NE(text.find("\"A-12\""), std::string::npos) << text;
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    // The unit cube around (200, 100) in plan: its four sides, once each,
    // and nothing at the origin.
    int cube_lines = 0;
    for (size_t p = 0; (p = text.find("line ", p)) != std::string::npos; ++p) {
        // Skips matches inside a dump line, such as the end of a longer word, so that an element
        // is not counted twice.
        if (p > 0 && text[p - 1] != '\n') continue;
        const std::string line = text.substr(p, text.find('\n', p) - p);
        long x1, y1, x2, y2;
        // The search string has 8 characters, so adding 7 leaves the scan at its opening bracket,
        // the first coordinate pair.
        const size_t ends = line.find("link=0 (");
        if (ends == std::string::npos ||
            std::sscanf(line.c_str() + ends + 7, "(%ld,%ld)-(%ld,%ld)", &x1, &y1, &x2, &y2) != 4)
            continue;
        // The reverse of at_world, since the cube's sides are checked in world units whatever
        // scale the reader chose.
        const double X1 = (x1 - z->gentenx) * z->plot_scale, X2 = (x2 - z->gentenx) * z->plot_scale;
        const double Y1 = (z->genteny - y1) * z->plot_scale, Y2 = (z->genteny - y2) * z->plot_scale;
        EXPECT_FALSE(x1 == 0 && y1 == 0) << line;
        EXPECT_FALSE(x2 == 0 && y2 == 0) << line;
        if (X1 < 150) continue;  // the dimension's lines
        ++cube_lines;
        // A cube of side 1 centred on 200 has its corners at 199.5 and 200.5, so the distance from
        // the centre is 0.5 at both ends of a side.
        for (const double c : {X1, X2}) EXPECT_NEAR(std::fabs(c - 200), 0.5, 1e-6) << line;
        for (const double c : {Y1, Y2}) EXPECT_NEAR(std::fabs(c - 100), 0.5, 1e-6) << line;
    }
    // Of the cube's 12 edges, the 4 of the top fall on the same plan lines as the 4 of the bottom
    // and are drawn once, and the 4 upright ones have no length in plan and must add no line. That
    // leaves 4.
    EXPECT_EQ(cube_lines, 4) << text;
}

}  // namespace
