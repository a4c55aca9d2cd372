// Test helper (used by the *_test.cpp files only): comparing vectors with a
// tolerance and expecting an engine exception with a given message.
#pragma once

#include <gtest/gtest.h>

#include "solid/engine_exception.h"
#include "solid/vector3.h"

namespace engine_test {

inline void ExpectVec(const CVector& v, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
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
