/*
 * Runs a loop of panel and drawing: the panel sets the mode and angle, then one of two click loops
 * writes lines until the right button returns to the panel. Both loops hand a point and a unit
 * direction to infinite_write, which clips the line before adding it. A preview line sits behind
 * the drawing's end only while a click is awaited.
 */
#include "plugins/aids/SPANRULE/infinite_lines.h"

#include <cmath>
#include <iterator>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"

namespace spanrule {

namespace {

using plugkit::drawing;
using plugkit::host;
using plugkit::Point;

constexpr int kInfiniteLevelKey = 201;
constexpr int kInfinitePlumbKey = 202;
constexpr double kInfinitePreviewReach = 2147483647.0;
// Longer than the diagonal of the clipping square (about 6.07e9), so from a point inside it the
// segment crosses the border both ways.
constexpr double kInfiniteReach = 8589934588.0;
constexpr double kInfiniteSquare = 2147482647.0;

// The minus makes positive angles rise on a screen whose y grows downwards: 90 gives (0, -1), 0
// gives (1, 0).
Point infinite_dir(double degrees)
{
    const double r = -degrees * plugkit::pi_value() / 180.0;
    return {std::cos(r), std::sin(r)};
}

// The line through p along the unit vector d, clipped to the coordinate
// square, written in the active attributes.
void infinite_write(Point p, Point d)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const int pieces = host<&Xproc::xfc_line_clip_by_rect>(
        -kInfiniteSquare, -kInfiniteSquare, kInfiniteSquare, kInfiniteSquare, p.x - kInfiniteReach * d.x,
        p.y - kInfiniteReach * d.y, p.x + kInfiniteReach * d.x, p.y + kInfiniteReach * d.y, &x1, &y1, &x2, &y2);
    // A line that misses the square leaves no piece, and nothing is written.
    if (pieces <= 0) return;
    host<&Xproc::host_add_line>(static_cast<ZumenRecord*>(nullptr), plugkit::xv()->view_dc, -1, x1, y1, x2, y2, -1, -1,
                                -1, -1);
}

// By angle: the preview line follows the cursor; each click writes it.
void infinite_by_angle(double degrees)
{
    ZumenRecord* z = drawing();
    const Point d = infinite_dir(degrees);
    for (;;) {
        // Fetched anew each round, because a written line moves the end of the drawing.
        const int scratch = plugkit::scratch_index();
        // The preview passes through the origin and the drag base is (0, 0), so the drag offset is
        // the cursor position itself and the line runs through the cursor.
        host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), scratch, -kInfinitePreviewReach * d.x,
                                    -kInfinitePreviewReach * d.y, kInfinitePreviewReach * d.x,
                                    kInfinitePreviewReach * d.y, 0, -1, -1, -1);
        plugkit::put_end_marker(scratch + 1);
        plugkit::set_drag_base_point({0, 0});
        plugkit::set_drag_transform(0, 0, 1, 1, 0);
        plugkit::drag_first_primitive() = scratch;
        const bool left = plugkit::ask_point("\x96\xB3\x8C\xC0\x90\xFC" /* 無限線 */, 1, plugkit::kRubberDragBlock);
        // Puts the end back in front of the preview, on either button and before infinite_write;
        // otherwise the preview would stay in the drawing as a line.
        plugkit::put_end_marker(scratch);
        if (!left) return;
        infinite_write(plugkit::input_point(), d);
    }
}

// Through two points: the line through their middle in their direction.
void infinite_by_two_points()
{
    for (;;) {
        if (!plugkit::ask_point("\x82P\x93_\x96\xDA" /* １点目 */, 1, plugkit::kNoRubber)) return;
        const Point a = plugkit::input_point();
        plugkit::base_point_from_click();
        // The right button here drops the first point and asks for it again; at the first point it
        // leaves the loop.
        if (!plugkit::ask_point("\x82Q\x93_\x96\xDA" /* ２点目 */, 1, 1)) continue;
        const Point b = plugkit::input_point();
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (!(length > 0)) continue;  // two equal points: nothing
        // Dividing by the length gives the unit vector infinite_write needs: (100, 100) and (200,
        // 100) give the middle (150, 100) and direction (1, 0).
        infinite_write({(a.x + b.x) / 2, (a.y + b.y) / 2}, {(b.x - a.x) / length, (b.y - a.y) / length});
    }
}

// The panel; true when it was left with a left click outside.
bool infinite_panel(int32_t& mode, double& angle)
{
    plugkit::panel_open(3, 30);
    plugkit::add_control(0, 0, 29, plugkit::kStepper, 1,
                         "\x96\xB3\x8C\xC0\x90\xFC\x82\xCC\x8D\xEC\x90\xAC" /* 無限線の作成 */, 0, 0, 0, 0, nullptr,
                         nullptr, 0);
    // This row and the one for two points share mode, with values 0 and 1, so choosing one
    // releases the other.
    plugkit::add_options(1, 0, 5, &mode, 0, 100, {"\x8Ap\x93x" /* 角度 */});
    plugkit::add_real_row(1, "", 0, nullptr, 0, 0, &angle, nullptr, -plugkit::kLargest, plugkit::kLargest, 1, 0,
                          plugkit::kPlainNumber, 6, 19, 0, false);
    plugkit::add_control(1, 20, 24, plugkit::kPushButton, 1, "\x90\x85\x95\xBD" /* 水平 */, -1, 0, 0, 0, nullptr,
                         nullptr, kInfiniteLevelKey);
    plugkit::add_control(1, 25, 29, plugkit::kPushButton, 1, "\x90\x82\x92\xBC" /* 垂直 */, -1, 0, 0, 0, nullptr,
                         nullptr, kInfinitePlumbKey);
    plugkit::add_options(2, 0, 11, &mode, 1, 100, {"\x82Q\x93_\x8Ew\x92\xE8" /* ２点指定 */});
    plugkit::panel_show();
    while (plugkit::panel_input(
        "\x83T\x83\x93\x83v\x83\x8B\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xC5\x82\xB7\x81" "B" /* サンプルプログラムです。 */)) {
        const int key = plugkit::panel_key();
        // Other controls update their bound values themselves; just the two buttons need work
        // here, setting the angle to 0 or 90 and redrawing its field.
        if (key != kInfiniteLevelKey && key != kInfinitePlumbKey) continue;
        angle = key == kInfiniteLevelKey ? 0 : 90;
        plugkit::refresh_bound(&angle);
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

}  // namespace

void infinite_lines()
{
    if (drawing() == nullptr || plugkit::icon_editor_active()) return;
    plugkit::undo_checkpoint();
    int32_t mode = 0;
    double angle = 0;
    // The entries point at the locals, so the same array serves for loading and, after the loop,
    // for saving what the panel changed.
    const plugkit::Setting settings[] = {{"m_mode", nullptr, &mode, 0}, {"m_angle", &angle, nullptr, 0}};
    plugkit::load_settings(settings, static_cast<int>(std::size(settings)), -1);
    // A stored mode other than 1 falls back to 0, and a non-finite angle to 0, since it would
    // spoil the direction.
    if (mode != 1) mode = 0;
    if (!std::isfinite(angle)) angle = 0;
    while (infinite_panel(mode, angle)) {
        if (mode == 0) infinite_by_angle(angle);
        else infinite_by_two_points();
    }
    plugkit::save_settings(settings, static_cast<int>(std::size(settings)), -1);
}

}  // namespace spanrule
