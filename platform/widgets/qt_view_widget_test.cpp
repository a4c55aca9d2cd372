/*
 * Drives the view widget with hand-made Qt events and checks what arrives at a recording sink. The
 * events go through QApplication::sendEvent, which delivers them before it returns, so the records
 * can be read straight afterwards. Further tests cover the key code table, the choice of message
 * box buttons, the Japanese dialog texts and repaints during a posted call. A global test
 * environment is registered for the window system these tests run on.
 */
#include "platform/widgets/qt_view_widget.h"
#include "cmake/test_needs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "platform/widgets/qt_key_codes.h"
#include "platform/widgets/qt_message_box.h"
#include "platform/widgets/widgets_test_support.h"
#include "platform/widgets/window_system.h"

namespace {

::testing::Environment* const kWindowSystem =
    ::testing::AddGlobalTestEnvironment(new widgets_test::WindowSystemEnvironment);

// One recorded sink call. The meaning of the numbers depends on what: a button has its number in a
// and its position in b and c, a move has its position in a and b, and a wheel or key has its
// delta or code in a. The sink's initializer lists rely on this order of fields, and those they
// leave out keep their defaults.
struct QtViewWidgetSeen {
    std::string what;
    int a = 0, b = 0, c = 0, mods = 0;
    bool flag = false;
    std::string text = {};
};

// Focus, resize and paint calls are deliberately not recorded: showing the widget causes them at
// times the tests do not control, and they would upset the exact counts.
class Recorder final : public platform::ViewEventSink {
public:
    std::vector<QtViewWidgetSeen> seen;
    void view_button(int button, bool down, bool, int x, int y, int mods) override
    {
        seen.push_back({down ? "down" : "up", button, x, y, mods});
    }
    void view_move(int x, int y, int mods) override { seen.push_back({"move", x, y, 0, mods}); }
    void view_leave() override { seen.push_back({"leave"}); }
    void view_wheel(int delta, int, int, int mods) override { seen.push_back({"wheel", delta, 0, 0, mods}); }
    void view_key(int vkey, int mods, bool system, const std::string& text) override
    {
        seen.push_back({"key", vkey, 0, 0, mods, system, text});
    }
    void view_text(const std::string& text) override { seen.push_back({"text", 0, 0, 0, 0, false, text}); }
    void view_focus(bool) override {}
    void view_resized(int, int) override {}
    void view_paint() override {}
    // With no picture, paintEvent just fills the exposed area with black.
    platform::ImageDC* view_image() override { return nullptr; }
    bool view_shows_system_cursor(int, int) override { return true; }
};

class ViewWidgetTest : public ::testing::Test {
protected:
    // Tries to give the widget the focus, since button_event swallows a press that arrives without
    // it. A platform may refuse, so the button test checks hasFocus again.
    void SetUp() override
    {
        widget.resize(200, 100);
        widget.show();
        widget.activateWindow();
        QApplication::setActiveWindow(&widget);
        widget.setFocus();
    }
    void key(int qt_key, Qt::KeyboardModifiers mods, const QString& text)
    {
        QKeyEvent e(QEvent::KeyPress, qt_key, mods, text);
        QApplication::sendEvent(&widget, &e);
    }
    // Declared before the widget because members are destroyed in reverse order: the widget holds
    // a reference to the sink and must go first.
    Recorder sink;
    platform::QtViewWidget widget{sink};
};

TEST(KeyCodes, WindowSystemKeysMapToVirtualKeys)
{
    EXPECT_EQ(platform::windows_vkey(Qt::Key_PageUp), 0x21);
    EXPECT_EQ(platform::windows_vkey(Qt::Key_Delete), 0x2E);
    EXPECT_EQ(platform::windows_vkey(Qt::Key_F1), 0x70);
    // Function keys run on from F1 at 0x70, so F15 is 0x70 + 14 = 0x7E.
    EXPECT_EQ(platform::windows_vkey(Qt::Key_F15), 0x7E);
    EXPECT_EQ(platform::windows_vkey(Qt::Key_A), 0x41);
    EXPECT_EQ(platform::windows_vkey(Qt::Key_5), 0x35);
    EXPECT_EQ(platform::windows_vkey(Qt::Key_Control), 0x11);
    // A key without a virtual key gives 0, which the key watcher of the window system ignores.
    EXPECT_EQ(platform::windows_vkey(Qt::Key_unknown), 0);
}

// The pointer leaving the view is reported (the icon page's button name
// ends with it).
TEST_F(ViewWidgetTest, ThePointerLeavingTheViewIsReported)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
    ASSERT_EQ(sink.seen.size(), 1u);
    EXPECT_EQ(sink.seen[0].what, "leave");
}

