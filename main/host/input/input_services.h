// The input loops of a running command: wait for any input, ask for a
// point (snapped) or a pick (not snapped), with the routing of events that
// land outside the drawing area (bars, the pop-up menu, queued commands).
// Each loop leaves its result in Xval: input_result 0 none, 1 left button
// (a point in click_x / click_y), 2 right button (end or cancel); an exit
// request ends the loop with 2.
#pragma once

// Slot 172: routes the event of the last wait by its screen zone;
// keep_waiting := 1 when it was used elsewhere (the loop then waits again).
void host_route_input_event();
// Slot 167: prompt, wait loop, message line cleared.
void host_wait_input();
// Slot 166: waits for one input event; queued commands run meanwhile.
int host_wait_input_loop();
// Slot 170: prompt, point loop, message line cleared.
void host_get_point();
// Slot 171: a click is snapped by the current snap mode; a typed point
// becomes the point.
int host_point_input_loop();
// True while a point loop waits: a plain number typed and Enter is then the
// point at that distance from the base point towards the pointer.
bool host_typed_distance_allowed();
// Slot 168: prompt, pick loop, message line cleared.
void host_pick_primitive();
// Slot 169: as the point loop, the click converted without snapping.
int host_pick_input_loop();
