/*
 * Checks the Gyp format from both ends: drawings built in memory become byte images, single words
 * and header values of these images are compared with worked numbers, and the images are read into
 * a second drawing. Whole drawings are compared through their text dump. After a plain
 * gyp_read_bytes the live settings are compared only once drawing_header_to_context has taken them
 * from the header block. The MBF conversion and the choice of unit are tested on their own first,
 * as the file tests build on both.
 */
#include "main/files/format/gyp_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/files_test_support.h"
#include "main/files/format/codec/gyp_header.h"
#include "main/files/format/header_conversion.h"
#include "main/files/format/codec/le_bytes.h"
#include "platform/text/cp932.h"

namespace {

using namespace files_test;

// A failed write is recorded but does not stop the test, so the caller goes on with whatever out
// holds. The reason reaches the log only when the caller passed an error string.
std::string gyp_image(ZumenRecord* z, std::string* error = nullptr)
{
    std::string out;
    EXPECT_TRUE(gyp_write_bytes(z, 0, false, out, error)) << (error ? *error : "");
    return out;
}

int read_gyp(ZumenRecord* z, const std::string& bytes, int start = 0)
{
    return gyp_read_bytes(z, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), start);
}

// The slot count comes from the file size, and array k starts k x n words after the header. With
// two slots the file has 1052 bytes, and word (6, 1) lies at 1024 + 13 x 2 = 1050, the last one.
// The word is returned unsigned.
uint16_t gyp_word(const std::string& file, int k, int i)
{
    const size_t n = (file.size() - 1024) / 14;
    return le_get_u16(reinterpret_cast<const uint8_t*>(file.data()) + 1024 + (k * n + i) * 2);
}

// The value went through single precision, so callers compare it with a double cast to float and
// back, not with the double itself.
double header_word(const std::string& file, int k)
{
    return mbf_single_to_double(reinterpret_cast<const uint8_t*>(file.data()) + 4 * k);
}

TEST(MbfSingle, KnownBytes)
{
    struct Case {
        double value;
        uint8_t bytes[4];
    };
    // The last byte is the exponent plus 128 for a mantissa from 0.5 up to 1, and the sign is the
    // top bit of the third byte. 10 is 0.625 x 2^4, hence the 0x84.
    const Case cases[] = {
        {1.0, {0x00, 0x00, 0x00, 0x81}},
        {0.5, {0x00, 0x00, 0x00, 0x80}},
        {-1.0, {0x00, 0x00, 0x80, 0x81}},
        {10.0, {0x00, 0x00, 0x20, 0x84}},
        {0.0, {0x00, 0x00, 0x00, 0x00}},
    };
    // Each direction is held against the bytes, since two conversions that are wrong in the same
    // way would still pass a round trip.
    for (const Case& c : cases) {
        uint8_t out[4];
        double_to_mbf_single(c.value, out);
        EXPECT_EQ(std::memcmp(out, c.bytes, 4), 0) << c.value;
        EXPECT_EQ(mbf_single_to_double(c.bytes), c.value);
    }
}

TEST(MbfSingle, RoundTripsThroughSinglePrecision)
{
    for (double v : {0.001, 123.456, -98765.4321, 1e-30, 3e30, 5.0, 0.0125, -0.25}) {
        uint8_t b[4];
        double_to_mbf_single(v, b);
        EXPECT_EQ(mbf_single_to_double(b), static_cast<double>(static_cast<float>(v))) << v;
    }
    // Beyond the format: zero, or the largest value of the sign.
    uint8_t b[4];
    // The smallest MBF exponent gives 2^-128, about 2.9e-39, so 1e-45 has no form but zero; NaN
    // has none either.
    for (double v : {-0.0, 1e-45, std::nan("")}) {
        double_to_mbf_single(v, b);
        EXPECT_EQ(mbf_single_to_double(b), 0.0) << v;
    }
    // MBF has no infinity. Its largest value is about 1.7e38, which is why the bound tested is
    // 1e38.
    double_to_mbf_single(1e300, b);
    EXPECT_GT(mbf_single_to_double(b), 1e38);
    double_to_mbf_single(-HUGE_VAL, b);
    EXPECT_LT(mbf_single_to_double(b), -1e38);
    // The smallest exponents are read as the numbers they stand for.
    const uint8_t tiny[4] = {0, 0, 0, 1};
    // Exponent byte 1 with an empty fraction is 0.5 x 2^(1 - 128) = 2^-128.
    EXPECT_EQ(mbf_single_to_double(tiny), std::ldexp(1.0, -128));
    // The float nearest to 0.001 differs from the double 0.001 after about eight digits; rounding
    // to six gives a value that compares equal again.
    EXPECT_EQ(round_to_6_digits(static_cast<float>(0.001)), 0.001);
}

