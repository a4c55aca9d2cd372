// CDwgRead: the import converter of DWG and DXF drawings.  It turns the
// kit database a CDwgDoc holds into the engine document being opened: the
// colour map, line types, layers and text-style fonts, the paper, the block
// definitions, the paper-space layouts and the model-space entities.  One
// converter serves one import: made, bound, Import once, deleted.  Section
// "DWGRead" of the engine's settings steers it.  The entities are converted
// by the encoders registered for their kit classes (conversion_protocol.h);
// they read this converter's options, tables and state.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/dwg/common/font_width.h"
#include "engine/dwg/common/index_colours.h"
#include "engine/dwg/holder/dwg_doc.h"
#include "engine/exchange/kit_objects.h"
#include "engine/dwg/holder/dwg_doc.h"
#include "platform/gfx/device_context.h"

class CDDEncode;
class CTovwinDoc;
struct BlockDefinition;
struct Cgyz;

struct DwgReadLayer {
    int16_t colorIndex = 0;   // minus its absolute value when the layer is off
    int64_t trueColor = -1;   // 0xRRGGBB, -1 none
    uint8_t flags = 0;        // 1 frozen, 4 locked, 16 dependent, 32 resolved
    std::string name;         // CP932, at most 255 bytes
    OdDbObjectId layerId;
    std::string lineTypeName; // the name of the layer's line type
    int lineWeight = -3;      // hundredths of a millimetre; -3 the default
    std::string secondName;   // the name of a layer numbered by its name
    int engineLayer = -1;
    int engineLineType = 1;
};

struct DwgReadColor {
    int engineColor = 0;
};

struct DwgReadLinetype {
    std::string name;
    uint8_t flags = 0;
    int dashCount = 0;
    double patternLength = 0;
    std::vector<double> dashes;
    int engineLineType = 0;
    // The number is final: a name of a standard family took its family's
    // number (or, the number being another name's, one of its own) when a
    // layer or figure first used it.
    bool numberFixed = false;
};

struct DwgReadTextStyle {
    uint8_t generation = 0;   // 2 backwards, 4 upside down
    uint8_t flags = 0;        // 1 shape file, 4 vertical, 16 dependent, 32 resolved
    std::string name, fontFile, bigFontFile;
    double oblique = 0, textSize = 0, widthFactor = 1;
    std::string typeface;     // the TrueType face of the style's font
    int bold = 0, italic = 0, charSet = 0, pitchAndFamily = 0;
    int bVectorFont = 1;      // the engine's own vector font
    std::string face;         // the engine face (at most 31 bytes)
    platform::LogFont logFont;
};

class CDwgRead {
public:
    CDwgRead();
    ~CDwgRead();
    CDwgRead(const CDwgRead&) = delete;
    CDwgRead& operator=(const CDwgRead&) = delete;

    // ---- The hand-over ----
    void Bind(CTovwinDoc& doc, CDwgDoc& dwg);
    // 1 when the drawing was converted; 0 with the document's last error
    // (0x10013 a version outside the limits, 0x10015 an exception).
    int Import();
    DwgImportResults Results() const;

    // ---- Options ----
    int LoadOptions();
    int LoadFontOption();
    // The class 1..5 of a kit version number (16 .. 25), 0 for any other.
    static int VersionClass(int kitVersion);
    // The kit version number of a header code ("AC1015" 23), 0 for none.
    static int KitVersionOf(const std::string& headerCode);

