// The cases of the built-in dispatcher, by group.  Each returns
// BUILTIN_RAN, or BUILTIN_NOT_AVAILABLE when a service it needs is missing.
#pragma once

// A case that only runs a registered handler.
int builtin_registered_only(int n);

// View: layers, redraw, zoom, pan, history (builtin_view_cases.cpp).
int builtin_all_layers(int n);          // 4, 18
int builtin_layer_pick(int n);          // 19, 20
int builtin_redraw(int n);              // 22
int builtin_whole(int n);               // 24
int builtin_zoom_box(int n);            // 25
int builtin_history_button(int n);      // 27
int builtin_pan_interactive(int n);     // 31
int builtin_attributes(int n);          // 35
int builtin_zoom_clicks(int n);         // 76, 77
int builtin_grid(int n);                // 102
int builtin_pan_step(int n);            // 171-174
int builtin_zoom_centre(int n);         // 175, 176
int builtin_layer_lock_panel(int n);    // 180
int builtin_layer_table(int n);         // 205-207, 276
int builtin_history_step(int n);        // 260, 261
int builtin_pan_distance(int n);        // 270-273
// The lock differs from that of builtin_pan_distance: these numbers are refused while
// drawing_locked is exactly 1, so a value of 2 still lets them run.
int builtin_pan_distance_input(int n);  // 279, 280
int builtin_all_layers_shown(int n);    // 300, 301

// Settings switched in place (builtin_switch_cases.cpp).
int builtin_line_mode(int n);           // 2, 3
// The numbers do not follow the order of the modes: 10 sets mode 0, 5 sets mode 5 and 121 comes
// after 123, so a new number needs its own entry in the switch.
int builtin_snap_mode(int n);           // 5-10, 83, 93, 121-123, 178, 179
int builtin_active_color(int n);        // 45-50
int builtin_active_style(int n);        // 53-56, 126
int builtin_pan_mode(int n);            // 208
// Among the switches, 255, 256, 282 and 286 are refused under any non-zero drawing_locked; the
// others take no lock.
int builtin_marker_paint(int n);        // 255
int builtin_paint_mode(int n);          // 256
int builtin_text_origins(int n);        // 278
int builtin_image_paint(int n);         // 282
int builtin_device_mode(int n);         // 283
int builtin_step_switches(int n);       // 284, 285
int builtin_paper_view(int n);          // 286
int builtin_link_lines(int n);          // 287
int builtin_arc_snap_angle(int n);      // 288
int builtin_layer_order(int n);         // 291
int builtin_after_redraw(int n);        // 292
int builtin_style8(int n);              // 293-296
int builtin_scale_title(int n);         // 297, 298
int builtin_close_paint(int n);         // 299
int builtin_snap_sound(int n);          // 302

// The floating bars (builtin_bar_cases.cpp).
int builtin_popup_page_cycle(int n);    // 1
int builtin_infosheet(int n);           // 17
int builtin_snap_bar(int n);            // 28
int builtin_popup_move(int n);          // 94
// The dispatcher enters these 32 numbers with a loop and not with a row of its list, so a change
// of the range belongs in that loop.
int builtin_popup_page(int n);          // 135-166
int builtin_popup_toggle(int n);        // 262
int builtin_popup_extension(int n);     // 263-267
int builtin_popup_switch(int n);        // 274
int builtin_popup_fixed(int n);         // 275

// The program (builtin_program_cases.cpp).
int builtin_exit(int n);                // 40
int builtin_save_as(int n);             // 259
int builtin_open_folder(int n);         // 289
int builtin_double_buffer(int n);       // 290
// The one case of this group under a lock: a non-zero drawing_locked refuses it, while exit, Save
// As, the folder and double buffering still run.
int builtin_white_paint(int n);         // 281
