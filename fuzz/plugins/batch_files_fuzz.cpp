// The batch commands read the first bytes of every drawing in a folder for
// its comment, and the layer lists come from a settings file anyone can
// edit: any bytes give a comment of at most 79 bytes and flags only within
// 1..200, and a file name gives a target inside the target folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "plugins/sheets/plot_batch/batch_list.h"
#include "plugins/sheets/plot_batch/convert_list.h"

namespace {
double batch_files_number(const char* text) { return std::strtod(text, nullptr); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (int type : {plot_batch::kTypeGyp, plot_batch::kTypeGyw}) {
        const std::string c = plot_batch::batch_comment_from(type, bytes.data(), static_cast<int>(bytes.size()),
                                                             static_cast<int64_t>(bytes.size()), true);
        if (c.size() > 79 && c[0] != '*') __builtin_trap();
    }
    int flags[plot_batch::kLayerFlagCount];
    const size_t cut = bytes.find('\n');
    const std::string on = bytes.substr(0, cut), off = cut == std::string::npos ? "" : bytes.substr(cut + 1);
    plot_batch::batch_layer_flags(flags, true, on, true, off, batch_files_number);
    for (int n = 0; n < plot_batch::kLayerFlagCount; ++n)
        if (flags[n] != -1 && (n < 1 || n > 200)) __builtin_trap();
    const std::string target = plot_batch::convert_target_path("Z:\\out", bytes, plot_batch::kTypeDxf);
    if (target.compare(0, 7, "Z:\\out\\") != 0) __builtin_trap();
    return 0;
}
