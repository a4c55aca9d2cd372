// Filled engine records written into Gyw and Gyp drawings show filled in
// the program: each goes into a fill group the program's display paints.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/formats/drawings/fill_groups.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/style_tables.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/display/view_window.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/gyp_file.h"
#include "main/files/format/gyw_file.h"
#include "platform/gfx/image_dc.h"

namespace {

constexpr platform::ColorRef kFillGroupsWhite = 0xFFFFFF;

// A closed polyline through the corners, filled with the fill code given
// (257: the RGB value), in the group given.
std::vector<Cgyz> FilledPolygon(CTovwinDoc& doc, const std::vector<std::pair<double, double>>& corners, int group,
                                int code, int rgb = 0)
{
    const int n = static_cast<int>(corners.size());
    std::vector<Cgyz> cells(static_cast<std::size_t>(n) + 1);
    cells[0] = engine_test::Cell(kPrimPolyline, n + 1);
    SetCellU8(&cells[0], polyline_record::kFlags, kPolyClosed);
    PrimSetFillColor(&cells[0], code, rgb);
    for (int k = 0; k < n; ++k) {
        const auto& p = corners[static_cast<std::size_t>(k)];
        const auto& q = corners[static_cast<std::size_t>((k + 1) % n)];
        doc.MakeLine(&cells[static_cast<std::size_t>(k) + 1], p.first, p.second, q.first, q.second, 0, 0);
        SetCellU8(&cells[static_cast<std::size_t>(k) + 1], kCellFlag, kFlagChild);
    }
    for (auto& c : cells) {
        PrimSetGroup(group, &c);
        PrimSetColor(3, &c);
    }
    return cells;
}

std::vector<std::pair<double, double>> Square(double x, double y, double side)
{
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

// The drawing as the program shows it, fitted into a 400 x 300 picture
// with fills on, and the pixel at a drawing point.
struct Shown {
    ScopedDrawing z;
    platform::ImageDC dc{400, 300};
    explicit Shown(const std::string& bytes, bool gyp = false)
    {
        std::string error;
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        const int read = gyp ? gyp_read_bytes(z.get(), data, bytes.size(), 0, &error)
                             : gyw_read_bytes(z.get(), data, bytes.size(), 0, &error);
        EXPECT_EQ(read, 1) << error;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        xtov_gmxmn(z.get(), 0, &x1, &y1, &x2, &y2);
        xtov_make_window_d(z.get(), 5, x1, y1, x2, y2, 0, 0, 400, 300);
        z.get()->back_color = kFillGroupsWhite;
        dc.fill(kFillGroupsWhite);
        xtov_gdisp(z.get(), &dc, 0, 13, 1);
    }
    platform::ColorRef at(double x, double y)
    {
        ZumenRecord* d = z.get();
        const double u = x / d->header[1] + d->header[2], v = -y / d->header[1] + d->header[3];
        return dc.get_pixel(xtov_fn_mcx(d, u), xtov_fn_mcy(d, v));
    }
    // The single-byte texts, and the groups of the lines.
    std::vector<std::string> texts()
    {
        std::vector<std::string> out;
        ZumenRecord* d = z.get();
        for (int i = 0; i < d->last_end; ++i)
            if (zumen_type16(d, i) > 0 && zumen_kind(d, i) == KIND_TEXT_SB) out.push_back(zumen_text_bytes(d, i));
        return out;
    }
    std::set<int> line_groups()
    {
        std::set<int> out;
        ZumenRecord* d = z.get();
        for (int i = 0; i < d->last_end; ++i)
            if (zumen_type16(d, i) > 0 && zumen_kind(d, i) == KIND_LINE) out.insert(pw::group_of(d, i));
        return out;
    }
};

class FillGroupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = engine_test::NewDoc();
        ASSERT_TRUE(doc);
        StoreI32LE(doc->ColorEntry(3) + color_entry::kOwn, 0x0000FF);  // red
    }
    std::string Gyw()
    {
        CGywDoc out;
        EXPECT_EQ(RecordsToGyw(*doc, out, 0, 0, DefaultGywWriteSettings()), 1);
        return out.Bytes();
    }
    std::unique_ptr<CTovwinDoc> doc;
};

TEST_F(FillGroupsTest, AFilledPolygonInAMixedGroupShowsFilledAndTheGroupKeepsItsOtherRecords)
{
    // The way DWG solids arrive: every entity in group 1, beside a line.
    engine_test::Append(*doc, FilledPolygon(*doc, {{0, 0}, {100, 0}, {150, 60}, {50, 60}}, 1, 3));
    std::vector<Cgyz> line(1);
    doc->MakeLine(line.data(), 200, 0, 300, 60, 0, 0);
    PrimSetGroup(1, &line[0]);
    engine_test::Append(*doc, line);
    // An unfilled square in the same group: an outline only.
    engine_test::Append(*doc, FilledPolygon(*doc, Square(200, 100, 50), 1, 0));

    Shown shown(Gyw());
    EXPECT_EQ(shown.at(75, 30), 0x0000FFu);             // inside the parallelogram
    EXPECT_EQ(shown.at(10, 50), kFillGroupsWhite);      // beside it
    EXPECT_EQ(shown.at(225, 125), kFillGroupsWhite);    // the unfilled square
    EXPECT_EQ(shown.at(240, 10), kFillGroupsWhite);     // the line's group is not filled
    // The line and the unfilled square keep group 1; the filled polygon has
    // a group of its own and one fill text of its colour.
    const std::set<int> groups = shown.line_groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_TRUE(groups.count(1));
    EXPECT_EQ(shown.texts(), std::vector<std::string>{"&VOQ.RGB& 255,0,0"});
}

