/*
 * Checks the view's text outlines and frame heights on a real document and view. Records are built
 * cell by cell from a small specification, with the base point at (100, 200), and passed to the
 * view. The results are compared with figures worked out by hand or with advances measured from
 * the same font. The later tests go through the document's own calls for extents, tables and
 * framed texts, and so depend on the view being installed first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/text/text_fonts.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/document/table_sheets.h"
#include "engine/records/text_record_fields.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/font_measure.h"
#include "platform/gfx/image_dc.h"

namespace {

using namespace text_record;

// A document with its view: drawing units one to one on 400 x 400 pixels.
struct OutlineView {
    // Members are destroyed in reverse order, so the document goes first, while these two are
    // still alive.
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    OutlineView()
    {
        // The view has to be installed before the document is made, because m_pView is read and
        // used right afterwards.
        InstallEngineView();
        doc = engine_test::NewDoc();
        v = doc->m_pView;
        v->SetViewPort(0, 0, 400, 400);
        v->ComputeWindow(0, 0, 400, 400, 0);
    }
};

// The defaults describe an unturned plain text of height 10. A width of 0 means that none is
// stored, so the layout by sizes advances by the height instead.
struct OutlineSpec {
    double h = 10, w = 0, sp = 0, pitch = 0, frame = 0, frameHeight = 0, angle = 0;
    int genten = 0, fontType = 0, textId = 0;
    bool rect = false;
    const char* face = "";
};

std::vector<Cgyz> OutlineText(const std::string& chars, const OutlineSpec& s)
{
    // The extra four cells leave room for the fields and the continuation marks below even when
    // the string is empty.
    std::vector<Cgyz> r(chars.size() / kTextCharsPerCell + 4, Cgyz {});
    SetCellU8(r.data(), kCellType, kPrimText);
    CellBytes(r.data())[64] = CellBytes(r.data())[128] = CellBytes(r.data())[192] = kKindContinue;
    SetTextRecordChars(r.data(), chars.c_str());
    SetCellF64(r.data(), kBaseX, 100);
    SetCellF64(r.data(), kBaseY, 200);
    SetCellF64(r.data(), kHeight, s.h);
    SetCellF64(r.data(), kWidth, s.w);
    SetCellF64(r.data(), kSpacing, s.sp);
    SetCellF64(r.data(), kLineSpacing, s.pitch);
    SetCellF64(r.data(), kFrameWidth, s.frame);
    SetCellF64(r.data(), kFrameHeight, s.frameHeight);
    SetCellF64(r.data(), kAngle, s.angle);
    SetCellU16(r.data(), kGenten, static_cast<uint16_t>(s.genten));
    CellBytes(r.data())[kRectFlag] = s.rect ? 1 : 0;
    CellBytes(r.data())[kFontType] = static_cast<uint8_t>(s.fontType);
    CellBytes(r.data())[kTextId] = static_cast<uint8_t>(s.textId);
    // Copies at most 31 bytes; the zeroed record supplies the end of the string.
    std::strncpy(reinterpret_cast<char*>(CellBytes(r.data()) + kFontName), s.face, 31);
    return r;
}

// Compares the first four points in order, so a correct box with its corners in another order
// fails. The fifth must equal the first exactly, as both come from the same values by the same
// steps.
void ExpectOutline(const double xs[5], const double ys[5], std::vector<std::pair<double, double>> want)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(xs[i], want[static_cast<std::size_t>(i)].first, 1e-9) << "point " << i;
        EXPECT_NEAR(ys[i], want[static_cast<std::size_t>(i)].second, 1e-9) << "point " << i;
    }
    EXPECT_EQ(xs[4], xs[0]);
    EXPECT_EQ(ys[4], ys[0]);
}

}  // namespace

TEST(ViewTextOutlines, RectangleTextHangsBelowItsBasePointAndTurns)
{
    OutlineView t;
    OutlineSpec s;
    s.rect = true, s.frame = 100, s.frameHeight = 30, s.angle = 90;
    auto rec = OutlineText("AB", s);
    double xs[5], ys[5];
    t.v->GetTextOutline(rec.data(), xs, ys);
    // Before the turn the frame covers x 100 to 200 and y 170 to 200. At 90 degrees the corner
    // (100, 170), which is 30 below the base point, moves to (130, 200), and (200, 200) moves to
    // (100, 300).
    ExpectOutline(xs, ys, {{130, 200}, {100, 200}, {100, 300}, {130, 300}});
}

TEST(ViewTextOutlines, AlignmentPlacesTheBoxOnTheBasePoint)
{
    OutlineView t;
    OutlineSpec s;
    s.w = 10;
    struct Case {
        int genten;
        // The text measures 20 by 10. Code 5 shifts it by half of both, 10 by all of both; 3 has
        // no horizontal shift, and 7 is 1 * 4 + 3, which shifts by half the height only.
        double x0, y0;
    } cases[] = {{0, 100, 200}, {5, 90, 195}, {10, 80, 190}, {3, 100, 200}, {7, 100, 195}};
    for (const Case& c : cases) {
        s.genten = c.genten;
        auto rec = OutlineText("AB", s);
        double xs[5], ys[5];
        t.v->GetTextOutline(rec.data(), xs, ys);
        ExpectOutline(xs, ys, {{c.x0, c.y0}, {c.x0, c.y0 + 10}, {c.x0 + 20, c.y0 + 10}, {c.x0 + 20, c.y0}});
    }
}

TEST(ViewTextOutlines, LinesOfATextWidenTheOutline)
{
    OutlineView t;
    OutlineSpec s;
    s.w = 10, s.pitch = 2, s.genten = 0;
    auto rec = OutlineText("ABC\rD", s);
    double xs[5], ys[5];
    t.v->GetTextOutline(rec.data(), xs, ys);
    // The wider line gives the width, 3 * 10 = 30. The two lines stand 12 apart, so the height is
    // 10 + 12 = 22.
    ExpectOutline(xs, ys, {{100, 200}, {100, 222}, {130, 222}, {130, 200}});
}

TEST(ViewTextOutlines, RectangleHeightFromItsBrokenLines)
{
    OutlineView t;
    OutlineSpec s;
    s.rect = true, s.w = 10, s.pitch = 2, s.frame = 100;
    struct Case {
        std::string text;
        double height;
    } cases[] = {{std::string(35, 'A'), 46}, {"\rAB", 22}, {"AB", 10}};
    for (const Case& c : cases) {
        auto rec = OutlineText(c.text, s);
        double h = -1;
        EXPECT_EQ(t.v->MeasureRectTextHeight(rec.data(), &h), 1) << c.text;
        EXPECT_DOUBLE_EQ(h, c.height) << c.text;
    }
    // An empty text leaves the layout collapsed on its base point, so the measured distance is 0
    // and the call reports failure.
    auto empty = OutlineText("", s);
    double h = -1;
    EXPECT_EQ(t.v->MeasureRectTextHeight(empty.data(), &h), 0);
    EXPECT_EQ(h, 0);
    // Without the rectangle flag the call ends before any layout is tried.
    s.rect = false;
    auto plain = OutlineText("AB", s);
    EXPECT_EQ(t.v->MeasureRectTextHeight(plain.data(), &h), 0);
}

TEST(ViewTextOutlines, RunTextWithoutRunsLeavesTheOutlineAlone)
{
    OutlineView t;
    OutlineSpec s;
    s.textId = 1;
    auto rec = OutlineText("", s);
    // The sevens are markers: a sum of 14 at each point shows that the outline was left untouched,
    // not collapsed on the base point.
    double xs[5] = {7, 7, 7, 7, 7}, ys[5] = {7, 7, 7, 7, 7};
    t.v->GetTextOutline(rec.data(), xs, ys);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(xs[i] + ys[i], 14) << i;
}

TEST(ViewTextOutlines, SystemFontWidthIsTheMeasuredAdvance)
{
    OutlineView t;
    // Set explicitly because the comparison font below is made by CreateTextStyleFont, not by its
    // simple variant.
    engineSettings.m_bSimpleFont = 0;
    OutlineSpec s;
    s.h = 12, s.fontType = 1, s.face = "Arial";
    auto rec = OutlineText("Wide text", s);
    double xs[5], ys[5];
    t.v->GetTextOutline(rec.data(), xs, ys);
    // The advances of the same font on the same device, summed.
    platform::DeviceContext& dc = platform::measuring_dc();
    // The font is made at 500 for a text height of 12, so the summed advances must be divided by
    // the same factor to get back to drawing units.
    const double factor = 500.0 / 12;
    platform::LogFont lf;
    double fh, fw, fs, fl;
    platform::Font* font = CreateTextStyleFont(&dc, rec.data(), t.doc->m_dScale, &lf, &fh, &fw, &fs, &fl, factor, 3);
    ASSERT_NE(font, nullptr);
    platform::Font* previous = dc.select_font(font);
    double sum = 0;
    for (char c : std::string("Wide text")) {
        double abc = 0, plain = 0;
        ASSERT_TRUE(platform::char_advance(dc, static_cast<unsigned char>(c), false, &abc, &plain));
        sum += abc;
    }
    // The font is released before the comparisons, and the context gets its earlier one back
    // first.
    dc.select_font(previous);
    platform::delete_object(font);
    EXPECT_NEAR(xs[3] - xs[0], sum / factor, 1e-9);
    EXPECT_GT(xs[3] - xs[0], 12);
    // The height comes from the record, not from the font.
    EXPECT_NEAR(ys[1] - ys[0], 12, 1e-9);
    // The document's text extents use the view's outline.
    double x0, y0, z0, x1, y1, z1;
    t.doc->TextRecordExtents(rec.data(), &x0, &y0, &z0, &x1, &y1, &z1);
    // The text is not turned, so its extent in x equals the length of the outline.
    EXPECT_NEAR(x1 - x0, sum / factor, 1e-9);
}

TEST(ViewTextOutlines, TableColumnsTakeTheWidestMeasuredText)
{
    OutlineView t;
    TEXT_STYLE style {};
    SetTextStyleF64(style, text_style::kHeight, 5);
    style.bytes[text_style::kFontType] = 1;
    std::strcpy(reinterpret_cast<char*>(style.bytes + text_style::kFaceName), "Arial");
    t.doc->m_dTextFactor = 1;
    // The width of a cell's token as the view measures it.
    auto width = [&](const std::string& token) {
        std::vector<Cgyz> rec(token.size() / kTextCharsPerCell + 4, Cgyz {});
        t.doc->m_TextStyles[0] = style;
        t.doc->MakeText(rec.data(), token.c_str(), 0, 0, 0, 0, 0, nullptr, 0, 0);
        double xs[5], ys[5];
        t.v->GetTextOutline(rec.data(), xs, ys);
        return *std::max_element(xs, xs + 4) - *std::min_element(xs, xs + 4);
    };
    const std::string grid = "\"\",\"\",\"WWWWWW\",\"i\",\"i\",\"ii\",\",\"MMMMMMMMMMMM\",";
    std::string id;
    int cells = 0, status = -1;
    double right = 0, bottom = 0;
    Cgyz* block = MakeTableSheet(*t.doc, 3, 2, grid.c_str(), style, kTableTexts, 0, id, 0, 0, &cells, &right,
                                 &bottom, &status);
    ASSERT_NE(block, nullptr);
    // The first column holds WWWWWW and i, the second i and ii. The tokens are measured with their
    // quotation marks.
    const double c0 = std::max(width("\"WWWWWW\""), width("\"i\""));
    const double c1 = std::max(width("\"i\""), width("\"ii\""));
    const double span = width("\"MMMMMMMMMMMM\"");
    // The span has to be wider than both columns together; otherwise the right edge would not show
    // that they were widened for it.
    ASSERT_GT(span, c0 + c1);
    // The merged span widens both columns by an equal share of its excess.
    EXPECT_NEAR(right, span, 1e-9);
    EXPECT_GT(width("\"WWWWWW\""), width("\"i\"") * 2);
    EXPECT_EQ(engineSettings.m_nTextGenten, 5);
    // The caller owns the block that MakeTableSheet returns and has to free it.
    engine::FreeBlock(block);
}

TEST(ViewTextOutlines, FramedTextsGetTheHeightTheirLinesNeed)
{
    OutlineView t;
    TEXT_STYLE& style = t.doc->m_TextStyles[1];
    SetTextStyleF64(style, text_style::kHeight, 10);
    SetTextStyleF64(style, text_style::kWidth, 10);
    SetTextStyleF64(style, text_style::kLineSpacing, 2);
    style.bytes[text_style::kRectFlag] = 1;
    t.doc->m_dTextFactor = 1;
    const std::string text(35, 'A');
    std::vector<Cgyz> rec(text.size() / kTextCharsPerCell + 4, Cgyz {});
    // Only the width is given. The height starts at 0, so the 46 expected below has to come from
    // breaking the text into four lines of 10 with three gaps of 2.
    double frame[2] = {100, 0};
    ASSERT_GT(t.doc->MakeText(rec.data(), text.c_str(), 0, 0, 0, 0, 0, frame, 1, 0), 0);
    EXPECT_DOUBLE_EQ(CellF64(rec.data(), kFrameHeight), 46);
}
