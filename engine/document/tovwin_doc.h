// The engine document `CTovwinDoc`: a drawing held as one main array of
// 64-byte record cells (record_cell.h) with its style tables, block
// definitions, hatch patterns and the current attribute of new records.
//
// The class is one large object (its fixed tables are members), so it always
// lives on the heap: make it with CreateObject.  Its operations follow the
// engine's conventions: 1 or 0 for success or failure, or an index or a cell
// count with -1 for failure; a failed allocation leaves the array, table or
// stack as it was.
//
// The operations are defined by concern in several files: the record store
// (record_store.cpp, record_snapshots.cpp, record_layers.cpp), the makers
// and adders (record_makers.cpp, record_adders.cpp), links and searches
// (record_links.cpp, composite_records.cpp, record_lookups.cpp), the tables
// (table_defaults.cpp, table_stacks.cpp, document_tables.cpp), the long
// names (engine/formats/long_names.cpp) and the storage helpers: protected
// headers and passwords, scratch folders, embedded files, the root storage
// and the picture caches (storage/).
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/document/block_expansion_budget.h"
#include "engine/document/block_name_index.h"
#include "engine/document/record_census.h"
#include "engine/records/block_table.h"
#include "engine/records/cell_array.h"
#include "engine/support/engine_memory.h"
#include "engine/support/kept_drawing_records.h"
#include "engine/document/layouts/layout_slot.h"
#include "engine/records/paper_settings.h"
#include "engine/records/record_cell.h"
#include "engine/document/storage/document_caches.h"
#include "engine/document/storage/secure_state.h"
#include "engine/records/style_tables.h"
#include "engine/document/contents/drawing_file_state.h"
#include "engine/support/long_name_table.h"
#include "engine/geometry/builders/layout_record.h"
#include "engine/records/view_state_rec.h"
#include "platform/files/owned_files.h"

class CTovwinView;
class CTovDocTemplate;
struct RenderedBitmap;
class RecordArea;
class CDIBitmap;
struct Matrix3;
struct DimensionBuilderValues;
struct Matrix4;
class CPropertySet;
class CGyzBuf;
class ArchiveStream;
struct SummaryInformation;
namespace platform {
class CompoundFile;
class DeviceContext;
}
namespace repairs {
class HatchPolygonIndex;
}
namespace explode {
struct Plan;
}

// The attribute that every new record receives (and the entry of the
// attribute stack).
struct CurrentAttribute {
    uint16_t layer = 1;     // 0..256
    uint8_t layout = 0;     // layout number of the layer word
    uint16_t color = 1;     // 1..256
    uint8_t ltype = 1;      // 1..32
    uint8_t width = 1;      // 1..16
    uint16_t group = 1;
    uint16_t fill = 0;      // fill code
    double value1 = 0.0;    // two values kept with the attribute
    double value2 = 0.0;
    int32_t fillRGB = 0;    // used with fill code 257
    int16_t material = 0;
};

// Key sets: one bit per 16-bit link key (key k is bit k mod 8 of byte k / 8).
constexpr int kKeyBitmapBytes = 8192;
inline void KeyBitSet(uint8_t* bitmap, int key) { bitmap[(key >> 3) & 0x1FFF] |= static_cast<uint8_t>(1u << (key & 7)); }
inline bool KeyBitTest(const uint8_t* bitmap, int key) { return (bitmap[(key >> 3) & 0x1FFF] >> (key & 7)) & 1u; }

// What a block snapshot keeps: every block's header with its former array.
struct BlockSnapshot {
    EntryTable<BlockDefinition> blocks;
    bool held = false;
};

// The six tables that can be saved on stacks.
enum class TableStack { Layers, Colors, LineTypes, Widths, LightDefinitions, MaterialDefinitions };

// The header's version word for the save-version setting 1..4 (3, 4, 5,
// 8), 9 for any other.
int HeaderVersionForSaveSetting(int setting);

// Cells a symbol, overlay or image record can take: the fixed cells and the
// path cells of the longest three texts.
constexpr int kReferenceRecordRoom = 24;

// Number of cells of a text record for a text: length / 48 + 4.
int TextRecordCellCount(const char* text);

class CTovwinDoc {
public:
    // A new document (the record store not yet initialised), or null when
    // memory is short.
    static std::unique_ptr<CTovwinDoc> CreateObject();
    CTovwinDoc();
    ~CTovwinDoc();
    CTovwinDoc(const CTovwinDoc&) = delete;
    CTovwinDoc& operator=(const CTovwinDoc&) = delete;

    // ---- Set-up: the record store and the document tables ----
    // Makes the document an empty drawing: the current attribute, the
    // extents (the paper frame) and the tables to their defaults, the save
    // version cleared, the header buffer, a record array of n cells, block
    // and hatch pattern tables of 100 entries, the kinsoku sets; 1, or 0 at
    // the first allocation that fails (what was allocated stays).
    int ResetDocument(int cells);
    // A new drawing: emptied, a fresh temporary root storage, reset with
    // 3000 cells, its layouts set up and its paper outline built; 1, or 0.
    int OnNewDocument();
    // Opens a file into the document through the open hook of the
    // neighbours (no hook: 0 with the last error 0x10001).
    int OnOpenDocument(const char* path);
    // A non-empty path becomes the path name and gives the title (its file
    // name); a null or empty one clears both.
    void SetPathName(const char* path, int addToRecent = 1);
    void SetTitle(std::string_view title) { m_strDocumentTitle = std::string(title); }
    const std::string& GetTitle() const { return m_strDocumentTitle; }
    const std::string& GetPathName() const { return m_strPathName; }
    int AllocHeaderBuffer();
    int AllocRecordArray(int n);
    int AllocBlockTable(int n);
    int AllocHatchPatternTable(int n);
    int ResizeBlockTable(int n);

    // ---- Record array ----
    int ReserveCells(int n);
    int AppendRecords(int n, const Cgyz* cells);
    // Room for n more cells to be appended (AppendRecords) without the
    // array growing again: a reader that knows how much it will append
    // grows the array once instead of step by step.  The records and the
    // counts are unchanged; 0 when memory is short (the array then as it
    // was) or n is out of range.
    int ReserveRecordRoom(int n);
    // The same for a block's array and AppendToBlock (the capacity in the
    // block's header follows the array).
    int ReserveBlockRoom(BlockDefinition& block, int n);
    int ReadCells(int index, int n, Cgyz* out) const;
    int WriteCells(int index, int n, const Cgyz* cells);
    int MoveCells(int from, int last, int to);
    int FreeRecordArray();
    // Packs the main array: deleted records dropped, end marker rewritten,
    // visible-cell and selected counts recounted.
    void CompactRecords();
    // The same in the one walk that first, on each drawable record, drops a
    // hidden one and clears the other hidden marks (as DeleteHiddenRecords)
    // and clears the selection (as SelectAll(0, 0, 1)), as asked.
    void CompactRecordsClearing(bool hiddenMarks, bool selection);
    // Either of them that also counts the packed cells as TakeRecordCensus
    // would count them afterwards (census overwritten).  Returns how many
    // drawable records left hold a hidden mark, or -1 when a record's count
    // ran past the used cells (a compaction clearing the marks changes
    // nothing when it is 0 and nothing changed since).
    int CompactRecordsCounting(RecordCensus& census, bool hiddenMarks = false, bool selection = false);
    int MoveBlockCells(BlockDefinition& block, int from, int last, int to);
    int GrowBlockArray(BlockDefinition& block, int n);
    int WriteBlockCells(BlockDefinition& block, int index, int n, const Cgyz* cells);

    // Snapshots of the main array and of all block arrays.
    int SaveRecordSnapshot(RecordArea& out, int& used, int& visible, int& counter1, int& counter2,
                           int& selected) const;
    int RestoreRecordSnapshot(RecordArea& buffer, int used, int visible, int counter1, int counter2,
                              int selected);
    int SaveBlockSnapshot(int& count, BlockSnapshot& out);
    int RestoreBlockSnapshot(int count, BlockSnapshot& buffer);

    // ---- Current attribute ----
    void ApplyCurrentAttribute(Cgyz* cell) const;
    int PushAttribute();
    int PopAttribute();
    int AttributeStackDepth() const { return m_nAttrStack; }

    // ---- Layers ----
    int IsLayerVisible(int layer) const;
    int IsLayerDimmed(int layer) const;
    int SetLayerVisible(int layer, int mode);          // 1 when unchanged
    int SetLayerLocked(int layer, int mode, int redraw);  // 1 when changed
    int SetUsedLayerBits(int all);
    int CollectUsedLineTypes(uint8_t flags[256]) const;

    // ---- Selection ----
    int SelectAll(int select, int ignored, int includeLocked);
    void ChangeRecordFlags(Cgyz* cell, int bits, int set);
    int CountSelected();
    int DeleteSelected(int start);
    void ResetChangeCounters();

    // ---- Record makers (fill caller cells with one record) ----
    int MakePoint(Cgyz* out, double x, double y, double z, int pointType) const;
    int MakeLine(Cgyz* out, double x1, double y1, double x2, double y2, double z, double thickness) const;
    int MakeCircle(Cgyz* out, double cx, double cy, double radius, double z, double thickness) const;
    int MakeArc(Cgyz* out, double cx, double cy, double radius, double start, double end, double z,
                double thickness) const;
    int MakeEllipse(Cgyz* out, double cx, double cy, double rx, double ry, double rotation, double z,
                    double thickness) const;
    int MakeEllipticArc(Cgyz* out, double cx, double cy, double rx, double ry, double rotation, double start,
                        double end, double z, double thickness) const;
    int MakePolyline(Cgyz* out, int n, const double* xs, const double* ys, int kind, int flag, int fillColor,
                     double z, double thickness) const;
    int MakeLine3D(Cgyz* out, double x1, double y1, double z1, double x2, double y2, double z2) const;
    int MakePolyline3D(Cgyz* out, int n, const double* xs, const double* ys, const double* zs, int closed) const;
    int MakeText(Cgyz* out, const char* text, double x, double y, double z, double angle, int origin,
                 double* frame, int style, int kind);
    int MakeObjProperty(Cgyz* out, const char* name, int kind, int flags, const char* key, const void* value,
                        int valueLength, int number) const;
    int AddPoint(double x, double y, double z, int pointType);
    int AddText(const char* text, double x, double y, double z, double angle, int origin, int style, int kind);
    CTovwinView* GetView() const { return m_pView; }

    // Text styles.
    int FindTextStyle(const char* name) const;
    int CopyStyleByName(const char* name, TEXT_STYLE* out) const;
    int GetTextStyle(int number, TEXT_STYLE* out) const;
    int GetCurrentTextStyle(TEXT_STYLE* out) const;
    int ApplyPointFlagSetting();

