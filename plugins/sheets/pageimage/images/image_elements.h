// Image elements of a drawing (kind 15 with the image marker 0xFFB0 in word
// 4 of their second slot): pasted images that show an image file in their
// rectangle, and image-creation frames (flag 2) that the host renders into
// the image file they name.  Their words, the conversions between pixels
// and drawing units, the file types, and the settings block that BMAKE and
// MAKE_BMP_DATA share.
//
//   head: type word (kind 15, layer), group, attribute (colour << 8 | style),
//         x, y of the lower-left corner, 0, 0
//   +1:   0xFE00, slot count 3 + n, 1, 0, 0xFFB0, width, height
//   +2:   0xFE00, resolution (dpi), 0, 0, flags (2 = frame), background
//         colour with bit 31 (0: white), quality code | colour bits << 8
//   +3 .. +2+n: the file name as character data, relative to the
//         drawing's folder
#pragma once

#include <cstdint>
#include <string>

#include "main/host/table/xproc.h"
#include "plugins/sheets/pageimage/images/image_rules.h"

namespace pageimage {

// ---- the words of an element ----
struct ImageWords {
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t resolution = 0;
    int32_t flags = 0;
    int32_t colour_word = 0;
    int32_t quality = 0, colour_bits = 0;
    std::string name;
};
// Live, kind 15, marker in the second slot.
bool is_image_element(const ZumenRecord* z, int index);
// 2 for a frame, 1 for a pasted image, 0 for anything else.
int image_element_kind(const ZumenRecord* z, int index);
ImageWords read_image(ZumenRecord* z, int index);
// The file name the element stores.
std::string image_name(ZumenRecord* z, int index);
// Writes the element at the index in the drawing's active layer, group,
// colour and style, with a short -1 behind its name (the new end of the
// list); the slots it took, or 0 when it does not fit before `limit`.
int write_image(ZumenRecord* z, int index, const ImageWords& w, int limit);
// A new name as the element's character data, its slot count and the -1
// behind it.
void store_image_name(ZumenRecord* z, int index, const std::string& name);

// ---- the host's services on them ----
// The current drawing's drive and folder.
std::string drawing_folder();
// A name resolved against a folder, and a path made relative to one.
std::string resolved_in(const std::string& folder, const std::string& name);
std::string relative_to(const std::string& folder, const std::string& path);
// The pixel size of an image file named relative to the current drawing's
// folder (the host's image routine without a device context); false when
// the file is missing or unreadable, or imaging is off.
bool image_pixel_size(const std::string& name, int& width, int& height);
// Picks an image element whose kind (1 pasted, 2 frame) is in the mask:
// its index, -1 when the user ended with the right button.
int pick_image_element(const char* prompt, int mask, int* kind = nullptr);
// The end marker of the current drawing from an index on.
int image_end_from(int index);
// The element moved to the end of the list: copied behind the last
// primitive and the old one deleted; the copy's index, or -1.
int move_image_to_end(int index);
// Draws the element: mode 0 normal, 2 erased.
void draw_image(int index, int mode);

// ---- the settings of BMAKE and MAKE_BMP_DATA ----
struct ImageCommandSettings {
    int32_t mode = 0;
    int32_t edit_mode = 0;
    double resolution = 300;
    std::string folder;  // the drawing's drive and folder at the start
    char* name = nullptr;  // host string: the path without extension
    int32_t depth_switch = 0, extension_switch = 1, name_switch = 1, paste_dpi_switch = 1;
    int32_t background_switch = 0, quality_switch = 1;
    int32_t type_count = kImageTypeCount, type_index = 0;
    std::string chosen;  // the last path taken from a dialog, element or drop
    int32_t background = 0xFFFFFF;
    int32_t quality_choice = 1;
    int32_t reference = 1;
    int32_t colour_bits = 24;
    int32_t frame_dpi_switch = 1;
    int32_t placement = 0;  // 0 by resolution, 1 by two points
    int32_t keep_aspect = 0;
    int32_t all_switches = 0;  // scratch of the all-on and all-off boxes
};
void image_settings_init(ImageCommandSettings& s);
void image_settings_load(ImageCommandSettings& s);
void image_settings_save(const ImageCommandSettings& s);
void image_settings_free_strings(ImageCommandSettings& s);
// Brings loaded values into range.
void image_settings_clamp(ImageCommandSettings& s);
std::string image_settings_name(const ImageCommandSettings& s);
void image_settings_set_name(ImageCommandSettings& s, const std::string& name);
// Name and type taken from a path (the type kept for an unknown extension);
// the bound fields refreshed.
void image_settings_set_file(ImageCommandSettings& s, const std::string& path);
// An element's file renamed by the extension and name switches: the
// chosen type's extension, the name field's folder and base name;
// relative to the drawing's folder.
std::string image_new_name(const ImageCommandSettings& s, const std::string& old);
// The resolution an element shows: for a pasted image whose picture can be
// read, from the picture and the element's width; else its resolution word.
double image_resolution_of(int index, int kind);
// The host's file dialog on the image types from the current path: the
// chosen path relative to the drawing's folder, or `current` when cancelled.
std::string choose_image_file(const std::string& current, const std::string& folder);

}  // namespace pageimage
