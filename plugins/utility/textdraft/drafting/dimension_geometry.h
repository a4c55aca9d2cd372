// The geometry of a dimension of UTL_C155 without a host: the local frame
// of a dimension (along the measured line and across it, to the chosen
// side), the lengths in drawing units and the list of measured positions.
#pragma once

#include <vector>

namespace textdraft {

struct DimPoint {
    double x = 0, y = 0;
};

// The local frame of a dimension from S: theta is the angle of the vector
// (Ex - Sx, -(Ey - Sy)) in radians, side +1 or -1.  The local point (a, b)
// lies a along the measurement and b across it, on the chosen side.
struct DimFrame {
    DimPoint start;
    double theta = 0;
    int side = 1;
};
DimPoint c155_local_to_world(const DimFrame& f, double a, double b);

// The lengths of one dimension in drawing units.
struct DimLevels {
    double ext = 0, inner = 0, gap = 0, radius = 0;
    double level_d() const { return gap + ext; }
    double level_c() const { return gap + ext - inner; }
};

// The positions along the measurement: 0 first, then each accepted
// intermediate position; at most kMostPositions entries with 0 and L.
constexpr int kMostPositions = 100;
class DimPositions {
public:
    explicit DimPositions(double length) : length_(length), list_{0.0} {}
    // False (and the list unchanged) for a position at or beyond L, at 0,
    // equal to one already given, or when the list would leave no room for L.
    bool add(double k);
    // The list with L appended, sorted ascending (an exchange sort).
    std::vector<double> finished() const;
    int intermediate_count() const { return static_cast<int>(list_.size()) - 1; }

private:
    double length_;
    std::vector<double> list_;
};

}  // namespace textdraft
