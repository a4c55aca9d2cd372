// The document's long-name tables: pairs of a short name (at most 31 bytes,
// what a record's 32-byte name field holds) and the long name behind it.
// Each table is kept twice, sorted by short and by long name, in the
// multibyte order of code page 932 (case-sensitive; a double-byte character
// compares as one unit).
#pragma once

#include <vector>

#include "platform/cstring/cstring_compat.h"

struct LongNamePair {
    platform::CString shortName;
    platform::CString longName;
};
using LongNameTable = std::vector<LongNamePair>;

// Buffers that receive a long name.
constexpr int kLongNameBufferBytes = 257;
constexpr int kLongNameMaxBytes = 256;

// Name kinds of the long-name operations.
constexpr int kLongNamePackage = 1;  // package record, name at byte 32
constexpr int kLongNameBlockRef = 2; // block reference record, name at byte 32
constexpr int kLongNameFont = 3;     // text record, font name at byte 160
constexpr int kLongNameBlock = 4;    // block definition name

// Compares two texts character by character (a double-byte character as one
// 16-bit unit): negative, 0 or positive.
int CompareMbcs(const char* a, const char* b);
// Index of a pair whose short (by_long false) or long name equals the key,
// trying the entry after hint first; -1 when there is none.
int SearchNamePairs(const LongNameTable& table, const char* key, bool by_long, int hint);
// Adds the pair to both tables in their orders (after equal keys).
void InsertNamePair(LongNameTable& by_short, LongNameTable& by_long, const LongNamePair& pair);