    // ---- Tables (reading, mapping) ----
    int ReadTables();
    int ConvertTables();
    int MapNearestColors();
    int FindNearestColor(int red, int green, int blue, int lowest, int highest) const;
    int BuildWidthTable();
    int MatchLineWeight(double width) const;
    int NameNumberedLayers();
    int ApplyVerticalFonts();
    int ResolveStyleFont(DwgReadTextStyle& style, int* trueType, std::string* face, int* pitch, int* charSet,
                         int* bold, int* italic, platform::LogFont* logFont);
    static int FindStandardLineType(const std::string& name);
    int FindFreeLineTypeNumber() const;
    int ConvertLineType(DwgReadLinetype& lt);
    // The engine line type of the file's line type (an index of pLinetypes)
    // as a layer or figure uses it: a name of a standard family takes its
    // family's number the first time, with its name and dashes, and a later
    // name of the family a number of its own, so that each goes out again
    // by its name.
    int LineTypeNumberOf(int entry);
    // The line type of a figure drawn in line type number at a line-type
    // scale: a line type of the number's name and dashes scaled, with the
    // scale kept beside them; number itself for a scale of 1 or a line
    // type without dashes, and when no number is free (*leftOut set).
    int ScaledLineType(int number, double scale, bool* leftOut);
    int IsLayerNumberFree(int n) const;
    int FindFreeLayerNumber() const;
    int FindLayer(const std::string& name) const;
    int FindLinetype(const std::string& name) const;
    int FindTextStyle(const std::string& name) const;
    // FindLayer and FindTextStyle of a name as the kit gives it: each
    // distinct name is converted to CP932 and looked up once per import.
    int FindLayerOfKitName(std::u16string_view name);
    int FindTextStyleOfKitName(std::u16string_view name);
    // The CP932 name of a block table record, converted once per record.
    const std::string& BlockRecordName(const OdDbBlockTableRecord* record);
    // The block table record a reference names (null for none), looked up
    // once per name and drawing.
    OdDbBlockTableRecord* RecordOfReference(const OdDbBlockReference* e);
    // Whether the entity's text style (by name, in the entity's drawing)
    // writes vertically; looked up once per name and drawing, a record of
    // another kind under the name throwing each time as the first did.
    bool IsTextStyleVertical(const OdDbEntity* e, const OdString& name);
    int FreeTables();
    int FreeBlockIds();
    const DwgFontWidth* FindStyleFontWidth(int style, const std::string& engineFace) const;
    const DwgFontWidth* FindBigFontWidth(int style) const;

    // ---- Attributes, entities, blocks ----
    int ApplyEntityAttributes(Cgyz* rec, const OdDbEntity* entity);
    int ConvertEntity(OdDbObjectId id);
    int ConvertBlocks();
    int ConvertBlockEntity(BlockDefinition& def, OdDbObjectId id);

    // ---- Helpers of the encoders ----
    int LookupArrowhead(const std::string& name, double* widthFactor, double* lengthFactor) const;
    static int BulgeToArc(double x1, double y1, double x2, double y2, double bulge, double* cx, double* cy,
                          double* radius, double* start, double* end);
    // Angular dimensions: the sector of the two lines (as four rays) or of
    // the two points that holds the arc point; 0 when none does (or a point
    // lies on the centre).
    int OrderAngularRays(double cx, double cy, double ax, double ay, double line1[4], double line2[4], double* sx,
                         double* sy, double* ex, double* ey);
    int OrderArcPoints(double cx, double cy, double ax, double ay, double* p1x, double* p1y, double* p2x,
                       double* p2y, double* q1x, double* q1y, double* q2x, double* q2y);
    int SetOcsMatrix(const double m[9]);
    int OcsToWcs(double x, double y, double z, double* ox, double* oy, double* oz) const;
    int LineCellsOcsToWcs(Cgyz* rec) const;
    static int FinishExtPolyHeader(Cgyz* cells, int used, int head);
    int FindLayoutByBlock(OdDbObjectId id) const;
    int ExplodeNestedBlocks();
    int ExpandNestedReferences(BlockDefinition& def);
    static int BlockHasReferences(const BlockDefinition& def);
    // The block references among the first count cells of the array
    // expanded by the document's definitions and appended (the array grown
    // as needed), each reference then deleted: as whole packages, or as
    // their contents (the group raised per reference).  How many were.
    int ExpandReferencesAsPackage(int* count, Cgyz** cells, int* capacity);
    int ExpandReferencesFlat(int* count, Cgyz** cells, int* capacity);

