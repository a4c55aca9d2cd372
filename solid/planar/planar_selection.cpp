// Selection of the parts of a figure that lie inside or outside a region,
// and the classification of polylines by position against a region.
#include <cmath>

#include "solid/planar/planar_figure_internal.h"
#include "solid/geometry/segment_relations.h"
#include "solid/nodes/wng_face.h"

using namespace planar;

namespace {

// Whether a point of the given position is kept by a selection.
bool KeepsPoint(int position, int a, int b) {
    if (position == 4) return b != 2;
    return a == 2 ? position == 2 : position == 1;
}

// The point nodes of a region: every polygon of an annulus in turn, or the
// ring of a polygon.
std::vector<CWNGDrawing*> RegionNodes(CWNGDrawing* region) {
    std::vector<CWNGDrawing*> out;
    if (region->getFoundation() == WNGKind::kAnnulus) {
        for (CWNGDrawing* rim : Children(region))
            for (CWNGDrawing* n : Children(rim)) out.push_back(n);
    } else {
        out = Children(region);
    }
    return out;
}

}  // namespace

CWNGDrawing* CWNGDrawing::SelectDrawing(CWNGDrawing* f, int a, int b) {
    if (!f) return nullptr;
    std::unique_ptr<CWNGDrawing> T(DupObject(f));
    T->setFoundation(WNGKind::kFigureGroup);
    CWNGDrawing* cur = f;
    // cur is ours to delete once it is no longer f.
    auto replace = [&](CWNGDrawing* r) {
        if (cur != f) delete cur;
        cur = r;
    };
    auto select = [&](CWNGDrawing* region) {
        if (!cur) return;
        CWNGDrawing* r = region->SelectDrawingByAnnulus(cur, a, b);
        if (a == 2) {
            replace(r);
        } else if (r) {
            T->IncludeAsChild(r);
            delete r;
        }
    };
    for (CWNGDrawing* annulus : Listed(this, WNGKind::kAnnulus)) select(annulus);
    for (CWNGDrawing* p : Listed(this, WNGKind::kPolygon)) {
        if (Is(p->getPrntDraw(), WNGKind::kAnnulus)) continue;
        const std::unique_ptr<CWNGDrawing> region(p->DupObject());
        region->TransformPolygonIntoAnnulus();
        select(region.get());
    }
    if (a == 2) {
        if (cur == f) {
            for (CWNGDrawing* c : Children(f)) T->SetAsChild(c->DupObject());
        } else if (cur) {
            T->IncludeAsChild(cur);
            delete cur;
        }
    }
    return T->getChld() ? T.release() : nullptr;
}

CWNGDrawing* CWNGDrawing::SelectDrawingByAnnulus(CWNGDrawing* f, int a, int b) {
    if (!f) return nullptr;
    switch (f->getFoundation()) {
    case WNGKind::kPointFigure: {
        // The points are kept by where they lie.
        std::unique_ptr<CWNGDrawing> r(DupObject(f));
        for (CWNGDrawing* p : Children(f))
            if (KeepsPoint(IncludePointOf(p->getXY()), a, b)) r->SetAsChild(p->DupObject());
        return r->getChld() ? r.release() : nullptr;
    }
    case WNGKind::kPolyline: {
        const std::unique_ptr<CWNGDrawing> K(ClassifyPolyLineByPosition(f, b == 2 ? 4 : a));
        CWNGDrawing* pieces = K->getChldDraw();
        if (a == 2) pieces = Next(pieces);
        if (!pieces->getChld()) return nullptr;
        pieces->Reset();
        return pieces;
    }
    case WNGKind::kPolygon:
    case WNGKind::kAnnulus: {
        std::unique_ptr<CWNGDrawing> x(f->DupObject());
        x->TransformPolygonIntoAnnulus();
        CWNGDrawing* y = DupObject();
        if (a == 2)
            x->SubtractOperationAnnulus(&y, 0);
        else
            x->AndOperationAnnulus(&y, 0);
        delete y;
        return x->getChld() ? x.release() : nullptr;
    }
    case WNGKind::kFigureGroup:
    case WNGKind::kCanvas: {
        std::unique_ptr<CWNGDrawing> g(DupObject(f));
        for (CWNGDrawing* c : Children(f))
            if (CWNGDrawing* r = SelectDrawingByAnnulus(c, a, b)) g->SetAsChild(r);
        return g->getChld() ? g.release() : nullptr;
    }
    default: return nullptr;
    }
}

