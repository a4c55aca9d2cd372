// The SXF conversion object: one CStepDoc serves one import or one export
// of an SXF file (sfc or p21).  It holds the form chosen by the extension,
// the settings of both directions, the code tables between SXF numbers and
// the document's numbers, the composite-figure list, the cell buffer of the
// feature readers and the small helpers both directions share.  The SXF
// file itself is the engine's own SXF library (engine/formats/sxf_file/).
//
// Nothing here changes the process's current folder: relative paths are
// made absolute before a file is opened.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/document/blocks/block_attribute_resolution.h"
#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"
#include "engine/formats/sxf_file/sxf_file.h"
#include "platform/gfx/device_context.h"

class CTovwinDoc;
struct BlockDefinition;
class CPropertySet;
class SxfBlockReferences;

// One composite figure (by its name).
struct SxfFigureEntry {
    char name[257] = {};
    char path[260] = {};        // its document's file; for an exported block, the block's long name
    int kind = 0;               // the SXF figure flag on import; 1..4 on export
    BlockDefinition* block = nullptr;
    CTovwinDoc* doc = nullptr;
    CTovwinDoc* owner = nullptr;  // export
    int layer = 0;                // export
    double placement[9] = {0, 0, 0, 1, 1, 1, 0, 0, 0};  // x, y, 0, x scale, y scale, 1, 0, 0, angle
};

// Code-table entries (import: indexed by SXF code; export: by engine number).
struct SxfLayerCode {
    int code = 0;
    char name[257] = {};
    int display = 0;
};
struct SxfLineTypeCode {
    int engine = 0;
    char name[257] = {};
    int segments = 0;
    double lengths[16] = {};
    uint16_t kind = 0;
};
struct SxfColourCode {
    int engine = 0;
    char name[257] = {};
    uint32_t rgb = 0;  // red in the low byte
};
struct SxfWidthCode {
    int code = 0;
    double width = 0.0;  // millimetres
};
struct SxfFontCode {
    int code = 0;
    char name[257] = {};
    uint8_t found = 0;
    uint8_t charSet = 0;
    uint8_t pitchAndFamily = 0;
    int extra = 0;
};

struct SxfUserColour {
    uint32_t rgb = 0;
    int nearest = 0;  // 1..256, 0 if none
};

class CStepDoc {
public:
    CStepDoc();
    virtual ~CStepDoc();
    CStepDoc(const CStepDoc&) = delete;
    CStepDoc& operator=(const CStepDoc&) = delete;

    // The library flag of a file: 0 (the AP202 form) when the upper-cased
    // extension contains "P21", else 1 (the feature-comment form).
    static int LibraryFlagForPath(const char* path);
    // A new object for the document and the path, or null (memory short).
    static std::unique_ptr<CStepDoc> ForDocument(CTovwinDoc* doc, const char* path);

    // Reads the SXFRead and SXFWrite settings of the engine profile, each
    // with the member's value as its default.
    void LoadSettings();

    // ---- The eleven library operations ----
    int SxfOpen(const char* path, int readWrite, double lengthTolerance, double angleTolerance, double divide, int level,
                int mode, const char* author, const char* organisation, const char* translator);
    int SxfClose();
    int SxfReadTable(int type, SxfTableEntry* entry, int* end);
    int SxfReadAssemblyName(int type, std::unique_ptr<SxfAssembly>* record, int* end);
    int SxfReadNextFeature(char* kindName, std::unique_ptr<SxfFeature>* record, int* end);
    int SxfWriteTable(int type, const SxfTableEntry* entry);
    int SxfWriteAssemblyName(int type, const SxfAssembly* record);
    int SxfWriteNextFeature(const char* kindName, SxfFeature* record);
    int SxfPopMsg(char* featureName, int* number, char* text);
    int SxfDeleteAssembly(int type, std::unique_ptr<SxfAssembly>* record);
    int SxfDeleteFeature(const char* kindName, std::unique_ptr<SxfFeature>* record);
    SxfFile& File() { return m_file; }

    // ---- Helpers ----
    static int CopyNameLimited(const char* source, char* target, int n);
    int IsSamePoint(double x1, double y1, double x2, double y2) const;
    int IsSameAngle(double a, double b) const;
    static int IsSameAngleEngine(double a, double b);
    int ReserveTargetCells(int n);
    static int CountCharacterGaps(const char* text, int* singles, int* doubles, int* singleGaps, int* doubleGaps);
    static void MakeUniqueFigurePath(char* path, const SxfFigureEntry* list, int count);
    static int MakeUniqueFigureNames(SxfFigureEntry* list, int count);
    // Adds a figure entry (grows by the step when fewer than 5 are free).
    SxfFigureEntry* AddFigure(int step);

