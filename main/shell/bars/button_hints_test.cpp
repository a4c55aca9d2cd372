#include "main/shell/bars/button_hints.h"

#include <gtest/gtest.h>

#include <string>

#include "main/host/state/host_state.h"
#include "main/shell/app/shell_app_test_support.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/surface/message_line.h"
#include "platform/text/cp932.h"

namespace {

class ButtonHints : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.create();
        x = host_xval();
        ASSERT_NE(x, nullptr);
        button_hint_reset();
        x->popup_bar->shown = 1;
        floatbar_show_at(4, 100, 100, 1);
        cell = x->popup_bar->button_pitch * x->panel_zoom;
    }
    void TearDown() override { button_hint_reset(); }
    // Rests the pointer on the button of row r, column c of the page.
    void rest_on(int r, int c)
    {
        button_hint_follow_pointer(static_cast<int>(100 + (c + 0.5) * cell), static_cast<int>(100 + (r + 0.5) * cell));
    }
    static std::string shown() { return platform::cp932_to_utf8(message_line_remembered()); }

    shell_test::AppInstall app;
    Xval* x = nullptr;
    double cell = 0;
};

TEST_F(ButtonHints, TheMessageLineNamesTheCommandUnderThePointerAndThenShowsWhatItShowed)
{
    message_line_show(platform::utf8_to_cp932("始点").c_str());
    rest_on(0, 3);
    EXPECT_EQ(shown(), "再描画  J22");
    rest_on(0, 1);  // from button to button
    EXPECT_EQ(shown(), "サンプル線  SAMPLELINE SLINE");
    rest_on(4, 1);
    EXPECT_EQ(shown(), "新規図面  J39");
    button_hint_follow_pointer(20, 20);  // off the page: the prompt again
    EXPECT_EQ(shown(), "始点");

    // A click on the button: the hint goes before its command runs.
    rest_on(0, 3);
    button_hint_end();
    EXPECT_EQ(shown(), "始点");

    // Something else shown meanwhile stays when the pointer leaves.
    rest_on(0, 3);
    message_line_show(platform::utf8_to_cp932("終点").c_str());
    button_hint_follow_pointer(20, 20);
    EXPECT_EQ(shown(), "終点");
}

TEST_F(ButtonHints, ButtonsWithoutALabelAndAHiddenPageShowNothing)
{
    message_line_show("abc");
    x->popup_bar->page = 6;  // the layer tools: only nine buttons
    floatbar_show_at(4, 100, 100, 1);
    rest_on(4, 3);
    EXPECT_EQ(shown(), "abc");
    floatbar_show_at(4, 100, 100, -1);
    x->popup_bar->page = 0;
    rest_on(0, 3);
    EXPECT_EQ(shown(), "abc");
}

}  // namespace
