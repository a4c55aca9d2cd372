/*
 * Draws and erases the pointer's figures with exclusive or, one call for each. track_pointer opens
 * the double buffer, keeps the message line out of the clip and lets draw_figures work out the
 * preview point and draw the label, the cursor and the rubber band. The preview point, the angle
 * and the label flag stay in g_memory from the drawing call to the erasing one, because only
 * identical figures cancel out. Whatever the figures depend on must therefore stay unchanged
 * between the two calls.
 */
#include "main/shell/tracker/pointer_tracker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "main/base/basic_utils.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/pointing/snap_by_mode.h"
#include "main/shell/pointing/step_angle.h"
#include "main/shell/prompts/small_host_services.h"
#include "main/shell/surface/double_buffer.h"
#include "main/shell/surface/message_line.h"
#include "main/shell/tracker/tracker_figures.h"
#include "main/shell/view/screen_coordinates.h"

namespace {

// Indices into Xval's setbl, whose entries are floating-point even where they serve as switches.
constexpr int kPointerTrackerSetblShiftSnap = 15;
constexpr int kPointerTrackerSetblStepAngle = 90;
constexpr int kSetblStepDisp = 93;
constexpr int kPointerTrackerSetblStepSwitch = 94;

// What the tracker keeps between its calls.
struct TrackerMemory {
    double preview_x = 0, preview_y = 0;  // world
    double angle = 0;                     // degrees
    // 1 while a label is on the screen and still has to be taken off.
    int label_shown = 0;
};
TrackerMemory g_memory;

int label_switch(const Xval* x) { return pw::trunc_clamped(x->setbl[kSetblStepDisp]); }

// Bit 1 is Shift and bit 2 is Ctrl. The callback table's entry goes first, so whoever fills it
// decides what counts as held; the direct call serves when there is none.
int modifier_keys()
{
    Xproc* t = host_xproc();
    return t != nullptr && t->get_modifier_keys != nullptr ? t->get_modifier_keys() : get_modifier_keys();
}

// On paper the figures are drawn as on the screen, one pixel wide; the two
// display fields are put back however the drawing ends.
class PaperOverride {
public:
    // When `on` is false z_ stays null, and then neither the constructor nor the destructor
    // touches the drawing.
    PaperOverride(ZumenRecord* z, bool on) : z_(on ? z : nullptr)
    {
        if (z_ == nullptr) return;
        real_draw_ = z_->real_draw;
        pen_width_ = z_->disp_pen_width;
        z_->real_draw = 1;
        z_->disp_pen_width = -1;
    }
    ~PaperOverride()
    {
        if (z_ == nullptr) return;
        z_->real_draw = real_draw_;
        z_->disp_pen_width = pen_width_;
    }
    PaperOverride(const PaperOverride&) = delete;
    PaperOverride& operator=(const PaperOverride&) = delete;

private:
    ZumenRecord* z_;
    int32_t real_draw_ = 0, pen_width_ = 0;
};

// A style out of range becomes 1, not the nearest valid one: 6 gives 1, not 5.
int line_style_in_range(int style) { return style >= 1 && style <= 5 ? style : 1; }

// The figures keep off the message line's strip: laid over its text with
// exclusive or they would garble the prompt, and a prompt changed while
// they are on the screen would be garbled for good by the erasing pass.
// The strip is cut out of the view's clip for the length of one call; a
// clip already selected is narrowed and put back afterwards.
class MessageLineSpared {
public:
    explicit MessageLineSpared(const Xval* x)
        : dc_(x->view_bitmap != nullptr ? x->view_bitmap->dc : nullptr)
    {
        const int strip = message_line_height();
        if (dc_ == nullptr || strip <= 0) {
            // A null dc_ also tells the destructor that there is nothing to put back.
            dc_ = nullptr;
            return;
        }
        had_clip_ = dc_->has_clip();
        dc_->clip_box(left_, top_, right_, bottom_);
        // With a strip of 20, a clip starting at 0 now starts at 20, while one starting at 100
        // keeps its top.
        const platform::Region spared(left_, std::max(top_, strip), right_, bottom_);
        dc_->select_clip_region(&spared);
    }
    ~MessageLineSpared()
    {
        if (dc_ == nullptr) return;
        const platform::Region kept(left_, top_, right_, bottom_);
        // Where no clip was selected, null takes the narrowed one off again.
        dc_->select_clip_region(had_clip_ ? &kept : nullptr);
    }
    MessageLineSpared(const MessageLineSpared&) = delete;
    MessageLineSpared& operator=(const MessageLineSpared&) = delete;

private:
    platform::DeviceContext* dc_;
    bool had_clip_ = false;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

}  // namespace

std::string angle_label_text(double angle)
{
    // The angle is negated, brought into 0 up to 360 and then mirrored into the first quarter. For
    // example 330 becomes -330, then 30; 135 becomes -135, then 225, and is shown as 45.
    double a = -angle;
    if (!std::isfinite(a)) a = 0;
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    // Adding 360 to a tiny negative value can round to exactly 360.
    if (a >= 360.0) a -= 360.0;
    // An angle of 0 is negated to -0, which would print with a minus sign.
    if (a == 0) a = 0.0;  // not -0
    double shown;
    if (a <= 90)
        shown = a;
    else if (a <= 180)
        shown = 180 - a;
    else if (a <= 270)
        shown = a - 180;
    else
        shown = 360 - a;
    char text[64];
    std::snprintf(text, sizeof text, "%f", shown);
    std::string s = text;
    // "7.500000" becomes "7.5" and "30.000000" becomes "30". Zeros are dropped only when there is
    // a point, or a whole number would lose its own.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

int draw_angle_label(int label_switch, double angle, double x, double y)
{
    if (label_switch == 0) return 0;
    const Xval* xv = host_xval();
    if (xv == nullptr || xv->view_bitmap == nullptr || xv->view_bitmap->dc == nullptr) return 0;
    const std::string text = angle_label_text(angle);
    const int w = static_cast<int>(text.size() + 1) * xv->txm_char_width[1];
    const int h = xv->txm_hdist[1];
    if (w <= 0 || h <= 0) return 0;
    // White text on a black ground: under exclusive or, black leaves the view alone and white
    // inverts it, so the same blit again restores the pixels.
    OffscreenBitmap* scratch = offscreen_create(nullptr, w, h, 0x000000, OFFSCREEN_SAME_SIZE);
    if (scratch == nullptr) return 0;
    host_draw_text_on_dc(scratch->dc, text.c_str(), "%s", 0, 0, 0xFFFFFF, xv->txm_char_width[1],
                         xv->txm_font_height[1], 0, 0, 0, xv->txm_font[1], platform::ROP2_COPYPEN,
                         xv->txm_bold[1], 0, 0, 0, 0, 128, 0, 0, 0, 0);
    // The label sits up and to the right of the point. With h 16 and the point at 300,100 it
    // starts at 308,76 and ends at 92, eight pixels above the point.
    const int left = pw::trunc_clamped(x) + h / 2;
    const int top = pw::trunc_clamped(y) - h - h / 2;
    xv->view_bitmap->dc->bit_blt(left, top, w, h, scratch->dc, 0, 0, platform::BLT_SRCINVERT);
    view_flush_rect(left, top, left + w, top + h);
    offscreen_free(scratch);
    return 0;
}

namespace {

// The label, the cursor and the rubber band of one call.
void draw_figures(Xval* x, ZumenRecord* z)
{
    // The corrected styles are written back, so they remain in Xval after the call.
    x->cursor_kind = line_style_in_range(x->cursor_kind);
    x->rubber_style = line_style_in_range(x->rubber_style);
    int keys = 0;
    if (x->track_kind != 7) {
        // The old label goes first, while the angle and the preview point it was drawn with are
        // still in g_memory; computing the new point earlier would leave it on the screen.
        if (g_memory.label_shown == 1) {
            draw_angle_label(label_switch(x), g_memory.angle, world_to_screen_x(g_memory.preview_x),
                             world_to_screen_y(g_memory.preview_y));
            g_memory.label_shown = 0;
        }
        keys = modifier_keys();
        // Only the drawing call reads the pointer. The erasing call keeps the remembered point,
        // even if the pointer has moved since.
        if (x->modifier_refresh == 1) {
            g_memory.preview_x = screen_to_world_x(x->cursor_x);
            g_memory.preview_y = screen_to_world_y(x->cursor_y);
            if ((keys & 1) != 0 || x->snap_mode == SNAP_STEP_ANGLE) {
                // Snapping comes before the angle step, so the final point lies on a stepped angle
                // even when a snap has moved it.
                if (x->setbl[kPointerTrackerSetblShiftSnap] == 1.0 || (keys & 2) != 0)
                    snap_point_by_mode(z, 0, g_memory.preview_x, g_memory.preview_y, x->base_x, x->base_y,
                                       x->snap_mode, &g_memory.preview_x, &g_memory.preview_y,
                                       x->SEARCH_DIST, nullptr, nullptr);
                // With base 100,100, the pointer at 300,130 and a step of 45, the angle of about
                // 8.5 degrees goes to 0 and the preview becomes 300,100.
                snap_point_to_step_angle(x->base_x, x->base_y, g_memory.preview_x, g_memory.preview_y,
                                         x->setbl[kPointerTrackerSetblStepAngle],
                                         pw::trunc_clamped(x->setbl[kPointerTrackerSetblStepSwitch]), &g_memory.angle,
                                         &g_memory.preview_x, &g_memory.preview_y);
                draw_angle_label(label_switch(x), g_memory.angle, world_to_screen_x(g_memory.preview_x),
                                 world_to_screen_y(g_memory.preview_y));
                g_memory.label_shown = 1;
            }
        }
    }
    x->click_x = g_memory.preview_x;
    x->click_y = g_memory.preview_y;

    // Lasts to the end of the function, so it covers both the cursor and the band.
    const PaperOverride paper(z, x->paper_view == 1);
    tracker_draw_cursor(x, z, keys);
    tracker_draw_rubber_band(x, z, keys, g_memory.preview_x, g_memory.preview_y);
}

}  // namespace

void track_pointer()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    double_buffer_begin(0);
    {
        // The inner block puts the clip back before the double buffer is closed.
        const MessageLineSpared spared(x);
        draw_figures(x, z);
    }
    double_buffer_end();
    // Only a drawing call flushes the whole buffer here; an erasing call leaves that to a later
    // one.
    if (x->modifier_refresh == 1) view_flush_double_buffer();
}
