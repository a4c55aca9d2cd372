// The panel of twelve remembered folders.
#include <cstdio>
#include <string>

#include "main/base/host_strings.h"
#include "main/fileops/folder_choice/folder_choice.h"
#include "main/host/settings/settings_services.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/prompts/prompts.h"
#include "platform/files/user_folders.h"
#include "platform/files/win_paths.h"

namespace {

// The number of rows, of mem_char keys and of valid values for mem_num, which run from 0 to 11.
constexpr int kMemories = 12;
// Shared by all radio buttons, so one keyed redraw refreshes the whole column. It must stay clear
// of the button keys 0 to 11 and the field keys 100 to 111.
constexpr int kRadioKey = 888;
constexpr int kFieldKey = 100;

std::string memory_key(int r)
{
    char key[32];
    std::snprintf(key, sizeof key, "mem_char[%d]", r);
    return key;
}

}  // namespace

char* folder_memories_panel(char* folder, int x, int y, const char* settings_file, const char* section)
{
    Xval* xv = host_xval();
    // Without a folder the user's own folder stands for the first drive.
    const std::string start =
        folder != nullptr ? std::string(folder) : platform::to_stored_path(platform::documents_folder());
    // The caller's string is taken over here, so from now on only the returned pointer may be
    // used, even on the early return.
    char* result = host_string_assign(folder, start.c_str(), nullptr, 0);
    if (xv == nullptr) return result;

    int current = static_cast<int>(host_ini_read_double("mem_num", settings_file, section, 0));
    if (current < 0 || current >= kMemories) current = 0;  // a damaged value picks the first
    // The controls get the addresses of these entries and of current, so both have to outlive the
    // panel.
    char* memories[kMemories] = {};
    for (int r = 0; r < kMemories; ++r)
        memories[r] = host_ini_read_string_alloc(nullptr, memory_key(r).c_str(), settings_file, section, "");

    panel_begin(kMemories, 26, x, y);
    for (int r = 0; r < kMemories; ++r) {
        // Each row has a radio button in columns 0 to 1, the folder field in 2 to 23 and "<=" in
        // 24 to 25.
        panel_add_control(r, 0, 1, 7, 1, nullptr, r, 0, 0, 0, &current, nullptr, nullptr, nullptr, nullptr,
                          kRadioKey, -1, 0, 0, 0);
        panel_add_control(r, 2, 23, 11, -1, nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, &memories[r],
                          kFieldKey + r, -1, 0, 0, 0);
        panel_add_control(r, 24, 25, 15, 1, "<=", -1, r, 1, 0, &current, nullptr, nullptr, nullptr, nullptr, r,
                          -1, 0, 0, 0);
    }
    panel_redraw_all();
    for (;;) {
        prompt_wait_confirm(result);
        if (panel_poll() != 1) break;
        const int key = xv->panel_result;
        // Key 0 is also "no control": the "<=" buttons are told by their
        // column.
        if (key >= 0 && key < kMemories && xv->panel_column >= 24 && xv->panel_row == key) {
            // Only a confirmed answer copies the caller's folder into the row's memory.
            if (prompt_wait_input(host_text("登録").c_str()) == 1)
                memories[key] = host_string_assign(memories[key], result, nullptr, 0);
            panel_redraw_row(key);
        } else if (key >= kFieldKey && key < kFieldKey + kMemories) {
            // Using a field also selects its row: key 103 gives 103 - 100 = 3, and the radio
            // buttons are redrawn to show it.
            current = key - kFieldKey;
            panel_redraw_keyed(kRadioKey);
        }
    }
    // The left button takes the selected memory, which may be empty; otherwise the caller's folder
    // stays.
    if (xv->input_result == 1)
        result = host_string_assign(result, memories[current] != nullptr ? memories[current] : "", nullptr, 0);
    // The controls are cleared before the strings they point to are freed below.
    panel_reset();
    panel_clear_controls();
    // The selection and the memories are written whichever button ended the panel.
    host_ini_write_double("mem_num", current, settings_file, section);
    for (int r = 0; r < kMemories; ++r) {
        host_ini_write_string(memory_key(r).c_str(), memories[r] != nullptr ? memories[r] : "", settings_file,
                              section);
        host_string_free(memories[r]);
    }
    return result;
}
