// Helpers of the geometry tests: the Japanese text a numeric class throws.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/cstring/cstring_compat.h"
#include "platform/text/cp932.h"

namespace geometry_test {

// The UTF-8 form of the CString that fn throws; "(nothing thrown)" when it
// returns, "(other exception)" for any other type.
template <class Fn>
std::string ThrownText(Fn fn)
{
    try {
        fn();
    } catch (const platform::CString& text) {
        return platform::cp932_to_utf8(text.view());
    } catch (...) {
        return "(other exception)";
    }
    return "(nothing thrown)";
}

}  // namespace geometry_test
