// LETTROWT2: several selected texts joined into one, ordered along the
// direction of the first of them.
#pragma once

#include <vector>

namespace lettrow2 {

// The joined text holds at most this many bytes; what does not fit stays.
constexpr int kJoinedBytes = 1000;

// A text's signed distance along the base direction and its index.
struct RowEntry {
    double distance;
    int index;
};
// The entries sorted ascending by distance by pairwise exchange.
void sort_row(std::vector<RowEntry>& row);

void join_into_one_text();

}  // namespace lettrow2
