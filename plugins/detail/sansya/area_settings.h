// The SANKYUU command: its settings (section "SANKYUU", the number-text set
// "num_text" and the table-text set "fig_text"), its two panels, and the
// loop of panel and mode.
#pragma once

#include <cstdint>

#include "main/host/table/text_param_set.h"

namespace sansya {

struct SankyuuSettings {
    double maru_bai = 0;     // circle diameter over the number's text height
    double total = 0;        // the doubled areas added as shown
    int32_t number_layer = 0;
    int32_t num_text_color = 0, num_line_color = 0, fig_text_color = 0, fig_line_color = 0;
    int32_t sel_mode = 0;    // 0 the whole drawing, 1 a selected range
    int32_t start_number = 0;
    int32_t mode = 0;        // 0 numbering, 1 the table (key "dummy")
    char* title = nullptr;   // host string
    TextParamSet* num_text = nullptr;
    TextParamSet* fig_text = nullptr;
};
struct SankyuuTableLayout {
    double takasa_bai = 0;   // row height over the table's text height
    double r2bai[4] = {};    // column widths over the text height
    char* r2title[7] = {};   // column titles, then total, half and area
};
SankyuuSettings& area_settings();
SankyuuTableLayout& table_layout();

void load_area_settings();
void save_area_settings();

// The SANKYUU command from its start to its end.
void run_sankyuu();
// Mode 0: region numbers linked to their base and height texts.
void sankyuu_data_mode();
// Mode 1: the table of one number layer.
void sankyuu_table_mode();

}  // namespace sansya
