// Reference-path and layer-mask cells of symbol, overlay and image records.
//
// The path cells (first cell kind 74, further cells 254) hold three texts
// back to back in their 48-byte data areas: the file name, the absolute
// folder and the relative folder, each ended by a zero byte.  The layer-mask
// cell (kind 73) holds one bit per layer of the referenced drawing (bit set:
// not shown), layers 0..383.
//
// Output buffers hold kPathBufferBytes bytes; longer stored texts are cut on
// a character boundary.
#pragma once

#include "engine/records/record_cell.h"

constexpr int kPathBufferBytes = 260;

// 1 and the three texts when the record has path cells; 0 and three empty
// texts otherwise.
int ReadPathRecord(const Cgyz* record, char* name, char* folder, char* relativeFolder);
// The same reading no more than the first `cells` cells of the record (a
// record handed in whose count runs past what its holder has).
int ReadPathRecordCells(const Cgyz* record, int cells, char* name, char* folder, char* relativeFolder);
// Writes the path cells from cells on; returns the number written
// (1 + (name + folder + relative folder + 2) / 48).
int WritePathRecord(Cgyz* cells, const char* name, const char* folder, const char* relativeFolder);
// Number of cells WritePathRecord writes for these texts.
int PathCellCount(const char* name, const char* folder, const char* relativeFolder);
// 1 with absolutePath = folder + name and relativePath = relative folder +
// name (each empty when its folder is), 0 with both empty without path cells.
int GetReferencePaths(const Cgyz* record, char* absolutePath, char* relativePath);
// Splits the two paths into name and folders and writes the path cells;
// returns their number.
int SetReferencePaths(Cgyz* cells, const char* absolutePath, const char* relativePath);
// Number of cells SetReferencePaths writes for these paths.
int ReferencePathCellCount(const char* absolutePath, const char* relativePath);

// Layer bits: 1 when bit n of the mask is clear.
int IsBitClear(const uint8_t* mask, int n);
// Mode 0 sets bit n, a positive mode clears it, a negative mode inverts it;
// returns 1 when the bit is clear afterwards.
int SetMaskBit(uint8_t* mask, int n, int mode);
// 0 when the record has a layer-mask cell whose bit for the layer is set.
int RecordMaskAllowsLayer(const Cgyz* record, int layer);
