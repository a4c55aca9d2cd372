/*
 * Passes on the host's input point, and gives the unit factor and the rounding a fallback of their
 * own.
 */
#include "plugins/sheets/durira/durira_inputs.h"

#include <cmath>

#include "plugins/common/state_fields.h"

namespace durira {

Vec clicked_point() { return {plugkit::input_point().x, plugkit::input_point().y}; }

double drawing_unit()
{
    const double f = plugkit::unit_factor();
    return f > 0 && std::isfinite(f) ? f : 1;
}

int32_t stored_round(double v)
{
    if (plugkit::served<&Xproc::host_round_to_int>()) return plugkit::table()->host_round_to_int(v);
    // Negatives are mirrored: floor(-2.5 + 0.5) would give -2, while -floor(2.5 + 0.5) gives -3.
    const double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
    return r > 2147483647.0 ? 2147483647 : r < -2147483648.0 ? INT32_MIN : static_cast<int32_t>(r);
}

}  // namespace durira
