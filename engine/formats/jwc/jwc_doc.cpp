// The jwc converter: its settings, the paper tables and the two drivers.
#include "engine/formats/jwc/jwc_doc.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "engine/records/engine_neighbours.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/tovwin_doc.h"
#include "platform/files/regular_file_read.h"
#include "platform/storage/stream_files.h"

// Reads a jwc file into the attached document and writes the document back out as one, holding the
// whole drawing in m_Image in between. A read decodes the bytes into the image and then runs the
// import steps over it. A write fixes scale, paper and origin, fills the image and turns it into
// bytes. ReadJwc and WriteJwc load the profile settings first, while ReadJwcBytes and ExportJwc
// use whatever settings the object already holds.
const char kJwcNotReadable[] = "jwc ファイルとして読めません。";
const char kJwcTooManyTexts[] = "文字が多すぎるため、jwc 形式で保存できません。";

namespace {

constexpr std::uint64_t kJwcMaxFileBytes = 1ull << 31;

// Joins name and number without padding: "Layer" and 257 give "Layer257".
std::string JwcKey(const char* name, int n)
{
    char key[32];
    std::snprintf(key, sizeof key, "%s%d", name, n);
    return key;
}

}  // namespace

JwcReadSettings::JwcReadSettings()
{
    for (int n = 0; n <= 256; ++n) layerMap[n] = n;
    // Entry 257 is for auxiliary lines and leaves the identity mapping: they go to engine layer 0.
    layerMap[257] = 0;
    static const int pens[17] = {5, 5, 7, 4, 6, 3, 1, 2, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int n = 0; n <= 16; ++n) penMap[n] = pens[n];
    static const int types[10] = {1, 1, 3, 2, 2, 4, 4, 5, 5, 3};
    for (int n = 0; n <= 9; ++n) lineTypeMap[n] = types[n];
    // Group entry 3 gives engine group 3000. Entry 17, the auxiliary lines, gives 17000, which is
    // also the default HojoGroup of the write settings.
    for (int n = 0; n <= 17; ++n) groupMap[n] = 1000 * n;
}

JwcWriteSettings::JwcWriteSettings()
{
    static const int first[8] = {6, 6, 5, 3, 1, 4, 2, 2};
    static const int blocks[6] = {4, 3, 1, 6, 5, 6};
    colorMap[0] = 0;
    for (int c = 1; c <= 256; ++c) {
        // Colours 1 to 32 repeat the eight pens of the first table: colour 10 takes index 9 % 8 =
        // 1, pen 6.
        if (c <= 32) colorMap[c] = first[(c - 1) % 8];
        else if (c <= 34) colorMap[c] = 6;
        else if (c <= 248) colorMap[c] = blocks[((c - 35) / 4) % 6];
        else colorMap[c] = 2;
    }
    layerMap[0] = 256;
    for (int n = 1; n <= 256; ++n) layerMap[n] = n;
    static const int types[6] = {1, 1, 4, 2, 5, 7};
    // Line types 6 to 32 have no table entry and start as jwc type 1.
    for (int t = 0; t <= 32; ++t) lineTypeMap[t] = t <= 5 ? types[t] : 1;
}

int JwcPaperLongSide(int code)
{
    switch (code) {
    case 0: return 1189;
    case 2: return 594;
    case 3: return 420;
    case 4: return 297;
    case 8: return 1682;
    case 9: return 2378;
    case 10: return 3364;
    case 11: return 4756;
    // Code 1 and every unlisted code take 841, as in JwcPaperToEngine.
    default: return 841;
    }
}

void JwcPaperToEngine(int code, int* width, int* height, int* type)
{
    int w = 841, h = 594, t = 2;
    switch (code) {
    case 0: w = 1189, h = 841, t = 1; break;
    case 2: w = 594, h = 420, t = 3; break;
    case 3: w = 420, h = 297, t = 4; break;
    case 4: w = 297, h = 210, t = 5; break;
    // Codes 8 to 11 all share type 0, so only the width and height tell these sizes apart.
    case 8: w = 1682, h = 1189, t = 0; break;
    case 9: w = 2378, h = 1682, t = 0; break;
    case 10: w = 3364, h = 2378, t = 0; break;
    case 11: w = 4756, h = 3364, t = 0; break;
    default: break;
    }
    *width = w;
    *height = h;
    *type = t;
}

