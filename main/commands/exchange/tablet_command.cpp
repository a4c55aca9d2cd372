#include "main/commands/exchange/tablet_command.h"

#include <cmath>
#include <cstdio>

#include "main/commands/command_support.h"
#include "main/host/input/input_source.h"
#include "main/host/services/small_services.h"
#include "main/shell/input/view_input.h"
#include "platform/system/message_box.h"

using namespace builtin_cmd;

namespace {

// The calibration in the drawing's header doubles.
enum TabletCalibrationValue { kTabWorldX = 0, kTabWorldY, kTabTabletX, kTabTabletY, kTabSine, kTabCosine, kTabScale };

// The panel's keys.
constexpr int kTabletOldKey = 100, kTabletStandardKey = 101, kTabletCustomKey = 102, kTabletLayoutKey = 103;

struct TabletSettings {
    int layout = 0;  // wariate_no: 0 standard, 1 custom
    int snap_change[4] = {};
    int snap_code[4] = {};

    void read()
    {
        auto num = [](const char* key) { return static_cast<int>(hw_host_ini_read_double(key, nullptr, nullptr, 0)); };
        layout = num("wariate_no");
        char key[40];
        for (int i = 0; i < 4; ++i) {
            std::snprintf(key, sizeof key, "snap_change_sw[%d]", i);
            snap_change[i] = num(key);
            std::snprintf(key, sizeof key, "snap_code[%d]", i);
            snap_code[i] = num(key);
        }
    }
};

void tablet_grey_layout(int layout, int redraw)
{
    t()->panel_set_controls_enabled(layout == 0 ? 1 : 0, kTabletStandardKey, redraw);
    t()->panel_set_controls_enabled(layout == 0 ? 0 : 1, kTabletCustomKey, redraw);
}

void tablet_build_panel(TabletSettings& s)
{
    Xval* x = xv();
    const ZumenRecord* z = drawing();
    hw_panel_begin(9, 24, -1, -1);
    const std::string title = sj("タブレットの使用(WinTAB)"), off = sj("使わない"), old = sj("古い設定で使う"),
                      again = sj("設定し直して使う"), standard = sj("標準"), custom = sj("カスタム"),
                      buttons = sj("ボタンと機能");
    add_control(0, 0, 23, kLabel, 1, title.c_str(), 0, 0, 0, 0, nullptr, 0);
    add_control(1, 0, 19, kOptionButton, 1, off.c_str(), 0, 0, 0, 0, &x->tablet_work, 0);
    add_control(2, 0, 19, kOptionButton, 1, old.c_str(), 1, 0, 0, 0, &x->tablet_work, kTabletOldKey);
    add_control(3, 0, 19, kOptionButton, 1, again.c_str(), 2, 0, 0, 0, &x->tablet_work, 0);
    hw_panel_add_option_buttons(4, 0, 15, &s.layout, 0, kTabletLayoutKey, standard.c_str(), custom.c_str(), nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    add_control(5, 0, 11, kLabel, 1, buttons.c_str(), 0, 0, 0, 0, nullptr, kTabletStandardKey);
    // The standard layout: four buttons in a diamond with what they do.
    const int box_rows[4] = {5, 6, 6, 7}, box_columns[4] = {10, 8, 12, 10};
    for (int i = 0; i < 4; ++i)
        add_control(box_rows[i], box_columns[i], box_columns[i] + 1, kButton, 1, "", 0, 0, 0, 0, nullptr,
                    kTabletStandardKey);
    const std::string texts[4] = {"FREE:LINE", "FREE:START", sj("端点:END"), sj("水平垂直:LINE")};
    const int text_rows[4] = {5, 6, 6, 7}, text_first[4] = {12, 0, 14, 12}, text_last[4] = {21, 9, 23, 23};
    for (int i = 0; i < 4; ++i)
        add_control(text_rows[i], text_first[i], text_last[i], kLabel, 1, texts[i].c_str(), 0, 0, 0, 0, nullptr,
                    kTabletStandardKey);
    // The custom layout: a button per row and its snap switch.
    const int custom_columns[4] = {2, 0, 4, 2};
    for (int i = 0; i < 4; ++i) {
        add_control(5 + i, custom_columns[i], custom_columns[i] + 1, kButton, 1, "", 0, 0, 0, 0, nullptr,
                    kTabletCustomKey);
        char code[16];
        std::snprintf(code, sizeof code, "%d", s.snap_code[i]);
        add_control(5 + i, 8, 11, kCheckBox, 1, code, 0, 0, 0, 1, &s.snap_change[i], kTabletCustomKey);
    }
    t()->panel_set_controls_enabled(z->header_extra[kTabScale] != 0 ? 1 : 0, kTabletOldKey, 0);
    tablet_grey_layout(s.layout, 0);
    t()->panel_redraw_all();
}

// The panel until a click outside it: 1 a left click with a tablet, 0 a
// right click (or the program closing).
int tablet_run_panel(TabletSettings& s)
{
    Xval* x = xv();
    for (;;) {
        tablet_build_panel(s);
        while (panel_input())
            if (x->panel_result == kTabletLayoutKey) tablet_grey_layout(s.layout, 2);
        if (x->input_result != 1 || host_exit_requested()) {
            t()->panel_reset();
            return 0;
        }
        if (host_tablet_available() != 0) {
            t()->panel_reset();
            return 1;
        }
        t()->play_error_sound();
        const std::string text = sj("ウィンドウズに「ウィンタブ」が\nインストールされていないか\n機能していません。"),
                          caption = sj("警告");
        t()->host_message_box(text.c_str(), caption.c_str(),
                              static_cast<int>(platform::MB_OK_ONLY | platform::MB_ICON_WARNING));
    }
}

// A point on the drawing (rubber band from the base point when asked);
// false for a right click.
bool tablet_drawing_point(const char* prompt, int rubber, double* px, double* py)
{
    Xval* x = xv();
    set_prompt(sj(prompt));
    set_input(2, rubber ? 2 : 1, rubber);
    t()->host_get_point();
    if (x->input_result != 1) return false;
    *px = x->click_x;
    *py = x->click_y;
    t()->set_base_point_from_click();
    return true;
}

// A touch on the tablet (a mouse click asks again); false for a right
// click or the program closing.
bool tablet_touch(const char* prompt, double* tx, double* ty)
{
    Xval* x = xv();
    for (;;) {
        set_prompt(sj(prompt));
        set_input(2, 1, 0);
        t()->host_get_point();
        if (x->input_result != 1 || host_exit_requested()) return false;
        if (x->tablet_input != 1) continue;
        *tx = x->tablet_point[0];
        *ty = x->tablet_point[1];
        return true;
    }
}

// Two drawing points and the same two touched on the tablet; true when the
// calibration was stored, false to go back to the panel.
bool tablet_calibrate()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    double p1x = 0, p1y = 0, p2x = 0, p2y = 0, t1x = 0, t1y = 0, t2x = 0, t2y = 0;
    int step = 1;
    while (step != 0) {
        switch (step) {
        case 1:
            view_tablet_close();
            step = tablet_drawing_point("図面上の第一点", 0, &p1x, &p1y) ? 2 : 0;
            if (step == 0) return false;
            break;
        case 2:
            x->rubber_params[2] = p1x;
            x->rubber_params[3] = p1y;
            if (!tablet_drawing_point("図面上の第二点", 6, &p2x, &p2y)) {
                x->rubber_kind = 0;
                view_tablet_close();
                step = 1;
                break;
            }
            x->rubber_kind = 0;
            // Coinciding drawing points: the first tablet point as it is
            // (the calibration then stores a scale of 0).
            step = p2x == p1x && p2y == p1y ? 4 : 3;
            if (step == 4) t()->play_error_sound();
            break;
        case 3:
            view_tablet_open();
            step = tablet_touch("タブレット第一点", &t1x, &t1y) ? 4 : 2;
            if (step == 2) view_tablet_close();
            break;
        case 4:
            if (x->tablet_open == 0) view_tablet_open();
            if (!tablet_touch("タブレット第二点", &t2x, &t2y)) {
                step = 3;
                break;
            }
            if (t2x == t1x && t2y == t1y) {
                t()->play_error_sound();
                break;
            }
            step = 5;
            break;
        default: {
            const double r = std::atan2(t2y - t1y, t2x - t1x) - std::atan2(p2y - p1y, p2x - p1x);
            double* c = z->header_extra;
            c[kTabSine] = std::sin(r);
            c[kTabCosine] = std::cos(r);
            c[kTabScale] = std::hypot(p2x - p1x, p2y - p1y) / std::hypot(t2x - t1x, t2y - t1y);
            c[kTabWorldX] = p1x;
            c[kTabWorldY] = p1y;
            c[kTabTabletX] = t1x;
            c[kTabTabletY] = t1y;
            x->tablet_work = 1;
            return true;
        }
        }
    }
    return false;
}

}  // namespace

void cmd_tablet()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || t() == nullptr || z == nullptr) return;
    TabletSettings s;
    s.read();
    if (z->header_extra[kTabScale] == 0 && x->tablet_work == 1) x->tablet_work = 2;
    for (;;) {
        if (tablet_run_panel(s) == 0) return;
        view_tablet_close();
        if (x->tablet_work == 1) {
            view_tablet_open();
            return;
        }
        if (x->tablet_work != 2) return;
        if (tablet_calibrate()) {
            // Used with the new calibration.
            if (x->tablet_open == 0) view_tablet_open();
            return;
        }
        if (host_exit_requested()) return;
    }
}
