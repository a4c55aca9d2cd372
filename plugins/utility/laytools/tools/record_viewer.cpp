// CHKOBJ: the seven words the drawing keeps for one entry of its
// primitive arrays, each also as its four bytes, and the last two as
// scaled decimals (an arc's angles in its continuation entry); the entry
// chosen by index, from the drawing's bookkeeping values or by a pick.
#include <cstdint>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/laytools/tools/tools_commands.h"

namespace laytools {

namespace {

// Shared by the index field and the four buttons beside it, so that changing the index in either
// way reloads the entry.
constexpr int kRecordIndexKey = 101;

// Everything the panel shows is a copy. Numbers typed into the word or byte fields stay in this
// struct and are never written back to the drawing.
struct RecordView {
    int32_t index = 0;
    int32_t words[7] = {};
    int32_t bytes[7][4] = {};  // bits 31-24, 23-16, 15-8, 7-0
    double d6 = 0, d7 = 0;
    int32_t end = 0;  // the drawing's end index
    int32_t max = 0, mau = 0, mat = 0;
};

// The entry's words held within the arrays ("mat" slots).
void record_load(RecordView& v)
{
    ZumenRecord* z = plugkit::drawing();
    // The upper limit is applied before the lower one, so the index could not stay at -1 even if
    // mat were 0.
    if (v.index >= z->mat) v.index = z->mat - 1;
    if (v.index < 0) v.index = 0;
    for (int w = 0; w < 7; ++w) {
        // The word is made unsigned so that shifting brings in zeros and not the sign. A word of
        // 0x0207 gives the bytes 0, 0, 2 and 7.
        const uint32_t word = static_cast<uint32_t>(z->slot_array[w][v.index]);
        v.words[w] = static_cast<int32_t>(word);
        for (int b = 0; b < 4; ++b) v.bytes[w][b] = static_cast<int32_t>((word >> (24 - 8 * b)) & 0xFF);
    }
    // The words count millionths, so 30000000 is shown as 30.
    v.d6 = v.words[5] * 0.000001;
    v.d7 = v.words[6] * 0.000001;
}

// Must cover each value that record_load can change, or the open panel would go on showing a
// number of the previous entry. The button values are left out because they are only read before
// the panel is built.
void record_refresh(RecordView& v)
{
    plugkit::refresh_bound(&v.index);
    for (int w = 0; w < 7; ++w) {
        plugkit::refresh_bound(&v.words[w]);
        for (int b = 0; b < 4; ++b) plugkit::refresh_bound(&v.bytes[w][b]);
    }
    plugkit::refresh_bound(&v.d6);
    plugkit::refresh_bound(&v.d7);
}

void record_panel(RecordView& v)
{
    constexpr int columns = 36;
    plugkit::panel_open(8, columns);
    // The last valid index is one below the slot count.
    const double top = v.mat > 0 ? v.mat - 1 : 0;
    plugkit::add_control(0, 0, 15, plugkit::kPushButton, 1,
                         "\x8AJ\x94\xAD\x8E\xD2\x97p\xC3\xDE\xB0\xC0\x8Am\x94" "F" /* 開発者用ﾃﾞｰﾀ確認 */, 0, 0, 0, 0,
                         &v.index, nullptr, kRecordIndexKey);
    plugkit::add_control(0, 16, 21, 11, -1, "%d", 1, 0, 0, top, &v.index, nullptr, kRecordIndexKey);
    const struct {
        int first, last;
        const char* label;
        int32_t value;
    } buttons[4] = {{22, 25, "DEND", v.end}, {26, 28, "MAX", v.max}, {29, 31, "MAU", v.mau}, {32, 34, "MAT", v.mat}};
    // A button puts its value into the index. MAT lies one past the last slot, and record_load
    // then brings it down to mat - 1.
    for (const auto& b : buttons)
        plugkit::add_control(0, b.first, b.last, plugkit::kPushButton, 1, b.label, 0, b.value, 0, 0, &v.index, nullptr,
                             kRecordIndexKey);
    for (int w = 0; w < 7; ++w) {
        const int row = w + 1;
        char caption[8] = {'C', static_cast<char>('1' + w), '\0'};
        plugkit::add_control(row, 0, 1, plugkit::kPushButton, 0, caption, 0, 0, 0, 0, nullptr, nullptr, 0);
        plugkit::add_control(row, 2, 11, 11, -1, "%d", 1, 0, -2147483647.0, 2147483647.0, &v.words[w], nullptr, 0);
        // The last byte ends at column 27, which leaves columns 28 to 35 of rows 6 and 7 for the
        // decimals.
        for (int b = 0; b < 4; ++b)
            plugkit::add_control(row, 12 + 4 * b, 15 + 4 * b, 11, -1, "%d", 1, 0, 0, 255, &v.bytes[w][b], nullptr, 0);
    }
    plugkit::add_control(6, 28, 35, 11, -1, "%.6f", 1, 0, -plugkit::kLargest, plugkit::kLargest, nullptr, &v.d6, 0);
    plugkit::add_control(7, 28, 35, 11, -1, "%.6f", 1, 0, -plugkit::kLargest, plugkit::kLargest, nullptr, &v.d7, 0);
}

// A picked primitive becomes the viewed entry; false when the right
// button ended the pick.
bool record_pick(RecordView& v)
{
    const char* prompt = "\x8E\x51\x8F\xC6\x83I\x83u\x83W\x83" "F\x83N\x83g" /* 参照オブジェクト */;
    while (plugkit::ask_pick(prompt)) {
        plugkit::set_snapped_point(plugkit::input_point());
        plugkit::host<&Xproc::snap_pick_any>();
        if (plugkit::last_primitive() >= 0) {
            v.index = plugkit::last_primitive();
            return true;
        }
        plugkit::warning_sound();
    }
    return false;
}

}  // namespace

// Each round reads the bookkeeping values again, shows the entry and, when the panel ends with
// result 1, lets the user pick another one.
void view_records()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    ZumenRecord* z = plugkit::drawing();
    // Without slots there is no entry that record_load could read.
    if (z->mat <= 0) return;
    RecordView v;
    for (;;) {
        v.end = plugkit::end_index(0);
        z->last_end = v.end;
        v.max = z->max;
        v.mau = z->mau;
        v.mat = z->mat;
        record_load(v);
        record_panel(v);
        plugkit::panel_show();
        while (plugkit::panel_input("")) {
            // Input in any other field leaves the index alone, so nothing is reloaded.
            if (plugkit::panel_key() != kRecordIndexKey) continue;
            record_load(v);
            record_refresh(v);
        }
        plugkit::panel_close();
        if (plugkit::input_result() != 1) break;
        // When the right button ends the pick, the index is unchanged and the panel opens again on
        // the same entry.
        record_pick(v);
    }
}

}  // namespace laytools
