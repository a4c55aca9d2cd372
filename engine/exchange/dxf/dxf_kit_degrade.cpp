#include "engine/exchange/dxf/dxf_kit_degrade.h"

#include <algorithm>
#include <cmath>

#include "engine/exchange/kit_objects.h"

namespace {

constexpr double kDegradePi = 3.14159265358979323846;
// The most edges a fill is cut into quadrilaterals with (the cutting takes
// edges times their distinct heights).
constexpr size_t kDegradeFillMostEdges = 20000;
// Segments of a full turn of an arc or ellipse.
constexpr int kDegradeFillTurnSegments = 72;

// The entities of R12 (AC1009); AC1006 files are written in the same form.
const char* const kDegradeR12Entities[] = {
    "LINE", "POINT", "CIRCLE", "ARC", "TEXT", "ATTDEF", "ATTRIB", "SHAPE", "SOLID", "TRACE",
    "3DFACE", "INSERT", "POLYLINE", "VERTEX", "SEQEND", "DIMENSION",
};

}  // namespace

const std::vector<KitDegradeRow>& kitDegradeTable()
{
    static const std::vector<KitDegradeRow> table = {
        {"true colour", "AC1018", KitDegrade::kNearestColorIndex},
        {"colour name", "AC1018", KitDegrade::kDrop},
        {"transparency", "AC1018", KitDegrade::kDrop},
        {"line weight", "AC1015", KitDegrade::kDrop},
        {"plot style", "AC1015", KitDegrade::kDrop},
        {"LAYOUT", "AC1015", KitDegrade::kDrop},
        {"PLOTSETTINGS", "AC1015", KitDegrade::kDrop},
        {"ACDBPLACEHOLDER", "AC1015", KitDegrade::kDrop},
        {"ACDBDICTIONARYWDFLT", "AC1015", KitDegrade::kDrop},
        {"paper space of a further layout", "AC1015", KitDegrade::kLeaveOut},
        {"OBJECTS", "AC1012", KitDegrade::kDrop},
        {"LWPOLYLINE", "AC1012", KitDegrade::kToPolyline},
        {"ELLIPSE", "AC1012", KitDegrade::kToPolyline},
        {"SPLINE", "AC1012", KitDegrade::kToPolyline},
        {"MTEXT", "AC1012", KitDegrade::kToTexts},
        {"LEADER", "AC1012", KitDegrade::kToLinesAndSolid},
        {"HATCH", "AC1012", KitDegrade::kToSolids},
        {"IMAGE", "AC1012", KitDegrade::kLeaveOut},
        {"VIEWPORT", "AC1012", KitDegrade::kToViewWithData},
    };
    return table;
}

KitDegrade kitDegradeFor(std::string_view what, std::string_view version)
{
    for (const KitDegradeRow& row : kitDegradeTable())
        if (what == row.what) return version < std::string_view(row.firstVersion) ? row.before : KitDegrade::kKeep;
    if (version >= std::string_view("AC1012")) return KitDegrade::kKeep;
    for (const char* name : kDegradeR12Entities)
        if (what == name) return KitDegrade::kKeep;
    return KitDegrade::kLeaveOut;
}

