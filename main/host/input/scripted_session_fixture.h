// Test support: a GoogleTest fixture around a scripted session, with the
// host state record, the current drawing and a count of warning sounds.
#pragma once

#include <gtest/gtest.h>

#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/input/scripted_session.h"

namespace host_test {

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.started());
        x = host_xval();
        z = host_current_drawing();
        warnings() = 0;
        host_xproc()->play_error_sound = [] { ++warnings(); };
    }
    void TearDown() override { host_clear_builtin_handlers(); }
    // Warning sounds (slot 195) since SetUp.
    static int& warnings()
    {
        static int n = 0;
        return n;
    }

    ScriptedSession s;
    Xval* x = nullptr;
    ZumenRecord* z = nullptr;
};

}  // namespace host_test
