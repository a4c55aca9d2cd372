// Codes of the table entries a reader meets, given as the SXF library
// gives them on writing (layers 1, 2, ...; pre-defined colours and line
// types by their names; user colours from 17, user line types from 17;
// widths by their pre-defined value, else from 11; fonts 1, 2, ...), and
// the checks a feature read from a file must pass before it is handed out.
#pragma once

#include "engine/formats/sxf_file/sxf_records.h"

class SxfReadCodes {
public:
    explicit SxfReadCodes(double lengthTolerance) : tol_(lengthTolerance) {}
    // The entry's code, or a negative result when the table is full, the
    // name is not pre-defined or the value is out of range.
    int Assign(const SxfTableEntry& e);

private:
    double tol_;
    int layers_ = 0, userColours_ = 0, userLineTypes_ = 0, otherWidths_ = 0, fonts_ = 0;
    double widths_[17] = {};
};

// 0, or the negative result of the first rule the feature breaks (counts
// that disagree with their lists, lists of impossible length).
int SxfCheckReadFeature(SxfFeature& f);
