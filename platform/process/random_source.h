// The program's pseudo-random source: integers 0..32767 from a seedable
// linear congruential generator (the classic C runtime one), so that runs
// with the same seed repeat exactly.
#pragma once

namespace platform {

void random_seed(unsigned seed);
int random_next();  // 0..32767

}  // namespace platform
