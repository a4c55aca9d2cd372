// The converter's construction, the export the DWG/DXF entry runs, the
// options of section "DWGWrite" read in their fixed order (each key's
// default is the field's value when it is read), the six ids of the new
// database, the walk over the model and the layouts, and the paper sizes of
// texts.
#include <memory>
#include <new>

#include "engine/records/engine_neighbours.h"
#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_record_handlers.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/document/dimensions/dimension_builder.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Runs one DWG/DXF export from the document's cell records. ExportDwgRecords makes a converter,
// Bind gives it the document, the DWG document and the view, and ExportDwg then does the work.
// Bind has to come first, because the layout walk and the paper size methods use pDocument without
// a test, while Version and LoadOptions also work with no DWG document. Options live in public
// fields that the key tables reach through member pointers. WalkLayouts switches the document's
// active layout while it runs and puts it back at the end.
constexpr const char* kDwgWriteSection = "DWGWrite";

// Ties a profile key to the converter field it fills. The order of the entries in a table is the
// order of reading, so a new key belongs where it should be read.
struct DwgWriteIntKey {
    const char* key;
    int CDwgWrite::*field;
};

// The integer keys between "DwgVersion" and "angleItalicObliq", in order.
const DwgWriteIntKey kDwgWriteFirstKeys[] = {
    {"nLayerName", &CDwgWrite::nLayerName},
    {"nLayerOut", &CDwgWrite::nLayerOut},
    {"bLTypeDefACAD", &CDwgWrite::bLTypeDefACAD},
    {"bTextFit", &CDwgWrite::bTextFit},
    {"bBlockExplode", &CDwgWrite::bBlockExplode},
    {"nBigFont", &CDwgWrite::nBigFont},
    {"nBlockName", &CDwgWrite::nBlockName},
    {"bUseByLayerColor", &CDwgWrite::bUseByLayerColor},
    {"bUseByLayerLType", &CDwgWrite::bUseByLayerLType},
    {"bRemoveSpace", &CDwgWrite::bRemoveSpace},
    {"bDivHoleTri", &CDwgWrite::bDivHoleTri},
    {"bDivPolyTri", &CDwgWrite::bDivPolyTri},
    {"bDivConcavedTri", &CDwgWrite::bDivConcavedTri},
    {"bDimLineToDim", &CDwgWrite::bDimLineToDim},
    {"nDimMoveTextWidthLine", &CDwgWrite::nDimMoveTextWidthLine},
    {"bDimTextVertical", &CDwgWrite::bDimTextVertical},
    {"bDimLinearAll", &CDwgWrite::bDimLinearAll},
};

// Between "m_TextMagFactor" and "DimTextMagFactor".
const DwgWriteIntKey kDwgWriteMiddleKeys[] = {
    {"bLayer3Digit", &CDwgWrite::bLayer3Digit},
    {"bConvertWidth", &CDwgWrite::bConvertWidth},
    {"bExplodeHatch", &CDwgWrite::bExplodeHatch},
    {"bTextWidthFromTable", &CDwgWrite::bTextWidthFromTable},
    {"bTextHeightFromTable", &CDwgWrite::bTextHeightFromTable},
    {"bTextStyle", &CDwgWrite::bTextStyle},
};

// After "DimTextMagFactor".
const DwgWriteIntKey kDwgWriteLastKeys[] = {
    {"bFontFromStyle", &CDwgWrite::bFontFromStyle},
    {"bUseNearestColor", &CDwgWrite::bUseNearestColor},
    {"bCopyImage", &CDwgWrite::bCopyImage},
    {"nOverlay", &CDwgWrite::nOverlay},
    {"bByLayerConvert", &CDwgWrite::bByLayerConvert},
    {"bByLayerConvertColorAutoCAD", &CDwgWrite::bByLayerConvertColorAutoCAD},
    {"bWriteDrawOrder", &CDwgWrite::bWriteDrawOrder},
    {"bUseByLayerColorAll", &CDwgWrite::bUseByLayerColorAll},
    {"bUseByLayerLTypeAll", &CDwgWrite::bUseByLayerLTypeAll},
    {"nLanguageCode", &CDwgWrite::nLanguageCode},
    {"bSplineFitPolyline", &CDwgWrite::bSplineFitPolyline},
};

