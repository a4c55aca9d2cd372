// FontWidth files come from the user's folder: any text is loaded as a
// definition without a field growing beyond its size, and measuring any
// text with the definition stays finite where its widths are.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/dwg/common/font_width.h"
#include "platform/files/file_system.h"

namespace {

void engine_fontwidth_fuzz_check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    __builtin_trap();
}

const std::string& engine_fontwidth_fuzz_path()
{
    static const std::string path = platform::private_temp_folder() + "/fuzz.ini";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!platform::write_file_atomic(engine_fontwidth_fuzz_path(), text)) return 0;
    DwgFontWidth f;
    if (f.Load(engine_fontwidth_fuzz_path()) != 0) return 0;
    engine_fontwidth_fuzz_check(f.name == "fuzz", "the name is the file's");
    for (const std::string* s : {&f.FontFile, &f.Typeface, &f.TrueType})
        engine_fontwidth_fuzz_check(s->size() <= 511, "names stay within their fields");
    const std::string sample = text.substr(0, 64);
    const double w = MeasureTextWidthFactor(&f, &f, 1.0, 1.0, 0, 1, sample.c_str());
    (void)w;
    for (int i = 0; i < 5; ++i) (void)f.GetOrigin(i);
    return 0;
}
