/*
 * Renders a drawing into an off-screen image section and saves it in the format its path names.
 * The export settles format and depth, may ask about a large image, then creates the section,
 * draws, copies the surface back and saves, in that order. Regenerating an image primitive works
 * out the path, size, colour and depth from the drawing's own data and runs the same export. Both
 * change shared state for the render, the host's background colour or the drawing's origin, and
 * put it back afterwards.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/drawlib/display/display.h"
#include "main/fileops/images/image_formats.h"
#include "main/fileops/images/image_section.h"
#include "main/fileops/images/image_services.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/surface/message_line.h"
#include "platform/files/canonical_path.h"
#include "platform/files/win_paths.h"

namespace {

constexpr double kWarnBytes = 32'000'000.0;
constexpr const char* kTooLarge =
    "メモリ上のサイズが３２メガバイトを越えます。このマシンの限界を超えた場合に、ハングアップする可能性があります。続けますか？";
constexpr const char* kMaking = "[%s]イメージ作成中。";

bool image_export_imaging_on()
{
    const Xval* x = host_xval();
    return x != nullptr && x->image_kit_on != 0;
}

// The host's rounding to a whole number (half away from zero, clamped).
int round_int(double v)
{
    // The limits are tested before the cast, because casting a double outside the int range is
    // undefined. 2.5 gives 3 and -2.5 gives -3.
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

}  // namespace

int image_target_in_drawing_folder(const char* folder, const char* target)
{
    if (folder == nullptr || target == nullptr || folder[0] == '\0' || target[0] == '\0') return 0;
    return platform::file_target_inside(platform::resolve_stored_path(folder),
                                        platform::resolve_stored_path(target))
               ? 1
               : 0;
}

int image_export_drawing(ZumenRecord* z, const char* path, double dpi, int width, int height, int bits,
                         int back_color, int quality, int warn)
{
    Xval* x = host_xval();
    if (z == nullptr || path == nullptr || !image_export_imaging_on()) return 0;
    if (bits == 0) bits = 24;
    const int code = image_format_of_path(path);
    // CMP images are accepted but nothing is written, which is no success.
    if (code == 0 || code == IMAGE_CMP) return 0;
    // Forced before the size question, which must count the depth really used: 4000 x 2700 is
    // 32,400,000 bytes at 24 bits and asks, but 1,350,000 as a 1-bit TIFF and does not.
    if (const int forced = image_forced_depth(code)) bits = forced;
    if (warn == 1 && bits / 8.0 * width * height > kWarnBytes) {
        if (prompt_wait_input(host_text(kTooLarge).c_str()) != 1) return 0;  // a right click
    }
    ImageSection section;
    if (!section.create(width, height, bits, static_cast<std::uint32_t>(back_color) & 0xFFFFFF)) return 0;
    platform::ImageDC* dc = section.dc();
    const int saved_back = x->image_back_color;
    // The host table is shared, so the colour is set only around the render and the host's own
    // value returns before anything is saved.
    x->image_back_color = back_color;
    host_render_drawing_scaled(z, dc, dpi, width, height);
    x->image_back_color = saved_back;
    // The painting must be finished on the surface before to_image copies it, and the save must
    // follow that copy; otherwise the file would lack the drawing. The section frees the image on
    // return.
    section.release_dc();
    section.to_image();
    return image_save_by_code(section.image(), path, code, quality) ? 1 : 0;
}

int image_regenerate_for_primitive(ZumenRecord* z, int i)
{
    // This check comes before the slot reads below, which take the frame's start at i, its size at
    // i + 1, the image settings at i + 2 and the name from i + 3.
    if (z == nullptr || !image_export_imaging_on() || !is_image_primitive(z, i)) return 0;
    if ((z->slot_array[4][i + 2] & 2) == 0) return 0;
    char name[1100] = {};
    host_get_char_data(z, i + 3, name);
    const std::string folder = std::string(z->file_drive) + z->file_dir;
    const std::string path = host_resolve_path(folder.c_str(), name);
    // A frame's name comes from the drawing: its image is written only
    // inside the drawing's folder (or below it), never through a link that
    // leads out, and never over anything but an ordinary file.
    if (!image_target_in_drawing_folder(folder.c_str(), path.c_str())) return 0;

    const double dpi = z->slot_array[1][i + 2];
    // A print scale of 0 would divide by zero, so the plot scale then counts alone.
    const double to_mm = z->print_scale != 0 ? z->plot_scale / z->print_scale : z->plot_scale;
    // Units to millimetres, to inches, to pixels: 8 units at scale 1 and 254 dots per inch give 8
    // / 25.4 x 254 = 80.
    const int width = round_int(z->slot_array[5][i + 1] * to_mm / 25.4 * dpi);
    const int height = round_int(z->slot_array[6][i + 1] * to_mm / 25.4 * dpi);
    // Only a negative word carries a colour, in its low 24 bits: 0x8000FF00 gives 0x00FF00, green.
    // Zero or a positive word gives white.
    const int32_t back_word = z->slot_array[5][i + 2];
    const int back = back_word < 0 ? (back_word & 0xFFFFFF) : 0xFFFFFF;
    // One word holds two settings, quality in the low byte and depth in the next: 0x0814 means
    // quality 20 and 8 bits.
    int quality = z->slot_array[6][i + 2] & 0xFF;
    if (quality <= 1) quality = 255;
    int bits = (z->slot_array[6][i + 2] >> 8) & 0xFF;
    if (bits == 0) bits = 24;

    const double origin_x = z->header_values[0], origin_y = z->header_values[1];
    // The export renders from this origin, so it is moved to the frame's start to picture what
    // lies under the frame. It is put back whether the export succeeds or not.
    z->header_values[0] = z->slot_array[3][i];
    z->header_values[1] = z->slot_array[4][i];
    const std::string& pattern = host_text(kMaking);
    std::string text(pattern.size() + path.size() + 1, '\0');
    const int n = std::snprintf(text.data(), text.size(), pattern.c_str(), path.c_str());
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    message_line_show(text.c_str());
    const int result = image_export_drawing(z, path.c_str(), dpi, width, height, bits, back, quality, 1);
    message_line_clear();
    z->header_values[0] = origin_x;
    z->header_values[1] = origin_y;
    return result;
}
