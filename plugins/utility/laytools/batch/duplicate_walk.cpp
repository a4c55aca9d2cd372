/*
 * Reads the slot words of a drawing and lists the entries to delete as duplicates, changing
 * nothing itself. Both public walks hand ascending entry numbers to dup_walk, which asks
 * duplicate_verdict about each pair still standing and marks the losers. The pair walk passes one
 * list of all entries; the grouped walk first hashes what a match must share, joins groups where
 * needed and walks each group of two or more. Their results agree because entries that can match
 * land in one group, so a new matching rule in a verdict needs its counterpart in the key.
 */
#include "plugins/utility/laytools/batch/duplicate_walk.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace laytools {

namespace {

constexpr int kDupLine = 2, kDupArc = 3, kDupSingleText = 5, kDupDoubleText = 6;

// Sign-extends the low half of word 0, and only a value above zero counts as live. Kind 2 on layer
// 5 reads 0x0205, or 517; a low half of 0xFFFF reads -1 and is skipped.
int dup_type16(SlotWords w, int i) { return static_cast<int16_t>(static_cast<uint16_t>(w[0][i] & 0xFFFF)); }
int dup_kind(SlotWords w, int i) { return (w[0][i] >> 8) & 0xFF; }
int dup_layer(SlotWords w, int i) { return w[0][i] & 0xFF; }
int dup_group(SlotWords w, int i) { return static_cast<int16_t>(static_cast<uint16_t>(w[1][i] & 0xFFFF)); }
int dup_style(SlotWords w, int i) { return w[2][i] & 0xFF; }
int dup_colour(SlotWords w, int i) { return (w[2][i] >> 8) & 0xFF; }
bool dup_candidate_kind(int kind)
{
    return kind == kDupLine || kind == kDupArc || kind == kDupSingleText || kind == kDupDoubleText;
}

// An attribute whose switch is off is not compared, so lines on layers 2 and 3 can still match
// when layer is false. dup_base_key follows the same switches and must change together with this
// test.
bool dup_attributes_agree(SlotWords w, int i, int j, DuplicateSwitches s)
{
    if (s.layer && dup_layer(w, i) != dup_layer(w, j)) return false;
    if (s.group && dup_group(w, i) != dup_group(w, j)) return false;
    if (s.colour && dup_colour(w, i) != dup_colour(w, j)) return false;
    if (s.style && dup_style(w, i) != dup_style(w, j)) return false;
    return true;
}

// a..b within c..d, bounds included (each pair in either order).
bool dup_within(int32_t a, int32_t b, int32_t c, int32_t d)
{
    const int32_t lo = std::min(a, b), hi = std::max(a, b), outer_lo = std::min(c, d), outer_hi = std::max(c, d);
    return lo >= outer_lo && hi <= outer_hi;
}

int dup_line_verdict(SlotWords w, int i, int j)
{
    const int32_t ax1 = w[3][i], ay1 = w[4][i], ax2 = w[5][i], ay2 = w[6][i];
    const int32_t bx1 = w[3][j], by1 = w[4][j], bx2 = w[5][j], by2 = w[6][j];
    if ((ax1 == bx1 && ay1 == by1 && ax2 == bx2 && ay2 == by2) ||
        (ax1 == bx2 && ay1 == by2 && ax2 == bx1 && ay2 == by1))
        return 1;
    if (ax1 == ax2 && ax1 == bx1 && ax1 == bx2) {
        if (dup_within(by1, by2, ay1, ay2)) return 1;
        if (dup_within(ay1, ay2, by1, by2)) return 2;
        return 0;
    }
    if (ay1 == ay2 && ay1 == by1 && ay1 == by2) {
        if (dup_within(bx1, bx2, ax1, ax2)) return 1;
        if (dup_within(ax1, ax2, bx1, bx2)) return 2;
    }
    return 0;
}

// Makes a negative angle difference a forward sweep: 10 - 350 = -340 becomes 20.
double dup_turn(double a) { return a < 0 ? a + 360.0 : a; }

int dup_arc_verdict(SlotWords w, int i, int j)
{
    // The centre stands in words 3 and 4 of both slots (low and high parts).
    if (w[3][i] != w[3][j] || w[4][i] != w[4][j] || w[3][i + 1] != w[3][j + 1] || w[4][i + 1] != w[4][j + 1] ||
        w[5][i] != w[5][j])
        return 0;
    // The angles stand in the arc's second slot in millionths of a degree, start in word 5 and end
    // in word 6.
    const double is = w[5][i + 1] * 0.000001, ie = w[6][i + 1] * 0.000001;
    const double js = w[5][j + 1] * 0.000001, je = w[6][j + 1] * 0.000001;
    if (is == js && ie == je) return 1;
    // Measuring from the start of i handles arcs across 0: i from 350 to 20 sweeps 30, and j from
    // 355 to 10 has its ends at 5 and 20, so j goes. The comparison is strict, so an end of j
    // exactly on the end of i does not count as inside.
    const double s = dup_turn(ie - is), d1 = dup_turn(js - is), d2 = dup_turn(je - is);
    if (d1 < s && d2 < s) return 1;
    const double t = dup_turn(je - js), e1 = dup_turn(is - js), e2 = dup_turn(ie - js);
    if (e1 < t && e2 < t) return 2;
    return 0;
}

int dup_text_characters(SlotWords w, int i) { return std::max(0, w[5][i]); }

int dup_text_verdict(SlotWords w, int i, int j, int end)
{
    for (int k = 3; k <= 6; ++k)
        if (w[k][i] != w[k][j]) return 0;
    // Word 5 of the first head, the character count, already agreed above, so the count of i
    // serves for both texts below.
    for (int k = 1; k <= 5; ++k)
        if (w[k][i + 1] != w[k][j + 1]) return 0;
    if ((w[6][i + 1] & 0xFFFF) != (w[6][j + 1] & 0xFFFF)) return 0;
    // The characters stand in the slots after the two heads, within the block.
    const int n = std::min(dup_text_characters(w, i), std::max(0, (end - 2 - j) * 6));
    const int32_t mask = dup_kind(w, i) == kDupSingleText ? 0xFF : 0xFFFF;
    // Six characters stand in each slot, in words 1 to 6: character 7 is in slot 3, word 2. The
    // limit n keeps the reads for j below end, and i lies before j.
    for (int c = 0; c < n; ++c) {
        const int slot = 2 + c / 6, word = 1 + c % 6;
        if ((w[word][i + slot] & mask) != (w[word][j + slot] & mask)) return 0;
    }
    return 1;
}

// The walk of duplicates_by_pairs over the live entries of `members`
// (ascending), marking deletions in `gone` and appending them to `out`.
void dup_walk(SlotWords w, const std::vector<int>& members, DuplicateSwitches s, std::vector<char>& gone, int base,
              int end, std::vector<int>& out)
{
    for (size_t a = 0; a < members.size(); ++a) {
        const int i = members[a];
        // The kind is checked for i alone, since the verdict is 0 for a j of another kind.
        if (gone[i - base] || dup_type16(w, i) <= 0 || !dup_candidate_kind(dup_kind(w, i))) continue;
        for (size_t b = a + 1; b < members.size(); ++b) {
            const int j = members[b];
            if (gone[j - base] || dup_type16(w, j) <= 0) continue;
            const int v = duplicate_verdict(w, i, j, end, s);
            if (v == 1) {
                gone[j - base] = 1;
                out.push_back(j);
            } else if (v == 2) {
                // Once i itself goes it may delete nothing more, so its remaining pairs are
                // dropped.
                gone[i - base] = 1;
                out.push_back(i);
                break;
            }
        }
    }
}

// Mixing of the words of a group key (64-bit; two entries that can match
// always get the same key, and entries of equal keys are compared in full,
// so a collision only costs comparisons).
struct DupKey {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    // Each step mixes in the running h, so the key depends on the order of the values; entries
    // that can match must add them in the same order.
    void add(int64_t v)
    {
        uint64_t x = static_cast<uint64_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 29;
        h ^= x;
    }
};

DupKey dup_base_key(SlotWords w, int i, DuplicateSwitches s)
{
    DupKey k;
    k.add(dup_kind(w, i));
    // A switched-off attribute adds a constant, so entries that differ only there keep one key.
    k.add(s.layer ? dup_layer(w, i) : -1);
    k.add(s.group ? dup_group(w, i) : -1);
    k.add(s.colour ? dup_colour(w, i) : -1);
    k.add(s.style ? dup_style(w, i) : -1);
    return k;
}

// Union-find over group numbers: a new key gets the next number and starts as its own root, and
// join hangs one root under another.
struct DupGroups {
    std::unordered_map<uint64_t, int> ids;
    std::vector<int> parent;
    int id(uint64_t key)
    {
        auto [it, fresh] = ids.try_emplace(key, static_cast<int>(parent.size()));
        if (fresh) parent.push_back(it->second);
        return it->second;
    }
    int root(int a)
    {
        while (parent[a] != a) a = parent[a] = parent[parent[a]];
        return a;
    }
    void join(int a, int b) { parent[root(a)] = root(b); }
};

}  // namespace

