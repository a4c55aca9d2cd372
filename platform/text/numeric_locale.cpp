#include "platform/text/numeric_locale.h"

#include <clocale>

namespace platform {

void use_c_numeric_locale() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace platform
