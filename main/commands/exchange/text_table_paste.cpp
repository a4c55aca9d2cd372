/*
 * Splits the clipboard text into rows of cells and writes each cell that is not empty into the
 * drawing as a text, starting at a clicked point. A placeholder follows the cursor first; the
 * click is rounded and becomes the base point from which the later clicks are measured. In the
 * column widths and the row pitch 0 means not known yet: the writing loop asks for a point when it
 * meets one, and measuring the table beforehand fills them in so that it need not ask. Frame lines
 * are drawn before the texts, from measured sizes alone.
 */
#include "main/commands/exchange/text_table_paste.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "main/base/basic_utils.h"
#include "main/commands/command_support.h"
#include "main/commands/exchange/clipboard_paste.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/input/input_source.h"
#include "main/host/table/text_param_set.h"
#include "platform/gfx/clipboard.h"

using namespace builtin_cmd;

namespace {

// Lead bytes of CP932 two-byte characters. The half-width katakana, 0xA1 to 0xDF, lie between the
// two ranges and count as single bytes.
bool lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Counts characters, not bytes: a lead byte takes the next byte along, so two kanji and one
// letter, 5 bytes, give 3. A lead byte at the very end still counts as one.
int characters(const std::string& cp932)
{
    int n = 0;
    for (size_t i = 0; i < cp932.size(); ++i, ++n)
        if (lead_byte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size()) ++i;
    return n;
}

// The cell as the text writer converts it, and the kind it would get.
std::string converted_cell(const std::string& cell, int conversion, int* kind)
{
    // Room for each byte to become two, plus the terminator. The zero fill also ends the plain
    // copy, and the resize below cuts the buffer at that first zero.
    std::string work(2 * cell.size() + 2, '\0');
    if (conversion == 5)
        host_to_halfwidth_into(cell.c_str(), work.data());
    else if (conversion == 6)
        host_to_fullwidth_into(cell.c_str(), work.data());
    else
        std::copy(cell.begin(), cell.end(), work.begin());
    work.resize(std::char_traits<char>::length(work.c_str()));
    std::string laid(2 * work.size() + 16, '\0');
    *kind = 0;
    if (xtov_text_layout(work.c_str(), kind, laid.data(), static_cast<int>(laid.size())) == 0) *kind = 0;
    return work;
}

void draw_written(int index)
{
    Xval* x = xv();
    x->temp_offset_x = x->temp_offset_y = 0;
    x->draw_mode_index = 3;
    x->last_written = index;
    t()->draw_current_primitive_temp();
}

// The active colour and group, put back however the paste ends.
class ActiveGuard {
public:
    explicit ActiveGuard(ZumenRecord* z) : z_(z), colour_(z->active_color), group_(z->active_group) {}
    ActiveGuard(const ActiveGuard&) = delete;
    ActiveGuard& operator=(const ActiveGuard&) = delete;
    ~ActiveGuard()
    {
        z_->active_color = colour_;
        z_->active_group = group_;
    }

private:
    ZumenRecord* z_;
    int32_t colour_, group_;
};

// A point asked with a line rubber band from the base point; false for a
// right click.
bool ask_point(const std::string& prompt)
{
    Xval* x = xv();
    set_prompt(prompt);
    set_input(2, 2, 1);
    // Cleared before the wait, so that the result of an earlier click cannot pass for an answer to
    // this prompt.
    x->input_result = 0;
    t()->host_get_point();
    x->rubber_kind = 0;
    return x->input_result == 1 && !host_exit_requested();
}

}  // namespace

// The flag open tells an empty cell from no cell at all: "a TAB TAB b" gives a, an empty cell and
// b, while "a TAB" at the end of the text gives only a. Blank lines between others stay as rows
// without cells, those at the end are dropped, and a text of line breaks alone gives no rows.
// Without tab_cells a TAB is an ordinary character of its cell.
std::vector<std::vector<std::string>> text_table_cells(const std::string& text, bool tab_cells)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool open = false;  // a cell has begun in the current row
    size_t i = 0;
    for (; i < text.size() && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == '\t' && tab_cells) {
            rows.back().push_back(cell);
            cell.clear();
            open = false;
            // A TAB at the very end opens no cell.
            const bool at_end = i + 1 >= text.size() || text[i + 1] == '\0';
            if (!at_end) open = true;
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (open || !cell.empty()) rows.back().push_back(cell);
            cell.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            rows.emplace_back();
            continue;
        }
        cell += c;
        open = true;
    }
    if (open || !cell.empty()) rows.back().push_back(cell);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

