#include "plugins/sheets/pageimage/pages/page_operations.h"

#include <cstdio>
#include <string>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"
#include "plugins/sheets/pageimage/pages/page_book.h"
#include "plugins/sheets/pageimage/pages/page_texts.h"

namespace pageimage {

namespace {

constexpr double kPageopsTop = 2147483647.0;
constexpr double kPageopsBottom = -2147483648.0;

constexpr const char* kPageopsHidePrompt =
    "\x82\xB1\x82\xCC\x83y\x81[\x83W\x82\xC9\x95s\x97v\x82\xC8\x83\x8C\x83""C\x83\x84\x8Ew\x92\xE8(180-189)\x81""B";
// このページに不要なレイヤ指定(180-189)。
constexpr const char* kPageopsShowPrompt =
    "\x82\xB1\x82\xCC\x83y\x81[\x83W\x82\xC9\x95K\x97v\x82\xC8\x83\x8C\x83""C\x83\x84\x8Ew\x92\xE8(180-189)\x81""B"
    "[Q]\x93\x99\x82\xC5\x94\xBD\x93]\x82\xAA\x95K\x97v\x82\xC5\x82\xB7\x81""B";
// このページに必要なレイヤ指定(180-189)。[Q]等で反転が必要です。

// A block of primitives gathered behind the end of the list: the
// separator's index (-1 when the gather failed).
struct Gathered {
    int separator = -1;
    int first() const { return separator + 1; }
    bool empty() const { return separator < 0 || plugkit::type16(separator + 1) == -1; }
};

// Everything shown lying wholly inside the box, behind the end.
Gathered pageops_gather(double x1, double y1, double x2, double y2)
{
    Gathered g;
    g.separator = plugkit::host<&Xproc::xtov_gatrn>(plugkit::drawing(), 0, x1, y1, x2, y2);
    if (g.separator < 0 || g.separator > plugkit::drawing()->mat) g.separator = -1;
    return g;
}
Gathered pageops_gather(const Box& b) { return pageops_gather(b.x1, b.y1, b.x2, b.y2); }

// The block back in the list (its separator cleared).
void pageops_join(const Gathered& g)
{
    if (g.separator >= 0) plugkit::drawing()->slot_array[0][g.separator] = 0;
}

void pageops_move(int first, double dx, double dy)
{
    if (first < 0 || plugkit::type16(first) == -1) return;
    plugkit::host<&Xproc::xtov_gdxdy>(plugkit::drawing(), first, dx, dy);
}

// A copy of the slots first..last appended to the list, moved by dy and
// given groups and link codes of its own; the copy's first index.
int pageops_copy_up(int first, int last, double dy)
{
    ZumenRecord* z = plugkit::drawing();
    if (first < 0 || last < first) return -1;
    // The copy takes the place of the list's end marker: the primitives
    // alone are copied and the marker written behind the copy.
    const int at = plugkit::host<&Xproc::xtov_bridge>(z, first, last, z, -1);
    if (at < 0) return -1;
    const int copy = at + 1;
    plugkit::put_end_marker(copy + (last - first) + 1);
    pageops_move(copy, 0, dy);
    plugkit::host<&Xproc::host_renumber_new_groups>(copy);
    plugkit::host<&Xproc::link_code_renumber_new>(z, copy);
    return copy;
}

void pageops_message(const char* pattern, int k)
{
    char line[200];
    std::snprintf(line, sizeof line, pattern, k);
    plugkit::set_prompt(line);
    plugkit::host<&Xproc::message_line_show_prompt>();
}

void pageops_clear_message()
{
    plugkit::set_prompt("");
    plugkit::host<&Xproc::message_line_clear>();
}

// The content of pages k and up (x within the column).
Gathered pageops_gather_from(const PageGrid& g, int k)
{
    const Box c = cell_box(g, k);
    return pageops_gather(g.origin_x, c.y1, g.origin_x + g.cell_width, kPageopsTop);
}

}  // namespace

bool create_frames(PageGrid& g)
{
    const double top = g.origin_y + static_cast<double>(g.count) * g.cell_height;
    if (!(g.origin_x + g.cell_width <= kPageopsTop) || !(top <= kPageopsTop) || !(g.origin_x >= kPageopsBottom) ||
        !(g.origin_y >= kPageopsBottom) || !(g.cell_width > 0) || !(g.cell_height > 0))
        return false;
    const int group = plugkit::first_free_group(0) < 0 ? 0 : plugkit::first_free_group(0);
    LayerTablesKept keep;
    // Every page's flags are read before the old frames go, so that the
    // new control texts say the same.
    show_only_layers(kPageTextLayer, kPageTextLayer);
    pageops_message("\x83y\x81[\x83W[ %d ]\x82\xCC\x90\xA7\x8C\xE4\x95\xB6\x8E\x9A\x82\xCC\x8E\xE6\x93\xBE\x92\x86", g.count - 1);
    // ページ[ %d ]の制御文字の取得中
    read_all_pages(g);
    pageops_message("\x8C\xC3\x82\xA2\x83t\x83\x8C\x81[\x83\x80\x82\xCC\x8D\xED\x8F\x9C\x92\x86", 0);  // 古いフレームの削除中
    show_only_layers(kPageTextLayer, kPageTextLayer, kFrameLayer, kFrameLayer);
    pageops_gather(kPageopsBottom, kPageopsBottom, kPageopsTop, kPageopsTop);

    pageops_message("\x90V\x82\xB5\x82\xA2\x83t\x83\x8C\x81[\x83\x80\x82\xCC\x8D\xEC\x90\xAC\x92\x86", 0);  // 新しいフレームの作成中
    const double x1 = g.origin_x, x2 = g.origin_x + g.cell_width;
    add_book_line(x1, g.origin_y, x1, top, kFrameLayer, group);
    add_book_line(x2, g.origin_y, x2, top, kFrameLayer, group);
    for (int j = 0; j <= g.count; ++j) {
        const double y = g.origin_y + j * g.cell_height;
        add_book_line(x1, y, x2, y, kFrameLayer, group);
    }
    for (int j = 0; j < g.count; ++j) {
        pageops_message("\x83y\x81[\x83W[ %d ]\x82\xCC\x90\xA7\x8C\xE4\x95\xB6\x8E\x9A\x82\xCC\x8D\xEC\x90\xAC\x92\x86", j);
        // ページ[ %d ]の制御文字の作成中
        const Box p = paper_box(g, j, book_unit_factor(), book_scale());
        const Box c = cell_box(g, j);
        const std::string label = std::to_string(j);
        add_book_text(label, p.x1, p.y1, paper_mm(3), 2, kFrameLayer, group);
        add_book_line(p.x1, p.y1, p.x2, p.y1, kFrameLayer, group);
        add_book_line(p.x2, p.y1, p.x2, p.y2, kFrameLayer, group);
        add_book_line(p.x2, p.y2, p.x1, p.y2, kFrameLayer, group);
        add_book_line(p.x1, p.y2, p.x1, p.y1, kFrameLayer, group);
        add_page_text(g, j, group);
        add_book_text(label, c.x1, c.y1, g.cell_height / 6, 8, kFrameLayer, group);
    }

    // The page layers of pages 1 and up become copies of page 0's.
    show_only_layers(kFirstPageLayer, kLastPageLayer);
    pageops_gather(x1, cell_box(g, 1).y1, x2, kPageopsTop);
    const Gathered page0 = pageops_gather(cell_box(g, 0));
    pageops_join(page0);
    if (!page0.empty()) {
        const int last = plugkit::end_index(page0.first()) - 1;
        for (int t = 1; t < g.count; ++t) {
            pageops_message("\x83y\x81[\x83W[ %d ]\x82\xCC\x83""e\x83\x93\x83v\x83\x8C\x81[\x83g\x90}\x8C`\x82\xF0\x8D\xEC\x90\xAC\x92\x86", t);
            // ページ[ %d ]のテンプレート図形を作成中
            pageops_copy_up(page0.first(), last, t * g.cell_height);
        }
    }
    pageops_clear_message();
    add_book_text(grid_text(g, book_scale(), host_number), g.origin_x, g.origin_y, paper_mm(3), 0, kFrameLayer, group);
    set_pan_distances(g);
    plugkit::drawing_edit_flag() = 1;
    return true;
}

void shift_pages(PageGrid& g, int k, int d)
{
    LayerTablesKept keep;
    show_only_layers(1, kLastContentLayer);
    const Gathered b = pageops_gather_from(g, k);
    pageops_join(b);
    if (b.empty()) return;
    pageops_move(b.first(), 0, d * g.cell_height);
    plugkit::drawing_edit_flag() = 1;
}

void copy_template(PageGrid& g, int k)
{
    if (k < 0 || k >= g.count) return;
    LayerTablesKept keep;
    show_only_layers(kFirstPageLayer, kLastPageLayer);
    const Gathered page0 = pageops_gather(cell_box(g, 0));
    pageops_join(page0);
    if (page0.empty() || k == 0) return;
    pageops_copy_up(page0.first(), plugkit::end_index(page0.first()) - 1, k * g.cell_height);
    plugkit::drawing_edit_flag() = 1;
}

void delete_page(PageGrid& g, int k)
{
    {
        LayerTablesKept keep;
        show_only_layers(1, kLastContentLayer);
        if (!pageops_gather(cell_box(g, k)).empty()) plugkit::drawing_edit_flag() = 1;
    }
    shift_pages(g, k, -1);
}

void cut_page(PageGrid& g, int k)
{
    {
        LayerTablesKept keep;
        show_only_layers(1, kLastContentLayer);
        pageops_gather(buffer_box(g));  // the buffer holds one page
        const Gathered page = pageops_gather(cell_box(g, k));
        pageops_join(page);
        if (!page.empty()) {
            pageops_move(page.first(), g.cell_width, -k * g.cell_height);
            plugkit::drawing_edit_flag() = 1;
        }
    }
    shift_pages(g, k, -1);
}

void paste_page(PageGrid& g, int k)
{
    shift_pages(g, k, +1);
    LayerTablesKept keep;
    show_only_layers(1, kLastContentLayer);
    const Gathered buffer = pageops_gather(buffer_box(g));
    pageops_join(buffer);
    if (buffer.empty()) return;
    pageops_move(buffer.first(), -g.cell_width, k * g.cell_height);
    plugkit::drawing_edit_flag() = 1;
}

void pick_page_layers(PageGrid& g, bool show)
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        mode_text() = "Pageing";
        plugkit::set_prompt(show ? kPageopsShowPrompt : kPageopsHidePrompt);
        plugkit::input_kind() = 4;
        plugkit::cursor_pen() = 1;
        plugkit::rubber_mode() = plugkit::kRubberOwn;
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::host_pick_primitive>();
        mode_text().clear();
        if (plugkit::input_result() != 1 || plugkit::host_closing()) break;
        const plugkit::Point at = plugkit::input_point();
        plugkit::set_snapped_point(at);
        plugkit::error_flag() = 0;
        const int found = plugkit::host<&Xproc::pick_primitive_filtered>(1, 1, 1, 1, 1, 0, 0);
        const int layer = found >= 0 && plugkit::error_flag() == 0 ? (z->slot_array[0][found] & 0xFF) : -1;
        if (layer < kFirstPageLayer || layer > kLastPageLayer) {
            plugkit::warning_sound();
            continue;
        }
        const int k = page_at_y_limited(g, at.y);
        read_page(g, k);
        g.pages[k].layer_shown[layer] = show ? 1 : 0;
        write_page(g, k);
        // The view shows the page's layers as they now are.
        show_page_layers(g, k, true);
    }
}

}  // namespace pageimage
