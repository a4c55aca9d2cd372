// Figures on the unit sphere: the parts of a path hidden behind a closed
// outline (the hours of shadow of the sun's path behind a solid).
#include "solid/base/tolerance_guard.h"
#include "solid/sphere/spherical.h"

void CSpherical::MakeListForHiddenPart(HiddenList& list, double ratio, int direction) {
    auto at = list.end();
    while (at != list.begin() && (at - 1)->first > ratio) --at;
    list.insert(at, {ratio, direction});
}

int CSpherical::GetHiddenPart(const CSpherical* list, double** starts, double** ends) const {
    if (starts) *starts = nullptr;
    if (ends) *ends = nullptr;
    if (!list || list[0].Type == kEmpty || !HasCircle()) return 0;
    const Dif::CErrorGuard fine(Tolerance, 6);

    // Every crossing of the path with an arc of the outline, with the way
    // the path goes there: +1 into the outline, -1 out of it.  The outline
    // runs counter-clockwise seen from the centre, so the path enters where
    // the arc turns to its left, seen from outside at the crossing.
    HiddenList entries;
    for (int k = 0; list[k].Type != kEmpty; ++k) {
        const CSpherical& arc = list[k];
        CVector c[2];
        double here[2];
        double there[2];
        const int n = GetCrossPoint(arc, &c[0], &here[0], &there[0], &c[1], &here[1], &there[1]);
        for (int i = 0; i < n; ++i) {
            CVector t1;
            CVector t2;
            GetTangent(here[i], &t1);
            arc.GetTangent(there[i], &t2);
            const int direction = getSign(c[i].GetInnerProduct(t1 * t2), 1e-6);
            if (direction != 0) MakeListForHiddenPart(entries, here[i], direction);
        }
    }

    // A crossing found twice (at a corner of the outline, by both arcs)
    // counts once; a touch at a corner (in and out at once) not at all.
    std::vector<bool> cleared(entries.size(), false);
    auto nextAlive = [&](std::size_t i) {
        for (++i; i < entries.size() && cleared[i]; ++i) {
        }
        return i;
    };
    auto same = [&](std::size_t i, std::size_t j) { return getSign(entries[i].first - entries[j].first, 1e-6) == 0; };
    for (std::size_t i = nextAlive(static_cast<std::size_t>(-1)); i < entries.size();) {
        const std::size_t j = nextAlive(i);
        if (j < entries.size() && same(i, j) && entries[i].second == -entries[j].second) {
            cleared[i] = cleared[j] = true;
            i = nextAlive(j);
        } else {
            i = j;
        }
    }
    for (std::size_t i = nextAlive(static_cast<std::size_t>(-1)); i < entries.size();) {
        const std::size_t j = nextAlive(i);
        if (j < entries.size() && same(i, j)) {
            cleared[j] = true;
            continue;
        }
        i = j;
    }
    HiddenList alive;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!cleared[i]) alive.push_back(entries[i]);

    if (alive.empty()) {
        // No crossing: the path lies wholly inside or wholly outside.  Seen
        // from a point inside, the outline turns clockwise (its winding sum
        // is negative); the opposite sum belongs to the far side of the
        // sphere.
        CSpherical start;
        start.BiNormal = Stt;
        start.Type = kPoint;
        if (start.GetPosition(list) != 2) return 0;
        alive.push_back({0.0, 1});
        alive.push_back({1.0, -1});
    } else {
        if (alive.front().second == -1 && getSign(alive.front().first, 1e-6) > 0) alive.insert(alive.begin(), {0.0, 1});
        if (alive.back().second == 1 && getSign(alive.back().first - 1.0, 1e-6) < 0) alive.push_back({1.0, -1});
    }

    std::vector<double> from;
    std::vector<double> to;
    bool open = false;
    for (const auto& [ratio, direction] : alive) {
        if (direction == 1 && !open) {
            from.push_back(ratio);
            open = true;
        } else if (direction == -1 && open) {
            to.push_back(ratio);
            open = false;
        }
    }
    const int count = static_cast<int>(to.size());
    if (count == 0) return 0;
    if (starts) {
        *starts = new double[static_cast<std::size_t>(count)];
        for (int i = 0; i < count; ++i) (*starts)[i] = from[static_cast<std::size_t>(i)];
    }
    if (ends) {
        *ends = new double[static_cast<std::size_t>(count)];
        for (int i = 0; i < count; ++i) (*ends)[i] = to[static_cast<std::size_t>(i)];
    }
    return count;
}
