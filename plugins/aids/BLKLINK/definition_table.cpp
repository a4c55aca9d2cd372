/*
 * Answers questions about markers by walking the slot arrays from the first slot to the end marker
 * and handing each live text of kind 5 or 6 to the marker parser. No result is kept between calls,
 * so a slot number or table a caller holds goes stale once the list is changed. The group number
 * ties a marker to the lines that frame it, and collect_definitions joins the two into regions.
 * gather_region alone rearranges the list. All texts pass through one static buffer, so marker
 * reads must not run at the same time.
 */
#include "plugins/aids/BLKLINK/definition_table.h"

#include <algorithm>
#include <cstring>

#include "plugins/common/text_slots.h"

namespace blklink {

namespace {

using plugkit::host;

// Text primitives hold at most 65535 characters of two bytes.
char g_definition_text[140000];

bool definition_text_kind(const ZumenRecord* z, int i)
{
    const int kind = plugkit::slot_kind(z, i);
    return live(z, i) && (kind == 5 || kind == 6);
}

}  // namespace

// Gives z->mat, which is no valid slot, when the list has no end marker from there on; a start on
// an end marker gives that slot itself.
int end_from(ZumenRecord* z, int from)
{
    int i = from < 0 ? 0 : from;
    while (i < z->mat && !end_of_list(z, i)) ++i;
    return i;
}

std::string marker_text(ZumenRecord* z, int i)
{
    if (!definition_text_kind(z, i)) return {};
    g_definition_text[0] = '\0';
    const int n = host<&Xproc::xtov_getchar>(z, i, g_definition_text);
    // The terminator goes to index n, so 140000 bytes or more would put it outside the buffer;
    // such a text counts as empty.
    if (n <= 0 || n >= static_cast<int>(sizeof g_definition_text)) return {};
    g_definition_text[n] = '\0';
    host<&Xproc::host_normalize_path_chars>(g_definition_text);
    return std::string(g_definition_text);
}

MarkerFields marker_at(ZumenRecord* z, int i)
{
    if (!definition_text_kind(z, i)) return {};
    // Only texts that begin like a marker are read whole.
    const std::string text = marker_text(z, i);
    return parse_marker(text);
}

std::vector<Definition> collect_definitions(ZumenRecord* z)
{
    std::vector<Definition> table;
    const int end = end_from(z, 0);
    for (int i = 0; i < end; ++i) {
        if (!definition_text_kind(z, i)) continue;
        const MarkerFields m = marker_at(z, i);
        if (m.role != MarkerRole::Definition) continue;
        const bool known = std::any_of(table.begin(), table.end(), [&](const Definition& d) { return same_name(d.name, m.name); });
        if (known) continue;
        Definition d;
        d.name = m.name;
        d.group = group_of(z, i);
        d.base_x = z->slot_array[3][i];
        d.base_y = z->slot_array[4][i];
        table.push_back(d);
    }
    if (table.empty()) return table;
    std::vector<int> entry_of(kGroupFlags, -1);
    // Counting down lets the first definition of a group win: entries 0 and 2 in group 7 write 2,
    // then 0. Group numbers are at most 65535, inside the 70000 entries.
    for (size_t k = table.size(); k-- > 0;) entry_of[table[k].group] = static_cast<int>(k);
    for (int i = 0; i < end; ++i) {
        if (!live(z, i) || plugkit::slot_kind(z, i) != 2) continue;
        const int k = entry_of[group_of(z, i)];
        if (k < 0) continue;
        Definition& d = table[k];
        for (int e = 0; e < 2; ++e) {
            // The first end lies in arrays 3 and 4, the second in 5 and 6; deleted lines were left
            // out above and do not widen the region.
            const int32_t x = z->slot_array[3 + 2 * e][i], y = z->slot_array[4 + 2 * e][i];
            d.min_x = std::min(d.min_x, x);
            d.max_x = std::max(d.max_x, x);
            d.min_y = std::min(d.min_y, y);
            d.max_y = std::max(d.max_y, y);
        }
    }
    // Two definitions in one group share their lines.
    for (Definition& d : table) {
        // Only the first entry of a group was widened; it copies itself here, and later ones take
        // its region.
        const Definition& first = table[entry_of[d.group]];
        d.min_x = first.min_x, d.min_y = first.min_y, d.max_x = first.max_x, d.max_y = first.max_y;
    }
    return table;
}

Definition definition_named(ZumenRecord* z, const std::string& name)
{
    for (const Definition& d : collect_definitions(z))
        if (same_name(d.name, name)) return d;
    // has_region() is false for this entry because its minimum is still above its maximum.
    Definition none;
    none.name = name;
    return none;
}

// Passing the slot after a hit as start continues the search, as the first match at or after it is
// returned.
int find_definition_marker(ZumenRecord* z, const std::string& name, int start)
{
    const int end = end_from(z, 0);
    for (int i = std::max(start, 0); i < end; ++i) {
        if (!definition_text_kind(z, i)) continue;
        const MarkerFields m = marker_at(z, i);
        if (m.role == MarkerRole::Definition && same_name(m.name, name)) return i;
    }
    return -1;
}

int find_reference_marker_in_group(ZumenRecord* z, int group)
{
    const int end = end_from(z, 0);
    for (int i = 0; i < end; ++i) {
        if (!definition_text_kind(z, i) || group_of(z, i) != group) continue;
        // The prefix decides, so the fields need no parsing.
        const MarkerRole role = marker_role(marker_text(z, i));
        if (role == MarkerRole::Reference || role == MarkerRole::Detached) return i;
    }
    return -1;
}

std::vector<uint8_t> definition_groups(ZumenRecord* z, int from)
{
    std::vector<uint8_t> flags(kGroupFlags, 0);
    const int end = end_from(z, from);
    for (int i = std::max(from, 0); i < end; ++i) {
        if (!definition_text_kind(z, i)) continue;
        const MarkerRole role = marker_role(marker_text(z, i));
        if (role == MarkerRole::Definition || role == MarkerRole::Detached) flags[group_of(z, i)] = 1;
    }
    return flags;
}

int gather_region(ZumenRecord* z, int start, double x1, double y1, double x2, double y2, int rule)
{
    // Corners may come in any order; the host calls below get the smaller x and y first.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    int r = -1;
    if (rule == 1) {
        const int cut = host<&Xproc::xtov_kiritori_by_rect>(z, start, 200, x1, y1, x2, y2, 0);
        r = end_from(z, start);
        // A cut that did not happen leaves nothing behind the end marker.
        if (cut != 1 && r + 1 < z->mat) z->slot_array[0][r + 1] = 0xFFFF;
    } else if (rule == 2) {
        const ZumenHandle h = host<&Xproc::ymor_open>();
        ZumenRecord* w = h != nullptr ? host<&Xproc::ymor_lock>(h) : nullptr;
        if (w == nullptr) {
            if (h != nullptr) host<&Xproc::ymor_close>(h);
            return -1;
        }
        // Each gathered block goes into the second drawing; a block that
        // cannot be copied there joins the list again and the gathering
        // stops, so nothing is lost.
        bool taking = true;
        auto take = [&](int separator) {
            // The block starts right behind its separator; an end marker there means nothing was
            // gathered.
            if (!taking || separator < 0 || end_of_list(z, separator + 1)) return;
            if (host<&Xproc::xtov_bridge>(z, separator + 1, -1, w, -1) < 0) {
                z->slot_array[0][separator] = 0;
                taking = false;
            }
        };
        take(host<&Xproc::xtov_gatrn>(z, start, x1, y1, x2, y2));
        if (taking) take(host<&Xproc::xtov_gcltrn>(z, start, x1, y1, x1, y2, 2.0, 2.0));
        if (taking) take(host<&Xproc::xtov_gcltrn>(z, start, x2, y1, x2, y2, 2.0, 2.0));
        if (taking) take(host<&Xproc::xtov_gcltrn>(z, start, x1, y1, x2, y1, 2.0, 2.0));
        if (taking) take(host<&Xproc::xtov_gcltrn>(z, start, x1, y2, x2, y2, 2.0, 2.0));
        r = end_from(z, start);
        if (host<&Xproc::xtov_bridge>(w, 0, -1, z, r + 1) < 0) z->slot_array[0][r + 1] = 0xFFFF;
        host<&Xproc::ymor_unlock>(h);
        host<&Xproc::ymor_close>(h);
        host<&Xproc::xtov_gpack>(z, r + 1, -1, -1);
    } else {
        r = host<&Xproc::xtov_gatrn>(z, start, x1, y1, x2, y2);
    }
    if (r < 0 || r >= z->mat) return -1;
    // Until now walks stopped at slot r; type 0 is skipped by live() and lets them run on into the
    // gathered block.
    z->slot_array[0][r] = 0;
    return r;
}

}  // namespace blklink
