// Where the tests find the source tree (fixtures, shipped data) and the
// build tree (plug-ins, the program).  Every test file sees this through
// the test programs' precompiled header; the two paths are compiled into
// one small generated file per build folder, so that no other object of a
// test carries a path and build folders of several checkouts share their
// compiler cache.
#pragma once

const char* qv_test_source_dir();
const char* qv_test_binary_dir();

#define QV_SOURCE_DIR (qv_test_source_dir())
#define QV_BINARY_DIR (qv_test_binary_dir())
