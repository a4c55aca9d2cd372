// Test helper (used by the *_test.cpp files only): makes eyes of every kind
// by projection type, converted from another eye or fresh.
#pragma once

#include <memory>
#include <vector>

#include "solid/view/eye_kinds.h"
#include "solid/view/view_eye.h"

namespace eye_test {

inline const std::vector<int>& AllKinds() {
    static const std::vector<int> kinds = {CEye::kAxonometric, CEye::kOrthometric, CEye::kIsometric,
                                           CEye::kOblique,     CEye::kPerspective, CEye::kSphere};
    return kinds;
}

// An eye of the kind converted from `from` (a fresh one when from is null).
inline std::unique_ptr<CEye> Make(int kind, const CEye* from = nullptr) {
    switch (kind) {
    case CEye::kOrthometric: return std::make_unique<CEyeOrthometric>(from);
    case CEye::kIsometric: return std::make_unique<CEyeIsometric>(from);
    case CEye::kOblique: return std::make_unique<CEyeOblique>(from);
    case CEye::kPerspective: return std::make_unique<CEyePerspective>(from);
    case CEye::kSphere: return std::make_unique<CEyeSphere>(from);
    default: return std::make_unique<CEye>(from);
    }
}

// The eye's frame as a plain frame (the eye hides the frame's transforms).
inline const CCoodinate& Frame(const CEye& eye) { return eye; }

}  // namespace eye_test
