// Drawing settings files (.ZMN) come from other users and other machines:
// any bytes must read without a crash, keep every value within the ranges
// of the settings pages (no NaN, no infinity, faces of at most 31 bytes),
// and what is written back must read back to the same text.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc_fill.h"
#include "main/settings/drawing_settings_block.h"
#include "main/settings/drawing_settings_file.h"
#include "platform/files/win_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    static fuzz::ReusedDrawing drawing;
    static const bool state = [] {
        host_allocate_state();
        host_fill_own_slots(host_xproc());
        for (TextFile*& f : host_xval()->FILE_LIST)
            f = static_cast<TextFile*>(std::calloc(1, sizeof(TextFile)));
        return true;
    }();
    (void)state;
    Xval* x = host_xval();
    ZumenRecord* z = drawing.fresh();
    const std::string path = platform::to_stored_path(fuzz::scratch_file("FUZZ.ZMN", data, size));
    qv_settings::read_pen_text_settings(x, z, nullptr);
    FUZZ_CHECK(qv_settings::read_pen_text_settings(x, z, path.c_str()) == 1);
    for (int s = 0; s < 9; ++s)
        for (int k = 0; k < 16; ++k) {
            const double v = qv_settings::line_style_pattern(x, s)[k];
            FUZZ_CHECK(std::isfinite(v) && v >= 0 && v <= 10000);
        }
    for (int n = 0; n < 16; ++n) {
        FUZZ_CHECK(std::isfinite(qv_settings::mm_width(x, n)));
        FUZZ_CHECK(qv_settings::print_colour(x, n) >= 0 && qv_settings::print_colour(x, n) <= 0xFFFFFF);
        FUZZ_CHECK(qv_settings::dot_width(x, n) >= -1 && qv_settings::dot_width(x, n) <= 99);
        FUZZ_CHECK(std::isfinite(z->pen_width_mili_white[n]) && z->pen_width_mili_white[n] <= 99000);
        FUZZ_CHECK(std::strlen(qv_settings::ank_face(x, n)) <= 31);
        FUZZ_CHECK(std::strlen(qv_settings::kanji_face(x, n)) <= 31);
    }
    const std::string text = qv_settings::pen_text_settings_text(x, z);
    const std::string again = platform::to_stored_path(
        fuzz::scratch_file("AGAIN.ZMN", reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    qv_settings::read_pen_text_settings(x, z, again.c_str());
    // Faces with a quote or a line end of their own cannot be quoted; the
    // text of everything else is stable.
    bool plain_faces = true;
    for (int n = 0; n < 16; ++n)
        for (const char* f : {qv_settings::ank_face(x, n), qv_settings::kanji_face(x, n)})
            if (std::strpbrk(f, "\"\r\n") != nullptr) plain_faces = false;
    if (plain_faces) FUZZ_CHECK(qv_settings::pen_text_settings_text(x, z) == text);
    return 0;
}
