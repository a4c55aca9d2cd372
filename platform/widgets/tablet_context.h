// The digitizer tablet's context: while it is open and enabled, every
// press of the pen or a puck button on the tablet becomes a packet for the
// program (its position in tablet units and the button), and the tablet
// does not act as a mouse; while it is closed or disabled the window
// system's own handling (the pen moves the cursor) stays.
//
// Tablet units are the window system's tablet positions, linear in the
// tablet's own coordinates: x to the right and y upwards (measured from
// the bottom of the virtual screen), fractions kept.  The program maps them
// to the drawing by its own calibration.
#pragma once

namespace platform {

struct TabletPacket {
    double x = 0, y = 0;
    int button = 0;  // 0 .. 3: the pen tip or the first puck button, then the others
};
using TabletPacketSink = void (*)(const TabletPacket& packet);

// Whether a tablet device is known to the window system.
bool tablet_present();
// For tests: 1 a tablet is present, 0 none, -1 (the default) ask the window system.
void set_tablet_presence(int forced);

// Opens the context (enabled) with the sink that receives the packets;
// false, and nothing opened, without a tablet.  Opening an open context
// replaces its sink.
bool tablet_open(TabletPacketSink sink);
void tablet_close();
bool tablet_is_open();
// Enabled while the program's window is active (a disabled context
// delivers nothing and leaves the tablet to the window system).
void tablet_enable(bool enabled);
bool tablet_is_enabled();

// The view's tablet input: a press at a position in tablet units with the
// button's number 0 .. 3.  True when the open, enabled context took it
// (sent to the sink); false leaves it to the window system.  Moves and
// releases are taken (and dropped) by tablet_takes_motion while the
// context is live.
bool tablet_deliver_press(double x, double y, int button);
bool tablet_takes_motion();

}  // namespace platform