void EngineToJwcPaper(int type, int* code, int* width, int* height)
{
    // Types that no branch below names, 0 and 2 among them, keep code 1 with 841 by 594.
    int c = 1, w = 841, h = 594;
    if (type == 1 || type == 8) c = 0, w = 1189, h = 841;
    else if (type == 3 || type == 10) c = 2, w = 594, h = 420;
    else if (type == 4 || type == 11) c = 3, w = 420, h = 297;
    else if ((type >= 5 && type <= 7) || (type >= 12 && type <= 17)) c = 4, w = 297, h = 210;
    *code = c;
    *width = w;
    *height = h;
}

CJwcDoc::CJwcDoc() = default;
CJwcDoc::~CJwcDoc() = default;

void CJwcDoc::LoadJwcSettings()
{
    // The field's present value is passed along as the default, so the constructors' tables must
    // be filled before this runs.
    auto i = [](const char* section, const std::string& key, int& v) {
        v = EngineProfileInt(section, key.c_str(), v);
    };
    auto d = [](const char* section, const char* key, double& v) { v = EngineProfileDouble(section, key, v); };
    const char* r = "JWCRead";
    JwcReadSettings& rs = m_Read;
    i(r, "nTextWidth", rs.nTextWidth);
    i(r, "bZeroWidthZenHanMix", rs.bZeroWidthZenHanMix);
    i(r, "bHalfWidthAllHan", rs.bHalfWidthAllHan);
    i(r, "nPointType", rs.nPointType);
    i(r, "bPointCircle", rs.bPointCircle);
    d(r, "PointCircleR", rs.PointCircleR);
    i(r, "bPlotSizePtoC", rs.bPlotSizePtoC);
    i(r, "nFont", rs.nFont);
    i(r, "bDimension", rs.bDimension);
    // Only pens 1 to 7 have keys; pens 8 to 16 keep the constructor's colours.
    for (int n = 1; n <= 7; ++n) i(r, JwcKey("Color", n), rs.penMap[n]);
    for (int n = 1; n <= 257; ++n) i(r, JwcKey("Layer", n), rs.layerMap[n]);
    for (int n = 1; n <= 9; ++n) i(r, JwcKey("Ltype", n), rs.lineTypeMap[n]);
    for (int n = 1; n <= 17; ++n) i(r, JwcKey("Group", n), rs.groupMap[n]);
    i(r, "Dimline", rs.Dimline);
    i(r, "DimCircle", rs.DimCircle);
    i(r, "DimText", rs.DimText);
    // Pen 0 and pens above 16 take pen 1's colour.
    rs.penMap[0] = rs.penMap[1];

    const char* w = "JWCWrite";
    JwcWriteSettings& ws = m_Write;
    i(w, "nThresholdTextType", ws.nThresholdTextType);
    i(w, "nJwcRed", ws.nJwcRed);
    i(w, "nHankakuText", ws.nHankakuText);
    i(w, "bHankakuHaba2", ws.bHankakuHaba2);
    i(w, "bCirclePoint", ws.bCirclePoint);
    d(w, "CirclePointR", ws.CirclePointR);
    i(w, "bPlotSizeCtoP", ws.bPlotSizeCtoP);
    i(w, "nOrigin", ws.nOrigin);
    i(w, "bPenDiff", ws.bPenDiff);
    // The loops start at 1, so colorMap[0], layerMap[0] and lineTypeMap[0] cannot be changed from
    // the profile.
    for (int n = 1; n <= 256; ++n) i(w, JwcKey("Color", n), ws.colorMap[n]);
    for (int n = 1; n <= 256; ++n) i(w, JwcKey("Layer", n), ws.layerMap[n]);
    for (int n = 1; n <= 32; ++n) i(w, JwcKey("Ltype", n), ws.lineTypeMap[n]);
    i(w, "HojoLayer", ws.HojoLayer);
    i(w, "HojoGroup", ws.HojoGroup);
    i(w, "bHojoLayer", ws.bHojoLayer);
    i(w, "bHojoGroup", ws.bHojoGroup);
}

