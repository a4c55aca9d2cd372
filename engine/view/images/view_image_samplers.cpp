// The engine's own reduction of pictures: nearest and averaging samplers
// of colour rows, and one-bit pictures reduced into grey levels (the
// runs of source rows and columns per destination pixel from a digital
// differential line, as the system's line walker gives them).  Rows are
// counted from the bottom row, as bitmaps store them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/support/codecs/dib_bitmap.h"
#include "engine/view/images/line_dda.h"
#include "engine/view/mapping/tovwin_view.h"

namespace {

// v + 0.5 truncated towards zero.
int SamplerRound(double v) { return static_cast<int>(v + 0.5); }

// Every depth but 32 counts as three bytes, so a target is addressed as 24-bit pixels unless it is
// 32-bit.
int SamplerBytesPerPixel(const CDIBitmap& b) { return b.BitCount() == 32 ? 4 : 3; }

uint8_t* SamplerRow(CDIBitmap& b, int row) { return b.Bits() + static_cast<std::size_t>(row) * b.Stride(); }
const uint8_t* SamplerRow(const CDIBitmap& b, int row)
{
    return b.Bits() + static_cast<std::size_t>(row) * b.Stride();
}

// Blue, green, red, alpha of a source pixel (row from the bottom); false
// for depths the samplers do not read.
bool SamplerPixel(const CDIBitmap& src, const uint8_t* row, int x, uint8_t out[4])
{
    const uint8_t* table = src.Info() + 40;
    switch (src.BitCount()) {
    case 4: {
        // The even column sits in the high half of the byte: 0x5A gives index 5 for column 0 and
        // 10 for column 1.
        const int index = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
        // An index past the colour table yields no pixel, and callers leave it out instead of
        // reading beyond the table.
        if (index >= src.Colors()) return false;
        std::memcpy(out, table + 4 * index, 3);
        out[3] = 255;
        return true;
    }
    case 8: {
        const int index = row[x];
        if (index >= src.Colors()) return false;
        // Only three of the entry's four bytes are colour; the fourth is not alpha, so the pixel
        // is made opaque by hand.
        std::memcpy(out, table + 4 * index, 3);
        out[3] = 255;
        return true;
    }
    case 24:
        std::memcpy(out, row + 3 * x, 3);
        out[3] = 255;
        return true;
    case 32: std::memcpy(out, row + 4 * x, 4); return true;
    default: return false;
    }
}

// The destination row range of source step s (or the source row range of
// destination step u): from round(base + s r) to round(base + s r + r),
// raised to 0 and lowered to the limit; false when the walk ends.
bool SamplerSpan(double base, int s, double r, int limit, int* from, int* to)
{
    // Both ends are rounded the same way so that neighbouring steps meet: with base 0 and r 2.5,
    // step 0 gives 0 to 3 and step 1 gives 3 to 5.
    int a = SamplerRound(base + s * r), b = SamplerRound(base + s * r + r);
    if (a >= limit || b < 0) return false;
    if (a < 0) a = 0;
    if (b > limit) b = limit;
    *from = a;
    *to = b;
    return true;
}

// The heights alone choose the method. When the picture grows vertically, source pixels are spread
// over blocks and the average flag has no effect; otherwise each destination row is sampled from
// its run of source rows. The result is 1 on every path, refused arguments included.
int StretchSampled(CDIBitmap& target, int a, int b, int c, int d, const CDIBitmap& source, int e, int f, int g, int h,
                   bool average)
{
    if (target.Empty() || source.Empty() || c <= 0 || d <= 0 || g <= 0 || h <= 0) return 1;
    const int tw = target.Width(), th = target.Height();
    const int bpp = SamplerBytesPerPixel(target);
    if (h < d) {
        // Enlarging vertically: every source pixel fills a block.
        const double r = static_cast<double>(d) / h, q = static_cast<double>(c) / g;
        for (int s = 0; s < h; ++s) {
            int r0, r1;
            if (!SamplerSpan(b, s, r, th, &r0, &r1)) break;
            const int sr = f + s;
            if (sr < 0 || sr >= source.Height()) continue;
            const uint8_t* srow = SamplerRow(source, sr);
            for (int j = 0; j < g; ++j) {
                int c0, c1;
                // The width may still shrink here, and some source columns then get an empty
                // range. With 5 columns onto 2, q is 0.4, and only source columns 1 and 3 reach
                // the target.
                if (!SamplerSpan(a, j, q, tw, &c0, &c1)) break;
                const int sc = e + j;
                if (sc < 0 || sc >= source.Width()) continue;
                uint8_t px[4];
                if (!SamplerPixel(source, srow, sc, px)) continue;
                for (int y = r0; y < r1; ++y) {
                    uint8_t* trow = SamplerRow(target, y);
                    for (int x = c0; x < c1; ++x) std::memcpy(trow + bpp * x, px, static_cast<std::size_t>(bpp));
                }
            }
        }
        return 1;
    }
    // At least 1 here, as h is not below d: 5 rows onto 2 give r 2.5, so destination row 0 covers
    // source rows 0 to 2 and row 1 covers rows 3 and 4. The nearest sampler takes just the first
    // row of each run.
    const double r = static_cast<double>(h) / d;
    for (int u = 0; u < d; ++u) {
        const int y = b + u;
        if (y < 0 || y >= th) continue;
        int r0, r1;
        if (!SamplerSpan(f, u, r, source.Height(), &r0, &r1)) break;
        if (a < 0 || a >= tw) continue;
        const int n1 = std::min(c, tw - a);
        uint8_t* out = SamplerRow(target, y) + static_cast<std::size_t>(bpp) * a;
        if (average)
            CTovwinView::SampleRowAverage(source, e, e + g, r0, r1, 0, n1, out);
        else
            CTovwinView::SampleRowNearest(source, e, e + g, r0, 0, n1, out);
    }
    return 1;
}

}  // namespace

