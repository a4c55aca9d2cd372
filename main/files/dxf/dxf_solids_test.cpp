// SOLID and TRACE entities read by the program's DXF reader: each becomes
// its outline and a fill text of its colour in a group of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/dxf/dxf_test_support.h"
#include "main/files/dxf/dxf_writer.h"
#include "platform/system/test_support.h"

namespace {

using dxf_test::entities;
using dxf_test::Pairs;
using dxf_test::read_dxf;

Pairs solid_of(const char* type, const char* layer, int colour, std::vector<std::pair<double, double>> corners)
{
    Pairs p = {{0, type}, {8, layer}};
    if (colour >= 0) p.push_back({62, std::to_string(colour)});
    for (size_t k = 0; k < corners.size(); ++k) {
        p.push_back({static_cast<int>(10 + k), std::to_string(corners[k].first)});
        p.push_back({static_cast<int>(20 + k), std::to_string(corners[k].second)});
    }
    return p;
}

TEST(DxfSolids, EachBecomesItsOutlineAndAFillTextInAGroupOfItsOwn)
{
    struct Case {
        const char* what;
        Pairs body;
        const char* dump;
    } cases[] = {
        // Corners 10, 11, 12, 13: the outline runs 10, 11, 13, 12.
        {"a quadrangle", solid_of("SOLID", "1", 1, {{7, 1}, {8, 2}, {7, 3}, {8, 4}}),
         "line layer=1 group=1 color=2 style=1 link=0 (7000,-1000)-(8000,-2000)\n"
         "line layer=1 group=1 color=2 style=1 link=0 (8000,-2000)-(8000,-4000)\n"
         "line layer=1 group=1 color=2 style=1 link=0 (8000,-4000)-(7000,-3000)\n"
         "line layer=1 group=1 color=2 style=1 link=0 (7000,-3000)-(7000,-1000)\n"
         "text layer=1 group=1 color=2 style=1 link=0 at=(7000,-1000) size=1x1 spacing=0 angle=0 slant=0 align=0 vertical=0 \"&VOQ.RGB& 255,0,0\"\n"},
        // Without the fourth corner: a triangle; by layer 0's colour 7.  (A
        // fill takes the first group no other primitive has.)
        {"a triangle", solid_of("TRACE", "0", -1, {{0, 0}, {4, 0}, {0, 3}}),
         "line layer=1 group=1 color=1 style=1 link=0 (0,0)-(4000,0)\n"
         "line layer=1 group=1 color=1 style=1 link=0 (4000,0)-(0,-3000)\n"
         "line layer=1 group=1 color=1 style=1 link=0 (0,-3000)-(0,0)\n"
         "text layer=1 group=1 color=1 style=1 link=0 at=(0,0) size=1x1 spacing=0 angle=0 slant=0 align=0 vertical=0 \"&VOQ.RGB& 255,255,255\"\n"},
        // Two distinct corners enclose nothing: a line, no fill.
        {"a line", solid_of("SOLID", "1", 5, {{0, 0}, {2, 0}, {2, 0}, {2, 0}}),
         "line layer=1 group=2 color=1 style=1 link=0 (0,0)-(2000,0)\n"},
    };
    for (const Case& c : cases) {
        ScopedDrawing d;
        ASSERT_EQ(read_dxf(d.get(), dxf_test::dxf_text(entities(c.body))), 1) << c.what;
        EXPECT_EQ(drawing_dump(d.get()), c.dump) << c.what;
    }
}

// Two solids, a line between them and a solid placed twice by a block:
// five groups of their own, none shared with the line or the insert.
TEST(DxfSolids, EveryFillTakesAGroupNoOtherPrimitiveHas)
{
    const Pairs blocks = {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {10, "0"}, {20, "0"}};
    Pairs body = solid_of("SOLID", "1", 1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    body = dxf_test::operator+(body, {{0, "LINE"}, {8, "1"}, {10, "0"}, {20, "5"}, {11, "9"}, {21, "5"}});
    body = dxf_test::operator+(body, solid_of("SOLID", "1", 3, {{5, 0}, {6, 0}, {5, 1}}));
    for (const char* at : {"20", "30"})
        body = dxf_test::operator+(body, {{0, "INSERT"}, {8, "1"}, {2, "B"}, {10, at}, {20, "0"}});
    Pairs file = blocks;
    file = dxf_test::operator+(file, solid_of("SOLID", "1", 2, {{0, 0}, {2, 0}, {0, 2}}));
    file = dxf_test::operator+(file, {{0, "ENDBLK"}, {0, "ENDSEC"}});
    file = dxf_test::operator+(file, entities(body));
    ScopedDrawing d;
    ASSERT_EQ(read_dxf(d.get(), dxf_test::dxf_text(file)), 1);
    const std::string dump = drawing_dump(d.get());
    std::map<int, std::string> texts;  // group -> fill text
    std::map<int, int> lines;          // group -> lines
    for (size_t at = 0; at < dump.size();) {
        const size_t end = dump.find('\n', at);
        const std::string line = dump.substr(at, end - at);
        at = end + 1;
        const int g = std::stoi(line.substr(line.find("group=") + 6));
        if (line.rfind("text", 0) == 0) {
            EXPECT_EQ(texts.count(g), 0u) << "two fill texts in group " << g;
            texts[g] = line.substr(line.find('"'));
        } else {
            ++lines[g];
        }
    }
    ASSERT_EQ(texts.size(), 4u) << dump;
    for (const auto& [g, text] : texts) EXPECT_GE(lines[g], 3) << "group " << g << ": " << text;
    // The plain line shares its group with no fill text.
    int lone = 0;
    for (const auto& [g, n] : lines)
        if (texts.count(g) == 0) lone += n;
    EXPECT_EQ(lone, 1) << dump;
    EXPECT_NE(dump.find("\"&VOQ.RGB& 0,255,0\""), std::string::npos);
    EXPECT_NE(dump.find("\"&VOQ.RGB& 255,255,0\""), std::string::npos);
}

// Saved as DXF by the program, a fill group goes out as a SOLID, and read
// back it fills itself alone, not the rectangle of the same layer and
// colour written after it.
TEST(DxfSolids, AFillGroupGoesOutAsASolidAndComesBackAlone)
{
    Pairs body = solid_of("SOLID", "1", 3, {{0, 0}, {4, 0}, {0, 2}, {4, 2}});
    body = dxf_test::operator+(body, solid_of("TRACE", "1", 3, {{10, 0}, {12, 0}, {11, 2}}));
    const char* const rectangle[4][4] = {{"20", "0", "30", "0"}, {"30", "0", "30", "5"}, {"30", "5", "20", "5"},
                                         {"20", "5", "20", "0"}};
    for (const auto& l : rectangle)
        body = dxf_test::operator+(body, {{0, "LINE"}, {8, "1"}, {62, "3"}, {10, l[0]}, {20, l[1]}, {11, l[2]}, {21, l[3]}});
    ScopedDrawing d;
    ASSERT_EQ(read_dxf(d.get(), dxf_test::dxf_text(entities(body))), 1);
    std::string bytes;
    ASSERT_TRUE(dxf_write_bytes(d.get(), 0, bytes));
    size_t solids = 0;
    for (size_t at = 0; (at = bytes.find("\r\nSOLID\r\n", at)) != std::string::npos; ++at) ++solids;
    EXPECT_EQ(solids, 2u);
    EXPECT_EQ(bytes.find("VOQ.RGB"), std::string::npos);
    // Another reader sees the two filled areas of 8 and 2 square units.
    const bool ezdxf = std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
    if (ezdxf) {
        platform::test::ScratchFolder folder;
        platform::test::write_text(folder / "solids.dxf", bytes);
        const std::string cmd = "/usr/bin/python3 -c \"import ezdxf\nfrom ezdxf.math import area\n"
                                "d = ezdxf.readfile('" + (folder / "solids.dxf") + "')\n"
                                "for e in d.modelspace().query('SOLID'):\n"
                                "    v = e.vertices()\n"
                                "    print(round(area(v)))\" > " + (folder / "areas.txt");
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        EXPECT_EQ(platform::test::read_text(folder / "areas.txt"), "8\n2\n");
    }
    ScopedDrawing again;
    ASSERT_EQ(read_dxf(again.get(), bytes), 1);
    const std::string second = drawing_dump(again.get());
    // Two fill texts; the rectangle's four lines share their group with
    // neither.
    size_t texts = 0;
    for (size_t at = 0; (at = second.find("&VOQ.RGB& 0,255,0", at)) != std::string::npos; ++at) ++texts;
    EXPECT_EQ(texts, 2u) << second;
    std::map<int, int> members;
    for (size_t at = 0; at < second.size();) {
        const size_t end = second.find('\n', at);
        const std::string line = second.substr(at, end - at);
        at = end + 1;
        ++members[std::stoi(line.substr(line.find("group=") + 6))];
    }
    ASSERT_EQ(members.size(), 3u) << second;
    std::vector<int> sizes;
    for (const auto& [g, n] : members) sizes.push_back(n);
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{4, 4, 5})) << second;  // trace + text, rectangle, solid + text
    if (!ezdxf) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing: another reader's areas were not checked";
}