    // ---- Record adders (make and append; index or -1) ----
    int AddLine(double x1, double y1, double x2, double y2, double height, double thickness);
    int AddCircle(double cx, double cy, double radius, double height, double thickness);
    int AddArc(double cx, double cy, double radius, double start, double end, double height, double thickness);
    int AddEllipse(double cx, double cy, double rx, double ry, double rotation, double height, double thickness);
    int AddEllipticArc(double cx, double cy, double rx, double ry, double rotation, double start, double end,
                       double height, double thickness);
    int AddPolyline(int n, const double* xs, const double* ys, int polyid, int polyflag, int fill, double height,
                    double thickness);
    int AddLine3D(double x1, double y1, double z1, double x2, double y2, double z2);
    int AddPolyline3D(int n, const double* xs, const double* ys, const double* zs, int closed);
    int AddObjProperty(const char* name, int kind, int flags, const char* typeText, const void* value,
                       int valueLength, int number);
    int AddObjPropertySet(const CPropertySet& set);
    int AddBlockReference(const char* name, double x, double y, double z, double sx, double sy, double rotation);
    int AddBlockReference3D(const char* name, double x, double y, double z, double sx, double sy, double rotation,
                            double rx, double ry, double sz);
    int MakeObjPropertyRecord(Cgyz* out, const CPropertySet& set) const;
    // A text record in the caller's cells (not appended) in the given style
    // of the application, the engine's default style when none is given; a
    // style without a height takes the default style's.
    int MakeTextByCurrent(Cgyz* out, const char* text, double x, double y, double z, int textNumber,
                          const TEXT_STYLE* appStyle = nullptr);
    BlockDefinition* GetBlockDefinition(const char* name);

    // ---- Block references (blocks/) ----
    // One block reference (type 6) as plain records: a block package head
    // (kind 1, the reference's attributes, byte 17 = 1 for a 3D reference)
    // and the definition's records placed by the reference, nested
    // references as plain packages; the area's count is the cells before
    // the end marker written behind them (a head count of 65535 or more
    // is stored as 1, the cells then follow as records of their own).  An
    // empty area for a record of another type, an unknown block, an empty
    // definition or when memory is short.  A definition met again while it
    // is being expanded is not entered again.
    RecordArea ExpandBlockReference(int blockCount, const BlockDefinition* table, const Cgyz* ref);
    RecordArea ExpandBlockReference(const Cgyz* ref) { return ExpandBlockReference(m_nBlocks, m_Blocks.data(), ref); }
    // The box of a reference: its definition's stored box placed by the
    // reference (and the base point with includeBase); reset first.
    void GetBlockReferenceExtents(const Cgyz* ref, double* x0, double* y0, double* z0, double* x1, double* y1,
                                  double* z1, int includeBase);
    // Appends the names of the blocks the named definition refers to,
    // directly or through others, each once (ASCII case ignored); how many
    // were added, -1 as soon as the forbidden name is met.
    int CollectReferencedBlockNames(std::vector<platform::CString>& names, const char* name, const char* forbidden);
    // The plain package at the index of the definition's records appended
    // to the output (grown as needed) as a plain package placed by the
    // matrices and values: nested references stay references placed by the
    // outer one, nested plain packages are copied the same way, packages of
    // other kinds, symbols, overlays and embedded objects stay out, hatches
    // come with their polygons under fresh keys.  The cells written (head
    // included), or 0 when nothing but the head was (the output then as it
    // was).  When the output cannot grow the copy stops, keeping what it
    // wrote.
    int CopyPackageTransformed(const BlockDefinition& def, int index, RecordArea& out, const Matrix3& m3,
                               const Matrix4& m4, double bx, double by, double bz, double sx, double sy,
                               double angle, double rx, double ry, double sz, int space);
    // 1 when a live reference of the records or a definition's reference
    // list names the block; 0 for an empty name.
    int IsBlockReferenced(const char* name);

    // Removes from inside the package at the index (nested plain packages
    // too) the block packages of the references whose names are listed
    // (ASCII case ignored), those references then unlinked; cells removed.
    int RemoveBlockPackagesInPackage(int package, const std::vector<platform::CString>& names);
    // The block rename table applied from the start index to the records
    // (plain packages entered), and one rename to the records of the
    // definitions from the first index on; references renamed.
    int ApplyBlockRenamesToRecords(int start);
    int RenameReferencesInDefinitions(const char* oldName, const char* newName, int first);
    // Sets the in-use bit of the layers of the named definition's records;
    // 1 when it is missing or empty, else 0.  For every definition: 0.
    int MarkBlockLayersUsed(const char* name);
    int MarkAllBlockLayersUsed();
    // Fresh keys for every family of linked pairs from the start index, in
    // the order curves, dimension ids, blocks, dimensions, leaders, hatches,
    // hatch packages, regions; 0.
    int RenumberLinkKeys(int start);

    // Deletes the named definition (its reference list with it); 0 for an
    // empty name, a referenced block or an unknown one.
    int DeleteBlockDefinition(const char* name);
    // Deletes, from the last definition to the first, each one nothing
    // uses (only another program's spaces, anonymous blocks and
    // arrowheads, of names beginning "*", "_" or "anmb" and hexadecimal
    // digits, when asked); how many went.
    int PurgeUnusedBlocks(bool anonymousOnly = false);
    // How many definitions PurgeUnusedBlocks would delete.
    int UnusedBlockCount();
    // Takes in the other document's definitions: a new name is appended; a
    // clashing one (ASCII case ignored) is kept (mode 0), replaced in place
    // (1), skipped when identical and else renamed (2: the references inside
    // the appended definitions follow), or renamed (3), as "%s(1)" ..
    // "%s(999)", the first free (none free: left out and counted); the
    // rename table holds the renames.  0, or -1 when the table cannot grow.
    int MergeBlockDefinitions(CTovwinDoc& other, int mode);
    // The named definition's reference list made again from its records
    // (the names its records refer to, each once): their number, 0 for an
    // unknown block, negative (the list then empty) when it refers to
    // itself, directly or through others.  For every definition at once
    // (one walk of each): 0.
    int UpdateBlockReferenceList(const char* name);
    int UpdateAllBlockReferenceLists();
    // The reference lists made again and, from the last definition to the
    // first, each one that refers to itself and that nothing uses deleted
    // (the repair after a load); how many went.
    int DeleteUnusedSelfReferringBlocks();
    // The rename table applied to the reference lists from the first
    // definition on; names replaced.
    int ApplyBlockRenamesToReferenceLists(int first);
    // 1 when a top-level record of the definition (a plain package by the
    // package test) is one the explode option bits choose: texts with an
    // inline code (0x800), ellipses (0x8), dimensions (0x2), leaders (0x4),
    // polygons (0x10), block references (0x400), run texts, dimensions and
    // leaders (0x2000), text polygons (0x4000), image hatches (0x10000).
    int BlockDefinitionNeedsExplode(const BlockDefinition& def, int mode, int options);
    // The same over the children of the plain package at the index of the
    // definition's records, nested plain packages entered.
    int PackageNeedsExplode(const BlockDefinition& def, int index, int mode, int options);

    // ---- Block registration and block packages (blocks/) ----
    // Registers (or replaces) the named block from the records at the start
    // index on, moved by minus the base point; a replaced block's
    // references and those of the blocks holding it get new packages, other
    // references keep theirs.  1, or 0 (table unchanged) for an empty name,
    // no records, a definition that would refer to itself, or no memory.
    int DefineBlock(int start, const char* name, double bx, double by, double bz, int space);
    // The box of the selected visible top-level records from the start.
    void GetSelectionExtents(double* x0, double* y0, double* z0, double* x1, double* y1, double* z1, int start);
    // The rename table applied to the references inside the definitions
    // from the first on; references renamed.
    int ApplyBlockRenamesToDefinitions(int first);
    // Deletes the block packages of the references to the block (with
    // widen, also to every block whose reference list holds it), those
    // inside plain packages removed at once; 1.
    int UnlinkBlockPackages(const char* name, int widen);
    // A new package for every reference of those names without one; 1.
    int RelinkBlockReferences(const char* name, int widen);
    // A package for the reference at the index under the lowest free block
    // key, the records inside it linked in turn; the package's index, or -1
    // (the reference then unlinked).
    int RelinkBlockReference(int index);
    // Appends the block package of the reference at the index; its index,
    // or -1 with the document as it was.
    int BuildBlockPackage(int index);
    // Inserts the expansion of the reference inside the package right
    // behind it (key 0: the lowest free block key); the inserted head's
    // index, or -1.
    int InsertBlockExpansion(int package, int ref, int key);
    // The reference's records placed by it without a package head, nested
    // references kept as references placed by the outer one, plain
    // packages copied placed; empty for an unknown or empty block.
    RecordArea ExpandBlockReferenceKeepNested(int blockCount, const BlockDefinition* table, const Cgyz* ref);

    // ---- Dimensions (dimensions/) ----
    // The value in the style's unit, rounded to its decimals (half steps
    // with format bit 1, the magnitude rounded and the sign kept), trailing
    // zeros dropped (bit 0), digits grouped (bit 2) by the document's number
    // format, the unit's name appended when the style asks; a style of 32 or
    // more leaves the text as it was.  Byte 86 of the style takes the unit's
    // kind.
    void FormatDimensionValue(double value, std::string& out, int style);
    // A numeric text (type 20) of the formatted value; its cell count, or
    // -1 for a style of 32 or more.
    int MakeDimensionValueText(Cgyz* out, double value, const char* format, double x, double y, double z,
                               double angle, int align, double* frame, int style, int textByte);
    // Cells a dimension of the values can take (the builder's room).
    static int DimensionRecordRoom(const DimensionBuilderValues& v);
    // The dimension record of the values into room cells; its cell count,
    // 0 when it would not fit.
    int MakeDimension(Cgyz* out, int room, const DimensionBuilderValues& v);
    // The record appended (and with makePackage its package linked): its
    // index; -2 nothing built, -1 no package (the record deleted), or the
    // append's negative result.
    int AddDimension(const DimensionBuilderValues& v, int makePackage);
    // The dimension package (kind 3) of the record; empty without its
    // measured points, when it would pass 65534 cells or memory is short.
    // Its dimension line and text share the record's identifier; for a
    // record without one, an expansion to be kept in the drawing (kept)
    // takes the lowest free identifier, one only drawn, measured or written
    // out takes none and searches nothing.
    RecordArea ExpandDimension(const Cgyz* dim, int arrowRecords, bool kept = true);
    // The package appended: its index; -2 not a dimension, -4 no expansion.
    int AppendDimensionPackage(int index);
    // The package inserted behind the dimension inside the package (key 0:
    // the lowest free one); its index, or -1 with nothing changed.
    int InsertDimensionExpansion(int package, int dim, int key);
    // A package under the lowest free key: its index; -2 not a dimension,
    // -3 no key free, or the appender's result (the key then 0).
    int RelinkDimensionPackage(int index);
    // The dimensions inside the package (plain and block packages entered)
    // get their packages under the running key; the cells added.
    int InsertDimensionPackagesInPackage(int package, int& key);

    // A leader record (points 1..256; frame kinds 2 box, 3 ellipse) into
    // room cells; its cell count, 0 when it would not fit.
    int MakeLeader(Cgyz* out, int room, int frameKind, int flags, int arrowStyle, int byte21, int points,
                   const double* xs, const double* ys, const double* frame, const int32_t* frameInts,
                   double arrowLength, double arrowWidth, double tx, double ty, double angle, int align,
                   const char* text);
    // The leader package (kind 4): a polyline head with the lines as its
    // members, the arrowhead (one record with arrowRecord), the frame and
    // the text, the lines cut at the frame with flag bit 2; empty for
    // another record, past 65534 cells or when memory is short.
    RecordArea ExpandLeader(const Cgyz* leader, int arrowRecord);
    // The package appended: its index; -2 not a leader, -4 no expansion.
    int AppendLeaderPackage(int index);
    // The package inserted behind the leader inside the package (key 0: the
    // lowest free one); its index, or -1.
    int InsertLeaderExpansion(int package, int leader, int key);
    // The leaders inside the package (plain and block packages entered)
    // get their packages under the running key; the cells added.
    int InsertLeaderPackagesInPackage(int package, int& key);
    // The boxes of their expansions (the outputs untouched without one).
    void GetLeaderExtents(const Cgyz* leader, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1);
    void GetDimensionExtents(const Cgyz* dim, double* x0, double* y0, double* z0, double* x1, double* y1,
                             double* z1);