int CTovwinView::StretchNearest(CDIBitmap& target, int a, int b, int c, int d, const CDIBitmap& source, int e, int f,
                                int g, int h)
{
    return StretchSampled(target, a, b, c, d, source, e, f, g, h, false);
}

int CTovwinView::StretchAverage(CDIBitmap& target, int a, int b, int c, int d, const CDIBitmap& source, int e, int f,
                                int g, int h)
{
    return StretchSampled(target, a, b, c, d, source, e, f, g, h, true);
}

// Fills one destination row from one source row and returns how many destination pixels were
// stepped through. Pixels that could not be read count too, although their bytes in the output
// stay as they were.
int CTovwinView::SampleRowNearest(const CDIBitmap& source, int x0, int x1, int row, int n0, int n1, uint8_t* out)
{
    if (source.Empty() || !out || n1 <= n0 || x1 <= x0 || row < 0 || row >= source.Height()) return 0;
    const int bits = source.BitCount();
    if (bits != 4 && bits != 8 && bits != 24 && bits != 32) return 0;
    // The output pixel size follows the source depth, so the caller must provide a row of
    // four-byte pixels for a 32-bit source and three-byte pixels for the rest.
    const int bpp = bits == 32 ? 4 : 3;
    // Ten source columns onto four pixels give a step of 2.5, which picks columns 0, 3, 5 and 8.
    const double step = static_cast<double>(x1 - x0) / (n1 - n0);
    const uint8_t* srow = SamplerRow(source, row);
    int written = 0;
    for (int i = 0; i * step < x1 - x0 && i < n1 - n0; ++i) {
        const int col = SamplerRound(x0 + i * step);
        if (col >= source.Width()) break;
        uint8_t px[4];
        if (col >= 0 && SamplerPixel(source, srow, col, px)) std::memcpy(out + bpp * i, px, static_cast<std::size_t>(bpp));
        ++written;
    }
    return written;
}

