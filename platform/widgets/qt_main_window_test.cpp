// The main window's menus and where the keys go after them.
#include "platform/widgets/qt_main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <string>
#include <vector>

#include "platform/widgets/widgets_test_support.h"
#include "platform/widgets/window_system.h"

namespace {

::testing::Environment* const kMainWindowSystem =
    ::testing::AddGlobalTestEnvironment(new widgets_test::WindowSystemEnvironment);

// One object answers both interfaces, so the test can pass it twice to the window: as the receiver
// of commands and as the view's sink.
class MenuTestEvents final : public platform::MainWindowEvents, public widgets_test::QuietViewSink {
public:
    void window_command(int) override {}
    void window_update_command(int, bool&, bool&) override {}
    bool window_close_requested() override { return true; }
    void window_files_dropped(const std::vector<std::string>&) override {}
};

// Runs 20 rounds of event handling with 5 ms sleeps, at least 100 ms in all, because showing,
// activation and focus changes may arrive from the window system after the call that caused them.
void main_window_test_settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

// A menu closed with Escape gives the keys back to the view, so that the
// next typed command reaches it (the menu bar would otherwise keep them
// until a second Escape).
TEST(MainWindowMenus, EscapeOutOfAMenuGivesTheKeysBackToTheView)
{
    MenuTestEvents events;
    platform::MenuEntry file;
    file.label = "&File";
    platform::MenuEntry item;
    item.id = 1;
    item.label = "New";
    file.items.push_back(item);
    // The events object is declared before the window, so it is destroyed after it.
    platform::MainWindow w(events, events, {file}, {}, {});
    w.show(false);
    main_window_test_settle();
    QMainWindow* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(top); m != nullptr && m->isVisible()) window = m;
    ASSERT_NE(window, nullptr);
    // Keyboard focus belongs to the active window, so it is activated first. The focus check that
    // follows is the precondition: without it the final one could not show that focus came back.
    QApplication::setActiveWindow(window);
    main_window_test_settle();
    ASSERT_TRUE(w.view_has_focus());
    QMenuBar* bar = window->menuBar();
    QMenu* menu = bar->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    // Making the menu's action current on the bar also opens its popup, with no mouse or key
    // event.
    bar->setActiveAction(menu->menuAction());
    main_window_test_settle();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the popup and handled before the call returns, so the event can live on the
    // stack.
    QApplication::sendEvent(popup, &escape);
    main_window_test_settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(w.view_has_focus()) << (QApplication::focusWidget() != nullptr
                                            ? QApplication::focusWidget()->metaObject()->className()
                                            : "no focus");
}

}  // namespace
