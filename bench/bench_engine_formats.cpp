// The benchmark program runs with the engine's formats installed, as the
// engine library starts with them, so that the benchmarks that open and
// save drawings run every format's entry.
#include "engine/api/app/engine_formats.h"

namespace {

const bool kEngineFormatsInstalled = (InstallEngineFormats(), true);

}  // namespace
