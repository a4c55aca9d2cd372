// DELRAP: duplicated lines, arcs and texts deleted from a selection, with
// switches that ask layer, group, colour or line style to agree as well.
#include <cstdio>
#include <vector>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/laytools/batch/batch_commands.h"
#include "plugins/utility/laytools/batch/duplicate_walk.h"

namespace laytools {

namespace {

struct DelrapSwitches {
    int32_t layer = 1, group = 1, colour = 1, style = 1;
};

constexpr const char* kDelrapKeys[4] = {"layer_sw", "group_sw", "color_sw", "style_sw"};

int32_t* delrap_value(DelrapSwitches& s, int k)
{
    int32_t* values[4] = {&s.layer, &s.group, &s.colour, &s.style};
    return values[k];
}

void delrap_panel(DelrapSwitches& s)
{
    Xval* x = plugkit::xv();
    plugkit::host<&Xproc::panel_begin>(7, 20, static_cast<int>(x->cursor_x), static_cast<int>(x->cursor_y));
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    plugkit::add_control(1, 0, 19, plugkit::kPushButton, 1, "\x8F\x64\x95\xA1\x83\x66\x81[\x83^\x82\xCC\x8D\xED\x8F\x9C" /* 重複データの削除 */, 0, 0, 0, 0, nullptr, nullptr, 0);
    const struct {
        const char* label;
        int32_t* value;
    } boxes[4] = {{"\x83\x8C\x83" "C\x83\x84" /* レイヤ */, &s.layer},
                  {"\x83O\x83\x8B\x81[\x83v" /* グループ */, &s.group},
                  {"\x90\x46" /* 色 */, &s.colour},
                  {"\x90\xFC\x8E\xED" /* 線種 */, &s.style}};
    for (int k = 0; k < 4; ++k)
        plugkit::add_control(2 + k, 5, 14, plugkit::kCheckBox, 1, boxes[k].label, 0, 0, 0, 1, boxes[k].value, nullptr, 0);
    plugkit::add_control(6, 0, 19, plugkit::kPushButton, 0, "\x82\xAA\x88\xEA\x92\x76\x82\xB7\x82\xE9\x82\xE0\x82\xCC\x82\xBE\x82\xAF\x8D\xED\x8F\x9C" /* が一致するものだけ削除 */, 0, 0, 0, 0, nullptr, nullptr, 0);
}

// The selection block rejoins the drawing (its skip marker becomes a free
// slot).
void delrap_rejoin()
{
    ZumenRecord* z = plugkit::drawing();
    const int start = plugkit::run_start();
    if (start >= 0 && start <= z->mat && plugkit::type16(start) == -2) plugkit::set_marker(start, 0);
}

// Erases entry k from the view and deletes it; the entries cleared.
int delrap_delete(int k)
{
    plugkit::draw_one(k, 2);
    const int cleared = plugkit::host<&Xproc::delete_primitive_current>(k);
    plugkit::modified() = 1;
    return cleared;
}

// The selections of one round: every duplicate of each selection deleted,
// the drawing repaired and packed after each pass.
void delrap_selections(const DelrapSwitches& s)
{
    long deleted = 0;
    const DuplicateSwitches sw{s.layer == 1, s.group == 1, s.colour == 1, s.style == 1};
    for (;;) {
        char word[64];
        std::snprintf(word, sizeof word, "(%ld)\x8F\x64\x95\xA1\x83\x66\x81[\x83^\x8D\xED\x8F\x9C" /* (%ld)重複データ削除 */, deleted);
        if (!plugkit::select_run(word)) return;
        if (plugkit::run_end() - plugkit::run_start() < 2) {
            delrap_rejoin();
            return;
        }
        ZumenRecord* z = plugkit::drawing();
        const int32_t* words[7];
        for (int w = 0; w < 7; ++w) words[w] = z->slot_array[w];
        const std::vector<int> gone = duplicates_by_groups(words, plugkit::run_start(), plugkit::run_end(), sw);
        for (int k : gone) deleted += delrap_delete(k);
        delrap_rejoin();
        plugkit::host<&Xproc::xtov_gbaketu>(z, 0);
        z->last_end = plugkit::pack_whole_drawing();
        // Erasing a duplicate from the view erased the pixels of the
        // primitive it lay on as well: the kept ones are drawn again.
        if (!gone.empty()) plugkit::host<&Xproc::host_redraw_view>();
    }
}

}  // namespace

void delete_duplicates()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    DelrapSwitches s;
    for (int k = 0; k < 4; ++k) *delrap_value(s, k) = plugkit::truncated(plugkit::read_number(kDelrapKeys[k], 1));
    for (;;) {
        plugkit::undo_checkpoint();
        delrap_panel(s);
        plugkit::panel_show();
        while (plugkit::panel_input("") && !plugkit::host_closing()) {
        }
        plugkit::panel_close();
        if (plugkit::input_result() != 1 || plugkit::host_closing()) break;
        delrap_selections(s);
        plugkit::undo_checkpoint();
    }
    for (int k = 0; k < 4; ++k) plugkit::write_number(kDelrapKeys[k], *delrap_value(s, k));
}

}  // namespace laytools