namespace {

using DegradeRing = std::vector<OdGePoint3d>;

// Reads a hatch's boundary groups in their order; any group out of place
// ends the reading.
class DegradeLoopReader {
public:
    explicit DegradeLoopReader(const OdDbEntity& e) : e_(e) {}
    bool read(std::vector<DegradeRing>* rings)
    {
        while (at_ < e_.groupCount() && e_.group(at_).code != 91) ++at_;
        int64_t loops = 0;
        if (!integer(91, &loops) || loops < 0 || loops > 100000) return false;
        for (int64_t l = 0; l < loops; ++l) {
            DegradeRing ring;
            int64_t flags = 0;
            if (!integer(92, &flags)) return false;
            if (flags & 2) {
                if (!polyline(&ring)) return false;
            } else {
                int64_t edges = 0;
                if (!integer(93, &edges) || edges < 0) return false;
                for (int64_t k = 0; k < edges; ++k)
                    if (!edge(&ring)) return false;
            }
            int64_t sources = 0;
            if (!integer(97, &sources)) return false;
            for (int64_t k = 0; k < sources && at_ < e_.groupCount() && e_.group(at_).code == 330; ++k) ++at_;
            if (ring.size() >= 3) rings->push_back(std::move(ring));
        }
        return true;
    }

private:
    bool integer(int code, int64_t* v)
    {
        if (at_ >= e_.groupCount() || e_.group(at_).code != code) return false;
        *v = e_.group(at_++).integer;
        return true;
    }
    bool real(int code, double* v)
    {
        if (at_ >= e_.groupCount() || e_.group(at_).code != code) return false;
        *v = e_.group(at_++).real;
        return std::isfinite(*v);
    }
    bool optional_real(int code, double* v)
    {
        if (at_ < e_.groupCount() && e_.group(at_).code == code) return real(code, v);
        return true;
    }
    // The points of a circle arc or of an elliptical one (axes a and b)
    // from t0 to t1 (radians, t1 > t0), its end point left to what follows.
    static void turn(DegradeRing* ring, double cx, double cy, double ax, double ay, double bx, double by, double t0,
                     double t1)
    {
        const int n = std::max(2, static_cast<int>(std::ceil(kDegradeFillTurnSegments * (t1 - t0) / (2 * kDegradePi))));
        for (int k = 0; k < n; ++k) {
            const double t = t0 + (t1 - t0) * k / n;
            ring->push_back({cx + ax * std::cos(t) + bx * std::sin(t), cy + ay * std::cos(t) + by * std::sin(t), 0});
        }
    }
    bool polyline(DegradeRing* ring)
    {
        int64_t bulged = 0, closed = 0, n = 0;
        if (!integer(72, &bulged) || !integer(73, &closed) || !integer(93, &n) || n < 0) return false;
        std::vector<OdGePoint3d> v;
        for (int64_t k = 0; k < n; ++k) {
            OdGePoint3d p;
            if (!real(10, &p.x) || !real(20, &p.y)) return false;
            if (bulged && !optional_real(42, &p.z)) return false;
            v.push_back(p);
        }
        for (size_t k = 0; k < v.size(); ++k) {
            const OdGePoint3d& a = v[k];
            const OdGePoint3d& b = v[(k + 1) % v.size()];
            if (a.z == 0 || (k + 1 == v.size() && !closed)) {
                ring->push_back({a.x, a.y, 0});
                continue;
            }
            // A bulge's arc: its turn is four times the bulge's arc tangent.
            const double theta = 4 * std::atan(a.z), dx = b.x - a.x, dy = b.y - a.y;
            const double chord = std::hypot(dx, dy);
            if (chord == 0) continue;
            const double r = chord / (2 * std::sin(theta / 2));
            const double h = r * std::cos(theta / 2);  // from the chord's middle to the centre
            const double cx = (a.x + b.x) / 2 - dy / chord * h, cy = (a.y + b.y) / 2 + dx / chord * h;
            const double start = std::atan2(a.y - cy, a.x - cx);
            const double rr = std::fabs(r);
            // From the start angle on, turning as the bulge's sign says.
            const int steps =
                std::max(2, static_cast<int>(std::ceil(kDegradeFillTurnSegments * std::fabs(theta) / (2 * kDegradePi))));
            for (int k = 0; k < steps; ++k) {
                const double u = start + theta * k / steps;
                ring->push_back({cx + rr * std::cos(u), cy + rr * std::sin(u), 0});
            }
        }
        return true;
    }
    bool edge(DegradeRing* ring)
    {
        int64_t type = 0;
        if (!integer(72, &type)) return false;
        double x = 0, y = 0;
        if (!real(10, &x) || !real(20, &y)) return false;
        if (type == 1) {
            double x1, y1;
            if (!real(11, &x1) || !real(21, &y1)) return false;
            ring->push_back({x, y, 0});
            return true;
        }
        if (type == 2 || type == 3) {
            double mx = 0, my = 0, ratio = 1, r = 0, s = 0, e = 0;
            int64_t ccw = 1;
            if (type == 2 && !real(40, &r)) return false;
            if (type == 3 && (!real(11, &mx) || !real(21, &my) || !real(40, &ratio))) return false;
            if (!real(50, &s) || !real(51, &e) || !integer(73, &ccw)) return false;
            if (type == 2) mx = r, my = 0;
            double t0 = s * kDegradePi / 180, t1 = e * kDegradePi / 180;
            if (type == 2 && std::fabs(e - s) >= 360) t0 = 0, t1 = 2 * kDegradePi;
            if (!kitCounterClockwiseRange(&t0, &t1)) return false;
            // Clockwise edges keep their angles as turned the other way.
            const double sign = ccw ? 1 : -1;
            const double bx = -my * ratio * sign, by = mx * ratio * sign;
            turn(ring, x, y, mx, my, bx, by, t0, t1);
            return true;
        }
        return false;  // a spline edge: not followed
    }

    const OdDbEntity& e_;
    size_t at_ = 0;
};

struct DegradeEdge {
    double x0, y0, x1, y1;  // y0 < y1
    double at(double y) const { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); }
};

}  // namespace

bool kitCounterClockwiseRange(double* t0, double* t1)
{
    if (!std::isfinite(*t0) || !std::isfinite(*t1)) return false;
    const double turn = 2 * kDegradePi;
    // Parameters far from zero are reduced first: whole turns added to
    // them would be lost in their last bits.
    constexpr double kDegradeReducedPast = 1e6;
    if (std::fabs(*t0) > kDegradeReducedPast || std::fabs(*t1) > kDegradeReducedPast) {
        *t0 = std::fmod(*t0, turn);
        *t1 = std::fmod(*t1, turn);
    }
    if (*t1 <= *t0) {
        *t1 += std::floor((*t0 - *t1) / turn) * turn;
        while (*t1 <= *t0) *t1 += turn;  // once or twice
    }
    if (*t1 - *t0 > turn) *t1 = *t0 + turn;
    return true;
}

