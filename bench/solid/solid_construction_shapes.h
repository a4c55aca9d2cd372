// The solids of the construction benchmarks, shared with their OpenCASCADE
// twins: a geodesic sphere and a solid of revolution built by the engine,
// and their faces as point lists for the twins to sew.
#pragma once

#include <memory>
#include <vector>

#include "solid/body/body_mapping.h"
#include "solid/geometry/plane_point.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/wng_test_solids.h"

namespace construction_shapes {

// The geodesic sphere of radius 10 about the origin, frequency n, the
// whole icosahedron, condensed (option 1).
inline std::unique_ptr<CWNGBody> GeodesicSphere(int n) {
    auto body = std::make_unique<CWNGBody>();
    body->MakeAlternateGiodesicPolyhedron(10.0, static_cast<unsigned short>(n), 4, 1);
    return body;
}

// The same sphere moved by (dx, dy, dz), its boxes and condition made again.
inline std::unique_ptr<CWNGBody> MovedGeodesicSphere(int n, double dx, double dy, double dz) {
    auto body = GeodesicSphere(n);
    const CVector by(dx, dy, dz);
    MapBodyPositions(body.get(), [&](const CVector& p) { return p + by; });
    wng_test::Refresh(body.get());
    body->SetCondition();
    return body;
}

// A vase of 16 profile points from the axis at the bottom to the axis at
// the top (flat ends), radius swelling between 1 and 3.
inline std::vector<XY> VaseProfile() {
    std::vector<XY> p{{0, 0}};
    for (int i = 0; i < 14; ++i) {
        const double t = i / 13.0;
        p.push_back(XY{2.0 + (i % 2 ? 1.0 : -1.0) * t * (1.0 - t) * 4.0, 10.0 * t});
    }
    p.push_back(XY{0, 10});
    return p;
}

// The vase turned in 64 divisions.
inline std::unique_ptr<CWNGBody> Vase() {
    auto body = std::make_unique<CWNGBody>();
    const std::vector<XY> profile = VaseProfile();
    body->MakeRevolution(static_cast<int>(profile.size()), profile.data(), 64, 0.0);
    return body;
}

// A face as its plane (origin and unit normal) and its outer loop.
struct FaceLoop {
    CVector origin;
    CVector normal;
    std::vector<CVector> points;
};

inline std::vector<FaceLoop> Faces(const CWNGBody& body) {
    std::vector<FaceLoop> out;
    for (const CWNGFace* f : wng_walk::Children<CWNGFace>(&body)) {
        FaceLoop face{f->GetPlane().GetOrigin(), f->GetPlane().GetNormal(), {}};
        for (const CWNGEdge* e : wng_walk::Children<CWNGEdge>(f->getChldLoop()))
            face.points.push_back(e->getSttVrtx()->GetPosition());
        out.push_back(face);
    }
    return out;
}

}  // namespace construction_shapes
