#include "main/fileops/open_save/drawing_formats.h"

#include <cstring>

#include "main/base/basic_utils.h"
#include "main/files/format/codec/drawing_file_kinds.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/view/view_surface.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/prompts/prompts.h"

namespace {

namespace kinds = drawing_file_kinds;

struct DrawingFormatsFormat {
    const char* extension;  // a key of its kind in the table of drawing-file kinds
    const char* label;      // UTF-8
};

// The chooser's rows, in their order: the kinds the program opens and saves
// itself (Gyp, Gyw, DXF) or through the converters.
constexpr DrawingFormatsFormat kFormats[] = {
    {".gyp", "ＧＹＰ形式(TOV-CAD2 V2)"},
    {".gyw", "ＧＹＷ形式(Quorvel-CAD,α)"},
    {".gyz", "ＧＹＺ形式(TOVCAD for Win)"},
    {".gyx", "ＧＹＸ形式(TOVCAD for Win)"},
    {".dxf", "ＤＸＦ形式"},
    {".dwg", "ＤＷＧ形式(Auto-CAD)"},
    {".jwc", "ＪＷＣ形式(JW-CAD)"},
    {".jww", "ＪＷＷ形式(JW-CAD)"},
    {".p21", "Ｐ２１形式(ISO)"},
    {".sfc", "ＳＦＣ形式(ISO-JAPAN)"},
};
constexpr int kFormatCount = sizeof kFormats / sizeof kFormats[0];
constexpr int kDxf = 4;

constexpr bool DrawingFormatsRowsNameKinds()
{
    for (const DrawingFormatsFormat& f : kFormats)
        if (kinds::KindOfExtension(f.extension) == nullptr) return false;
    return kinds::KindOfExtension(kFormats[kDxf].extension) == &kinds::kDxf;
}
static_assert(DrawingFormatsRowsNameKinds(), "every row of the chooser is an extension of a drawing-file kind");

}  // namespace

int drawing_format_index(const char* extension)
{
    if (extension == nullptr) return -1;
    // The kind the extension names in the table the engine reads, then its
    // row (the kinds the program does not offer have none).
    const DrawingFileKind* kind = kinds::KindOfExtension(extension);
    if (kind == nullptr) return -1;
    for (int i = 0; i < kFormatCount; ++i)
        if (kinds::KindOfExtension(kFormats[i].extension) == kind && host_compare_nocase(extension, kFormats[i].extension) == 0)
            return i;
    return -1;
}

const char* drawing_format_extension(int index)
{
    return index >= 0 && index < kFormatCount ? kFormats[index].extension : nullptr;
}

int drawing_format_is_own(const char* extension)
{
    const int i = drawing_format_index(extension);
    if (i < 0) return -1;
    const DrawingFileKind* kind = kinds::KindOfExtension(kFormats[i].extension);
    if (kind == &kinds::kGyp || kind == &kinds::kGyw) return 1;
    if (kind == &kinds::kDxf) {
        const Xval* x = host_xval();
        return x != nullptr && x->dxf_extention_sw != 0 ? 0 : 1;
    }
    return 0;
}

int file_choose_format(char* extension, int* own)
{
    Xval* x = host_xval();
    if (extension == nullptr || x == nullptr) return 0;
    if (drawing_format_index(extension) < 0) {
        // Rows 1 to 10 hold the formats; the panel stands across the view's
        // middle, its title and first option above it.
        int choice = 1;
        const int rows = 11, columns = 24;
        const int left = (host_view_client_width() - columns * panel_cell_width()) / 2;
        const int top = host_view_client_height() / 2 - 2 * panel_row_height();
        panel_begin(rows, columns, left, top);
        panel_add_control(0, 1, 22, 15, 2, host_text("形式を指定してください。").c_str(), -1, 0, 0, 0,
                          nullptr, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
        for (int i = 0; i < kFormatCount; ++i)
            panel_add_control(i + 1, 0, i == kDxf ? 19 : 22, 8, 1, host_text(kFormats[i].label).c_str(), i, 0,
                              0, 0, &choice, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
        panel_add_control(kDxf + 1, 20, 23, 6, 1, host_text("拡張").c_str(), 0, 0, 0, 1, &x->dxf_extention_sw,
                          nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
        panel_redraw_all();
        do {
            prompt_wait_confirm("");
        } while (panel_poll() == 1);
        const int result = x->input_result;
        panel_reset();
        panel_clear_controls();
        if (result == 2) return 200;
        if (choice < 0 || choice >= kFormatCount) choice = 1;
        std::strcpy(extension, kFormats[choice].extension);
    }
    const int handled = drawing_format_is_own(extension);
    if (handled < 0) return 0;
    if (own != nullptr) *own = handled;
    return 1;
}
