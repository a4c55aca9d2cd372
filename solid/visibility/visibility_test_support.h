// Test helper (used by the visibility tree tests only): scenes of boxes and
// prisms, checks of a built tree, a dump for comparing trees, and two small
// rasterisers of face numbers, one painting a back-to-front walk of the
// tree, one keeping the nearest face per pixel (a z-buffer).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "solid/geometry/plane.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/view/view_eye.h"
#include "solid/visibility/visibility_tree.h"

namespace visibility_test {

// The next node of a node's list, null at its end.
inline CWNGBinary* Next(const CWNGBinary* n) {
    CWNGBinary* f = n->getFRNT();
    return f != n->getROOT() ? f : nullptr;
}

// Every node of the tree below root (root excluded).
inline std::vector<CWNGBinary*> Nodes(CWNGBinary* root) {
    std::vector<CWNGBinary*> out;
    std::vector<CWNGBinary*> stack;
    if (CWNGBinary* r = root->getREAR()) stack.push_back(r);
    while (!stack.empty()) {
        CWNGBinary* n = stack.back();
        stack.pop_back();
        out.push_back(n);
        if (CWNGBinary* next = Next(n)) stack.push_back(next);
        if (CWNGBinary* rear = n->getREAR()) stack.push_back(rear);
    }
    return out;
}

// Names every face of the scene by its number ("0", "1", ...); pieces of
// a divided face keep the name of the face.
inline int NameFaces(CTree* scene) {
    const CWNGArray<CWNGFace> faces(scene, 0x800);
    for (int i = 0; i < faces.count; ++i) faces.items[i]->SetName(std::to_string(i).c_str());
    return faces.count;
}

inline int FaceNumber(const CWNGFace* f) { return std::stoi(std::string(static_cast<const char*>(f->GetName()))); }

inline double TotalArea(CTree* scene) {
    const CWNGArray<CWNGFace> faces(scene, 0x800);
    double area = 0.0;
    for (int i = 0; i < faces.count; ++i) area += faces.items[i]->CaliculateArea();
    return area;
}

// A scene of `count` random boxes and prisms (regular 3- to 8-gons turned
// at random), which may overlap one another.
inline std::unique_ptr<CWNGShiki> RandomScene(std::mt19937& rng, int count) {
    std::uniform_real_distribution<double> place(0.0, 8.0);
    std::uniform_real_distribution<double> extent(0.7, 3.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> sides(3, 8);
    auto scene = std::make_unique<CWNGShiki>();
    for (int i = 0; i < count; ++i) {
        const double x = place(rng), y = place(rng), z0 = place(rng) / 3.0;
        const double z1 = z0 + extent(rng);
        wng_test::Shape shape;
        if (i % 2 == 0) {
            shape = wng_test::Box(x, y, z0, x + extent(rng), y + extent(rng), z1);
        } else {
            const int n = sides(rng);
            const double r = extent(rng) * 0.6, turn = unit(rng) * 6.283185307179586;
            std::vector<XY> rim;
            for (int k = 0; k < n; ++k) {
                const double a = turn + 6.283185307179586 * k / n;
                rim.push_back(XY{x + r * std::cos(a), y + r * std::sin(a)});
            }
            shape = wng_test::Prism({rim}, z0, z1);
        }
        auto body = wng_test::MakeBody(shape);
        scene->SetAsChild(body.release());
    }
    return scene;
}

// The code of face f against the plane of n's face.
inline int Side(const CWNGBinary* n, CWNGFace* f) { return n->getFace()->CheckFace(f); }

// Every face of a rear branch lies behind its node's plane, every face of
// the rest of a node's list (with the branches below it) on or before it.
inline ::testing::AssertionResult Partitioned(CWNGBinary* root) {
    for (CWNGBinary* n : Nodes(root)) {
        std::vector<CWNGBinary*> stack;
        if (CWNGBinary* rear = n->getREAR()) stack.push_back(rear);
        std::vector<CWNGBinary*> front;
        if (CWNGBinary* next = Next(n)) front.push_back(next);
        for (int side = 0; side < 2; ++side) {
            std::vector<CWNGBinary*>& todo = side == 0 ? stack : front;
            while (!todo.empty()) {
                CWNGBinary* m = todo.back();
                todo.pop_back();
                const int code = Side(n, m->getFace());
                const bool ok = side == 0 ? code == CPlane::kBehind : (code == CPlane::kOnPlane || code == CPlane::kFront);
                if (!ok)
                    return ::testing::AssertionFailure()
                           << "face " << FaceNumber(m->getFace()) << " has code " << code << " against face "
                           << FaceNumber(n->getFace()) << (side == 0 ? " in its rear branch" : " in its front list");
                if (CWNGBinary* next = Next(m)) todo.push_back(next);
                if (CWNGBinary* rear = m->getREAR()) todo.push_back(rear);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Every face of the scene sits in exactly one node, and no node holds a
// face that is not in the scene.
inline ::testing::AssertionResult HoldsEachFaceOnce(CWNGBinary* root, CTree* scene) {
    const CWNGArray<CWNGFace> faces(scene, 0x800);
    std::set<const CWNGFace*> in_scene(faces.items, faces.items + faces.count);
    std::set<const CWNGFace*> in_tree;
    for (const CWNGBinary* n : Nodes(root)) {
        if (!in_tree.insert(n->getFace()).second) return ::testing::AssertionFailure() << "a face sits twice";
        if (!in_scene.count(n->getFace())) return ::testing::AssertionFailure() << "a face not in the scene";
    }
    if (in_tree.size() != in_scene.size())
        return ::testing::AssertionFailure() << in_scene.size() - in_tree.size() << " faces missing";
    return ::testing::AssertionSuccess();
}

// The tree as text: each list in brackets, a node as its face's address,
// visibility and use, followed by its rear branch.
inline std::string Dump(const CWNGBinary* first) {
    std::string out = "[";
    for (const CWNGBinary* n = first; n; n = Next(n)) {
        char head[64];
        std::snprintf(head, sizeof head, "%p/%d/%d", static_cast<const void*>(n->getFace()), n->getVisibility(),
                      n->isUsed());
        out += head;
        if (n->getREAR()) out += Dump(n->getREAR());
        out += " ";
    }
    return out + "]";
}

// A raster of face numbers (-1 background) seen through a parallel eye.
struct Raster {
    int width = 0, height = 0;
    double x0 = 0, y0 = 0, step = 1;
    std::vector<int> ids;
    int& at(int i, int j) { return ids[static_cast<std::size_t>(j * width + i)]; }
    int at(int i, int j) const { return ids[static_cast<std::size_t>(j * width + i)]; }
};

// The face's loops and plane in picture coordinates.
struct Projected {
    std::vector<std::vector<CVector>> loops;
    CVector point, normal;  // a point of the plane and its normal (eye frame)
};

inline Projected Project(const CEye& eye, const CWNGFace* f) {
    Projected p;
    for (const CWNGLoop* loop : wng_walk::Children<CWNGLoop>(f)) {
        std::vector<CVector> ring;
        for (const CWNGEdge* e : wng_walk::Children<CWNGEdge>(loop)) ring.push_back(eye.translateIntoThis(e->getSttVrtx()->GetPosition()));
        p.loops.push_back(ring);
    }
    const CCoodinate& frame = eye;
    p.normal = frame.translateIntoThis(f->GetPlane().GetNormal(), CVector());
    p.point = p.loops.empty() || p.loops[0].empty() ? CVector() : p.loops[0][0];
    return p;
}

// Even-odd inside test over all loops.
inline bool Inside(const Projected& p, double x, double y) {
    bool inside = false;
    for (const auto& ring : p.loops) {
        const std::size_t n = ring.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const CVector& a = ring[i];
            const CVector& b = ring[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
    }
    return inside;
}

inline double DepthAt(const Projected& p, double x, double y) {
    return p.point.z - (p.normal.x * (x - p.point.x) + p.normal.y * (y - p.point.y)) / p.normal.z;
}

inline Raster EmptyRaster(const CEye& eye, CTree* scene, int size) {
    const CWNGArray<CWNGVertex> vertices(scene, 0x100);
    double lo_x = 1e300, lo_y = 1e300, hi_x = -1e300, hi_y = -1e300;
    for (int i = 0; i < vertices.count; ++i) {
        const CVector q = eye.translateIntoThis(vertices.items[i]->GetPosition());
        lo_x = std::min(lo_x, q.x), lo_y = std::min(lo_y, q.y), hi_x = std::max(hi_x, q.x), hi_y = std::max(hi_y, q.y);
    }
    Raster r;
    r.width = r.height = size;
    r.step = std::max(hi_x - lo_x, hi_y - lo_y) / size;
    r.x0 = lo_x;
    r.y0 = lo_y;
    r.ids.assign(static_cast<std::size_t>(size * size), -1);
    return r;
}

inline bool FacesTheEye(const CEye& eye, const CWNGFace* f) {
    return eye.GetZ_Axis().GetInnerProduct(f->GetPlane().GetNormal()) > 1e-6;
}

// The nearest face turned to the eye at each pixel centre.
inline Raster ZBuffer(const CEye& eye, CTree* scene, int size) {
    Raster r = EmptyRaster(eye, scene, size);
    std::vector<double> depth(r.ids.size(), -1e300);
    const CWNGArray<CWNGFace> faces(scene, 0x800);
    for (int k = 0; k < faces.count; ++k) {
        const CWNGFace* f = faces.items[k];
        if (!FacesTheEye(eye, f)) continue;
        const Projected p = Project(eye, f);
        for (int j = 0; j < r.height; ++j)
            for (int i = 0; i < r.width; ++i) {
                const double x = r.x0 + (i + 0.5) * r.step, y = r.y0 + (j + 0.5) * r.step;
                if (!Inside(p, x, y)) continue;
                const double z = DepthAt(p, x, y);
                double& d = depth[static_cast<std::size_t>(j * r.width + i)];
                if (z > d) {
                    d = z;
                    r.at(i, j) = FaceNumber(f);
                }
            }
    }
    return r;
}

inline void PaintFace(const CEye& eye, const CWNGFace* f, Raster& r) {
    const Projected p = Project(eye, f);
    for (int j = 0; j < r.height; ++j)
        for (int i = 0; i < r.width; ++i)
            if (Inside(p, r.x0 + (i + 0.5) * r.step, r.y0 + (j + 0.5) * r.step)) r.at(i, j) = FaceNumber(f);
}

// Paints n, its rear branch and the rest of its list back to front.
inline void PaintBackToFront(const CEye& eye, CWNGBinary* n, Raster& r) {
    if (!n) return;
    const bool eye_in_front = n->getVisibility() != CWNGBinary::kBack;
    PaintBackToFront(eye, eye_in_front ? n->getREAR() : Next(n), r);
    if (n->getFace() && n->getVisibility() == CWNGBinary::kFront) PaintFace(eye, n->getFace(), r);
    PaintBackToFront(eye, eye_in_front ? Next(n) : n->getREAR(), r);
}

// Pixels where the two rasters differ away from the edges between faces
// (an edge runs where the z-buffer raster changes within one pixel).
inline int DifferencesOffEdges(const Raster& painted, const Raster& zbuffer) {
    int differences = 0;
    for (int j = 0; j < zbuffer.height; ++j)
        for (int i = 0; i < zbuffer.width; ++i) {
            if (painted.at(i, j) == zbuffer.at(i, j)) continue;
            bool edge = false;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    const int u = i + di, v = j + dj;
                    if (u >= 0 && v >= 0 && u < zbuffer.width && v < zbuffer.height && zbuffer.at(u, v) != zbuffer.at(i, j))
                        edge = true;
                }
            if (!edge) ++differences;
        }
    return differences;
}

}  // namespace visibility_test