// N is deduced from the table, so adding an entry needs no count changed elsewhere.
template <size_t N>
void dwgwrite_read_ints(CDwgWrite& w, const DwgWriteIntKey (&keys)[N])
{
    // The field's present value goes in as the default, so a key that is not set leaves the field
    // as it was.
    for (const DwgWriteIntKey& k : keys) w.*k.field = EngineProfileInt(kDwgWriteSection, k.key, w.*k.field);
}

// The converter's own record exports, registered once, by the first
// converter made.
bool dwgwrite_register_handlers()
{
    SetDwgRecordHandler(kPrimImage, &DwgExportImageRecord);
    SetDwgRecordHandler(kPrimDimension, &DwgExportDimensionRecord);
    SetDwgRecordHandler(kPrimLeader, &DwgExportLeaderRecord);
    SetDwgRecordHandler(kPrimViewport, &DwgExportViewportRecord);
    return true;
}

// The static local is initialised on the first call and not again, so later converters leave the
// handler table alone.
void dwgwrite_handlers_once()
{
    static const bool registered = dwgwrite_register_handlers();
    (void)registered;
}

}  // namespace

// Returns 0 when there is no memory for the converter, otherwise what ExportDwg returns. The
// converter lives on the heap and is destroyed on return, after the records have been written.
int ExportDwgRecords(CTovwinDoc& doc, CDwgDoc& dwg)
{
    std::unique_ptr<CDwgWrite> writer;
    try {
        writer = std::make_unique<CDwgWrite>();
    } catch (const std::bad_alloc&) {
        return 0;
    }
    writer->Bind(doc, dwg, doc.GetView());
    return writer->ExportDwg();
}

// The ByLayer tables start at -1, which ApplyByLayerTables takes as no entry, so a converter that
// reads no conversion file changes no layer.
CDwgWrite::CDwgWrite()
{
    dwgwrite_handlers_once();
    ResetByLayerTables();
}

CDwgWrite::~CDwgWrite() { fontWidths.DeleteAll(); }

// Keeps plain pointers and takes no ownership: document, DWG document and view must outlive the
// converter's use of them.
void CDwgWrite::Bind(CTovwinDoc& doc, CDwgDoc& dwg, CTovwinView* view)
{
    pDocument = &doc;
    pDwgDoc = &dwg;
    pView = view;
}

// Gives an index from 0 to 6 whatever the DWG document holds. Without a DWG document, or with an
// index such as 9, the answer is 4, so comparisons like v >= 2 in CleanName have a defined version
// to work on.
int CDwgWrite::Version() const
{
    const int v = pDwgDoc ? pDwgDoc->nVersionIndex : 4;
    return v >= 0 && v <= 6 ? v : 4;
}

