// The walks over the document's records: the contents of every block,
// the paper space of every layout, then the model space, each record by
// the dispatch (in record order, or layer by layer with "bWriteDrawOrder").
#include "engine/records/engine_neighbours.h"
#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/od_error.h"

// Feeds arrays of records to ExportRecord, which gets the open block table record they belong to.
// Records of types outside 1 to 63 are passed over. ExportSpaceRecords reads whatever
// doc.Records() gives at that moment, so ExportLayouts and ExportModelSpace first switch the
// document to the right layout and switch back at the end. An OdError thrown during a walk ends
// that walk and is turned into m_nLastError and -1.
int CDwgWrite::ExportBlockRecords(int block, OdDbObjectId id)
{
    auto* owner = kitCast<OdDbBlockTableRecord>(id.openObject());
    if (!owner || block < 0 || block >= pDocument->m_nBlocks) return 1;
    BlockDefinition& def = pDocument->m_Blocks[block];
    Cgyz* a = def.Records();
    const int used = def.Used();
    // Dimension pairs are found within one array at a time.
    StartDimensionPairs();
    try {
        for (auto& r : WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast)) {
            const int t = r.type();
            if (t >= 1 && t <= 63) ExportRecord(a, used, r.at, owner);
        }
    } catch (const OdError&) {
        pDocument->m_nLastError = 0x20015;
        return -1;
    }
    return 1;
}

int CDwgWrite::ExportBlocks()
{
    // Every id is fetched before any contents are written, so a record naming a later block
    // already gets its id from FindBlockId.
    for (size_t i = 0; i < pBlockNames.size(); ++i)
        pBlockNames[i].id = GetBlockRecord(pBlockNames[i].dwgName, 0);
    for (size_t i = 0; i < pBlockNames.size(); ++i) {
        if (pBlockNames[i].id.isNull()) continue;
        if (ExportBlockRecords(static_cast<int>(i), pBlockNames[i].id) < 0) return -1;
    }
    return 0;
}

// Returns how many records were handed to ExportRecord, or -1 after an OdError.
int CDwgWrite::ExportSpaceRecords(OdDbBlockTableRecord* owner)
{
    CTovwinDoc& doc = *pDocument;
    Cgyz* a = doc.Records();
    const int used = doc.m_nUsedCells;
    int passed = 0;
    StartDimensionPairs();
    auto each = [&](int layer) {
        for (auto& r : WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast)) {
            const int t = r.type();
            // A negative layer takes every record. Otherwise the low nine bits of the layer word
            // decide: 0x0205 gives layer 5.
            if (t >= 1 && t <= 63 && (layer < 0 || (CellU16(r.rec, kCellLayerWord) & 0x1FF) == layer)) {
                ExportRecord(a, used, r.at, owner);
                ++passed;
            }
        }
    };
    try {
        const int order = bWriteDrawOrder ? EngineProfileInt("General", "nDrawOrder", 1) : -1;
        if (order == 0 || order == 1) {
            doc.MarkUsedLayers(1);
            for (int k = 0; k <= 256; ++k) {
                // Order 1 runs from layer 0 up to 256, order 0 from 256 down to 0.
                const int layer = order == 1 ? k : 256 - k;
                // Each layer costs a full walk of the array, so layers not in use are skipped.
                if (doc.LayerEntry(layer)[layer_entry::kFlags] & kLayerInUse) each(layer);
            }
        } else {
            each(-1);
        }
    } catch (const OdError&) {
        doc.m_nLastError = 0x20015;
        return -1;
    }
    return passed;
}

int CDwgWrite::ExportLayouts()
{
    CTovwinDoc& doc = *pDocument;
    const int pushed = doc.PushPaperSettings();
    const int active = doc.GetActiveLayoutNo();
    doc.LeaveLayout();
    for (int i = 1; i < doc.m_nLayoutLimit && i < kLayoutEntryCount; ++i) {
        if (doc.m_Layouts[i].number == 0) continue;
        doc.ChangeActiveLayout(i);
        // If the switch did not take, doc.Records() would not be this layout's, so nothing is
        // written for it.
        if (doc.GetActiveLayoutNo() != i) continue;
        doc.LoadLayoutPaper(i);
        OdDbLayout* layout = nullptr;
        try {
            layout = CreateLayout(doc.m_Layouts[i]);
        } catch (const OdError&) {
            continue;  // a layout name the database holds already
        }
        auto* space = kitCast<OdDbBlockTableRecord>(layout->getBlockTableRecordId().openObject());
        // The result is dropped: an error in one layout does not stop the next.
        if (space) ExportSpaceRecords(space);
    }
    if (active > 0) doc.ChangeActiveLayout(active);
    else doc.LeaveLayout();
    if (pushed) doc.PopPaperSettings();
    // TILEMODE 1 makes the model tab current in the drawing.
    Db().setTILEMODE(1);
    return 0;
}

int CDwgWrite::ExportModelSpace()
{
    CTovwinDoc& doc = *pDocument;
    const int active = doc.GetActiveLayoutNo();
    doc.LeaveLayout();
    int result = 0;
    if (auto* model = kitCast<OdDbBlockTableRecord>(Db().getModelSpaceId().openObject()))
        result = ExportSpaceRecords(model);
    if (active > 0) doc.ChangeActiveLayout(active);
    return result;
}
