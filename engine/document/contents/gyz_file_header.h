// The 8192-byte header at the start of every Gyz archive, `GyzFileHeader`.
//
// The header goes to files byte for byte, so every field sits at a fixed
// offset (checked below) and all numbers are little-endian.  Fields the
// archive writer fills later (section offsets and their counts) are named
// here too, so that one layout serves the fill, the writer and the reader.
// Fields marked "from version N" or "from revision N" are read only by a
// reader of that version word (byte 34) or revision (byte 84) and later.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the archive header is laid over little-endian memory");

constexpr char kGyzHeaderMagic[] = "TOVCAD for Windows";

struct GyzFileHeader {
    char magic[32];             // the magic text and NULs
    int16_t reserved32;         // 0
    uint16_t version;           // 3, 4, 5, 8 or 9
    // Section offsets from the first header byte.
    int32_t recordsOffset;      // 8192 when nothing precedes the records
    int32_t shortLayersOffset;
    int32_t colorsOffset;
    int32_t shortLineTypesOffset;
    int32_t widthsOffset;
    int32_t viewsOffset;
    int32_t textStylesOffset;
    int32_t shortNotesOffset;
    int32_t reserved68[2];
    int32_t blocksOffset;       // 0 without block definitions
    int32_t endOffset;          // end of the archive when the end flag is set
    int32_t revision;           // 3 from version 5 on, else 2
    // Counts of the sections.
    int32_t recordCount;
    int32_t shortLayerCount;    // 255
    int32_t colorCount;         // 255
    int32_t shortLineTypeCount; // 32
    int32_t widthCount;         // 16
    int32_t viewCount;          // 18 from version 6 on, else 9
    int32_t textStyleCount;     // 32
    int32_t shortNoteCount;
    int32_t reserved120[2];
    int32_t blockCount;
    uint8_t unused132[12];
    char shortComment[64];      // the first 63 bytes of the comment
    double extents[6];          // the document's drawing extents, as it keeps them
    double window[8];           // centre x, y, width, height, left, bottom, right, top
    double drawingValues[2];    // drawing values 2 and 3
    int32_t unit;               // 0 mm, 1 cm, 2 m, 3 km, 4 inch, 5 foot, 6 yard
    uint8_t unused340[4];
    double workOriginX, workOriginY;
    double gridSpacingX, gridSpacingY;
    double plotScale;
    int32_t paperType;
    int32_t paperDirection;
    double paperWidth, paperHeight, paperLeft, paperTop;
    uint8_t numberFormat[4];    // grouping symbol, decimal symbol, digits, decimals
    int32_t viewRotationSwitch;
    double viewRotation;        // degrees
    double one;                 // always 1.0
    int32_t printMode;
    int32_t printValues[4];
    uint8_t unused468[4];
    double printMargins[4];     // bottom, left, right, top (millimetres)
    int32_t marginsOn;
    int32_t printScaleMode;     // 0 plot scale, 1 fit, 2 given print scale
    int32_t widthByColor;
    uint8_t unused516[4];
    double printScale;
    int32_t fitToMargins;
    int32_t printAlignment;     // 0..8
    int32_t printValue536;
    // From revision 1: the view's values.
    int32_t viewValue540;
    double projection[7];
    double reserved600[3];
    int32_t workPlaneSnap;
    int32_t viewRotationOn;
    double sizeFactor;
    int32_t drawingInts[4];     // bytes 640, 644, 648, 652
    double drawingDoubles[9];   // bytes 656 to 720
    int32_t plotScaleFollowsPrint;
    int32_t drawingValue88;
    // From revision 2.
    double drawingValue89;
    int32_t paperRotated;
    uint32_t documentColor;
    int32_t viewSnapAssist;
    int32_t currentLayer;       // the current attribute
    int32_t currentColor;
    int32_t currentLineType;
    int32_t currentWidth;
    int32_t currentGroup;
    int32_t currentFill;
    uint32_t currentFillRGB;
    // From version 5 (material files from version 6).
    int32_t layerTableOffset;
    int32_t fullNotesOffset;
    int32_t embeddedFilesOffset;
    int32_t hatchPatternsOffset;
    int32_t materialFilesOffset;
    uint8_t unused804[12];
    int32_t layerTableItems;
    int32_t fullNoteCount;
    int32_t embeddedFileCount;
    int32_t hatchPatternCount;
    int32_t materialFileCount;
    uint8_t unused836[12];
    // From version 3.
    char comment[256];          // up to 255 bytes of the comment
    double workPlane[6];        // origin x, y, z, grid spacing x, y, z
    int32_t documentInt1152;
    int32_t workPlaneSnapCopy;  // equal to workPlaneSnap
    double matrix[9];           // the document's 3 x 3 transform, row by row
    char names[2][256];
    int32_t documentInts1744[4];  // 1744, 1748 (unused), 1752, 1756
    char fontAFace[32];
    int32_t fontACharSet;
    int32_t fontAPitchFamily;
    double fontAHeight;
    char fontBFace[32];
    int32_t fontBCharSet;
    int32_t fontBPitchFamily;
    double fontBHeight;
    int32_t layoutFlag;
    int32_t drawingValue1860;
    double printArea[4];        // x1, y1, x2, y2
    int32_t appValues[4];       // written, never read back
    int32_t embedFiles;         // from version 5
    int32_t embedExtData;       // from version 6
    uint8_t unused1920[4];
    int32_t whiteNotPrinted;    // from version 6
    int32_t zeroWidthNotPrinted;
    int32_t drawingValue91;
    int32_t drawingValue95;
    int32_t drawingValue96;     // 0..256
    int32_t engineValue1944;    // from version 7
    int32_t viewDisplay;        // from version 7, its low byte
    // From version 9: the line-breaking rules of texts.
    char kinsokuHead[256];      // characters that may not begin a line
    char kinsokuTail[256];      // characters that may not end a line
    int32_t kinsokuHeadMode;
    int32_t kinsokuTailMode;
    int32_t kinsokuSwitch;
    int32_t drawingValue2476;
    uint8_t unused2480[8192 - 2480];
};

