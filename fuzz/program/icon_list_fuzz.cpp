// Button lists (".CTL" beside a page picture, slot 363) are text files users
// edit: reading any bytes must never crash, and a button read and written
// back must read back the same.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/host/state/icon_buttons.h"
#include "main/shell/bars/icon_pages.h"
#include "platform/files/win_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    constexpr int kButtons = 24;
    static IconButton* buttons[kButtons] = {};
    static IconButton* again = nullptr;
    const std::string path = platform::to_stored_path(fuzz::scratch_file("PAGE.CTL", data, size));
    for (IconButton*& b : buttons) {
        b = icon_button_reset(b);
        b->kind = b->flag = 0;
    }
    FUZZ_CHECK(icon_list_read(path.c_str(), buttons, kButtons) == 1);
    for (IconButton* b : buttons) {
        const std::string line = icon_list_line(b);
        again = icon_button_reset(again);
        FUZZ_CHECK(icon_list_parse_line(line, again));
        if (icon_list_line(again) != line) {
            std::fprintf(stderr, "written: %s\nread back as: %s\n", line.c_str(),
                         icon_list_line(again).c_str());
            __builtin_trap();
        }
    }
    return 0;
}