int duplicate_verdict(SlotWords w, int i, int j, int end, DuplicateSwitches s)
{
    const int kind = dup_kind(w, i);
    if (dup_kind(w, j) != kind || !dup_attributes_agree(w, i, j, s)) return 0;
    switch (kind) {
    case kDupLine: return dup_line_verdict(w, i, j);
    case kDupArc: return dup_arc_verdict(w, i, j);
    case kDupSingleText:
    case kDupDoubleText: return dup_text_verdict(w, i, j, end);
    default: return 0;
    }
}

std::vector<int> duplicates_by_pairs(SlotWords w, int first, int end, DuplicateSwitches s)
{
    std::vector<int> out;
    if (end - first < 2) return out;
    std::vector<int> members(static_cast<size_t>(end - first - 1));
    std::iota(members.begin(), members.end(), first + 1);
    std::vector<char> gone(members.size(), 0);
    dup_walk(w, members, s, gone, first + 1, end, out);
    return out;
}

std::vector<int> duplicates_by_groups(SlotWords w, int first, int end, DuplicateSwitches s)
{
    std::vector<int> out;
    // With no entry strictly between first and end there is nothing to walk.
    if (end - first < 2) return out;
    const int base = first + 1, count = end - base;
    // The group of every live entry of a kind that can match; a line of no
    // length lies on a vertical and a horizontal line at once and joins
    // those two groups.
    DupGroups groups;
    std::vector<int> group_of(static_cast<size_t>(count), -1);
    for (int i = base; i < end; ++i) {
        if (dup_type16(w, i) <= 0) continue;
        const int kind = dup_kind(w, i);
        if (!dup_candidate_kind(kind)) continue;
        DupKey k = dup_base_key(w, i, s);
        if (kind == kDupLine) {
            const int32_t x1 = w[3][i], y1 = w[4][i], x2 = w[5][i], y2 = w[6][i];
            if (x1 == x2 || y1 == y2) {
                DupKey vertical = k, horizontal = k;
                // The tags 1, 2 and 3 tell the line cases apart, so that a vertical at x 5 and a
                // horizontal at y 5 get different values to hash.
                vertical.add(1);
                vertical.add(x1);
                horizontal.add(2);
                horizontal.add(y1);
                if (x1 == x2 && y1 == y2) {
                    const int v = groups.id(vertical.h), h = groups.id(horizontal.h);
                    groups.join(v, h);
                    group_of[i - base] = v;
                } else {
                    group_of[i - base] = groups.id(x1 == x2 ? vertical.h : horizontal.h);
                }
                continue;
            }
            // Ordering the ends gives both directions one key: (100,100)-(0,0) and (0,0)-(100,100)
            // both add 0, 0, 100, 100.
            const bool forward = x1 < x2 || (x1 == x2 && y1 < y2);
            k.add(3);
            k.add(forward ? x1 : x2);
            k.add(forward ? y1 : y2);
            k.add(forward ? x2 : x1);
            k.add(forward ? y2 : y1);
        } else if (kind == kDupArc) {
            for (int word = 3; word <= 4; ++word) {
                k.add(w[word][i]);
                k.add(w[word][i + 1]);
            }
            k.add(w[5][i]);
        } else {
            // The characters are left out of the key, so texts differing only in them share a
            // group and dup_text_verdict separates them.
            for (int word = 3; word <= 6; ++word) k.add(w[word][i]);
            for (int word = 1; word <= 5; ++word) k.add(w[word][i + 1]);
            k.add(w[6][i + 1] & 0xFFFF);
        }
        group_of[i - base] = groups.id(k.h);
    }
    std::vector<std::vector<int>> members(groups.parent.size());
    // Roots are looked up only after the last join, as a later point can still merge groups. Going
    // upwards keeps each member list ascending, which decides which copy stays.
    for (int i = base; i < end; ++i)
        if (group_of[i - base] >= 0) members[groups.root(group_of[i - base])].push_back(i);
    std::vector<char> gone(static_cast<size_t>(count), 0);
    for (const std::vector<int>& m : members)
        if (m.size() > 1) dup_walk(w, m, s, gone, base, end, out);
    return out;
}

}  // namespace laytools
