/*
 * Puts a recording player in place of the default one and checks that a missing file, a folder and
 * an empty path never reach it.
 */
#include "platform/system/sound.h"

#include <gtest/gtest.h>

#include "platform/system/test_support.h"

namespace {

TEST(Sound, OnlyExistingFilesReachThePlayer)
{
    platform::test::ScratchFolder folder;
    std::vector<std::string> played;
    platform::set_sound_player([&](const std::string& p) {
        played.push_back(p);
        return true;
    });
    platform::test::write_text(folder / "a.wav", "RIFF");
    EXPECT_TRUE(platform::play_sound_file(folder / "a.wav"));
    EXPECT_FALSE(platform::play_sound_file(folder / "missing.wav"));
    EXPECT_FALSE(platform::play_sound_file(folder.path()));
    EXPECT_FALSE(platform::play_sound_file(""));
    // The lambda refers to a local vector, so it must go before that does.
    platform::set_sound_player(nullptr);
    EXPECT_EQ(played, std::vector<std::string>{folder / "a.wav"});
}

}  // namespace
