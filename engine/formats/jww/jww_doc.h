// The object that carries one read or one write of a jww drawing for an
// engine document: the "JWWRead" and "JWWWrite" settings of the engine
// profile with their defaults, the header and the two record lists of the
// file, and what the conversion keeps between its steps (layer names, image
// lists, the version to write).  Made for one file and dropped after it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/formats/jww/jww_archive.h"
#include "engine/formats/jww/jww_embedded_images.h"
#include "engine/formats/jww/jww_head.h"
#include "engine/formats/jww/jww_records.h"

class CTovwinDoc;
struct CachedBitmap;
struct Cgyz;

// The "JWWRead" settings.  Map entries are by key number: readPenColors[0]
// is "Color1", readLayers[0] "Layer0".
struct JwwReadSettings {
    std::int32_t nTextWidth = 1;
    std::int32_t bZeroWidthZenHanMix = 0;
    std::int32_t bHalfWidthAllHan = 1;
    std::int32_t bReadKariten = 0;
    std::int32_t bPointCircle = 0;
    double PointCircleR = 100.0;
    std::int32_t bFillPoint = 0;
    std::int32_t bPlotSizePtoC = 0;
    std::int32_t bTextHaba0 = 1;
    std::int32_t bCngPallete = 0;     // read, not consulted
    std::int32_t bCngPalleteExt = 0;  // read, not consulted
    std::int32_t nRRegBlock = 1;      // read, not consulted
    std::int32_t readPenColors[9];      // "Color1".."Color9": jww pen -> engine colour
    std::int32_t readExtColors[256];    // "ExtColor1".."ExtColor256"
    std::int32_t readLayers[258];       // "Layer0".."Layer257"; jww layer l of group g is key 16 g + l + 1
    std::int32_t readLineTypes[9];      // "LType1".."LType9"
    std::int32_t readExtLineTypes[32];  // "ExtLType1".."ExtLType32"
    std::int32_t readGroups[17];        // "Group1".."Group17": group g is key g + 1
    JwwReadSettings();
};

// The "JWWWrite" settings.  writeColors[0] is "Color1", writeLayers[0]
// "Layer0", writeLineTypes[0] "LType1", writePenRgb[0] "WRGB1".
struct JwwWriteSettings {
    std::int32_t bCngPalleteJww = 0;
    std::int32_t nThresholdTextType = 7;
    std::int32_t nHankakuText = 1;
    std::int32_t bHankakuHaba2 = 0;
    std::int32_t bPenDiff = 0;
    std::int32_t b10matome = 0;
    std::int16_t nJwwVersion = 3;
    std::int32_t nWriteTen = 0;
    std::int32_t bCirclePoint = 0;
    double CirclePointR = 100.0;
    std::int32_t bPlotSizeCtoP = 0;
    std::int32_t nFillColor = 0;
    std::int32_t bCopyImage = 1;
    std::int32_t bConvertBMP = 1;
    std::int32_t bClipImage = 1;
    std::int32_t bCopyBMPMakeFolder = 1;
    std::int32_t bDeleteUnusedImage = 1;
    std::int32_t nCopyBMPMode = 1;
    std::int32_t nImagePathRelative = 1;
    std::int32_t bTextHaba0 = 1;
    std::int32_t bOverlay = 1;
    std::int32_t HojoLayer = 0;
    std::int32_t HojoGroup = 17000;
    std::int32_t bHojoLayer = 0;
    std::int32_t bHojoGroup = 0;
    std::int32_t nWRegBlock = 1;       // read, not consulted
    std::int32_t bChangeTextSize = 0;  // read, not consulted
    std::int32_t writePenRgb[9];       // "WRGB1".."WRGB9": header pens 1..8; 9 is not written
    std::int32_t writeColors[256];     // "Color1".."Color256": engine colour -> jww pen
    std::int32_t writeLayers[258];     // "Layer0".."Layer257": engine layer -> jww layer key
    std::int32_t writeLineTypes[32];   // "LType1".."LType32": engine line type -> jww line type
    JwwWriteSettings();
    // An engine colour whose map entry is the default and names a jww
    // colour the reading brings back as another engine colour takes the
    // jww colour that comes back as it (a pen, or from version 4.20 on an
    // SXF colour), so that a drawing saved and opened again keeps its
    // colours; entries the settings changed stay as they are.
    void KeepColorsThroughReading(const JwwReadSettings& read, bool sxfColors);
};

// The file version a "nJwwVersion" writes: 0 230, 1 300, 2 351, 3 420,
// anything else 600.
std::uint32_t JwwVersionOfSetting(int nJwwVersion);

// How reading or writing a jww file ended.
enum class JwwFileResult {
    Ok,
    NotOpened,   // the file could not be opened (or created) at all
    Damaged,     // the archive failed (m_Failure says why); what was read completely is kept
    NotWritten,  // writing or putting the file in place failed (m_nSystemError)
};

class CJwwDoc {
public:
    CJwwDoc();
    virtual ~CJwwDoc();
    CJwwDoc(const CJwwDoc&) = delete;
    CJwwDoc& operator=(const CJwwDoc&) = delete;

