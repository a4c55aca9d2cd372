// PAGEINDEX, the table of contents of a book: made from blue marks (lines
// or circles on layer 195) over the pages' titles, or an existing table's
// titles and page numbers rewritten where its purple and red marks share a
// group with a blue mark.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"
#include "plugins/sheets/pageimage/pages/page_book.h"
#include "plugins/sheets/pageimage/pageimage_run.h"

namespace pageimage {

namespace {

constexpr int kIndexModeKey = 100, kTitleSizeKey = 101, kPageSizeKey = 102;
[[maybe_unused]] constexpr int kUpdateGroup = 201, kCreateGroup = 202;
constexpr int kBlueMark = 1, kRedMark = 2, kPurpleMark = 3;
// A mark's group is a non-negative int16_t, 32767 at most, so tables of this size have a place for
// each group.
constexpr int kIndexGroups = 33000;
constexpr int kIndexMaxEntries = 33000;
constexpr const char* kNoTitle = "\x83m\x81[\x83^\x83""C\x83g\x83\x8B";  // ノータイトル
constexpr const char* kIndexSearching = "\x90\xA7\x8C\xE4\x90}\x8C`\x8C\x9F\x8D\xF5\x92\x86\x81@%d / %d";
// 制御図形検索中　%d / %d

struct IndexSettings {
    int32_t mode = 1;
    double page_dist = 150;
    double line_pitch = 5;
    int32_t title_colour = 5;
    int32_t page_colour = 2;
    int32_t line_colour = 1;
    int32_t line_style = 3;
    TextParamSet* title = nullptr;
    TextParamSet* page = nullptr;
};

// Each entry points into the settings object, so loading and saving work directly on its fields.
// The object must stay in place as long as the table is used.
void index_settings_table(IndexSettings& s, std::vector<plugkit::Setting>& t)
{
    t = {{"index_mode", nullptr, &s.mode, 1},
         {"page_dist", &s.page_dist, nullptr, 150},
         {"kaigyou_haba", &s.line_pitch, nullptr, 5},
         {"index_text_color", nullptr, &s.title_colour, 5},
         {"index_page_color", nullptr, &s.page_colour, 2},
         {"line_color", nullptr, &s.line_colour, 1},
         {"line_style", nullptr, &s.line_style, 3}};
}

// A mark figure: a live line or circle on layer 195.
struct IndexMark {
    int index = -1;
    int colour = 0;
    int group = 0;
    double x = 0, y = 0;
};

// Decodes one slot of the drawing and accepts it only as a figure that can serve as a mark. The
// record may already be partly filled when the answer is false, so use it only after true.
bool index_mark_at(const ZumenRecord* z, int i, IndexMark& m)
{
    const int t = plugkit::slot_type16(z, i);
    if (t <= 0 || (z->slot_array[0][i] & 0xFF) != kIndexMarkLayer) return false;
    const int kind = plugkit::slot_kind(z, i);
    if (kind != 2 && kind != 3) return false;
    m.index = i;
    // The colour sits in bits 8 to 15 of its word: 0x0301 gives 3, a purple mark.
    m.colour = (z->slot_array[2][i] >> 8) & 0xFF;
    // The low 16 bits are read as a signed number, so a stored 0xFFFF becomes -1 and is refused by
    // the return below.
    m.group = static_cast<int16_t>(z->slot_array[1][i] & 0xFFFF);
    if (kind == 2) {
        // A line stands for its midpoint, so (0,0)-(100,50) marks (50,25). The first term is made
        // a double so that the sum cannot overflow an integer.
        m.x = (double(z->slot_array[3][i]) + z->slot_array[5][i]) / 2;
        m.y = (double(z->slot_array[4][i]) + z->slot_array[6][i]) / 2;
    } else {
        const plugkit::ArcWords a = plugkit::arc_words(z, i);
        m.x = a.cx;
        m.y = a.cy;
    }
    return m.group >= 0;
}

void index_message(const std::string& text)
{
    plugkit::set_prompt(text.c_str());
    plugkit::host<&Xproc::message_line_show_prompt>();
}

// The kind-5 or kind-6 text lying on the point: the first in the list
// whose box holds it (what a pick at distance 0 finds, whatever the view
// shows), or -1.
int index_text_at(double x, double y)
{
    ZumenRecord* z = plugkit::drawing();
    for (int i = 0; i <= z->mat; ++i) {
        const int t = plugkit::slot_type16(z, i);
        // A type of -1 is the end marker of the list; slots behind it hold nothing to look at.
        if (t == -1) break;
        if (!plugkit::is_text(z, i)) continue;
        double xs[4] = {}, ys[4] = {};
        if (plugkit::host<&Xproc::xtov_get_text_4point>(z, i, &xs[0], &ys[0], &xs[1], &ys[1], &xs[2], &ys[2], &xs[3],
                                                        &ys[3]) < 0)
            continue;
        // Inside the box's four edges (either turning direction).
        int sign = 0;
        bool inside = true;
        for (int e = 0; e < 4 && inside; ++e) {
            const double ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 4], by = ys[(e + 1) % 4];
            // The sign tells on which side of the edge the point lies. For the box
            // (0,0),(10,0),(10,5),(0,5) the point (5,2) gives four positive values, while (12,2)
            // gives -10 on the second edge and is outside.
            const double cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
            const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
            // A zero means the point is on the edge's line and settles nothing, so points on the
            // border count as inside.
            if (s != 0 && sign != 0 && s != sign) inside = false;
            if (s != 0) sign = s;
        }
        if (inside) return i;
    }
    return -1;
}

// The page record a mark's y stands for: the page at y shifted by the
// start number less the first numbered page; -1 outside the book.
int index_record_of(const PageGrid& g, double y)
{
    // With a start number of 1 and a first numbered page of 2, a mark on page 3 refers to record
    // 2. The sum is made in long long because both numbers can come from an edited text and could
    // overflow an int.
    const long long k = static_cast<long long>(page_at_y(g, y)) + g.start_number - g.range_first;
    return k >= 0 && k < g.count ? static_cast<int>(k) : -1;
}

// Swaps the wording of a text already in the drawing and redraws it. The change can give the text
// another index, so the one passed in must not be used for it afterwards.
void index_replace_text(int at, const std::string& text)
{
    ZumenRecord* z = plugkit::drawing();
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), at, 2, plugkit::temp_draw_width(), 0.0,
                                               0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    const int now = plugkit::host<&Xproc::xtov_moji_change>(z, at, text.c_str(), 3);
    // The new text is drawn at the index the change returned; a negative one means there is
    // nothing to draw.
    if (now >= 0)
        plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), now, 13,
                                                   plugkit::temp_draw_width(), 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    plugkit::drawing_edit_flag() = 1;
}