    // ---- Texts (text_conversions.cpp) ----
    // The codes of a text turned into engine text (mtext_codes.h): mode 1
    // plain, other values keep the formatting codes.
    static std::string ConvertMTextCodes(const std::string& source, int mode);
    // The text record of a single-line text, attribute or attribute
    // definition (its text given) written at cell at, the work array grown
    // as needed; the cells made, 0 for none.  A text longer than a record
    // holds raises an OdError (the entity is dropped and counted).
    int ConvertTextEntity(const OdDbText* text, const OdString& raw, Cgyz** cells, int* capacity, int at);
    // The text record of a multi-line text from cell 0, plain at its
    // attachment point or framed by its reference width.
    int ConvertMTextEntity(const OdDbMText* text, int framed, Cgyz** cells, int* capacity);
    // FindStyleFontWidth and FindBigFontWidth with the lookups by file name
    // made once per style of the import.
    const DwgFontWidth* TextFontWidth(int style, const std::string& engineFace);
    const DwgFontWidth* TextBigFontWidth(int style);
    // The face a stroke-font text of the style keeps: its shape font files
    // (shape_font_spec.h), or "" for a style of no SHX font; found once per
    // style and reading of the tables.
    const std::string& StyleShapeFontSpec(int style);
    // The document's text style that stands for the drawing's style entry,
    // so that a save writes its texts in a style of its name, font, width
    // factor and slant again: made at the entry's first text in the
    // document's style of its name or else its first free one (from the
    // current style, with the entry's font, width factor, slant and writing
    // direction); 0 (the texts keep no style) for an entry whose name does
    // not fit a style's, or when the document has no style free.
    int DocumentTextStyleOf(int entry);

    // ---- Hatches (hatch_builders.cpp) ----
    // The line records of one pattern line family (angle in radians, base
    // point, offset, dashes) cut by the boundary records, appended after
    // *count with the hatch's attribute.  1; 0 when the offset across the
    // lines is below the length tolerance or the array cannot grow; -1 when
    // the lines would pass the budget (cells still allowed, counted down).
    int MakeHatchPatternLines(const OdDbEntity* hatch, Cgyz** cells, int* capacity, int* count,
                              const double* dashes, int nDashes, double angle, int style, double baseX, double baseY,
                              double offsetX, double offsetY, const Cgyz* boundary, int boundaryCells,
                              long* budget = nullptr);
    // The filled region of the boundary: an extended polygon head over two
    // or more closed loops (one loop carries the fill itself).  1; 0 when
    // the array cannot grow.
    int MakeHatchFillLoops(const OdDbEntity* hatch, Cgyz** cells, int* capacity, int* count, int style,
                           const Cgyz* boundary, int boundaryCells);
    // The fill code (0 none, 1..256, 257 RGB) of the hatch's colour; rgb a
    // Windows colour value (white but for true colours).
    int HatchFillColor(const OdDbEntity* hatch, const Cgyz* boundary, int* rgb) const;
    // The region of the boundary filled by the hatch's gradient: an
    // extended polygon of the loops (also of one) whose hatch key names a
    // hatch record of fill kind 2 after it, from its first colour to its
    // second across the boundary along the gradient's angle.  A gradient
    // the record holds only as the nearest (not LINEAR, of one colour,
    // shifted) is counted for the open's note.  1; 0 when the array cannot
    // grow.
    int MakeHatchGradient(const OdDbEntity* hatch, Cgyz** cells, int* capacity, int* count, int style,
                          const Cgyz* boundary, int boundaryCells);
    int nGradientKey = 0;  // the last hatch key a gradient of this import took

    // A fresh dimension identifier of the current document, -1 for none
    // (in the thin definition of model space, or when all 65,535 are
    // taken).
    int NextDimensionId();

    // ---- Layouts and pictures ----
    int ConvertLayouts();
    int FinishLayouts();
    // In: the picture's path (a stored path); out: the path the record
    // keeps.  1 when the buffer holds a path, 0 when the document has no
    // output folder (unchanged).
    int CopyImageFile(std::string& path);

