// The import driver: the steps of one DWG/DXF import in their order, the
// version limits, the walk of the paper-space layouts and of model space,
// and the import the DWG/DXF entry runs.
#include <cstdio>
#include <memory>
#include <new>

#include "engine/document/tovwin_doc.h"
#include "engine/records/engine_neighbours.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dim_variables.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/od_error.h"
#include "engine/support/folder_services.h"
#include "platform/text/ascii_case.h"

namespace {

constexpr int kDwgErrVersion = 0x10013;
constexpr int kDwgErrException = 0x10015;

// The name is compared without regard to ASCII case, so "*MODEL_SPACE" matches too. Both walks in
// ImportSteps use this one test: the paper-space walk skips the records it accepts and the
// model-space walk takes only those, so no block record is converted by both.
bool dwgimport_is_model(const OdDbBlockTableRecord* r)
{
    return platform::equal_ascii_nocase(kitCp932(r->getName()), "*Model_Space");
}

}  // namespace

// Returns 0 when the reader can't be allocated or Import fails. The plot, paper and line-type
// scale fields of `dwg` are written on success only, so after a failure they still hold what the
// caller put there.
int ImportDwgRecords(CTovwinDoc& doc, CDwgDoc& dwg)
{
    std::unique_ptr<CDwgRead> reader;
    try {
        reader = std::make_unique<CDwgRead>();
    } catch (const std::bad_alloc&) {
        return 0;
    }
    reader->Bind(doc, dwg);
    const int result = reader->Import();
    if (result) {
        // Results() hands back a plain copy, which stays valid after the reader is destroyed at
        // the end of this function. Slot 0 of plotScale is plotScaleFactor and slot 1 is
        // plotScaleFactor2.
        dwg.results = reader->Results();
        dwg.plotScaleFactor = dwg.results.plotScale[0];
        dwg.paperType = dwg.results.paperSize;
        dwg.paperDirection = dwg.results.paperDirection;
        dwg.plotScaleFactor2 = dwg.results.plotScale[1];
        dwg.bUseLTSCALE = dwg.results.scaleApplies;
        dwg.ltScale = dwg.results.scaleValue;
    }
    return result;
}

// Both directions of each name table are cleared together, along with the hint, so that neither
// lookup can find a name the other has lost.
void CDwgRead::EmptyLongNameTables()
{
    pDocument->m_BlockNamesByShort.clear();
    pDocument->m_BlockNamesByLong.clear();
    pDocument->m_PackageNamesByShort.clear();
    pDocument->m_PackageNamesByLong.clear();
    pDocument->m_nLongNameHint = 0;
}

// Returns 1 on success and 0 on failure. Bind must have been called first: without a document, a
// drawing or its database nothing is started, and the error code is set only if there is a
// document to hold it.
int CDwgRead::Import()
{
    if (!pDocument || !pDwgDoc || !pDwgDoc->database()) {
        if (pDocument) pDocument->m_nLastError = kDwgErrException;
        return 0;
    }
    // The settings file is found and read once for every option the import
    // reads (and afresh by the next import).
    const EngineProfileSession settings;
    // The dimension styles' variables are found once for all dimensions
    // and leaders of the import.
    DwgDimStyleCache dimensionStyles;
    // Declared outside the try block, so it still exists while the failure path below does its
    // releasing and is destroyed only when the function returns.
    ExProtocolExtension registration;
    // These containers gather entities during the run, and ImportSteps reports their sizes at the
    // end. Entries left from an earlier run of the same reader would be counted again.
    extendedDataEntities.clear();
    trueColorEntities.clear();
    unconvertedEntities.clear();
    widthEntities.clear();
    lineWeightEntities.clear();
    lineTypeScaleEntities.clear();
    gradientEntities.clear();
    nGradientKey = 0;
    // The encoders are those of this import's registration.
    encoderOfClass_.clear();
    try {
        registration.Initialize();
        const int result = ImportSteps();
        // The encoders belong to the registration, so the map is emptied before Uninitialize.
        encoderOfClass_.clear();
        registration.Uninitialize();
        return result;
    } catch (const std::exception&) {
        // The registration goes with `registration`.
    }
    encoderOfClass_.clear();
    // An exception can leave ImportSteps before it reaches its own release calls, so the block ids
    // and tables are released here as well.
    FreeBlockIds();
    FreeTables();
    pDocument->LeaveLayout();
    nCurrentLayout = -1;
    pDocument->m_nLastError = kDwgErrException;
    return 0;
}

