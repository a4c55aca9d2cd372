#include "plugins/standard/drawcmds/box_patterns.h"

#include <algorithm>
#include <cmath>

#include "plugins/standard/common/host_steps.h"

namespace drawcmds {

const char* const kSwitchKeys[kSwitchCount] = {
    "top_sw",
    "bottom_sw",
    "left_sw",
    "right_sw",
    "double_sw",
    "top_left_bottom_right_sw",
    "top_right_bottom_left_sw",
    "out_circle_sw",
    "in_circle_sw",
    "left_center_top_right_sw",
    "left_center_bottom_right_sw",
    "right_center_left_top_sw",
    "right_center_left_bottom_sw",
    "top_center_left_bottom_sw",
    "top_center_right_bottom_sw",
    "bottom_center_left_top_sw",
    "bottom_center_right_top_sw",
};

int switch_of_element(int element)
{
    static const int kSwitch[kElementCount + 1] = {-1, 0, 1, 2, 3, 7, 8, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16};
    return element >= 1 && element <= kElementCount ? kSwitch[element] : -1;
}

namespace {

struct Box {
    double x1, y1, x2, y2;
};

struct BoxPatternsAttributes {
    int layer, group, colour, style;
};

class BlockWriter {
public:
    BlockWriter(ZumenRecord* z, int k, PatternStyle style) : z_(z), previous_(k), style_(style) {}

    // Writes element `element` (a line from a to b, or with `circle` a circle
    // of centre a and radius r) when its switch is on, or in edit style.
    void line(int element, bool on, double ax, double ay, double bx, double by, bool inner = false)
    {
        BoxPatternsAttributes a{};
        if (!attributes(element, on, inner, a)) return;
        keep(stdcmd::host<&Xproc::host_add_line>(z_, static_cast<HostDC>(nullptr), -previous_, ax, ay, bx, by,
                                                 a.layer, a.group, a.colour, a.style));
    }
    void circle(int element, bool on, double cx, double cy, double r)
    {
        BoxPatternsAttributes a{};
        if (!attributes(element, on, false, a)) return;
        keep(stdcmd::host<&Xproc::host_add_arc>(z_, static_cast<HostDC>(nullptr), -previous_, cx, cy, r, 0.0, 360.0,
                                                a.layer, a.group, a.colour, a.style));
    }

private:
    bool attributes(int element, bool on, bool inner, BoxPatternsAttributes& a) const
    {
        switch (style_) {
        case PatternStyle::Output:
            if (!on) return false;
            a = {-1, -1, -1, -1};  // the drawing's active attributes
            break;
        case PatternStyle::Preview:
            if (!on) return false;
            a = {0, 1, 7, 1};
            break;
        case PatternStyle::Edit:
            a = {0, element, on ? kEditOnColour : kEditOffColour, 1};
            break;
        }
        // The inner box keeps the drawing's active group (group 0 is out of
        // range and leaves it).
        if (inner) a.group = 0;
        return true;
    }
    void keep(int written)
    {
        if (written >= 0) previous_ = written;
    }

    ZumenRecord* z_;
    int previous_;
    PatternStyle style_;
};

}  // namespace

void write_pattern(ZumenRecord* z, const BoxPattern& p, int k, PatternStyle style)
{
    ZumenRecord* target = z != nullptr ? z : stdcmd::drawing();
    if (target == nullptr || k < 0 || k > target->mat) return;
    target->slot_array[0][k] = 0xFFFF;
    // An element goes to the first free slot from the one before; from slot
    // 1 the host searches from slot 0, so a free slot 0 in front of a block
    // at 1 is marked as taken while the block is written.
    const bool mark_slot_0 = k == 1 && static_cast<int16_t>(target->slot_array[0][0] & 0xFFFF) == 0;
    if (mark_slot_0) target->slot_array[0][0] = 0xFFFE;
    BlockWriter w(z, k, style);
    auto on = [&](int element) { return p.on(switch_of_element(element)); };

    const Box outer{p.x1, p.y1, p.x2, p.y2};
    w.line(1, on(1), outer.x1, outer.y1, outer.x2, outer.y1);
    w.line(2, on(2), outer.x1, outer.y2, outer.x2, outer.y2);
    w.line(3, on(3), outer.x1, outer.y1, outer.x1, outer.y2);
    w.line(4, on(4), outer.x2, outer.y1, outer.x2, outer.y2);
    const double cx = (outer.x1 + outer.x2) / 2, cy = (outer.y1 + outer.y2) / 2;
    const double width = outer.x2 - outer.x1, height = outer.y2 - outer.y1;
    w.circle(5, on(5), cx, cy, std::sqrt(width * width + height * height) / 2);
    w.circle(6, on(6), cx, cy, std::min(width, height) / 2);

    Box b = outer;
    if (p.on(kInnerBoxSwitch)) {
        const double m = p.margin;
        b = {outer.x1 + m, outer.y1 + m, outer.x2 - m, outer.y2 - m};
        // Elements 1 to 4 again on the inner box, as they are switched.
        w.line(1, on(1), b.x1, b.y1, b.x2, b.y1, true);
        w.line(2, on(2), b.x1, b.y2, b.x2, b.y2, true);
        w.line(3, on(3), b.x1, b.y1, b.x1, b.y2, true);
        w.line(4, on(4), b.x2, b.y1, b.x2, b.y2, true);
    }
    const double mx = (b.x1 + b.x2) / 2, my = (b.y1 + b.y2) / 2;
    w.line(7, on(7), b.x1, b.y1, b.x2, b.y2);    // TL-BR
    w.line(8, on(8), b.x1, b.y2, b.x2, b.y1);    // BL-TR
    w.line(9, on(9), b.x1, my, b.x2, b.y1);      // L-TR
    w.line(10, on(10), b.x1, my, b.x2, b.y2);    // L-BR
    w.line(11, on(11), b.x1, b.y1, b.x2, my);    // TL-R
    w.line(12, on(12), b.x1, b.y2, b.x2, my);    // BL-R
    w.line(13, on(13), mx, b.y1, b.x1, b.y2);    // T-BL
    w.line(14, on(14), mx, b.y1, b.x2, b.y2);    // T-BR
    w.line(15, on(15), mx, b.y2, b.x1, b.y1);    // B-TL
    w.line(16, on(16), mx, b.y2, b.x2, b.y1);    // B-TR
    if (mark_slot_0) target->slot_array[0][0] = 0;
}

}  // namespace drawcmds
