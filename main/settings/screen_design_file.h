// The screen design of the program (the three screen text kinds, the
// colours of pop-up buttons and panels, the magnifications, a few display
// switches) as the working record of the screen design page and as the
// text file ".GMN".  Paths are stored paths.
#pragma once

#include <string>

#include "main/host/table/xval.h"

namespace qv_settings {

// Text kind k: 0 message line, 1 typed-command line, 2 pop-up and submenu
// buttons.  Colours are 0x00BBGGRR; faces are host strings (CP932).
struct ScreenDesign {
    int text_height[3] = {};
    int text_bold[3] = {};
    int text_colour[3] = {};
    char* text_face[3] = {};
    int text_back_mode[3] = {};
    int text_back_colour[3] = {};
    double pop_bairitu = 1.0;
    int screen_back_color = 0;
    int lock_layer_color = 0;
    int big_light = 0, big_color = 0, big_shadow = 0;
    int small_color = 0;
    int sel_text_color = 0;
    double yubi_bairitu = 1.5;
    int win_cursor_show = 0;
    int btn_width = 0;
};

// Frees the record's strings.
void screen_design_free(ScreenDesign& d);

// The built-in defaults of the file (height 20, white message and submenu
// texts, a yellow command text, magnification 1.0 ...); in the host state
// the base colour mode and colour become 0 and each kind's derived text
// metrics are made from its height.
void set_default_screen_design(ScreenDesign& d, Xval* x);

// Reads a ".GMN" file into the record (the base colour values into the host
// state).  A file that cannot be opened (a null path included) gives the
// defaults and 0.
int read_screen_design(ScreenDesign& d, Xval* x, const char* stored_path);
// A file the user chose: false, with nothing changed, when it cannot be
// opened.
bool load_screen_design(ScreenDesign& d, Xval* x, const char* stored_path);

// The file's text (CR LF line ends), and writing it: 0 after the
// rewrite-failure message when it cannot be written.
std::string screen_design_text(const ScreenDesign& d, const Xval* x);
int write_screen_design(const ScreenDesign& d, const Xval* x, const char* stored_path);

}  // namespace qv_settings
