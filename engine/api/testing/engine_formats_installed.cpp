// The engine's test programs of the floors that open and save drawings run
// with the engine's formats installed, as the engine library starts with
// them (engine/api/app/engine_formats.h); a test that swaps entries does so
// inside a ScopedDrawingFormats.
#include "engine/api/app/engine_formats.h"

namespace {

const bool kEngineTestFormatsInstalled = (InstallEngineFormats(), true);

}  // namespace
