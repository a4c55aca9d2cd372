// Numbers are written and read the same whatever the user's locale: the
// window system may switch LC_NUMERIC when it starts, so the program puts it
// back to "C" afterwards and number code uses the C locale only.
#pragma once

#include <string>

namespace platform {

// Sets LC_NUMERIC to "C".  Call at start and after the window system starts.
void use_c_numeric_locale();

// printf formatting in the C locale whatever the process locale is (a
// decimal point, never a comma).
std::string format_c(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The C conversion atof in the C locale: leading blanks skipped, the longest
// number read, 0 when none.  "nan" and "inf" read as C reads them.
double parse_double_c(const char* text);

// A time (seconds since 1970-01-01 UTC) in local time by a strftime
// format, in the date and time conventions of the environment's LC_TIME
// (the process locale is left as it is), as CP932 text.  Empty when the
// time cannot be converted.
std::string local_time_text(long long seconds, const char* format);

}  // namespace platform
