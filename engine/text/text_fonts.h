// System fonts of drawing texts: the list of faces the engine offers (the
// Windows faces drawings name, found among the installed families, their
// vertical "@" forms, then the installed families), fonts made from text
// records, and texts measured character by character exactly as the
// platform's text drawing draws them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/records/record_cell.h"
#include "platform/gfx/device_context.h"

// One entry of the system font list (232 bytes): the enumerated logical
// font with its full and style names, its text metrics and its font type
// bits (1 raster, 2 device, 4 TrueType).
struct SystemFontEntry {
    platform::LogFont logFont;
    char fullName[64];
    char styleName[32];
    uint8_t textMetric[72];
    uint32_t fontType;
};
static_assert(sizeof(SystemFontEntry) == 232, "a system font entry is 232 bytes");
static_assert(offsetof(SystemFontEntry, textMetric) == 156, "the text metrics follow the 156-byte logical font");
static_assert(offsetof(SystemFontEntry, fontType) == 228, "the font type ends the entry");

// Gathers the list afresh: 0, or 1 when memory is short.
int BuildSystemFontList();
void FreeSystemFontList();
int SystemFontCount();
const SystemFontEntry* SystemFontAt(int index);
// Copies the logical font of the first entry whose face is the name
// (CP932, exact bytes): 1.  0 when there is none (the font zeroed), for the
// vector font "TOV-CAD" (zeroed too), and for an empty name (untouched).
int FindSystemFont(const char* name, platform::LogFont* out);

// The engine's one device context for measuring when a caller has none: an
// image device at 96 dpi.
platform::DeviceContext& EngineTextDC();

// A font for a text record: the caller selects it, puts the previous font
// back and deletes it.  The logical font and the text's height, width,
// spacing and line spacing (in the record's units, absolute sizes divided
// by the scale) are given back.  null for a null record, a height that
// makes no font, or an empty face name.  The simple form takes the height
// as the cell height and half the width as the character width.
platform::Font* CreateTextStyleFont(platform::DeviceContext* dc, const Cgyz* rec, double scale, platform::LogFont* lf,
                                    double* height, double* width, double* spacing, double* lineSpacing, double zoom,
                                    int quality);
platform::Font* CreateTextStyleFontSimple(platform::DeviceContext* dc, const Cgyz* rec, double scale,
                                          platform::LogFont* lf, double* height, double* width, double* spacing,
                                          double* lineSpacing, double zoom, int quality);

// Font kinds of the measuring routines: 0 the vector font, 1 a system font,
// 255 UTF-16 code units.
constexpr int kTextFontVector = 0;
constexpr int kTextFontSystem = 1;
constexpr int kTextFontWide = 255;

// One character: the current byte in the high byte of the pair, the next
// (0 at the end) in the low byte.  Its advance and the spacing after it;
// the bytes it used (1 or 2), 0 at an end.  Advances of the selected font
// are divided by the factor.
int MeasureTextChar(platform::DeviceContext* dc, unsigned pair, int kind, double height, double width,
                    double spacing, int textFlag, double factor, double* advance, double* spacingOut);
// The width of the characters (advances and the spacings between them) and
// the spacing after the last; 0.  In a 16-bit string (kind 255) the two
// halves of a pair are one character.
int MeasureTextChars(platform::DeviceContext* dc, const char* bytes, int length, int kind, double height, double width,
                     double spacing, int textFlag, double factor, double* total, double* lastSpacing);
// The bytes of whole characters from the start whose advances fit the limit.
int CountFittingChars(platform::DeviceContext* dc, const char* bytes, int length, int kind, double height,
                      double width, double spacing, int textFlag, double factor, double limit);
// The width of the text a record shows along its writing direction and the
// spacing that would follow its last character; 0, or -1 when it cannot be
// measured (no characters, a height of 0, no device for a system font, no
// font).
int MeasureTextRecord(platform::DeviceContext* dc, const Cgyz* rec, double scale, double* width, double* trailing);
