// The objects of R2007 DWG files: the object map of AcDb:Handles (handle
// and offset pairs in pages with their check values) and the records of
// AcDb:AcDbObjects, each framed as in R2000 (MS size, type, RL bit size,
// the record, CRC) and split into its three streams by its bit sizes.
// This is the seam the object reader of the R13-R2000 family takes R2007
// records through: its field walk reads the data stream, texts from the
// string stream and handles from the handle stream.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/exchange/dwg/r2007/dwg2007_streams.h"

// The (handle, offset) pairs of the object map section; throws OdError
// when a page's check value or size does not hold.
std::vector<std::pair<uint64_t, uint64_t>> dwg2007ReadObjectMap(const std::string& section);
// The object map section of the pairs (sorted by handle).
std::string dwg2007WriteObjectMap(const std::vector<std::pair<uint64_t, uint64_t>>& pairs);

// One record of the objects section.
struct Dwg2007ObjectRecord {
    int type = 0;
    std::string bytes;   // from the type field to the end of the handle stream
    size_t bitsize = 0;  // where the handle stream begins (from the type field)
    size_t data_begin = 0;  // the first bit after the bit size
    // The three streams, positioned after the type and bit size.
    Dwg2007RecordReader streams() const;
};

// The record at the offset of the objects section; throws OdError when its
// size passes the section, its check value does not match or its streams
// do not lie inside it.
Dwg2007ObjectRecord dwg2007ReadObjectRecord(const std::string& objects, uint64_t offset);

// A record of the type from its three streams (the data stream after the
// type and bit size): the MS size, the record and its check value.
std::string dwg2007WriteObjectRecord(int type, const Dwg2007RecordWriter& record);
