// CDwgWrite: the export converter of DWG and DXF drawings.  It turns one
// engine document into the contents of the new kit database a CDwgDoc
// holds, which the holder then writes in the version of "DwgVersion".  One
// converter serves one export: made, bound, ExportDwg once, deleted.
// Section "DWGWrite" of the engine's settings steers it, with its per-name
// keys and the file "ByLayerConvert.ini".
//
// The export never changes the document it saves: texts in paper sizes
// and the height corrections of the FontWidth tables are applied to copies
// of the records, and the steps that rewrite the document (the overlay
// explode, the ByLayer conversion of the layer table) run between a
// snapshot of the records, blocks and tables and its restoration.
//
// Dimensions become dimension entities of their kind that show a block
// drawn as the engine draws them, with a dimension style matched to their
// look and the rest as overrides; a line or arc paired with a text by
// their dimension id becomes a dimension too.  Leaders, raster images and
// layout viewports are written with their own exports
// (dwg_write_dimstyles.cpp ... dwg_write_viewports.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/dwg/common/font_width.h"
#include "engine/dwg/holder/dwg_doc.h"
#include "engine/exchange/kit_objects.h"
#include "engine/dwg/holder/dwg_doc.h"
#include "engine/records/style_tables.h"
#include "engine/geometry/builders/layout_record.h"

class CTovwinDoc;
class CTovwinView;
class DwgExportDocumentGuard;
struct Cgyz;

struct DwgLineTypeEntry {
    std::string name;         // the name written (final form)
    std::string description;
    int dashCount = 0;
    double patternLength = 0;
    double dashes[13] = {};   // > 0 dash, < 0 gap, 0 dot
    OdDbObjectId id;          // the record once written
    OdString written;         // its name as written
    std::string engineName;
    int standardIndex = 0;
    std::string workName;     // the name while names are formed
    double figureScale = 1;   // the scale of the figures drawn in it, over its name's dashes
};

struct DwgLayerEntry {
    int color = 7;            // DWG colour index; negative: the layer is off
    int64_t trueColor = -1;   // 0xRRGGBB the layer came with, -1 none
    uint8_t flags = 0;        // bit 0 frozen, bit 2 locked, bit 3 not plotted
    std::string dwgName;
    OdDbObjectId lineTypeId;  // null: the continuous line type
    OdDbObjectId layerId;
    OdString written;         // the record's name as written
    std::string engineName;
    int engineIndex = 0;
};

struct DwgColorMapEntry {
    int standardIndex = 0;
    int dwgIndex = 0;
    bool named = false;  // the index a "Color%d" key gives
};

struct DwgWidthMapEntry {
    int lineWeight = -1;      // hundredths of a millimetre; -1 none
    int engineWidth = 0;
};

struct DwgTextStyleEntry {
    uint8_t kind = 0;
    uint8_t flags = 0;        // bit 0 shape font with big font, else TrueType; bit 2 vertical
    std::string dwgName;
    std::string shapeFont = "txt";
    std::string bigFont;
    std::string fontWidthFace;  // at most 63 bytes
    std::string trueTypeFace;
    std::string trueTypeFile;
    double oblique = 0;       // radians
    double height = 1.0;      // 0: variable
    double widthFactor = 1.0;
    OdDbObjectId id;
    int fromEngineStyle = 0;
    int initFlag = 1;
    std::string engineStyleName;
    std::string engineFontName;
    int charSet = 128;
    int pitchAndFamily = 0;
    int bold = 0, italic = 0, vertical = 0;
    int fromShapeSpec = 0;  // the shape font files a text came in (shape_font_spec.h)
    int bigFontAdded = 0;   // the big font is the export's, not the files': it sizes nothing
    int systemFace = 0;     // the face of texts in a system font (font kind 1)
    // Every field as DwgTextStyleEntry::Init leaves it.
    static void Init(DwgTextStyleEntry& e) { e = DwgTextStyleEntry(); }
};

struct DwgBlockNameEntry {
    std::string longName;
    std::string dwgName;
    OdDbObjectId id;
};

// One dimension style of the export: the look of the dimensions and
// leaders that use it.  Entry 0 stands for the database's standard style
// and is never written.
struct DwgDimStyle {
    TEXT_STYLE text{};         // the text settings of the first text cell
    int textStyle = 0;         // the document's text style of that cell (0 none)
    std::string name;          // "DIMSTYLE012"
    int index = 0;
    uint8_t flags = 0;         // the head's flags without bit 7
    uint8_t arrow1 = 4, fill1 = 1, arrow2 = 4, fill2 = 1;
    uint8_t textPos = 51;
    double gap = 0;
    double lineExt1 = 0, lineExt2 = 0;   // cell 65
    double offset1 = 0, offset2 = 0;     // the two cells 67
    double extend1 = 0, extend2 = 0;
    double width1 = 0, length1 = 0, width2 = 0, length2 = 0;  // cell 68
    double lengthFactor = 1;   // the value shown against the length measured
};

