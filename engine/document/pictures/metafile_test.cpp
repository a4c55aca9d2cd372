// Metafile pictures loaded, sized and played, on hand-made EMF and WMF
// files, checked by the pixels they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/records/record_cell.h"
#include "engine/document/pictures/metafile.h"
#include "platform/gfx/image_dc.h"
#include "platform/gfx/image_files.h"
#include "platform/system/test_support.h"

namespace metafile_test {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& b, uint32_t v)
{
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void Put16(Bytes& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutF(Bytes& b, float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    Put32(b, u);
}

// An enhanced metafile: a header (bounds, frame in 0.01 mm, a reference
// device of 100 x 100 pixels on 100 x 100 mm), the records, the end record.
struct Emf {
    Bytes records;
    int32_t bounds[4] = {0, 0, 99, 99};
    int32_t frame[4] = {0, 0, 10000, 10000};

    void Record(uint32_t type, const std::vector<uint32_t>& words)
    {
        Put32(records, type);
        Put32(records, static_cast<uint32_t>(8 + 4 * words.size()));
        for (uint32_t w : words) Put32(records, w);
    }
    void Raw(uint32_t type, const Bytes& body)
    {
        Put32(records, type);
        Put32(records, static_cast<uint32_t>(8 + body.size()));
        records.insert(records.end(), body.begin(), body.end());
    }
    Bytes File() const
    {
        Bytes b;
        Put32(b, 1);
        Put32(b, 88);
        for (int32_t v : bounds) Put32(b, static_cast<uint32_t>(v));
        for (int32_t v : frame) Put32(b, static_cast<uint32_t>(v));
        Put32(b, 0x464D4520);
        Put32(b, 0x10000);
        Put32(b, 0);  // bytes, set below
        Put32(b, 0);  // records
        Put16(b, 8);
        Put16(b, 0);
        Put32(b, 0);
        Put32(b, 0);
        Put32(b, 0);
        Put32(b, 100);
        Put32(b, 100);
        Put32(b, 100);
        Put32(b, 100);
        b.insert(b.end(), records.begin(), records.end());
        Put32(b, 14);
        Put32(b, 20);
        Put32(b, 0);
        Put32(b, 16);
        Put32(b, 20);
        StoreU32LE(b.data() + 48, static_cast<uint32_t>(b.size()));
        return b;
    }
    // Solid black brush in slot 1 selected, the null pen selected.
    void BlackBrushNoPen()
    {
        Record(39, {1, 0, 0x000000, 0});
        Record(37, {1});
        Record(37, {0x80000008u});
    }
    void Rect(int l, int t, int r, int b) { Record(43, {uint32_t(l), uint32_t(t), uint32_t(r), uint32_t(b)}); }
};

// A Windows metafile (with the placeable header when asked).
struct Wmf {
    Bytes records;
    uint32_t largest = 3;  // words of the largest record
    void Record(uint16_t function, const std::vector<int16_t>& params)
    {
        largest = std::max(largest, static_cast<uint32_t>(3 + params.size()));
        Put32(records, static_cast<uint32_t>(3 + params.size()));
        Put16(records, function);
        for (int16_t p : params) Put16(records, static_cast<uint16_t>(p));
    }
    Bytes File(bool placeable, int16_t boxRight = 1440, int16_t boxBottom = 1440, uint16_t perInch = 1440) const
    {
        Bytes b;
        if (placeable) {
            Put32(b, 0x9AC6CDD7);
            Put16(b, 0);
            for (int16_t v : {int16_t(0), int16_t(0), boxRight, boxBottom}) Put16(b, static_cast<uint16_t>(v));
            Put16(b, perInch);
            Put32(b, 0);
            Put16(b, 0);
        }
        Bytes all = records;
        Put32(all, 3);
        Put16(all, 0);
        Put16(b, 1);
        Put16(b, 9);
        Put16(b, 0x0300);
        Put32(b, static_cast<uint32_t>((18 + all.size()) / 2));
        Put16(b, 4);
        Put32(b, largest);
        Put16(b, 0);
        b.insert(b.end(), all.begin(), all.end());
        return b;
    }
};

std::unique_ptr<Metafile, void (*)(Metafile*)> Load(const Bytes& b)
{
    return {LoadMetafileFromMemory(b.data(), b.size()), &DeleteMetafile};
}

bool Black(const platform::ImageDC& dc, int x, int y) { return (dc.get_pixel(x, y) & 0xFFFFFF) == 0; }
bool White(const platform::ImageDC& dc, int x, int y) { return (dc.get_pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

TEST(Metafiles, APlaceableInchIsTwoThousandFiveHundredAndFortyHundredths)
{
    Wmf w;
    w.Record(0x020C, {1440, 1440});  // window extent
    w.Record(0x041B, {1440, 1440, 0, 0});
    auto m = Load(w.File(true));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->frame[2] - m->frame[0], 2540);
    double width = 0, height = 0;
    EXPECT_EQ(GetMetafileSize(m.get(), &width, &height), 1);
    EXPECT_DOUBLE_EQ(width, 25.4);
    EXPECT_NEAR(height, 25.4, 0.05);
    // Without the placeable header the picture is 1000 x 1000.
    auto plain = Load(w.File(false));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->frame[2], 1000);
}

TEST(Metafiles, FilesThatAreNoMetafilesGiveNull)
{
    platform::test::ScratchFolder dir;
    platform::test::write_text(dir / "note.emf", "hello, this is no picture at all........................");
    EXPECT_EQ(LoadMetafile((dir / "note.emf").c_str()), nullptr);
    EXPECT_EQ(LoadMetafile((dir / "missing.emf").c_str()), nullptr);
    double w = 7, h = 7;
    EXPECT_EQ(GetMetafileFileSize((dir / "note.emf").c_str(), &w, &h), 0);
    EXPECT_EQ(GetMetafileSize(nullptr, &w, &h), 0);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(PlayMetafileInRect(nullptr, nullptr, 0, 0, 1, 1), 1);
    Bytes placeableOnly(22, 0);
    StoreU32LE(placeableOnly.data(), 0x9AC6CDD7);
    EXPECT_FALSE(Load(placeableOnly));
}

TEST(Metafiles, SizesFromTheFrameAndTheBounds)
{
    Emf e;
    e.frame[2] = 2100;
    e.frame[3] = 2970;
    e.bounds[2] = 210;
    e.bounds[3] = 297;
    platform::test::ScratchFolder dir;
    const Bytes b = e.File();
    platform::test::write_text(dir / "a4.emf", std::string(b.begin(), b.end()));
    double w = 0, h = 0;
    EXPECT_EQ(GetMetafileFileSize((dir / "a4.emf").c_str(), &w, &h), 1);
    EXPECT_DOUBLE_EQ(w, 21.0);
    EXPECT_NEAR(h, 29.7, 1e-9);
    e.bounds[2] = 0;
    auto empty = Load(e.File());
    w = h = 5;
    EXPECT_EQ(GetMetafileSize(empty.get(), &w, &h), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(Metafiles, EmfRectanglesTransformsAndSavedStates)
{
    Emf e;
    e.BlackBrushNoPen();
    e.Rect(10, 10, 30, 30);
    e.Record(33, {});  // save
    Bytes xf;
    for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 50.0f, 0.0f}) PutF(xf, f);
    e.Raw(35, xf);  // world transform: 50 to the right
    e.Rect(10, 10, 30, 30);
    e.Record(34, {0xFFFFFFFFu});  // restore -1
    e.Rect(10, 60, 30, 80);
    auto m = Load(e.File());
    ASSERT_TRUE(m);
    platform::ImageDC dc(200, 200);
    EXPECT_EQ(PlayMetafileInRect(&dc, m.get(), 0, 0, 200, 200), 1);
    EXPECT_TRUE(Black(dc, 40, 40));     // (20, 20) at twice the size
    EXPECT_TRUE(Black(dc, 140, 40));    // moved by the world transform
    EXPECT_TRUE(Black(dc, 40, 140));    // after the restore: not moved
    EXPECT_TRUE(White(dc, 140, 140));
    EXPECT_TRUE(White(dc, 10, 10));
    EXPECT_TRUE(White(dc, 100, 40));
}

TEST(Metafiles, EmfPolygonsWithHolesAndEllipses)
{
    Emf e;
    e.BlackBrushNoPen();
    // Two rings filled together: the inner one is a hole.
    e.Record(8, {0, 0, 0, 0, 2, 8, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 40, 40, 60, 40, 60, 60, 40, 60});
    auto m = Load(e.File());
    ASSERT_TRUE(m);
    platform::ImageDC dc(100, 100);
    PlayMetafileInRect(&dc, m.get(), 0, 0, 100, 100);
    EXPECT_TRUE(Black(dc, 20, 20));
    EXPECT_TRUE(White(dc, 50, 50));
    EXPECT_TRUE(White(dc, 5, 5));

    Emf el;
    el.BlackBrushNoPen();
    el.Record(42, {20, 20, 80, 80});
    auto me = Load(el.File());
    platform::ImageDC dc2(100, 100);
    PlayMetafileInRect(&dc2, me.get(), 0, 0, 100, 100);
    EXPECT_TRUE(Black(dc2, 50, 50));
    EXPECT_TRUE(White(dc2, 22, 22));  // the corner of the box stays white
}

TEST(Metafiles, EmfDibStretch)
{
    Emf e;
    Bytes body(72, 0);
    // bounds(16) x y xSrc ySrc cxSrc cySrc offBmi cbBmi offBits cbBits usage rop cxDest cyDest
    const uint32_t fields[] = {10, 10, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0x00CC0020, 40, 40};
    for (int k = 0; k < 14; ++k) StoreU32LE(body.data() + 16 + 4 * k, fields[k]);
    Bytes bmi(40, 0);
    StoreU32LE(bmi.data(), 40);
    StoreI32LE(bmi.data() + 4, 2);
    StoreI32LE(bmi.data() + 8, 2);
    StoreU16LE(bmi.data() + 12, 1);
    StoreU16LE(bmi.data() + 14, 24);
    body.insert(body.end(), bmi.begin(), bmi.end());
    for (int row = 0; row < 2; ++row) {  // red pixels, rows padded to 8 bytes
        for (int x = 0; x < 2; ++x) {
            body.push_back(0);
            body.push_back(0);
            body.push_back(255);
        }
        body.push_back(0);
        body.push_back(0);
    }
    e.Raw(81, body);
    auto m = Load(e.File());
    ASSERT_TRUE(m);
    platform::ImageDC dc(100, 100);
    EXPECT_EQ(PlayMetafileInRect(&dc, m.get(), 0, 0, 100, 100), 1);
    EXPECT_EQ(dc.get_pixel(30, 30) & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(White(dc, 60, 60));
}

TEST(Metafiles, DamageEndsThePlayWithWhatWasDrawn)
{
    Emf e;
    e.BlackBrushNoPen();
    e.Rect(10, 10, 30, 30);
    Bytes b = e.File();
    // A record claiming more bytes than the file holds.
    const size_t at = b.size() - 20;
    StoreU32LE(b.data() + at, 43);
    StoreU32LE(b.data() + at + 4, 4000);
    auto m = Load(b);
    ASSERT_TRUE(m);
    platform::ImageDC dc(100, 100);
    EXPECT_EQ(PlayMetafileInRect(&dc, m.get(), 0, 0, 100, 100), 0);
    EXPECT_TRUE(Black(dc, 20, 20));
    // A polyline whose count runs past its record.
    Emf p;
    p.Record(4, {0, 0, 0, 0, 1000000, 1, 2});
    auto mp = Load(p.File());
    platform::ImageDC dc2(10, 10);
    EXPECT_EQ(PlayMetafileInRect(&dc2, mp.get(), 0, 0, 10, 10), 0);
}

TEST(Metafiles, WmfWindowFillsTheRectangle)
{
    Wmf w;
    w.Record(0x020B, {0, 0});       // window origin
    w.Record(0x020C, {100, 100});   // window extent (y, x)
    w.Record(0x02FC, {0, 0, 0, 0}); // solid black brush
    w.Record(0x012D, {0});
    w.Record(0x041B, {50, 50, 0, 0});  // rectangle 0,0 - 50,50
    w.Record(0x02FA, {5, 0, 0, 0, 0});  // the null pen
    w.Record(0x012D, {1});
    w.Record(0x0418, {100, 100, 60, 60});  // ellipse 60,60 - 100,100
    auto m = Load(w.File(true, 1440, 1440));
    ASSERT_TRUE(m);
    platform::ImageDC dc(200, 200);
    EXPECT_EQ(PlayMetafileInRect(&dc, m.get(), 0, 0, 200, 200), 1);
    EXPECT_TRUE(Black(dc, 50, 50));
    EXPECT_TRUE(White(dc, 110, 110));
    EXPECT_TRUE(Black(dc, 160, 160));
    EXPECT_TRUE(White(dc, 190, 125));
}

// The share of ink pixels (darker than mid grey) of either picture that
// the other has within one pixel.
double InkAgreement(const platform::ImageDC& ours, const platform::RasterImage& theirs)
{
    const int w = theirs.width, h = theirs.height;
    auto theirInk = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const uint32_t p = theirs.pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        return ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 384;
    };
    auto ourInk = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const uint32_t p = ours.get_pixel(x, y);
        return ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 384;
    };
    auto near = [&](auto&& ink, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ink(x + dx, y + dy)) return true;
        return false;
    };
    long total = 0, agree = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (ourInk(x, y)) {
                ++total;
                agree += near(theirInk, x, y);
            }
            if (theirInk(x, y)) {
                ++total;
                agree += near(ourInk, x, y);
            }
        }
    return total ? static_cast<double>(agree) / static_cast<double>(total) : 0.0;
}

