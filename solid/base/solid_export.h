// Export marker of the solid engine library.  The engine's classes are used
// and derived from by the interface library and the conversion engine, so
// they (and their type information, which exceptions need) are visible.
#pragma once

#define SOLIDCORE_API __attribute__((visibility("default")))
