// The engine's formats installed once: the registry filled with the
// engine's entries.
#include "engine/api/app/engine_formats.h"

void InstallEngineFormats()
{
    static const bool installed = [] {
        drawing_formats() = EngineDrawingFormats();
        return true;
    }();
    (void)installed;
}
