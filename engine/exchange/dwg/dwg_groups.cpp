#include "engine/exchange/dwg/dwg_groups.h"

#include "engine/exchange/kit_database.h"

namespace {

const int kDwgLineWeights[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

}  // namespace

const KitGroup* DwgScope::find(int code, int nth) const
{
    if (!o) return nullptr;
    for (size_t i = begin; i < end; ++i)
        if (o->group(i).code == code && nth-- == 0) return &o->group(i);
    return nullptr;
}

double DwgScope::real(int code, double if_absent) const
{
    const KitGroup* g = find(code);
    if (!g) return if_absent;
    return kitGroupKind(code) == KitGroupKind::kReal ? g->real
         : kitGroupKind(code) == KitGroupKind::kInteger ? static_cast<double>(g->integer) : if_absent;
}

int64_t DwgScope::integer(int code, int64_t if_absent) const
{
    const KitGroup* g = find(code);
    if (!g) return if_absent;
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
    const size_t n = o->groupCount();
    size_t stop = n;
    for (size_t i = 0; i < n; ++i)
        if (o->group(i).code == 1001) {
            stop = i;
            break;
        }
    // The marker compared in the arena (no copy of each subclass name).
    const std::u16string_view want(marker);
    const OdString& arena = o->database()->kitText();
    for (size_t i = 0; i < stop; ++i) {
        const KitGroup& g = o->group(i);
        if (g.code != 100 || g.size != want.size() || g.text + g.size > arena.size() ||
            arena.compare(g.text, g.size, want.data(), want.size()) != 0)
            continue;
        s.begin = i + 1;
        s.end = s.begin;
        while (s.end < stop && o->group(s.end).code != 100) ++s.end;
        return s;
    }
    s.begin = 0;
    s.end = stop;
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
    for (size_t i = 0; i < o->groupCount(); ++i) {
        const KitGroup& g = o->group(i);
        if (g.code == 102) {
            in = o->text(g) == u"{ACAD_REACTORS";
            continue;
        }
        if (in && g.code == 330) {
            const uint64_t h = kitHandleFromText(o->text(g));
            if (h) out.push_back(h);
        }
        if (g.code == 100 || g.code == 1001) break;
    }
    return out;
}

uint64_t dwgXdictionaryOf(const OdDbObject* o)
{
    bool in = false;
    for (size_t i = 0; i < o->groupCount(); ++i) {
        const KitGroup& g = o->group(i);
        if (g.code == 102) {
            in = o->text(g) == u"{ACAD_XDICTIONARY";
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
    return -3;
}
