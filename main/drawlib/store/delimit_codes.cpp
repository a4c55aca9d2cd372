// Removing the delimit codes a command loop writes in front of the
// primitives a command adds.
#include "main/drawlib/store/drawing_state.h"

namespace {

bool is_delimit(int32_t type_word)
{
    const int t = type_word & 0xFFFF;
    return (t & 0x8000) && t != SLOT_CONTINUATION && t != SLOT_END;
}

}  // namespace

int xtov_delete_delimit_code(ZumenRecord* z, int first, int last)
{
    xtov_set_guards(z);
    if (first < 0) first = 0;
    int count = 0;
    if (last < 0) {
        for (int i = first; i <= z->mat; ++i) {
            if (zumen_type16(z, i) == -1) break;
            if (is_delimit(z->slot_array[0][i])) {
                z->slot_array[0][i] = SLOT_FREE;
                ++count;
            }
        }
        return count;
    }
    if (last > z->mat) last = z->mat;
    for (int i = first; i <= last; ++i)
        if (is_delimit(z->slot_array[0][i])) {
            z->slot_array[0][i] = SLOT_FREE;
            ++count;
        }
    return count;
}
