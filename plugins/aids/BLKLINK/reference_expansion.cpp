/*
 * Replaces reference markers in a drawing's slot list by transformed copies of the figures they
 * name. Internal references copy a definition's region from the same drawing, external ones fetch
 * a block from a drawing file through a temporary record. In both cases the copy is appended
 * behind the list, cleaned by layer and group, scaled, turned and moved to the marker, and then
 * joined to the list. Unless finalising, a copy takes its marker's group number, and that number
 * is how a later update or delete finds the old expansion. Slot indexes go stale whenever a region
 * or group is gathered, so definitions and groups are collected beforehand.
 */
#include "plugins/aids/BLKLINK/reference_expansion.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "plugins/aids/BLKLINK/definition_table.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace blklink {

namespace {

using plugkit::host;

// Written into row 0, this value ends the list at that slot; a 0 there lets walks run on into the
// next block. The functions below cut and rejoin blocks by switching single slots between the two.
constexpr int32_t kExpansionEnd = 0xFFFF;

// Indexes outside 0..mat are ignored, so callers need not test a computed position first.
void expansion_set_type(ZumenRecord* z, int i, int32_t type)
{
    if (i >= 0 && i <= z->mat) z->slot_array[0][i] = type;
}

// Fresh link codes for the linked lines of the block from `from` (and the
// texts that share their codes); a block without link codes has nothing
// to renumber, so the walk over the drawing is left out.
void expansion_renew_links(ZumenRecord* z, int from)
{
    bool linked = false;
    // The link code is the upper half of row 2: 0x00030000 gives code 3, 0x0000FFFF gives 0. One
    // linked line is enough to decide, so the loop stops there.
    for (int i = from; i < z->mat && !end_of_list(z, i) && !linked; ++i)
        linked = live(z, i) && (static_cast<uint32_t>(z->slot_array[2][i]) >> 16) != 0;
    if (linked) host<&Xproc::link_code_renumber_new>(z, from);
}

// The angle is kept in the slot after the marker, in millionths: 45000000 gives 45.0.
double expansion_angle(const ZumenRecord* z, int marker) { return z->slot_array[4][marker + 1] / 1000000.0; }

// What a reference marker brings to its copy.
struct ExpansionMarker {
    // The values are copied out of the slots because finalising deletes the marker before its copy
    // is placed.
    int index = -1;
    MarkerFields fields;
    int group = 0;
    double x = 0, y = 0, angle = 0;
};

ExpansionMarker expansion_marker(ZumenRecord* z, int i, MarkerFields fields)
{
    ExpansionMarker m;
    m.index = i;
    m.fields = std::move(fields);
    m.group = group_of(z, i);
    m.x = z->slot_array[3][i];
    m.y = z->slot_array[4][i];
    m.angle = expansion_angle(z, i);
    return m;
}

bool expansion_is_reference(const MarkerFields& m)
{
    return m.role == MarkerRole::Reference || m.role == MarkerRole::Detached;
}

// Cleans the block from `from` to its end marker: the definition's own
// group, inheriting markers, groups of definitions or non-inheriting
// markers and layers the marker's "CopyLayer=" leaves out are dropped; the
// rest takes the marker's "SetLayer=" and (with `regroup`) its group.
void expansion_clean(ZumenRecord* z, int from, const ExpansionMarker* marker, int own_group,
                     const std::vector<uint8_t>& dropped_groups, bool regroup)
{
    // The tests run before any rewriting, so "CopyLayer=" sees the layer an element had at its
    // source, not the one "SetLayer=" gives it.
    for (int i = from; i < z->mat && !end_of_list(z, i); ++i) {
        if (!live(z, i)) continue;
        const int group = group_of(z, i);
        bool drop = group == own_group || dropped_groups[group] != 0;
        if (!drop) {
            const int kind = plugkit::slot_kind(z, i);
            // Only the nested marker itself goes here; elements sharing its group stay unless
            // another test drops them.
            if (kind == 5 || kind == 6) drop = marker_role(marker_text(z, i)) == MarkerRole::Reference;
        }
        if (!drop && marker != nullptr && marker->fields.copy_layers) drop = marker->fields.layers[z->slot_array[0][i] & 0xFF] == 0;
        if (drop) {
            host<&Xproc::xtov_delete_primitive>(z, i);
            continue;
        }
        // Without a marker the walk only deletes; layers and groups stay as they are.
        if (marker == nullptr) continue;
        // The layer is the low byte of the type: 0x0103 with layer 7 becomes 0x0107.
        if (marker->fields.set_layer >= 0)
            z->slot_array[0][i] = (z->slot_array[0][i] & ~0xFF) | marker->fields.set_layer;
        // Only the low 16 bits hold the group, so the upper half of row 1 survives: 0x00050003
        // with group 12 becomes 0x0005000C. This number ties the copy to its marker for the next
        // update.
        if (regroup) z->slot_array[1][i] = (z->slot_array[1][i] & ~0xFFFF) | (marker->group & 0xFFFF);
        plugkit::modified() = 1;
    }
}

// The variants of the internal update.
struct UpdateScope {
    bool selected = false;
    bool finalise = false;
    // Must be set when `selected` is true, as it is then read without a test. It points to the
    // caller's table, which has to outlive the update.
    const std::vector<uint8_t>* selected_groups = nullptr;
};

// One definition's references brought up to date (Algorithms of the
// internal update, steps 1 to 9).
void update_one_definition(ZumenRecord* z, const Definition& def, const UpdateScope& scope,
                           const std::vector<uint8_t>& dropped_groups)
{
    // A definition without frame lines spans nothing: its references keep
    // what they have.
    if (!def.has_region()) return;
    int c = -1;
    {
        // The inner block ends the bracket's lifetime right after the gather, before the slots are
        // worked on.
        plugkit::LayerBracket bracket;
        c = gather_region(z, 0, def.min_x, def.min_y, def.max_x, def.max_y, 2);
    }
    if (c < 0) return;
    const int j = end_from(z, c + 1);
    // Slot j + 1 is needed as a second end behind the region. If there is no room for it, c is
    // cleared again so that the list is whole on return.
    if (j + 1 >= z->mat) {
        expansion_set_type(z, c, 0);
        return;
    }
    // From here there are three parts: the drawing up to c, the region from c + 1 to j, and the
    // copies from j + 1.
    expansion_set_type(z, c, kExpansionEnd);
    expansion_set_type(z, j + 1, kExpansionEnd);

    // The references to update: internal markers of this name.
    const int scan_end = scope.selected ? j : c;
    // A full update looks for markers only in front of c, so those inside the gathered region are
    // passed over; an update of selected groups searches the region too.
    std::vector<ExpansionMarker> markers;
    std::vector<uint8_t> marker_groups(kGroupFlags, 0);
    for (int i = 0; i < scan_end; ++i) {
        const int kind = plugkit::slot_kind(z, i);
        if (!live(z, i) || (kind != 5 && kind != 6)) continue;
        if (scope.selected && (*scope.selected_groups)[group_of(z, i)] == 0) continue;
        MarkerFields m = marker_at(z, i);
        // Markers that name a file are left to expand_external_references.
        if (!expansion_is_reference(m) || !m.file.empty() || !same_name(m.name, def.name)) continue;
        markers.push_back(expansion_marker(z, i, std::move(m)));
        marker_groups[markers.back().group] = 1;
    }
    if (markers.empty()) {
        expansion_set_type(z, c, 0);
        expansion_set_type(z, j, 0);
        return;
    }
    // The old expansions go (one walk for all of them).
    std::vector<uint8_t> is_marker(static_cast<size_t>(scan_end), 0);
    for (const ExpansionMarker& m : markers) is_marker[m.index] = 1;
    for (int i = 0; i < scan_end; ++i) {
        if (!live(z, i) || marker_groups[group_of(z, i)] == 0) continue;
        // The markers stay as the starting point of the next update; finalising removes them too,
        // leaving plain elements.
        if (is_marker[i] == 0 || scope.finalise) host<&Xproc::xtov_delete_primitive>(z, i);
    }

    int d = j + 1;
    for (const ExpansionMarker& m : markers) {
        // A copy of the region, reduced to what the marker's rule takes.
        if (host<&Xproc::xtov_gntrn>(z, c + 1, j, d) == 0) break;
        int kept = -1;
        {
            plugkit::LayerBracket bracket;
            kept = gather_region(z, d, def.min_x, def.min_y, def.max_x, def.max_y, m.fields.rule);
        }
        if (kept < 0) {
            // Puts the end back at d, so this copy falls off the list and the next marker's copy
            // starts at the same slot.
            expansion_set_type(z, d, kExpansionEnd);
            continue;
        }
        // Blanks what the rule did not take, and the separator. With d = 500 and kept = 540 the
        // figure starts at 541, while d still serves as the start of the block.
        for (int i = d; i <= kept; ++i) expansion_set_type(z, i, 0);
        // With c and j open, the list runs from slot 0 through to the new copy while codes are
        // renumbered. Both are closed again afterwards, and the same is done for groups when
        // finalising.
        expansion_set_type(z, c, 0);
        expansion_set_type(z, j, 0);
        expansion_renew_links(z, d);
        expansion_set_type(z, c, kExpansionEnd);
        expansion_set_type(z, j, kExpansionEnd);
        expansion_clean(z, d, &m, def.group, dropped_groups, !scope.finalise);
        if (scope.finalise) {
            expansion_set_type(z, c, 0);
            expansion_set_type(z, j, 0);
            host<&Xproc::host_renumber_new_groups>(d);
            expansion_set_type(z, c, kExpansionEnd);
            expansion_set_type(z, j, kExpansionEnd);
        }
        const double s = update_scale(m.fields);
        // The base point is carried onto the marker: base (10, 20) and marker (110, 50) give a
        // move of (100, 30).
        host<&Xproc::xtov_henkei>(z, d, def.base_x, def.base_y, s, s, m.angle, m.x - def.base_x, m.y - def.base_y, 1);
        // The next copy starts on this copy's end mark, so the copies follow one another without
        // an end between them.
        d = end_from(z, d);
    }
    // Also reached when a copy fails. Until both slots are cleared the list stops at c, and the
    // region and all copies are cut off from it.
    expansion_set_type(z, c, 0);
    expansion_set_type(z, j, 0);
}

// Gathering a definition's region moves its frame and marker behind the
// list; the markers of later definitions of the same name (which do not
// count) follow them there, so the first of a name stays the first.
void keep_first_definitions_first(ZumenRecord* z, const std::vector<Definition>& table)
{
    std::vector<uint8_t> first_groups(kGroupFlags, 0), later_groups(kGroupFlags, 0);
    for (const Definition& d : table) first_groups[d.group] = 1;
    const int end = end_from(z, 0);
    for (int i = 0; i < end; ++i) {
        const int kind = plugkit::slot_kind(z, i);
        // A later definition in the same group as a first one is skipped, since a group can only
        // be moved as a whole.
        if (!live(z, i) || (kind != 5 && kind != 6) || first_groups[group_of(z, i)] != 0) continue;
        if (marker_role(marker_text(z, i)) == MarkerRole::Definition) later_groups[group_of(z, i)] = 1;
    }
    plugkit::LayerBracket bracket;
    for (int g = 1; g < kGroupFlags; ++g) {
        if (later_groups[g] == 0) continue;
        const int separator = host<&Xproc::xtov_gsegm>(z, 0, g);
        // Clearing the separator joins the moved group to the list again.
        if (separator >= 0 && separator < z->mat) expansion_set_type(z, separator, 0);
    }
}

}  // namespace

