// A kit database: the objects of one DXF (later DWG) drawing, the group
// arena they keep their values in, the header variables, the symbol tables,
// the block table records with their entities and the objects of the
// OBJECTS section.  The database owns its objects; ids and pointers stay
// valid as long as it lives.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/exchange/kit_handle_map.h"
#include "engine/exchange/kit_objects.h"

// A version code as the kit takes it: "AC" and four digits, older than
// AC1009 or anything else as "AC1009".
std::string kitNormalVersion(std::string_view raw);

// Hashes of names and texts that look up views without a copy.
struct KitNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct KitTextHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
};

class OdDbDatabase {
public:
    OdDbDatabase();
    ~OdDbDatabase();
    OdDbDatabase(const OdDbDatabase&) = delete;
    OdDbDatabase& operator=(const OdDbDatabase&) = delete;

    // $ACADVER as read or set ("AC1015" ...); a file older than R12 or
    // without a version code of the format counts as R12 ("AC1009").
    std::string version() const;
    // A header variable's first value ("$LTSCALE" ...).
    bool hasHeaderVar(const std::string& name) const;
    double headerReal(const std::string& name, double if_absent = 0) const;
    int64_t headerInteger(const std::string& name, int64_t if_absent = 0) const;
    OdString headerText(const std::string& name, const OdString& if_absent = OdString()) const;
    OdGePoint3d headerPoint(const std::string& name) const;
    double getLTSCALE() const { return headerReal("$LTSCALE", 1); }
    // Header setters (kit_building.cpp): the variable takes the value in
    // the group code given, or is added at the header's end.
    void setHeaderReal(const std::string& name, double v, int code = 40);
    void setHeaderInteger(const std::string& name, int64_t v, int code = 70);
    void setHeaderText(const std::string& name, const OdString& v, int code = 1);
    void setHeaderPoint(const std::string& name, const OdGePoint3d& p, bool with_z = true);
    void setLTSCALE(double v) { setHeaderReal("$LTSCALE", v, 40); }
    void setTILEMODE(int v) { setHeaderInteger("$TILEMODE", v, 70); }
    void setPSTYLEMODE(bool v) { setHeaderInteger("$PSTYLEMODE", v ? 1 : 0, 290); }
    void setEXTMIN(const OdGePoint3d& p) { setHeaderPoint("$EXTMIN", p); }
    void setEXTMAX(const OdGePoint3d& p) { setHeaderPoint("$EXTMAX", p); }
    void setLIMMIN(const OdGePoint3d& p) { setHeaderPoint("$LIMMIN", p, false); }
    void setLIMMAX(const OdGePoint3d& p) { setHeaderPoint("$LIMMAX", p, false); }
    // The kit's code page numbers (kitCodePageName); eInvalidInput for one
    // it does not know.
    void setDWGCODEPAGE(int number);
    // The active viewport record ("*Active") of the viewport table, or null.
    OdDbObjectId activeViewportId() const;
    // The layout made current (the layout of the paper space at first).
    OdDbObjectId currentLayoutId() const { return OdDbObjectId(current_layout_); }
    void setCurrentLayout(OdDbObjectId layout) { current_layout_ = layout.openObject(); }

    OdDbObjectId getLayerTableId() const { return tableId("LAYER"); }
    OdDbObjectId getLinetypeTableId() const { return tableId("LTYPE"); }
    OdDbObjectId getTextStyleTableId() const { return tableId("STYLE"); }
    OdDbObjectId getDimStyleTableId() const { return tableId("DIMSTYLE"); }
    OdDbObjectId getBlockTableId() const { return tableId("BLOCK_RECORD"); }
    OdDbObjectId getViewportTableId() const { return tableId("VPORT"); }
    OdDbObjectId getRegAppTableId() const { return tableId("APPID"); }
    OdDbObjectId tableId(const std::string& name) const;
    // The tables in file order.
    const std::vector<OdDbSymbolTable*>& tables() const { return tables_; }
    OdDbObjectId getModelSpaceId() const { return OdDbObjectId(model_space_); }
    OdDbObjectId getPaperSpaceId() const { return OdDbObjectId(paper_space_); }
    OdDbObjectId getNamedObjectsDictionaryId() const { return OdDbObjectId(root_dictionary_); }
    // The "ACAD_LAYOUT" dictionary of the root dictionary, or null.
    OdDbObjectId getLayoutDictionaryId() const;
    // The objects of the OBJECTS section in file order.
    const std::vector<OdDbObject*>& objects() const { return objects_section_; }
    // The object of the handle, or null.
    OdDbObject* objectOf(uint64_t handle) const;
    size_t objectCount() const { return all_.size(); }
    // The sub-entities of a polyline or insert (vertices, attributes, the
    // sequence end).
    std::vector<OdDbEntity*> subEntities(const OdDbObject* parent) const;

