// Export marker of the solid-engine interface library Solidlink00.  The
// library is built with hidden visibility; its classes (with their virtual
// tables and type information, which the engine library and exceptions
// need), their statics and its entry points carry this marker.
#pragma once

#define SOLIDLINK_API __attribute__((visibility("default")))
