// Reading an SXF file into the document: the first pass learns the
// composite figures (names, kinds, document paths, placements), the second
// reads the tables and every composite curve, composite figure and sheet
// with its features, whose records the feature readers build; the
// finishing steps then tie figures and blocks together.
//
// A file the SXF layer refuses changes nothing: the prescan (which opens
// the file) runs before the document's colours and widths are set, and the
// folder for the partial drawings' documents is made only after it.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "engine/records/engine_neighbours.h"
#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/records/block_table.h"
#include "engine/formats/sxf_import/sxf_drawing_format.h"
#include "engine/records/style_tables.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/long_name_table.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf_import/sxf_read_passes.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {

// The codes left in m_nLastError when ReadSxf returns 0. Either open of the file stores
// kSxfDrvErrOpen, and a table, folder or figure list that cannot be made stores the memory code. A
// second pass that breaks off ends as kSxfDrvErrRead, even where a reader had stored the memory
// code first.
constexpr int kSxfDrvErrRead = 0x10001;
constexpr int kSxfDrvErrMemory = 0x10002;
constexpr int kSxfDrvErrOpen = 0x10008;
constexpr int kSxfDrvFigureStep = 100;
// The room a block starts with; SxfAppendToBlock enlarges it as features arrive.
constexpr int kSxfDrvBlockCells = 100;
// The value held while a figure's document is made.
constexpr int kSxfDrvFigureReserve = 10000;

// Paper of the engine's kinds 1..5 (A0..A4), landscape.
const double kSxfDrvPaper[6][2] = {{0, 0}, {1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};

// Kinds 1 and 2 are read into a document of their own and saved under a file name; figures of the
// other kinds become blocks of the main document.
bool SxfDrvIsPartialDrawing(int kind) { return kind == 1 || kind == 2; }

// The folder name of a stored path joined with a file name.
std::string SxfDrvJoin(const std::string& folder, const std::string& name)
{
    // Without a folder the bare name is returned, since a leading separator would turn it into a
    // path from the root.
    if (folder.empty()) return name;
    const char last = folder.back();
    // Both separators count as present, so "D:\out" and "D:\out\" both give "D:\out\a.gyz".
    return folder + (last == '\\' || last == '/' ? "" : "\\") + name;
}

// Whether a hatch record of the document uses the number.
bool SxfDrvHatchNumberTaken(CTovwinDoc& doc, int number)
{
    const Cgyz* cells = doc.Records();
    if (!cells) return false;
    bool found = false;
    // The walk also enters nested records, and returning false from the callback stops it at the
    // first match.
    PrimWalk(cells, 0, doc.m_nUsedCells, PrimStep::IntoAll, [&](int i) {
        if (PrimType(cells + i) == kPrimHatch && CellU16(cells + i, 18) == number) found = true;
        return !found;
    });
    return found;
}

}  // namespace

// Appends k cells and moves the end cell behind them. Room is secured before anything is copied,
// so a false result leaves the stored cells and the used count as they were.
bool SxfAppendToBlock(BlockDefinition& def, const Cgyz* cells, int k)
{
    if (k <= 0) return true;
    const int used = def.Used();
    // With 100 cells of capacity an empty block takes 89 cells as it stands; a feature of 90
    // reaches the limit and enlarges it first.
    if (used + k + 10 >= def.Capacity()) {
        // Computed in 64 bits, so that doubling a large capacity cannot overflow. With 95 used, 20
        // to add and a capacity of 100 the result is 615, which already exceeds twice the
        // capacity.
        long long wanted = static_cast<long long>(used) + k + 500;
        if (wanted < 2LL * def.Capacity()) wanted = 2LL * def.Capacity();
        if (wanted > CellArray::kMaxCells) wanted = CellArray::kMaxCells;
        // The cap at kMaxCells may leave less than was asked for; the new cells, the end cell and
        // one spare must still fit, or the append is refused.
        if (wanted < used + k + 2 || !def.cells.Resize(static_cast<int>(wanted))) return false;
        def.SyncCapacity();
    }
    // Records() is asked again here, after the resize, because the cells may have moved.
    std::memcpy(def.Records() + used, cells, static_cast<std::size_t>(k) * sizeof(Cgyz));
    def.SetUsed(used + k);
    // The end cell lies just past the used count and is not included in it, so the next append
    // writes over it.
    def.Records()[used + k] = Cgyz{};
    def.Records()[used + k].bytes[kCellType] = kPrimEnd;
    return true;
}