// Works in two passes. The first collects the marks and links each group to its blue mark and the
// text under it; the second rewrites the texts under the red and purple marks of groups that have
// a blue one.
void index_update(PageGrid& g)
{
    ZumenRecord* z = plugkit::drawing();
    std::vector<int> blue_of(kIndexGroups, -1), title_of(kIndexGroups, -1);
    std::vector<IndexMark> listed;
    const int length = plugkit::end_index(0);
    for (int i = 0; i < length; ++i) {
        // The message is renewed only at each 500th slot, starting with slot 0, to keep the search
        // quick.
        if (i % 500 == 0) {
            char line[120];
            std::snprintf(line, sizeof line, kIndexSearching, i, length);
            index_message(line);
        }
        IndexMark m;
        if (!index_mark_at(z, i, m) || m.group >= kIndexGroups) continue;
        if (m.colour == kBlueMark) {
            // If a group holds several blue marks, the last in the list counts, for both the page
            // and the title.
            blue_of[m.group] = i;
            title_of[m.group] = index_text_at(m.x, m.y);
        } else if (m.colour == kRedMark || m.colour == kPurpleMark) {
            listed.push_back(m);
        }
    }
    // The titles first: a replaced text moves to the end of the list.
    std::vector<std::string> titles(kIndexGroups);
    // One blue mark can serve several purple ones, so the wording is copied per group and no
    // longer depends on where the source text lies.
    for (const IndexMark& m : listed)
        if (title_of[m.group] >= 0) titles[m.group] = text_of(title_of[m.group]);
    for (size_t n = 0; n < listed.size(); ++n) {
        const IndexMark& m = listed[n];
        const int blue = blue_of[m.group];
        if (blue < 0) continue;
        // The target is looked up anew for each mark, since a replacement in an earlier round may
        // have moved it.
        const int at = index_text_at(m.x, m.y);
        if (at < 0) continue;
        char line[400];
        if (m.colour == kRedMark) {
            IndexMark b;
            index_mark_at(z, blue, b);
            // The page comes from the height of the blue mark, which lies on the page concerned.
            // The red mark only shows where in the table the number goes.
            const int k = index_record_of(g, b.y);
            if (k < 0) continue;
            const int number = g.pages[k].printed_number;
            std::snprintf(line, sizeof line,
                          "\x83y\x81[\x83W\x82\xF0\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x92\x86(%d / %d)\x81@PAGE=%d ",
                          static_cast<int>(n + 1), static_cast<int>(listed.size()), number);
            index_message(line);  // ページを書き込み中(%d / %d)　PAGE=%d
            index_replace_text(at, std::to_string(number));
        } else if (title_of[m.group] >= 0) {
            std::snprintf(line, sizeof line, "\x83^\x83""C\x83g\x83\x8B\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x92\x86(%d / %d)[%s]",
                          static_cast<int>(n + 1), static_cast<int>(listed.size()), titles[m.group].c_str());
            index_message(line);  // タイトル書き込み中(%d / %d)[%s]
            index_replace_text(at, titles[m.group]);
        }
    }
}

