// Emptying a document, the paper-frame records, and filling the 8192-byte
// archive header before a save.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/support/engine_settings.h"
#include "engine/document/contents/gyz_file_header.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"

namespace {

// A text cut on a character boundary to fit its field with a closing zero;
// the rest of the field stays zero.
template <std::size_t N>
void PutText(char (&field)[N], std::string_view text)
{
    // The size N comes from the array itself, so a 64-byte field takes at most 63 bytes of text
    // and no caller passes a length that could disagree with the field.
    SetFixedText(reinterpret_cast<uint8_t*>(field), static_cast<int>(N), text);
}

// A default text font: its face name as stored, its character set and pitch
// bytes, and its height.
void PutFont(const TEXT_STYLE& font, char* face, int32_t* charSet, int32_t* pitchFamily, double* height)
{
    // The copy takes kFaceNameBytes however short the name is, so face must have that much room;
    // the header's face fields are 32 bytes each.
    std::memcpy(face, font.bytes + text_style::kFaceName, text_style::kFaceNameBytes);
    *charSet = font.bytes[text_style::kCharSet];
    *pitchFamily = font.bytes[text_style::kCharSet + 1];
    *height = TextStyleF64(font, text_style::kHeight);
}

// Ties the constant to the struct, so a change to one alone stops the build.
static_assert(sizeof(GyzFileHeader) == kFileHeaderBytes);

}  // namespace

// Versions 6 and 7 are never returned, so in FillFileHeader the tests for version > 5 and version
// > 6 both first hold at version 8. A setting outside 1 to 4, such as 0 or 7, gives 9.
int HeaderVersionForSaveSetting(int setting)
{
    switch (setting) {
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    case 4: return 8;
    default: return 9;
    }
}

// Empties the document but keeps the sizes of its record, block and hatch pattern tables, so new
// records can be appended without allocating again.
void CTovwinDoc::DeleteContents()
{
    m_nSelected = 0;
    m_nUsedCells = 0;
    m_nRecordCount = 0;
    // Only record 0 is reset. Its end mark stops a walk over the records at once, though later
    // cells keep their old bytes.
    if (Cgyz* a = m_Records.data()) {
        a[0] = Cgyz{};
        a[0].bytes[kCellType] = kPrimEnd;
    }
    // The loop runs over the capacity and not over m_nBlocks, so entries past the count are reset
    // too. Assigning a fresh definition also gives up the cells the old one held.
    for (int i = 0; i < m_Blocks.capacity(); ++i) m_Blocks[i] = BlockDefinition{};
    m_nBlocks = 0;
    // The index was built from names that have just been wiped, so it must not answer another
    // lookup as it stands.
    m_BlockNameIndex.Invalidate();
    for (int i = 0; i < m_HatchPatterns.capacity(); ++i) m_HatchPatterns[i] = HatchPatternEntry{};
    m_nHatchPatterns = 0;
    ClearImageCache();
    ClearMetafileCache();
    m_KeptDrawingRecords.Clear();
}

// Builds the sheet outline as four line records and an end record. The scale must not be zero, as
// the paper size is divided by it.
void CTovwinDoc::BuildPaperFrame()
{
    const double l = m_dPaperLeft, t = m_dPaperTop;
    // Left and top are already drawing coordinates; only width and height are converted. With left
    // -5, width 420 and scale 0.02, the right edge is -5 + 21000 = 20995. Y grows upward, so the
    // bottom is the top minus the height.
    const double r = l + m_dPaperWidth / m_dScale, b = t - m_dPaperHeight / m_dScale;
    std::memset(m_PaperFrame, 0, sizeof m_PaperFrame);
    ApplyCurrentAttribute(&m_PaperFrame[0]);
    SetCellU8(&m_PaperFrame[0], kCellType, kPrimLine);
    PrimSetCellCount(&m_PaperFrame[0], 1);
    // The copies are made once attribute, type and cell count are set, so all four sides share
    // them; only the coordinates written below differ.
    for (int i = 1; i < 4; ++i) m_PaperFrame[i] = m_PaperFrame[0];
    // The first corner is repeated at the end, so side i runs from pts[i] to pts[i + 1] without a
    // wrap: bottom, right, top, left.
    const double pts[5][2] = {{l, b}, {r, b}, {r, t}, {l, t}, {l, b}};
    for (int i = 0; i < 4; ++i) {
        SetCellF64(&m_PaperFrame[i], 16, pts[i][0]);
        SetCellF64(&m_PaperFrame[i], 24, pts[i][1]);
        SetCellF64(&m_PaperFrame[i], 32, pts[i + 1][0]);
        SetCellF64(&m_PaperFrame[i], 40, pts[i + 1][1]);
    }
    SetCellU8(&m_PaperFrame[4], kCellType, kPrimEnd);
}