// ---- The figure list ----

int CStepDoc::AddFigureEntry(const char* name, const char* path, int kind, BlockDefinition* block, CTovwinDoc* doc)
{
    SxfFigureEntry* e = AddFigure(kSxfDrvFigureStep);
    if (!e) return -1;
    CopyNameLimited(name ? name : "", e->name, 257);
    CopyNameLimited(path ? path : "", e->path, 260);
    e->kind = kind;
    e->block = block;
    e->doc = doc;
    // The result is the new length of the list, one more than the index FindFigure gives for the
    // same entry; callers here only test it for being negative.
    return static_cast<int>(m_Figures.size());
}

// Compares whole names byte by byte from the front, so of several entries with one name the first
// is found. An index of 0 is a valid result; -1 means none.
int CStepDoc::FindFigure(const char* name) const
{
    if (!name) return -1;
    for (std::size_t i = 0; i < m_Figures.size(); ++i)
        if (std::strcmp(m_Figures[i].name, name) == 0) return static_cast<int>(i);
    return -1;
}

// Either output pointer may be null, and both outputs keep their values when the name is unknown.
int CStepDoc::GetFigureInfo(const char* name, std::string* path, int* kind) const
{
    const int i = FindFigure(name);
    if (i < 0) return -1;
    if (path) *path = m_Figures[static_cast<std::size_t>(i)].path;
    if (kind) *kind = m_Figures[static_cast<std::size_t>(i)].kind;
    return i;
}

void CStepDoc::StoreFigurePlacement(const SxfFigurePlacement& f)
{
    // A placement that names a figure not yet in the list is dropped. The prescan adds a figure
    // before reading its features, so a figure can be found from inside itself and from later
    // ones.
    const int i = FindFigure(f.name);
    if (i < 0) return;
    double* p = m_Figures[static_cast<std::size_t>(i)].placement;
    // Position in 0..2, ratios in 3..5 and angles in 6..8, with 0, 1 and 0 for the missing third
    // axis. A later placement of the same figure replaces the earlier one, and
    // ReadCompositeFigures takes a partial drawing's scale from element 3.
    const double v[9] = {f.x, f.y, 0, f.ratio_x, f.ratio_y, 1, 0, 0, f.angle};
    std::memcpy(p, v, sizeof v);
}

// ---- Blocks and the cell buffer ----

BlockDefinition* CStepDoc::AddBlockDefinition(const char* name, int n)
{
    CTovwinDoc* doc = m_pMainDoc;
    if (!doc || n < 1) return nullptr;
    // The table grows while fewer than ten free slots remain, so the slot used below exists.
    if (doc->m_Blocks.capacity() - doc->m_nBlocks < 10 && !doc->ResizeBlockTable(doc->m_nBlocks + 100)) return nullptr;
    BlockDefinition& def = doc->m_Blocks[doc->m_nBlocks];
    // The slot is cleared first, so that no header field or name from an earlier use remains.
    std::memset(def.header, 0, sizeof def.header);
    def.names.clear();
    if (!def.cells.Allocate(n)) return nullptr;
    def.Records()[0].bytes[kCellType] = kPrimEnd;
    doc->SetLongName(kLongNameBlock, def.header, name ? name : "");
    def.SetUsed(0);
    def.SyncCapacity();
    // Counted last: a failed cell allocation returns before this, and the slot stays outside the
    // table's used part.
    ++doc->m_nBlocks;
    return &def;
}

// Hands out the one buffer the feature readers share. Each feature overwrites the one before, and
// a larger request may move the buffer, which is why the passes fetch its address only after
// DispatchFeature has returned.
Cgyz* CStepDoc::ReadCells(int n)
{
    if (n < 1) n = 1;
    if (n > m_ReadCells.capacity()) {
        if (n > CellArray::kMaxCells || !m_ReadCells.Resize(n)) return nullptr;
    }
    return m_ReadCells.data();
}

// ---- The driver ----

int CStepDoc::OpenSxfForRead(const char* path)
{
    m_strSourcePath = path ? path : "";
    const int r = SxfOpen(path, 0, m_dReadTolerance[0], m_dReadTolerance[1], m_dReadTolerance[2], m_nReadLevel,
                          m_nReadMode, "", "", "");
    // The layer reports a refusal as a negative number; its message is dropped, and the caller
    // stores the error code that belongs to its own step.
    if (r < 0) {
        SxfPassDropMessage(*this);
        return 0;
    }
    return 1;
}

