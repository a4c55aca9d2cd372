// Searches for linked partners in a given record run (count cells, with or
// without an end marker); they step into every package.  Index or -1.
#pragma once

#include "engine/records/record_cell.h"

// Hatch (13) whose hatch key (byte 18) is the key.
int PrimArrayFindHatch(int key, int count, const Cgyz* array);
// Extended polygon (12) whose hatch number (byte 28) is the key.
int PrimArrayFindExtPolyByHatchNo(int key, int count, const Cgyz* array);
// Package of kind 5 (hatch package) with the key.
int PrimArrayFindHatchPackage(int key, int count, const Cgyz* array);
// Extended polygon with the key (byte 20).
int PrimArrayFindExtPoly(int key, int count, const Cgyz* array);
