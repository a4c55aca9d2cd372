// The settings menu J96 (環境設定): one panel with the four page buttons on
// top, opened on the page used last ("c96tag", the first time その他設定).
#pragma once

namespace qv_settings {

void cmd_settings_menu();

}  // namespace qv_settings
