// SANKYUU mode 1: the rows collected from the link lines of one number
// layer, their areas computed, and the table placed where the user drags
// it.
#include "plugins/detail/sansya/area_table.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/sansya/area_settings.h"
#include "plugins/detail/sansya/measure_text.h"

namespace sansya {

namespace {

// Not owned: run_sankyuu sets it for the length of the command and clears it at the end, so users
// test it for null.
AreaTable* g_area_table = nullptr;

constexpr const char* kPickNumberPrompt =
    "\x82\xC7\x82\xEA\x82\xA9\x94\xD4\x8D\x86\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2"
    "\x81""B\x81i\x83\x8C\x83""C\x83\x84\x82\xF0\x8EQ\x8F\xC6\x82\xB5\x82\xDC\x82\xB7\x81j";  // どれか番号を選択してください。（レイヤを参照します）
constexpr const char* kPlaceTablePrompt = "\x92u\x82\xA2\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B";  // 置いてください。
constexpr const char* kCheckTablePrompt = "\x8Am\x94""F";                                                   // 確認

// The first word of a slot packs several values: 0x0523 gives layer 0x23, kind 5 and a positive
// type. 0xFFFF reads as -1, the end marker at which the scans stop.
int16_t type_of(const ZumenRecord* z, int i) { return static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF); }
int kind_of(const ZumenRecord* z, int i) { return (z->slot_array[0][i] >> 8) & 0xFF; }

// The centres of every kind-5 text of the drawing in cells of a grid, so
// that each link end finds its text without a search of the drawing.
class TextCentres {
public:
    explicit TextCentres(const ZumenRecord* z)
    {
        for (int i = 0; i <= z->mat; ++i) {
            const int t = type_of(z, i);
            if (t == -1) break;
            if (t <= 0 || kind_of(z, i) != 5) continue;
            const Vec c = text_box_centre(i);
            cells_[key(cell(c.x), cell(c.y))].push_back({c, i});
        }
    }
    // The text whose centre lies nearest the point, within the tolerance.
    int at(Vec p) const
    {
        int best = -1;
        double best_d = kTolerance;
        // The tolerance is far below the cell size, so a match lies in the point's own cell or a
        // neighbour. For example, x = 64.5 is in cell 1 and a centre at 63.2 in cell 0, yet they
        // are 1.3 apart.
        const long long cx = cell(p.x), cy = cell(p.y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto found = cells_.find(key(cx + dx, cy + dy));
                if (found == cells_.end()) continue;
                for (const Entry& e : found->second) {
                    const double d = std::hypot(e.centre.x - p.x, e.centre.y - p.y);
                    // A centre exactly at the tolerance still counts.
                    if (d <= best_d) {
                        best_d = d;
                        best = e.index;
                    }
                }
            }
        return best;
    }

private:
    // Link lines end at the rounded centres: a unit and a half either way.
    static constexpr double kTolerance = 1.5;
    static constexpr double kCell = 64;
    struct Entry {
        Vec centre;
        int index;
    };
    // Rounded down, not toward zero: -10 falls in cell -1 and 10 in cell 0, where truncation would
    // merge both into one double-width cell.
    static long long cell(double v) { return static_cast<long long>(std::floor(v / kCell)); }
    // Cell (1, 0) gets 4294967297 and cell (0, 1) gets 1. Should two cells ever share a key, their
    // entries merely share a list, as the distance decides the match.
    static long long key(long long cx, long long cy) { return cx * 0x100000001LL + cy; }
    std::unordered_map<long long, std::vector<Entry>> cells_;
};

void collect_link(int a, int b, int style)
{
    SankyuuSettings& s = area_settings();
    AreaTable* t = g_area_table;
    if (t == nullptr) return;
    int number = -1, value = -1;
    // The ends are told apart by layer, so the direction of the line does not matter. A line with
    // neither end on the number layer is passed over.
    if (layer_of(a) == s.number_layer) {
        number = a;
        value = b;
    } else if (layer_of(b) == s.number_layer) {
        number = b;
        value = a;
    } else {
        return;
    }
    // Keyed by the number's slot, so the base and height lines of one number meet in one row,
    // while two numbers with the same text stay apart.
    AreaRow& row = t->rows.row_for(number, text_of(number));
    // The styles are those link_text is given: 1 for the base, 2 for the height. If two lines have
    // the same style, the later one wins.
    if (style == 1) row.base = text_of(value);
    if (style == 2) row.height = text_of(value);
}

// The rows of the number layer from the primitives first..last.
void collect_rows(int first, int last)
{
    ZumenRecord* z = plugkit::drawing();
    AreaTable* t = g_area_table;
    if (z == nullptr || t == nullptr) return;
    // The table outlasts a single pick, so the rows of an earlier one must go first.
    t->rows.clear();
    // Built from the whole drawing, not just first..last, so a line inside the range finds its
    // texts even when they lie outside it.
    const TextCentres centres(z);
    const int number_layer = area_settings().number_layer;
    for (int i = first; i <= last && i <= z->mat; ++i) {
        const int type = type_of(z, i);
        if (type == -1) break;
        if (type <= 0 || kind_of(z, i) != 2 || layer_of(i) != number_layer) continue;
        const int a = centres.at({double(z->slot_array[3][i]), double(z->slot_array[4][i])});
        const int b = centres.at({double(z->slot_array[5][i]), double(z->slot_array[6][i])});
        // A line counts only when both ends meet a text; other lines on the layer are ignored.
        if (a >= 0 && b >= 0) collect_link(a, b, z->slot_array[2][i] & 0xFF);
    }
    t->rows.sort_by_number();
    compute_area_rows();
}

// The range of the table: false when the user leaves mode 1.
bool choose_range(int& first, int& last)
{
    SankyuuSettings& s = area_settings();
    if (s.sel_mode == 1) {
        // The host's own target mode is put back before the result is tested, so it is restored on
        // a cancelled selection as well.
        const int32_t host_mode = plugkit::target_mode();
        plugkit::target_mode() = 1;
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::select_by_mode>();
        plugkit::target_mode() = host_mode;
        if (plugkit::input_result() == 2) return false;
        // The run's bounds are exclusive: 10 and 15 give 11 to 14. With 10 and 11 nothing lies
        // between, and the test below returns false.
        first = plugkit::run_start() + 1;
        last = plugkit::run_end() - 1;
        return last >= first;
    }
    first = 0;
    last = plugkit::end_index() - 1;
    return true;
}

// Drags the table to its place and asks for its confirmation: false for
// the right button at the placing.
bool place_table()
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        // The table is drawn twice: at the origin in the work area as the dragged preview, then at
        // this end index at the chosen point.
        const int end = plugkit::end_index();
        const int work = plugkit::work_area_start();
        draw_area_table(work, 0, 0);
        plugkit::set_drag_base_point({0, 0});
        plugkit::set_drag_transform(0, 0, 1, 1, 0);
        plugkit::drag_first_primitive() = work;
        if (!plugkit::ask_point(kPlaceTablePrompt, 1, plugkit::kRubberDragBlock)) {
            plugkit::put_end_marker(work);
            return false;
        }
        const plugkit::Point at = plugkit::input_point();
        if (!draw_area_table(end, at.x, at.y)) {
            plugkit::warning_sound();
            return false;
        }
        plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), end, 15,
                                                   plugkit::temp_draw_width(), 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::prompt_wait_input>(kCheckTablePrompt);
        // Result 2 rejects the table; any other result accepts it.
        if (plugkit::input_result() != 2) {
            plugkit::modified() = 1;
            return true;
        }
        // Drawn with pen 1 while its slots still count, then cut off by the end marker. The loop
        // then offers the same rows for another placing.
        plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), end, 1,
                                                   plugkit::temp_draw_width(), 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        plugkit::put_end_marker(end);
    }
}

}  // namespace