TEST(GypFit, UnitAndFactorTable)
{
    // The factor is the old unit divided by the new one, so sizes in the world stay the same: 0.5
    // / 1.25 = 0.4, and 127800 x 0.4 = 51120 fits a word. An asked unit of 0 leaves the choice to
    // the fit. Asking for 0.001 at a width of 127800 yields 0.002, with 63900 stored.
    struct Case {
        const char* what;
        double width, height, unit, asked;
        double factor, result;
    };
    const Case cases[] = {
        {"fits as it is", 60000, 1000, 0.001, 0, 1.0, 1.0},
        {"twice too wide", 127800, 1000, 0.001, 0, 0.1, 0.01},
        {"unit exactly 1 becomes 1.25", 127800, 1000, 0.5, 0, 0.4, 1.25},
        {"asked unit that fits", 6000, 1000, 0.001, 0.0001, 10.0, 0.0001},
        {"asked unit that does not fit", 127800, 1000, 0.001, 0.001, 0.5, 0.002},
    };
    for (const Case& c : cases) {
        Drawing d;
        d->plot_scale = c.unit;
        d->gyp_unit_request = c.asked;
        add_line(d.get(), 0, 0, c.width, c.height);
        double f = 0, dx = 0, dy = 0;
        EXPECT_DOUBLE_EQ(gyp_fit_unit(d.get(), 0, &f, &dx, &dy), c.result) << c.what;
        EXPECT_DOUBLE_EQ(f, c.factor) << c.what;
    }
}

// The x values span 63900, which fits 16 bits at factor 1, and the angles are whole hundredths of
// a degree. Only under these two conditions can the dumps be identical after the trip.
TEST(GypFile, SmallDrawingRoundTripsUnchanged)
{
    Drawing d;
    add_line(d.get(), -32000, -100, 31900, 200);
    add_arc(d.get(), 100, 200, 300, 0, 360);
    add_arc(d.get(), -100, -200, 50, 45, 135.5);
    add_text(d.get(), "Hello", 10, 20, 300, 400, 5, 30);
    const std::string file = gyp_image(d.get());
    EXPECT_EQ(header_word(file, 1), static_cast<double>(static_cast<float>(0.001)));
    // Arc angles in hundredths of a degree.
    EXPECT_EQ(gyp_word(file, 5, 2), 0);
    // The line takes slot 0 and the first arc slots 1 and 2, with its angles in the second of
    // them. 36000 is more than a signed 16-bit word can hold, so the angle has to be taken as
    // unsigned.
    EXPECT_EQ(gyp_word(file, 6, 2), 36000);
    EXPECT_EQ(gyp_word(file, 6, 4), 13550);

    Drawing back;
    ASSERT_EQ(read_gyp(back.get(), file), 1);
    drawing_header_to_context(back.get());
    EXPECT_EQ(back->plot_scale, 0.001);
    EXPECT_EQ(dump(back.get()), dump(d.get()));
}

