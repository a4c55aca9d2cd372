// The edit box gives the keys back to the widget that had them (the drawing
// view) when it closes, so typing goes on reaching the view's handlers.
#include "platform/widgets/qt_edit_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

namespace {

TEST(EditBoxFocus, TheViewHasTheKeysAgainWhenTheBoxCloses)
{
    QWidget window;
    window.resize(300, 200);
    QWidget* view = new QWidget(&window);
    view->setGeometry(0, 0, 300, 200);
    view->setFocusPolicy(Qt::StrongFocus);
    // Another widget that could take the keys when the box goes.
    QWidget* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    view->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), view);

    auto boxes = platform::make_qt_edit_boxes(view);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto box = boxes->create(10, 10, 120, 20, platform::EditBoxLook{});
        ASSERT_NE(box, nullptr);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), view);  // the box takes the keys
        box.reset();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), view);
    }
}

}  // namespace
