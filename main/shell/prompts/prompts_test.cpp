/*
 * Checks the click prompts in a scripted session, and the limits and files of the program sounds.
 * The fixture replaces the message line service with a recorder, so each test can compare the
 * state during the wait with the state after it. Clicks are queued before the prompt is called,
 * because the call returns only once it has its input. The last test needs no session and reads
 * the shipped wave files directly.
 */
#include "main/shell/prompts/prompts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "main/host/table/xval_fields.h"
#include "main/shell/pointing/pointing_test_support.h"
#include "main/shell/input/wave_sounds.h"
#include "main/shell/prompts/program_sounds.h"
#include "platform/files/win_paths.h"

namespace {

using pointing_test::PointingSession;

// What the message line was asked to show while the prompt waited.
struct Shown {
    std::string text;
    // -1 is a value no prompt sets here, so a recorder that was not called shows up as a mismatch.
    int cursor = -1, rubber = -1, first_code = -1;
};
// Global because the table slot takes a plain function pointer, and only a lambda without captures
// converts to one.
Shown g_shown;

class Prompts : public PointingSession {
protected:
    void SetUp() override
    {
        PointingSession::SetUp();
        g_shown = Shown{};
        host_xproc()->message_line_show_prompt = []() -> int {
            const Xval* xv = host_xval();
            g_shown = {xval_text(xv->prompt_text), xv->track_kind, xv->rubber_kind, xv->input_display_modes[0]};
            return 1;
        };
        // These starting values differ from those a prompt sets (cursor 7, rubber 0, first code 8
        // or 5), so a field that is not put back makes expect_put_back fail.
        x->track_kind = 1;
        x->rubber_kind = 1;
        x->input_display_modes[0] = 3;
        xval_set_text(x->prompt_text, "before");
    }
    void expect_put_back() const
    {
        EXPECT_EQ(x->track_kind, 1);
        EXPECT_EQ(x->rubber_kind, 1);
        EXPECT_EQ(x->input_display_modes[0], 3);
        EXPECT_EQ(xval_text(x->prompt_text), "before");
    }
};

TEST_F(Prompts, OneClickAnswersAndTheStateIsPutBack)
{
    struct Case {
        int (*prompt)(const char*);
        bool left;
        int answer, first_code;
    } cases[] = {
        {prompt_wait_input, true, 1, 8},
        {prompt_wait_input, false, 0, 8},
        {prompt_wait_confirm, true, 1, 5},
        {prompt_wait_confirm, false, 0, 5},
    };
    for (const Case& c : cases) {
        if (c.left)
            s.click(300, 200);
        else
            s.right_click(300, 200);
        EXPECT_EQ(c.prompt("ok?"), c.answer);
        EXPECT_EQ(g_shown.text, "ok?");
        EXPECT_EQ(g_shown.cursor, 7);  // the cursor picture
        EXPECT_EQ(g_shown.rubber, 0);
        EXPECT_EQ(g_shown.first_code, c.first_code);
        expect_put_back();
    }
    // The prompt already in the host state.
    s.click(300, 200);
    // The text set by the fixture serves as the prompt, so it must be both shown and still there
    // afterwards.
    EXPECT_EQ(prompt_wait_current(), 1);
    EXPECT_EQ(g_shown.text, "before");
    expect_put_back();
}

// A text longer than the buffer is cut before a double-byte character that
// would not fit whole.
TEST_F(Prompts, ALongTextIsCutOnACharacterBoundary)
{
    const std::string kana = "\x82\xa0";  // a double-byte character (CP932)
    const std::string text = "AB" + [&] {
        std::string t;
        for (int i = 0; i < 300; ++i) t += kana;
        return t;
    }();
    s.click(300, 200);
    EXPECT_EQ(prompt_wait_input(text.c_str()), 1);
    ASSERT_EQ(g_shown.text.size(), 510u);  // "AB" and 254 whole characters; 511 bytes would split one
    // After "AB" each character starts at an even offset, so offset 507 is the second byte of one
    // character and 508 and 509 hold the last whole one.
    EXPECT_EQ(g_shown.text.substr(507), "\xa0\x82\xa0");
    expect_put_back();
}

TEST_F(Prompts, ASoundPathThatDoesNotFitIsRefused)
{
    const std::string folder = xval_text(x->system_folder);
    EXPECT_EQ(program_sound_path("musi.wav"), folder + "musi.wav");
    // Fills the path to exactly 259 bytes, the longest accepted; the extra "a" below makes 260.
    const std::string name(259 - folder.size(), 'a');
    EXPECT_EQ(program_sound_path(name.c_str()), folder + name);
    EXPECT_EQ(program_sound_path((name + "a").c_str()), "");
    EXPECT_EQ(play_named_sound((name + "a").c_str()), 0);
    EXPECT_EQ(play_named_sound("no such sound"), 0);
}

// The two sounds we ship are short PCM wave files that play.
TEST(ProgramSounds, TheShippedSoundsArePlayableWaveFiles)
{
    for (const char* name : {"musi.wav", "musi2.wav"}) {
        const std::string path = std::string(QV_SOURCE_DIR) + "/data/system/STD_SYS/" + name;
        // 36 bytes reach past the format tag at offset 20, whose low byte is checked below.
        std::ifstream f(path, std::ios::binary);
        char head[36] = {};
        ASSERT_TRUE(f.read(head, sizeof head)) << path;
        EXPECT_EQ(std::string(head, 4), "RIFF");
        EXPECT_EQ(std::string(head + 8, 8), "WAVEfmt ");
        EXPECT_EQ(head[20], 1);  // PCM
        EXPECT_EQ(play_wave_file(platform::to_stored_path(path).c_str()), 1);
    }
}

}  // namespace
