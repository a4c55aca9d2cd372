// Image records and the engine's own picture reduction and blending,
// checked by the pixels they leave on image devices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/document/storage/document_caches.h"
#include "engine/records/style_tables.h"
#include "engine/view/composites/view_nested_records.h"
#include "engine/view/images/line_dda.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"
#include "platform/gfx/recording_dc.h"
#include "platform/system/test_support.h"

namespace {

constexpr platform::ColorRef kImgRed = platform::rgb(255, 0, 0);
constexpr platform::ColorRef kImgBlue = platform::rgb(0, 0, 255);
constexpr platform::ColorRef kImgWhite = platform::rgb(255, 255, 255);
constexpr platform::ColorRef kImgBlack = platform::rgb(0, 0, 0);

// A picture of w x h pixels written as a BMP file.
bool ImgWritePicture(const std::string& path, int w, int h, const std::function<platform::ColorRef(int, int)>& at)
{
    CDIBitmap b;
    if (!b.CreateBlank(&platform::measuring_dc(), w, h, 24, 3780, 3780, 0, 0, CDIBitmap::kOwned)) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const platform::ColorRef c = at(x, y);
            b.SetPixel(x, y, platform::red_of(c), platform::green_of(c), platform::blue_of(c), 255);
        }
    return b.WriteBmp(path) != 0;
}

bool ImgIsGrey(platform::ColorRef c)
{
    const int r = platform::red_of(c);
    return r > 60 && r < 200 && r == platform::green_of(c) && r == platform::blue_of(c);
}

// Drawing units 0..200 one to one on a white 200 x 200 image.
struct ImageView {
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    platform::test::ScratchFolder dir;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    platform::ImageDC dc{200, 200};
    ImageView()
    {
        InstallEngineView();
        g_ViewDrawRecordHook = nullptr;
        doc = engine_test::NewDoc();
        v = doc->m_pView;
        v->SetViewPort(0, 0, 200, 200);
        v->ComputeWindow(0, 0, 200, 200, 0);
    }
    // An image record of the picture at (x, y), w x h drawing units.
    int AddImage(const std::string& file, double x, double y, double w, double h, int options = 0, int tp = 0,
                 int key = 0, double angle = 0)
    {
        const int i = doc->AddImage(nullptr, platform::to_stored_path(file).c_str(), 0, options, tp, key, x, y, 0, 1,
                                    1, angle, 0, 0, 0, 0);
        if (i < 0) return i;
        SetCellF64(doc->Records() + i, 144, w);
        SetCellF64(doc->Records() + i, 152, h);
        return i;
    }
    void Draw(platform::DeviceContext& d, int index, int displayMode = 1)
    {
        v->DrawImage(&d, doc->Records() + index, 1, 1, displayMode, 0, 0, 0);
    }
    platform::ColorRef At(int x, int y) const { return dc.get_pixel(x, y) & 0xFFFFFFu; }
};

