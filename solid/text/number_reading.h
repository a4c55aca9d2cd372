// Reading numbers out of texts the way the engine's callers expect, in
// every locale: an integer as the C library's atoi reads it (leading white
// space, an optional sign, decimal digits up to the first other byte) and
// a real number with its decimal point always ".".
#pragma once

#include <string_view>

#include "solid/base/solid_export.h"

namespace SolidText {

// The integer at the start of text: leading ASCII white space is skipped,
// then an optional "+" or "-" and the digits that follow; 0 when there are
// none.  Values beyond the int range stop at INT_MAX / INT_MIN.
SOLIDCORE_API int ReadInteger(std::string_view text);
// The same; *negative is set when a "-" was read, also for "-0".
SOLIDCORE_API int ReadInteger(std::string_view text, bool* negative);

// The real number at the start of text: leading ASCII white space, an
// optional sign, then the longest decimal number ("12", "3.5", ".5",
// "1e3"); 0 when there is none.  The decimal point is "." whatever the
// user's locale.
SOLIDCORE_API double ReadReal(std::string_view text);

}  // namespace SolidText
