/*
 * Checks the tablet context in two ways: by calling its functions directly, and by sending Qt
 * tablet events to a view widget that has to pass them on. Packets that get through land in one
 * list shared by the whole program, and the tests compare that list with what they sent. The
 * context and the forced tablet presence also outlive a single test, so the fixture empties the
 * list beforehand and puts the other two back afterwards.
 */
#include "platform/widgets/widgets_test_support.h"
#include "platform/widgets/tablet_context.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QScreen>
#include <QTabletEvent>
#include <vector>

#include "platform/widgets/qt_tablet_events.h"
#include "platform/widgets/qt_view_widget.h"
#include "platform/widgets/window_system.h"

namespace {

// A TabletPacketSink is a plain function pointer and can carry no state of its own, so the sink
// and the tests meet at this static list.
std::vector<platform::TabletPacket>& tablet_packets_seen()
{
    static std::vector<platform::TabletPacket> seen;
    return seen;
}
void tablet_test_sink(const platform::TabletPacket& p) { tablet_packets_seen().push_back(p); }

class TabletContext : public ::testing::Test {
protected:
    void SetUp() override
    {
        widgets_test::start_window_system();
        tablet_packets_seen().clear();
    }
    void TearDown() override
    {
        // Runs after a failed ASSERT too, so an open context or a forced presence does not leak
        // into the next test.
        platform::tablet_close();
        platform::set_tablet_presence(-1);
    }
};

using TabletNullSink = widgets_test::QuietViewSink;

// A synthesized tablet event at a global position.
bool tablet_send(QWidget& w, QEvent::Type type, QPointF global, Qt::MouseButton button)
{
    const QPointF local = w.mapFromGlobal(global);
    // On a release the button is still named as the one that changed, but the set of held buttons
    // is empty.
    QTabletEvent e(type, QPointingDevice::primaryPointingDevice(), local, global, 0.5, 0, 0, 0, 0, 0,
                   Qt::NoModifier, button, type == QEvent::TabletRelease ? Qt::NoButton : button);
    // Qt events start out accepted; with the flag cleared first, a true result means a handler
    // took the event.
    e.setAccepted(false);
    QApplication::sendEvent(&w, &e);
    return e.isAccepted();
}

TEST_F(TabletContext, OpensOnlyWithATablet)
{
    platform::set_tablet_presence(0);
    EXPECT_FALSE(platform::tablet_present());
    EXPECT_FALSE(platform::tablet_open(tablet_test_sink));
    EXPECT_FALSE(platform::tablet_is_open());
    // The refused open must leave no sink behind that a press could reach.
    EXPECT_FALSE(platform::tablet_deliver_press(10, 20, 0));
    platform::set_tablet_presence(1);
    ASSERT_TRUE(platform::tablet_open(tablet_test_sink));
    EXPECT_TRUE(platform::tablet_is_open());
    EXPECT_TRUE(platform::tablet_is_enabled());
}

TEST_F(TabletContext, PressesReachTheSinkOnlyWhileOpenAndEnabled)
{
    platform::set_tablet_presence(1);
    EXPECT_FALSE(platform::tablet_deliver_press(1, 2, 0));  // not open
    ASSERT_TRUE(platform::tablet_open(tablet_test_sink));
    EXPECT_TRUE(platform::tablet_deliver_press(1.5, 2.25, 1));
    platform::tablet_enable(false);
    EXPECT_FALSE(platform::tablet_deliver_press(3, 4, 0));
    EXPECT_FALSE(platform::tablet_takes_motion());
    platform::tablet_enable(true);
    EXPECT_TRUE(platform::tablet_deliver_press(5, 6, 7));  // buttons above 3 fold into 0..3
    platform::tablet_close();
    EXPECT_FALSE(platform::tablet_deliver_press(7, 8, 0));
    platform::tablet_enable(true);  // enabling a closed context opens nothing
    EXPECT_FALSE(platform::tablet_is_enabled());
    const auto& seen = tablet_packets_seen();
    // Five presses were delivered, but the three made while closed or disabled left no packet.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_DOUBLE_EQ(seen[0].x, 1.5);
    EXPECT_DOUBLE_EQ(seen[0].y, 2.25);
    EXPECT_EQ(seen[0].button, 1);
    EXPECT_EQ(seen[1].button, 3);
}

TEST_F(TabletContext, ViewTabletEventsBecomePacketsInTabletUnits)
{
    // Declared before the view that refers to it, so it is destroyed after the view.
    TabletNullSink sink;
    platform::QtViewWidget view(sink);
    view.resize(200, 100);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // QRect::bottom() is top + height - 1, so 1 is added to reach the edge: for a screen 800 high
    // from 0, 799 + 1 = 800, and y 40.25 becomes 759.75.
    const double bottom = screen->virtualGeometry().bottom() + 1.0;
    // Closed: the window system keeps the event (it becomes a mouse event).
    EXPECT_FALSE(tablet_send(view, QEvent::TabletPress, QPointF(30.5, 40.25), Qt::LeftButton));
    platform::set_tablet_presence(1);
    ASSERT_TRUE(platform::tablet_open(tablet_test_sink));
    struct Case {
        Qt::MouseButton button;
        int number;
    } cases[] = {{Qt::LeftButton, 0}, {Qt::RightButton, 1}, {Qt::MiddleButton, 2}, {Qt::BackButton, 3}};
    for (const Case& c : cases) {
        // Emptied for each button, so the size check below counts this round alone.
        tablet_packets_seen().clear();
        EXPECT_TRUE(tablet_send(view, QEvent::TabletPress, QPointF(30.5, 40.25), c.button));
        EXPECT_TRUE(tablet_send(view, QEvent::TabletMove, QPointF(31, 41), c.button));
        EXPECT_TRUE(tablet_send(view, QEvent::TabletRelease, QPointF(31, 41), c.button));
        ASSERT_EQ(tablet_packets_seen().size(), 1u) << c.number;  // only the press posts a point
        EXPECT_DOUBLE_EQ(tablet_packets_seen()[0].x, 30.5);
        EXPECT_DOUBLE_EQ(tablet_packets_seen()[0].y, bottom - 40.25);  // y counted upwards
        EXPECT_EQ(tablet_packets_seen()[0].button, c.number);
    }
    EXPECT_EQ(sink.buttons, 0);  // taken presses make no mouse clicks
}

}  // namespace
