// What COUNT and UT1_SUM share: their text settings (a text parameter set
// kept in the command's section), the panel rows choosing the size of the
// written texts and the number format, and the size sub-panel.
#pragma once

#include <functional>
#include <string>

#include "main/host/table/text_param_set.h"

namespace textdraft {

// The command's text settings, loaded from its section ("GETINI"); null
// when the host makes none.
TextParamSet* load_text_settings();
// Saved ("SETINI") and freed.
void save_text_settings(TextParamSet*& set);

// Rows "データと同じサイズで書く" / "指定サイズで書く" with the button "サイズ"
// (key 101) from `row` on, bound to moji_mode.
void add_size_rows(int row, int32_t* moji_mode);
// Rows "表示形式", "小数以下", "カンマを付ける", "不要な０をとる" from `row` on.
void add_format_rows(int row, TextParamSet* set);
constexpr int kSizeButton = 101;
// The text settings' own panel (layout 2) where the command's panel stood.
void run_size_panel(TextParamSet* set);
// The panel opened again where it stood.
void reopen_panel(int rows, int columns);
// The rounds of COUNT and UT1_SUM: an undo checkpoint and the command's
// panel (`build`, at the pointer or where it stood) until a click beside
// it, which runs `work`; the size button opens the size sub-panel and then
// the panel again where it stood; any other end of the panel ends.
void run_panel_rounds(TextParamSet* settings, const std::function<void(bool at_cursor)>& build,
                      const std::function<void()>& work);

// A number formatted by the text settings' number format.
std::string format_number(TextParamSet* set, double value);

}  // namespace textdraft
