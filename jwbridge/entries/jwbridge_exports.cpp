// The entries of the JW-CAD converter library Jwbridge32: the program's
// "Convert" and the direct forms.  One conversion at a time (a mutex); the
// options live between calls, since the direct forms convert with the ones
// loaded last.  Paths are stored paths; a destination is written through a
// temporary file beside it and renamed over it only when the conversion
// succeeded, so a failure leaves no partial file and an old file as it was.
#include <cstdint>
#include <mutex>
#include <string>

#include "jwbridge/convert/gyw_to_jwc.h"
#include "jwbridge/convert/jwc_to_gyw.h"
#include "jwbridge/entries/jwbridge_options.h"
#include "main/files/format/codec/drawing_image.h"
#include "main/files/format/codec/jwc_image.h"
#include "platform/files/file_system.h"
#include "platform/files/jw_bridge_options.h"
#include "platform/files/owned_files.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/stream_files.h"
#include "platform/files/win_paths.h"
#include "platform/system/converter_entries.h"

#define JWBRIDGE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::mutex& JwbMutex()
{
    static std::mutex m;
    return m;
}

JwBridgeOptions& JwbOptions()
{
    static JwBridgeOptions options = DefaultJwBridgeOptions();
    return options;
}

bool JwbRead(const char* stored, std::string& bytes)
{
    if (!stored) return false;
    return platform::read_regular_file(platform::resolve_stored_path(stored), 1ull << 32, bytes) ==
           platform::FileReadStatus::kOk;
}

bool JwbWrite(const char* stored, const std::string& bytes)
{
    if (!stored) return false;
    platform::ReplacingFile file;
    return file.open(platform::resolve_stored_path(stored)) && file.write_at(0, bytes.data(), bytes.size()) &&
           file.commit();
}

int JwbGywToJwc(const char* source, const char* target)
{
    try {
        std::string bytes;
        if (!JwbRead(source, bytes)) return 0;
        GywImage gyw;
        if (!read_gyw_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), gyw)) return 0;
        JwcImage jwc;
        if (!gyw_to_jwc(gyw, JwbOptions().toJwc(), jwc)) return 0;
        return JwbWrite(target, jwc_image_bytes(jwc)) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int JwbJwcToGyw(const char* source, const char* target)
{
    try {
        std::string bytes;
        if (!JwbRead(source, bytes)) return 0;
        JwcImage jwc;
        if (!read_jwc_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), jwc)) return 0;
        GywImage gyw;
        if (!jwc_to_gyw(jwc, JwbOptions().toGyw(), gyw)) return 0;
        return JwbWrite(target, gyw_image_bytes(gyw)) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

std::string JwbExtension(const char* path)
{
    const std::string p = path;
    const std::size_t dot = p.find_last_of('.');
    const std::size_t sep = p.find_last_of("\\/");
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return {};
    std::string e = p.substr(dot);
    for (char& c : e)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return e;
}

}  // namespace

// The temporary folder argument of the direct forms is where the section
// files of a streamed conversion would go; these conversions work in memory
// and leave it untouched.
JWBRIDGE_EXPORT int jwbridge_gyw_to_jwc_d(const char* source, const char* target, const char* /*temp*/)
{
    std::lock_guard<std::mutex> lock(JwbMutex());
    return JwbGywToJwc(source, target);
}

JWBRIDGE_EXPORT int jwbridge_jwc_to_gyw_d(const char* source, const char* target, const char* /*temp*/)
{
    std::lock_guard<std::mutex> lock(JwbMutex());
    return JwbJwcToGyw(source, target);
}

JWBRIDGE_EXPORT int jwbridge_gyw_to_jwc(const char* source, const char* target, const char* /*temp*/)
{
    std::lock_guard<std::mutex> lock(JwbMutex());
    JwbOptions() = DefaultJwBridgeOptions();
    return JwbGywToJwc(source, target);
}

JWBRIDGE_EXPORT int jwbridge_jwc_to_gyw(const char* source, const char* target, const char* /*temp*/)
{
    std::lock_guard<std::mutex> lock(JwbMutex());
    JwbOptions() = DefaultJwBridgeOptions();
    return JwbJwcToGyw(source, target);
}

JWBRIDGE_EXPORT int jwbridge_gyw_to_jwc2(const char* source, const char* target, const char* /*temp*/,
                                         const char* options)
{
    std::lock_guard<std::mutex> lock(JwbMutex());
    JwbOptions() = LoadJwBridgeOptions(options ? platform::resolve_stored_path(options) : std::string());
    return JwbGywToJwc(source, target);
}

JWBRIDGE_EXPORT int jwbridge_jwc_to_gyw2(const char* source, const char* target, const char* /*temp*/,
                                         const char* options)
{
    std::lock_guard<std::mutex> lock(JwbMutex());
    JwbOptions() = LoadJwBridgeOptions(options ? platform::resolve_stored_path(options) : std::string());
    return JwbJwcToGyw(source, target);
}

JWBRIDGE_EXPORT int Convert(const char* source, const char* target)
{
    static_assert(std::is_same_v<decltype(&Convert), ConverterConvertFn>, "the converter entry's type");
    if (!source || !target) return 1;
    std::lock_guard<std::mutex> lock(JwbMutex());
    const std::string from = JwbExtension(source), to = JwbExtension(target);
    const bool toJwc = from == ".GYW" && to == ".JWC";
    const bool toGyw = from == ".JWC" && to == ".GYW";
    if (!toJwc && !toGyw) return 1;
    JwbOptions() = LoadJwBridgeOptions(platform::jw_bridge_options_file());
    // A fresh folder of this process for the conversion's own files, gone
    // at its end.
    const std::string work = platform::create_unique_folder(platform::private_temp_folder(), "jwbridge-");
    const int ok = toJwc ? JwbGywToJwc(source, target) : JwbJwcToGyw(source, target);
    if (!work.empty()) platform::remove_folder_tree(work, true, true);
    return ok == 1 ? 0 : 1;
}
