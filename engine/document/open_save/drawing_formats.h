// The drawing formats the engine opens and saves, one entry per file kind.
// The open and save dispatch (OnOpenDocument, OnSaveDocument) finds the
// entry of the kind the extension names (file_kinds.h) and runs it; the
// document knows no format but the entries it is handed.  Every format
// room builds its entry and adds it to the table in a registration
// function of its own; the engine's list of those functions
// (engine/api/app/drawing_format_list.cpp) fills the table once, before
// its first look-up, so that a static program, a unity build and the
// engine library all start with the same formats and no static
// initialiser runs in an unknown order.
//
// A new format: a kind in file_kinds.h with its extension key there, an
// entry in the format's room (open and/or save, with can_open/can_save when
// the driver can be missing at run time), and a line in the engine's list.
#pragma once

#include <string>
#include <vector>

#include "engine/document/open_save/file_kinds.h"

class CTovwinDoc;

// What an open or a save is told besides the document and the path.
struct DrawingFileRequest {
    DrawingFileKind kind = DrawingFileKind::None;
    // The path's upper-cased extension, its dot included (".P21").
    std::string extension;
};

struct DrawingFormat {
    DrawingFileKind kind = DrawingFileKind::None;
    // The format's name and its extension keys (space separated), for
    // lists and messages; the kind of a path is told by file_kinds.h.
    const char* name = "";
    const char* extensions = "";
    // Reads the file into the prepared document: 1, or 0 with the
    // document's last error set.  Null: the format is not read.
    int (*open)(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request) = nullptr;
    // Whether the reader can run now (null: whenever open is set); when it
    // cannot, the open fails with openUnavailable.
    bool (*can_open)() = nullptr;
    int openUnavailable = 0x10012;
    // Writes the document to the file: 1, or 0 with the last error set.
    // Null: the format is not written.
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

// The table the registration functions fill.
class DrawingFormatTable {
public:
    // Adds the entry, or replaces the one of its kind.
    void Add(const DrawingFormat& format);
    // Takes the entry of the kind out (nothing when there is none).
    void Remove(DrawingFileKind kind);
    // The entry of the kind, or null.
    const DrawingFormat* Find(DrawingFileKind kind) const;
    const std::vector<DrawingFormat>& Entries() const { return entries_; }

private:
    std::vector<DrawingFormat> entries_;
};

// The engine's list: every format room's registration (defined with the
// engine's start-up, engine/api/app/drawing_format_list.cpp).
void RegisterEngineDrawingFormats(DrawingFormatTable& table);

// The engine's table, filled by the engine's list on first use.
DrawingFormatTable& drawing_formats();

// Whether the kind opens or saves in this engine now.
bool CanOpenDrawingKind(DrawingFileKind kind);
bool CanSaveDrawingKind(DrawingFileKind kind);

// The entry of the kind run on the document, as the dispatch runs it: 1,
// or 0 with the last error (0x10012 / 0x20012 without an entry, the
// entry's own number when its driver cannot run).
int OpenWithDrawingFormat(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);
int SaveWithDrawingFormat(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request);

// Tests: puts the engine's table back when the scope ends.
class ScopedDrawingFormats {
public:
    ScopedDrawingFormats() : kept_(drawing_formats()) {}
    ScopedDrawingFormats(const ScopedDrawingFormats&) = delete;
    ScopedDrawingFormats& operator=(const ScopedDrawingFormats&) = delete;
    ~ScopedDrawingFormats() { drawing_formats() = kept_; }

private:
    DrawingFormatTable kept_;
};
