// What a run of PLOT_BATCH keeps: the settings memory in use, the file
// list and its view, and the work folder of the drawing's backup.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/sheets/plot_batch/batch_list.h"

namespace plot_batch {

// One settings memory (host strings for the texts the panel edits).
struct BatchPrintSettings {
    int32_t paper_layer_sw = 0;
    int32_t paper_layer_number = 200;
    int32_t print_on_layer_sw = 0;
    char* print_on_layer_char = nullptr;
    int32_t print_off_layer_sw = 0;
    char* print_off_layer_char = nullptr;
    int layer_flags[kLayerFlagCount] = {};
    char* holder = nullptr;  // the folder, a stored path ending in "\"
    int32_t view_style = 0, view_div_x = 2, view_div_y = 2;
    int32_t ext_sw[kTypeCount] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
    int32_t zumen_settei_sw = 0;
    int32_t print_bairitu_sw = 0;
    double print_bairitu = 0;
};

struct BatchState {
    BatchPrintSettings s;
    int32_t memory = 0, shown_memory = 0;
    std::vector<BatchEntry> entries;
    int scroll = 0;
    int rows = 15, columns = 46;  // the panel's
    int32_t preview = 0;
    std::string work_folder;  // the private folder of this run's backups
};

// The sort order of each column, kept while the plug-in stays loaded.
int32_t (&batch_sort_orders())[kColumnTotal];

// Settings memories of the section "PLOT_BATCH".
void batch_settings_load(BatchState& b, int memory);
void batch_settings_save(BatchState& b, int memory);
void batch_settings_free(BatchPrintSettings& s);
// Reads the folder's drawings into the list (sorted by name); the count,
// 0 with the warning when the folder is missing.
int batch_list_build(BatchState& b);
// The layer print flags of the memory in use.
void batch_build_layer_flags(BatchState& b);

// The print run: the number of drawings printed.
int batch_print_run(BatchState& b);
// A preview of one entry's print in the list area.
void batch_preview(BatchState& b, int entry);

void run_plot_batch();
void run_file_convert();

}  // namespace plot_batch
