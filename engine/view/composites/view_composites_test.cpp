// Composite records drawn on image and recording devices, checked by
// their pixels and by the calls the device received.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/composites/ole_client_item.h"
#include "engine/records/style_tables.h"
#include "engine/geometry/matrices.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/view/composites/view_nested_records.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/image_dc.h"
#include "platform/gfx/recording_dc.h"

namespace {

using CompositeKind = platform::RecordedPrimitive::Kind;
constexpr platform::ColorRef kCompositeRed = platform::rgb(255, 0, 0);
constexpr platform::ColorRef kCompositeBlue = platform::rgb(0, 0, 255);
constexpr platform::ColorRef kCompositeWhite = platform::rgb(255, 255, 255);
constexpr platform::ColorRef kCompositeBlack = platform::rgb(0, 0, 0);

// Drawing units 0..200 one to one on a white 200 x 200 image, colour 1
// red and colour 2 blue.
struct CompositeView {
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    platform::ImageDC dc{200, 200};
    CompositeView()
    {
        InstallEngineView();
        g_ViewDrawRecordHook = nullptr;
        doc = engine_test::NewDoc();
        v = doc->m_pView;
        v->SetViewPort(0, 0, 200, 200);
        v->ComputeWindow(0, 0, 200, 200, 0);
        SetColour(1, kCompositeRed);
        SetColour(2, kCompositeBlue);
        engineSettings.m_nDrawOrder = 0;
        engineSettings.m_nBlockPickMode = 0;
    }
    void SetColour(int index, platform::ColorRef c)
    {
        StoreI32LE(doc->ColorEntry(index) + color_entry::kDisplay, static_cast<int32_t>(0x02000000u | c));
        StoreI32LE(doc->ColorEntry(index) + color_entry::kOwn, static_cast<int32_t>(c));
    }
    platform::ColorRef At(platform::DeviceContext& d, double x, double y)
    {
        int px, py;
        v->DrawingToScreen(x, y, &px, &py, 0);
        return d.get_pixel(px, py) & 0xFFFFFFu;
    }
    platform::ColorRef At(double x, double y) { return At(dc, x, y); }
    int Count(platform::ColorRef c) const
    {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) n += (dc.get_pixel(x, y) & 0xFFFFFFu) == c ? 1 : 0;
        return n;
    }
    void Draw(platform::DeviceContext& d, const Cgyz* rec, int displayMode = 1)
    {
        v->DrawNestedRecord(&d, rec, 1, 1, displayMode, 0, 0, 0);
    }
};

Cgyz CompositeLine(double x1, double y1, double x2, double y2, int colour, int layer = 0)
{
    Cgyz c = engine_test::Cell(kPrimLine, 1);
    SetCellF64(&c, 16, x1);
    SetCellF64(&c, 24, y1);
    SetCellF64(&c, 32, x2);
    SetCellF64(&c, 40, y2);
    PrimStoreColor(colour, &c);
    PrimStoreLayer(layer, &c);
    return c;
}

// A closed square polyline of side s at (x, y), filled in a colour index.
std::vector<Cgyz> CompositeSquare(double x, double y, double s, int colour, int layer = 0)
{
    std::vector<Cgyz> r;
    r.push_back(engine_test::Cell(kPrimPolyline, 5));
    SetCellU8(&r[0], 17, kPolyClosed);
    PrimStoreColor(colour, &r[0]);
    PrimStoreLayer(layer, &r[0]);
    PrimSetFillColor(&r[0], colour, 0);
    const double xs[5] = {x, x + s, x + s, x, x}, ys[5] = {y, y, y + s, y + s, y};
    for (int i = 0; i < 4; ++i) r.push_back(CompositeLine(xs[i], ys[i], xs[i + 1], ys[i + 1], colour, layer));
    return r;
}