// Opens the file twice. PrescanFile learns names, placements and paper and closes it again; the
// second open reads tables, curves, figures and sheets in that order. The result is 1 for success,
// also when single features were left out, and 0 with m_nLastError set otherwise.
int CStepDoc::ReadSxf(const char* path)
{
    CTovwinDoc* doc = m_pMainDoc;
    if (!doc) return 0;
    m_strSourcePath = path ? path : "";
    // A folder set beforehand is kept; otherwise pictures are looked for beside the drawing.
    // "/a.sfc" gives "/" and a bare file name gives ".".
    if (m_strRasterFolder.empty()) {
        const std::string posix = platform::to_posix_path(m_strSourcePath);
        const std::size_t slash = posix.rfind('/');
        m_strRasterFolder = slash == std::string::npos ? "." : posix.substr(0, slash == 0 ? 1 : slash);
    }
    LoadSettings();
    if (!AllocImportTables()) {
        doc->m_nLastError = kSxfDrvErrMemory;
        return 0;
    }
    for (int& c : m_nFigureCounts) c = 0;
    m_nUnreadFeatures = 0;
    m_Figures.clear();
    m_ExternalSymbols.clear();
    m_ExternalSymbolNames.clear();
    m_nFigureCapacity = 0;
    // Hatch numbers go into a 16-bit word, so the search for a free one ends at 65535. With
    // hatches 1 and 2 already in the document, numbering starts at 3.
    m_nNextHatchNumber = 1;
    while (m_nNextHatchNumber < 65535 && SxfDrvHatchNumberTaken(*doc, m_nNextHatchNumber)) ++m_nNextHatchNumber;
    m_nNextCompoundCurveNumber = 1;
    InitPredefinedTables();
    // PrescanFile has already stored the error code.
    if (!PrescanFile(path)) return 0;

    // The partial drawings' documents go into the document's split-output
    // folder, else into a folder of our own.
    bool partial = false;
    for (const SxfFigureEntry& e : m_Figures) partial = partial || SxfDrvIsPartialDrawing(e.kind);
    if (partial) {
        if (doc->PrepareOutputFolder() && doc->m_szOutputFolder[0]) {
            m_strOutputFolder = doc->m_szOutputFolder;
        } else {
            const std::string made = platform::create_unique_folder(EngineTempFolder(), "SX");
            if (made.empty()) {
                doc->m_nLastError = kSxfDrvErrMemory;
                return 0;
            }
            m_strOutputFolder = platform::to_stored_path(made);
            // Marks the folder for removal at the end; the document's own split-output folder is
            // not removed here.
            m_bOwnOutputFolder = true;
        }
        // The prescan left bare file names in the entries. From here on a partial drawing's path
        // is complete, as saving it and referring to it need.
        for (SxfFigureEntry& e : m_Figures)
            if (SxfDrvIsPartialDrawing(e.kind)) CopyNameLimited(SxfDrvJoin(m_strOutputFolder, e.path).c_str(), e.path, 260);
    }

    InitDocumentColorsAndWidths();
    if (!OpenSxfForRead(path)) {
        doc->m_nLastError = kSxfDrvErrOpen;
        return 0;
    }
    ReadTables();
    const int read = ReadAssemblies();
    // Runs only when all assemblies were read, and before the loop below, because it still needs
    // the contents of the figures' documents.
    if (read == 0) FinishImport();
    SxfClose();
    // The figures' documents are emptied and closed on every path.
    for (SxfFigureEntry& e : m_Figures) {
        if (!e.doc) continue;
        e.doc->DeleteContents();
        e.doc->OnCloseDocument();
        e.doc = nullptr;
    }
    if (m_bOwnOutputFolder) platform::remove_folder_tree(platform::to_posix_path(m_strOutputFolder), true, true);
    if (read != 0) {
        doc->m_nLastError = kSxfDrvErrRead;
        return 0;
    }
    // What the file held but could not be read (or drawn) is missing: the
    // caller tells the user the drawing was opened in part.
    if (m_nUnreadFeatures > 0) doc->m_nOpenNotice |= kOpenNoticeDamaged;
    return 1;
}

