# The build of the DWG oracles (../shared/oracles/build, run by
# scripts/test-peers with CMAKE_TOOLCHAIN_FILE naming this file): other
# projects' programs that the tests hand small files to.  Built without
# optimisation and without link-time optimisation they take a third of the
# processor time of their own Release build (155 against 447 CPU-seconds)
# and the tests that run them take no longer.  Set before each project's
# own settings, which keep these values.
set(CMAKE_C_FLAGS_RELEASE "-O0 -DNDEBUG" CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELEASE "-O0 -DNDEBUG" CACHE STRING "")
set(ENABLE_LTO OFF CACHE BOOL "")
