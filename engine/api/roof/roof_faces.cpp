// Gable ends (kind 0), hip-and-gable ends (kind 2) and the face walk that
// turns the roof lines around every eaves edge into face records, with the
// thickness, verge boards, small gables and fascia faces.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/api/roof/easy_roof.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/distances.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr int kRoofFacesRescans = 256;

// Whether the line is a hip: its two eaves edges are neighbours.
bool RoofFacesIsHip(const RoofLine& l, int n)
{
    if (l.edgeA < 0 || l.edgeB < 0) return false;
    return l.edgeB == (l.edgeA + 1) % n || l.edgeB == (l.edgeA + n - 1) % n;
}

bool RoofFacesNextTo(const RoofLine& l, int e) { return l.edgeA == e || l.edgeB == e; }

// The two hips of a hip end of edge e (in line order), or false.
bool RoofFacesHipEnd(const std::vector<RoofLine>& lines, int e, int n, std::size_t* h0, std::size_t* h1)
{
    std::size_t found[2] = {0, 0};
    int count = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!RoofFacesNextTo(lines[k], e)) continue;
        if (count < 2) found[count] = k;
        ++count;
    }
    if (count != 2 || !RoofFacesIsHip(lines[found[0]], n) || !RoofFacesIsHip(lines[found[1]], n)) return false;
    *h0 = found[0];
    *h1 = found[1];
    return true;
}

RoofPoint RoofFacesCellStart(const Cgyz* c)
{
    return {CellF64(c, line3d_record::kStartX), CellF64(c, line3d_record::kStartY), CellF64(c, line3d_record::kStartZ)};
}
RoofPoint RoofFacesCellEnd(const Cgyz* c)
{
    return {CellF64(c, line3d_record::kEndX), CellF64(c, line3d_record::kEndY), CellF64(c, line3d_record::kEndZ)};
}

void RoofFacesSetCell(Cgyz* c, const RoofPoint& a, const RoofPoint& b)
{
    SetCellF64(c, line3d_record::kStartX, a.x);
    SetCellF64(c, line3d_record::kStartY, a.y);
    SetCellF64(c, line3d_record::kStartZ, a.z);
    SetCellF64(c, line3d_record::kEndX, b.x);
    SetCellF64(c, line3d_record::kEndY, b.y);
    SetCellF64(c, line3d_record::kEndZ, b.z);
}

void RoofFacesRaise(Cgyz* c, double dz)
{
    SetCellF64(c, line3d_record::kStartZ, CellF64(c, line3d_record::kStartZ) + dz);
    SetCellF64(c, line3d_record::kEndZ, CellF64(c, line3d_record::kEndZ) + dz);
}

