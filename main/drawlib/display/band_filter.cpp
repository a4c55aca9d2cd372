// The extents of a drawing's records kept for the bands of a page, and the
// test of one record against one band.
#include "main/drawlib/display/band_filter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/text/text_display.h"

// The state of a display's bands holds these: a named namespace, so that
// the state's type may hold them in any unit the build joins this file to.
namespace band_filter_parts {

// Draws nothing, answers every call as done.
class BandDiscardingDC final : public platform::DeviceContext {
public:
    bool line_to(int x, int y) override
    {
        position_ = {x, y};
        return true;
    }
    bool polygon(const platform::Point*, int) override { return true; }
    bool poly_polygon(const platform::Point*, const int*, int) override { return true; }
    bool rectangle(int, int, int, int) override { return true; }
    bool ellipse(int, int, int, int) override { return true; }
    bool arc(int, int, int, int, int, int, int, int) override { return true; }
    bool pie(int, int, int, int, int, int, int, int) override { return true; }
    bool flood_fill_surface(int, int, platform::ColorRef) override { return true; }
    platform::ColorRef get_pixel(int, int) const override { return 0xFFFFFF; }
    platform::ColorRef set_pixel(int, int, platform::ColorRef color) override { return color; }
    bool text_out(int, int, const char*, int) override { return true; }
    bool text_extent(const char*, int, platform::Size* size) override
    {
        if (size) *size = {};
        return true;
    }
    bool text_out_utf16(int, int, const char16_t*, int) override { return true; }
    bool text_extent_utf16(const char16_t*, int, platform::Size* size) override
    {
        if (size) *size = {};
        return true;
    }
    bool bit_blt(int, int, int, int, platform::DeviceContext*, int, int, std::uint32_t) override { return true; }
    bool stretch_blt(int, int, int, int, platform::DeviceContext*, int, int, int, int, std::uint32_t) override
    {
        return true;
    }
    bool stretch_image(int, int, int, int, const platform::RasterImage&, int, int, int, int, std::uint32_t) override
    {
        return true;
    }
    int dpi_x() const override { return 96; }
    int dpi_y() const override { return 96; }
    int width() const override { return 1; }
    int height() const override { return 1; }
    std::unique_ptr<platform::DeviceContext> create_compatible() const override
    {
        return std::make_unique<BandDiscardingDC>();
    }
};

struct BandRecordBox {
    double x0, y0, x1, y1;
};

}  // namespace band_filter_parts

using band_filter_parts::BandDiscardingDC;
using band_filter_parts::BandRecordBox;

namespace {

constexpr double kBandUnbounded = std::numeric_limits<double>::infinity();
constexpr BandRecordBox kBandAlwaysDrawn = {-kBandUnbounded, -kBandUnbounded, kBandUnbounded, kBandUnbounded};

// A box of finite corners, or one that meets every band.
BandRecordBox band_box_of(double x0, double y0, double x1, double y1, double grow)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) ||
        !std::isfinite(grow))
        return kBandAlwaysDrawn;
    return {std::min(x0, x1) - grow, std::min(y0, y1) - grow, std::max(x0, x1) + grow, std::max(y0, y1) + grow};
}

BandRecordBox band_text_box(ZumenRecord* z, int i)
{
    TextValues t;
    if (!text_values_of(z, i, t)) return kBandAlwaysDrawn;
    double corners[8];
    xtov_text_box_rough(z, i, corners, 1);
    double x0 = corners[0], x1 = corners[0], y0 = corners[1], y1 = corners[1];
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, corners[2 * k]);
        x1 = std::max(x1, corners[2 * k]);
        y0 = std::min(y0, corners[2 * k + 1]);
        y1 = std::max(y1, corners[2 * k + 1]);
    }
    // Faces of natural width are only estimated by the box, and glyphs may
    // reach past their cells: a margin of one generous cell per character.
    const double cell = std::fabs(t.height) + std::fabs(t.width) + std::fabs(t.spacing);
    return band_box_of(x0, y0, x1, y1, cell * (t.count + 2));
}

BandRecordBox band_record_box(ZumenRecord* z, int i, int kind)
{
    switch (kind) {
    case KIND_LINE:
        return band_box_of(pw::word(z, 3, i), pw::word(z, 4, i), pw::word(z, 5, i), pw::word(z, 6, i), 0);
    case KIND_ARC: {
        if (i + 1 >= z->mat) return kBandAlwaysDrawn;
        const double cx = pw::arc_cx(z, i), cy = pw::arc_cy(z, i), r = std::fabs(pw::arc_r(z, i));
        return band_box_of(cx - r, cy - r, cx + r, cy + r, 0);
    }
    case KIND_TEXT_SB:
    case KIND_TEXT_DB: return band_text_box(z, i);
    default: return kBandAlwaysDrawn;
    }
}

// The slot words the boxes are made of and the font fields the text boxes
// read, so that boxes of an earlier state of the drawing are never used.
std::uint64_t band_drawing_stamp(const ZumenRecord* z, int end)
{
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint32_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(static_cast<std::uint32_t>(end));
    for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w) {
        const int32_t* words = z->slot_array[w];
        for (int i = 0; i < end; ++i) mix(static_cast<std::uint32_t>(words[i]));
    }
    for (int s = 0; s < 16; ++s) {
        mix(static_cast<std::uint32_t>(z->ank_font_kind[s]));
        mix(static_cast<std::uint32_t>(z->kanji_font_kind[s]));
        mix(static_cast<std::uint32_t>(z->ank_res[s]));
        mix(static_cast<std::uint32_t>(z->text_res[s]));
    }
    return h;
}

