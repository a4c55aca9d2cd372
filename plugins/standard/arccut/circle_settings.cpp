/*
 * Moves the circle settings between the record and the stored memory sets. Loading and saving both
 * walk the same name tables in for_groups and differ only in the function applied, so the two
 * cannot disagree about a key or a field.
 */
#include "plugins/standard/arccut/circle_settings.h"

#include "plugins/standard/common/settings.h"

namespace arccut {

namespace {

using stdcmd::Setting;

// Each entry points to either a double or an integer field and leaves the other pointer null. The
// count passed to apply must match its table. Kind 0 skips the first group, and fields outside the
// selected groups are left untouched.
void for_groups(CircleSettings& s, int kind, bool segments, void (*apply)(const Setting*, int, int), int set)
{
    if (kind == 1) {
        const Setting construction[] = {{"mode", nullptr, &s.mode, 0}, {"radius", &s.radius, nullptr, 1000}};
        apply(construction, 2, set);
    } else if (kind == 2) {
        const Setting offsets[] = {
            {"radius", &s.radius, nullptr, 1000}, {"dx_sw", nullptr, &s.dx_sw, 0}, {"dx_val", &s.dx_val, nullptr, 0},
            {"dy_sw", nullptr, &s.dy_sw, 0},      {"dy_val", &s.dy_val, nullptr, 0}, {"origin", nullptr, &s.origin, 0},
        };
        apply(offsets, 6, set);
    }
    if (segments) {
        const Setting segment[] = {
            {"type", nullptr, &s.type, 0},
            {"angle", &s.angle, nullptr, 10},
            {"length", &s.length, nullptr, 100},
            {"number", nullptr, &s.number, 36},
            {"tate_bai_sw", nullptr, &s.tate_bai_sw, 0},
            {"tate_bai_ritu", &s.tate_bai_ritu, nullptr, 2},
            {"kaiten_sw", nullptr, &s.kaiten_sw, 0},
            {"kaiten_kaku", &s.kaiten_kaku, nullptr, 45},
        };
        apply(segment, 8, set);
    }
}

}  // namespace

void circle_settings_load(CircleSettings& s, int set, int kind, bool segments)
{
    s.kind = kind;
    for_groups(s, kind, segments, stdcmd::load_settings, set);
}

void circle_settings_save(const CircleSettings& s, int set, int kind, bool segments)
{
    // The tables need writable pointers, which a const record cannot give, so saving works on a
    // copy.
    CircleSettings copy = s;
    for_groups(copy, kind, segments, stdcmd::save_settings, set);
}

}  // namespace arccut
