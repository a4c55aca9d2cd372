// The DWG writer: every object of the database that the file can hold
// becomes a record (data, handle stream, its size in front and its check
// value behind); the object map, the header variables, the classes and the
// second header are put around them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/exchange/dwg/dwg_bits.h"
#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/dwg_entities.h"
#include "engine/exchange/dwg/dwg_fields.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/dwg_groups.h"
#include "engine/exchange/dwg/dwg_types.h"
#include "engine/exchange/dwg/r12/r12_file.h"
#include "engine/exchange/dwg/r2004/r2004_colors.h"
#include "engine/exchange/dwg/r2004/r2004_sections.h"
#include "engine/exchange/dwg/r2007/dwg2007_classes.h"
#include "engine/exchange/dwg/r2007/dwg2007_container.h"
#include "engine/exchange/dwg/r2007/dwg2007_objects.h"
#include "engine/exchange/dwg/r2007/dwg2007_streams.h"
#include "engine/exchange/dxf/dxf_kit_degrade.h"
#include "engine/exchange/od_error.h"
#include "main/files/dxf/codec/dxf_text_decoding.h"

namespace {

constexpr double kDwgWriterPi = 3.14159265358979323846;

// A section between its two sentinels: the data's size in four bytes, the
// data, and the check value of both.
std::string DwgWriterFramedSection(DwgSentinel begin, const std::string& data, DwgSentinel end)
{
    std::string sec;
    dwgAppendSentinel(sec, begin);
    std::string body;
    const auto size = static_cast<uint32_t>(data.size());
    // The size goes out low byte first and counts the data alone: 300 bytes of data give 2C 01 00
    // 00.
    for (int k = 0; k < 4; ++k) body += static_cast<char>(size >> (8 * k));
    body += data;
    // The check value runs over the size and the data but not over the sentinels, so it has to be
    // taken before the body joins the section.
    const uint16_t crc = dwgCrc16(body.data(), body.size(), kDwgCrcSeed);
    body += static_cast<char>(crc & 0xFF);
    body += static_cast<char>(crc >> 8);
    sec += body;
    dwgAppendSentinel(sec, end);
    return sec;
}

// The value of one hex digit in either case, so 'b' and 'B' both give 11. Any other character
// counts as 0 and raises no error, which means damaged hex text still yields bytes of the expected
// number.
int dwg_writer_hex(char16_t c)
{
    return c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : c >= u'a' && c <= u'f' ? c - u'a' + 10 : 0;
}

// Compares names without regard to case for the letters a to z only; every other character must
// match exactly. "ByLayer" and "BYLAYER" are therefore the same name, while two accented letters
// that differ in case are not.
bool dwg_writer_same_name(const OdString& a, const char16_t* b)
{
    const OdString bb(b);
    if (a.size() != bb.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = bb[i];
        if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// One entry of the class list. The number is 500 plus the entry's place in classes_, so entries
// are only appended and never removed or reordered once a record may have used a number.
struct DwgKitOutClass {
    int number;
    std::string dxf, cpp, app;
    int proxy_flags;
    bool was_proxy, entity;
};

// Writes one database into one file, in two passes. plan() first settles every handle, the set of
// objects that will be written and the first classes; then the records are built, each testing its
// references against that set. The sections come last, since they need the final class list, the
// next free handle and the offsets of the records. It is also the context that the entity writer
// calls back for handles, text encoding and adding records, so one instance serves a single call
// of write().
class DwgKitFileWriter : public DwgEntityOutContext {
public:
    DwgKitFileWriter(const OdDbDatabase& db, DwgVersion v) : db_(db), v_(v), vbit_(dwgVersionBit(static_cast<int>(v)))
    {
        const std::string page = kitUtf8(db.headerText("$DWGCODEPAGE"));
        code_page_number_ = dwgCodePageNumber(page);
        // The encoding is asked for as for AC1015 whatever version is written, so that a code page
        // comes back and not a later version's encoding. If the answer is no code page, CP932 is
        // used for the texts.
        const DxfTextEncoding e = dxf_text_encoding("AC1015", dwgCodePageName(code_page_number_), false);
        cp_ = e.kind == DxfTextEncoding::Kind::kCodePage ? e.code_page : "CP932";
    }
    std::string write();
    // The entities of the blocks the version has no place for.
    int omittedEntities() const { return omitted_entities_; }

    // What the entity writer asks.
    std::string enc(const OdString& s) const override;
    uint64_t recordHandle(const char* table, const OdString& name) const override { return record_handle(table, name); }
    // Handle 0 is the null handle and never counts as written, whatever the set holds.
    bool written(uint64_t h) const override { return h && written_.count(h) != 0; }
    int classType(const std::string& dxf) override { return class_type(dxf); }
    DwgVersion version() const override { return v_; }
    void addEntityRecord(int type, uint64_t own, const DwgBitWriter& data, const DwgBitWriter& handles,
                         const OdDbObject* src) override
    {
        add_record(own, frame(type, own, true, data, handles, src));
    }
    // For a record whose bytes are already complete: only the size in front and the check value
    // behind are added, as frame() does for the records it builds. The bytes are not looked at, so
    // they must fit the version and the class numbers of this file.
    void addRawRecord(uint64_t own, const std::string& bytes) override
    {
        DwgBitWriter m;
        m.ms(static_cast<uint32_t>(bytes.size()));
        std::string out = m.take() + bytes;
        const uint16_t crc = dwgCrc16(out.data(), out.size(), kDwgCrcSeed);
        out += static_cast<char>(crc & 0xFF);
        out += static_cast<char>(crc >> 8);
        add_record(own, std::move(out));
    }
    // The reactor that plan_image_reactors() made for this image, or 0 when it made none, as for
    // an image that already has a written reactor.
    uint64_t madeImageReactor(uint64_t image) const override
    {
        const auto it = made_reactor_of_image_.find(image);
        return it == made_reactor_of_image_.end() ? 0 : it->second;
    }

private:
    bool r2000() const { return v_ >= DwgVersion::kR2000; }
    // R2004 and later.
    bool r2004() const { return v_ >= DwgVersion::kR2004; }
    // R2007 and later: texts in a stream of their own, in UTF-16.
    bool r2007() const { return v_ >= DwgVersion::kR2007; }
    // The data stream of a record (with its text stream from R2007 on).
    DwgBitWriter data_writer() const
    {
        DwgBitWriter w;
        if (r2007()) w.useTextStream();
        return w;
    }
    // A colour value of the number (negative: the layer is off); from R2004
    // with the true colour and its name of the groups 420 and 430.
    // The colour of a number (its sign dropped unless asked to keep it: an
    // off layer's) and, from R2004, the true colour of the scope.
    void write_color(DwgBitWriter& w, int64_t index, const DwgScope* s, bool keepSign = false) const;
    // The reactor count and, from R2004, whether the extension dictionary is missing.
    void common_data(DwgBitWriter& d, const OdDbObject* o) const;
    // plan() sets next_ above the highest handle of the database before the first call, so a
    // handle made here cannot meet an existing one.
    uint64_t fresh() { return next_++; }
    const OdDbSymbolTable* table(const char* name) const;
    uint64_t record_handle(const char* table_name, const OdString& name) const;
    void plan();
    void add_record(uint64_t handle, std::string bytes) { records_.emplace_back(handle, std::move(bytes)); }
    std::string frame(int type, uint64_t own, bool entity, const DwgBitWriter& body, const DwgBitWriter& handles,
                      const OdDbObject* src = nullptr) const;
    void write_eed(DwgBitWriter& w, const OdDbObject* o) const;
    void common_handles(DwgBitWriter& hs, const OdDbObject* o, uint64_t owner) const;
    bool has_xdict(const OdDbObject* o) const { return o && written_.count(dwgXdictionaryOf(o)) != 0; }
    void write_fields(DwgBitWriter& w, const DwgField* f, int n, const OdDbObject* o) const;
    void write_field(DwgBitWriter& w, const DwgField& f, const DwgScope& s) const;
    int class_type(const std::string& dxf);
    // Records.
    void write_controls();
    void write_record(const OdDbSymbolTableRecord* r, const DwgTableKind& kind, uint64_t control);
    void write_block_entities(const OdDbBlockTableRecord* b);
    void write_entity_frame(int type, uint64_t own, uint64_t owner, const OdDbObject* src, const OdString& name);
    bool write_object(const OdDbObject* o);
    void write_xrecord_items(DwgBitWriter& w, const OdDbObject* o) const;
    // Sections.
    std::string header_section();
    std::string classes_section() const;
    std::string object_map(const std::vector<std::pair<uint64_t, uint32_t>>& offsets) const;
    std::string aux_header() const;
    std::string free_space(uint32_t first_object) const;
    std::string template_block() const;
    // R2004: the parts in the paged container.
    std::string write_r2004();
    // R2007: the sections in the coded container.
    std::string write_r2007();

    const OdDbDatabase& db_;
    DwgVersion v_;
    uint8_t vbit_;
    int code_page_number_ = 38;
    std::string cp_;
    uint64_t next_ = 1;
    // The handles the header variables, the control objects and the second header refer to,
    // indexed by the kDwgHh codes. An entry that plan() does not fill stays 0, the null handle.
    uint64_t roles_[kDwgHhCount] = {};
    uint64_t vx_control_ = 0;
    std::map<const OdDbSymbolTable*, uint64_t> control_of_;
    std::unordered_map<const OdDbObject*, std::pair<uint64_t, uint64_t>> block_ends_;  // BLOCK, ENDBLK handles
    std::unordered_map<const OdDbObject*, std::vector<const OdDbEntity*>> entities_;  // of each block, as written
    mutable std::vector<std::pair<std::string, const OdDbSymbolTable*>> table_cache_;
    // The records found by name, per table (by its name's text).
    mutable std::unordered_map<std::string_view, std::unordered_map<OdString, uint64_t>> record_cache_;
    // The last record asked for (entities in a row mostly share a layer).
    mutable const char* last_table_ = nullptr;
    mutable OdString last_name_;
    mutable uint64_t last_handle_ = 0;
    // Filled by plan() before the first record is built, so a record can refer to one that comes
    // later in the file. Reactors, dictionary entries, group members and many single references
    // are tested against it, and a handle missing here is left out or written as 0.
    std::unordered_set<uint64_t> written_;  // handles of the objects the file holds
    std::unordered_set<const OdDbObject*> dropped_;  // what the version has no place for
    int omitted_entities_ = 0;
    std::vector<const OdDbObject*> objects_;
    std::vector<DwgKitOutClass> classes_;
    // The reactors made for images whose definitions list none: by image,
    // and each definition's in the order of its images.
    std::map<uint64_t, uint64_t> made_reactor_of_image_;
    std::map<uint64_t, std::vector<uint64_t>> made_reactors_of_def_;
    void plan_image_reactors();
    void write_made_image_reactors();
    // In the order they were made, which is the order of their bytes in the file. The object map
    // needs the order of the handles and sorts its own list of offsets, leaving this one alone.
    std::vector<std::pair<uint64_t, std::string>> records_;
};

std::string DwgKitFileWriter::enc(const OdString& s) const
{
    // Plain ASCII reads the same in each encoding used here, so the common case skips the
    // conversion.
    bool ascii = true;
    for (char16_t c : s) ascii = ascii && c < 0x80;
    if (ascii) return std::string(s.begin(), s.end());
    // R2007 keeps every character (the bit writer makes UTF-16 of it).
    if (r2007()) return kitUtf8(s);
    // Before R2007 the text must be in the drawing's code page; the conversion escapes what that
    // page cannot hold.
    return dxf_utf8_to_code_page_escaped(kitUtf8(s), cp_.c_str());
}

const OdDbSymbolTable* DwgKitFileWriter::table(const char* name) const
{
    // Each entity asks for its layer's and line type's tables: looked up once.
    for (const auto& [n, t] : table_cache_)
        if (n == name) return t;
    const OdDbSymbolTable* t = kitCast<OdDbSymbolTable>(db_.tableId(name).openObject());
    // A table that is not there is cached as null too, so it is not searched for again with each
    // entity.
    table_cache_.emplace_back(name, t);
    return t;
}

uint64_t DwgKitFileWriter::record_handle(const char* table_name, const OdString& name) const
{
    // This compares the pointers of the table names and not their text. Equal text at another
    // address only misses the shortcut and is found in the cache below, which goes by the text.
    if (table_name == last_table_ && !name.empty() && name == last_name_) return last_handle_;
    const OdDbSymbolTable* t = table(table_name);
    if (!t || name.empty()) return 0;
    // The key is a view of the caller's characters, so a table name passed in must outlive the
    // writer, as a string literal does.
    auto& cache = record_cache_[std::string_view(table_name)];
    const auto it = cache.find(name);
    const uint64_t h = it != cache.end() ? it->second : [&] {
        const OdDbObject* r = t->getAt(name).openObject();
        // An erased record counts as missing. The 0 is cached like any other result, so a wrong
        // name costs one search only.
        const uint64_t found = r && !r->isErased() ? r->handle() : 0;
        cache.emplace(name, found);
        return found;
    }();
    last_table_ = table_name;
    last_name_ = name;
    last_handle_ = h;
    return h;
}

// Handles, the objects the file holds and the classes they need.
void DwgKitFileWriter::plan()
{
    // The highest handle in use is sought over tables, records, block begins and ends, entities,
    // their subentities and objects. Nothing is tested for being erased here, so the handle of an
    // erased object is not given out again either.
    uint64_t top = 0;
    auto see = [&](const OdDbObject* o) {
        if (o) top = std::max(top, o->handle());
    };
    for (const OdDbSymbolTable* t : db_.tables()) {
        see(t);
        for (const OdDbSymbolTableRecord* r : t->records()) see(r);
    }
    for (const OdDbBlockTableRecord* b : db_.blocks()) {
        see(b->blockBegin());
        for (const OdDbObject* e : b->kitEnds()) see(e);
        for (const OdDbEntity* e : b->entities()) {
            see(e);
            for (const OdDbEntity* s : db_.subEntities(e)) see(s);
        }
    }
    for (const OdDbObject* o : db_.objects()) see(o);
    // With 0x2F as the highest handle seen, the first one made is 0x30.
    next_ = top + 1;

    // Before R2000: no layouts, plot settings or their dictionaries, and
    // no paper spaces of further layouts (as the DXF writer leaves them out).
    if (!r2000()) {
        const char* code = dwgVersionCode(v_);
        for (const OdDbObject* o : db_.objects())
            if (kitDegradeFor(o->dxfName(), code) == KitDegrade::kDrop) dropped_.insert(o);
        // The block of each further layout goes as well, so only the model space and the current
        // paper space remain as layout blocks. Its entities are added to the count for the report,
        // unless the block was erased already and nothing is lost with it.
        for (const OdDbBlockTableRecord* b : db_.blocks())
            if (b->isLayout() && b != db_.getModelSpaceId().openObject() && b != db_.getPaperSpaceId().openObject()) {
                dropped_.insert(b);
                if (!b->isErased()) omitted_entities_ += static_cast<int>(b->entities().size());
            }
        bool more = !dropped_.empty();
        // Dropping one object can make others pointless: those it owns, and a dictionary whose
        // entries have all gone. An object earlier in the list may be affected by a later one, so
        // the passes repeat until one of them drops nothing. The set only grows, which ends the
        // loop.
        while (more) {
            more = false;
            for (const OdDbObject* o : db_.objects()) {
                if (dropped_.count(o)) continue;
                const OdDbObject* owner = o->ownerId().openObject();
                bool drop = owner && dropped_.count(owner);
                // A dictionary that was empty from the start stays, and so does one with any entry
                // left or null: of two entries, one dropped, the dictionary is kept. Only when
                // every entry is in dropped_ does it go too.
                if (const auto* d = kitCast<OdDbDictionary>(o); d && d->numEntries() > 0 && !drop) {
                    drop = true;
                    for (size_t i = 0; i < d->numEntries() && drop; ++i)
                        drop = !d->idAt(i).isNull() && dropped_.count(d->idAt(i).openObject());
                }
                if (drop) {
                    dropped_.insert(o);
                    more = true;
                }
            }
        }
    }

    int nkinds = 0;
    const DwgTableKind* kinds = dwgTableKinds(&nkinds);
    for (int k = 0; k < nkinds; ++k) {
        const OdDbSymbolTable* t = table(kinds[k].dxf_table);
        // A table missing from the database still gets a handle, as write_controls() writes an
        // empty control object for it.
        const uint64_t h = t ? t->handle() : fresh();
        if (t) control_of_[t] = h;
        // This relies on the kinds standing in the same order as the role codes from
        // kDwgHhBlockCtrl on; write_controls() reads the handle back with the same sum.
        roles_[kDwgHhBlockCtrl + k] = h;
        written_.insert(h);
        if (!t) continue;
        for (const OdDbSymbolTableRecord* r : t->records())
            if (!r->isErased() && !dropped_.count(r)) written_.insert(r->handle());
    }
    // The control of the viewport entity headers exists up to R2000 only. Its role stays 0 from
    // R2004 on, and write_controls() stops before writing it.
    if (!r2004()) {
        vx_control_ = fresh();
        roles_[kDwgHhVxCtrl] = vx_control_;
        written_.insert(vx_control_);
    }
    for (const OdDbBlockTableRecord* b : db_.blocks()) {
        if (b->isErased() || dropped_.count(b)) continue;
        // The database may have no object for a block's begin or end, while the file needs both
        // records. Handles are then made here and kept in block_ends_, so that the block header
        // and the two records agree on them.
        const uint64_t begin = b->blockBegin() ? b->blockBegin()->handle() : fresh();
        const uint64_t end = !b->kitEnds().empty() ? b->kitEnds().front()->handle() : fresh();
        block_ends_[b] = {begin, end};
        written_.insert(begin);
        written_.insert(end);
        std::vector<const OdDbEntity*>& list = entities_[b];
        // The list is made once and used three times: for the count and the handles in the block
        // header, for made image reactors and for writing the entities. Asking again with another
        // result would leave the header pointing at records that are not there.
        list = dwgWritableEntities(b, v_);
        for (const OdDbEntity* e : list) {
            written_.insert(e->handle());
            // Subentities get records of their own, so their handles must count as written as
            // well.
            for (const OdDbEntity* sub : dwgWritableSubs(db_, e, v_)) written_.insert(sub->handle());
        }
    }
    // The objects of a kind the writer knows; the others are left out.
    for (const OdDbObject* o : db_.objects()) {
        if (o->isErased() || dropped_.count(o)) continue;
        const std::string& n = o->dxfName();
        static const char* const kKnown[] = {"DICTIONARY", "ACDBDICTIONARYWDFLT", "XRECORD", "LAYOUT", "PLOTSETTINGS",
                                             "ACDBPLACEHOLDER", "DICTIONARYVAR", "GROUP", "MLINESTYLE", "IMAGEDEF",
                                             "IMAGEDEF_REACTOR", "RASTERVARIABLES"};
        bool known = false;
        for (const char* k : kKnown) known = known || n == k;
        // An object kept as its bits goes back into a file of its version.
        const DwgScope bits = dwgScopeAfter(o, u"AcDbDwgBits");
        // This overrides the list above in both directions: an unknown kind is kept if its bits
        // come from the version being written, and a known kind is left out if its bits come from
        // another one. Without the group 90 the value is -1 and the object is left out.
        if (bits.begin > 0) known = bits.integer(90, -1) == static_cast<int>(v_);
        if (!known) continue;
        objects_.push_back(o);
        written_.insert(o->handle());
    }
    // This has to follow the loops above, since it looks at the written entities and objects, and
    // it comes before any record, since it adds handles to written_.
    plan_image_reactors();
    // The classes: the database's, then the ones its objects need.
    for (const OdDbObject* c : db_.kitClassesView()) {
        DwgKitOutClass oc;
        // The number is worked out before the tests below, but a skipped class is not appended and
        // its number goes to the next one. Numbers thus have no gaps: the third class kept is 502.
        oc.number = kDwgTypeFirstClass + static_cast<int>(classes_.size());
        oc.dxf = kitUtf8(c->text(1));
        oc.cpp = kitUtf8(c->text(2));
        oc.app = kitUtf8(c->text(3));
        oc.proxy_flags = static_cast<int>(c->integer(90));
        oc.was_proxy = c->integer(280) != 0;
        oc.entity = c->integer(281) != 0;
        if (oc.dxf.empty()) continue;
        // From R2000 on these three have fixed type numbers (79, 77 and 78) and need no class. In
        // R13 and R14 they are written under a class number, so there the entries stay.
        if (r2000() && (oc.dxf == "XRECORD" || oc.dxf == "LWPOLYLINE" || oc.dxf == "HATCH")) continue;
        bool dup = false;
        for (const DwgKitOutClass& e : classes_) dup = dup || e.dxf == oc.dxf;
        if (!dup) classes_.push_back(oc);
    }
    // A database made here has none: the classes every file of its version
    // declares (other readers refuse a file whose class list is empty),
    // then the others as the objects ask for them.
    static const char* const kStandardClasses[] = {"ACDBDICTIONARYWDFLT", "ACDBPLACEHOLDER", "DICTIONARYVAR",
                                                   "LAYOUT", "XRECORD"};
    for (const char* n : kStandardClasses) {
        const std::string dxf = n;
        if (dxf == "LAYOUT" && !r2000()) continue;
        if (dxf == "XRECORD" && r2000()) continue;
        // Called for its side effect: a class not yet in the list is appended, and one that the
        // database brought keeps its entry and number.
        class_type(dxf);
    }

    // The header's handles.
    const OdDbObject* h = db_.header();
    auto name_of = [&](const char* var, int code) { return dwgHeaderScope(h, kitUtf16(var)).text(code); };
    // The current layer, text style, line type and dimension style are stored by name in the
    // header and by handle in the file. A name that is empty or has no live record falls back to a
    // standard one; if that is missing too, the role is 0.
    roles_[kDwgHhClayer] = record_handle("LAYER", name_of("$CLAYER", 8));
    if (!roles_[kDwgHhClayer]) roles_[kDwgHhClayer] = record_handle("LAYER", u"0");
    roles_[kDwgHhTextStyle] = record_handle("STYLE", name_of("$TEXTSTYLE", 7));
    if (!roles_[kDwgHhTextStyle]) roles_[kDwgHhTextStyle] = record_handle("STYLE", u"Standard");
    roles_[kDwgHhCeltype] = record_handle("LTYPE", name_of("$CELTYPE", 6));
    if (!roles_[kDwgHhCeltype]) roles_[kDwgHhCeltype] = record_handle("LTYPE", u"ByLayer");
    roles_[kDwgHhDimStyle] = record_handle("DIMSTYLE", name_of("$DIMSTYLE", 2));
    if (!roles_[kDwgHhDimStyle]) roles_[kDwgHhDimStyle] = record_handle("DIMSTYLE", u"Standard");
    roles_[kDwgHhDimTxsty] = record_handle("STYLE", name_of("$DIMTXSTY", 7));
    // The text style's role must be settled before this line, as it stands in for a missing
    // dimension text style.
    if (!roles_[kDwgHhDimTxsty]) roles_[kDwgHhDimTxsty] = roles_[kDwgHhTextStyle];
    roles_[kDwgHhByLayer] = record_handle("LTYPE", u"ByLayer");
    roles_[kDwgHhByBlock] = record_handle("LTYPE", u"ByBlock");
    roles_[kDwgHhContinuous] = record_handle("LTYPE", u"Continuous");
    roles_[kDwgHhModelSpace] = db_.getModelSpaceId().getHandle();
    roles_[kDwgHhPaperSpace] = db_.getPaperSpaceId().getHandle();
    if (const auto* nod = kitCast<OdDbDictionary>(db_.getNamedObjectsDictionaryId().openObject())) {
        roles_[kDwgHhNamedDict] = nod->handle();
        // A dictionary may be listed among the named objects and still be left out of this file,
        // for example the layouts' before R2000. The role is then 0 and points at no missing
        // record.
        auto entry = [&](const char16_t* n) {
            const uint64_t e = nod->getAt(n).getHandle();
            return written_.count(e) ? e : 0;
        };
        roles_[kDwgHhGroupDict] = entry(u"ACAD_GROUP");
        roles_[kDwgHhMlineDict] = entry(u"ACAD_MLINESTYLE");
        roles_[kDwgHhLayoutDict] = entry(u"ACAD_LAYOUT");
        roles_[kDwgHhPlotSettingsDict] = entry(u"ACAD_PLOTSETTINGS");
        roles_[kDwgHhPlotStyleDict] = entry(u"ACAD_PLOTSTYLENAME");
        if (const auto* ml = kitCast<OdDbDictionary>(db_.objectOf(roles_[kDwgHhMlineDict]))) {
            const OdString want = name_of("$CMLSTYLE", 2);
            uint64_t s = want.empty() ? 0 : ml->getAt(want).getHandle();
            // Without a match for $CMLSTYLE the first style of the dictionary becomes the current
            // one.
            if (!s && ml->numEntries() > 0) s = ml->idAt(0).getHandle();
            roles_[kDwgHhMlineStyle] = written_.count(s) ? s : 0;
        }
    }
}

// An image's definition lists the reactor of each of its images, and
// readers of other programs expect one there.  A definition written with
// no reactor of its own gets one made for each of its images.
void DwgKitFileWriter::plan_image_reactors()
{
    // First the definitions that list at least one written IMAGEDEF_REACTOR are collected. They
    // are left alone as a whole, even if some of their images have no reactor.
    std::set<uint64_t> defs_with_reactors;
    for (const OdDbObject* o : objects_) {
        if (o->dxfName() != "IMAGEDEF") continue;
        for (uint64_t r : dwgReactorsOf(o))
            if (written_.count(r) && db_.objectOf(r) && db_.objectOf(r)->dxfName() == "IMAGEDEF_REACTOR")
                defs_with_reactors.insert(o->handle());
    }
    for (const OdDbBlockTableRecord* b : db_.blocks()) {
        const auto written = entities_.find(b);
        if (written == entities_.end()) continue;
        for (const OdDbEntity* e : written->second) {
            if (e->dxfName() != "IMAGE") continue;
            const DwgScope s = dwgScopeAfter(e, u"AcDbRasterImage");
            const KitGroup* def_group = s.find(340);
            const KitGroup* reactor_group = s.find(360);
            const uint64_t def = def_group ? kitHandleFromText(e->text(*def_group)) : 0;
            const uint64_t reactor = reactor_group ? kitHandleFromText(e->text(*reactor_group)) : 0;
            // Nothing is made for an image without a written definition, for a definition that has
            // reactors already, or, on the next line, for an image whose own reactor is written.
            if (!def || !written_.count(def) || defs_with_reactors.count(def)) continue;
            if (reactor && written_.count(reactor)) continue;
            // The new handle is entered from both sides: by image, for the record and for the
            // entity writer's question, and by definition, for the reactor list of the definition.
            // Two images of one definition leave two handles there, in the order the images are
            // met.
            const uint64_t made = fresh();
            written_.insert(made);
            made_reactor_of_image_[e->handle()] = made;
            made_reactors_of_def_[def].push_back(made);
        }
    }
}

void DwgKitFileWriter::write_made_image_reactors()
{
    // Runs after plan() and before the sections are built: class_type() may append the
    // IMAGEDEF_REACTOR class here, and classes_section() must still see it.
    for (const auto& [image, reactor] : made_reactor_of_image_) {
        DwgBitWriter d = data_writer(), hs;
        d.bl(0);  // no reactors of its own
        if (r2004()) d.b(1);
        d.bl(2);  // the class version
        hs.h(4, image);
        // Before R2004 the handle of the extension dictionary is always present, null if there is
        // none. From R2004 the bit written above says it is missing, and then no handle may
        // follow.
        if (!r2004()) hs.h(3, 0);
        add_record(reactor, frame(class_type("IMAGEDEF_REACTOR"), reactor, false, d, hs, nullptr));
    }
}

// Looks a class up by its DXF name and appends it if it is new, so the call can change the class
// list. With five classes in it, the next new one becomes 505. All calls must come before
// classes_section(), or a record would carry a number the file does not declare.
int DwgKitFileWriter::class_type(const std::string& dxf)
{
    for (const DwgKitOutClass& c : classes_)
        if (c.dxf == dxf) return c.number;
    const DwgClassName* known = dwgKnownClass(dxf);
    DwgKitOutClass c;
    c.number = kDwgTypeFirstClass + static_cast<int>(classes_.size());
    c.dxf = dxf;
    // A name dwgKnownClass() does not list is declared with its DXF name as its C++ name, and as
    // an object, not an entity.
    c.cpp = known ? known->cpp : dxf;
    c.app = known ? known->app : "ObjectDBX Classes";
    c.proxy_flags = 0;
    c.was_proxy = false;
    c.entity = known && known->entity;
    classes_.push_back(c);
    return c.number;
}

// The extended data: per application (its APPID record), the items of
// its groups after the 1001 group.
void DwgKitFileWriter::write_eed(DwgBitWriter& w, const OdDbObject* o) const
{
    // Without an object there are no groups, and just the closing 0 is written.
    const size_t n = o ? o->groupCount() : 0;
    size_t i = 0;
    while (i < n && o->group(i).code != 1001) ++i;
    while (i < n) {
        const uint64_t app = record_handle("APPID", o->text(o->group(i)));
        std::string items;
        // A double goes in as its eight bytes, low byte first, whatever the byte order of the
        // machine.
        auto rd = [&](double v) {
            uint64_t u;
            std::memcpy(&u, &v, 8);
            for (int k = 0; k < 8; ++k) items += static_cast<char>(u >> (8 * k));
        };
        for (++i; i < n && o->group(i).code != 1001; ++i) {
            const KitGroup& g = o->group(i);
            const int c = g.code;
            if (c < 1000 || c > 1071) continue;
            // The length before the item is kept so that the code byte appended on the next line
            // can be taken back when the group turns out to be no item.
            const size_t at = items.size();
            items += static_cast<char>(c - 1000);
            if (c == 1000 && r2007()) {
                // A count of 16-bit units, then the units.
                OdString t = o->text(g);
                if (t.size() > 0x7FFF) t.resize(0x7FFF);
                items += static_cast<char>(t.size() & 0xFF);
                items += static_cast<char>(t.size() >> 8);
                for (char16_t u : t) {
                    items += static_cast<char>(u & 0xFF);
                    items += static_cast<char>(u >> 8);
                }
            } else if (c == 1000) {
                std::string t = enc(o->text(g));
                // The limit holds for the encoded bytes and not for the characters, because the
                // length in front of the text has one byte.
                if (t.size() > 255) t.resize(255);
                items += static_cast<char>(t.size());
                items += static_cast<char>(code_page_number_ >> 8);
                items += static_cast<char>(code_page_number_ & 0xFF);
                items += t;
            } else if (c == 1002) {
                const OdString t = o->text(g);
                // The two braces are stored as numbers: 1 closes a list, and anything else, empty
                // text included, opens one.
                items += static_cast<char>(!t.empty() && t[0] == u'}' ? 1 : 0);
            } else if (c == 1003) {
                const uint64_t layer = record_handle("LAYER", o->text(g));
                for (int k = 0; k < 8; ++k) items += static_cast<char>(layer >> (8 * k));
            } else if (c == 1004) {
                const OdString hex = o->text(g);
                // Two digits make a byte, and the count has to fit into one byte, so at most 255
                // bytes are kept. An odd last digit is dropped: "1F2" gives the single byte 1F.
                const size_t len = std::min<size_t>(hex.size() / 2, 255);
                items += static_cast<char>(len);
                for (size_t k = 0; k < len; ++k)
                    items += static_cast<char>(dwg_writer_hex(hex[2 * k]) * 16 + dwg_writer_hex(hex[2 * k + 1]));
            } else if (c == 1005) {
                const uint64_t h = kitHandleFromText(o->text(g));
                for (int k = 7; k >= 0; --k) items += static_cast<char>(h >> (8 * k));
            } else if (c >= 1010 && c <= 1013) {
                // A point's y and z are the groups 10 and 20 above its x, directly behind it:
                // 1010, then 1020 and 1030. Reading them moves the loop's index on, so they are
                // not met again; one that is missing counts as 0.
                double y = 0, z = 0;
                if (i + 1 < n && o->group(i + 1).code == c + 10) y = o->group(++i).real;
                if (i + 1 < n && o->group(i + 1).code == c + 20) z = o->group(++i).real;
                rd(g.real);
                rd(y);
                rd(z);
            } else if (c >= 1040 && c <= 1042) {
                rd(g.real);
            } else if (c == 1070) {
                items += static_cast<char>(g.integer & 0xFF);
                items += static_cast<char>((g.integer >> 8) & 0xFF);
            } else if (c == 1071) {
                for (int k = 0; k < 4; ++k) items += static_cast<char>(static_cast<uint64_t>(g.integer) >> (8 * k));
            } else {
                // Cutting back to the old length removes the code byte as well, so an unknown code
                // leaves no trace in the items.
                items.resize(at);  // y and z of a point, or no item of the format
            }
        }
        // An application is left out whole if it has no APPID record to point at, no items, or
        // more than 0x7FFF bytes of them. A size of 0 must not be written here, since it would
        // read as the end of the list.
        if (!app || items.empty() || items.size() > 0x7FFF) continue;
        w.bs(static_cast<int>(items.size()));
        w.h(5, app);
        w.bytes(items.data(), items.size());
    }
    // A size of 0 ends the extended data and is needed even if there was none.
    w.bs(0);
}

// Puts a record together: type, own handle, extended data, for an entity the preview bit, then the
// caller's data and handles. The size goes in front and the check value behind. The caller passes
// data and handles in separate streams because the place where the handles begin has to be known
// and, up to R2004, is stored inside the record.
std::string DwgKitFileWriter::frame(int type, uint64_t own, bool entity, const DwgBitWriter& body,
                             const DwgBitWriter& handles, const OdDbObject* src) const
{
    DwgBitWriter pre;
    pre.h(0, own);
    write_eed(pre, src);
    // No preview graphics, but those a carried record brought (what other
    // programs draw of a proxy).
    std::string preview;
    const auto* carried = entity ? kitCast<OdDbEntity>(src) : nullptr;
    // The preview bit belongs to entities only; for other objects neither this branch nor the next
    // writes anything. The size limit keeps the length within the positive range of 32 bits.
    if (carried && dwgCarriedPreview(carried, &preview) && preview.size() <= 0x7FFFFFFF) {
        pre.b(1);
        pre.rl(static_cast<uint32_t>(preview.size()));
        pre.bytes(preview.data(), preview.size());
    } else if (entity) {
        pre.b(0);
    }
    if (r2007()) {
        // Data, then the texts, then the handles.
        Dwg2007RecordWriter rec;
        // Streams are joined by their bit positions and not by whole bytes: padding between them
        // would shift everything a reader expects behind it.
        rec.data.appendBits(pre.data(), pre.bitPos());
        rec.data.appendBits(body.data(), body.bitPos());
        rec.strings.appendBits(body.textData(), body.textBits());
        rec.handles.appendBits(handles.data(), handles.bitPos());
        return dwg2007WriteObjectRecord(type, rec);
    }
    // The type has a varying number of bits, so it is written once into a throwaway stream to
    // measure it.
    DwgBitWriter t;
    t.bs(type);
    // The distance in bits from the start of the type to the first handle; the 32 is this number's
    // own field. With 10 bits of type, 24 of prefix and 100 of data it is 166.
    const size_t bitsize = t.bitPos() + 32 + pre.bitPos() + body.bitPos();
    // The record's size in bytes first, then the record (its bits start
    // on a byte), then the check value: made in one buffer.
    const size_t record_bytes = (bitsize + handles.bitPos() + 7) / 8;
    DwgBitWriter r;
    r.ms(static_cast<uint32_t>(record_bytes));
    // Two bytes more than the record are reserved, for the check value appended at the end.
    r.reserveBytes(r.data().size() + record_bytes + 2);
    r.bs(type);
    // The same number stands in two places: directly after the type from R2000 on, after the
    // extended data and the preview bit before that. Its value does not depend on the place.
    if (r2000()) {
        r.rl(static_cast<uint32_t>(bitsize));
        r.appendBits(pre.data(), pre.bitPos());
    } else {
        r.appendBits(pre.data(), pre.bitPos());
        r.rl(static_cast<uint32_t>(bitsize));
    }
    r.appendBits(body.data(), body.bitPos());
    // The handles follow the last data bit at once, without alignment; the stored bit size is what
    // lets a reader find them.
    r.appendBits(handles.data(), handles.bitPos());
    std::string out = r.take();
    // The check value covers the size in front as well, so it is taken over the whole buffer so
    // far.
    const uint16_t crc = dwgCrc16(out.data(), out.size(), kDwgCrcSeed);
    out += static_cast<char>(crc & 0xFF);
    out += static_cast<char>(crc >> 8);
    return out;
}

// Handles have no labels in the file, so their order is fixed: owner, reactors, extension
// dictionary. The reactors written here must be as many as common_data() or write_entity_frame()
// counted, or each handle behind them would be taken for another one.
void DwgKitFileWriter::common_handles(DwgBitWriter& hs, const OdDbObject* o, uint64_t owner) const
{
    hs.h(4, owner);
    if (o)
        for (uint64_t r : dwgReactorsOf(o))
            if (written_.count(r)) hs.h(4, r);
    // Reactors made for an image definition come after its own ones and are counted by
    // common_data() in the same way.
    if (const auto it = o ? made_reactors_of_def_.find(o->handle()) : made_reactors_of_def_.end();
        it != made_reactors_of_def_.end())
        for (uint64_t r : it->second) hs.h(4, r);
    const uint64_t x = o ? dwgXdictionaryOf(o) : 0;
    // From R2004 the handle is written only if the bit in the data says there is a dictionary.
    // Before that it is always there, null if the dictionary is missing or not written.
    if (!r2004() || has_xdict(o)) hs.h(3, written_.count(x) ? x : 0);
}

void DwgKitFileWriter::write_color(DwgBitWriter& w, int64_t index, const DwgScope* s, bool keepSign) const
{
    // An off layer has a negative number in the database, -7 for colour 7. Unless the caller wants
    // the sign, 7 is written.
    const int number = static_cast<int>(keepSign ? index : std::abs(index));
    if (!r2004()) {
        w.cmc(number);
        return;
    }
    DwgColor c;
    c.index = number;
    // The true colour is cut to its 24 bits, and the colour's name is looked at only if there is a
    // true colour. In versions before R2004 neither is written and the number has to do.
    if (s && s->has(420)) {
        c.has_rgb = true;
        c.rgb = static_cast<uint32_t>(s->integer(420, 0)) & 0xFFFFFF;
        if (s->has(430)) dwgSetColorNameText(c, enc(s->text(430)));
    }
    dwgWriteColor2004(w, c);
}

// The reactor count of the common object data.
int dwg_writer_reactor_count(const OdDbObject* o, const std::unordered_set<uint64_t>& written)
{
    // Only written reactors count, by the same test with which common_handles() writes them.
    int n = 0;
    if (o)
        for (uint64_t r : dwgReactorsOf(o)) n += written.count(r) ? 1 : 0;
    return n;
}

void DwgKitFileWriter::common_data(DwgBitWriter& d, const OdDbObject* o) const
{
    // Must agree with common_handles() in both parts: the object's written reactors and the ones
    // made for it. The bit from R2004 on is set when the extension dictionary is missing, not when
    // it is there.
    const auto made = o ? made_reactors_of_def_.find(o->handle()) : made_reactors_of_def_.end();
    d.bl(dwg_writer_reactor_count(o, written_) +
         (made != made_reactors_of_def_.end() ? static_cast<int>(made->second.size()) : 0));
    if (r2004()) d.b(!has_xdict(o));
}

// Writes one entry of a field table: its type picks the coding, its code the DXF group in the
// scope, and its default is used when the group is missing. A negative code stands for a value
// that is worked out from groups and not copied. Constant types ignore the scope altogether.
void DwgKitFileWriter::write_field(DwgBitWriter& w, const DwgField& f, const DwgScope& s) const
{
    const int c = f.code;
    auto real = [&](int code, double def) {
        // Angles are in degrees in the groups and in radians in the file, so 180 becomes 3.14159.
        // The default is converted too and must be given in degrees.
        double v = s.real(code, def);
        if (f.conv == kDwgConvDegrees) v = v * kDwgWriterPi / 180;
        return v;
    };
    switch (f.type) {
    case DwgFt::kB:
        if (c == -70) {  // a bit of the flags
            w.b((s.integer(70, 0) & 1) != 0);
            break;
        }
        w.b(s.integer(c, static_cast<int64_t>(f.def)) != 0);
        break;
    case DwgFt::kBB: w.bb(static_cast<int>(s.integer(c, static_cast<int64_t>(f.def)))); break;
    case DwgFt::kBS: w.bs(static_cast<int>(s.integer(c, static_cast<int64_t>(f.def)))); break;
    case DwgFt::kBL: w.bl(static_cast<int32_t>(s.integer(c, static_cast<int64_t>(f.def)))); break;
    case DwgFt::kRC: w.rc(static_cast<uint8_t>(s.integer(c, static_cast<int64_t>(f.def)))); break;
    case DwgFt::kRS: w.rs(static_cast<uint16_t>(s.integer(c, static_cast<int64_t>(f.def)))); break;
    case DwgFt::k4Bits: w.fourBits(static_cast<int>(s.integer(c, static_cast<int64_t>(f.def)) & 15)); break;
    // Only the object's main colour, group 62, is given the scope and with it a possible true
    // colour. The groups 420 and 430 belong to that one and must not colour another field.
    case DwgFt::kCMC: write_color(w, s.integer(c, static_cast<int64_t>(f.def)), c == 62 ? &s : nullptr); break;
    case DwgFt::kBD:
        // The groups hold the height (40) and the ratio of width to height (41), the file wants
        // the width: a height of 10 with a ratio of 2 gives 20.
        if (c == -41) {  // the view's width from its height and aspect ratio
            w.bd(s.real(41, 1) * s.real(40, f.def));
            break;
        }
        w.bd(real(c, f.def));
        break;
    case DwgFt::kRD: w.rd(real(c, f.def)); break;
    case DwgFt::kBT: w.bt(s.real(c, f.def), v_); break;
    case DwgFt::kTV: w.tv(enc(s.text(c))); break;
    case DwgFt::k2RD: w.rd2({s.real(c, f.def), s.real(c + 10, f.def)}); break;
    case DwgFt::k2BD: w.bd2({s.real(c, f.def), s.real(c + 10, f.def)}); break;
    case DwgFt::k3BD:
    case DwgFt::kBE: {
        DwgPoint3 p{s.real(c, f.def), s.real(c + 10, f.def), s.real(c + 20, f.def)};
        // These two codes hold directions, for which the default of three equal numbers makes no
        // sense. Where the group is missing, the z axis is written.
        if (!s.has(c) && (c == 16 || c == 210)) p = {0, 0, 1};
        if (f.type == DwgFt::kBE) w.be(p, v_);
        else w.bd3(p);
        break;
    }
    case DwgFt::kTime: {
        // A date is one number of days in the header and two in the file, the whole day and the
        // milliseconds of the rest: 2451545.25 becomes 2451545 and 21600000. Rounding to the
        // nearest millisecond evens out the error of the fraction.
        const double t = s.real(c, f.def);
        const double day = std::floor(t);
        w.bl(static_cast<int32_t>(day));
        w.bl(static_cast<int32_t>(std::llround((t - day) * 86400000.0)));
        break;
    }
    // Markers are used up by write_fields() and handles by header_section(), so neither puts any
    // bits out here.
    case DwgFt::kMarker: break;
    case DwgFt::kConstB: w.b(f.def != 0); break;
    case DwgFt::kConstBS: w.bs(static_cast<int>(f.def)); break;
    case DwgFt::kConstBL: w.bl(static_cast<int32_t>(f.def)); break;
    case DwgFt::kConstBD: w.bd(f.def); break;
    case DwgFt::kConstTV: w.tv(f.name ? f.name : ""); break;
    case DwgFt::kConstCMC: write_color(w, 0, nullptr); break;
    case DwgFt::kHandle: break;
    }
}

void DwgKitFileWriter::write_fields(DwgBitWriter& w, const DwgField* f, int n, const OdDbObject* o) const
{
    // Until the first marker the scope is that of an empty marker name. Each marker then narrows
    // it to the groups behind that subclass name, since the same group code may mean different
    // things in different subclasses.
    DwgScope s = dwgScopeAfter(o, u"");
    for (int i = 0; i < n; ++i) {
        // An entry that the version does not have is passed over before anything else, so even a
        // marker counts only in its own versions.
        if (!(f[i].versions & vbit_)) continue;
        if (f[i].type == DwgFt::kMarker) {
            s = dwgScopeAfter(o, kitUtf16(f[i].name).c_str());
            continue;
        }
        write_field(w, f[i], s);
    }
}

// Walks the header's field table in its order, which is the order in the file. It writes next_ and
// the roles, so it may be called only when all records exist and write() has raised next_ above
// them.
std::string DwgKitFileWriter::header_section()
{
    const OdDbObject* h = db_.header();
    int n = 0;
    const DwgField* f = dwgHeaderFields(&n);
    // R2007: the texts and the handles (all but the next free one) in
    // streams of their own.
    Dwg2007RecordWriter streams;
    DwgBitWriter plain = data_writer();
    DwgBitWriter& w = plain;
    // Before R2007 this is the same stream as the data, so handles stand between the other values
    // at their places in the table.
    DwgBitWriter& hw = r2007() ? streams.handles : plain;
    int cepsntype = 0;
    for (int i = 0; i < n; ++i) {
        if (!(f[i].versions & vbit_)) continue;
        if (f[i].type == DwgFt::kHandle) {
            // The next free handle goes into the data stream in every version, unlike the other
            // handles.
            if (f[i].code == kDwgHhSeed) {
                w.h(0, next_);
            } else if (f[i].code == kDwgHhPlotStyle) {
                if (cepsntype == 3) hw.h(5, 0);
            } else {
                // Code 3 is for what the drawing owns outright, the named objects dictionary and
                // the control objects; code 5 is for plain references such as the current layer.
                const int code = f[i].code == kDwgHhNamedDict || (f[i].code >= kDwgHhBlockCtrl && f[i].code <= kDwgHhVxCtrl) ? 3 : 5;
                hw.h(code, roles_[f[i].code]);
            }
            continue;
        }
        if (f[i].name && std::string_view(f[i].name) == "FLAGS") {
            auto var = [&](const char* name, int code, int64_t def) {
                return dwgHeaderScope(h, kitUtf16(name)).integer(code, def);
            };
            // Several variables share one number: the line weight's index in bits 0 to 4, the end
            // caps in 5 and 6, the joints in 7 and 8. End caps of 1 and joints of 2 add 0x20 and
            // 0x100.
            uint32_t flags = static_cast<uint32_t>(dwgLineWeightIndex(static_cast<int>(var("$CELWEIGHT", 370, -1)))) & 0x1F;
            flags |= static_cast<uint32_t>(var("$ENDCAPS", 280, 0) & 3) << 5;
            flags |= static_cast<uint32_t>(var("$JOINSTYLE", 280, 0) & 3) << 7;
            // This bit and the next are the other way round: they are set when the variable is 0,
            // the rest when it is not.
            if (var("$LWDISPLAY", 290, 0) == 0) flags |= 0x200;
            if (var("$XEDIT", 290, 1) == 0) flags |= 0x400;
            if (var("$EXTNAMES", 290, 1) != 0) flags |= 0x800;
            if (var("$PSTYLEMODE", 290, 1) != 0) flags |= 0x2000;
            if (var("$OLESTARTUP", 290, 0) != 0) flags |= 0x4000;
            w.bl(static_cast<int32_t>(flags));
            continue;
        }
        // Only names that begin with '$' are header variables. Any other entry gets an empty
        // scope, so its default or its constant is written.
        const DwgScope s = f[i].name && f[i].name[0] == '$' ? dwgHeaderScope(h, kitUtf16(f[i].name)) : DwgScope{};
        if (f[i].name && std::string_view(f[i].name) == "$CEPSNTYPE") {
            cepsntype = static_cast<int>(s.integer(380, 0));
            // A value of 3 would oblige the writer to add the handle of a plot style further on.
            // It is turned into 0, so the number and the absent handle agree.
            if (cepsntype == 3) cepsntype = 0;  // the plot style of the handle is not carried
            w.bs(cepsntype);
            continue;
        }
        write_field(w, f[i], s);
    }
    if (r2007()) {
        // The bit writer holds the texts apart from the data, so they are copied into the string
        // stream separately.
        streams.data = plain;
        streams.strings.appendBits(plain.textData(), plain.textBits());
        return dwg2007WriteFramed(streams, DwgSentinel::kHeaderBegin, DwgSentinel::kHeaderEnd);
    }
    return DwgWriterFramedSection(DwgSentinel::kHeaderBegin, w.take(), DwgSentinel::kHeaderEnd);
}

// Lists the classes in the order of their numbers. It has to come after the last class_type()
// call, so the callers build it once all records are done.
std::string DwgKitFileWriter::classes_section() const
{
    if (r2007()) {
        std::vector<Dwg2007Class> classes;
        for (const DwgKitOutClass& c : classes_) {
            Dwg2007Class k;
            k.number = c.number;
            k.proxy_flags = c.proxy_flags;
            k.app = kitUtf16(c.app);
            k.cpp = kitUtf16(c.cpp);
            k.dxf = kitUtf16(c.dxf);
            k.was_proxy = c.was_proxy;
            // The two numbers tell entities (0x1F2) from other objects (0x1F3); the older versions
            // below use the same pair.
            k.item_class_id = c.entity ? 0x1F2 : 0x1F3;
            classes.push_back(std::move(k));
        }
        return dwg2007WriteClasses(classes);
    }
    DwgBitWriter w;
    if (r2004()) {
        // R2004 states the highest class number first. Starting from 499 gives a defined value
        // even for an empty list.
        int top = kDwgTypeFirstClass - 1;
        for (const DwgKitOutClass& c : classes_) top = std::max(top, c.number);
        w.bs(top);
        w.rc(0);
        w.rc(0);
        w.b(1);
    }
    for (const DwgKitOutClass& c : classes_) {
        w.bs(c.number);
        w.bs(c.proxy_flags);
        w.tv(c.app);
        w.tv(c.cpp);
        w.tv(c.dxf);
        w.b(c.was_proxy);
        w.bs(c.entity ? 0x1F2 : 0x1F3);
        if (r2004()) {
            w.bl(0);  // its objects: not counted
            w.bs(0);
            w.bs(0);
            w.bl(0);
            w.bl(0);
        }
    }
    // The data ends with at least one bit of padding: a stream that ends on
    // a byte gets a zero byte, since readers skip the byte they end in.
    if (r2004() && w.bitPos() % 8 == 0) w.rc(0);
    return DwgWriterFramedSection(DwgSentinel::kClassesBegin, w.take(), DwgSentinel::kClassesEnd);
}

// For each table the control object is written, then its records. The tables the database lacks
// get a control without entries under the handle plan() made for them.
void DwgKitFileWriter::write_controls()
{
    int nkinds = 0;
    const DwgTableKind* kinds = dwgTableKinds(&nkinds);
    for (int k = 0; k < nkinds; ++k) {
        const DwgTableKind& kind = kinds[k];
        const OdDbSymbolTable* t = table(kind.dxf_table);
        const uint64_t own = roles_[kDwgHhBlockCtrl + k];
        std::vector<const OdDbSymbolTableRecord*> entries, after;
        if (t)
            for (const OdDbSymbolTableRecord* r : t->records()) {
                if (r->isErased() || dropped_.count(r)) continue;
                const OdString n = r->getName();
                // The model and paper space and the line types ByLayer and ByBlock have places of
                // their own at the end of the handles. They must not be counted or listed as
                // ordinary entries: a line type table of ByBlock, ByLayer and Continuous has a
                // count of 1.
                const bool special =
                    (kind.control_type == kDwgTypeBlockControl && (r->handle() == roles_[kDwgHhModelSpace] || r->handle() == roles_[kDwgHhPaperSpace])) ||
                    (kind.control_type == kDwgTypeLtypeControl && (dwg_writer_same_name(n, u"ByLayer") || dwg_writer_same_name(n, u"ByBlock")));
                if (!special) entries.push_back(r);
            }
        DwgBitWriter body = data_writer(), hs;
        common_data(body, nullptr);
        if (kind.long_count) body.bl(static_cast<int32_t>(entries.size()));
        else body.bs(static_cast<int>(entries.size()));
        if (kind.control_type == kDwgTypeDimstyleControl && r2000()) body.rc(0);
        // Control objects belong to nothing, so the owner is the null handle.
        common_handles(hs, nullptr, 0);
        for (const OdDbSymbolTableRecord* r : entries) hs.h(2, r->handle());
        // The special records follow the entries in a fixed order, which is how a reader tells
        // them apart.
        if (kind.control_type == kDwgTypeBlockControl) {
            hs.h(3, roles_[kDwgHhModelSpace]);
            hs.h(3, roles_[kDwgHhPaperSpace]);
        }
        if (kind.control_type == kDwgTypeLtypeControl) {
            hs.h(3, roles_[kDwgHhByBlock]);
            hs.h(3, roles_[kDwgHhByLayer]);
        }
        add_record(own, frame(kind.control_type, own, false, body, hs));
        // All live records are written here, the special ones too; only the count and the list
        // above leave those out.
        if (t)
            for (const OdDbSymbolTableRecord* r : t->records())
                if (!r->isErased() && !dropped_.count(r)) write_record(r, kind, own);
    }
    // The viewport entity headers: none (R2004 has no table of them).
    if (r2004()) return;
    // Built by hand but in the same layout as the other controls: no reactors, no entries, then a
    // null owner and a null extension dictionary.
    DwgBitWriter body, hs;
    body.bl(0);
    body.bs(0);
    hs.h(4, 0);
    hs.h(3, 0);
    add_record(vx_control_, frame(kDwgTypeVxControl, vx_control_, false, body, hs));
}

// Writes the part all table records share, name, reference flags and owner, then what the kind
// asks for, and last the frame. Within a kind the data and the handles go to two streams, and the
// order of calls matters for each of them on its own.
void DwgKitFileWriter::write_record(const OdDbSymbolTableRecord* r, const DwgTableKind& kind, uint64_t control)
{
    DwgBitWriter d = data_writer(), hs;
    common_data(d, r);
    const int flags = static_cast<int>(r->integer(70));
    d.tv(enc(r->getName()));
    // R2007 keeps only the xref index.
    if (!r2007()) d.b((flags & 64) != 0);
    d.bs((flags & 16) ? 256 : 0);
    if (!r2007()) d.b((flags & 16) != 0);
    common_handles(hs, r, control);
    hs.h(5, 0);  // the xref block
    const OdDbObject* o = r;
    switch (kind.record_type) {
    case kDwgTypeLayer: {
        const DwgScope s = dwgScopeAfter(o, u"AcDbLayerTableRecord");
        const int64_t color = s.integer(62, 7);
        if (r2000()) {
            // From R2000 the states of a layer share one number with the line weight: bit 0
            // frozen, 1 off, 2 frozen in new viewports, 3 locked, 4 plotted, and the line weight's
            // index from bit 5 on. Flags of 5 with a positive colour and the default plotting give
            // 1 + 8 + 16 = 25 before the line weight.
            int packed = (flags & 1 ? 1 : 0) | (color < 0 ? 2 : 0) | (flags & 2 ? 4 : 0) | (flags & 4 ? 8 : 0);
            packed |= s.integer(290, 1) ? 16 : 0;
            packed |= (dwgLineWeightIndex(static_cast<int>(s.integer(370, -3))) & 31) << 5;
            d.bs(packed);
        } else {
            d.b(flags & 1);
            d.b(color < 0);
            d.b(flags & 2);
            d.b(flags & 4);
        }
        // Up to R2000 an off layer's number is negative (beside its flag in
        // R2000): the other programs' readers take the off state from the
        // sign (LibreDWG's of R13 and R14, libdxfrw's).  From R2004 the
        // colour word holds the number, and the flag alone says it.
        write_color(d, color, &s, !r2004());
        if (r2000()) {
            // The order of the handles is plot style, material from R2007, line type. A plot style
            // that is not written becomes null, but its place must be filled.
            const uint64_t ps = kitHandleFromText(s.text(390));
            hs.h(5, written_.count(ps) ? ps : 0);
        }
        if (r2007()) hs.h(5, 0);  // no material
        OdString lt = s.text(6);
        if (lt.empty()) lt = u"Continuous";
        hs.h(5, record_handle("LTYPE", lt));
        break;
    }
    case kDwgTypeStyle: {
        d.b(flags & 1);
        d.b(flags & 4);
        int n = 0;
        const DwgField* f = dwgRecordFields("STYLE", &n);
        write_fields(d, f, n, o);
        break;
    }
    case kDwgTypeLtype: {
        const DwgScope s = dwgScopeAfter(o, u"AcDbLinetypeTableRecord");
        d.tv(enc(s.text(3)));
        d.bd(s.real(40, 0));
        // The alignment is 65, the letter A, when the group is missing.
        d.rc(static_cast<uint8_t>(s.integer(72, 65)));
        // The dashes: each begins with its 49 group.
        struct Dash { double len = 0, x = 0, y = 0, scale = 1, rot = 0; int shape = 0, flags = 0; uint64_t style = 0; };
        std::vector<Dash> dashes;
        // The groups behind a 49 describe that dash until the next 49 comes. Groups before the
        // first one belong to the line type itself and are skipped.
        for (size_t i = s.begin; i < s.end; ++i) {
            const KitGroup& g = o->group(i);
            if (g.code == 49) dashes.emplace_back(), dashes.back().len = g.real;
            if (dashes.empty()) continue;
            Dash& dd = dashes.back();
            if (g.code == 74) dd.flags = static_cast<int>(g.integer);
            if (g.code == 75) dd.shape = static_cast<int>(g.integer);
            if (g.code == 44) dd.x = g.real;
            if (g.code == 45) dd.y = g.real;
            if (g.code == 46) dd.scale = g.real;
            if (g.code == 50) dd.rot = g.real * kDwgWriterPi / 180;
            if (g.code == 340) dd.style = kitHandleFromText(o->text(g));
        }
        // The count of dashes has one byte, so the list is cut before the count is written and the
        // two agree.
        if (dashes.size() > 255) dashes.resize(255);
        d.rc(static_cast<uint8_t>(dashes.size()));
        for (const Dash& dd : dashes) {
            d.bd(dd.len);
            d.bs(dd.shape);
            d.rd(dd.x);
            d.rd(dd.y);
            d.bd(dd.scale);
            d.bd(dd.rot);
            // Bit 2 would announce a text for the dash; it is cleared and the others stay, so
            // flags of 3 become 1.
            d.bs(dd.flags & ~2);  // the dash texts are not carried
            // One handle per dash, null if its style is not written, so that the handles stay in
            // step with the dashes in the data.
            hs.h(5, written_.count(dd.style) ? dd.style : 0);
        }
        // The dash texts' area (R2007: only for dashes with a text, which
        // are not carried).
        if (!r2007())
            for (int i = 0; i < 256; ++i) d.rc(0);
        break;
    }
    case kDwgTypeView: {
        int n = 0;
        const DwgField* f = dwgRecordFields("VIEW", &n);
        write_fields(d, f, n, o);
        if (r2007()) {
            // Background, visual style, sun, live section: none.
            hs.h(4, 0);
            hs.h(5, 0);
            hs.h(3, 0);
            hs.h(4, 0);
        }
        break;
    }
    case kDwgTypeUcs: {
        int n = 0;
        const DwgField* f = dwgRecordFields("UCS", &n);
        write_fields(d, f, n, o);
        if (r2000()) {
            hs.h(5, 0);
            hs.h(5, 0);
        }
        break;
    }
    case kDwgTypeVport: {
        int n = 0;
        const DwgField* f = dwgRecordFields("VPORT", &n);
        write_fields(d, f, n, o);
        if (r2007()) {
            // Background, visual style, sun: none.
            hs.h(4, 0);
            hs.h(5, 0);
            hs.h(3, 0);
        }
        if (r2000()) {
            hs.h(5, 0);
            hs.h(5, 0);
        }
        break;
    }
    case kDwgTypeAppid: d.rc(0); break;
    case kDwgTypeDimstyle: {
        int n = 0;
        // The versions before R2000 have a field table of their own for dimension styles.
        const DwgField* f = dwgRecordFields(r2000() ? "DIMSTYLE" : "DIMSTYLE13", &n);
        write_fields(d, f, n, o);
        const DwgScope s = dwgScopeAfter(o, u"AcDbDimStyleTableRecord");
        // The text style alone (340) is written before R2000; from then on the four references 341
        // to 344 follow. One whose target is not written is stored as null and keeps its place.
        for (int code = 340; code <= (r2000() ? 344 : 340); ++code) {
            const uint64_t ref = kitHandleFromText(s.text(code));
            hs.h(5, written_.count(ref) ? ref : 0);
        }
        if (r2007())
            for (int k = 0; k < 3; ++k) hs.h(5, 0);  // the dimension line types: by block
        break;
    }
    case kDwgTypeBlockHeader: {
        // The cast holds because only the BLOCK_RECORD table has this record type, and its records
        // are block table records.
        const auto* b = static_cast<const OdDbBlockTableRecord*>(r);
        const OdDbObject* begin = b->blockBegin();
        // The block's flags, base point, path and description come from the object that begins it,
        // not from the table record. Without such an object the empty scope gives flags of 0 and
        // the origin.
        const DwgScope bs = begin ? dwgScopeAfter(begin, u"AcDbBlockBegin") : DwgScope{};
        const int bflags = static_cast<int>(bs.integer(70, 0));
        d.b(bflags & 1);
        d.b(bflags & 2);
        d.b(bflags & 4);
        d.b(bflags & 8);
        if (r2000()) d.b(bflags & 32);
        // R2004 lists the entities a block owns (count here, handles after
        // the block begin).
        if (r2004() && !(bflags & 12)) d.bl(static_cast<int32_t>(entities_[b].size()));
        d.bd3({bs.real(10, 0), bs.real(20, 0), bs.real(30, 0)});
        d.tv(enc(bs.text(1)));
        if (r2000()) {
            d.rc(0);  // no inserts
            d.tv(enc(bs.text(4)));
            d.bl(0);  // no preview
        }
        if (r2007()) {
            d.bs(0);  // insert units: none
            d.b(1);   // may be exploded
            d.rc(0);  // any scaling
        }
        const auto ends = block_ends_[b];
        hs.h(3, ends.first);
        if (r2004() && !(bflags & 12)) {
            for (const OdDbEntity* e : entities_[b]) hs.h(4, e->handle());
        } else if (!r2004() && !(bflags & 4) && !(bflags & 8)) {
            // Up to R2000 only the first and the last entity are named here, and an empty block
            // has two null handles.
            const std::vector<const OdDbEntity*>& list = entities_[b];
            hs.h(4, list.empty() ? 0 : list.front()->handle());
            hs.h(4, list.empty() ? 0 : list.back()->handle());
        }
        hs.h(3, ends.second);
        if (r2000()) {
            const uint64_t layout = kitHandleFromText(dwgScopeAfter(o, u"AcDbBlockTableRecord").text(340));
            hs.h(5, written_.count(layout) ? layout : 0);
        }
        break;
    }
    default: break;
    }
    // The block header's record comes first, then its begin, its entities and its end.
    add_record(r->handle(), frame(kind.record_type, r->handle(), false, d, hs, r));
    if (kind.record_type == kDwgTypeBlockHeader) write_block_entities(static_cast<const OdDbBlockTableRecord*>(r));
}

// Writes the begin or the end of a block, with the common entity data spelled out here. The source
// may be null, when the handle was made by plan(): then all values are defaults, the layer is "0",
// and colour and line type follow the layer.
void DwgKitFileWriter::write_entity_frame(int type, uint64_t own, uint64_t owner, const OdDbObject* src, const OdString& name)
{
    DwgBitWriter d = data_writer(), hs;
    const DwgScope s = src ? dwgScopeAfter(src, u"AcDbEntity") : DwgScope{};
    OdString layer = s.text(8);
    if (layer.empty()) layer = u"0";
    const OdString lt = s.text(6);
    const bool by_layer_lt = lt.empty() || dwg_writer_same_name(lt, u"ByLayer");
    const uint64_t lt_handle = by_layer_lt ? 0 : record_handle("LTYPE", lt);
    d.bb(0);  // the owner is stored
    d.bl(dwg_writer_reactor_count(src, written_));
    // Set as well when the line type has no record. The handle further down is written under the
    // opposite condition, so bit and handle always agree.
    if (!r2000()) d.b(by_layer_lt || !lt_handle);
    if (r2004()) {
        d.b(!has_xdict(src));
        DwgColor c;
        c.index = static_cast<int>(s.integer(62, 256));
        if (s.has(420)) {
            c.has_rgb = true;
            c.rgb = static_cast<uint32_t>(s.integer(420, 0)) & 0xFFFFFF;
        }
        dwgWriteEntityColor2004(d, c);
    } else {
        // The bit 0 says that links to the previous and next entity are stored, which is why two
        // null handles are written below for these versions.
        d.b(0);  // links stored (none)
        d.cmc(static_cast<int>(s.integer(62, 256)));
    }
    d.bd(s.real(48, 1));
    int lt_flags = 0;
    if (r2000()) {
        // From R2000 two bits name the line type: 0 by layer, 1 by block, 2 Continuous, 3 a handle
        // that follows. A name without a record becomes 0, so 3 is never written without a handle
        // to go with it.
        if (!by_layer_lt) lt_flags = dwg_writer_same_name(lt, u"ByBlock") ? 1 : dwg_writer_same_name(lt, u"Continuous") ? 2 : lt_handle ? 3 : 0;
        d.bb(lt_flags);
        d.bb(0);  // plot style ByLayer
    }
    if (r2007()) {
        d.bb(0);  // material ByLayer
        d.rc(0);  // casts and receives shadows
    }
    d.bs(static_cast<int>(s.integer(60, 0)));
    if (r2000()) d.rc(static_cast<uint8_t>(dwgLineWeightIndex(static_cast<int>(s.integer(370, -1)))));
    // Only the begin of a block carries the name; the end has nothing after the common data.
    if (type == kDwgTypeBlock) d.tv(enc(name));
    common_handles(hs, src, owner);
    const uint64_t layer_handle = record_handle("LAYER", layer);
    // The layer and line type handles stand before the links in R13 and R14 and behind them from
    // R2000 on.
    if (!r2000()) {
        hs.h(5, layer_handle);
        if (!by_layer_lt && lt_handle) hs.h(5, lt_handle);
    }
    if (!r2004()) {
        hs.h(4, 0);
        hs.h(4, 0);
    }
    if (r2000()) {
        hs.h(5, layer_handle);
        if (lt_flags == 3) hs.h(5, lt_handle);
    }
    add_record(own, frame(type, own, true, d, hs, src));
}

void DwgKitFileWriter::write_block_entities(const OdDbBlockTableRecord* b)
{
    // The handles come from plan(), as the block header refers to the same two.
    const auto ends = block_ends_[b];
    const OdDbObject* end = b->kitEnds().empty() ? nullptr : b->kitEnds().front();
    write_entity_frame(kDwgTypeBlock, ends.first, b->handle(), b->blockBegin(), b->getName());
    // The entity writer calls back to this object for names, classes and handles and adds the
    // records itself, between the block's begin and end.
    dwgWriteBlockEntities(*this, db_, b, entities_[b]);
    write_entity_frame(kDwgTypeEndblk, ends.second, b->handle(), end, OdString());
}

void DwgKitFileWriter::write_xrecord_items(DwgBitWriter& w, const OdDbObject* o) const
{
    const DwgScope s = dwgScopeAfter(o, u"AcDbXrecord");
    bool cloning_seen = false;
    for (size_t i = s.begin; i < s.end; ++i) {
        const KitGroup& g = o->group(i);
        const int c = g.code;
        // The first 280 is the cloning flag, which write_object() writes behind the items. Any
        // later 280 is ordinary data and is stored like the rest.
        if (c == 280 && !cloning_seen) {
            cloning_seen = true;
            continue;
        }
        if (c == 102 || c == 5 || (c >= 20 && c <= 39 && c != 38)) continue;  // y and z go with their x
        // Each item begins with its group code in two bytes. The code alone tells a reader how
        // long the value is, so the branches below must write the form that belongs to the code.
        // Points, handles and binary data are tested by their ranges before the general kinds.
        w.rs(static_cast<uint16_t>(c));
        const KitGroupKind kind = kitGroupKind(c);
        if ((c >= 10 && c <= 19) || (c >= 110 && c <= 139) || (c >= 210 && c <= 269) || (c >= 1010 && c <= 1039)) {
            double y = 0, z = 0;
            // As in the extended data, y and z are taken from the groups right behind the x and
            // the index moves past them. Three numbers are always written, so a point of two
            // coordinates gets a z of 0.
            if (i + 1 < s.end && o->group(i + 1).code == c + 10) y = o->group(++i).real;
            if (i + 1 < s.end && o->group(i + 1).code == c + 20) z = o->group(++i).real;
            w.rd(g.real);
            w.rd(y);
            w.rd(z);
        } else if (c == 105 || (c >= 320 && c <= 369) || (c >= 390 && c <= 399)) {
            w.rll(kitHandleFromText(o->text(g)));
        } else if ((c >= 310 && c <= 319) || c == 1004) {
            const OdString hex = o->text(g);
            // The length has one byte, so at most 255 bytes of two digits each are kept.
            const size_t n = std::min<size_t>(hex.size() / 2, 255);
            w.rc(static_cast<uint8_t>(n));
            for (size_t k = 0; k < n; ++k) w.rc(static_cast<uint8_t>(dwg_writer_hex(hex[2 * k]) * 16 + dwg_writer_hex(hex[2 * k + 1])));
        } else if (kind == KitGroupKind::kText && r2007()) {
            OdString t = o->text(g);
            // The count has two bytes and is in 16-bit units here, while the older form below
            // counts encoded bytes. Each form cuts its text to 0xFFFF, so that the count matches
            // what follows.
            if (t.size() > 0xFFFF) t.resize(0xFFFF);
            w.rs(static_cast<uint16_t>(t.size()));
            for (char16_t u : t) w.rs(static_cast<uint16_t>(u));
        } else if (kind == KitGroupKind::kText) {
            const std::string t = enc(o->text(g));
            w.rs(static_cast<uint16_t>(std::min<size_t>(t.size(), 0xFFFF)));
            w.rc(static_cast<uint8_t>(code_page_number_));
            w.bytes(t.data(), std::min<size_t>(t.size(), 0xFFFF));
        } else if (kind == KitGroupKind::kReal) {
            w.rd(g.real);
        } else if ((c >= 280 && c <= 299) || (c >= 290 && c <= 299)) {
            w.rc(static_cast<uint8_t>(g.integer));
        } else if ((c >= 80 && c <= 99) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || c == 1071) {
            w.rl(static_cast<uint32_t>(g.integer));
        } else if (c >= 160 && c <= 169) {
            w.rll(static_cast<uint64_t>(g.integer));
        } else {
            // What matches no range above is stored as a 16-bit integer, cut to its low bits.
            w.rs(static_cast<uint16_t>(g.integer));
        }
    }
}

// Writes one object of objects_ and returns whether a record was added. Data and handles are built
// by kind and framed at the end, except for an object kept as its bits, which leaves early.
bool DwgKitFileWriter::write_object(const OdDbObject* o)
{
    const std::string& n = o->dxfName();
    const OdDbObject* owner = o->ownerId().openObject();
    // An owner that is not in the file is replaced by the null handle.
    const uint64_t owner_handle = owner && written_.count(owner->handle()) ? owner->handle() : 0;
    DwgBitWriter d = data_writer(), hs;
    common_data(d, o);
    common_handles(hs, o, owner_handle);
    int type = 0;
    auto fields = [&](const char* kind) {
        int count = 0;
        const DwgField* f = dwgRecordFields(kind, &count);
        write_fields(d, f, count, o);
    };
    const DwgScope bits = dwgScopeAfter(o, u"AcDbDwgBits");
    if (bits.begin > 0) {
        // The record as read: its type must be the same class number.
        if (class_type(n) != bits.integer(91, -1)) return false;
        std::string bytes;
        // Long data is spread over several 310 groups, which are joined in their order.
        for (int k = 0; const KitGroup* g = bits.find(310, k); ++k) {
            const OdString hex = o->text(*g);
            for (size_t i = 0; i + 1 < hex.size(); i += 2)
                bytes += static_cast<char>(dwg_writer_hex(hex[i]) * 16 + dwg_writer_hex(hex[i + 1]));
        }
        DwgBitWriter m;
        m.ms(static_cast<uint32_t>(bytes.size()));
        std::string out = m.take() + bytes;
        const uint16_t crc = dwgCrc16(out.data(), out.size(), kDwgCrcSeed);
        out += static_cast<char>(crc & 0xFF);
        out += static_cast<char>(crc >> 8);
        add_record(o->handle(), std::move(out));
        return true;
    }
    if (n == "DICTIONARY" || n == "ACDBDICTIONARYWDFLT") {
        type = n == "DICTIONARY" ? kDwgTypeDictionary : class_type(n);
        const DwgScope s = dwgScopeAfter(o, u"AcDbDictionary");
        std::vector<std::pair<OdString, const KitGroup*>> entries;
        for (size_t i = s.begin; i < s.end; ++i) {
            // An entry is a name (3) directly followed by a handle (350 or 360). It counts only if
            // its target is written, and the list is complete before its size is stored.
            if (o->group(i).code != 3) continue;
            if (i + 1 < s.end && (o->group(i + 1).code == 350 || o->group(i + 1).code == 360) &&
                written_.count(kitHandleFromText(o->text(o->group(i + 1)))))
                entries.emplace_back(o->text(o->group(i)), &o->group(i + 1));
        }
        d.bl(static_cast<int32_t>(entries.size()));
        if (r2000()) d.bs(static_cast<int>(s.integer(281, 1)));
        // The R13 form has no byte for this value.
        if (v_ != DwgVersion::kR13) d.rc(static_cast<uint8_t>(s.integer(280, 0)));
        for (const auto& [name, g] : entries) {
            d.tv(enc(name));
            // A 360 owns its entry outright and gets code 3, a 350 gets code 2. Names go to the
            // data and handles to their own stream, both in the same order, which is all that
            // pairs them.
            hs.h(g->code == 360 ? 3 : 2, kitHandleFromText(o->text(*g)));
        }
        if (n == "ACDBDICTIONARYWDFLT") {
            const uint64_t def = kitHandleFromText(dwgScopeAfter(o, u"AcDbDictionaryWithDefault").text(340));
            hs.h(5, written_.count(def) ? def : 0);
        }
    } else if (n == "XRECORD") {
        type = r2000() ? kDwgTypeXrecord : class_type(n);
        // The items are built in a stream of their own, since their length in bytes stands in
        // front of them.
        DwgBitWriter items;
        write_xrecord_items(items, o);
        const std::string bytes = items.take();
        d.bl(static_cast<int32_t>(bytes.size()));
        d.bytes(bytes.data(), bytes.size());
        if (r2000()) d.bs(static_cast<int>(dwgScopeAfter(o, u"AcDbXrecord").integer(280, 1)));
    } else if (n == "LAYOUT" || n == "PLOTSETTINGS") {
        type = class_type(n);
        // A layout begins with the complete plot settings and adds its own fields behind them.
        fields("PLOTSETTINGS");
        if (n == "LAYOUT") {
            fields("LAYOUT");
            if (r2004()) {
                d.bl(0);      // its viewports: none listed
                hs.h(4, 0);   // the plot view
            }
            if (r2007()) hs.h(4, 0);  // the visual style of shaded plots
            const DwgScope s = dwgScopeAfter(o, u"AcDbLayout");
            for (int code : {330, 331}) {
                const uint64_t ref = kitHandleFromText(s.text(code));
                hs.h(4, written_.count(ref) ? ref : 0);
            }
            hs.h(5, 0);
            hs.h(5, 0);
        }
    } else if (n == "ACDBPLACEHOLDER") {
        type = class_type(n);
    } else if (n == "DICTIONARYVAR" || n == "IMAGEDEF" || n == "IMAGEDEF_REACTOR" || n == "RASTERVARIABLES") {
        type = class_type(n);
        fields(n.c_str());
    } else if (n == "GROUP") {
        type = kDwgTypeGroup;
        const DwgScope s = dwgScopeAfter(o, u"AcDbGroup");
        d.tv(enc(s.text(300)));
        d.bs(static_cast<int>(s.integer(70, 0)));
        d.bs(static_cast<int>(s.integer(71, 1)));
        std::vector<uint64_t> members;
        // Members that are not in the file are left out before the count is written, so a group
        // can shrink but never points at a missing entity.
        for (int k = 0; const KitGroup* g = s.find(340, k); ++k) {
            const uint64_t m = kitHandleFromText(o->text(*g));
            if (written_.count(m)) members.push_back(m);
        }
        d.bl(static_cast<int32_t>(members.size()));
        for (uint64_t m : members) hs.h(5, m);
    } else if (n == "MLINESTYLE") {
        type = kDwgTypeMlineStyle;
        const DwgScope s = dwgScopeAfter(o, u"AcDbMlineStyle");
        d.tv(enc(s.text(2)));
        d.tv(enc(s.text(3)));
        d.bs(static_cast<int>(s.integer(70, 0)));
        write_color(d, s.integer(62, 256), nullptr);
        d.bd(s.real(51, 90) * kDwgWriterPi / 180);
        d.bd(s.real(52, 90) * kDwgWriterPi / 180);
        int lines = 0;
        while (s.find(49, lines)) ++lines;
        // The number of lines has one byte, and the loop below uses the same cut number.
        lines = std::min(lines, 255);
        d.rc(static_cast<uint8_t>(lines));
        for (int k = 0; k < lines; ++k) {
            d.bd(s.find(49, k)->real);
            const KitGroup* c = s.find(62, k + 1);
            write_color(d, c ? c->integer : 256, nullptr);
            const KitGroup* lt = s.find(6, k);
            const OdString ltn = lt ? o->text(*lt) : OdString(u"BYLAYER");
            // A line names its line type by place in the table: 32767 means by layer, 32766 by
            // block. Others count from 0 among the live records without those two, the order in
            // which the control lists them. In a table of ByBlock, ByLayer, Continuous and DASHED,
            // DASHED is 1. An unknown name stays 32767.
            int index = 32767;
            if (dwg_writer_same_name(ltn, u"BYBLOCK")) {
                index = 32766;
            } else if (!dwg_writer_same_name(ltn, u"BYLAYER")) {
                const OdDbSymbolTable* t = table("LTYPE");
                int at = 0;
                if (t)
                    for (const OdDbSymbolTableRecord* r : t->records()) {
                        const OdString rn = r->getName();
                        if (r->isErased() || dwg_writer_same_name(rn, u"ByLayer") || dwg_writer_same_name(rn, u"ByBlock")) continue;
                        if (dwg_writer_same_name(rn, ltn.c_str())) index = at;
                        ++at;
                    }
            }
            d.bs(index);
        }
    } else {
        return false;
    }
    add_record(o->handle(), frame(type, o->handle(), false, d, hs, o));
    return true;
}

// Stores for each handle where its record begins, as differences in pages of limited size. The
// offsets must come sorted by handle, which the callers see to.
std::string DwgKitFileWriter::object_map(const std::vector<std::pair<uint64_t, uint32_t>>& offsets) const
{
    std::string out;
    size_t i = 0;
    while (i < offsets.size()) {
        std::string page = "\0\0";
        page.clear();
        page.resize(2);
        // Each page starts again from 0, so it can be read without the ones before it.
        uint64_t last_h = 0;
        int64_t last_o = 0;
        while (i < offsets.size()) {
            DwgBitWriter e;
            // Handles 10 and 12 at the offsets 100 and 60 give the pairs 10, 100 and 2, -40. The
            // second difference can be negative, because records are not laid out in the order of
            // their handles.
            e.mc(static_cast<int64_t>(offsets[i].first - last_h));
            e.mc(static_cast<int64_t>(offsets[i].second) - last_o);
            // The limit includes the two bytes of the size. An entry that does not fit is left for
            // the next page, where its differences are worked out afresh.
            if (page.size() + e.data().size() > 2032) break;
            page += e.data();
            last_h = offsets[i].first;
            last_o = offsets[i].second;
            ++i;
        }
        // The size and, below, the check value have their high byte first here, unlike those of
        // the records. The size counts its own two bytes but not the check value, and must be set
        // before that is taken.
        page[0] = static_cast<char>(page.size() >> 8);
        page[1] = static_cast<char>(page.size() & 0xFF);
        const uint16_t crc = dwgCrc16(page.data(), page.size(), kDwgCrcSeed);
        out += page;
        out += static_cast<char>(crc >> 8);
        out += static_cast<char>(crc & 0xFF);
    }
    // A last page with a size of 2, its own size field and nothing else, ends the map.
    out += std::string("\x00\x02\x01\xD0", 4);
    return out;
}

// Low byte first: 0x0DCA becomes CA 0D 00 00.
void dwg_writer_rl(std::string& out, uint32_t v)
{
    for (int k = 0; k < 4; ++k) out += static_cast<char>(v >> (8 * k));
}
void dwg_writer_rs(std::string& out, uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

// Contains the next free handle, so like the header it may be built only after write() has settled
// next_.
std::string DwgKitFileWriter::aux_header() const
{
    // The auxiliary header.
    std::string aux("\xFF\x77\x01", 3);
    dwg_writer_rs(aux, r2007() ? 0x1B : r2004() ? 0x19 : 0x17);
    dwg_writer_rs(aux, 0);
    dwg_writer_rl(aux, 1);
    dwg_writer_rl(aux, 0xFFFFFFFF);
    dwg_writer_rs(aux, 1);
    dwg_writer_rs(aux, 1);
    dwg_writer_rl(aux, 0);
    for (int k = 0; k < 2; ++k) {
        dwg_writer_rs(aux, r2007() ? 0x1B : r2004() ? 0x19 : 0x17);
        dwg_writer_rs(aux, 0);
    }
    for (int k = 0; k < 6; ++k) dwg_writer_rs(aux, 0);
    for (int k = 0; k < 5; ++k) dwg_writer_rl(aux, 0);
    for (int k = 0; k < 4; ++k) dwg_writer_rl(aux, 0);  // creation and update dates
    for (int k = 0; k < 8; ++k) aux += static_cast<char>(next_ >> (8 * k));
    dwg_writer_rs(aux, 0);
    dwg_writer_rs(aux, 1);
    for (int k = 0; k < 3; ++k) dwg_writer_rl(aux, 0);
    dwg_writer_rl(aux, 1);
    for (int k = 0; k < 4; ++k) dwg_writer_rl(aux, 0);
    return aux;
}

// Takes the place of the first object, counted from the start of the file up to R2000 and from the
// start of the objects' section later, and states the number of records.
std::string DwgKitFileWriter::free_space(uint32_t first_object) const
{
    std::string fs;
    dwg_writer_rl(fs, 0);
    dwg_writer_rl(fs, static_cast<uint32_t>(records_.size()));
    dwg_writer_rl(fs, 0);
    dwg_writer_rl(fs, 0);
    dwg_writer_rl(fs, first_object);
    fs += '\x04';
    for (uint32_t v : {0x32u, 0x64u, 0x200u, 0xFFFFFFFFu}) {
        dwg_writer_rl(fs, v);
        dwg_writer_rl(fs, 0);
    }
    return fs;
}

std::string DwgKitFileWriter::template_block() const
{
    std::string t;
    dwg_writer_rs(t, 0);
    // The 0 before it is the length of the empty description; the measurement is 1 if the header
    // has none.
    dwg_writer_rs(t, static_cast<uint16_t>(db_.headerInteger("$MEASUREMENT", 1)));
    return t;
}

std::string DwgKitFileWriter::write_r2004()
{
    R2004WriteParts parts;
    parts.code_page = static_cast<uint16_t>(code_page_number_);
    parts.header = header_section();
    parts.classes = classes_section();
    // The objects: their offsets count from the section's start.
    dwg_writer_rl(parts.objects, 0x0DCA);
    std::vector<std::pair<uint64_t, uint32_t>> offsets;
    for (const auto& [h, bytes] : records_) {
        offsets.emplace_back(h, static_cast<uint32_t>(parts.objects.size()));
        parts.objects += bytes;
    }
    // Sorting the pairs orders them by handle, as object_map() needs; the bytes of the objects
    // stay where they are.
    std::sort(offsets.begin(), offsets.end());
    parts.map = object_map(offsets);
    parts.aux_header = aux_header();
    parts.free_space = free_space(4);
    parts.template_block = template_block();
    return r2004WriteParts(parts);
}

std::string DwgKitFileWriter::write_r2007()
{
    Dwg2007File file;
    std::memcpy(file.plain, "AC1021", 6);
    file.plain[0x0B] = 0x32;  // the maintenance release AutoCAD 2007 writes
    file.plain[0x0C] = 3;
    file.plain[0x13] = static_cast<uint8_t>(code_page_number_ & 0xFF);
    file.plain[0x14] = static_cast<uint8_t>(code_page_number_ >> 8);
    auto add = [&](const char* name, std::string data) {
        Dwg2007Section s;
        s.name = name;
        dwg2007SectionDefaults(&s);
        s.data = std::move(data);
        file.sections.push_back(std::move(s));
    };
    add("AcDb:Header", header_section());
    add("AcDb:AuxHeader", aux_header());
    add("AcDb:Classes", classes_section());
    // The objects: their offsets count from the section's start.
    std::string objects;
    dwg_writer_rl(objects, 0x0DCA);
    // Offsets are 64 bits wide here, while the older versions keep them in 32.
    std::vector<std::pair<uint64_t, uint64_t>> offsets;
    offsets.reserve(records_.size());
    for (const auto& [h, bytes] : records_) {
        offsets.emplace_back(h, objects.size());
        objects += bytes;
    }
    std::sort(offsets.begin(), offsets.end());
    add("AcDb:Handles", dwg2007WriteObjectMap(offsets));
    add("AcDb:Template", template_block());
    add("AcDb:ObjFreeSpace", free_space(4));
    // The objects are moved away here, so their offsets had to be taken before.
    add("AcDb:AcDbObjects", std::move(objects));
    // An empty preview, as R2004's.
    std::string preview;
    dwgAppendSentinel(preview, DwgSentinel::kPreviewBegin);
    preview += std::string("\x01\0\0\0\0", 5);
    dwgAppendSentinel(preview, DwgSentinel::kPreviewEnd);
    add("AcDb:Preview", std::move(preview));
    return dwg2007WriteContainer(file);
}

// The order is binding. plan() fixes the handles before any record refers to one; the records may
// still add classes; and only then can the sections be built. Up to R2000 the sections are laid
// out below one after another, with their places kept in loc for the two headers.
std::string DwgKitFileWriter::write()
{
    plan();
    write_controls();
    for (const OdDbObject* o : objects_) write_object(o);
    write_made_image_reactors();
    // Records can come from the entity writer with handles of its own choosing, so the next free
    // handle is raised above each of them before it is written anywhere.
    for (const auto& r : records_) next_ = std::max(next_, r.first + 1);
    if (r2007()) return write_r2007();
    if (r2004()) return write_r2004();

    const int nloc = r2000() ? 6 : 5;
    // The file header is 0x19 fixed bytes, 9 for each section's place, 2 for the check value and
    // 16 for the sentinel: 97 bytes with six sections, 88 with five. The space is filled with
    // zeros now, as the places are known only at the end.
    const size_t header_size = 0x19 + 9 * nloc + 2 + 16;
    struct Loc { uint32_t offset = 0, size = 0; } loc[6];
    std::string file(header_size, '\0');
    if (r2000()) {
        const std::string aux = aux_header();
        loc[5] = {static_cast<uint32_t>(file.size()), static_cast<uint32_t>(aux.size())};
        file += aux;
    }
    // An empty preview.
    const auto preview_at = static_cast<uint32_t>(file.size());
    dwgAppendSentinel(file, DwgSentinel::kPreviewBegin);
    dwg_writer_rl(file, 1);
    file += '\0';
    dwgAppendSentinel(file, DwgSentinel::kPreviewEnd);
    const std::string header = header_section();
    loc[0] = {static_cast<uint32_t>(file.size()), static_cast<uint32_t>(header.size())};
    file += header;
    const std::string classes = classes_section();
    loc[1] = {static_cast<uint32_t>(file.size()), static_cast<uint32_t>(classes.size())};
    file += classes;
    dwg_writer_rl(file, 0x0DCA);
    const auto first_object = static_cast<uint32_t>(file.size());
    std::vector<std::pair<uint64_t, uint32_t>> offsets;
    for (const auto& [h, bytes] : records_) {
        // Here an offset counts from the start of the file, so the records must be appended at
        // their final place.
        offsets.emplace_back(h, static_cast<uint32_t>(file.size()));
        file += bytes;
    }
    std::sort(offsets.begin(), offsets.end());
    const std::string map = object_map(offsets);
    loc[2] = {static_cast<uint32_t>(file.size()), static_cast<uint32_t>(map.size())};
    file += map;
    // The free-space block.
    {
        const std::string fs = free_space(first_object);
        loc[3] = {static_cast<uint32_t>(file.size()), static_cast<uint32_t>(fs.size())};
        file += fs;
    }
    // The second header.
    {
        const auto at = static_cast<uint32_t>(file.size());
        DwgBitWriter w;
        // This field is first in the stream and so starts on a byte, which lets the size be put
        // into the first four bytes afterwards.
        w.rl(0);  // its size, set below
        w.bl(static_cast<int32_t>(at));
        std::string code(dwgVersionCode(v_));
        code.resize(11, '\0');
        w.bytes(code.data(), 11);
        w.rc(0);
        w.rc(1);
        w.bs(r2000() ? 0x17 : 0);
        w.rs(static_cast<uint16_t>(code_page_number_));
        w.bs(nloc);
        for (int k = 0; k < nloc; ++k) {
            w.rc(static_cast<uint8_t>(k));
            w.bl(static_cast<int32_t>(loc[k].offset));
            w.bl(static_cast<int32_t>(loc[k].size));
        }
        // Each handle is stored with its index in this list, so the order must not change.
        const uint64_t hr[14] = {next_, roles_[kDwgHhBlockCtrl], roles_[kDwgHhLayerCtrl], roles_[kDwgHhStyleCtrl],
                                 roles_[kDwgHhLtypeCtrl], roles_[kDwgHhViewCtrl], roles_[kDwgHhUcsCtrl],
                                 roles_[kDwgHhVportCtrl], roles_[kDwgHhAppidCtrl], roles_[kDwgHhDimstyleCtrl],
                                 roles_[kDwgHhVxCtrl], roles_[kDwgHhNamedDict], roles_[kDwgHhMlineDict],
                                 roles_[kDwgHhGroupDict]};
        w.bs(14);
        for (int k = 0; k < 14; ++k) {
            // A handle takes only the bytes it needs, high byte first: 0x1A3 is a length of 2, the
            // index, then 01 A3. A null handle has a length of 0 and no bytes.
            int nb = 0;
            while (nb < 8 && (hr[k] >> (8 * nb)) != 0) ++nb;
            w.rc(static_cast<uint8_t>(nb));
            w.rc(static_cast<uint8_t>(k));
            for (int b = nb - 1; b >= 0; --b) w.rc(static_cast<uint8_t>(hr[k] >> (8 * b)));
        }
        std::string body = w.take();
        // The size counts the body, the check value and, except in R13, the eight bytes behind it.
        // It has to be in place before the check value is worked out.
        const size_t total = body.size() + 2 + (v_ == DwgVersion::kR13 ? 0 : 8);
        for (int k = 0; k < 4; ++k) body[k] = static_cast<char>(total >> (8 * k));
        const uint16_t crc = dwgCrc16(body.data(), body.size(), kDwgCrcSeed);
        dwgAppendSentinel(file, DwgSentinel::kSecondHeaderBegin);
        file += body;
        dwg_writer_rs(file, crc);
        if (v_ != DwgVersion::kR13) file.append(8, '\0');
        dwgAppendSentinel(file, DwgSentinel::kSecondHeaderEnd);
    }
    // The template: no description, the measurement.
    {
        const std::string t = template_block();
        // The template stands behind the second header, whose list of places is already written at
        // this point; the file header below takes up this one.
        loc[4] = {static_cast<uint32_t>(file.size()), static_cast<uint32_t>(t.size())};
        file += t;
    }
    // The file header.
    std::string head(dwgVersionCode(v_));
    head.append(5, '\0');
    head += '\0';  // maintenance release
    head += '\x01';
    dwg_writer_rl(head, preview_at);
    head += static_cast<char>(r2000() ? 0x17 : 0);
    head += '\0';
    dwg_writer_rs(head, static_cast<uint16_t>(code_page_number_));
    dwg_writer_rl(head, static_cast<uint32_t>(nloc));
    for (int k = 0; k < nloc; ++k) {
        head += static_cast<char>(k);
        dwg_writer_rl(head, loc[k].offset);
        dwg_writer_rl(head, loc[k].size);
    }
    // Covers everything in the header so far, so the places of all sections must be final.
    dwg_writer_rs(head, dwgCrc16(head.data(), head.size(), kDwgCrcSeed));
    dwgAppendSentinel(head, DwgSentinel::kFileHeaderEnd);
    // The header has exactly the length reserved at the start. If its fields change, header_size
    // must change with them, or every stored offset would be shifted.
    file.replace(0, head.size(), head);
    return file;
}

}  // namespace

// Must name the same versions as kitWriteDwg() takes. A null code is treated as empty text and
// gives false.
bool dwgCanWriteVersion(const char* header_code)
{
    const std::string code = header_code ? header_code : "";
    return code == "AC1006" || code == "AC1009" || code == "AC1012" || code == "AC1014" || code == "AC1015" ||
           code == "AC1018" || code == "AC1021";
}

std::string kitWriteDwg(const OdDbDatabase& db, const char* header_code, KitWriteReport* report)
{
    const std::string code = header_code ? header_code : "";
    // R12 and R10 files have a layout of their own.
    if (code == "AC1009" || code == "AC1006") return kitWriteDwgR12(db, code.c_str(), report);
    DwgVersion v;
    if (code == "AC1012") v = DwgVersion::kR13;
    else if (code == "AC1014") v = DwgVersion::kR14;
    else if (code == "AC1015") v = DwgVersion::kR2000;
    else if (code == "AC1018") v = DwgVersion::kR2004;
    else if (code == "AC1021") v = DwgVersion::kR2007;
    else throw OdError(eNotImplemented, "この版の DWG ファイルへの書き出しには、まだ対応していません。");
    // The drawing needs a model space and must itself be newer than R12. The version codes have
    // equal length, so comparing them as text puts them in order: "AC1012" is above "AC1009".
    if (!db.getModelSpaceId().openObject() || db.version() <= "AC1009")
        throw OdError(eNotImplemented, "R12 以前の図面は DWG ファイルに書き出せません。");
    try {
        DwgKitFileWriter w(db, v);
        std::string bytes = w.write();
        // Added to what the report already holds, so one report can collect several steps; the
        // caller may also pass none.
        if (report) report->omitted += w.omittedEntities();
        return bytes;
    } catch (const std::bad_alloc&) {
        // Running out of memory reaches the caller as the kit's own error type, like the other
        // failures here.
        throw OdError(eOutOfMemory);
    }
}
