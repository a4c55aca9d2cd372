// The entities of DWG files of R13 to R2007: their common data (space,
// reactors, extension dictionary, neighbours, layer, colour, line type and
// its scale, plot style, R2007's material and shadow, visibility, line
// weight) and the fields of each
// kind, read into the groups the DXF reader makes of the same entity and
// written back from the groups.  Kinds the kit does not decode keep their
// record's bits (with the common data decoded for their layer and colour)
// and go back unchanged into a file of the version they came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/exchange/dwg/dwg_bits.h"
#include "engine/exchange/dwg/dwg_groups.h"
#include "engine/exchange/dwg/dwg_read_arena.h"
#include "engine/exchange/dwg/dwg_read_form.h"
#include "engine/exchange/kit_database.h"

// --- Reading ---

// "Standard" in any case (the text style a DXF file leaves unnamed).
bool dwgIsStandardName(const OdString& s);

class DwgEntityIn {
public:
    DwgEntityIn(DwgBitReader& r, DwgBitReader& hs, DwgVersion v, uint64_t own, const std::string& code_page,
                DwgKitReadObject& o)
        : r(r), hs(hs), v(v), own(own), cp(code_page), o(o)
    {
    }
    // R2000 and later; R2004 and later (their entities list what they own
    // and store no neighbours).
    bool r2000() const { return v >= DwgVersion::kR2000; }
    bool r2004() const { return v >= DwgVersion::kR2004; }
    // R2007 and later (texts from the record's text stream, which the
    // reader gives r).
    bool r2007() const { return v >= DwgVersion::kR2007; }
    bool r13() const { return v == DwgVersion::kR13; }
    OdString dec(const std::string& raw) const;
    OdString tv() { return dec(r.tv()); }
    uint64_t ref() { return hs.h().absolute(own); }
    // A count read from the file, checked against what the record holds
    // (each item takes at least bits_each bits of the data).
    size_t count(int64_t n, size_t bits_each) const;

    // The groups begin (the common data's handles read): with a run set,
    // its room for the front groups is kept.
    void startGroups();
    // A subclass marker (m lives as long as the program).
    void marker(const char16_t* m);
    void real(int code, double v);
    void degrees(int code, double radians);
    void integer(int code, int64_t v);
    void text(int code, std::u16string_view s);
    void point(int x_code, const DwgPoint3& p);
    void point2(int x_code, double x, double y);
    // The extrusion (210) unless it is the world's z.
    void normal(const DwgPoint3& n);
    void thickness(double t)
    {
        if (t != 0) real(39, t);
    }
    // A group naming the record of the handle (its table's kind).
    void name(int code, uint64_t h, const char* kind);
    // A group holding a handle as text (340, 360 ...), none for 0.
    void handle(int code, uint64_t h);

    DwgBitReader& r;
    DwgBitReader& hs;
    DwgVersion v;
    uint64_t own;
    std::string cp;
    DwgKitReadObject& o;
    // Where the groups go: straight into the kit's arenas when set, else
    // into o.groups.
    DwgKitArenaRun* run = nullptr;
    // Where the preview graphics lie in the record (bit) and their size
    // (bytes; 0 without); the count of sub-entities read before their
    // handles (R2004 and later).
    size_t preview_bit = 0;
    uint32_t preview_bytes = 0;
    size_t owned_count = 0;
};

// Reads an entity record's common data and its fields (r after the
// preview and bitsize, hs at the handle stream).  dxf is the class's name
// for types of 500 and more.  record and size are the record's bytes, kept
// for kinds the kit does not decode.  Throws OdError for values the record
// cannot hold.
void dwgReadEntity(DwgEntityIn& in, int type, const std::string& dxf, const uint8_t* record, size_t size);

// The fields of each concern (after the common data).
void dwgReadBasicEntity(DwgEntityIn& in, int type);
void dwgReadTextEntity(DwgEntityIn& in, int type);
void dwgReadPolylineEntity(DwgEntityIn& in, int type);
void dwgReadHatch(DwgEntityIn& in);
void dwgReadDimension(DwgEntityIn& in, int type);
void dwgReadLeader(DwgEntityIn& in);
void dwgReadViewport(DwgEntityIn& in);
void dwgReadImage(DwgEntityIn& in);

// --- Writing ---

// The nth point of the x code in the scope (y and z from the next codes;
// z_if_absent without a z group).
inline DwgPoint3 dwgScopePoint(const DwgScope& s, int x_code, int nth = 0, double z_if_absent = 0)
{
    const KitGroup* x = s.find(x_code, nth);
    const KitGroup* y = s.find(x_code + 10, nth);
    const KitGroup* z = s.find(x_code + 20, nth);
    return {x ? x->real : 0, y ? y->real : 0, z ? z->real : z_if_absent};
}

