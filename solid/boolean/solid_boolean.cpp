// Booleans of solids: union, intersection and difference of two bodies,
// face by face through planar booleans in the plane of each face, and of
// two groups of bodies member by member; the merging of coplanar faces of
// a result; imprinting a projected figure on the faces of a body.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "solid/body/body_mapping.h"
#include "solid/body/cross_section_faces.h"
#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/base/tolerance_guard.h"
#include "solid/boolean/boolean_face_boxes.h"
#include "solid/nodes/node_array.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/planar_boolean/planar_search.h"
#include "solid/geometry/plane.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

using namespace planar;

namespace {

// The scale of the booleans: a power of two and a centre.  Dividing and
// multiplying by a power of two changes no digit of a coordinate.
struct Scaling {
    double scale = 1.0;
    CVector centre;
};

// The boolean scale of the box, centred on the middle of the box.
Scaling ScalingOf(const CVolume& box) {
    Scaling sc;
    const std::optional<double> s = BooleanScale(box.GetDiameter());
    if (!s) return sc;
    sc.scale = *s;
    sc.centre = box.GetCenter();
    return sc;
}

// Maps the vertices and face origins of a body into the scaled space
// (forward) or back.  Unlike CWNGBody::Normalize there is no lower limit:
// the scale is a power of two, so small models are brought to the standard
// size as well.
void ScaleBody(CWNGBody* body, const Scaling& sc, bool forward) {
    auto map = [&](const CVector& p) { return forward ? (p - sc.centre) / sc.scale : p * sc.scale + sc.centre; };
    MapBodyPositions(body, map);
}

// The operands of a boolean: scaled while it runs, and given back their own
// positions exactly when it ends, also when an exception leaves it.
class ScaledOperands {
public:
    ScaledOperands(const Scaling& sc, CWNGBody* a, CWNGBody* b) {
        Take(a, sc);
        if (b != a) Take(b, sc);
    }
    ~ScaledOperands() {
        for (auto& [v, p] : vertices_) v->SetPosition(p);
        for (auto& [f, o] : origins_) {
            CPlane p = f->GetPlane();
            p.setOrigin(o);
            f->SetPlane(p);
        }
    }
    ScaledOperands(const ScaledOperands&) = delete;
    ScaledOperands& operator=(const ScaledOperands&) = delete;

private:
    void Take(CWNGBody* body, const Scaling& sc) {
        if (CWNGVertex* root = body->getpVertex())
            wng_walk::ForEachChild<CWNGVertex>(root, [&](CWNGVertex* v) { vertices_.emplace_back(v, v->GetPosition()); });
        wng_walk::ForEachChild<CWNGFace>(body, [&](CWNGFace* f) { origins_.emplace_back(f, f->GetPlane().GetOrigin()); });
        ScaleBody(body, sc, true);
    }