static_assert(sizeof(GyzFileHeader) == 8192);
static_assert(alignof(GyzFileHeader) == 8);
static_assert(offsetof(GyzFileHeader, reserved32) == 32 && offsetof(GyzFileHeader, version) == 34);
static_assert(offsetof(GyzFileHeader, recordsOffset) == 36 && offsetof(GyzFileHeader, shortLayersOffset) == 40);
static_assert(offsetof(GyzFileHeader, colorsOffset) == 44 && offsetof(GyzFileHeader, shortLineTypesOffset) == 48);
static_assert(offsetof(GyzFileHeader, widthsOffset) == 52 && offsetof(GyzFileHeader, viewsOffset) == 56);
static_assert(offsetof(GyzFileHeader, textStylesOffset) == 60 && offsetof(GyzFileHeader, shortNotesOffset) == 64);
static_assert(offsetof(GyzFileHeader, reserved68) == 68 && offsetof(GyzFileHeader, blocksOffset) == 76);
static_assert(offsetof(GyzFileHeader, endOffset) == 80 && offsetof(GyzFileHeader, revision) == 84);
static_assert(offsetof(GyzFileHeader, recordCount) == 88 && offsetof(GyzFileHeader, shortLayerCount) == 92);
static_assert(offsetof(GyzFileHeader, colorCount) == 96 && offsetof(GyzFileHeader, shortLineTypeCount) == 100);
static_assert(offsetof(GyzFileHeader, widthCount) == 104 && offsetof(GyzFileHeader, viewCount) == 108);
static_assert(offsetof(GyzFileHeader, textStyleCount) == 112 && offsetof(GyzFileHeader, shortNoteCount) == 116);
static_assert(offsetof(GyzFileHeader, reserved120) == 120 && offsetof(GyzFileHeader, blockCount) == 128);
static_assert(offsetof(GyzFileHeader, shortComment) == 144 && offsetof(GyzFileHeader, extents) == 208);
static_assert(offsetof(GyzFileHeader, window) == 256 && offsetof(GyzFileHeader, drawingValues) == 320);
static_assert(offsetof(GyzFileHeader, unit) == 336 && offsetof(GyzFileHeader, workOriginX) == 344);
static_assert(offsetof(GyzFileHeader, workOriginY) == 352 && offsetof(GyzFileHeader, gridSpacingX) == 360);
static_assert(offsetof(GyzFileHeader, gridSpacingY) == 368 && offsetof(GyzFileHeader, plotScale) == 376);
static_assert(offsetof(GyzFileHeader, paperType) == 384 && offsetof(GyzFileHeader, paperDirection) == 388);
static_assert(offsetof(GyzFileHeader, paperWidth) == 392 && offsetof(GyzFileHeader, paperHeight) == 400);
static_assert(offsetof(GyzFileHeader, paperLeft) == 408 && offsetof(GyzFileHeader, paperTop) == 416);
static_assert(offsetof(GyzFileHeader, numberFormat) == 424 && offsetof(GyzFileHeader, viewRotationSwitch) == 428);
static_assert(offsetof(GyzFileHeader, viewRotation) == 432 && offsetof(GyzFileHeader, one) == 440);
static_assert(offsetof(GyzFileHeader, printMode) == 448 && offsetof(GyzFileHeader, printValues) == 452);
static_assert(offsetof(GyzFileHeader, printMargins) == 472 && offsetof(GyzFileHeader, marginsOn) == 504);
static_assert(offsetof(GyzFileHeader, printScaleMode) == 508 && offsetof(GyzFileHeader, widthByColor) == 512);
static_assert(offsetof(GyzFileHeader, printScale) == 520 && offsetof(GyzFileHeader, fitToMargins) == 528);
static_assert(offsetof(GyzFileHeader, printAlignment) == 532 && offsetof(GyzFileHeader, printValue536) == 536);
static_assert(offsetof(GyzFileHeader, viewValue540) == 540 && offsetof(GyzFileHeader, projection) == 544);
static_assert(offsetof(GyzFileHeader, reserved600) == 600 && offsetof(GyzFileHeader, workPlaneSnap) == 624);
static_assert(offsetof(GyzFileHeader, viewRotationOn) == 628 && offsetof(GyzFileHeader, sizeFactor) == 632);
static_assert(offsetof(GyzFileHeader, drawingInts) == 640 && offsetof(GyzFileHeader, drawingDoubles) == 656);
static_assert(offsetof(GyzFileHeader, plotScaleFollowsPrint) == 728 && offsetof(GyzFileHeader, drawingValue88) == 732);
static_assert(offsetof(GyzFileHeader, drawingValue89) == 736 && offsetof(GyzFileHeader, paperRotated) == 744);
static_assert(offsetof(GyzFileHeader, documentColor) == 748 && offsetof(GyzFileHeader, viewSnapAssist) == 752);
static_assert(offsetof(GyzFileHeader, currentLayer) == 756 && offsetof(GyzFileHeader, currentColor) == 760);
static_assert(offsetof(GyzFileHeader, currentLineType) == 764 && offsetof(GyzFileHeader, currentWidth) == 768);
static_assert(offsetof(GyzFileHeader, currentGroup) == 772 && offsetof(GyzFileHeader, currentFill) == 776);
static_assert(offsetof(GyzFileHeader, currentFillRGB) == 780 && offsetof(GyzFileHeader, layerTableOffset) == 784);
static_assert(offsetof(GyzFileHeader, fullNotesOffset) == 788 && offsetof(GyzFileHeader, embeddedFilesOffset) == 792);
static_assert(offsetof(GyzFileHeader, hatchPatternsOffset) == 796 && offsetof(GyzFileHeader, materialFilesOffset) == 800);
static_assert(offsetof(GyzFileHeader, layerTableItems) == 816 && offsetof(GyzFileHeader, fullNoteCount) == 820);
static_assert(offsetof(GyzFileHeader, embeddedFileCount) == 824 && offsetof(GyzFileHeader, hatchPatternCount) == 828);
static_assert(offsetof(GyzFileHeader, materialFileCount) == 832 && offsetof(GyzFileHeader, comment) == 848);
static_assert(offsetof(GyzFileHeader, workPlane) == 1104 && offsetof(GyzFileHeader, documentInt1152) == 1152);
static_assert(offsetof(GyzFileHeader, workPlaneSnapCopy) == 1156 && offsetof(GyzFileHeader, matrix) == 1160);
static_assert(offsetof(GyzFileHeader, names) == 1232 && offsetof(GyzFileHeader, names) + 256 == 1488);
static_assert(offsetof(GyzFileHeader, documentInts1744) == 1744 && offsetof(GyzFileHeader, fontAFace) == 1760);
static_assert(offsetof(GyzFileHeader, fontACharSet) == 1792 && offsetof(GyzFileHeader, fontAPitchFamily) == 1796);
static_assert(offsetof(GyzFileHeader, fontAHeight) == 1800 && offsetof(GyzFileHeader, fontBFace) == 1808);
static_assert(offsetof(GyzFileHeader, fontBCharSet) == 1840 && offsetof(GyzFileHeader, fontBPitchFamily) == 1844);
static_assert(offsetof(GyzFileHeader, fontBHeight) == 1848 && offsetof(GyzFileHeader, layoutFlag) == 1856);
static_assert(offsetof(GyzFileHeader, drawingValue1860) == 1860 && offsetof(GyzFileHeader, printArea) == 1864);
static_assert(offsetof(GyzFileHeader, appValues) == 1896 && offsetof(GyzFileHeader, embedFiles) == 1912);
static_assert(offsetof(GyzFileHeader, embedExtData) == 1916 && offsetof(GyzFileHeader, whiteNotPrinted) == 1924);
static_assert(offsetof(GyzFileHeader, zeroWidthNotPrinted) == 1928 && offsetof(GyzFileHeader, drawingValue91) == 1932);
static_assert(offsetof(GyzFileHeader, drawingValue95) == 1936 && offsetof(GyzFileHeader, drawingValue96) == 1940);
static_assert(offsetof(GyzFileHeader, engineValue1944) == 1944 && offsetof(GyzFileHeader, viewDisplay) == 1948);
static_assert(offsetof(GyzFileHeader, kinsokuHead) == 1952 && offsetof(GyzFileHeader, kinsokuTail) == 2208);
static_assert(offsetof(GyzFileHeader, kinsokuHeadMode) == 2464 && offsetof(GyzFileHeader, kinsokuTailMode) == 2468);
static_assert(offsetof(GyzFileHeader, kinsokuSwitch) == 2472 && offsetof(GyzFileHeader, drawingValue2476) == 2476);

class CTovwinDoc;
struct CurrentAttribute;

// The header's current layer, colour, line type, width, group and fill put
// into attr, each only where it lies in its range.
void ApplyHeaderCurrentAttribute(const GyzFileHeader& h, CurrentAttribute& attr);

// The version word of the document's archive header (the header read by
// the last archive open, or filled for a save); 0 without a header.
int ArchiveHeaderVersion(const CTovwinDoc& doc);