    // Reads every key of "JWWRead" and "JWWWrite" of the engine profile
    // over the current values (a key the profile lacks keeps its value).
    // Returns 0.
    int LoadJwwSettings();

    // Reads a jww file (POSIX path) into m_pHead and the two lists.
    JwwFileResult ReadJwwFile(const std::string& posixPath);
    JwwFileResult ReadJwwBytes(const std::uint8_t* data, std::size_t size);
    // Writes m_pHead (when there is none, the defaults at m_nWriteVersion)
    // and the two lists
    // through a temporary file renamed into place; a failed write leaves the
    // old file as it was.
    JwwFileResult WriteJwwFile(const std::string& posixPath);
    // The same into memory.
    JwwFileResult JwwBytes(std::string& bytes);
    // Deletes the records of both lists and the header.
    void ClearJwwData();

    // ---- Reading into the engine document (m_pDoc) ----
    // Reads the settings and the jww file at the POSIX path into the
    // document: 1 when read (also when a list was damaged: what was read
    // completely is converted, m_bDamaged is set and the document's open
    // notice gets kOpenNoticeDamaged), 0 with the document's last error set and
    // the document unchanged when the file cannot be opened (0x10008), ends
    // inside its header (0x10001), or is not a jww file or older than
    // version 230 (0x10014).
    int ReadJww(const char* posixPath);
    // The same over a memory image, with the settings as they stand; image
    // references are resolved against the folder of m_strPath.
    int ReadJwwImage(const std::uint8_t* data, std::size_t size);
    // One element of the drawing list into engine records.
    void ConvertJwwElement(const CData& element);
    // The block definitions into the document's block table; 0 when the
    // table could not be grown.
    int ImportJwwBlocks();
    // The document's current attribute for a record of the element:
    // layer, colour, group and line type by the maps, the width index by
    // the width rule (lines, curves, solids, blocks) or by the colour
    // (points, texts).
    void SetJwwAttribute(const CData& element, bool byPenWidth);
    int JwwEngineColor(int penColor) const;
    int JwwEngineLineType(int penStyle) const;
    int JwwWidthIndex(const CData& element);

    // ---- Writing the engine document (m_pDoc) ----
    // Reads the settings and writes the document's model records as a jww
    // file of the version "nJwwVersion" chooses, through a temporary file
    // that replaces the target only when the whole file was written: 1, or
    // 0 with the document's last error 0x20008 (the file cannot be made)
    // or 0x20001 (writing failed; the target stays as it was).
    int WriteJww(const char* posixPath);
    // The same into memory, with the settings as they stand.
    int ExportJwwBytes(std::string& bytes);

    // ---- Settings ----
    JwwReadSettings m_Read;
    JwwWriteSettings m_Write;

    // ---- What the conversion keeps ----
    std::string m_strText;
    std::string m_LayerNames[258];        // one per write layer entry
    std::vector<std::string> m_ImageFiles;
    std::vector<std::string> m_CopiedImages;
    JwwRecordList m_DataList;             // the drawing list
    JwwBlockList m_BlockList;             // the block definitions
    JwwImageList m_Images;                // the pictures inside the file (version 700 on)
    std::vector<std::string> m_ImageCopies;  // per picture: its copy's stored path, once written
    std::string m_strPath;                // the file being read or written
    std::string m_strImageFolder;
    std::unique_ptr<CJwwHead> m_pHead;    // the header of the current operation
    CTovwinDoc* m_pDoc = nullptr;         // the engine document, not owned
    std::uint32_t m_nWriteVersion = 420;  // set by the write from nJwwVersion
    double m_dScale = 1.0;                // layer group 0's scale (model = paper mm * it)
    double m_dPaperW = 841.0, m_dPaperH = 594.0;  // the sheet in paper mm
    int m_bRawPenWidth = 0;               // 1: pen widths are 1/100 mm as stored
    bool m_bInBlock = false;              // converting the elements of a block definition
    bool m_bDamaged = false;              // the last read stopped inside a list
    // The last write put elements of two engine layers on one jww layer
    // (engine layers 0 and 256 by the default maps), which come back as one
    // layer, or gave an element a colour the reading brings back as another
    // (colours beyond the pens of a file before version 4.20), or a text
    // width jww cannot hold: the save's notice says so.
    mutable bool m_bMadeNearest = false;
    // The last write left out the colour or line type of a layer its
    // elements are on (a jww layer has neither): the save's notice says so.
    mutable bool m_bLayerSettingsLeftOut = false;
    mutable std::array<int, 257> m_JwwLayerOf{};  // the engine layer + 1 each jww layer took first
    int m_nDimensionCount = 0;
    std::vector<std::uint8_t> m_Buffer;   // the conversion's work buffer

    // ---- How the last read or write ended ----
    JwwFailure m_Failure = JwwFailure::Generic;  // with JwwFileResult::Damaged
    int m_nSystemError = 0;

