// The reader's intermediate form of a DWG record: the groups it becomes in
// the kit, with the references by handle that become names once every
// record is read, and the links that place entities in their blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/exchange/kit_objects.h"

// A group before it is put into the database; a reference to a record
// by handle becomes the record's name at the end.
struct DwgKitReadGroup {
    int code = 0;
    KitGroupKind kind = KitGroupKind::kInteger;
    double real = 0;
    int64_t integer = 0;
    OdString text;
    uint64_t name_of = 0;        // the record whose name the group takes
    const char* want = nullptr;  // the kind of that record ("STYLE" ...); by the code when null
    const char16_t* lit = nullptr;  // a text that lives as long as the program (a subclass marker)
};

// A list of handles in a pointer's room while it holds none, as most
// records' lists do (their reactors, the records of a control object, the
// block ends, the owned entities): a record read costs less while all of
// the file's records are held.
class DwgKitHandleList {
public:
    DwgKitHandleList() = default;
    DwgKitHandleList(const DwgKitHandleList& o) : v_(o.v_ ? std::make_unique<std::vector<uint64_t>>(*o.v_) : nullptr) {}
    DwgKitHandleList& operator=(const DwgKitHandleList& o)
    {
        if (this != &o) v_ = o.v_ ? std::make_unique<std::vector<uint64_t>>(*o.v_) : nullptr;
        return *this;
    }
    DwgKitHandleList(DwgKitHandleList&&) noexcept = default;
    DwgKitHandleList& operator=(DwgKitHandleList&&) noexcept = default;

    bool empty() const { return !v_ || v_->empty(); }
    size_t size() const { return v_ ? v_->size() : 0; }
    const uint64_t* begin() const { return v_ ? v_->data() : nullptr; }
    const uint64_t* end() const { return v_ ? v_->data() + v_->size() : nullptr; }
    uint64_t operator[](size_t k) const { return (*v_)[k]; }
    uint64_t front() const { return v_->front(); }
    uint64_t back() const { return v_->back(); }
    void push_back(uint64_t h) { list().push_back(h); }
    void reserve(size_t n)
    {
        if (n) list().reserve(n);
    }
    // The handles to change in place.
    std::vector<uint64_t>& list()
    {
        if (!v_) v_ = std::make_unique<std::vector<uint64_t>>();
        return *v_;
    }
    std::vector<uint64_t> copy() const { return v_ ? *v_ : std::vector<uint64_t>(); }

private:
    std::unique_ptr<std::vector<uint64_t>> v_;
};

// What only tables, their records and blocks hold, apart from the rest of
// a record read (an entity has none of it): the name, the records of a
// control object, the spaces, ByBlock/ByLayer, a block's begin and end,
// a block record's first and last entity.
struct DwgKitReadNames {
    OdString name;
    DwgKitHandleList entries;  // control objects: the records
    DwgKitHandleList extra;    // the spaces, ByBlock/ByLayer, block begin and end
    uint64_t first_entity = 0, last_entity = 0;
};

// The names of a record read, held apart while it has none (copied whole).
class DwgKitReadNamesHolder {
public:
    DwgKitReadNamesHolder() = default;
    DwgKitReadNamesHolder(const DwgKitReadNamesHolder& o) : p_(o.p_ ? std::make_unique<DwgKitReadNames>(*o.p_) : nullptr) {}
    DwgKitReadNamesHolder& operator=(const DwgKitReadNamesHolder& o)
    {
        if (this != &o) p_ = o.p_ ? std::make_unique<DwgKitReadNames>(*o.p_) : nullptr;
        return *this;
    }
    DwgKitReadNamesHolder(DwgKitReadNamesHolder&&) noexcept = default;
    DwgKitReadNamesHolder& operator=(DwgKitReadNamesHolder&&) noexcept = default;
    const DwgKitReadNames& get() const
    {
        static const DwgKitReadNames none;
        return p_ ? *p_ : none;
    }
    DwgKitReadNames& edit()
    {
        if (!p_) p_ = std::make_unique<DwgKitReadNames>();
        return *p_;
    }

private:
    std::unique_ptr<DwgKitReadNames> p_;
};

struct DwgKitReadObject {
    std::string dxf;
    uint64_t handle = 0, owner = 0, xdict = 0;
    DwgKitHandleList reactors;
    std::vector<DwgKitReadGroup> groups;
    std::vector<DwgKitReadGroup> eed;  // extended data, after the groups
    // Tables, their records and blocks: see DwgKitReadNames (an object
    // without them reads empty ones).
    const DwgKitReadNames& names() const { return names_.get(); }
    DwgKitReadNames& setNames() { return names_.edit(); }
    // Entities: the space (2 model, 1 paper, 0 the owner says), the
    // neighbours in their block, and the sub-entities of a polyline or
    // insert (first, last, sequence end).  Block records: first and last
    // entity.  R2004 and later list them all (owned): an insert's or
    // polyline's sub-entities, a block record's entities.
    uint64_t prev = 0, next = 0;
    uint64_t first_sub = 0, last_sub = 0, seqend = 0;
    DwgKitHandleList owned;
    uint64_t block = 0;   // the block record the entity is placed in
    int type = 0;
    int flags = 0;  // table records: the DXF 70 flags
    // Entities once read: the groups and extended data written into the
    // kit's group arena [packed_first, packed_first + packed_count) (groups
    // and eed then empty) after front_room groups kept for the handle,
    // reactors, extension dictionary and owner, with the 70 flags and the
    // multiple-insert mark the kit's class is chosen by, and whether some
    // of the groups are still to name.
    int packed_flags70 = 0;
    uint32_t packed_count = 0;
    uint32_t front_room = 0;
    uint32_t packed_first = 0;
    bool packed = false;
    bool packed_multiple = false;
    bool packed_names = false;
    bool keep = true;
    bool entity = false;
    bool placed = false;  // made and put into it
    int8_t mode = 0;  // entities: the space (2 model, 1 paper, 0 the owner says)

private:
    DwgKitReadNamesHolder names_;
};
