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
// (table_defaults.cpp, table_stacks.cpp, document_tables.cpp) and the long
// names (engine/formats/long_names.cpp).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/document/block_table.h"
#include "engine/document/cell_array.h"
#include "engine/document/engine_memory.h"
#include "engine/document/record_cell.h"
#include "engine/document/style_tables.h"
#include "engine/formats/long_name_table.h"

class CTovwinView;
class CPropertySet;
class CGyzBuf;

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
enum class TableStack { Layers, Colors, LineTypes, Widths, Materials, MaterialDetails };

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
    // Current attribute to its defaults, tables to their defaults, header
    // buffer, a record array of n cells, block and hatch pattern tables of
    // 100 entries; 1, or 0 when an allocation fails.
    int InitRecordStore(int cells);
    int AllocHeaderBuffer();
    int AllocRecordArray(int n);
    int AllocBlockTable(int n);
    int AllocHatchPatternTable(int n);
    int ResizeBlockTable(int n);

    // ---- Record array ----
    int ReserveCells(int n);
    int AppendRecords(int n, const Cgyz* cells);
    int ReadCells(int index, int n, Cgyz* out) const;
    int WriteCells(int index, int n, const Cgyz* cells);
    int MoveCells(int from, int last, int to);
    int FreeRecordArray();
    // Packs the main array: deleted records dropped, end marker rewritten,
    // visible-cell and selected counts recounted.
    void CompactRecords();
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
    int MakeTextByCurrent(Cgyz* out, const char* text, double x, double y, double z, int textNumber);
    BlockDefinition* GetBlockDefinition(const char* name);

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
    int PushMaterialTable() { return PushTable(TableStack::Materials); }
    int PopMaterialTable() { return PopTable(TableStack::Materials); }
    int PushMaterialDetailTable() { return PushTable(TableStack::MaterialDetails); }
    int PopMaterialDetailTable() { return PopTable(TableStack::MaterialDetails); }
    int TableStackDepth(TableStack which) const { return m_nTableStackDepth[static_cast<int>(which)]; }
    int SetColorMode(int mode);
    int CopyStyleTables(const CTovwinDoc& other);
    int FreeBlockTable();
    int ResizeHatchPatternTable(int n);
    int FreeHatchPatternTable();
    int FindHatchPatternByName(const char* name) const;
    HatchPatternEntry* GetHatchPattern(const char* name);
    int MakeSxfHatchSymbol(const char* name, CGyzBuf& buffer) const;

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

    // ---- Layouts and state ----
    int GetActiveLayoutNo() const { return m_nActiveLayout; }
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
    uint8_t* MaterialEntry(int i) { return m_Materials[i]; }
    uint8_t* MaterialDetailEntry(int i) { return m_MaterialDetails[i]; }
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
    CurrentAttribute m_CurAttr;
    engine::ByteBlock m_Header;   // the 8192-byte archive header

    // ---- Tables ----
    uint8_t m_Layers[kLayerTableEntries][kLayerEntryBytes] = {};
    uint8_t m_Colors[kColorTableEntries][kColorEntryBytes] = {};
    uint8_t m_LineTypes[kLineTypeCount][kLineTypeEntryBytes] = {};
    uint8_t m_Widths[kWidthCount][kWidthEntryBytes] = {};
    uint8_t m_Materials[kMaterialCount][kMaterialEntryBytes] = {};
    uint8_t m_MaterialDetails[kMaterialCount][kMaterialDetailEntryBytes] = {};
    TEXT_STYLE m_TextStyles[32] = {};
    TEXT_STYLE m_CurTextStyle = {};
    uint8_t m_NoteTable[kNoteCount][kNoteEntryBytes] = {};
    EntryTable<BlockDefinition> m_Blocks;
    int m_nBlocks = 0;
    EntryTable<HatchPatternEntry> m_HatchPatterns;
    int m_nHatchPatterns = 0;

    // ---- Paper, scale and text settings ----
    double m_dScale = 0.01;        // plot scale: paper units per model unit
    double m_dSizeFactor = 1.0;
    double m_dTextFactor = 1.0;    // multiplies sizes of styles that are not absolute
    int m_nPaperType = 3;
    int m_nPaperDir = 0;
    double m_dPaperWidth = 594.0;
    double m_dPaperHeight = 420.0;
    double m_dPaperLeft = 0.0;
    double m_dPaperTop = 42000.0;  // paper height / plot scale
    uint8_t m_NumberFormat[4] = {',', '.', 3, 0};  // grouping symbol, decimal symbol, digits, decimals
    int m_bPointText = 0;          // base-point flag of every text (1 or 0)
    int m_bReferenceOff = 0;       // 1: symbol references are disabled

    // ---- State ----
    int m_nActiveLayout = 0;
    int m_nLastError = 0;
    int m_bModified = 0;
    CTovwinView* m_pView = nullptr;

    // ---- Long-name tables ----
    LongNameTable m_PackageNamesByShort, m_PackageNamesByLong;
    LongNameTable m_BlockNamesByShort, m_BlockNamesByLong;
    LongNameTable m_FontNamesByShort, m_FontNamesByLong;
    int m_nLongNameHint = 0;

private:
    // Helpers of the unlink operations: removes the cells of the record at i
    // (inside the package at p) from the array.
    void RemoveCellsAt(int i, int n);
    int RemovePackagesIn(int package, uint8_t keyType, int keyOffset, uint8_t removeKind, bool enterBlock);
    uint8_t* TableBytes(TableStack which, std::size_t* size);

    engine::ByteBlock m_AttrStack;  // saved attributes, one entry per push
    int m_nAttrStack = 0;
    int m_nTableStackDepth[6] = {};
    engine::ByteBlock m_TableStacks[6][4];
};
