// The book of the current drawing: the page grid read from its grid
// control text (or the settings), the page control texts read and written
// through the host, the view following the pages, and the active grid the
// UDRAW hook keeps in step with the view.
#pragma once

#include <string>

#include "plugins/sheets/pageimage/pages/page_grid.h"

namespace pageimage {

// The host's token taker and number formatter for the text readers.
int host_token(char* line, char* token);
std::string host_number(double value);

// The current drawing's unit factor (mm per drawing unit) and scale.
double book_unit_factor();
double book_scale();
// Sets the drawing's scale to 100 when it is 0 or less.
void book_default_scale();

// The text of a text primitive.
std::string text_of(int index);
// The first kind-5 text on the frame layer that is a grid control text, or -1.
int find_grid_text();
// Reads the grid control text into the grid (origin from the text's point,
// the scale into the drawing): false when there is none or it is unusable
// (the warning sound for an unusable one).
bool read_grid(PageGrid& g);
// The settings of section "PAGEING": the grid without frames, at the
// default origin (cells are laid out by the caller when it wants them).
void load_grid_settings(PageGrid& g);
void save_grid_settings(const PageGrid& g);
int read_bound_print_setting();
// read_grid, else load_grid_settings; frames_exist says which.
void open_grid(PageGrid& g);

// The page at the centre of the view, limited to the pages.
int page_at_view(const PageGrid& g);
// Reads page k's control text into its record (all shown and printed when
// it has none); the text's index or -1.
int read_page(PageGrid& g, int k);
// The same for every page of the book in one walk of the list.
void read_all_pages(PageGrid& g);
// Rewrites page k's control text.
void write_page(PageGrid& g, int k);
// A text of the frames (kind 5, colour 7, line style 1, `size` high and
// wide, the origin code naming its point) and a line of them; the index.
int add_book_text(const std::string& text, double x, double y, double size, int origin_code, int layer, int group);
int add_book_line(double x1, double y1, double x2, double y2, int layer, int group);
// Page k's control text written at its paper's corner in the group.
int add_page_text(const PageGrid& g, int k, int group);
// Millimetres on paper in drawing units.
double paper_mm(double mm);

// The shown and locked layer tables, put back when it goes.
class LayerTablesKept {
public:
    LayerTablesKept();
    ~LayerTablesKept();
    LayerTablesKept(const LayerTablesKept&) = delete;
    LayerTablesKept& operator=(const LayerTablesKept&) = delete;

private:
    char shown_[300] = {}, locked_[300] = {};
};
// Layers 1..200 unlocked, shown only within first..last and first2..last2.
void show_only_layers(int first, int last, int first2 = 0, int last2 = -1);

// Shows the page layers page k shows (read first); redraws changed layers.
void show_page_layers(PageGrid& g, int k, bool redraw);
// Scrolls the view to page k (the caller redraws).
void go_to_page(PageGrid& g, int k);
// Fits the view to page k's paper (the caller redraws).
void zoom_to_page(PageGrid& g, int k);
// The host's pan distances: one cell each way, in millimetres.
void set_pan_distances(const PageGrid& g);

// The grid the view follows while a page command runs (null: none).
PageGrid* active_grid();
void set_active_grid(PageGrid* g);
// UDRAW: the active grid's current page follows the view; a shown panel's
// page controls (key 104) are refreshed.
void follow_view();
// USSR during the layer picks: switches pages when the whole view lies on
// another page.
void follow_view_in_pick();

// The mode text ("Pageing" while PAGEING picks layers).
std::string& mode_text();

}  // namespace pageimage
