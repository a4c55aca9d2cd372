// What the built-in editing commands share: the callback table they call
// (the same slots a plug-in calls, so sounds, prompts and panels behave the
// same), Japanese texts as CP932, the prompt and input codes of a wait,
// and the panel loop.
#pragma once

#include <string>
#include <string_view>

#include "main/host/table/host_wrappers.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xval_fields.h"

namespace builtin_cmd {

inline Xproc* t() { return hw_table(); }
inline Xval* xv() { return host_xval(); }
ZumenRecord* drawing();

// A UTF-8 text as the CP932 bytes the host shows.
std::string sj(std::string_view utf8);

// prompt_text := the text (CP932), cut on a character boundary.
void set_prompt(const std::string& cp932);

// The codes of a point (kind 2) or pick (kind 4) wait: input kind, cursor
// pen and rubber band.
void set_input(int kind, int pen, int rubber);

// The last input's point (world units of the view) and the base point.
void set_base_point(double x, double y);

// Panel control types of panel_add_control.
enum PanelType : int { kLabel = 1, kCheckBox = 6, kOptionButton = 8, kButton = 15, kColourSwatch = 18 };

// One control bound to an int (or nothing), on its row and columns.
int add_control(int row, int first, int last, int type, int state, const char* label, double n1, double n2,
                double low, double high, int* value, int key);
// The panel loop's wait: one input through prompt_wait_confirm (no prompt)
// handed to panel_poll; true when the panel took it.
bool panel_input();

// Draws the primitives from slot `first` to the list end in a temporary draw
// mode (0 normal, 1 exclusive-or, 2 erase, 3 draw), with no offset.
void draw_block_from(int first, int mode);

// Whether a slot is filled.
template <auto Member>
bool served()
{
    return t() != nullptr && t()->*Member != nullptr;
}

}  // namespace builtin_cmd
