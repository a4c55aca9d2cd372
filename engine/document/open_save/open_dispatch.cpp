// Opening a file into the document by its extension: the entry of its
// format (drawing_formats.h), then the normalisation that makes the record store
// consistent (generated records rebuilt, links renewed, extents and paper
// outline).
#include "engine/support/engine_settings.h"
#include "engine/document/contents/gyz_file_header.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/open_save/drawing_formats.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/record_census.h"
#include "engine/document/tovwin_doc.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int kErrOpenMissing = 0x10009;
constexpr int kOpenResetCells = 10000;

bool OpenPathExists(const char* path)
{
    return platform::file_exists(platform::resolve_stored_path(path));
}

// The file's size in bytes (0 when it cannot be told): what the budget of
// the open's block expansions is sized by.
long long OpenFileBytes(const char* path)
{
    platform::DirEntry entry;
    if (!platform::file_info(platform::resolve_stored_path(path), entry)) return 0;
    return entry.size > (1ULL << 40) ? (1LL << 40) : static_cast<long long>(entry.size);
}

}  // namespace

void PutEndMarkerAfterUsedCells(CTovwinDoc& doc)
{
    if (doc.m_Records.empty() || doc.m_nUsedCells >= doc.Capacity()) return;
    doc.Records()[doc.m_nUsedCells] = Cgyz{};
    doc.Records()[doc.m_nUsedCells].bytes[kCellType] = kPrimEnd;
}

int CTovwinDoc::OnOpenDocument(const char* path)
{
    m_nLastError = 0;
    m_nOpenNotice = 0;
    m_BlockNameIndex.Invalidate();
    if (path == nullptr || *path == '\0' || !OpenPathExists(path)) {
        m_nLastError = kErrOpenMissing;
        return 0;
    }
    // Every expansion of block references and array inserts while the file
    // is read and normalised draws on one budget sized by the file.
    const BlockExpansionScope expansionScope(*this, OpenFileBytes(path));
    const std::string ext = UpperExtensionOf(path);
    const DrawingFormat* format = OpenFormatOfExtension(ext);

    // The framework's new-document step, then a reset store.
    DeleteContents();
    SetModifiedFlag(0);
    if (!CreateTempStorage(0) || !ResetDocument(kOpenResetCells)) {
        m_nLastError = kErrOpenNoMemory;
        return 0;
    }
    SetPathName(path, 0);

    const DrawingFileRequest request{format, ext};
    if (!OpenWithDrawingFormat(*this, path, request)) {
        if (m_nLastError == 0) m_nLastError = kErrOpenFailed;
        return 0;
    }
    return NormalizeAfterLoad(path, format && format->purgeBlocksAfterOpen);
}

int CTovwinDoc::NormalizeAfterLoad(const char* path, int dxfOrDwg)
{
    const OpenSaveSteps& steps = open_save_steps();
    // The readers filled the block table their own way.
    m_BlockNameIndex.Invalidate();
    const BlockExpansionScope expansionScope(*this, BlockExpansionDrawingBytes(*this));
    PutEndMarkerAfterUsedCells(*this);
    // The long names' tables (LoadLongNameTables), then the hidden records
    // dropped (DeleteHiddenRecords): the census of the first compaction says
    // whether any record could hold a pair, and a compaction that left no
    // hidden mark behind and no record to drop after it needs no second one.
    {
        RecordCensus packed;
        const int marked = CompactRecordsCounting(packed);
        const bool taken = packed.Holds(kPrimObjProperty) && LoadLongNamePairs();
        m_BlockNameIndex.Invalidate();
        if (taken || marked != 0) DeleteHiddenRecords();
    }
    ResetChangeCounters();
    if (steps.repair_records) steps.repair_records(*this);
    PurgeOleRecords();
    // Without the renumbering of dimension ids between them, the selection
    // is cleared in the compaction's walk.
    // The census the compaction counts goes to the relinking, which passes
    // its own on to the hatch packages' (nothing runs between them).
    RecordCensus census;
    if (drawing_dispatch_settings().updateDimNo) {
        SelectAll(0, 0, 1);
        RenumberDimIds(0);
        CompactRecordsCounting(census);
    } else {
        CompactRecordsCounting(census, false, true);
    }
    HandOverCensus(census);
    if (steps.relink_packages) steps.relink_packages(*this);
    // The store's own relinking ends with the records compacted.
    if (steps.relink_packages != &RelinkPackagesAfterLoad) {
        TakeHandedCensus(census);
        CompactRecords();
    }
    if (steps.relink_hatch_packages) {
        const bool onlyMissing = !drawing_dispatch_settings().makeAllRefPackages && ArchiveHeaderVersion(*this) >= 5;
        steps.relink_hatch_packages(*this, onlyMissing ? 0 : 1);
    }
    TakeHandedCensus(census);
    if (dxfOrDwg && steps.purge_unused_blocks) steps.purge_unused_blocks(*this);
    // The references' pass leaves the records compact as it counted them
    // when it found nothing to re-base; without a layout to normalise,
    // nothing changes them before the last compaction, which is passed over.
    AskForCensus();
    if (steps.refresh_references) steps.refresh_references(*this, path);
    const bool leftCompact = TakeHandedCensus(census);
    const bool layoutsIdle = NormalizeLayoutsIdle();
    NormalizeLayouts(path);
    if (!leftCompact || !layoutsIdle) CompactRecords();
    MarkUsedLayers(1);
    m_bMeasureByView = 0;
    ComputeDrawingExtents(0, 0, 0, 0);
    m_bMeasureByView = 1;
    BuildPaperFrame();
    return 1;
}

bool CTovwinDoc::NormalizeLayoutsIdle() const
{
    if (m_nActiveLayout != 0 && m_bModelParked) return false;
    for (int n = 1; n <= 126; ++n)
        if (!m_LayoutCells[n].cells.empty() && m_LayoutCells[n].usedCells > 0) return false;
    return true;
}

void CTovwinDoc::NormalizeLayouts(const char* path)
{
    const OpenSaveSteps& steps = open_save_steps();
    PushPaperSettings();
    const int active = m_bModelParked ? m_nActiveLayout : 0;
    LeaveLayout();
    for (int n = 1; n <= 126; ++n) {
        if (m_LayoutCells[n].cells.empty() || m_LayoutCells[n].usedCells <= 0) continue;
        LoadLayoutPaper(n);
        if (!EnterLayout(n) && !m_bModelParked) continue;
        if (steps.repair_records) steps.repair_records(*this);
        SelectAll(0, 0, 1);
        RelinkAll();
        if (steps.refresh_references) steps.refresh_references(*this, path);
        LeaveLayout();
    }
    if (active > 0) EnterLayout(active);
    PopPaperSettings();
}

void CTovwinDoc::RelinkAll()
{
    const OpenSaveSteps& steps = open_save_steps();
    CompactRecords();
    if (steps.relink_packages) steps.relink_packages(*this);
    CompactRecords();
    if (steps.relink_hatch_packages) steps.relink_hatch_packages(*this, 1);
}
