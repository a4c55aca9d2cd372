// Fonts whose characters fill the width a text record asks for, and how
// much of a record's text fits into a width.
#pragma once

#include "engine/text/text_fonts.h"

// A font that draws the record's display string exactly as long as the
// record asks (its width per character); null as CreateTextStyleFont.  An
// empty string keeps the font's natural width.
platform::Font* CreateTextRecordFontFitted(platform::DeviceContext* dc, const Cgyz* rec, double scale,
                                           const char* shown, platform::LogFont* lf, double* height, double* width,
                                           double* spacing, double* lineSpacing, double zoom, int quality);
// The bytes of the record's characters (whole characters) that fit the
// width limit; -1 when a font is needed and none can be made, or for a
// height of 0.
int CountTextRecordFit(platform::DeviceContext* dc, const Cgyz* rec, double scale, double limit);