    std::vector<std::pair<CWNGVertex*, CVector>> vertices_;
    std::vector<std::pair<CWNGFace*, CVector>> origins_;
};

// The box of a body's vertices as they are now (the stored box keeps the
// size the body had before scaling).
struct BooleanVertexBox {
    bool empty = true;
    CVector lo, hi;
    void Add(const CVector& p) {
        if (empty) {
            lo = hi = p;
            empty = false;
            return;
        }
        lo.SelectMin(p);
        hi.SelectMax(p);
    }
};

void BooleanAddVertexPositions(CWNGVertex* v, BooleanVertexBox& box) {
    if (!v->getChld()) {
        box.Add(v->GetPosition());
        return;
    }
    wng_walk::ForEachChild<CWNGVertex>(v, [&](CWNGVertex* c) { BooleanAddVertexPositions(c, box); });
}

BooleanVertexBox BooleanVertexBoxOf(CWNGBody* body) {
    BooleanVertexBox box;
    if (CWNGVertex* root = body->getpVertex())
        wng_walk::ForEachChild<CWNGVertex>(root, [&](CWNGVertex* c) { BooleanAddVertexPositions(c, box); });
    return box;
}

// Every vertex in the box lies on one side of the plane, well beyond the
// distance at which a vertex counts as lying in it (CPlane::CheckPosition):
// the cross section of the body by the plane is then empty, and it is not
// made.  The distance of the box's corners bounds that of every vertex.
// (Not with the plain searches, which tests compare against.)
bool BooleanBoxClearOfPlane(const BooleanVertexBox& box, const CPlane& p) {
    if (box.empty || planar::PlainSearch()) return false;
    constexpr double kClear = 0.0005 + 0.01;
    int front = 0, behind = 0;
    for (int k = 0; k < 8; ++k) {
        const CVector corner((k & 1) ? box.hi.x : box.lo.x, (k & 2) ? box.hi.y : box.lo.y,
                             (k & 4) ? box.hi.z : box.lo.z);
        const double d = p.GetNormal().GetInnerProduct(corner - p.GetOrigin());
        if (d > kClear)
            ++front;
        else if (d < -kClear)
            ++behind;
    }
    return front == 8 || behind == 8;
}

CWNGDrawing* SectionWithBoolean(CWNGBody* body, Boolean kind, CWNGFace* face, int mode, bool clear,
                                unsigned short* status = nullptr,
                                const cross_section_faces::FaceTable* faces = nullptr);

// How near a face of the other body counts as near a face (in the scaled
// space, many times the distance at which a vertex counts as lying in a
// plane), beside the farthest vertex off its face's plane.
constexpr double kBooleanFaceNearMargin = 0.1;

// The pieces the boolean `kind` keeps of the faces of `cutter` against
// `body` (SectionWithBoolean of each face with `mode`), handed to
// take(face, piece) face by face in order; piece may be null.
//
// A face that comes near no face of the body lies wholly inside or wholly
// outside it (near: their boxes meet and the body's face has a vertex
// within the margin of the face's plane, or vertices on both sides; a face
// of the body beyond the plane gives no segment of the section either), and
// so does every face joined to it across edges by faces that come near
// none either: the first face of such a patch is cut by its cross section
// as any other, and the rest of the patch are kept whole or dropped as it
// was, without their sections (a kept face is the piece of the face
// against an empty section).  Only the faces near the other body's surface,
// about a band along the curve where the surfaces meet, make their
// sections.  (Not with the plain searches, which tests compare against.)
template <class F>
void BooleanFacePieces(CWNGBody* cutter, CWNGBody* body, Boolean kind, int mode, const BooleanVertexBox& body_box,
                       F take) {
    const std::vector<CWNGFace*> faces = wng_walk::Children<CWNGFace>(cutter);
    const cross_section_faces::FaceTable* table = nullptr;
    auto cut = [&](CWNGFace* f, Boolean k, bool clear) {
        return std::unique_ptr<CWNGDrawing>(SectionWithBoolean(body, k, f, mode, clear, nullptr, table));
    };
    if (planar::PlainSearch()) {
        for (CWNGFace* f : faces) take(f, cut(f, kind, BooleanBoxClearOfPlane(body_box, f->GetPlane())).get());
        return;
    }
    // The margin also covers the vertices of either body lying off their
    // faces' planes (rounded corners of tilted faces, small models scaled
    // up): a face's outline is drawn in its plane.
    const double off = std::max(solid_boolean::FarthestOffPlane(cutter), solid_boolean::FarthestOffPlane(body));
    const solid_boolean::FaceBoxes near_faces(body, kBooleanFaceNearMargin + 2.0 * off);
    // Each section classifies and walks only the faces of the body its
    // plane may meet.
    const cross_section_faces::FaceTable sections(body);
    table = &sections;
    // The patches of faces near nothing, as the least face index of each
    // (a forest of parents, -1 for a face near the body).
    std::unordered_map<const CWNGFace*, std::size_t> index;
    index.reserve(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) index.emplace(faces[i], i);
    constexpr std::size_t kNearBody = ~std::size_t{0};
    std::vector<std::size_t> parent(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i)
        parent[i] = near_faces.Near(solid_boolean::FaceVertexBox(faces[i]), faces[i]->GetPlane().GetNormal(),
                                    faces[i]->GetPlane().GetOrigin())
                        ? kNearBody
                        : i;
    auto root = [&](std::size_t i) {
        while (parent[i] != i) {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    };
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (parent[i] == kNearBody) continue;
        wng_walk::ForEachChild<CWNGLoop>(faces[i], [&](const CWNGLoop* loop) {
            wng_walk::ForEachChild<CWNGEdge>(loop, [&](const CWNGEdge* e) {
                const CWNGEdge* half = e->GetHalf();
                const CWNGFace* g = half ? wng_walk::FaceOf(half) : nullptr;
                const auto at = g ? index.find(g) : index.end();
                if (at == index.end() || parent[at->second] == kNearBody) return;
                const std::size_t a = root(i), b = root(at->second);
                if (a != b) parent[std::max(a, b)] = std::min(a, b);
            });
        });
    }
    // Per patch: unknown until its first face is cut, then kept or dropped.
    enum class PatchFate : unsigned char { kUnknown, kKept, kDropped };
    std::vector<PatchFate> fate(faces.size(), PatchFate::kUnknown);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        CWNGFace* f = faces[i];
        if (parent[i] == kNearBody) {
            take(f, cut(f, kind, BooleanBoxClearOfPlane(body_box, f->GetPlane())).get());
            continue;
        }
        PatchFate& known = fate[root(i)];
        if (known == PatchFate::kUnknown) {
            const std::unique_ptr<CWNGDrawing> piece = cut(f, kind, BooleanBoxClearOfPlane(body_box, f->GetPlane()));
            known = piece ? PatchFate::kKept : PatchFate::kDropped;
            take(f, piece.get());
        } else if (known == PatchFate::kKept) {
            take(f, cut(f, BooleanDifference, true).get());
        }
    }
}

