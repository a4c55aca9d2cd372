// The engine's application object: its process-wide settings.  One object,
// `theApp`, made when the library is loaded; every engine routine reads its
// tolerances, drawing switches and text styles from it.  The settings profile
// fills it later; until then (and for keys the profile lacks) the values
// below hold.
#pragma once

#include "engine/document/style_tables.h"

#include <memory>
#include <string>

class SansyaWorkspace;
class CTovDocTemplate;
class CTovwinDoc;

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
    // The open document whose path name equals the path ignoring case.
    CTovwinDoc* FindOpenDocument(const char* path);
    int IsDocumentOpen(const char* path) { return FindOpenDocument(path) != nullptr; }

    // ---- The library's C interface ----
    // The last error number of the lifecycle exports (0: none).
    int m_nLastErrorNo = 0;
    // The settings file the next profile load reads (a stored path); empty:
    // "GYZCAD.INI" beside the library, else in the user's settings folder.
    std::string m_strInitPath;
    // The POSIX path of the settings file the profile load reads, or "".
    std::string ProfilePath() const;
    // Reads every setting of the settings file over the current values
    // (what the file leaves out keeps its value); 1, also without a file.
    int LoadProfile();
    // What the library does once, before its first export runs: 1.
    int InitInstance();
    int m_bInstanceStarted = 0;

    // ---- Text ----
    TEXT_STYLE m_DefTextStyle;  // height 1000, stroke font "TOV-CAD"
    TEXT_STYLE m_CurTextStyle;  // all zero
    int m_bPositiveFontHeight;  // fonts of texts are made with positive (cell) heights
    int m_bSimpleFont;          // texts are measured with the simple font (height as cell, half width)

    // ---- Triangle-method area table ----
    // The workspace of the area table, made on first use.
    int m_nAperture;           // pick radius in pixels (value id 101)

    // The engine's one document template, made with the application.
    CTovDocTemplate& DocTemplate() { return *m_pDocTemplate; }
    std::shared_ptr<CTovDocTemplate> m_pDocTemplate;

    SansyaWorkspace& SansyaWork();
    std::shared_ptr<SansyaWorkspace> m_pSansyaWork;
};

extern CGyzCadApp theApp;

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
