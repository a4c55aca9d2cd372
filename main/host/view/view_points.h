// The points of the host state moved between the screen and the drawing:
// these call the shell's services of the callback table (slots 175, 182,
// 215) and, while the shell has not filled them, do the same with the
// current drawing's view window.
#pragma once

// click_x / click_y := the world point (rounded) of cursor_x / cursor_y.
void host_click_to_world();
// base_screen_x / base_screen_y := the screen position of base_x / base_y.
void host_base_point_to_screen();
// base := click, then its screen position.
void host_set_base_from_click();
// World x of a screen x (rounded to a whole number), screen x of a world x.
double host_screen_to_world_x(double x);
double host_screen_to_world_y(double y);
double host_world_to_screen_x(double x);
double host_world_to_screen_y(double y);