// The cells of a dimension record the exports read: the first of each
// kind (of kind 67 the first two), by index from the head (-1: none).
struct DwgDimCells {
    int count = 0;
    int line = -1, arc = -1, ext1 = -1, ext2 = -1, arrows = -1, paper = -1, text = -1;
};
DwgDimCells DwgScanDimension(const Cgyz* rec);
// Whether an ordinate measures along x (its DXF flag 64): the direction
// its origin's cell keeps (0 along x, 90 along y), or without that cell
// the direction across its leader (an x ordinate's leader runs up or down).
bool DwgOrdinateMeasuresX(const Cgyz* origin, double leaderX, double leaderY);
// The value a dimension record shows against the length it measures (its
// DIMLFAC: the drawing's scale in the engine's values), 1 for an angle, a
// record without its text or points, or one within a hundredth of 1.
double DwgDimLengthFactor(const Cgyz* rec);

class CDwgWrite {
public:
    CDwgWrite();
    ~CDwgWrite();
    CDwgWrite(const CDwgWrite&) = delete;
    CDwgWrite& operator=(const CDwgWrite&) = delete;

    // ---- The hand-over ----
    void Bind(CTovwinDoc& doc, CDwgDoc& dwg, CTovwinView* view);
    // 1 when the database was filled; 0 with the document's last error
    // (0x20015 an exception) otherwise.  The document is the same after it.
    int ExportDwg();

    // ---- Options and the converter (dwg_write_options.cpp) ----
    int LoadOptions();
    int ReadStandardIds();
    int CountDimensions();

    // ---- Name rules (dwg_write_names.cpp) ----
    int CleanName(std::string& name) const;
    // Notes a name of the drawing the version written cannot hold, and the
    // name it goes out as (for the save's note).
    void NoteNameReplaced(const std::string& from, const std::string& to);
    std::string namesNote;  // "name → written name" lines, or empty
    static int RemoveBlanks(std::string& name);
    int RemoveNameBlanks();
    int MakeNamesUnique();
    int NameNewBlocks(int oldCount);
    // The number of half-width katakana; with out, the text with each of
    // them in its full-width form.
    static int ToFullWidthKana(const std::string& text, std::string* out);

    // ---- Colours (dwg_write_colors.cpp) ----
    static int NearestColorIndex(int r, int g, int b, int first, int last);
    int UseNearestColors();
    int GetDwgColor(int color, int layer) const;
    // Whether a record of engine layer n of the engine colour, which maps
    // to the DWG index, goes out by layer ("bUseByLayerColor"): its layer
    // was written with that index (layer "0", always in the database, with
    // the colour it has there), or the layer's index comes in as that
    // colour (as a colour by layer does).
    bool FollowsLayerColor(int layer, int colour, int mapped) const;
    mutable std::vector<int> nearestOfIndex_;  // the engine colour nearest to each index
    // The engine colour 1..256 nearest to 0xBBGGRR in the document's table.
    int NearestPaletteColor(int rgb) const;

    // ---- Tables (dwg_write_tables.cpp) ----
    int PrepareExportTables();
    int CompleteExportTables();
    int ReleaseTables();
    int FindBlockId(const std::string& name, OdDbObjectId* out) const;

    // ---- Per-name keys and the ByLayer file (dwg_write_per_name.cpp) ----
    int ReadPerNameOptions();
    static int ParseFontSpec(const std::string& text, DwgTextStyleEntry& style);
    static std::string SplitAtChar(std::string& text, char separator);
    int ApplyByLayerConvert();
    int ResetByLayerTables();
    int ReadByLayerTable(const std::string& path);
    int ApplyByLayerTables();
    // Where "ByLayerConvert.ini" is read: the per-user copy of the system
    // folder first, then beside the engine; empty when neither has one.
    static std::string FindByLayerFile();

    // ---- Header, symbol tables, attributes (dwg_write_header.cpp) ----
    int WriteHeaderVariables();
    int WriteLineTypes();
    int WriteLineType(int k);
    int WriteLayers();
    int WriteTextStyles();
    int WriteActiveViewport();
    OdDbObjectId GetBlockRecord(const std::string& name, int createOnly);
    OdDbLayout* CreateLayout(const LayoutEntry& entry);
    int SetEntityAttributes(const Cgyz* rec, OdDbEntity* entity);
    int FinishDatabase();

