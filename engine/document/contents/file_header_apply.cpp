// The document's settings taken from the archive header just read: the
// counterpart of the fill.  A field is taken only when the header's version
// word (byte 34) or revision (byte 84) carries it; the current attribute is
// checked field by field against its range.  And the header's version
// word, which the opens and the old-version conversions read.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/document/contents/gyz_file_header.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"

namespace {

// Looks at no more than N - 1 characters, so a field without a terminator cannot run into the next
// one. The view points into the header, so callers copy it to a string while the header lives.
template <std::size_t N>
std::string_view HeaderApplyText(const char (&field)[N])
{
    return std::string_view(field, strnlen(field, N - 1));
}

// The face name is copied at full length and its last byte then set to 0, which ends the name even
// when the field is full. Character set and pitch are 32-bit in the header but one byte each in
// the style.
void HeaderApplyFont(TEXT_STYLE& font, const char* face, int32_t charSet, int32_t pitchFamily, double height)
{
    std::memcpy(font.bytes + text_style::kFaceName, face, text_style::kFaceNameBytes);
    font.bytes[text_style::kFaceName + text_style::kFaceNameBytes - 1] = 0;
    font.bytes[text_style::kCharSet] = static_cast<uint8_t>(charSet);
    font.bytes[text_style::kCharSet + 1] = static_cast<uint8_t>(pitchFamily);
    SetTextStyleF64(font, text_style::kHeight, height);
}

// Millimetres per drawing unit by the unit number.
double HeaderApplyUnitFactor(int unit)
{
    switch (unit) {
    case 1: return 0.1;
    case 2: return 0.001;
    case 3: return 1e-6;
    case 4: return 0.03937;
    case 5: return 0.003281;
    case 6: return 0.0010936;
    // Unit 0 and unknown numbers give 1.0, so the result is never 0.
    default: return 1.0;
    }
}

}  // namespace

// Shared by the file header and the default template. A field out of range leaves the caller's
// value alone: colour 0 or 300 keeps the current colour. Layer and fill may be 0, while the other
// fields start at 1.
void ApplyHeaderCurrentAttribute(const GyzFileHeader& h, CurrentAttribute& attr)
{
    if (h.currentLayer >= 0 && h.currentLayer <= 256) attr.layer = static_cast<uint16_t>(h.currentLayer);
    if (h.currentColor >= 1 && h.currentColor <= 256) attr.color = static_cast<uint16_t>(h.currentColor);
    if (h.currentLineType >= 1 && h.currentLineType <= 32) attr.ltype = static_cast<uint8_t>(h.currentLineType);
    if (h.currentWidth >= 1 && h.currentWidth <= 16) attr.width = static_cast<uint8_t>(h.currentWidth);
    if (h.currentGroup >= 1 && h.currentGroup <= 65535) attr.group = static_cast<uint16_t>(h.currentGroup);
    if (h.currentFill >= 0 && h.currentFill <= 257) {
        attr.fill = static_cast<uint16_t>(h.currentFill);
        // Only fill 257 uses the separate RGB value; for 0 to 256 the previous fillRGB stays.
        if (h.currentFill == 257) attr.fillRGB = static_cast<int32_t>(h.currentFillRGB);
    }
}

// Gives 0 when no complete header is held, so callers can treat that like a version below all
// those tested here.
int ArchiveHeaderVersion(const CTovwinDoc& doc)
{
    if (doc.m_Header.size() < sizeof(GyzFileHeader)) return 0;
    return LoadU16LE(doc.m_Header.data() + offsetof(GyzFileHeader, version));
}