int CJwcDoc::ReadJwc(const char* path)
{
    LoadJwcSettings();
    std::string bytes;
    // Cleared before the file is read: OpenJwDrawing tells a file that could not be read from one
    // that is no jwc by this flag.
    m_bRefused = false;
    if (!path || platform::read_regular_file(path, kJwcMaxFileBytes, bytes) != platform::FileReadStatus::kOk) {
        m_strError = "ファイルを読めません。";
        return 0;
    }
    return ReadJwcBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

int CJwcDoc::ReadJwcBytes(const uint8_t* data, std::size_t size)
{
    m_bRefused = false;
    m_nSkippedTexts = 0;
    // The image is decoded in full before any import step touches the document. A missing document
    // is refused in the same way as undecodable bytes.
    if (!m_pDoc || !read_jwc_image(data, size, m_Image)) {
        m_bRefused = true;
        m_strError = kJwcNotReadable;
        return 0;
    }
    ApplyJwcHeader();
    ApplyJwcLayerStates();
    ImportJwcLines();
    ImportJwcArcs();
    ImportJwcTexts();
    ImportJwcPoints();
    ApplyJwcLayerNames();
    // Texts whose characters lie outside the string area were lost: the
    // caller tells the user the drawing is not whole.
    if (m_nSkippedTexts > 0) m_pDoc->m_nOpenNotice |= kOpenNoticeDamaged;
    return 1;
}

int CJwcDoc::ExportJwc(std::string& bytes)
{
    if (!m_pDoc) return 0;
    CTovwinDoc& doc = *m_pDoc;
    // A zero or negative scale becomes 0.01, which also keeps the divisions below defined.
    const double scale = doc.m_dScale > 0 ? doc.m_dScale : 0.01;
    m_dScaleDenominator = 1.0 / scale;
    EngineToJwcPaper(doc.m_nPaperType, &m_nPaperCode, &m_nPaperWidth, &m_nPaperHeight);
    m_nPaperUnits = 518;
    // Drawing units per paper unit: 841 wide at scale 0.01 gives 841 / 518 * 100, about 162.36.
    m_dFactor = m_nPaperWidth / 518.0 * m_dScaleDenominator;
    m_dOriginX = doc.m_dPaperLeft;
    // The origin is the paper's lower left corner: a height of 594 at scale 0.01 lies 59400 below
    // the paper top.
    m_dOriginY = doc.m_dPaperTop - m_nPaperHeight / scale;
    doc.LeaveLayout();
    // Starting from an empty image keeps a second export on the same object from adding to the
    // first.
    m_Image = JwcImage();
    m_bMadeNearest = false;
    PrepareJwcExport();
    ConvertToJwc();
    // Block 4 and the 16-bit text offsets cannot describe a larger area.
    if (m_Image.area.size() > JWC_MAX_STRING_AREA) {
        m_strError = kJwcTooManyTexts;
        return 0;
    }
    BuildJwcHeader();
    BuildJwcSettingsBlocks();
    bytes = jwc_image_bytes(m_Image);
    return 1;
}

int CJwcDoc::WriteJwc(const char* path)
{
    LoadJwcSettings();
    std::string bytes;
    try {
        // The export is completed in memory before the target is opened, so a drawing that cannot
        // be described leaves an existing file alone.
        if (!ExportJwc(bytes)) return 0;
    } catch (const std::bad_alloc&) {
        m_strError = "メモリが足りません。";
        return 0;
    }
    platform::ReplacingFile file;
    // The order matters: the null check guards open, and commit is reached only after all bytes
    // were written, so a failed write never replaces the old file.
    if (!path || !file.open(path) || !file.write_at(0, bytes.data(), bytes.size()) || !file.commit()) {
        m_strError = "ファイルを書き込めません。";
        return 0;
    }
    return 1;
}
