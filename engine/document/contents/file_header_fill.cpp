// Emptying a document, the paper-frame records, and filling the 8192-byte
// archive header before a save.
#include <cstring>

#include "engine/api/engine_app.h"
#include "engine/document/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/mbcs_strings.h"

namespace {

constexpr std::size_t kHeaderBytes = 8192;
constexpr char kHeaderMagic[] = "TOVCAD for Windows";
static_assert(sizeof(kHeaderMagic) - 1 == 18, "the magic text fills bytes 0..17");

void PutI32(uint8_t* h, int off, int v) { StoreI32LE(h + off, v); }
void PutF64(uint8_t* h, int off, double v) { StoreF64LE(h + off, v); }

// A text cut to at most max bytes on a character boundary; the byte after
// the field's last character stays zero.
void PutText(uint8_t* h, int off, const std::string& text, int max)
{
    char buffer[512] = {};
    CopyMbcsString(buffer, text.c_str(), max);
    std::memcpy(h + off, buffer, std::strlen(buffer));
}

}  // namespace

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

void CTovwinDoc::DeleteContents()
{
    m_nSelected = 0;
    m_nUsedCells = 0;
    m_nRecordCount = 0;
    if (Cgyz* a = m_Records.data()) {
        a[0] = Cgyz{};
        a[0].bytes[kCellType] = kPrimEnd;
    }
    for (int i = 0; i < m_Blocks.capacity(); ++i) m_Blocks[i] = BlockDefinition{};
    m_nBlocks = 0;
    for (int i = 0; i < m_HatchPatterns.capacity(); ++i) m_HatchPatterns[i] = HatchPatternEntry{};
    m_nHatchPatterns = 0;
    ClearImageCache();
    ClearMetafileCache();
}

void CTovwinDoc::BuildPaperFrame()
{
    const double l = m_dPaperLeft, t = m_dPaperTop;
    const double r = l + m_dPaperWidth / m_dScale, b = t - m_dPaperHeight / m_dScale;
    std::memset(m_PaperFrame, 0, sizeof m_PaperFrame);
    ApplyCurrentAttribute(&m_PaperFrame[0]);
    SetCellU8(&m_PaperFrame[0], kCellType, kPrimLine);
    PrimSetCellCount(&m_PaperFrame[0], 1);
    for (int i = 1; i < 4; ++i) m_PaperFrame[i] = m_PaperFrame[0];
    const double pts[5][2] = {{l, b}, {r, b}, {r, t}, {l, t}, {l, b}};
    for (int i = 0; i < 4; ++i) {
        SetCellF64(&m_PaperFrame[i], 16, pts[i][0]);
        SetCellF64(&m_PaperFrame[i], 24, pts[i][1]);
        SetCellF64(&m_PaperFrame[i], 32, pts[i + 1][0]);
        SetCellF64(&m_PaperFrame[i], 40, pts[i + 1][1]);
    }
    SetCellU8(&m_PaperFrame[4], kCellType, kPrimEnd);
}

int CTovwinDoc::FillFileHeader()
{
    if (m_Header.empty() && !AllocHeaderBuffer()) return 0;
    if (m_Header.size() < kHeaderBytes) return 0;
    uint8_t* h = m_Header.data();
    std::memset(h, 0, kHeaderBytes);
    m_nSavedVersion = theApp.m_nSaveVersion;
    std::memcpy(h, kHeaderMagic, 18);
    const int version = HeaderVersionForSaveSetting(theApp.m_nSaveVersion);
    StoreU16LE(h + 34, static_cast<uint16_t>(version));
    StoreU16LE(h + 32, 0);
    PutI32(h, 36, static_cast<int>(kHeaderBytes));
    PutI32(h, 84, version > 4 ? 3 : 2);
    PutI32(h, 88, m_nRecordCount);
    const int counts[][2] = {{92, 255}, {96, 255}, {100, 32}, {104, 16}, {108, 0}, {112, 32}, {116, 64},
                             {120, 0},  {124, 0},  {816, 257}, {820, 64}, {824, 0}, {832, 0}, {440, 1}};
    for (const auto& c : counts) PutI32(h, c[0], c[1]);
    PutI32(h, 128, m_nBlocks);
    PutI32(h, 828, m_nHatchPatterns);
    PutText(h, 144, m_strTitle, 63);
    PutText(h, 848, m_strTitle, 255);

    // The view window and projection: the view's own, or the defaults of a
    // document without a view (centre 0, 0, size 1 x 1).
    ViewHeaderFields view;
    auto fields = engine_neighbours().view_header_fields;
    const bool hasView = fields && fields(*this, &view);
    if (!hasView) view = ViewHeaderFields{};
    const double window[8] = {view.centreX, view.centreY, view.width, view.height,
                              view.centreX - view.width / 2, view.centreY - view.height / 2,
                              view.centreX + view.width / 2, view.centreY + view.height / 2};
    for (int k = 0; k < 8; ++k) PutF64(h, 256 + 8 * k, window[k]);
    for (int k = 0; k < 7; ++k) PutF64(h, 544 + 8 * k, view.projection[k]);
    PutI32(h, 624, view.mode);
    PutI32(h, 1156, view.mode);
    PutI32(h, 540, view.projectionModes[0]);
    PutI32(h, 628, view.projectionModes[1]);
    if (version > 6) h[1948] = view.display;

    PutF64(h, 376, m_dScale);
    PutI32(h, 384, m_nPaperType);
    PutI32(h, 388, m_nPaperDir);
    PutF64(h, 392, m_dPaperWidth);
    PutF64(h, 400, m_dPaperHeight);
    PutF64(h, 408, m_dPaperLeft);
    PutF64(h, 416, m_dPaperTop);
    std::memcpy(h + 424, m_NumberFormat, 4);
    for (int k = 0; k < 6; ++k) PutF64(h, 208 + 8 * k, m_dExtents[k]);
    return 1;
}
