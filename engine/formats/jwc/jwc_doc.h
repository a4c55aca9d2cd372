// The converter between one engine document and one jwc drawing of the
// older JW-CAD program (the file image of main/files/format/codec/
// jwc_image.h).  Made for one file and dropped after it: its settings are
// read from the engine profile's "JWCRead" and "JWCWrite" sections at the
// start of every call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/files/format/codec/jwc_image.h"

class CTovwinDoc;
struct Cgyz;

// The "JWCRead" settings.
struct JwcReadSettings {
    int nTextWidth = 1;
    int bZeroWidthZenHanMix = 0;
    int bHalfWidthAllHan = 1;
    int nPointType = 0;
    int bPointCircle = 0;
    double PointCircleR = 100.0;
    int bPlotSizePtoC = 0;
    int nFont = 0;
    int bDimension = 0;
    int Dimline = 1, DimCircle = 1, DimText = 1;
    int layerMap[258] = {};   // jwc layer index + 1 (1..256) -> engine layer; 257 auxiliary lines
    int penMap[17] = {};      // jwc pen -> engine colour
    int lineTypeMap[10] = {}; // jwc line type -> engine line type
    int groupMap[18] = {};    // jwc group + 1 -> engine group; 17 auxiliary lines
    JwcReadSettings();
};

// The "JWCWrite" settings.
struct JwcWriteSettings {
    int nThresholdTextType = 7;
    int nJwcRed = 2;
    int nHankakuText = 0;
    int bHankakuHaba2 = 0;
    int bCirclePoint = 0;
    double CirclePointR = 100.0;
    int bPlotSizeCtoP = 0;
    int nOrigin = 0;
    int bPenDiff = 1;
    int colorMap[257] = {};    // engine colour (0 uses 256) -> jwc pen
    int layerMap[257] = {};    // engine layer -> jwc layer number (index + 1); 0 is always 256
    int lineTypeMap[33] = {};  // engine line type -> jwc line type
    int HojoLayer = 0, HojoGroup = 17000, bHojoLayer = 0, bHojoGroup = 0;
    JwcWriteSettings();
};

// One distinct text style of the export.
struct JwcTextStyle {
    int pen = 0;
    int16_t width = 0, height = 0, spacing = 0;  // 0.1 mm on paper
    int count = 0;
    int type = 1;
    double distance = 0.0;
};

// Paper tables.  The long side of a jwc paper code; the engine's paper of a
// jwc code (width, height, size type); the jwc code of an engine paper size
// type (code, width, height).
int JwcPaperLongSide(int code);
void JwcPaperToEngine(int code, int* width, int* height, int* type);
void EngineToJwcPaper(int type, int* code, int* width, int* height);

// Messages of refusals.
extern const char kJwcNotReadable[];  // "jwc ファイルとして読めません。"
extern const char kJwcTooManyTexts[]; // "文字が多すぎるため、jwc 形式で保存できません。"

class CJwcDoc {
public:
    CJwcDoc();
    virtual ~CJwcDoc();
    CJwcDoc(const CJwcDoc&) = delete;
    CJwcDoc& operator=(const CJwcDoc&) = delete;

    CTovwinDoc* m_pDoc = nullptr;  // attached, not owned

    // Reads the file (a POSIX path) into the attached document: 1, or 0
    // when it cannot be read (m_bRefused: it is no jwc file).
    int ReadJwc(const char* path);
    int ReadJwcBytes(const uint8_t* data, std::size_t size);
    // Writes the attached document as a jwc file through a temporary file
    // renamed into place: 1, or 0 (nothing written, an old file kept).
    int WriteJwc(const char* path);
    // The export of the attached document as the file's bytes: 1, or 0 when
    // it cannot be described (m_strError says why).
    int ExportJwc(std::string& bytes);

    // Reads the settings of the engine profile over the current values.
    void LoadJwcSettings();

    // ---- Steps of the import ----
    void ApplyJwcHeader();
    void ApplyJwcLayerStates();
    void SetJwcImportAttributes(int layer, int pen, int lineType);
    void SetJwcDimAttributes(int layer, int color, int lineType);
    void ImportJwcLines();
    void ImportJwcArcs();
    void ImportJwcTexts();
    void ImportJwcPoints();
    void ApplyJwcLayerNames();

    // ---- Steps of the export ----
    void PrepareJwcExport();
    void ConvertToJwc();
    void BuildJwcHeader();
    void BuildJwcSettingsBlocks();
    void SetJwcExportAttributes(const Cgyz* rec, uint8_t* lineType, uint8_t* pen, uint8_t* layer) const;
    // Whether an element written on the jwc layer index with the pen and
    // line type reads back, by the reading maps of this run, on the engine
    // layer and in the engine colour it has (colour 0: not compared).
    bool JwcReadsBackAs(int layerIndex, int pen, int lineType, int engineLayer, int engineColor) const;
    // Whether the text type a text goes as gives its height back (within a
    // thousandth of it).
    bool JwcTextHeightKept(const Cgyz* rec, int type) const;
    void ExportJwcLines();
    void ExportJwcArcs();
    void ExportJwcTexts();
    void ExportJwcText(const Cgyz* rec);
    void ExportJwcPoints();
    // Text styles.
    void SetDefaultJwcTextTypes();
    void CollectJwcTextStyles();
    void SortJwcTextStyles();
    void AssignJwcTextTypes();
    JwcTextStyle JwcTextStyleKey(const Cgyz* rec) const;
    int FindJwcTextStyle(const Cgyz* rec) const;
    int AddJwcTextStyle(const Cgyz* rec);
    int JwcTextTypeOf(const Cgyz* rec) const;
    std::string ConvertScriptCode(const std::string& name, const std::string& value) const;
    std::string JwcFullWidth(const std::string& text) const;

    // ---- State ----
    JwcImage m_Image;
    JwcReadSettings m_Read;
    JwcWriteSettings m_Write;
    double m_dScaleDenominator = 100.0;  // S
    int m_nPaperCode = 1;
    int m_nPaperUnits = 518;              // P
    double m_dFactor = 1.0;               // paper units to drawing units
    int m_nTextOriginH = 0, m_nTextOriginV = 0;
    int m_nSkippedTexts = 0;              // texts whose characters lie outside the string area
    std::vector<JwcTextStyle> m_TextStyles;
    JwcTextStyle m_TextTypes[11];
    double m_dOriginX = 0.0, m_dOriginY = 0.0;
    int m_nPaperWidth = 841, m_nPaperHeight = 594;
    bool m_bRefused = false;
    std::string m_strError;
    // The export wrote something that reads back otherwise than the
    // drawing has it (a colour beyond the pens, a text size beyond the text
    // types, a layer under another number): the save's notice says so.
    mutable bool m_bMadeNearest = false;
};

// Text helpers of the import (bytes of code page 932).
std::string StripJwcScriptCodes(const std::string& text);
std::string StripTrailingDots(const std::string& text, double* count);
std::string ExpandJwcScriptCodes(const std::string& text, std::size_t p);
