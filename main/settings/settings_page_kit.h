// What the settings pages share: the panel frame they run in (a panel of
// 23 rows and 50 columns whose row 0 holds the page buttons of the menu
// that hosts them), the way a page waits for its inputs and the rows it
// builds (labels, check boxes and number rows, labels given as UTF-8 and
// shown as CP932).
#pragma once

#include <string>

#include "main/commands/command_support.h"

namespace qv_settings {

constexpr int kPanelRows = 23;
constexpr int kPanelColumns = 50;

// How a page's wait ended.
enum class PageInput {
    Outside,       // the input went outside the panel: the menu ends
    PageChanged,   // the host's page buttons chose another page
    Key,           // a control of the page: its key is in panel_result
};

// One input of a page: undo generation first when `undo` (the pen and text
// pages take one before every input on the page).
PageInput page_input(const int* page, int start_page, bool undo = false);

// The key of the control operated last.
int page_key();

// A plain label, a heading (filled), and a button (type 15) with a key.
void page_label(int row, int first, int last, const char* utf8);
void page_heading(int row, int first, int last, const char* utf8);
void page_button(int row, int first, int last, const char* utf8, int key);
// A check box with its label after it (two cells for the box); returns the
// column after it.
int page_check(int row, int first, const char* utf8, int* value, int key = 0);
int page_check(int row, int first, const char* utf8, double* value, int key = 0);
// A toggle button showing its state pressed.
void page_toggle(int row, int first, int last, const char* utf8, int* value, int key = 0);
// A colour swatch opening the colour dialog.
void page_colour(int row, int first, int last, int* colour, int key = 0);
// A font field: a click lists the installed faces and the drawing's own
// (a list 18 columns wide and 10 rows high).
void page_font(int row, int first, int last, char** face, int key = 0);
// Option buttons of values 0, 1, ... from `first` to `last`.
void page_options(int row, int first, int last, int* value, int key, std::initializer_list<const char*> utf8);
void page_options(int row, int first, int last, double* value, int key, std::initializer_list<const char*> utf8);
// A number field (type 11) alone.
void page_number(int row, int first, int last, int* value, double low, double high, int key = 0,
                 const char* format = nullptr);
void page_number(int row, int first, int last, double* value, double low, double high, int key = 0,
                 const char* format = nullptr);
// A step button without text (type 1 with a bound value).
void page_step(int row, int column, int* value, double step, double low, double high, int key = 0);
void page_step(int row, int column, double* value, double step, double low, double high, int key = 0);

// Draws every control and puts the whole panel on the screen (what an
// earlier page left where this one has no control goes too).
void page_show();

// The pop-up menu and the panels made anew for a panel magnification
// (slot 466), the pop-up menu kept where it was.
void page_rebuild_popup(double zoom);

// Greys (the panel takes them off) or enables the controls of a key, on the
// screen at once.
void page_enable(int key, bool on);

}  // namespace qv_settings
