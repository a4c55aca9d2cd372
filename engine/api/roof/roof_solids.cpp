// The roof's one way into the solid engine (the boolean of two record
// blocks), the wall faces cut under a roof, and the upward extrusion that
// closes a thin shed roof into a cutting solid.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/api/app/engine_app.h"
#include "engine/api/roof/easy_roof.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/space/face_crossings.h"
#include "engine/records/record_walk.h"
#include "solid/geometry/coordinate_frame.h"
#include "solid/geometry/vector3.h"
#include "solidlink/attributes/tov_attribute.h"
#include "solidlink/boolean/tov_boolean.h"
#include "solidlink/from_records/tov_records_to_nodes.h"
#include "solidlink/nodes/tov_nodes.h"
#include "solidlink/to_records/tov_record_area.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The interface's shared default attribute, put back when the boolean ends
// (it is the interface's global state, which other callers set too).
class RoofSolidsDefaultsKept {
public:
    // Takes copies of both shared values, so a guard declared before the first write to them
    // brings them back at whichever return ends the method, early ones included.
    RoofSolidsDefaultsKept() : data_(CTovAttribute::Default), layer_(CTovAttribute::DefaultLayer) {}
    ~RoofSolidsDefaultsKept()
    {
        CTovAttribute::Default = data_;
        CTovAttribute::DefaultLayer = layer_;
    }
    // A copied guard would write the saved values back a second time, at the end of its own life.
    RoofSolidsDefaultsKept(const RoofSolidsDefaultsKept&) = delete;
    RoofSolidsDefaultsKept& operator=(const RoofSolidsDefaultsKept&) = delete;

private:
    TovAttr data_;
    CTovLayer layer_;
};

// A null node or a node of another kind gives null. The pointer refers to what the node hands out,
// so use it only while the node lives.
const CTovAttribute* RoofSolidsAttr(CWNGFoundation* node)
{
    if (auto* d = dynamic_cast<CWNGDrawingTov*>(node)) return &d->GetAttr();
    if (auto* b = dynamic_cast<CWNGBodyTov*>(node)) return &b->GetAttr();
    if (auto* s = dynamic_cast<CWNGShikiTov*>(node)) return &s->GetAttr();
    return nullptr;
}

void RoofSolidsAttrAll(CWNGFoundation* node)
{
    if (auto* d = dynamic_cast<CWNGDrawingTov*>(node)) d->SetAttrAll();
    else if (auto* b = dynamic_cast<CWNGBodyTov*>(node)) b->SetAttrAll();
    else if (auto* s = dynamic_cast<CWNGShikiTov*>(node)) s->SetAttrAll();
}

// A run for the interface: the cells and an end cell.
std::vector<Cgyz> RoofSolidsRun(const std::vector<Cgyz>& block)
{
    // Works on a copy, so the caller's block keeps its length: 10 cells in give 11 out.
    // RoofBoolean uses that last cell again to close the result for the snapping.
    std::vector<Cgyz> run = block;
    Cgyz end{};
    SetCellU8(&end, kCellType, kPrimEnd);
    run.push_back(end);
    return run;
}

}  // namespace