CWNGDrawing* CWNGDrawing::ClassifyPolyLineByPosition(CWNGDrawing* l, int on_boundary) {
    if (!l) return nullptr;
    std::unique_ptr<CWNGDrawing> K(DupObject(l));
    K->setFoundation(WNGKind::kFigureGroup);
    CWNGDrawing* G1 = NewObject(WNGKind::kFigureGroup);
    CWNGDrawing* G2 = NewObject(WNGKind::kFigureGroup);
    CWNGDrawing* G3 = NewObject(WNGKind::kFigureGroup);
    K->SetAsChild(G1);
    K->SetAsChild(G2);
    K->SetAsChild(G3);
    const std::unique_ptr<CWNGDrawing> L2(l->DupObject());
    if (!L2->getChld()) return K.release();
    MakeNodeOnPolyline(L2.get());
    CWNGDrawing* last = L2->getChldDraw()->getBackDraw();
    last->setFlag(8);
    for (CWNGDrawing* n : Children(L2.get()))
        if (n->getFlag() == 4) n->setFlag(on_boundary);
    CWNGDrawing* s1 = nullptr;
    CWNGDrawing* s2 = nullptr;
    CWNGDrawing* s4 = nullptr;
    auto close = [](CWNGDrawing* group, CWNGDrawing*& start, CWNGDrawing* end) {
        group->makePolyLine(start, end);
        start = nullptr;
    };
    for (CWNGDrawing* n = L2->getChldDraw(); Count(L2.get()) >= 2;) {
        switch (n->getFlag()) {
        case 1:
            if (!s1) {
                if (s4)
                    close(G3, s4, n);
                else if (s2)
                    close(G2, s2, n);
                s1 = n;
            }
            break;
        case 2:
            if (!s2) {
                if (s1)
                    close(G1, s1, n);
                else if (s4)
                    close(G3, s4, n);
                s2 = n;
            }
            break;
        case 4:
            if (!s4) {
                if (s2)
                    close(G2, s2, n);
                else if (s1)
                    close(G1, s1, n);
                s4 = n;
            }
            break;
        default:
            if (s1)
                close(G1, s1, n);
            else if (s4)
                close(G3, s4, n);
            else if (s2)
                close(G2, s2, n);
            break;
        }
        if (n == last) break;
        n = Next(n);
    }
    return K.release();
}

CWNGDrawing* CWNGDrawing::makePolyLine(CWNGDrawing* first, CWNGDrawing* end) {
    if (!first || !end) return nullptr;
    CWNGDrawing* line = NewObject(WNGKind::kPolyline);
    SetAsChild(line);
    for (CWNGDrawing* n = first; n != end;) {
        CWNGDrawing* next = Next(n);
        n->Reset();
        line->SetAsChild(n);
        n = next;
    }
    line->SetAsChild(end->copy());
    return line;
}

int CWNGDrawing::MakeNodeOnPolyline(CWNGDrawing* l) {
    if (!l || Count(l) < 2) return 0;
    int result = 0;
    CWNGDrawing* last = l->getChldDraw()->getBackDraw();
    for (CWNGDrawing* n = l->getChldDraw(); n != last; n = Next(n))
        if (MakeNodeOnLine(n)) result = 1;
    const bool annulus = getFoundation() == WNGKind::kAnnulus;
    const std::vector<CWNGDrawing*> rims = annulus ? Children(this) : std::vector<CWNGDrawing*>{};
    for (CWNGDrawing* n = l->getChldDraw(); n != last; n = Next(n)) {
        const XY m = n->midXY();
        int v = 0;
        if (!annulus) {
            v = PolygonIncludePointOf(m, 255);
        } else if (!rims.empty()) {
            v = rims.front()->PolygonIncludePointOf(m, 255);
            if (v == 1) {
                for (std::size_t i = 1; i < rims.size(); ++i) {
                    const int h = rims[i]->PolygonIncludePointOf(m, 255);
                    if (h == 1)
                        v = 2;
                    else if (h == 4)
                        v = 4;
                }
            }
        }
        n->setFlag(v);
    }
    return result;
}

int CWNGDrawing::MakeNodeOnLine(CWNGDrawing* s) {
    if (!s) return 0;
    CWNGDrawing* e = Next(s);
    if (!(XYGetAbsolute(XYsubtract(e->getXY(), s->getXY())) > 1e-6)) return 0;
    int inserted = 0;
    for (CWNGDrawing* t : RegionNodes(this)) {
        const XY t0 = t->getXY();
        const XY t1 = Next(t)->getXY();
        if (!(XYGetAbsolute(XYsubtract(t1, t0)) > 1e-6)) continue;
        CWNGEdge* E = EdgeOf(t);
        for (CWNGDrawing* u = s; u != e; u = Next(u)) {
            XY x{0.0, 0.0};
            const unsigned short c = XYgetCrossXY(u->getXY(), Next(u)->getXY(), t0, t1, &x);
            if (c & 0xc4) continue;
            if (Next(u) == e) {
                if (c & 0x08) {
                    const unsigned short at = t->GetPosition(e);
                    if (at == XYSerialInside)
                        e->SetInformation(E, 0.5, nullptr, nullptr);
                    else if (at == XYSerialAtStart)
                        e->SetInformation(E, 0.0, nullptr, nullptr);
                } else if (c & 0x20) {
                    if (!(c & 0x0f)) e->SetInformation(E, 0.5);
                    if (c & 0x01) e->SetInformation(E, 0.0);
                }
            }
            if (c & 0x08) {
                if (u->GetPosition(t) == XYSerialInside) {
                    u->AddNode(t0)->SetInformation(E, 0.0);
                    inserted = 1;
                    break;
                }
                const unsigned short at = t->GetPosition(u);
                if (at == XYSerialInside) {
                    u->SetInformation(E, 0.5);
                    break;
                }
                if (at == XYSerialAtStart) {
                    u->SetInformation(E, 0.0);
                    break;
                }
                continue;
            }
            if (c & 0x22) continue;  // met again at the start of the next segment
            CWNGDrawing* node = u;
            if (!(c & 0xf0)) {
                node = u->AddNode(x);
                inserted = 1;
            }
            if (!(c & 0x0f)) node->SetInformation(E, 0.5);
            if (c & 0x01) node->SetInformation(E, 0.0);
            break;
        }
    }
    return inserted;
}

CWNGDrawing* CWNGFace::SelectDrawing(CWNGDrawing* f, int a, int b) {
    if (!f || !f->getChld()) return nullptr;
    const std::unique_ptr<CWNGDrawing> region(MakeSilhouette(GetPlane(), 1, 1));
    if (!region) return nullptr;
    return region->SelectDrawing(f, a, b);
}
