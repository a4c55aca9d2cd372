// The CP932 character walks of the utility plug-ins on damaged and long
// texts.
#include <gtest/gtest.h>

#include <string>

#include "plugins/utility/common/text_bytes.h"

namespace {

TEST(TextBytes, ALoneLeadByteAtTheEndIsOneCharacterAndNeverParted)
{
    const std::string damaged = "a\x93\xFA\x93";  // "a", 日, a lone lead byte
    EXPECT_EQ(utilkit::char_bytes(damaged, 0), 1u);
    EXPECT_EQ(utilkit::char_bytes(damaged, 1), 2u);
    EXPECT_EQ(utilkit::char_bytes(damaged, 3), 1u);
    EXPECT_EQ(utilkit::char_bytes(damaged, 4), 0u);
    EXPECT_EQ(utilkit::boundary_at_or_before(damaged, 2), 1u);  // inside 日
    EXPECT_EQ(utilkit::boundary_at_or_before(damaged, 9), 4u);
}

TEST(TextBytes, ATextIsCutBeforeTheCharacterThatWouldReach1024Bytes)
{
    const std::string text = std::string(1022, 'a') + "\x88\x9F" + "b";  // 亜 on bytes 1022 and 1023
    const std::string cut = utilkit::cut_to_fit(text);
    EXPECT_EQ(cut.size(), 1022u);
    EXPECT_TRUE(utilkit::fits_one_text(cut.size()));
    EXPECT_EQ(utilkit::cut_to_fit("short"), "short");
}

}  // namespace