std::vector<KitSolidQuad> kitSolidFillQuads(const OdDbEntity& hatch)
{
    std::vector<KitSolidQuad> out;
    if (hatch.integer(70) != 1) return out;  // a pattern
    std::vector<DegradeRing> rings;
    if (!DegradeLoopReader(hatch).read(&rings)) return out;
    std::vector<DegradeEdge> edges;
    std::vector<double> heights;
    for (const DegradeRing& ring : rings) {
        for (size_t k = 0; k < ring.size(); ++k) {
            const OdGePoint3d& a = ring[k];
            const OdGePoint3d& b = ring[(k + 1) % ring.size()];
            heights.push_back(a.y);
            if (a.y == b.y) continue;
            edges.push_back(a.y < b.y ? DegradeEdge{a.x, a.y, b.x, b.y} : DegradeEdge{b.x, b.y, a.x, a.y});
        }
    }
    if (edges.empty() || edges.size() > kDegradeFillMostEdges) return out;
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    const double z = hatch.point(10).z;
    // Band by band between two heights of the corners: the edges that cross
    // it, in order across, enclose the fill between the first and second,
    // the third and fourth ...  A band whose pairs are those of the band
    // below extends its quadrilaterals.
    std::vector<std::pair<size_t, size_t>> open_pairs;
    std::vector<size_t> open_quads;
    std::vector<size_t> crossing;
    for (size_t h = 0; h + 1 < heights.size(); ++h) {
        const double lo = heights[h], hi = heights[h + 1], mid = (lo + hi) / 2;
        crossing.clear();
        for (size_t k = 0; k < edges.size(); ++k)
            if (edges[k].y0 <= lo && edges[k].y1 >= hi) crossing.push_back(k);
        std::sort(crossing.begin(), crossing.end(),
                  [&](size_t a, size_t b) { return edges[a].at(mid) < edges[b].at(mid); });
        std::vector<std::pair<size_t, size_t>> pairs;
        std::vector<size_t> quads;
        for (size_t k = 0; k + 1 < crossing.size(); k += 2) {
            const DegradeEdge& l = edges[crossing[k]];
            const DegradeEdge& r = edges[crossing[k + 1]];
            const std::pair<size_t, size_t> pair{crossing[k], crossing[k + 1]};
            const auto was = std::find(open_pairs.begin(), open_pairs.end(), pair);
            if (was != open_pairs.end()) {
                // The same two edges: the quadrilateral below grows upwards.
                KitSolidQuad& q = out[open_quads[static_cast<size_t>(was - open_pairs.begin())]];
                q.corner[2] = {l.at(hi), hi, z};
                q.corner[3] = {r.at(hi), hi, z};
                pairs.push_back(pair);
                quads.push_back(open_quads[static_cast<size_t>(was - open_pairs.begin())]);
                continue;
            }
            out.push_back({{{l.at(lo), lo, z}, {r.at(lo), lo, z}, {l.at(hi), hi, z}, {r.at(hi), hi, z}}});
            pairs.push_back(pair);
            quads.push_back(out.size() - 1);
        }
        open_pairs.swap(pairs);
        open_quads.swap(quads);
    }
    return out;
}

std::vector<OdString> kitMTextPlainLines(const OdString& s)
{
    std::vector<OdString> lines(1);
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'{' || c == u'}') continue;
        if (c != u'\\' || i + 1 >= s.size()) {
            lines.back() += c;
            continue;
        }
        const char16_t k = s[++i];
        switch (k) {
        case u'P': case u'n': lines.emplace_back(); break;
        case u'~': lines.back() += u' '; break;
        case u'\\': case u'{': case u'}': lines.back() += k; break;
        case u'L': case u'l': case u'O': case u'o': case u'K': case u'k': break;
        case u'U': case u'u': case u'M': case u'm':
            // \U+XXXX and \M+NXXXX stay as they are: the kit's texts keep them.
            lines.back() += u'\\';
            lines.back() += k;
            break;
        case u'S': {
            // A stacked fraction a^b; or a/b; or a#b; reads a/b.
            size_t e = s.find(u';', i + 1);
            if (e == OdString::npos) e = s.size();
            for (size_t m = i + 1; m < e; ++m) lines.back() += s[m] == u'^' || s[m] == u'#' ? u'/' : s[m];
            i = e;
            break;
        }
        default: {
            // Codes with a value up to ';': \A \C \c \F \f \H \Q \T \W \p ...
            const size_t e = s.find(u';', i + 1);
            i = e == OdString::npos ? s.size() : e;
            break;
        }
        }
    }
    return lines;
}
