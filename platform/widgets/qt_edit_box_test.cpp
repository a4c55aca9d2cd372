// The edit box gives the keys back to the widget that had them (the drawing
// view) when it closes, so typing goes on reaching the view's handlers.
#include "platform/widgets/qt_edit_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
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

// Typed text the code page lacks: text() has "?" for it, typed_utf8 the
// character itself; a refused end (Enter) goes back to typing.
TEST(EditBoxText, ACharacterWithoutACp932FormIsKeptAsTyped)
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    auto boxes = platform::make_qt_edit_boxes(&window);
    auto box = boxes->create(10, 10, 200, 20, platform::EditBoxLook{});
    ASSERT_NE(box, nullptr);
    QLineEdit* edit = window.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromUtf8("\xE5\xB9\xB3\xF0\xA0\xAE\xB7"));  // 平𠮷
    EXPECT_EQ(box->typed_utf8(), "\xE5\xB9\xB3\xF0\xA0\xAE\xB7");
    EXPECT_EQ(box->text(), "\x95\xBD?");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    EXPECT_EQ(box->end_key(), 1);
    box->keep_typing();
    EXPECT_EQ(box->end_key(), 0);
    EXPECT_EQ(box->typed_utf8(), "\xE5\xB9\xB3\xF0\xA0\xAE\xB7");
}

}  // namespace
