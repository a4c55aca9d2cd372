// The entries of the Gyw, Gyp and MDL drawing formats: the files read and
// written by their drivers, the records through their conversions.  A read
// drawing starts from the default template and gets its paper: the read
// section's plot scale and paper, fitted to the drawing where the settings
// leave them open, and centred on it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/formats/drawings/drawing_glue.h"

#include "engine/support/engine_settings.h"
#include "engine/document/open_save/format_left_out.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/formats/drawings/gyw_companions.h"
#include "engine/formats/drawings/mdl_library.h"
#include "platform/files/win_paths.h"

namespace {

// The read section's paper before the drawing is read.
void GlueTakeReadPaper(CTovwinDoc& doc, const DrawingReadSettings& settings)
{
    doc.m_dScale = settings.plotScale;
    doc.m_nPaperType = settings.paperType;
    doc.m_nPaperDir = settings.paperDirection;
    PaperSizeOf(doc.m_nPaperType, doc.m_nPaperDir, &doc.m_dPaperWidth, &doc.m_dPaperHeight);
    if (doc.m_dScale <= 0 && doc.m_nPaperType == 0) doc.m_dScale = 0.01;
}

// Whether a record has a colour the write section's colour map ("Color%d")
// sends to another: the file brings it back as that one (a Gyw file holds
// the program's 16 colours, a Gyp file 6).  Package heads have no colour
// of their own in the file.
bool GlueColoursMadeNearest(const CTovwinDoc& doc, const DrawingWriteSettings& write)
{
    const Cgyz* a = doc.Records();
    for (int i = 0; i < doc.m_nUsedCells; ++i) {
        const Cgyz* r = a + i;
        const uint8_t t = PrimType(r);
        if (t == kPrimEnd) break;
        if (t == kPrimDeleted || t == kPrimPackage || t >= kCellFirstKind) continue;
        const int c = PrimGetColor(r);
        if (c != 0 && (write.colors[std::clamp(c, 0, 256)] & 0xFF) != c) return true;
    }
    return false;
}

int GlueResetForRead(CTovwinDoc& doc, std::size_t elements)
{
    const long long wanted = std::max<long long>(3LL * static_cast<long long>(elements), engineSettings.m_nMinReserveCells);
    if (wanted > CellArray::kMaxCells || !doc.ResetDocument(static_cast<int>(wanted))) {
        doc.m_nLastError = kErrOpenNoMemory;
        return 0;
    }
    doc.DeleteContents();
    doc.LoadDefaultTemplate();
    return 1;
}

// The Gyw write map: line types 6 to 32 from the document's styles.
void GlueLineTypeMap(const CTovwinDoc& doc, DrawingWriteSettings& settings)
{
    for (int i = 6; i <= 32; ++i) {
        const int style = LoadU16LE(doc.LineTypeEntry(i) + line_type_entry::kKind);
        settings.lineTypes[i] = style >= 1 && style <= 4 ? style + 1 : 1;
    }
}

// A value rounded to 14 significant digits.
double GlueRound14(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.13e", v);
    return std::strtod(text, nullptr);
}

// A Gyw or Gyp file read in the driver's order: the file, its header, the
// records, the driver's arrays let go.  Its read code (missing, not such a
// file, the header alone) is the document's last error.
template <class Driver>
bool GlueReadDriverDrawing(CTovwinDoc& doc, const char* path, Driver& driver,
                           int (Driver::*read)(const std::string&),
                           int (*toRecords)(CTovwinDoc&, const Driver&, const DrawingReadSettings&),
                           const DrawingReadSettings& settings)
{
    GlueTakeReadPaper(doc, settings);
    if (const int code = (driver.*read)(platform::resolve_stored_path(path))) {
        doc.m_nLastError = code;
        return false;
    }
    driver.HeaderToEngine();
    if (!GlueResetForRead(doc, driver.image.slots)) return false;
    if (!toRecords(doc, driver, settings)) {
        doc.m_nLastError = kErrOpenNoMemory;
        return false;
    }
    driver.Clear();
    return true;
}

}  // namespace

int OpenGywDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    DrawingExchangeSettings& settings = drawing_exchange_settings();
    CGywDoc gyw;
    if (!GlueReadDriverDrawing(doc, path, gyw, &CGywDoc::ReadGyw, &GywToRecords, settings.gywRead)) return 0;
    if (settings.readGywDimObject || settings.readGywLayerName)
        ReadGywCompanions(doc, path, settings.readGywDimObject, settings.readGywLayerName);
    doc.FitPaperToDrawing(false);
    return 1;
}

int OpenGypDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    CGypDoc gyp;
    if (!GlueReadDriverDrawing(doc, path, gyp, &CGypDoc::ReadGyp, &GypToRecords, drawing_exchange_settings().gypRead))
        return 0;
    doc.FitPaperToDrawing(false);
    return 1;
}

int OpenMdlDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    CMdlDoc mdl;
    if (const int error = ReadMdlFile(mdl, path)) {
        doc.m_nLastError = error;
        return 0;
    }
    if (!GlueResetForRead(doc, mdl.elements.size())) return 0;
    if (!MdlToRecords(doc, mdl)) {
        doc.m_nLastError = kErrOpenNoMemory;
        return 0;
    }
    mdl.ReleaseBuffers();
    doc.FitPaperToDrawing(true);
    return 1;
}

int SaveGywDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    DrawingExchangeSettings& settings = drawing_exchange_settings();
    double raw = 0, rounded = 0;
    ChooseGywScale(doc, settings.gywWrite, &raw, &rounded);
    GlueLineTypeMap(doc, settings.gywWrite);
    // Linear dimensions leave the Gyw file for the ".dim" companion, which
    // is written after it.
    const DrawingWriteSettings write = settings.gywWrite;
    if (auto explode = open_save_steps().explode_complex_records;
        explode && !explode(doc, 3, write.writeDimObject ? 0x1E80D : 0x1E80F)) {
        doc.m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    CGywDoc gyw;
    gyw.image.header[1] = rounded > 0 ? GlueRound14(1.0 / rounded) : 1.0;
    if (!RecordsToGyw(doc, gyw, 0, 1, write)) {
        doc.m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    // The write's cause (no room, no right, a missing folder ...) is the
    // document's last error; a failed write leaves an old file as it was.
    if (const int code = gyw.WriteGyw(platform::resolve_stored_path(path))) {
        doc.m_nLastError = code;
        return 0;
    }
    gyw.Clear();
    if (GlueColoursMadeNearest(doc, write)) doc.m_nSaveNotice |= kSaveNoticeMadeNearest;
    // The program's layer 0 holds what its commands draw while they run: the
    // records of the drawing's layer 0 went to a free layer, which the file
    // brings back as another number.
    const GywLayerNumbering numbering = GywLayerNumbersOf(doc, 0, write);
    if (numbering.used[0] && numbering.number[0] != 0) doc.m_nSaveNotice |= kSaveNoticeMadeNearest;
    // The layer names go under the layers the file gives their records.
    if (write.writeDimObject || settings.writeGywLayerName)
        WriteGywCompanions(doc, path, write.writeDimObject, settings.writeGywLayerName, &numbering);
    return 1;
}

int SaveGypDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    DrawingExchangeSettings& settings = drawing_exchange_settings();
    double raw = 0, rounded = 0;
    ChooseGypScale(doc, settings.gypWrite, &raw, &rounded);
    GlueLineTypeMap(doc, settings.gypWrite);
    if (auto explode = open_save_steps().explode_complex_records; explode && !explode(doc, 4, 0x1E80F)) {
        doc.m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    CGypDoc gyp;
    if (!RecordsToGyp(doc, gyp, 0, rounded > 0, rounded > 0 ? GlueRound14(1.0 / rounded) : 0.0, settings.gypWrite)) {
        doc.m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    if (const int code = gyp.WriteGyp(platform::resolve_stored_path(path))) {
        doc.m_nLastError = code;
        return 0;
    }
    gyp.Clear();
    if (GlueColoursMadeNearest(doc, settings.gypWrite)) doc.m_nSaveNotice |= kSaveNoticeMadeNearest;
    return 1;
}

int SaveMdlDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    CMdlDoc mdl;
    if (!mdl.Init(2 * doc.m_nUsedCells + 3000)) {
        doc.m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    if (auto explode = open_save_steps().explode_complex_records; explode && !explode(doc, 5, 0x1E009)) {
        doc.m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    RecordsToMdl(doc, mdl);
    if (const int error = WriteMdlFile(mdl, path)) {
        doc.m_nLastError = error;
        return 0;
    }
    mdl.ReleaseBuffers();
    return 1;
}

namespace {

// What a Gyw or Gyp file cannot hold: points and paper-space layouts; a Gyp
// file, of 16-bit words, no pictures either; nor the widths, true colours of
// outlines and line-type scales of figures from DXF and DWG files.
int GywGypLeftOut(const CTovwinDoc& doc, bool gyp)
{
    // Placed blocks go out as their records: a definition nothing places
    // is left out.
    bool out = DrawingHoldsRecordType(doc, kPrimPoint) || DrawingHoldsLayouts(doc) || DrawingHoldsUnusedBlocks(doc);
    if (gyp && DrawingHoldsRecordType(doc, kPrimImage)) out = true;
    return (out ? kSaveNoticeLeftOut : 0) | (DrawingHoldsLongTexts(doc) ? kSaveNoticeTextsSplit : 0) |
           (DrawingHoldsExchangeProperties(doc) ? kSaveNoticePropertiesLeftOut : 0);
}

}  // namespace

int GywDrawingLeftOut(const CTovwinDoc& doc, const DrawingFileRequest&) { return GywGypLeftOut(doc, false); }

int GypDrawingLeftOut(const CTovwinDoc& doc, const DrawingFileRequest&) { return GywGypLeftOut(doc, true); }
