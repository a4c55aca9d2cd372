// Little-endian numbers in byte buffers: the drawing files' helpers
// (main/files/format/codec/le_bytes.h), under the name the program's code
// has long included.
#pragma once

#include "main/files/format/codec/le_bytes.h"
