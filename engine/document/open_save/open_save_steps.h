// The steps of the open and save dispatch that other rooms of the engine
// provide, and the services of format drivers built elsewhere.  A step
// left null is passed over (the record store is then as the archive or the
// driver left it); a driver left null makes its extensions unsupported
// (0x10012 on open, 0x20012 on save).  The rooms that build them install
// them when the engine starts; tests install fakes inside a
// ScopedOpenSaveSteps.
#pragma once

#include <string>

#include "engine/formats/drawings/drawing_profile.h"

class CTovwinDoc;
class CMdlDoc;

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
// The JW-CAD drivers (engine/formats/jwc/): jwc drawings; jww gives
// 0x10012 and 0x20012 until its driver lands.
int OpenJwDrawing(CTovwinDoc& doc, const char* path, int jww);
int SaveJwDrawing(CTovwinDoc& doc, const char* path, int jww);
// The SXF import (engine/formats/sxf_import/): sfc and p21 drawings.
int OpenSxfDrawing(CTovwinDoc& doc, const char* path, int p21);
// The SXF writer (engine/formats/sxf_export/): sfc and p21 drawings.
int SaveSxfDrawing(CTovwinDoc& doc, const char* path, int p21);
// The ".DIM" and ".LAY" companions of a Gyw drawing (engine/formats/drawings/gyw_companions.h).
void ReadGywCompanions(CTovwinDoc& doc, const char* path, int dim, int lay);
void WriteGywCompanions(CTovwinDoc& doc, const char* path, int dim, int lay);
// The ".mml" companion of a Gyz, Gys or Gyx drawing read into the
// extension tables, or written beside it (engine/formats/extension_tables/).
void ReadMmlCompanionStep(CTovwinDoc& doc, const char* path);
void WriteMmlCompanionStep(CTovwinDoc& doc, const char* path);

// The MDL files (engine/formats/drawings/mdl_files.cpp): 0, or the error
// number.
int ReadMdlFile(CMdlDoc& mdl, const char* path);
int WriteMdlFile(const CMdlDoc& mdl, const char* path);
// OM3 models (engine/formats/models/): 1, or 0 with the last error.
int OpenOm3Model(CTovwinDoc& doc, const char* path);
// The old-version conversions (engine/formats/old_versions/): records
// upgraded after an archive older than version 5 was read (saving 0) or
// downgraded for the save version 1..3 (saving 1), and the strip of what
// the oldest version lacks.
void ConvertOldVersionAttributes(CTovwinDoc& doc, int version, int saving);
void ConvertOldVersionElements(CTovwinDoc& doc);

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

    // ---- Services of other format drivers ----
    // The MDL driver's files: 0 on success, else the error number.
    int (*read_mdl_file)(CMdlDoc& mdl, const char* path) = &ReadMdlFile;
    int (*write_mdl_file)(const CMdlDoc& mdl, const char* path) = &WriteMdlFile;
    // JW-CAD (jww 1: jww, else jwc), SXF (p21 1: the P21 form) and OM3:
    // 1 on success, 0 with the document's last error set.
    int (*open_jw)(CTovwinDoc& doc, const char* path, int jww) = &OpenJwDrawing;
    int (*save_jw)(CTovwinDoc& doc, const char* path, int jww) = &SaveJwDrawing;
    int (*open_sxf)(CTovwinDoc& doc, const char* path, int p21) = &OpenSxfDrawing;
    int (*save_sxf)(CTovwinDoc& doc, const char* path, int p21) = &SaveSxfDrawing;
    int (*open_om3)(CTovwinDoc& doc, const char* path) = &OpenOm3Model;
    // The ".dim" and ".lay" companions of a Gyw drawing.
    void (*read_gyw_companions)(CTovwinDoc& doc, const char* path, int dim, int lay) = &ReadGywCompanions;
    void (*write_gyw_companions)(CTovwinDoc& doc, const char* path, int dim, int lay) = &WriteGywCompanions;
    // The conversions of files of older versions: attributes (by the
    // header's version word, or the save version) and elements.
    void (*convert_old_attributes)(CTovwinDoc& doc, int version, int saving) = &ConvertOldVersionAttributes;
    void (*convert_old_elements)(CTovwinDoc& doc) = &ConvertOldVersionElements;
    // The material file ".mml" beside a drawing: read into the extension
    // tables, or written there.
    void (*read_material_file)(CTovwinDoc& doc, const char* path) = &ReadMmlCompanionStep;
    void (*write_material_file)(CTovwinDoc& doc, const char* path) = &WriteMmlCompanionStep;
};

OpenSaveSteps& open_save_steps();

// The settings of the exchange formats and the dispatch (the engine's
// profile: "GywRead", "GypRead", "GywWrite", "GypWrite", "General").
struct DrawingExchangeSettings {
    DrawingReadSettings gywRead = DefaultGywReadSettings();
    DrawingReadSettings gypRead = DefaultGypReadSettings();
    DrawingWriteSettings gywWrite = DefaultGywWriteSettings();
    DrawingWriteSettings gypWrite = DefaultGypWriteSettings();
    int readGywDimObject = 0;    // "bReadGywAsQuorvelDimObject"
    int readGywLayerName = 0;    // "bReadGywAsQuorvelLayerName"
    int writeGywLayerName = 0;   // "bWriteGywAsQuorvelLayerName"
    int makeAllRefPackages = 0;  // "bMakeAllRefPackageExtRef"
    int updateDimNo = 0;         // "bUpdateDimNo"
    int oldVersionElements = 0;  // "bOldVerElementConvert"
    int textSaveFlag = 0;        // the switch that sets byte 75 of texts before an archive save
};

DrawingExchangeSettings& drawing_exchange_settings();

// Tests: puts the steps and settings back when the scope ends.
class ScopedOpenSaveSteps {
public:
    ScopedOpenSaveSteps() : steps_(open_save_steps()), settings_(drawing_exchange_settings()) {}
    ScopedOpenSaveSteps(const ScopedOpenSaveSteps&) = delete;
    ScopedOpenSaveSteps& operator=(const ScopedOpenSaveSteps&) = delete;
    ~ScopedOpenSaveSteps()
    {
        open_save_steps() = steps_;
        drawing_exchange_settings() = settings_;
    }

private:
    OpenSaveSteps steps_;
    DrawingExchangeSettings settings_;
};