// Faces by their normals in cells of a few vector tolerances, so that the
// faces with an equal or opposite normal (each coordinate within the
// tolerance) are found among those of the cells around a normal.  Where a
// cell cannot be that small (a tolerance too large or too small, a normal
// that is not finite) it says so, and the caller asks every face.
class BooleanNormalBuckets {
public:
    explicit BooleanNormalBuckets(double tolerance)
        : reach_(1.5 * tolerance), cell_(4.0 * tolerance),
          usable_(std::isfinite(tolerance) && tolerance >= 1e-6 && tolerance <= 0.05) {}
    void File(const CVector& n, std::size_t index) {
        std::int64_t at[3];
        if (!usable_ || !Cells(n, 0.0, at, at)) {
            usable_ = false;
            return;
        }
        cells_[Key(at)].push_back(index);
    }
    // The filed indices after `after` whose normals may equal n or its
    // reverse, ascending; false when every face must be asked instead.
    bool Near(const CVector& n, std::size_t after, std::vector<std::size_t>& out) const {
        out.clear();
        if (!usable_) return false;
        for (const CVector& m : {n, n.GetReverse()}) {
            // The cells holding the values within the reach of each
            // coordinate (mostly one).
            std::int64_t lo[3], hi[3];
            if (!Cells(m, reach_, lo, hi)) return false;
            std::int64_t at[3];
            for (at[0] = lo[0]; at[0] <= hi[0]; ++at[0])
                for (at[1] = lo[1]; at[1] <= hi[1]; ++at[1])
                    for (at[2] = lo[2]; at[2] <= hi[2]; ++at[2]) {
                        const auto cell = cells_.find(Key(at));
                        if (cell == cells_.end()) continue;
                        for (const std::size_t k : cell->second)
                            if (k > after) out.push_back(k);
                    }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return true;
    }

private:
    // The cells of the coordinates of n less and more `reach`; false for a
    // normal that is not a unit vector's (a coordinate beyond 2 or not a
    // number).
    bool Cells(const CVector& n, double reach, std::int64_t* lo, std::int64_t* hi) const {
        const double c[3] = {n.x, n.y, n.z};
        for (int k = 0; k < 3; ++k) {
            if (!(std::fabs(c[k]) <= 2.0)) return false;
            lo[k] = static_cast<std::int64_t>(std::floor((c[k] - reach) / cell_));
            hi[k] = static_cast<std::int64_t>(std::floor((c[k] + reach) / cell_));
        }
        return true;
    }
    // Coordinates within [-2, 2] and cells of at least 4e-6 give cell
    // indices well within 21 bits once offset.
    static std::uint64_t Key(const std::int64_t* at) {
        std::uint64_t key = 0;
        for (int k = 0; k < 3; ++k) key = (key << 21) | static_cast<std::uint64_t>(at[k] + (std::int64_t{1} << 20));
        return key;
    }
    double reach_;
    double cell_;
    bool usable_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};

// The stored boxes are apart by more than the vector tolerance on some axis.
bool BoxesApart(const CVolume& a, const CVolume& b) {
    CVector hi = b.GetMax();
    hi.SelectMax(a.GetMin());
    if (!(hi == b.GetMax())) return true;
    CVector lo = b.GetMin();
    lo.SelectMin(a.GetMax());
    return !(lo == b.GetMin());
}

bool Closed(const CWNGBody* b) { return (b->GetCondition() & CWNGBody::kClosed) != 0; }

bool KnownKind(Boolean kind) {
    return kind == BooleanUnion || kind == BooleanIntersection || kind == BooleanDifference;
}

std::vector<CWNGBody*> BodiesBelow(CTree* root) {
    const CWNGArray<CWNGBody> list(root, WNGKind::kBody);
    std::vector<CWNGBody*> out;
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]) out.push_back(list.items[i]);
    return out;
}