TEST_F(FillGroupsTest, AGroupOfFilledRecordsOfOneColourKeepsItsNumber)
{
    engine_test::Append(*doc, FilledPolygon(*doc, Square(0, 0, 50), 7, 257, 0x00FF00));
    engine_test::Append(*doc, FilledPolygon(*doc, Square(100, 0, 50), 7, 257, 0x00FF00));
    // Group 8 holds two colours: each polygon moves to a group of its own.
    engine_test::Append(*doc, FilledPolygon(*doc, Square(0, 100, 50), 8, 257, 0xFF0000));
    engine_test::Append(*doc, FilledPolygon(*doc, Square(100, 100, 50), 8, 257, 0x00FFFF));

    Shown shown(Gyw());
    EXPECT_EQ(shown.at(25, 25), 0x00FF00u);
    EXPECT_EQ(shown.at(125, 25), 0x00FF00u);
    EXPECT_EQ(shown.at(25, 125), 0xFF0000u);
    EXPECT_EQ(shown.at(125, 125), 0x00FFFFu);
    const std::set<int> groups = shown.line_groups();
    EXPECT_TRUE(groups.count(7));
    EXPECT_FALSE(groups.count(8));
    EXPECT_EQ(groups.size(), 3u);
    EXPECT_EQ(shown.texts().size(), 3u);
}

TEST_F(FillGroupsTest, FillsThatCannotBeShownStayOutlines)
{
    // The background fill has no colour of its own to show.
    engine_test::Append(*doc, FilledPolygon(*doc, Square(0, 0, 50), 1, 258));
    Shown shown(Gyw());
    EXPECT_EQ(shown.at(25, 25), kFillGroupsWhite);
    EXPECT_TRUE(shown.texts().empty());
}

TEST_F(FillGroupsTest, GypDrawingsAndTheEnginesOwnReaderTakeTheFillGroups)
{
    engine_test::Append(*doc, FilledPolygon(*doc, Square(0, 0, 50), 2, 3));
    std::vector<Cgyz> line(1);
    doc->MakeLine(line.data(), 60, 0, 100, 50, 0, 0);
    PrimSetGroup(2, &line[0]);
    engine_test::Append(*doc, line);

    CGypDoc gyp;
    ASSERT_EQ(RecordsToGyp(*doc, gyp, 0, 0, 0, DefaultGypWriteSettings()), 1);
    Shown shown(gyp.Bytes(), true);
    EXPECT_EQ(shown.at(25, 25), 0x0000FFu);

    // The engine reads its own Gyw back with the polygon filled again: the
    // fill group's lines become a filled closed polyline, the fill text
    // goes; the line of group 2 stays a line.
    const std::string bytes = Gyw();
    CGywDoc in;
    ASSERT_EQ(in.ReadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 1);
    auto back = engine_test::NewDoc();
    ASSERT_EQ(GywToRecords(*back, in, DefaultGywReadSettings()), 1);
    int lines = 0, texts = 0, filled = 0, children = 0;
    for (int i = 0; i < back->m_nUsedCells; i += std::max(1, PrimCellCount(back->Records() + i))) {
        const Cgyz* r = back->Records() + i;
        const uint8_t t = PrimType(r);
        if (t == kPrimEnd) break;
        lines += t == kPrimLine;
        texts += t == kPrimText;
        if (t == kPrimPolyline && PrimGetFillColor(r) == 257) {
            ++filled;
            children = PrimCellCount(r) - 1;
            EXPECT_EQ(PrimGetFillRGB(r) & 0xFFFFFF, 0x0000FF);
            EXPECT_TRUE(CellU8(r, polyline_record::kFlags) & kPolyClosed);
        }
    }
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(children, 4);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(texts, 0);
    // And it writes the same fill again.
    CGywDoc again;
    ASSERT_EQ(RecordsToGyw(*back, again, 0, 0, DefaultGywWriteSettings()), 1);
    Shown shown2(again.Bytes());
    EXPECT_EQ(shown2.at(25, 25), 0x0000FFu);
    EXPECT_EQ(shown2.texts(), std::vector<std::string>{"&VOQ.RGB& 255,0,0"});
}

TEST_F(FillGroupsTest, GroupsThatDoNotCloseIntoOneOutlineStayAsTheyAreOnReading)
{
    // One fill text for a group of two filled squares: two outlines.
    engine_test::Append(*doc, FilledPolygon(*doc, Square(0, 0, 50), 4, 3));
    engine_test::Append(*doc, FilledPolygon(*doc, Square(100, 0, 50), 4, 3));
    const std::string bytes = Gyw();
    CGywDoc in;
    ASSERT_EQ(in.ReadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 1);
    auto back = engine_test::NewDoc();
    ASSERT_EQ(GywToRecords(*back, in, DefaultGywReadSettings()), 1);
    int lines = 0, texts = 0;
    for (int i = 0; i < back->m_nUsedCells; i += std::max(1, PrimCellCount(back->Records() + i))) {
        const uint8_t t = PrimType(back->Records() + i);
        if (t == kPrimEnd) break;
        lines += t == kPrimLine;
        texts += t == kPrimText;
    }
    EXPECT_EQ(lines, 8);
    EXPECT_EQ(texts, 1);
}

}  // namespace
