// The engine's formats installed where the engine starts: the registry of
// drawing formats filled with the engine's entries (drawing_format_list.cpp).
// The engine library's start calls it, and
// so do the tools, the benchmarks, the fuzz targets and the engine's test
// programs (engine/api/testing/engine_formats_installed.cpp); the first
// call fills the registry, later ones leave it as it is.
#pragma once

#include "engine/document/open_save/drawing_formats.h"

void InstallEngineFormats();

// The engine's entries, every kind of the table of drawing-file kinds in its
// order (the registry InstallEngineFormats fills).
DrawingFormatTable EngineDrawingFormats();