// One line of the table to be: the record index of its page, the group that ties its marks
// together, the height to sort by and the title.
struct IndexEntry {
    int page = 0;
    int group = 0;
    int y = 0;
    std::string title;
};

// A text of a set at a point (the set's size, angle and origin), the index.
int index_write_text(const TextParamSet* set, const std::string& text, double x, double y, int at, int layer,
                     int group, int colour)
{
    // Without a parameter set the text still gets made, 3 wide and 3 high at angle 0.
    const int font_word = set != nullptr ? (set->ozumen & 15) : 0;
    const double w = set != nullptr ? set->wzumen : 3, h = set != nullptr ? set->hzumen : 3;
    const double d = set != nullptr ? set->dzumen : 0;
    return plugkit::host<&Xproc::host_add_text>(plugkit::drawing(), static_cast<HostDC>(nullptr), -at, text.c_str(), 0,
                                                x, y, w, h, d, 0.0, 0.0, font_word, layer, group, colour, 1);
}

struct IndexBox {
    double left = 0, right = 0, middle = 0;
};
// Reduces the four corners to what the leader line needs. Taking the extremes makes it work for
// turned text too: corners (0,0),(10,0),(10,4),(0,4) give left 0, right 10 and middle 2.
IndexBox index_text_box(int at)
{
    double xs[4] = {}, ys[4] = {};
    plugkit::host<&Xproc::xtov_get_text_4point>(plugkit::drawing(), at, &xs[0], &ys[0], &xs[1], &ys[1], &xs[2], &ys[2],
                                                &xs[3], &ys[3]);
    IndexBox b;
    b.left = *std::min_element(xs, xs + 4);
    b.right = *std::max_element(xs, xs + 4);
    b.middle = (*std::min_element(ys, ys + 4) + *std::max_element(ys, ys + 4)) / 2;
    return b;
}

