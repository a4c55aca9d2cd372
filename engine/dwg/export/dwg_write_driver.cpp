// ExportDwg: the order of the export, run on a document that is put back
// as it was on every way out (the layer table, and the records and blocks
// around the overlay explode), so that saving never changes the drawing.
#include <cstdio>
#include <cstring>
#include <memory>
#include <exception>
#include <new>

#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/dwg/holder/dwg_kept_records.h"
#include "engine/dwg/holder/dwg_versions.h"
#include "engine/exchange/od_error.h"
#include "engine/support/folder_services.h"

// What the export's steps may change in the document, taken aside at the
// start and put back when the export ends.
class DwgExportDocumentGuard {
public:
    explicit DwgExportDocumentGuard(CTovwinDoc& doc) : doc_(doc)
    {
        std::memcpy(layers_, doc.m_Layers, sizeof layers_);
    }
    DwgExportDocumentGuard(const DwgExportDocumentGuard&) = delete;
    DwgExportDocumentGuard& operator=(const DwgExportDocumentGuard&) = delete;
    // Before a step that rewrites records or blocks; false when memory is
    // short (the step must not run then).
    bool HoldRecords()
    {
        if (recordsHeld_) return true;
        recordsHeld_ = doc_.SaveRecordSnapshot(records_, used_, visible_, c1_, c2_, selected_) == 1;
        blocksHeld_ = recordsHeld_ && doc_.SaveBlockSnapshot(blockCount_, blocks_) == 1;
        if (recordsHeld_ && !blocksHeld_) {
            records_.Reset();
            recordsHeld_ = false;
        }
        return recordsHeld_;
    }
    ~DwgExportDocumentGuard()
    {
        if (blocksHeld_) doc_.RestoreBlockSnapshot(blockCount_, blocks_);
        if (recordsHeld_) doc_.RestoreRecordSnapshot(records_, used_, visible_, c1_, c2_, selected_);
        std::memcpy(doc_.m_Layers, layers_, sizeof layers_);
    }

private:
    CTovwinDoc& doc_;
    uint8_t layers_[kLayerTableEntries][kLayerEntryBytes];
    RecordArea records_;
    int used_ = 0, visible_ = 0, c1_ = 0, c2_ = 0, selected_ = 0;
    BlockSnapshot blocks_;
    int blockCount_ = 0;
    bool recordsHeld_ = false, blocksHeld_ = false;
};

int CDwgWrite::ExportDwg()
{
    if (!pDocument || !pDwgDoc || !pDwgDoc->database()) return 0;
    try {
        auto guard = std::make_unique<DwgExportDocumentGuard>(*pDocument);
        guard_ = guard.get();
        const int result = ExportSteps();
        guard_ = nullptr;
        if (!result) ReleaseTables();
        // The overlay explode's block count, put back with the blocks.
        guard.reset();
        return result;
    } catch (const OdError&) {
    } catch (const std::bad_alloc&) {
    } catch (const std::exception&) {
    }
    guard_ = nullptr;
    ReleaseTables();
    pDocument->m_nLastError = 0x20015;
    return 0;
}

