// Services the record store needs from parts of the engine that are built
// above it (the engine view, the embedded-object items, the text services,
// the application object).  Those parts install their functions here when the engine
// starts; a hook left null answers "none" (no view, no items, nothing to
// reset).  Tests install fakes and restore the hooks afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "engine/records/record_cell.h"

class RecordArea;
class SansyaWorkspace;
struct CacheFileEntry;

class CTovwinDoc;
class CTovDocTemplate;
class CTovwinView;
class ArchiveStream;
struct LayoutEntry;

// What a view puts into the archive header: its window (in paper space the
// window of the layout it shows), its mode values and its projection.
struct ViewHeaderFields {
    double centreX = 0, centreY = 0, width = 1, height = 1;
    int mode = 0;              // header 624 (and 1156)
    int projectionModes[2] = {};  // header 540 and 628
    double projection[7] = {35, -1, -1, 1, 0, 0, 0};
    uint8_t display = 0;       // header 1948
};

namespace platform {
class DeviceContext;
}

// The engine view as the paper renderer drives it (off screen, into a
// bitmap): its state saved and restored, its scale, window and device
// rectangle set, and the document drawn.
class EngineRenderView {
public:
    virtual ~EngineRenderView() = default;
    virtual void SaveViewState() = 0;
    virtual void RestoreViewState() = 0;
    // Pixels per model unit in x and y.
    virtual void SetScale(double x, double y) = 0;
    virtual void DrawingToScreen(double x, double y, int* px, int* py) = 0;
    virtual void SetViewPort(int left, int top, int right, int bottom) = 0;
    virtual void ComputeWindow(double left, double bottom, double right, double top) = 0;
    virtual void DrawDocument(platform::DeviceContext& dc) = 0;
};

struct EngineNeighbours {
    // ---- The document's view ----
    // Makes the view of a new document (null when memory is short) and
    // deletes it; the document keeps the deleter it was made with.  Without
    // them a document has no view.
    CTovwinView* (*make_view)(CTovwinDoc& doc) = nullptr;
    void (*delete_view)(CTovwinView* view) = nullptr;
    // Gives the document's view the window and projection values of a
    // header being read: 1, or 0 without a view.
    int (*apply_view_header_fields)(CTovwinDoc& doc, const ViewHeaderFields& fields) = nullptr;
    // Lays a framed text out in its frame: 1 with the height it needs, 0
    // when the document has no view or the text needs none.
    int (*view_measure_text_frame)(CTovwinDoc& doc, const Cgyz* text, double* height) = nullptr;
    // The view's own scale (paper units per model unit): 1 with the scale,
    // 0 when the document has no view.
    int (*view_scale)(const CTovwinDoc& doc, double* scale) = nullptr;
    // Redraws every view of the document.
    void (*update_views)(CTovwinDoc& doc) = nullptr;
    // The four corners of a text as the view draws it: 1, or 0 when the
    // document has no view.
    int (*view_text_corners)(CTovwinDoc& doc, const Cgyz* text, double xs[4], double ys[4]) = nullptr;
    // The outline of a text as the view draws it (five points, the fifth
    // back at the first): 1, or 0 when the document has no view.
    int (*view_text_outline)(CTovwinDoc& doc, const Cgyz* text, double xs[5], double ys[5]) = nullptr;
    // The view's area test of a record against a window (modes 0 and 1,
    // the rectangle clip's forced form): 1 or 0, or -1 when the document has
    // no view.
    int (*view_area_check)(CTovwinDoc& doc, const Cgyz* rec, double xmin, double ymin, double xmax, double ymax,
                           int mode) = nullptr;
    // The header fields of the document's view: 1, or 0 without a view.
    int (*view_header_fields)(const CTovwinDoc& doc, ViewHeaderFields* out) = nullptr;
    // Shows a paper layout in a view (its number, name, paper and settings,
    // a window of the entry's diagonal with the device's aspect), and reads
    // a view's paper, settings and window back into an entry.
    void (*view_show_layout)(CTovwinView& view, const LayoutEntry& entry) = nullptr;
    void (*view_read_layout)(const CTovwinView& view, LayoutEntry& entry) = nullptr;
    // The view that renders the document off screen; null without one.
    EngineRenderView* (*render_view)(CTovwinDoc& doc) = nullptr;

    // ---- Embedded-object items of the document ----
    // 1 when any item is in a state other than 2 (loaded and idle).
    int (*ole_items_busy)(const CTovwinDoc& doc) = nullptr;
    // The item with that number, or null.
    void* (*ole_find_item)(CTovwinDoc& doc, int number) = nullptr;
    int (*ole_item_number)(const void* item) = nullptr;
    // Removes the item from the document.
    void (*ole_remove_item)(CTovwinDoc& doc, void* item) = nullptr;
    // The document's items one by one (count, then each by position) and
    // their state (1 in use, 2 unused while checking).
    int (*ole_item_count)(const CTovwinDoc& doc) = nullptr;
    void* (*ole_item_at)(CTovwinDoc& doc, int index) = nullptr;
    void (*ole_set_item_state)(void* item, int state) = nullptr;

    // ---- Pictures ----
    // The metafile of a file (stored path): a handle, or null when the file
    // holds none; and its release.
    void* (*load_metafile)(const char* path) = nullptr;
    void (*delete_metafile)(void* metafile) = nullptr;

