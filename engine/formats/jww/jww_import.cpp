// A jww drawing into the engine document: the refusals, the paper, the
// scale, the layer states and the printer pen widths of the header, the
// attribute mapping every element takes, then the block definitions and
// the elements in list order.
#include <cmath>
#include <cstring>
#include <exception>

#include "engine/document/open_save/open_notices.h"
#include "engine/records/style_tables.h"
#include "engine/support/mbcs_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jwc/jwc_doc.h"
#include "engine/formats/jww/jww_archive.h"
#include "engine/formats/jww/jww_doc.h"

namespace {

constexpr int kJwwErrOpen = 0x10008;
constexpr int kJwwErrCutHeader = 0x10001;
constexpr int kJwwErrNotJww = 0x10014;
constexpr std::uint32_t kJwwOldestVersion = 230;

int JwwImportWidth(const CTovwinDoc& doc, int k)
{
    return LoadU16LE(doc.WidthEntry(k) + width_entry::kValue);
}

void JwwImportSetWidth(CTovwinDoc& doc, int k, std::uint32_t w)
{
    StoreU16LE(doc.WidthEntry(k) + width_entry::kValue, static_cast<std::uint16_t>(w > 0xFFFF ? 0xFFFF : w));
}

// A printer pen width in dots of resolution r as 1/100 mm.  A width beyond
// what a width entry holds (a damaged header: 2^32 - 1 dots is 215 km) is
// the entry's largest, as a raw width that large is.
std::uint32_t JwwImportDots(std::uint32_t v, double r)
{
    const double w = std::trunc(static_cast<double>(v) * 2540.0 / r + 0.5);
    return w >= 65535.0 ? 0xFFFFu : static_cast<std::uint32_t>(w);
}

}  // namespace

int CJwwDoc::ReadJww(const char* posixPath)
{
    LoadJwwSettings();
    int error = 0;
    std::unique_ptr<JwwArchive> ar;
    try {
        ar = JwwArchive::OpenFile(posixPath ? posixPath : "", &error);
    } catch (const std::exception&) {
        ar.reset();
    }
    if (!ar) {
        m_nSystemError = error;
        m_pDoc->m_nLastError = kJwwErrOpen;
        return 0;
    }
    m_strPath = posixPath;
    return ReadJwwArchive(*ar);
}

int CJwwDoc::ReadJwwImage(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<JwwArchive> ar = JwwArchive::ForReading(data, size);
    return ReadJwwArchive(*ar);
}

int CJwwDoc::ReadJwwArchive(JwwArchive& ar)
{
    CTovwinDoc& doc = *m_pDoc;
    ClearJwwData();
    m_bDamaged = false;
    auto head = std::make_unique<CJwwHead>();
    head->m_pDoc = m_pDoc;
    // A file that is not a jww file, is older than the oldest version, or
    // ends inside its header is refused with the document as it was.
    bool cut = false;
    try {
        head->Serialize(ar);
    } catch (const std::exception&) {
        cut = true;
    }
    if (head->signature != "JwwData." || head->version < kJwwOldestVersion) {
        doc.m_nLastError = kJwwErrNotJww;
        return 0;
    }
    if (cut) {
        doc.m_nLastError = kJwwErrCutHeader;
        return 0;
    }
    m_pHead = std::move(head);
    doc.PushAttribute();
    ApplyJwwHeader();
    // Damage inside a list keeps what was read completely, and the caller
    // learns that the rest is missing.
    try {
        SerializeJwwRecords(ar, m_DataList);
        SerializeJwwBlocks(ar, m_BlockList);
        // The pictures inside the file; a list that cannot be read whole
        // gives none, and the texts naming them stay texts.
        if (m_pHead->version >= 700) SerializeJwwImages(ar, m_Images);
    } catch (const std::exception&) {
        m_bDamaged = true;
        doc.m_nOpenNotice |= kOpenNoticeDamaged;
        m_Images.clear();
    }
    m_ImageCopies.assign(m_Images.size(), std::string());
    m_nDimensionCount = 0;
    ImportJwwBlocks();
    for (const std::shared_ptr<CData>& e : m_DataList)
        if (e) ConvertJwwElement(*e);
    ClearJwwData();
    doc.PopAttribute();
    return 1;
}