    // The style's height, width and spacing (output) that fit the last line
    // of the text between the two points: mode 2 by the character width,
    // mode 1 by the spacing (a system font measured on the platform's
    // measuring context); 0, or -1 when the text has no line.
    int FitTextToLength(int mode, const char* text, double x1, double y1, double x2, double y2, TEXT_STYLE in,
                        TEXT_STYLE* out);

    // ---- Texts made into plain one-line records (text/text_expansion.cpp) ----
    // Each appends plain text records (the source's head cells, rectangle
    // flag cleared) to out and answers their cells; -1 on failure.  The
    // display form: a rectangle text broken with the kinsoku rules, a coded
    // text one record per run, a text with line breaks one per line; 0 (out
    // untouched) for a one-line text the caller draws as it is.  The export
    // form: rectangle texts broken by fixed or measured widths, other texts
    // one record per line, codes kept.  The device context measures system
    // fonts (null: the engine's measuring context).
    int ExpandTextForDisplay(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc);
    int ExpandTextForExport(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc);
    int SplitLinesOfText(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc);
    int ExpandCodedText(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc);
    int BreakRectangleText(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc);
    int BreakRectangleTextFixed(const Cgyz* text, std::vector<Cgyz>& out);
    int BreakRectangleTextMeasured(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc);
    int BreakRectangleTextForDisplay(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc);
    // The kinsoku rules for a line made of the first bytes of the string in
    // the width: 0 nothing changes, 1 the line takes more bytes, 2 it gives
    // its last character back (adjustment in bytes); the line's spacing
    // (byte 56 of its record) is recomputed so that it fills the width.
    int AdjustLineBreakKinsoku(const char* text, int length, int bytes, double width, int* adjustment, Cgyz* line);

    // ---- Linked packages (packages/) ----
    // n cells put right behind the record at owner inside the package, the
    // package's count grown by n: the index of the first, -2 with nothing
    // changed when a package around would pass 65534 cells, -1 when memory
    // is short or the indices are wrong.
    int InsertCellsBehindInPackage(int package, int owner, const Cgyz* cells, int n);
    // The generated polyline of the curve definition appended behind the
    // records (keys left to the caller): its index, or -1.
    int AppendCurveApproximation(int index);
    int AppendCurveApproximationFor(const Cgyz* def);
    // The generated polyline inserted right behind the definition inside
    // the package (key 0: the lowest free curve key), the package grown;
    // its index, or -1 (also when a package would pass 65534 cells).
    int InsertCurveApproximation(int package, int curve, int key);
    // Passes inside a package: each curve definition (every nested package
    // entered) or block reference (nested plain packages entered) gets its
    // companion behind it under the running key (0 at first: one above the
    // highest in use; past 65533 the lowest free one; none free leaves the
    // record unlinked); the cells added, every package around grown.
    int InsertCurveApproximationsInPackage(int package, int& key);
    int InsertBlockExpansionsInPackage(int package, int& key);

    // Relinking after a read: each pass drops the old companions of its
    // kind from the start, gives every owner (inside plain packages, and
    // for curves, dimensions and leaders inside block packages too) a fresh
    // one under a running key, and leaves an owner whose companion cannot
    // be built unlinked (a dimension without its measured points is
    // deleted); 1.
    int RelinkBlockPackages(int start);
    int RelinkCurveApproximations(int start);
    int RelinkDimensionPackages(int start);
    int RelinkLeaderPackages(int start);
    int RelinkDimensionOrLeaderPackages(int start, bool dimensions);
    // The records inside a block package just built get their own links.
    void RelinkInsideNewBlockPackage(int package);
    // The four passes in their order from 0, each compacted after; 1.
    int RelinkAllPackages();
    // The census handed to the pass that runs next: records compact and
    // unchanged since it was taken (see m_HandedCensus).
    void HandOverCensus(const RecordCensus& census);
    // The handed census (the slot emptied, the wish below withdrawn), or
    // false with none.
    bool TakeHandedCensus(RecordCensus& out);
    // A pass asks the one it runs next to leave the census of the records
    // it leaves compact (packed whole), which that pass does only when asked.
    void AskForCensus() { m_bCensusAsked = true; }
    void LeaveCensusIfAsked(const RecordCensus& census);
    // Before an archive save: approximations and block packages removed,
    // their owners unlinked; 1.
    int StripGeneratedRecords();

    // ---- Hatch patterns and hatch packages (hatches/) ----
    // Registers (or replaces) the named pattern from the lines, circles,
    // arcs, ellipses (as lines) and polyline members of the cells, moved by
    // minus the base; a replaced pattern's hatches get new packages.  1, or
    // 0 (the table unchanged) for an empty name, nothing usable or no memory.
    int RegisterHatchPatternDef(int count, const Cgyz* cells, const char* name, double bx, double by);
    // 1 when deleted; 0 for an empty name, a pattern in use or unknown.
    int DeleteHatchPatternDef(const char* name);
    // Every pattern nothing uses deleted (last first); how many.
    int DeleteAllHatchPatternDefs();
    // The records that fill the polygon by the hatch, cut to its outline
    // and holes (an image hatch: its images and a clipping region); 1, or 0.
    int GenerateHatch(const Cgyz* poly, const Cgyz* hatch, CGyzBuf& buffer);
    int GenerateHatchAt(int poly, int hatch, CGyzBuf& buffer);
    // The hatch package of the polygon (kind 5: the generated records, then
    // the polygon's outlines and texts); empty when nothing is generated,
    // it would reach 65535 cells or memory is short.
    RecordArea BuildHatchPackage(const Cgyz* poly, const Cgyz* hatch);
    // The package appended: its index; -5 no polygon, -2 no hatch, -4
    // nothing built, -1 no memory.  ...For finds the hatch by the polygon's
    // key (-4 no key, -3 no hatch).
    int AppendHatchPackage(int poly, int hatch);
    int AppendHatchPackageFor(int poly);
    // The polygon's package inserted right behind it inside the enclosing
    // package (key 0: a fresh one); its index, -5, -4, -3, or -1.
    int InsertHatchPackage(int package, int poly, int key);
    // A fresh package for the polygon: its index; -2 not a hatched polygon,
    // -3 no key free, else the code of AppendHatchPackageFor.
    int RelinkHatchPackage(int poly);
    // Packages for every hatched polygon from the start (only those without
    // one with onlyMissing), keys counted up from one above the highest; 1.
    int RelinkHatchPackages(int start, int onlyMissing);
    // The same inside a package (key: the next key, in and out); cells added.
    int InsertHatchPackagesInPackage(int package, int& key, int onlyMissing);
    // The packages of the polygons whose pattern hatch names the pattern
    // removed (their keys cleared); 1.  Rebuild gives them new ones: 1, or
    // 0 when no key is free.
    int DropHatchPackagesForPattern(const char* name);
    int RebuildHatchPackagesForPattern(const char* name);

    // ---- Links and searches ----
    int FindCurveApproximation(int key, int start) const;
    int FindCurveDefinition(int key, int start) const;
    int FindRecordByKey(int type, int key, int start) const;
    int FindBlockPackage(int key, int start) const;
    int FindBlockReference(int key, int start) const;
    int FindDimensionPackage(int key, int start) const;
    int FindDimensionByKey(int key, int start) const;
    int FindLeaderPackage(int key, int start) const;
    int FindLeaderByKey(int key, int start) const;
    int FindRegionPolygon(int key, int start) const;
    int FindRegionUser(int key, int start) const;
    int FindDimText(int key, int start) const;
    int FindDimElement(int key, int start) const;

    // Key collectors: clear the 8192-byte bitmap, set the keys in use.
    int CollectCurveKeys(uint8_t* bitmap) const;
    int CollectDimIds(uint8_t* bitmap) const;
    int CollectBlockKeys(uint8_t* bitmap) const;
    int CollectDimensionKeys(uint8_t* bitmap) const;
    int CollectLeaderKeys(uint8_t* bitmap) const;
    int CollectExtPolyKeys(uint8_t* bitmap) const;
    int CollectHatchKeys(uint8_t* bitmap) const;
    int CollectRegionKeys(uint8_t* bitmap) const;

    // Unlinking inside a package (cells removed).
    int RemoveBlockPackagesIn(int package);
    int RemoveDimensionPackagesIn(int package);
    int RemoveLeaderPackagesIn(int package);
    int RemoveHatchPackagesIn(int package);
    int RemoveCompositeRecords();
    int RemoveCompoundCurveMarks(int start);

    // Other lookups.
    int FindObjPropertyByName(const char* name, int start) const;
    int FindObjPropertyByNameAndKey(const char* name, const char* key, int start) const;
    int ReadObjProperty(int index, CPropertySet& set) const;
    int HasCurveDefinition(int start) const;
    int BlockNameExists(const char* name);
    int FindBlockDefinition(const char* name);
    int RenameBlockRefsInArray(const char* oldName, const char* newName, Cgyz* array, int count);
    int FindEnclosingPackage(int index) const;
    int PackageContainsType(int type, int recursive, int index) const;
    int HasOleRecords() const;
    int DeleteOleRecords();
    void RemoveOleItem(void* item);
    void* FindOleItem(int number);
    int ReplaceRecordPaths(int index, const char* absolutePath, const char* relativePath);

    // ---- Tables: defaults, stacks, colour modes, patterns ----
    int SetTableDefaults();
    int PushTable(TableStack which);
    int PopTable(TableStack which);
    int PushLayerTable() { return PushTable(TableStack::Layers); }
    int PopLayerTable() { return PopTable(TableStack::Layers); }
    int PushColorTable() { return PushTable(TableStack::Colors); }
    int PopColorTable() { return PopTable(TableStack::Colors); }
    int PushLineTypeTable() { return PushTable(TableStack::LineTypes); }
    int PopLineTypeTable() { return PopTable(TableStack::LineTypes); }
    int PushWidthTable() { return PushTable(TableStack::Widths); }
    int PopWidthTable() { return PopTable(TableStack::Widths); }
    int PushLightTable() { return PushTable(TableStack::LightDefinitions); }
    int PopLightTable() { return PopTable(TableStack::LightDefinitions); }
    int PushMaterialTable() { return PushTable(TableStack::MaterialDefinitions); }
    int PopMaterialTable() { return PopTable(TableStack::MaterialDefinitions); }
    int TableStackDepth(TableStack which) const { return m_nTableStackDepth[static_cast<int>(which)]; }
    int SetColorMode(int mode);
    int CopyStyleTables(const CTovwinDoc& other);
    int FreeBlockTable();
    int ResizeHatchPatternTable(int n);
    int FreeHatchPatternTable();
    int FindHatchPatternByName(const char* name) const;
    HatchPatternEntry* GetHatchPattern(const char* name);
    int MakeSxfHatchSymbol(const char* name, CGyzBuf& buffer) const;
    // The records of the named pattern (capacity count + 10), or the
    // built-in symbol of that name; the buffer's count, -1 for neither.
    int GetHatchPatternRecords(const char* name, CGyzBuf& buffer);

