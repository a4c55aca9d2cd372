// The engine document as a jww drawing: the version, the sheet and its
// centre, the header (memo, paper, layer states, scales, pens, printer pen
// widths, text kinds) and the attribute maps every element takes.  The
// records are in jww_export_records.cpp, texts and dimensions in
// jww_export_texts.cpp.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>

#include "engine/support/engine_settings.h"
#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jwc/jwc_doc.h"
#include "engine/formats/jww/jww_archive.h"
#include "engine/formats/jww/jww_doc.h"
#include "platform/files/win_paths.h"

namespace {

// Values for the document's m_nLastError: the first when the file could not be opened, the second
// for any other failure of WriteJww.
constexpr int kJwwErrCreate = 0x20008;
constexpr int kJwwErrWrite = 0x20001;

int JwwExportWidth(const CTovwinDoc& doc, int k)
{
    return LoadU16LE(doc.WidthEntry(k) + width_entry::kValue);
}

}  // namespace

// Loads the settings, builds the jww data from the document, writes it and drops it again. Returns
// 1 on success, or 0 with m_nLastError set. Exceptions derived from std::exception end here too,
// as a write error.
int CJwwDoc::WriteJww(const char* posixPath)
{
    LoadJwwSettings();
    CTovwinDoc& doc = *m_pDoc;
    try {
        // Set before the preparation, which derives the output path and the picture folder from
        // it.
        m_strPath = posixPath ? posixPath : "";
        if (!PrepareJwwExport()) {
            doc.m_nLastError = kJwwErrWrite;
            return 0;
        }
        const JwwFileResult r = WriteJwwFile(posixPath ? posixPath : "");
        ClearJwwData();
        if (r == JwwFileResult::Ok) {
            // Done only after a successful write, and only when the preparation set up a picture
            // folder.
            if (m_nImageFolder > 0) CleanJwwImageFolder();
            return 1;
        }
        doc.m_nLastError = r == JwwFileResult::NotOpened ? kJwwErrCreate : kJwwErrWrite;
    } catch (const std::exception&) {
        ClearJwwData();
        doc.m_nLastError = kJwwErrWrite;
    }
    return 0;
}

// The same conversion into memory. Settings are not loaded here and m_nLastError is not set, so
// the caller sees nothing but the 0 or 1.
int CJwwDoc::ExportJwwBytes(std::string& bytes)
{
    try {
        if (!PrepareJwwExport()) return 0;
        const JwwFileResult r = JwwBytes(bytes);
        ClearJwwData();
        return r == JwwFileResult::Ok ? 1 : 0;
    } catch (const std::exception&) {
        ClearJwwData();
        return 0;
    }
}

