// The PNG, JPEG and TIFF codecs of plain DIBs against an outside reader and
// writer: files written here are decoded by python3-pil, files written by
// python3-pil (or put together byte by byte in Python, for the depths it
// does not write) are read here; damaged files are refused.
#include "platform/imaging/dib_codecs.h"
#include "cmake/test_needs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/imaging/pil_check_test_support.h"
#include "platform/system/test_support.h"

namespace {

using platform::DibPicture;

// Python helpers: "dump" prints the mode, the size, the file's information
// and every pixel as RGBA hex; "png" and "tiff" put files together from
// their fields; "pil" saves a picture of PIL's own.
const char* const kCodecsPython = R"PY(
import sys, struct, zlib, json
cmd = sys.argv[1]
if cmd == "dump":
    from PIL import Image
    im = Image.open(sys.argv[2]); im.load()
    def plain(v):
        if isinstance(v, tuple): return [plain(x) for x in v]
        if isinstance(v, (int, str)): return v
        try: return float(v)
        except Exception: return str(v)
    info = {k: plain(v) for k, v in im.info.items() if not isinstance(v, bytes)}
    tags = {}
    if hasattr(im, "tag_v2"):
        for t in (259, 262):
            if t in im.tag_v2: tags[str(t)] = int(im.tag_v2[t])
    print(im.mode, im.size[0], im.size[1])
    print(json.dumps({"info": info, "tags": tags}))
    print(im.convert("RGBA").tobytes().hex())
elif cmd == "png":
    path, w, h, depth, ctype, rows = sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]), bytes.fromhex(sys.argv[7])
    extra = sys.argv[8:]
    def chunk(t, d): return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, ctype, 0, 0, 0))
    for e in extra:
        name, data = e.split(":")
        out += chunk(name.encode(), bytes.fromhex(data))
    stride = len(rows) // h
    raw = b"".join(b"\x00" + rows[i * stride:(i + 1) * stride] for i in range(h))
    out += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    open(path, "wb").write(out)
elif cmd == "tiff":
    # path w h bps spp photometric rows-hex [tag=type:values ...] (little-endian, one strip)
    path, w, h, bps, spp, pm, rows = sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]), int(sys.argv[7]), bytes.fromhex(sys.argv[8])
    entries = {256: (3, [w]), 257: (3, [h]), 258: (3, [bps] * spp), 259: (3, [1]), 262: (3, [pm]),
               277: (3, [spp]), 278: (3, [h]), 279: (4, [len(rows)]), 284: (3, [1])}
    for e in sys.argv[9:]:
        tag, rest = e.split("=")
        typ, vals = rest.split(":")
        if tag.startswith("-"):
            entries.pop(int(tag[1:]), None)
            continue
        entries[int(tag)] = (int(typ), [int(v) for v in vals.split(",")])
    size = {3: 2, 4: 4, 5: 8}
    def pack(typ, vals):
        if typ == 3: return struct.pack("<%dH" % len(vals), *vals)
        if typ == 4: return struct.pack("<%dI" % len(vals), *vals)
        return b"".join(struct.pack("<II", v, 1) for v in vals)
    data_at = 8
    ifd_at = data_at + len(rows) + (len(rows) & 1)
    tags = sorted(entries)
    extra_at = ifd_at + 2 + 12 * len(tags) + 4
    if 322 in entries:  # tiled: one tile of the whole rows
        entries.pop(278); entries.pop(279); entries[325] = (4, [len(rows)]); entries[324] = (4, [data_at])
    else:
        entries[273] = (4, [data_at])
    tags = sorted(entries); extra_at = ifd_at + 2 + 12 * len(tags) + 4
    ifd = struct.pack("<H", len(tags)); blob = b""
    for t in tags:
        typ, vals = entries[t]
        b = pack(typ, vals)
        if len(b) <= 4:
            ifd += struct.pack("<HHI", t, typ, len(vals)) + b.ljust(4, b"\0")
        else:
            ifd += struct.pack("<HHII", t, typ, len(vals), extra_at + len(blob)); blob += b
    ifd += struct.pack("<I", 0)
    out = b"II*\0" + struct.pack("<I", ifd_at) + rows + (b"\0" if len(rows) & 1 else b"") + ifd + blob
    open(path, "wb").write(out)
