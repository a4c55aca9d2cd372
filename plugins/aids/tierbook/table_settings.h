// The settings of the layer tools, in the section named like the running
// command (Tierbook or LChange) of the plug-in's settings file; the last
// folder and file name are host strings, bound to the panel's text fields.
#pragma once

#include <cstdint>
#include <string>

namespace tierbook {

struct TableSettings {
    int32_t field = 0;     // the list's order
    int32_t group_on = 0;  // choosing a row sets the active group too
    int32_t color_on = 0;  // ... the colour (LChange: colours applied)
    int32_t style_on = 0;  // ... the line style (LChange: styles applied)
    int32_t menu_iw = 44;  // panel columns
    int32_t menu_ih = 20;  // panel rows
    int32_t disp_top_num = 0;
    int32_t m_disp_mode = 1;
    char* last_path = nullptr;  // as this system writes it, ending with "/"
    char* last_file = nullptr;  // without ".LNF"
};

void read_table_settings(TableSettings& s);
// Writes them back (the first row shown and the display mode when
// `list_place`: Tierbook) and frees the two strings.
void write_table_settings(TableSettings& s, bool list_place);

std::string text_of(const char* host_string);
// A host string holding the text (the old one freed).
void assign_text(char*& host_string, const std::string& text);

}  // namespace tierbook
