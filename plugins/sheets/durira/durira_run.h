// The command runs of durira and the layouts its rubber-band hook rebuilds.
#pragma once

#include <cstddef>
#include <string>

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
// NOBASHI: a segment moved in parallel with its followers; its band.
void run_nobashi();
void nobashi_rubber_band();
// SEIKEI: hand-drawn figures squared (the walk of mode 0 so far).
void run_seikei();
// MIRU: the drawings of the current drawing's folder.
void run_miru();
// DATATEXT: the drawing as text; the text of the current drawing, and a
// text read into it (false, the drawing as it was, for a text refused).
void run_datatext();
std::string datatext_write();
bool datatext_read(const char* text, size_t length);
// LINEPAN: panning along lines; the jump along line i for a click at the
// world point (false, the view kept, for anything but a line with length).
void run_linepan();
bool linepan_jump(int i, double cx, double cy);

}  // namespace durira