// Returns 0 with the document untouched when the header is too short, otherwise 1. The order of
// the steps matters, since later groups overwrite or use members set by earlier ones. Members
// whose version or revision test fails keep what they had, except the kinsoku switch.
int CTovwinDoc::ApplyFileHeader()
{
    if (m_Header.size() < sizeof(GyzFileHeader)) return 0;
    GyzFileHeader h;
    // Copied into a local because m_Header is a plain run of bytes; the fields can then be read as
    // a struct without regard to its alignment.
    std::memcpy(&h, m_Header.data(), sizeof h);
    const int version = h.version;
    const int revision = h.revision;

    // From version 3 the text comes from the longer comment field, before that from the short one.
    m_strComment = std::string(version >= 3 ? HeaderApplyText(h.comment) : HeaderApplyText(h.shortComment));
    std::copy(h.extents, h.extents + 6, m_dExtents);
    m_dPaperExtra[0] = h.drawingValues[0];
    m_dPaperExtra[1] = h.drawingValues[1];
    m_nUnit = h.unit;
    // Must be set before the text factor further down, which divides by it.
    m_dUnitFactor = HeaderApplyUnitFactor(h.unit);
    // Origin and grid spacing set here are final only below version 3; from there on the work
    // plane values replace them.
    m_dWorkOrigin[0] = h.workOriginX;
    m_dWorkOrigin[1] = h.workOriginY;
    m_dGridSpacing[0] = h.gridSpacingX;
    m_dGridSpacing[1] = h.gridSpacingY;
    // Anything below 1e-6, zero and negative numbers included, becomes 0.01, so the scale is never
    // zero or negative.
    m_dScale = h.plotScale < 1e-6 ? 0.01 : h.plotScale;
    m_nPaperType = h.paperType;
    m_nPaperDir = h.paperDirection;
    m_dPaperWidth = h.paperWidth;
    m_dPaperHeight = h.paperHeight;
    m_dPaperLeft = h.paperLeft;
    m_dPaperTop = h.paperTop;
    std::memcpy(m_NumberFormat, h.numberFormat, 4);
    m_nViewRotationSwitch = h.viewRotationSwitch;
    m_dViewRotation = h.viewRotation;
    m_nPrintMode = h.printMode;
    std::copy(h.printValues, h.printValues + 4, m_nPrintValues);
    std::copy(h.printMargins, h.printMargins + 4, m_dPrintMargins);
    m_bMarginsOn = h.marginsOn;
    m_nPrintScaleMode = h.printScaleMode;
    m_bWidthByColor = h.widthByColor;
    m_dPrintScale = h.printScale;
    m_bFitToMargins = h.fitToMargins;
    m_nPrintAlignment = h.printAlignment;
    m_nPrintValue536 = h.printValue536;

    // The view's values: its window always, its modes and projection from
    // revision 1, its display byte from version 7.
    ViewHeaderFields view;
    view.centreX = h.window[0];
    view.centreY = h.window[1];
    view.width = h.window[2];
    view.height = h.window[3];
    // Below revision 1 the mode and projection keep the defaults of ViewHeaderFields.
    if (revision >= 1) {
        view.mode = h.workPlaneSnap;
        view.projectionModes[0] = h.viewValue540;
        view.projectionModes[1] = h.viewRotationOn;
        std::copy(h.projection, h.projection + 7, view.projection);
    }
    // Only the low byte counts: 0x0102 gives 2.
    if (version >= 7) view.display = static_cast<uint8_t>(h.viewDisplay & 0xFF);
    // The view is reached through a hook that may not be set; without it the view values are
    // dropped and the rest of the header still applies.
    if (auto apply = engine_neighbours().apply_view_header_fields) apply(*this, view);

    if (revision >= 1) {
        m_dSizeFactor = h.sizeFactor;
        // The size factor without the unit's share: 5 with a unit factor of 0.1 gives 50. The test
        // avoids a division by zero.
        m_dTextFactor = m_dUnitFactor != 0.0 ? h.sizeFactor / m_dUnitFactor : h.sizeFactor;
        std::copy(h.drawingInts, h.drawingInts + 4, m_nDrawingInts);
        std::copy(h.drawingDoubles, h.drawingDoubles + 9, m_dDrawingDoubles);
        m_bPlotScaleFollowsPrint = h.plotScaleFollowsPrint;
        m_nDrawingValue88 = h.drawingValue88;
    }
    if (revision >= 2) {
        m_dDrawingValue89 = h.drawingValue89;
        m_bPaperRotated = h.paperRotated;
        m_crDocumentColor = h.documentColor;
        m_bViewSnapAssist = h.viewSnapAssist;
        // Uses the same range checks as the template load, so a damaged attribute cannot select an
        // entry outside the tables.
        ApplyHeaderCurrentAttribute(h, m_CurAttr);
    }
    if (version >= 3) {
        // Has to follow the plain origin and spacing fields above, as it overwrites them. It
        // brings three values for each, where those had two.
        std::copy(h.workPlane, h.workPlane + 3, m_dWorkOrigin);
        std::copy(h.workPlane + 3, h.workPlane + 6, m_dGridSpacing);
        m_nDocumentInt1152 = h.documentInt1152;
        m_bWorkPlaneSnap = h.workPlaneSnapCopy;
        std::copy(h.matrix, h.matrix + 9, m_Matrix);
        m_strNames[0] = std::string(HeaderApplyText(h.names[0]));
        m_strNames[1] = std::string(HeaderApplyText(h.names[1]));
        m_nDocumentInts1744[0] = h.documentInts1744[0];
        // The member's three values are header entries 0, 2 and 3; entry 1 is not taken, so the
        // indexes shift by one from here.
        m_nDocumentInts1744[1] = h.documentInts1744[2];
        m_nDocumentInts1744[2] = h.documentInts1744[3];
        HeaderApplyFont(m_TextFontA, h.fontAFace, h.fontACharSet, h.fontAPitchFamily, h.fontAHeight);
        HeaderApplyFont(m_TextFontB, h.fontBFace, h.fontBCharSet, h.fontBPitchFamily, h.fontBHeight);
        m_nPaperExtraFlag = h.layoutFlag;
        m_nDrawingValue1860 = h.drawingValue1860;
        std::copy(h.printArea, h.printArea + 4, m_PaperRect);
    }
    if (version >= 5) m_bEmbedFiles = h.embedFiles;
    if (version >= 6) {
        m_bEmbedExtData = h.embedExtData;
        m_bWhiteNotPrinted = h.whiteNotPrinted;
        m_bZeroWidthNotPrinted = h.zeroWidthNotPrinted;
        m_nDrawingValue91 = h.drawingValue91;
        m_nDrawingValue95 = h.drawingValue95;
        // The same limit as in the template load: a value outside 0 to 256 becomes 256.
        m_nDrawingValue96 = h.drawingValue96 >= 0 && h.drawingValue96 <= 256 ? h.drawingValue96 : 256;
    }
    if (version >= 7) m_nDocumentValue = h.engineValue1944;
    if (version >= 9) {
        // The sizes are those of the members, so each header field has to be at least as long as
        // its member.
        std::memcpy(m_szKinsokuHead, h.kinsokuHead, sizeof m_szKinsokuHead);
        std::memcpy(m_szKinsokuTail, h.kinsokuTail, sizeof m_szKinsokuTail);
        // Ends both strings even when the header fields are filled to the last byte.
        m_szKinsokuHead[sizeof m_szKinsokuHead - 1] = 0;
        m_szKinsokuTail[sizeof m_szKinsokuTail - 1] = 0;
        m_nKinsokuHeadMode = h.kinsokuHeadMode;
        m_nKinsokuTailMode = h.kinsokuTailMode;
        m_bKinsoku = h.kinsokuSwitch;
        m_nDrawingValue2476 = h.drawingValue2476;
    } else {
        // Older headers lack the switch, so it is turned off here rather than left as the document
        // had it; the two character lists and their modes stay.
        m_bKinsoku = 0;
    }
    return 1;
}