    // ---- State the encoders read ----
    CTovwinDoc* pDocument = nullptr;
    CDwgDoc* pDwgDoc = nullptr;
    std::vector<OdDbObjectId> pBlockIds;
    std::vector<DwgReadLayer> pLayers;
    std::vector<DwgReadColor> pColors;
    std::vector<DwgReadLinetype> pLinetypes;
    std::vector<int> pLineWeights;
    std::vector<DwgReadTextStyle> pTextStyles;
    int nLayers = 0, nColors = 0, nLinetypes = 0, nLineWeights = 0, nTextStyles = 0, nBlockIds = 0;
    int bInBlockDefinition = 0;
    int nCurrentGroup = 1;
    int curLayer = 1, curColor = 1, curLineType = 1, curWidth = 1, curGroup = 1;
    int nCurrentLayout = -1;
    double ltScale = 1000.0;
    double basePoint[3] = {0, 0, 0};
    double plotScaleFactor = 0.01, plotScaleFactor2 = 0.01;
    double paperWidth = 594.0, paperHeight = 420.0;
    int dwgPaperType = 3, dwgPaperDirection = 0;

    // Options ("DWGRead").
    int nDivEllipse = 36;
    int m_nMTextText = 0;
    int nBlockExplode = 0;
    int nDimExplode = 0;
    int nTextWidth = 2;
    int bLayerNum = 0;
    int bPlinePline = 1;
    int b3DLine2D = 0;  // 0 by default: 3D figures keep their heights
    int bUsePolylineWidth = 0;
    int bRaviRIRSpline = 0;
    // 1 (the default): a spline comes in as its curve (Bezier spans, kind 4;
    // one given by fit points as the curve through them, kind 3 through its
    // points), 0: by its control polygon alone (kind 3).
    int bSplineCurve = 1;
    int nVersionLimitMin = 0;
    int nVersionLimitMax = 0;
    int bReadModelSpace = 1;
    int bReadPaperSpace = 1;
    int nDimArrowUser = 3;
    int bDimensionSwitch = 1;  // no key; read by the dimension encoder
    int bUseDimTextPos = 0;
    int bDimBlock = 0;
    double TextMagFactor = 0.85;
    int bUseLTSCALE = 0;
    int bConvertWidth = 1;  // 1 by default: line weights come in as the widths nearest them
    int nDefWidth = 1;
    int bAllHankaku = 0;
    int bFontFromStyle = 1;
    double DimTextMagFactor = 0.6;
    int bTextHeightFromTable = 1;
    int bTextProportional = 1;
    int bIgnoreLongBlockName = 0;
    int bAttributeLayerAsBlock = 1;
    int bUseNearestColor = 1;
    int bFontShiftJIS = 1;
    int bMakeLayoutOverlay = 0;
    // Lines per span of a spline edge of a hatch boundary.
    int nSplineDivision = 1;

