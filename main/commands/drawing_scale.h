// The drawing scale (millimetres per stored unit): typed as the scale or
// as the range that 4,294,967,295 stored units span, or measured between
// two clicked points whose real distance the user types.
#pragma once

void cmd_drawing_scale();

// The range a scale gives and the scale a range gives.
double scale_to_range(double scale);
double range_to_scale(double range);