elif cmd == "pil":
    from PIL import Image
    path, mode, w, h, pixels = sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), bytes.fromhex(sys.argv[6])
    im = Image.frombytes(mode, (w, h), pixels)
    kw = json.loads(sys.argv[7]) if len(sys.argv) > 7 else {}
    if "dpi" in kw: kw["dpi"] = tuple(kw["dpi"])
    im.save(path, **kw)
)PY";

// Base of the tests below. SetUp puts the Python helper script into the test's own scratch folder,
// Run executes it, and Decode turns its "dump" output into pixels. The googletest framework builds
// a new object for each test, so one test can't see another's files through folder_.
class DibCodecs : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pil_check::available()) QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: the outside checks are skipped";
        script_ = folder_ / "codecs.py";
        platform::test::write_text(script_, kCodecsPython);
    }

    // Runs the helper script through the shell and returns what it printed. The arguments go into
    // the command line as they are, so callers put single quotes round paths and JSON. Error
    // output is dropped and the exit status is not looked at: a helper that fails shows up as
    // empty text or as a file that isn't there, and the caller's next assertion has to notice it.
    std::string Run(const std::string& args) const
    {
        std::string out;
        std::FILE* p = ::popen(("/usr/bin/python3 '" + script_ + "' " + args + " 2>/dev/null").c_str(), "r");
        if (p == nullptr) return out;
        // The pipe is read to its end before pclose, because a dump can be larger than a pipe
        // holds and the child would otherwise be stopped while still writing. Appending by count
        // keeps the output whole whatever bytes it has.
        char buffer[65536];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
        return out;
    }

    // A picture as the outside reader sees it: four bytes a pixel in the order red, green, blue,
    // alpha, top row first and without padding. This differs from a DIB's rows, which run bottom
    // up in blue, green, red order.
    struct Dump {
        std::string mode;
        int width = 0, height = 0;
        std::string meta;  // JSON of the information and the tags
        std::vector<uint8_t> rgba;
        // With a width of 13, pixel (2, 1) starts at byte 4 * (1 * 13 + 2) = 60. The caller keeps
        // x and y inside the picture and checks the size of rgba first, since nothing is checked
        // here.
        const uint8_t* at(int x, int y) const { return rgba.data() + 4 * (static_cast<std::size_t>(y) * width + x); }
    };
    // Splits the three lines of a dump: mode and size, JSON, pixels in hex. If the first line
    // doesn't parse, the result comes back with no pixels, so the size assertions in the tests
    // fail instead of reading from an empty vector.
    Dump Decode(const std::string& path) const
    {
        Dump d;
        const std::string out = Run("dump '" + path + "'");
        char mode[16] = {};
        int consumed = 0;
        // The width in %15s leaves room for the terminator in mode[16]. %n isn't counted in the
        // result, so 3 means that the mode and both sizes were found. For "RGB 13 7" and its
        // newline, consumed becomes 9, the offset where the JSON line starts.
        if (std::sscanf(out.c_str(), "%15s %d %d\n%n", mode, &d.width, &d.height, &consumed) != 3) return d;
        d.mode = mode;
        const std::size_t line2 = out.find('\n', static_cast<std::size_t>(consumed));
        d.meta = out.substr(static_cast<std::size_t>(consumed), line2 - consumed);
        // Two hex digits make one byte, so "ff80" gives 255 and 128. The loop ends at the newline
        // print adds after the pixels, and the i + 1 test keeps a lone last digit from being taken
        // as a pair.
        for (std::size_t i = line2 + 1; i + 1 < out.size() && out[i] != '\n'; i += 2)
            d.rgba.push_back(static_cast<uint8_t>(std::stoi(out.substr(i, 2), nullptr, 16)));
        return d;
    }

    platform::test::ScratchFolder folder_;
    std::string script_;
};

std::string DibCodecsHex(const std::vector<uint8_t>& bytes)
{
    static const char* const digits = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) s += digits[b >> 4], s += digits[b & 15];
    return s;
}

