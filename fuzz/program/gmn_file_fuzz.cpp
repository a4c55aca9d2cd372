// Screen design files (.GMN) come from other users and other machines: any
// bytes must read without a crash, keep the text heights, magnifications
// and colours within their ranges (no NaN), faces of at most 31 bytes, and
// what is written back must read back to the same text.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc_fill.h"
#include "main/settings/screen_design_file.h"
#include "platform/files/win_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    static const bool state = [] {
        host_allocate_state();
        host_fill_own_slots(host_xproc());
        for (TextFile*& f : host_xval()->FILE_LIST)
            f = static_cast<TextFile*>(std::calloc(1, sizeof(TextFile)));
        return true;
    }();
    (void)state;
    Xval* x = host_xval();
    qv_settings::ScreenDesign d;
    const std::string path = platform::to_stored_path(fuzz::scratch_file("FUZZ.GMN", data, size));
    qv_settings::read_screen_design(d, x, nullptr);
    FUZZ_CHECK(qv_settings::read_screen_design(d, x, path.c_str()) == 1);
    for (int k = 0; k < 3; ++k) {
        FUZZ_CHECK(d.text_height[k] >= 8 && d.text_height[k] <= 64);
        FUZZ_CHECK(d.text_colour[k] >= 0 && d.text_colour[k] <= 0xFFFFFF);
        FUZZ_CHECK(std::strlen(d.text_face[k]) <= 31);
    }
    FUZZ_CHECK(std::isfinite(d.pop_bairitu) && d.pop_bairitu >= 0.1 && d.pop_bairitu <= 10);
    FUZZ_CHECK(std::isfinite(d.yubi_bairitu) && d.yubi_bairitu >= 0.01 && d.yubi_bairitu <= 50);
    FUZZ_CHECK(x->submenu_base_type >= 0 && x->submenu_base_type <= 2);
    const std::string text = qv_settings::screen_design_text(d, x);
    const std::string again = platform::to_stored_path(
        fuzz::scratch_file("AGAIN.GMN", reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    qv_settings::read_screen_design(d, x, again.c_str());
    bool plain_faces = true;
    for (const char* f : d.text_face)
        if (std::strpbrk(f, "\"\r\n") != nullptr) plain_faces = false;
    if (plain_faces) FUZZ_CHECK(qv_settings::screen_design_text(d, x) == text);
    qv_settings::screen_design_free(d);
    return 0;
}