int CDwgWrite::LoadOptions()
{
    // The version is stored in the DWG document itself and not in the converter, so Version()
    // reflects it from here on.
    if (pDwgDoc) pDwgDoc->nVersionIndex = EngineProfileInt(kDwgWriteSection, "DwgVersion", pDwgDoc->nVersionIndex);
    // A version outside the table is written as the default (AC1015).
    if (pDwgDoc && (pDwgDoc->nVersionIndex < 0 || pDwgDoc->nVersionIndex > 6)) pDwgDoc->nVersionIndex = 4;
    dwgwrite_read_ints(*this, kDwgWriteFirstKeys);
    angleItalicObliq = EngineProfileDouble(kDwgWriteSection, "angleItalicObliq", angleItalicObliq);
    // An angle out of range is replaced and not clamped: 60 becomes 15, not 45. The limits
    // themselves are accepted.
    if (angleItalicObliq < -45.0 || angleItalicObliq > 45.0) angleItalicObliq = 15.0;
    m_TextMagFactor = EngineProfileDouble(kDwgWriteSection, "m_TextMagFactor", m_TextMagFactor);
    dwgwrite_read_ints(*this, kDwgWriteMiddleKeys);
    DimTextMagFactor = EngineProfileDouble(kDwgWriteSection, "DimTextMagFactor", DimTextMagFactor);
    dwgwrite_read_ints(*this, kDwgWriteLastKeys);
    // A big font choice outside the four names gives none.
    if (nBigFont < 0 || nBigFont > 3) nBigFont = 0;
    return 1;
}

// Looks up the records by name and keeps their ids in the converter. A table that does not open
// gives a null id, and the method still returns 1, so a caller cannot tell from the result whether
// the records were found.
int CDwgWrite::ReadStandardIds()
{
    OdDbDatabase& db = Db();
    auto table_get = [&](OdDbObjectId table, const char16_t* name) {
        auto* t = kitCast<OdDbSymbolTable>(table.openObject());
        return t ? t->getAt(name) : OdDbObjectId();
    };
    idContinuous = table_get(db.getLinetypeTableId(), u"Continuous");
    idByBlock = table_get(db.getLinetypeTableId(), u"ByBlock");
    idByLayer = table_get(db.getLinetypeTableId(), u"ByLayer");
    idLayer0 = table_get(db.getLayerTableId(), u"0");
    idStandardStyle = table_get(db.getTextStyleTableId(), u"Standard");
    idStandardDimStyle = table_get(db.getDimStyleTableId(), u"Standard");
    // Takes the name from the record, in the spelling the database uses, and falls back to the
    // given one when the id opens no record.
    auto name_of = [](OdDbObjectId id, const char16_t* fallback) {
        auto* r = kitCast<OdDbSymbolTableRecord>(id.openObject());
        return r ? r->getName() : OdString(fallback);
    };
    nameContinuous = name_of(idContinuous, u"Continuous");
    nameByBlock = name_of(idByBlock, u"ByBlock");
    nameByLayer = name_of(idByLayer, u"ByLayer");
    nameLayer0 = name_of(idLayer0, u"0");
    return 1;
}

// Calls fn with the cells and the used count of the model, then of each numbered layout that has
// cells. Records() and m_nUsedCells are read again after each change of layout, so fn must not
// keep the pointer for a later call.
void CDwgWrite::WalkLayouts(const std::function<void(Cgyz*, int)>& fn)
{
    CTovwinDoc& doc = *pDocument;
    // Paper settings and the active layout number are taken before LeaveLayout, since
    // LoadLayoutPaper and the layout changes below replace the current state.
    const int pushed = doc.PushPaperSettings();
    const int active = doc.GetActiveLayoutNo();
    doc.LeaveLayout();
    if (doc.Records()) fn(doc.Records(), doc.m_nUsedCells);
    for (int k = 1; k < doc.m_nLayoutLimit && k < kLayoutEntryCount; ++k) {
        if (doc.m_Layouts[k].number == 0 || doc.CountLayoutCells(k) <= 0) continue;
        doc.ChangeActiveLayout(k);
        // A layout that could not be made active is passed over; otherwise the cells of the layout
        // before it would be handed to fn a second time.
        if (doc.GetActiveLayoutNo() != k) continue;
        doc.LoadLayoutPaper(k);
        if (doc.Records()) fn(doc.Records(), doc.m_nUsedCells);
    }
    // Puts back the layout that was active on entry, or the model when there was none, and then
    // pops the paper settings if they were pushed.
    if (active > 0) doc.ChangeActiveLayout(active);
    else doc.LeaveLayout();
    if (pushed) doc.PopPaperSettings();
}