std::vector<Cgyz> CompositePackage(const std::vector<std::vector<Cgyz>>& children, int layer = 0)
{
    std::vector<Cgyz> p = {engine_test::Package(kPackagePlain, 1)};
    for (const auto& c : children) p.insert(p.end(), c.begin(), c.end());
    PrimSetCellCount(&p[0], static_cast<int>(p.size()));
    PrimStoreLayer(layer, &p[0]);
    return p;
}

// An extended polygon of kind 2 with a region key: one ring, a square.
std::vector<Cgyz> CompositeRegion(int key, double x, double y, double s)
{
    std::vector<Cgyz> r = {engine_test::Cell(kPrimExtPoly, 7)};
    SetCellU8(&r[0], 16, 2);
    SetCellU16(&r[0], 34, static_cast<uint16_t>(key));
    SetCellU16(&r[0], 30, 1);
    Cgyz ring = engine_test::Cell(kPrimPolyline, 5);
    SetCellU8(&ring, 17, kPolyClosed);
    r.push_back(ring);
    const double xs[5] = {x, x + s, x + s, x, x}, ys[5] = {y, y, y + s, y + s, y};
    for (int i = 0; i < 4; ++i) r.push_back(CompositeLine(xs[i], ys[i], xs[i + 1], ys[i + 1], 1));
    // A hidden mark keeps the polygon itself out of the walks that draw.
    return r;
}

TEST(ViewComposites, LayerOrderDrawsLayer256FirstAndRecordOrderAsStored)
{
    // Two squares over each other: the one drawn last shows at the centre.
    struct Case {
        int order;
        platform::ColorRef centre;
    } cases[] = {{0, kCompositeRed}, {1, kCompositeBlue}, {2, kCompositeBlue}};
    for (const Case& c : cases) {
        CompositeView f;
        engineSettings.m_nDrawOrder = c.order;
        // Record order: red square on layer 0, then blue on layer 256.
        auto pkg = CompositePackage({CompositeSquare(50, 50, 100, 1, 0), CompositeSquare(50, 50, 100, 2, 256)});
        f.Draw(f.dc, pkg.data());
        EXPECT_EQ(f.At(100, 100), c.centre) << "order " << c.order;
    }
}

TEST(ViewComposites, PackageChildrenCarryThePackageLayerAndComeBack)
{
    CompositeView f;
    // Layer 5 hidden: a child on it is drawn only while the package has a
    // layer of its own.
    f.doc->LayerEntry(5)[layer_entry::kFlags] |= kLayerHidden;
    auto plain = CompositePackage({CompositeSquare(50, 50, 100, 1, 5)}, 0);
    f.Draw(f.dc, plain.data());
    EXPECT_EQ(f.At(100, 100), kCompositeWhite);
    auto layered = CompositePackage({CompositeSquare(50, 50, 100, 1, 5)}, 3);
    SetCellU16(&layered[0], kCellGroup, 9);
    f.Draw(f.dc, layered.data());
    EXPECT_EQ(f.At(100, 100), kCompositeRed);
    EXPECT_EQ(PrimGetLayer(&layered[1]), 5);
    EXPECT_EQ(PrimGetGroup(&layered[1]), 0);
}

TEST(ViewComposites, PackageWithoutItsRegionPolygonShowsNothing)
{
    CompositeView f;
    auto pkg = CompositePackage({CompositeSquare(50, 50, 100, 1)});
    SetCellU8(&pkg[0], 17, 0x08);
    SetCellU16(&pkg[0], 22, 7);
    f.Draw(f.dc, pkg.data());
    EXPECT_EQ(f.Count(kCompositeRed), 0);
}

TEST(ViewComposites, RegionPolygonLimitsThePackageToItsInside)
{
    CompositeView f;
    ASSERT_GE(engine_test::Append(*f.doc, CompositeRegion(7, 0, 0, 80)), 0);
    auto pkg = CompositePackage({CompositeSquare(50, 50, 100, 1)});
    SetCellU8(&pkg[0], 17, 0x08);
    SetCellU16(&pkg[0], 22, 7);
    f.Draw(f.dc, pkg.data());
    EXPECT_EQ(f.At(70, 70), kCompositeRed);
    EXPECT_EQ(f.At(100, 100), kCompositeWhite);
    EXPECT_EQ(f.At(60, 120), kCompositeWhite);
    // The package's clip is gone afterwards.
    EXPECT_FALSE(f.dc.has_clip());
}

