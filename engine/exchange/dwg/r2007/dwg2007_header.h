// The header variables of R2007 DWG files (the section AcDb:Header): the
// variables table of R2000 with what R2004 and R2007 add and drop, read
// from and written to the three streams of the section's record (texts in
// the string stream, handles in the handle stream, the next free handle in
// the data stream).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/exchange/dwg/dwg_fields.h"
#include "engine/exchange/kit_values.h"

// One value of a row: numbers in i or r (points in r[0..2]), texts in text,
// handles in handle; a colour's index in i.
struct Dwg2007HeaderValue {
    int64_t i = 0;
    double r[3] = {};
    OdString text;
    uint64_t handle = 0;
    int handle_code = 0;
};

// The rows of R2007 in file order (those of the variables table that
// R2007 holds).  A handle row's code is its role (DwgHeaderHandle); the
// handles the kit does not keep have kDwgHhNull and a name ("$CMATERIAL").
const std::vector<DwgField>& dwg2007HeaderRows();

struct Dwg2007Header {
    std::vector<Dwg2007HeaderValue> values;  // one per row
    // The value of the row of the variable ("$LTSCALE"), or null.
    const Dwg2007HeaderValue* find(const char* name) const;
    Dwg2007HeaderValue* find(const char* name);
    // The value of the handle row of the role, or null.
    const Dwg2007HeaderValue* role(int role) const;
};

// The header of the section's bytes; throws OdError when the frame, the
// check value or the streams do not hold (the data stream must end where
// the strings begin).
Dwg2007Header dwg2007ReadHeader(const std::string& section);

// The defaults of every row (what a drawing made here starts with).
Dwg2007Header dwg2007DefaultHeader();

// The section of the header.
std::string dwg2007WriteHeader(const Dwg2007Header& header);