// Gives each destination pixel the mean of a box of source pixels, row0 to row1 high and one step
// wide. Palette pictures are averaged by colour, not by index, so the output is true colour. The
// output pixel size depends on the source depth as in SampleRowNearest.
int CTovwinView::SampleRowAverage(const CDIBitmap& source, int x0, int x1, int row0, int row1, int n0, int n1,
                                  uint8_t* out)
{
    if (source.Empty() || !out || n1 <= n0 || x1 <= x0) return 0;
    const int bits = source.BitCount();
    if (bits != 4 && bits != 8 && bits != 24 && bits != 32) return 0;
    const int bpp = bits == 32 ? 4 : 3;
    // Clamping keeps SamplerRow inside the bitmap; a range left empty gives boxes without pixels.
    row0 = std::max(row0, 0);
    row1 = std::min(row1, source.Height());
    const double step = static_cast<double>(x1 - x0) / (n1 - n0);
    int written = 0;
    for (int i = 0; i * step < x1 - x0 && i < n1 - n0; ++i) {
        const int c0 = SamplerRound(x0 + i * step);
        if (c0 >= source.Width()) break;
        // The end is rounded from the same step as the next start, so ten columns onto four pixels
        // form the boxes 0-3, 3-5, 5-8 and 8-10, ends excluded.
        const int c1 = std::min(SamplerRound(x0 + i * step + step), source.Width());
        uint64_t sum[4] = {};
        uint64_t n = 0;
        for (int y = row0; y < row1; ++y) {
            const uint8_t* srow = SamplerRow(source, y);
            for (int x = std::max(c0, 0); x < c1; ++x) {
                uint8_t px[4];
                // An unreadable pixel is left out of the sum and of the count, so it does not
                // darken the mean.
                if (!SamplerPixel(source, srow, x, px)) continue;
                for (int k = 0; k < 4; ++k) sum[k] += px[k];
                ++n;
            }
        }
        // Guards the division; a box without readable pixels leaves the output bytes alone. The
        // division truncates, so the mean of 0 and 255 is 127.
        if (n != 0)
            for (int k = 0; k < bpp; ++k) out[bpp * i + k] = static_cast<uint8_t>(sum[k] / n);
        ++written;
    }
    return written;
}

// Counts the set bits among n pixels of one byte, starting at column x, which must not be negative
// and is taken modulo 8. The shift brings that column to the high bit and fills with zeros, so a
// run reaching past the byte counts only what lies in it. For 0x0F, x 12 and n 3 the shift is 4,
// giving 0xF0, and the mask 0xE0 leaves 3 bits.
int CTovwinView::CountMonoBits(uint8_t byte, int x, int n)
{
    static const uint8_t masks[9] = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF};
    if (n < 0) n = 0;
    if (n > 8) n = 8;
    const unsigned shifted = (static_cast<unsigned>(byte) << (x % 8)) & 0xFFu;
    unsigned v = shifted & masks[n];
    int count = 0;
    // Each turn clears the lowest set bit, so the loop runs once per set bit.
    for (; v != 0; v &= v - 1) ++count;
    return count;
}

namespace {

bool MonoBitSet(const uint8_t* row, int x) { return (row[x / 8] & (0x80 >> (x % 8))) != 0; }

// Set bits of columns c0 .. c1 (exclusive) of a one-bit row: the bits up to
// the next byte boundary, whole bytes, the bits left.
int MonoCountRange(const uint8_t* row, int c0, int c1)
{
    int count = 0;
    int x = c0;
    if (x % 8 != 0) {
        // The minimum covers a range that ends inside its first byte: columns 2 to 5 count 3 bits
        // here, and the two later steps then add nothing.
        const int n = std::min(8 - x % 8, c1 - x);
        count += CTovwinView::CountMonoBits(row[x / 8], x, n);
        x += n;
    }
    while (x + 8 <= c1) {
        count += CTovwinView::CountMonoBits(row[x / 8], 0, 8);
        x += 8;
    }
    // Columns 5 to 20 end here with 4 bits of the third byte, after 3 bits of the first and the
    // whole second. The test keeps a range ending on a byte boundary from reading the byte after
    // it.
    if (x < c1) count += CTovwinView::CountMonoBits(row[x / 8], 0, c1 - x);
    return count;
}

// The target must have 8 bits because the reducers store a grey level straight into one byte per
// pixel.
bool MonoArgumentsFit(const CDIBitmap& target, const CDIBitmap& source, int c, int d, int g, int h)
{
    return !target.Empty() && !source.Empty() && target.BitCount() == 8 && source.BitCount() == 1 && c > 0 &&
           d > 0 && g > 0 && h > 0;
}

}  // namespace

