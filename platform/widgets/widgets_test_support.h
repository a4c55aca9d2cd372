// Helpers of the window-system tests: the window system started once for
// the test program, and a view sink that takes every event and counts the
// button presses.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/widgets/window_events.h"
#include "platform/widgets/window_system.h"

namespace widgets_test {

// Starts the window system (Qt) for this test program; later calls do
// nothing more.
inline void start_window_system()
{
    static int argc = 1;
    static char name[] = "qv_platform_widgets_tests";
    static char* argv[] = {name, nullptr};
    platform::start_window_system(argc, argv);
}

class WindowSystemEnvironment : public ::testing::Environment {
public:
    void SetUp() override { start_window_system(); }
};

// A view sink that does nothing with the events but count button presses.
class QuietViewSink : public platform::ViewEventSink {
public:
    int buttons = 0;
    void view_button(int, bool, bool, int, int, int) override { ++buttons; }
    void view_move(int, int, int) override {}
    void view_wheel(int, int, int, int) override {}
    void view_key(int, int, bool, const std::string&) override {}
    void view_text(const std::string&) override {}
    void view_focus(bool) override {}
    void view_resized(int, int) override {}
    void view_paint() override {}
    platform::ImageDC* view_image() override { return nullptr; }
    bool view_shows_system_cursor(int, int) override { return true; }
};

}  // namespace widgets_test
