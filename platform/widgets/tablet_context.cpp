/*
 * Keeps the one tablet context of the program and passes pen presses to the sink that opened it.
 * tablet_open needs a tablet to be present and starts the context enabled; presses then reach the
 * sink until it is disabled or closed.
 */
#include "platform/widgets/tablet_context.h"

#include "platform/widgets/qt_tablet_events.h"

namespace platform {

namespace {

struct TabletContextState {
    TabletPacketSink sink = nullptr;
    bool open = false;
    bool enabled = false;
    // -1 asks the real devices; 0 and 1 override them.
    int forced_presence = -1;
};

TabletContextState& tablet_context_state()
{
    static TabletContextState state;
    return state;
}

}  // namespace

bool tablet_present()
{
    const int forced = tablet_context_state().forced_presence;
    if (forced >= 0) return forced == 1;
    return tablet_devices_known();
}

void set_tablet_presence(int forced) { tablet_context_state().forced_presence = forced < 0 ? -1 : (forced ? 1 : 0); }

bool tablet_open(TabletPacketSink sink)
{
    TabletContextState& s = tablet_context_state();
    // A failed open leaves a context that is already open as it was.
    if (!tablet_present()) return false;
    s.sink = sink;
    s.open = true;
    s.enabled = true;
    return true;
}

void tablet_close()
{
    TabletContextState& s = tablet_context_state();
    s.sink = nullptr;
    s.open = false;
    s.enabled = false;
}

bool tablet_is_open() { return tablet_context_state().open; }

void tablet_enable(bool enabled)
{
    TabletContextState& s = tablet_context_state();
    // Ignored while closed.
    if (s.open) s.enabled = enabled;
}

bool tablet_is_enabled() { return tablet_context_state().open && tablet_context_state().enabled; }

bool tablet_deliver_press(double x, double y, int button)
{
    const TabletContextState& s = tablet_context_state();
    if (!s.open || !s.enabled) return false;
    // Keeps the two lowest bits: 5 becomes 1. A null sink still counts the press as taken.
    if (s.sink != nullptr) s.sink(TabletPacket{x, y, button & 3});
    return true;
}

bool tablet_takes_motion() { return tablet_is_enabled(); }

}  // namespace platform
