// WAKU: the ruled frame of a table.  The rectangle is filled from its first
// corner with as many whole rows of the given height and whole columns of
// the given width (a multiple of the height) as fit, as lines of one new
// group; the counts, the cells and the area are reported.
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

struct FrameSettings {
    int32_t form = 0;      // m_long
    double height = 0;     // mm a row
    double mojisuu = 0;    // a column's width in row heights
};
FrameSettings g_frame;

// Rows or columns beyond this many are not counted: no table has them, and
// the cell count must stay an int.
constexpr double kFrameMaxCount = 30000;

int frame_count(double v)
{
    if (!(v >= 1)) return 1;
    if (v > kFrameMaxCount) v = kFrameMaxCount;
    if (plugkit::served<&Xproc::host_floor_to_int>()) return plugkit::table()->host_floor_to_int(v);
    return static_cast<int>(std::floor(v));
}

bool frame_sizes_usable() { return g_frame.height > 0 && g_frame.mojisuu > 0 && std::isfinite(g_frame.height * g_frame.mojisuu); }

}  // namespace

void frame_layout(int first)
{
    ZumenRecord* z = plugkit::drawing();
    RoomInput& r = room();
    if (z == nullptr || first < 0 || first > z->mat) return;
    plugkit::put_end_marker(first);
    const RoomSides sides = room_sides();
    r.angle = sides.angle;
    if (!frame_sizes_usable()) return;
    const double f = room_unit_factor();
    const double cell_mm = g_frame.mojisuu * g_frame.height;
    const int columns = frame_count(sides.along_mm / cell_mm), rows = frame_count(sides.across_mm / g_frame.height);
    const double cw = cell_mm / f, rh = g_frame.height / f;
    const int group = plugkit::host<&Xproc::find_free_group>(0);
    RoomLines out{first, group, r.p1, static_cast<double>(sides.side)};
    for (int k = 0; k <= columns; ++k) out.line(k * cw, 0, k * cw, rows * rh);
    for (int k = 0; k <= rows; ++k) out.line(0, k * rh, columns * cw, k * rh);
    const double area = g_frame.height * (static_cast<double>(rows) * columns * g_frame.height) * g_frame.mojisuu / 1000000;
    char report[160];
    std::snprintf(report, sizeof report, "%5d\x8Ds%5d\x97\xF1(%6d\x8C\xC2)%6.0f\x87u" /* %5d行%5d列(%6d個)%6.0f㎡ */, rows,
                  columns, rows * columns, area);
    plugkit::host<&Xproc::message_line_show>(static_cast<const char*>(report));
}

void run_waku()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    g_frame = FrameSettings{};
    plugkit::undo_checkpoint();
    const plugkit::Setting keys[] = {{"m_long", nullptr, &g_frame.form, 0},
                                     {"height", &g_frame.height, nullptr, 0},
                                     {"mojisuu", &g_frame.mojisuu, nullptr, 0}};
    plugkit::load_settings(keys, 3, -1);
    for (;;) {
        if (g_frame.form != 0 && g_frame.form != 1) g_frame.form = 0;
        if (!std::isfinite(g_frame.height) || g_frame.height < 0) g_frame.height = 0;
        if (!std::isfinite(g_frame.mojisuu) || g_frame.mojisuu < 0) g_frame.mojisuu = 0;
        using namespace plugkit;
        host<&Xproc::panel_begin>(4, kRoomPanelColumns, -1, -1);
        add_control(0, 0, kRoomPanelColumns - 1, kPushButton, kRoomPanelLabel,
                    "\x95\x5C\x82\xCC\x98g\x82\xCC\x89\xBC\x8D\xEC\x90\xAC" /* 表の枠の仮作成 */, -1, 0, 1, 0, nullptr,
                    nullptr, 0);
        add_room_form_options(&g_frame.form);
        add_real_row(2, "\x8Ds\x82\xCC\x8D\x82\x82\xB3\x81i\x83~\x83\x8A\x81j" /* 行の高さ（ミリ） */, 10, nullptr, 0, 0,
                     &g_frame.height, nullptr, 0, kLargest, 2, 0, kPlainNumber, 0, kRoomPanelColumns - 1, 0, true);
        add_real_row(3, "\x8Ds\x82\xCC\x95\x9D\x81i\x8D\x82\x82\xB3\x94{\x81j" /* 行の幅（高さ倍） */, 10, nullptr, 0, 0,
                     &g_frame.mojisuu, nullptr, 0, kLargest, 1, 0, kPlainNumber, 0, kRoomPanelColumns - 1, 0, true);
        panel_show();
        while (panel_input("")) {
        }
        panel_close();
        if (input_result() != 1) break;
        // A row height or column width of 0 makes no frame: the panel
        // again, with the warning sound.
        if (!frame_sizes_usable()) {
            warning_sound();
            continue;
        }
        room() = RoomInput{};
        room().form = g_frame.form;
        place_rooms(&frame_layout);
    }
    plugkit::save_settings(keys, 3, -1);
}

}  // namespace durira
