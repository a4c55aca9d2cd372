/*
 * Keeps one image that is painted between a begin and an end call and can be saved in between. All
 * calls share the section held in a function-local static: begin fills it, the context call lends
 * its device context, save copies the painted surface into the image and writes it, and end drops
 * it. Saving leaves the capture in place, so it can be repeated.
 */
#include <cstring>
#include <memory>
#include <string>

#include "main/base/basic_utils.h"
#include "main/fileops/images/image_formats.h"
#include "main/fileops/images/image_section.h"
#include "main/fileops/images/image_services.h"
#include "main/host/state/host_state.h"

namespace {

// The one capture image of the host.
std::unique_ptr<ImageSection>& capture()
{
    static std::unique_ptr<ImageSection> section;
    return section;
}

bool imaging_on()
{
    const Xval* x = host_xval();
    return x != nullptr && x->image_kit_on != 0;
}

}  // namespace

int image_begin_capture(int width, int height, int bits, int back_color)
{
    if (!imaging_on()) return 0;
    // Dropped before the new size is tried, so a begin that fails in create leaves no capture.
    capture().reset();  // a second begin replaces the first
    if (bits == 0) bits = 24;
    // A negative colour means white; otherwise red is the low byte, so 0x0000FF is red.
    const std::uint32_t back = back_color < 0 ? 0xFFFFFFu : static_cast<std::uint32_t>(back_color) & 0xFFFFFF;
    auto section = std::make_unique<ImageSection>();
    if (!section->create(width, height, bits, back)) return 0;
    capture() = std::move(section);
    return 1;
}

HostDC image_capture_dc(int)
{
    if (!imaging_on() || capture() == nullptr) return nullptr;
    return static_cast<platform::DeviceContext*>(capture()->dc());
}

int image_release_capture_dc(int)
{
    if (capture() != nullptr) capture()->release_dc();
    return 1;
}

int image_save_capture(int, const char* path, int format, int, int quality, int, int)
{
    if (!imaging_on() || capture() == nullptr || path == nullptr || std::strlen(path) >= 500) return 0;
    std::string target = path;
    char drive[512], folder[512], name[512], extension[512];
    host_split_path_into(path, drive, folder, name, extension);
    if (extension[0] == '\0') {
        // PNG and GIF have no case, so their files keep the name without an extension.
        switch (format) {
        case IMAGE_CMP: target += ".CMP"; break;
        case IMAGE_BMP: target += ".BMP"; break;
        case IMAGE_JPEG: target += ".JPG"; break;
        case IMAGE_TIFF: target += ".TIF"; break;
        default: break;
        }
    }
    // 255 ends up as JPEG quality 100; left alone, 0 or 1 would give 50.
    if (quality <= 1) quality = 255;
    capture()->to_image();
    return image_save_by_code(capture()->image(), target.c_str(), format, quality) ? 1 : 0;
}

int image_end_capture(int)
{
    if (!imaging_on()) return 0;
    capture().reset();
    return 1;
}

int image_noop() { return 0; }
