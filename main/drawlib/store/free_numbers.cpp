// Free layer, group and link numbers, and the layer-in-use table.
#include <vector>

#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"

namespace {

// Marks, per number, whether a live primitive from 0 to the end uses it.
template <typename Pick>
std::vector<unsigned char> used_numbers(ZumenRecord* z, int size, Pick pick)
{
    std::vector<unsigned char> used(static_cast<size_t>(size), 0);
    // The guards let the scan stop even when the list has lost its own end marker.
    xtov_set_guards(z);
    for (int i = 0; i <= z->mat; ++i) {
        const int t = zumen_type16(z, i);
        if (t == -1) break;
        if (t <= 0) continue;
        const int n = pick(i);
        // Zero is not recorded, and numbers from size upward are dropped to stay inside the table.
        if (n > 0 && n < size) used[static_cast<size_t>(n)] = 1;
    }
    return used;
}

// Searches upward from s + 1 to top and then from 1 to s (s > 0), or
// downward from -s - 1 to 1 and then from top to -s (s < 0).
int search_ring(int s, int top, const std::vector<unsigned char>& taken)
{
    // Start 5 with top 255 tries 6 to 255, then 1 to 5; start -5 tries 4 down to 1, then 255 down
    // to 5. Zero acts as 1, so 2 is tried first. Clamping to top keeps the indexes within the
    // table.
    if (s == 0) s = 1;
    if (s > top) s = top;
    if (s < -top) s = -top;
    if (s > 0) {
        for (int n = s + 1; n <= top; ++n)
            if (!taken[static_cast<size_t>(n)]) return n;
        for (int n = 1; n <= s; ++n)
            if (!taken[static_cast<size_t>(n)]) return n;
    } else {
        for (int n = -s - 1; n >= 1; --n)
            if (!taken[static_cast<size_t>(n)]) return n;
        for (int n = top; n >= -s; --n)
            if (!taken[static_cast<size_t>(n)]) return n;
    }
    // Reached when every number from 1 to top is taken.
    return 1;
}

}  // namespace

int xtov_make_layer_exist(ZumenRecord* z, int first)
{
    // The whole table is cleared whatever first is, so afterwards it shows just the layers used
    // from that slot on.
    for (auto& e : z->layer_exist) e = 0;
    if (first < 0) first = 0;
    xtov_set_guards(z);
    for (int i = first; i <= z->mat; ++i) {
        const int t = zumen_type16(z, i);
        if (t == -1) break;
        // Kind 0 covers free slots and a bare layer number; neither marks its layer as used.
        if (t < 0 || zumen_kind(z, i) == 0) continue;
        z->layer_exist[zumen_layer(z, i)] = 1;
    }
    return 1;
}

// Kind names are compared without case, and a null or unknown kind gives -1. Asking for a layer
// also rewrites layer_exist in the record.
int xtov_get_aki(ZumenRecord* z, const char* kind, int start)
{
    if (!kind) return -1;
    if (host_compare_nocase(kind, "layer") == 0) {
        xtov_make_layer_exist(z, 0);
        std::vector<unsigned char> taken(256, 0);
        for (int l = 0; l < 256; ++l) taken[static_cast<size_t>(l)] = z->layer_exist[l] ? 1 : 0;
        return search_ring(start, 255, taken);
    }
    if (host_compare_nocase(kind, "group") == 0 || host_compare_nocase(kind, "segment") == 0) {
        const auto taken = used_numbers(z, 33000, [z](int i) { return pw::group_of(z, i); });
        return search_ring(start, 32000, taken);
    }
    if (host_compare_nocase(kind, "link") == 0) {
        const auto taken =
            used_numbers(z, 66000, [z](int i) { return static_cast<int>(pw::link_of(z, i)); });
        // Here the start itself is tried first, unlike in search_ring: 10 gives 10 to 65534, then
        // 1 to 9. A start outside 1 to 65534 becomes 1.
        int s = start;
        if (s <= 0 || s > 65534) s = 1;
        for (int n = s; n <= 65534; ++n)
            if (!taken[static_cast<size_t>(n)]) return n;
        for (int n = 1; n < s; ++n)
            if (!taken[static_cast<size_t>(n)]) return n;
        return 1;
    }
    return -1;
}
