// The glue between the dispatch and the drawing formats of the engine: Gyw,
// Gyp and MDL through their conversions, DWG and DXF through the
// registered converters.  A read drawing starts from the default template
// and gets its paper: the read section's plot scale and paper, fitted to
// the drawing where the settings leave them open, and centred on it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/support/engine_settings.h"
#include "engine/document/open_save/file_kinds.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/formats/drawings/dwg_handover.h"
#include "engine/formats/drawings/mdl_library.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int kErrOpenKit = 0x10004;
constexpr int kErrOpenDwgImport = 0x10002;  // the import failed without a number of its own
constexpr int kErrSaveKit = 0x20004;
constexpr int kErrSaveDatabase = 0x20002;  // no database, or the export failed without a number of its own

// The read section's paper before the drawing is read.
void GlueTakeReadPaper(CTovwinDoc& doc, const DrawingReadSettings& settings)
{
    doc.m_dScale = settings.plotScale;
    doc.m_nPaperType = settings.paperType;
    doc.m_nPaperDir = settings.paperDirection;
    PaperSizeOf(doc.m_nPaperType, doc.m_nPaperDir, &doc.m_dPaperWidth, &doc.m_dPaperHeight);
    if (doc.m_dScale <= 0 && doc.m_nPaperType == 0) doc.m_dScale = 0.01;
}

// After the records are in: extents, the scale and paper fitted where they
// are open, the paper centred.
void GlueFitPaper(CTovwinDoc& doc, bool always)
{
    doc.m_bMeasureByView = 0;
    doc.ComputeDrawingExtents(0, 0, 0, 0);
    doc.m_bMeasureByView = 1;
    if (always || doc.m_dScale <= 0) doc.FitScaleToPaper(1);
    if (always || doc.m_nPaperType == 0) doc.ChoosePaperSize(1);
    doc.CentrePaperOnDrawing();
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

// The layout documents of a DWG/DXF import ("bMakeLayoutOverlay") saved
// beside the drawing (or in "strPathLayout") under their output names,
// then closed.
void GlueSaveLayoutDocuments(CTovwinDoc& doc, CDwgDoc& dwg, const char* path)
{
    (void)doc;
    const std::string drawing = path ? path : "";
    const size_t slash = drawing.find_last_of("\\/");
    std::string folder = !dwg.strPathLayout.empty() ? dwg.strPathLayout
                                                    : (slash == std::string::npos ? std::string() : drawing.substr(0, slash));
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    auto stemOf = [](const std::string& name) {
        const size_t s = name.find_last_of("\\/");
        std::string base = s == std::string::npos ? name : name.substr(s + 1);
        const size_t dot = base.rfind('.');
        return dot == std::string::npos ? base : base.substr(0, dot);
    };
    const std::string stem = stemOf(dwg.fileName);
    for (DWGLayout& layout : dwg.pLayouts) {
        CTovwinDoc* own = layout.pDocument;
        if (!own) continue;
        std::string name = layout.outputName;
        if (!dwg.strOutputFileName.empty() && name.compare(0, stem.size(), stem) == 0)
            name = stemOf(dwg.strOutputFileName) + name.substr(stem.size());
        own->OnSaveDocument((folder + name).c_str());
        const bool autoDelete = own->m_bAutoDelete != 0;
        own->OnCloseDocument();
        if (!autoDelete) delete own;
        layout.pDocument = nullptr;
    }
}

}  // namespace

void CTovwinDoc::CentrePaperOnDrawing()
{
    if (m_dScale <= 0) return;
    m_dPaperLeft = (m_dExtents[0] + m_dExtents[3]) / 2 - m_dPaperWidth / m_dScale / 2;
    m_dPaperTop = (m_dExtents[1] + m_dExtents[4]) / 2 + m_dPaperHeight / m_dScale / 2;
}

