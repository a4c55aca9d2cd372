// The name list.  Lookup of a name with a requested index: the first entry
// equal to the name whose position is that index (any position for a
// negative index) gives that position.  Otherwise a copy of the name is
// appended; with a negative index, or one at or past the old count, the
// result is the new entry's position, else the new entry and the entry at
// the index swap places (the old occupant moves to the end) and the result
// is the index.  A name already present elsewhere is therefore added a
// second time when a different position is asked for.
#include "main/host/state/name_list.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "main/base/basic_utils.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"

namespace {
constexpr int32_t NameListGROWTH_FREE = 10;
constexpr int32_t NameListGROWTH_STEP = 100;
}  // namespace

void host_grow_name_list()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    if (x->name_list_capacity >= x->name_list_count + NameListGROWTH_FREE) return;
    size_t capacity = static_cast<size_t>(x->name_list_capacity) + NameListGROWTH_STEP;
    char** grown = static_cast<char**>(std::realloc(x->name_list, capacity * sizeof(char*)));
    if (grown == nullptr) return;  // out of memory: the list stays as it was
    std::memset(grown + x->name_list_capacity, 0, NameListGROWTH_STEP * sizeof(char*));
    x->name_list = grown;
    x->name_list_capacity = static_cast<int32_t>(capacity);
}

int host_name_list_index(const char* name, int index)
{
    Xval* x = host_xval();
    if (x == nullptr || name == nullptr) return -1;
    host_grow_name_list();
    const int32_t n = x->name_list_count;
    for (int32_t i = 0; i < n; ++i) {
        if ((index < 0 || i == index) && host_compare_nocase(x->name_list[i], name) == 0) return i;
    }
    if (x->name_list == nullptr || n >= x->name_list_capacity) return -1;  // no room
    x->name_list[n] = host_string_assign(nullptr, name, nullptr, 0);
    x->name_list_count = n + 1;
    if (index < 0 || index >= n) return n;
    std::swap(x->name_list[n], x->name_list[index]);
    return index;
}

int host_name_list_remove(const char* name)
{
    Xval* x = host_xval();
    if (x == nullptr || name == nullptr) return 0;
    const int32_t n = x->name_list_count;
    for (int32_t i = 0; i < n; ++i) {
        if (host_compare_nocase(x->name_list[i], name) != 0) continue;
        host_string_free(x->name_list[i]);
        std::memmove(x->name_list + i, x->name_list + i + 1,
                     static_cast<size_t>(n - i - 1) * sizeof(char*));
        x->name_list[n - 1] = nullptr;
        x->name_list_count = n - 1;
        return 1;
    }
    return 0;
}

void host_free_name_list()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    for (int32_t i = 0; i < x->name_list_count; ++i) host_string_free(x->name_list[i]);
    std::free(x->name_list);
    x->name_list = nullptr;
    x->name_list_count = 0;
    x->name_list_capacity = 0;
}
