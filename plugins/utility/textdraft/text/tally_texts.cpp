// COUNT: how often item texts occur among the texts of a second selection,
// written as count texts laid out like the items and placed with the mouse
// (a tally table).
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/common/text_picks.h"
#include "plugins/utility/textdraft/text/edit_modes.h"
#include "plugins/utility/textdraft/text/text_commands.h"
#include "plugins/utility/textdraft/text/written_numbers.h"

namespace textdraft {

namespace {

constexpr int kMostItems = 1024;
// For the text "aaaa" and the item "aa", kContains counts 1, kEquals 0 and kEveryOccurrence 2.
enum MatchMode : int { kContains = 0, kEquals = 1, kEveryOccurrence = 2 };

// Copying or swapping an item copies the bare pointer in set. There is no destructor; free_items
// releases the sets held in the list.
struct TallyItem {
    std::string text;
    TextParamSet* set = nullptr;  // its attributes ("GetAtr")
    int count = 0;
};

// The panel holds pointers to the mode fields, so the object must stay in place while the panel
// rounds run.
struct CountRun {
    int32_t match_mode = kContains;
    int32_t item_tagmd = 0, count_tagmd = 0, sitei_mode = 0, moji_mode = 0;
    TextParamSet* settings = nullptr;
    std::vector<TallyItem> items;
};

// What the rubber band draws while the counts are placed.
struct TallyPreview {
    // State shared by place_counts, which switches it on around its prompt, and tally_rubber_band,
    // which draws from it and moves the anchor.
    bool on = false;
    plugkit::Point anchor;
} g_tally_preview;

// Called before each new gathering and once at the end of the command. Clearing the list keeps a
// set from being freed twice.
void free_items(CountRun& r)
{
    for (TallyItem& m : r.items) plugkit::host<&Xproc::textparam_free>(m.set);
    r.items.clear();
}

// The exchange sort of the items by a key: every later item with a
// smaller key is swapped in.
template <class Key>
void exchange_sort(std::vector<TallyItem>& items, Key key)
{
    // The comparison is strict, so equal keys are not swapped directly. After the first pass the
    // front holds the earliest of the items with the smallest key, which gather_items relies on;
    // the order of equal items further back is not guaranteed.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            if (key(items[j]) < key(items[i])) std::swap(items[i], items[j]);
}

int occurrences(const std::string& text, const std::string& item, int mode)
{
    // An empty item would never move the search position on in kEveryOccurrence.
    if (item.empty()) return 0;
    switch (mode) {
    case kContains: return plugkit::host<&Xproc::host_find_substring>(0, text.c_str(), item.c_str()) >= 0 ? 1 : 0;
    case kEquals: return text == item ? 1 : 0;
    case kEveryOccurrence: {
        int n = 0;
        int from = 0;
        for (;;) {
            const int at = plugkit::host<&Xproc::host_find_substring>(from, text.c_str(), item.c_str());
            if (at < 0) return n;
            ++n;
            // The search goes on behind the hit, so hits do not overlap: "aa" in "aaaa" is found
            // at 0 and 2, which gives 2 and not 3.
            from = at + static_cast<int>(item.size());
        }
    }
    default: return 0;
    }
}

// The selection of the items; false when the counting step ends.
bool gather_items(CountRun& r)
{
    for (;;) {
        // Set anew in each round, because count_texts puts the mode of the second selection in the
        // same place.
        plugkit::target_mode() = r.item_tagmd;
        if (!plugkit::select_run("\x8D\x80\x96\xDA\x8Ew\x92\xE8" /* 項目指定 */)) {
            if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
            return false;
        }
        if (!utilkit::block_has_primitives()) {
            plugkit::join_run();
            return false;
        }
        free_items(r);
        std::vector<int> found;
        utilkit::for_each_block_text([&](int t) {
            found.push_back(t);
            // Returning false ends the walk: the 1024th text is still taken, later ones are left
            // out without a warning.
            return found.size() < static_cast<size_t>(kMostItems);
        });
        for (int t : found) {
            TallyItem m;
            m.text = utilkit::text_of(t);
            m.set = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
            if (m.set != nullptr) {
                // "GetAtr" is given no index, so the text to read has to be named in source_index
                // beforehand.
                m.set->source_index = t;
                plugkit::host<&Xproc::textparam_keyword_op>("GetAtr", m.set, static_cast<const char*>(nullptr),
                                                            static_cast<const char*>(nullptr));
            }
            r.items.push_back(m);
        }
        plugkit::join_run();
        if (r.items.empty()) {
            plugkit::warning_sound();
            continue;
        }
        auto x_of = [](const TallyItem& m) { return m.set != nullptr ? m.set->text_x : 0; };
        auto y_of = [](const TallyItem& m) { return m.set != nullptr ? m.set->text_y : 0; };
        // Sorting by x and then by y puts the item with the smallest y in front, and among equals
        // the one with the smallest x. Items at (50, 10), (10, 10) and (0, 30) leave (10, 10)
        // first. That item is the origin of the count texts, the base point and the text in the
        // prompt.
        exchange_sort(r.items, x_of);
        exchange_sort(r.items, y_of);
        return true;
    }
}

// The count texts written behind the end of the list, at their offsets
// from the first item.
void write_counts(CountRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    plugkit::host<&Xproc::textparam_keyword_op>("MakeTov", r.settings, static_cast<const char*>(nullptr),
                                                static_cast<const char*>(nullptr));
    const int at = plugkit::scratch_index();
    plugkit::put_end_marker(at);
    // The first count lies at (0, 0) and the others keep their distance from it: items at (100,
    // 200) and (100, 260) give counts at (0, 0) and (0, 60). An item without attributes has no
    // position and gets no count text.
    const TextParamSet* first = r.items[0].set;
    for (TallyItem& m : r.items) {
        if (m.set == nullptr || first == nullptr) continue;
        plugkit::host<&Xproc::textparam_keyword_op>("MakeTov", m.set, static_cast<const char*>(nullptr),
                                                    static_cast<const char*>(nullptr));
        // Only the measures depend on the mode: from the settings in mode 1, otherwise from the
        // item itself. The number format comes from the settings in both cases, and the layer and
        // colour are the active ones.
        const TextParamSet* a = r.moji_mode == 1 && r.settings != nullptr ? r.settings : m.set;
        const std::string n = format_number(r.settings, m.count);
        const int written = plugkit::host<&Xproc::host_add_text>(z, static_cast<HostDC>(nullptr), -at, n.c_str(), 5,
                                             double(m.set->text_x - first->text_x),
                                             double(m.set->text_y - first->text_y), double(a->wzumen),
                                             double(a->hzumen), double(a->dzumen), a->azumen, a->szumen, a->ozumen,
                                             z->active_layer, z->active_group, z->active_color, z->active_style);
        if (written < 0) {
            // The work area behind the list holds about 330 count texts: the
            // rest cannot be shown, and the warning says so.
            plugkit::warning_sound();
            // The counts written so far stay in the work area and are still offered for placing.
            return;
        }
    }
}

// The anchor of the counts: the point, or with Shift held the point kept
// level with or straight above or below the first item.
plugkit::Point constrained(plugkit::Point p, bool shift)
{
    if (!shift) return p;
    const plugkit::Point b = plugkit::base_point();
    // The larger distance decides. From a base of (0, 0), the point (30, 100) becomes (0, 100) and
    // (100, 30) becomes (100, 0); equal distances keep the point level with the base.
    if (std::abs(b.y - p.y) > std::abs(b.x - p.x)) return {b.x, p.y};
    return {p.x, b.y};
}

void place_counts(CountRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    const TallyItem& first = r.items[0];
    Xval* x = plugkit::xv();
    // The base point has to be set before the prompt: the anchor starts from it, and constrained
    // measures from it while Shift is held.
    x->base_x = first.set != nullptr ? first.set->text_x : 0;
    x->base_y = first.set != nullptr ? first.set->text_y : 0;
    g_tally_preview.on = true;
    g_tally_preview.anchor = plugkit::base_point();
    std::string prompt = format_prompt("\x8F\x91\x82\xAB\x8D\x9E\x82\xDD[%s]=%d" /* 書き込み[%s]=%d */, first.text);
    // The number goes in by hand after the item text. Searching from the end finds the "%d" of the
    // prompt even if the item text contains "%d" itself.
    prompt.replace(prompt.rfind("%d"), 2, std::to_string(first.count));
    const bool left = ask_text_point(prompt.c_str(), 2, plugkit::kRubberOwn);
    // Switched off before either way out, so that no later redraw draws the work area through this
    // preview.
    g_tally_preview.on = false;
    if (!left) {
        // An end marker at the start of the work area drops the counts that were not placed.
        plugkit::put_end_marker(plugkit::scratch_index());
        return;
    }
    // Has to come before base_point_from_click, which replaces the base point that constrained
    // measures from.
    const plugkit::Point to = constrained(plugkit::input_point(), plugkit::input_shift() != 0);
    plugkit::base_point_from_click();
    const int group = plugkit::host<&Xproc::find_free_group>(1);
    // All counts get one free group number, so they belong together in the drawing. Only the text
    // entries are changed: the entry behind a text keeps its width in slot 1, where the group
    // would overwrite it. Without a free group the counts stay in the active one.
    for (int i = plugkit::scratch_index(); i <= z->mat && plugkit::type16(i) != -1; ++i)
        if (plugkit::is_text(z, i) && group > 0) z->slot_array[1][i] = group;
    const int at = place_scratch_block();
    if (at < 0) {
        plugkit::warning_sound();
        return;
    }
    // The first count lies at (0, 0), so moving the block by the target point puts that count
    // exactly there. Drawing follows the move.
    plugkit::move_block(at, to.x, to.y);
    plugkit::draw_from(at, 3);
    plugkit::modified() = 1;
}

// Each round takes the items, then the texts to search, then places the counts. It goes on until
// one of the selections is ended or holds nothing; refusing the point of the counts only leads to
// the next round.
void count_texts(CountRun& r)
{
    while (gather_items(r)) {
        for (TallyItem& m : r.items) m.count = 0;
        plugkit::target_mode() = r.count_tagmd;
        if (!plugkit::select_run("\x8F" "E\x82\xA2\x95\xB6\x8E\x9A" /* 拾い文字 */)) {
            if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
            return;
        }
        if (!utilkit::block_has_primitives()) {
            plugkit::join_run();
            return;
        }
        utilkit::for_each_block_text([&](int t) {
            const std::string s = utilkit::text_of(t);
            // Each text is held against every item, so one text can add to several counts. Unlike
            // in the sum, nothing is turned to half width: with kEquals a full-width "１" does not
            // match "1".
            for (TallyItem& m : r.items) m.count += occurrences(s, m.text, r.match_mode);
            return true;
        });
        plugkit::join_run();
        // write_counts leaves the block in the work area that place_counts shows and copies, so
        // nothing may use the scratch index between the two.
        write_counts(r);
        place_counts(r);
        plugkit::undo_checkpoint();
    }
}

void build_count_panel(CountRun& r, bool at_cursor)
{
    if (at_cursor)
        plugkit::panel_open(11, 24);
    else
        reopen_panel(11, 24);
    // With 24 columns c is 5, and the three option buttons take columns 0-4, 5-9 and 10-14.
    const int cols = plugkit::panel_columns(), last = cols - 1, c = (cols - 2) / 4;
    auto selection_options = [&](int row, int32_t* value) {
        const char* labels[3] = {"Line ", "Area ", "Group"};
        for (int i = 0; i < 3; ++i)
            plugkit::add_control(row, i * c, (i + 1) * c - 1, plugkit::kOptionButton, 1, labels[i], i, 0, 0, 0, value,
                                 nullptr, 0);
    };
    plugkit::add_control(0, 0, last, plugkit::kPushButton, 98, "\x8D\x80\x96\xDA\x91I\x91\xF0\x95\xFB\x96@" /* 項目選択方法 */, 0, 0, 0, 0, nullptr, nullptr, 0);
    selection_options(1, &r.item_tagmd);
    plugkit::add_options(2, 0, 23, &r.match_mode, 0, 888, {"\x95\x94\x95\xAA\x88\xEA\x92v" /* 部分一致 */, "\x91S\x91\xCC\x88\xEA\x92v" /* 全体一致 */, "\x95\x94\x95\xAA\x8F" "E\x82\xA2" /* 部分拾い */});
    plugkit::add_control(3, 0, last, plugkit::kPushButton, 98, "\x8F" "E\x82\xA2\x95\xB6\x8E\x9A\x91I\x91\xF0\x95\xFB\x96@" /* 拾い文字選択方法 */, 0, 0, 0, 0, nullptr, nullptr, 0);
    selection_options(4, &r.count_tagmd);
    add_size_rows(5, &r.moji_mode);
    add_format_rows(7, r.settings);
}

}  // namespace

// Draws the counts at the pointer while place_counts waits for its point; at other times it does
// nothing.
void tally_rubber_band()
{
    if (!g_tally_preview.on) return;
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return;
    plugkit::pen_width_refresh() = 0;
    if (plugkit::cursor_drawn() == 1) {
        // The active layer and colour are put into the waiting counts at each such call, so a
        // change made during the prompt shows at once and goes along when the block is placed. The
        // layer is the low byte of slot 0, the colour the second byte of slot 2: 0x1234 with
        // colour 3 becomes 0x0334. Entries that are not texts are passed over, since slot 2 behind
        // a text holds its height.
        for (int i = plugkit::scratch_index(); i <= z->mat && plugkit::type16(i) != -1; ++i) {
            if (!plugkit::is_text(z, i)) continue;
            z->slot_array[0][i] = (z->slot_array[0][i] & ~0xFF) | (z->active_layer & 0xFF);
            z->slot_array[2][i] = (z->slot_array[2][i] & ~0xFF00) | ((z->active_color & 0xFF) << 8);
        }
        const plugkit::Point c = plugkit::cursor_point();
        const plugkit::Point w = {plugkit::host<&Xproc::screen_to_world_x>(c.x),
                                  plugkit::host<&Xproc::screen_to_world_y>(c.y)};
        // The anchor moves only in this branch. Otherwise the block is drawn where the last call
        // left it, even if the pointer has moved since. Shift acts here as it does at the final
        // click, so the preview matches the result.
        g_tally_preview.anchor = constrained(w, plugkit::input_shift() != 0);
    }
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), plugkit::scratch_index(), 7,
                                               plugkit::temp_draw_width(), 0.0, 0.0, 1.0, 1.0, 0.0,
                                               g_tally_preview.anchor.x, g_tally_preview.anchor.y);
}

void tally_texts()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    CountRun r;
    r.settings = load_text_settings();
    r.item_tagmd = plugkit::truncated(plugkit::read_number("item_tagmd", 0));
    r.count_tagmd = plugkit::truncated(plugkit::read_number("count_tagmd", 0));
    r.moji_mode = plugkit::truncated(plugkit::read_number("moji_mode", 0));
    r.sitei_mode = plugkit::truncated(plugkit::read_number("sitei_mode", 0));
    // Both selections overwrite the host's target mode, so it is kept here and put back after the
    // rounds.
    const int32_t host_target = plugkit::target_mode();
    run_panel_rounds(r.settings, [&](bool at_cursor) { build_count_panel(r, at_cursor); }, [&] { count_texts(r); });
    plugkit::target_mode() = host_target;
    plugkit::write_number("item_tagmd", r.item_tagmd);
    plugkit::write_number("count_tagmd", r.count_tagmd);
    plugkit::write_number("moji_mode", r.moji_mode);
    plugkit::write_number("sitei_mode", r.sitei_mode);
    save_text_settings(r.settings);
    // The items of the last round are still held when the second selection was ended or the items
    // were not picked again.
    free_items(r);
}

}  // namespace textdraft