    // ---- Spaces and the dispatch (dwg_write_spaces.cpp, dwg_write_dispatch.cpp) ----
    int ExportRecord(Cgyz* records, int cells, int index, OdDbBlockTableRecord* owner);
    int ExportBlockRecords(int block, OdDbObjectId id);
    int ExportSpaceRecords(OdDbBlockTableRecord* owner);
    int ExportBlocks();
    int ExportLayouts();
    int ExportModelSpace();

    // ---- Polylines, curves, 3D faces (dwg_write_polylines.cpp) ----
    OdDbObjectId WritePolyline(const Cgyz* poly, OdDbBlockTableRecord* owner);
    int WriteSplinePolyline(const Cgyz* def, OdDbBlockTableRecord* owner);
    // A curve definition as a SPLINE (R13 on): its curve as cubic Bezier
    // spans, one given through its points (kind 3 through points) by its fit
    // points; 0 when the record makes no curve.
    int WriteSpline(const Cgyz* def, OdDbBlockTableRecord* owner);
    int WriteCurveApproximation(const Cgyz* def, OdDbBlockTableRecord* owner);
    int Write3dPolyline(const Cgyz* poly, OdDbBlockTableRecord* owner);
    int Write3dFace(const Cgyz* poly, OdDbBlockTableRecord* owner);
    int WritePolygonOutlines(const Cgyz* poly, OdDbBlockTableRecord* owner);
    static double ArcBulge(double start, double end, int reversed);

    // ---- Texts (dwg_write_texts.cpp) ----
    int WriteTextRecord(const Cgyz* text, OdDbBlockTableRecord* owner);
    // rec is the converter's own copy (the height correction goes into it).
    int WriteTextEntity(Cgyz* rec, const std::string& text, OdDbBlockTableRecord* owner);
    // A long text (text kind 1) as one multi-line text with its codes
    // (dwg_write_mtexts.cpp): the versions from R13 on, which have them.
    int WriteLongTextRecord(const Cgyz* text, OdDbBlockTableRecord* owner);
    int FindTextStyleEntry(const Cgyz* rec) const;
    const DwgFontWidth* StyleFontWidth(int style) const;
    const DwgFontWidth* BigFontWidth(int style) const;
    // The definition whose height corrects a text of the style showing the
    // string: its big font's for double-byte characters, its own font's
    // for single-byte ones (as the import reads it back).
    const DwgFontWidth* HeightFontWidth(int style, std::string_view shown) const;
    static double WidthFactorFromTable(const DwgFontWidth* main, const DwgFontWidth* big, double height,
                                       double length, const std::string& text);
    static double LengthFromTable(const DwgFontWidth* main, const DwgFontWidth* big, double height, double factor,
                                  const std::string& text);
    // A text (or dimension) in paper sizes turned into drawing units, on
    // the converter's copy of the record.
    int ConvertPaperSize(Cgyz* rec) const;
    // The record itself, or for a dimension whose sizes are kept on paper
    // a copy in `copy` with them in drawing units: the arrowhead sizes the
    // paper copy over the scale, its text's paper sizes converted, the bit
    // cleared.
    const Cgyz* PaperDimension(const Cgyz* rec, std::vector<Cgyz>& copy) const;

    // ---- Fills and hatches (dwg_write_fills.cpp) ----
    int ExportSolidFill(const Cgyz* rec, OdDbBlockTableRecord* owner);
    int ExportPolygonHatch(const Cgyz* poly, const Cgyz* hatch, OdDbBlockTableRecord* owner);
    // A polygon's gradient (hatch fill kind 2) as a HATCH with its linear
    // gradient of two colours (R2004 on).
    int ExportGradientHatch(const Cgyz* poly, const Cgyz* hatch, OdDbBlockTableRecord* owner);

    // ---- Dimension styles (dwg_write_dimstyles.cpp) ----
    int CollectDimStyles();
    int InitDimStyle(DwgDimStyle& entry) const;
    int DimStyleFromDimension(const Cgyz* rec, DwgDimStyle& entry, int index) const;
    int DimStyleFromLeader(const Cgyz* rec, DwgDimStyle& entry, int index) const;
    int FindDimStyle(const Cgyz* rec) const;
    int FindLeaderDimStyle(const Cgyz* rec) const;
    int WriteDimStyles();
    int WriteDimOverrides(const Cgyz* rec, OdDbDimension* dim, const DwgDimStyle& entry);
    static std::string DimStyleName(int index);
    // The name of the style of index (the database's standard one for 0).
    OdString DimStyleRecordName(int index) const;