    // ---- Long names of packages, blocks and text fonts ----
    char* GetLongName(int kind, const void* source, char* buffer);
    char* GetRecordLongName(const Cgyz* rec, char* buffer);
    char* GetRecordLongNameAt(int index, char* buffer);
    int SetLongName(int kind, void* target, const char* name);
    int SetRecordLongName(Cgyz* rec, const char* name);
    int SetRecordLongNameAt(int index, const char* name);
    int AddLongNamePair(int kind, const char* shortName, const char* longName);
    int FindLongName(const LongNameTable& byShort, const char* shortName, char* buffer);
    int FindShortName(const LongNameTable& byLong, const char* longName, char* buffer) const;
    int MakeShortName(const LongNameTable& byShort, const char* longName, int limit, char* buffer) const;
    int PurgeUnusedLongNames(int first);
    int SaveLongNameTables();
    int LoadLongNameTables();
    // Its pairs read out of compact records (their records deleted, the
    // records packed again when one went): whether one went.
    bool LoadLongNamePairs();

    // ---- Storage helpers (storage/) ----
    // Closing: deletes the output and work folders the document made (never
    // a folder it did not make, never through a link), forgets the protected
    // values, the contents (DeleteContents) and the root storage; then,
    // when its auto-delete flag is set, deletes the document itself.
    void OnCloseDocument();
    // Records the error number of a failed load or save (0x10000 or 0x20000
    // + n by the exception's cause).  Files are written through temporary
    // files, so a failed save leaves nothing to delete at the path.
    void ReportSaveLoadException(const char* path, const std::exception* error, int saving, int defaultMessage);
    // A temporary root storage (never written) in place of the current one,
    // which is committed first when asked; 1, or 0 when that commit fails.
    int CreateTempStorage(int commitOld);
    int SaveCopyAs(const char* path);
    // Writes the summary information into the storage (openMode bit 0x1000
    // replaces one that exists, else an existing one is kept and 0 returned);
    // 1 when written.
    int WriteSummaryInformation(platform::CompoundFile* storage, int openMode, const SummaryInformation& values);
    // Reads one embedded file and writes it into the folder under the file
    // name of its stored path (made safe, never replacing a file); 0, -2
    // when the file cannot be created, -1 on a damaged entry or a write error.
    int ReadEmbeddedFile(ArchiveStream& ar, std::vector<std::string>& storedNames,
                         std::vector<std::string>& newNames, const char* folder);
    int WriteSecureHeader(ArchiveStream& ar);
    void ResetSecureHeader();
    int ReadProtectedHeader(ArchiveStream& ar);
    // The passwords to check next (only their first 32 bytes are kept).
    void SetSuppliedPasswords(std::string_view openPassword, std::string_view editPassword);
    int CheckPasswords(platform::SecretBytes& keySource, platform::SecretBytes& editPassword);
    int Compress(const uint8_t* data, int size, uint8_t** out, int* outSize);
    int Decompress(const uint8_t* data, int size, uint8_t** out, int* outSize, int64_t limit = -1);
    int Encrypt(const uint8_t* key, int keyLength, const uint8_t* data, int size, uint8_t** out, int* outSize);
    int Decrypt(const uint8_t* key, int keyLength, const uint8_t* data, int size, uint8_t** out, int* outSize);
    int Digest(const uint8_t* data, int size, uint8_t** out, int* outSize);
    int WriteSxfFile(const char* path);
    int MakeTempName(char* out, const char* prefix);
    int PrepareOutputFolder();
    int PrepareWorkFolder();
    int ClearNameLists();
    int FreeArchiveHeader();
    bool IsArchiveHeaderValid() const;
    // Picture caches (storage/document_caches.cpp).  Clearing an entry
    // frees what it holds; the image entry's two values become 0 and 1.
    void InitImageCacheEntry(ImageCacheEntry& entry);
    void InitFileCacheEntry(MetafileCacheEntry& entry);
    // Copies a packed DIB into the entry's bitmap (made when it has none)
    // and stores the two values; the entry's bitmap, or null when memory is
    // short.  A null or empty picture keeps the bitmap's contents.
    CachedBitmap* SetCachedBitmap(ImageCacheEntry& entry, const uint8_t* dib, std::size_t size, double value1,
                                  double value2);
    void ClearImageCache();
    void ClearMetafileCache();
    // The metafile of a file through the metafile loader; null when it holds
    // none or no loader is present.
    void* LoadMetafile(const char* path);

    // ---- Record geometry (editing/) ----
    // Attributes of a record and of the children it passes them to (set
    // flags first, then the values: layer, colour, line type, width,
    // material, group); 1.
    int ChangeRecordAttributes(Cgyz* rec, int setLayer, int setColor, int setLineType, int setWidth,
                               int setMaterial, int setGroup, int layer, int color, int lineType, int width,
                               int material, int group);
    // which: 0 layer, 1 colour, 2 line type, 3 width, 4 group; 1, or 0 for
    // a record that is not a text.
    int SetAttributeOfText(Cgyz* rec, int which, int value);
    // A line as a 3D line (no thickness) or a closed 3D polyline of 5 cells
    // (and its back face with back set) into zeroed cells (10 with the back
    // face); 1.
    int ExtrudeLineToFaces(const Cgyz* line, Cgyz* out, int back);
    // The 3D form of a 2D record, built anew on every call: a line as a
    // face (one 3D line without thickness), circles, arcs, ellipses and
    // polylines as prisms (a package of top, bottom and side faces; a
    // closed outline always turning counter-clockwise) or flat 3D
    // polylines, an extended polygon by its first outline or, as a region,
    // as a face with holes (without thickness) or a slab of side faces and
    // two caps (with it); 3D records copied.  Empty for a type without a 3D
    // form, past 65534 cells (a slab: 65000) or when memory is short.
    RecordArea ExtrudeRecord(const Cgyz* rec);
    RecordArea ExtrudePolyline(const Cgyz* poly);
    RecordArea ExtrudeExtPoly(const Cgyz* poly);
    // Newell's normal, not normalised, of a 3D polyline, 3D face, polyline
    // or extended polygon (its first path); 1, or 0 for other records.
    int PolygonNormal(const Cgyz* rec, double* nx, double* ny, double* nz);
    int CircleToPolyline(const Cgyz* rec, Cgyz* out, int n);
    int ArcToPolyline(const Cgyz* rec, Cgyz* out, int n);
    RecordArea LinearizePolyline(const Cgyz* rec, int n);
    RecordArea LinearizeExtPoly(const Cgyz* rec, int n);
    int HasArcSegment(const Cgyz* rec);
    // n of 0 or less: the engine's division count; at most 3600.
    RecordArea EllipseToPolyline(const Cgyz* rec, int n);
    RecordArea EllipticArcToPolyline(const Cgyz* rec, int n);
    int DimTextAlign(int code);
    int DimTextLine(int code, int flags, double x1, double y1, double x2, double y2, double offset, double reference,
                    double* x, double* y, double* angle);
    int DimTextArc(int code, int flags, double cx, double cy, double r, double start, double end, double offset,
                   double reference, double* x, double* y, double* angle);
    // One line of a text (up to CR or the end): its length in bytes, where
    // it ends, which kinds of character it holds and how many.
    int ScanLineOfText(const char* text, const char** lineEnd, int* hasDoubleByte, int* hasSingleByte,
                       int* chars);
    void MakeInsertMatrix(Matrix3* m, double x, double y, double z, double sx, double sy, double angle);
    void MakeInsertMatrix3D(Matrix4* m, double x, double y, double z, double sx, double sy, double angleZ,
                            double angleX, double angleY, double sz);
    // On every selected record that is not hidden from start on.  mode: 1
    // keeps the sizes of texts and arrows with paper sizes.
    int MoveSelected(double dx, double dy, double dz, int start);
    int ScaleSelected(double cx, double cy, double cz, double sx, double sy, double sz, int start, int mode);
    int RotateSelected(double cx, double cy, double cz, double angle, double c, double s, int start);
    // On the record at an index of the main array; 1, or 0 for an index
    // that holds no record.
    int MoveRecordAt(int index, double dx, double dy, double dz);
    int ScaleRecordAt(int index, double cx, double cy, double cz, double sx, double sy, double sz, int mode);
    int RotateRecordAt(int index, double cx, double cy, double cz, double angle, double c, double s);
    int RotateRecordAtX(int index, double cx, double cy, double cz, double angle, double c, double s);
    int RotateRecordAtY(int index, double cx, double cy, double cz, double angle, double c, double s);
    int RotateRecordAtZ(int index, double cx, double cy, double cz, double angle, double c, double s);
    int MoveRecord(Cgyz* rec, double dx, double dy, double dz);
    int ScaleRecord(Cgyz* rec, double cx, double cy, double cz, double sx, double sy, double sz, int mode);
    int RotateRecord(Cgyz* rec, double cx, double cy, double cz, double angle, double c, double s);

    // Arrowheads: the record (type 52) and its plain shapes.  paper: the
    // sizes are paper sizes (stored times the drawing scale, flag 0x80).
    int MakeArrowhead(Cgyz* out, double x, double y, double dx, double dy, double width, double length, int style,
                      int direction, int paper);
    // The shapes of an arrow (at most 5 cells); their cell count, 0 when the
    // direction is 0 or the style is outside 1..15.
    int MakeArrowShapes(Cgyz* out, double x, double y, double dx, double dy, double width, double length, int style,
                        int direction);
    // The shapes of an arrowhead record and an end marker (at most 6
    // cells); the shapes' cell count, -1 when the record is no arrowhead.
    int ExpandArrowhead(const Cgyz* arrow, Cgyz* out);
    // Copies of records of the main array moved by minus a base point.  out
    // needs room for the cells copied (the source's cells suffice); the
    // cells written.  A package of more cells than a head can count is
    // refused (0).
    int CopyRecordMoved(int* index, Cgyz* out, double bx, double by, double bz, int keepPackages);
    int CopyPackageMoved(int index, Cgyz* out, double bx, double by, double bz, int keepPackages);
    int CopyRecordsRelative(int start, Cgyz* out, double bx, double by, double bz, int flag);

    // Transforms by matrix: points through the matrix, sizes by the factors
    // that built it, angles turned by its rotation.
    void TransformRecord(Cgyz* rec, const Matrix3& m, double sx, double sy, double r);
    void TransformRecord3D(Cgyz* rec, const Matrix4& m, double sx, double sy, double r, double rx, double ry,
                           double sz);
    // Appends the package at the index of the source array, transformed
    // through the symbol's placement, to the output area (grown as needed);
    // 1, or 0 when it cannot grow.
    int ExpandSymbolPackage(const Cgyz* symbol, const Cgyz* source, int index, RecordArea& out, int filter);

