// A tiny loadable module for the shared-library tests: one constant export,
// one counter that shows whether a reload starts with fresh globals, and
// one call into the C library, so that the module depends on it in every
// build (the symbol tests look up C library names through it).
#include <cstdlib>

namespace {
int g_calls = 0;
}

extern "C" int qv_test_module_answer() { return 42; }

extern "C" int qv_test_module_count() { return ++g_calls; }

extern "C" int qv_test_module_has_home() { return std::getenv("HOME") != nullptr ? 1 : 0; }
