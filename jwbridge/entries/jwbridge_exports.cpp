// The entries of the JW-CAD converter library Jwbridge32: the program's
// "Convert" and the direct forms.  One conversion at a time (a mutex); the
// options live between calls, since the direct forms convert with the ones
// loaded last.  The conversions from file to file are file_conversions.h.
#include <cstdint>
#include <mutex>
#include <string>

#include "jwbridge/entries/file_conversions.h"
#include "jwbridge/entries/jwbridge_options.h"
#include "platform/files/file_system.h"
#include "platform/files/jw_bridge_options.h"
#include "platform/files/owned_files.h"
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
// files of a streamed conversion would go; a jwc drawing's Gyw arrays are
// written at their places in the destination's temporary file instead, and
// the folder is left untouched.
JWBRIDGE_EXPORT int jwbridge_gyw_to_jwc_d(const char* source, const char* target, const char* /*temp*/)
{
    std::lock_guard<std::mutex> lock(JwbMutex());
    return jwbridge_gyw_file_to_jwc(source, target, JwbOptions().toJwc());
}

JWBRIDGE_EXPORT int jwbridge_jwc_to_gyw_d(const char* source, const char* target, const char* /*temp*/)
{
    std::lock_guard<std::mutex> lock(JwbMutex());
    return jwbridge_jwc_file_to_gyw(source, target, JwbOptions().toGyw());
}

JWBRIDGE_EXPORT int jwbridge_gyw_to_jwc(const char* source, const char* target, const char* /*temp*/)
{
    std::lock_guard<std::mutex> lock(JwbMutex());
    JwbOptions() = DefaultJwBridgeOptions();
    return jwbridge_gyw_file_to_jwc(source, target, JwbOptions().toJwc());
}

JWBRIDGE_EXPORT int jwbridge_jwc_to_gyw(const char* source, const char* target, const char* /*temp*/)
{
    std::lock_guard<std::mutex> lock(JwbMutex());
    JwbOptions() = DefaultJwBridgeOptions();
    return jwbridge_jwc_file_to_gyw(source, target, JwbOptions().toGyw());
}

JWBRIDGE_EXPORT int jwbridge_gyw_to_jwc2(const char* source, const char* target, const char* /*temp*/,
                                         const char* options)
{
    std::lock_guard<std::mutex> lock(JwbMutex());
    JwbOptions() = LoadJwBridgeOptions(options ? platform::resolve_stored_path(options) : std::string());
    return jwbridge_gyw_file_to_jwc(source, target, JwbOptions().toJwc());
}

JWBRIDGE_EXPORT int jwbridge_jwc_to_gyw2(const char* source, const char* target, const char* /*temp*/,
                                         const char* options)
{
    std::lock_guard<std::mutex> lock(JwbMutex());
    JwbOptions() = LoadJwBridgeOptions(options ? platform::resolve_stored_path(options) : std::string());
    return jwbridge_jwc_file_to_gyw(source, target, JwbOptions().toGyw());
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
    const int ok = toJwc ? jwbridge_gyw_file_to_jwc(source, target, JwbOptions().toJwc())
                           : jwbridge_jwc_file_to_gyw(source, target, JwbOptions().toGyw());
    if (!work.empty()) platform::remove_folder_tree(work, true, true);
    return ok == 1 ? 0 : 1;
}