// Builds the table in three steps: gather an entry for each usable blue mark, sort them down the
// book, then add circles, texts and leader lines around the origin and let the user place the
// block. Page records must be read and numbered beforehand.
void index_create(PageGrid& g, IndexSettings& s)
{
    ZumenRecord* z = plugkit::drawing();
    // The texts and leader lines of the table share this one group, while the circles take the
    // groups of their entries. A negative answer from the search becomes group 0.
    const int table_group = std::max(plugkit::first_free_group(1), 0);
    // The table is drawn on the active layer, so a layer of 180 or above is exchanged for a lower
    // one first. If the search offers none from 1 to 179, layer 1 is taken, and the new active
    // layer stays set after the command.
    if (z->active_layer > 179) {
        int m = plugkit::host<&Xproc::find_free_layer>(1);
        if (m < 1 || m > 179) m = 1;
        plugkit::warning_sound();
        char line[300];
        std::snprintf(line, sizeof line,
                      "\x8Cx\x8D\x90\x81""F\x83""A\x83N\x83""e\x83""B\x83u\x83\x8C\x83""C\x83\x84\x82\xAA\x82P\x82W"
                      "\x82O\x88\xC8\x8F\xE3\x82\xC5\x82\xB7\x81""B\x8B\xAD\x90\xA7\x93I\x82\xC9\x89\xBA\x88\xCA\x82\xCC"
                      "\x83\x8C\x83""C\x83\x84(%d)\x82\xC9\x82\xB5\x82\xDC\x82\xB7\x81""B",
                      m);
        // 警告：アクティブレイヤが１８０以上です。強制的に下位のレイヤ(%d)にします。
        plugkit::host<&Xproc::prompt_wait_input>(line);
        z->active_layer = m;
    }
    // Both sets must carry the final layer, group and colour before "MakeTov" is applied to them,
    // which is why this follows the layer check.
    for (TextParamSet* t : {s.title, s.page}) {
        if (t == nullptr) continue;
        t->layer = z->active_layer;
        t->group = table_group;
        t->colour = t == s.title ? s.title_colour : s.page_colour;
        t->line_style = 1;
        plugkit::host<&Xproc::textparam_keyword_op>("MakeTov", t, static_cast<const char*>(nullptr),
                                                    static_cast<const char*>(nullptr));
    }
    // The circles grow with the text: a height of 3 gives a radius of 1.8.
    const double title_radius = 0.6 * (s.title != nullptr ? s.title->hzumen : 3);
    const double page_radius = 0.6 * (s.page != nullptr ? s.page->hzumen : 3);

    std::vector<IndexEntry> entries;
    const int length = plugkit::end_index(0);
    for (int i = 0; i < length && static_cast<int>(entries.size()) < kIndexMaxEntries; ++i) {
        IndexMark m;
        if (!index_mark_at(z, i, m) || m.colour != kBlueMark) continue;
        const int group = std::max(plugkit::first_free_group(0), 0);
        // The mark gets a new group that its purple and red circles will share. This is the link
        // the update mode follows later, when it looks for a blue mark in the group of a circle.
        // Only the low 16 bits change: 0x00050002 with group 9 becomes 0x00050009.
        z->slot_array[1][i] = (z->slot_array[1][i] & ~0xFFFF) | (group & 0xFFFF);
        const int title = index_text_at(m.x, m.y);
        const int k = index_record_of(g, m.y);
        // Marks outside the book and marks on pages that do not print make no entry.
        if (k < 0 || g.pages[k].not_printed != 0) continue;
        entries.push_back({k, group, static_cast<int>(m.y), title >= 0 ? text_of(title) : kNoTitle});
    }
    // The stable sort leaves entries of equal height in the order of the drawing's list.
    std::stable_sort(entries.begin(), entries.end(), [](const IndexEntry& a, const IndexEntry& b) { return a.y < b.y; });

    // The table behind the primitives of the list, dragged into place.
    const int first = plugkit::end_index(0);
    const double u = book_unit_factor();
    // The settings are millimetres on paper and are divided into drawing units: with a factor of
    // 0.5 a pitch of 5 becomes 10 and a width of 150 becomes 300.
    const double pitch = s.line_pitch / u, x2 = s.page_dist / u, gap = 5 / u;
    double y = 0;
    for (const IndexEntry& e : entries) {
        const int at = plugkit::end_index(0);
        // The purple circle lies on the point where the title is written and the red one where the
        // number is written, so that the update mode finds those texts under them.
        plugkit::host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), -at, 0.0, y, title_radius, 0.0, 360.0,
                                            kIndexMarkLayer, e.group, kPurpleMark, 1);
        const int title = index_write_text(s.title, e.title, 0, y, plugkit::end_index(0), z->active_layer,
                                           table_group, s.title_colour);
        // The end of the list is asked for again before each addition, because the one before has
        // moved it.
        plugkit::host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), -plugkit::end_index(0), x2, y,
                                            page_radius, 0.0, 360.0, kIndexMarkLayer, e.group, kRedMark, 1);
        const int page = index_write_text(s.page, host_number(g.pages[e.page].printed_number), x2, y,
                                          plugkit::end_index(0), z->active_layer, table_group, s.page_colour);
        // The leader needs the boxes of both texts, so it is left out if either could not be made.
        // With a title ending at 40, a number starting at 145 and a gap of 5, it runs from 45 to
        // 140.
        if (title >= 0 && page >= 0) {
            const IndexBox a = index_text_box(title), b = index_text_box(page);
            plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -plugkit::end_index(0),
                                                 a.right + gap, a.middle, b.left - gap, b.middle, z->active_layer,
                                                 table_group, s.line_colour, s.line_style);
        }
        y += pitch;
    }
    plugkit::drag_first_primitive() = first;
    // The table was built with its first title at the origin, so (0,0) is the point held by the
    // cursor, and the picked position can be used unchanged as the shift.
    plugkit::set_drag_base_point({0, 0});
    plugkit::set_drag_transform(0, 0, 1, 1, 0);
    if (plugkit::ask_point("\x92u\x82\xA2\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B" /* 置いてください。 */, 3,
                           plugkit::kRubberDragBlock)) {
        const plugkit::Point at = plugkit::input_point();
        // The dragging only showed the block; this moves the primitives from the first one on to
        // the chosen place.
        plugkit::host<&Xproc::xtov_gdxdy>(z, first, at.x, at.y);
        plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), first, 13,
                                                   plugkit::temp_draw_width(), 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        plugkit::drawing_edit_flag() = 1;
    } else {
        // Ending the list at the first new slot removes the whole table at once.
        plugkit::put_end_marker(first);  // the table is dropped
    }
}