int CStepDoc::PrescanFile(const char* path)
{
    CTovwinDoc* doc = m_pMainDoc;
    if (!OpenSxfForRead(path)) {
        doc->m_nLastError = kSxfDrvErrOpen;
        return 0;
    }
    // The entries are read and thrown away, to bring the reader past the tables; ReadTables takes
    // them up in the second pass.
    for (int type = 1; type <= 7; ++type) {
        for (;;) {
            SxfTableEntry entry;
            // Starts as 1, so a call that fails without setting it ends this table instead of
            // repeating forever.
            int end = 1;
            if (SxfReadTable(type, &entry, &end) < 0) SxfPassDropMessage(*this);
            if (end) break;
        }
    }
    SxfPassAssemblies(*this, kSxfCompositeCurve, [&](int, SxfAssembly&) {
        SxfPassFeatures(*this, [](const char*, SxfFeature&) {});
        return true;
    });
    // Partial drawings get file names here; their folder is joined on once
    // it is made.
    bool failed = false;
    SxfPassAssemblies(*this, kSxfCompositeFigure, [&](int, SxfAssembly& a) {
        const SxfFigureDefinition& fig = static_cast<const SxfFigureDefinition&>(a);
        char figurePath[260] = {};
        if (SxfDrvIsPartialDrawing(fig.flag)) {
            const std::string p = platform::utf8_to_cp932("部分図") + ".gyz";
            std::memcpy(figurePath, p.c_str(), p.size() + 1);
            // Each partial drawing starts from the same name and is compared with the entries
            // listed so far, so a second one becomes "部分図(0).gyz".
            MakeUniqueFigurePath(figurePath, m_Figures.data(), static_cast<int>(m_Figures.size()));
        } else {
            CopyNameLimited(fig.name, figurePath, 256);
        }
        if (AddFigureEntry(fig.name, figurePath, fig.flag, nullptr, nullptr) < 0) {
            failed = true;
            return false;
        }
        // The check keeps an unexpected kind from indexing outside the counters. Slot 5 belongs to
        // the composite curves, which the second pass counts.
        if (fig.flag >= 0 && fig.flag <= 4) ++m_nFigureCounts[fig.flag];
        // Figures may place other figures, so placements are collected here as well as on the
        // sheets.
        SxfPassFeatures(*this, [&](const char* kind, SxfFeature& f) {
            if (std::strcmp(kind, "SFIG_LOCATE") == 0) StoreFigurePlacement(static_cast<SxfFigurePlacement&>(f));
        });
        return true;
    });
    if (failed) {
        SxfClose();
        doc->m_nLastError = kSxfDrvErrMemory;
        return 0;
    }
    SxfPassAssemblies(*this, kSxfSheet, [&](int, SxfAssembly& a) {
        // The sheet is applied already in this pass because figures are read before sheets in the
        // second one, and their documents copy the paper from the main document.
        ApplySheet(static_cast<const SxfSheet&>(a));
        SxfPassFeatures(*this, [&](const char* kind, SxfFeature& f) {
            if (std::strcmp(kind, "SFIG_LOCATE") == 0) StoreFigurePlacement(static_cast<SxfFigurePlacement&>(f));
        });
        return true;
    });
    SxfClose();
    PrepareSubstituteFont();
    return 1;
}

// Curves come first because fills refer to them by number. The shared buffer is set up anew for
// the pass and freed on success and failure alike; the result is 0 or -1.
int CStepDoc::ReadAssemblies()
{
    m_ReadCells.Free();
    if (!m_ReadCells.Allocate(256)) return -1;
    int r = ReadCompositeCurves();
    if (r == 0) r = ReadCompositeFigures();
    if (r == 0) r = ReadSheets();
    m_ReadCells.Free();
    return r;
}

