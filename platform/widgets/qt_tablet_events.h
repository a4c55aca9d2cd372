// The view widget's tablet events for the tablet context (tablet_context.h).
#pragma once

#include <Qt>

class QTabletEvent;

namespace platform {

// Takes a tablet event for the open, enabled context: a press becomes a
// packet (position in tablet units, the button's number), moves and
// releases are swallowed.  False leaves the event to the window system
// (which then makes mouse events of it).
bool take_tablet_event(QTabletEvent* event);
// The number of a tablet button: the pen tip or first button 0, right 1,
// middle 2, back 3.
int tablet_button_number(Qt::MouseButton button);
// Whether the window system knows a tablet device.
bool tablet_devices_known();

}  // namespace platform