int CTovwinView::ReduceMonoNearest(CDIBitmap& target, int a, int b, int c, int d, const CDIBitmap& source, int e,
                                   int f, int g, int h)
{
    if (!MonoArgumentsFit(target, source, c, d, g, h)) return 1;
    const double step = static_cast<double>(h) / d, colStep = static_cast<double>(g) / c;
    for (int i = 0; i < d; ++i) {
        // Picks a single source row per destination row: 5 rows onto 2 use rows 0 and 3, since 2.5
        // rounds up.
        const int sr = SamplerRound(f + i * step);
        if (sr >= source.Height() || sr < 0) break;
        const int y = b + i;
        if (y < 0 || y >= target.Height()) continue;
        const uint8_t* srow = SamplerRow(source, sr);
        uint8_t* out = SamplerRow(target, y);
        for (int k = 0; k < c && a + k < target.Width(); ++k) {
            const int sc = SamplerRound(e + k * colStep);
            if (sc >= source.Width()) break;
            if (a + k < 0 || sc < 0) continue;
            // A set bit becomes black and a clear one white; the source's colour table is not
            // consulted.
            out[a + k] = MonoBitSet(srow, sc) ? 0 : 255;
        }
    }
    return 1;
}

int CTovwinView::ReduceMonoAverage(CDIBitmap& target, int a, int b, int c, int d, const CDIBitmap& source, int e,
                                   int f, int g, int h)
{
    if (!MonoArgumentsFit(target, source, c, d, g, h)) return 1;
    // Source rows per destination row from the line (0, 0)-(h, d), source
    // columns per destination column from the line (0, 0)-(c, g).
    std::vector<int> rowRuns = DdaRuns(h, d, false), colRuns = DdaRuns(c, g, true);
    int sr = f;
    for (int k = 0; k < d; ++k) {
        // A missing or zero run counts as 1, so the source position moves on with every
        // destination row.
        const int run = k < static_cast<int>(rowRuns.size()) && rowRuns[static_cast<std::size_t>(k)] > 0
                            ? rowRuns[static_cast<std::size_t>(k)]
                            : 1;
        const int r0 = sr, r1 = std::min(sr + run, source.Height());
        // Advanced before the target checks below, so rows outside the target still use up their
        // source rows and the later ones stay aligned.
        sr += run;
        const int y = b + k;
        if (r0 >= source.Height()) break;
        if (y < 0 || y >= target.Height()) continue;
        uint8_t* out = SamplerRow(target, y);
        int sc = e;
        for (int col = 0; col < c && a + col < target.Width(); ++col) {
            const int crun = col < static_cast<int>(colRuns.size()) && colRuns[static_cast<std::size_t>(col)] > 0
                                 ? colRuns[static_cast<std::size_t>(col)]
                                 : 1;
            const int c0 = std::max(sc, 0), c1 = std::min(sc + crun, source.Width());
            // Moves on before the skip for the same reason as the row position.
            sc += crun;
            if (c0 >= c1 || a + col < 0) continue;
            int set = 0;
            for (int row = std::max(r0, 0); row < r1; ++row) set += MonoCountRange(SamplerRow(source, row), c0, c1);
            // Counts only pixels inside the source, so a block cut by its edge is averaged over
            // what remains and not darkened or lightened by absent pixels.
            const int all = (c1 - c0) * (r1 - std::max(r0, 0));
            // The level is the share of clear bits: a 2 x 2 block with one set bit gives 255 * 3 /
            // 4 = 191.
            if (all > 0) out[a + col] = static_cast<uint8_t>(255 * (all - set) / all);
        }
    }
    return 1;
}
