#include "plugins/utility/textdraft/text/text_position.h"

#include <cmath>
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/common/text_picks.h"

namespace textdraft {

namespace {

struct TextCorners {
    double x[4] = {}, y[4] = {};
};

TextCorners corners_of(int index)
{
    TextCorners c;
    plugkit::host<&Xproc::xtov_get_text_4point>(plugkit::drawing(), index, &c.x[0], &c.y[0], &c.x[1], &c.y[1],
                                                &c.x[2], &c.y[2], &c.x[3], &c.y[3]);
    return c;
}

// The measuring copy lies behind the scratch copy (which a command may be
// placing meanwhile); the work area behind the list holds 1000 slots and a
// text at most 174.
constexpr int kMeasureOffset = 400;

double box_width(int index)
{
    const TextCorners c = corners_of(index);
    return c.x[3] - c.x[0];
}

}  // namespace

CharPosition text_char_position(int index, double x, double y)
{
    CharPosition r;
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || !plugkit::is_text(z, index)) return r;
    const TextCorners own = corners_of(index);
    double fx = own.x[0], fy = own.y[0];
    plugkit::host<&Xproc::project_point_on_line>(x, y, own.x[0], own.y[0], own.x[3], own.y[3], &fx, &fy);
    const double theta = plugkit::text_angle(z, index) * 1e-6 / 180.0 * plugkit::pi_value();
    const double c = std::cos(theta), s = std::sin(theta);
    r.along = (fx - own.x[0]) * c - (fy - own.y[0]) * s;
    if (r.along < 0) return r;

    const std::string text = utilkit::text_of(index);
    const int place = plugkit::scratch_index() + kMeasureOffset;
    plugkit::put_end_marker(place);
    const int copy = plugkit::host<&Xproc::host_copy_primitive>(z, index, place);
    if (copy < 0) return r;
    plugkit::text_angle(z, copy) = 0;
    const double h = plugkit::text_height(z, copy);
    const double whole = box_width(copy);
    if (whole < r.along) {
        r.offset = kPastEnd;
        r.caret = {own.x[3] - h / 2 * s, own.y[3] - h / 2 * c};
        plugkit::put_end_marker(place);
        return r;
    }
    const int step = utilkit::kind_of(index) == plugkit::kDoubleByteText ? 2 : 1;
    const int length = static_cast<int>(text.size());
    int found = length;
    double width = 0, previous = 0;
    for (int n = step; n <= length; n += step) {
        // A copy of the prefix; a lone lead byte at the end of a damaged
        // text is measured with its own byte only.
        plugkit::host<&Xproc::xtov_moji_change>(z, copy, text.substr(0, n).c_str(), 0);
        const double wn = box_width(copy);
        // A point exactly on the middle of a character stays with the
        // boundary before it.
        if ((wn + previous) / 2 >= r.along) {
            found = n - step;
            width = previous;
            break;
        }
        if (length < n + step) {
            found = n;
            width = wn;
            break;
        }
        previous = wn;
    }
    if (length < step) {
        found = length;
        width = 0;
    }
    r.offset = found;
    r.caret = {own.x[0] + width * c - h / 2 * s, own.y[0] - width * s - h / 2 * c};
    plugkit::put_end_marker(place);
    return r;
}

}  // namespace textdraft