    // ---- Import tables ----
    int AllocImportTables();
    void InitPredefinedTables();
    void InitDocumentColorsAndWidths();
    // Reads the file's seven tables into the code tables and the target
    // document: the number of entries stored.
    int ReadTables();
    void PrepareSubstituteFont();
    void ApplyAttributes(Cgyz* rec, int layer, int colour, int lineType, int width);
    void SetCurrentAttribute(int layer, int colour, int lineType, int width);
    // Looks a face up among the system fonts; tests replace it.
    static int (*s_findSystemFont)(const char* face, platform::LogFont* out);

    // ---- Import (engine/formats/sxf_import/) ----
    // The whole import: 1, or 0 with the main document's last error set.
    int ReadSxf(const char* path);
    int OpenSxfForRead(const char* path);
    int PrescanFile(const char* path);
    int ReadAssemblies();
    int ReadCompositeCurves();
    int ReadCompositeFigures();
    int ReadSheets();
    void ApplySheet(const SxfSheet& sheet);
    BlockDefinition* AddBlockDefinition(const char* name, int n);
    int AddFigureEntry(const char* name, const char* path, int kind, BlockDefinition* block, CTovwinDoc* doc);
    int FindFigure(const char* name) const;
    int GetFigureInfo(const char* name, std::string* path, int* kind) const;
    void StoreFigurePlacement(const SxfFigurePlacement& f);
    // Room for n cells in the cell buffer (it only grows): its cells, or
    // null when memory is short.
    Cgyz* ReadCells(int n);
    // Features: the cells built in the cell buffer (0: none).
    int DispatchFeature(const char* kind, SxfFeature& feature);
    int ReadPointMarker(const SxfPointMarker& f);
    int ReadLine(const SxfLine& f);
    int ReadCircle(const SxfCircle& f);
    int ReadArc(const SxfArc& f);
    int ReadEllipse(const SxfEllipse& f);
    int ReadEllipseArc(const SxfEllipseArc& f);
    int ReadPolyline(const SxfPolyline& f);
    int ReadSpline(const SxfSpline& f);
    int ReadText(const SxfText& f);
    int ReadExternalSymbol(const SxfExternalSymbol& f);
    // The block definition every external symbol read refers to, made in
    // the main document where none of that name is there: the drawing of an
    // external symbol lies outside the file, so the block holds a stand-in
    // (the built-in outline of an SXF hatch symbol, else a marker with the
    // symbol's name).  The number made.
    int DefineExternalSymbols();
    int ReadFigureLocation(const SxfFigurePlacement& f);
    int MakeFigureSymbol(Cgyz* out, const SxfFigureEntry& e, int layer);
    int MakeFigureBlockReference(Cgyz* out, const SxfFigureEntry& e, int layer);
    // The text of a TEXT feature or of a dimension's or leader's text block
    // (dimension: the dimension rules); its cell count, 0 for none.
    int BuildSxfText(Cgyz* out, int room, const SxfTextBlock& t, bool dimension, double value);
    void PrepareSxfTextStyle(const SxfTextBlock& t, bool dimension, double* height, double* width, int* align,
                             double* angle);
    int ReadDimensionLinear(const SxfLinearDim& f);
    int ReadDimensionAngular(const SxfArcDim& f);
    int ReadDimensionRadius(const SxfRadiusDim& f);
    int ReadDimensionDiameter(const SxfDiameterDim& f);
    int ReadLabel(const SxfLeader& f);
    int ReadBalloon(const SxfLeader& f);
    void FillExtensionLine(Cgyz* cell, double mx, double my, double ax, double ay, double bx, double by, double px,
                           double py);
    static void ScaleArrowSizes(double k, int type, double* first, double* second);
    void ScaleDocumentArrowSizes(CTovwinDoc* doc, double k);
    void ScaleRecordArrowSizes(Cgyz* cells, int used, double k);
    void ScaleBlockArrowSizes(CTovwinDoc* doc, BlockDefinition& block, double k);
    int FindNestedBlockScale(CTovwinDoc* doc, BlockDefinition& block, const char* name, double xScale,
                             double* found, std::vector<int>& path);
    void ScaleAllArrowSizes();
    int CountCurveCells(int number);
    RecordArea BuildCurvePolyline(int number);
    int BuildCompoundCurveProperty(CPropertySet& set, int outer, int holes, const int* numbers);
    int ReadFillColour(const SxfFillColour& f);
    int ReadFillHatching(const SxfFillHatching& f);
    int ReadFillTiles(const SxfFillTiles& f);
    int ReadExternalHatch(const SxfExternalHatch& f);
    // Composite figures after reading.
    void FinishImport();
    void CopyTablesToFigures();
    void CopyBlocksToFigures();
    void CopyBlocksToDocument(CTovwinDoc* doc);
    void MergeLongNamesToFigures();
    void MergeLongNames(CTovwinDoc* doc);
    void ExpandAllGroupReferences();
    void ExpandGroupReferences(CTovwinDoc* doc);
    int ExpandGroupReference(CTovwinDoc* doc, const Cgyz* reference, std::vector<std::string>& expanding);
    int AppendBlockContents(CTovwinDoc* doc, const BlockDefinition& block, std::vector<std::string>& expanding);
    int GetReferencedBlockKind(CTovwinDoc* doc, const Cgyz* reference);
    int ConvertRasterBlock(CTovwinDoc* doc, const Cgyz* reference);
    void CleanUpBlocks();
    void PlaceReadLayers();
    int DeleteGroupBlocks(CTovwinDoc* doc);
    void AdoptFigureScale();
    void ApplyFigureScale(double x, double y, double xScale, double yScale);
    void ScaleAllRecords(double xScale, double yScale);
    void KeepFigurePlace(double x, double y, double xScale, double yScale);
    void ExpandFigureSymbols();
    int DeleteFigureFiles();
    // The image files a raster figure may name: the folder of the SXF file
    // (tests point it elsewhere).
    std::string m_strRasterFolder;
    CellArray m_ReadCells;
    bool m_bOwnOutputFolder = false;
    // Composite curves read: curve number -> index of its block in the
    // main document.
    std::unordered_map<int, int> m_CurveBlocks;

