// DATATEXT reads the drawing's text form from the clipboard and from files:
// any bytes, as they stand (a file) and as the clipboard hands them over
// (lines joined again with CR LF), must either be refused or give a slot
// list that, written into a drawing, is a sound primitive list.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "main/drawlib/store/drawlib_test_support.h"
#include "main/host/services/clipboard_lines.h"
#include "plugins/sheets/durira/text_form.h"

namespace {

void datatext_fuzz_check(const std::string& text)
{
    durira::TextForm form;
    if (!durira::parse_text_form(text.c_str(), text.size(), form)) return;
    if (!durira::text_slots_problem(form.records).empty()) return;
    for (const auto& [k, v] : form.header)
        if (k < 0 || k >= durira::kTextHeaderValues || !std::isfinite(v)) __builtin_trap();
    ZumenHandle h = ymor_open();
    ZumenRecord* z = ymor_lock(h);
    if (z == nullptr) return;
    const int n = static_cast<int>(form.records.size());
    z->slot_array[0][0] = SLOT_END;
    if (xtov_yoyaku(z, 0, n + 1) == 0 && n + 1 <= z->mat) {
        for (int i = 0; i < n; ++i)
            for (int w = 0; w < 7; ++w) z->slot_array[w][i] = form.records[static_cast<size_t>(i)][static_cast<size_t>(w)];
        z->slot_array[0][n] = SLOT_END;
        if (!drawlib_test::list_problem(z, 0).empty()) __builtin_trap();
    }
    ymor_unlock(h);
    ymor_close(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    datatext_fuzz_check(bytes);
    std::string joined;
    for (const std::string& line : split_clipboard_lines(bytes)) joined += line + "\r\n";
    datatext_fuzz_check(joined);
    return 0;
}