// Builds the header in a zeroed local and copies it out in one piece at the end. Returns 0, with
// no header written, when the buffer cannot be had or is too small.
int CTovwinDoc::FillFileHeader()
{
    if (m_Header.empty() && !AllocHeaderBuffer()) return 0;
    if (m_Header.size() < sizeof(GyzFileHeader)) return 0;
    GyzFileHeader h{};
    // This keeps the setting as chosen, not the version word derived from it: setting 4 is kept as
    // 4 while the header says 8.
    m_nSavedVersion = engineSettings.m_nSaveVersion;
    const int version = HeaderVersionForSaveSetting(engineSettings.m_nSaveVersion);

    // The closing zero is left out of the copy; the zeroed struct supplies it and the rest of the
    // field.
    std::memcpy(h.magic, kGyzHeaderMagic, sizeof kGyzHeaderMagic - 1);
    h.reserved32 = 0;
    h.version = static_cast<uint16_t>(version);
    // The records follow the header; the other section offsets are the
    // archive writer's.
    h.recordsOffset = static_cast<int32_t>(sizeof(GyzFileHeader));
    h.revision = version > 4 ? 3 : 2;

    h.recordCount = m_nRecordCount;
    h.shortLayerCount = 255;
    h.colorCount = 255;
    h.shortLineTypeCount = 32;
    h.widthCount = 16;
    h.viewCount = 0;
    h.textStyleCount = 32;
    h.shortNoteCount = 64;
    h.blockCount = m_nBlocks;
    h.layerTableItems = 257;
    h.fullNoteCount = 64;
    h.embeddedFileCount = 0;
    h.hatchPatternCount = m_nHatchPatterns;
    h.materialFileCount = 0;
    h.one = 1.0;

    PutText(h.shortComment, m_strComment);
    PutText(h.comment, m_strComment);

    // The view window and projection: the view's own, or the defaults of a
    // document without a view (centre 0, 0, size 1 x 1).
    ViewHeaderFields view;
    auto fields = engine_neighbours().view_header_fields;
    const bool hasView = fields && fields(*this, &view);
    // The hook may have written some values before answering 0, so the defaults are put back
    // whole.
    if (!hasView) view = ViewHeaderFields{};
    const double window[8] = {view.centreX, view.centreY, view.width, view.height,
                              view.centreX - view.width / 2, view.centreY - view.height / 2,
                              view.centreX + view.width / 2, view.centreY + view.height / 2};
    std::copy(window, window + 8, h.window);
    std::copy(view.projection, view.projection + 7, h.projection);
    h.workPlaneSnap = view.mode;
    // Both fields must hold the same value, so they are set from one source.
    h.workPlaneSnapCopy = view.mode;
    h.viewValue540 = view.projectionModes[0];
    h.viewRotationOn = view.projectionModes[1];

    h.plotScale = m_dScale;
    h.paperType = m_nPaperType;
    h.paperDirection = m_nPaperDir;
    h.paperWidth = m_dPaperWidth;
    h.paperHeight = m_dPaperHeight;
    h.paperLeft = m_dPaperLeft;
    h.paperTop = m_dPaperTop;
    std::memcpy(h.numberFormat, m_NumberFormat, 4);

    // The further settings of the document, copied one by one.
    std::copy(m_dExtents, m_dExtents + 6, h.extents);
    h.drawingValues[0] = m_dPaperExtra[0];
    h.drawingValues[1] = m_dPaperExtra[1];
    h.unit = m_nUnit;
    h.workOriginX = m_dWorkOrigin[0];
    h.workOriginY = m_dWorkOrigin[1];
    h.gridSpacingX = m_dGridSpacing[0];
    h.gridSpacingY = m_dGridSpacing[1];
    h.viewRotationSwitch = m_nViewRotationSwitch;
    h.viewRotation = m_dViewRotation;
    h.printMode = m_nPrintMode;
    std::copy(m_nPrintValues, m_nPrintValues + 4, h.printValues);
    std::copy(m_dPrintMargins, m_dPrintMargins + 4, h.printMargins);
    h.marginsOn = m_bMarginsOn;
    h.printScaleMode = m_nPrintScaleMode;
    h.widthByColor = m_bWidthByColor;
    h.printScale = m_dPrintScale;
    h.fitToMargins = m_bFitToMargins;
    h.printAlignment = m_nPrintAlignment;
    h.printValue536 = m_nPrintValue536;
    h.sizeFactor = m_dSizeFactor;
    std::copy(m_nDrawingInts, m_nDrawingInts + 4, h.drawingInts);
    std::copy(m_dDrawingDoubles, m_dDrawingDoubles + 9, h.drawingDoubles);
    h.plotScaleFollowsPrint = m_bPlotScaleFollowsPrint;
    h.drawingValue88 = m_nDrawingValue88;
    h.drawingValue89 = m_dDrawingValue89;
    h.paperRotated = m_bPaperRotated;
    h.documentColor = m_crDocumentColor;
    h.viewSnapAssist = m_bViewSnapAssist;
    h.currentLayer = m_CurAttr.layer;
    h.currentColor = m_CurAttr.color;
    h.currentLineType = m_CurAttr.ltype;
    h.currentWidth = m_CurAttr.width;
    h.currentGroup = m_CurAttr.group;
    h.currentFill = m_CurAttr.fill;
    h.currentFillRGB = static_cast<uint32_t>(m_CurAttr.fillRGB);
    std::copy(m_dWorkOrigin, m_dWorkOrigin + 3, h.workPlane);
    std::copy(m_dGridSpacing, m_dGridSpacing + 3, h.workPlane + 3);
    h.documentInt1152 = m_nDocumentInt1152;
    std::copy(m_Matrix, m_Matrix + 9, h.matrix);
    PutText(h.names[0], m_strNames[0]);
    PutText(h.names[1], m_strNames[1]);
    // Element 1 of the header array, byte 1748, stays zero; the document's second and third values
    // therefore move up one place.
    h.documentInts1744[0] = m_nDocumentInts1744[0];
    h.documentInts1744[2] = m_nDocumentInts1744[1];
    h.documentInts1744[3] = m_nDocumentInts1744[2];
    PutFont(m_TextFontA, h.fontAFace, &h.fontACharSet, &h.fontAPitchFamily, &h.fontAHeight);
    PutFont(m_TextFontB, h.fontBFace, &h.fontBCharSet, &h.fontBPitchFamily, &h.fontBHeight);
    h.layoutFlag = m_nPaperExtraFlag;
    h.drawingValue1860 = m_nDrawingValue1860;
    std::copy(m_PaperRect, m_PaperRect + 4, h.printArea);
    std::copy(engineSettings.m_nHeaderValue, engineSettings.m_nHeaderValue + 4, h.appValues);

    // Fields that only newer versions carry.
    if (version > 4) h.embedFiles = m_bEmbedFiles;
    // For an older version these fields keep the zeros h started with.
    if (version > 5) {
        h.embedExtData = m_bEmbedExtData;
        h.whiteNotPrinted = m_bWhiteNotPrinted;
        h.zeroWidthNotPrinted = m_bZeroWidthNotPrinted;
        h.drawingValue91 = m_nDrawingValue91;
        h.drawingValue95 = m_nDrawingValue95;
        h.drawingValue96 = m_nDrawingValue96;
    }
    if (version > 6) {
        h.engineValue1944 = m_nDocumentValue;
        h.viewDisplay = view.display;
    }
    if (version > 8) {
        h.kinsokuHeadMode = m_nKinsokuHeadMode;
        h.kinsokuTailMode = m_nKinsokuTailMode;
        h.kinsokuSwitch = m_bKinsoku;
        h.drawingValue2476 = m_nDrawingValue2476;
        // strnlen stops at the end of the array, so a text that fills it without a closing zero is
        // not read past its end.
        PutText(h.kinsokuHead, std::string_view(m_szKinsokuHead, strnlen(m_szKinsokuHead, sizeof m_szKinsokuHead)));
        PutText(h.kinsokuTail, std::string_view(m_szKinsokuTail, strnlen(m_szKinsokuTail, sizeof m_szKinsokuTail)));
    }

    // This replaces all 8192 bytes, section offsets included, so the archive writer must put its
    // offsets in after this call.
    std::memcpy(m_Header.data(), &h, sizeof h);
    return 1;
}
