// The built-in stroke font image of the engine, generated at build time by
// data/fontgen/stroke_fontgen (empty when the Hershey fonts were missing).
#pragma once

#include <cstddef>

extern const unsigned char kBuiltInVectorFont[];
extern const std::size_t kBuiltInVectorFontSize;
