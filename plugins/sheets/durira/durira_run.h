// The command runs of durira and the layouts its rubber-band hook rebuilds.
#pragma once

namespace durira {

// DURIRA: tatami rooms; its layout of the mats from a slot on.
void run_durira();
void mat_layout(int first);
// WAKU: table frames; its layout of the frame from a slot on.
void run_waku();
void frame_layout(int first);
// EASYBOX: lines, boxes and trapezoids; its rubber band.
void run_easybox();
void box_rubber_band();

}  // namespace durira
