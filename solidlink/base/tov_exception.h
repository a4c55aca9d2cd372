// CExceptTovToWing: what the interface library throws when a record cannot
// become the node asked for.  It is the solid engine's CExcept (message,
// source file, line) with the refused record value beside it, thrown by
// value; callers catch CExcept, which covers both.
//
// The line numbers are fixed values that callers may compare, not the
// lines of the throwing source; the source text is the file name alone.
#pragma once

#include "solid/base/engine_exception.h"
#include "solidlink/base/solidlink_export.h"

class SOLIDLINK_API CExceptTovToWing : public CExcept {
public:
    // The fixed lines of the throw sites.
    static constexpr int kLineShikiById = 577;    // a group from a record that is no package
    static constexpr int kLineShikiByFlag = 578;  // a group from a package whose byte 17 is not 1
    static constexpr int kLineLoopById = 1431;    // a loop from a record that is no polyline3d
    static constexpr int kLineEdgeById = 1594;    // an edge from a cell that is no line3d

    CExceptTovToWing();
    CExceptTovToWing(const char* message, const char* file, int line, unsigned short value);
    CExceptTovToWing(const CExceptTovToWing& other);
    CExceptTovToWing& operator=(const CExceptTovToWing& other);
    ~CExceptTovToWing() override;

    unsigned short GetValue() const { return value; }

    // The record value that was refused: a record type, or the flag byte of
    // a package.
    unsigned short value;
};

// The fixed line of the record area's allocation failure (a CExcept).
inline constexpr int kTovLineNoAreaMemory = 339;

// Throws CExcept with the given message, this library's source file name
// and line (used for failures that have no fixed line).
[[noreturn]] SOLIDLINK_API void RaiseTovExcept(const char* message, const char* file, int line);
