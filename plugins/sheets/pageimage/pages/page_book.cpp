/*
 * Connects the page model to the current drawing. open_grid fills a PageGrid from the grid control
 * text when a usable one is found and from the settings otherwise; the page geometry then depends
 * on that grid's origin, cells and offsets, so the grid must be filled before pages are looked up,
 * read or shown. Page control texts are tied to their page by layer and position alone, so every
 * lookup searches the primitive list again. Scale and unit factor are taken from the drawing at
 * each call, not from the grid. The two follow functions work on the one grid registered through
 * set_active_grid.
 */
#include "plugins/sheets/pageimage/pages/page_book.h"

#include <cmath>
#include <vector>

#include "main/host/table/float_bar_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"
#include "plugins/sheets/pageimage/pages/page_texts.h"

namespace pageimage {

namespace {

constexpr const char* kBookSection = "PAGEING";

// Borrowed pointer: the grid belongs to whoever registered it and must stay alive until another
// grid or null is set.
PageGrid* g_active_grid = nullptr;
std::string g_mode_text;

int book_layer_of(const ZumenRecord* z, int i) { return z->slot_array[0][i] & 0xFF; }

double book_setting(const char* key, double fallback)
{
    // A host that does not serve the function gives the fallback, so callers get a usable number
    // either way.
    if (!plugkit::served<&Xproc::host_ini_read_double>()) return fallback;
    return plugkit::table()->host_ini_read_double(key, nullptr, kBookSection, fallback);
}

void book_write_setting(const char* key, double value)
{
    plugkit::host<&Xproc::host_ini_write_double>(key, value, static_cast<const char*>(nullptr), kBookSection);
}

// The page control text of page k: the kind-5 text on layer 196 nearest
// the point just right of and below the paper's corner, among those whose
// point lies in the page's cell (a text of a neighbour page is never taken
// for it, whatever the view's scale); -1 when there is none.
int book_page_text(const PageGrid& g, int k)
{
    const ZumenRecord* z = plugkit::drawing();
    const Box paper = paper_box(g, k, book_unit_factor(), book_scale());
    const Box cell = cell_box(g, k);
    const double px = paper.x1 + 1, py = paper.y1 - 1;
    int best = -1;
    double best_d = 0;
    // mat is the last index, not a count, and a type of -1 ends the list earlier.
    for (int i = 0; i <= z->mat; ++i) {
        const int t = plugkit::slot_type16(z, i);
        if (t == -1) break;
        if (t <= 0 || plugkit::slot_kind(z, i) != plugkit::kSingleByteText || book_layer_of(z, i) != kPageTextLayer)
            continue;
        const double x = z->slot_array[3][i], y = z->slot_array[4][i];
        // The borders count as inside, so a text exactly on a border is a candidate for both
        // neighbouring pages; read_all_pages uses the same test and must stay in step.
        if (x < cell.x1 || x > cell.x2 || y < cell.y1 || y > cell.y2) continue;
        const double d = std::hypot(x - px, y - py);
        // best < 0 lets the first candidate in whatever best_d holds. The strict comparison keeps
        // the earlier primitive when two are equally near.
        if (best < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

}  // namespace

int host_token(char* line, char* token)
{
    // Without the host function both buffers become empty strings and the result is 0, so a reader
    // does not go on with stale characters.
    if (!plugkit::served<&Xproc::host_take_token>()) {
        line[0] = token[0] = '\0';
        return 0;
    }
    return plugkit::table()->host_take_token(line, token);
}

std::string host_number(double value)
{
    char* made = plugkit::host<&Xproc::host_format_number>(value, 1);
    std::string t = made != nullptr ? made : "";
    // The host's string is released only after its characters were copied into t; a null result
    // leaves t empty.
    if (made != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(made));
    while (!t.empty() && t[0] == ' ') t.erase(0, 1);
    return t;
}

double book_unit_factor()
{
    const double u = plugkit::drawing()->plot_scale;
    // Callers divide by this value, so zero, negative and NaN all become 1.
    return u > 0 ? u : 1.0;
}

double book_scale()
{
    const double s = plugkit::drawing()->print_scale;
    return s > 0 ? s : 100.0;
}

void book_default_scale()
{
    // The negated comparison also catches NaN, which a plain <= 0 would let through.
    if (!(plugkit::drawing()->print_scale > 0)) plugkit::drawing()->print_scale = 100.0;
}

std::string text_of(int index)
{
    std::vector<char> buffer(8192, '\0');
    const int length = plugkit::host<&Xproc::host_get_text_primitive>(
        buffer.data(), index, static_cast<int*>(nullptr), static_cast<double*>(nullptr), static_cast<double*>(nullptr),
        static_cast<double*>(nullptr), static_cast<double*>(nullptr), static_cast<double*>(nullptr),
        static_cast<double*>(nullptr), static_cast<double*>(nullptr), static_cast<int*>(nullptr));
    if (length <= 0) return "";
    // The last byte is forced to zero so that the conversion to a string ends inside the buffer.
    buffer.back() = '\0';
    return buffer.data();
}

int find_grid_text()
{
    const ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return -1;
    for (int i = 0; i <= z->mat; ++i) {
        const int t = plugkit::slot_type16(z, i);
        if (t == -1) break;
        // The cheap type, kind and layer tests come first, so the text itself is fetched only for
        // candidates on the frame layer.
        if (t <= 0 || plugkit::slot_kind(z, i) != plugkit::kSingleByteText || book_layer_of(z, i) != kFrameLayer)
            continue;
        if (is_grid_text(text_of(i))) return i;
    }
    return -1;
}

bool read_grid(PageGrid& g)
{
    const int at = find_grid_text();
    if (at < 0) return false;
    GridFields f;
    // The text is parsed into a separate record first; on failure neither the grid nor the drawing
    // has been changed, and open_grid can fall back to the settings.
    if (!read_grid_text(text_of(at), host_token, f)) {
        plugkit::warning_sound();
        return false;
    }
    ZumenRecord* z = plugkit::drawing();
    apply_grid_fields(g, f);
    // From here on book_scale returns the scale of the grid text, which the paper geometry of all
    // pages depends on.
    z->print_scale = f.scale;
    // The grid has no other stored origin: moving the control text moves every cell with it.
    g.origin_x = plugkit::text_x(z, at);
    g.origin_y = plugkit::text_y(z, at);
    return true;
}

void load_grid_settings(PageGrid& g)
{
    auto whole = [](double v) { return plugkit::truncated(v); };
    g.cell_width = whole(book_setting("flame_width", 0));
    g.cell_height = whole(book_setting("flame_height", 0));
    g.count = whole(book_setting("page_max_size", 10));
    g.paper_width = whole(book_setting("page_width", 0));
    g.paper_height = whole(book_setting("page_height", 0));
    g.offset_x = whole(book_setting("page_offset_x", 0));
    g.offset_y = whole(book_setting("page_offset_y", 0));
    g.orientation = whole(book_setting("tateyoko", 0)) == 1 ? 1 : 0;
    g.paper = checked_paper(whole(book_setting("size_code", 2)));
    g.rows = whole(book_setting("page_max_j", 10));
    g.columns = whole(book_setting("page_max_i", 1));
    // Settings edited by hand are brought into range.
    if (g.count < 1) g.count = 1;
    // The count is limited before it is compared with rows times columns. A stored 500 with 50
    // rows and 10 columns becomes 300, no longer matches 500, and ends as 300 rows by 1 column.
    if (g.count > kMaxPages) g.count = kMaxPages;
    // The product is taken in long long because two large stored ints could overflow an int.
    if (static_cast<long long>(g.rows) * g.columns != g.count) {
        g.rows = g.count;
        g.columns = 1;
    }
    g.origin_x = kDefaultOriginX;
    g.origin_y = kDefaultOriginY;
}

int read_bound_print_setting() { return plugkit::truncated(book_setting("print_page_type", 0)) == 1 ? 1 : 0; }

// The keys must match those in load_grid_settings and read_bound_print_setting. The origin is not
// saved, since loading puts it at the default.
void save_grid_settings(const PageGrid& g)
{
    book_write_setting("print_page_type", g.bound_print);
    book_write_setting("flame_width", g.cell_width);
    book_write_setting("flame_height", g.cell_height);
    book_write_setting("page_max_size", g.count);
    book_write_setting("page_width", g.paper_width);
    book_write_setting("page_height", g.paper_height);
    book_write_setting("page_offset_x", g.offset_x);
    book_write_setting("page_offset_y", g.offset_y);
    book_write_setting("tateyoko", g.orientation);
    book_write_setting("size_code", g.paper);
    book_write_setting("page_max_j", g.rows);
    book_write_setting("page_max_i", g.columns);
}

void open_grid(PageGrid& g)
{
    // An unusable grid text counts as no frames too, after read_grid has sounded the warning.
    g.frames_exist = read_grid(g) ? 1 : 0;
    if (g.frames_exist == 0) load_grid_settings(g);
}

int page_at_view(const PageGrid& g)
{
    const ZumenRecord* z = plugkit::drawing();
    return page_at_y_limited(g, (z->dwymin + z->dwymax) / 2);
}

int read_page(PageGrid& g, int k)
{
    // The limit is the size of the record table, not g.count, so records past the book's end can
    // be read as well.
    if (k < 0 || k >= kMaxPages) return -1;
    PageRecord& p = g.pages[k];
    // Resetting first makes a page without a text show and print everything. It also drops changes
    // to the record that write_page has not yet stored; selection and printed number stay.
    reset_page(p);
    const int at = book_page_text(g, k);
    if (at >= 0) read_page_text(text_of(at), host_token, p);
    return at;
}

void read_all_pages(PageGrid& g)
{
    // One walk of the list for all pages: each page takes the text nearest
    // its paper corner among those inside its cell, as read_page does.
    const ZumenRecord* z = plugkit::drawing();
    const int n = g.count < kMaxPages ? g.count : kMaxPages;
    std::vector<int> best(static_cast<size_t>(n), -1);
    std::vector<double> best_d(static_cast<size_t>(n), 0);
    for (int k = 0; k < n; ++k) reset_page(g.pages[k]);
    for (int i = 0; i <= z->mat; ++i) {
        const int t = plugkit::slot_type16(z, i);
        if (t == -1) break;
        if (t <= 0 || plugkit::slot_kind(z, i) != plugkit::kSingleByteText || book_layer_of(z, i) != kPageTextLayer)
            continue;
        const double x = z->slot_array[3][i], y = z->slot_array[4][i];
        // The cells that hold the point (two where it lies on a border).
        const int k0 = page_at_y(g, y);
        for (int k = k0 - 1; k <= k0 + 1; ++k) {
            // page_at_y has no upper limit, so a text far above the book gives an index beyond the
            // arrays.
            if (k < 0 || k >= n) continue;
            const Box cell = cell_box(g, k);
            if (x < cell.x1 || x > cell.x2 || y < cell.y1 || y > cell.y2) continue;
            const Box paper = paper_box(g, k, book_unit_factor(), book_scale());
            const double d = std::hypot(x - (paper.x1 + 1), y - (paper.y1 - 1));
            if (best[k] < 0 || d < best_d[k]) {
                best[k] = i;
                best_d[k] = d;
            }
        }
    }
    // Texts are fetched only after the walk, when each page's nearest one is settled, so at most
    // one is parsed per page.
    for (int k = 0; k < n; ++k)
        if (best[k] >= 0) read_page_text(text_of(best[k]), host_token, g.pages[k]);
}

// Stores the record as it stands in g.pages[k]; the caller changes the record first and must not
// call read_page in between.
void write_page(PageGrid& g, int k)
{
    if (k < 0 || k >= kMaxPages) return;
    ZumenRecord* z = plugkit::drawing();
    // The old text is looked up and deleted before the new one is added. With both in the cell, a
    // later search could pick either.
    const int old = book_page_text(g, k);
    if (old >= 0) {
        plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), old, 2, plugkit::temp_draw_width(),
                                                   0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        plugkit::host<&Xproc::xtov_delete_primitive>(z, old);
    }
    const int group = plugkit::first_free_group(0);
    // When no free group is found the text goes into group 0.
    add_page_text(g, k, group < 0 ? 0 : group);
    plugkit::drawing_edit_flag() = 1;
}

// k must be a valid index into g.pages. The text is placed on the paper's lower left corner, about
// 1.41 drawing units from the point book_page_text measures from, so it is normally the nearest
// one.
int add_page_text(const PageGrid& g, int k, int group)
{
    const Box paper = paper_box(g, k, book_unit_factor(), book_scale());
    return add_book_text(page_text(g.pages[k]), paper.x1, paper.y1, paper_mm(3), 0, kPageTextLayer, group);
}

int add_book_text(const std::string& text, double x, double y, double size, int origin_code, int layer, int group)
{
    return plugkit::host<&Xproc::host_add_text>(plugkit::drawing(), static_cast<HostDC>(nullptr), 0, text.c_str(), 5,
                                                x, y, size, size, 0.0, 0.0, 0.0, origin_code & 15, layer, group, 7,
                                                1);
}

int add_book_line(double x1, double y1, double x2, double y2, int layer, int group)
{
    return plugkit::host<&Xproc::host_add_line>(plugkit::drawing(), static_cast<HostDC>(nullptr), 0, x1, y1, x2, y2,
                                                layer, group, 7, 1);
}

// With a unit factor of 0.001 and a scale of 100, 3 mm on paper become 3 / 0.001 * 100 = 300000
// drawing units.
double paper_mm(double mm) { return mm / book_unit_factor() * book_scale(); }

// Both tables are saved as text on construction and handed back by the destructor, so early
// returns restore them too. The object must be created before the layers are changed.
LayerTablesKept::LayerTablesKept() { plugkit::host<&Xproc::layer_flags_to_text>(shown_, locked_); }
LayerTablesKept::~LayerTablesKept() { plugkit::host<&Xproc::layer_flags_from_text>(shown_, locked_); }

void show_only_layers(int first, int last, int first2, int last2)
{
    ZumenRecord* z = plugkit::drawing();
    // Entry 0 of the tables is left alone. The default second range, 0 to -1, matches no layer.
    for (int n = 1; n <= kFrameLayer; ++n) {
        z->disp_layer[n] = (n >= first && n <= last) || (n >= first2 && n <= last2) ? 1 : 0;
        z->lock_layer[n] = 0;
    }
}

void show_page_layers(PageGrid& g, int k, bool redraw)
{
    read_page(g, k);
    ZumenRecord* z = plugkit::drawing();
    bool changed = false;
    for (int n = kFirstPageLayer; n <= kLastPageLayer; ++n) {
        const int want = g.pages[k].shows(n) ? 1 : 0;
        // Compared as shown or hidden, not by value, so a nonzero entry other than 1 does not
        // cause a needless redraw.
        if ((z->disp_layer[n] != 0) != (want != 0)) changed = true;
        z->disp_layer[n] = want;
    }
    if (redraw && changed) plugkit::host<&Xproc::host_redraw_view>();
}

void go_to_page(PageGrid& g, int k)
{
    // The upper limit is applied first, so a book with no pages ends at 0 and not at -1.
    if (k > g.count - 1) k = g.count - 1;
    if (k < 0) k = 0;
    // The starting page comes from the view, not from g.current, and must be taken before the
    // window moves. The window then shifts by whole cells, which keeps the zoom and the place
    // within the page: from page 2 to 5 it moves by three cell heights.
    const int from = page_at_view(g);
    g.current = k;
    plugkit::refresh_bound(&g.current);
    ZumenRecord* z = plugkit::drawing();
    const double dy = (k - from) * g.cell_height;
    plugkit::host<&Xproc::host_set_view_window>(z, z->dwxmin, z->dwymin + dy, z->dwxmax, z->dwymax + dy, 5);
    show_page_layers(g, k, false);
}

void zoom_to_page(PageGrid& g, int k)
{
    if (k > g.count - 1) k = g.count - 1;
    if (k < 0) k = 0;
    const Box paper = paper_box(g, k, book_unit_factor(), book_scale());
    // The strip left below the paper is as high as the control text that add_page_text writes at
    // the corner.
    const double margin = paper_mm(3);
    // Settings without a paper give nothing to show.
    if (!(paper.x2 > paper.x1) || !(paper.y2 > paper.y1)) {
        plugkit::warning_sound();
        return;
    }
    plugkit::host<&Xproc::host_set_view_window>(plugkit::drawing(), paper.x1, paper.y1 - margin, paper.x2, paper.y2,
                                                5);
}

void set_pan_distances(const PageGrid& g)
{
    // Drawing units times millimetres per unit: 168000000 units at 0.001 are 168000 mm.
    plugkit::xv()->setbl[8] = g.cell_width * book_unit_factor();
    plugkit::xv()->setbl[9] = g.cell_height * book_unit_factor();
}

PageGrid* active_grid() { return g_active_grid; }
void set_active_grid(PageGrid* g) { g_active_grid = g; }

void follow_view()
{
    PageGrid* g = g_active_grid;
    if (g == nullptr || plugkit::drawing() == nullptr) return;
    // The current page is updated even when no panel is shown; only the control refresh below
    // depends on the panel.
    g->current = page_at_view(*g);
    const FloatBar* bar = plugkit::xv()->panel_bar;
    if (bar == nullptr || bar->shown == 0) return;
    plugkit::set_controls_enabled(0, 104, 0);
    plugkit::refresh_bound(&g->current);
    plugkit::set_controls_enabled(1, 104, 0);
}

void follow_view_in_pick()
{
    PageGrid* g = g_active_grid;
    ZumenRecord* z = plugkit::drawing();
    if (g == nullptr || z == nullptr) return;
    const int top = page_at_y(*g, z->dwymax);
    const int bottom = page_at_y(*g, z->dwymin);
    // While the view spans two pages nothing changes, so the layers do not flip during a scroll.
    // page_at_y is not limited above, hence the test against the count.
    if (top != bottom || top >= g->count || top == g->current) return;
    // Set before the redraw, so a further call for the same view finds the page already current
    // and stops.
    g->current = top;
    show_page_layers(*g, top, true);
}

std::string& mode_text() { return g_mode_text; }

}  // namespace pageimage
