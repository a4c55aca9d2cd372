#include "plugins/utility/textdraft/drafting/finish_distances.h"

#include <cmath>
#include <cstdlib>

namespace textdraft {

std::vector<double> finish_table_distances(const double* dist, const int* dup, int first, int last)
{
    std::vector<double> d;
    for (int j = first; j <= last; ++j) {
        if (j < 0 || j >= kFinishRows) continue;
        for (int n = 0; n < dup[j] && n < 10000; ++n) d.push_back(dist[j]);
    }
    return d;
}

std::vector<double> finish_typed_distances(const std::string& typed, FinishTakeToken take)
{
    std::vector<char> line(typed.begin(), typed.end());
    line.push_back('\0');
    std::vector<char> token(line.size() + 1, '\0');
    std::vector<double> d;
    // Each take removes one token from the front; an empty line is the end.
    // A take that left the line as it was would never end: at most one
    // token a byte.
    for (size_t guard = 0; line[0] != '\0' && guard < line.size(); ++guard) {
        token[0] = '\0';
        take(line.data(), token.data());
        if (token[0] == '\0' && line[0] == '\0') break;
        const double v = std::strtod(token.data(), nullptr);
        d.push_back(std::isfinite(v) ? v : 0);
    }
    return d;
}

std::vector<double> finish_offsets(const std::vector<double>& distances)
{
    std::vector<double> x;
    double sum = 0;
    for (double d : distances) x.push_back(sum += d);
    return x;
}

}  // namespace textdraft
