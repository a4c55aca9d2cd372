/*
 * Keeps a table of rows 1..15 within bounds and looks colours up in it, with 0 marking an
 * unassigned row while duplicates are resolved.
 */
#include "plugins/utility/laytools/display/colour_table.h"

namespace laytools {

int colour_target_from_setting(int i, double stored)
{
    // Tested before the cast, so 15.9 gives 15 while 16 falls back.
    if (stored >= 1 && stored < 16) return static_cast<int>(stored);
    return i;
}

int colour_base_from_setting(double stored)
{
    if (stored >= 1 && stored < 16) return static_cast<int>(stored);
    return 4;
}

void colour_make_permutation(int (&target)[kColourCount])
{
    int owner[kColourCount] = {};
    for (int i = 1; i < kColourCount; ++i) {
        const int t = target[i];
        if (t < 1 || t >= kColourCount || owner[t] != 0) {
            target[i] = 0;
        } else {
            owner[t] = i;
        }
    }
    // Fifteen rows share fifteen colours, so a freed row finds one: targets 2, 2 give row 2 the
    // colour 1.
    for (int i = 1; i < kColourCount; ++i) {
        if (target[i] != 0) continue;
        for (int j = 1; j < kColourCount; ++j) {
            if (owner[j] != 0) continue;
            target[i] = j;
            owner[j] = i;
            break;
        }
    }
}

int colour_remapped(const int (&target)[kColourCount], int c, bool reverse)
{
    if (c < 0 || c >= kColourCount) return -1;
    if (!reverse) return target[c];
    for (int j = 1; j < kColourCount; ++j)
        if (target[j] == c) return j;
    return -1;
}

}  // namespace laytools
