// The engine's process-wide settings as plain values: tolerances, record
// store switches, text styles, colours, snapping and drawing options, print
// raster options, the profile values the record code reads, folders (as
// strings) and the display palette.  One object, `engineSettings`, made
// with its defaults when the library is loaded; the application object
// (engine/api/app/) fills it from the settings profile and the value
// exports, and every engine routine reads it from here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/support/text_style.h"

// Name of the built-in stroke font.
constexpr const char* kVectorFontName = "TOV-CAD";

struct EngineSettings {
    // Every setting at the value it has when the library is loaded; the
    // engine folder is the folder of the engine library.
    EngineSettings();

    // Every setting back to its load-time value (the engine folder stays).
    void ResetToDefaults();
    // Copies the default text style; 0 for a null target, else 1.
    int GetDefTextStyle(TEXT_STYLE* target) const;

    // ---- Tolerances ----
    double m_dTolerance;       // lengths below it count as zero
    double m_dAngleTolerance;  // rotations not above it count as none
    double m_dTolerance2;      // its square

    // ---- Record store ----
    int m_nDivision;           // segments per full circle of curve approximations
    double m_dDefTextSize;     // height given to a text style whose own is not positive
    int m_nTextGenten;         // reference point code of new text records
    double m_dTextAngle;       // angle of new text records (degrees)
    int m_bSolidArrow;         // arrows are made with line type 1
    int m_bUseViewScale;       // texts, extents and arrows take the view's scale
    int m_bTextScaleTransform; // texts are transformed by scaling
    int m_bScaleAllTexts;      // scaling changes every text
    int m_bUseLayer0;          // layer 0 may be used
    int m_bLayerSearchWrap;    // the search for an unused layer wraps around
    int m_nDisplaySetting;     // display setting of screen drawing
    int m_nHeaderValue[4];     // written into every new archive header
    int m_bEmbedFiles;         // new documents embed the files their records refer to
    int m_bEmbedExtData;       // new documents keep their extension data inside the archive
    int m_nDocumentValue;      // given to every new document (archive header byte 1944)
    int m_bSavingCopy;         // raised while a copy is saved
    int m_bOverlayEdit;        // moves, rotations and scales change overlay records
    int m_nMinReserveCells;    // least cells reserved before a file is read

    // ---- Profile settings read by the records code ----
    int m_nSaveVersion;             // [GyzWrite] nSaveVersion
    // The platform the engine runs on: 2 (no 16-bit limits here); 1 is the
    // Windows 95/98/Me family, whose archive reader refuses more than
    // (application word & 0xfff) x 16384 cells.
    int m_nPlatformKind;
    int m_nApplicationWord;         // 255
    int m_nSecureOpenMode;          // 2 refuses read-only opening of protected drawings
    int m_bSecureProbe;             // a protected open reads only the secure header
    int m_bOverlayOpen;             // an overlay drawing is opened: protected files are refused
    int m_bOCFTextScaleFitScale;    // [SXF] texts scaled with their frames
    int m_bOCFTextScaleFitBlock;
    int m_bOCFTextScaleFitSymbol;
    int m_bOCFArrowContinuous;

    // ---- Protected drawings ----
    // The 32-byte key that wraps the file key of a drawing protected by an
    // edit password only ([Security] FileKeyWrappingKey of the engine
    // profile: 64 hexadecimal digits).  Every engine that shares such files
    // must hold the same key; without one they neither open nor save.
    // Never logged, shown or written by the engine.
    uint8_t m_FileKeyWrappingKey[32];
    int m_bFileKeyWrappingKeySet;
    // Sets the key from 32 bytes; 1, or 0 (and no key) for another length.
    int SetFileKeyWrappingKey(const uint8_t* key, int length);
    // Forgets the key, wiping it.
    void ClearFileKeyWrappingKey();

    // ---- The engine's folder ----
    // The folder of the engine library (POSIX), where the default template
    // "tovwin.gyz" is looked for: set at load from the library's own path.
    std::string m_strEngineFolder;
    int m_bAuxOpen;                 // raised while an auxiliary document is opened
    int m_bTemplatePaperRotated;    // the default template may carry header byte 744

    // ---- Text ----
    TEXT_STYLE m_DefTextStyle;  // height 1000, stroke font "TOV-CAD"
    TEXT_STYLE m_CurTextStyle;  // all zero
    int m_bPositiveFontHeight;  // fonts of texts are made with positive (cell) heights

    // ---- Picking ----
    int m_nAperture;           // pick radius in pixels (value id 101)