// The order matters: options are loaded over values taken from the document, blocks are converted
// before the layouts and entities, and layouts are finished only when all entities are in. Returns
// 0 only when the drawing's version is refused.
int CDwgRead::ImportSteps()
{
    CTovwinDoc& doc = *pDocument;
    OdDbDatabase* db = pDwgDoc->database();
    // 2. The document's paper and scale.
    plotScaleFactor = plotScaleFactor2 = doc.m_dScale;
    dwgPaperType = doc.m_nPaperType;
    dwgPaperDirection = doc.m_nPaperDir;
    paperWidth = doc.m_dPaperWidth;
    paperHeight = doc.m_dPaperHeight;
    // 3, 4.
    ltScale = db->getLTSCALE();
    nFileVersion = KitVersionOf(db->version());
    // The limits are compared as classes, not as file codes. "AC1012" becomes 19 and then class 2,
    // so a minimum of 3 refuses it.
    nFileVersionClass = VersionClass(nFileVersion);
    // 5. FontWidth definitions.
    char common[260] = {};
    std::string folder;
    if (GetCommonAppDataFolder(common)) folder = std::string(common) + "\\Vantreel\\TOV-CAD9\\DWGDXF\\FontWidth";
    fontWidths.DeleteAll();
    fontWidths.LoadFolder(folder.c_str());
    // 7..10. The tables; the stored character-set switch is read first so
    // that it governs the text styles read with them.
    bFontShiftJIS = EngineProfileInt("DWGRead", "bFontShiftJIS", bFontShiftJIS);
    ReadTables();
    LoadFontOption();
    ConvertTables();
    LoadOptions();
    // 11. The version limits.
    if ((nVersionLimitMin > 0 && nFileVersionClass < nVersionLimitMin) ||
        (nVersionLimitMax > 0 && nFileVersionClass > nVersionLimitMax)) {
        doc.m_nLastError = kDwgErrVersion;
        FreeBlockIds();
        FreeTables();
        return 0;
    }
    // 12, 13.
    if (bUseNearestColor) MapNearestColors();
    BuildWidthTable();
    NameNumberedLayers();
    ApplyVerticalFonts();
    // 14..17.
    ConvertBlocks();
    if (bIgnoreLongBlockName) EmptyLongNameTables();
    ConvertLayouts();
    if (nBlockExplode) ExplodeNestedBlocks();
    const auto* blocks = kitCast<OdDbSymbolTable>(db->getBlockTableId().openObject());
    // 18. Paper space.
    if (bReadPaperSpace && blocks) {
        for (const OdDbSymbolTableRecord* r : blocks->records()) {
            const auto* record = kitCast<OdDbBlockTableRecord>(r);
            if (!record || record->isErased() || dwgimport_is_model(record)) continue;
            // The index found here is the position in pLayouts that ConvertLayouts filled. A block
            // record tied to no layout gives a negative index and is passed over.
            nCurrentLayout = FindLayoutByBlock(record->objectId());
            if (nCurrentLayout < 0) continue;
            DWGLayout& layout = pDwgDoc->pLayouts[static_cast<size_t>(nCurrentLayout)];
            if (bMakeLayoutOverlay) {
                // ConvertLayouts leaves this pointer null when no document could be opened for the
                // layout; its entities are then left out.
                if (!layout.pDocument) continue;
                CTovwinDoc* main = pDocument;
                pDocument = layout.pDocument;
                for (OdDbEntity* e : record->entities())
                    if (e && !e->isErased()) ConvertEntity(e->objectId());
                pDocument = main;
            } else {
                // A layout the document has no room for takes nothing (its
                // entities never fall into model space).
                doc.ChangeActiveLayout(nCurrentLayout + 1);
                if (doc.GetActiveLayoutNo() != nCurrentLayout + 1) continue;
                for (OdDbEntity* e : record->entities())
                    if (e && !e->isErased()) ConvertEntity(e->objectId());
            }
        }
    }
    // 19.
    doc.LeaveLayout();
    nCurrentLayout = -1;
    // 20. Model space.
    if (bReadModelSpace && blocks) {
        for (const OdDbSymbolTableRecord* r : blocks->records()) {
            const auto* record = kitCast<OdDbBlockTableRecord>(r);
            if (!record || record->isErased() || !dwgimport_is_model(record)) continue;
            const size_t entities = record->entities().size();
            // The count is held against the quotient, so the product below stays under kMaxCells
            // and can't overflow an int. A drawing with more entities is converted without room
            // reserved ahead. Erased entities are counted too, which only makes the reservation
            // larger.
            if (entities < static_cast<size_t>(CellArray::kMaxCells / kReservedCellsPerEntity))
                doc.ReserveRecordRoom(static_cast<int>(entities) * kReservedCellsPerEntity);
            for (OdDbEntity* e : record->entities())
                if (e && !e->isErased()) ConvertEntity(e->objectId());
        }
    }
    // 21..23.
    FreeBlockIds();
    if (bIgnoreLongBlockName) EmptyLongNameTables();
    FreeTables();
    // FinishLayouts drops layouts that received no drawable record, so it can run only after both
    // walks.
    FinishLayouts();
    pDwgDoc->importNote = DroppedNote();
    pDwgDoc->extendedDataLeftOut = static_cast<int>(extendedDataEntities.size());
    pDwgDoc->trueColorsToIndex = static_cast<int>(trueColorEntities.size());
    pDwgDoc->entitiesNotConverted = static_cast<int>(unconvertedEntities.size());
    pDwgDoc->attributesAsTexts = attributesAsTexts;
    pDwgDoc->patternHatchesAsLines = patternHatchesAsLines;
    pDwgDoc->widthsLeftOut = static_cast<int>(widthEntities.size());
    pDwgDoc->lineWeightsToNearest = static_cast<int>(lineWeightEntities.size());
    pDwgDoc->lineTypeScalesLeftOut = static_cast<int>(lineTypeScaleEntities.size());
    pDwgDoc->gradientsToLinear = static_cast<int>(gradientEntities.size());
    return 1;
}