// What the entity writer asks of the file writer.
class DwgEntityOutContext {
public:
    virtual ~DwgEntityOutContext() = default;
    virtual std::string enc(const OdString& s) const = 0;
    virtual uint64_t recordHandle(const char* table, const OdString& name) const = 0;
    virtual bool written(uint64_t h) const = 0;
    virtual int classType(const std::string& dxf) = 0;
    virtual DwgVersion version() const = 0;
    // A record of the entity's data and handles (framed with its extended
    // data), or one kept as read.
    virtual void addEntityRecord(int type, uint64_t own, const DwgBitWriter& data, const DwgBitWriter& handles,
                                 const OdDbObject* src) = 0;
    virtual void addRawRecord(uint64_t own, const std::string& bytes) = 0;
    // The reactor the file writer made for an image whose definition had
    // none of its own (0: none made).
    virtual uint64_t madeImageReactor(uint64_t image) const = 0;
};

struct DwgEntityOut {
    DwgEntityOut(DwgEntityOutContext& c, const OdDbEntity* e) : ctx(c), e(e), v(c.version())
    {
        // R2007: the texts go to the record's text stream.
        if (r2007()) d.useTextStream();
    }
    bool r2000() const { return v >= DwgVersion::kR2000; }
    bool r2004() const { return v >= DwgVersion::kR2004; }
    bool r2007() const { return v >= DwgVersion::kR2007; }
    bool r13() const { return v == DwgVersion::kR13; }
    DwgScope sc(const char16_t* marker) const { return dwgScopeAfter(e, marker); }
    std::string enc(const OdString& s) const { return ctx.enc(s); }
    // A handle group (340 ...) of the scope if the file holds its object, else 0.
    uint64_t held(const DwgScope& s, int code, int nth = 0) const;

    DwgEntityOutContext& ctx;
    const OdDbEntity* e;
    DwgVersion v;
    DwgBitWriter d, hs;
    // Set by the caller: the space (2 model, 1 paper, 0 owner), the owner,
    // the neighbours, the sub-entities' first, last and sequence end, and
    // (R2004 and later) every sub-entity.
    int mode = 0;
    uint64_t owner = 0, prev = 0, next = 0;
    uint64_t first_sub = 0, last_sub = 0, seqend = 0;
    std::vector<uint64_t> subs;
};

// The attributes or vertices of an insert or polyline (present: whether
// it has them): R2004 and later count them in the data and list every one;
// before, the first and last; then the sequence end.  code: the code the
// writer gives the handles of the list.
void dwgReadOwnedCount(DwgEntityIn& in, bool present);
void dwgReadOwnedHandles(DwgEntityIn& in, bool present);
void dwgWriteOwnedCount(DwgEntityOut& out, bool present);
void dwgWriteOwnedHandles(DwgEntityOut& out, bool present, int code);

// Whether the entity goes into a file of the version.
bool dwgEntityWritable(const OdDbEntity* e, DwgVersion v);
// The record of the entity: its type, data and handles; false when the
// version has no place for it.  Bits kept from a file come back as they were
// (*raw holds the record then, without its size and check value).
bool dwgWriteEntity(DwgEntityOut& out, int* type, std::string* raw);
// Whether the entity is a record kept as bits carried from another
// drawing of the version (group 92 1 beside its bits): its common data is
// written as this file's, its kind's own data as read.
bool dwgIsCarriedEntity(const OdDbEntity* e);
// The preview graphics a carried entity's record held (false: none).
bool dwgCarriedPreview(const OdDbEntity* e, std::string* bytes);

// The fields of each concern.
bool dwgWriteBasicEntity(DwgEntityOut& out, const std::string& dxf, int* type);
bool dwgWriteTextEntity(DwgEntityOut& out, const std::string& dxf, int* type);
bool dwgWritePolylineEntity(DwgEntityOut& out, const std::string& dxf, int* type);
void dwgWriteHatch(DwgEntityOut& out);
void dwgWriteDimension(DwgEntityOut& out, int* type);
void dwgWriteLeader(DwgEntityOut& out);
void dwgWriteViewport(DwgEntityOut& out);
void dwgWriteImage(DwgEntityOut& out);

// The entities of a block the version holds, in order, and the attributes
// or vertices (with the sequence end) of one.
std::vector<const OdDbEntity*> dwgWritableEntities(const OdDbBlockTableRecord* b, DwgVersion v);
std::vector<const OdDbEntity*> dwgWritableSubs(const OdDbDatabase& db, const OdDbEntity* e, DwgVersion v);
// Writes the entities of the block (list: its writable entities) with
// their sub-entities as records.
void dwgWriteBlockEntities(DwgEntityOutContext& ctx, const OdDbDatabase& db, const OdDbBlockTableRecord* b,
                           const std::vector<const OdDbEntity*>& list);
