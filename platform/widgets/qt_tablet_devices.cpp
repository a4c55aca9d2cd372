// The window system's side of the tablet: which devices are tablets, and
// the tablet event of the view turned into a press in tablet units.
#include "platform/widgets/qt_tablet_events.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QPointingDevice>
#include <QRect>
#include <QScreen>
#include <QTabletEvent>

#include "platform/widgets/tablet_context.h"

namespace platform {

bool tablet_devices_known()
{
    if (QGuiApplication::instance() == nullptr) return false;
    for (const QInputDevice* device : QInputDevice::devices()) {
        const QInputDevice::DeviceType type = device->type();
        if (type == QInputDevice::DeviceType::Stylus || type == QInputDevice::DeviceType::Puck ||
            type == QInputDevice::DeviceType::Airbrush)
            return true;
    }
    return false;
}

int tablet_button_number(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return 1;
    case Qt::MiddleButton: return 2;
    case Qt::BackButton: return 3;
    default: return 0;
    }
}

bool take_tablet_event(QTabletEvent* event)
{
    if (event == nullptr) return false;
    if (event->type() != QEvent::TabletPress) return tablet_takes_motion();
    // Upwards from the bottom of the virtual screen, as the tablet counts.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double bottom = screen != nullptr ? screen->virtualGeometry().bottom() + 1.0 : 0.0;
    const QPointF at = event->globalPosition();
    return tablet_deliver_press(at.x(), bottom - at.y(), tablet_button_number(event->button()));
}

}  // namespace platform