    // ---- Colours, snapping and drawing options (environment ids) ----
    // Each colour is 0x00BBGGRR; -1 (all bits) in the two optional colours
    // means the record's own colour.
    uint32_t m_clrBackground;       // 105 screen background
    uint32_t m_clrSelect;           // 106 selection highlight
    uint32_t m_clrGrip;             // grips of highlighted records
    uint32_t m_clrExtra;            // 107 a further display colour
    uint32_t m_clrOption1;          // 108 colour source 7
    uint32_t m_clrOption2;          // 109 colour source 8
    uint32_t m_clrOption3;          // colour source 9
    int m_nSnapMode;                // 100 (16-bit)
    int m_nBlockPickMode;           // 118 0 packages, 1 boxes, other both
    int m_bSegmentEndDistance;      // 141 points beyond an end measure to it
    int m_bSnapQuadrants;           // 210 four quadrant points of a circle
    // Snap settings no export changes: which finders the composite mode
    // combines (bits 0x01 end point .. 0x100 free point) and whether some
    // of them must land inside the pick tolerance; end points of curve
    // polylines; symbols offering their base point only; texts searched by
    // the nearest-point, midpoint and centre modes.  The angle step of the
    // nearest point on circles is m_bAngleStep and m_dAngleStep.
    int m_nSnapCompositeFlags;
    int m_bSnapCompositeLimit;
    int m_bSnapCurvePolylines;
    int m_bSnapSymbolBase;
    int m_bSnapTexts[3];            // modes 3, 5, 6
    double m_dTextBoxPixels;        // 110 characters below it drawn simplified
    int m_bTextWidthScreen;         // 113
    int m_bFillScreen;              // 114
    int m_nGripSize;                // 115 half-size of grip squares (pixels)
    int m_bVertexMarks;             // 116
    int m_nMarkerSize;              // 117
    int m_bArcPolygonScreen;        // 119
    int m_bFillPrint;               // 121
    int m_bTextWidthPrint;          // 122
    int m_bArcPolygonPrint;         // 123
    int m_nPointMarkMode;           // 127
    double m_dPointMarkSize;        // 128 (set from an integer)
    int m_nLineTypeMode;            // 129 0 GDI styles, 1 the line types' dashes
    int m_bPrintColorsOnScreen;     // 130
    int m_nTrueWidthMode;           // 131
    int m_bGeometricPen;            // 133
    int m_nPenEndCap;               // 134
    int m_nPenJoin;                 // 135
    int m_bSimpleFont;              // 136
    int m_nOptions137;              // 137
    int m_nImageKitMode;            // 138
    int m_bPatternShrink;           // 139
    int m_bPatternFinish;           // 140
    int m_nStoredValues[6];         // 111, 120, 124, 125, 126, 132: kept, not read
    int m_bDrawImage3D;             // 150 "bDrawImage3D"
    int m_bBackgroundSubstitute;    // 206 a pen in the background colour turns grey
    int m_bFillBackgroundSubstitute;// 207
    int m_bCirclePolygonScreen;     // 208
    int m_bCirclePolygonPrint;      // 209
    int m_nDrawOrder;               // 211 "nDrawOrder"
    int m_nNewDocValue148;          // 212
    int m_nNewDocValue149;          // 213
    int m_bGripsOnHighlight;        // 214
    int m_bScreenWidth;             // the print pass clears it for its run
    int m_bZeroWidthFilter;
    // ---- The drawing passes (engine/view/drawing/) ----
    int m_bMergePen;                // screen passes draw with the merge raster operation
    int m_bSelectHighlight;         // selected records are drawn by the highlight step
    int m_nEscapeInterval;          // cells drawn between two polls of Escape
    int m_bSymbolBox;               // symbols are drawn as their boxes on screen
    int m_bDrawOverlayRecords;      // the record passes draw overlays themselves
    int m_bVectorFontScreen;        // every text in the vector font on screen
    int m_bVectorFontPrint;         // ... and when printing
    int m_bCurveControlPolygon;     // curve definitions show their control segments
    int m_bVertexMarksPattern;      // vertex marks also on the pattern and paper-width paths
    // Constrained input points follow the nearest multiple of the step
    // (degrees) while on; off: orthogonally.
    int m_nDefaultMarkType;         // the point symbol drawn for symbol 0
    int m_bAngleStep;
    double m_dAngleStep;

    // ---- Further profile settings ----
    int m_bMakeAllRefPackageExtRef; // [General]
    int m_nPrintRasMaxResolution;
    int m_nPrintRasMaxDIBSize;
    // Raster printing: the band bitmap's bits a pixel; the memory limit
    // option and its share (percent) of the memory available; the band
    // divisor the page set-up reduces the page by; tiled bands and their
    // size in pixels; band device contexts made like the screen's.
    int m_nPrintRasBitCount = 24;
    int m_bPrintRasMemoryLimit = 0;
    int m_nPrintRasMemoryPercent = 50;
    int m_nPrintBandDivisor = 1;
    int m_bPrintRasTiled = 0;
    int m_nPrintRasTileWidth = 2048;
    int m_nPrintRasTileHeight = 2048;
    int m_bPrintBandLikeScreen = 0;
    int m_bOldVerElementConvert;
    int m_bUpdateDimNo;
    int m_nExplodeSymbolBlock;      // [Symbol]
    int m_nExplodeOverlayBlock;     // [Overlay]
    int m_nExplodeOverlayLayer;
    // The folder where symbols not found by their own paths are looked for
    // (a stored path); empty: none (nothing is looked for elsewhere).
    std::string m_strSymbolFolder;
    // [MDL] SymbolPath: where the SYM files of MDL libraries not found by
    // their stored paths or beside the library are looked for.
    std::string m_strMdlSymbolPath;

    // ---- Display palette ----
    // The 232 colours of the display palette (made by the application's pens);
    // empty while there is none.
    std::vector<uint32_t> m_Palette;

    // ---- Temporary files ----
    // The parent of the engine's private temporary folder (a stored path,
    // as the profile's "TemporaryFolder" writes it; empty: the system's).
    std::string m_szTempFolder;

};

// The engine's settings.
extern EngineSettings engineSettings;