// A face's outline drawn in a frame (null for a face seen edge-on).
std::unique_ptr<CWNGDrawing> Outline(CWNGFace* f, const CCoodinate& frame, int keep_back) {
    return std::unique_ptr<CWNGDrawing>(f->MakeSilhouette(frame, 0, keep_back));
}

// The planar boolean of two outlines (either may be missing).
std::unique_ptr<CWNGDrawing> Combine(CWNGBody* body, Boolean kind, CWNGDrawing* a, CWNGDrawing* b,
                                     unsigned short* status) {
    *status = 0;
    std::unique_ptr<CWNGDrawing> first(a ? nullptr : body->MakeDrawing(WNGKind::kFigureGroup));
    CWNGDrawing* left = a ? a : first.get();
    return std::unique_ptr<CWNGDrawing>(left->MakeBoolean(kind, b, 1, 0, status));
}

}  // namespace

// Body booleans.

CWNGShiki* CWNGBody::SetBooleanNoEffect(Boolean kind, CWNGBody* other) {
    std::unique_ptr<CWNGShiki> r(MakeShiki());
    if (kind == BooleanUnion) {
        r->SetAsChild(DupObject(1));
        if (other) r->SetAsChild(other->DupObject(1));
    } else if (kind == BooleanDifference) {
        r->SetAsChild(DupObject(1));
    }
    return r.release();
}

CWNGShiki* CWNGBody::MakeBoolean(Boolean kind, CWNGBody* other, int condense) {
    // Only the three kinds are known; anything else is not accepted.
    if (!other || !KnownKind(kind)) return nullptr;
    if (!Closed(other) || (kind == BooleanUnion && !Closed(this))) return nullptr;
    if (BoxesApart(volume, other->volume)) return SetBooleanNoEffect(kind, other);

    CVolume box = volume;
    box.Union(other->volume);
    const Scaling sc = ScalingOf(box);
    std::unique_ptr<CWNGShiki> result(MakeShiki());
    bool has_faces = false;
    {
        const ScaledOperands scaled(sc, this, other);
        CWNGBody* target = result->AddObject();
        const Boolean own = kind == BooleanIntersection ? BooleanIntersection : BooleanDifference;
        // Faces whose planes pass clear of the other body meet it nowhere:
        // its empty cross section is not made for them.
        const BooleanVertexBox own_box = BooleanVertexBoxOf(this);
        const BooleanVertexBox other_box = BooleanVertexBoxOf(other);
        BooleanFacePieces(this, other, own, 1, other_box, [&](CWNGFace* f, CWNGDrawing* piece) {
            if (piece) target->TranslateIntoFace(piece, f->GetPlane());
        });
        if (Closed(this)) {
            const Boolean theirs = kind == BooleanUnion ? BooleanDifference : BooleanIntersection;
            BooleanFacePieces(other, this, theirs, 0, own_box, [&](CWNGFace* g, CWNGDrawing* piece) {
                if (!piece) return;
                CWNGFace* first = target->TranslateIntoFace(piece, g->GetPlane());
                if (kind != BooleanDifference || !first) return;
                // The pieces of the second body bound the difference from
                // the other side.
                for (CWNGFace* f = first;; f = f->getForeFace()) {
                    f->ReverseFace();
                    if (f->getForeFace() == target->getChldFace()) break;
                }
            });
        }
        has_faces = target->getChldFace() != nullptr;
        if (has_faces) {
            result->UnitedFace();
            if (condense) result->Condense();
            for (CWNGBody* b : wng_walk::Children<CWNGBody>(result.get())) ScaleBody(b, sc, false);
        }
    }
    if (!has_faces) {
        // Nothing of either surface is kept: a difference of a body lying
        // inside the other is empty; the other kinds are decided on the
        // operands as they are.
        if (kind == BooleanDifference) return MakeShiki();
        return SetBooleanNoEffect(kind, other);
    }
    result->SetMinMaxBox(1);
    const CWNGArray<CWNGFace> faces(result.get(), WNGKind::kFace);
    for (int i = 0; i < faces.count; ++i)
        if (faces.items[i]) faces.items[i]->SetArea();
    return result.release();
}