// Counts over the model and the layouts. Both counters are set to zero first, so a repeated call
// does not add up. A text counts as a dimension text when its dimension id is not 0.
int CDwgWrite::CountDimensions()
{
    nDimensions = 0;
    nDimensionTexts = 0;
    WalkLayouts([this](Cgyz* a, int used) {
        for (auto& r : WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast)) {
            const int t = r.type();
            if (t == kPrimDimension) ++nDimensions;
            if ((t == kPrimText || t == kPrimNumText) && CellU16(r.rec, kCellDimId) != 0) ++nDimensionTexts;
            // Packages of kind 0 and 1 are entered, other records stepped over.
            if (t == kPrimPackage && CellU8(r.rec, package_record::kKind) <= 1) r.StepIn();
        }
    });
    return 1;
}

// Turns the sizes of a text kept in paper units into model units by dividing them by the document
// scale: at scale 0.01 a height of 3 becomes 300. It writes into the record it is given and
// returns 1 if it changed it. Other records, texts without the flag and a scale of 0 or less are
// left alone with result 0.
int CDwgWrite::ConvertPaperSize(Cgyz* rec) const
{
    const double s = pDocument->m_dScale;
    if (s <= 0) return 0;
    const int t = CellU8(rec, kCellType);
    if ((t == kPrimText || t == kPrimNumText) && CellU8(rec, text_record::kScaleFlag)) {
        for (const RecordField<double> f :
             {text_record::kWidth, text_record::kHeight, text_record::kSpacing, text_record::kLineSpacing})
            SetCellF64(rec, f, CellF64(rec, f) / s);
        // Clearing the flag marks the sizes as converted; a second call would otherwise divide
        // them again.
        SetCellU8(rec, text_record::kScaleFlag, 0);
        return 1;
    }
    return 0;
}

// Returns rec itself when there is nothing to convert, else a pointer into copy. The document's
// record is not touched. The result stays valid only while the caller keeps copy alive and does
// not change its size.
const Cgyz* CDwgWrite::PaperDimension(const Cgyz* rec, std::vector<Cgyz>& copy) const
{
    const double s = pDocument->m_dScale;
    if (CellU8(rec, kCellType) != kPrimDimension || !(CellU8(rec, dimension_record::kFlags) & dimension_flags::kPaperArrows) ||
        s <= 0)
        return rec;
    const int count = PrimCellCount(rec);
    copy.assign(rec, rec + count);
    Cgyz* d = copy.data();
    // Offsets from the first cell, with -1 for not found. Where a kind occurs more than once the
    // last one counts.
    int sizes = -1, paper = -1, text = -1;
    // Texts are stepped over whole where they fit, every other cell one by one.
    for (auto& c : WalkContinuation(d, count).ToMarker().AtPastEnd(PastEnd::CellByCell)) {
        const int t = c.type();
        if (t == kKindDimArrow) sizes = c.at;
        if (t == kKindDimArrowD) paper = c.at;
        if ((t == kPrimText || t == kPrimNumText) && !c.past()) text = c.at;
    }
    // The model sizes are worked out from the paper sizes in the second arrow cell, so both cells
    // must be there.
    if (sizes >= 0 && paper >= 0)
        for (const RecordField<double> f : {dimension_arrow_cell::kWidth1, dimension_arrow_cell::kLength1,
                                            dimension_arrow_cell::kWidth2, dimension_arrow_cell::kLength2})
            SetCellF64(d + sizes, f, CellF64(d + paper, f) / s);
    SetCellU8(d, dimension_record::kFlags,
              static_cast<uint8_t>(CellU8(d, dimension_record::kFlags) & ~dimension_flags::kPaperArrows));
    // The text has a scale flag of its own, so ConvertPaperSize may leave it unchanged even though
    // the dimension had paper arrows.
    if (text >= 0) ConvertPaperSize(d + text);
    return d;
}

