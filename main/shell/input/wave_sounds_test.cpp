#include "main/shell/input/wave_sounds.h"

#include <gtest/gtest.h>

#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

namespace {

TEST(WaveSounds, OnlyExistingFilesArePlayed)
{
    EXPECT_EQ(play_wave_file(nullptr), 0);
    EXPECT_EQ(play_wave_file(""), 0);
    EXPECT_EQ(play_wave_file("Z:\\nonexistent\\START.WAV"), 0);
    platform::test::ScratchFolder dir;
    platform::test::write_text(dir / "END.WAV", std::string("RIFF\x24\0\0\0WAVE", 12));
    // Played, or skipped silently without a sound device: found either way.
    EXPECT_EQ(play_wave_file(platform::to_stored_path(dir / "END.WAV").c_str()), 1);
    EXPECT_EQ(play_wave_file(platform::to_stored_path(dir.path()).c_str()), 0);  // a folder
}

}  // namespace
