#include "main/commands/layer_lists.h"

#include <cmath>
#include <string>

#include "main/commands/command_support.h"

using namespace builtin_cmd;

namespace {

void switch_layer(int layer, bool show)
{
    Xval* x = xv();
    if (show) {
        x->snap_value = layer;
        t()->layer_show();
        x->preview_layer = layer;
        x->draw_mode_index = 3;
        t()->host_preview_first_primitive();
    } else {
        x->preview_layer = layer;
        x->draw_mode_index = 2;
        t()->host_preview_first_primitive();
        x->snap_value = layer;
        t()->layer_hide();
    }
}

// One line of items; false when an item ended the command.
bool run_line(const std::string& line, int flag)
{
    Xval* x = xv();
    size_t pos = 0;
    for (;;) {
        const size_t comma = line.find(',', pos);
        const std::string item = line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        const double v = t()->host_parse_number(item.c_str());
        x->snap_value = v;
        const double whole = std::trunc(t()->host_abs(v));
        const bool show = t()->host_sign(flag - 0.5) * t()->host_sign(v) > 0;
        if (!(whole >= 1 && whole <= 255)) return false;
        const int first = static_cast<int>(whole);
        int last = first;
        const size_t dash = item.size() > 1 ? item.find('-', 1) : std::string::npos;
        if (dash != std::string::npos) {
            const double l = std::trunc(t()->host_parse_number(item.c_str() + dash + 1));
            if (!(l >= 1 && l <= 255)) return false;
            last = static_cast<int>(l);
        }
        for (int layer = first; layer <= last; ++layer) switch_layer(layer, show);
        if (comma == std::string::npos) return true;
        pos = comma + 1;
    }
}

}  // namespace

void cmd_layers_by_list(int show)
{
    Xval* x = xv();
    if (x == nullptr || drawing() == nullptr) return;
    const std::string prompt = sj(show != 0 ? "表示ﾚｲﾔ[-][,]" : "非表示ﾚｲﾔ[-][,]");
    for (;;) {
        xval_set_text(x->prompt_text2, prompt);
        x->prompt_text[0] = '\0';
        x->message_input_kind = 11;
        hw_input_value_in_message_line(-1, -1, -1, -1);
        const std::string line = xval_text(x->prompt_text);
        if (line.empty()) return;
        if (!run_line(line, show)) return;
    }
}

void cmd_show_layers_by_list() { cmd_layers_by_list(1); }
void cmd_hide_layers_by_list() { cmd_layers_by_list(0); }
