/*
 * Checks the scripted answers, the first-button rule and the text printed by the default backend.
 * The tests switch the global backend pointer between local recording objects and null.
 */
#include "platform/system/message_box.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Resets the global pointer when a test leaves its scope, including the early return of a failed
// ASSERT, so that later tests do not reach a local recorder.
struct BackendGuard {
    ~BackendGuard() { set_message_box_backend(nullptr); }
};

TEST(MessageBox, RecordingBackendRecordsAndAnswersFromItsScript)
{
    BackendGuard guard;
    RecordingMessageBox rec;
    set_message_box_backend(&rec);
    rec.queue_answer(ID_NO);
    rec.queue_answer(ID_CANCEL);
    // The second byte of the first character is 0x5C, the ASCII backslash, so this also shows that
    // the bytes arrive unchanged.
    const std::string text = "\x95\x5C\x8E\xA6";  // 表示
    EXPECT_EQ(message_box(text, "cap", MB_YES_NO | MB_ICON_QUESTION), ID_NO);
    EXPECT_EQ(message_box("b", "", MB_OK_CANCEL), ID_CANCEL);
    EXPECT_EQ(message_box("c", ""), ID_OK);  // script used up: first button
    ASSERT_EQ(rec.shown.size(), 3u);
    EXPECT_EQ(rec.shown[0].text, text);
    EXPECT_EQ(rec.shown[0].caption, "cap");
    EXPECT_EQ(rec.shown[0].flags, MB_YES_NO | MB_ICON_QUESTION);
    EXPECT_EQ(rec.shown[2].flags, MB_OK_ONLY);
}

TEST(MessageBox, FirstButtonOfEachKind)
{
    struct Case {
        unsigned flags;
        int answer;
    } cases[] = {
        {MB_OK_ONLY, ID_OK},
        {MB_OK_CANCEL, ID_OK},
        {MB_ABORT_RETRY_IGNORE, ID_ABORT},
        {MB_YES_NO_CANCEL, ID_YES},
        {MB_YES_NO, ID_YES},
        {MB_RETRY_CANCEL, ID_RETRY},
        {MB_YES_NO | MB_ICON_WARNING, ID_YES},
        {MB_RETRY_CANCEL | MB_ICON_ERROR, ID_RETRY},
    };
    BackendGuard guard;
    // Each case runs twice: with a fresh recorder whose queue is empty, then with the default
    // backend. Both must give the same answer.
    for (const Case& c : cases) {
        RecordingMessageBox rec;
        set_message_box_backend(&rec);
        EXPECT_EQ(message_box("t", "c", c.flags), c.answer) << c.flags;
        set_message_box_backend(nullptr);
        // Keeps the printed message out of the test output; the captured text itself is not
        // examined here.
        testing::internal::CaptureStderr();
        EXPECT_EQ(message_box("t", "c", c.flags), c.answer) << c.flags;
        testing::internal::GetCapturedStderr();
    }
}

TEST(MessageBox, DefaultBackendWritesUtf8ToStandardError)
{
    set_message_box_backend(nullptr);
    testing::internal::CaptureStderr();
    int answer = message_box("\x95\x5C\x8E\xA6\x83\x5C\x83\x74\x83\x67",  // 表示ソフト
                             "\x83\x47\x83\x89\x81\x5B");                  // エラー
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, ID_OK);
    // Searches for the converted text alone, so the test does not depend on the brackets and
    // spacing around it.
    EXPECT_NE(err.find("表示ソフト"), std::string::npos) << err;
    EXPECT_NE(err.find("エラー"), std::string::npos) << err;
}

}  // namespace
}  // namespace platform
