// The engine library gyzcad: every part of the engine (qv_engine) linked
// into one shared library that the program loads by name for each
// conversion.  The engine's settings and its application object are made
// when the library is loaded (engine/support/engine_settings.cpp,
// engine/api/app/engine_app.cpp), and so are the services the parts
// built above the record store give it (the documents' views, the text
// services) and its registry of drawing formats.  The library exports only
// its C API (engine/api/exports/).
#include "engine/api/app/engine_formats.h"
#include "engine/document/text/text_hooks.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/storage/compound_file.h"

namespace {

struct GyzcadLibraryStart {
    GyzcadLibraryStart()
    {
        InstallEngineView();
        InstallEngineTexts();
        // The program loads and unloads this library for every conversion.
        platform::keep_compound_file_library_loaded();
        // Every drawing format opens and saves through the registry.
        InstallEngineFormats();
    }
};
const GyzcadLibraryStart g_gyzcadLibraryStart;

}  // namespace
