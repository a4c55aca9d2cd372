// Small services of the callback table that plug-ins and the host share:
// the held modifier keys, the angle of the direction vector, a stepped and
// wrapped number, and packing and unpacking primitive type words.
#pragma once

// Slot 233: 1 Shift, 2 Ctrl, 4 Alt, 8 Escape, for the keys held now (or
// held at the last pointer event).
int get_modifier_keys();
// Slot 249: the angle of the direction vector (work_point) in radians,
// 0 <= angle < 2 pi (0 for the zero vector); also kept in rubber_angle.
double rubber_band_angle();
// Slot 250: the value stepped by a direction (a button code: 1 up, 2 down;
// 0 stays; negative down) and wrapped into low..high.
int wrap_step_int(int value, double direction, int low, int high);
// Slots 270-272: a type word holds the layer in bits 0-7 and the kind in
// bits 8-15.
int type_word_kind(int word);
int type_word_layer(int word);
int make_type_word(int kind, int layer);
// Slot 273.
void* identity_ptr(void* value);
