// The DWG and DXF drawing formats' reader and writer: the kit's database
// read or created in a CDwgDoc, and the records converted by the import
// (engine/dwg/import/) or the export (engine/dwg/export/).  When the kit
// cannot be started the open fails with 0x10004 and the save with 0x20004.
#include "engine/dwg/holder/dwg_format.h"

#include <string>

#include "engine/records/engine_neighbours.h"
#include "engine/support/engine_settings.h"
#include "engine/document/open_save/format_left_out.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/dwg/holder/dwg_doc.h"
#include "engine/dwg/holder/dwg_kept_records.h"
#include "engine/dwg/import/dwg_read.h"

namespace {

constexpr int kDwgFormatErrOpenKit = 0x10004;
constexpr int kDwgFormatErrOpenImport = 0x10002;  // the import failed without a number of its own
constexpr int kDwgFormatErrSaveKit = 0x20004;
constexpr int kDwgFormatErrSaveDatabase = 0x20002;  // no database, or the export failed without a number of its own
// The explode passes before the export (explode_rules.h), and among them
// the run texts, which only the versions without multi-line texts take.
constexpr int kDwgFormatExplode = 0x1E801;
constexpr int kDwgFormatExplodeRunTexts = 0x2000;

// The layout documents of a DWG/DXF import ("bMakeLayoutOverlay") saved
// beside the drawing (or in "strPathLayout") under their output names,
// then closed.
void DwgFormatSaveLayoutDocuments(CTovwinDoc& doc, CDwgDoc& dwg, const char* path)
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

int OpenDwgDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    CDwgDoc dwg;
    if (!dwg.Init(0)) {
        doc.m_nLastError = kDwgFormatErrOpenKit;
        return 0;
    }
    doc.InitLayoutLimits();
    doc.SetUpLayouts();
    if (!doc.ResetDocument(engineSettings.m_nMinReserveCells)) {
        dwg.Close();
        doc.m_nLastError = kErrOpenNoMemory;
        return 0;
    }
    if (!dwg.ReadFile(path)) {
        dwg.Close();
        doc.m_nLastError = kErrOpenFailed;  // the file could not be read
        return 0;
    }
    // Entities of damaged records were left out: the caller says so.
    if (dwg.damagedOnRead() > 0) doc.m_nOpenNotice |= kOpenNoticeDamaged;
    doc.DeleteContents();
    doc.LoadDefaultTemplate();
    {
        const std::string p = path ? path : "";
        const size_t slash = p.find_last_of("\\/");
        dwg.fileName = slash == std::string::npos ? p : p.substr(slash + 1);
    }
    if (!ImportDwgRecords(doc, dwg)) {
        if (doc.m_nLastError == 0) doc.m_nLastError = kDwgFormatErrOpenImport;
        dwg.Close();
        return 0;
    }
    // The records the engine does not convert travel on the document to a
    // DWG save of the same version.
    if (CDwgDoc::IsDwgPath(path ? path : "") && dwg.database()) DwgKeepRecords(*dwg.database(), &doc.m_KeptDrawingRecords);
    doc.m_KeptDrawingRecords.extendedDataLeftOut = dwg.extendedDataLeftOut;
    if (dwg.extendedDataLeftOut > 0) doc.m_nOpenNotice |= kOpenNoticeExtendedData;
    if (dwg.entitiesNotConverted > 0) doc.m_nOpenNotice |= kOpenNoticeEntitiesLeftOut;
    doc.m_KeptDrawingRecords.trueColorsToIndex = dwg.trueColorsToIndex;
    doc.m_KeptDrawingRecords.attributesAsTexts = dwg.attributesAsTexts;
    doc.m_KeptDrawingRecords.patternHatchesAsLines = dwg.patternHatchesAsLines;
    doc.m_KeptDrawingRecords.widthsLeftOut = dwg.widthsLeftOut;
    doc.m_KeptDrawingRecords.lineWeightsToNearest = dwg.lineWeightsToNearest;
    doc.m_KeptDrawingRecords.lineTypeScalesLeftOut = dwg.lineTypeScalesLeftOut;
    doc.m_KeptDrawingRecords.gradientsToLinear = dwg.gradientsToLinear;
    doc.m_dScale = dwg.results.plotScale[0];
    doc.m_nPaperType = dwg.results.paperSize;
    doc.m_nPaperDir = dwg.results.paperDirection;
    PaperSizeOf(doc.m_nPaperType, doc.m_nPaperDir, &doc.m_dPaperWidth, &doc.m_dPaperHeight);
    if (doc.m_dScale <= 0 && doc.m_nPaperType == 0 && dwg.results.scaleApplies && dwg.results.scaleValue > 0)
        doc.m_dScale = 1.0 / dwg.results.scaleValue;
    if (doc.m_dScale <= 0 && doc.m_nPaperType == 0) doc.m_dScale = 0.01;
    doc.FitPaperToDrawing(false);
    doc.BuildPaperFrame();
    DwgFormatSaveLayoutDocuments(doc, dwg, path);
    dwg.Close();
    return 1;
}

int SaveDwgDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    // The versions from R13 on hold multi-line texts: a long text goes out
    // whole (as MTEXT); R10 and R12 get its runs as single-line texts.
    int version = EngineProfileInt("DWGWrite", "DwgVersion", 4);
    if (version < 0 || version > 6) version = 4;
    const bool splitsTexts = version < 2 && DrawingHoldsLongTexts(doc);
    const int explodeBits = version >= 2 ? kDwgFormatExplode & ~kDwgFormatExplodeRunTexts : kDwgFormatExplode;
    if (auto explode = open_save_steps().explode_complex_records; explode && !explode(doc, 6, explodeBits)) {
        doc.m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    CDwgDoc dwg;
    if (!dwg.Init(0)) {
        doc.m_nLastError = kDwgFormatErrSaveKit;
        return 0;
    }
    dwg.bDwg = CDwgDoc::IsDwgPath(path) ? 1 : 0;
    if (!dwg.CreateDatabase()) {
        dwg.Close();
        doc.m_nLastError = kDwgFormatErrSaveDatabase;
        return 0;
    }
    dwg.fileName = path ? path : "";
    if (!ExportDwgRecords(doc, dwg)) {
        if (doc.m_nLastError == 0) doc.m_nLastError = kDwgFormatErrSaveDatabase;
        dwg.Close();
        return 0;
    }
    // The file is written through a temporary file: a failure leaves the
    // file that was there.
    if (!dwg.WriteFile(path)) {
        dwg.Close();
        doc.m_nLastError = kErrSaveFailed;
        return 0;
    }
    if (dwg.recordsLeftOut()) doc.m_nSaveNotice |= kSaveNoticeLeftOut;
    if (!dwg.openLossesNote.empty()) doc.m_nSaveNotice |= kSaveNoticeOpenLosses;
    if (splitsTexts) doc.m_nSaveNotice |= kSaveNoticeTextsSplit;
    if (!dwg.namesNote.empty()) doc.m_nSaveNotice |= kSaveNoticeNamesLeftOut;
    if (dwg.hatchesAsLines) doc.m_nSaveNotice |= kSaveNoticeMadeNearest;
    if (!dwg.propertiesNote.empty()) doc.m_nSaveNotice |= kSaveNoticePropertiesLeftOut;
    if (!dwg.nearestNote.empty()) doc.m_nSaveNotice |= kSaveNoticeMadeNearest;
    dwg.Close();
    return 1;
}