// A picture of the depth: palette pictures with a table of distinct
// colours and indices by (x + 2y) mod n; colour pictures with a smooth ramp
// (so that JPEG stays near it) and, for 32 bits, an alpha by the row.
DibPicture DibCodecsFixture(int bits, int width = 13, int height = 7)
{
    DibPicture p;
    // The two resolutions differ on purpose of the checks: a codec that swaps the axes would fail
    // them. The picture starts out zero-filled, which the OR operations on packed pixels below
    // rely on. EXPECT is used because googletest's ASSERT macros need a function that returns
    // void.
    EXPECT_TRUE(platform::dib_picture_create(p, width, height, bits, 3780, 2834, 0));
    for (int i = 0; i < p.colors; ++i) {
        uint8_t* e = p.table() + 4 * i;
        // The values wrap at 256. As 13, 37 and 71 are odd, no value repeats within a channel over
        // 256 entries, so a wrong index shows in any channel. Entry 1 is blue 242, green 37, red
        // 71; entry 20 has blue 255 - 260 = -5, stored as 251.
        e[0] = static_cast<uint8_t>(255 - i * 13), e[1] = static_cast<uint8_t>(i * 37), e[2] = static_cast<uint8_t>(i * 71);
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* row = p.row_from_top(y);
        for (int x = 0; x < width; ++x) {
            if (bits <= 8) {
                const int n = p.colors;
                // At 4 and 8 bits the pattern moves by two indices a row, so row 0 starts with 0
                // and row 1 with 2, and swapped rows are noticed. With two colours 2 * y drops
                // out, and the rows are alike: 0 1 0 1.
                const int index = (x + 2 * y) % n;
                // The leftmost pixel sits in the highest bits. At 1 bit, x = 9 is byte 1, shift 6;
                // at 4 bits, an even x takes the upper half of the byte and an odd x the lower
                // half.
                if (bits == 1) row[x >> 3] = static_cast<uint8_t>(row[x >> 3] | (index << (7 - (x & 7))));
                else if (bits == 4) row[x >> 1] = static_cast<uint8_t>(row[x >> 1] | (index << ((x & 1) ? 0 : 4)));
                else row[x] = static_cast<uint8_t>(index);
            } else {
                const int size = bits / 8;
                // At the default 13 x 7 the ramps stay within a byte: blue 40 to 136, green 60 to
                // 120, red 200 down to 140, alpha 255 down to 75. Larger pictures wrap round and
                // lose the smoothness, so a JPEG comparison with a tolerance should keep to small
                // sizes.
                row[size * x] = static_cast<uint8_t>(40 + 8 * x);       // blue
                row[size * x + 1] = static_cast<uint8_t>(60 + 10 * y);  // green
                row[size * x + 2] = static_cast<uint8_t>(200 - 5 * x);  // red
                if (bits == 32) row[size * x + 3] = static_cast<uint8_t>(255 - 30 * y);
            }
        }
    }
    return p;
}

// The colour of a pixel as red, green, blue, alpha.
std::vector<int> DibCodecsColour(DibPicture& p, int x, int y)
{
    // Takes pictures of 1, 4, 8, 24 and 32 bits. A 16-bit picture must not be passed: it has no
    // colour table, yet would be looked up in one.
    const uint8_t* row = p.row_from_top(y);
    if (p.bits >= 24) {
        const int size = p.bits / 8;
        return {row[size * x + 2], row[size * x + 1], row[size * x], p.bits == 32 ? row[size * x + 3] : 255};
    }
    int index;
    // The reverse of the packing in DibCodecsFixture; the two must agree on the bit order, or the
    // comparisons fail although the codecs are right.
    if (p.bits == 1) index = (row[x >> 3] >> (7 - (x & 7))) & 1;
    else if (p.bits == 4) index = (x & 1) ? row[x >> 1] & 15 : row[x >> 1] >> 4;
    else index = row[x];
    const uint8_t* e = p.table() + 4 * index;
    // The table holds blue, green, red, so the order is turned round here. Its fourth byte is no
    // alpha; palette colours count as opaque, which matches what the outside reader gives for
    // them.
    return {e[2], e[1], e[0], 255};
}

struct DibCodecsWriteCase {
    const char* extension;
    int bits;
    const char* mode;  // what the outside reader reports
    // The largest difference allowed in one channel from the source picture: 0 for the lossless
    // formats, more for JPEG.
    int tolerance;
};

