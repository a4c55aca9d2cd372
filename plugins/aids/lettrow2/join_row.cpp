#include "plugins/aids/lettrow2/join_row.h"

#include <cmath>
#include <string>
#include <utility>

#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/selection_settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace lettrow2 {

namespace {

using plugkit::drawing;

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// Room for the text of one primitive.
constexpr int kTextBuffer = 4096;

std::string text_of(int index)
{
    char buffer[kTextBuffer] = {};
    int kind = 0, flags = 0;
    double x = 0, y = 0, w = 0, h = 0, d = 0, a = 0, s = 0;
    plugkit::host<&Xproc::host_get_text_primitive>(buffer, index, &kind, &x, &y, &w, &h, &d, &a, &s, &flags);
    buffer[kTextBuffer - 1] = '\0';
    return buffer;
}

void join_run_texts()
{
    ZumenRecord* z = drawing();
    const int first = plugkit::run_start() + 1, end = plugkit::run_end();
    int base = -1;
    for (int i = first; i < end && base < 0; ++i)
        if (plugkit::is_text(z, i)) base = i;
    if (base < 0) return;
    const double x0 = plugkit::text_x(z, base), y0 = plugkit::text_y(z, base);
    const double a = plugkit::text_angle(z, base) / 1000000.0;
    const double dx = std::cos(-a * kDegree), dy = std::sin(-a * kDegree);
    std::vector<RowEntry> row{{0.0, base}};
    for (int i = base + 1; i < end; ++i) {
        if (!plugkit::is_text(z, i)) continue;
        double fx = x0, fy = y0;
        plugkit::host<&Xproc::project_point_on_line>(static_cast<double>(plugkit::text_x(z, i)),
                                                     static_cast<double>(plugkit::text_y(z, i)), x0, y0, x0 + dx,
                                                     y0 + dy, &fx, &fy);
        double distance = std::hypot(fx - x0, fy - y0);
        if (distance > 0) {
            double direction = std::atan2(fy - y0, fx - x0) / kDegree + a;
            direction = std::fmod(direction, 360.0);
            if (direction < 0) direction += 360.0;
            if (direction > 170 && direction < 190) distance = -distance;
        }
        row.push_back({distance, i});
    }
    sort_row(row);
    std::string joined = text_of(row[0].index);
    for (size_t k = 1; k < row.size(); ++k) {
        const std::string more = text_of(row[k].index);
        if (joined.size() + more.size() > static_cast<size_t>(kJoinedBytes)) {
            plugkit::host<&Xproc::prompt_wait_confirm>("\x95\xB6\x8E\x9A\x90\x94\x82\xAA" "1000\x83o\x83" "C\x83g\x82\xF0\x92\xB4\x82\xA6\x82\xDC\x82\xB5\x82\xBD\x81" "B\x93r\x92\x86\x82\xC5\x82\xB7\x82\xAA\x81" "A\x98" "A\x8C\x8B\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* 文字数が1000バイトを超えました。途中ですが、連結します。 */);
            break;
        }
        joined += more;
        plugkit::draw_one(row[k].index, 2);
        plugkit::host<&Xproc::delete_primitive_current>(row[k].index);
    }
    plugkit::draw_one(row[0].index, 2);
    const int now = plugkit::host<&Xproc::xtov_moji_change>(z, row[0].index, joined.c_str(), 3);
    if (now >= 0) plugkit::draw_one(now, 3);
}

bool run_row_panel()
{
    plugkit::panel_open(3, 24);
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    plugkit::add_control(1, 0, 23, plugkit::kPushButton, 1, "\x95\xB6\x8E\x9A\x97\xF1\x89\xBB \x83R\x83}\x83\x93\x83h(LETTROWT2)" /* 文字列化 コマンド(LETTROWT2) */, 0, 0, 0, 0,
                         nullptr, nullptr, 0);
    plugkit::add_control(2, 0, 23, plugkit::kPushButton, 1, "\x95\xA1\x90\x94\x82\xCC\x95\xB6\x8E\x9A\x82\xF0\x82P\x97\xF1\x82\xC9\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* 複数の文字を１列にします。 */, 0, 0, 0, 0,
                         nullptr, nullptr, 0);
    plugkit::panel_show();
    while (plugkit::panel_input("")) {
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

}  // namespace

void sort_row(std::vector<RowEntry>& row)
{
    for (size_t i = 0; i < row.size(); ++i)
        for (size_t j = i + 1; j < row.size(); ++j)
            if (row[j].distance < row[i].distance) std::swap(row[i], row[j]);
}

void join_into_one_text()
{
    if (plugkit::xv() == nullptr || drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    plugkit::SelectionSettings selection(plugkit::SelectionSettings::kTypeAndExtent);
    while (run_row_panel()) {
        for (;;) {
            if (!plugkit::select_run("\x95\xB6\x8E\x9A\x8CQ" /* 文字群 */)) {
                if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
                break;
            }
            if (plugkit::run_empty()) {
                plugkit::warning_sound();
                continue;
            }
            plugkit::join_run();
            join_run_texts();
            plugkit::modified() = 1;
            plugkit::undo_checkpoint();
        }
    }
}

}  // namespace lettrow2
