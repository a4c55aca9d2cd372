/*
 * Joins scattered texts into one text per line. Each round takes a selected run, turns the corners
 * of every text box by the text's own angle and passes them to join_texts, which decides what
 * belongs together. New texts are then written with the attributes of each head, and the old ones
 * are deleted or, if left out, restored. The collected list, the JoinText list and the result
 * arrays run in parallel, so one index means the same text in all of them.
 */
#include <cmath>
#include <string>
#include <vector>

#include "plugins/aids/lettrow/lettrow_commands_run.h"
#include "plugins/aids/lettrow/text_join.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/selection_settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace lettrow {

namespace {

using plugkit::drawing;

// A joined line holds at most this many bytes, as LETTROWT2's text.
constexpr size_t kJoinedBytes = 1000;
constexpr int kTextBuffer = 4096;
constexpr double kPi = 3.14159265358979323846;

// What is needed to put a text back or write its line, taken before the origin code is changed for
// measuring.
struct Collected {
    int index;
    int32_t flags;  // word 6 of the second slot as it was
    double x, y;
};

// The host call fills many outputs, of which only the characters are used here. The last byte is
// forced to zero so the conversion to a string stops inside the buffer.
std::string text_of(int index)
{
    char buffer[kTextBuffer] = {};
    int kind = 0, flags = 0;
    double x = 0, y = 0, w = 0, h = 0, d = 0, a = 0, s = 0;
    plugkit::host<&Xproc::host_get_text_primitive>(buffer, index, &kind, &x, &y, &w, &h, &d, &a, &s, &flags);
    buffer[kTextBuffer - 1] = '\0';
    return buffer;
}

bool run_join_panel()
{
    plugkit::panel_open(10, 28);
    plugkit::host<&Xproc::panel_add_selection_modes>(1);
    const char* captions[4] = {"\x95\xB6\x8E\x9A\x97\xF1\x8C\x8B\x8D\x87\x81@\x8E\xA9\x93\xAE" /* 文字列結合　自動 */, "\x82\xCE\x82\xE7\x82\xCE\x82\xE7\x82\xCC\x95\xB6\x8E\x9A\x97\xF1\x82\xF0\x82P\x8Ds\x82\xC9\x82\xDC\x82\xC6\x82\xDF\x82\xDC\x82\xB7\x81" "B" /* ばらばらの文字列を１行にまとめます。 */,
                               "\x8Ds\x82\xCC\x94\xBB\x95\xCA\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* 行の判別します。 */, "\x94\xBC\x95\xB6\x8E\x9A\x88\xC8\x8F\xE3\x97\xA3\x82\xEA\x82\xBD\x82\xE7\x95\xCA\x82\xCC\x8Ds\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7\x81" "B\x81" "B" /* 半文字以上離れたら別の行になります。。 */};
    for (int k = 0; k < 4; ++k)
        plugkit::add_control(3 + k, 0, 27, plugkit::kPushButton, 1, captions[k], 0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::panel_show();
    // The body is empty because the buttons only carry explanations, with no value attached; what
    // counts is how the panel was left.
    while (plugkit::panel_input("")) {
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

void join_run_texts()
{
    ZumenRecord* z = drawing();
    std::vector<Collected> collected;
    std::vector<JoinText> texts;
    for (int i = plugkit::run_start() + 1; i < plugkit::run_end(); ++i) {
        if (!plugkit::is_text(z, i)) continue;
        plugkit::draw_one(i, 2);
        collected.push_back({i, plugkit::text_flags(z, i), double(plugkit::text_x(z, i)), double(plugkit::text_y(z, i))});
        // All boxes are measured with origin code 0, so texts with different origins can be
        // compared. This alters the flags, which is why they were saved one line earlier.
        plugkit::set_text_origin_code(z, i, 0);
        JoinText t;
        t.angle = plugkit::text_angle(z, i);
        double box[8] = {};
        plugkit::host<&Xproc::xtov_get_oozappa_text_area>(z, i, box, 1);
        // Angles are stored in millionths of a degree: 90000000 gives 90 degrees, or pi / 2. The
        // loop below then turns the corner (10, 0) into (0, 10).
        const double a = t.angle / 1000000.0 / 360.0 * kPi * 2;
        const double c = std::cos(a), s = std::sin(a);
        for (int k = 0; k < 4; ++k) {
            t.x[k] = box[2 * k] * c - box[2 * k + 1] * s;
            t.y[k] = box[2 * k] * s + box[2 * k + 1] * c;
        }
        t.text = text_of(i);
        // Integer division: a height of 31 gives 15.
        t.half_height = plugkit::text_height(z, i) / 2;
        texts.push_back(std::move(t));
    }
    if (collected.empty()) return;
    JoinResult r = join_texts(texts, kJoinedBytes);
    if (r.capped)
        plugkit::host<&Xproc::prompt_wait_confirm>("\x95\xB6\x8E\x9A\x90\x94\x82\xAA" "1000\x83o\x83" "C\x83g\x82\xF0\x92\xB4\x82\xA6\x82\xDC\x82\xB5\x82\xBD\x81" "B\x93r\x92\x86\x82\xC5\x82\xB7\x82\xAA\x81" "A\x98" "A\x8C\x8B\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* 文字数が1000バイトを超えました。途中ですが、連結します。 */);
    // The first line is placed by the end of the run and each later one by the index of the line
    // written before it.
    int at = plugkit::run_end();
    for (size_t k = 0; k < collected.size(); ++k) {
        if (r.state[k] != kHead) continue;
        const int i = collected[k].index;
        const int32_t* w0 = &z->slot_array[0][i];
        const int layer = *w0 & 0xFF;
        const int group = z->slot_array[1][i] & 0xFFFF;
        // Two values packed in one word: 0x0205 means colour 2 and style 5.
        const int colour = (z->slot_array[2][i] >> 8) & 0xFF, style = z->slot_array[2][i] & 0xFF;
        const int written = plugkit::host<&Xproc::host_add_text>(
            z, static_cast<HostDC>(nullptr), -at, r.text[k].c_str(), 0, collected[k].x, collected[k].y,
            double(plugkit::text_width(z, i)), double(plugkit::text_height(z, i)), double(plugkit::text_spacing(z, i)),
            plugkit::text_angle(z, i) / 1000000.0, plugkit::text_slant(z, i) / 1000000.0, 0, layer, group, colour,
            style);
        if (written < 0) {
            // No room for the line: its texts stay as they were.
            for (size_t m = 0; m < collected.size(); ++m)
                if (r.head_of[m] == k && r.state[m] != kLeft) r.state[m] = kLeft;
            continue;
        }
        at = written;
        plugkit::draw_one(written, 3);
    }
    // Deleting waits until every line is written, because writing still reads size, angle and
    // attributes from the head's old slot. The saved indices must stay valid through both loops.
    for (size_t k = 0; k < collected.size(); ++k) {
        const int i = collected[k].index;
        if (r.state[k] == kLeft) {
            // Left out by the cap (or without room): the text as it was.
            plugkit::text_flags(z, i) = collected[k].flags;
            // Drawn again because the collecting loop had already called draw_one with 2 for it.
            plugkit::draw_one(i, 3);
            continue;
        }
        plugkit::host<&Xproc::xtov_delete_primitive>(z, i);
    }
    plugkit::modified() = 1;
}

}  // namespace

void join_scattered_texts()
{
    if (plugkit::xv() == nullptr || drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    plugkit::SelectionSettings selection(plugkit::SelectionSettings::kAll);
    while (run_join_panel()) {
        for (;;) {
            if (!plugkit::select_run("\x95\xB6\x8E\x9A\x8CQ\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4" /* 文字群を選択して */)) {
                // Leaving the selection can leave a run open at type -2, so it is joined before
                // the panel returns.
                if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
                break;
            }
            if (plugkit::run_empty()) {
                plugkit::warning_sound();
                continue;
            }
            plugkit::join_run();
            join_run_texts();
            // Closes one undo step per joined selection, apart from the one taken at the start.
            plugkit::undo_checkpoint();
        }
    }
}

}  // namespace lettrow
