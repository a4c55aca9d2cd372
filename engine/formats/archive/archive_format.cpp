// The archive kinds' entries: an open reads the file and gives the records
// their end marker and layouts, converts an older version and reads the
// material companion; a save prepares the record store, merges the layouts
// into layout records (or explodes what an older save version cannot hold),
// writes, and puts every layout's records back into its own array.
#include "engine/formats/archive/archive_format.h"

#include "engine/document/contents/gyz_file_header.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/archive/gyz_files.h"
#include "engine/formats/extension_tables/extent_serialize.h"
#include "engine/formats/old_versions/old_version_records.h"
#include "engine/formats/protection/gys_files.h"
#include "engine/support/engine_settings.h"

namespace {

constexpr int kArchiveErrSaveNoMemoryExplode = 0x20002;

// Which of the three files an entry reads or writes.
enum class ArchiveFile { Gyz, Gys, Gyx };

void ArchiveReadMaterialFile(CTovwinDoc& doc, const char* path) { LoadDocumentMmlFile(doc, path); }
void ArchiveWriteMaterialFile(CTovwinDoc& doc, const char* path) { SaveDocumentMmlFile(doc, path); }

// Explode mode and option bits of an archive save version (1..4).
void ArchiveExplodeForVersion(int version, int* mode, int* options)
{
    switch (version) {
    case 1: *mode = 2; *options = 0x1ECFF; break;
    case 2: *mode = 1; *options = 0x1ECF0; break;
    case 3: *mode = 10; *options = 0x1E000; break;
    default: *mode = 0; *options = 0x1E000; break;
    }
}

// Byte 75 of every text record (types 5 and 20).
void ArchiveSetTextFlags(CTovwinDoc& doc, int value)
{
    Cgyz* a = doc.Records();
    if (!a) return;
    for (int i = 0; i < doc.m_nUsedCells && PrimType(a + i) != kPrimEnd; ++i) {
        const uint8_t type = PrimType(a + i);
        if (type == kPrimText || type == 20) SetCellU8(a + i, 75, static_cast<uint8_t>(value));
    }
}

int OpenArchiveDrawing(CTovwinDoc& doc, const char* path, ArchiveFile file)
{
    const ArchiveFormatSteps& steps = archive_format_steps();
    const int ok = file == ArchiveFile::Gyx ? OpenGyxFile(doc, path)
                   : file == ArchiveFile::Gys ? OpenGysFile(doc, path)
                                              : OpenGyzFile(doc, path);
    if (!ok) {
        if (doc.m_nLastError == 0) doc.m_nLastError = kErrOpenFailed;
        return 0;
    }
    PutEndMarkerAfterUsedCells(doc);
    doc.SetUpLayouts();
    if (ArchiveHeaderVersion(doc) < 5 && steps.convert_old_attributes)
        steps.convert_old_attributes(doc, ArchiveHeaderVersion(doc), 0);
    if ((drawing_dispatch_settings().oldVersionElements || engineSettings.m_bOldVerElementConvert) &&
        steps.convert_old_elements)
        steps.convert_old_elements(doc);
    if (!doc.m_bEmbedExtData && steps.read_material_file) steps.read_material_file(doc, path);
    return 1;
}

int SaveArchiveDrawing(CTovwinDoc& doc, const char* path, ArchiveFile file)
{
    const OpenSaveSteps& steps = open_save_steps();
    const ArchiveFormatSteps& archive = archive_format_steps();
    doc.DeleteHiddenRecords();
    doc.ResetChangeCounters();
    doc.SelectAll(0, 0, 1);
    if (steps.strip_generated_records) steps.strip_generated_records(doc);
    if (steps.repair_records) steps.repair_records(doc);
    doc.PurgeOleRecords();
    doc.CompactRecords();
    doc.MarkUsedLayers(1);
    doc.SaveLongNameTables();
    ArchiveSetTextFlags(doc, doc.m_bTextSaveFlag == 1 ? 1 : 0);

    const int version = engineSettings.m_nSaveVersion;
    const bool layoutsInside = version == 0 || version > 4;
    if (layoutsInside) {
        doc.MergeAllLayouts();
        doc.EmitLayoutRecords();
    } else {
        int mode = 0, options = 0;
        ArchiveExplodeForVersion(version, &mode, &options);
        if (steps.explode_complex_records && !steps.explode_complex_records(doc, mode, options)) {
            // Memory ran out: nothing is written, the target stays as it was.
            doc.m_nLastError = kArchiveErrSaveNoMemoryExplode;
            doc.CompactRecords();
            if (steps.relink_packages) steps.relink_packages(doc);
            return 0;
        }
        if (version <= 3 && archive.convert_old_attributes) archive.convert_old_attributes(doc, version, 1);
    }
    if (doc.m_bEmbedExtData && archive.write_material_file) archive.write_material_file(doc, path);

    const int ok = file == ArchiveFile::Gyx ? SaveGyxFile(doc, path)
                   : file == ArchiveFile::Gys ? SaveGysFile(doc, path)
                                              : SaveGyzFile(doc, path);

    if (layoutsInside) {
        // The layout records go back into the table, every layout's records
        // into its own array.
        doc.CollectLayoutRecords();
        doc.CompactRecords();
        doc.AllocLayoutSlots();
        doc.MoveAllLayoutRecords();
    }
    if (!doc.m_bEmbedExtData && archive.write_material_file) archive.write_material_file(doc, path);
    // A Gyx save keeps no storage; a Gyz one keeps none open either (the
    // compound file is held in memory), so no removable-drive switch is
    // needed.
    if (ok == 1 && file == ArchiveFile::Gyx) doc.CreateTempStorage(0);
    doc.CompactRecords();
    if (steps.relink_packages) steps.relink_packages(doc);
    return ok;
}

}  // namespace

ArchiveFormatSteps& archive_format_steps()
{
    static ArchiveFormatSteps steps{&ConvertOldVersionAttributes, &ConvertOldVersionElements, &ArchiveReadMaterialFile,
                                    &ArchiveWriteMaterialFile};
    return steps;
}

int OpenGyzDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    return OpenArchiveDrawing(doc, path, ArchiveFile::Gyz);
}

int OpenGysDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    return OpenArchiveDrawing(doc, path, ArchiveFile::Gys);
}

int OpenGyxDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    return OpenArchiveDrawing(doc, path, ArchiveFile::Gyx);
}

int SaveGyzDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    return SaveArchiveDrawing(doc, path, ArchiveFile::Gyz);
}

int SaveGysDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    return SaveArchiveDrawing(doc, path, ArchiveFile::Gys);
}

int SaveGyxDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    return SaveArchiveDrawing(doc, path, ArchiveFile::Gyx);
}