// Turns both blocks into nodes, runs the solid engine on them and copies the resulting area back
// into a block. An empty answer stands for a refused operand, an engine failure and a result
// without cells alike, so callers can only test for empty.
std::vector<Cgyz> CEasyRoof::RoofBoolean(const std::vector<Cgyz>& first, const std::vector<Cgyz>& second,
                                         int operation) const
{
    if (first.empty() || second.empty()) return {};
    const Cgyz* head = first.data();
    const uint8_t type = PrimType(head);
    // Only the first operand is tested by type; the second need only be non-empty. Just the low
    // bit of the package flag counts, so flags 1 and 3 pass and 2 does not.
    const bool usable = (type == kPrimPackage && CellU8(head, package_record::kKind) == 0 &&
                         (CellU8(head, package_record::kFlag) & 1)) ||
                        (type == kPrimPolyline3D && (CellU8(head, polyline3d_record::kClosed) & 1)) ||
                        type == kPrimHole3D;
    if (!usable) return {};
    const double tol = theApp.GetProfileDoubleEx("VivOzu", "toleranceBoolean3D", 0.05);
    // Any number other than 1 or 2 becomes 0, so 7 runs as 0.
    const int kind = operation == 1 || operation == 2 ? operation : 0;
    const std::vector<Cgyz> a = RoofSolidsRun(first), b = RoofSolidsRun(second);
    // Must stand before SetDefaultData below, which changes the shared default. It lasts to the
    // end of the method, so the engine still runs under the changed default.
    RoofSolidsDefaultsKept kept;
    TovNodePtr<> n0(MakeWingedEdge(a.data()));
    TovNodePtr<> n1(MakeWingedEdge(b.data()));
    // The holders let go first because CheckData gets the address of each pointer and can change
    // it. If they still owned the nodes, reset would delete the old node whenever the pointer had
    // changed.
    CWNGFoundation* p0 = n0.release();
    CWNGFoundation* p1 = n1.release();
    CheckData(&p0, kind == 0 ? 1 : 0);
    CheckData(&p1, 1);
    n0.reset(p0);
    n1.reset(p1);
    // The first operand's attribute is the shared default while the engine runs, unless it is a
    // default one already. It is read before SetAttrAll touches the node.
    if (n0) {
        if (const CTovAttribute* attr = RoofSolidsAttr(n0.get()); attr && !attr->IsDefault())
            CTovAttribute::SetDefaultData(*attr);
        RoofSolidsAttrAll(n0.get());
    }
    if (n1) RoofSolidsAttrAll(n1.get());
    // A set BooleanEngine is called in place of MakeBoolean2, with the same arguments in the same
    // order.
    TovAreaPtr r((BooleanEngine ? BooleanEngine : MakeBoolean2)(n0.get(), kind, n1.get()));
    if (!r) return {};
    const long count = GetDataSize(r.get());
    if (count <= 0) return {};
    std::vector<Cgyz> out(r.get(), r.get() + count);
    // The result's corners take the operands' where they lie within the
    // tolerance; its line cells are marked as children of their faces.
    std::vector<Cgyz> snapped = out;
    // The snapping works on a second copy, closed with the end cell of a. Only a return of 0 takes
    // its first count cells back; otherwise the unsnapped result stands. The end cell never
    // reaches out.
    snapped.push_back(a.back());
    if (SnapEdgesToFaceCrossings3D(a.data(), b.data(), snapped.data(), tol) == 0)
        std::copy(snapped.begin(), snapped.begin() + count, out.begin());
    auto records = WalkRecords(out.data(), static_cast<int>(out.size())).ThroughMarkers();
    for (auto& r : records.AtPastEnd(PastEnd::MeetLast)) {
        const std::size_t k = static_cast<std::size_t>(r.at);
        const uint8_t t = r.type();
        const std::size_t n = static_cast<std::size_t>(r.cells);
        // n counts the head cell too: a face at k = 1 with n = 5 has cells 2 to 5 looked at. Other
        // records are stepped into, which is how the faces inside a package are reached.
        if ((t == kPrimPolyline || t == kPrimPolyline3D) && n > 1) {
            for (std::size_t c = k + 1; c < k + n && c < out.size(); ++c) {
                const uint8_t ct = PrimType(&out[c]);
                if (ct >= 1 && ct <= 63) SetCellU8(&out[c], kCellFlag, CellU8(&out[c], kCellFlag) | kFlagChild);
            }
        } else {
            r.StepIn();
        }
    }
    return out;
}

