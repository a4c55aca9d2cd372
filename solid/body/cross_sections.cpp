// Cross sections of bodies and groups of bodies by a plane: the faces lying
// in the plane, plus the outlines traced by the plane through the faces that
// cross it, as figures in the plane's frame, as faces or on a canvas.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "solid/body/cross_section_faces.h"
#include "solid/nodes/node_array.h"
#include "solid/nodes/winged_edge.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/geometry/plane.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"

using namespace planar;

namespace {

// Whether the edge e of face f (lying in the plane of normal z) bounds the
// section, by the classes of f and of the face g across e.
bool EdgeBoundsSection(const CWNGEdge* e, const CWNGFace* f, const CWNGFace* g, const CVector& z) {
    const int cf = f->getFlag();
    const int cg = g->getFlag();
    const CVector& nf = f->GetPlane().GetNormal();
    const CVector& ng = g->GetPlane().GetNormal();
    const CVector r = e->MakeVector(CWNGEdge::kForward);
    const double along_f = r.GetInnerProduct(z * nf);
    const double along_g = r.GetInnerProduct(z * ng);
    const bool g_known =
        cg == CPlane::kOnPlane || cg == CPlane::kFront || cg == CPlane::kBehind || cg == CPlane::kBothSides;
    switch (cf) {
    case CPlane::kOnPlane:
        if (!(z.GetInnerProduct(nf) <= -1e-6)) return false;
        return (cg != CPlane::kOnPlane && cg != CPlane::kFront && cg != CPlane::kBothSides) ||
               (cg == CPlane::kBothSides && along_g >= 1e-6);
    case CPlane::kFront:
        return (cg == CPlane::kOnPlane && z.GetInnerProduct(ng) >= 1e-6) || cg == CPlane::kBehind ||
               (cg == CPlane::kBothSides && along_g >= 1e-6);
    case CPlane::kBothSides:
        return (cg == CPlane::kOnPlane && z.GetInnerProduct(ng) >= 1e-6 && along_f >= 1e-6) ||
               (cg == CPlane::kBehind && along_g <= -1e-6) ||
               (cg == CPlane::kBothSides && along_f >= 1e-6 && along_g >= 1e-6) ||
               !g_known;
    default: return false;
    }
}

}  // namespace

namespace cross_section_faces {

FaceTable::FaceTable(const CWNGBody* body) {
    wng_walk::ForEachChild<CWNGFace>(body, [&](const CWNGFace* f) {
        bool any = false;
        CVector lo, hi;
        wng_walk::ForEachChild<CWNGLoop>(f, [&](const CWNGLoop* loop) {
            wng_walk::ForEachChild<CWNGEdge>(loop, [&](const CWNGEdge* e) {
                const CWNGVertex* v = e->getSttVrtx();
                if (!v) return;
                const CVector& q = v->GetPosition();
                if (!any) {
                    lo = hi = q;
                    any = true;
                }
                lo.SelectMin(q);
                hi.SelectMax(q);
            });
        });
        // A face without vertices is walked always (half-size not a number).
        const double nan = std::nan("");
        entries_.push_back(Entry{const_cast<CWNGFace*>(f), any ? (lo + hi) * 0.5 : CVector(),
                                 any ? (hi - lo) * 0.5 : CVector(nan, nan, nan)});
    });
    for (unsigned i = 0; i < entries_.size(); ++i) {
        const CVector& c = entries_[i].centre;
        const CVector& h = entries_[i].half;
        const bool finite = std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) && std::isfinite(h.x) &&
                            std::isfinite(h.y) && std::isfinite(h.z);
        (finite ? order_ : always_).push_back(i);
    }
    if (!order_.empty()) Build(0, static_cast<unsigned>(order_.size()));
}

