// Numbers are written and read the same whatever the user's locale: the
// window system may switch LC_NUMERIC when it starts, so the program puts it
// back to "C" afterwards and number code uses the C locale only.
#pragma once

namespace platform {

// Sets LC_NUMERIC to "C".  Call at start and after the window system starts.
void use_c_numeric_locale();

}  // namespace platform