    // --- Kept by the reader and the setters ---
    std::vector<KitGroup>& kitGroups() { return groups_; }
    const std::vector<KitGroup>& kitGroups() const { return groups_; }
    OdString& kitText() { return text_; }
    const OdString& kitText() const { return text_; }
    uint64_t kitAddText(const OdString& s);
    // The same for a name many objects share (subclass markers, layers,
    // line types): one copy in the arena.
    uint64_t kitSharedText(std::u16string_view s);
    uint16_t kitTypeIndex(std::string_view dxf_name);
    const std::string& kitTypeName(uint16_t index) const { return type_names_[index]; }
    // Takes an object and gives it its handle (0: the next free one).
    OdDbObject* kitAdopt(std::unique_ptr<OdDbObject> object, uint64_t handle);
    // Takes an object that gets its handle later (kitAssignPendingHandles),
    // or never (the header, the classes).
    OdDbObject* kitKeep(std::unique_ptr<OdDbObject> object, bool wants_handle);
    void kitAssignPendingHandles();
    // Room for n more objects (a reader that knows how many it makes).
    void kitReserveObjects(size_t n)
    {
        all_.reserve(all_.size() + n);
        by_handle_.reserve(by_handle_.size() + n);
    }
    uint64_t kitNextHandle() { return next_handle_++; }
    void kitSeedHandles(uint64_t seed) { if (seed > next_handle_) next_handle_ = seed; }
    OdDbObject*& kitHeader() { return header_; }
    const OdDbObject* header() const { return header_; }
    std::vector<OdDbObject*>& kitClasses() { return classes_; }
    std::vector<OdDbSymbolTable*>& kitTables() { return tables_; }
    std::vector<OdDbObject*>& kitObjectsSection() { return objects_section_; }
    std::vector<OdDbObject*>& kitSubs() { return subs_; }
    std::vector<OdDbBlockTableRecord*>& kitBlocks() { return blocks_; }
    const std::vector<OdDbBlockTableRecord*>& blocks() const { return blocks_; }
    void kitSetSpaces(OdDbBlockTableRecord* model, OdDbBlockTableRecord* paper)
    {
        model_space_ = model;
        paper_space_ = paper;
    }
    void kitSetRootDictionary(OdDbDictionary* d) { root_dictionary_ = d; }
    // The block table the reader made for a file without one (R12).
    const OdDbSymbolTable* kitMadeBlockTable() const { return made_block_table_; }
    void kitSetMadeBlockTable(OdDbSymbolTable* t) { made_block_table_ = t; }
    const std::vector<OdDbObject*>& kitClassesView() const { return classes_; }
    // The starting groups of the objects the setters make, parsed once per
    // database and form (kit_building.cpp), with their type's index.
    struct KitForm {
        std::vector<KitGroup> groups;
        uint16_t type = 0;
        bool made = false;
    };
    std::vector<KitForm>& kitForms() { return forms_; }
    // The header's variables were set (kit_building.cpp): the index of
    // their names is made again on the next look.
    void kitHeaderChanged() { ++header_changes_; }

private:
    // The place of the group after "9 name" in the header, or -1.
    int headerIndex(const std::string& name) const;

    std::vector<KitGroup> groups_;
    OdString text_;
    std::unordered_map<OdString, uint64_t, KitTextHash, std::equal_to<>> shared_text_;
    std::vector<std::string> type_names_;
    std::unordered_map<std::string, uint16_t, KitNameHash, std::equal_to<>> type_index_;
    std::vector<std::unique_ptr<OdDbObject>> all_;
    KitHandleMap<OdDbObject*> by_handle_;
    std::vector<OdDbObject*> pending_handles_;
    uint64_t next_handle_ = 1;
    OdDbObject* header_ = nullptr;
    std::vector<OdDbObject*> classes_;
    std::vector<OdDbSymbolTable*> tables_;
    std::vector<OdDbBlockTableRecord*> blocks_;  // in table order
    std::vector<OdDbObject*> objects_section_;
    std::vector<OdDbObject*> subs_;
    OdDbBlockTableRecord* model_space_ = nullptr;
    OdDbBlockTableRecord* paper_space_ = nullptr;
    OdDbDictionary* root_dictionary_ = nullptr;
    OdDbSymbolTable* made_block_table_ = nullptr;
    OdDbObject* current_layout_ = nullptr;
    std::vector<KitForm> forms_;
    // The header's variables by name (the place after each one's first 9
    // group), for the header, run and changes it was made of.
    mutable std::unordered_map<std::string, uint32_t, KitNameHash, std::equal_to<>> header_index_;
    mutable const OdDbObject* header_indexed_ = nullptr;
    mutable uint32_t header_indexed_first_ = 0;
    mutable size_t header_indexed_count_ = 0;
    mutable uint64_t header_indexed_changes_ = 0;
    uint64_t header_changes_ = 0;
};