int CTovwinDoc::OpenGyw(const char* path)
{
    DrawingExchangeSettings& settings = drawing_exchange_settings();
    GlueTakeReadPaper(*this, settings.gywRead);
    // The driver's order: the file, its header, the records, the arrays let
    // go; its read code (missing, not a Gyw file, the header alone) is the
    // document's last error.
    CGywDoc gyw;
    if (const int code = gyw.ReadGyw(platform::resolve_stored_path(path))) {
        m_nLastError = code;
        return 0;
    }
    gyw.HeaderToEngine();
    if (!GlueResetForRead(*this, gyw.image.slots)) return 0;
    if (!GywToRecords(*this, gyw, settings.gywRead)) {
        m_nLastError = kErrOpenNoMemory;
        return 0;
    }
    gyw.Clear();
    if ((settings.readGywDimObject || settings.readGywLayerName) && open_save_steps().read_gyw_companions)
        open_save_steps().read_gyw_companions(*this, path, settings.readGywDimObject, settings.readGywLayerName);
    GlueFitPaper(*this, false);
    return 1;
}

int CTovwinDoc::OpenGyp(const char* path)
{
    DrawingExchangeSettings& settings = drawing_exchange_settings();
    GlueTakeReadPaper(*this, settings.gypRead);
    CGypDoc gyp;
    if (const int code = gyp.ReadGyp(platform::resolve_stored_path(path))) {
        m_nLastError = code;
        return 0;
    }
    gyp.HeaderToEngine();
    if (!GlueResetForRead(*this, gyp.image.slots)) return 0;
    if (!GypToRecords(*this, gyp, settings.gypRead)) {
        m_nLastError = kErrOpenNoMemory;
        return 0;
    }
    gyp.Clear();
    GlueFitPaper(*this, false);
    return 1;
}

int CTovwinDoc::OpenMdl(const char* path)
{
    auto read = open_save_steps().read_mdl_file;
    if (!read) {
        m_nLastError = 0x10012;  // no MDL driver in this engine
        return 0;
    }
    CMdlDoc mdl;
    if (const int error = read(mdl, path)) {
        m_nLastError = error;
        return 0;
    }
    if (!GlueResetForRead(*this, mdl.elements.size())) return 0;
    if (!MdlToRecords(*this, mdl)) {
        m_nLastError = kErrOpenNoMemory;
        return 0;
    }
    mdl.ReleaseBuffers();
    GlueFitPaper(*this, true);
    return 1;
}

int CTovwinDoc::OpenDwg(const char* path)
{
    if (!DwgReaderRegistered()) {
        m_nLastError = kErrOpenKit;  // the kit could not be started
        return 0;
    }
    CDwgDoc dwg;
    if (!dwg.Init(0)) {
        m_nLastError = kErrOpenKit;
        return 0;
    }
    InitLayoutLimits();
    SetUpLayouts();
    if (!ResetDocument(engineSettings.m_nMinReserveCells)) {
        dwg.Close();
        m_nLastError = kErrOpenNoMemory;
        return 0;
    }
    if (dwg.ReadFile(path)) {
        dwg.Close();
        m_nLastError = kErrOpenFailed;  // the file could not be read
        return 0;
    }
    // Entities of damaged records were left out: the caller says so.
    if (dwg.damagedOnRead() > 0) m_nOpenNotice |= kOpenNoticeDamaged;
    DeleteContents();
    LoadDefaultTemplate();
    {
        const std::string p = path ? path : "";
        const size_t slash = p.find_last_of("\\/");
        dwg.fileName = slash == std::string::npos ? p : p.substr(slash + 1);
    }
    if (!ImportDwgRecords(*this, dwg)) {
        if (m_nLastError == 0) m_nLastError = kErrOpenDwgImport;
        dwg.Close();
        return 0;
    }
    m_bMeasureByView = 0;
    ComputeDrawingExtents(0, 0, 0, 0);
    m_bMeasureByView = 1;
    m_dScale = dwg.results.plotScale[0];
    m_nPaperType = dwg.results.paperSize;
    m_nPaperDir = dwg.results.paperDirection;
    PaperSizeOf(m_nPaperType, m_nPaperDir, &m_dPaperWidth, &m_dPaperHeight);
    if (m_dScale <= 0 && m_nPaperType == 0 && dwg.results.scaleApplies && dwg.results.scaleValue > 0)
        m_dScale = 1.0 / dwg.results.scaleValue;
    if (m_dScale <= 0 && m_nPaperType == 0) m_dScale = 0.01;
    GlueFitPaper(*this, false);
    BuildPaperFrame();
    GlueSaveLayoutDocuments(*this, dwg, path);
    dwg.Close();
    return 1;
}

