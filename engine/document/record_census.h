// What a record array holds, counted cell by cell: the passes after a
// drawing is read (the packages relinked, the references re-based, the
// embedded objects purged) ask it whether they have anything to do, so that
// a pass over records the drawing does not hold costs one shared count and
// no walk of its own.
//
// Every cell is counted by its type byte, whatever record it belongs to (a
// member, a continuation, a cell past a damaged count): no walk over the
// same cells, whatever its steps, meets a record of a type the census
// counted none of.
#pragma once

#include <array>
#include <cstdint>

#include "engine/records/record_cell.h"

struct RecordCensus {
    std::array<int, 256> types{};         // cells by type byte
    std::array<int, 256> packageKinds{};  // cells of type package by their kind byte
    int curvePolylines = 0;               // polylines of a curve kind or made to show one

    bool Holds(uint8_t type) const { return types[type] > 0; }
    bool HoldsPackageKind(uint8_t kind) const { return packageKinds[kind] > 0; }
};

// The census of cells [0, used) (none when cells is null).
RecordCensus TakeRecordCensus(const Cgyz* cells, int used);
// Cells [from, to) added to a census.
void AddCellsToCensus(RecordCensus& census, const Cgyz* cells, int from, int to);