// Compares three pictures pixel by pixel: the source, the outside reader's view of the written
// file, and our own reader's view. Checking against the source both ways catches a writer and a
// reader that share the same mistake, which a plain round trip would pass. The 1-bit TIFF has its
// own test below.
TEST_F(DibCodecs, PicturesWrittenHereReadTheSameOutsideAndHere)
{
    const DibCodecsWriteCase cases[] = {
        {".png", 1, "P", 0},    {".png", 4, "P", 0},    {".png", 8, "P", 0},    {".png", 24, "RGB", 0},
        {".png", 32, "RGBA", 0}, {".tif", 4, "P", 0},   {".tif", 8, "P", 0},    {".tif", 24, "RGB", 0},
        {".tif", 32, "RGBA", 0}, {".jpg", 24, "RGB", 16}, {".jpg", 32, "RGB", 16},
    };
    for (const DibCodecsWriteCase& c : cases) {
        const std::string path = folder_ / ("w" + std::to_string(c.bits) + c.extension);
        SCOPED_TRACE(path);
        DibPicture p = DibCodecsFixture(c.bits);
        const platform::DibSource source = platform::dib_source_of(p);
        const std::string ext = c.extension;
        const bool written = ext == ".png" ? platform::dib_write_png(path, source)
                             : ext == ".tif" ? platform::dib_write_tiff(path, source)
                                             : platform::dib_write_jpeg(path, source);
        ASSERT_TRUE(written);
        const Dump d = Decode(path);
        ASSERT_EQ(d.width, p.width);
        ASSERT_EQ(d.height, p.height);
        EXPECT_EQ(d.mode, c.mode);
        // This must hold before the pixel loop, which indexes rgba without a bounds check.
        ASSERT_EQ(d.rgba.size(), static_cast<std::size_t>(4 * p.width * p.height));
        DibPicture back;
        const bool read = ext == ".png" ? platform::dib_read_png(path, back)
                          : ext == ".tif" ? platform::dib_read_tiff(path, back)
                                          : platform::dib_read_jpeg(path, back);
        ASSERT_TRUE(read);
        EXPECT_EQ(back.bits, ext == ".jpg" ? 24 : c.bits);
        // JPEG: both decoders give nearly the same pixels of the same file.
        int worst_outside = 0, worst_here = 0, worst_between = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const std::vector<int> want = DibCodecsColour(p, x, y);
                const std::vector<int> here = DibCodecsColour(back, x, y);
                // JPEG carries no alpha. A 32-bit source has alpha 225 in row 1 while the decoded
                // file shows 255, so the fourth channel is left out there.
                for (int k = 0; k < (ext == ".jpg" ? 3 : 4); ++k) {
                    worst_outside = std::max(worst_outside, std::abs(d.at(x, y)[k] - want[k]));
                    worst_here = std::max(worst_here, std::abs(here[k] - want[k]));
                    worst_between = std::max(worst_between, std::abs(here[k] - d.at(x, y)[k]));
                }
            }
        EXPECT_LE(worst_outside, c.tolerance);
        EXPECT_LE(worst_here, c.tolerance);
        // The tolerance of 16 covers the loss in the file itself. Both decoders start from the
        // same bytes, so they have to lie much closer to each other than to the source.
        EXPECT_LE(worst_between, 2);
        if (ext != ".jpg") {
            // PNG keeps pixels per metre exactly. TIFF goes through whole dots per inch: 3780 *
            // 0.0254 + 0.5 = 96.5, stored as 96, and 96 / 0.0254 = 3779.5 reads as 3779. The
            // vertical 2834 becomes 72 and comes back as 2834.
            EXPECT_EQ(back.x_pels_per_meter, ext == ".png" ? 3780 : 3779);  // 96 dpi in TIFF
            EXPECT_EQ(back.y_pels_per_meter, ext == ".png" ? 2834 : 2834);
        }
    }
}