// Stands a tube of side faces on the eaves, runs it against the cutter with operation 2 and keeps
// the resulting faces that stay low.
std::vector<Cgyz> CEasyRoof::MakeWallFaces(const std::vector<Cgyz>& cutter)
{
    if (cutter.empty()) return {};
    if (!MakeEdges()) return {};
    // With these start values a cutter without 3D line cells fails the test below: top stays at
    // -1e300 and cannot exceed base.
    double top = -1e300, base = 1e300;
    for (const Cgyz& c : cutter)
        if (PrimType(&c) == kPrimLine3D)
            top = std::max({top, CellF64(&c, line3d_record::kStartZ), CellF64(&c, line3d_record::kEndZ)});
    for (const RoofEdge& e : Edge) base = std::min({base, e.start.z, e.end.z});
    if (!(top > base)) return {};
    // The tube rises twice as far over the eaves as the cutter does. With base 3000 and top 5000,
    // high is 7000 and the limit further down is 6500, between the cutter's top and the rim of the
    // tube.
    const double high = base + 2.0 * (top - base);
    std::vector<Cgyz> prism;
    const std::size_t package = StartFace(prism, kPrimPackage);
    SetCellU8(&prism[package], package_record::kFlag, 1);
    for (const RoofEdge& e : Edge) {
        RoofPoint s = e.start, en = e.end;
        // Copies of the edges are laid at the lowest eaves height, so the walls start from one
        // level and Edge keeps its own heights.
        s.z = base, en.z = base;
        AddSideFace(prism, s, en, high - base);
    }
    FinishFace(prism, package);
    const std::vector<Cgyz> r = RoofBoolean(prism, cutter, 2);
    if (r.empty()) return {};
    const double limit = base + 1.75 * (top - base);
    std::vector<Cgyz> walls;
    // A package's head is skipped so that the walk begins with its contents; a bare face is walked
    // from cell 0.
    const int start = PrimType(&r[0]) == kPrimPackage ? 1 : 0;
    auto faces = WalkRecords(r.data(), start, static_cast<int>(r.size())).ThroughMarkers();
    for (auto& face : faces.AtPastEnd(PastEnd::MeetLast)) {
        if (face.type() != kPrimPolyline3D) {
            face.StepIn();
            continue;
        }
        const std::size_t k = static_cast<std::size_t>(face.at);
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(face.cells), r.size() - k);
        bool low = true;
        // One line end above the limit drops the whole face: with the limit at 6500, a piece
        // reaching the rim at 7000 goes and one ending at 5000 stays.
        for (std::size_t c = k + 1; c < k + n; ++c)
            if (PrimType(&r[c]) == kPrimLine3D &&
                (CellF64(&r[c], line3d_record::kStartZ) > limit || CellF64(&r[c], line3d_record::kEndZ) > limit))
                low = false;
        if (low) walls.insert(walls.end(), r.begin() + static_cast<std::ptrdiff_t>(k), r.begin() + static_cast<std::ptrdiff_t>(k + n));
    }
    return walls;
}

// Joins three parts into one solid: the roof raised by b, the eaves outline as lower face, and a
// side face of height b on each edge. Edge must be filled already, and cell 0 of roof must be the
// head of the record that takes in the new faces.
std::vector<Cgyz> CEasyRoof::ExtrudeRoofUp(const std::vector<Cgyz>& roof, double height) const
{
    if (!(height > 0) || roof.empty()) return {};
    const double b = height * ScaleFactor();
    std::vector<Cgyz> block = roof;
    for (Cgyz& c : block)
        if (PrimType(&c) == kPrimLine3D) {
            SetCellF64(&c, line3d_record::kStartZ, CellF64(&c, line3d_record::kStartZ) + b);
            SetCellF64(&c, line3d_record::kEndZ, CellF64(&c, line3d_record::kEndZ) + b);
        }
    const int n = static_cast<int>(Edge.size());
    const std::size_t lower = StartFace(block, kPrimPolyline3D);
    // Order and ends are both turned round, so the lower face runs against the eaves: edges A-B,
    // B-C, C-A become A-C, C-B, B-A.
    for (int k = n - 1; k >= 0; --k) AddFaceCell(block, Edge[static_cast<std::size_t>(k)].end, Edge[static_cast<std::size_t>(k)].start);
    FinishFace(block, lower);
    for (const RoofEdge& e : Edge) AddSideFace(block, e.start, e.end, b);
    FinishFace(block, 0);
    return block;
}

std::vector<Cgyz> CEasyRoof::MakeGeodesicDome(const RoofPoint& centre, double radius, int frequency) const
{
    if (!(radius > 0) || frequency < 1 || frequency > 64) return {};
    RoofSolidsDefaultsKept kept;
    // The polyhedron takes the document's current attribute.
    Cgyz head{};
    Doc->ApplyCurrentAttribute(&head);
    // Only the low 12 bits of the word are passed on: 0x3005 gives 0x005.
    CTovAttribute::DefaultLayer.SetLayerWord(static_cast<unsigned short>(CellU16(&head, kCellLayerWord) & 0x0fff));
    CTovAttribute::Default.group = static_cast<std::uint16_t>(PrimGetGroup(&head));
    CTovAttribute::Default.color = CellU8(&head, kCellColor);
    CTovAttribute::Default.lineType = CellU8(&head, kCellLineType);
    CTovAttribute::Default.width = CellU8(&head, kCellWidth);
    CTovAttribute::Default.material = CellU8(&head, kCellMaterial);
    CTovAttribute::Default.fillIn = static_cast<std::uint8_t>(Doc->m_CurAttr.fill);
    const CCoodinate frame(CVector(centre.x, centre.y, centre.z), CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1));
    CWNGBodyTov body(frame);
    body.MakeAlternateGiodesicPolyhedron(radius, static_cast<unsigned short>(frequency), 4, 0);
    Cgyz* area = nullptr;
    body.TranslateIntoTov(&area, nullptr);
    // Takes the area over at once, so that the returns below release it; the caller gets a copy.
    const TovAreaPtr held(area);
    if (!area) return {};
    const long count = GetDataSize(area);
    if (count <= 0) return {};
    return std::vector<Cgyz>(area, area + count);
}