TEST(ViewComposites, FigureRegionsOfClosedFiguresOnly)
{
    CompositeView f;
    auto closed = CompositeSquare(10, 10, 50, 1);
    platform::Region* region = f.v->CreateFigureRegion(closed.data());
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(region->is_polygonal());
    platform::delete_object(region);
    SetCellU8(&closed[0], 17, 0);  // open
    EXPECT_EQ(f.v->CreateFigureRegion(closed.data()), nullptr);
    platform::Point* pts = nullptr;
    int* sizes = nullptr;
    int n = 0, loops = 0;
    EXPECT_EQ(f.v->GetFigurePolygons(closed.data(), &pts, &n, &sizes, &loops), 0);
    // A circle of radius 50 at one pixel a unit: a loop of stepped points.
    std::vector<Cgyz> circle = {engine_test::Cell(kPrimCircle, 2), engine_test::Cell(64)};
    SetCellF64(circle.data(), 16, 100);
    SetCellF64(circle.data(), 24, 100);
    SetCellF64(circle.data(), 80, 50);
    ASSERT_EQ(f.v->GetFigurePolygons(circle.data(), &pts, &n, &sizes, &loops), 1);
    EXPECT_EQ(loops, 1);
    EXPECT_GE(n, 30);
    delete[] pts;
    delete[] sizes;
}

// A block "B" of one line with extents (0, 0, 0)-(40, 20, 10).
void CompositeDefineBlock(CTovwinDoc& doc)
{
    ASSERT_TRUE(engine_test::DefineBlock(doc, "B", {CompositeLine(0, 0, 40, 20, 1)}));
    BlockDefinition& b = doc.m_Blocks[doc.m_nBlocks - 1];
    const double mx[3] = {40, 20, 10}, mn[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        StoreF64LE(b.header + block_def::kMax + 8 * k, mx[k]);
        StoreF64LE(b.header + block_def::kMin + 8 * k, mn[k]);
    }
}

TEST(ViewComposites, BlockFramesShowEdgesAndCornerMarksOnScreenOnly)
{
    struct Case {
        bool solid;
        bool printing;
        bool xorPen;
        int lines, marks;
    } cases[] = {
        {false, false, false, 4, 4}, {true, false, false, 12, 12}, {false, true, false, 4, 0},
        {false, false, true, 4, 0},  {true, true, false, 12, 0},
    };
    for (const Case& c : cases) {
        CompositeView f;
        CompositeDefineBlock(*f.doc);
        const int at = c.solid ? f.doc->AddBlockReference3D("B", 50, 50, 0, 1, 1, 0, 0, 0, 1)
                               : f.doc->AddBlockReference("B", 50, 50, 0, 1, 1, 0);
        ASSERT_GE(at, 0);
        platform::RecordingDC rec(200, 200);
        rec.set_printing(c.printing);
        if (c.xorPen) rec.set_rop2(platform::ROP2_XORPEN);
        f.v->DrawBlockFrame(&rec, f.doc->Records() + at, 1, 1, 1, 0, 0, 0);
        EXPECT_EQ(rec.count(CompositeKind::Line), c.lines) << rec.dump();
        EXPECT_EQ(rec.count(CompositeKind::Ellipse), c.marks) << rec.dump();
    }
}

