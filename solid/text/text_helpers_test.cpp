/*
 * Tests three small helpers: byte fields of fixed width that may lack a terminating zero, numeral
 * marks inside texts, and the table of twelve hues. The byte-field tests work on storage of the
 * exact size, so a read past the given length does not go unnoticed under the address sanitizer;
 * the other two compare tables of inputs with their results.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>

#include "solid/text/byte_fields.h"
#include "solid/text/numeral_signal.h"
#include "solid/text/rainbow_color.h"

namespace {

TEST(ByteFields, StrnchrStaysInsideAnExactSizeField) {
    // A heap field of exactly n bytes without a terminating zero: any read
    // or write at s[n] is caught by the address sanitizer.
    const long n = 6;
    std::unique_ptr<char[]> field(new char[n]);
    std::memcpy(field.get(), "ABCDEF", n);
    EXPECT_EQ(Strnchr(field.get(), 'C', n), field.get() + 2);
    EXPECT_EQ(Strnchr(field.get(), 'F', n), field.get() + 5);
    EXPECT_EQ(Strnchr(field.get(), 'X', n), nullptr);
    // Without a zero byte inside the n bytes, a search for zero finds nothing instead of pointing
    // behind the field.
    EXPECT_EQ(Strnchr(field.get(), 0, n), nullptr);
    // The "F" stands at index 5, just outside a length of 5.
    EXPECT_EQ(Strnchr(field.get(), 'F', n - 1), nullptr);
    // The searches must leave the field as it was, with no zero put at its end for a while.
    EXPECT_EQ(std::memcmp(field.get(), "ABCDEF", n), 0);
    // A zero byte ends the text, as for strchr.
    field[2] = '\0';
    EXPECT_EQ(Strnchr(field.get(), 'E', n), nullptr);
    // The ending zero can itself be found, while the "E" behind it cannot.
    EXPECT_EQ(Strnchr(field.get(), 0, n), field.get() + 2);
    EXPECT_EQ(Strnchr(field.get(), 'A', 0), nullptr);
    const char* text = "xy";
    EXPECT_EQ(Strnchr(text, 'y', 2), text + 1);
}

TEST(ByteFields, GetCStringReadsFixedWidthFields) {
    // The bytes after the zero are leftovers and must not show up in the text.
    const unsigned char named[8] = {'R', 'o', 'o', 'm', 0, 'x', 'x', 'x'};
    const unsigned char full[4] = {'A', 'B', 'C', 'D'};
    EXPECT_EQ(GetCString(named, 8), "Room");
    EXPECT_EQ(GetCString(full, 4), "ABCD");
    EXPECT_EQ(GetCString(full, 2), "AB");
    EXPECT_EQ(GetCString(full, 0), "");
    // Lengths of zero and below give an empty text, and so does a null field.
    EXPECT_EQ(GetCString(full, -3), "");
    EXPECT_EQ(GetCString(nullptr, 3), "");
}

TEST(NumeralSignal, MarksAndTheirTexts) {
    EXPECT_EQ(SetNumeralSignal(12), ":[12]:");
    EXPECT_EQ(SetNumeralSignal(-3), ":[-3]:");
    EXPECT_EQ(SetNumeralSignal(CString("A1")), ":[A1]:");
    // An empty key means a search for the first marks anywhere. In "x]:y:[z" the closing mark at 1
    // comes before the opening one at 4, so nothing is found. An empty number and a missing mark
    // look alike with whole = 0; only whole = 1 tells them apart.
    const struct {
        const char* text;
        int whole;
        const char* key;
        const char* found;
    } cases[] = {
        {"Room:[12]:", 0, "Room", "12"},
        {"Room:[12]:", 1, "Room", ":[12]:"},
        {"Room:[12]:", 0, "Hall", ""},
        {"Room :[12]:", 0, "Room", ""},  // the mark must follow the key at once
        {"Room:[12", 0, "Room", ""},
        {"a:[7]: b:[8]:", 0, "", "7"},
        {"a:[7]: b:[8]:", 1, "", ":[7]:"},
        {"a:[7]: b:[8]:", 0, "b", "8"},
        {"x]:y:[z", 0, "", ""},
        {"x]:y:[z", 1, "", ""},
        {"no mark", 0, "", ""},
        {":[]:", 0, "", ""},
        {":[]:", 1, "", ":[]:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetNumeralText(c.text, c.whole, c.key), c.found) << c.text << " " << c.key;
}

TEST(RainbowColor, TwelveHuesAsColourValues) {
    // Twelve wraps to the first hue, and -13 counts by its magnitude as 1. INT_MAX is 12 *
    // 178956970 + 7 and so gives hue 7, while INT_MIN gives 0, which is none of the hues.
    const struct {
        int n;
        std::uint32_t colour;
    } cases[] = {
        {0, 0x0000FF},  {1, 0x0080FF},  {2, 0x00FFFF},  {3, 0x00FFC0}, {4, 0x00FF00}, {5, 0xC0FF00},
        {6, 0xFFFF00},  {7, 0xFF8000},  {8, 0xFF0000},  {9, 0xFF0080}, {10, 0xFF00FF}, {11, 0x8000FF},
        {12, 0x0000FF}, {-13, 0x0080FF}, {INT_MAX, 0xFF8000}, {INT_MIN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GetRainbowColor(c.n), c.colour) << c.n;
}

}  // namespace
