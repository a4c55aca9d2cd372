// The page model of pageimage: a drawing made into a book of pages.  The
// pages are one column of equal cells (the grid), each holding one paper
// outline; everything lying inside a cell belongs to its page.  This file
// holds the grid record, the paper table, the cell geometry and the page
// numbering; none of it calls the host, so it is tested and fuzzed apart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pageimage {

constexpr int kMaxPages = 300;
constexpr int kPaperCount = 21;  // "Free", A0..A9, B0..B9
constexpr int kLastPaper = 20;

// Reserved layers of a book.
constexpr int kFirstPageLayer = 180;  // 180..194: shown or hidden page by page
constexpr int kLastPageLayer = 194;
constexpr int kNumberLayer = 190;  // "&P&" texts print as the page number
constexpr int kRuleLayer = 194;
constexpr int kIndexMarkLayer = 195;  // table-of-contents marks
constexpr int kPageTextLayer = 196;   // page control texts
constexpr int kFrameLayer = 200;      // frames and the grid control text
constexpr int kLastContentLayer = 197;

// The printed number of a page that is not printed.
constexpr int kNotPrintedNumber = -99;
// The grid origin of a drawing without frames.
constexpr double kDefaultOriginX = 0.0;
constexpr double kDefaultOriginY = -1932735283.25;

struct PageRecord {
    int not_printed = 0;
    int printed_number = 0;
    int selected = 0;
    // One byte per layer; for 180..194, 1 when the page shows the layer.
    std::array<uint8_t, 256> layer_shown{};
    bool shows(int layer) const { return layer < 0 || layer > 255 || layer_shown[layer] != 0; }
};

struct PageGrid {
    int current = 0;
    int count = 10;
    int rows = 10, columns = 1;  // count = rows x columns; laid out as one column
    double origin_x = kDefaultOriginX, origin_y = kDefaultOriginY;
    double cell_width = 0, cell_height = 0;    // drawing units
    double paper_width = 0, paper_height = 0;  // millimetres on paper
    double offset_x = 0, offset_y = 0;         // drawing units, paper inside its cell
    int orientation = 0;                       // 0 portrait, 1 landscape
    int paper = 2;                             // index into the paper table
    std::string selection;                     // the print selection text
    std::vector<PageRecord> pages = std::vector<PageRecord>(kMaxPages);
    int range_first = 0, range_last = 0;  // page indexes whose "&P&" texts print
    int start_number = 0;
    int bound_print = 0;  // 1: the selected pages print as one job ("合本")
    int smallest_selected = 9999, largest_selected = -1;
    int frames_exist = 0;
};

// The paper table: names ("Free", "A0".."B9") and long sides in mm.
const char* paper_name(int index);
double paper_long_side(int index);
// The same long sides with "Free" 502 (the PDF paper control).
double pdf_paper_long_side(int index);
// A paper index brought into 1..20 (anything else becomes 2).
int checked_paper(int index);

struct PaperSize {
    double width = 0, height = 0;
};
// Portrait: short side x long side; landscape the other way.  The short
// side is the long side over the square root of two, rounded half away
// from zero.
PaperSize paper_size(int index, int orientation);

// Half away from zero.
double round_half_away(double v);

// Paper size from the table, cells of whole 1680 mm steps on paper holding
// three papers each way, offsets centring the paper in its cell.
// `unit_factor`: millimetres per drawing unit; `scale`: the denominator.
void lay_out_cells(PageGrid& g, double unit_factor, double scale);

struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // lower left, upper right
};
Box cell_box(const PageGrid& g, int k);
// The paper outline of page k (`unit_factor`, `scale` as above).
Box paper_box(const PageGrid& g, int k, double unit_factor, double scale);
// The cell right of cell 0, where a cut page waits.
Box buffer_box(const PageGrid& g);
// The page whose cell holds y (below 0 taken as 0; not limited above).
int page_at_y(const PageGrid& g, double y);
// The same limited to 0..count - 1.
int page_at_y_limited(const PageGrid& g, double y);

// Printed numbers: the pages printed count k = 0, 1, ... in index order
// and get start - range first + k (kept within the int range, as a grid
// text from a drawing may hold any ints); a page not printed gets -99.
void number_pages(PageGrid& g);

// Every page shows all its page layers and prints.
void reset_page(PageRecord& p);

}  // namespace pageimage
