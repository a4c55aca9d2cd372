// CHSCALE: the drawing's scale changed with its precision in proportion,
// so a length on paper stays a length on paper; the scale the drawing had
// before is kept as the next proposal.
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/laytools/tools/tools_commands.h"

namespace laytools {

namespace {

enum ScaleKey : int { kScalePrecisionEdited = 101, kScaleScaleEdited = 102 };

struct ScaleRun {
    double scale = 100;       // s
    double new_scale = 100;   // s'
    double precision = 1;     // p
    double new_precision = 1; // p'
};

// The precision fields end at the panel's last column (24 columns).
void scale_panel(ScaleRun& r)
{
    constexpr int columns = 24, last = columns - 1;
    plugkit::panel_open(5, columns);
    plugkit::add_control(0, 0, last, plugkit::kPushButton, 98,
                         "\x8Fk\x8E\xDA\x81" "E\x90\xB8\x93x\x82\xCC\x95\xCF\x8DX" /* 縮尺・精度の変更 */, 0, 0, 0, 0,
                         nullptr, nullptr, 0);
    const struct {
        const char* label;
        double* value;
    } scales[2] = {{"\x8C\xBB\x8D\xDD\x82\xCC\x8Fk\x8E\xDA" "1/" /* 現在の縮尺1/ */, &r.scale},
                   {"\x95\xCF\x8DX\x8C\xE3\x8Fk\x8E\xDA" "1/" /* 変更後縮尺1/ */, &r.new_scale}};
    for (int k = 0; k < 2; ++k) {
        const int row = 1 + k;
        plugkit::add_control(row, 0, 11, 1, 1, scales[k].label, 0, 0, 0, 0, nullptr, scales[k].value, 0);
        plugkit::add_control(row, 12, 12, 1, 1, "", 10, 0, 0, plugkit::kLargest, nullptr, scales[k].value, 0);
        plugkit::add_control(row, 13, 18, 11, -1, "%g", 2, 0, 0, plugkit::kLargest, nullptr, scales[k].value, 0);
        plugkit::add_control(row, 0, k == 0 ? last - 1 : last, 1, 99, "", 0, 0, 0, 0, nullptr, nullptr,
                             kScaleScaleEdited);
    }
    plugkit::add_control(3, 0, 9, plugkit::kPushButton, 98, "\x8C\xBB\x8D\xDD\x82\xCC\x90\xB8\x93x" /* 現在の精度 */, 0, 0,
                         0, 0, nullptr, nullptr, 0);
    plugkit::add_control(3, 10, last, 11, 98, "%g", 2, 0, 0, plugkit::kLargest, nullptr, &r.precision, 0);
    plugkit::add_control(4, 0, 9, plugkit::kPushButton, 98, "\x95\xCF\x8DX\x8C\xE3\x90\xB8\x93x" /* 変更後精度 */, 0, 0, 0,
                         0, nullptr, nullptr, 0);
    plugkit::add_control(4, 10, last, 11, -1, "%g", 2, 0, 0, plugkit::kLargest, nullptr, &r.new_precision, 0);
    plugkit::add_control(4, 10, last, 1, 99, "", 0, 0, 0, 0, nullptr, nullptr, kScalePrecisionEdited);
}

}  // namespace

void change_scale()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    ZumenRecord* z = plugkit::drawing();
    if (!(z->print_scale > 0)) {
        z->print_scale = 100;
        plugkit::host<&Xproc::host_update_document_title>(0);
    }
    ScaleRun r;
    r.scale = z->print_scale;
    r.new_scale = plugkit::read_number("new_print_scale", r.scale);
    r.precision = z->plot_scale;
    r.new_precision = r.scale != 0 ? r.precision * r.new_scale / r.scale : r.precision;
    scale_panel(r);
    plugkit::panel_show();
    while (plugkit::panel_input("")) {
        if (plugkit::panel_key() == kScalePrecisionEdited && r.precision != 0) {
            r.new_scale = r.new_precision * r.scale / r.precision;
            plugkit::refresh_bound(&r.new_scale);
        } else if (plugkit::panel_key() == kScaleScaleEdited && r.scale != 0) {
            r.new_precision = r.precision * r.new_scale / r.scale;
            plugkit::refresh_bound(&r.new_precision);
        }
    }
    plugkit::panel_close();
    // A scale or precision of 0 would make every later length infinite:
    // such a change is refused with the warning sound.
    if (plugkit::input_result() == 1 && !(r.new_scale > 0 && r.new_precision > 0)) {
        plugkit::warning_sound();
    } else if (plugkit::input_result() == 1) {
        // The change is one undo step and is saved like any other.
        plugkit::undo_checkpoint();
        z->plot_scale = r.new_precision;
        double old_scale = z->print_scale;
        if (plugkit::served<&Xproc::host_swap_doubles>()) {
            plugkit::host<&Xproc::host_swap_doubles>(&z->print_scale, &r.new_scale);
        } else {
            z->print_scale = r.new_scale;
            r.new_scale = old_scale;
        }
        plugkit::host<&Xproc::host_update_document_title>(0);
        plugkit::modified() = 1;
    }
    plugkit::write_number("new_print_scale", r.new_scale);
}

}  // namespace laytools
