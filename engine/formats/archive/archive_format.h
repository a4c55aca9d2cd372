// The document's own drawing files, the archive kinds Gyz, Gys (protected)
// and Gyx, as entries of the registry of drawing formats: the reads and
// writes of gyz_files.h and engine/formats/protection/gys_files.h with what
// every archive open and save does around them.
#pragma once

#include "engine/document/open_save/drawing_formats.h"

class CTovwinDoc;

// The archive read (its end marker and layouts, the old-version conversions,
// the material companion when the drawing does not embed it): 1, or 0 with
// the last error.
int OpenGyzDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int OpenGysDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int OpenGyxDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
// The archive save with its preparation (the record store's passes, the
// layouts merged and emitted as layout records, or the explode passes and
// the downgrade of an older save version; the material companion) and the
// records put back after it: 1, or 0 with the last error.
int SaveGyzDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int SaveGysDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int SaveGyxDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);

// The steps of the archive kinds that other rooms of the formats floor
// provide; a step left null is passed over.  Tests install fakes inside a
// ScopedArchiveFormatSteps.
struct ArchiveFormatSteps {
    // The conversions of files of older versions (engine/formats/old_versions/):
    // records upgraded after an archive older than version 5 was read
    // (saving 0) or downgraded for the save version 1..3 (saving 1), and the
    // strip of what the oldest version lacks.
    void (*convert_old_attributes)(CTovwinDoc& doc, int version, int saving);
    void (*convert_old_elements)(CTovwinDoc& doc);
    // The material file ".mml" beside a drawing read into the extension
    // tables, or written there (engine/formats/extension_tables/).
    void (*read_material_file)(CTovwinDoc& doc, const char* path);
    void (*write_material_file)(CTovwinDoc& doc, const char* path);
};

ArchiveFormatSteps& archive_format_steps();

class ScopedArchiveFormatSteps {
public:
    ScopedArchiveFormatSteps() : steps_(archive_format_steps()) {}
    ScopedArchiveFormatSteps(const ScopedArchiveFormatSteps&) = delete;
    ScopedArchiveFormatSteps& operator=(const ScopedArchiveFormatSteps&) = delete;
    ~ScopedArchiveFormatSteps() { archive_format_steps() = steps_; }

private:
    ArchiveFormatSteps steps_;
};
