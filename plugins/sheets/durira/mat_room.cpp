// DURIRA: a tatami room.  The rectangle is divided into cells of about
// 900 mm, the cells are paired into mats along a walk that turns to the
// next free neighbour (a half mat first where the count is odd), and the
// outline, the joints (each drawn once) and optionally the mats' border
// bands are written as lines of one new group.
#include <cmath>
#include <cstdio>

#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/durira/durira_run.h"
#include "plugins/sheets/durira/room_input.h"

namespace durira {

namespace {

// Shows the panel, places rooms, and repeats until the panel is left by something other than a
// left click. run_durira loads the settings into these two globals, resets the shared room() and
// passes mat_layout to place_rooms as a callback. mat_layout takes the room's size and position
// from that shared state, so form and settings must be set before placing starts. It writes the
// outline first, then walks the cells, carrying the direction d from one mat to the next.
int32_t g_mat_form = 0;   // m_long
int32_t g_mat_bands = 0;  // m_huchi

constexpr int kMatMaxCells = 20;

int mat_round(double v)
{
    // The host's rounding is preferred; the fallback std::lround takes halves away from zero.
    if (plugkit::served<&Xproc::host_round_to_int>()) return plugkit::table()->host_round_to_int(v);
    return static_cast<int>(std::lround(v));
}

}  // namespace

void mat_layout(int first)
{
    ZumenRecord* z = plugkit::drawing();
    RoomInput& r = room();
    if (z == nullptr || first < 0 || first > z->mat) return;
    plugkit::put_end_marker(first);
    const RoomSides sides = room_sides();
    r.angle = sides.angle;
    const double f = room_unit_factor();
    int n1 = mat_round(sides.along_mm / 900), n2 = mat_round(sides.across_mm / 900);
    // A side under half a cell rounds to 0, which would divide by zero below; 400 mm gives 0.44,
    // so one cell 400 mm wide.
    if (n1 < 1) n1 = 1;
    if (n2 < 1) n2 = 1;
    const int cells = n1 * n2;
    const double mats = cells * 0.5;
    // Cells stretch or shrink to fill the side exactly, in drawing units: 3600 mm at 10 mm a unit
    // gives 4 cells of 90.
    const double w1 = sides.along_mm / n1 / f, w2 = sides.across_mm / n2 / f;
    const int group = plugkit::host<&Xproc::find_free_group>(0);
    RoomLines out{first, group, r.p1, static_cast<double>(sides.side)};
    const double width = n1 * w1, height = n2 * w2;
    out.line(0, 0, 0, height);
    out.line(0, height, width, height);
    out.line(width, height, width, 0);
    out.line(width, 0, 0, 0);
    char report[160];
    std::snprintf(report, sizeof report,
                  "%5.1f\x8F\xF4(%5.1f\x8A\xD4\x81~%5.1f\x8A\xD4)\xBB\xB2\xBD\xDE%5.0fmm\x81~%5.0fmm" /* %5.1f畳(%5.1f間×%5.1f間)ｻｲｽﾞ%5.0fmm×%5.0fmm */,
                  mats, n1 * 0.5, n2 * 0.5, w1 * f, w2 * f);
    plugkit::host<&Xproc::message_line_show>(static_cast<const char*>(report));
    // The used grid is fixed at 20 by 20, so a larger room keeps only its outline and report.
    if (n1 > kMatMaxCells || n2 > kMatMaxCells) return;

    bool used[kMatMaxCells][kMatMaxCells] = {};
    static const int kStepI[4] = {0, 1, 0, -1}, kStepJ[4] = {1, 0, -1, 0};
    auto free_cell = [&](int i, int j) { return i >= 0 && i < n1 && j >= 0 && j < n2 && !used[i][j]; };
    // The first free neighbour of (i, j) trying d, d + 1, ... cyclically.
    auto next_free = [&](int i, int j, int& d, int& ni, int& nj) {
        for (int k = 0; k < 4; ++k) {
            const int dd = (d + k) % 4;
            if (free_cell(i + kStepI[dd], j + kStepJ[dd])) {
                ni = i + kStepI[dd];
                nj = j + kStepJ[dd];
                d = dd;
                return true;
            }
        }
        // On failure d, ni and nj stay untouched, so the caller's direction survives.
        return false;
    };
    const double band = 50 / f;
    int i = 0, j = 0, d = 0;
    // Nine cells make 4.5 mats, 45 % 10 is 5, and the first mat is a single cell; twelve make 6.0
    // and start with a pair.
    bool whole = static_cast<long long>(mats * 10) % 10 == 0;
    for (int round = 0; round < cells; ++round) {
        int pi = i, pj = j;
        bool last = false;
        if (whole) {
            if (!next_free(i, j, d, pi, pj)) {
                pi = i, pj = j;
                last = true;
            }
        } else {
            whole = true;
        }
        const int lo_i = i < pi ? i : pi, hi_i = i < pi ? pi : i;
        const int lo_j = j < pj ? j : pj, hi_j = j < pj ? pj : j;
        const double x0 = lo_i * w1, x1 = (hi_i + 1) * w1, y0 = lo_j * w2, y1 = (hi_j + 1) * w2;
        // Only the low sides are drawn, since the neighbour beyond a high side draws that joint as
        // its own low side; index 0 is already the outline.
        if (lo_i > 0) out.line(x0, y0, x0, y1);
        if (lo_j > 0) out.line(x0, y0, x1, y0);
        if (g_mat_bands == 1) {
            // Directions 0 and 2 pair cells along y, so the bands follow the long sides; a half
            // mat uses the current d.
            if (d == 0 || d == 2) {
                out.line(x0 + band, y0, x0 + band, y1);
                out.line(x1 - band, y1, x1 - band, y0);
            } else {
                out.line(x0, y1 - band, x1, y1 - band);
                out.line(x1, y0 + band, x0, y0 + band);
            }
        }
        if (last) return;
        used[i][j] = true;
        used[pi][pj] = true;
        // The next mat starts beside this one's second cell, and the walk ends when none is free.
        if (!next_free(pi, pj, d, i, j)) return;
    }
}

void run_durira()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    const plugkit::Setting keys[] = {{"m_long", nullptr, &g_mat_form, 0}, {"m_huchi", nullptr, &g_mat_bands, 0}};
    plugkit::load_settings(keys, 2, -1);
    for (;;) {
        // Stored settings may hold other values, so they are reset to 0 before the panel shows
        // them.
        if (g_mat_form != 0 && g_mat_form != 1) g_mat_form = 0;
        if (g_mat_bands != 0 && g_mat_bands != 1) g_mat_bands = 0;
        using namespace plugkit;
        host<&Xproc::panel_begin>(3, kRoomPanelColumns, -1, -1);
        add_control(0, 0, kRoomPanelColumns - 1, kPushButton, kRoomPanelLabel, "\x8F\xF4\x96\xDA\x92n" /* 畳目地 */, -1,
                    0, 1, 0, nullptr, nullptr, 0);
        add_room_form_options(&g_mat_form);
        add_control(2, 0, kRoomPanelColumns - 1, kCheckBox, 1, "\x8F\xF4\x82\xCC\x89\x8F\x82\xCC\x91\xD1" /* 畳の縁の帯 */,
                    0, 1, 0, 1, &g_mat_bands, nullptr, 0);
        panel_show();
        while (panel_input("")) {
        }
        panel_close();
        if (input_result() != 1) break;
        // The reset clears the previous pass's input, so the form must be assigned after it.
        room() = RoomInput{};
        room().form = g_mat_form;
        place_rooms(&mat_layout);
    }
    plugkit::save_settings(keys, 2, -1);
}

}  // namespace durira