CWNGDrawing* CWNGBody::GetSectionWithBoolean(Boolean kind, CWNGFace* face, int mode, unsigned short* status) {
    return SectionWithBoolean(this, kind, face, mode, false, status);
}

namespace {

// The figure tolerance exponent of a face's section and its boolean: the
// points of the pieces as fine as those of the section's segments.  Where
// an edge of one body crosses a face of the other at a grazing angle, the
// crossing point is found in three planes (the face's and those of the two
// faces at the edge) from points rounded to the figure unit, and the angle
// magnifies the rounding: with the default unit (1e-4 in the scaled space)
// an edge at one degree to the face gave crossings some 0.004 apart, beyond
// the distance at which condensing joins corners, and the result had a
// small gap there.
constexpr int kBooleanSectionFigureExponent = 6;

// CWNGBody::GetSectionWithBoolean; with `clear` the plane of the face is
// known to pass clear of the body, whose cross section is then empty.
CWNGDrawing* SectionWithBoolean(CWNGBody* body, Boolean kind, CWNGFace* face, int mode, bool clear,
                                unsigned short* status, const cross_section_faces::FaceTable* faces) {
    if (status) *status = 0;
    if (!face) return nullptr;
    // The exponent in effect before comes back however this ends.
    const Dif::CErrorGuard fine(CWNGDrawing::Tolerance, kBooleanSectionFigureExponent);
    std::unique_ptr<CWNGDrawing> section(clear ? nullptr : cross_section_faces::CrossSection(body, face->GetPlane(), mode, faces));
    if (section)
        section->TransformPolygonIntoAnnulus();
    else
        section.reset(body->MakeDrawing(WNGKind::kFigureGroup));
    const std::unique_ptr<CWNGDrawing> outline(body->MakeDrawing(WNGKind::kFigureGroup));
    if (CWNGDrawing* own = face->MakeSilhouette(face->GetPlane(), 1, 1)) outline->SetAsChild(own);
    outline->MakeCrossingNode(section.get());
    outline->ImportRearFaceOfInformationFrom(section.get(), kind, mode == 0 ? 4 : 3);
    unsigned short word = 0;
    std::unique_ptr<CWNGDrawing> result(outline->MakeBoolean(kind, section.get(), 1, 0, &word));
    if (status) *status = word;
    if (!result || !result->getChld()) return nullptr;
    result->SetFaceOfInformation(&CWNGDrawing::SetFrontFaceOfInformation, face);
    return result.release();
}

}  // namespace

CWNGFace* CWNGBody::TranslateIntoFace(CWNGDrawing* figure, const CPlane& p) {
    if (!figure) return nullptr;
    CWNGFace* first = nullptr;
    for (const CWNGDrawing* child : Children(figure)) {
        CWNGFace* f = child->TranslateIntoFace(pVertex, p);
        if (!f) continue;
        SetAsChild(f);
        if (!first) first = f;
    }
    return first;
}