int CTovwinDoc::SaveGyw(const char* path)
{
    DrawingExchangeSettings& settings = drawing_exchange_settings();
    double raw = 0, rounded = 0;
    ChooseGywScale(*this, settings.gywWrite, &raw, &rounded);
    GlueLineTypeMap(*this, settings.gywWrite);
    // Linear dimensions leave the Gyw file for the ".dim" companion only
    // when that file is written; without its writer they stay as their
    // lines and texts, so that nothing of the drawing is lost.
    DrawingWriteSettings write = settings.gywWrite;
    const bool companions = open_save_steps().write_gyw_companions != nullptr;
    if (!companions) write.writeDimObject = 0;
    if (auto explode = open_save_steps().explode_complex_records;
        explode && !explode(*this, 3, write.writeDimObject ? 0x1E80D : 0x1E80F)) {
        m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    CGywDoc gyw;
    gyw.image.header[1] = rounded > 0 ? GlueRound14(1.0 / rounded) : 1.0;
    if (!RecordsToGyw(*this, gyw, 0, 1, write)) {
        m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    // The write's cause (no room, no right, a missing folder ...) is the
    // document's last error; a failed write leaves an old file as it was.
    if (const int code = gyw.WriteGyw(platform::resolve_stored_path(path))) {
        m_nLastError = code;
        return 0;
    }
    gyw.Clear();
    if ((write.writeDimObject || settings.writeGywLayerName) && companions)
        open_save_steps().write_gyw_companions(*this, path, write.writeDimObject,
                                               settings.writeGywLayerName);
    return 1;
}

int CTovwinDoc::SaveGyp(const char* path)
{
    DrawingExchangeSettings& settings = drawing_exchange_settings();
    double raw = 0, rounded = 0;
    ChooseGypScale(*this, settings.gypWrite, &raw, &rounded);
    GlueLineTypeMap(*this, settings.gypWrite);
    if (auto explode = open_save_steps().explode_complex_records; explode && !explode(*this, 4, 0x1E80F)) {
        m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    CGypDoc gyp;
    if (!RecordsToGyp(*this, gyp, 0, rounded > 0, rounded > 0 ? GlueRound14(1.0 / rounded) : 0.0, settings.gypWrite)) {
        m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    if (const int code = gyp.WriteGyp(platform::resolve_stored_path(path))) {
        m_nLastError = code;
        return 0;
    }
    gyp.Clear();
    return 1;
}

int CTovwinDoc::SaveMdl(const char* path)
{
    auto write = open_save_steps().write_mdl_file;
    if (!write) {
        m_nLastError = 0x20012;  // no MDL driver in this engine
        return 0;
    }
    CMdlDoc mdl;
    if (!mdl.Init(2 * m_nUsedCells + 3000)) {
        m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    if (auto explode = open_save_steps().explode_complex_records; explode && !explode(*this, 5, 0x1E009)) {
        m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    RecordsToMdl(*this, mdl);
    if (const int error = write(mdl, path)) {
        m_nLastError = error;
        return 0;
    }
    mdl.ReleaseBuffers();
    return 1;
}

int CTovwinDoc::SaveDwg(const char* path)
{
    if (!DwgWriterRegistered()) {
        m_nLastError = kErrSaveKit;
        return 0;
    }
    if (auto explode = open_save_steps().explode_complex_records; explode && !explode(*this, 6, 0x1E801)) {
        m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    CDwgDoc dwg;
    if (!dwg.Init(0)) {
        m_nLastError = kErrSaveKit;
        return 0;
    }
    dwg.bDwg = CDwgDoc::IsDwgPath(path) ? 1 : 0;
    if (dwg.CreateDatabase() != 0) {
        dwg.Close();
        m_nLastError = kErrSaveDatabase;
        return 0;
    }
    dwg.fileName = path ? path : "";
    if (!ExportDwgRecords(*this, dwg)) {
        if (m_nLastError == 0) m_nLastError = kErrSaveDatabase;
        dwg.Close();
        return 0;
    }
    // The file is written through a temporary file: a failure leaves the
    // file that was there.
    if (dwg.WriteFile(path) != 0) {
        dwg.Close();
        m_nLastError = kErrSaveFailed;
        return 0;
    }
    dwg.Close();
    return 1;
}