TEST(ViewComposites, BlockReferenceDrawsItsPackageAndFramesHideBlockPackages)
{
    CompositeView f;
    CompositeDefineBlock(*f.doc);
    const int at = f.doc->AddBlockReference("B", 50, 50, 0, 2, 2, 0);
    ASSERT_GE(at, 0);
    f.v->DrawBlockReference(&f.dc, f.doc->Records() + at, 1, 1, 1, 0, 0, 0);
    // The line from (50, 50) to (130, 90).
    EXPECT_EQ(f.At(90, 70), kCompositeRed);
    // With block frames on, a block package draws nothing on screen and
    // everything on paper.
    engineSettings.m_nBlockPickMode = 1;
    std::vector<Cgyz> pkg = {engine_test::Package(kPackageBlock, 2), CompositeLine(10, 150, 190, 150, 2)};
    f.Draw(f.dc, pkg.data());
    EXPECT_EQ(f.At(100, 150), kCompositeWhite);
    platform::ImageDC page(200, 200);
    page.set_page(true);
    f.Draw(page, pkg.data());
    // Paper of print colour mode 0: black.
    EXPECT_EQ(f.At(page, 100, 150), platform::rgb(0, 0, 0));
}

TEST(ViewComposites, ViewportFillTakesTheOutlinesFigure)
{
    CompositeView f;
    // The viewport's outline: a rectangle about (70, 50), 100 x 60.
    const double values[7] = {70, 50, 0, 0, 1, 1, 0};
    const double outline[5] = {70, 50, 50, 30, 0};
    std::vector<Cgyz> vp(4);
    ASSERT_EQ(f.doc->MakeViewport(vp.data(), 0, 0, values, outline, 257, static_cast<int>(kCompositeBlue), 0, nullptr), 4);
    f.v->DrawViewportFill(&f.dc, vp.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(70, 50), kCompositeBlue);
    EXPECT_EQ(f.At(30, 25), kCompositeBlue);
    EXPECT_EQ(f.At(10, 10), kCompositeWhite);
    EXPECT_EQ(f.At(70, 90), kCompositeWhite);
    // Without a fill code nothing is drawn.
    platform::ImageDC clean(200, 200);
    std::vector<Cgyz> bare(4);
    ASSERT_EQ(f.doc->MakeViewport(bare.data(), 0, 0, values, outline, 0, 0, 0, nullptr), 4);
    f.v->DrawViewportFill(&clean, bare.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(clean, 70, 50), kCompositeWhite);
}

TEST(ViewComposites, ModelLineAppearsInTheViewportAtItsPlace)
{
    CompositeView f;
    const std::vector<Cgyz> line = {CompositeLine(0, 0, 100, 0, 1)};
    ASSERT_GE(engine_test::Append(*f.doc, line), 0);
    const double values[7] = {100, 100, 0, 0, 0.5, 0.5, 0};
    const double outline[5] = {125, 100, 80, 40, 0};
    std::vector<Cgyz> vp(4);
    ASSERT_EQ(f.doc->MakeViewport(vp.data(), 0, 0, values, outline, 0, 0, 0, nullptr), 4);
    Matrix4 m;
    MakeViewportMatrix(&m, 0, 0, 0.5, 0.5, 0, 100, 100);
    f.v->TransformRecordsForViewport(m, vp.data(), 0.5, 0.5, 0);
    f.v->DrawViewportContents(&f.dc, vp.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(125, 100), kCompositeRed);
    EXPECT_EQ(f.At(50, 0), kCompositeWhite);
    EXPECT_EQ(f.At(160, 100), kCompositeWhite);
}

