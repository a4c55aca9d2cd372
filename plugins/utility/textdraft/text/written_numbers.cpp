/*
 * Loads, edits and saves the text settings of a counting or summing command and turns its numbers
 * into text. A set comes from load_text_settings, is bound to the panel rows by address and goes
 * back through save_text_settings, which stores and frees it, so the rows must not be used after
 * that. run_panel_rounds drives the panel and calls back into the command for its layout and its
 * work. A null set is allowed: the functions here then skip the settings or fall back to a plain
 * whole number.
 */
#include "plugins/utility/textdraft/text/written_numbers.h"

#include <cmath>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/state_fields.h"

namespace textdraft {

TextParamSet* load_text_settings()
{
    TextParamSet* set = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    if (set != nullptr)
        plugkit::host<&Xproc::textparam_keyword_op>("GETINI", set, static_cast<const char*>(nullptr),
                                                    static_cast<const char*>(nullptr));
    return set;
}

void save_text_settings(TextParamSet*& set)
{
    if (set == nullptr) return;
    // Storing comes first, since the set is gone after the free. The caller's pointer is then
    // nulled, so a second call returns at once.
    plugkit::host<&Xproc::textparam_keyword_op>("SETINI", set, static_cast<const char*>(nullptr),
                                                static_cast<const char*>(nullptr));
    plugkit::host<&Xproc::textparam_free>(set);
    set = nullptr;
}

void add_size_rows(int row, int32_t* moji_mode)
{
    const int last = plugkit::panel_columns() - 1;
    plugkit::add_control(row, 0, last, plugkit::kRadioButton, 1, "\x83" "f\x81[\x83^\x82\xC6\x93\xAF\x82\xB6\x83T\x83" "C\x83Y\x82\xC5\x8F\x91\x82\xAD" /* データと同じサイズで書く */, 0, 0, 0, 0, moji_mode,
                         nullptr, 888);
    plugkit::add_control(row + 1, 0, 15, plugkit::kRadioButton, 1, "\x8Ew\x92\xE8\x83T\x83" "C\x83Y\x82\xC5\x8F\x91\x82\xAD" /* 指定サイズで書く */, 1, 0, 0, 0, moji_mode, nullptr,
                         888);
    // run_panel_rounds knows this button by its key and opens the size panel for it.
    plugkit::add_control(row + 1, 16, last, plugkit::kPushButton, 1, "\x83T\x83" "C\x83Y" /* サイズ */, 0, 0, 0, 0, nullptr, nullptr,
                         kSizeButton);
}

void add_format_rows(int row, TextParamSet* set)
{
    const int last = plugkit::panel_columns() - 1;
    plugkit::add_control(row, 0, last, plugkit::kPushButton, 98, "\x95\x5C\x8E\xA6\x8C`\x8E\xAE" /* 表示形式 */, 0, 0, 0, 0, nullptr, nullptr, 0);
    // The heading stands even without a set, but the rows below write straight into its fields.
    if (set == nullptr) return;
    plugkit::add_int_row(row + 1, "\x8F\xAC\x90\x94\x88\xC8\x89\xBA" /* 小数以下 */, 1, &set->marume, 0, 1, &set->keta, nullptr, -100, 100, 0, 0, 1, 2,
                         last - 2, 0);
    plugkit::add_control(row + 2, 2, last - 2, plugkit::kCheckBox, 1, "\x83J\x83\x93\x83}\x82\xF0\x95t\x82\xAF\x82\xE9" /* カンマを付ける */, 0, 0, 0, 1, &set->kanma,
                         nullptr, 0);
    plugkit::add_control(row + 3, 2, last - 2, plugkit::kCheckBox, 1, "\x95s\x97v\x82\xC8\x82O\x82\xF0\x82\xC6\x82\xE9" /* 不要な０をとる */, 0, 0, 0, 1, &set->toru,
                         nullptr, 0);
}

void run_size_panel(TextParamSet* set)
{
    if (set == nullptr) return;
    set->disp_mode = 2;
    Xval* x = plugkit::xv();
    plugkit::host<&Xproc::textparam_run_panel>(set, 2, static_cast<int>(x->panel_rect[0]),
                                               static_cast<int>(x->panel_rect[1]));
}

void run_panel_rounds(TextParamSet* settings, const std::function<void(bool at_cursor)>& build,
                      const std::function<void()>& work)
{
    bool at_cursor = true;
    for (;;) {
        plugkit::undo_checkpoint();
        build(at_cursor);
        plugkit::panel_show();
        plugkit::panel_refresh_all_rows();
        bool size = false;
        while (plugkit::panel_input("")) {
            // Only the size key leaves this loop early; after other keys the panel goes on until
            // its input ends.
            if (plugkit::panel_key() == kSizeButton) {
                size = true;
                break;
            }
        }
        plugkit::panel_close();
        if (size) {
            run_size_panel(settings);
            at_cursor = false;
            // The size panel does not end the rounds: the result check is skipped and the panel is
            // built again where it stood.
            continue;
        }
        if (plugkit::input_result() != 1) break;
        work();
        at_cursor = true;
    }
}

void reopen_panel(int rows, int columns)
{
    Xval* x = plugkit::xv();
    plugkit::host<&Xproc::panel_begin>(rows, columns, static_cast<int>(x->panel_rect[0]),
                                       static_cast<int>(x->panel_rect[1]));
}

// For the value 2, marume 1 and keta 2 give "2.00" with toru 0 and "2" with toru 1.
std::string format_number(TextParamSet* set, double value)
{
    // Without a set the fraction is cut off, so 2.9 gives "2".
    if (set == nullptr) return std::to_string(static_cast<long long>(value));
    char* n = plugkit::host<&Xproc::dim_format_number>(static_cast<char*>(nullptr), value, set->marume, set->keta,
                                                        set->unit, set->kanma, 0, set->toru);
    // The host's string is copied before it is freed; null becomes an empty text.
    std::string out = n != nullptr ? n : "";
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(n));
    return out;
}

}  // namespace textdraft
