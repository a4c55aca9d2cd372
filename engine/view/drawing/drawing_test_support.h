// A document with its view for the drawing tests: one drawing unit a pixel
// on a white image device, the engine's settings, neighbours, composite
// drawers and shared pens put back afterwards, and records made by hand.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/records/style_tables.h"
#include "engine/view/drawing/composite_drawers.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/image_dc.h"

namespace draw_test {

constexpr platform::ColorRef kWhite = platform::rgb(255, 255, 255);
constexpr platform::ColorRef kRed = platform::rgb(255, 0, 0);
constexpr platform::ColorRef kBlue = platform::rgb(0, 0, 255);
constexpr platform::ColorRef kGreen = platform::rgb(0, 255, 0);
constexpr platform::ColorRef kBlack = platform::rgb(0, 0, 0);
// Highlighted pixels are compared with this value exactly. It is not among the numbered colours
// that Fixture sets.
constexpr platform::ColorRef kSelect = platform::rgb(255, 192, 0);

// Members are destroyed in reverse order, so the device and the document go before the scoped
// guards put the shared state back. The destructor body runs earlier still and drops the pens
// while the test's settings are in force.
struct Fixture {
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    ScopedCompositeDrawers composites;
    std::unique_ptr<CTovwinDoc> doc;
    // Taken from the document and not freed here, so it must not be used once doc is gone.
    CTovwinView* v = nullptr;
    platform::ImageDC dc;
    explicit Fixture(int size = 200) : dc(size, size)
    {
        // Comes before NewDoc, because the document's m_pView is used straight afterwards without
        // a null check.
        InstallEngineView();
        // Pens keep the colour they were made with, so those left by earlier drawing are dropped
        // before this document's colours are set.
        DeleteColorPens();
        doc = engine_test::NewDoc();
        v = doc->m_pView;
        v->SetViewPort(0, 0, size, size);
        v->ComputeWindow(0, 0, size, size, 0);
        dc.fill(kWhite);
        doc->m_nPrintMode = 2;  // paper in the colours' own colours
        SetColour(1, kRed);
        SetColour(2, kBlue);
        SetColour(3, kGreen);
        SetColour(256, kBlack);
    }
    ~Fixture() { DeleteColorPens(); }
    // Writes the same colour to the display and the print half of the entry, so a line reads back
    // alike on screen and on paper in print mode 2. The extra 0x02 lands in the fourth byte, which
    // ResolveDisplayColour does not read.
    void SetColour(int n, platform::ColorRef c)
    {
        StoreU32LE(doc->m_Colors[n] + color_entry::kDisplay, 0x02000000u | c);
        StoreU32LE(doc->m_Colors[n] + color_entry::kOwn, c);
    }
    // Takes drawing coordinates and maps them through the view, so a probe uses the same numbers
    // as the record. The overload with one argument returns a cell instead.
    platform::ColorRef At(double x, double y) const
    {
        int px, py;
        v->DrawingToScreen(x, y, &px, &py, 0);
        return dc.get_pixel(px, py);
    }
    int Count(platform::ColorRef c) const
    {
        int n = 0;
        for (int y = 0; y < dc.height(); ++y)
            for (int x = 0; x < dc.width(); ++x) n += dc.get_pixel(x, y) == c ? 1 : 0;
        return n;
    }
    // Counts each pixel that is not exactly white, so 0 means a blank image.
    int NotWhite() const { return dc.width() * dc.height() - Count(kWhite); }
    int Add(const std::vector<Cgyz>& cells) { return engine_test::Append(*doc, cells); }
    // The index counts cells, not records: after a record of two cells at 0 the next one is at 2.
    Cgyz* At(int index) { return doc->Records() + index; }
    // Adds the flag without disturbing the other bits, then recounts, so that m_nSelected agrees
    // with the records.
    void Select(int index)
    {
        SetCellU8(At(index), kCellFlag, static_cast<uint8_t>(CellU8(At(index), kCellFlag) | kFlagSelected));
        doc->m_nSelected = doc->CountSelected();
    }
    // Bits are added and never cleared: 0x08 followed by 0x02 leaves 0x0A.
    void SetLayerFlags(int layer, uint8_t bits) { doc->LayerEntry(layer)[layer_entry::kFlags] |= bits; }
};

inline void Attributes(Cgyz* c, int layer, int colour)
{
    PrimSetLayer(layer, c);
    PrimSetColor(colour, c);
    PrimSetLineType(1, c);
    PrimSetLineWidth(1, c);
}

// The end points are four doubles at bytes 16, 24, 32 and 40 of a single cell. Polyline relies on
// that single cell when it copies its members.
inline std::vector<Cgyz> Line(double x1, double y1, double x2, double y2, int colour = 1, int layer = 0)
{
    std::vector<Cgyz> r = {engine_test::Cell(kPrimLine)};
    Attributes(r.data(), layer, colour);
    SetCellF64(r.data(), 16, x1);
    SetCellF64(r.data(), 24, y1);
    SetCellF64(r.data(), 32, x2);
    SetCellF64(r.data(), 40, y2);
    return r;
}

inline std::vector<Cgyz> Point(double x, double y, int mark, double angle, int colour = 1)
{
    std::vector<Cgyz> r = {engine_test::Cell(kPrimPoint)};
    Attributes(r.data(), 0, colour);
    SetCellF64(r.data(), 16, x);
    SetCellF64(r.data(), 24, y);
    SetCellU8(r.data(), 32, static_cast<uint8_t>(mark));
    SetCellF64(r.data(), 40, angle);
    SetCellF64(r.data(), 56, 1);
    return r;
}

// A circle (type 3) or an arc (type 4) of two cells.
inline std::vector<Cgyz> Conic(uint8_t type, double cx, double cy, double r, double start = 0, double end = 360,
                               int colour = 1)
{
    std::vector<Cgyz> c = {engine_test::Cell(type, 2), engine_test::Cell(kKindContinue)};
    Attributes(c.data(), 0, colour);
    SetCellF64(c.data(), 16, cx);
    SetCellF64(c.data(), 24, cy);
    // Offsets count from the head cell and run up to byte 103, so the continuation cell must
    // already be in the vector.
    SetCellF64(c.data(), 80, r);
    SetCellF64(c.data(), 88, start);
    SetCellF64(c.data(), 96, end);
    return c;
}

// A polyline of line members through the points (closed: back to the
// first), its kind and flag byte.
inline std::vector<Cgyz> Polyline(const std::vector<std::pair<double, double>>& pts, bool closed, int kind, int flag,
                                  int colour = 1)
{
    std::vector<Cgyz> r = {engine_test::Cell(kPrimPolyline)};
    Attributes(r.data(), 0, colour);
    SetCellU8(r.data(), 16, static_cast<uint8_t>(kind));
    SetCellU8(r.data(), 17, static_cast<uint8_t>(flag));
    const std::size_t n = pts.size();
    // Four points give three members when open and four when closed, the last wrapping to point 0
    // through the modulo. Adding 1 to i, rather than taking 1 from n, keeps an empty list from
    // wrapping round the unsigned size, so it yields no members.
    for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
        auto m = Line(pts[i].first, pts[i].second, pts[(i + 1) % n].first, pts[(i + 1) % n].second, colour);
        // Marks the line as a member of the polyline, not a record of its own.
        SetCellU8(m.data(), kCellFlag, kFlagChild);
        r.push_back(m[0]);
    }
    // Written last, when the size is known: a closed polyline of four points has 5 cells, the head
    // included.
    PrimSetCellCount(r.data(), static_cast<int>(r.size()));
    return r;
}

// Takes the first list by value, so the caller's copy is unchanged. The joined records keep their
// own cell counts.
inline std::vector<Cgyz> Concat(std::vector<Cgyz> a, const std::vector<Cgyz>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace draw_test
