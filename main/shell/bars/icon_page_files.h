// Writing the icon pages back: the button list ".CTL", the page picture
// ".BMP" and the page on/off setting, and the small rules the page editor
// and the G-button setup share (a button's command compared with others,
// the picture of an empty place, ASCII lower-casing of command strings).
//
// Page files go into the per-user copy of the system folder: the install
// tree is never written, and the start-up loader reads the per-user copy
// first (icon_pages_user_stem).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/host/table/xval.h"

// ---- the page picture as a BMP file ----
// Colours as COLORREF (0x00BBGGRR), row by row from the top.
struct PagePicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> colours;
};
// The rectangle (x, y, width, height) of a bitmap; pixels outside it black.
PagePicture page_picture_of(OffscreenBitmap* bitmap, int x, int y, int width, int height);
// A whole BMP file (file header, 40-byte info header, one plane, no
// compression, 2000 pixels per metre).  24 bits without a palette when
// `full_colour`; else 8 bits with a palette of the picture's own colours,
// so the picture reads back pixel for pixel, or, with more than 256
// colours, the nearest colours of a fixed palette.
std::string page_picture_bmp_bytes(const PagePicture& picture, bool full_colour);
// Writes it atomically to a POSIX path (folders made); false on failure.
bool page_picture_write(const std::string& posix_path, const PagePicture& picture, bool full_colour);

// ---- where the pages are kept ----
// The stem (stored path without extension) the pages are written to: the
// per-user copy of the loaded stem `button_page_name`.
std::string icon_pages_user_stem(const char* stem);
// The stem to load: the per-user copy when its page picture exists, else
// the given one.
std::string icon_pages_load_stem(const char* stem);

// A file of the system folder (such as "gun_key.bmp"), stored paths: where
// it is written (the per-user copy) and where it is read (the per-user copy
// when it exists, else the shipped file).
std::string system_file_write_path(const char* name);
std::string system_file_read_path(const char* name);

// ---- saving ----
// Writes "POPUP_PAGE_ON_OFF" of section "CONFIG" in the host settings file:
// one character per page of the pop-up menu ("1" on, "0" off).  1, or 0
// when nothing could be written.
int icon_pages_write_on_off();
// Writes the pop-up menu's pages: the ".CTL" file with page count x 20
// buttons, the ".BMP" file of the first page-count page images of `strip`
// (page images laid out as the pop-up menu's; 24 bits when
// `full_colour_pages` is 1) and the on/off setting, into the per-user copy
// of the loaded stem.  1 when all were written; 0 otherwise, with the path
// that failed in `failed` (the live pages are not touched either way).
int icon_pages_save(OffscreenBitmap* strip, std::string* failed = nullptr);
// The message shown when a page file could not be written (CP932).
std::string icon_pages_save_failed_text(const std::string& path);

// ---- rules on buttons ----
// Same command: equal kind, flag, command, DLL file and DLL folder, the
// texts compared ignoring ASCII case.
bool icon_buttons_same_command(const IconButton* a, const IconButton* b);
// True when the button is empty (or null), or when at least two of the
// `count` buttons run the same command.
bool icon_button_is_duplicated(const IconButton* button, IconButton* const* buttons, int count);
// True for a null button or one without a command.
bool icon_button_is_empty(const IconButton* button);

// The picture of an empty place, `size` pixels square: the picture of the
// first empty live button when there is one, else dark blue.
OffscreenBitmap* icon_empty_button_picture(OffscreenBitmap* bitmap, int size);

// Command strings lower-cased: ASCII capitals of single-byte characters
// become small letters; double-byte characters stay whole (even when their
// second byte lies in "A" to "Z").
std::string command_text_lower(const std::string& text);
