#include <QGuiApplication>
#include <cstdlib>

#include "platform/gfx/gui_application.h"
#include "platform/text/numeric_locale.h"

// The font configuration library keeps its caches until the process ends,
// Qt keeps some global caches, and the session bus library leaks a buffer
// when the display goes away under it; the leak checker of sanitized builds
// is told so.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libQt6Gui\nleak:libQt6Core\nleak:libdbus-1\n";
}
#endif

namespace platform {

void ensure_gui_application()
{
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "quorvel";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    use_c_numeric_locale();
}

}  // namespace platform