TEST(ViewComposites, EmbeddedObjectsAreCrossedBoxesOnScreenOutlinesInXorAndNothingOnPaper)
{
    CompositeView f;
    Cgyz ole = engine_test::Cell(kPrimOleObject, 1);
    SetCellF64(&ole, 16, 20);
    SetCellF64(&ole, 24, 120);
    SetCellF64(&ole, 32, 100);
    SetCellF64(&ole, 40, 100);
    PrimStoreColor(1, &ole);
    platform::RecordingDC screen(200, 200);
    f.v->DrawOleRecord(&screen, &ole, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(screen.count(CompositeKind::Line), 6) << screen.dump();
    platform::RecordingDC xorPass(200, 200);
    xorPass.set_rop2(platform::ROP2_XORPEN);
    f.v->DrawOleRecord(&xorPass, &ole, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(xorPass.count(CompositeKind::Line), 4) << xorPass.dump();
    platform::RecordingDC paper(200, 200);
    paper.set_printing(true);
    f.v->DrawOleRecord(&paper, &ole, 1, 1, 1, 0, 0, 0);
    EXPECT_TRUE(paper.primitives().empty());
    // The crossed box's diagonals meet at the centre.
    f.v->DrawOleRecord(&f.dc, &ole, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(70, 70), kCompositeRed);
}

// A metafile whose left half is black (100 x 100 mm, one pixel a
// millimetre on the test device), kept by the item as its picture.
void OleHalfBlackPicture(CRectItem& item)
{
    std::vector<uint8_t>& b = item.m_Picture;
    b.clear();
    auto put = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    for (uint32_t v : {1u, 88u, 0u, 0u, 99u, 99u, 0u, 0u, 10000u, 10000u, 0x464D4520u, 0x10000u, 0u, 0u, 8u, 0u, 0u,
                       0u, 100u, 100u, 100u, 100u, 39u, 24u, 1u, 0u, 0u, 0u, 37u, 12u, 1u, 37u, 12u, 0x80000008u,
                       43u, 24u, 0u, 0u, 50u, 100u, 14u, 20u, 0u, 16u, 20u})
        put(v);
    StoreU32LE(b.data() + 48, static_cast<uint32_t>(b.size()));
    item.m_nPictureKind = OlePictureKind::Metafile;
}

// An object record of colour 1 with its top-left corner at (x, y),
// 100 x 100 drawing units, for the item of that number.
Cgyz OleTestRecord(int number, double x = 20, double y = 120)
{
    Cgyz ole = engine_test::Cell(kPrimOleObject, 1);
    SetCellF64(&ole, 16, x);
    SetCellF64(&ole, 24, y);
    SetCellF64(&ole, 32, 100);
    SetCellF64(&ole, 40, 100);
    SetCellI32(&ole, 48, number);
    PrimStoreColor(1, &ole);
    return ole;
}

TEST(ViewComposites, EmbeddedObjectsDrawTheirItemsPictureInTheirRectangle)
{
    CompositeView f;
    // The item keeps a metafile whose left half is black (100 x 100 mm on
    // a device of one pixel a millimetre).
    static CRectItem item;
    OleHalfBlackPicture(item);
    item.m_nItemNo = 7;
    engine_neighbours().ole_find_item = [](CTovwinDoc&, int number) -> void* {
        return number == 7 ? &item : nullptr;
    };
    Cgyz ole = OleTestRecord(7);
    f.v->DrawOleRecord(&f.dc, &ole, 1, 1, 1, 0, 0, 0);
    // The rectangle runs from (20, 80) to (120, 180) on the device.
    EXPECT_EQ(f.At(40, 70), kCompositeBlack);  // drawing units
    EXPECT_EQ(f.At(100, 70), kCompositeWhite);
    EXPECT_EQ(item.m_rect[0], 20);
    EXPECT_EQ(item.m_rect[1], 80);
    EXPECT_EQ(item.m_rect[2], 120);
    // On paper the picture is drawn too.
    platform::RecordingDC paper(200, 200);
    paper.set_printing(true);
    f.v->DrawOleRecord(&paper, &ole, 1, 1, 1, 0, 0, 0);
    EXPECT_FALSE(paper.primitives().empty());
    // An item without a picture leaves the crossed box.
    item.m_Picture.clear();
    item.m_nPictureKind = OlePictureKind::None;
    platform::RecordingDC screen(200, 200);
    f.v->DrawOleRecord(&screen, &ole, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(screen.count(CompositeKind::Line), 6) << screen.dump();
}

// The document's items as the item hooks hand them out, in list order.
std::vector<CRectItem*>& OleTestItems()
{
    static std::vector<CRectItem*> items;
    return items;
}

void OleTestInstallItems(std::vector<CRectItem*> items)
{
    OleTestItems() = std::move(items);
    engine_neighbours().ole_item_count = [](const CTovwinDoc&) { return static_cast<int>(OleTestItems().size()); };
    engine_neighbours().ole_item_at = [](CTovwinDoc&, int i) -> void* { return OleTestItems()[i]; };
}

TEST(ViewComposites, EmbeddedObjectsInATurnedViewShowTheCrossedBoxAndStillFollowTheView)
{
    CompositeView f;
    CRectItem item;
    OleHalfBlackPicture(item);
    item.m_nItemNo = 7;
    OleTestInstallItems({&item});
    const Cgyz ole = OleTestRecord(7);
    // Turned by 0 degrees: the mapping stays as it was, so the pixels show
    // what was drawn and what was not.
    f.v->SetViewRotation(1, 0.0);
    f.v->DrawOleRecord(&f.dc, &ole, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.Count(kCompositeBlack), 0);          // no picture
    EXPECT_EQ(f.At(70, 70), kCompositeRed);          // the diagonals meet
    EXPECT_EQ(f.At(40, 70), kCompositeWhite);
    EXPECT_EQ(item.m_rect[0], 20);                   // the item follows the record
    EXPECT_EQ(item.m_rect[1], 80);
    EXPECT_EQ(item.m_rect[2], 120);
    // One crossed box only, and on paper nothing at all.
    platform::RecordingDC screen(200, 200);
    f.v->DrawOleRecord(&screen, &ole, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(screen.count(CompositeKind::Line), 6) << screen.dump();
    platform::RecordingDC paper(200, 200);
    paper.set_printing(true);
    item.m_rect[0] = -1;
    f.v->DrawOleRecord(&paper, &ole, 1, 1, 1, 0, 0, 0);
    EXPECT_TRUE(paper.primitives().empty()) << paper.dump();
    EXPECT_EQ(item.m_rect[0], 20);
}

TEST(ViewComposites, EmbeddedObjectsInAnErasePassOnlyMoveTheirItemsRectangle)
{
    CompositeView f;
    CRectItem item;
    OleHalfBlackPicture(item);
    item.m_nItemNo = 7;
    // The item's own drawing rectangle, not the record's, is mapped.
    item.m_dX = 50;
    item.m_dY = 150;
    item.m_dWidth = 30;
    item.m_dHeight = 40;
    OleTestInstallItems({&item});
    const Cgyz ole = OleTestRecord(7);
    f.v->DrawOleRecord(&f.dc, &ole, 1, 1, 3, 0, 0, 0);
    EXPECT_EQ(f.Count(kCompositeWhite), 200 * 200);  // neither picture nor box
    EXPECT_EQ(item.m_rect[0], 50);
    EXPECT_EQ(item.m_rect[1], 50);
    EXPECT_EQ(item.m_rect[2], 80);
    EXPECT_EQ(item.m_rect[3], 90);
    EXPECT_DOUBLE_EQ(item.m_dX, 50);
    // The same through the view's own call.
    f.v->ComputeWindow(0, 0, 400, 400, 0);
    f.v->UpdateOleItemRect(&item);
    EXPECT_EQ(item.m_rect[0], 25);
    EXPECT_EQ(item.m_rect[2], 40);
    f.v->UpdateOleItemRect(nullptr);
}

TEST(ViewComposites, EmbeddedObjectsOutsideTheClipRectangleDrawNothing)
{
    CompositeView f;
    CRectItem item;
    OleHalfBlackPicture(item);
    item.m_nItemNo = 7;
    OleTestInstallItems({&item});
    // Wholly right of, left of, below and above the window 0..200.
    const double corners[4][2] = {{201, 120}, {-101, 120}, {20, -1}, {20, 301}};
    for (const auto& c : corners) {
        const Cgyz ole = OleTestRecord(7, c[0], c[1]);
        platform::RecordingDC screen(200, 200);
        f.v->DrawOleRecord(&screen, &ole, 1, 1, 1, 0, 0, 0);
        EXPECT_TRUE(screen.primitives().empty()) << c[0] << "," << c[1] << "\n" << screen.dump();
        EXPECT_DOUBLE_EQ(item.m_dX, c[0]);  // placed, then left
    }
    // Touching the window's edge it is drawn.
    const Cgyz edge = OleTestRecord(7, 200, 120);
    f.v->DrawOleRecord(&f.dc, &edge, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(item.m_rect[0], 200);
}

TEST(ViewComposites, EmbeddedObjectsWalkTheItemsInTheirOrder)
{
    CompositeView f;
    CRectItem unnumbered, idle, other;
    OleHalfBlackPicture(unnumbered);
    OleHalfBlackPicture(idle);
    OleHalfBlackPicture(other);
    unnumbered.m_nItemNo = 0;
    idle.m_nItemNo = 7;
    idle.m_nUseState = 2;
    other.m_nItemNo = 8;
    OleTestInstallItems({&unnumbered, &idle, &other});
    // Number 0 matches no item, even one without a number.
    platform::RecordingDC screen(200, 200);
    const Cgyz none = OleTestRecord(0);
    f.v->DrawOleRecord(&screen, &none, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(screen.count(CompositeKind::Line), 6) << screen.dump();
    // An idle item is found and passed over: no picture and no box.
    platform::RecordingDC idleScreen(200, 200);
    const Cgyz seven = OleTestRecord(7);
    f.v->DrawOleRecord(&idleScreen, &seven, 1, 1, 1, 0, 0, 0);
    EXPECT_TRUE(idleScreen.primitives().empty()) << idleScreen.dump();
    // The third item draws its picture.
    const Cgyz eight = OleTestRecord(8);
    f.v->DrawOleRecord(&f.dc, &eight, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(40, 70), kCompositeBlack);
    EXPECT_EQ(f.At(70, 70), kCompositeWhite);  // no crossed box
}

TEST(ViewComposites, CurveDefinitionsDrawTheirApproximationOnlyWithoutALink)
{
    CompositeView f;
    // A quadratic definition through (20, 20), (100, 180), (180, 20).
    std::vector<Cgyz> def = {engine_test::Cell(kPrimPolyline, 3), CompositeLine(20, 20, 100, 180, 1),
                             CompositeLine(100, 180, 180, 20, 1)};
    SetCellU8(&def[0], 16, kPolyQuadSpline);
    SetCellU8(&def[0], 19, 8);
    PrimStoreColor(1, &def[0]);
    platform::RecordingDC linked(200, 200), unlinked(200, 200);
    SetCellU16(&def[0], kCellKey, 12);
    f.Draw(linked, def.data());
    EXPECT_TRUE(linked.primitives().empty()) << linked.dump();
    SetCellU16(&def[0], kCellKey, 0);
    f.Draw(unlinked, def.data());
    EXPECT_GE(unlinked.count(CompositeKind::Line), 8) << unlinked.dump();
    // The approximation bends away from the control point's lines.
    f.v->DrawCurveKind2(&f.dc, def.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(100, 180), kCompositeWhite);
    EXPECT_EQ(f.Count(kCompositeRed) > 100, true);
}

TEST(ViewComposites, DimensionsAndArrowheadsDrawWhatTheyExpandInto)
{
    CompositeView f;
    // An arrowhead record made by the record store draws its shapes.
    Cgyz arrow[2] = {};
    ASSERT_GT(f.doc->MakeArrowhead(arrow, 100, 100, 1, 0, 10, 20, 1, 1, 0), 0);
    PrimStoreColor(2, arrow);
    platform::RecordingDC rec(200, 200);
    f.v->DrawArrowhead(&rec, arrow, 1, 1, 1, 0, 0, 0);
    EXPECT_FALSE(rec.primitives().empty());
    // A record of another type is not an arrowhead.
    rec.clear();
    Cgyz line = CompositeLine(0, 0, 10, 10, 1);
    f.v->DrawArrowhead(&rec, &line, 1, 1, 1, 0, 0, 0);
    EXPECT_TRUE(rec.primitives().empty());
}

}  // namespace