// Lays out the panel for the current mode: five lines of explanation for the update, or the input
// fields for making a table. The controls are given pointers to the settings, which must therefore
// outlive the panel. A change of mode needs the panel built again.
void index_panel(IndexSettings& s)
{
    plugkit::panel_open(8, 40);
    plugkit::add_options(0, 0, 39, &s.mode, 0, kIndexModeKey,
                         {"\x96\xDA\x8E\x9F\x82\xCC\x8DX\x90V" /* 目次の更新 */,
                          "\x96\xDA\x8E\x9F\x82\xCC\x8E\xA9\x93\xAE\x8D\xEC\x90\xAC" /* 目次の自動作成 */});
    auto text = [](int row, const char* t) {
        plugkit::host<&Xproc::set_panel_text_cursor>(0.0, static_cast<double>(row));
        plugkit::host<&Xproc::panel_append_text_plain>(t, 40);
    };
    if (s.mode == 0) {
        text(1, "\x83\x8C\x83""C\x83\x84[ 195 ] \x82\xCC\x90\xFC\x96\x94\x82\xCD\x89~\x82\xC6\x95\xB6\x8E\x9A\x82\xCC\x91g"
                "\x82\xDD\x8D\x87\x82\xED\x82\xB9");  // レイヤ[ 195 ] の線又は円と文字の組み合わせ
        text(2, "[\x90\xC2\x90\xFC\x89~]\x82\xCC\x83y\x81[\x83W\x82\xF0");          // [青線円]のページを
        text(3, "[\x90\xD4\x90\xFC\x89~+\x95\xB6\x8E\x9A]\x82\xCC\x88\xCA\x92u\x82\xC9\x8F\x91\x8D\x9E");  // [赤線円+文字]の位置に書込
        text(4, "[\x90\xC2\x90\xFC\x89~]\x82\xCC\x83^\x83""C\x83g\x83\x8B\x82\xF0");  // [青線円]のタイトルを
        text(5, "[\x8E\x87\x90\xFC\x89~ + \x95\xB6\x8E\x9A]\x82\xCC\x88\xCA\x92u\x82\xC9\x8F\x91\x8D\x9E");  // [紫線円 + 文字]の位置に書込
        return;
    }
    text(1, "\x83\x8C\x83""C\x83\x84[ 195 ] \x82\xCC\x90\xC2\x90\xFC\x96\x94\x82\xCD\x90\xC2\x89~\x82\xC6");
    // レイヤ[ 195 ] の青線又は青円と
    text(2, "\x82\xBB\x82\xEA\x82\xAA\x8F""d\x82\xC8\x82\xE9\x95\xB6\x8E\x9A\x82\xA9\x82\xE7\x8E\xA9\x93\xAE\x8D\xEC\x90"
            "\xAC\x82\xB5\x82\xDC\x82\xB7");  // それが重なる文字から自動作成します
    plugkit::add_real_row(3, "\x91S\x91\xCC\x95\x9D[mm]" /* 全体幅[mm] */, 0, nullptr, 0, 0, &s.page_dist, nullptr, 0,
                          plugkit::kLargest, 1, 150, plugkit::kPlainNumber, 0, 20, 0, false);
    plugkit::add_real_row(4, "\x89\xFC\x8Ds\x95\x9D[mm]" /* 改行幅[mm] */, 0, nullptr, 0, 0, &s.line_pitch, nullptr, 0,
                          plugkit::kLargest, 1, 5, plugkit::kPlainNumber, 0, 20, 0, false);
    const char* size = "\x95\xB6\x8E\x9A\x83T\x83""C\x83Y";  // 文字サイズ
    // The two buttons carry keys of their own, since the caller has to open another panel for
    // them. The number fields beside them use 0 and need no handling there.
    plugkit::add_control(5, 0, 9, plugkit::kPushButton, 0, size, 0, 0, 0, 0, nullptr, nullptr, kTitleSizeKey);
    plugkit::add_control(5, 11, 16, 11, 1, "%2d", 1, 0, 1, 15, &s.title_colour, nullptr, 0);
    plugkit::add_control(6, 0, 5, 11, 1, "%2d", 1, 0, 1, 15, &s.line_colour, nullptr, 0);
    plugkit::add_control(6, 7, 12, 11, 1, "%2d", 1, 0, 1, 8, &s.line_style, nullptr, 0);
    plugkit::add_control(7, 0, 9, plugkit::kPushButton, 0, size, 0, 0, 0, 0, nullptr, nullptr, kPageSizeKey);
    plugkit::add_control(7, 11, 16, 11, 1, "%2d", 1, 0, 1, 15, &s.page_colour, nullptr, 0);
}

}  // namespace