int CDwgWrite::ExportSteps()
{
    CTovwinDoc& doc = *pDocument;
    // 1. The FontWidth definitions.
    char common[260] = {};
    std::string folder;
    if (GetCommonAppDataFolder(common)) folder = std::string(common) + "\\Vantreel\\TOV-CAD9\\DWGDXF\\FontWidth";
    fontWidths.DeleteAll();
    fontWidths.LoadFolder(folder.c_str());
    // 2. The ids of the new database and the options (texts in paper
    // sizes are converted on each record's copy as it is written).
    ReadStandardIds();
    LoadOptions();
    // The layers' in-use bits as the records stand (the layer table is
    // put back afterwards).
    doc.MarkUsedLayers(1);
    // 3. and 4.
    if (!PrepareExportTables()) return 0;
    ReadPerNameOptions();
    // 5. to 8.
    nHatchCounter = 0;
    nImageCounter = 0;
    pDwgDoc->hatchesAsLines = false;
    bHatchAssociative = 0;
    for (OdDbObjectId& id : arrowBlocks) id = OdDbObjectId();
    StartDimensionPairs();
    CountDimensions();
    CollectDimStyles();
    if (bUseNearestColor) UseNearestColors();
    if (Version() <= 1) bDimLineToDim = 0;
    // 9. Overlays exploded into blocks, on the document taken aside.
    if (nOverlay == 1 && doc.ContainsRecordType(kPrimOverlay, 1, 0) && guard_ && guard_->HoldRecords()) {
        const int oldCount = static_cast<int>(pBlockNames.size());
        doc.ExplodeComplexRecords(6, 0x1000);
        doc.ExplodeComplexRecords(6, 0x1C801);
        NameNewBlocks(oldCount);
    }
    // 10. and 11.
    MakeNamesUnique();
    if (!CompleteExportTables()) return 0;
    ForgetFontWidths();
    // 12. to 14.
    WriteHeaderVariables();
    if (WriteLineTypes() < 0) return 0;
    if (bByLayerConvert) ApplyByLayerConvert();
    if (WriteLayers() < 0 || WriteTextStyles() < 0 || WriteActiveViewport() < 0) return 0;
    if (WriteDimStyles() < 0) return 0;
    // 15.
    if (ExportBlocks() < 0) return 0;
    ExportLayouts();
    if (ExportModelSpace() < 0) return 0;
    // The records of the drawing's DWG file the records do not hold go
    // back into a DWG file of its version (the save's note says what did not).
    pDwgDoc->keptNote = DwgAddKeptRecords(*pDwgDoc->database(), doc.m_KeptDrawingRecords, pDwgDoc->bDwg != 0,
                                          dwgVersionRow(pDwgDoc->nVersionIndex).headerCode);
    if (nPicturesLeftOut > 0) {
        char note[96];
        std::snprintf(note, sizeof note, "大きさのない画像 %d 個を省きました。", nPicturesLeftOut);
        if (!pDwgDoc->keptNote.empty()) pDwgDoc->keptNote += '\n';
        pDwgDoc->keptNote += note;
    }
    pDwgDoc->openLossesNote = DwgOpenLossesNote(doc.m_KeptDrawingRecords);
    pDwgDoc->namesNote = namesNote.empty() ? std::string() : "\x82\xb1\x82\xcc\x8c\x60\x8e\xae\x82\xc5\x8f\x91\x82\xaf\x82\xc8\x82\xa2\x96\xbc\x91\x4f\x82\xf0\x95\xcf\x82\xa6\x82\xdc\x82\xb5\x82\xbd\x81\x42\n" + namesNote;  // この形式で書けない名前を変えました。
    // What the version has no place for, and what it holds only as the
    // nearest it has.
    static const char* const kVersionNames[7] = {"R10", "R12", "R13", "R14", "R2000", "R2004", "R2007"};
    const char* version = kVersionNames[Version()];
    pDwgDoc->propertiesNote.clear();
    pDwgDoc->nearestNote.clear();
    const auto note = [version](std::string* to, const char* format, int count) {
        if (count <= 0) return;
        char line[256];
        std::snprintf(line, sizeof line, format, version, count);
        if (!to->empty()) *to += '\n';
        *to += line;
    };
    note(&pDwgDoc->propertiesNote, "%s 形式には線の太さがないため、図形 %d 個の線の太さを省きました。", nWeightsLeftOut);
    note(&pDwgDoc->propertiesNote, "%s 形式には図形ごとの線種の尺度がないため、図形 %d 個の線種の尺度を省きました。",
         nScalesLeftOut);
    note(&pDwgDoc->nearestNote, "%s 形式にはトゥルーカラーがないため、図形 %d 個を近い色番号で書きました。",
         nTrueColoursToNearest);
    note(&pDwgDoc->nearestNote, "%s 形式にはグラデーションがないため、%d 個を色の帯で書きました。",
         nGradientsToNearest);
    // 16.  The tables stay with the converter until it is deleted.
    FinishDatabase();
    return 1;
}