int CStepDoc::ReadCompositeCurves()
{
    int result = 0;
    SxfPassAssemblies(*this, kSxfCompositeCurve, [&](int number, SxfAssembly& a) {
        // A curve without a positive number cannot be referred to; its features are still read
        // through so that the next assembly follows.
        if (number <= 0) {
            SxfPassFeatures(*this, [](const char*, SxfFeature&) {});
            return true;
        }
        const SxfCompositeCurve& curve = static_cast<const SxfCompositeCurve&>(a);
        char name[32];
        std::snprintf(name, sizeof name, "CORG:%d", number);
        BlockDefinition* def = AddBlockDefinition(name, kSxfDrvBlockCells);
        if (!def) {
            m_pMainDoc->m_nLastError = kSxfDrvErrMemory;
            result = -1;
            return false;
        }
        StoreI32LE(def->header + block_def::kKind, 5);
        StoreI32LE(def->header + block_def::kCurveFlag, curve.flag);
        // AddBlockDefinition has already raised the count, so the new block is the last one.
        m_CurveBlocks[number] = m_pMainDoc->m_nBlocks - 1;
        ++m_nFigureCounts[5];
        // A scratch cell takes the curve's attributes once; its colour, line type and width are
        // then copied onto the cells of each feature.
        Cgyz attributes[1] = {};
        ApplyAttributes(attributes, 0, curve.color, curve.type, curve.line_width);
        // Once an append fails, the remaining features are still taken from the file but no longer
        // stored.
        bool full = false;
        SxfPassFeatures(*this, [&](const char* kind, SxfFeature& f) {
            if (full) return;
            const int k = DispatchFeature(kind, f);
            if (k <= 0) return;
            Cgyz* cells = m_ReadCells.data();
            for (int i = 0; i < k; ++i) {
                // Cells that are not drawable are skipped, so that their bytes are not overwritten
                // with attributes.
                if (!PrimIsDrawable(cells + i)) continue;
                SetCellU8(cells + i, kCellColor, CellU8(attributes, kCellColor));
                SetCellU8(cells + i, kCellLineType, CellU8(attributes, kCellLineType));
                SetCellU8(cells + i, kCellWidth, CellU8(attributes, kCellWidth));
            }
            if (!SxfAppendToBlock(*def, cells, k)) full = true;
        });
        return true;
    });
    return result;
}

int CStepDoc::ReadCompositeFigures()
{
    CTovwinDoc* main = m_pMainDoc;
    int result = 0;
    SxfPassAssemblies(*this, kSxfCompositeFigure, [&](int, SxfAssembly& a) {
        const SxfFigureDefinition& fig = static_cast<const SxfFigureDefinition&>(a);
        m_pTargetDoc = main;
        const int index = FindFigure(fig.name);
        CTovwinDoc* figureDoc = nullptr;
        BlockDefinition* def = nullptr;
        // A second figure of a name already read has no entry of its own:
        // its features are not stored.
        const bool ownEntry = index >= 0 && !m_Figures[static_cast<std::size_t>(index)].doc &&
                              !m_Figures[static_cast<std::size_t>(index)].block;
        if (SxfDrvIsPartialDrawing(fig.flag) && ownEntry) {
            // The reserve is a global setting, raised only while the document is made and put back
            // even if none was made.
            const int saved = engineSettings.m_nMinReserveCells;
            engineSettings.m_nMinReserveCells = kSxfDrvFigureReserve;
            figureDoc = EngineOpenAuxDocument(nullptr, 0, 0, 0);
            engineSettings.m_nMinReserveCells = saved;
            if (figureDoc) {
                figureDoc->DeleteContents();
                figureDoc->ResetDocument(kSxfDrvFigureReserve);
                char title[256];
                CopyNameLimited(fig.name, title, 256);
                figureDoc->SetTitle(title);
                figureDoc->m_dScale = main->m_dScale;
                figureDoc->m_nPaperType = main->m_nPaperType;
                figureDoc->m_nPaperDir = main->m_nPaperDir;
                figureDoc->m_dPaperWidth = main->m_dPaperWidth;
                figureDoc->m_dPaperHeight = main->m_dPaperHeight;
                figureDoc->m_dPaperLeft = main->m_dPaperLeft;
                figureDoc->m_dPaperTop = main->m_dPaperTop;
                // The lower edge of the main document's paper. It stays where it is when the
                // figure takes its own scale: for a height of 297 at scale 1 it is 0, and a ratio
                // of 0.5 moves the top to 594.
                const double m = main->m_dPaperTop - main->m_dPaperHeight / main->m_dScale;
                double scale = index >= 0 ? m_Figures[static_cast<std::size_t>(index)].placement[3] : 1.0;
                // The negated comparisons catch NaN as well as zero, either of which would spoil
                // the division below.
                if (!(scale > 0) && !(scale < 0)) scale = 1.0;
                figureDoc->m_dScale = scale;
                figureDoc->m_dPaperTop = m + figureDoc->m_dPaperHeight / scale;
                m_pTargetDoc = figureDoc;
                if (index >= 0) m_Figures[static_cast<std::size_t>(index)].doc = figureDoc;
            }
        } else if (!SxfDrvIsPartialDrawing(fig.flag)) {
            char name[257];
            CopyNameLimited(fig.name, name, 256);
            def = AddBlockDefinition(name, kSxfDrvBlockCells);
            if (!def) {
                main->m_nLastError = kSxfDrvErrMemory;
                result = -1;
                return false;
            }
            StoreI32LE(def->header + block_def::kKind, fig.flag);
            // The entry is filled once, so with a repeated name it keeps pointing at the first
            // figure's block.
            if (ownEntry) {
                SxfFigureEntry& e = m_Figures[static_cast<std::size_t>(index)];
                CopyNameLimited(name, e.path, 260);
                e.kind = fig.flag;
                e.block = def;
            }
        }
        bool full = false;
        m_bReadingFigure = true;
        SxfPassFeatures(*this, [&](const char* kind, SxfFeature& f) {
            if (full) return;
            const int k = DispatchFeature(kind, f);
            if (k <= 0) return;
            // A figure with neither block nor document is still read through, and its records are
            // dropped.
            if (def) {
                if (!SxfAppendToBlock(*def, m_ReadCells.data(), k)) full = true;
            } else if (figureDoc) {
                if (figureDoc->AppendRecords(k, m_ReadCells.data()) < 0) full = true;
            }
        });
        m_bReadingFigure = false;
        m_pTargetDoc = main;
        return true;
    });
    m_bReadingFigure = false;
    // Set again after the pass, so that the sheets' features go to the main document however the
    // pass ended.
    m_pTargetDoc = main;
    return result;
}

