// Test helper (used by the *_test.cpp files only): comparing vectors and
// figure points with a tolerance and expecting an engine exception with a
// given message.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/geometry/vector3.h"
#include "solid/testing/wng_test_figures.h"

namespace engine_test {

inline void ExpectVec(const CVector& v, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// The nodes of a figure, in order, are the points want.
inline void ExpectPoints(const CWNGDrawing* d, const std::vector<XY>& want, double tol = 1e-9) {
    const std::vector<XY> got = wng_test::Points(d);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tol) << i;
        EXPECT_NEAR(got[i].y, want[i].y, tol) << i;
    }
}

// Runs f and expects it to raise the engine exception carrying message.
template <class F>
void ExpectRaises(F&& f, const char* message) {
    try {
        f();
        ADD_FAILURE() << "no exception";
    } catch (const CExcept& e) {
        EXPECT_STREQ(e.GetMessage(), message);
    }
}

}  // namespace engine_test
