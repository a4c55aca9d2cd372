/*
 * Translates Qt's events into calls on a ViewEventSink and shows the picture the sink supplies.
 * Presses, double clicks and releases share one path that also handles focus; moves first settle
 * the pointer's place and shape. Painting has two steps: when the full-paint flag is set the sink
 * redraws its picture, then the exposed part of that picture is copied to the window. Text reaches
 * the sink in code page 932, either with a key or from an input method.
 */
#include "platform/widgets/qt_view_widget.h"

#include <QCursor>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QWheelEvent>

#include "platform/text/cp932.h"
#include "platform/system/cursor_clip.h"
#include "platform/gfx/image_dc.h"
#include "platform/widgets/qt_key_codes.h"
#include "platform/widgets/qt_tablet_events.h"

namespace platform {

int modifier_bits(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= MOD_SHIFT;
    if (modifiers & Qt::ControlModifier) bits |= MOD_CTRL;
    if (modifiers & Qt::AltModifier) bits |= MOD_ALT;
    return bits;
}

namespace {

// Returns 0 for buttons the view does not use, such as back and forward; button_event drops those.
int button_number(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return BUTTON_LEFT;
    case Qt::RightButton: return BUTTON_RIGHT;
    case Qt::MiddleButton: return BUTTON_MIDDLE;
    default: return 0;
    }
}

}  // namespace

QtViewWidget::QtViewWidget(ViewEventSink& sink, QWidget* parent) : QWidget(parent), sink_(sink)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt would send moves only while a button is held, and the cursor shape
    // would not follow the pointer.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole exposed rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setMinimumSize(64, 48);
}

void QtViewWidget::request_full_paint()
{
    full_paint_ = true;
    update();
}

// A double click arrives from Qt in place of the second press, so the sink sees down, up, down
// with double_click set, up.
void QtViewWidget::button_event(QMouseEvent* event, bool down, bool double_click)
{
    const int button = button_number(event->button());
    if (button == 0) return;
    const QPoint p = event->position().toPoint();
    if (down && !hasFocus()) {
        // The click that brings the view back from elsewhere only
        // activates it.
        setFocus(Qt::MouseFocusReason);
        // The matching release must vanish too, or the sink would get an up without a down.
        eat_release_ = true;
        return;
    }
    if (!down && eat_release_) {
        eat_release_ = false;
        return;
    }
    sink_.view_button(button, down, double_click, p.x(), p.y(), modifier_bits(event->modifiers()));
}

void QtViewWidget::mousePressEvent(QMouseEvent* event) { button_event(event, true, false); }
void QtViewWidget::mouseDoubleClickEvent(QMouseEvent* event) { button_event(event, true, true); }
void QtViewWidget::mouseReleaseEvent(QMouseEvent* event) { button_event(event, false, false); }

void QtViewWidget::follow_cursor(int x, int y)
{
    int gx = x, gy = y;
    // The clip and QCursor::setPos work in screen coordinates, while the sink is asked in view
    // coordinates.
    const QPoint global = mapToGlobal(QPoint(x, y));
    gx = global.x();
    gy = global.y();
    if (confine_to_cursor_clip(gx, gy)) QCursor::setPos(gx, gy);
    if (sink_.view_shows_system_cursor(x, y))
        unsetCursor();
    else
        setCursor(Qt::BlankCursor);
}

void QtViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    follow_cursor(p.x(), p.y());
    sink_.view_move(p.x(), p.y(), modifier_bits(event->modifiers()));
}

void QtViewWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    sink_.view_leave();
}

void QtViewWidget::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // A purely sideways turn has no vertical delta and is not reported.
    if (delta == 0) return;
    const QPoint p = event->position().toPoint();
    sink_.view_wheel(delta, p.x(), p.y(), modifier_bits(event->modifiers()));
    event->accept();
}

void QtViewWidget::tabletEvent(QTabletEvent* event)
{
    // Taken by the open tablet context, or left to become mouse events.
    if (take_tablet_event(event)) event->accept();
    else event->ignore();
}

void QtViewWidget::keyPressEvent(QKeyEvent* event)
{
    const int vkey = windows_vkey(event->key());
    const int mods = modifier_bits(event->modifiers());
    // F10 counts as a system key even without Alt.
    const bool system_key = (mods & MOD_ALT) != 0 || event->key() == Qt::Key_F10;
    std::string text;
    // With Ctrl held, Qt's text is a control character (Ctrl+A gives 0x01), so the key goes out
    // with empty text.
    if (!(mods & MOD_CTRL)) text = utf8_to_cp932(event->text().toStdString());
    sink_.view_key(vkey, mods, system_key, text);
    event->accept();
}

void QtViewWidget::inputMethodEvent(QInputMethodEvent* event)
{
    // Events that only change the text still being composed have an empty commit string and send
    // nothing.
    if (!event->commitString().isEmpty())
        sink_.view_text(utf8_to_cp932(event->commitString().toStdString()));
    event->accept();
}

void QtViewWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    sink_.view_focus(true);
}

void QtViewWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    sink_.view_focus(false);
}

void QtViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sink_.view_resized(width(), height());
    // Set after the sink has learnt the new size, so the next paint redraws the picture for that
    // size.
    full_paint_ = true;
}

void QtViewWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    full_paint_ = true;
}

void QtViewWidget::paintEvent(QPaintEvent* event)
{
    if (full_paint_) {
        // Cleared before the call, so a full paint requested from inside view_paint stays pending
        // for the next paint.
        full_paint_ = false;
        sink_.view_paint();
    }
    QPainter painter(this);
    ImageDC* picture = sink_.view_image();
    if (picture == nullptr) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    const QImage& image = picture->image();
    const QRect r = event->rect();
    // Black goes down first for places the picture does not reach: with a picture 100 wide and an
    // exposed strip from x 80 to 159, columns 100 to 159 stay black.
    painter.fillRect(r, Qt::black);
    painter.drawImage(r.topLeft(), image, r);
}

bool QtViewWidget::focusNextPrevChild(bool) { return false; }  // Tab is a key of the view

}  // namespace platform
