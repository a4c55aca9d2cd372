// sampleline: the command SAMPLELINE writes one line into the current
// drawing, from (x1, y1) to (x2, y2) of its own settings section (default
// 0, 0 to 1000, 1000 in stored units), with the drawing's active layer,
// group, colour and line style.  Everything goes through the host callback
// table: the settings service (slot 293) and the registration (slot 339)
// through their wrappers, the attributed line writer (slot 630), which has
// none, directly.
#include <cstdint>
#include <cstring>

#include "main/host/table/host_wrappers.h"
#include "main/host/table/plugin_abi.h"

namespace {

Xval* g_state = nullptr;

constexpr double kVersion = 2.348;

void set_text(char* field, size_t size, const char* text)
{
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

double setting(const char* key, double default_value)
{
    return hw_host_ini_read_double(key, nullptr, nullptr, default_value);
}

// The button picture: a diagonal line on a white square, magenta around it
// (the top-left pixel's colour is the transparent one).  COLORREF values.
struct Icon {
    uint32_t pixels[QV_ICON_PIXELS];
    constexpr Icon() : pixels()
    {
        for (int y = 0; y < QV_ICON_SIDE; ++y)
            for (int x = 0; x < QV_ICON_SIDE; ++x) {
                uint32_t c = 0x00FF00FF;                          // transparent
                if (x >= 1 && x <= 14 && y >= 1 && y <= 14) c = 0x00FFFFFF;  // paper
                if (x >= 2 && x <= 13 && x + y == 15) c = 0x00000000;        // the line
                pixels[y * QV_ICON_SIDE + x] = c;
            }
    }
};
constexpr Icon kIcon;

}  // namespace

void StartDLL(Xproc* table, Xval* state)
{
    g_state = state;
    hw_set_table(table);
    state->plugin_version = kVersion;
    set_text(state->plugin_title, sizeof state->plugin_title, "sampleline");
    set_text(state->plugin_description, sizeof state->plugin_description,
             "Writes one line into the current drawing");
    hw_host_register_command("SAMPLELINE", 1, "Sample line", "SAMPLELINE", "SLINE", nullptr,
                             nullptr, nullptr);
}

void EndDLL()
{
    hw_set_table(nullptr);
    g_state = nullptr;
}

const uint32_t* CommandIcon16(const char* command_name)
{
    return command_name != nullptr && std::strcmp(command_name, "SAMPLELINE") == 0 ? kIcon.pixels
                                                                                  : nullptr;
}

QV_PLUGIN_COMMAND(SAMPLELINE)
{
    (void)command_name;
    ZumenRecord* z = g_state->current_drawing;
    if (z == nullptr || hw_table()->xtov_set_line == nullptr) return;
    double x1 = setting("x1", 0.0);
    double y1 = setting("y1", 0.0);
    double x2 = setting("x2", 1000.0);
    double y2 = setting("y2", 1000.0);
    int index = hw_table()->xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, z->active_layer,
                                          z->active_group, z->active_color, z->active_style);
    if (index >= 0) {
        g_state->last_written = index;
        g_state->changed_flag = 1;
    }
}