// The slot the walk stops at.
int band_walk_end(const ZumenRecord* z)
{
    const int32_t* w0 = z->slot_array[0];
    int i = 0;
    while (i < z->mat && static_cast<int16_t>(static_cast<uint16_t>(w0[i] & 0xFFFF)) != -1) ++i;
    return i;
}

}  // namespace

struct DisplayBandScope::State {
    DisplayBandScope::State* outer = nullptr;
    const ZumenRecord* built_for = nullptr;
    int end = -1;
    std::uint64_t stamp = 0;
    bool ready = false;  // the boxes are those of built_for as the display started
    std::vector<BandRecordBox> boxes;
    BandDiscardingDC discarding;
    long long drawn = 0, passed = 0;
    int builds = 0;  // also tells a walk whether the boxes are still those it began with
};

namespace {

thread_local DisplayBandScope::State* band_current_scope = nullptr;

bool band_may_pass_records(const ZumenRecord* z)
{
    return z->draw_limit <= 0 && z->dot_skip_limit <= 0 && z->trans_sx == 1.0 && z->trans_sy == 1.0 &&
           z->trans_cos == 1.0 && z->trans_sin == 0.0 && z->trans_dx == 0.0 && z->trans_dy == 0.0 &&
           z->disp_bscale > 0.0 && std::isfinite(z->disp_bscale);
}

}  // namespace

DisplayBandScope::DisplayBandScope() : state_(std::make_unique<State>())
{
    state_->outer = band_current_scope;
    band_current_scope = state_.get();
}

DisplayBandScope::~DisplayBandScope() { band_current_scope = state_->outer; }

long long DisplayBandScope::drawn() const { return state_->drawn; }
long long DisplayBandScope::passed() const { return state_->passed; }
int DisplayBandScope::builds() const { return state_->builds; }

void display_band_prepare(ZumenRecord* z)
{
    DisplayBandScope::State* s = band_current_scope;
    if (s == nullptr || z == nullptr) return;
    s->ready = false;
    if (!band_may_pass_records(z)) return;
    const int end = band_walk_end(z);
    const std::uint64_t stamp = band_drawing_stamp(z, end);
    if (s->built_for != z || s->end != end || s->stamp != stamp) {
        s->boxes.assign(static_cast<std::size_t>(end), kBandAlwaysDrawn);
        const int32_t* w0 = z->slot_array[0];
        for (int i = 0; i < end; ++i) {
            if (static_cast<int16_t>(static_cast<uint16_t>(w0[i] & 0xFFFF)) <= 0) continue;
            s->boxes[static_cast<std::size_t>(i)] = band_record_box(z, i, (w0[i] >> 8) & 0xFF);
        }
        s->built_for = z;
        s->end = end;
        s->stamp = stamp;
        ++s->builds;
    }
    s->ready = true;
}

DisplayBandCull::DisplayBandCull(ZumenRecord* z, DrawDC* dc)
{
    DisplayBandScope::State* s = band_current_scope;
    if (s == nullptr || !s->ready || s->built_for != z || dc == nullptr || !band_may_pass_records(z)) return;
    builds_ = s->builds;
    int left = 0, top = 0, right = 0, bottom = 0;
    dc->clip_box(left, top, right, bottom);
    // Pixels a stroke reaches past its geometry: half the widest pen, the
    // marks of tiny arcs and dots, the text origin marks.
    double margin = 8;
    int widest = 0;
    for (int c = 0; c < 16; ++c) widest = std::max(widest, xtov_color_pen_width(z, c));
    margin += widest;
    if (z->text_orgin_disp_sw == 1 && std::isfinite(z->text_orgin_disp_size))
        margin += std::fabs(z->text_orgin_disp_size);
    x0_ = xtov_fn_gcx(z, left - margin);
    x1_ = xtov_fn_gcx(z, right + margin);
    y0_ = xtov_fn_gcy(z, top - margin);
    y1_ = xtov_fn_gcy(z, bottom + margin);
    if (!std::isfinite(x0_) || !std::isfinite(x1_) || !std::isfinite(y0_) || !std::isfinite(y1_)) return;
    state_ = s;
}

bool DisplayBandCull::passes_by(int i) const
{
    // A display of another drawing inside this walk would have replaced
    // the boxes: then everything is drawn.
    if (state_ == nullptr || state_->builds != builds_ || state_->built_for == nullptr || i < 0 ||
        static_cast<std::size_t>(i) >= state_->boxes.size())
        return false;
    const BandRecordBox& b = state_->boxes[static_cast<std::size_t>(i)];
    return b.x1 < x0_ || b.x0 > x1_ || b.y1 < y0_ || b.y0 > y1_;
}

DrawDC* DisplayBandCull::discarding_dc() const { return state_ != nullptr ? &state_->discarding : nullptr; }

void DisplayBandCull::count(bool drawn) const
{
    if (state_ == nullptr) return;
    if (drawn)
        ++state_->drawn;
    else
        ++state_->passed;
}
