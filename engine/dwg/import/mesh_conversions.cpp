// The mesh conversions: a polygon mesh (an M x N grid of vertices) and a
// polyface mesh (vertices and faces naming up to four of them) become one
// package of closed 3D polylines, one a face.  Vertex positions are taken
// relative to the block's base point like every other entity's.
#include <cstring>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/od_error.h"

namespace {

// The package being written: its head at cell 0, the faces after it.
class MeshWriter {
public:
    MeshWriter(CTovwinDoc* doc, CDwgRead* r, const OdDbEntity* e, Cgyz** cells, int* capacity)
        : doc_(doc), r_(r), e_(e), cells_(cells), capacity_(capacity)
    {
        Cgyz* h = *cells_;
        std::memset(h, 0, sizeof(Cgyz));
        SetCellU8(h, kCellType, kPrimPackage);
        SetCellU16(h, kCellCount, 1);
        r_->ApplyEntityAttributes(h, e_);
    }
    int n = 1;

    // A closed 3D polyline through the points (the first repeated at the
    // end when the last differs from it); false when the array cannot grow.
    bool Face(std::vector<OdGePoint3d> p)
    {
        if (p.empty()) return true;
        const OdGePoint3d& f = p.front();
        const OdGePoint3d& l = p.back();
        if (!(f.x == l.x && f.y == l.y && f.z == l.z)) p.push_back(f);
        const int k = static_cast<int>(p.size());
        if (n + k + 1 >= *capacity_ && !DwgGrowWorkArray(cells_, capacity_, n + k + 5000) &&
            !DwgGrowWorkArray(cells_, capacity_, n + k + 10))
            return false;
        const double* b = r_->basePoint;
        for (int i = 0; i < k; ++i) {
            xs_[i] = p[static_cast<size_t>(i)].x - b[0];
            ys_[i] = p[static_cast<size_t>(i)].y - b[1];
            zs_[i] = p[static_cast<size_t>(i)].z - b[2];
        }
        Cgyz* c = *cells_ + n;
        const int made = doc_->MakePolyline3D(c, k, xs_, ys_, zs_, 1);
        if (made <= 0) return true;
        r_->ApplyEntityAttributes(c, e_);
        n += made;
        return true;
    }
    // The package's count: none without a face, loose faces past a head's
    // count.
    int Finish()
    {
        Cgyz* h = *cells_;
        if (n <= 1) {
            std::memset(h, 0, sizeof(Cgyz));
            return 0;
        }
        if (n > 0xFFFE) {
            SetCellU8(h, kCellType, kPrimDeleted);
            SetCellU16(h, kCellCount, 1);
            return n;
        }
        SetCellU16(h, kCellCount, static_cast<uint16_t>(n));
        return n;
    }

private:
    CTovwinDoc* doc_;
    CDwgRead* r_;
    const OdDbEntity* e_;
    Cgyz** cells_;
    int* capacity_;
    double xs_[5] = {}, ys_[5] = {}, zs_[5] = {};
};

const OdDbVertex* mesh_vertex(OdDbEntity* sub)
{
    auto* v = kitCast<OdDbVertex>(sub);
    if (!v) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    return v;
}

}  // namespace

void OdDbPolygonMesh_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDbPolygonMesh>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    const OdDbDatabase* db = e->database();
    std::vector<OdGePoint3d> all, fit, control;
    if (db)
        for (OdDbEntity* sub : db->subEntities(e)) {
            if (kitCast<OdDbSequenceEnd>(sub)) continue;
            const OdDbVertex* v = mesh_vertex(sub);
            all.push_back(v->position());
            ((v->integer(70) & 8) ? fit : control).push_back(v->position());
        }
    const int64_t flags = e->integer(70);
    int64_t m = e->integer(71), nn = e->integer(72);
    const std::vector<OdGePoint3d>* grid = &all;
    if (e->integer(75) != 0) {
        // Smoothed: the fit vertices when they make the density grid,
        // else the control grid.
        const int64_t dm = e->integer(73), dn = e->integer(74);
        if (dm > 0 && dn > 0 && static_cast<int64_t>(fit.size()) == dm * dn) {
            m = dm;
            nn = dn;
            grid = &fit;
        } else {
            grid = &control;
        }
    }
    if (m > 0xFFFF || nn > 0xFFFF) throw OdError(eInvalidInput, "Invalid index");
    if (m < 1 || nn < 1 || m * nn > static_cast<int64_t>(grid->size())) {
        if (m >= 1 && nn >= 1 && !grid->empty()) throw OdError(eInvalidInput, "Invalid index");
        return;
    }
    const int M = static_cast<int>(m), N = static_cast<int>(nn);
    auto at = [&](int i, int j) { return (*grid)[static_cast<size_t>(i) * N + j]; };
    MeshWriter w(pDocument, pConverter, e, cells, capacity);
    for (int i = 0; i + 1 < M; ++i)
        for (int j = 0; j + 1 < N; ++j)
            if (!w.Face({at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)})) return;
    const bool closedN = (flags & 32) != 0, closedM = (flags & 1) != 0;
    if (closedN && N > 1)
        for (int i = 0; i + 1 < M; ++i)
            if (!w.Face({at(i, N - 1), at(i, 0), at(i + 1, 0), at(i + 1, N - 1)})) return;
    if (closedM && M > 1)
        for (int j = 0; j + 1 < N; ++j)
            if (!w.Face({at(M - 1, j), at(M - 1, j + 1), at(0, j + 1), at(0, j)})) return;
    // Closed both ways: the corner face, without which the surface has a hole.
    if (closedN && closedM && M > 1 && N > 1)
        if (!w.Face({at(M - 1, N - 1), at(M - 1, 0), at(0, 0), at(0, N - 1)})) return;
    *count = w.Finish();
}

void OdDbPolyFaceMesh_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDbPolyFaceMesh>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    const OdDbDatabase* db = e->database();
    std::vector<OdGePoint3d> vertices;
    std::vector<const OdDbVertex*> faces;
    if (db)
        for (OdDbEntity* sub : db->subEntities(e)) {
            if (kitCast<OdDbSequenceEnd>(sub)) continue;
            const OdDbVertex* v = mesh_vertex(sub);
            // Face records carry no position of their own (flag 128 without 64).
            if ((v->integer(70) & 192) == 128) faces.push_back(v);
            else vertices.push_back(v->position());
        }
    if (faces.empty()) return;
    MeshWriter w(pDocument, pConverter, e, cells, capacity);
    for (const OdDbVertex* f : faces) {
        std::vector<OdGePoint3d> p;
        for (int k = 0; k < 4; ++k) {
            const int index = static_cast<int16_t>(f->integer(71 + k));
            if (index == 0) continue;
            const size_t at = static_cast<size_t>(index < 0 ? -index : index) - 1;
            if (at >= vertices.size()) throw OdError(eInvalidInput, "Invalid index");
            p.push_back(vertices[at]);
        }
        if (!w.Face(p)) {
            *count = w.Finish();
            return;
        }
    }
    *count = w.Finish();
}
