/*
 * Finds values in a kit object's flat list of groups by marking out a half-open index range, the
 * scope, and scanning it for a code. dwgScopeAfter and dwgHeaderScope make the range; the typed
 * getters go through find and read the field that the code's kind selects. A scope keeps only a
 * pointer and two indices, so it must not outlive its object. Reactors, extension dictionary and
 * line weights are handled without a scope.
 */
#include "engine/exchange/dwg/dwg_groups.h"

#include "engine/exchange/kit_database.h"

namespace {

// Must stay ascending: dwgLineWeightIndex takes the first entry not below the weight, and an
// entry's position is its index in the file.
const int kDwgLineWeights[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// The object's groups, one run in the database's arena.
const KitGroup* dwg_groups_of(const OdDbObject* o) { return o->groupCount() ? &o->group(0) : nullptr; }

// Whether a text group holds the text (compared in the arena, no copy).
bool dwg_groups_text_is(const OdDbObject* o, const KitGroup& g, std::u16string_view want)
{
    const OdString& arena = o->database()->kitText();
    // A text whose run would pass the arena's end matches nothing.
    return g.size == want.size() && g.text + g.size <= arena.size() &&
           arena.compare(g.text, g.size, want.data(), want.size()) == 0;
}

}  // namespace

const KitGroup* DwgScope::find(int code, int nth) const
{
    if (!o) return nullptr;
    const KitGroup* gs = dwg_groups_of(o);
    // nth falls only on groups of the code, so find(40, 1) passes the first 40 and returns the
    // second.
    for (size_t i = begin; i < end; ++i)
        if (gs[i].code == code && nth-- == 0) return gs + i;
    return nullptr;
}

double DwgScope::real(int code, double if_absent) const
{
    const KitGroup* g = find(code);
    if (!g) return if_absent;
    // A code of text kind gives the fallback even when the group is present.
    return kitGroupKind(code) == KitGroupKind::kReal ? g->real
         : kitGroupKind(code) == KitGroupKind::kInteger ? static_cast<double>(g->integer) : if_absent;
}

int64_t DwgScope::integer(int code, int64_t if_absent) const
{
    const KitGroup* g = find(code);
    if (!g) return if_absent;
    // The cast drops the fraction: 2.9 gives 2.
    return kitGroupKind(code) == KitGroupKind::kInteger ? g->integer
         : kitGroupKind(code) == KitGroupKind::kReal ? static_cast<int64_t>(g->real) : if_absent;
}

OdString DwgScope::text(int code) const
{
    const KitGroup* g = find(code);
    return g && kitGroupKind(code) == KitGroupKind::kText ? o->text(*g) : OdString();
}

DwgScope dwgScopeAfter(const OdDbObject* o, const char16_t* marker)
{
    DwgScope s;
    s.o = o;
    // The object must not be null here, unlike the header in dwgHeaderScope.
    const size_t n = o->groupCount();
    const KitGroup* gs = dwg_groups_of(o);
    // One pass up to the extended data: the marker, or the end of the
    // groups when it is not there.
    const std::u16string_view want(marker);
    size_t i = 0;
    for (; i < n && gs[i].code != 1001; ++i) {
        if (gs[i].code != 100 || !dwg_groups_text_is(o, gs[i], want)) continue;
        s.begin = i + 1;
        s.end = s.begin;
        while (s.end < n && gs[s.end].code != 100 && gs[s.end].code != 1001) ++s.end;
        return s;
    }
    s.begin = 0;
    // i stopped at the first 1001 group or at n, so extended data stays out of the fallback range
    // too.
    s.end = i;
    return s;
}

DwgScope dwgHeaderScope(const OdDbObject* header, std::u16string_view name)
{
    DwgScope s;
    if (!header) return s;
    s.o = header;
    const size_t n = header->groupCount();
    for (size_t i = 0; i < n; ++i) {
        const KitGroup& g = header->group(i);
        if (g.code != 9 || header->text(g) != name) continue;
        s.begin = i + 1;
        s.end = s.begin;
        while (s.end < n && header->group(s.end).code != 9) ++s.end;
        return s;
    }
    return s;
}

std::vector<uint64_t> dwgReactorsOf(const OdDbObject* o)
{
    std::vector<uint64_t> out;
    bool in = false;
    const KitGroup* gs = dwg_groups_of(o);
    for (size_t i = 0; i < o->groupCount(); ++i) {
        const KitGroup& g = gs[i];
        // The closing 102 group does not match the name either, so it ends the list.
        if (g.code == 102) {
            in = dwg_groups_text_is(o, g, u"{ACAD_REACTORS");
            continue;
        }
        if (in && g.code == 330) {
            const uint64_t h = kitHandleFromText(o->text(g));
            if (h) out.push_back(h);
        }
        // Both lists are looked for only ahead of the first subclass marker.
        if (g.code == 100 || g.code == 1001) break;
    }
    return out;
}

uint64_t dwgXdictionaryOf(const OdDbObject* o)
{
    bool in = false;
    const KitGroup* gs = dwg_groups_of(o);
    for (size_t i = 0; i < o->groupCount(); ++i) {
        const KitGroup& g = gs[i];
        if (g.code == 102) {
            in = dwg_groups_text_is(o, g, u"{ACAD_XDICTIONARY");
            continue;
        }
        if (in && g.code == 360) return kitHandleFromText(o->text(g));
        if (g.code == 100 || g.code == 1001) break;
    }
    return 0;
}

int dwgLineWeightIndex(int weight)
{
    if (weight == -1) return 29;
    if (weight == -2) return 30;
    if (weight < 0) return 31;
    // Weights between entries round up: 27 gives index 8, which reads back as 30. Above 211 the
    // last index, 23, is used.
    for (int i = 0; i < 24; ++i)
        if (kDwgLineWeights[i] >= weight) return i;
    return 23;
}

int dwgLineWeightOf(int index)
{
    if (index >= 0 && index < 24) return kDwgLineWeights[index];
    if (index == 29) return -1;
    if (index == 30) return -2;
    if (index == 28) return 0;
    // Takes in 31 as well as the indices without a weight, such as 24 to 27.
    return -3;
}