// A true colour (group 420) is the fill's colour: of the SOLID itself, of
// its layer when it is drawn by layer, of the insert when by block; a
// colour number of its own stands before its layer's true colour.
TEST(DxfSolids, ATrueColourIsTheFillsColour)
{
    const Pairs layers = {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"},
                          {0, "LAYER"}, {2, "ORANGE"}, {70, "0"}, {62, "1"}, {420, "16744448"},
                          {0, "ENDTAB"}, {0, "ENDSEC"}};
    const Pairs blocks = {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {10, "0"}, {20, "0"},
                          {0, "SOLID"}, {8, "0"}, {62, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                          {12, "0"}, {22, "1"}, {0, "ENDBLK"}, {0, "ENDSEC"}};
    const struct {
        const char* what;
        Pairs solid;
        const char* fill;
    } cases[] = {
        {"its own", dxf_test::operator+(solid_of("SOLID", "1", 7, {{0, 0}, {1, 0}, {0, 1}}), {{420, "16744448"}}),
         "&VOQ.RGB& 255,128,0"},
        {"its layer's", solid_of("SOLID", "ORANGE", -1, {{0, 0}, {1, 0}, {0, 1}}), "&VOQ.RGB& 255,128,0"},
        {"its own number before its layer's true colour", solid_of("SOLID", "ORANGE", 5, {{0, 0}, {1, 0}, {0, 1}}),
         "&VOQ.RGB& 0,0,255"},
        {"the insert's", {{0, "INSERT"}, {8, "1"}, {62, "3"}, {420, "13132850"}, {2, "B"}, {10, "5"}, {20, "0"}},
         "&VOQ.RGB& 200,100,50"},
    };
    for (const auto& c : cases) {
        ScopedDrawing d;
        Pairs file = dxf_test::operator+(layers, blocks);
        file = dxf_test::operator+(file, entities(c.solid));
        ASSERT_EQ(read_dxf(d.get(), dxf_test::dxf_text(file)), 1) << c.what;
        const std::string dump = drawing_dump(d.get());
        EXPECT_NE(dump.find(std::string("\"") + c.fill + "\""), std::string::npos) << c.what << "\n" << dump;
    }
}

// The writer keeps a fill's own colour beside its lines' colour number:
// other readers see the fill, this program reads it back as it was.
TEST(DxfSolids, AFillOfItsOwnColourKeepsIt)
{
    ScopedDrawing d;
    const int corners[4][2] = {{0, 0}, {4000, 0}, {4000, -2000}, {0, -2000}};
    d->active_color = 2;  // lines of colour 2 (red, DXF colour 1)
    for (int k = 0; k < 4; ++k)
        xtov_line_set(d.get(), -d->last_end, corners[k][0], corners[k][1], corners[(k + 1) % 4][0],
                      corners[(k + 1) % 4][1]);
    xtov_text_set_active(d.get(), -d->last_end, "&VOQ.RGB& 200,100,50", 0, 0, 1, 1, 0, 0, 0, 0, 0);
    std::string bytes;
    ASSERT_TRUE(dxf_write_bytes(d.get(), 0, bytes));
    const size_t solid = bytes.find("\r\nSOLID\r\n");
    ASSERT_NE(solid, std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\n420\r\n13132850\r\n", solid), std::string::npos) << bytes.substr(solid, 200);
    EXPECT_NE(bytes.find("\r\n 62\r\n     1\r\n", solid), std::string::npos) << bytes.substr(solid, 200);
    ScopedDrawing back;
    ASSERT_EQ(read_dxf(back.get(), bytes), 1);
    const std::string dump = drawing_dump(back.get());
    EXPECT_NE(dump.find("\"&VOQ.RGB& 200,100,50\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("line layer=1 group=1 color=2"), std::string::npos) << dump;
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed: the independent check is skipped";
    platform::test::ScratchFolder folder;
    platform::test::write_text(folder / "fill.dxf", bytes);
    const std::string cmd = "/usr/bin/python3 -c \"import ezdxf\n"
                            "d = ezdxf.readfile('" + (folder / "fill.dxf") + "')\n"
                            "for e in d.modelspace().query('SOLID'): print(e.rgb, e.dxf.color)\" > " +
                            (folder / "rgb.txt");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(platform::test::read_text(folder / "rgb.txt"), "(200, 100, 50) 1\n");
}

}  // namespace
