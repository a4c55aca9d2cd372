/*
 * Steps one 32-bit state shared by every caller and returns its bits 16 to 30.
 */
#include "platform/process/random_source.h"

namespace platform {

namespace {
unsigned g_state = 1;
}

void random_seed(unsigned seed) { g_state = seed; }

int random_next()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

}  // namespace platform