TEST(GypFile, WideDrawingIsScaledWithItsOrigins)
{
    Drawing d;
    d->gentenx = 1000;
    d->genteny = 2000;
    d->header_values[0] = 500;  // second origin x
    d->dwxmin = 10000;
    add_line(d.get(), 0, 0, 127800, 1000);
    drawing_context_to_header(d.get());
    const std::string file = gyp_image(d.get());
    EXPECT_DOUBLE_EQ(header_word(file, 1), static_cast<float>(0.01));

    Drawing back;
    ASSERT_EQ(read_gyp(back.get(), file), 1);
    drawing_header_to_context(back.get());
    EXPECT_DOUBLE_EQ(back->plot_scale, 0.01);
    // The world value (stored - origin) x unit of every point survives.
    const int32_t* const* w = back->slot_array;
    // Scaling and shifting change the stored numbers but must move the origin along with the
    // points. For the line's far end both sides give (127800 - 1000) x 0.001 = 126.8.
    auto world_x = [&](double stored) { return (stored - back->gentenx) * back->plot_scale; };
    EXPECT_NEAR(world_x(w[3][0]), (0 - 1000) * 0.001, 1e-3);
    EXPECT_NEAR(world_x(w[5][0]), (127800 - 1000) * 0.001, 1e-3);
    EXPECT_NEAR((back->header_values[0] - back->gentenx) * 0.01, (500 - 1000) * 0.001, 1e-3);
    EXPECT_NEAR((back->dwxmin - back->gentenx) * 0.01, (10000 - 1000) * 0.001, 1e-3);
    // For y the stored value is subtracted from the origin, the reverse of x.
    EXPECT_NEAR((back->genteny - w[4][0]) * 0.01, (2000 - 0) * 0.001, 1e-3);
}

TEST(GypFile, TextMinimumsAndAngles)
{
    Drawing d;
    add_line(d.get(), 0, 0, 127800, 0);                // forces factor 0.1
    add_text(d.get(), "A", 100, 100, 3, 3, 0, -90);     // stored angle 270
    const std::string file = gyp_image(d.get());
    // The text begins at slot 1, after the line, and keeps its width, height and angle in its
    // second slot, index 2.
    EXPECT_EQ(gyp_word(file, 1, 2), 5);  // width 3 x 0.1, at least 5
    EXPECT_EQ(gyp_word(file, 2, 2), 5);  // height
    EXPECT_EQ(gyp_word(file, 4, 2), 27000);
    Drawing back;
    ASSERT_EQ(read_gyp(back.get(), file), 1);
    // The drawing holds angles in millionths of a degree, so the reader multiplies the 27000
    // hundredths by 10000.
    EXPECT_EQ(back->slot_array[4][2], 270000000);
}

TEST(GypFile, ValuesBeyondSixteenBitsAreRefused)
{
    Folder f;
    Drawing d;
    d->control_text_write = 0;
    add_line(d.get(), 0, 0, 100, 100);
    add_text(d.get(), "X", 0, 0, 50000, 50000);  // height 50000 does not fit
    f.write("old.gyp", "old contents");
    std::string out, error;
    EXPECT_FALSE(gyp_write_bytes(d.get(), 0, false, out, &error));
    // Messages are CP932, so the text looked for is converted first, and the message is turned
    // back to UTF-8 for the log.
    EXPECT_NE(error.find(platform::utf8_to_cp932("16ビット")), std::string::npos)
        << platform::cp932_to_utf8(error);
    EXPECT_EQ(xtov_write(d.get(), f.stored("old.gyp").c_str(), 0, 0), 0);
    EXPECT_EQ(f.read("old.gyp"), "old contents");
}