void set_area_table(AreaTable* table) { g_area_table = table; }
AreaTable* area_table() { return g_area_table; }

// The mean of the four corners is the middle of the box at any text angle: (0,0), (4,0), (4,2),
// (0,2) give (2,1). Link lines are drawn to this point and found again by it.
Vec text_box_centre(int index)
{
    double x[4] = {}, y[4] = {};
    plugkit::host<&Xproc::xtov_get_text_4point>(plugkit::drawing(), index, &x[0], &y[0], &x[1], &y[1], &x[2], &y[2],
                                                &x[3], &y[3]);
    return {(x[0] + x[1] + x[2] + x[3]) / 4, (y[0] + y[1] + y[2] + y[3]) / 4};
}

int text_at(Vec p)
{
    // The pick takes no coordinates, so the point must be set beforehand.
    plugkit::set_snapped_point({p.x, p.y});
    const int found = plugkit::host<&Xproc::pick_primitive_filtered>(0, 0, 1, 0, 0, 1, 0);
    if (found < 0 || plugkit::error_flag() != 0) return -1;
    return found;
}

std::string text_of(int index)
{
    std::vector<char> buffer(8192, '\0');
    const int length = plugkit::host<&Xproc::host_get_text_primitive>(
        buffer.data(), index, static_cast<int*>(nullptr), static_cast<double*>(nullptr), static_cast<double*>(nullptr),
        static_cast<double*>(nullptr), static_cast<double*>(nullptr), static_cast<double*>(nullptr),
        static_cast<double*>(nullptr), static_cast<double*>(nullptr), static_cast<int*>(nullptr));
    if (length <= 0) return "";
    // Ends the text inside the buffer even if the host filled it completely; the returned string
    // stops at the first zero byte.
    buffer.back() = '\0';
    return buffer.data();
}

