// ANKKANJI: the selected texts rewritten with their single-byte characters
// made full-width (mode 0) or their double-byte characters made
// single-byte (mode 1), each as a new text with the old one's attributes
// behind the selection block, the old text deleted.
#include <cstring>
#include <string>

#include "main/host/table/text_param_set.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/common/text_bytes.h"
#include "plugins/utility/laytools/tools/tools_commands.h"

namespace laytools {

namespace {

constexpr const char* kWidthToFull = "ANK -> \x8A\xBF\x8E\x9A" /* ANK -> 漢字 */;
constexpr const char* kWidthToHalf = "\x8A\xBF\x8E\x9A -> ANK" /* 漢字 -> ANK */;

void width_panel(int32_t* mode)
{
    constexpr int columns = 24, last = columns - 1;
    plugkit::panel_open(3, columns);
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    plugkit::add_control(1, 0, last, plugkit::kOptionButton, 98, kWidthToFull, 0, 0, 0, 0, mode, nullptr, 0);
    plugkit::add_control(2, 0, last, plugkit::kOptionButton, 98, kWidthToHalf, 1, 0, 0, 0, mode, nullptr, 0);
}

// One text of the block rewritten at the first free slot from `place` on;
// the new text's index, or `place` unchanged when the text stays.
int width_convert_one(TextParamSet* set, int k, int mode, int place)
{
    char buffer[2 * utilkit::kTextLimit + 2] = {};
    int kind = 0;
    if (plugkit::host<&Xproc::host_get_text_primitive>(buffer, k, &kind, static_cast<double*>(nullptr),
                                                       static_cast<double*>(nullptr), static_cast<double*>(nullptr),
                                                       static_cast<double*>(nullptr), static_cast<double*>(nullptr),
                                                       static_cast<double*>(nullptr), static_cast<double*>(nullptr),
                                                       static_cast<int*>(nullptr)) < 1)
        return place;
    const char* converted = nullptr;
    if (mode == 0 && kind == 5) converted = plugkit::host<&Xproc::host_to_fullwidth>(static_cast<const char*>(buffer));
    if (mode == 1 && kind == 6) converted = plugkit::host<&Xproc::host_to_halfwidth>(static_cast<const char*>(buffer));
    if (converted == nullptr) return place;
    // A text that would no longer fit one text primitive stays as it is.
    const std::string text(converted);
    if (!utilkit::fits_one_text(text.size())) {
        plugkit::warning_sound();
        return place;
    }
    plugkit::draw_one(k, 2);
    set->source_index = k;
    plugkit::host<&Xproc::textparam_keyword_op>("GetAtr", set, static_cast<const char*>(nullptr),
                                                static_cast<const char*>(nullptr));
    set->set_string = plugkit::host<&Xproc::host_string_assign>(set->set_string, text.c_str(),
                                                                static_cast<const char*>(nullptr), 0);
    const int written = plugkit::host<&Xproc::host_add_text_from_param_set>(set, -place);
    if (written < 0) {
        // Nothing was written: the old text is kept and shown again.
        plugkit::draw_one(k, 3);
        return place;
    }
    plugkit::draw_one(written, 3);
    plugkit::host<&Xproc::delete_primitive_current>(k);
    plugkit::modified() = 1;
    return written;
}

// The selections of one round until the right button (false) or an
// empty selection (true: back to the panel).
void width_selections(int mode)
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        if (!plugkit::select_run(mode == 0 ? "ANK->\x8A\xBF\x8E\x9A" /* ANK->漢字 */ : "\x8A\xBF\x8E\x9A->ANK" /* 漢字->ANK */))
            return;
        const int first = plugkit::run_start(), end = plugkit::run_end();
        if (end - first < 2) {
            plugkit::join_run();
            return;
        }
        int place = plugkit::end_index(first + 1);
        TextParamSet* set = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
        if (set == nullptr) {
            plugkit::join_run();
            return;
        }
        for (int k = first; k < end && k <= z->mat; ++k) {
            const int t = plugkit::type16(k);
            if (t == -1) break;
            if (t < 1) continue;
            const int kind = plugkit::host<&Xproc::type_word_kind>(z->slot_array[0][k]);
            if (kind != 5 && kind != 6) continue;
            place = width_convert_one(set, k, mode, place);
        }
        plugkit::host<&Xproc::textparam_free>(set);
        plugkit::join_run();
    }
}

}  // namespace

void convert_text_width()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    int32_t mode = plugkit::truncated(plugkit::read_number("henkan_mode", 0)) == 1 ? 1 : 0;
    for (;;) {
        plugkit::undo_checkpoint();
        width_panel(&mode);
        plugkit::panel_show();
        while (plugkit::panel_input("")) {
        }
        plugkit::panel_close();
        plugkit::write_number("henkan_mode", mode);
        if (plugkit::input_result() != 1) break;
        width_selections(mode);
    }
}

}  // namespace laytools