int FaceTable::Build(unsigned first, unsigned count) {
    CVector lo, hi;
    for (unsigned k = 0; k < count; ++k) {
        const Entry& e = entries_[order_[first + k]];
        const CVector a = e.centre - e.half, b = e.centre + e.half;
        if (k == 0) {
            lo = a;
            hi = b;
        }
        lo.SelectMin(a);
        hi.SelectMax(b);
    }
    const int id = static_cast<int>(nodes_.size());
    nodes_.push_back(Node{(lo + hi) * 0.5, (hi - lo) * 0.5, first, count});
    constexpr unsigned kLeaf = 4;
    if (count <= kLeaf) return id;
    // Split at the median of the centres along the box's longest side.
    const CVector size = hi - lo;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    auto key = [&](unsigned i) {
        const CVector& c = entries_[i].centre;
        return axis == 0 ? c.x : (axis == 1 ? c.y : c.z);
    };
    const auto begin = order_.begin() + first, mid = begin + count / 2, end = begin + count;
    std::nth_element(begin, mid, end, [&](unsigned a, unsigned b) { return key(a) < key(b) || (key(a) == key(b) && a < b); });
    const int left = Build(first, count / 2);
    const int right = Build(first + count / 2, count - count / 2);
    nodes_[static_cast<std::size_t>(id)].left = left;
    nodes_[static_cast<std::size_t>(id)].right = right;
    return id;
}

namespace {

// The segments of the section by p through the given faces (in the body's
// order): those of the faces crossing the plane and of the edges lying in it
// that bound the section.  The faces, loops and edges are walked in place
// (the segments go to a list of their own): this runs once per cutting
// plane.
CWNGDrawing* IntersectionList(CWNGBody* body, const CPlane& p, const std::vector<CWNGFace*>& faces) {
    std::unique_ptr<CWNGDrawing> list(body->MakeDrawing(WNGKind::kFigureGroup));
    const CVector& z = p.GetNormal();
    for (CWNGFace* f : faces) {
        if (f->getFlag() == CPlane::kBothSides) f->MakeIntersectionListSub(list.get(), p);
        wng_walk::ForEachChild<CWNGLoop>(f, [&](CWNGLoop* loop) {
            wng_walk::ForEachChild<CWNGEdge>(loop, [&](CWNGEdge* e) {
                if (!e->GetHalf() || e->getFlag() != CPlane::kOnPlane) return;
                CWNGFace* g = wng_walk::FaceOf(e->GetHalf());
                if (!g || !EdgeBoundsSection(e, f, g, z)) return;
                list->MakeIntersectionListSub(e, e->getForeEdge(), p, f, g);
            });
        });
    }
    return list->getChld() ? list.release() : nullptr;
}

// The side of p a box with this centre and half-size lies on beyond the
// on-plane distance, or CPlane::kBothSides.
int BoxSide(const CVector& centre, const CVector& half, const CPlane& p) {
    const CVector& n = p.GetNormal();
    const double d = n.GetInnerProduct(centre - p.GetOrigin());
    const double r = std::fabs(n.x) * half.x + std::fabs(n.y) * half.y + std::fabs(n.z) * half.z;
    const double slack = 1e-9 * (1.0 + std::fabs(d) + r);
    constexpr double kOn = 0.0005;
    if (d - r > kOn + slack) return CPlane::kFront;
    if (d + r < -kOn - slack) return CPlane::kBehind;
    return CPlane::kBothSides;
}

// The faces in the plane taken by the inclusion, as MakeInclusionList
// takes them from the given faces.
CWNGDrawing* InclusionList(CWNGBody* body, const CPlane& p, int inclusion, const std::vector<CWNGFace*>& faces) {
    if (inclusion == 0) return nullptr;
    std::unique_ptr<CWNGDrawing> list(body->MakeDrawing(WNGKind::kFigureGroup));
    const CVector& z = p.GetNormal();
    for (CWNGFace* f : faces) {
        if (f->getFlag() != CPlane::kOnPlane) continue;
        const short s = getSign(z.GetInnerProduct(f->GetPlane().GetNormal()), 1e-6);
        if (!((s == -1 && (inclusion & 2)) || (s == 1 && (inclusion & 1)))) continue;
        if (CWNGDrawing* outline = f->MakeSilhouette(p, 1, 1)) list->SetAsChild(outline);
    }
    list->SetFaceOfInformation(&CWNGDrawing::SetFaceOfInformationByOriginalEdge, nullptr);
    return list->getChld() ? list.release() : nullptr;
}

}  // namespace

