// Services the record store needs from parts of the engine that are built
// above it (the engine view, the embedded-object items, the extension-table
// serialiser).  Those parts install their functions here when the engine
// starts; a hook left null answers "none" (no view, no items, nothing to
// reset).  Tests install fakes and restore the hooks afterwards.
#pragma once

#include "engine/document/record_cell.h"

class CTovwinDoc;

struct EngineNeighbours {
    // ---- The document's view ----
    // Lays a framed text out in its frame: 1 with the height it needs, 0
    // when the document has no view or the text needs none.
    int (*view_measure_text_frame)(CTovwinDoc& doc, const Cgyz* text, double* height) = nullptr;
    // The view's own scale (paper units per model unit): 1 with the scale,
    // 0 when the document has no view.
    int (*view_scale)(const CTovwinDoc& doc, double* scale) = nullptr;
    // Redraws every view of the document.
    void (*update_views)(CTovwinDoc& doc) = nullptr;

    // ---- Embedded-object items of the document ----
    // 1 when any item is in a state other than 2 (loaded and idle).
    int (*ole_items_busy)(const CTovwinDoc& doc) = nullptr;
    // The item with that number, or null.
    void* (*ole_find_item)(CTovwinDoc& doc, int number) = nullptr;
    int (*ole_item_number)(const void* item) = nullptr;
    // Removes the item from the document.
    void (*ole_remove_item)(CTovwinDoc& doc, void* item) = nullptr;

    // ---- Extension tables ----
    // Puts the material tables and the further extension records to their
    // defaults.
    void (*reset_extension_tables)(CTovwinDoc& doc) = nullptr;
};

EngineNeighbours& engine_neighbours();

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
