// What the solid engine throws.  Three kinds of value leave the engine and
// every caller catches all three:
//   1. CExcept by value: invalid geometry or parameters (message, source file
//      and line);
//   2. a plain `const char*` to SolidText::kBadArgument: a bad argument or an
//      index outside a node array;
//   3. a CString holding SolidText::kIndexOverflow or SolidText::kNoMemory:
//      the fixed arrays.
#pragma once

#include "solid/base/solid_export.h"

class SOLIDCORE_API CExcept {
public:
    static constexpr int kTextSize = 80;  // 79 bytes and the terminating zero

    CExcept();
    // Both texts are copied, limited to 79 bytes; a double-byte character
    // that would be cut in half by the limit is left out whole.
    CExcept(const char* message, const char* file, int line);
    CExcept(const CExcept& other);
    CExcept& operator=(const CExcept& other);
    virtual ~CExcept();

    const char* GetMessage() const { return message; }
    const char* GetFile() const { return file; }
    int GetLine() const { return line; }

    char message[kTextSize];
    char file[kTextSize];
    int line;
};

// Raise a CExcept; SOLID_RAISE fills in the raising source file and line.
[[noreturn]] SOLIDCORE_API void RaiseExcept(const char* message, const char* file, int line);
// Throw the plain text SolidText::kBadArgument (as `const char*`).
[[noreturn]] SOLIDCORE_API void ThrowBadArgument();
// Throw a CString holding SolidText::kIndexOverflow.
[[noreturn]] SOLIDCORE_API void ThrowIndexOverflow();
// Throw a CString holding SolidText::kNoMemory.
[[noreturn]] SOLIDCORE_API void ThrowNoMemory();

#define SOLID_RAISE(message) ::RaiseExcept((message), __FILE_NAME__, __LINE__)
