#include "plugins/utility/textdraft/drafting/cylinder_lines.h"

#include <cmath>

namespace textdraft {

std::vector<double> cylinder_fractions(int kind, int n, double pi)
{
    std::vector<double> t;
    for (int i = 1; i < n; ++i)
        t.push_back(kind == kHalfCylinder ? 1 - std::cos(i * pi / (2.0 * n)) : (1 - std::cos(i * pi / n)) / 2);
    return t;
}

std::vector<double> cylinder_arc_radii(int n, double pi)
{
    std::vector<double> r;
    for (int i = 1; i < n; ++i) r.push_back(std::cos(i * pi / (2.0 * n)));
    return r;
}

}  // namespace textdraft
