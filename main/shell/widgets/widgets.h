// Widgets: light-weight controls that the host draws over the view (or
// into the parameter panel) and keeps in one list of at most 1024 in
// creation order: push buttons, arrow buttons, text fields and scrolling
// lists.  A widget saves the screen under it when drawn with mode 1 so that
// erasing puts it back.  Clicks reach the newest widget first.
#pragma once

#include "main/host/table/panel_records.h"

// The list (made at start-up) and freeing it at shut-down.
void widgets_reset();
void widgets_free();
int widget_list_count();
Widget* widget_at_index(int i);

Widget* widget_create(Widget* old, double x, double y, double width, double height, int type,
                      int style, int face_color);  // 341
Widget* widget_create_button(Widget* old, int draw, const char* caption, int x, int y, int width,
                             int height, int face_color, int text_color);  // 349
int widget_draw(Widget* widget, int mode);  // 345
int widget_erase(Widget* widget);           // 344
int widget_destroy(Widget* widget);         // 350
Widget* widget_unlink(Widget* widget);      // 342
void widgets_free_all();                    // 343
void host_draw_all_widgets(int mode);       // 346
int widgets_hide_for_redraw();              // 501
int widgets_redraw_marked(int mode);        // 502
Widget* host_find_widget_at(double x, double y, int test_only);             // 347
int widget_handle_click(Widget* widget, double x, double y, int test_only);  // 348

// The screen origin of a widget by its anchor mode.
void widget_origin(const Widget* widget, int* x, int* y);
// Sets the caption (a host string copy; null empties it).
void widget_set_caption(Widget* widget, const char* text);
