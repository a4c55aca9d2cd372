// The working record of one run of the splice command HTUGITE: the current
// splice values, the list of the current list file, the list files found,
// the figure's placement values and the panel's switches, with the texts
// the panel's lists show.
#pragma once

#include <cstdint>
#include <string>

#include "plugins/common/state_fields.h"
#include "plugins/detail/beamjoint/splice_figure.h"
#include "plugins/detail/beamjoint/splice_list.h"
#include "plugins/detail/beamjoint/splice_record.h"

namespace beamjoint {

constexpr int kSpliceFiles = 100;
constexpr size_t kSpliceShownLine = 1024;
constexpr size_t kSpliceFileName = 260;

struct SpliceState {
    SpliceRecord current;
    SpliceList list;
    SpliceLayout layout;
    int32_t list_mode = 0;
    int32_t figure_kind = kWebFigure;
    int32_t details_open = 0;
    int32_t calc_pressed = 0;
    int32_t file_command = -1, record_command = -1;
    // The list files of the folder plus the current one.
    std::string files[kSpliceFiles];
    int32_t file_count = 0;
    int32_t selected_file = 0;
    // The texts the panel shows: the file names, the record lines, the
    // current name and the three row kinds (pointers into the buffers).
    char file_text[kSpliceFiles][kSpliceFileName] = {};
    char record_text[kSpliceSlots][kSpliceShownLine] = {};
    char name_text[kSpliceNameLimit + 1] = {};
    char* file_texts[kSpliceFiles] = {};
    char* record_texts[kSpliceSlots] = {};
    char* name_shown = nullptr;
    char* row_kind_texts[3] = {};
    plugkit::Point panel_at;
};

// The host's number form and token taker from the callback table.
SpliceTextKit host_text_kit();

// The panel's texts made again from the state (file names, record lines,
// the current name).
void refresh_shown_texts(SpliceState& s);

}  // namespace beamjoint