int CStepDoc::ReadSheets()
{
    CTovwinDoc* main = m_pMainDoc;
    m_pTargetDoc = main;
    SxfPassAssemblies(*this, kSxfSheet, [&](int, SxfAssembly& a) {
        // Applied a second time, which puts the title, paper and scale back to the sheet's values
        // before its records arrive.
        ApplySheet(static_cast<const SxfSheet&>(a));
        SxfPassFeatures(*this, [&](const char* kind, SxfFeature& f) {
            const int k = DispatchFeature(kind, f);
            if (k > 0) main->AppendRecords(k, m_ReadCells.data());
        });
        return true;
    });
    return 0;
}

void CStepDoc::ApplySheet(const SxfSheet& sheet)
{
    CTovwinDoc* doc = m_pTargetDoc;
    if (!doc) return;
    doc->SetTitle(std::string(SxfNameView(sheet.name)));
    // Sheet types 0..4 are one below the engine's paper kinds: type 2 gives kind 3, 594 by 420.
    if (sheet.type >= 0 && sheet.type <= 4) {
        doc->m_nPaperType = sheet.type + 1;
        doc->m_dPaperWidth = kSxfDrvPaper[sheet.type + 1][0];
        doc->m_dPaperHeight = kSxfDrvPaper[sheet.type + 1][1];
    } else if (sheet.type == 9) {
        // A free size is taken as given and, having kind 0, is not turned below.
        doc->m_nPaperType = 0;
        doc->m_dPaperWidth = sheet.x;
        doc->m_dPaperHeight = sheet.y;
    }
    doc->m_nPaperDir = sheet.orient == 0 ? 1 : 0;
    // The table holds landscape sizes, so orientation 0 exchanges them: 594 by 420 becomes 420 by
    // 594.
    if (doc->m_nPaperType != 0 && sheet.orient == 0) std::swap(doc->m_dPaperWidth, doc->m_dPaperHeight);
    doc->m_dScale = 1.0;
    doc->m_dPaperLeft = 0.0;
    // At scale 1 and with the left edge at 0, the lower left corner of the paper is the origin.
    doc->m_dPaperTop = doc->m_dPaperHeight / doc->m_dScale;
}

// ---- The open dispatch's step ----

int OpenSxfDrawing(CTovwinDoc& doc, const char* path, int p21)
{
    std::unique_ptr<CStepDoc> s = CStepDoc::ForDocument(&doc, path);
    if (!s) {
        doc.m_nLastError = kSxfDrvErrMemory;
        return 0;
    }
    s->m_nLibraryFlag = p21 ? 0 : 1;
    // Strings and vectors used during the import report lack of memory by throwing; here that
    // becomes the same code and 0 result as a failed table allocation.
    try {
        return s->ReadSxf(path);
    } catch (const std::bad_alloc&) {
        doc.m_nLastError = kSxfDrvErrMemory;
    }
    return 0;
}