TEST(ViewImageSamplers, CountMonoBitsCountsFromTheHighBit)
{
    struct Case {
        uint8_t byte;
        int x, n, count;
    } cases[] = {{0xFF, 0, 8, 8}, {0xFF, 3, 2, 2}, {0x80, 0, 1, 1}, {0x80, 1, 7, 0}, {0x0F, 4, 4, 4},
                 {0x0F, 12, 3, 3}, {0xA5, 0, 0, 0}, {0xA5, 2, 4, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(CTovwinView::CountMonoBits(c.byte, c.x, c.n), c.count)
            << int(c.byte) << " " << c.x << " " << c.n;
}

TEST(ViewImageSamplers, LineWalkerRunsCoverTheSource)
{
    // Rows: the line (0, 0)-(source, destination) counted by y; columns:
    // (0, 0)-(destination, source) counted by x.
    struct Case {
        int x1, y1;
        bool byX;
        std::vector<int> runs;
    } cases[] = {
        // The walker steps across at the rounded midpoints: a 3:1 line
        // puts its first step after two points, not three.
        {6, 2, false, {2, 3, 1}},
        {3, 2, false, {1, 2}},  // 3 rows onto 2
        {2, 3, true, {1, 2}},   // 3 columns onto 2
        {3, 1, false, {2, 1}},
        {7, 3, false, {2, 2, 2, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<int> runs = DdaRuns(c.x1, c.y1, c.byX);
        EXPECT_EQ(runs, c.runs) << c.x1 << ":" << c.y1;
        int sum = 0;
        for (int r : runs) sum += r;
        EXPECT_EQ(sum, c.byX ? c.y1 : c.x1);
    }
    // The points themselves, end left out.
    const std::vector<DdaPoint> pts = LineDDA(0, 0, 3, 2);
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[1].x, 1);
    EXPECT_EQ(pts[1].y, 1);
    EXPECT_EQ(pts[2].y, 1);
}

TEST(ViewImageSamplers, MonochromeBlockWithOneSetBitGivesGrey191)
{
    platform::DeviceContext& dc = platform::measuring_dc();
    CDIBitmap mono, grey;
    ASSERT_TRUE(mono.CreateBlank(&dc, 2, 2, 1, 0, 0, 0, 0, CDIBitmap::kOwned));
    mono.Bits()[0] = 0x80;  // the bottom row's first pixel
    ASSERT_TRUE(grey.CreateBlank(&dc, 8, 2, 8, 0, 0, 0, 0, CDIBitmap::kOwned));
    CTovwinView::ReduceMonoAverage(grey, 0, 0, 1, 1, mono, 0, 0, 2, 2);
    EXPECT_EQ(grey.Bits()[0], 191);
    CTovwinView::ReduceMonoNearest(grey, 1, 0, 1, 1, mono, 0, 0, 2, 2);
    EXPECT_EQ(grey.Bits()[1], 0);
}

TEST(ViewImageSamplers, BlendsByTransparencyKeyAndAlpha)
{
    platform::DeviceContext& dc = platform::measuring_dc();
    auto make = [&](CDIBitmap& b, int bits, int r, int g, int bl, int a) {
        ASSERT_TRUE(b.CreateBlank(&dc, 2, 1, bits, 0, 0, 0, 0, CDIBitmap::kOwned));
        for (int x = 0; x < 2; ++x) b.SetPixel(x, 0, r, g, bl, a);
    };
    CDIBitmap dest, image;
    make(dest, 24, 255, 0, 0, 255);
    make(image, 24, 0, 0, 255, 255);
    int r = 0, g = 0, b = 0;
    CTovwinView::BlendImage(dest, image, 1.0, 0, 0, 0);
    dest.GetPixel(0, 0, &r, &g, &b, nullptr);
    EXPECT_EQ(r, 255);  // transparency 255 leaves the destination
    EXPECT_EQ(b, 0);
    CTovwinView::BlendImage(dest, image, 0.5, 1, 0, 0);  // 24 bits: plain
    dest.GetPixel(0, 0, &r, &g, &b, nullptr);
    EXPECT_EQ(r, 127);
    EXPECT_EQ(b, 127);
    // A white key leaves the pixels of the image that are white.
    CDIBitmap keyed;
    make(keyed, 24, 255, 255, 255, 255);
    keyed.SetPixel(1, 0, 0, 255, 0, 255);
    make(dest, 24, 255, 0, 0, 255);
    CTovwinView::BlendImage(dest, keyed, 0, 0, 1, 0xFFFFFF);
    dest.GetPixel(0, 0, &r, &g, &b, nullptr);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    dest.GetPixel(1, 0, &r, &g, &b, nullptr);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 255);
    // 32-bit alpha: alpha 0 is left, alpha 255 replaces.
    CDIBitmap alpha;
    make(alpha, 32, 0, 0, 255, 255);
    alpha.SetPixel(1, 0, 0, 0, 255, 0);
    make(dest, 24, 255, 0, 0, 255);
    CTovwinView::BlendImage(dest, alpha, 0, 1, 0, 0);
    dest.GetPixel(0, 0, &r, &g, &b, nullptr);
    EXPECT_EQ(b, 255);
    dest.GetPixel(1, 0, &r, &g, &b, nullptr);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(b, 0);
}

TEST(ViewImages, ReductionsAreTheEnginesEnlargementsTheDevices)
{
    ImageView f;
    const std::string pic = f.dir.path() + "checker.bmp";
    ASSERT_TRUE(ImgWritePicture(pic, 100, 100, [](int x, int y) { return (x + y) % 2 ? kImgBlack : kImgWhite; }));
    // 100 x 100 pixels into 50 x 50: averaged into grey.
    const int reduced = f.AddImage(pic, 20, 120, 50, 50);
    ASSERT_GE(reduced, 0);
    f.Draw(f.dc, reduced);
    EXPECT_TRUE(ImgIsGrey(f.At(45, 55))) << std::hex << f.At(45, 55);
    // The same with the fast option: nearest pixels, black or white.
    platform::ImageDC fast(200, 200);
    SetCellU8(f.doc->Records() + reduced, 17, 0x08);
    f.Draw(fast, reduced);
    const platform::ColorRef c = fast.get_pixel(45, 55) & 0xFFFFFFu;
    EXPECT_TRUE(c == kImgBlack || c == kImgWhite) << std::hex << c;
    // Into 200 x 50: the device stretches, no grey appears.
    platform::ImageDC wide(200, 200);
    const int stretched = f.AddImage(pic, 0, 120, 200, 50);
    f.Draw(wide, stretched);
    int greys = 0;
    for (int x = 0; x < 200; ++x) greys += ImgIsGrey(wide.get_pixel(x, 100) & 0xFFFFFFu) ? 1 : 0;
    EXPECT_EQ(greys, 0);
}

TEST(ViewImages, TransparencyKeyAndBackgroundMode)
{
    ImageView f;
    const std::string pic = f.dir.path() + "halves.bmp";
    // Left half white, right half blue.
    ASSERT_TRUE(ImgWritePicture(pic, 40, 40, [](int x, int) { return x < 20 ? kImgWhite : kImgBlue; }));
    struct Case {
        int options, tp, key;
        int mode;
        platform::ColorRef left, right;
    } cases[] = {
        {0, 0, 0, 1, kImgWhite, kImgBlue},             // opaque
        {0, 255, 0, 1, kImgRed, kImgRed},              // fully transparent
        {0x04, 0, 0xFFFFFF, 1, kImgRed, kImgBlue},     // white keyed out
        {0, 0, 0, 3, platform::rgb(0, 255, 0), platform::rgb(0, 255, 0)},  // background
    };
    for (const Case& c : cases) {
        engineSettings.m_clrBackground = platform::rgb(0, 255, 0);
        platform::ImageDC d(200, 200);
        d.fill(kImgRed);
        const int i = f.AddImage(pic, 50, 50, 100, 100, c.options, c.tp, c.key);
        ASSERT_GE(i, 0);
        f.Draw(d, i, c.mode);
        EXPECT_EQ(d.get_pixel(75, 100) & 0xFFFFFFu, c.left) << c.options << "/" << c.tp << "/" << c.mode;
        EXPECT_EQ(d.get_pixel(125, 100) & 0xFFFFFFu, c.right) << c.options << "/" << c.tp << "/" << c.mode;
    }
}

TEST(ViewImages, PictureHalfOutsideTheClipStartsAtItsEdge)
{
    ImageView f;
    const std::string pic = f.dir.path() + "lr.bmp";
    ASSERT_TRUE(ImgWritePicture(pic, 100, 10, [](int x, int) { return x < 50 ? kImgRed : kImgBlue; }));
    const int i = f.AddImage(pic, -50, 100, 100, 10);
    ASSERT_GE(i, 0);
    platform::RecordingDC rec(200, 200);
    f.Draw(rec, i);
    bool blit = false;
    for (const auto& p : rec.primitives())
        if (p.kind == platform::RecordedPrimitive::Kind::Blit) {
            blit = true;
            EXPECT_EQ(p.points[0].x, 0);  // from the clip's left edge
        }
    EXPECT_TRUE(blit) << rec.dump();
    f.Draw(f.dc, i);
    EXPECT_EQ(f.At(10, 95), kImgBlue);
    EXPECT_EQ(f.At(60, 95), kImgWhite);
}

TEST(ViewImages, TurnedPictureIsKeptForItsAngleToHundredths)
{
    ImageView f;
    const std::string pic = f.dir.path() + "turn.bmp";
    ASSERT_TRUE(ImgWritePicture(pic, 20, 10, [](int, int) { return kImgBlue; }));
    const int i = f.AddImage(pic, 80, 80, 40, 20, 0, 0, 0, 30.0);
    ASSERT_GE(i, 0);
    f.Draw(f.dc, i);
    ASSERT_EQ(f.doc->m_ImageCache.size(), 1u);
    ImageCacheEntry& entry = *f.doc->m_ImageCache[0];
    ASSERT_TRUE(entry.secondBitmap);
    const CachedBitmap* first = entry.secondBitmap.get();
    EXPECT_DOUBLE_EQ(entry.value1, 30.0);
    EXPECT_EQ(f.At(100, 90), kImgBlue);
    f.Draw(f.dc, i);
    EXPECT_EQ(entry.secondBitmap.get(), first);
    SetCellF64(f.doc->Records() + i, 160, 30.004);
    f.Draw(f.dc, i);
    EXPECT_EQ(entry.secondBitmap.get(), first);
    SetCellF64(f.doc->Records() + i, 160, 30.01);
    f.Draw(f.dc, i);
    EXPECT_NE(entry.secondBitmap.get(), first);
    EXPECT_DOUBLE_EQ(entry.value1, 30.01);
}

TEST(ViewImages, AnImageLeavesTheClipsItDidNotSet)
{
    ImageView f;
    const std::string pic = f.dir.path() + "blue.bmp";
    ASSERT_TRUE(ImgWritePicture(pic, 10, 10, [](int, int) { return kImgBlue; }));
    // A boundary polygon: an extended polygon of kind 2 keyed 5.
    std::vector<Cgyz> region = {engine_test::Cell(kPrimExtPoly, 7)};
    SetCellU8(&region[0], 16, 2);
    SetCellU16(&region[0], 34, 5);
    region.push_back(engine_test::Cell(kPrimPolyline, 5));
    SetCellU8(&region[1], 17, kPolyClosed);
    const double xs[5] = {0, 200, 200, 0, 0}, ys[5] = {0, 0, 200, 200, 0};
    for (int k = 0; k < 4; ++k) {
        Cgyz l = engine_test::Cell(kPrimLine, 1);
        SetCellF64(&l, 16, xs[k]);
        SetCellF64(&l, 24, ys[k]);
        SetCellF64(&l, 32, xs[k + 1]);
        SetCellF64(&l, 40, ys[k + 1]);
        region.push_back(l);
    }
    ASSERT_GE(engine_test::Append(*f.doc, region), 0);
    const int i = f.AddImage(pic, 0, 0, 200, 200);
    ASSERT_GE(i, 0);
    SetCellU16(f.doc->Records() + i, 28, 5);
    // The clip of an enclosing package: the left half.
    platform::Region* half = platform::create_rect_region(0, 0, 100, 200);
    f.dc.ext_select_clip_region(half, platform::CLIP_AND);
    platform::delete_object(half);
    f.Draw(f.dc, i);
    EXPECT_EQ(f.At(50, 100), kImgBlue);
    EXPECT_EQ(f.At(150, 100), kImgWhite);
    ASSERT_TRUE(f.dc.has_clip());
    int l, t, r, b;
    f.dc.clip_box(l, t, r, b);
    EXPECT_EQ(r, 100);
    // A missing boundary polygon draws nothing.
    SetCellU16(f.doc->Records() + i, 28, 6);
    platform::ImageDC clean(200, 200);
    f.Draw(clean, i);
    EXPECT_EQ(clean.get_pixel(50, 100) & 0xFFFFFFu, kImgWhite);
}

TEST(ViewImages, PlaceholdersWhereThePictureCannotBeShown)
{
    ImageView f;
    using K = platform::RecordedPrimitive::Kind;
    const std::string pic = f.dir.path() + "p.bmp";
    ASSERT_TRUE(ImgWritePicture(pic, 10, 10, [](int, int) { return kImgBlue; }));
    const int i = f.AddImage(pic, 50, 50, 100, 100);
    ASSERT_GE(i, 0);
    // A missing picture, the placeholder option on screen, exclusive-or
    // drawing, and a perspective view in display mode 1.
    platform::RecordingDC xorPass(200, 200);
    xorPass.set_rop2(platform::ROP2_XORPEN);
    f.Draw(xorPass, i);
    EXPECT_EQ(xorPass.count(K::Line), 4);
    EXPECT_EQ(xorPass.count(K::Blit), 0);
    platform::RecordingDC option(200, 200);
    SetCellU8(f.doc->Records() + i, 17, 0x01);
    f.Draw(option, i);
    EXPECT_EQ(option.count(K::Line), 4);
    EXPECT_EQ(option.count(K::Blit), 0);
    SetCellU8(f.doc->Records() + i, 17, 0);
    platform::RecordingDC persp(200, 200);
    f.v->m_nViewKind = 7;
    f.v->DrawImage3D(&persp, f.doc->Records() + i, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(persp.count(K::Blit), 0);
    f.v->m_nViewKind = 0;
    const std::vector<Cgyz> missing(f.doc->Records() + i, f.doc->Records() + i + PrimCellCount(f.doc->Records() + i));
    std::remove(pic.c_str());
    f.doc->ClearImageCache();
    platform::RecordingDC gone(200, 200);
    f.v->DrawImage(&gone, missing.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(gone.count(K::Line), 4);
    EXPECT_EQ(gone.count(K::Blit), 0);
}

// An enhanced metafile of 100 x 100 mm on a reference device of one pixel a
// millimetre whose left half is a black rectangle.
std::vector<uint8_t> ImgHalfBlackEmf()
{
    std::vector<uint8_t> b;
    auto put = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    for (uint32_t v : {1u, 88u, 0u, 0u, 99u, 99u, 0u, 0u, 10000u, 10000u, 0x464D4520u, 0x10000u, 0u, 0u, 8u, 0u, 0u,
                       0u, 100u, 100u, 100u, 100u})
        put(v);
    for (uint32_t v : {39u, 24u, 1u, 0u, 0u, 0u, 37u, 12u, 1u, 37u, 12u, 0x80000008u, 43u, 24u, 0u, 0u, 50u, 100u,
                       14u, 20u, 0u, 16u, 20u})
        put(v);
    StoreU32LE(b.data() + 48, static_cast<uint32_t>(b.size()));
    return b;
}

TEST(ViewImages, MetafilePicturesPlayIntoTheirBox)
{
    ImageView f;
    const std::string pic = f.dir.path() + "half.emf";
    const std::vector<uint8_t> emf = ImgHalfBlackEmf();
    platform::test::write_text(pic, std::string(emf.begin(), emf.end()));
    const int i = f.AddImage(pic, 50, 50, 100, 100);
    ASSERT_GE(i, 0);
    SetCellU8(f.doc->Records() + i, 16, 1);
    f.Draw(f.dc, i);
    // Drawing (75, 100) lies in the left half, (125, 100) in the right.
    EXPECT_EQ(f.At(75, 100), kImgBlack);
    EXPECT_EQ(f.At(125, 100), kImgWhite);
    EXPECT_EQ(f.At(25, 100), kImgWhite);
    // The drawn size follows the picture: 100 drawing units of a 100 mm
    // picture at the document's scale.
    EXPECT_DOUBLE_EQ(CellF64(f.doc->Records() + i, 104), f.doc->m_dScale);
    // Turned by 90 degrees about its base point (50, 50): the black half
    // now lies above the base point's row of the box, from y 50 to 100
    // going left from x 50.
    SetCellF64(f.doc->Records() + i, 160, 90.0);
    platform::ImageDC turned(200, 200);
    f.Draw(turned, i);
    EXPECT_EQ(turned.get_pixel(25, 125) & 0xFFFFFFu, kImgBlack);   // drawing (25, 75)
    EXPECT_EQ(turned.get_pixel(25, 75) & 0xFFFFFFu, kImgWhite);    // drawing (25, 125)
    EXPECT_EQ(turned.get_pixel(75, 125) & 0xFFFFFFu, kImgWhite);   // drawing (75, 75): the unturned place
    SetCellF64(f.doc->Records() + i, 160, 0.0);
    // A metafile that cannot be read leaves the placeholder.
    using K = platform::RecordedPrimitive::Kind;
    platform::test::write_text(pic, "not a picture");
    f.doc->ClearMetafileCache();
    platform::RecordingDC gone(200, 200);
    f.Draw(gone, i);
    EXPECT_EQ(gone.count(K::Line), 4);
}

}  // namespace
