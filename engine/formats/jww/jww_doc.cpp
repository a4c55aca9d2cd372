// The jww driver object: the defaults of its settings, and the file read
// and write of the header and the two record lists.
#include "engine/formats/jww/jww_doc.h"

namespace {

// Fills the read and write settings with their default maps, then moves a drawing between an
// archive and the header, the record list and the block list. The public read and write calls open
// an archive on a file or on memory and hand it to ReadFrom or WriteTo. Both of these run
// SerializeJwwDrawing, so one order of parts serves both directions. A JwwArchiveError thrown on
// the way is turned there into a JwwFileResult, with its cause left in m_Failure.
const std::int32_t kJwwReadPens[9] = {17, 18, 19, 20, 21, 22, 23, 24, 9};
const std::int32_t kJwwReadExtFirst[8] = {16, 2, 4, 1, 6, 3, 5, 7};
const std::int32_t kJwwReadLineTypes[9] = {1, 3, 2, 2, 4, 4, 5, 5, 3};
const std::int32_t kJwwWriteRgb[9] = {0xC0C000, 0x000000, 0x00C000, 0x00C0C0, 0xC000C0,
                                      0xFF0000, 0x808000, 0x8000FF, 0xFF80FF};
const std::int32_t kJwwWriteLineTypes[5] = {1, 4, 2, 5, 7};
// Engine colour -> jww pen, "Color1".."Color256", 16 keys a row.
const std::uint8_t kJwwWriteColors[256] = {
    1, 2, 3, 4, 5, 6, 7, 8, 6, 8, 5, 3, 1, 4, 2, 2, 1, 2, 3, 4, 5, 6, 7, 8, 5, 4, 4, 3, 6, 5, 2, 2,
    8, 8, 4, 4, 4, 4, 7, 7, 7, 7, 1, 1, 1, 1, 6, 6, 6, 6, 5, 5, 5, 5, 8, 8, 8, 8, 4, 4, 4, 4, 7, 7,
    7, 7, 1, 1, 1, 1, 6, 6, 6, 6, 5, 5, 5, 5, 8, 8, 8, 8, 4, 4, 4, 4, 3, 3, 3, 3, 1, 1, 1, 1, 6, 6,
    6, 6, 5, 5, 5, 5, 8, 8, 8, 8, 4, 4, 4, 4, 3, 3, 3, 3, 1, 1, 1, 1, 6, 6, 6, 6, 5, 5, 5, 5, 8, 8,
    8, 8, 4, 4, 4, 4, 3, 3, 3, 3, 1, 1, 1, 1, 6, 6, 6, 6, 5, 5, 5, 5, 8, 8, 8, 8, 4, 4, 4, 4, 3, 3,
    3, 3, 1, 1, 1, 1, 6, 6, 6, 6, 5, 5, 5, 5, 8, 8, 8, 8, 4, 4, 4, 4, 3, 3, 3, 3, 1, 1, 1, 1, 6, 6,
    6, 6, 5, 5, 5, 5, 8, 8, 8, 8, 4, 4, 4, 4, 7, 7, 7, 7, 1, 1, 1, 1, 6, 6, 6, 6, 5, 5, 5, 5, 8, 8,
    8, 8, 4, 4, 4, 4, 7, 7, 7, 7, 1, 1, 1, 1, 6, 6, 6, 6, 5, 5, 5, 5, 8, 8, 2, 2, 2, 2, 2, 2, 2, 2,
};

}  // namespace

JwwReadSettings::JwwReadSettings()
{
    for (int i = 0; i < 9; ++i) readPenColors[i] = kJwwReadPens[i];
    // Keys 25..248 run 8 ahead of their number, which leaves engine colours 17..24 to pens 1..8.
    // Key 248 already gives 256, so the last eight keys stand for themselves and colours 249..256
    // have two keys each.
    for (int key = 1; key <= 256; ++key) {
        std::int32_t& v = readExtColors[key - 1];
        if (key <= 8) v = kJwwReadExtFirst[key - 1];
        else if (key <= 16) v = key + 16;  // 25..32
        else if (key <= 24) v = key - 8;   // 9..16
        else if (key <= 248) v = key + 8;  // 33..256
        else v = key;                      // 249..256
    }
    // jww layer 256 (group F, layer F) is engine layer 0, where the
    // writing puts engine layer 0, so that a drawing comes back on its own
    // layers.
    for (int k = 0; k <= 255; ++k) readLayers[k] = k;
    readLayers[256] = 0;
    readLayers[257] = 0;
    for (int i = 0; i < 9; ++i) readLineTypes[i] = kJwwReadLineTypes[i];
    for (int i = 0; i < 32; ++i) readExtLineTypes[i] = i + 1;
    for (int i = 0; i < 17; ++i) readGroups[i] = 1000 * (i + 1);
}

JwwWriteSettings::JwwWriteSettings()
{
    for (int i = 0; i < 9; ++i) writePenRgb[i] = kJwwWriteRgb[i];
    for (int i = 0; i < 256; ++i) writeColors[i] = kJwwWriteColors[i];
    // Engine layer 0 goes to key 256; so does "Layer257" unless the profile
    // says otherwise.
    writeLayers[0] = 256;
    // The loop includes 256, so engine layers 0, 256 and 257 share jww key 256 by default, and
    // that key reads back as layer 0.
    for (int k = 1; k <= 256; ++k) writeLayers[k] = k;
    writeLayers[257] = 256;
    for (int i = 0; i < 32; ++i) writeLineTypes[i] = i < 5 ? kJwwWriteLineTypes[i] : 1;
}