    // ---- Texts ----
    // Field codes of a displayed string expanded for the document the
    // context names: 1 with the expansion in out, 0 when nothing changed.
    int (*expand_text_codes)(const char* text, std::string& out, const void* context) = nullptr;
    // Value codes of a numeric text record, the same way.
    int (*expand_value_code)(const Cgyz* text_record, const char* text, std::string& out,
                             const void* context) = nullptr;
    // Finds the first inline control code of a text: 1 with the bytes before
    // it and its length, 0 when the text holds none.
    int (*split_text_control_code)(const char* text, int* before, int* code_length) = nullptr;
    // Cells a text record needs for the runs of its coded text.
    int (*count_coded_text_cells)(const Cgyz* text, const char* shown) = nullptr;
    // Writes a run that carries a control code into the run record (its head
    // cells already those of the text; the scale is the paper scale that
    // absolute sizes are divided by); 1, or 0.
    int (*store_coded_text_run)(Cgyz* run, const char* part, int length, double scale) = nullptr;
    // Measures a run laid out from its sizes: its advance and its trailing
    // extent; 1, or 0 when it cannot be measured.
    int (*measure_text_record)(const Cgyz* run, double scale, double* extent1, double* extent2) = nullptr;

    // ---- Extrusion of regions (the view's extrusion room) ----
    // The slab of an extended polygon with a thickness: a package of side
    // faces and two caps of the height along +Z; false (the area empty) when
    // it cannot be built.
    bool (*extrude_region)(const Cgyz* poly, double height, RecordArea& out) = nullptr;

    // ---- The application object (engine/api/app/) ----
    // It fills these when it is made; the functions below call them.
    const std::string& (*temp_folder)() = nullptr;
    std::string (*profile_path)() = nullptr;
    int (*profile_int)(const char* section, const char* key, int fallback) = nullptr;
    std::string (*profile_string)(const char* section, const char* key, const std::string& fallback) = nullptr;
    double (*profile_double)(const char* section, const char* key, double fallback) = nullptr;
    // Holds (true) or lets go (false) of one reading of the settings file
    // for the values read meanwhile (see EngineProfileSession).
    void (*profile_hold)(bool hold) = nullptr;
    CacheFileEntry* (*cache_symbol_file)(const char* path) = nullptr;
    CacheFileEntry* (*cache_overlay_file)(const char* path) = nullptr;
    int (*purge_unused_symbols)() = nullptr;
    CTovwinDoc* (*find_open_document)(const char* path) = nullptr;
    CTovwinDoc* (*open_aux_document)(const char* path, int makeVisible, int addToRecent, int owner) = nullptr;
    CTovwinDoc* (*open_aux_document_copy)(const char* path, int makeVisible, int deleteCopy, int addToRecent,
                                          int owner) = nullptr;
    SansyaWorkspace* (*area_workspace)() = nullptr;
    CTovwinDoc* (*open_cache_document)(const char* path, int owner) = nullptr;
    CTovDocTemplate* (*doc_template)() = nullptr;
};

EngineNeighbours& engine_neighbours();

// ---- The application object's services ----
// Each answers as an engine without an application object would while its
// hook is null: the process's private temporary folder, no settings file
// (every value its fallback), no cached, open or auxiliary documents, no
// area workspace.
//
// The engine's private temporary folder (with a trailing "/").
const std::string& EngineTempFolder();
// The POSIX path of the settings file chosen now, or "".
std::string EngineProfilePath();
// One value of the settings file chosen now; the fallback when the file or
// the key is missing.
int EngineProfileInt(const char* section, const char* key, int fallback);
std::string EngineProfileString(const char* section, const char* key, const std::string& fallback);
double EngineProfileDouble(const char* section, const char* key, double fallback);
// While one lives, the values this thread reads come from one finding and
// one reading of the settings file, made at the first read: a reader of
// many options finds the file once, and each session (an import) sees the
// file as it stands when it starts reading.  Sessions may nest.
class EngineProfileSession {
public:
    EngineProfileSession();
    ~EngineProfileSession();
    EngineProfileSession(const EngineProfileSession&) = delete;
    EngineProfileSession& operator=(const EngineProfileSession&) = delete;
};
// The cache entry of a symbol or overlay drawing (stored path), read on
// first use; null when it cannot be read.
CacheFileEntry* EngineCacheSymbolFile(const char* path);
CacheFileEntry* EngineCacheOverlayFile(const char* path);
// The symbol entries no open document refers to, removed: their number.
int EnginePurgeUnusedSymbols();
// The open document that names the same file as the path, or null.
CTovwinDoc* EngineFindOpenDocument(const char* path);
inline int EngineIsDocumentOpen(const char* path) { return EngineFindOpenDocument(path) != nullptr; }
// A further document opened through the engine's template (null path: a
// new drawing), or from a private copy of the file; null on failure.
CTovwinDoc* EngineOpenAuxDocument(const char* path, int makeVisible, int addToRecent, int owner);
CTovwinDoc* EngineOpenAuxDocumentCopy(const char* path, int makeVisible, int deleteCopy, int addToRecent,
                                      int owner);
// The area table's workspace, made on first use; null without one.
SansyaWorkspace* EngineAreaWorkspace();
// A drawing opened for a symbol (owner 1) or overlay (owner 2) cache, then
// detached from its file; null on failure.
CTovwinDoc* EngineOpenCacheDocument(const char* path, int owner);
// The engine's one document template; null without an application.
CTovDocTemplate* EngineDocTemplate();

// Tests: puts the hooks back when the scope ends.
class ScopedEngineNeighbours {
public:
    ScopedEngineNeighbours() : saved_(engine_neighbours()) {}
    ScopedEngineNeighbours(const ScopedEngineNeighbours&) = delete;
    ScopedEngineNeighbours& operator=(const ScopedEngineNeighbours&) = delete;
    ~ScopedEngineNeighbours() { engine_neighbours() = saved_; }

private:
    EngineNeighbours saved_;
};