std::vector<Cgyz> CEasyRoof::MakeDomeRoof(int pass)
{
    const double f = ScaleFactor();
    const double b = Radius * f, height = Height * f, t = Thec * f;
    if (!(b > 0) || Point.empty()) return {};
    const int c = SideNum < 2 ? 2 : SideNum;
    Work[0] = TopPos[0], Work[1] = TopPos[1];
    // Puts the crown at height above the first point: with radius 5000, height 2000 and a point at
    // 3000 the centre lies at 0 and the crown at 5000.
    const RoofPoint centre{TopPos[0], TopPos[1], height + Point[0].z - b};
    std::vector<Cgyz> dome = MakeGeodesicDome(centre, b, c);
    if (dome.empty() || PrimType(&dome[0]) != kPrimPackage) return {};
    if (bThec != 1) {
        // An open cap: the last face left out.
        SetCellU8(&dome[0], 17, 1);
        // Searches back from the last cell and stops before the head at 0. The cut drops the found
        // face and whatever follows it, so the head's cell count must be written anew.
        for (std::size_t k = dome.size(); k-- > 1;) {
            if (PrimType(&dome[k]) != kPrimPolyline3D) continue;
            dome.resize(k);
            break;
        }
        PrimSetCellCount(&dome[0], static_cast<int>(dome.size()));
    } else if (t > 0) {
        if (!(t < b)) return {};
        const std::vector<Cgyz> inner = MakeGeodesicDome(centre, b - t, c);
        if (inner.empty()) return {};
        const int innerCells = static_cast<int>(inner.size());
        // Starts at 1 to leave out the inner package's head: its faces join the outer dome's
        // package, whose count is then renewed.
        for (auto& face : WalkRecords(inner.data(), 1, innerCells).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
            const std::size_t k = static_cast<std::size_t>(face.at);
            const std::size_t n = static_cast<std::size_t>(std::min(face.cells, innerCells - face.at));
            if (face.type() == kPrimPolyline3D && n > 1) {
                // The inner surface faces inward: its boundary reversed.
                dome.push_back(inner[k]);
                for (std::size_t j = k + n; j-- > k + 1;) {
                    Cgyz cell = inner[j];
                    SetCellF64(&cell, line3d_record::kStartX, CellF64(&inner[j], line3d_record::kEndX));
                    SetCellF64(&cell, line3d_record::kStartY, CellF64(&inner[j], line3d_record::kEndY));
                    SetCellF64(&cell, line3d_record::kStartZ, CellF64(&inner[j], line3d_record::kEndZ));
                    SetCellF64(&cell, line3d_record::kEndX, CellF64(&inner[j], line3d_record::kStartX));
                    SetCellF64(&cell, line3d_record::kEndY, CellF64(&inner[j], line3d_record::kStartY));
                    SetCellF64(&cell, line3d_record::kEndZ, CellF64(&inner[j], line3d_record::kStartZ));
                    dome.push_back(cell);
                }
            } else {
                dome.insert(dome.end(), inner.begin() + static_cast<std::ptrdiff_t>(k),
                            inner.begin() + static_cast<std::ptrdiff_t>(k + n));
            }
        }
        if (dome.size() > 65535) return {};
        PrimSetCellCount(&dome[0], static_cast<int>(dome.size()));
    }
    // Pass 1 gives the dome before it is cut to the footprint. The prism needs Edge filled; with
    // height 2000 and radius 5000 it is 16000 high, well over the crown.
    if (pass == 1) return dome;
    return RoofBoolean(dome, MakePrism(3 * height + 2 * b), 1);
}