void CWNGBody::UnitedFace() {
    constexpr unsigned short kApart = 0x1000;
    constexpr unsigned short kHoleBits = 0x200 | 0x400 | 0x800;
    std::vector<CWNGFace*> order = wng_walk::Children<CWNGFace>(this);
    if (order.size() < 2) return;
    // Only faces whose normals are equal or opposite (within the vector
    // tolerance) are ever joined: each face asks the faces filed by normal
    // near its own and its reverse, in the order of the walk over all.
    BooleanNormalBuckets buckets(CVector::Tolerance.Get(0));
    for (std::size_t k = 0; k < order.size(); ++k) buckets.File(order[k]->GetPlane().GetNormal(), k);
    // Appends the pieces of a figure as faces in plane p; they are visited
    // later too.
    auto add = [&](CWNGDrawing* figure, const CPlane& p) {
        CWNGFace* first = TranslateIntoFace(figure, p);
        if (!first) return;
        for (CWNGFace* f = first;; f = f->getForeFace()) {
            buckets.File(f->GetPlane().GetNormal(), order.size());
            order.push_back(f);
            if (f->getForeFace() == getChldFace()) break;
        }
    };
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < order.size(); ++i) {
        CWNGFace* F = order[i];
        if (!F) continue;
        const CPlane& fp = F->GetPlane();
        // Faces appended while this one is joined are asked after those
        // filed before, as the walk over all meets them.
        const std::size_t filed = order.size();
        const bool every = !buckets.Near(fp.GetNormal(), i, candidates);
        for (std::size_t c = 0;; ++c) {
            std::size_t j = 0;
            if (every) {
                j = i + 1 + c;
            } else if (c < candidates.size()) {
                j = candidates[c];
            } else {
                j = filed + (c - candidates.size());
            }
            if (j >= order.size()) break;
            CWNGFace* G = order[j];
            if (!G) continue;
            const CPlane& gp = G->GetPlane();
            if (fp.CheckPosition(gp.GetOrigin(), nullptr) != CPlane::kOnPlane) continue;
            bool gone = false;
            unsigned short word = 0;
            if (fp.GetNormal() == gp.GetNormal()) {
                const auto a = Outline(F, fp, 0);
                const auto b = Outline(G, fp, 0);
                const auto u = Combine(this, BooleanUnion, a.get(), b.get(), &word);
                if (!(word & (kApart | 0x20 | 0x400))) {
                    add(u.get(), fp);
                    gone = true;
                }
            } else if (fp.GetNormal() == gp.GetNormal().GetReverse()) {
                std::unique_ptr<CWNGDrawing> d1;
                {
                    const auto a = Outline(F, fp, 0);
                    const auto b = Outline(G, fp, 1);
                    d1 = Combine(this, BooleanDifference, a.get(), b.get(), &word);
                }
                if (!(word & kHoleBits)) continue;
                add(d1.get(), fp);
                unsigned short word2 = 0;
                const auto a = Outline(G, gp, 0);
                const auto b = Outline(F, gp, 1);
                const auto d2 = Combine(this, BooleanDifference, a.get(), b.get(), &word2);
                if (word2 & kHoleBits) {
                    add(d2.get(), gp);
                    gone = true;
                }
            }
            if (!gone) continue;
            delete G;
            delete F;
            order[i] = nullptr;
            order[j] = nullptr;
            break;
        }
    }
}

void CWNGShiki::UnitedFace() {
    for (CWNGBody* b : BodiesBelow(this)) b->UnitedFace();
}

// Group booleans.

CWNGShiki* CWNGShiki::SeparateOpenData() {
    std::unique_ptr<CWNGShiki> open;
    for (CWNGBody* b : BodiesBelow(this)) {
        if (Closed(b)) continue;
        if (!open) open.reset(NewObject());
        b->Reset();
        open->SetAsChild(b);
    }
    return open.release();
}

void CWNGShiki::DeleteAllFace() {
    for (CWNGBody* b : BodiesBelow(this)) b->DeleteChildren();
}

namespace {

// The bodies directly below a group.
int BodyCount(const CWNGShiki* g) { return static_cast<int>(wng_walk::Children<CWNGBody>(g).size()); }

// The union of two member bodies of the group union: the merged body (the
// caller owns it), or null when they do not meet.
std::unique_ptr<CWNGBody> UniteMembers(CWNGBody* c, CWNGBody* b, int condense) {
    // Whether the union is one body or two can only be read from a
    // condensed result: the members are united with condensing.
    std::unique_ptr<CWNGShiki> u(c->MakeBoolean(BooleanUnion, b, condense ? condense : 1));
    if (!u) SOLID_RAISE(SolidText::kUnionNotClosed);
    const std::unique_ptr<CWNGShiki> open(u->SeparateOpenData());
    if (open) SOLID_RAISE(SolidText::kUnionNotClosed);
    const int n = BodyCount(u.get());
    if (n == 0) SOLID_RAISE(SolidText::kUnionEmpty);
    if (n >= 3) SOLID_RAISE(SolidText::kUnionThreeOrMore);
    if (n == 2) return nullptr;
    CWNGBody* merged = u->getChldBody();
    merged->Reset();
    return std::unique_ptr<CWNGBody>(merged);
}

// Unites pairs of bodies below the group that merge into one body, pass
// after pass until a pass merges nothing: a body that only meets the union
// of two others is united with them too.  Pairs whose stored boxes are apart,
// or with a body that is not closed, never merge and are not tried.
void UniteUntilStable(CWNGShiki* group, int option) {
    for (bool merged = true; merged;) {
        merged = false;
        CWNGArray<CWNGBody> slots(group, WNGKind::kBody);
        for (int i = 0; i + 1 < slots.count; ++i) {
            CWNGBody* a = slots[i];
            if (!a || !Closed(a)) continue;
            for (int j = i + 1; j < slots.count; ++j) {
                CWNGBody* b = slots[j];
                if (!b || !Closed(b) || BoxesApart(b->GetVolume(), a->GetVolume())) continue;
                std::unique_ptr<CWNGShiki> r(b->MakeBoolean(BooleanUnion, a, option));
                if (!r || BodyCount(r.get()) != 1 || wng_walk::ChildCount(r.get()) != 1) continue;
                delete a;
                slots[i] = nullptr;
                CWNGBody* made = r->getChldBody();
                delete b;
                slots[j] = made;
                group->IncludeAsChild(r.get());
                merged = true;
                break;
            }
        }
    }
}

}  // namespace