// Names of up to 511 bytes are accepted, longer ones give an empty string. The zeroed buffer
// terminates the copied name and leaves room for the host to put drive and directory in front.
std::string absolute_reference_path(ZumenRecord* z, const std::string& file)
{
    char buffer[1100] = {};
    if (file.size() >= 512) return {};
    std::memcpy(buffer, file.data(), file.size());
    host<&Xproc::host_make_absolute_path>(buffer, z->file_drive, z->file_dir);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

void update_internal_references(ZumenRecord* z, bool finalise)
{
    const std::vector<Definition> table = collect_definitions(z);
    const std::vector<uint8_t> dropped = definition_groups(z);
    UpdateScope scope;
    scope.finalise = finalise;
    for (const Definition& def : table) update_one_definition(z, def, scope, dropped);
    if (!finalise) {
        keep_first_definitions_first(z, table);
        return;
    }
    plugkit::LayerBracket bracket;
    // The definitions' groups are gathered only after the last update, because their regions are
    // the source of the copies. The separator is not cleared here, unlike in
    // keep_first_definitions_first.
    for (const Definition& def : table) host<&Xproc::xtov_gsegm>(z, 0, def.group);
}

std::vector<uint8_t> reference_groups(ZumenRecord* z, int first, int end)
{
    std::vector<uint8_t> groups(kGroupFlags, 0);
    for (int i = std::max(first, 0); i < end && i < z->mat && !end_of_list(z, i); ++i) {
        if (!live(z, i)) continue;
        const int kind = plugkit::slot_kind(z, i);
        if ((kind == 5 || kind == 6) && expansion_is_reference(marker_at(z, i))) groups[group_of(z, i)] = 1;
    }
    return groups;
}

void update_selected_internal_references(ZumenRecord* z, int first, int end)
{
    // Taken first, because `first` and `end` no longer fit once the updates move slots; group
    // numbers still do.
    const std::vector<uint8_t> selected = reference_groups(z, first, end);
    if (std::find(selected.begin(), selected.end(), 1) == selected.end()) return;
    const std::vector<Definition> table = collect_definitions(z);
    const std::vector<uint8_t> dropped = definition_groups(z);
    UpdateScope scope;
    scope.selected = true;
    scope.selected_groups = &selected;
    for (const Definition& def : table) update_one_definition(z, def, scope, dropped);
    keep_first_definitions_first(z, table);
}

// A negative `end` means the whole list, and a null `groups` admits markers of every group.
void expand_external_references(ZumenRecord* z, int first, int end, bool finalise, const std::vector<uint8_t>* groups)
{
    // Fixed before anything is appended, so the walk does not run on into the copies it adds.
    if (end < 0) end = end_from(z, 0);
    for (int i = first; i < end && i < z->mat && !end_of_list(z, i); ++i) {
        const int kind = plugkit::slot_kind(z, i);
        if (!live(z, i) || (kind != 5 && kind != 6)) continue;
        if (groups != nullptr && (*groups)[group_of(z, i)] == 0) continue;
        MarkerFields fields = marker_at(z, i);
        if (!expansion_is_reference(fields) || !names_drawing_file(fields.file)) continue;
        const std::string path = absolute_reference_path(z, fields.file);
        if (!names_drawing_file(path)) continue;
        const ExpansionMarker m = expansion_marker(z, i, std::move(fields));

        for (int k = 0; k < end; ++k)
            if (live(z, k) && group_of(z, k) == m.group && (k != i || finalise)) host<&Xproc::xtov_delete_primitive>(z, k);

        // Once opened, the handle has to be closed on every way out, and unlocked too if the lock
        // succeeded.
        const ZumenHandle h = host<&Xproc::ymor_open>();
        ZumenRecord* w = h != nullptr ? host<&Xproc::ymor_lock>(h) : nullptr;
        if (w == nullptr) {
            if (h != nullptr) host<&Xproc::ymor_close>(h);
            continue;
        }
        const int got = host<&Xproc::lan_fetch_block>(w, path.c_str(), m.fields.name_field.c_str());
        host<&Xproc::message_line_show>(got == 2   ? "\x82k\x82\x60\x82m" /* ＬＡＮ */
                                        : got == 1 ? "\x83t\x83\x40\x83" "C\x83\x8B" /* ファイル */
                                                   : "\x8E\xB8\x94s" /* 失敗 */);
        // A failed fetch is turned into an empty list, so `copied` becomes false and the normal
        // release below still runs.
        if (got == 0) w->slot_array[0][0] = kExpansionEnd;
        // The end at e stays in place while the block behind it is cleaned and transformed, which
        // keeps those steps apart from the drawing.
        const int e = end_from(z, 0);
        const bool copied = !end_of_list(w, 0) && e + 1 < z->mat && host<&Xproc::xtov_bridge>(w, 0, -1, z, e + 1) >= 0;
        if (copied) {
            static const std::vector<uint8_t> kNoGroups(kGroupFlags, 0);
            // Own group -1 and a table without flags leave only the marker and layer tests, as the
            // drawing's group numbers mean nothing in the fetched file.
            expansion_clean(z, e + 1, &m, -1, kNoGroups, !finalise);
            if (finalise) {
                expansion_set_type(z, e, 0);
                host<&Xproc::host_renumber_new_groups>(e + 1);
                expansion_set_type(z, e, kExpansionEnd);
            }
            // Evens out different plot scales: a file at 100 in a drawing at 50 gives 2, and an
            // update scale of 1.5 then becomes 3. A zero scale in the drawing or a ratio not above
            // 0 counts as 1.
            const double ratio = z->plot_scale != 0 ? w->plot_scale / z->plot_scale : 1;
            const double s = update_scale(m.fields) * (ratio > 0 ? ratio : 1);
            const double bx = w->print_values[0], by = w->print_values[1];
            host<&Xproc::xtov_henkei>(z, e + 1, bx, by, s, s, m.angle, m.x - bx, m.y - by, 1);
            // The block joins the list before its link codes are renewed, as in the internal
            // update.
            expansion_set_type(z, e, 0);
            expansion_renew_links(z, e + 1);
            plugkit::modified() = 1;
        }
        host<&Xproc::ymor_unlock>(h);
        host<&Xproc::ymor_close>(h);
        // After a failure the message stays on the line.
        if (got != 0) host<&Xproc::message_line_clear>();
    }
}

DefinitionCopy extract_definition_copy(ZumenRecord* z, const std::string& text)
{
    DefinitionCopy copy;
    const MarkerFields m = parse_marker(text);
    if (!expansion_is_reference(m)) return copy;
    const std::vector<uint8_t> dropped = definition_groups(z);
    const Definition def = definition_named(z, m.name);
    if (!def.has_region()) return copy;
    int r = -1;
    {
        plugkit::LayerBracket bracket;
        r = gather_region(z, 0, def.min_x, def.min_y, def.max_x, def.max_y, m.rule);
    }
    if (r < 0) return copy;
    // r is a deleted mark: the gathered block runs from r + 1 to the end.
    int first = r + 1;
    if (m.rule != 1) {
        // The originals stay where they are: a second copy goes behind them.
        const int end = end_from(z, r + 1);
        // Example: with r = 300 and end = 340 the originals fill 301 to 339, the copy starts at
        // 341 and `before` is 340. An empty block is not copied; it just gets an end mark at end +
        // 1.
        if (end + 1 >= z->mat) return copy;
        if (end > r + 1 && host<&Xproc::xtov_gntrn>(z, r + 1, end, end + 1) == 0) return copy;
        if (end == r + 1) expansion_set_type(z, end + 1, kExpansionEnd);
        expansion_set_type(z, end, 0);
        first = end + 1;
        copy.before = end;
    } else {
        copy.before = r;
    }
    expansion_renew_links(z, first);
    // No marker is passed, so the copy keeps its layers and groups and loses only the definition's
    // own group, the flagged groups and nested reference markers.
    expansion_clean(z, first, nullptr, def.group, dropped, false);
    copy.found = true;
    copy.scale = preview_scale(m);
    copy.base_x = def.base_x;
    copy.base_y = def.base_y;
    return copy;
}

// One element in the range is enough to empty its whole group, even outside the range, provided
// the group holds a reference marker. If the range touches groups 4 and 9 and only 9 has a marker,
// group 4 is untouched.
void delete_expansions(ZumenRecord* z, int first, int end)
{
    std::vector<uint8_t> groups(kGroupFlags, 0);
    for (int i = first; i < end && i < z->mat && !end_of_list(z, i); ++i)
        if (live(z, i)) groups[group_of(z, i)] = 1;
    const int list_end = end_from(z, 0);
    std::vector<uint8_t> referenced(kGroupFlags, 0);
    for (int i = 0; i < list_end; ++i) {
        const int kind = plugkit::slot_kind(z, i);
        if (live(z, i) && (kind == 5 || kind == 6) && expansion_is_reference(marker_at(z, i))) referenced[group_of(z, i)] = 1;
    }
    for (int i = 0; i < list_end; ++i) {
        if (!live(z, i)) continue;
        const int g = group_of(z, i);
        if (groups[g] == 0 || referenced[g] == 0) continue;
        const int kind = plugkit::slot_kind(z, i);
        // The marker stays, so a later update can expand it again.
        if ((kind == 5 || kind == 6) && expansion_is_reference(marker_at(z, i))) continue;
        host<&Xproc::xtov_delete_primitive>(z, i);
    }
    host<&Xproc::host_redraw_view>();
}

}  // namespace blklink
