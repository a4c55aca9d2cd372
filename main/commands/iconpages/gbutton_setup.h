// The G-button setup (from J107): the 20 buttons of G bar 1 get their
// command strings and pictures from clicked buttons of the pop-up menu; a
// commit stores the strings in the G-button table and the pictures as
// "gun_key.bmp" (the per-user copy of the system folder).
#pragma once

#include <array>
#include <string>

#include "main/host/table/xval.h"

// The command string a pop-up button gives a G-button: key 2 when key 1 is
// "J" followed by a digit and key 2 is set, else key 1; ASCII capitals
// lower-cased; "_" appended.
std::string gbutton_command_of(const IconButton* button);

// The working copies of the 20 G-buttons.
struct GButtonSlots {
    std::array<char*, 20> commands{};          // host strings (typed form)
    std::array<OffscreenBitmap*, 20> pictures{};  // 16 x 15
    int selected = -1;
    bool changed = false;

    GButtonSlots();
    ~GButtonSlots();
    GButtonSlots(const GButtonSlots&) = delete;
    GButtonSlots& operator=(const GButtonSlots&) = delete;

    // The selected slot takes a live pop-up button's command and picture,
    // and the next slot is selected (none after slot 19).  False (nothing
    // taken) without a selected slot or button.
    bool take(int button_index);
    // Every picture again from the pop-up button that has its command (cut
    // at the first line end after conversion) as a key; the slot number on
    // the button face when none has.
    void restore_pictures();
    // The strings become the G-button table, the pictures the strip of G
    // bar 1, saved as gun_key.bmp; 1, or 0 with the path when the file
    // could not be written (the new buttons still apply for this run).
    int commit(std::string* failed = nullptr);
};

// Where the setup panel of w x h pixels goes so that the shown pop-up menu
// stays clear to click: its top left corner beside the menu (right of it,
// else left of it, else below or above it), level with the menu's top and
// within the view of view_w x view_h (a panel taller than the view at its
// top).  False when no side has room or the
// menu is not shown: the panel then opens beside the pointer.
bool gbutton_panel_place(const FloatBar* popup, int w, int h, int view_w, int view_h, int* left, int* top);

// Slot-by-slot setup panel run from J107.
void cmd_gbutton_setup();
