// The rules of image elements that need no host: the element's words and
// marker, the quality codes and background words of frames, the
// conversions between pixels and drawing units, stored paths split into
// folder, base name and extension, and the file types the panels offer.
#pragma once

#include <cstdint>
#include <string>

namespace pageimage {

constexpr int kImageKind = 15;
constexpr int32_t kImageMarker = 0xFFB0;
constexpr int32_t kImageFrameFlag = 2;
constexpr int32_t kImageContinuation = 0xFE00;
// Reference filters: 1 pasted images, 2 frames, 3 both.
constexpr int kPastedImages = 1;
constexpr int kImageFrames = 2;

// Quality choice of the panels (0 none, 1 standard, 2 large degradation)
// and the code a frame keeps.
int quality_choice_to_code(int choice);
int quality_code_to_choice(int code);
// A frame's background colour word: bit 31 set carries 0x00BBGGRR, else white.
int32_t background_of_word(int32_t word);
constexpr int32_t background_word(int32_t colour) { return static_cast<int32_t>(0x80000000u | (colour & 0xFFFFFF)); }
// Colour bits of a frame (0 is read as 24).
int colour_bits_of(int byte);
// Settings brought into range: depth one of 1, 4, 8, 16, 24 (others 24).
int usable_colour_bits(int bits);

// Pixels of a side of `units` drawing units at a resolution (dpi).
double pixels_of_units(double units, double unit_factor, double scale, double dpi);
// Units of a side of `pixels` at a resolution, rounded half away from zero.
int units_of_pixels(double pixels, double dpi, double unit_factor, double scale);
// The resolution a pasted image of `pixel_width` shows at in `width` units.
double resolution_of_paste(int pixel_width, double scale, int width, double unit_factor);

// Folder (drive and directory, with its closing "\"), base name and
// extension (with its dot) of a stored path.
struct ImagePathParts {
    std::string folder, base, extension;
};
ImagePathParts split_image_path(const std::string& path);

// The file types the panels offer.
constexpr int kImageTypeCount = 5;
extern const char* const kImageExtensions[kImageTypeCount];    // ".bmp" ...
extern const char* const kImageDescriptions[kImageTypeCount];  // CP932
// The index of an extension (letter case ignored), or `fallback`.
int image_type_of_extension(const std::string& extension, int fallback);
// True for the five types' extensions (letter case ignored).
bool is_image_type(const std::string& path);

}  // namespace pageimage
