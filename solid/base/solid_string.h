// The string type of the solid engine: names and texts of nodes and the
// thrown texts of the fixed arrays.  It is the shared Shift-JIS string of
// the qv_cstring library, so that the engine, its interface library and the
// conversion engine agree on one type.
#pragma once

#include "platform/cstring/cstring_compat.h"

using CString = platform::CString;
