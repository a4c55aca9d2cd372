// CDwgDoc: the engine's holder of the exchange kit and its database for one
// DWG or DXF import or export.  It starts the kit with the program's
// services, reads a file into a kit database or creates one, writes it in
// a version of the version table, and shuts the kit down.  Beside the
// database it carries what the two converters hand back and forth.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/dwg/holder/my_services.h"
#include "engine/exchange/kit_database.h"

// What the open dispatch takes from a DWG or DXF import, with the
// reader's defaults (the hand-over of the converters fills it).
struct DwgImportResults {
    double plotScale[4] = {0.01, 0, 0, 0};  // the plot scale and the three values after it
    int paperSize = 3;
    int paperDirection = 0;
    int scaleApplies = 0;   // 1: scaleValue below applies
    double scaleValue = 1000.0;
};

class CTovwinDoc;

// One paper-space layout of an imported drawing: its name (CP932), the
// kit's ids of the layout and of its block, the layout's own document
// (with "bMakeLayoutOverlay" only; null otherwise and once closed), the
// file name of that document and the path under which it refers to the
// model drawing.
struct DWGLayout {
    std::string name;
    OdDbObjectId layoutId;
    OdDbObjectId blockId;
    CTovwinDoc* pDocument = nullptr;
    std::string outputName;
    std::string modelPath;
};

class CDwgDoc {
public:
    CDwgDoc();
    virtual ~CDwgDoc();
    CDwgDoc(const CDwgDoc&) = delete;
    CDwgDoc& operator=(const CDwgDoc&) = delete;

    // Starts the kit with the services and registers "OdCrypt" (a name
    // only: nothing is decrypted).  Returns 1.
    int Init(int unused);
    virtual int Reinit();
    // 1 when the file (a stored path, CP932) was read into a new database,
    // 0 with reason() set otherwise (the held database is left as it was).
    int ReadFile(const char* path);
    // The bytes of a file already in memory: 1 when they were read into a
    // new database, 0 with reason() otherwise.
    int ReadBytes(const char* data, size_t size);
    // A new database with the default contents: 1, or 0 with reason().
    int CreateDatabase();
    // Writes the held database as DXF (bDwg 0) or DWG (bDwg 1; files of
    // AC1006 to AC1021, every row of the table) of the version of
    // nVersionIndex: 1, or 0 with reason() (the file that was there stays).
    int WriteFile(const char* path);
    // Releases the database, removes "OdCrypt", shuts the kit down.
    int Close();

    OdDbDatabase* database() const { return database_.get(); }
    // The Japanese reason of the last failure.
    const std::string& reason() const { return reason_; }
    // A note for the save to show (what a version could not hold, then the
    // extended data the drawing did not hold), or empty.
    const std::string& saveNote() const { return save_note_; }
    // Whether the last write left records out (the kept records' note or
    // what the version could not hold; not the extended data).
    bool recordsLeftOut() const { return records_left_out_; }
    // The entities the last read left out because their records were
    // damaged (0 for a whole file).
    int damagedOnRead() const { return damaged_on_read_; }
    MyServices& services() { return services_; }

    int bDwg = 0;            // 1 writes DWG, 0 DXF
    int nVersionIndex = 4;   // into the version table; outside 0..6 taken as 4
    std::string fileName;
    double plotScaleFactor = 0.01;
    double plotScaleFactor2 = 0.01;
    double paperWidth = 594.0;
    double paperHeight = 420.0;
    int paperType = 3;
    int paperDirection = 0;
    int bUseLTSCALE = 0;
    double ltScale = 100.0;
    int nLayouts = 0;
    std::vector<std::string> modelPaths;
    // What an import could not read, by kind ("読めなかった図形: %s %d 個"
    // a line), or empty.
    std::string importNote;
    // The entities an import made records of whose extended data of other
    // programs (not ACAD's) the records cannot hold.
    int extendedDataLeftOut = 0;
    // The entities whose true colour the import took by its nearest index.
    int trueColorsToIndex = 0;
    // The entities of kinds the import converts to nothing (proxies, 3D
    // solids, unknown entities ...), left out of the drawing.
    int entitiesNotConverted = 0;
    // The attributes (ATTRIB) the import kept as plain texts.
    int attributesAsTexts = 0;
    // The pattern hatches the import kept as their lines.
    int patternHatchesAsLines = 0;
    // The last export wrote a hatch as its lines (a pattern hatch, or any
    // with "bExplodeHatch"): the nearest the records let it write.
    bool hatchesAsLines = false;
    // The polylines whose widths changed along them, the entities whose line
    // weight went by the nearest width and those whose line-type scale found
    // no line type to keep it (the records hold none of them).
    int widthsLeftOut = 0;
    int lineWeightsToNearest = 0;
    int lineTypeScalesLeftOut = 0;
    // The gradients held as the nearest linear gradient of two colours.
    int gradientsToLinear = 0;
    // What the export's hand-over of the kept records (dwg_kept_records.h)
    // left out, for the save's note, or empty.
    std::string keptNote;
    // The export's notes of the figures' properties the version has no
    // place for (line weights, line-type scales) and of what it wrote as
    // the nearest it holds (true colours, gradients), or empty.
    std::string propertiesNote;
    std::string nearestNote;
    // The export's note of what the open of the drawing could not keep
    // (other programs' extended data, true colours; DwgOpenLossesNote), or
    // empty.
    std::string openLossesNote;
    // The export's note of the names the version written cannot hold and
    // what they went out as, or empty.
    std::string namesNote;
    // The paper-space layouts of an import (nLayouts of them).
    std::vector<DWGLayout> pLayouts;
    std::string strPathLayout;
    std::string strOutputFileName;
    // The hand-over's copy of the import results.
    DwgImportResults results;

    // True when the upper-cased extension of the path contains "DWG".
    static bool IsDwgPath(const std::string& path);

private:
    MyServices services_;
    std::unique_ptr<OdDbDatabase> database_;
    std::string reason_;
    std::string save_note_;
    bool records_left_out_ = false;
    int damaged_on_read_ = 0;
    bool running_ = false;
};