    // ---- Export tables ----
    int AllocExportTables();
    void InitPredefinedColours();
    int OpenSxfForWrite(const char* path);
    int CloseSxf();
    void WriteSxfTables();
    // A block figure's records as they are written (SxfBlockFigureRecords),
    // the choices of each document's definitions found once for the
    // export's writing (m_BlockChoices, taken anew by CollectAttributeUsage).
    std::vector<Cgyz> BlockFigureRecords(CTovwinDoc* doc, const BlockDefinition& block);
    void CollectAttributeUsage();
    int FindTextFontId(const Cgyz* text, CTovwinDoc* doc);
    int AddUserColour(uint32_t rgb);
    int NearestDocColour(uint32_t rgb, int first, int last) const;
    static bool IsPredefinedLineTypeName(const char* name);
    static bool MatchesPredefinedLineType(const char* name, const uint8_t* docLineType);
    int FindLineTypeName(const char* name) const;
    bool HasLineTypeName(const char* name) const { return FindLineTypeName(name) >= 0; }
    // The scans walk the document's records and the block definitions its
    // drawing references (refs: the document's references taken before,
    // else taken here).
    void ScanLayers(CTovwinDoc* doc, uint8_t* flags, const SxfBlockReferences* refs = nullptr);
    void ScanColours(CTovwinDoc* doc, uint8_t* flags, const SxfBlockReferences* refs = nullptr);
    void ScanLineTypes(CTovwinDoc* doc, uint8_t* flags, const SxfBlockReferences* refs = nullptr);
    void ScanLineWidths(CTovwinDoc* doc, uint8_t* flags, const SxfBlockReferences* refs = nullptr);
    void ScanFillColours(CTovwinDoc* doc, uint8_t* flags, const SxfBlockReferences* refs = nullptr);
    void CollectFontNames(CTovwinDoc* doc, std::vector<std::string>& names);
    void CollectAllFontNames();
    // The documents the export writes: the main one and the figures' own.
    std::vector<CTovwinDoc*> ExportedDocuments() const;

