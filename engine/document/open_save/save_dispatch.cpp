// Saving the document by the target's extension: the model is current
// during the save, the entry of the target's format (drawing_formats.h)
// writes (the archive kinds' entry is the branch below), and the
// layout that was entered before is entered again.
#include "engine/support/engine_settings.h"
#include "engine/document/open_save/archive_format.h"
#include "engine/document/open_save/drawing_formats.h"
#include "engine/document/open_save/file_kinds.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/tovwin_doc.h"

namespace {

constexpr int kErrSaveNoPath = 0x20009;
constexpr int kErrSaveNoMemoryExplode = 0x20002;

// Explode mode and option bits of an archive save version (1..4).
void SaveExplodeForVersion(int version, int* mode, int* options)
{
    switch (version) {
    case 1: *mode = 2; *options = 0x1ECFF; break;
    case 2: *mode = 1; *options = 0x1ECF0; break;
    case 3: *mode = 10; *options = 0x1E000; break;
    default: *mode = 0; *options = 0x1E000; break;
    }
}

// Byte 75 of every text record (types 5 and 20).
void SaveSetTextFlags(CTovwinDoc& doc, int value)
{
    Cgyz* a = doc.Records();
    if (!a) return;
    for (int i = 0; i < doc.m_nUsedCells && PrimType(a + i) != kPrimEnd; ++i) {
        const uint8_t type = PrimType(a + i);
        if (type == kPrimText || type == 20) SetCellU8(a + i, 75, static_cast<uint8_t>(value));
    }
}

}  // namespace

int SaveArchiveDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request)
{
    const DrawingFileKind kind = request.kind;
    const OpenSaveSteps& steps = open_save_steps();
    doc.DeleteHiddenRecords();
    doc.ResetChangeCounters();
    doc.SelectAll(0, 0, 1);
    if (steps.strip_generated_records) steps.strip_generated_records(doc);
    if (steps.repair_records) steps.repair_records(doc);
    doc.PurgeOleRecords();
    doc.CompactRecords();
    doc.MarkUsedLayers(1);
    doc.SaveLongNameTables();
    SaveSetTextFlags(doc, doc.m_bTextSaveFlag == 1 ? 1 : 0);

    const int version = engineSettings.m_nSaveVersion;
    const bool layoutsInside = version == 0 || version > 4;
    if (layoutsInside) {
        doc.MergeAllLayouts();
        doc.EmitLayoutRecords();
    } else {
        int mode = 0, options = 0;
        SaveExplodeForVersion(version, &mode, &options);
        if (steps.explode_complex_records && !steps.explode_complex_records(doc, mode, options)) {
            // Memory ran out: nothing is written, the target stays as it was.
            doc.m_nLastError = kErrSaveNoMemoryExplode;
            doc.CompactRecords();
            if (steps.relink_packages) steps.relink_packages(doc);
            return 0;
        }
        if (version <= 3 && steps.convert_old_attributes) steps.convert_old_attributes(doc, version, 1);
    }
    if (doc.m_bEmbedExtData && steps.write_material_file) steps.write_material_file(doc, path);

    int ok = kind == DrawingFileKind::Gyx ? doc.SaveGyx(path)
             : kind == DrawingFileKind::Gys ? doc.SaveSecure(path)
                                            : doc.SaveGyz(path);

    if (layoutsInside) {
        // The layout records go back into the table, every layout's records
        // into its own array.
        doc.CollectLayoutRecords();
        doc.CompactRecords();
        doc.AllocLayoutSlots();
        doc.MoveAllLayoutRecords();
    }
    if (!doc.m_bEmbedExtData && steps.write_material_file) steps.write_material_file(doc, path);
    // A Gyx save keeps no storage; a Gyz one keeps none open either (the
    // compound file is held in memory), so no removable-drive switch is
    // needed.
    if (ok == 1 && kind == DrawingFileKind::Gyx) doc.CreateTempStorage(0);
    doc.CompactRecords();
    if (steps.relink_packages) steps.relink_packages(doc);
    return ok;
}

int CTovwinDoc::OnSaveDocument(const char* path)
{
    m_nLastError = 0;
    m_nSaveNotice = 0;
    if (path == nullptr || *path == '\0') {
        m_nLastError = kErrSaveNoPath;
        return 0;
    }
    if (m_bSecured) {
        m_nLastError = kErrSaveLocked;
        return 0;
    }
    const int active = m_bModelParked ? m_nActiveLayout : 0;
    LeaveLayout();
    // The save's expansions (explode passes, writers, the relinking after
    // it) draw on one budget sized by the drawing.
    const BlockExpansionScope expansionScope(*this, BlockExpansionDrawingBytes(*this));
    const OpenSaveSteps& steps = open_save_steps();
    if (!m_bNoRefRefresh && steps.rebase_references) steps.rebase_references(*this, path);
    const std::string ext = UpperExtensionOf(path);
    CompactRecords();

    const DrawingFileKind kind = SaveKindOfExtension(ext);
    const int ok = SaveWithDrawingFormat(*this, path, DrawingFileRequest{kind, ext});
    const DrawingFormat* format = drawing_formats().Find(kind);
    if (format && !format->keepsStorage && ok == 1) CreateTempStorage(0);
    if (ext.find("GYS") == std::string::npos) ResetSecureHeader();
    LeaveLayout();
    if (active > 0) EnterLayout(active);
    if (!ok && m_nLastError == 0) m_nLastError = kErrSaveFailed;
    return ok;
}

int CTovwinDoc::SaveCopyAs(const char* path)
{
    // A copy is saved by the dispatch with the application's copy switch
    // raised; the document keeps its own path name.
    const int saving = engineSettings.m_bSavingCopy;
    engineSettings.m_bSavingCopy = 1;
    const std::string keptPath = m_strPathName, keptTitle = m_strDocumentTitle;
    const int result = OnSaveDocument(path);
    m_strPathName = keptPath;
    m_strDocumentTitle = keptTitle;
    engineSettings.m_bSavingCopy = saving;
    return result;
}