bool HaveTool(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Filled figures of a placeable WMF that reach the edges of its box (the
// outside renderer maps what is drawn onto its picture), played by us and
// by wmf2svg with rsvg-convert at the same size.
TEST(Metafiles, WmfPicturesDrawAsTheOutsideRendererDrawsThem)
{
    if (!HaveTool("wmf2svg") || !HaveTool("rsvg-convert")) QV_TEST_MISSING(QvTestNeed::package) << "wmf2svg or rsvg-convert missing";
    Wmf w;
    w.Record(0x020B, {0, 0});
    w.Record(0x020C, {200, 200});
    w.Record(0x02FC, {0, 0, 0, 0});
    w.Record(0x012D, {0});
    w.Record(0x02FA, {5, 0, 0, 0, 0});
    w.Record(0x012D, {1});
    w.Record(0x041B, {60, 60, 0, 0});
    w.Record(0x0418, {200, 200, 120, 120});
    w.Record(0x0538, {2, 4, 4, 0, 120, 90, 120, 90, 200, 0, 200, 30, 140, 70, 140, 70, 170, 30, 170});
    w.Record(0x0324, {3, 120, 0, 200, 0, 150, 60});
    const Bytes b = w.File(true, 200, 200, 100);
    platform::test::ScratchFolder dir;
    platform::test::write_text(dir / "f.wmf", std::string(b.begin(), b.end()));
    const std::string q = "'" + dir.path();
    ASSERT_EQ(std::system(("wmf2svg -o " + q + "f.svg' " + q + "f.wmf'").c_str()), 0);
    ASSERT_EQ(std::system(("rsvg-convert -b white -w 200 -h 200 -o " + q + "f.png' " + q + "f.svg'").c_str()), 0);
    auto theirs = platform::load_image_file(dir / "f.png", platform::ImageFileKind::Png);
    ASSERT_TRUE(theirs);
    auto m = Load(b);
    ASSERT_TRUE(m);
    platform::ImageDC ours(200, 200);
    PlayMetafileInRect(&ours, m.get(), 0, 0, 200, 200);
    EXPECT_GE(InkAgreement(ours, *theirs), 0.98);
}

// The same for an EMF with a turned figure under a world transform, a
// saved and restored state and a window and viewport change, against
// emf2svg-conv with rsvg-convert.
TEST(Metafiles, EmfPicturesDrawAsTheOutsideRendererDrawsThem)
{
    if (!HaveTool("emf2svg-conv") || !HaveTool("rsvg-convert")) QV_TEST_MISSING(QvTestNeed::package) << "emf2svg-conv or rsvg-convert missing";
    Emf e;
    e.frame[2] = e.frame[3] = 20000;
    e.bounds[2] = e.bounds[3] = 199;
    e.BlackBrushNoPen();
    e.Rect(0, 0, 60, 60);
    e.Record(42, {120, 120, 200, 200});
    // The hole runs the other way round (emf2svg-conv fills by the non-zero
    // rule, where a hole turning the same way would be filled).
    e.Record(8, {0, 0, 0, 0, 2, 8, 4, 4, 0, 120, 90, 120, 90, 200, 0, 200, 30, 140, 30, 170, 70, 170, 70, 140});
    // (emf2svg-conv does not take a world transform back at a restore, so
    // the transform is reset instead; our own test covers the restore.)
    Bytes xf;
    for (float f : {0.8660254f, 0.5f, -0.5f, 0.8660254f, 150.0f, 20.0f}) PutF(xf, f);
    e.Raw(35, xf);
    e.Rect(0, 0, 40, 20);
    Bytes reset(28, 0);
    StoreU32LE(reset.data() + 24, 1);  // back to the identity
    e.Raw(36, reset);
    e.Record(17, {8});          // anisotropic
    e.Record(9, {100, 100});    // window extent
    e.Record(11, {50, 50});     // viewport extent: half size
    e.Record(43, {160, 160, 200, 200});  // at 80..100 on the page
    const Bytes b = e.File();
    platform::test::ScratchFolder dir;
    platform::test::write_text(dir / "f.emf", std::string(b.begin(), b.end()));
    const std::string q = "'" + dir.path();
    ASSERT_EQ(std::system(("emf2svg-conv -i " + q + "f.emf' -o " + q + "f.svg' >/dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(std::system(("rsvg-convert -b white -w 200 -h 200 -o " + q + "f.png' " + q + "f.svg'").c_str()), 0);
    auto theirs = platform::load_image_file(dir / "f.png", platform::ImageFileKind::Png);
    ASSERT_TRUE(theirs);
    auto m = Load(b);
    ASSERT_TRUE(m);
    platform::ImageDC ours(200, 200);
    PlayMetafileInRect(&ours, m.get(), 0, 0, 200, 200);
    EXPECT_GE(InkAgreement(ours, *theirs), 0.98);
}

}  // namespace metafile_test
