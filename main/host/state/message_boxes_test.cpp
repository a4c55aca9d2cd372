/*
 * Runs the message boxes in a scripted session that records each box shown and takes its answers
 * from a queue.
 */
#include "main/host/state/message_boxes.h"

#include <gtest/gtest.h>

#include <string>

#include "main/host/input/scripted_session_fixture.h"
#include "platform/system/message_box.h"

namespace {

using MessageBoxes = host_test::SessionTest;

TEST_F(MessageBoxes, ClosingABoxClearsThePendingInput)
{
    // Both results start at 1, so the zeros below show the clearing after the box.
    x->input_result = 1;
    x->event_result = 1;
    s.install().messages.queue_answer(platform::ID_NO);
    EXPECT_EQ(host_message_box("text", "caption", platform::MB_YES_NO), platform::ID_NO);
    EXPECT_EQ(x->input_result, 0);
    EXPECT_EQ(x->event_result, 0);
    ASSERT_EQ(s.install().messages.shown.size(), 1u);
    EXPECT_EQ(s.install().messages.shown[0].flags, platform::MB_YES_NO);
    // The one queued answer is used up by now, and the box still gives ID_OK.
    EXPECT_EQ(host_message_ok("a", "b"), platform::ID_OK);
    EXPECT_EQ(s.install().messages.shown[1].flags, platform::MB_OK_ONLY);
}

TEST_F(MessageBoxes, AMissingFileIsShownWithItsAbsolutePath)
{
    host_report_missing_file("STD_SYS\\X.TXT");
    const auto& shown = s.install().messages.shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "No File");
    // The expected text is joined without a separator, so exe_folder has to end in one.
    EXPECT_EQ(shown[0].text, std::string(host_xval()->exe_folder) + "STD_SYS\\X.TXT");
}

}  // namespace
