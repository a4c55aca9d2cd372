// The check values and markers of a DWG file of R13 to R2000: the 16-bit
// check (a table-driven CRC, shifted right, polynomial 0xA001, seed 0xC0C1
// in every section) and the 16-byte sentinels that open and close the
// sections (each end marker is the bitwise complement of its start).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

uint16_t dwgCrc16(const void* data, size_t size, uint16_t seed);
constexpr uint16_t kDwgCrcSeed = 0xC0C1;

enum class DwgSentinel {
    kFileHeaderEnd,
    kPreviewBegin,
    kPreviewEnd,
    kHeaderBegin,
    kHeaderEnd,
    kClassesBegin,
    kClassesEnd,
    kSecondHeaderBegin,
    kSecondHeaderEnd,
};

// The 16 bytes of the sentinel.
const uint8_t* dwgSentinel(DwgSentinel s);
// Whether the 16 bytes at p are the sentinel (p must hold 16 bytes).
bool dwgIsSentinel(const uint8_t* p, DwgSentinel s);
void dwgAppendSentinel(std::string& out, DwgSentinel s);

// Refuses the file: its part's check value does not match.
[[noreturn]] void dwgFailCheck(const char* part);
// Refuses the file: its part is damaged (the reason in Japanese).
[[noreturn]] void dwgFailDamaged(const char* part, const char* what);
