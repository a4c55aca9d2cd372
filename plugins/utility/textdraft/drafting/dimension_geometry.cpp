/*
 * Turns local dimension coordinates into drawing coordinates, and gathers distinct intermediate
 * positions that come out together with both ends in ascending order.
 */
#include "plugins/utility/textdraft/drafting/dimension_geometry.h"

#include <cmath>
#include <utility>

namespace textdraft {

DimPoint c155_local_to_world(const DimFrame& f, double a, double b)
{
    const double c = std::cos(f.theta), s = std::sin(f.theta);
    return {f.start.x + a * c + f.side * b * s, f.start.y - a * s + f.side * b * c};
}

bool DimPositions::add(double k)
{
    // The negated comparisons also refuse a NaN, which would slip past a plain k <= 0 || k >=
    // length_ test.
    if (!(k > 0) || !(k < length_)) return false;
    for (double p : list_)
        if (p == k) return false;
    // Room for L at the end.
    if (static_cast<int>(list_.size()) + 1 >= kMostPositions) return false;
    list_.push_back(k);
    return true;
}

std::vector<double> DimPositions::finished() const
{
    std::vector<double> v = list_;
    v.push_back(length_);
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            if (v[j] < v[i]) std::swap(v[i], v[j]);
    return v;
}

}  // namespace textdraft
