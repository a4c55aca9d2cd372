// The distances of SIAGE without a host: the table rows used from the first
// to the last row, each distance repeated, or a typed list split into
// tokens; and the offsets they add up to.
#pragma once

#include <string>
#include <vector>

namespace textdraft {

constexpr int kFinishRows = 12;

// dist(j) dup(j) times for j = first .. last (nothing when last < first;
// rows outside the table are left out).
std::vector<double> finish_table_distances(const double* dist, const int* dup, int first, int last);
// The tokens of a typed list (commas, blanks or tabs between them, taken by
// `take` off the front of the line) read as decimal numbers; a token that
// is no number counts as 0.
using FinishTakeToken = int (*)(char* line, char* token);
std::vector<double> finish_typed_distances(const std::string& typed, FinishTakeToken take);
// The running sums of the distances.
std::vector<double> finish_offsets(const std::vector<double>& distances);

}  // namespace textdraft