    // ---- Export writers (engine/formats/sxf_export/) ----
    // Each writer takes (result out, records, their cell count, the index,
    // origin x, origin y): the library's result (also in *out), or 0 when
    // nothing was written.  Coordinates go out minus the origin.
    int WriteSxf(const char* path);
    int WriteRecord(int* out, Cgyz* recs, int count, int index, double ox, double oy, double f1, double f2);
    int WriteTextRecord(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WritePointMarker(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WriteLine(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WriteCircle(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WriteArc(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WriteEllipse(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WriteEllipseArc(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WritePolylineRecord(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WritePolyline(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WriteSpline(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WriteText(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    double ArrowSizeForSxf(int paper, int kind, double size1, double size2, double factor) const;
    int WriteFillColour(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WriteFillHatching(int* out, Cgyz* recs, int count, int index, double ox, double oy, const Cgyz* hatch);
    int WriteFillTiles(int* out, Cgyz* recs, int count, int index, double ox, double oy, const Cgyz* hatch);
    int WriteExtPolygon(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WriteBlockReference(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WriteGroupLocate(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WriteImageLocate(int* out, Cgyz* recs, int count, int index, double ox, double oy);
    int WriteRasterFigure(double ox, double oy);
    int WriteDimension(int* out, Cgyz* recs, int count, int index, double ox, double oy, double f1, double f2);
    int WriteLeader(int* out, Cgyz* recs, int count, int index, double ox, double oy, double f1, double f2);
    // The point of the main document that its features are written
    // relative to: the paper's lower left corner when they go onto the
    // sheet, the drawing's own origin when they go into the figure "図面"
    // (nSymbolConv), which the sheet places at the paper's corner.
    void MainDocumentOrigin(double* ox, double* oy) const;
    // Composite curves of fill boundaries.
    int WriteAllCurves();
    int WriteDocumentCurves(CTovwinDoc* doc, double ox, double oy);
    int WriteBlockCurves(CTovwinDoc* doc, BlockDefinition* block);
    int WriteBoundaryCurve(Cgyz* recs, int count, int index, double ox, double oy);
    int WritePolylineCurve(Cgyz* recs, int count, int index, double ox, double oy);
    int WriteCircleCurve(Cgyz* recs, int count, int index, double ox, double oy);
    int WriteEllipseCurve(Cgyz* recs, int count, int index, double ox, double oy);
    int WriteExtPolygonCurves(Cgyz* recs, int count, int index, double ox, double oy);
    int WriteCompoundCurves(Cgyz* recs, int count, int index, int property, double ox, double oy);
    // Figures and the sheet.
    int PrepareExport();
    int WriteFigures();
    int WriteSheet();
    int WriteBlockFigure(const SxfFigureEntry& entry);
    int WriteDocumentGroups(CTovwinDoc* doc, double ox, double oy);
    int WriteGroupFigureTree(CTovwinDoc* doc, int index, double ox, double oy);
    int WriteGroupFigure(CTovwinDoc* doc, int index, double ox, double oy);
    int WriteSymbolFigure(const SxfFigureEntry& entry, int flag);
    int WriteDrawingFigure();
    // Preparation and the composite-figure list.
    int SplitSharedSymbolFiles();
    int ExplodeMirroredBlockRefs(CTovwinDoc* doc);
    void ExplodeMirroredBlockRefsAll();
    int ExpandAllSymbols();
    int AddSymbolFigures();
    int AddOverlayFigures();
    int AddReferencedFigure(const Cgyz* rec);
    // Every record of the type (at the top, or also inside packages) added
    // as a figure; how many were found.
    int AddReferencedFigures(int type, bool inside_packages);
    int AddAllBlockFigures();
    int AddBlockFigures(CTovwinDoc* doc);
    int AddBlockFigure(CTovwinDoc* doc, BlockDefinition* block);
    int LocateBlockFigures();
    int LocateBlockFigure(SxfFigureEntry& entry);
    void MakeAllGroupNamesUnique();
    void MakeGroupNamesUnique(CTovwinDoc* doc);
    int MakeGroupNameUnique(CTovwinDoc* doc, int index);
    bool GroupNameTaken(CTovwinDoc* doc, const char* name, CTovwinDoc* owner, int index);
    static int FormatNumberedName(char* buffer, const char* name, int number);
    void FilterImages();
    void CheckAllImages(int* total, int* bilevel);
    void CheckImages(CTovwinDoc* doc, int* total, int* bilevel);
    bool IsBilevelG4Tiff(const Cgyz* image);
    int DeleteAllImages();
    int DeleteImages(CTovwinDoc* doc);
    int DeleteUnsupportedEverywhere();
    int DeleteUnsupported(CTovwinDoc* doc);
    int CountAllExportable();
    int CountExportable(CTovwinDoc* doc);
    static bool IsUnsupportedType(int type);
    static bool IsExportable(const Cgyz* rec);
    bool SameBlock(const BlockDefinition& a, const BlockDefinition& b);
    bool SameRecord(const Cgyz* a, const Cgyz* b);
    // The SXF numbers of a record's attributes, from the export tables.
    int SxfLayerNumber(const Cgyz* rec) const;
    int SxfColourNumber(int colour) const;
    int SxfLineTypeNumber(const Cgyz* rec) const;
    int SxfWidthNumber(const Cgyz* rec) const;
    // A failed write's message fetched and dropped.
    void DropSxfMessage();
    // The outline of a text of the target document.
    void ExportTextOutline(const Cgyz* text, double xs[5], double ys[5]);

    // Export state.
    int m_nGroupNameCounter = 0;
    int m_nRasterCount = 0;
    int m_nRasterIndex = -1;
    std::string m_strRasterName;      // the picture's name beside the SXF file
    std::string m_strSymbolCopyFolder;  // the export's own folder of symbol copies

    // ---- State (declaration order of the original) ----
    CTovwinDoc* m_pTargetDoc = nullptr;
    CTovwinDoc* m_pMainDoc = nullptr;
    int m_nLibraryFlag = 1;
    std::vector<SxfFigureEntry> m_Figures;  // size() = count, capacity() tracked by m_nFigureCapacity
    // The external symbols met while reading, one per name (the first
    // one's layer and colour codes), for DefineExternalSymbols.
    struct SxfSymbolUse {
        std::string name;  // without the "SXFSYM:" prefix
        int layer = 0, color = 0;
    };
    std::vector<SxfSymbolUse> m_ExternalSymbols;
    std::set<std::string> m_ExternalSymbolNames;  // the names of m_ExternalSymbols
    int m_nFigureCapacity = 0;
    int m_nReadLevel = 2;
    int m_nReadMode = 0;
    double m_dReadTolerance[3] = {1e-5, 1e-11, 0.0};
    std::string m_strSourcePath;
    std::vector<Cgyz> m_CellBuffer;
    int m_nFigureCounts[6] = {};
    int m_nFigureConv = 1;
    int m_bExplodeOneFigure = 0;
    std::string m_strOutputFolder;
    static const char* const kHatchSymbolNames[2];
    static const char* const kHatchStyleNames[8];
    int m_nNextHatchNumber = 0;
    int m_nNextCompoundCurveNumber = 0;
    int m_nFontReplace = 2;
    platform::LogFont m_SubstituteFont;
    int m_nReportCount = 0;
    // The last write put records SXF has no kind for as the records they
    // show (an ordinate dimension as its leader's lines and its text): the
    // save's notice says so.
    bool m_bMadeNearest = false;
    // Features of the file the layer refused while reading, and placements
    // that would make a block definition reach itself: the drawing is
    // opened with the damaged notice.
    int m_nUnreadFeatures = 0;
    bool m_bReadingFigure = false;  // the features read belong to a composite figure
    std::string m_strReport;
    int m_bANKHalfWidth = 0;
    int m_nWriteLevel = 2;
    int m_nWriteMode = 1;
    double m_dWriteTolerance[3] = {1e-5, 1e-11, 0.0};
    std::string m_strTargetPath;
    int m_nSymbolConv = 1;
    int m_bOverlayConv = 0;

    std::vector<SxfLayerCode> m_Layers;
    // Import: the code of the file's layer named "0", which is the
    // document's layer 0 (as a DXF or DWG layer "0" is); 0 when none.
    int m_nLayerZeroCode = 0;
    // The document layer each layer code of the file was given, plus 1 (0:
    // none, the code is the layer).
    int m_LayerTargets[257] = {};
    std::vector<SxfLineTypeCode> m_LineTypes;
    std::vector<SxfColourCode> m_Colours;
    std::vector<SxfWidthCode> m_Widths;
    std::vector<SxfFontCode> m_Fonts;

    // Export: used flags, default numbers, font count, user colours.
    uint8_t m_UsedLayers[257] = {};
    std::unordered_map<const CTovwinDoc*, std::vector<BlockAttributeChoice>> m_BlockChoices;
    uint8_t m_UsedColours[257] = {};
    uint8_t m_UsedLineTypes[257] = {};
    uint8_t m_UsedWidths[257] = {};
    int m_nDefaultLayer = 0, m_nDefaultColour = 0, m_nDefaultLineType = 0, m_nDefaultWidth = 0;
    int m_nFontCount = 0;
    std::vector<SxfUserColour> m_UserColours;
    int m_nUserColourCapacity = 0;
    std::vector<std::string> m_FontNames;

private:
    SxfFile m_file;
    bool m_bOpen = false;
};