    // ---- Arrowhead blocks (dwg_write_arrows.cpp) ----
    static int ArrowName(int kind, double width, double length, std::string& out);
    int GetArrowBlock(int kind, double width, double length, OdDbObjectId* out);
    int MakeArrowBlock(const std::string& name, OdDbObjectId* out);
    // The arrowhead block a dimension or style names: the kit's standard
    // block for the files up to AC1014, the export's own from AC1015 on.
    int DimArrowBlock(int kind, double width, double length, OdDbObjectId* out);

    // ---- Dimension blocks (dwg_write_dimblocks.cpp) ----
    int MakeDimensionBlock(const Cgyz* rec, OdDbObjectId* out);
    int WriteDimArrow(const Cgyz* rec, OdDbBlockTableRecord* block, double tipX, double tipY, double dirX,
                      double dirY, double width, double length, int kind, int fill);
    // Into out (cleared here, sized as the pair needs); 1, or 0.
    int MakeLineDimension(std::vector<Cgyz>& out, const Cgyz* element, const Cgyz* text) const;
    int TextAnchor(const Cgyz* text, int mode, double* x, double* y) const;
    static int IsBehindLineStart(double x0, double y0, double x1, double y1, double x2, double y2, double px,
                                 double py, double qx, double qy);
    // The outline of a text as the engine draws it (through the view
    // when there is one).
    void MeasureTextOutline(const Cgyz* text, double xs[5], double ys[5]) const;

    // ---- Dimensions (dwg_write_dimensions.cpp) ----
    int ExportDimensionRecord(const Cgyz* element, const Cgyz* text, OdDbBlockTableRecord* owner);
    int ExportDimension(const Cgyz* rec, OdDbBlockTableRecord* owner);
    // A line or arc (or a text) with a dimension id, paired with its text
    // (or element) in the array: 1 when it became a dimension or is to be
    // left out, 0 when it is written as it is.
    int ExportDimensionPair(Cgyz* records, int cells, int index, OdDbBlockTableRecord* owner);

    // ---- Leaders (dwg_write_leaders.cpp) ----
    int WriteLeader(const Cgyz* rec, OdDbBlockTableRecord* owner);
    int WriteLeaderBox(const Cgyz* rec, const Cgyz* box, OdDbBlockTableRecord* owner);
    int WriteLeaderEllipse(const Cgyz* rec, const Cgyz* ellipse, OdDbBlockTableRecord* owner);
    static int MTextAttachment(int code);

    // ---- Raster images (dwg_write_images.cpp) ----
    int ExportRasterImage(const Cgyz* rec, OdDbBlockTableRecord* owner);
    int CopyImageBesideOutput(const std::string& source, std::string& out);

    // ---- Viewports (dwg_write_viewports.cpp) ----
    int ExportViewport(const Cgyz* rec, OdDbBlockTableRecord* owner);

    // ---- State ----
    CTovwinDoc* pDocument = nullptr;
    CTovwinView* pView = nullptr;
    CDwgDoc* pDwgDoc = nullptr;
    std::vector<DwgLayerEntry> pLayers;          // 257
    std::vector<DwgColorMapEntry> pColors;       // 257
    std::vector<DwgLineTypeEntry> pLineTypes;    // 33
    std::vector<DwgWidthMapEntry> pWidths;       // 258
    std::vector<DwgTextStyleEntry> pTextStyles;
    std::vector<DwgBlockNameEntry> pBlockNames;
    int nTextStyleDoc = 0, nTextStyleDoc1 = 1;
    OdDbObjectId idContinuous, idByBlock, idByLayer, idLayer0, idStandardStyle, idStandardDimStyle;
    OdString nameContinuous, nameByBlock, nameByLayer, nameLayer0;
    int nDimensions = 0, nDimensionTexts = 0;
    int bHatchAssociative = 0;
    int nHatchCounter = 0;
    int nImageCounter = 0;
    // Pictures left out (of no size, with no file to size them by), for the
    // save's note.
    int nPicturesLeftOut = 0;
    // Figures whose properties the version has no place for (line weights
    // before R2000, line-type scales before R13), and figures written in
    // the nearest the version holds (true colours before R2004, gradients
    // before R2004), for the save's notes.
    int nWeightsLeftOut = 0, nScalesLeftOut = 0;
    int nTrueColoursToNearest = 0, nGradientsToNearest = 0;
    DwgFontWidthList fontWidths;
    int byLayerColor[257], byLayerLineType[257], byLayerWidth[257];
    // Texts and dimensions left out or mended, for the tests and the note.
    int nSkippedRecords = 0;
    // The dimension styles (entry 0 the standard one) and their records.
    std::vector<DwgDimStyle> pDimStyles;
    std::vector<OdDbObjectId> pDimStyleIds;
    // The arrowhead blocks made in this export, by slot of the name table.
    OdDbObjectId arrowBlocks[23];
    // The pictures copied or asked about: source and the path used.
    std::vector<std::string> imageSources, imageTargets;
    // The partners of the line and text pairs written as dimensions.
    std::unordered_set<const Cgyz*> dimPairsWritten;
    // The first text and element of each dimension id in the array being
    // exported (looked up once per array, not once per record).
    const Cgyz* dimIndexArray = nullptr;
    int dimIndexCells = -1;
    std::unordered_map<int, int> dimTextIndex, dimElementIndex;
    // Forgets the pairs and the lookups (a new array is exported).
    void StartDimensionPairs()
    {
        dimPairsWritten.clear();
        dimIndexArray = nullptr;
        dimIndexCells = -1;
    }
    // The document's reference-file flag: pictures are copied beside the
    // export (the document keeps no such value yet, so it stays on).
    int bCopyReferenceFiles = 1;

