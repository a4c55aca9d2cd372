#include "engine/support/long_name_table.h"

#include <algorithm>

#include "platform/text/cp932.h"

namespace {

// The next character of a text as one unit, advancing the pointer.
unsigned NextUnit(const unsigned char*& p)
{
    unsigned c = *p++;
    if (platform::cp932_is_lead(static_cast<unsigned char>(c)) && *p != 0) c = (c << 8) | *p++;
    return c;
}

const char* KeyOf(const LongNamePair& pair, bool by_long)
{
    return by_long ? pair.longName.GetString() : pair.shortName.GetString();
}

}  // namespace

int CompareMbcs(const char* a, const char* b)
{
    const auto* p = reinterpret_cast<const unsigned char*>(a);
    const auto* q = reinterpret_cast<const unsigned char*>(b);
    for (;;) {
        unsigned u = NextUnit(p);
        unsigned v = NextUnit(q);
        if (u != v) return u < v ? -1 : 1;
        if (u == 0) return 0;
    }
}

int SearchNamePairs(const LongNameTable& table, const char* key, bool by_long, int hint)
{
    int n = static_cast<int>(table.size());
    if (n == 0) return -1;
    if (hint >= 0 && hint + 1 < n && CompareMbcs(KeyOf(table[hint + 1], by_long), key) == 0) return hint + 1;
    auto it = std::lower_bound(table.begin(), table.end(), key, [by_long](const LongNamePair& pair, const char* k) {
        return CompareMbcs(KeyOf(pair, by_long), k) < 0;
    });
    if (it == table.end() || CompareMbcs(KeyOf(*it, by_long), key) != 0) return -1;
    return static_cast<int>(it - table.begin());
}

void InsertNamePair(LongNameTable& by_short, LongNameTable& by_long, const LongNamePair& pair)
{
    auto place = [&pair](LongNameTable& table, bool by_long) {
        auto it = std::upper_bound(table.begin(), table.end(), KeyOf(pair, by_long),
                                   [by_long](const char* k, const LongNamePair& p) {
                                       return CompareMbcs(k, KeyOf(p, by_long)) < 0;
                                   });
        table.insert(it, pair);
    };
    place(by_short, false);
    place(by_long, true);
}