int layer_of(int index)
{
    const ZumenRecord* z = plugkit::drawing();
    // -1 matches no stored layer, since those are read from one byte, 0 to 255.
    if (z == nullptr || index < 0 || index > z->mat) return -1;
    return z->slot_array[0][index] & 0xFF;
}

void compute_area_rows()
{
    SankyuuSettings& s = area_settings();
    AreaTable* t = g_area_table;
    // Reset before the early return, so a total from an earlier table cannot remain.
    s.total = 0;
    if (t == nullptr || s.fig_text == nullptr) return;
    for (AreaRow& row : t->rows.rows()) {
        const double v = parse_number_text(row.base) * parse_number_text(row.height);
        char* made = format_with_set(nullptr, v, *s.fig_text, 0, 0);
        row.doubled = made != nullptr ? made : "";
        free_text(made);
        // Adds the value as shown, not v: if 12.345 is shown as "12.35", 12.35 is added, so the
        // total agrees with the printed column. Commas in the text do no harm, as the parser drops
        // them.
        s.total += parse_number_text(row.doubled);
    }
}

// The outer loop chooses the range, the inner one a number whose layer selects the rows. The mode
// ends once a table has been accepted.
void sankyuu_table_mode()
{
    SankyuuSettings& s = area_settings();
    if (plugkit::drawing() == nullptr) return;
    for (;;) {
        int first = 0, last = -1;
        if (!choose_range(first, last)) return;
        for (;;) {
            if (!plugkit::ask_pick(kPickNumberPrompt)) break;
            const int number = text_at({plugkit::input_point().x, plugkit::input_point().y});
            if (number < 0) {
                plugkit::warning_sound();
                continue;
            }
            s.number_layer = layer_of(number);
            collect_rows(first, last);
            // When no table was placed, the user picks a number again within the same range.
            if (place_table()) return;
        }
        // Leaving the pick returns to the selection if a range was asked for; with the whole
        // drawing there is nothing to choose again, so the mode ends.
        if (s.sel_mode != 1) return;
    }
}

}  // namespace sansya