    // The text kinds of the export: entries 1..10 (paper sizes, colour
    // value), and the sizes met with the kind each got.
    struct JwwKind {
        double width = 0, height = 0, spacing = 0;
        int color = 0;
    };
    struct JwwTextSize {
        double width = 0, height = 0, spacing = 0;
        int color = 0, count = 0, kind = 0;
        double distance = 0;
    };
    JwwKind m_TextKinds[11];
    std::vector<JwwTextSize> m_TextSizes;
    double m_dDocScale = 1.0;               // the document's scale factor s

private:
    JwwFileResult ReadFrom(JwwArchive& ar);
    int PrepareJwwExport();
    void MakeJwwHeader();
    void ConvertRecordsToJww();
    void WalkJwwCells(const Cgyz* cells, int count, bool arrowShapes);
    // The elements WalkJwwCells makes of records.
    std::shared_ptr<CDataEnko> JwwOutEnko(const Cgyz* rec, double radius) const;
    void JwwOutPoint(const Cgyz* rec);
    void JwwOutLine(const Cgyz* rec, int type);
    void JwwOutCircle(const Cgyz* rec, bool arrowShapes);
    void JwwOutEllipse(const Cgyz* rec, int type);
    void JwwOutCircleSolid(const Cgyz* rec, double radius, double flatness, double tilt);
    bool JwwOutPolySolid(const Cgyz* rec, int n, int avail);
    void JwwOutFillTriangles(const Cgyz* rec, int n, int avail);
    // An extended polygon's outline and holes as one 3D face with holes
    // (the head, then each ring as a closed 3D polyline, holes turned the
    // other way); false when it has no outline or memory runs out.
    bool ExtPolyToHolePolygon(const Cgyz* poly, int avail, std::vector<Cgyz>& out) const;
    void JwwOutHoleTriangles(const Cgyz* rec, int avail);
    void JwwOutTriangleSolids(const Cgyz* rec, const Cgyz* tris, int cells);
    void ConvertJwwTextRecord(const Cgyz* rec);
    void ConvertDimensionsToJww();
    void BuildTextKindTable();
    int GetTextKind(const Cgyz* rec) const;
    bool JwwTextPaperSize(const Cgyz* rec, double* w, double* h, double* sp) const;
    // Whether a text (as written) goes out twice as wide as the record: its
    // characters are all of one byte and take the record's whole width
    // (ownWidth: the record has a width of its own), or the settings ask.
    bool JwwTextDoubled(const Cgyz* rec, const std::string& text, bool ownWidth) const;
    void SetJwwCommonFields(const Cgyz* rec, CData& e, bool auxiliaryRule) const;
    // Notes (m_bMadeNearest) when the element's layer or colour reads back
    // otherwise than the record has it.
    void NoteJwwReadBack(const Cgyz* rec, const CData& e) const;
    int MapJwwPenColor(int value) const;
    int MapJwwPenStyle(int value) const;
    int JwwColorValue(const Cgyz* rec) const;
    int JwwPenWidthOf(const Cgyz* rec, int penColor) const;
    void JwwApplyFill(const Cgyz* rec, CDataSolid& so) const;
    std::string JwwTextForFile(const std::string& display) const;
    int PrepareJwwImageFolder(const std::string& outputPosix);
    void ConvertJwwImageRecord(const Cgyz* rec);
    // One picture into the image folder: the file itself, converted to a
    // bitmap file, or (cropped set) the given bitmap written by the copy's
    // extension; 1 when nothing needed copying or the copy was made.
    int CopyJwwImageFile(const std::string& source, std::string& copy, const CachedBitmap* cropped = nullptr);
    void CleanJwwImageFolder();
    std::string m_strOutputPath;  // the stored path of the file being written
    int m_nImageFolder = 0;       // what preparing the image folder gave
    // A jww file counts its points from the sheet's centre, which is the
    // drawing's origin both ways: a point keeps its coordinates.
    double JwwOutX(double x) const { return x * m_dDocScale; }
    double JwwOutY(double y) const { return y * m_dDocScale; }
    int ReadJwwArchive(JwwArchive& ar);
    void ApplyJwwHeader();
    void ConvertJwwText(const CDataMoji& text);
    void ConvertJwwDimension(const CDataSunpou& dim);
    void ConvertJwwSolid(const CDataSolid& solid);
    bool ConvertJwwImage(const CDataMoji& text);
    // The stored path of a copy of the picture inside the file that a
    // "%temp%" path names, written into the document's output folder the
    // first time; empty when there is none or it cannot be had.
    std::string JwwEmbeddedImagePath(const std::string& path);
    void ConvertJwwBlockReference(const CDataBlock& ref);
    // Drawing points are measured from the sheet's centre, the drawing's
    // origin, block points from the block's base.
    double JwwX(double x) const { return x * m_dScale; }
    double JwwY(double y) const { return y * m_dScale; }
    JwwFileResult WriteTo(JwwArchive& ar);
};

// Reads or writes a whole drawing in file order: the header, the drawing
// list, the block-definition list and, from version 700, the picture list
// that follows them (written empty without one; read and dropped without
// one).
void SerializeJwwDrawing(JwwArchive& ar, CJwwHead& head, JwwRecordList& records, JwwBlockList& blocks,
                         JwwImageList* images = nullptr);