bool RoofFacesSame(const RoofPoint& a, const RoofPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

void CEasyRoof::AddFaceCell(std::vector<Cgyz>& block, const RoofPoint& a, const RoofPoint& b) const
{
    Cgyz c{};
    Doc->MakeLine3D(&c, a.x, a.y, a.z, b.x, b.y, b.z);
    SetCellU8(&c, kCellFlag, kFlagChild);
    block.push_back(c);
}

int CEasyRoof::MakeGableEnds()
{
    const int n = static_cast<int>(Edge.size());
    for (int c = 0; c < n; ++c) {
        std::size_t h0 = 0, h1 = 0;
        if (!RoofFacesHipEnd(Line, c, n, &h0, &h1)) continue;
        RoofEdge& e = Edge[static_cast<std::size_t>(c)];
        const RoofPoint top = Line[h0].end;
        e.open = 0;
        RoofPoint mid{(e.start.x + e.end.x) / 2, (e.start.y + e.end.y) / 2, 0};
        double sx = 0, sy = 0;
        const bool eaves = bNoki == 1 && Noki > 0, verge = bKeraba == 1 && Keraba > 0;
        if (eaves || verge) {
            double vx = mid.x - top.x, vy = mid.y - top.y;
            if (std::fabs(vx) < 1e-6) vx = 0;
            if (std::fabs(vy) < 1e-6) vy = 0;
            const double m = (eaves ? -Noki : 0.0) + (verge ? Keraba : 0.0);
            const double len = std::hypot(vx, vy);
            if (len > 0) sx = m * vx / len, sy = m * vy / len;
        }
        for (std::size_t k = 0; k < Line.size(); ++k) {
            if (k == h0 || k == h1 || RoofFacesIsHip(Line[k], n)) continue;
            if (RoofNear2(Line[k].start, top)) Line[k].start.x = mid.x, Line[k].start.y = mid.y;
            else if (RoofNear2(Line[k].end, top)) Line[k].end.x = mid.x, Line[k].end.y = mid.y;
        }
        Line[h0].end.x = mid.x, Line[h0].end.y = mid.y;
        Line[h1].end.x = mid.x, Line[h1].end.y = mid.y;
        if (sx == 0 && sy == 0) continue;
        auto shift = [&](RoofPoint& p) { p.x += sx, p.y += sy; };
        const RoofPoint s0 = e.start, e0 = e.end;
        for (std::size_t k = 0; k < Line.size(); ++k) {
            if (k == h0 || k == h1) continue;
            RoofLine& l = Line[k];
            if (RoofNear2(l.start, mid) || RoofNear2(l.start, s0) || RoofNear2(l.start, e0)) shift(l.start);
            if (RoofNear2(l.end, mid) || RoofNear2(l.end, s0) || RoofNear2(l.end, e0)) shift(l.end);
        }
        shift(Line[h0].start), shift(Line[h0].end), shift(Line[h1].start), shift(Line[h1].end);
        shift(e.start), shift(e.end);
        shift(Edge[static_cast<std::size_t>((c + n - 1) % n)].end);
        shift(Edge[static_cast<std::size_t>((c + 1) % n)].start);
    }
    return 1;
}

int CEasyRoof::MakeIrimoya()
{
    const int n = static_cast<int>(Edge.size());
    const double rise = Koubai / 10.0;
    const double t = bThec == 1 ? Thec : 0.0;
    const double r = Radius;
    for (int i = 0; i < n; ++i) {
        std::size_t h0 = 0, h1 = 0;
        if (!RoofFacesHipEnd(Line, i, n, &h0, &h1)) continue;
        const RoofEdge& e = Edge[static_cast<std::size_t>(i)];
        const RoofEdge& prev = Edge[static_cast<std::size_t>((i + n - 1) % n)];
        const RoofEdge& next = Edge[static_cast<std::size_t>((i + 1) % n)];
        const RoofPoint top = Line[h0].end;
        const RoofPoint s = e.start, en = e.end;
        auto along = [](const RoofPoint& p, const double d[2], double f) {
            RoofPoint q = p;
            q.x += f * d[0];
            q.y += f * d[1];
            return q;
        };
        double g0 = 0, g1 = 0;
        if (!RoofDistanceToLine(along(s, e.startDir, 1.0), s, en, &g0) || !(g0 > 0)) return 0;
        if (!RoofDistanceToLine(along(en, e.endDir, 1.0), s, en, &g1) || !(g1 > 0)) return 0;
        // A small gable as high as the hip end or higher has no room on it:
        // its corners would meet at the hip top (a gable of no size) or lie
        // past it, on the faces beyond.
        if (r / g0 > RoofDistance2(s, top) - 1e-6 || r / g1 > RoofDistance2(en, top) - 1e-6) return 0;
        RoofPoint p1 = along(s, e.startDir, r / g0), p2 = along(s, e.startDir, (t + r) / g0);
        RoofPoint p3 = along(en, e.endDir, r / g1), p4 = along(en, e.endDir, (t + r) / g1);
        double d = 0;
        if (!RoofDistanceToLine(p1, prev.start, prev.end, &d)) return 0;
        p1.z = s.z + rise * d;
        if (!RoofDistanceToLine(p3, next.start, next.end, &d)) return 0;
        p3.z = en.z + rise * d;
        RoofPoint k1, k2;
        if (!PerpendicularFoot2D(p1.x, p1.y, p2.x, p2.y, p4.x, p4.y, &k1.x, &k1.y)) return 0;
        if (!PerpendicularFoot2D(p3.x, p3.y, p2.x, p2.y, p4.x, p4.y, &k2.x, &k2.y)) return 0;
        if (!RoofDistanceToLine(k1, prev.start, prev.end, &d)) return 0;
        k1.z = s.z + rise * d;
        if (!RoofDistanceToLine(k2, next.start, next.end, &d)) return 0;
        k2.z = en.z + rise * d;
        const RoofPoint m1{(p1.x + p3.x) / 2, (p1.y + p3.y) / 2, top.z};
        const RoofPoint m2{(k1.x + k2.x) / 2, (k1.y + k2.y) / 2, top.z};
        auto line = [&](const RoofPoint& a, const RoofPoint& b, int ea, int eb) {
            RoofLine l;
            l.start = a;
            l.end = b;
            l.side = i;
            l.edgeA = ea;
            l.edgeB = eb;
            l.open = 1;
            return l;
        };
        const std::size_t before = Line.size();
        Line.push_back(line(m1, p1, -1, -1));
        Line.push_back(line(p1, p3, -1, -1));
        Line.push_back(line(p3, m1, -1, -1));
        Line.push_back(line(m2, k2, -2, -2));
        Line.push_back(line(k2, k1, -2, -2));
        Line.push_back(line(k1, m2, -2, -2));
        for (std::size_t k = 0; k < Line.size(); ++k) {
            if (k == h0 || k == h1 || RoofFacesIsHip(Line[k], n)) continue;
            if (RoofNear2(Line[k].start, top)) Line[k].start.x = m1.x, Line[k].start.y = m1.y;
            else if (RoofNear2(Line[k].end, top)) Line[k].end.x = m1.x, Line[k].end.y = m1.y;
        }
        (void)before;
        auto other = [&](const RoofLine& h) { return h.edgeA == i ? h.edgeB : h.edgeA; };
        const bool fromStart = Line[h0].dir[0] == e.startDir[0] && Line[h0].dir[1] == e.startDir[1];
        const std::size_t atP1 = fromStart ? h0 : h1, atP3 = fromStart ? h1 : h0;
        Line[atP1].end = p1;
        Line[atP3].end = p3;
        const int edgeP1 = other(Line[atP1]), edgeP3 = other(Line[atP3]);
        Line.push_back(line(p1, m1, edgeP1, -1));
        Line.push_back(line(p3, m1, edgeP3, -1));
        Line.push_back(line(p1, p3, i, -1));
    }
    return 1;
}

std::vector<Cgyz> CEasyRoof::MakeRoofFaces()
{
    std::vector<Cgyz> block;
    const int n = static_cast<int>(Edge.size());
    const bool thick = bThec == 1 && Thec > 0;
    const double t = thick ? Thec : 0.0;
    {
        Cgyz head{};
        Doc->ApplyCurrentAttribute(&head);
        SetCellU8(&head, kCellType, kPrimPackage);
        SetCellU8(&head, package_record::kFlag, 3);
        SetCellU16(&head, kCellHidden, 0);
        block.push_back(head);
    }
    auto startFace = [&]() {
        Cgyz head{};
        Doc->ApplyCurrentAttribute(&head);
        SetCellU8(&head, kCellType, kPrimPolyline3D);
        SetCellU8(&head, 16, 0);
        SetCellU8(&head, polyline3d_record::kClosed, 1);
        SetCellU16(&head, kCellKey, 0);
        SetCellU16(&head, kCellHidden, 0);
        block.push_back(head);
        return block.size() - 1;
    };
    auto finishFace = [&](std::size_t head) {
        PrimSetCellCount(&block[head], static_cast<int>(block.size() - head));
    };
    for (int i = 0; i < n; ++i) {
        const RoofEdge& e = Edge[static_cast<std::size_t>(i)];
        for (RoofLine& l : Line) l.open = 1;
        const std::size_t head = startFace();
        if (e.open) AddFaceCell(block, e.start, e.end);
        RoofPoint at = e.end;
        int rescans = 0;
        for (;;) {
            for (RoofLine& l : Line) {
                if (!l.open || !RoofFacesNextTo(l, i)) continue;
                if (RoofNear3(l.start, at)) {
                    AddFaceCell(block, l.start, l.end);
                    l.open = 0;
                    at = l.end;
                } else if (RoofNear3(l.end, at)) {
                    AddFaceCell(block, l.end, l.start);
                    l.open = 0;
                    at = l.start;
                }
            }
            if (RoofFacesSame(at, e.start)) break;
            if (++rescans >= kRoofFacesRescans) return {};
        }
        if (!thick) {
            finishFace(head);
        } else if (e.open) {
            finishFace(head);
            const std::size_t count = block.size() - head;
            for (std::size_t k = 0; k < count; ++k) block.push_back(block[head + k]);
            for (std::size_t k = head + count + 1; k < block.size(); ++k) RoofFacesRaise(&block[k], t);
            // The lower surface turned to face down.
            std::vector<Cgyz> cells(block.begin() + static_cast<std::ptrdiff_t>(head + 1),
                                    block.begin() + static_cast<std::ptrdiff_t>(head + count));
            for (std::size_t k = 0; k < cells.size(); ++k) {
                Cgyz c = cells[cells.size() - 1 - k];
                RoofFacesSetCell(&c, RoofFacesCellEnd(&c), RoofFacesCellStart(&c));
                block[head + 1 + k] = c;
            }
        } else {
            // The verge board: the path closed into a band Thec deep, then
            // raised so it spans from the roof line to Thec above it.
            const std::size_t first = head + 1, last = block.size();
            if (last > first) {
                const RoofPoint pathFirst = RoofFacesCellStart(&block[first]);
                const RoofPoint pathLast = RoofFacesCellEnd(&block[last - 1]);
                RoofPoint below = pathLast;
                below.z -= t;
                AddFaceCell(block, pathLast, below);
                for (std::size_t k = last; k-- > first;) {
                    RoofPoint a = RoofFacesCellEnd(&block[k]), b = RoofFacesCellStart(&block[k]);
                    a.z -= t, b.z -= t;
                    AddFaceCell(block, a, b);
                }
                RoofPoint firstBelow = pathFirst;
                firstBelow.z -= t;
                AddFaceCell(block, firstBelow, pathFirst);
                for (std::size_t k = first; k < block.size(); ++k) RoofFacesRaise(&block[k], t);
            }
            finishFace(head);
        }
    }
    if (RoofMode == roof_kind::kHipAndGable) {
        for (std::size_t k = 0; k + 2 < Line.size(); ++k) {
            if (Line[k].edgeA != -1) continue;
            const RoofLine g[3] = {Line[k], Line[k + 1], Line[k + 2]};
            const std::size_t head = startFace();
            for (const RoofLine& l : g) {
                RoofPoint a = l.start, b = l.end;
                a.z += t, b.z += t;
                AddFaceCell(block, a, b);
            }
            finishFace(head);
            if (thick) {
                if (k + 5 >= Line.size() || Line[k + 3].edgeA != -2) break;
                const std::size_t inner = startFace();
                for (int m = 3; m < 6; ++m) AddFaceCell(block, Line[k + m].start, Line[k + m].end);
                finishFace(inner);
                const RoofPoint m1 = g[0].start, p1 = g[0].end, p3 = g[1].end;
                const RoofPoint m2 = Line[k + 3].start, k2 = Line[k + 3].end, k1 = Line[k + 4].end;
                auto swap = [&](const RoofPoint& p) {
                    if (RoofFacesSame(p, m1)) return m2;
                    if (RoofFacesSame(p, p1)) return k1;
                    if (RoofFacesSame(p, p3)) return k2;
                    return p;
                };
                for (std::size_t c = 1; c < block.size(); ++c) {
                    if (PrimType(&block[c]) != kPrimLine3D) continue;
                    RoofFacesSetCell(&block[c], swap(RoofFacesCellStart(&block[c])), swap(RoofFacesCellEnd(&block[c])));
                }
                k += 5;
            } else {
                k += 2;
            }
        }
    }
    if (thick) {
        for (const RoofEdge& e : Edge) {
            if (!e.open) continue;
            const std::size_t head = startFace();
            RoofPoint s = e.start, en = e.end, su = e.start, eu = e.end;
            su.z += t, eu.z += t;
            AddFaceCell(block, s, en);
            AddFaceCell(block, en, eu);
            AddFaceCell(block, eu, su);
            AddFaceCell(block, su, s);
            finishFace(head);
        }
    }
    if (block.size() > 65535) return {};
    PrimSetCellCount(&block[0], static_cast<int>(block.size()));
    if (bNoki == 1 && Noki > 0) {
        const double drop = Koubai / 10.0 * Noki;
        for (Cgyz& c : block)
            if (PrimType(&c) == kPrimLine3D) RoofFacesRaise(&c, -drop);
    }
    return block;
}