    int nFileVersionClass = 0;
    double ocs[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int widthNumbers[17] = {};
    double widthValues[17] = {};
    int nFileVersion = 0;
    DwgFontWidthList fontWidths;
    std::vector<std::string> imageSources, imageCopies;

    // Entities a kit error dropped, by DXF kind, and the note telling them
    // ("読めなかった図形: %s %d 個"), empty when none was dropped.
    std::vector<std::pair<std::string, int>> droppedKinds;
    // Entities converted whose extended data of other programs (any but
    // ACAD's, which the conversions read) the records cannot hold.
    std::unordered_set<uint64_t> extendedDataEntities;
    // Entities converted whose true colour went by its nearest index (an
    // outline; a solid and a hatch keep it in their fill).
    std::unordered_set<uint64_t> trueColorEntities;
    // Visible entities of kinds that convert to nothing (proxies, 3D
    // solids, regions, rays, kinds the kit has no class for, such as an
    // unknown entity of a DXF file), left out of the drawing.
    std::unordered_set<uint64_t> unconvertedEntities;
    // Attributes (ATTRIB) the open kept as plain texts and pattern hatches
    // it kept as their lines, for every save.
    int attributesAsTexts = 0;
    int patternHatchesAsLines = 0;
    // Polylines whose widths change along them (or whose records have no
    // head to keep a width in): a segment's cell has no room for widths.
    std::unordered_set<uint64_t> widthEntities;
    // Entities whose line weight the document's widths do not hold, taken
    // by the nearest width.
    std::unordered_set<uint64_t> lineWeightEntities;
    // Entities whose line-type scale found no free line type to keep it.
    std::unordered_set<uint64_t> lineTypeScaleEntities;
    // Gradients the hatch record holds only as the nearest linear gradient
    // of two colours.
    std::unordered_set<uint64_t> gradientEntities;
    std::string DroppedNote() const;
    // Pattern hatches whose lines would have passed the fill cap, kept as
    // their boundary only.
    int nHatchesOutlined = 0;
    std::unordered_set<uint64_t> outlinedHatches;

private:
    int ImportSteps();
    int EncodeEntity(OdDbEntity* entity);
    int ExpandReferences(int* count, Cgyz** cells, int* capacity, bool flat);
    void CountDropped(const OdDbEntity* entity);
    void EmptyLongNameTables();
    // Lookups of drawings with many layers and line types: the first entry
    // of each name (ASCII case folded), the engine numbers taken.
    std::unordered_map<std::string, int> layerIndex_, linetypeIndex_;
    // The names of entities as the kit gives them, each looked up once (see
    // FindLayerOfKitName); a line type's name as its kind (0 ByBlock, 1
    // ByLayer, 2 named) and, when named and not empty, its entry.
    struct DwgKitLineTypeName {
        int kind = 2;
        int entry = -1;
        bool empty = false;
    };
    // Looked up by the kit's text in place (no copy per entity).
    struct DwgKitNameHash {
        using is_transparent = void;
        // Names are short: FNV-1a over the characters.
        size_t operator()(std::u16string_view s) const
        {
            uint64_t h = 14695981039346656037ull;
            for (const char16_t c : s) h = (h ^ static_cast<uint64_t>(c)) * 1099511628211ull;
            return static_cast<size_t>(h);
        }
    };
    std::unordered_map<OdString, int, DwgKitNameHash, std::equal_to<>> layerOfKitName_, textStyleOfKitName_;
    std::unordered_map<OdString, DwgKitLineTypeName, DwgKitNameHash, std::equal_to<>> lineTypeOfKitName_;
    // The same by the place of the name in the kit's text arena (of the
    // database groupNamesDb_): the kit keeps each layer and line type name
    // of up to 64 characters once, and its arena only grows, so a place and
    // length name one text; the text itself is not read again.
    static constexpr uint32_t kKitSharedNameChars = 64;
    const OdDbDatabase* groupNamesDb_ = nullptr;
    std::unordered_map<uint64_t, std::pair<uint32_t, int>> layerOfKitText_;
    std::unordered_map<uint64_t, std::pair<uint32_t, const DwgKitLineTypeName*>> lineTypeOfKitText_;
    // An entity's attribute values as ApplyEntityAttributes writes them,
    // kept for its further records while nothing they come from changes.
    struct DwgEntityAttributeValues {
        int layer = 0;
        uint8_t colour = 7, lineType = 1, width = 1;
        bool weightToNearest = false;  // the line weight went by the nearest width
        bool scaleLeftOut = false;     // the line-type scale found no line type to keep it
    };
    struct DwgEntityAttributeMemo {
        const OdDbEntity* entity = nullptr;
        int inBlock = 0, convertWidth = 0, defaultWidth = 0;
        const CTovwinDoc* document = nullptr;
        DwgEntityAttributeValues values;
    };
    DwgEntityAttributeMemo attributeMemo_;
    bool attributeMemoOn_ = false;
    DwgEntityAttributeValues EntityAttributeValues(const OdDbEntity* entity);
    // The entity's true colour kept beside the nearest index by each of its
    // records (the first count cells of the work array) that has a place
    // for it; false when one has none.
    bool KeepOutlineTrueColour(const OdDbEntity* entity, int count);
    // The line type of entities that name none (ByLayer), once found.
    const DwgKitLineTypeName* absentLineType_ = nullptr;
    const DwgKitLineTypeName& AbsentLineType();
    void KeepKitGroupNamesOf(const OdDbDatabase* db);
    int FindLayerOfKitGroup(const OdDbEntity& entity, const KitGroup& g);
    const DwgKitLineTypeName& LineTypeOfKitGroup(const OdDbEntity& entity, const KitGroup& g);
    std::unordered_map<const OdDbBlockTableRecord*, std::string> blockRecordName_;
    // The encoder of each kit class met during the import (registered for
    // its length), found once.
    std::vector<std::pair<const OdRxClass*, CDDEncode*>> encoderOfClass_;
    CDDEncode* EncoderFor(const OdDbEntity* entity);
    // By name in the drawing kitNamesDb_: the record of references, and
    // the vertical flag of text styles (0, 1, 2 for a record of another kind).
    const OdDbDatabase* kitNamesDb_ = nullptr;
    std::unordered_map<OdString, OdDbBlockTableRecord*> recordOfReference_;
    std::unordered_map<OdString, int> styleVertical_;
    void KeepKitNamesOf(const OdDbDatabase* db);
    // Per layer entry, the line-type entry of its line type (-1 none); -2
    // until first needed.
    std::vector<int> layerLineType_;
    const DwgKitLineTypeName& LineTypeOfKitName(std::u16string_view name);
    int ByLayerLineType(int layerEntry);
    void ForgetKitNames();
    uint8_t layerTaken_[257] = {};
    uint8_t lineTypeTaken_[33] = {};
    void TakeLayerNumber(DwgReadLayer& e, int n);
    // The FontWidth entries of the styles' font files (TextFontWidth).
    void FillTextFontWidths(int style);
    std::vector<uint8_t> textFontLooked_;
    std::vector<const DwgFontWidth*> textFontOf_, textBigFontOf_;
    // The shape font faces of the styles (StyleShapeFontSpec).
    std::vector<uint8_t> textShapeSpecLooked_;
    std::vector<std::string> textShapeSpecOf_;
    // The document's styles of the entries (DocumentTextStyleOf), -1 until
    // looked for, in the document they were made in.
    const CTovwinDoc* documentStylesDoc_ = nullptr;
    std::vector<int> documentStyleOf_;
    // The work array of one entity, kept between entities.
    Cgyz* work_ = nullptr;
    // The dimension identifiers of the document (NextDimensionId): those in
    // use as the import began, the next above them, how far they reached
    // and the next free one below that.
    CTovwinDoc* dimIdDocument_ = nullptr;
    std::vector<uint8_t> dimIdsInUse_;
    int nextDimId_ = 1;
    int dimIdsBelow_ = 1;
    int nextFreeDimId_ = 1;
    int workCapacity_ = 0;
    // While model space is made into a thin definition (ConvertBlocks).
    bool bThinDefinition_ = false;
    // The cells a converted entity takes, as the arrays reserve room for a
    // block's or model space's entities at once (a line takes one, a text
    // or polyline a few; what passes the guess grows the array as before).
    static constexpr int kReservedCellsPerEntity = 3;
};

// Matches a paper of w x h mm against the engine's paper table (1 %
// either way, as is or turned): index, orientation, the table's size in
// that orientation; index 0 and the size as given when nothing matches.
int MatchPaperSize(double w, double h, int* index, int* orientation, double* ow, double* oh);
// The engine paper table (index 0..16, width and height in mm).
// A layout name as one file-name component: separators, "..", control
// characters and the characters Windows forbids become "_".
std::string DwgSafeLayoutName(const std::string& name);

// The crops (left, right, top, bottom shares) of a rectangular clip from
// p0 to p1 on a picture of w x h pixels; a share below one pixel is none.
int DwgImageCrops(double w, double h, double p0x, double p0y, double p1x, double p1y, float crops[4]);

// The placement code of a dimension's text (0x20 centred, 0x30 above
// the line, plus 2, 3 or 4 by the justification) and the vertical offset.
int DwgDimensionTextPlacementCode(int dimtad, double dimtvp, int dimjust, double h, double* offset);

// The import of the DWG/DXF entry (engine/dwg/holder/dwg_format.h): the
// database the holder read converted into the document's records, and on
// success the reader's paper and scale results copied into the holder; the
// reader's result (0 when it cannot be made).
int ImportDwgRecords(CTovwinDoc& doc, CDwgDoc& dwg);
// The work array helpers of the encoders: grows the array to n cells
// (the new cells zero); false when memory is short (the array unchanged).
bool DwgGrowWorkArray(Cgyz** cells, int* capacity, int n);
// The plain packages among the members [1, n) of an expanded reference's
// package taken out in place: each becomes a deleted cell, and its members
// are met as the package's own.
void DwgDeletePlainPackages(Cgyz* head, int n);
