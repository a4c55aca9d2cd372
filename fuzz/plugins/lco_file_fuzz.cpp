// A layer colour file (".lco") may be anything the user picks: the reader of
// chamfill, fed by the program's own text-file services, must take any
// bytes, write no fill outside the 256 of the table, and fills it read must
// be saved and read back the same (a negative fill other than -1 as the
// line-colour mark -2).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/drawlib/primitives/library_strings.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "platform/files/win_paths.h"
#include "plugins/utility/chamfill/aids/layer_colour_file.h"

namespace {

const chamfill::LayerColourFileServices kLcoFuzzServices = {
    host_open_text_file, host_close_file, host_file_at_end, host_input_line_into, host_write_string_to_file,
    xtov_input_string,
};

constexpr int kLcoFuzzGuard = 8;
constexpr int32_t kLcoFuzzUntouched = 0x5A5A5A5A;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The text-file handles of a started host.
    static const bool state = [] {
        host_allocate_state();
        for (TextFile*& f : host_xval()->FILE_LIST) f = static_cast<TextFile*>(std::calloc(1, sizeof(TextFile)));
        return true;
    }();
    (void)state;
    const std::string path = platform::to_stored_path(fuzz::scratch_file("lco_file_fuzz.lco", data, size));
    // The table with guards on both sides that no line may reach.
    int32_t cells[kLcoFuzzGuard + chamfill::kLayerColourLayers + kLcoFuzzGuard];
    for (int32_t& c : cells) c = kLcoFuzzUntouched;
    int32_t* fills = cells + kLcoFuzzGuard;
    FUZZ_CHECK(chamfill::layer_colour_load(kLcoFuzzServices, path.c_str(), fills));
    for (int i = 0; i < kLcoFuzzGuard; ++i) {
        FUZZ_CHECK(cells[i] == kLcoFuzzUntouched);
        FUZZ_CHECK(fills[chamfill::kLayerColourLayers + i] == kLcoFuzzUntouched);
    }
    for (int l = 0; l < chamfill::kLayerColourLayers; ++l) FUZZ_CHECK(fills[l] < 0x1000000);
    const std::string again = platform::to_stored_path(fuzz::scratch_file("lco_file_fuzz_again.lco", nullptr, 0));
    FUZZ_CHECK(chamfill::layer_colour_save(kLcoFuzzServices, again.c_str(), fills));
    int32_t back[chamfill::kLayerColourLayers];
    for (int32_t& c : back) c = 7;
    FUZZ_CHECK(chamfill::layer_colour_load(kLcoFuzzServices, again.c_str(), back));
    for (int l = 0; l < chamfill::kLayerColourLayers; ++l)
        FUZZ_CHECK(back[l] == (fills[l] < -1 ? -2 : fills[l]));
    return 0;
}
