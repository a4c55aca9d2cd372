// Records of R2007 DWG files in three streams: the data stream, then the
// string stream (every text of the record, in UTF-16), then the handle
// stream.  The last bit before the handle stream says whether strings are
// there; when they are, the 16 bits before it (and 16 more when their top
// bit is set) give the string stream's size in bits, and the strings end
// where those size fields begin:
//
//   [data][strings: s bits][high RS (when s > 0x7FFF)][RS s][flag][handles]
//                                                              ^ bit size
//
// The sections AcDb:Header and AcDb:Classes hold one such record between
// their sentinels, its bit size counted from the bit-size field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/exchange/dwg/dwg_bits.h"
#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/kit_values.h"

// Where the streams of a record lie (bits from the start of its bytes).
struct Dwg2007StreamSpots {
    size_t data_begin = 0;
    size_t data_end = 0;       // where the strings begin (or the flag, without strings)
    size_t strings_end = 0;    // where the size fields begin
    size_t handles_begin = 0;  // the record's bit size
    bool has_strings = false;
};

// The streams of a record whose data starts at bit data_begin and whose
// handle stream at bit handles_begin; refuses (part named) a string stream
// whose size passes the start of the data or the end of the bytes.
Dwg2007StreamSpots dwg2007LocateStreams(const uint8_t* data, size_t size, size_t data_begin, size_t handles_begin,
                                        const char* part);

// A text of the string stream: a BS count of 16-bit units, then the units
// (little-endian); one trailing NUL is dropped.
OdString dwg2007ReadText(DwgBitReader& strings);
// Writes the text without a trailing NUL, as AutoCAD writes them.
void dwg2007WriteText(DwgBitWriter& strings, const OdString& text);

// The three readers of a record.
struct Dwg2007RecordReader {
    Dwg2007RecordReader(const uint8_t* data, size_t size, size_t data_begin, size_t handles_begin, const char* part);
    DwgBitReader data;
    DwgBitReader strings;
    DwgBitReader handles;
    Dwg2007StreamSpots spots;
};

// The three streams written and joined: the bytes and the bit size (where
// the handle stream begins, counted from the first data bit).
struct Dwg2007RecordWriter {
    DwgBitWriter data;
    DwgBitWriter strings;
    DwgBitWriter handles;
    // The record: data, strings, size fields and flag, then the handles;
    // *bitsize the bit where the handles begin.
    std::string join(size_t* bitsize) const;
    // Appends the joined record to out, which must end on a byte (used by
    // the sections that write their bit size before the data).
    void joinInto(DwgBitWriter& out, size_t* bitsize) const;
};

// A section of R2007 framed by sentinels (AcDb:Header, AcDb:Classes): SN,
// RL size, RL bit size, the record, RS check value over the size fields
// and the record, SN.  Reads the record of the section's bytes; throws
// OdError when the frame, the check value or the streams do not hold.
struct Dwg2007FramedSection {
    std::string bytes;  // from the bit-size field to the end of the record
    size_t bitsize = 0;
};
Dwg2007FramedSection dwg2007ReadFramed(const std::string& section, DwgSentinel open, DwgSentinel close,
                                       const char* part);
// The section of the record.
std::string dwg2007WriteFramed(const Dwg2007RecordWriter& record, DwgSentinel open, DwgSentinel close);
