/*
 * Moves a character code by a step, wrapping within one byte, and leaves it alone when the result
 * is no single-byte character.
 */
#include "plugins/utility/chamfill/aids/increment_series.h"

namespace chamfill {

bool increment_single_byte(int code) { return (code >= 0x20 && code <= 0x7E) || (code >= 0xA1 && code <= 0xDF); }

bool increment_letter(int& current, int step)
{
    int from = current & 0xFF;
    if (from < 32) from = 32;
    // The remainder keeps the step's sign, so 256 is added before the last modulo: 'A' (65) moved
    // by -66 gives 255.
    int next = (from + step % 256 + 256) % 256;
    if (!increment_single_byte(next)) return false;
    current = next;
    return true;
}

}  // namespace chamfill