TEST_F(ViewWidgetTest, KeysCarryTheirCodeModifiersAndCharacters)
{
    key(Qt::Key_A, Qt::NoModifier, "a");
    key(Qt::Key_A, Qt::ControlModifier, "\x01");
    key(Qt::Key_F10, Qt::NoModifier, "");
    key(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_EQ(sink.seen.size(), 4u);
    EXPECT_EQ(sink.seen[0].a, 0x41);
    EXPECT_EQ(sink.seen[0].text, "a");
    EXPECT_EQ(sink.seen[1].mods, platform::MOD_CTRL);
    EXPECT_EQ(sink.seen[1].text, "");  // the Ctrl character is not typed
    // F10 is 0x70 + 9 = 0x79.
    EXPECT_EQ(sink.seen[2].a, 0x79);
    EXPECT_TRUE(sink.seen[2].flag);  // F10 is a system key
    EXPECT_EQ(sink.seen[3].text, "\r");
}

TEST_F(ViewWidgetTest, ButtonsAndWheelArePassedOn)
{
    // Without the focus the press would only ask for it and its release would be eaten, leaving
    // neither in the records.
    if (!widget.hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(11, 21), QPointF(11, 21), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
    // The empty point is the pixel delta; the widget reads only the angle delta, here -120
    // vertically.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
    ASSERT_GE(sink.seen.size(), 3u);
    // Counted from the end, so records made while the window was being shown do not shift the
    // three that matter.
    const QtViewWidgetSeen& down = sink.seen[sink.seen.size() - 3];
    EXPECT_EQ(down.what, "down");
    EXPECT_EQ(down.a, platform::BUTTON_RIGHT);
    EXPECT_EQ(down.b, 10);
    EXPECT_EQ(down.mods, platform::MOD_SHIFT);
    EXPECT_EQ(sink.seen[sink.seen.size() - 2].what, "up");
    EXPECT_EQ(sink.seen.back().what, "wheel");
    EXPECT_EQ(sink.seen.back().a, -120);
    EXPECT_EQ(sink.seen.back().mods, platform::MOD_CTRL);
}

// The press takes the branch that asks for the focus and marks the release to be eaten; the
// release then clears that mark. Neither reaches the sink, so the list stays empty.
TEST(ViewWidgetFocus, TheClickThatFocusesTheViewIsNoInput)
{
    Recorder sink;
    platform::QtViewWidget widget(sink);
    widget.resize(50, 50);  // never shown: it cannot have the focus
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
    EXPECT_TRUE(sink.seen.empty());
}

TEST(MessageBoxButtons, FlagsChooseTheButtons)
{
    EXPECT_EQ(platform::message_box_buttons(platform::MB_OK_ONLY), std::vector<int>{platform::ID_OK});
    // The icon flag shares the value with the button choice and must not change it. The vectors
    // are compared in order, so the order of the buttons is checked too.
    EXPECT_EQ(platform::message_box_buttons(platform::MB_YES_NO | platform::MB_ICON_QUESTION),
              (std::vector<int>{platform::ID_YES, platform::ID_NO}));
    EXPECT_EQ(platform::message_box_buttons(platform::MB_YES_NO_CANCEL),
              (std::vector<int>{platform::ID_YES, platform::ID_NO, platform::ID_CANCEL}));
}

}  // namespace

namespace {

TEST(WindowSystemTexts, StandardDialogsSpeakJapaneseWhenTheTranslationsAreInstalled)
{
    const QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm";
    if (!QFile::exists(catalogue)) QV_TEST_MISSING(QvTestNeed::package) << "qt6-translations-l10n is not installed";
    // True only after start_window_system has loaded and installed the catalogue.
    ASSERT_TRUE(platform::window_system_speaks_japanese());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "キャンセル");
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
}

}  // namespace

namespace {

// Counts its paint events, so a test can tell whether an update led to a repaint.
class PaintCounter final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(EventLoop, APostedCallThatPumpsEventsItselfStillGetsItsRepaints)
{
    // The command loop runs as such a call until the program ends: a repaint
    // it asks for must come while it pumps, not only after the next input.
    PaintCounter widget;
    widget.resize(50, 40);
    widget.show();
    bool ran = false;
    int before = 0, after = 0;
    platform::post_to_event_loop([&] {
        ran = true;
        // Lets the paints caused by showing the widget run out first, so that before is a settled
        // count. These calls do not wait, so the loop ends even with no events.
        for (int i = 0; i < 20; ++i) platform::process_window_events(false);
        before = widget.paints;
        widget.update();
        // Stops at the first new paint; the limit of 20 rounds makes a missing repaint fail the
        // test instead of hanging it.
        for (int i = 0; i < 20 && widget.paints == before; ++i) platform::process_window_events(false);
        after = widget.paints;
    });
    // The posted call runs only once events are pumped here, and its own pumping is then nested
    // inside this one.
    for (int i = 0; i < 100 && !ran; ++i) platform::process_window_events(false);
    ASSERT_TRUE(ran);
    EXPECT_GT(after, before);
}

}  // namespace
