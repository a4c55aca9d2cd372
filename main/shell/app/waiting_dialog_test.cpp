/*
 * Exercises the waiting window through a backend that records its calls instead of drawing. One
 * test takes a dialog through create, destroy and create again; the other runs with no backend
 * installed. The backend setting outlives a dialog, so each test sets it before creating one.
 */
#include "main/shell/app/waiting_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp932.h"

namespace {

struct RecordingBackend : WaitingDialogBackend {
    void* open(void* parent, const std::string& caption, const std::string& text) override
    {
        opened.push_back({parent, caption, text});
        // The address of a member makes a token that is never null, so create() counts the window
        // as shown.
        return &token;
    }
    void close(void* window) override { closed.push_back(window); }
    struct Open {
        void* parent;
        std::string caption, text;
    };
    std::vector<Open> opened;
    std::vector<void*> closed;
    int token = 0;
};

TEST(CDLGMatte, ShowsTheWaitingTextUntilDestroyed)
{
    RecordingBackend backend;
    set_waiting_dialog_backend(&backend);
    int parent = 0;
    {
        // The inner block ends the dialog while the backend is still installed and alive, so the
        // destructor's close is recorded before the count is checked.
        CDLGMatte dialog(&parent);
        EXPECT_TRUE(dialog.create());
        EXPECT_TRUE(dialog.create());  // already open: not opened twice
        ASSERT_EQ(backend.opened.size(), 1u);
        EXPECT_EQ(backend.opened[0].parent, &parent);
        EXPECT_EQ(platform::cp932_to_utf8(backend.opened[0].caption), "しばらく、お待ちください！");
        EXPECT_EQ(platform::cp932_to_utf8(backend.opened[0].text),
                  "ただ今、Quorvel-CAD 更新専用サーバーと接続中です。");
        dialog.destroy();
        EXPECT_FALSE(dialog.is_open());
        EXPECT_TRUE(dialog.create());
    }  // the destructor closes the second window
    EXPECT_EQ(backend.closed.size(), 2u);
    set_waiting_dialog_backend(nullptr);
}

TEST(CDLGMatte, WithoutABackendNothingIsShown)
{
    set_waiting_dialog_backend(nullptr);
    CDLGMatte dialog;
    EXPECT_FALSE(dialog.create());
    EXPECT_FALSE(dialog.is_open());
    dialog.destroy();
    EXPECT_EQ(platform::cp932_to_utf8(CDLGMatte::cancel_label()), "ｷｬﾝｾﾙ");
}

}  // namespace