void CJwwDoc::ApplyJwwHeader()
{
    CTovwinDoc& doc = *m_pDoc;
    const CJwwHead& h = *m_pHead;
    // A damaged scale of group 0 (zero, negative, not a number) reads 1:1.
    const double g0 = h.layerGroups[0].scale;
    m_dScale = std::isfinite(g0) && g0 > 0 && g0 < 1e12 ? g0 : 1.0;
    doc.m_dScale = 1.0 / m_dScale;
    int w = 0, ht = 0, type = 0;
    JwcPaperToEngine(h.paperSize > 1000 ? 1 : static_cast<int>(h.paperSize), &w, &ht, &type);
    m_dPaperW = w;
    m_dPaperH = ht;
    doc.m_nPaperType = type;
    doc.m_nPaperDir = 0;
    doc.m_dPaperWidth = w;
    doc.m_dPaperHeight = ht;
    // The sheet's centre is the file's origin.
    doc.m_dPaperLeft = -w * 0.5 * m_dScale;
    doc.m_dPaperTop = ht * 0.5 * m_dScale;
    doc.BuildPaperFrame();

    // Layer states onto the engine layers the elements of their layers go
    // to: 0 hidden, 1 shown only; bits already set stay.
    auto mark = [&](int key, std::uint32_t state) {
        const int k = m_Read.readLayers[key] & 0x1FF;
        if (k > 256) return;
        std::uint8_t& flags = doc.LayerEntry(k)[layer_entry::kFlags];
        if (state == 0) flags |= 0x01;
        else if (state == 1) flags |= 0x02;
    };
    for (int g = 0; g < 16; ++g)
        for (int l = 0; l < 16; ++l) mark(16 * g + l + 1, h.layerGroups[g].layerState[l]);
    for (int g = 0; g < 16; ++g)
        for (int l = 0; l < 16; ++l) mark(16 * g + l + 1, h.layerGroups[g].state);
    // Layer names onto the engine layers the elements of their layers go to.
    for (int g = 0; g < 16; ++g)
        for (int l = 0; l < 16; ++l) {
            const std::string& name = h.layerNames[g][l];
            const int layer = m_Read.readLayers[16 * g + l + 1] & 0x1FF;
            if (name.empty() || layer > 256) continue;
            char* field = reinterpret_cast<char*>(doc.LayerEntry(layer) + layer_entry::kName);
            CopyMbcsString(field, name.c_str(), layer_entry::kNameBytes - 1);
        }

    // Printer pens 1..8 into width entries 1..8.
    m_bRawPenWidth = 0;
    const std::int32_t m = h.penWidthMode;
    const double resolution = h.wordsI[10] == 10 ? 300.0 : 600.0;
    for (int pen = 1; pen <= 8; ++pen) {
        const std::uint32_t v = h.printPens[pen].width;
        std::uint32_t entry;
        if (h.version >= 600) {
            if ((m >= -300 && m <= -201) || (m >= -500 && m <= -401)) entry = v, m_bRawPenWidth = 1;
            else entry = JwwImportDots(v, resolution);
        } else if (m == -101) {
            entry = v, m_bRawPenWidth = 1;
        } else {
            entry = JwwImportDots(v, h.version >= 522 ? 300.0 : 600.0);
        }
        JwwImportSetWidth(doc, pen, entry);
    }
    for (int k = 9; k <= 16; ++k) JwwImportSetWidth(doc, k, 0);
    JwwImportSetWidth(doc, 10, 18);
}

int CJwwDoc::JwwEngineColor(int c) const
{
    int v;
    if (c > 100 && c <= 356) v = m_Read.readExtColors[c - 101];
    else if (c >= 1 && c <= 9) v = m_Read.readPenColors[c - 1];
    else v = m_Read.readPenColors[0];
    v &= 0xFF;
    return v == 0 ? 256 : v;
}

int CJwwDoc::JwwEngineLineType(int t) const
{
    int v;
    if (t > 30 && t <= 62) v = m_Read.readExtLineTypes[t - 31];
    else if (t >= 1 && t <= 9) v = m_Read.readLineTypes[t - 1];
    else v = m_Read.readLineTypes[0];
    return v & 0xFF;
}

int CJwwDoc::JwwWidthIndex(const CData& e)
{
    const int c = e.penColor;
    const int byColor = c > 100 ? 10 : (c & 0xFF);
    if (!m_pHead || m_pHead->version < 350) return byColor;
    const int p = e.penWidth;
    if ((!m_bRawPenWidth && (c <= 100 || p == 0)) || (m_bRawPenWidth && p == 0)) return byColor;
    CTovwinDoc& doc = *m_pDoc;
    for (int k = 1; k <= 16; ++k) {
        const int w = JwwImportWidth(doc, k);
        if (w != 0 && w == p) return k;
        if (w != 0 && k == 16) return 1;
        if (w == 0 && k != 9) {
            JwwImportSetWidth(doc, k, static_cast<std::uint32_t>(p));
            return k;
        }
    }
    return 1;
}

void CJwwDoc::SetJwwAttribute(const CData& e, bool byPenWidth)
{
    CurrentAttribute& a = m_pDoc->m_CurAttr;
    // Layers and groups beyond 0..15 (damaged records) count as 15.
    const int g = e.layerGroup > 15 ? 15 : e.layerGroup;
    const int l = e.layer > 15 ? 15 : e.layer;
    a.layer = static_cast<std::uint16_t>(m_Read.readLayers[16 * g + l + 1] & 0x1FF);
    a.color = static_cast<std::uint16_t>(JwwEngineColor(e.penColor));
    a.group = static_cast<std::uint16_t>(m_Read.readGroups[g]);
    a.ltype = static_cast<std::uint8_t>(JwwEngineLineType(e.penStyle));
    if (byPenWidth) {
        a.width = static_cast<std::uint8_t>(JwwWidthIndex(e));
    } else {
        // Points and texts take their colour; an extended colour index 10.
        a.width = static_cast<std::uint8_t>(e.penColor > 100 ? 10 : (e.penColor & 0xFF));
    }
}
