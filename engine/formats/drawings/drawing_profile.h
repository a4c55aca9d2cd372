// The settings of the Gyw and Gyp conversions, from the sections
// "GywRead", "GypRead", "GywWrite" and "GypWrite" of the engine's settings
// profile.  A missing file or key gives the default.
#pragma once

#include <string>

// One of the 20 text fonts of a reader.
struct DrawingFontEntry {
    std::string faceName;   // CP932
    int charSet = 0;
    int pitchAndFamily = 0;
    int bold = 0;
    int italic = 0;
    int vectorFont = 1;     // "bTovFont": the engine's own vector font
    int width0 = 0;         // texts read with width 0
    int proportional = 0;
};

struct DrawingReadSettings {
    int readOrgPaste = 0;     // "bReadGywOrgPaste" / "bReadGypOrgPaste"
    int ankKanji = 0;         // "bAnkKanjiGyw" / "bAnkKanjiGyp"
    int readAsTateMoji = 0;   // "bReadGywAsQuorvelTateMoji" (Gyw only)
    // "PlotScale": stored as its reciprocal when positive; 0 or below as
    // read (below 0: take the drawing's own scale).
    double plotScale = 0.01;
    int paperType = 3;
    int paperDirection = 0;
    DrawingFontEntry fonts[20];
};

struct DrawingWriteSettings {
    double arcClip = 10.0;     // "m_ArcClipGYW" (Gyw) / "ArcClipGYP" (Gyp, 5.0)
    int textWidth = 1;         // "bTextWidthGyw" / "bTextWidthGyp"
    int colors[257] = {};      // "Color%d"
    int lineTypes[33] = {};    // "LType%d"
    int writeAsTateMoji = 0;   // "bWriteGywAsQuorvelTateMoji"
    int writeLayer200 = 0;     // "bWriteGywAsQuorvelLayer200"
    int writeDimObject = 0;    // "bWriteGywAsQuorvelDimObject"
};

// Defaults of the four sections.
DrawingReadSettings DefaultGywReadSettings();
DrawingReadSettings DefaultGypReadSettings();
DrawingWriteSettings DefaultGywWriteSettings();
DrawingWriteSettings DefaultGypWriteSettings();

// The sections read from a profile file (a POSIX path) in the platform's
// INI form); the defaults where the file or a key is missing.
DrawingReadSettings LoadGywReadSettings(const std::string& profile);
DrawingReadSettings LoadGypReadSettings(const std::string& profile);
DrawingWriteSettings LoadGywWriteSettings(const std::string& profile);
DrawingWriteSettings LoadGypWriteSettings(const std::string& profile);
// The same, starting from the given settings: what the file leaves out
// keeps the value it had (a reload keeps what a key does not name).
DrawingReadSettings LoadGywReadSettings(const std::string& profile, const DrawingReadSettings& start);
DrawingReadSettings LoadGypReadSettings(const std::string& profile, const DrawingReadSettings& start);
DrawingWriteSettings LoadGywWriteSettings(const std::string& profile, const DrawingWriteSettings& start);
DrawingWriteSettings LoadGypWriteSettings(const std::string& profile, const DrawingWriteSettings& start);

// The engine-wide settings of the Gyw and Gyp formats (the profile's
// sections above, and the switches of the Gyw companions).
struct DrawingExchangeSettings {
    DrawingReadSettings gywRead = DefaultGywReadSettings();
    DrawingReadSettings gypRead = DefaultGypReadSettings();
    DrawingWriteSettings gywWrite = DefaultGywWriteSettings();
    DrawingWriteSettings gypWrite = DefaultGypWriteSettings();
    int readGywDimObject = 0;    // "bReadGywAsQuorvelDimObject"
    int readGywLayerName = 0;    // "bReadGywAsQuorvelLayerName"
    int writeGywLayerName = 0;   // "bWriteGywAsQuorvelLayerName"
};

DrawingExchangeSettings& drawing_exchange_settings();

// Tests: puts the settings back when the scope ends.
class ScopedDrawingExchangeSettings {
public:
    ScopedDrawingExchangeSettings() : kept_(drawing_exchange_settings()) {}
    ScopedDrawingExchangeSettings(const ScopedDrawingExchangeSettings&) = delete;
    ScopedDrawingExchangeSettings& operator=(const ScopedDrawingExchangeSettings&) = delete;
    ~ScopedDrawingExchangeSettings() { drawing_exchange_settings() = kept_; }

private:
    DrawingExchangeSettings kept_;
};
