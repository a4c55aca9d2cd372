// The engine's application object: its process-wide settings.  One object,
// `theApp`, made when the library is loaded; every engine routine reads its
// tolerances, drawing switches and text styles from it.  The settings profile
// fills it later; until then (and for keys the profile lacks) the values
// below hold.
#pragma once

#include "engine/api/builders/dimension_builder_state.h"
#include "engine/records/style_tables.h"
#include "platform/files/ini_file.h"

#include <memory>
#include <string>
#include <vector>

class SansyaWorkspace;
class CTovDocTemplate;
class CTovwinDoc;
class CEasyRoof;
class EngineFileCache;
struct CacheFileEntry;

class CGyzCadApp {
public:
    CGyzCadApp();

    // Every setting back to the value it has when the library is loaded.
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
    // Reads [Security] FileKeyWrappingKey from a profile file (POSIX path):
    // 1 when it holds a valid key (64 hexadecimal digits), else 0 and the
    // key is left as it was.
    int LoadSecuritySettings(const char* profilePath);

    // ---- The engine's folder and auxiliary documents ----
    // The folder of the engine library (POSIX), where the default template
    // "tovwin.gyz" is looked for: set at load from the library's own path.
    std::string m_strEngineFolder;
    int m_bAuxOpen;                 // raised while an auxiliary document is opened
    int m_bTemplatePaperRotated;    // the default template may carry header byte 744
    // Opens a further document through the engine's template with the owner
    // value stored in it (null path: a new drawing); null on failure.
    CTovwinDoc* OpenAuxDocument(const char* path, int makeVisible, int addToRecent, int owner);
    // Opens a private copy of the file (and of its ".mml" beside it), made
    // exclusively in the private temporary folder and removed again; the
    // document takes the given path as its name.  null on failure.
    CTovwinDoc* OpenAuxDocumentCopy(const char* path, int makeVisible, int deleteCopy, int addToRecent,
                                    int owner);
    // The open document whose path name equals the path ignoring case, or
    // names the same file.
    CTovwinDoc* FindOpenDocument(const char* path);
    int IsDocumentOpen(const char* path) { return FindOpenDocument(path) != nullptr; }

    // ---- Symbol and overlay drawings (engine/document/references/file_caches.h) ----
    // A drawing opened for a cache (owner 1 symbols, 2 overlays): from a
    // private copy when it is open as a user's document (or cannot be
    // opened directly), then detached from its file.  null on failure.
    CTovwinDoc* OpenCacheDocument(const char* path, int owner);
    EngineFileCache& SymbolCache();
    EngineFileCache& OverlayCache();
    CacheFileEntry* CacheSymbolFile(const char* path);
    CacheFileEntry* CacheOverlayFile(const char* path);
    // The entries no open document refers to, removed: their number.
    int PurgeUnusedSymbols();
    int PurgeUnusedOverlays();
    std::shared_ptr<EngineFileCache> m_pSymbolCache, m_pOverlayCache;

    // ---- The library's C interface ----
    // The last error number of the lifecycle exports (0: none).
    int m_nLastErrorNo = 0;
    // What the last open of the lifecycle exports left out though it
    // succeeded (the document's open notice; 0 after a failed open).
    int m_nOpenNotice = 0;
    // The settings file the next profile load reads (a stored path); empty:
    // "GYZCAD.INI" beside the library, else in the user's settings folder.
    std::string m_strInitPath;
    // The POSIX path of the settings file the profile load reads, or "".
    std::string ProfilePath() const;
    // Reads every setting of the settings file over the current values
    // (what the file leaves out keeps its value); 1, also without a file.
    int LoadProfile();
    // One value of the settings file chosen now; the fallback when the file
    // or the key is missing.  Texts are cut at 4095 bytes; numbers are read
    // without the user's locale.
    int GetProfileIntEx(const char* section, const char* key, int fallback) const;
    std::string GetProfileStringEx(const char* section, const char* key, const std::string& fallback) const;
    double GetProfileDoubleEx(const char* section, const char* key, double fallback) const;
    // "TemporaryFolder" of the settings file: kept as written when it names
    // an existing folder this process may write in, else ignored.
    void SetTemporaryFolderParent(const std::string& text);
    // The engine's private temporary folder (with a trailing "/"): made once
    // (mode 0700) inside the chosen parent, or the process's own private
    // folder when no parent is chosen.  Every temporary file goes there.
    const std::string& TempFolder();
    // Removes the private folder made inside a chosen parent.
    void ReleaseTempFolder();
    // What the library does once, before its first export runs: 1.
    int InitInstance();
    // What the library does when it is unloaded (after InitInstance ran):
    // releases what InitInstance and the exports made (pens, brushes, the
    // private temporary folder).
    void ExitInstance();
    int m_bInstanceStarted = 0;
    // The dimension builder of GyzInitDim .. GyzSetDim.
    DimBuilder m_DimBuilder;
    // The roof object of GyzInitEasyRoof .. GyzExitEasyRoof (one per engine).
    std::shared_ptr<CEasyRoof> m_pEasyRoof;

    // ---- Text ----
    TEXT_STYLE m_DefTextStyle;  // height 1000, stroke font "TOV-CAD"
    TEXT_STYLE m_CurTextStyle;  // all zero
    int m_bPositiveFontHeight;  // fonts of texts are made with positive (cell) heights

    // ---- Triangle-method area table ----
    // The workspace of the area table, made on first use.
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
    // The 232 colours of the display palette (engine/view/drawing/engine_pens.h);
    // empty while there is none.
    std::vector<uint32_t> m_Palette;

    // ---- Temporary files ----
    // The parent of the engine's private temporary folder (a stored path,
    // as the profile's "TemporaryFolder" writes it; empty: the system's).
    std::string m_szTempFolder;

    // The engine's one document template, made with the application.
    CTovDocTemplate& DocTemplate() { return *m_pDocTemplate; }
    std::shared_ptr<CTovDocTemplate> m_pDocTemplate;

    SansyaWorkspace& SansyaWork();
    std::shared_ptr<SansyaWorkspace> m_pSansyaWork;
};

extern CGyzCadApp theApp;

// The settings file read once for many keys, as the profile load reads it.
constexpr std::size_t kEngineProfileStringLimit = 4095;
class EngineProfileReader {
public:
    explicit EngineProfileReader(const std::string& posixPath);
    bool Loaded() const { return m_bLoaded; }
    int Int(const char* section, const char* key, int fallback) const;
    std::string String(const char* section, const char* key, const std::string& fallback) const;
    double Double(const char* section, const char* key, double fallback) const;

private:
    platform::IniFile m_File;
    bool m_bLoaded = false;
};

// Name of the built-in stroke font.
constexpr const char* kVectorFontName = "TOV-CAD";

// Tests: puts every setting back when the scope ends.
class ScopedEngineSettings {
public:
    ScopedEngineSettings() : saved_(theApp) {}
    ScopedEngineSettings(const ScopedEngineSettings&) = delete;
    ScopedEngineSettings& operator=(const ScopedEngineSettings&) = delete;
    ~ScopedEngineSettings() { theApp = saved_; }

private:
    CGyzCadApp saved_;
};