TEST_F(DibCodecs, OneBitTiffUsesGroupFourAndShowsItsColourTable)
{
    for (const bool black_first : {true, false}) {
        SCOPED_TRACE(black_first);
        DibPicture p = DibCodecsFixture(1, 20, 5);
        // A bilevel TIFF can state only which of its two values is black, so the fixture's
        // coloured entries are replaced by pure black and white. Running both orders checks that
        // the photometric tag follows the table and not the index.
        const uint8_t dark[4] = {0, 0, 0, 0}, light[4] = {255, 255, 255, 0};
        std::memcpy(p.table(), black_first ? dark : light, 4);
        std::memcpy(p.table() + 4, black_first ? light : dark, 4);
        const std::string path = folder_ / (black_first ? "black.tif" : "white.tif");
        ASSERT_TRUE(platform::dib_write_tiff(path, platform::dib_source_of(p)));
        const Dump d = Decode(path);
        ASSERT_EQ(d.mode, "1");
        // Tag 259 is the compression, where 4 is CCITT Group 4; tag 262 is the photometric kind,
        // where 1 means that zero is black and 0 that zero is white.
        EXPECT_NE(d.meta.find("\"259\": 4"), std::string::npos) << d.meta;
        EXPECT_NE(d.meta.find(black_first ? "\"262\": 1" : "\"262\": 0"), std::string::npos) << d.meta;
        DibPicture back;
        ASSERT_TRUE(platform::dib_read_tiff(path, back));
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const std::vector<int> want = DibCodecsColour(p, x, y);
                // One channel is enough, since red, green and blue are equal in black and in
                // white.
                ASSERT_EQ(d.at(x, y)[0], want[0]) << x << "," << y;
                ASSERT_EQ(DibCodecsColour(back, x, y)[0], want[0]) << x << "," << y;
            }
    }
    DibPicture rgb = DibCodecsFixture(24);
    ASSERT_TRUE(platform::dib_write_tiff(folder_ / "rgb.tif", platform::dib_source_of(rgb)));
    const Dump d = Decode(folder_ / "rgb.tif");
    // With the default compression argument a colour picture is stored uncompressed (259 is 1) and
    // as RGB (262 is 2).
    EXPECT_NE(d.meta.find("\"259\": 1"), std::string::npos) << d.meta;
    EXPECT_NE(d.meta.find("\"262\": 2"), std::string::npos) << d.meta;
    DibPicture sixteen;
    ASSERT_TRUE(platform::dib_picture_create(sixteen, 4, 4, 16, 0, 0, 0));
    EXPECT_FALSE(platform::dib_write_tiff(folder_ / "sixteen.tif", platform::dib_source_of(sixteen)));
}

TEST_F(DibCodecs, JpegDensityBothWays)
{
    DibPicture p = DibCodecsFixture(24);
    // Only the members change; the header inside packed still says 3780 and 2834. The expected
    // results therefore depend on the source being filled from the members.
    p.x_pels_per_meter = p.y_pels_per_meter = 2834;  // 72.48 dpi: written as 72
    ASSERT_TRUE(platform::dib_write_jpeg(folder_ / "d72.jpg", platform::dib_source_of(p)));
    EXPECT_NE(Decode(folder_ / "d72.jpg").meta.find("\"dpi\": [72"), std::string::npos);
    // One missing resolution is enough to drop the unit, even though the horizontal one is still
    // 2834.
    p.y_pels_per_meter = 0;
    ASSERT_TRUE(platform::dib_write_jpeg(folder_ / "d0.jpg", platform::dib_source_of(p)));
    const Dump none = Decode(folder_ / "d0.jpg");
    EXPECT_NE(none.meta.find("\"jfif_unit\": 0"), std::string::npos) << none.meta;

    const std::string pixels = DibCodecsHex(std::vector<uint8_t>(3 * 8 * 8, 128));
    Run("pil '" + (folder_ / "p72.jpg") + "' RGB 8 8 " + pixels + " '{\"dpi\": [72, 72]}'");
    Run("pil '" + (folder_ / "p0.jpg") + "' RGB 8 8 " + pixels);
    DibPicture back;
    ASSERT_TRUE(platform::dib_read_jpeg(folder_ / "p72.jpg", back));
    EXPECT_EQ(back.x_pels_per_meter, 2834);
    EXPECT_EQ(back.y_pels_per_meter, 2834);
    // The same picture object is used again, so the 2834 left by the first file must be replaced
    // by 0 when the second one has no unit.
    ASSERT_TRUE(platform::dib_read_jpeg(folder_ / "p0.jpg", back));
    EXPECT_EQ(back.x_pels_per_meter, 0);
}

