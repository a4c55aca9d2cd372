#include <QGuiApplication>
#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/gfx/gui_application.h"
#include "platform/process/sanitizer_build.h"

// The font configuration library keeps its caches until the process ends,
// Qt keeps some global caches, and the session bus library leaks a buffer
// when the display goes away under it; the leak checker of sanitized builds
// is told so.
#if QV_ADDRESS_SANITIZER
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
    // The window system sets the locale from the environment when it
    // starts; the caller's own locale comes back afterwards.
    const char* current = std::setlocale(LC_ALL, nullptr);
    const std::string callers = current ? current : "C";
    static int argc = 1;
    static char name[] = "quorvel";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    std::setlocale(LC_ALL, callers.c_str());
}

}  // namespace platform
