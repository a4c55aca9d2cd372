// What a test does when something from outside the tree that it checks
// against is missing: the other programs' readers and writers (the DWG
// oracles, ezdxf, LibreCAD, poppler and qpdf), the shared sample files
// beside the checkout, a package of packages.txt.
//
//   if (samples.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
//
// On a developer's machine the test is skipped with the message and how to
// get what it lacks.  Under CI (CI=true, as .ci/run and CI services set it)
// ./test has installed, built and found all of these, so a test that lacks
// one fails: a check that silently skipped would pass in every run.
// Like GTEST_SKIP it returns from the (void) function it is used in.
#pragma once

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

enum class QvTestNeed {
    samples,  // ../shared/samples beside the checkout
    oracles,  // the DWG oracles of ../shared/oracles
    package,  // a Debian package of packages.txt
};

// Whether the tests run under CI (the environment's CI is "true" or "1").
inline bool qv_test_under_ci()
{
    const char* ci = std::getenv("CI");
    return ci && (std::strcmp(ci, "true") == 0 || std::strcmp(ci, "1") == 0);
}

// The first words of the message: under CI why it fails, elsewhere how to
// get what is missing.
inline const char* qv_test_missing_words(QvTestNeed need)
{
    if (qv_test_under_ci()) {
        switch (need) {
        case QvTestNeed::samples: return "missing under CI=true (../shared/samples beside the checkout)";
        case QvTestNeed::oracles: return "missing under CI=true (./test builds ../shared/oracles)";
        case QvTestNeed::package: return "missing under CI=true (scripts/install-deps installs packages.txt)";
        }
    }
    switch (need) {
    case QvTestNeed::samples: return "skipped (put the shared folder with samples/ beside the checkout as ../shared)";
    case QvTestNeed::oracles: return "skipped (run ../shared/oracles/build, or ./test, which builds them)";
    case QvTestNeed::package: return "skipped (scripts/install-deps installs what packages.txt lists)";
    }
    return "";
}

#define QV_TEST_MISSING(need)                                                                     \
    return GTEST_MESSAGE_(qv_test_missing_words(need), qv_test_under_ci()                          \
                                                           ? ::testing::TestPartResult::kFatalFailure \
                                                           : ::testing::TestPartResult::kSkip)
