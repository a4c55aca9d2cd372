// The lists of the parameter panel: the in-panel list control (type 19)
// drawn and clicked through a temporary list widget, and the drop-down
// lists of font fields (type 13) and choice fields (type 14).
#pragma once

void panel_draw_list_control(int index);
void panel_click_list_control(int index);
void panel_drop_down_fonts(int index);
void panel_drop_down_choices(int index);
// The face names the font list offers (the view's installed fonts); tests
// and the shell set the source.
using FontNameSource = void (*)(void (*add)(const char* face, void* context), void* context);
void panel_set_font_name_source(FontNameSource source);
