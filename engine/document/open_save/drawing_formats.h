// The registry of the drawing formats the engine opens and saves: one entry
// per kind of file, holding its kind (name and extension keys,
// main/files/format/codec/drawing_file_kinds.h), its reader and its writer.
// The open and save dispatch (OnOpenDocument, OnSaveDocument) finds the
// entry whose keys the path's extension names and runs it; the document
// knows no format but the entries it is handed.
//
// The engine's entries are one table on the api floor
// (engine/api/app/drawing_format_list.cpp), installed when the engine
// starts (InstallEngineFormats, engine/api/app/engine_formats.h): the
// library's start, the tools, the benchmarks, the fuzz targets and the
// engine's test programs call it.  Until then the registry is empty and
// every open and save answers unsupported (0x10012 / 0x20012).
//
// A new format: one entry in that table (its kind, reader and writer); its
// keys are tested after those of the entries before it.
#pragma once

#include <string>
#include <vector>

#include "main/files/format/codec/drawing_file_kinds.h"

class CTovwinDoc;
struct DrawingFormat;

// What an open or a save is told besides the document and the path.
struct DrawingFileRequest {
    // The entry that runs (the one the extension named).
    const DrawingFormat* format = nullptr;
    // The path's upper-cased extension, its dot included (".P21").
    std::string extension;
};

struct DrawingFormat {
    // The kind: its name (which finds the entry) and its extension keys.
    DrawingFileKind kind;
    // Reads the file into the prepared document: 1, or 0 with the
    // document's last error set.  Null: the format is not read (an open
    // does not test its keys).
    int (*open)(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request) = nullptr;
    // Whether the reader can run now (null: whenever open is set); when it
    // cannot, the open fails with openUnavailable.
    bool (*can_open)() = nullptr;
    int openUnavailable = 0x10012;
    // Writes the document to the file: 1, or 0 with the last error set.
    // Null: the format is not written (a save does not test its keys).
    int (*save)(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request) = nullptr;
    // What the format cannot hold by its nature that the drawing holds, as
    // bits of the save's notice (open_notices.h), looked at before the
    // writer runs (format_left_out.h); a save that succeeds adds them.
    // Null: the writer tells its own, or leaves nothing out.
    int (*left_out)(const CTovwinDoc& doc, const DrawingFileRequest& request) = nullptr;
    bool (*can_save)() = nullptr;
    int saveUnavailable = 0x20012;
    // The block table came from another program: definitions nothing uses
    // are purged after the open (DXF, DWG).
    bool purgeBlocksAfterOpen = false;
    // The save keeps the document's own storage (the archive kinds); after
    // any other successful save the document starts a new temporary one.
    bool keepsStorage = false;
};

// The registry: its entries in the order their keys are tested.
class DrawingFormatTable {
public:
    // Adds the entry after the others, or replaces the one of its kind's
    // name in its place.
    void Add(const DrawingFormat& format);
    // Takes the entry of the kind out (nothing when there is none).
    void Remove(const char* kindName);
    // The entry of the kind's name, or null.
    const DrawingFormat* Find(const char* kindName) const;
    const std::vector<DrawingFormat>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

private:
    std::vector<DrawingFormat> entries_;
};

// The engine's registry (empty until the engine's formats are installed).
DrawingFormatTable& drawing_formats();

// The upper-cased extension of a path, its dot included ("" without one).
std::string UpperExtensionOf(const char* path);
// The entry a file of that (upper-cased) extension opens as, or saves as:
// the first entry with a reader (a writer) one of whose keys the extension
// contains; a save tests the entries of a save rank above 0 last, lowest
// rank first.  Null for none.
const DrawingFormat* OpenFormatOfExtension(const std::string& upperExtension);
const DrawingFormat* SaveFormatOfExtension(const std::string& upperExtension);

// Whether the kind opens or saves in this engine now.
bool CanOpenDrawingKind(const char* kindName);
bool CanSaveDrawingKind(const char* kindName);

// The request's entry run on the document, as the dispatch runs it: 1, or
// 0 with the last error (0x10012 / 0x20012 without an entry or without that
// direction, the entry's own number when its driver cannot run).
int OpenWithDrawingFormat(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int SaveWithDrawingFormat(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);

// What the entries share with the dispatch: an end marker right after the
// used cells (every open ends with one as well).
void PutEndMarkerAfterUsedCells(CTovwinDoc& doc);

// Tests: puts the engine's registry back when the scope ends.
class ScopedDrawingFormats {
public:
    ScopedDrawingFormats() : kept_(drawing_formats()) {}
    ScopedDrawingFormats(const ScopedDrawingFormats&) = delete;
    ScopedDrawingFormats& operator=(const ScopedDrawingFormats&) = delete;
    ~ScopedDrawingFormats() { drawing_formats() = kept_; }

private:
    DrawingFormatTable kept_;
};