// Runs the command from settings to result: load, show the panel until it is confirmed or left, do
// the work, save. All paths pass through the saving and freeing at the end, so an early return
// added here would lose settings and leak the two text sets.
void run_pageindex()
{
    IndexSettings s;
    // A typed null, because a bare nullptr would give the templated host calls no character
    // pointer type to work with.
    const char* none = nullptr;
    s.title = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    s.page = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    if (s.title != nullptr) plugkit::host<&Xproc::textparam_keyword_op>("GETINI", s.title, none, "text_title");
    if (s.page != nullptr) plugkit::host<&Xproc::textparam_keyword_op>("GETINI", s.page, none, "text_page");
    std::vector<plugkit::Setting> table;
    index_settings_table(s, table);
    plugkit::load_settings(table.data(), static_cast<int>(table.size()), -1);
    // A stored mode other than 0 is folded to 1, so the panel sees one of its two options.
    if (s.mode != 0) s.mode = 1;

    PageGrid g;
    book_default_scale();
    g.bound_print = read_bound_print_setting();
    open_grid(g);
    g.current = page_at_view(g);

    bool make = false;
    for (;;) {
        plugkit::undo_checkpoint();
        index_panel(s);
        plugkit::panel_show();
        bool rebuild = false;
        // The inner loop ends in two ways: with the flag set, to build the panel again, or by the
        // break with the flag clear, which leads to the decision below.
        while (!rebuild) {
            if (!plugkit::panel_input("") || plugkit::host_closing()) break;
            const int key = plugkit::panel_key();
            if (key == kIndexModeKey) {
                rebuild = true;
            } else if (key == kTitleSizeKey || key == kPageSizeKey) {
                // The position is read while the panel is still open, so that the text size panel
                // can appear in the same place.
                const plugkit::Point at = plugkit::panel_position();
                plugkit::panel_close();
                plugkit::host<&Xproc::textparam_run_panel>(key == kTitleSizeKey ? s.title : s.page, 2,
                                                           static_cast<int>(at.x), static_cast<int>(at.y));
                rebuild = true;
            }
        }
        if (rebuild) continue;
        // Leaving the loop is not yet a yes: the work is done only for an input result of 1, and
        // not while the host is closing.
        make = plugkit::input_result() == 1 && !plugkit::host_closing();
        break;
    }
    plugkit::panel_close();
    if (make) {
        // The user's pick distance is set to 0 for the duration of the work and must be put back
        // on the way out.
        const double kept_distance = plugkit::pick_distance();
        plugkit::pick_distance() = 0;
        // Both modes use the printed numbers, and making a table also checks which pages print, so
        // the records are filled and numbered before either starts.
        read_all_pages(g);
        number_pages(g);
        if (s.mode == 0)
            index_update(g);
        else
            index_create(g, s);
        plugkit::pick_distance() = kept_distance;
        plugkit::set_prompt("");
        plugkit::host<&Xproc::message_line_clear>();
    }
    // Settings are kept even when the panel was left without making anything.
    plugkit::save_settings(table.data(), static_cast<int>(table.size()), -1);
    // Each set may be null if the host could not supply one. It is stored under the section it was
    // loaded from and then released, in that order.
    if (s.title != nullptr) {
        plugkit::host<&Xproc::textparam_keyword_op>("SETINI", s.title, none, "text_title");
        plugkit::host<&Xproc::textparam_free>(s.title);
    }
    if (s.page != nullptr) {
        plugkit::host<&Xproc::textparam_keyword_op>("SETINI", s.page, none, "text_page");
        plugkit::host<&Xproc::textparam_free>(s.page);
    }
}

}  // namespace pageimage