    // Extents (degrees in 0..360; sector adds the centre).
    void ArcExtents(double cx, double cy, double r, double start, double end, double z, double thickness,
                    double* x0, double* y0, double* z0, double* x1, double* y1, double* z1, int sector);
    void ArcRecordExtents(const Cgyz* arc, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1,
                          int sector);
    void EllipseRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                              double* z1);
    void EllipticArcRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                  double* z1);
    void ArrowheadExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                          double* z1);

    // ---- Keeping the arrays in shape (upkeep/) ----
    // Packs a block's array as CompactRecords packs the main one; its new
    // used count.
    int CompactBlockRecords(BlockDefinition& block);
    // Appends n cells before the block's end marker (the array grows when
    // needed); the index of the first, -1 when it cannot grow.
    int AppendToBlock(BlockDefinition& block, int n, const Cgyz* cells);
    // Widens the block's extents by the records of its cells first ..
    // first + count - 1 (records without extents leave them).
    void WidenBlockExtents(BlockDefinition& block, int first, int count);
    // Moves the cells first..end-1 after the other used cells, both parts
    // keeping their order, writes the end cell at the used count, takes
    // their number from the counter and sets end to first; 1, or 0 (the
    // array unchanged) when no scratch memory could be had.
    int MoveRangeToEnd(int first, int& end, int& counter, const Cgyz* endCell);
    void ChangeRecordFlagsAt(int index, int bits, int set);
    // On every head from the start; how many were changed.
    int ChangeFlagsFrom(int start, int bits, int set);
    // On every selected head that is not hidden; how many were changed.
    int ChangeFlagsOfSelected(int bits, int set, int start);
    // Deletes the hidden records, clears other hidden marks, packs; 0.
    int DeleteHiddenRecords();
    // Reverses a polyline or 3D polyline of one-cell lines, or each path
    // of an extended polygon or 3D face; 0.
    int ReverseLinePolyline(Cgyz* rec);

    // ---- Checks and repairs of records (repairs/) ----
    // A cell taken out of a record leaves the array's length alone: the
    // record's later cells move down, its count (and that of each enclosing
    // package) drops, and a deleted one-cell record fills its end.
    // Arrow sizes of a dimension against their paper form; 0.
    int SyncDimensionArrows(Cgyz* cells, int unused, int index);
    // Arrow sizes and the text frame of a leader; 1 when a frame cell went.
    int SyncLeaderArrow(Cgyz* cells, int unused, int index);
    // Deletes a compound-curve mark without its extended polygon; 1 then.
    int CheckCompoundCurveMark(Cgyz* cells, int unused, int index);
    // Drops children that are not 3D lines or have no length; cells removed.
    int CleanPolyline3D(Cgyz* rec);
    // Cleans each 3D polyline of a face and drops other children.
    int CleanHole3D(Cgyz* rec);
    // Drops deleted children and stray cells of a package (nested ones too).
    int CleanPackage(Cgyz* rec);
    // Deletes a viewport without a usable outline; its cell count then.
    int CheckViewport(Cgyz* cells, int unused, int index);
    // Sets the direction bit of each arc of a polyline from its neighbours.
    int OrientPolylineArcs(Cgyz* rec);
    // Takes the generated curve polylines out of a package of the main
    // array (nested packages too); the cells removed.
    int RemoveCurveApproximationsInPackage(int index);
    // Drops empty and degenerate members (a flat arc becomes a line); the
    // cells removed.
    int RepairPolyline(Cgyz* rec);
    // Repairs the polylines of an extended polygon and drops other members.
    int RepairExtPoly(Cgyz* rec);
    // Deletes a hatch without valid parameters or without its polygon (the
    // polygon's hatch key cleared); 1 when the hatch was deleted.
    int RepairHatch(Cgyz* cells, int count, int index);

    // The repair pass (bits 0: every check): grid spacings, line types,
    // layer names, block definitions (0x20), then from the start index each
    // record's attributes (0x40) and its type's check: lines 0x1, circles,
    // arcs and ellipses 0x2, texts 0x4, polylines, polygons, 3D polylines
    // and holes 0x10, block references 0x20, plain and block packages
    // 0x100, images 0x400, dimensions 0x800, leaders 0x1000, object
    // properties 0x2000, hatches 0x4000, viewports 0x10000.  Records that
    // cannot be repaired are marked deleted; the used cell count.
    int RepairRecords(int bits, int start);
    // One record of a cell array of count cells: its cell count after the
    // repair, 0 when no check applied.
    int RepairRecord(int bits, Cgyz* cells, int count, int index);
    // The children of a plain or block package; the sum of their results.
    int RepairPackage(int bits, Cgyz* cells, int count, int index);
    // Block definitions: their boxes measured, self-referring ones nothing
    // uses deleted, references to missing blocks deleted, block packages
    // inside them made plain.
    void RepairBlockDefinitions();
    // Block definitions whose records do not step whole to their end marker
    // mended as the model's records are mended after a read: an end marker
    // among the used cells ends them, a deleted record running past them is
    // cut off with what follows, a record claiming more cells than are left
    // is deleted (its own cells then stand alone; the stray ones go with the
    // packing).  Only a definition that needed it is packed, so whole ones
    // keep every cell; the open notice notes kOpenNoticeDamaged when records
    // were dropped.  The number of definitions mended.
    int MendBlockRecordRuns();

    // The in-use bits of the layers from the records of the model and of
    // every layout (block packages entered only with 1); 0.
    int MarkUsedLayers(int intoBlocks);
    // The first layer not in use from the start (the lowest allowed one
    // when negative), wrapping round when the engine's setting asks; -1.
    int FirstUnusedLayer(int start);
    // The attribute and the six tables together: 1, or 0 with every stack
    // unchanged when one is full (push) or empty (pop).
    int PushAllSettings();
    int PopAllSettings();
    // Embedded objects: every item removed with its record; 1.
    int DeleteOleItems();
    // Items marked unused (2), then those an OLE record names in use (1).
    void MarkOleItemsInUse();
    // Every item marked unused (2).
    void MarkOleItemsUnused();
    // Deletes the OLE records whose item is gone (visible count lowered);
    // how many.
    int PurgeOleRecords();
    // The cache entry of a full path (ASCII case ignored), its time stamp
    // set to now; null when not cached.
    ImageCacheEntry* FindCachedImage(const char* path);
    MetafileCacheEntry* FindCachedMetafile(const char* path);
    // An arrow as one arrowhead record (asRecord) or as its shapes.
    int MakeArrow(Cgyz* out, double x, double y, double dx, double dy, double width, double length, int style,
                  int direction, int paper, int asRecord);
    // Refits a leader's text frame round its text (kinds 2 and 3 with the
    // fit flag); 0.
    int FitLeaderFrame(Cgyz* cells, int count);
    // One attribute (0 layer, 1 colour, 2 line type, 3 width, 4 group) of
    // every text of a dimension; the last result, 0 for another record.
    int SetDimensionTextAttribute(Cgyz* dimension, int which, int value);

    // Link keys: the lowest free key at or above k (k below 1 counts as 1;
    // -1 when none), one more than the highest in use at or above k (1 when
    // none), and fresh keys for every pair found from the start index (the
    // pairs renumbered; a keyed record without a partner loses its key).
    int FirstFreeCurveKey(int k) const;
    int NextCurveKey(int k) const;
    int RenumberCurveKeys(int start);
    int FirstFreeBlockKey(int k) const;
    int NextBlockKey(int k) const;
    int RenumberBlockKeys(int start);
    int FirstFreeDimensionKey(int k) const;
    int NextDimensionKey(int k) const;
    int RenumberDimensionKeys(int start);
    int FirstFreeLeaderKey(int k) const;
    int NextLeaderKey(int k) const;
    int RenumberLeaderKeys(int start);
    int FirstFreeHatchPackageKey(int k) const;
    int NextHatchPackageKey(int k) const;
    int RenumberHatchPackageKeys(int start);
    int FirstFreeRegionKey(int k) const;
    int NextRegionKey(int k) const;
    int RenumberRegionKeys(int start);
    int FirstFreeDimId(int k) const;
    int FirstFreeHatchKey(int k) const;
    int NextHatchKey(int k) const;
    int RenumberHatchKeys(int start);
    // Fresh dimension ids for dimensions with their first text and for each
    // element and text pair (the ids fill the lowest holes); pairs made.
    int RenumberDimIds(int start);
    // Unlinking a family from the start index: keys cleared, its packages
    // deleted (and removed inside the packages entered); 1.
    int UnlinkBlocks(int start);
    int UnlinkDimensions(int start);
    int UnlinkLeaders(int start);
    int UnlinkHatchPackages(int start);
    // Searches by key from a start index (into packages); -1 for key 0, a
    // start outside the used cells, or none.
    int FindHatchPackage(int key, int start) const;
    int FindExtPolyByKey(int key, int start) const;
    int FindHatchByKey(int key, int start) const;
    int FindExtPolyByHatchNo(int key, int start) const;
    // The partner of a generated polyline, a block, dimension or leader
    // package, or a polygon's hatch, searched from 0; -1 otherwise.
    int FindLinkedRecord(const Cgyz* rec) const;
    // 1 when a head of the type occurs from the start (inside packages at
    // any depth with intoPackages), else 0.
    int ContainsRecordType(int type, int intoPackages, int start) const;
    // 2: a pattern hatch of that name is linked to a polygon, 1: such
    // hatches exist unlinked, 0: none (or an empty name).
    int HatchPatternUsage(const char* name) const;
    // Renames the block references of a name (ASCII case ignored), inside
    // plain packages too; how many.
    int RenameBlockReferences(const char* oldName, const char* newName, int start);
    int RenameBlockReferencesInBlock(const char* oldName, const char* newName, BlockDefinition& block);

    // ---- Curve spans, curve definitions and leader frames (curves/) ----
    // n line cells (copies of the template: type 2, flag 8) through one span
    // of three (quadratic B-spline) or four (cubic B-spline, Bezier)
    // control points, from t = 0 in steps of 1/n; 1.
    static int QuadSpanToLines(Cgyz* out, const Cgyz* tmpl, const double* xs, const double* ys, int n);
    static int CubicSpanToLines(Cgyz* out, const Cgyz* tmpl, const double* xs, const double* ys, int n);
    static int BezierSpanToLines(Cgyz* out, const Cgyz* tmpl, const double* xs, const double* ys, int n);
    // Control values of one coordinate of the cubic B-spline through the n
    // data values (out needs n + 2 places: the end values follow); the
    // sweeps made (at most 20).
    static int SolveSplineAxis(const double* data, double* out, int n, int closed, int reflected);
    // The generated polyline (kind 1, the definition's attributes and key)
    // of a kind-2 or kind-4 definition; empty for fewer than 3 cells or
    // when memory is short.
    RecordArea QuadSplineToPolyline(const Cgyz* def);
    RecordArea SplineToPolyline(const Cgyz* def);
    // The generated polyline of a kind-3 definition: the uniform cubic
    // B-spline of its points (or of the controls that pass through them,
    // byte 17 bit 4), phantom points at the ends of an open curve; empty for
    // fewer than 3 cells or 2 points, or when memory is short.
    RecordArea BSplineToPolyline(const Cgyz* def);
    // The generated polyline of a curve definition by its kind (2, 3, 4);
    // empty for any other record.
    RecordArea CurveToPolyline(const Cgyz* def);
    // From the start: generated polylines deleted, curve definitions
    // unlinked, and the generated polylines inside packages cut out; 1.
    int StripCurveApproximations(int start);
    // The vertices of a kind-3 definition and their control values (the
    // arrays need vertices + 2 places); 1.
    int SolveSplineControls(const Cgyz* poly, int* count, double* xs, double* ys);
    // The frame round a leader's text box (five corners, grown in place by
    // the margins); 0.
    int LeaderRectFrame(double* xs, double* ys, double mx, double my, double* outX, double* outY, double* width,
                        double* height, double* angle);
    int LeaderEllipseFrame(double* xs, double* ys, double mx, double my, double* cx, double* cy, double* rx,
                           double* ry, double* angle);
    // Cuts the leader's line chain at the frame (2: frame lines, 3: an
    // ellipse cell); the line cells seen.
    int TrimLinesToFrame(int n, Cgyz* lines, int frameKind, int frameCount, const Cgyz* frame);

    // ---- Paper, scale and extents (paper/) ----
    // The scale (5, 3.33, 2.5, 2 or 1 times a power of ten) at which the
    // extents fit the paper, margin: the drawing taken 1.01 times smaller;
    // 1, or 0 (scale kept) for a drawing of no width and no height.
    int FitScaleToPaper(int margin);
    // The smallest paper of types 7 down to 1 the extents fit at the scale;
    // 1, or 0 when none fits (type 1 is then taken).
    int ChoosePaperSize(int margin);
    void ExtendExtents(double x, double y, double z);
    void ResetExtentsToPaper();
    void PointRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1);
    void LineRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1);
    void CircleRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                             double* z1);
    void Line3DRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                             double* z1);
    void CameraRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                             double* z1);
    // A text's box: the view's measured corners when m_bMeasureByView
    // is 1 and a view measures it, else laid out from its sizes.
    void TextRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1);
    void OleRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1);
    // The light's point alone when its light definition says so (kind bit
    // 1: no target of its own), else as a camera.
    void LightRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                            double* z1);
    // The box of the viewport's outline merged into the values passed in
    // (they never shrink); nothing changes without an outline.
    void ViewportRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                               double* z1);
    // The 3D box of any record (empty, minimum above maximum, for a type
    // that has none): arc option 1 adds an arc's centre, the base-point
    // option a symbol's or block's base point; with skip-hidden set a
    // container on layer 0 leaves out its children on hidden layers.
    void GetRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1,
                          int arcOption, int basePointOption, int skipHidden);
    // The five corners (the first again at the end) of an image from its
    // base point, stored width and height, crop fractions (with crop set)
    // and rotation; 1.
    int ImageOutline(const Cgyz* image, double xs[5], double ys[5], int crop);
    void GetImageExtents(const Cgyz* image, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1,
                         int crop);
    // Boxes of an ellipse and an elliptic arc given by values, from their
    // polylines at the engine's division.
    void EllipseExtents(double cx, double cy, double rx, double ry, double rotation, double* x0, double* y0,
                        double* z0, double* x1, double* y1, double* z1);
    void EllipticArcExtents(double cx, double cy, double rx, double ry, double rotation, double start, double end,
                            double* x0, double* y0, double* z0, double* x1, double* y1, double* z1);
    // The records from the start that need raster printing (transparent
    // fills and images); block packages entered only with the flag.
    int CountTransparentRecords(int start, int enterBlockPackages, int skipHidden);
    // The drawing extents of the visible top-level records from the start
    // (overlays whose bit 0 of byte 17 is clear count whatever their marks
    // and layer); the paper frame when nothing counts.  Boxes with corners
    // that are not finite widen nothing.
    void ComputeDrawingExtents(int layerFilter, int start, int arcOption, int basePointOption);
    void ExtendExtentsByRecord(const Cgyz* rec, int arcOption, int basePointOption, int layerFilter);
    // Brings the selected visible top-level records to the end of the array
    // in their order (the others keep theirs in front): first index and the
    // number of selected records; 1, or 0 for an empty document or when the
    // records cannot be moved.  One pass when scratch memory is had, else
    // run by run.
    int GatherSelectedRecords(int* first, int* count);
    // The same, each run of selected records moved on its own through the
    // record store's scratch rule.
    int GatherSelectedRecordsRunByRun(int* first, int* count);
    // Checks a text record: deleted (type 0) when it cannot be shown,
    // else its small values, angles, type and flag byte normalised; its
    // cell count.
    int CheckTextRecord(int index);
    PaperSettings CurrentPaperSettings() const;
    void ApplyPaperSettings(const PaperSettings& settings);
    // The paper of a layout entry becomes the document's current paper: its
    // scales, type, direction, size, origin, drawing values and flag; 1.
    int LoadLayoutPaper(const LayoutEntry& entry);
    // The same for the entry of a layout number; 0 for a number outside
    // the table.
    int LoadLayoutPaper(int n);
    // At most four saved sets: 0 when full (push) or empty (pop), else 1.
    int PushPaperSettings();
    int PopPaperSettings();

    // ---- Contents and the file header (contents/) ----
    // Empties the document: only the end marker is left, blocks, patterns
    // and caches are freed while the tables keep their capacity.
    void DeleteContents();
    // The paper outline as four lines and an end marker (m_PaperFrame).
    void BuildPaperFrame();
    // Fills the 8192-byte header for a save from the document (a view
    // would supply the window and projection; without one their defaults
    // are written); 1, or 0 when the header buffer cannot be had.
    int FillFileHeader();

    // The document's settings from the header just read (gated by its
    // version word and revision, the current attribute range-checked field
    // by field); 1.  (The archive and its files are the archive kinds' own:
    // engine/formats/archive/gyz_files.h, engine/formats/protection/.)
    int ApplyFileHeader();
    // The passwords of the next protected save (empty: none); their flags
    // follow them.  Only the first 32 bytes of each are kept.
    void SetSecurePasswords(std::string_view openPassword, std::string_view editPassword);

    // ---- Opening and saving by extension (open_save/) ----
    // The save counterpart of OnOpenDocument: 1, or 0 with the last error.
    int OnSaveDocument(const char* path);
    // What every open ends with: the store made consistent, packages and
    // links rebuilt, extents and paper outline; 1.
    int NormalizeAfterLoad(const char* path, int dxfOrDwg);
    // The same inside every layout that holds records.
    void NormalizeLayouts(const char* path);
    // Whether NormalizeLayouts would leave the main records as they are (no
    // layout entered or left).
    bool NormalizeLayoutsIdle() const;
    // Compacts and rebuilds every generated package and link.
    void RelinkAll();
    // The paper centred on the drawing's extents at the plot scale.
    void CentrePaperOnDrawing();
    // After a drawing was read from another format: its extents, the plot
    // scale and paper fitted to it where they are open (always: in any
    // case), the paper centred.
    void FitPaperToDrawing(bool always);
    // Starts the document from the default template "tovwin.gyz" of the
    // engine's folder (or the template at path): its print and paper
    // settings, current attribute, tables, blocks and patterns; 1, or 0
    // (the document as it was) when there is none or it cannot be opened.
    int LoadDefaultTemplate(const char* path = nullptr);
    // A reference path made relative to, or absolute from, a base path
    // (null: the document's own path) into out (260 bytes): the result of
    // MakeRelativeReferencePath / MakeAbsoluteReferencePath, or 0 with out
    // empty when both the base and the document's path are empty.
    int MakeRelativePath(const char* base, const char* path, char* out) const;
    int MakeAbsolutePath(const char* base, const char* path, char* out) const;

    // ---- Exploding complex records before a save (explode/) ----
    // Modes: 0 Gyz archive version 4, 1 version 2, 2 version 1, 3 Gyw, 4 Gyp,
    // 5 MDL, 6 DXF/DWG, 7 jwc, 8 jww, 10 Gyz version 3.  Option bits: 0x1
    // symbols, 0x2 dimensions, 0x4 leaders, 0x8 ellipses, 0x10 extended
    // polygons, 0x400 block references (inside definitions), 0x800 coded
    // texts, 0x1000 overlays, 0x2000 run texts, 0x4000 text polygons,
    // 0x10000 image hatches.  Up to 21 rounds of compacting, repairing and
    // exploding, then the block definitions; 1, or 0 when memory ran out
    // (what was exploded stays exploded).  A record whose replacement
    // cannot be built stays as it is.
    int ExplodeComplexRecords(int mode, int bits);
    // One round over the records present at its start (replacements are
    // visited by the next); 1, or 0 when an append failed.
    int ExplodeRecords(int& counter, int mode, int bits);
    // The same over a package's children: replacements go right behind the
    // record while every package around stays below 65534 cells (65533 for
    // the polylines of ellipses), else at the end of the array; end moves
    // with the package.
    int ExplodeInPackage(int package, int& end, int& counter, int mode, int bits);
    int ExplodeBlockDefinitions(int mode, int bits);
    int ExplodeInBlockDefinition(BlockDefinition& def, int& counter, int mode, int bits);
    int ExplodeInBlockPackage(BlockDefinition& def, int package, int& end, int& counter, int mode, int bits);
    // The rule table for the record at i of cells (where: 0 the document's
    // top level, 1 inside a package, 2 a block definition): in-place rules
    // are applied at once, replacements are returned.
    explode::Plan PlanExplode(Cgyz* cells, int used, int i, int mode, int bits, int where);

    // ---- Symbol, overlay and image references (references/) ----
    // The makers fill out (room for kReferenceRecordRoom cells) with one
    // record from the current attribute and the values, its path cells made
    // from the file path and its path relative to the base (null: the
    // document's own path); the cell count, -1 for an empty file path.  An
    // image takes its drawing size from the picture's natural size (0 when
    // the picture cannot be read).
    int MakeSymbol(Cgyz* out, const char* base, const char* file, int kind, int flags, int layerMode, double x,
                   double y, double z, double sx, double sy, double sz, double rx, double ry, double rz) const;
    int MakeOverlay(Cgyz* out, const char* base, const char* file, int kind, int flags, int layerMode, double x,
                    double y, double z, double sx, double sy, double sz, double rx, double ry, double rz, double x1,
                    double y1, double x2, double y2, int order1, int order2) const;
    int MakeImage(Cgyz* out, const char* base, const char* file, int kind, int options, int transparency,
                  int colorKey, double x, double y, double z, double widthFactor, double heightFactor, double angle,
                  float cropLeft, float cropRight, float cropTop, float cropBottom);
    // Made and appended: the index, or -1.
    int AddSymbol(const char* base, const char* file, int kind, int flags, int layerMode, double x, double y,
                  double z, double sx, double sy, double sz, double rx, double ry, double rz);
    int AddOverlay(const char* base, const char* file, int kind, int flags, int layerMode, double x, double y,
                   double z, double sx, double sy, double sz, double rx, double ry, double rz, double x1, double y1,
                   double x2, double y2);
    int AddImage(const char* base, const char* file, int kind, int options, int transparency, int colorKey, double x,
                 double y, double z, double widthFactor, double heightFactor, double angle, float cropLeft,
                 float cropRight, float cropTop, float cropBottom);
    // The file a record names (out: 260 bytes), found only as an ordinary
    // file by a stored absolute path (network paths, devices, pipes and
    // folders name nothing; nothing is looked up in the current folder): 1
    // by the relative path against the base (null: the document's path), 2
    // at the absolute path, 3 beside the base (only when a base is given),
    // 0 none.  The type forms accept 1 and 2 (images), 1 to 3 (overlays),
    // or 1 and 2 and then the application's symbol folder (symbols; an
    // empty folder finds nothing); 1 found, 0 not.
    int ResolveReferencePath(const char* base, const char* absolutePath, const char* relativePath, char* out) const;
    int ResolveSymbolPath(const char* base, const char* absolutePath, const char* relativePath, char* out) const;
    int ResolveOverlayPath(const char* base, const char* absolutePath, const char* relativePath, char* out) const;
    int ResolveImagePath(const char* base, const char* absolutePath, const char* relativePath, char* out) const;
    // The referenced drawing from the application's cache with the raw
    // (non-zero) or the prepared snapshot put back into it; null when this
    // document does not resolve such references (symbols: role 1,
    // overlays: any role but 0), the file is not found or cannot be loaded.
    // The overlay form with openDocument gives the user's open document of
    // that path instead.
    CTovwinDoc* GetSymbolDocument(const Cgyz* symbol, int raw);
    CTovwinDoc* GetSymbolDocumentByPath(const char* absolutePath, const char* relativePath, int raw);
    CTovwinDoc* GetOverlayDocument(const Cgyz* overlay, int raw, int openDocument);
    CTovwinDoc* GetOverlayDocumentByPath(const char* absolutePath, const char* relativePath, int raw,
                                         int openDocument);
    // The top-level symbol (overlay) records' files loaded into the caches:
    // how many were found and loaded.
    int PreloadSymbolFiles(const char* base, int first);
    int PreloadOverlayFiles(const char* base, int first);
    // Re-basing on a path: each record's file found by its type's rules and
    // its path cells rewritten with the found path and its path relative to
    // the base (everything else of the record kept); unchanged when not
    // found, when nothing differs or when the array cannot hold it.  The
    // walks return 0, the one-record forms the change of cell count.
    // Symbols and images are re-based inside packages too, overlays at the
    // top level only.
    int RebaseSymbols(const char* base, int first);
    int RebaseOverlays(const char* base, int first);
    int RebaseImages(const char* base, int first);
    int RebaseSymbol(const char* base, int index);
    int RebaseOverlay(const char* base, int index);
    int RebaseImage(const char* base, int index);
    int RebaseSymbolsInPackage(const char* base, int package);
    int RebaseImagesInPackage(const char* base, int package);
    // After an open (the dispatch's reference step): symbols re-based and
    // preloaded unless the document is a symbol drawing (role 1), overlays
    // only for a user's document (role 0), images always.  Before a save:
    // all three re-based.
    void RefreshReferences(const char* path);
    void RebaseAllReferences(const char* path);
    // A symbol or overlay as plain records of its drawing (as loaded):
    // filtered by the layer mode when filter is set, placed by the record,
    // nested symbols (overlays and embedded objects) left out; symbols under
    // unequal scales make arcs of polylines and polygons into lines, records
    // take the symbol's layer (when not 0) and group; overlays with bit 0x20
    // are cut to their rectangle.  Empty when the drawing cannot be had, is
    // being expanded already, or memory runs out.
    RecordArea ExpandSymbol(const Cgyz* symbol, int filter);
    RecordArea ExpandOverlay(const Cgyz* overlay, int filter);
    // Pictures: loaded once per document (ordinary files of a known picture
    // kind only); the entry, or null.
    ImageCacheEntry* CacheImageFile(const char* path);
    const CachedBitmap* FindImageBitmap(const char* absolutePath, const char* relativePath);
    const CachedBitmap* GetImageBitmap(const Cgyz* image);
    // The metafile picture of an image record of kind 1, loaded into the
    // metafile cache on first use; null without one.
    const void* GetImageMetafile(const Cgyz* image);
    // The picture's natural size in millimetres (72 dots per inch where its
    // file gives no resolution); 1, or 0 with both 0.
    int ImageNaturalSize(int kind, const char* path, double* width, double* height);
    // The drawing size from the size factors (extent) and back (size); 1,
    // or 0 with nothing changed when the picture is unavailable.
    int UpdateImageExtent(Cgyz* image);
    int UpdateImageSize(Cgyz* image);
    // The picture cropped by the record's fractions into target: 1, 0 when
    // the picture is unavailable, -1 (target untouched) when nothing is left.
    int CropImageBitmap(const Cgyz* image, CachedBitmap& target);

    // Embedded objects the last read found in the file and left out (no
    // object server runs them here).
    int m_nOleItemsLeftOut = 0;

    // ---- Rendering the paper to a bitmap (render/) ----
    // Draws the paper area through the document's view into a fresh white
    // 24-bit image at dpi (resolution kept in dots per metre); 1, or 0 with
    // the last error 0x20001 (no view) or 0x20002 (no bitmap).  The view's
    // state is the same afterwards on every path.
    int RenderToBitmap(RenderedBitmap& out, int dpi);
    // The same in a colour mode of the document (0 black, 1 grey, 2 the
    // colours).
    int RenderPaper(RenderedBitmap& out, int dpi, int colourMode);
    // The paper area written as a picture file at dpi: mode 1 black and
    // white (TIFF, PNG or BMP by the path's extension; TIFF compressed by
    // CCITT group 4 with the flag), else colour (also JPEG; TIFF by LZW
    // with the flag).  1, or 0 with the last error: 0x20001 (no view, an
    // extension that names no writer, a writer that failed: no file is
    // left), 0x20002 (no picture).  The view is the same afterwards.
    int WriteImage(const char* path, int mode, int dpi, int compress);
    // The paper as a one-bit picture (black where the drawing is nearer
    // black than white) and as a 24-bit picture, with dpi / 25.4 x 1000
    // pixels per metre: 1, or 0 with the last error set.
    int RenderMonochrome(CDIBitmap& target, int dpi);
    int RenderColour(CDIBitmap& target, int dpi);

    // ---- Paper layouts (layouts/) ----
    // While layout n is entered its array is the main array: the model's
    // waits in m_ParkedModel.  Records carry their layout number in the top
    // 7 bits of the layer word.
    int GetActiveLayoutNo() const { return m_nActiveLayout; }
    int SetActiveLayoutNo(int n);
    // Parks the model and loads slot n: the number active before, or 0
    // when n is not positive or a model is parked already.
    int EnterLayout(int n);
    // 1, or 0 when no layout is entered.
    int LeaveLayout();
    int ChangeActiveLayout(int n);
    // Saves the view's window and paper into the active layout's entry,
    // then shows layout n (when not negative and not active); the number
    // active before.
    int SwitchLayout(int n, CTovwinView* view);
    int FindFreeLayoutNo(int start) const;
    // Fills the entry of the number (negative: the next free one); the
    // number, or -1 when none below the limit is free.
    int AddLayout(int* number, const char* name, int flags, int paperType, int direction, double paperWidth,
                  double paperHeight, double paperX, double paperY, double plotScale, double sizeFactor,
                  double ignored1, double ignored2, double drawing0, double drawing1, double gridX, double gridY,
                  double originX, double originY, double centreX, double centreY, double width, double height);
    // Every layout record out of the main array: those with a number of
    // 1..126 whose entry is free fill it, all are deleted; how many filled.
    int CollectLayoutRecords();
    // One layout record per used entry appended to the main array; how
    // many (it stops at the first that cannot be appended).
    int EmitLayoutRecords();
    void InitLayoutLimits();
    void ClearLayoutTable();
    int CountLayoutCells(int n) const;
    int AllocLayoutSlot(int n, int cells);
    int MoveRecordsToLayout(int n);
    int MergeLayoutRecords(int n);
    void AllocLayoutSlots();
    void MoveAllLayoutRecords();
    void MergeAllLayouts();
    // Limits, collect, allocate and move: what a new or opened drawing does.
    void SetUpLayouts();
    void ClearLayoutSlot(int n);
    void FreeLayoutSlot(int n);
    void ClearAllLayoutSlots();
    void FreeAllLayoutSlots();
    void ApplyLayoutToView(CTovwinView* view, int n);
    void ReadViewIntoLayout(CTovwinView* view, int n);
    void ApplyLayoutPaper(int n);
    // A rectangle viewport (type 29, 4 cells) with the current attribute on
    // the layout; 4.
    int MakeViewport(Cgyz* out, int layoutNo, int flag, const double values[7], const double outline[5],
                     int fillCode, int fillRGB, int byte19, const uint8_t data[48]) const;
    LayoutEntry* GetLayoutEntry(int n) { return n >= 0 && n < kLayoutEntryCount ? &m_Layouts[n] : nullptr; }

    // ---- State ----
    void SetModifiedFlag(int modified = 1) { m_bModified = modified; }
    int IsModified() const { return m_bModified; }

    // ---- Table entries by number (no range check beyond the table) ----
    uint8_t* LayerEntry(int i) { return m_Layers[i]; }
    const uint8_t* LayerEntry(int i) const { return m_Layers[i]; }
    uint8_t* ColorEntry(int i) { return m_Colors[i]; }
    const uint8_t* ColorEntry(int i) const { return m_Colors[i]; }
    uint8_t* LineTypeEntry(int i) { return m_LineTypes[i]; }
    const uint8_t* LineTypeEntry(int i) const { return m_LineTypes[i]; }
    uint8_t* WidthEntry(int i) { return m_Widths[i]; }
    const uint8_t* WidthEntry(int i) const { return m_Widths[i]; }
    uint8_t* LightDefinitionEntry(int i) { return m_LightDefinitions[i]; }
    uint8_t* MaterialDefinitionEntry(int i) { return m_MaterialDefinitions[i]; }
    Cgyz* Records() { return m_Records.data(); }
    const Cgyz* Records() const { return m_Records.data(); }
    int Capacity() const { return m_Records.capacity(); }
    int BlockCapacity() const { return m_Blocks.capacity(); }
    int HatchPatternCapacity() const { return m_HatchPatterns.capacity(); }

    // ---- Record store ----
    CellArray m_Records;          // the main array, ending with an end marker
    int m_nUsedCells = 0;         // index of the end marker
    int m_nRecordCount = 0;       // cells of records that are not hidden
    int m_nSelected = 0;
    int m_nChangeCount1 = 0;
    int m_nChangeCount2 = 0;
    // The census of the records as they stand, handed from one pass after
    // loading to the next with nothing between them (HandOverCensus, then
    // TakeHandedCensus in the next); empty otherwise.
    RecordCensus m_HandedCensus;
    bool m_bCensusHanded = false;
    bool m_bCensusAsked = false;
    CurrentAttribute m_CurAttr;
    engine::ByteBlock m_Header;   // the 8192-byte archive header

    // ---- Tables ----
    uint8_t m_Layers[kLayerTableEntries][kLayerEntryBytes] = {};
    uint8_t m_Colors[kColorTableEntries][kColorEntryBytes] = {};
    uint8_t m_LineTypes[kLineTypeCount][kLineTypeEntryBytes] = {};
    uint8_t m_Widths[kWidthCount][kWidthEntryBytes] = {};
    // Layers the DWG and DXF exports write frozen and not plotted (value
    // 150: the program asks it of its settings layer, which other programs
    // must not show or plot).  1 frozen; no file holds it.
    uint8_t m_LayerExportFrozen[kLayerCount] = {};
    // The extension tables (lights, materials, the settings and the
    // path-set record), kept in the ".mml" companion of a drawing.
    uint8_t m_LightDefinitions[kExtensionTableEntries][kLightDefinitionBytes] = {};
    uint8_t m_MaterialDefinitions[kExtensionTableEntries][kMaterialDefinitionBytes] = {};
    uint8_t m_MmlSettings[kMmlSettingsBytes] = {};
    uint8_t m_MmlPathSet[kMmlPathSetBytes] = {};
    TEXT_STYLE m_TextStyles[32] = {};
    TEXT_STYLE m_CurTextStyle = {};
    uint8_t m_NoteTable[kNoteCount][kNoteEntryBytes] = {};
    EntryTable<BlockDefinition> m_Blocks;
    int m_nBlocks = 0;
    EntryTable<HatchPatternEntry> m_HatchPatterns;
    int m_nHatchPatterns = 0;

    // ---- Paper, scale and text settings ----
    double m_dScale = 0.01;        // plot scale: paper units per model unit
    int m_bMeasureByView = 1;      // 1: text extents come from the view's measure
    double m_dSizeFactor = 1.0;
    double m_dTextFactor = 1.0;    // multiplies sizes of styles that are not absolute
    double m_dFullWidthFactor = 1.0;  // advance of a full-width character in half-width ones, when fitting
    int m_nPaperType = 3;
    int m_nPaperDir = 0;
    double m_dPaperWidth = 594.0;
    double m_dPaperHeight = 420.0;
    double m_dPaperLeft = 0.0;
    double m_dPaperTop = 42000.0;  // paper height / plot scale
    uint8_t m_NumberFormat[4] = {',', '.', 3, 0};  // grouping symbol, decimal symbol, digits, decimals
    int m_bPointText = 0;          // base-point flag of every text (1 or 0)
    int m_bReferenceOff = 0;       // 1: symbol references are disabled
    double m_dPaperExtra[3] = {};  // further paper values kept with the settings
    int m_nPaperExtraFlag = 0;
    double m_dExtents[6] = {};     // drawing extents: minimum x, y, z, maximum x, y, z
    PaperSettings m_PaperStack[kPaperStackDepth];
    Cgyz m_PaperFrame[5] = {};    // the paper outline: four lines and an end marker
    std::string m_strComment;      // the drawing's comment, its title in Gyw files (CP932)
    int m_nDataNumber = 0;         // the drawing's data number (texts show it by {TCODE:DataNumber})
    int64_t m_tTimeStamp = 0;      // when the document object was made (seconds since 1970, UTC)
    int m_nSavedVersion = 0;       // the save-version setting of the last header fill
    int m_nPaperStack = 0;

    // ---- Settings the archive header carries (contents/gyz_file_header.h);
    // m_dPaperExtra[0..1] are drawing values 2 and 3 and m_nPaperExtraFlag
    // is the layout flag ----
    int m_nUnit = 0;                  // 0 mm, 1 cm, 2 m, 3 km, 4 inch, 5 foot, 6 yard
    double m_dUnitFactor = 1.0;       // millimetres to the drawing unit
    double m_dWorkOrigin[3] = {};     // work plane and grid origin x, y, z
    double m_dGridSpacing[3] = {1000.0, 1000.0, 1000.0};
    int m_nDocumentInt1152 = 1;
    int m_bWorkPlaneSnap = 0;         // the document's copy; follows the active layout
    double m_Matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // a 2D transform, row by row
    double m_dViewRotation = 0.0;     // degrees, as the document keeps it
    int m_nViewRotationSwitch = 0;
    int m_nPrintMode = 0;             // 0 all black, 1 grey, else the colour table's colours
    int m_nPrintValues[4] = {};
    double m_dPrintMargins[4] = {};   // bottom, left, right, top (millimetres)
    int m_bMarginsOn = 0;
    int m_nPrintScaleMode = 0;        // 0 plot scale, 1 fit, 2 given print scale
    int m_bWidthByColor = 0;
    double m_dPrintScale = 0.01;
    int m_bFitToMargins = 0;
    int m_nPrintAlignment = 0;        // 0..8
    int m_nPrintValue536 = 0;
    int m_bPlotScaleFollowsPrint = 1;
    double m_PaperRect[4] = {0.0, 0.0, 59400.0, 42000.0};  // print area x1, y1, x2, y2
    int m_bPrintAreaDefined = 0;      // 1: the print area above is printed (value id 83)
    double m_dSavedPlotScale = 0.01;  // the plot scale kept while a print runs
    int m_nDrawingInts[4] = {};       // header 640, 644, 648, 652
    double m_dDrawingDoubles[9] = {}; // header 656 to 720
    int m_nDrawingValue88 = 0;
    double m_dDrawingValue89 = 0.0;
    int m_bPaperRotated = 0;          // printed turned by 90 degrees
    uint32_t m_crDocumentColor = 0x808080;
    int m_bViewSnapAssist = 1;        // the paper frame snap: 0 switches it off
    // The reference point of the snaps that work from a point (value ids
    // 102 to 104 set both copies, get reads the first).
    double m_dSnapReference[3] = {};
    double m_dSnapReferenceCopy[3] = {};
    std::string m_strNames[2];        // two names of at most 255 bytes (CP932)
    int m_nDocumentInts1744[3] = {};  // header 1744, 1752, 1756
    TEXT_STYLE m_TextFontA = {};      // the drawing's two default text fonts
    TEXT_STYLE m_TextFontB = {};
    int m_nDrawingValue1860 = 0;
    int m_bEmbedFiles = 1;            // embed the files the records refer to
    int m_bEmbedExtData = 0;          // keep the extension data inside the archive
    int m_bWhiteNotPrinted = 0;
    int m_bZeroWidthNotPrinted = 0;
    int m_nDrawingValue91 = 0;
    double m_dDrawingValue94 = 0.0;   // a print value kept for callers, not saved
    int m_nDrawingValue95 = 0;
    int m_nDrawingValue96 = 256;      // 0..256
    int m_nDocumentValue = 0;         // from the engine setting at construction
    char m_szKinsokuHead[256] = {};   // characters that may not begin a line (CP932)
    char m_szKinsokuTail[256] = {};   // characters that may not end a line
    int m_nKinsokuHeadMode = 0;
    int m_nKinsokuTailMode = 0;
    int m_bKinsoku = 1;               // rectangle texts obey the kinsoku rules
    int m_nDrawingValue2476 = 0;
    DrawingFileState m_DrawingFile;   // what a Gyw or Gyp drawing's header carries besides the records

    int m_bTextSaveFlag = 0;          // 1: every text's save flag is set before an archive save
    ViewStateRec m_ViewsA[kSavedViewCount] = {};  // saved views
    ViewStateRec m_ViewsB[kSavedViewCount] = {};

    // ---- Paper layouts ----
    LayoutEntry m_Layouts[kLayoutEntryCount] = {};
    LayoutCellSlot m_LayoutCells[kLayoutEntryCount];
    LayoutCellSlot m_ParkedModel;     // the model's array while a layout is entered
    bool m_bModelParked = false;
    int m_nLayoutLimit = 0;           // layout numbers lie below it
    int m_nLayoutLimit2 = 0;
    int m_nActiveLayout = 0;

    // ---- State ----
    int m_nLastError = 0;
    // What the last open left out though it succeeded: bits of
    // open_save/open_notices.h (0 nothing).  Reset by OnOpenDocument.
    int m_nOpenNotice = 0;
    // What the last save left out of its file though it succeeded: bits of
    // open_save/open_notices.h (0 nothing).  Reset by OnSaveDocument.
    int m_nSaveNotice = 0;
    // The records of the DWG file last opened that the engine does not
    // convert, for a DWG save of the same version (the DWG open fills it;
    // DeleteContents and every open through the drawing formats clear it).
    KeptDrawingRecords m_KeptDrawingRecords;
    int m_bModified = 0;
    CTovwinView* m_pView = nullptr;   // made and deleted through the neighbours' view hooks
    void (*m_pViewDeleter)(CTovwinView*) = nullptr;
    CTovDocTemplate* m_pTemplate = nullptr;
    std::string m_strDocumentTitle;   // "TOVWIN1", or the file name of the path
    std::string m_strPathName;
    int m_bAutoDelete = 0;            // 1: closing deletes the document (its template's documents)
    int m_nAuxKind = 0;               // the owner value of an auxiliary document
    int m_bNoRefRefresh = 0;          // 1 while a protected save skips the reference refresh
    // Block names to apply to references after definitions were merged
    // under new names.
    std::vector<std::string> m_BlockRenameOld, m_BlockRenameNew;
    int m_nBlockRenames = 0;
    // Definitions a merge left out because every renamed form was taken.
    int m_nMergeBlocksLeftOut = 0;
    // The definitions by name (FindBlockDefinition); operations that change
    // names or entries in place without changing the count invalidate it.
    BlockNameIndex m_BlockNameIndex;
    // The shared budget of expansions while a BlockExpansionScope is open
    // (the open and the save), and how many scopes are.
    BlockExpansionBudget m_BlockExpansionBudget;
    int m_nBlockExpansionScopes = 0;
    // Set when the last expansion of a reference was not made because it
    // passed its budget (the view then shows the reference's box).
    int m_bLastExpansionCut = 0;

    // ---- Storage ----
    SecureState m_Secure;
    int m_bSecured = 0;               // read-only lock set by the password check
    char m_szSecurePath[260] = {};    // kept by the protected archive code
    char m_szOutputFolder[260] = {};  // stored paths; empty until first needed
    char m_szWorkFolder[260] = {};
    platform::FileIdentity m_OutputFolderId;  // the folders this document made
    platform::FileIdentity m_WorkFolderId;
    std::unique_ptr<platform::CompoundFile> m_pRootStorage;
    int m_bCompoundFile = 1;
    int m_bEmbedded = 0;
    std::vector<std::string> m_EmbeddedStoredNames;
    std::vector<std::string> m_EmbeddedNewNames;
    int m_nEmbeddedFiles = 0;
    std::vector<std::unique_ptr<ImageCacheEntry>> m_ImageCache;
    std::vector<std::unique_ptr<MetafileCacheEntry>> m_MetafileCache;

    // ---- Long-name tables ----
    LongNameTable m_PackageNamesByShort, m_PackageNamesByLong;
    LongNameTable m_BlockNamesByShort, m_BlockNamesByLong;
    LongNameTable m_FontNamesByShort, m_FontNamesByLong;
    int m_nLongNameHint = 0;

