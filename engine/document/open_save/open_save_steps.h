// The steps of the open and save dispatch that other rooms of the document
// floor provide: the record store's passes around every open and save.  A
// step left null is passed over (the record store is then as the archive or
// the driver left it).  The drivers of the drawing formats themselves are
// entries of drawing_formats.h (the archive kinds' own steps, the
// old-version conversions and the material companion, are theirs:
// engine/formats/archive/archive_format.h).  Tests install fakes inside a
// ScopedOpenSaveSteps.
#pragma once

class CTovwinDoc;

// The repair room's pass over every record with all checks.
void RepairRecordsAfterLoad(CTovwinDoc& doc);
// The reference room's re-basing and preloading after an open, and its
// re-basing before a save.
void RefreshReferencesAfterOpen(CTovwinDoc& doc, const char* path);
void RebaseReferencesBeforeSave(CTovwinDoc& doc, const char* path);
// The explode room's passes before a save: 1, or 0 when memory ran out.
int ExplodeComplexRecordsBeforeSave(CTovwinDoc& doc, int mode, int options);
// The block room's purge of unused definitions after DXF and DWG.
void PurgeUnusedBlocksAfterImport(CTovwinDoc& doc);
// The hatch room's packages of every hatched polygon (all: rebuilt, else
// only those missing).
void RelinkHatchPackagesAfterLoad(CTovwinDoc& doc, int all);
// The package room's block, curve, dimension and leader passes, and the
// removal of approximations and block packages before an archive save.
void RelinkPackagesAfterLoad(CTovwinDoc& doc);
void StripGeneratedRecordsBeforeSave(CTovwinDoc& doc);

struct OpenSaveSteps {
    // ---- Record-store steps of later rooms ----
    // Repairs every record with all checks.
    void (*repair_records)(CTovwinDoc& doc) = &RepairRecordsAfterLoad;
    // Rebuilds block packages, curve approximations, dimension and leader
    // packages (compacting between them), from index 0.
    void (*relink_packages)(CTovwinDoc& doc) = &RelinkPackagesAfterLoad;
    // Rebuilds hatch packages: all, or only for polygons that lack one.
    void (*relink_hatch_packages)(CTovwinDoc& doc, int all) = &RelinkHatchPackagesAfterLoad;
    // Purges block definitions nothing uses (after DXF and DWG).
    void (*purge_unused_blocks)(CTovwinDoc& doc) = &PurgeUnusedBlocksAfterImport;
    // Rebases the reference paths on the path and preloads what they name
    // (symbols unless the kind is 1, overlays when it is 0, images).
    void (*refresh_references)(CTovwinDoc& doc, const char* path) = &RefreshReferencesAfterOpen;
    // Rebases the reference paths on the path a save writes to.
    void (*rebase_references)(CTovwinDoc& doc, const char* path) = &RebaseReferencesBeforeSave;
    // Deletes the generated curve approximations and block packages and
    // clears their keys before an archive save.
    void (*strip_generated_records)(CTovwinDoc& doc) = &StripGeneratedRecordsBeforeSave;
    // Explodes what the target cannot hold (mode and option bits): 1, or 0
    // when memory ran out (the save then fails with 0x20002 and writes
    // nothing).
    int (*explode_complex_records)(CTovwinDoc& doc, int mode, int options) = &ExplodeComplexRecordsBeforeSave;
};

OpenSaveSteps& open_save_steps();

// The switches of the dispatch (the engine's profile, "General").
struct DrawingDispatchSettings {
    int makeAllRefPackages = 0;  // "bMakeAllRefPackageExtRef"
    int updateDimNo = 0;         // "bUpdateDimNo"
    int oldVersionElements = 0;  // "bOldVerElementConvert"
    int textSaveFlag = 0;        // the switch that sets byte 75 of texts before an archive save
};

DrawingDispatchSettings& drawing_dispatch_settings();

// Tests: puts the steps and settings back when the scope ends.
class ScopedOpenSaveSteps {
public:
    ScopedOpenSaveSteps() : steps_(open_save_steps()), settings_(drawing_dispatch_settings()) {}
    ScopedOpenSaveSteps(const ScopedOpenSaveSteps&) = delete;
    ScopedOpenSaveSteps& operator=(const ScopedOpenSaveSteps&) = delete;
    ~ScopedOpenSaveSteps()
    {
        open_save_steps() = steps_;
        drawing_dispatch_settings() = settings_;
    }

private:
    OpenSaveSteps steps_;
    DrawingDispatchSettings settings_;
};
