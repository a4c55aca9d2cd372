// UTL_SMT1: the drawing's precision (millimetres per stored unit) changed
// with every coordinate rescaled about the drawing's centre, so it keeps
// its real size, and coordinates rounded to a coarser step.
#include <algorithm>
#include <cmath>

#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/textdraft/changes/change_commands.h"

namespace textdraft {

namespace {

constexpr double kPrecisionRange = 2147483647.0;

int32_t precision_round(double v) { return plugkit::host<&Xproc::host_round_to_int>(v); }

struct PrecisionRun {
    double current = 0.001;
    double wanted = 0.001;
    double step = 0.001;
    int32_t step_on = 0;
};

void precision_panel(PrecisionRun& r)
{
    plugkit::panel_open(5);
    const int w = plugkit::panel_columns();
    plugkit::add_control(0, 0, w - 1, plugkit::kPushButton, 98,
                         "\x81@\x81@\x83" "f\x81[\x83^\x90\xB8\x93x\x95\xCF\x8DX" /* 　　データ精度変更 */, 0, 0, 0, 0,
                         nullptr, nullptr, 0);
    plugkit::add_control(1, 0, 14, plugkit::kPushButton, 0, "\x8C\xBB\x8D\xDD\x82\xCC\x90\xB8\x93x[mm]" /* 現在の精度[mm] */,
                         0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_control(1, 15, w - 1, 11, 1, "%g", 1, 0, 0, plugkit::kLargest, nullptr, &r.current, 0);
    plugkit::add_real_row(2, "\x95\xCF\x8DX\x8C\xE3\x90\xB8\x93x[mm]" /* 変更後精度[mm] */, 1, nullptr, 0, 0, &r.wanted,
                          nullptr, 0, plugkit::kLargest, 0, 0.001, 1, 0, w - 1, 0, false);
    plugkit::add_real_row(3, "\xC3\xDE\xB0\xC0\x8A\xDB\x82\xDF\x92l[mm]" /* ﾃﾞｰﾀ丸め値[mm] */, 1, &r.step_on, 0, 1, &r.step,
                          nullptr, 0, plugkit::kLargest, 0, -1, 1, 0, w - 1, 0, false);
    plugkit::add_control(4, 0, w - 1, plugkit::kPushButton, 0, "\x90\x84\x8F\xA7\x90\xB8\x93x 0.001 [mm]" /* 推奨精度 0.001 [mm] */,
                         0, 0, 0, 0, nullptr, nullptr, 0);
}

// Rescales the drawing to the precision r; false when it would leave the
// stored range (nothing changed then).
bool precision_rescale(double r)
{
    ZumenRecord* z = plugkit::drawing();
    const double d = z->plot_scale;
    const double v = d / r;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    plugkit::host<&Xproc::xtov_gmxmn>(z, 0, &xmin, &ymin, &xmax, &ymax);
    if (!((xmax - xmin) * v * 0.5 < kPrecisionRange) || !((ymax - ymin) * v * 0.5 < kPrecisionRange)) return false;
    const int32_t cx = precision_round((xmin + xmax) / 2), cy = precision_round((ymin + ymax) / 2);
    plugkit::host<&Xproc::xtov_gdxdy>(z, 0, -static_cast<double>(cx), -static_cast<double>(cy));
    plugkit::host<&Xproc::xtov_gbig>(z, 0, 0.0, 0.0, v, v);
    z->plot_scale = r;
    for (int i = 0; i < 9; ++i) {
        z->view_xmin[i] = v * (z->view_xmin[i] - cx);
        z->view_xmax[i] = v * (z->view_xmax[i] - cx);
        z->view_ymin[i] = v * (z->view_ymin[i] - cy);
        z->view_ymax[i] = v * (z->view_ymax[i] - cy);
    }
    return true;
}

void precision_set_centre(ZumenRecord* z, int i, int word, double v)
{
    const double hi = std::abs(v) < 2147483648.0 ? 0.0 : std::floor(v / 2147483648.0);
    z->slot_array[word][i + 1] = static_cast<int32_t>(hi);
    z->slot_array[word][i] = static_cast<int32_t>(v - hi * 2147483648.0);
}

// The coordinates rounded in place; the view is shown whole and redrawn
// once afterwards (erasing and drawing each primitive would only repeat
// that redraw, at many times its cost on a large drawing).
void precision_round_all(double r, double p)
{
    ZumenRecord* z = plugkit::drawing();
    for (int i = 0; i <= z->mat; ++i) {
        const int t = plugkit::type16(i);
        if (t == -1) break;
        if (t <= 0) continue;
        const int kind = plugkit::slot_kind(z, i);
        if (kind != 2 && kind != 3 && kind != plugkit::kSingleByteText && kind != plugkit::kDoubleByteText) continue;
        if (kind == 2) {
            for (int w = 3; w <= 6; ++w) z->slot_array[w][i] = precision_rounded(z->slot_array[w][i], r, p);
        } else if (kind == 3) {
            const plugkit::ArcWords a = plugkit::arc_words(z, i);
            auto round_word = [&](double v) {
                return static_cast<double>(precision_round(precision_round(v * r / p) * p / r));
            };
            precision_set_centre(z, i, 3, round_word(a.cx));
            precision_set_centre(z, i, 4, round_word(a.cy));
            int32_t radius = precision_rounded(static_cast<int32_t>(std::min(a.radius, kPrecisionRange)), r, p);
            if (radius == 0) radius = precision_round(p / r);
            z->slot_array[5][i] = radius;
        } else {
            plugkit::text_x(z, i) = precision_rounded(plugkit::text_x(z, i), r, p);
            plugkit::text_y(z, i) = precision_rounded(plugkit::text_y(z, i), r, p);
        }
    }
}

}  // namespace

int32_t precision_rounded(int32_t w, double r, double p)
{
    return precision_round(precision_round(w * r / p) * p / r);
}

void change_precision()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    ZumenRecord* z = plugkit::drawing();
    PrecisionRun r;
    r.step = plugkit::read_number("smt_dist", 0.001);
    r.step_on = plugkit::truncated(plugkit::read_number("smt_dist_f", 0));
    for (;;) {
        plugkit::undo_checkpoint();
        r.current = z->plot_scale;
        precision_panel(r);
        plugkit::panel_show();
        while (plugkit::panel_input("")) {
        }
        plugkit::panel_close();
        if (plugkit::input_result() != 1) break;
        if (!(r.wanted > 0)) {
            plugkit::warning_sound();
            continue;
        }
        {
            const plugkit::LayerBracket every_layer;
            if (r.wanted != z->plot_scale && !precision_rescale(r.wanted)) {
                plugkit::warning_sound();
                continue;
            }
            if (r.step_on == 1 && r.wanted < r.step) precision_round_all(r.wanted, r.step);
        }
        plugkit::host<&Xproc::host_view_whole_drawing>();
        plugkit::modified() = 1;
        break;
    }
    plugkit::write_number("smt_dist", r.step);
    plugkit::write_number("smt_dist_f", r.step_on);
}

}  // namespace textdraft