TEST_F(DibCodecs, GreyAndCmykJpegsComeInAsColour)
{
    // Grey: a ramp; CMYK without black, whose colours every conversion
    // agrees on (cyan 255 is red 0).
    std::vector<uint8_t> grey, cmyk;
    for (int i = 0; i < 64; ++i) grey.push_back(static_cast<uint8_t>(i * 4));
    for (int i = 0; i < 64; ++i) {
        // The left half is full cyan, which is red 0, green 255, blue 255; the right half is full
        // yellow, which is 255, 255, 0. The two differ in red and in blue, so swapped or inverted
        // channels can't pass.
        const bool left = i % 8 < 4;
        cmyk.insert(cmyk.end(), {static_cast<uint8_t>(left ? 255 : 0), 0, static_cast<uint8_t>(left ? 0 : 255), 0});
    }
    Run("pil '" + (folder_ / "grey.jpg") + "' L 8 8 " + DibCodecsHex(grey) + " '{\"quality\": 95}'");
    Run("pil '" + (folder_ / "cmyk.jpg") + "' CMYK 8 8 " + DibCodecsHex(cmyk) + " '{\"quality\": 95}'");
    DibPicture g, c;
    ASSERT_TRUE(platform::dib_read_jpeg(folder_ / "grey.jpg", g));
    ASSERT_TRUE(platform::dib_read_jpeg(folder_ / "cmyk.jpg", c));
    EXPECT_EQ(g.bits, 24);
    EXPECT_EQ(c.bits, 24);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::vector<int> v = DibCodecsColour(g, x, y);
            // Pixel (3, 2) was written as (2 * 8 + 3) * 4 = 76. The values may drift through
            // compression, but the three channels must stay exactly equal because they come from
            // one grey sample.
            EXPECT_NEAR(v[0], (y * 8 + x) * 4, 12);
            EXPECT_EQ(v[0], v[1]);
            EXPECT_EQ(v[1], v[2]);
            const std::vector<int> w = DibCodecsColour(c, x, y);
            const std::vector<int> want = x < 4 ? std::vector<int> {0, 255, 255} : std::vector<int> {255, 255, 0};
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(w[k], want[k], 24) << x << "," << y << " " << k;
        }
}

