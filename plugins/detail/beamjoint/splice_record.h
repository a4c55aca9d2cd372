// The values of one bolted H-beam splice as the splice command keeps them,
// and the line of a splice list file that holds them: the name and the
// note in double quotes, then the 26 numbers, each followed by a comma.
#pragma once

#include <cstdint>
#include <string>

namespace beamjoint {

struct SpliceRecord {
    std::string name;  // empty: an empty slot
    std::string note;  // read, kept and written back
    int32_t locked = 0;
    double depth = 0, width = 0, web_thickness = 0, flange_thickness = 0, fillet = 0;
    int32_t bolt_diameter = 0;
    int32_t web_bolts_per_column = 0, web_columns = 0, flange_bolts = 0, flange_row_kind = 0;
    double gauge_g1 = 0, gauge_g2 = 0;
    int32_t web_plate_on = 0;
    double web_plate_thickness = 0;
    int32_t outer_plate_on = 0;
    double outer_plate_thickness = 0;
    int32_t inner_plate_on = 0;
    double inner_plate_thickness = 0;
    double web_end_distance = 0, web_edge_distance = 0, flange_end_distance = 0, spare_distance = 0;
    double web_pitch_across = 0, web_pitch_along = 0, flange_pitch = 0;
};

// The host's number form and token taker (host_format_number,
// host_take_token), handed in so the lines are written and read exactly as
// the host writes and splits them.
struct SpliceTextKit {
    char* (*format_number)(double value, int width) = nullptr;
    int (*take_token)(char* line, char* token) = nullptr;
};

// The longest name or note the command keeps (bytes).
constexpr size_t kSpliceNameLimit = 64;

// The record's line (without a line end).
std::string splice_record_line(const SpliceRecord& r, const SpliceTextKit& kit);
// A line read back: missing fields read 0 or empty; numbers are brought
// into the ranges the panel allows (a lock other than 1 reads 0).
SpliceRecord parse_splice_line(const std::string& line, const SpliceTextKit& kit);
// The first field of a line (its name), as the reader takes it.
std::string splice_line_name(const std::string& line, const SpliceTextKit& kit);
// True when a name or note may be stored: no double quote, no control
// byte, not longer than the limit.
bool splice_name_storable(const std::string& text);

}  // namespace beamjoint
