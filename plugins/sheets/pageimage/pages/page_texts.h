// The two control texts a book keeps in its drawing: the grid control
// text on the frame layer ("<~PAGEING=" and sixteen fields) and one page
// control text per page on layer 196 ("C", ",H1" when the page is not
// printed, ",L<n>" for each page layer it hides).  The readers take the
// host's token taker and the writer the host's number formatter, handed in
// so that the texts are read and written here without a host.
#pragma once

#include <string>

#include "plugins/sheets/pageimage/pages/page_grid.h"

namespace pageimage {

// The host's token taker (comma, blank or tab separators, double quotes
// group): takes the first token of `line` into `token` and removes it.
using TokenTaker = int (*)(char* line, char* token);
// The host's number formatter in its width-1 mode (shortest text).
using NumberText = std::string (*)(double value);

// The longest text a text primitive holds, and the prefix of the grid text.
constexpr int kTextLimit = 256;
constexpr const char* kGridTextPrefix = "<~PAGEING=";
constexpr int kGridTextPrefixLength = 10;

// True when the text starts with "<~PAGEING=" (letters in any case).
bool is_grid_text(const std::string& text);

std::string grid_text(const PageGrid& g, double scale, NumberText number);

// What a grid control text holds besides the origin (the text's point).
struct GridFields {
    double cell_width = 0, cell_height = 0;
    int count = 0;
    double paper_width = 0, paper_height = 0, offset_x = 0, offset_y = 0;
    double scale = 0;
    int orientation = 0, paper = 0;
    int range_first = 0, range_last = 0, start_number = 0, rows = 0, columns = 0;
};
// Reads a grid control text: false (and `f` unusable) when the text is not
// one, or when what it says cannot make a grid: a scale not above 0, a page
// count outside 1..300, cell sizes not above 0 or any number not finite.
// A paper index outside 1..20 comes back as 2; rows or columns 0 make
// rows = count and columns = 1.
bool read_grid_text(const std::string& text, TokenTaker take, GridFields& f);
// The fields into the grid (the origin is set by the caller).
void apply_grid_fields(PageGrid& g, const GridFields& f);

std::string page_text(const PageRecord& p);
// Reads a page control text into the record: the page prints and shows
// all its layers unless the text says otherwise.
void read_page_text(const std::string& text, TokenTaker take, PageRecord& p);

}  // namespace pageimage