TEST_F(DibCodecs, PngDepthsFromOutside)
{
    // One file for the "png" helper, one row high and as wide as first_row is long. type is the
    // PNG colour type, rows the unfiltered samples in hex, and chunks an optional "NAME:hex"
    // argument that the helper puts between the header and the pixel data.
    struct Case {
        const char* name;
        int depth, type;
        std::string rows, chunks;
        int bits;  // of the picture read
        std::vector<std::vector<int>> first_row;  // red, green, blue, alpha of the first pixels
    };
    const std::string plte = "PLTE:ff000000ff000000ffffffff";
    // The byte 1b is 00 01 10 11 in bits, so it holds the samples 0, 1, 2, 3. As grey these spread
    // over the full range in steps of 85: 0, 85, 170, 255.
    const Case cases[] = {
        // 2-bit palette: indices 0 1 2 3 -> a 4-bit picture with the palette.
        {"pal2.png", 2, 3, "1b00", plte, 4, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}},
        // 2-bit grey -> 8-bit grey.
        {"grey2.png", 2, 0, "1b00", "", 8, {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}},
        // 16-bit RGB -> 24 bits by the high bytes.
        {"rgb16.png", 16, 2, "1234567890ab" "ffff00000000", "", 24, {{0x12, 0x56, 0x90, 255}, {255, 0, 0, 255}}},
        // 16-bit RGBA -> 32 bits.
        {"rgba16.png", 16, 6, "123456789abcdef0", "", 32, {{0x12, 0x56, 0x9a, 0xde}}},
        // Grey with alpha -> 32 bits.
        {"greya.png", 8, 4, "4080", "", 32, {{0x40, 0x40, 0x40, 0x80}}},
        // 16-bit grey -> 8-bit grey.
        {"grey16.png", 16, 0, "c0ff", "pHYs:00000b1200000ec401", 8, {{0xc0, 0xc0, 0xc0, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = static_cast<int>(c.first_row.size());
        const std::string path = folder_ / c.name;
        Run("png '" + path + "' " + std::to_string(width) + " 1 " + std::to_string(c.depth) + " " +
            std::to_string(c.type) + " " + c.rows + (c.chunks.empty() ? "" : " " + c.chunks));
        DibPicture p;
        ASSERT_TRUE(platform::dib_read_png(path, p));
        EXPECT_EQ(p.bits, c.bits);
        for (int x = 0; x < width; ++x) EXPECT_EQ(DibCodecsColour(p, x, 0), c.first_row[static_cast<std::size_t>(x)]) << x;
        if (c.bits == 4) {
            EXPECT_EQ(p.table()[4 * 3], 255);  // the palette's fourth entry, white
            // Byte 32 of the 40-byte header is the low byte of the colours used. It has to say 4,
            // the entries in the file, although a 4-bit picture has a table of 16.
            EXPECT_EQ(p.packed[32], 4);        // colours used: the palette's entries
        }
        if (std::string(c.name) == "grey16.png") {
            // The pHYs chunk of this case holds 0x0b12 = 2834 across and 0x0ec4 = 3780 down, per
            // metre.
            EXPECT_EQ(p.x_pels_per_meter, 2834);
            EXPECT_EQ(p.y_pels_per_meter, 3780);
        }
    }
}

TEST_F(DibCodecs, TiffSamplesAndColourMapsFromOutside)
{
    // One file for the "tiff" helper, one row high. tags holds extra fields as "tag=type:values"
    // separated by spaces, which the shell splits into arguments; type 3 is a 16-bit number and
    // type 5 a fraction, written as the value over 1.
    struct Case {
        const char* name;
        int bps, spp, photometric;
        std::string rows, tags;
        int bits;
        std::vector<std::vector<int>> first_row;
        int x_ppm;
    };
    // A colour map of three entries a channel... written with 8-bit values
    // (entries 0: 0 0 0, 1: 255 128 0; the rest 0).
    std::string red = "0,255", green = "0,128", blue = "0,0";
    for (int i = 2; i < 256; ++i) red += ",0", green += ",0", blue += ",0";
    // Tag 320 lists 256 reds, then 256 greens, then 256 blues. The full scale is 65535, so by its
    // high byte a 255 would come out as 0 and the picture black; the reader has to see that no
    // entry goes above 255.
    const std::string map8 = "320=3:" + red + "," + green + "," + blue;
    // Unit 3 in tag 296 is the centimetre: 100 / 0.01 = 10000. Unit 2 is the inch: 254 / 0.0254 =
    // 10000 as well. The cases without resolution tags expect 2834. Tag 338 marks the fourth
    // sample as alpha.
    const Case cases[] = {
        {"pal8.tif", 8, 1, 3, "0001", map8, 8, {{0, 0, 0, 255}, {255, 128, 0, 255}}, 2834},
        // 16 bits a sample (little-endian): the high bytes.
        {"rgb16.tif", 16, 3, 2, "3412785634f2" "ffff00000080", "296=3:3 282=5:100 283=5:100", 24,
         {{0x12, 0x56, 0xf2, 255}, {255, 0, 0x80, 255}}, 10000},
        {"rgba16.tif", 16, 4, 2, "00ff00800040ff7f", "338=3:2 296=3:2 282=5:254 283=5:254", 32,
         {{0xff, 0x80, 0x40, 0x7f}}, 10000},
        {"grey16.tif", 16, 1, 1, "00c0ff10", "", 8, {{0xc0, 0xc0, 0xc0, 255}, {0x10, 0x10, 0x10, 255}}, 2834},
        {"white8.tif", 8, 1, 0, "00ff", "", 8, {{255, 255, 255, 255}, {0, 0, 0, 255}}, 2834},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = static_cast<int>(c.first_row.size());
        const std::string path = folder_ / c.name;
        Run("tiff '" + path + "' " + std::to_string(width) + " 1 " + std::to_string(c.bps) + " " +
            std::to_string(c.spp) + " " + std::to_string(c.photometric) + " " + c.rows + " " + c.tags);
        DibPicture p;
        ASSERT_TRUE(platform::dib_read_tiff(path, p));
        EXPECT_EQ(p.bits, c.bits);
        for (int x = 0; x < width; ++x) EXPECT_EQ(DibCodecsColour(p, x, 0), c.first_row[static_cast<std::size_t>(x)]) << x;
        EXPECT_EQ(p.x_pels_per_meter, c.x_ppm);
    }
    // A tiled picture (one 16 x 16 tile of grey) comes in with 24 bits.
    std::string tile;
    // The tile is 16 x 16 bytes with c0 in column 1 and 20 elsewhere, while the picture is 2 x 1
    // and shows just its top left corner. Tags 322 and 323 give the tile's sides, and 322 also
    // makes the helper write tile offsets in place of strip offsets.
    for (int i = 0; i < 256; ++i) tile += i % 16 == 1 ? "c0" : "20";
    Run("tiff '" + (folder_ / "tiled.tif") + "' 2 1 8 1 1 " + tile + " 322=3:16 323=3:16");
    DibPicture tiled;
    ASSERT_TRUE(platform::dib_read_tiff(folder_ / "tiled.tif", tiled));
    EXPECT_EQ(tiled.bits, 24);
    EXPECT_EQ(tiled.width, 2);
    EXPECT_EQ(DibCodecsColour(tiled, 0, 0), (std::vector<int> {0x20, 0x20, 0x20, 255}));
    EXPECT_EQ(DibCodecsColour(tiled, 1, 0), (std::vector<int> {0xc0, 0xc0, 0xc0, 255}));
    // Separated (CMYK) pixels are not read.
    Run("tiff '" + (folder_ / "cmyk.tif") + "' 1 1 8 4 5 00000000");
    DibPicture p;
    EXPECT_FALSE(platform::dib_read_tiff(folder_ / "cmyk.tif", p));
    EXPECT_TRUE(p.packed.empty());
}

TEST_F(DibCodecs, PngPalettesCoverEveryIndexTheRowsUse)
{
    // The header counts 2 colours used, the rows use index 5 too.
    DibPicture p = DibCodecsFixture(4, 6, 1);
    // Changes the count in the packed header before the source is made from the picture. The six
    // pixels use the indices 0 to 5, so a palette cut to two entries would leave four of them
    // without a colour.
    p.packed[32] = 2;
    ASSERT_TRUE(platform::dib_write_png(folder_ / "short.png", platform::dib_source_of(p)));
    const Dump d = Decode(folder_ / "short.png");
    ASSERT_EQ(d.rgba.size(), 4u * 6);
    for (int x = 0; x < 6; ++x) {
        const std::vector<int> want = DibCodecsColour(p, x, 0);
        // Compares red, green and blue; the end pointer stops short of the alpha.
        EXPECT_EQ(std::vector<int>(d.at(x, 0), d.at(x, 0) + 3), std::vector<int>(want.begin(), want.begin() + 3)) << x;
    }
}

TEST_F(DibCodecs, DamagedFilesAreRefusedAndLeaveNothing)
{
    // The rows take 64 * 3 * 48 = 9216 bytes, which gives files well beyond the short lengths
    // tried below.
    DibPicture p = DibCodecsFixture(24, 64, 48);
    const platform::DibSource source = platform::dib_source_of(p);
    ASSERT_TRUE(platform::dib_write_png(folder_ / "a.png", source));
    ASSERT_TRUE(platform::dib_write_jpeg(folder_ / "a.jpg", source));
    ASSERT_TRUE(platform::dib_write_tiff(folder_ / "a.tif", source));
    for (const char* name : {"a.png", "a.jpg", "a.tif"}) {
        SCOPED_TRACE(name);
        const std::string whole = platform::test::read_text(folder_ / name);
        // Half the file ends within its contents, 40 bytes end early on, 8 bytes leave no more
        // than the PNG signature or the TIFF header, and 0 is an empty file.
        for (const std::size_t keep : {whole.size() / 2, std::size_t {40}, std::size_t {8}, std::size_t {0}}) {
            const std::string cut = folder_ / ("cut_" + std::to_string(keep) + name);
            platform::test::write_text(cut, whole.substr(0, keep));
            DibPicture back;
            back.width = 5;  // cleared by the reader
            const std::string n = name;
            const bool read = n == "a.png" ? platform::dib_read_png(cut, back)
                              : n == "a.jpg" ? platform::dib_read_jpeg(cut, back)
                                             : platform::dib_read_tiff(cut, back);
            EXPECT_FALSE(read) << keep;
            EXPECT_TRUE(back.packed.empty());
            EXPECT_EQ(back.width, 0);
        }
    }
    // A PNG whose header claims far more rows than its bytes can hold.
    Run("png '" + (folder_ / "huge.png") + "' 30000 30000 8 2 00");
    // Both sides are below 32767, but 30000 rows of 90000 bytes are 2.7 GB and pass the limit of 1
    // GiB.
    DibPicture back;
    EXPECT_FALSE(platform::dib_read_png(folder_ / "huge.png", back));
    // Writers refuse what they cannot write.
    DibPicture sixteen;
    ASSERT_TRUE(platform::dib_picture_create(sixteen, 3, 3, 16, 0, 0, 0));
    // The same 16-bit picture is refused as PNG and accepted as JPEG, which widens its pixels to
    // 24 bits.
    EXPECT_FALSE(platform::dib_write_png(folder_ / "s.png", platform::dib_source_of(sixteen)));
    EXPECT_TRUE(platform::dib_write_jpeg(folder_ / "s.jpg", platform::dib_source_of(sixteen)));
    // The folder "missing" is never made, so the file can't be opened for writing.
    EXPECT_FALSE(platform::dib_write_png(folder_ / "missing/x.png", source));
    // 32768 is the first side above the limit. Depth 2 is refused as well, which is why the 2-bit
    // PNGs above come out with 4 or 8 bits.
    EXPECT_FALSE(platform::dib_picture_create(back, 32768, 1, 24, 0, 0, 0));
    EXPECT_FALSE(platform::dib_picture_create(back, 4, 4, 2, 0, 0, 0));
}

}  // namespace