    // Options ("DWGWrite").
    int nLayerName = 1;
    int nLayerOut = 1;
    int bLTypeDefACAD = 1;
    // 1: curve definitions go out as spline-fit 2D polylines (their frame
    // and fitted points), as before SPLINE entities were written; 0 (the
    // default): as SPLINEs from R13 on, and as polylines of their curve
    // before.
    int bSplineFitPolyline = 0;
    int bTextFit = 0;
    int bBlockExplode = 0;
    int nBigFont = 2;
    int nBlockName = 1;
    // On unless the settings say 0: a colour by layer comes in as the
    // layer's colour and goes out by layer again.
    int bUseByLayerColor = 1;
    int bUseByLayerLType = 0;
    int bRemoveSpace = 0;
    int bDivHoleTri = 1;
    int bDivPolyTri = 0;
    int bDivConcavedTri = 0;
    int bDimLineToDim = 1;
    int nDimMoveTextWidthLine = 0;
    int bDimTextVertical = 0;
    int bDimLinearAll = 0;
    double angleItalicObliq = 15.0;
    double m_TextMagFactor = 0.85;
    int bLayer3Digit = 1;
    int bConvertWidth = 1;  // 1 by default: widths go out as their line weights
    int bExplodeHatch = 1;
    int bTextWidthFromTable = 1;
    int bTextHeightFromTable = 1;
    int bTextStyle = 1;
    double DimTextMagFactor = 0.65;
    int bFontFromStyle = 1;
    int bUseNearestColor = 1;
    int bCopyImage = 1;
    int nOverlay = 1;
    int bByLayerConvert = 0;
    int bByLayerConvertColorAutoCAD = 0;
    int bWriteDrawOrder = 0;
    int bUseByLayerColorAll = 0;
    int bUseByLayerLTypeAll = 0;
    int nLanguageCode = 0;

    // The version index of the holder (0..6).
    int Version() const;

private:
    int ExportSteps();
    OdDbDatabase& Db() const { return *pDwgDoc->database(); }
    // The layout walk: fn(records, used cells) for the model and every
    // layout that holds records, the active layout and paper put back.
public:
    void WalkLayouts(const std::function<void(Cgyz*, int)>& fn);

private:
    int WriteEllipse(const Cgyz* rec, OdDbBlockTableRecord* owner, bool arc);
    DwgExportDocumentGuard* guard_ = nullptr;
    int depth_ = 0;  // records being exported inside one another
    // The FontWidth definitions of each style, looked up once per export
    // (cleared whenever the style table may have changed).
    mutable std::vector<const DwgFontWidth*> styleWidths_, bigWidths_;
    mutable std::vector<char> widthsKnown_;

public:
    // Forgets the looked-up definitions (after the styles or the list changed).
    void ForgetFontWidths() const { widthsKnown_.clear(); }

private:
    const DwgFontWidth* LookUpStyleFontWidth(int style) const;
    const DwgFontWidth* LookUpBigFontWidth(int style) const;
};

// The export of the DWG/DXF entry (engine/dwg/holder/dwg_format.h): the
// document's records built into the holder's database through the
// document's view (null without one); the writer's result (0 when it cannot
// be made).
int ExportDwgRecords(CTovwinDoc& doc, CDwgDoc& dwg);
// The standard lineweights the width map chooses from (hundredths of a
// millimetre): the nearest to the value, the first of equal distance.
int DwgNearestLineWeight(int hundredths);
// The DWG colour index of engine colours 0..256 in the export's default map.
int DwgExportDefaultColor(int engine);
