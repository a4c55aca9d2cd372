// DXF text entities on reading: TEXT, ATTRIB and MTEXT become text
// primitives.  A drawing text holds single-byte or double-byte characters
// only, so a string that mixes both is cut into runs placed along the
// baseline.  The functions are declared in dxf_reader_state.h.
#pragma once

#include "main/files/dxf/dxf_reader_state.h"
