// The name of the command whose view drawing the repaint hook UDRAW
// performs: empty when no command draws through it.  StartDLL empties it;
// a command puts its name in while its display is active and empties it
// again on every way out.
#pragma once

namespace laytools {

void set_view_client(const char* command);
void clear_view_client();
// True when the client is `command`, compared without regard to ASCII case.
bool view_client_is(const char* command);

}  // namespace laytools