// The widest cell decides each column. With w 10, d 2 and w_ratio 0.5, three single-byte
// characters measure 3 x 10 x 0.5 + 2 x 2 = 19, and the column comes out as 29.
TableMeasure measure_text_table(const std::string& text, int conversion, double w, double d, double w_ratio)
{
    TableMeasure m;
    const auto rows = text_table_cells(text, true);
    m.rows = static_cast<int>(rows.size());
    for (const auto& row : rows) {
        m.columns = std::max(m.columns, static_cast<int>(row.size()));
        if (m.widths.size() < row.size()) m.widths.resize(row.size(), 0.0);
        for (size_t c = 0; c < row.size(); ++c) {
            int kind = 0;
            const std::string cell = converted_cell(row[c], conversion, &kind);
            const int n = characters(cell);
            if (n == 0) continue;
            const double r = kind == 5 ? w_ratio : 1.0;
            m.widths[c] = std::max(m.widths[c], n * w * r + (n - 1) * d);
        }
    }
    // This is half a character of margin on either side of the text. It also gives a column of
    // empty cells the width w instead of 0, so that with a positive w the paste does not ask for
    // it.
    for (double& width : m.widths) width += w;
    return m;
}

// False comes only from the checks up to the first click. After that the result is true, even when
// single texts could not be written or a typed key stops the paste midway; the texts written by
// then stay.
bool paste_text_table(TextParamSet* set, const PasteSettings& s)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    std::string text;
    if (set == nullptr || !platform::clipboard_get_text(text) || text.empty()) return false;

    const double w = set->wzumen, hz = set->hzumen, d = set->dzumen;
    const double angle = set->amode != 0 ? set->areal : 0, slant = set->smode != 0 ? set->sreal : 0;
    const int origin_code = set->ozumen, flags = set->tateyoko * 256 + set->ozumen;

    // The placeholder follows the cursor until the click.
    const int preview =
        t()->host_add_text_with_defaults("xxxx", z->mau, set->moji_type, 0, 0, w, hz, d, angle, slant, flags);
    if (preview < 0) return false;
    if (x->last_text_end > 0 && x->last_text_end <= z->mat) z->slot_array[0][x->last_text_end] = 0xFFFF;
    set_prompt(sj("文字ペースト"));
    // The placeholder was written at (0, 0), hence the zero anchor; scale 1 and angle 0 show it
    // just as it was written.
    x->drag_first = preview;
    x->drag_anchor_x = x->drag_anchor_y = 0;
    x->drag_dx = x->drag_dy = 0;
    x->drag_sx = x->drag_sy = 1;
    x->drag_angle = 0;
    set_input(2, 1, 12);  // the placeholder follows the cursor as a dragged block
    x->input_result = 0;
    t()->host_get_point();
    x->rubber_kind = 0;
    if (x->input_result != 1 || host_exit_requested()) return false;
    set->text_x = static_cast<int32_t>(std::lround(x->click_x));
    set->text_y = static_cast<int32_t>(std::lround(x->click_y));
    // The rounded point goes back into the click, so that the base point and the first text share
    // the same whole coordinates.
    x->click_x = set->text_x;
    x->click_y = set->text_y;
    t()->set_base_point_from_click();

    // Half the blank between two rows. With hz 10 and 50 percent it is 2.5, which makes the
    // measured pitch 15. A length is divided by the plot scale, and a scale of 0 or less counts as
    // 1.
    const double half_gap = s.yohaku_y_mode == 0 ? hz * s.yohaku_y_percent / 100.0 / 2.0
                                                 : s.yohaku_y_length / (z->plot_scale > 0 ? z->plot_scale : 1) / 2.0;
    // The low two bits choose the horizontal origin, the bits above them the vertical one: code 5
    // splits into 1 and 1, so ax and ay are both 0.5.
    const int horizontal = origin_code & 3, vertical = origin_code >> 2;
    const double ax = horizontal == 1 ? 0.5 : horizontal == 2 ? 1.0 : 0.0;
    const double ay = vertical == 0 ? 1.0 : vertical == 1 ? 0.5 : 0.0;

    const bool table = s.tab_syori == 1;
    std::vector<double> widths;
    double pitch = 0;
    // Must stand before the first change of colour or group, so that each return below puts both
    // back.
    const ActiveGuard active(z);
    if (table && s.omakase == 1) {
        const TableMeasure m = measure_text_table(text, set->moji_type, w, d, s.w_ratio);
        widths = m.widths;
        pitch = hz + 2 * half_gap;
        if (s.flame_make == 1 && m.columns > 0) {
            const int32_t colour = z->active_color;
            if (s.flame_color_sw == 1) z->active_color = s.flame_color_pen;
            z->active_group = t()->find_free_group(1);
            // The text sits w / 2 inside its cell. For a width of 29 and w 10 the frame starts 5
            // left of the text point with ax 0, 14.5 with 0.5 and 24 with 1.
            const double x0 = set->text_x - (widths[0] - w) * ax - w / 2;
            const double y0 = set->text_y - (pitch - 2 * half_gap) * ay - half_gap;
            double total = 0;
            for (double width : widths) total += width;
            auto line = [&](double x1, double y1, double x2, double y2) {
                const int made = xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, z->active_layer, z->active_group,
                                               z->active_color, z->active_style);
                if (made >= 0) draw_written(made);
            };
            double at = x0;
            // There is one line more than there are columns, and likewise for rows: 3 columns and
            // 2 rows make 4 + 3 lines. The test before the step keeps widths[c] in range on the
            // last pass.
            for (int c = 0; c <= m.columns; ++c) {
                line(at, y0, at, y0 + m.rows * pitch);
                if (c < m.columns) at += widths[c];
            }
            for (int r = 0; r <= m.rows; ++r) line(x0, y0 + r * pitch, x0 + total, y0 + r * pitch);
            // Only the colour goes back here; the new group stays active until the guard ends.
            z->active_color = colour;
        }
    }
    if (s.text_color_sw == 1) z->active_color = s.text_color_pen;

    const auto rows = text_table_cells(text, table);
    int end = xtov_find_end(z, 0);
    double y = set->text_y;
    for (size_t r = 0; r < rows.size(); ++r) {
        double cx = set->text_x;
        const auto& row = rows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            if (!row[c].empty()) {
                // The end found after the last text written goes into the next call, negated; a
                // failed write leaves it as it was.
                const int made = t()->host_add_text_with_defaults(row[c].c_str(), -std::max(end, 0), set->moji_type,
                                                                  cx, y, w, hz, d, angle, slant, flags);
                if (made >= 0) {
                    end = xtov_find_end(z, made);
                    draw_written(made);
                    x->changed_flag = 1;
                }
            }
            // The last cell needs no step to the right, so lines that are not split at TABs never
            // ask for a column.
            if (c + 1 >= row.size()) break;
            // The step below also reads widths[c + 1], hence c + 2 entries. New ones are 0, still
            // to be asked; a width once set serves the later rows too.
            if (widths.size() <= c + 1) widths.resize(c + 2, 0.0);
            if (widths[c] == 0) {
                char prompt[64];
                std::snprintf(prompt, sizeof prompt, "%s[%d]%s", sj("次").c_str(), static_cast<int>(c + 2),
                              sj("のカラム位置").c_str());
                if (ask_point(prompt)) {
                    widths[c] = x->click_x - x->base_x;
                } else {
                    // A pending typed key ends the paste. A plain right click takes bytes x w as
                    // the width and sets the click there, so that the base point moves on as after
                    // a real click.
                    if (x->typed_key_pending == 1) return true;
                    widths[c] = w * static_cast<double>(row[c].size());
                    x->click_x = x->base_x + widths[c];
                    x->click_y = x->base_y;
                }
                t()->set_base_point_from_click();
            }
            // Goes from origin to origin: for measured widths 20 and 40 the step is 20 with ax 0,
            // 30 with 0.5 and 40 with 1.
            cx += (1 - ax) * widths[c] + ax * widths[c + 1];
        }
        if (r + 1 >= rows.size()) break;
        // Reached with 0 only when nothing was measured. The clicked distance keeps its sign, so
        // the rows can run either way; a right click takes the text height, which leaves no gap.
        if (pitch == 0) {
            if (ask_point(sj("２行目の位置"))) {
                pitch = x->click_y - x->base_y;
            } else {
                pitch = hz;
                x->click_x = x->base_x;
                x->click_y = x->base_y + hz;
            }
            t()->set_base_point_from_click();
        }
        // A row without cells moves y as well, so blank lines keep their place.
        y += pitch;
    }
    return true;
}
