/*
 * Computes the page geometry and numbering from plain numbers, without touching a drawing.
 * lay_out_cells turns a paper index, unit factor and scale into the paper size, cell size and
 * offsets stored in the grid; the box functions and page_at_y then work from those fields and the
 * origin, so the grid must be laid out or loaded first. Page k's cell starts k cell heights above
 * the origin, and page_at_y inverts that.
 */
#include "plugins/sheets/pageimage/pages/page_grid.h"

#include <climits>
#include <cmath>

namespace pageimage {

namespace {

constexpr const char* kPaperNames[kPaperCount] = {"Free", "A0", "A1", "A2", "A3", "A4", "A5",
                                                   "A6",   "A7", "A8", "A9", "B0", "B1", "B2",
                                                   "B3",   "B4", "B5", "B6", "B7", "B8", "B9"};
// Entry i belongs to kPaperNames[i]. The index is what settings and grid texts store, so
// reordering the entries would change the paper of existing books.
constexpr double kPaperLongSides[kPaperCount] = {840,  1188, 840, 594, 420, 297, 210, 148, 105, 74, 52,
                                                 1455, 1028, 727, 514, 364, 257, 182, 128, 91,  64};
// The cells grow in steps of this many millimetres on paper.
constexpr double kPageCellStep = 1680.0;

}  // namespace

const char* paper_name(int index) { return index >= 0 && index < kPaperCount ? kPaperNames[index] : ""; }

double paper_long_side(int index) { return index >= 0 && index < kPaperCount ? kPaperLongSides[index] : 0.0; }

double pdf_paper_long_side(int index) { return index == 0 ? 502.0 : paper_long_side(index); }

int checked_paper(int index) { return index >= 1 && index <= kLastPaper ? index : 2; }

// Works on the magnitude so both signs round alike: 2.5 gives 3 and -2.5 gives -3.
double round_half_away(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

PaperSize paper_size(int index, int orientation)
{
    const double longer = paper_long_side(index);
    // For A4, 297 / 1.41421 is about 210.01, which gives 210.
    const double shorter = round_half_away(longer / std::sqrt(2.0));
    if (orientation == 1) return {longer, shorter};
    return {shorter, longer};
}

void lay_out_cells(PageGrid& g, double unit_factor, double scale)
{
    const PaperSize p = paper_size(g.paper, g.orientation);
    g.paper_width = p.width;
    g.paper_height = p.height;
    if (!(unit_factor > 0)) unit_factor = 1;
    // The added step makes a cell strictly larger than three papers. A4 portrait: 3 * 210 / 1680 =
    // 0.375, so one step, or 168000000 units at factor 0.001 and scale 100. An exact 560 mm would
    // take two steps.
    auto cell = [&](double paper) { return (std::floor(3 * paper / kPageCellStep) + 1) * kPageCellStep / unit_factor * scale; };
    g.cell_width = cell(p.width);
    g.cell_height = cell(p.height);
    g.offset_x = round_half_away((g.cell_width - p.width / unit_factor * scale) / 2);
    g.offset_y = round_half_away((g.cell_height - p.height / unit_factor * scale) / 2);
}

Box cell_box(const PageGrid& g, int k)
{
    const double y = g.origin_y + k * g.cell_height;
    return {g.origin_x, y, g.origin_x + g.cell_width, y + g.cell_height};
}

Box paper_box(const PageGrid& g, int k, double unit_factor, double scale)
{
    if (!(unit_factor > 0)) unit_factor = 1;
    const double x = g.origin_x + g.offset_x;
    const double y = g.origin_y + k * g.cell_height + g.offset_y;
    return {x, y, x + g.paper_width / unit_factor * scale, y + g.paper_height / unit_factor * scale};
}

Box buffer_box(const PageGrid& g)
{
    return {g.origin_x + g.cell_width, g.origin_y, g.origin_x + 2 * g.cell_width, g.origin_y + g.cell_height};
}

int page_at_y(const PageGrid& g, double y)
{
    // Without a cell height there is nothing to divide by, and everything counts as page 0.
    if (!(g.cell_height > 0)) return 0;
    // Finds the nearest cell centre. A y on the border between pages 2 and 3 gives 2.5 and so page
    // 3.
    const double k = round_half_away((y - (g.origin_y + g.cell_height / 2)) / g.cell_height);
    if (!(k > 0)) return 0;
    // Capped before the cast, because converting a double outside the int range is undefined.
    return k > 1e9 ? 1000000000 : static_cast<int>(k);
}

int page_at_y_limited(const PageGrid& g, double y)
{
    const int k = page_at_y(g, y);
    return k > g.count - 1 ? (g.count > 0 ? g.count - 1 : 0) : k;
}

void number_pages(PageGrid& g)
{
    int k = 0;
    const int n = g.count < kMaxPages ? g.count : kMaxPages;
    for (int i = 0; i < n; ++i) {
        PageRecord& p = g.pages[i];
        if (p.not_printed != 0) {
            // k does not advance here, so the next printed page takes the number this one would
            // have had.
            p.printed_number = kNotPrintedNumber;
            continue;
        }
        // The fields come from a text in the drawing: the sum is taken
        // wide and kept within the int range.
        const long long number = static_cast<long long>(g.start_number) - g.range_first + k;
        p.printed_number = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
        ++k;
    }
}

void reset_page(PageRecord& p)
{
    p.not_printed = 0;
    // Fills all 256 entries, not just the page layers, so shows() is true for every layer until a
    // text hides some.
    p.layer_shown.fill(1);
}

}  // namespace pageimage
