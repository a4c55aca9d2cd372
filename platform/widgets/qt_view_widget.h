// The view widget: shows the program's view picture and forwards the mouse,
// keys, focus and size to the view's event sink.  Internal to the window
// layer (qt_main_window.cpp) and its tests.
#pragma once

#include <QWidget>

#include "platform/widgets/window_events.h"

namespace platform {

class QtViewWidget final : public QWidget {
public:
    QtViewWidget(ViewEventSink& sink, QWidget* parent = nullptr);

    // The next paint draws everything again (the sink's view_paint).
    void request_full_paint();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Tablet presses go to the open tablet context (tablet_context.h).
    void tabletEvent(QTabletEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void button_event(QMouseEvent* event, bool down, bool double_click);
    void follow_cursor(int x, int y);

    ViewEventSink& sink_;
    bool full_paint_ = true;
    bool eat_release_ = false;
};

// Modifier bits (window_events.h) of the window system's modifiers.
int modifier_bits(Qt::KeyboardModifiers modifiers);

}  // namespace platform