void FaceTable::Meeting(const CPlane& p, std::vector<CWNGFace*>& out) const {
    thread_local std::vector<unsigned> found;
    thread_local std::vector<int> stack;
    found.assign(always_.begin(), always_.end());
    stack.clear();
    if (!nodes_.empty()) stack.push_back(0);
    while (!stack.empty()) {
        const Node& node = nodes_[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        if (BoxSide(node.centre, node.half, p) != CPlane::kBothSides) continue;
        if (node.left < 0) {
            for (unsigned k = 0; k < node.count; ++k) {
                const unsigned i = order_[node.first + k];
                if (BoxSide(entries_[i].centre, entries_[i].half, p) == CPlane::kBothSides) found.push_back(i);
            }
            continue;
        }
        stack.push_back(node.left);
        stack.push_back(node.right);
    }
    std::sort(found.begin(), found.end());
    out.clear();
    for (unsigned i : found) out.push_back(entries_[i].face);
}

CWNGDrawing* CrossSection(CWNGBody* body, const CPlane& p, int inclusion, const FaceTable* faces) {
    if (!body->getChldFace()) return nullptr;
    const int v = body->CheckVrtxInBody(p);
    // The faces the plane may meet, classified; nothing the section does
    // reads the others.
    thread_local std::vector<CWNGFace*> met;
    met.clear();
    if (faces) {
        faces->Meeting(p, met);
        for (CWNGFace* f : met) f->CheckFaceInBody();
    } else {
        wng_walk::ForEachChild<CWNGFace>(body, [](CWNGFace* f) {
            f->CheckFaceInBody();
            met.push_back(f);
        });
    }
    std::unique_ptr<CWNGDrawing> section(InclusionList(body, p, inclusion, met));
    if (v != CPlane::kBothSides) return section.release();
    const std::unique_ptr<CWNGDrawing> segments(IntersectionList(body, p, met));
    if (!segments) return section.release();
    segments->MakeIntersectionKnit();
    if (segments->getChld()) {
        if (!section) section.reset(body->MakeDrawing(WNGKind::kFigureGroup));
        section->IncludeAsChild(segments.get());
    }
    if (section) section->DeleteInformation();
    return section.release();
}

}  // namespace cross_section_faces

CWNGDrawing* CWNGBody::MakeCrossSection(const CPlane& p, int inclusion, int) {
    return cross_section_faces::CrossSection(this, p, inclusion, nullptr);
}

CWNGDrawing* CWNGBody::MakeInclusionList(const CPlane& p, int inclusion) {
    return cross_section_faces::InclusionList(this, p, inclusion, wng_walk::Children<CWNGFace>(this));
}

CWNGDrawing* CWNGBody::MakeIntersectionList(const CPlane& p) {
    return cross_section_faces::IntersectionList(this, p, wng_walk::Children<CWNGFace>(this));
}

CWNGBody* CWNGBody::MakeCrossSectionFace(const CPlane& p, int inclusion) {
    std::unique_ptr<CWNGBody> made(NewObject(p));
    made->SetName(GetName());
    const std::unique_ptr<CWNGDrawing> section(MakeCrossSection(p, inclusion, 1));
    if (section) section->TranslateIntoFace(made.get(), p);
    return made.release();
}

CWNGShiki* CWNGShiki::MakeCrossSectionFace(const CPlane& p, int inclusion) {
    std::unique_ptr<CWNGShiki> made(NewObject(p));
    for (CWNGBody* b : wng_walk::Children<CWNGBody>(this)) made->SetAsChild(b->MakeCrossSectionFace(p, inclusion));
    made->SetMinMaxBox(0);
    return made.release();
}

void CWNGShiki::MakeCrossSectionDraw(CWNGFace* face, int inclusion) {
    if (!face) return;
    CWNGDrawing* canvas = face->MakeDrawing(static_cast<CWNGDrawing**>(nullptr));
    const CWNGArray<CWNGBody> bodies(this, WNGKind::kBody);
    for (int i = 0; i < bodies.count; ++i) {
        CWNGBody* b = bodies.items[i];
        if (!b) continue;
        CWNGDrawing* section = b->MakeCrossSection(face->GetPlane(), inclusion, 1);
        canvas->SetAsChild(section ? section : MakeDrawing(WNGKind::kFigureGroup));
    }
}
