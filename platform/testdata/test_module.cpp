// A tiny loadable module for the shared-library tests: one constant export
// and one counter that shows whether a reload starts with fresh globals.
namespace {
int g_calls = 0;
}

extern "C" int qv_test_module_answer() { return 42; }

extern "C" int qv_test_module_count() { return ++g_calls; }
