// What the column and the beam command share: the running command's
// description (its record, keys, panel and section builder), the loop of
// panel and placement, the preview box and the preview at the cursor.
#pragma once

#include <cstdint>
#include <vector>

#include "plugins/common/settings.h"
#include "plugins/detail/piersec/rc_sections.h"

namespace piersec {

struct RcRun {
    const char* name = "";
    int rows = 10;
    double preview_rows = 7;
    const plugkit::Setting* keys = nullptr;
    int key_count = 0;
    void (*build_panel)(RcRun&) = nullptr;
    // The section at (x, y), drawing units.
    void (*section)(double u, double x, double y, std::vector<RcPrimitive>& out) = nullptr;
    void (*usable)() = nullptr;
    const double* width = nullptr;
    const double* height = nullptr;
    int32_t* set_col_sw = nullptr;
    int32_t* colours[4] = {};  // outline, hoop, circle marks, line marks
    int32_t* set_layer_sw = nullptr;
    int32_t* layers[4] = {};
    int32_t memory = 0;
};

// Keys of the panels.
constexpr int kRcMemoryKey = 200, kRcColourCheckKey = 201, kRcColourKey = 202, kRcLayerCheckKey = 203,
              kRcLayerKey = 204;

// The command's run: memories, panel loop, placement, settings kept.
void run_rc_command(RcRun& r);
// The USSR body of the running command.
void rc_rubber_band(RcRun& r);

// Panel helpers: a length row with ± 10 and its take-over, the colour and
// layer fields of a part, the bar-mark rows, the memory row.
void rc_length_row(int row, const char* label, double* value, double* take_over, int first, int last);
void rc_part_fields(int row, int32_t* colour, int32_t* layer);
void rc_colour_layer_checks(int row, int first, int32_t* colour_sw, int32_t* layer_sw);
void rc_mark_rows(int row, int32_t* code1, int32_t* code2, double* factor, int32_t* colour1, int32_t* layer1,
                  int32_t* colour2, int32_t* layer2);
void rc_memory_row(int row, int32_t* memory);
void rc_caption(int row, int first, int last, const char* text);

// The two commands' descriptions (rc_panels.cpp).
RcRun& column_run();
RcRun& beam_run();
ColumnSection& column_record();
BeamSection& beam_record();

}  // namespace piersec