// Builds all jww data in a fixed order: the header needs the version, the scale and the text
// kinds, and the elements need the colour and layer maps. Both writers must call ClearJwwData
// afterwards.
int CJwwDoc::PrepareJwwExport()
{
    CTovwinDoc& doc = *m_pDoc;
    ClearJwwData();
    m_nWriteVersion = JwwVersionOfSetting(m_Write.nJwwVersion);
    m_bMadeNearest = false;
    m_bLayerSettingsLeftOut = false;
    // Zero means that no engine layer has been written onto that jww layer yet; NoteJwwReadBack
    // fills the entries.
    m_JwwLayerOf.fill(0);
    // 420 is also the limit in MapJwwPenColor and MapJwwPenStyle, below which map values of 10 and
    // more all become 1.
    m_Write.KeepColorsThroughReading(m_Read, m_nWriteVersion >= 420);
    doc.LeaveLayout();
    if (m_Write.bOverlay) {
        // The walk only looks for an overlay and is finished before anything is exploded, so no
        // walk is under way while the records change.
        bool overlay = false;
        for (auto& r : WalkRecords(doc.Records(), doc.m_nUsedCells).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
            if (r.type() == kPrimOverlay) overlay = true;
        if (overlay) {
            doc.ExplodeComplexRecords(8, 0x1000);
            doc.ExplodeComplexRecords(8, 0x1E001);
        }
    }
    // The sheet: a damaged scale counts as 1:1.  Its centre is the
    // drawing's origin, wherever the document's paper lies.
    const double s = std::isfinite(doc.m_dScale) && doc.m_dScale > 1e-12 ? doc.m_dScale : 1.0;
    m_dDocScale = s;
    int code = 1, W = 841, H = 594;
    EngineToJwcPaper(doc.m_nPaperType, &code, &W, &H);
    m_dPaperW = W;
    m_dPaperH = H;
    // Pictures are copied beside the file being written.
    m_nImageFolder = 0;
    m_strImageFolder.clear();
    m_ImageFiles.clear();
    m_CopiedImages.clear();
    m_strOutputPath = m_strPath.empty() ? std::string() : platform::to_stored_path(m_strPath);
    bool images = false;
    for (int i = 0; i < doc.m_nUsedCells; ++i)
        if (CellU8(doc.Records() + i, kCellType) == 25) images = true;
    // Without a path there is no place beside the file, so the folder number stays 0.
    if (images && !m_strPath.empty()) m_nImageFolder = PrepareJwwImageFolder(m_strPath);
    BuildTextKindTable();
    MakeJwwHeader();
    // Set after MakeJwwHeader, which replaces the whole header object.
    m_pHead->paperSize = static_cast<std::uint32_t>(code);
    ConvertRecordsToJww();
    ConvertDimensionsToJww();
    return 1;
}

void CJwwDoc::MakeJwwHeader()
{
    const CTovwinDoc& doc = *m_pDoc;
    m_pHead = std::make_unique<CJwwHead>();
    CJwwHead& h = *m_pHead;
    h.m_pDoc = m_pDoc;
    h.version = m_nWriteVersion;
    h.memo = doc.m_strComment + "\r\n";

    // Layer states from engine layer 256 down to 0; a display-only state
    // stays unless a layer handled later is display-only and hidden.
    int state[257];
    // Indexed by jww layer 1 to 256, with 0 unused. 0 is hidden, 1 display-only and 2 the normal
    // state, which jww layers without an engine layer keep.
    for (int& v : state) v = 2;
    for (int L = 256; L >= 0; --L) {
        int p = m_Write.writeLayers[L] & 0x1FF;
        // Such an engine layer gives neither state nor name to any jww layer, although
        // SetJwwCommonFields puts its elements on layer 256.
        if (p < 1 || p > 256) continue;
        const std::uint8_t f = doc.LayerEntry(L)[layer_entry::kFlags];
        // Bit 0x01 gives 0 with or without 0x02. Say layers 5, 3 and 2 share a jww layer:
        // display-only 5 sets 1, a plain 3 leaves it, a hidden 3 sets 0, and a plain 2 after that
        // sets 2 again.
        if (f & 0x02) state[p] = (f & 0x01) ? 0 : 1;
        else if (f & 0x01) state[p] = 0;
        else if (state[p] != 1) state[p] = 2;
    }
    for (int g = 0; g < 16; ++g) {
        // The inverse of the document's scale: 0.1 is written as 10.
        h.layerGroups[g].scale = 1.0 / m_dDocScale;
        for (int l = 0; l < 16; ++l) {
            // The jww layer number counts from 1 across the groups: group 2, layer 3 is 36.
            // SetJwwCommonFields splits it back the same way.
            h.layerGroups[g].layerState[l] = static_cast<std::uint32_t>(state[1 + 16 * g + l]);
            h.layerNames[g][l].clear();
        }
    }
    // Layer names: each jww layer takes the name of the first engine layer
    // written onto it that has one (layers 1..256, then 0).
    for (int i = 1; i <= 257; ++i) {
        const int L = i % 257;
        const int p = m_Write.writeLayers[L] & 0x1FF;
        if (p < 1 || p > 256) continue;
        std::string& name = h.layerNames[(p - 1) / 16][(p - 1) % 16];
        if (name.empty())
            name = std::string(FixedText(doc.LayerEntry(L) + layer_entry::kName, layer_entry::kNameBytes));
    }
    for (int k = 1; k <= 8; ++k) h.pens[k].color = static_cast<std::uint32_t>(m_Write.writePenRgb[k - 1]);
    if (m_Write.bCngPalleteJww) {
        for (int k = 1; k <= 8; ++k)
            h.printPens[k].color = static_cast<std::uint32_t>(LoadI32LE(doc.ColorEntry(k) + color_entry::kOwn)) & 0xFFFFFF;
        h.printPens[9].color = 0xC0C0C0;
        for (int k = 17; k <= 256; ++k) {
            // Slots 17 to 248 take engine colours 9 to 240, and slots 249 to 256 the colours of
            // the same number, so engine colours 241 to 248 are not written here.
            const int e = k <= 248 ? k - 8 : k;
            h.extColors[k].screenColor =
                static_cast<std::uint32_t>(LoadI32LE(doc.ColorEntry(e) + color_entry::kDisplay)) & 0xFFFFFF;
            h.extColors[k].printColor =
                static_cast<std::uint32_t>(LoadI32LE(doc.ColorEntry(e) + color_entry::kOwn)) & 0xFFFFFF;
            char name[24];
            std::snprintf(name, sizeof name, "Color_%d", k);
            h.extColors[k].name = name;
        }
    }
    h.pens[0].color = engineSettings.m_clrBackground & 0xFFFFFF;
    h.printPens[0].color = engineSettings.m_clrBackground & 0xFFFFFF;
    if (engineSettings.m_nDrawOrder == 0) h.wordsI[2] = 31;
    else if (engineSettings.m_nDrawOrder == 1 || engineSettings.m_nDrawOrder == 2) h.wordsI[2] = 1;

    // Printer pen widths: a width of 0 is written as 1.
    const std::uint32_t V = m_nWriteVersion;
    for (int k = 1; k <= 8; ++k) {
        std::uint32_t w;
        if (doc.m_bWidthByColor) {
            w = 1;
            // The lowest engine colour mapped to this pen that has a width decides. If colours 3
            // and 7 both map to pen 2 with widths 0 and 25, the pen gets 25; without any it gets
            // 1.
            for (int i = 1; i <= 255; ++i) {
                const int cw = LoadU16LE(doc.ColorEntry(i) + color_entry::kPenWidth);
                if (m_Write.writeColors[i - 1] == k && cw != 0) {
                    w = static_cast<std::uint32_t>(cw);
                    break;
                }
            }
        } else {
            const int e = JwwExportWidth(doc, k);
            // Below version 600 the width is scaled by 600 / 2540 and rounded: 25 gives 0.5 + 5.9,
            // cut to 6. Later versions take the value as it is.
            w = V < 600 ? static_cast<std::uint32_t>(std::trunc(0.5 + e / 2540.0 * 600)) : static_cast<std::uint32_t>(e);
        }
        h.printPens[k].width = w == 0 ? 1 : w;
    }
    if (doc.m_bWidthByColor) {
        h.penWidthMode = V < 600 ? -101 : -300;
        h.wordsI[10] = 0;
    } else {
        // The mode turns on the same version limit as the scaling of the widths above, so the two
        // must change together.
        h.penWidthMode = V < 600 ? 100 : -300;
        h.wordsI[10] = V < 600 ? 20 : 0;
    }
    for (int k = 1; k <= 10; ++k) {
        // The table counts kinds from 1 and the header from 0. BuildTextKindTable must have run
        // before.
        h.textKinds[k - 1].sizeX = m_TextKinds[k].width;
        h.textKinds[k - 1].sizeY = m_TextKinds[k].height;
        h.textKinds[k - 1].spacing = m_TextKinds[k].spacing;
        h.textKinds[k - 1].color = static_cast<std::uint32_t>(m_TextKinds[k].color);
    }
}

// Map values below 10 are jww pens and pass unchanged. Higher ones are extended colours, 10
// becoming 101, or pen 1 in versions without them.
int CJwwDoc::MapJwwPenColor(int v) const
{
    if (v < 10) return v;
    return m_nWriteVersion < 420 ? 1 : v + 91;
}

int CJwwDoc::MapJwwPenStyle(int v) const
{
    if (v < 10) return v;
    // Styles follow the same pattern with another offset: 10 becomes 31.
    return m_nWriteVersion < 420 ? 1 : v + 21;
}

// The colour map value of a record's colour (0 read as 256).
int CJwwDoc::JwwColorValue(const Cgyz* rec) const
{
    const int c = CellU8(rec, kCellColor);
    // The map has 256 entries from index 0, so colour 1 reads entry 0 and colour 0 reads entry
    // 255.
    return m_Write.writeColors[(c == 0 ? 256 : c) - 1];
}

void CJwwDoc::SetJwwCommonFields(const Cgyz* rec, CData& e, bool auxiliaryRule) const
{
    // A layer above 256 (a damaged layer word) takes "Layer0"'s entry, and
    // an entry outside 1..256 the last jww layer.
    const int engineLayer = CellU16(rec, kCellLayerWord) & 0x1FF;
    int p = m_Write.writeLayers[engineLayer <= 257 ? engineLayer : 0] & 0x1FF;
    if (p < 1 || p > 256) p = 256;
    // Entry 36 gives layer 3 in group 2, as 35 is 2 * 16 + 3.
    e.layer = static_cast<std::uint16_t>((p - 1) % 16);
    e.layerGroup = static_cast<std::uint16_t>((p - 1) / 16);
    e.penColor = static_cast<std::uint16_t>(MapJwwPenColor(JwwColorValue(rec)));
    // Line types 0 and above 32 take "LType1".
    const int t = CellU8(rec, kCellLineType);
    const int style = m_Write.writeLineTypes[t >= 1 && t <= 32 ? t - 1 : 0] & 0xFF;
    e.penStyle = static_cast<std::uint8_t>(MapJwwPenStyle(style));
    // At least one of the two conditions must be switched on, and each one that is on must match.
    // With both on, layer and group must both fit. Style 9 then replaces the mapped one.
    if (auxiliaryRule && (m_Write.bHojoLayer || m_Write.bHojoGroup) &&
        (!m_Write.bHojoLayer || engineLayer == m_Write.HojoLayer) &&
        (!m_Write.bHojoGroup || CellU16(rec, kCellGroup) == m_Write.HojoGroup))
        e.penStyle = 9;
    // Comes last because it compares the layer, group and colour just stored.
    NoteJwwReadBack(rec, e);
}

void CJwwDoc::NoteJwwReadBack(const Cgyz* rec, const CData& e) const
{
    // Holds the engine layer plus 1, so that layer 0 differs from "none yet". A second engine
    // layer on the same jww layer, or a colour that would read back as another, sets
    // m_bMadeNearest.
    int& first = m_JwwLayerOf[static_cast<std::size_t>(16 * e.layerGroup + e.layer)];
    const int layer = (CellU16(rec, kCellLayerWord) & 0x1FF) + 1;
    if (first == 0) first = layer;
    const int c = CellU8(rec, kCellColor);
    if (first != layer || JwwEngineColor(e.penColor) != (c == 0 ? 256 : c)) m_bMadeNearest = true;
    // A jww layer holds its state, protection and name, no colour and no
    // line type: those of the engine layer are left out.
    const std::uint8_t* entry = m_pDoc->LayerEntry(layer - 1);
    // Only layers that elements use get here, so the settings of an empty layer raise no flag.
    if (LoadI16LE(entry + layer_entry::kColor) != 7 || LoadI16LE(entry + layer_entry::kLineType) != 1)
        m_bLayerSettingsLeftOut = true;
}

// Gives an element's own width, or 0 when it needs none. For c from 1 to 8 with the same width
// number, the header's pen width already says it. With widths by colour, only extended colours
// (above 100) can have their own.
int CJwwDoc::JwwPenWidthOf(const Cgyz* rec, int c) const
{
    const int b = CellU8(rec, kCellWidth);
    const int w = JwwExportWidth(*m_pDoc, b);
    if (!m_pDoc->m_bWidthByColor) {
        if ((b < 9 && c == b) || (w == 18 && c > 100)) return 0;
        return w;
    }
    return c > 100 && w != 18 ? w : 0;
}

// Fill 257 carries its own RGB and 258 is white. Fills 1 to 256 follow the nFillColor setting, and
// any other value leaves the solid as it came.
void CJwwDoc::JwwApplyFill(const Cgyz* rec, CDataSolid& so) const
{
    const CTovwinDoc& doc = *m_pDoc;
    int rgb = 0;
    const int f = PrimGetFill(rec, &rgb);
    auto display = [&](int color) {
        return static_cast<std::uint32_t>(LoadI32LE(doc.ColorEntry(color) + color_entry::kDisplay)) & 0xFFFFFF;
    };
    if (f == 257) {
        so.penColor = 10;
        so.rgbColor = static_cast<std::uint32_t>(rgb) & 0xFFFFFF;
    } else if (f == 258) {
        so.rgbColor = 0xFFFFFF;
    } else if (f >= 1 && f <= 256 && m_Write.nFillColor == 1) {
        // Uses the same maps as lines do, so a fill and a line of one engine colour get the same
        // pen.
        so.penColor = static_cast<std::uint16_t>(MapJwwPenColor(m_Write.writeColors[f - 1]));
    } else if (f >= 1 && f <= 256 && m_Write.nFillColor == 2) {
        // The pens' screen colours; a map value beyond them takes the
        // engine colour's own display colour.
        const int k = m_Write.writeColors[f - 1];
        // Map value 0 gives black, and 1 to 9 read entries 0 to 8 of the pen colours. Only
        // rgbColor is set in this mode; penColor stays as the caller left it.
        if (k == 0) so.rgbColor = 0;
        else if (k >= 1 && k <= 9) so.rgbColor = static_cast<std::uint32_t>(m_Write.writePenRgb[k - 1]) & 0xFFFFFF;
        else so.rgbColor = display(f);
    } else if (f >= 1 && f <= 256) {
        // With any other setting the solid takes the engine colour's display RGB under pen colour
        // 10, as fill 257 does with its own.
        so.penColor = 10;
        so.rgbColor = display(f);
    }
}