CWNGShiki* CWNGShiki::MakeBoolean(Boolean kind, CWNGShiki* other, int condense) {
    if (!other || !KnownKind(kind)) return nullptr;
    if (!volume.GetMinF() || !volume.GetMaxF()) SetMinMaxBox(1);
    if (!other->volume.GetMinF() || !other->volume.GetMaxF()) other->SetMinMaxBox(1);

    if (kind != BooleanUnion) {
        std::unique_ptr<CWNGShiki> result(NewObject());
        std::unique_ptr<CWNGShiki> work(NewObject());
        const std::vector<CWNGBody*> others = BodiesBelow(other);
        for (CWNGBody* a : BodiesBelow(this)) {
            work->SetAsChild(a->DupObject(1));
            for (CWNGBody* b : others) {
                for (CWNGBody* w : wng_walk::Children<CWNGBody>(work.get())) {
                    std::unique_ptr<CWNGShiki> r(w->MakeBoolean(kind, b, condense));
                    delete w;
                    if (r) work->IncludeAsChild(r.get());
                }
            }
            result->IncludeAsChild(work.get());
        }
        return result.release();
    }

    std::unique_ptr<CWNGShiki> R(DupObject());
    std::unique_ptr<CWNGShiki> W(other->DupObject());
    for (CWNGBody* a : BodiesBelow(R.get())) {
        if (!a->getChldFace()) continue;
        CWNGBody* c = a;
        std::unique_ptr<CWNGBody> united;  // c when it is a union made in this visit
        for (CWNGBody* b : BodiesBelow(W.get())) {
            if (!b->getChldFace()) continue;
            std::unique_ptr<CWNGBody> u = UniteMembers(c, b, condense);
            if (!u) continue;
            b->DeleteChildren();
            if (c == a) a->DeleteChildren();
            united = std::move(u);
            c = united.get();
        }
        if (united) W->SetAsChild(united.release());
    }
    R->IncludeAsChild(W.get());
    for (CWNGBody* b : BodiesBelow(R.get()))
        if (!b->getChldFace()) delete b;
    // A single visit misses bodies that meet only a union made later.
    UniteUntilStable(R.get(), condense ? condense : 1);
    return R.release();
}

void CWNGShiki::MakeUnionTotal(int option) { UniteUntilStable(this, option); }

// Imprinting.

CWNGShiki* CWNGBody::GetBooleanWithProjection(Boolean kind, const CCoodinate& frame, CWNGDrawing* figure) {
    std::unique_ptr<CWNGShiki> result(MakeShiki());
    if (!figure || !figure->getChld()) return result.release();
    CWNGBody* copy = DupObject(1);
    result->SetAsChild(copy);
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(this)) {
        std::unique_ptr<CWNGDrawing> s(f->MakeSilhouette(frame, 0, 1));
        if (!s) continue;
        CWNGDrawing* p = figure->DupObject();
        s->DoBoolean(&p, kind, 1);
        if (!s->getChld()) continue;
        if (CWNGFace* made = s->MakeSilhouette(frame, f->GetPlane(), copy->getpVertex(), 4)) copy->SetAsChild(made);
    }
    if (copy->getChldFace()) {
        copy->SetMinMaxBox(0);
        copy->Condense();
        result->SeparateBody(copy);
    } else {
        delete copy;
    }
    return result.release();
}
