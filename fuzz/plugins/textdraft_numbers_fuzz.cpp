// The number reader of the text sum (UT1_SUM of textdraft) on the bytes of
// a text from a drawing file: never a crash, never a number that is not
// finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "plugins/utility/textdraft/text/number_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double v = textdraft::leading_number(text);
    if (!std::isfinite(v)) std::abort();
    return 0;
}
