// Layout entries and their stored form, the layout record (type 30).
//
// A document keeps one 448-byte entry per paper layout; the engine's API
// hands whole entries to its callers, so the entry's byte offsets are part of
// the interface.  In files each entry travels as a layout record in the main
// record array: cell 0 holds the paper and scales, cells 1 and 2 (254) the
// further values, and the name follows in cells of kind 81, 48 characters
// each, from the fourth cell.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/records/record_cell.h"

constexpr int kLayoutNameChars = 256;

struct LayoutEntry {
    uint8_t reserved[2];
    uint8_t number;     // 1..126; 0 marks a free entry
    uint8_t flags;      // bit 0 and bit 1 mirror the two flag words
    uint8_t paperType;  // index into the paper size table
    uint8_t direction;  // 1: width and height exchanged
    uint8_t pad0[2];
    double paperWidth;   // (1) millimetres
    double paperHeight;  // (2)
    double paperX;       // (3) paper left x
    double paperY;       // (4) paper top y (model)
    double plotScale;    // (5)
    double sizeFactor;   // (6)
    double textFactor;   // (7) equal to the size factor when filled
    double drawing[3];   // (8) to (10)
    int32_t flagWord0;   // (11) flag bit 0
    int32_t pad1;
    double grid[3];    // (12) to (14) grid spacing x, y, z
    double origin[3];  // (15) to (17) work plane origin x, y, z
    int32_t flagWord1; // (18) flag bit 1: the work plane snap switch
    int32_t pad2;
    double window[4];  // (19) to (22) view window centre x, y, width, height
    char name[kLayoutNameChars + 1];
};
static_assert(sizeof(LayoutEntry) == 448);
static_assert(offsetof(LayoutEntry, number) == 2 && offsetof(LayoutEntry, flags) == 3);
static_assert(offsetof(LayoutEntry, paperType) == 4 && offsetof(LayoutEntry, direction) == 5);
static_assert(offsetof(LayoutEntry, paperWidth) == 8 && offsetof(LayoutEntry, paperY) == 32);
static_assert(offsetof(LayoutEntry, plotScale) == 40 && offsetof(LayoutEntry, textFactor) == 56);
static_assert(offsetof(LayoutEntry, drawing) == 64 && offsetof(LayoutEntry, flagWord0) == 88);
static_assert(offsetof(LayoutEntry, grid) == 96 && offsetof(LayoutEntry, origin) == 120);
static_assert(offsetof(LayoutEntry, flagWord1) == 144 && offsetof(LayoutEntry, window) == 152);
static_assert(offsetof(LayoutEntry, name) == 184);

// The values of a layout besides its number, name, flags and paper.
struct LayoutValues {
    double paperX = 0, paperY = 0;
    double plotScale = 1.0, sizeFactor = 1.0;
    double drawing[2] = {};          // (8) and (9)
    double gridX = 10.0, gridY = 10.0;
    double originX = 0, originY = 0;
    double window[4] = {};           // centre x, y, width, height
};

// Writes the name into kind-81 cells from the record's fourth cell (a fresh
// zeroed cell after every 48 characters, at most 256 characters) and sets
// the record's cell count to the last name cell + 1.  Returns that count.
int WriteLayoutNameCells(Cgyz* record, const char* name);
// Copies the text of the record's name cells into out (size bytes, always
// terminated); 0 when the record has no name cell.
int ReadLayoutNameCells(const Cgyz* record, char* out, int size = kLayoutNameChars + 1);

// Fills a layout record; a paper width or height of 0 takes both from the
// paper size table (exchanged for direction 1).  Returns the cell count
// (4 to 9; the cells must have room for 9).
int LayoutToRecord(Cgyz* cells, int number, const char* name, int flags, int paperType, int direction,
                   double paperWidth, double paperHeight, const LayoutValues& values);
// The record of a filled entry.
int LayoutToRecord(Cgyz* cells, const LayoutEntry& entry);
// Clears the entry and fills it (the same paper fallback; text factor =
// size factor, grid z 10, the flag words from flag bits 0 and 1; the
// drawing values stay 0).
void FillLayoutEntry(LayoutEntry* entry, int number, const char* name, int flags, int paperType, int direction,
                     double paperWidth, double paperHeight, const LayoutValues& values);
// Fills an entry from a layout record (also the short form, whose name
// follows cell 0); scales below the length tolerance become 1, the
// drawing values are taken over.  1, or 0
// when the record is not a layout record.
int LayoutFromRecord(LayoutEntry* entry, const Cgyz* record);
