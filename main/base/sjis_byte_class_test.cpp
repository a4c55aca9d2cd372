#include "main/base/sjis_byte_class.h"

#include <gtest/gtest.h>

namespace {

TEST(SjisByteClass, ClassifiesOneByte)
{
    const struct {
        int byte;
        int expected;
    } cases[] = {
        {0x5C, 1}, {0xA0, 1}, {0x20, 1}, {0x7E, 1}, {0xDF, 1},  // single-byte characters
        {0x88, 2}, {0x81, 2}, {0x9F, 2}, {0xE0, 2}, {0xFC, 2},  // lead bytes
        {0x80, 0}, {0xFD, 0}, {0x09, 0}, {0x00, 0}, {0x7F, 0}, {0xFF, 0},
        {0x188, 2},  // only the low eight bits count
    };
    for (const auto& c : cases) EXPECT_EQ(sjis_byte_class(c.byte), c.expected) << std::hex << c.byte;
}

}  // namespace