// Call it after the settings are loaded, because it inverts the read map as it stands at that
// moment. By default colour 1 is written as pen 1, which reads back as 17; the search finds colour
// 1 under SXF key 4, so the entry becomes 13. Without SXF colours nothing gives 1 back and the
// entry stays 1.
void JwwWriteSettings::KeepColorsThroughReading(const JwwReadSettings& read, bool sxfColors)
{
    // A map value m: pen m below 10, else SXF colour m - 9 (pen m + 91).
    auto back = [&](int m) {
        if (m >= 1 && m <= 9) return read.readPenColors[m - 1];
        if (sxfColors && m >= 10 && m <= 265) return read.readExtColors[m - 10];
        return -1;
    };
    for (int c = 1; c <= 256; ++c) {
        std::int32_t& v = writeColors[c - 1];
        // A default is recognised by its value alone, so a profile entry equal to the table's
        // number is adjusted too.
        if (v != kJwwWriteColors[c - 1] || back(v) == c) continue;
        // The lowest match wins, pens before SXF colours: colour 16 takes 10 (SXF key 1), not 33
        // (key 24).
        for (int m = 1; m <= (sxfColors ? 265 : 9); ++m)
            if (back(m) == c) {
                v = m;
                break;
            }
    }
}

std::uint32_t JwwVersionOfSetting(int nJwwVersion)
{
    switch (nJwwVersion) {
    case 0: return 230;
    case 1: return 300;
    case 2: return 351;
    case 3: return 420;
    default: return 600;
    }
}

CJwwDoc::CJwwDoc() = default;

CJwwDoc::~CJwwDoc()
{
    ClearJwwData();
}

// Settings and paths stay, so the object can read again with its maps loaded. The image copies
// belong to the pictures by index and must go with them.
void CJwwDoc::ClearJwwData()
{
    m_DataList.clear();
    m_BlockList.clear();
    m_Images.clear();
    m_ImageCopies.clear();
    m_pHead.reset();
}

void SerializeJwwDrawing(JwwArchive& ar, CJwwHead& head, JwwRecordList& records, JwwBlockList& blocks,
                         JwwImageList* images)
{
    head.Serialize(ar);
    SerializeJwwRecords(ar, records);
    SerializeJwwBlocks(ar, blocks);
    // On reading, the version is known only once the header has been serialized, so this test
    // cannot move up.
    if (head.version < 700) return;
    JwwImageList none;
    SerializeJwwImages(ar, images ? *images : none);
}

JwwFileResult CJwwDoc::ReadFrom(JwwArchive& ar)
{
    ClearJwwData();
    m_pHead = std::make_unique<CJwwHead>();
    m_pHead->m_pDoc = m_pDoc;
    m_nSystemError = 0;
    try {
        SerializeJwwDrawing(ar, *m_pHead, m_DataList, m_BlockList, &m_Images);
        ar.Close();
    } catch (const JwwArchiveError& e) {
        m_Failure = e.Cause();
        // The lists are not cleared here, so the caller still gets the records read before the
        // error.
        return JwwFileResult::Damaged;
    }
    return JwwFileResult::Ok;
}

JwwFileResult CJwwDoc::WriteTo(JwwArchive& ar)
{
    // An existing header keeps its own version; m_nWriteVersion counts only when the header is
    // made here. That header then stays for later writes.
    if (!m_pHead) {
        m_pHead = std::make_unique<CJwwHead>();
        m_pHead->version = m_nWriteVersion;
        m_pHead->m_pDoc = m_pDoc;
    }
    m_nSystemError = 0;
    try {
        SerializeJwwDrawing(ar, *m_pHead, m_DataList, m_BlockList);
        ar.Close();
    } catch (const JwwArchiveError& e) {
        m_Failure = e.Cause();
        m_nSystemError = e.SystemError();
        return JwwFileResult::NotWritten;
    }
    return JwwFileResult::Ok;
}

JwwFileResult CJwwDoc::ReadJwwFile(const std::string& posixPath)
{
    m_strPath = posixPath;
    int error = 0;
    std::unique_ptr<JwwArchive> ar = JwwArchive::OpenFile(posixPath, &error);
    if (!ar) {
        m_nSystemError = error;
        // Returns before ReadFrom clears anything, so a drawing read earlier is still held.
        return JwwFileResult::NotOpened;
    }
    return ReadFrom(*ar);
}

JwwFileResult CJwwDoc::ReadJwwBytes(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<JwwArchive> ar = JwwArchive::ForReading(data, size);
    return ReadFrom(*ar);
}

JwwFileResult CJwwDoc::WriteJwwFile(const std::string& posixPath)
{
    m_strPath = posixPath;
    int error = 0;
    std::unique_ptr<JwwArchive> ar = JwwArchive::CreateFile(posixPath, &error);
    if (!ar) {
        m_nSystemError = error;
        return JwwFileResult::NotOpened;
    }
    return WriteTo(*ar);
}

JwwFileResult CJwwDoc::JwwBytes(std::string& bytes)
{
    std::unique_ptr<JwwArchive> ar = JwwArchive::ForWriting();
    const JwwFileResult result = WriteTo(*ar);
    bytes = result == JwwFileResult::Ok ? ar->Bytes() : std::string();
    return result;
}