private:
    // The compactions' one walk (census counted where given).
    int PackRecordArray(bool hiddenMarks, bool selection, RecordCensus* census);
    int ExplodeReplaced(int index, explode::Plan& plan, const std::vector<int>& chain, int* inserted);
    int ExplodeRecordsUpTo(int end, int& counter, int mode, int bits, const std::vector<int>& none);
    // Where the records appended in the running explode round start (their
    // keys are renumbered when it ends); -1 outside a round.
    int m_nExplodeRenumberFrom = -1;
    // A run of deleted cells kept right behind the top-level package the
    // running round walks, so that a replacement put inside that package
    // moves only the rest of the package, not the whole array; -1 outside a
    // round.  Closed again before the round ends.
    int m_nExplodeGapAt = -1;
    int m_nExplodeGapCells = 0;
    // Where the running round's walk of the top level ends; -1 outside one.
    int m_nExplodeWalkEnd = -1;
    // The hatches' polygons while the repair pass runs; null outside it.
    repairs::HatchPolygonIndex* m_pHatchPolygons = nullptr;
    bool ExplodeGrowGap(int n);
    void ExplodeMoveGapBehind(int& package, int cells);
    void ExplodeCloseGap();
    bool ExplodeInsertMain(int at, const Cgyz* cells, int n, const std::vector<int>& chain);
    int ExplodeInPackageChain(std::vector<int>& chain, int package, int& end, int& counter, int mode, int bits);
    int ExplodeInBlockChain(BlockDefinition& def, std::vector<int>& chain, int package, int& end, int& counter,
                            int mode, int bits);
    void CompactBlockForExplode(BlockDefinition& def);
    int RebaseReferenceRecord(const char* base, int index, uint8_t type);
    int RebaseInPackage(const char* base, int package, uint8_t type);
    int RebaseReferences(const char* base, int first, uint8_t type, bool intoPackages);
    int PreloadReferences(const char* base, int first, uint8_t type);
    // Helpers of the unlink operations: removes the cells of the record at i
    // (inside the package at p) from the array.
    void RemoveCellsAt(int i, int n);
    // The in-use bits of the layers of the records of one array.
    int SetUsedLayerBitsOf(const Cgyz* cells, int used, int all);
    int RemovePackagesIn(int package, uint8_t keyType, int keyOffset, uint8_t removeKind, bool enterBlock);
    uint8_t* TableBytes(TableStack which, std::size_t* size);

    engine::ByteBlock m_AttrStack;  // saved attributes, one entry per push
    int m_nAttrStack = 0;
    int m_nTableStackDepth[6] = {};
    engine::ByteBlock m_TableStacks[6][4];
};
