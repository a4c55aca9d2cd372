// A door and window attribute file (".TTG") may be anything the user picks
// or edits by hand: the reader of textdraft, fed by the program's own
// text-file and token services, must take any bytes, leave every element
// value within the panel's range and the text height a finite number, and
// what it read must be written and read back the same.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/host/services/host_services.h"
#include "main/host/services/small_services.h"
#include "plugins/utility/textdraft/fitting/fitting_settings.h"

namespace {

class TtgProgramLines final : public textdraft::FittingLines {
public:
    explicit TtgProgramLines(int handle) : handle_(handle) {}
    bool at_end() override { return host_file_at_end(handle_) != 0; }
    std::string read() override
    {
        char buffer[1024] = {};
        host_input_line_into(buffer, "", handle_);
        buffer[sizeof buffer - 1] = '\0';
        return buffer;
    }

private:
    int handle_;
};

textdraft::FittingSettings ttg_read_path(const std::string& path)
{
    textdraft::FittingSettings s;
    textdraft::fitting_restore_defaults(s);
    const int handle = host_open_text_file(path.c_str(), "for input as", -1);
    if (handle >= 0) {
        TtgProgramLines lines(handle);
        textdraft::fitting_parse(s, lines, host_take_token);
        host_close_file(handle);
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::scratch_file("ttg_file_fuzz.TTG", data, size);
    const textdraft::FittingSettings s = ttg_read_path(path);
    for (int i = 1; i <= textdraft::kFittingElements; ++i)
        for (int f = 0; f < 6; ++f) {
            const int v = textdraft::fitting_element_field(s.elements[i], f);
            FUZZ_CHECK(v == textdraft::fitting_clamp_element_field(f, v));
        }
    FUZZ_CHECK(std::isfinite(s.f_kakikomi_height));
    std::string written;
    for (int i = 1; i <= textdraft::kFittingElements; ++i) written += textdraft::fitting_attrib_line(s, i) + "\n";
    written += textdraft::fitting_height_line(s);
    const std::string again = fuzz::scratch_file("ttg_file_fuzz_again.TTG",
                                                 reinterpret_cast<const uint8_t*>(written.data()), written.size());
    const textdraft::FittingSettings back = ttg_read_path(again);
    for (int i = 1; i <= textdraft::kFittingElements; ++i)
        for (int f = 0; f < 6; ++f)
            FUZZ_CHECK(textdraft::fitting_element_field(back.elements[i], f) ==
                       textdraft::fitting_element_field(s.elements[i], f));
    // "%f" keeps six decimals: the height reads back within half of the last.
    FUZZ_CHECK(std::abs(back.f_kakikomi_height - s.f_kakikomi_height) <= 5e-7 * (1 + std::abs(s.f_kakikomi_height)));
    return 0;
}
