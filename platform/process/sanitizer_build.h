// Whether this build carries AddressSanitizer (QV_ADDRESS_SANITIZER 1 or
// 0): GCC says so with __SANITIZE_ADDRESS__, clang only through
// __has_feature.  For code that tells the leak checker about objects kept
// for good, and for tests that are too slow or mean something else under it.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef QV_ADDRESS_SANITIZER
#define QV_ADDRESS_SANITIZER 0
#endif
