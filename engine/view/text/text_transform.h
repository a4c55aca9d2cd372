// The transform glyph strokes of a text are drawn through: the engine's
// current 3x3 matrix (engine/geometry/matrices.h) made the slant followed by
// the rotation by the text angle.  It applies to strokes relative to a
// character's origin, never to the origins themselves.
#pragma once

// Identity, then the shear of the slant (degrees; a horizontal text leans
// its x by y tan(slant), a vertical one its y by x tan(-slant)), then the
// rotation by the angle (degrees, counter-clockwise).
void TextTransformSetup(double angle, double slant, int vertical);