TEST(GypFile, ArcsTooSmallForHundredthsOfADegree)
{
    // Radius 10000 around (0, 0); angles in degrees.
    auto point = [](double a) {
        // The y part is negated because stored y grows downwards while angles turn
        // counterclockwise.
        const double r = a * 3.14159265358979323846 / 180;
        return "(" + std::to_string(std::lround(10000 * std::cos(r))) + "," +
               std::to_string(std::lround(-10000 * std::sin(r))) + ")";
    };
    struct Case {
        const char* what;
        double a1, a2;
        std::string expected;
    } cases[] = {
        {"a sweep of 0.003 degrees is its chord", 10, 10.003,
         "line layer=1 group=1 color=5 style=1 link=0 " + point(10) + "-" + point(10.003) + "\n"},
        {"across 0 degrees as well", 359.999, 0.002,
         "line layer=1 group=1 color=5 style=1 link=0 " + point(359.999) + "-" + point(0.002) + "\n"},
        {"a sweep of 0.007 degrees stays an arc", 10, 10.007,
         "arc layer=1 group=1 color=5 style=1 link=0 centre=(0,0) r=10000 angles=10..10.01\n"},
        {"all but 0.001 degrees of a circle is a circle", 10.001, 10,
         "arc layer=1 group=1 color=5 style=1 link=0 centre=(0,0) r=10000 angles=0..360\n"},
    };
    // Both angles are rounded to hundredths, and equal words would lose the sweep. 10 and 10.003
    // both give 1000, so the chord is written instead; 10.007 gives 1001 and stays an arc. 10.001
    // to 10 gives equal words too, but its sweep is 359.999 degrees, so it must become a circle
    // and not a chord.
    for (const Case& c : cases) {
        Drawing d;
        d->control_text_write = 0;
        add_arc(d.get(), 0, 0, 10000, c.a1, c.a2);
        std::string bytes;
        ASSERT_TRUE(xtov_write_bytes(d.get(), ".gyp", 0, 0, bytes)) << c.what;
        Drawing back;
        ASSERT_EQ(xtov_read_bytes(back.get(), ".GYP", reinterpret_cast<const uint8_t*>(bytes.data()),
                                  bytes.size(), 0),
                  1)
            << c.what;
        EXPECT_EQ(dump(back.get()), c.expected) << c.what;
        EXPECT_EQ(back->plot_scale, d->plot_scale) << c.what;
    }
}

TEST(GypFile, OlderFormatAndShortFiles)
{
    Drawing src;
    add_line(src.get(), 0, 0, 10, 10);
    std::strcpy(src->drawing_comment, "mine");
    src->dwxmax = 500;
    drawing_context_to_header(src.get());
    std::string file = gyp_image(src.get());
    uint8_t three[4];
    double_to_mbf_single(3.0, three);
    // The first header single is the format number. With 3 there, the window of 500 and the
    // comment set above must not be taken over, although their bytes are still in the file.
    std::memcpy(file.data(), three, 4);

    Drawing d;
    ASSERT_EQ(read_gyp(d.get(), file), 1);
    drawing_header_to_context(d.get());
    EXPECT_EQ(d->dwxmax, 1000);  // the fresh header's window
    EXPECT_STREQ(d->drawing_comment, "Made by YMOR32.DLL");
    EXPECT_EQ(d->print_scale, 1.0);

    Drawing e;
    // 1030 bytes leave 6 after the header, less than one slot of 14; the extra byte in the next
    // check breaks the slot size from the other side.
    EXPECT_EQ(read_gyp(e.get(), file.substr(0, 1030)), 0);
    EXPECT_EQ(read_gyp(e.get(), file + "x"), 0);
}

TEST(GypFile, KeptHeaderBytesTravel)
{
    Drawing src;
    add_line(src.get(), 0, 0, 10, 10);
    std::string file = gyp_image(src.get());
    // The running pattern makes a block that is displaced by a few bytes visible, which a constant
    // fill would hide.
    for (int b = 508; b < 1024; ++b) file[b] = static_cast<char>(b & 0xFF);
    Drawing d;
    ASSERT_EQ(read_gyp(d.get(), file), 1);
    const std::string again = gyp_image(d.get());
    EXPECT_EQ(again.substr(508, 516), file.substr(508, 516));
}

}  // namespace
