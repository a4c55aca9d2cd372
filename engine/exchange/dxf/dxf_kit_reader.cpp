#include "engine/exchange/dxf/dxf_kit_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/exchange/dxf/dxf_kit_r12_view.h"
#include "engine/exchange/kit_objects.h"
#include "engine/exchange/od_error.h"
#include "main/files/dxf/codec/dxf_groups.h"
#include "main/files/dxf/codec/dxf_text_decoding.h"
#include "platform/text/cp932.h"

namespace {

// A name group (a layer, line type, text style or block or entry name)
// holding a "\\U+" escape.
bool dxf_kit_escaped_name(int code, std::string_view raw)
{
    return (code == 2 || code == 6 || code == 7 || code == 8) && raw.find("\\U+") != std::string_view::npos;
}


[[noreturn]] void dxf_kit_fail_line(size_t line)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "DXF ファイルの %zu 行目を読めません。", line);
    throw OdError(eBadDxfFile, buf);
}

[[noreturn]] void dxf_kit_fail(const std::string& why) { throw OdError(eBadDxfFile, why); }

// R12 names the spaces' blocks $MODEL_SPACE and $PAPER_SPACE.
OdString dxf_kit_space_name(const OdString& name)
{
    OdString upper = name;
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if (upper == u"$MODEL_SPACE") return u"*Model_Space";
    if (upper == u"$PAPER_SPACE") return u"*Paper_Space";
    return name;
}

bool dxf_kit_valid_utf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

bool dxf_kit_ascii(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Values by the bytes of a name (the few names many objects share: type
// names, subclass markers, layers), in one open-addressing table of
// power-of-two size at most half full; the bytes must outlive the table.
template <class V>
class DxfKitNameTable {
public:
    const V* find(std::string_view key) const
    {
        for (size_t s = hash(key) & mask_;; s = (s + 1) & mask_) {
            const Slot& slot = slots_[s];
            if (!slot.used) return nullptr;
            if (slot.key == key) return &slot.value;
        }
    }
    void insert(std::string_view key, V value)
    {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        place(slots_, mask_, key, value);
        ++count_;
    }

private:
    struct Slot {
        std::string_view key;
        V value{};
        bool used = false;
    };
    static size_t hash(std::string_view key)
    {
        uint64_t h = 0x9E3779B97F4A7C15ull * (key.size() + 1);
        if (key.size() >= 8) {
            uint64_t a, b;
            std::memcpy(&a, key.data(), 8);
            std::memcpy(&b, key.data() + key.size() - 8, 8);
            h ^= (a * 0xC2B2AE3D27D4EB4Full) ^ (b * 0x165667B19E3779F9ull);
        } else {
            for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        }
        return static_cast<size_t>(h ^ (h >> 29));
    }
    static void place(std::vector<Slot>& slots, size_t mask, std::string_view key, V value)
    {
        size_t s = hash(key) & mask;
        while (slots[s].used) s = (s + 1) & mask;
        slots[s] = {key, value, true};
    }
    void grow()
    {
        std::vector<Slot> bigger(slots_.size() * 2);
        const size_t mask = bigger.size() - 1;
        for (const Slot& slot : slots_)
            if (slot.used) place(bigger, mask, slot.key, slot.value);
        slots_.swap(bigger);
        mask_ = mask;
    }

    std::vector<Slot> slots_ = std::vector<Slot>(64);
    size_t mask_ = 63;
    size_t count_ = 0;
};

class DxfKitReader {
public:
    DxfKitReader(const DxfGroupList& g, OdDbDatabase& db) : g_(g), n_(g.size()), db_(db) {}
    // Reads the groups; a file that holds no entity nor table record and
    // was damaged (its groups cut short included) is refused with its
    // first fault.
    void read();
    // The groups are those before a fault of the file's lines or bytes,
    // named by why: the object the fault lies in is left out with it.
    void cutShort(std::string why)
    {
        damaged_ = 1;
        first_fault_ = std::move(why);
        cut_ = true;
        while (n_ > 0 && g_.code(n_ - 1) != 0) --n_;
        if (n_ > 0) --n_;
    }
    size_t damagedCount() const { return damaged_; }

private:
    std::string fault_at(size_t i) const
    {
        char buf[96];
        if (g_.binary()) std::snprintf(buf, sizeof buf, "DXF ファイルの %zu バイト目を読めません。", g_.offset(i));
        else std::snprintf(buf, sizeof buf, "DXF ファイルの %zu 行目を読めません。", g_.line_of(i));
        return buf;
    }
    // A fault mended or passed over (at group i): counted, the first one
    // kept to name the refusal of a file that holds nothing.
    void damaged(size_t i) { damaged_because(fault_at(i)); }
    void damaged_because(std::string why)
    {
        if (damaged_++ == 0 && first_fault_.empty()) first_fault_ = std::move(why);
    }
    // Whether group i ends the section being read: its ENDSEC, or, for a
    // section without its end, the next section or the file's end.
    bool section_end(size_t i) const
    {
        if (g_.code(i) != 0) return false;
        const std::string_view t = g_.text(i);
        return t == "ENDSEC" || t == "SECTION" || t == "EOF";
    }
    // Passes over groups where no object starts, to the next 0 group.
    void pass_over(size_t& i)
    {
        damaged(i);
        ++i;
        while (i < n_ && g_.code(i) != 0) ++i;
    }
    void choose_encoding();
    OdString decode(std::string_view raw) const;
    // A name (of a layer, line type, text style, block or table entry):
    // decoded, its "\\U+XXXX" escapes (as files of a code page write the
    // characters it lacks) read as the characters they stand for.
    OdString decode_name(std::string_view raw) const;
    OdString decode_bytes(std::string_view raw) const;
    // The end of the object that starts at group i (its 0 group): the
    // index of the next 0 group.
    size_t object_end(size_t i) const;
    // What a section takes: an object of another kind is left out as
    // damage before it is adopted (so nothing names it by its handle).
    enum class Want { kAny, kTable, kRecord, kEntity, kObject };
    // The object of the groups [i, end); null for one left out.  A table
    // of a name read already, and (unique_in) a record of a name its table
    // holds already, are left out too.
    OdDbObject* make(size_t i, size_t end, bool in_entities, Want want = Want::kAny,
                     const OdDbSymbolTable* unique_in = nullptr);
    // The table of the name read already, or null.
    OdDbSymbolTable* table_named(std::u16string_view name) const;
    // A shared text (subclass marker, layer, line type) of the raw value:
    // its arena offset, *size its length.
    uint64_t shared_text(std::string_view raw, uint32_t* size);
    // The value decoded and appended to out.
    void decode_into(std::string_view raw, OdString& out) const;
    uint16_t type_index(std::string_view name);
    // An R12 viewport's view, read from its extended data, as the groups
    // of the newer form (dxf_kit_r12_view.h); its groups start at first.
    void r12_view_groups(uint32_t first);
    void read_header(size_t& i);
    void read_classes(size_t& i);
    void read_tables(size_t& i);
    void read_blocks(size_t& i);
    void read_entities(size_t& i, OdDbBlockTableRecord* block);
    void read_objects(size_t& i);
    void skip_section(size_t& i);
    // Reads one entity at i and, for polylines and inserts with
    // attributes, its sub-entities; i moves past them.  Null for one left
    // out (its sub-entities with it).
    OdDbEntity* read_entity(size_t& i);
    void resolve();
    OdDbBlockTableRecord* block_named(const OdString& name);
    // A block read without its ENDBLK gets one (with a handle when its
    // BLOCK has one), as a file written of it must hold.
    void end_block(OdDbBlockTableRecord* block);

    const DxfGroupList& g_;
    size_t n_;  // the groups read: all, or those before the object a cut lies in
    bool cut_ = false;
    OdDbDatabase& db_;
    DxfTextEncoding enc_;
    std::string code_page_;  // iconv name, empty for UTF-8
    bool utf8_ = false;
    std::vector<std::pair<OdDbEntity*, OdDbBlockTableRecord*>> placed_;  // entity, block it was read in
    // Objects with an owner by handle: the object, the handle and its 330
    // group (rewritten when the owner is mended, so that a save is sound).
    struct OwnerRef {
        OdDbObject* object;
        uint64_t handle;
        size_t group;
    };
    std::vector<OwnerRef> owners_;
    std::vector<std::pair<size_t, const OdDbObject*>> reowned_;  // mended owners' groups
    std::vector<std::pair<size_t, const OdDbObject*>> frozen_;  // a viewport's 331 group, its layer
    std::vector<OdDbBlockBegin*> block_begins_;
    std::vector<OdDbBlockTableRecord*> block_of_begin_;
    bool saw_eof_ = false;
    // Kept while the file's bytes live: shared texts and type indexes by
    // the bytes that named them, and make()'s counts of the object at hand.
    DxfKitNameTable<uint64_t> shared_;
    DxfKitNameTable<uint16_t> types_;
    std::vector<std::pair<size_t, int64_t>> counted_;
    // Faults mended or passed over, and the first one's reason.
    size_t damaged_ = 0;
    std::string first_fault_;
    // The handle groups of objects that got a fresh handle (theirs given
    // twice or none), rewritten once the handles are given.
    std::vector<std::pair<size_t, const OdDbObject*>> rehandled_;
};

void DxfKitReader::choose_encoding()
{
    // The first of a variable given twice stands, as the header's lookups
    // take it (and the database's version with it).
    std::string_view acadver, codepage;
    bool have_version = false, have_page = false;
    for (size_t i = 0; i + 1 < n_; ++i) {
        if (g_.code(i) == 0 && g_.text(i) == "ENDSEC") break;
        if (g_.code(i) != 9) continue;
        if (g_.text(i) == "$ACADVER" && !have_version) acadver = g_.text(i + 1), have_version = true;
        if (g_.text(i) == "$DWGCODEPAGE" && !have_page) codepage = g_.text(i + 1), have_page = true;
    }
    enc_ = dxf_text_encoding(kitNormalVersion(acadver), codepage, false);
    utf8_ = enc_.kind == DxfTextEncoding::Kind::kUtf8;
    code_page_ = enc_.kind == DxfTextEncoding::Kind::kCodePage ? enc_.code_page : "CP932";
}

OdString DxfKitReader::decode(std::string_view raw) const
{
    OdString s = decode_bytes(raw);
    // Line ends inside a value (only binary files can hold them) would
    // break the value's line in an ASCII file: they read as blanks.
    for (char16_t& c : s)
        if (c == u'\n' || c == u'\r') c = u' ';
    return s;
}

OdString DxfKitReader::decode_bytes(std::string_view raw) const
{
    bool ascii = true;
    for (char c : raw)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return OdString(raw.begin(), raw.end());
    if (utf8_) {
        // A file that says UTF-8 but holds Shift-JIS keeps its characters.
        if (dxf_kit_valid_utf8(raw)) return kitUtf16(raw);
        return kitUtf16(platform::cp932_to_utf8(raw));
    }
    std::string utf8;
    if (!platform::code_page_to_utf8(raw, code_page_.c_str(), utf8)) utf8 = platform::cp932_to_utf8(raw);
    return kitUtf16(utf8);
}

size_t DxfKitReader::object_end(size_t i) const
{
    size_t k = i + 1;
    while (k < n_ && g_.code(k) != 0) ++k;
    return k;
}

OdDbSymbolTable* DxfKitReader::table_named(std::u16string_view name) const
{
    for (OdDbSymbolTable* t : db_.kitTables())
        if (t->tableName() == name) return t;
    return nullptr;
}

OdDbObject* DxfKitReader::make(size_t i, size_t end, bool in_entities, Want want, const OdDbSymbolTable* unique_in)
{
    // R10's 3DLINE is a line with the groups of one (its DWG record too).
    std::string_view name = g_.text(i);
    if (name == "3DLINE") name = "LINE";
    // A type name that is none (empty, or of other characters than
    // letters, digits and underscores: a line end only a binary file can
    // hold, the bytes of a file read out of step) is damage: the object is
    // left out.
    const bool named = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!named) {
        damaged(i);
        return nullptr;
    }
    const bool is_insert = name == "INSERT";
    const bool is_lwpolyline = name == "LWPOLYLINE";
    const bool is_spline = name == "SPLINE";
    const bool is_dimstyle = name == "DIMSTYLE";
    // One walk over the groups: each becomes a kit group, its text decoded
    // straight into the arena.  A fault found on the way is named only
    // after the counts are checked and the object is made, in the order
    // the file's faults have always been named in.
    auto& groups = db_.kitGroups();
    OdString& arena = db_.kitText();
    const auto first = static_cast<uint32_t>(groups.size());
    int flags = 0;
    bool multiple = false;
    size_t points = 0, knots = 0;
    counted_.clear();
    size_t fault = end;
    uint64_t handle = 0;
    size_t handle_at = SIZE_MAX;  // its group
    uint64_t owner = 0;
    size_t owner_at = SIZE_MAX;  // the first 330 group outside braces: the owner, 0 none
    int brace = 0;
    for (size_t k = i + 1; k < end; ++k) {
        KitGroup kg{};
        kg.code = g_.code(k);
        switch (kitGroupKind(kg.code)) {
        case KitGroupKind::kReal:
            if (!g_.real(k, &kg.real) && fault == end) fault = k;
            points += kg.code == 10;
            knots += kg.code == 40;
            break;
        case KitGroupKind::kInteger: {
            if (!g_.integer(k, &kg.integer)) {
                if (fault == end) fault = k;
                break;
            }
            const int64_t n = kg.integer;
            if (kg.code == 70) flags = static_cast<int>(n & 0xFFFF);
            if ((kg.code == 70 || kg.code == 71) && is_insert && n > 1) multiple = true;
            if ((is_lwpolyline && kg.code == 90) || (is_spline && (kg.code == 72 || kg.code == 73)))
                counted_.emplace_back(k, n);
            break;
        }
        case KitGroupKind::kText: {
            const std::string_view raw = g_.text(k);
            if (g_.binary() && dxf_value_type(kg.code) == DxfValueType::kChunk) {
                std::string bytes;
                g_.chunk(k, &bytes);
                static const char kHex[] = "0123456789ABCDEF";
                kg.text = arena.size();
                for (unsigned char b : bytes) {
                    arena += static_cast<char16_t>(kHex[b >> 4]);
                    arena += static_cast<char16_t>(kHex[b & 15]);
                }
                kg.size = static_cast<uint32_t>(arena.size() - kg.text);
            } else if (dxf_kit_escaped_name(kg.code, raw)) {
                kg.text = arena.size();
                arena += decode_name(raw);
                kg.size = static_cast<uint32_t>(arena.size() - kg.text);
            } else if (kg.code == 100 || kg.code == 8 || kg.code == 6) {
                // Subclass markers, layers and line types are kept once.
                kg.text = shared_text(raw, &kg.size);
            } else {
                kg.text = arena.size();
                decode_into(raw, arena);
                kg.size = static_cast<uint32_t>(arena.size() - kg.text);
            }
            // Braces, handles and owners as decoded (in the arena).
            const std::u16string_view s = std::u16string_view(arena).substr(kg.text, kg.size);
            if (kg.code == 102 && !s.empty()) brace += s[0] == u'{' ? 1 : s[0] == u'}' ? -1 : 0;
            const bool handle_code = (kg.code == 5 && !is_dimstyle) || (kg.code == 105 && is_dimstyle);
            if (handle_code && handle_at == SIZE_MAX) {
                handle = kitHandleFromText(s);
                handle_at = groups.size();
            }
            if (kg.code == 330 && brace == 0 && owner_at == SIZE_MAX) {
                owner = kitHandleFromText(s);
                owner_at = groups.size();
            }
            break;
        }
        }
        groups.push_back(kg);
    }
    // A count written in the file never sizes anything, but one that
    // promises more than the object holds marks it damaged.  A damaged
    // object is left out with its groups.
    for (const auto& [k, n] : counted_) {
        const size_t have = g_.code(k) == 72 ? knots : points;
        if (n < 0 || static_cast<uint64_t>(n) > have) {
            fault = std::min(fault, k);
            break;
        }
    }
    if (fault != end) {
        groups.resize(first);
        damaged(fault);
        return nullptr;
    }
    std::unique_ptr<OdDbObject> obj(kitNewObjectFor(name, in_entities, flags, multiple, flags));
    // An entity of no kind the kit knows that bears the name of a part of
    // the file's frame (a table, its record, a class: groups read out of
    // their place) is none.
    const auto framing = [&] {
        static constexpr std::string_view kFrame[] = {"TABLE", "ENDTAB", "CLASS", "ENDSEC", "EOF", "LAYER", "LTYPE",
                                                      "STYLE", "VIEW", "UCS", "VPORT", "APPID", "DIMSTYLE",
                                                      "BLOCK_RECORD", "DICTIONARY"};
        return obj->isA() == OdDbEntity::desc() && std::find(std::begin(kFrame), std::end(kFrame), name) != std::end(kFrame);
    };
    bool wanted = true;
    switch (want) {
    case Want::kAny: break;
    case Want::kTable: wanted = kitCast<OdDbSymbolTable>(obj.get()) != nullptr; break;
    case Want::kRecord: wanted = kitCast<OdDbSymbolTableRecord>(obj.get()) != nullptr; break;
    case Want::kEntity: wanted = kitCast<OdDbEntity>(obj.get()) != nullptr && !framing(); break;
    case Want::kObject:
        wanted = !kitCast<OdDbSymbolTable>(obj.get()) && !kitCast<OdDbSymbolTableRecord>(obj.get());
        break;
    }
    if (!wanted) {
        groups.resize(first);
        damaged(i);
        return nullptr;
    }
    if (name == "VIEWPORT") r12_view_groups(first);
    obj->kitPlace(&db_, 0, first, static_cast<uint32_t>(groups.size() - first), type_index(name));
    const bool repeated = (want == Want::kTable && table_named(static_cast<OdDbSymbolTable*>(obj.get())->tableName())) ||
                          (unique_in && !unique_in->getAt(static_cast<OdDbSymbolTableRecord*>(obj.get())->getName()).isNull());
    if (repeated) {
        groups.resize(first);
        damaged(i);
        return nullptr;
    }
    // A handle that is none, or one an object before took (a writer's
    // fault: the object itself is sound), gives the object a fresh one.
    const bool fresh = handle_at != SIZE_MAX && (handle == 0 || db_.objectOf(handle));
    if (fresh) damaged(i);
    OdDbObject* p = handle && !fresh ? db_.kitAdopt(std::move(obj), handle)
                                     : db_.kitKeep(std::move(obj), fresh || name != "CLASS");
    if (fresh) rehandled_.emplace_back(handle_at, p);
    if (owner) owners_.push_back({p, owner, owner_at});
    return p;
}

uint64_t DxfKitReader::shared_text(std::string_view raw, uint32_t* size)
{
    const bool short_ascii = raw.size() <= 64 && dxf_kit_ascii(raw);
    if (short_ascii) {
        if (const uint64_t* found = shared_.find(raw)) {
            *size = static_cast<uint32_t>(raw.size());
            return *found;
        }
    }
    const OdString s = decode(raw);
    *size = static_cast<uint32_t>(s.size());
    const uint64_t at = s.size() <= 64 ? db_.kitSharedText(s) : db_.kitAddText(s);
    if (short_ascii) shared_.insert(raw, at);
    return at;
}

OdString DxfKitReader::decode_name(std::string_view raw) const
{
    const OdString s = decode(raw);
    OdString out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 6 < s.size() && (s[i + 1] == u'U' || s[i + 1] == u'u') && s[i + 2] == u'+') {
            unsigned v = 0;
            bool hex = true;
            for (size_t k = 3; k < 7 && hex; ++k) {
                const char16_t c = s[i + k];
                const int d = c >= u'0' && c <= u'9' ? c - u'0'
                            : c >= u'A' && c <= u'F' ? c - u'A' + 10
                            : c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
                hex = d >= 0;
                v = v * 16 + static_cast<unsigned>(d < 0 ? 0 : d);
            }
            if (hex && v >= 0x20) {
                out += static_cast<char16_t>(v);
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

void DxfKitReader::decode_into(std::string_view raw, OdString& out) const
{
    if (!dxf_kit_ascii(raw)) {
        out += decode(raw);
        return;
    }
    const size_t at = out.size();
    out.resize(at + raw.size());
    char16_t* w = out.data() + at;
    for (const char c : raw) *w++ = c == '\n' || c == '\r' ? u' ' : static_cast<char16_t>(c);
}

uint16_t DxfKitReader::type_index(std::string_view name)
{
    if (const uint16_t* found = types_.find(name)) return *found;
    const uint16_t index = db_.kitTypeIndex(name);
    types_.insert(name, index);
    return index;
}

void DxfKitReader::r12_view_groups(uint32_t first)
{
    auto& groups = db_.kitGroups();
    const OdString& arena = db_.kitText();
    const auto text_of = [&](const KitGroup& g) {
        return kitGroupKind(g.code) == KitGroupKind::kText ? arena.substr(g.text, g.size) : OdString();
    };
    const size_t end = groups.size();
    size_t xdata = end, acad = end;
    for (size_t k = first; k < end; ++k) {
        if (groups[k].code == 100) return;  // the newer form has its view in groups
        if (groups[k].code == 1001) {
            if (xdata == end) xdata = k;
            if (acad == end && text_of(groups[k]) == u"ACAD") acad = k;
        }
    }
    if (acad == end || acad + 3 > end || groups[acad + 1].code != 1000 || text_of(groups[acad + 1]) != u"MVIEW" ||
        groups[acad + 2].code != 1002 || text_of(groups[acad + 2]) != u"{")
        return;
    std::vector<KitR12ViewValue> data;
    size_t k = acad + 3;
    for (; k < end && (groups[k].code == 1070 || groups[k].code == 1040 ||
                       (groups[k].code >= 1010 && groups[k].code <= 1030 && groups[k].code % 10 == 0));
         ++k)
        data.push_back({groups[k].code, groups[k].code == 1070 ? static_cast<double>(groups[k].integer) : groups[k].real});
    std::vector<KitR12ViewGroup> view;
    if (!kitR12ViewGroups(data, &view)) return;
    // The frozen layers in braces of their own, then the list's end.
    std::vector<KitGroup> layers;
    if (k >= end || groups[k].code != 1002 || text_of(groups[k]) != u"{") return;
    for (++k; k < end && groups[k].code == 1003; ++k) {
        const OdDbObject* layer = nullptr;
        if (const auto* table = kitCast<OdDbSymbolTable>(db_.getLayerTableId().openObject()))
            layer = table->getAt(text_of(groups[k])).openObject();
        if (!layer) continue;
        // The layer's handle once every record has one (those of an R12
        // file get theirs at the end).
        KitGroup g{};
        g.code = 331;
        layers.push_back(g);
        frozen_.emplace_back(0, layer);
    }
    for (int close = 0; close < 2; ++close, ++k)
        if (k >= end || groups[k].code != 1002 || text_of(groups[k]) != u"}") return;
    std::vector<KitGroup> out(groups.begin() + first, groups.begin() + static_cast<std::ptrdiff_t>(xdata));
    for (const KitR12ViewGroup& v : view) {
        KitGroup g{};
        g.code = v.code;
        if (kitGroupKind(v.code) == KitGroupKind::kReal) g.real = v.value;
        else g.integer = static_cast<int64_t>(v.value);
        out.push_back(g);
    }
    const size_t layers_at = first + out.size();
    for (size_t n = 0; n < layers.size(); ++n) frozen_[frozen_.size() - layers.size() + n].first = layers_at + n;
    out.insert(out.end(), layers.begin(), layers.end());
    // The extended data of other applications stays.
    out.insert(out.end(), groups.begin() + static_cast<std::ptrdiff_t>(xdata), groups.begin() + static_cast<std::ptrdiff_t>(acad));
    out.insert(out.end(), groups.begin() + static_cast<std::ptrdiff_t>(k), groups.end());
    groups.resize(first);
    groups.insert(groups.end(), out.begin(), out.end());
}

void DxfKitReader::read()
{
    choose_encoding();
    // Every group of the file but the 0 groups that start objects becomes
    // one kit group (a few more for R12 viewports): room for them at once,
    // not by doubling, and no spare room to give back afterwards.
    // The objects too: every 0 group but those of sections, table ends and
    // the file's end starts one.
    size_t kept = 0, objects = 0;
    for (size_t k = 0; k < n_; ++k) {
        if (g_.code(k) != 0) {
            ++kept;
            continue;
        }
        const std::string_view t = g_.text(k);
        objects += t != "SECTION" && t != "ENDSEC" && t != "ENDTAB" && t != "EOF";
    }
    auto& groups = db_.kitGroups();
    if (groups.capacity() < groups.size() + kept) groups.reserve(groups.size() + kept);
    db_.kitReserveObjects(objects);
    // A file that ends inside an object (after it no ENDSEC, no EOF) was
    // cut there: that object is left out.
    if (!cut_ && n_ > 0) {
        size_t last = n_;
        while (last > 0 && g_.code(last - 1) != 0) --last;
        if (last > 0 && g_.text(last - 1) != "EOF" && g_.text(last - 1) != "ENDSEC") {
            n_ = last - 1;
            damaged(n_);
        }
    }
    size_t i = 0;
    while (i < n_) {
        if (g_.code(i) == 999) {
            ++i;
            continue;
        }
        if (g_.code(i) == 0 && g_.text(i) == "EOF") {
            saw_eof_ = true;
            break;
        }
        if (g_.code(i) != 0 || g_.text(i) != "SECTION" || i + 1 >= n_ || g_.code(i + 1) != 2) {
            // Groups outside any section: passed over to the next one.
            damaged(i);
            for (++i; i < n_ && !(g_.code(i) == 0 && (g_.text(i) == "SECTION" || g_.text(i) == "EOF"));) ++i;
            continue;
        }
        const std::string_view section = g_.text(i + 1);
        i += 2;
        if (section == "HEADER") read_header(i);
        else if (section == "CLASSES") read_classes(i);
        else if (section == "TABLES") read_tables(i);
        else if (section == "BLOCKS") read_blocks(i);
        else if (section == "ENTITIES") read_entities(i, nullptr);
        else if (section == "OBJECTS") read_objects(i);
        else skip_section(i);
        // i is at the ENDSEC, or where a section without its end stops.
        if (i >= n_) break;
        if (g_.text(i) == "ENDSEC") ++i;
        else damaged(i);
    }
    if (n_ == 0) {
        if (!first_fault_.empty()) dxf_kit_fail(first_fault_);
        dxf_kit_fail_line(1);
    }
    if (!saw_eof_) damaged(n_ - 1);
    resolve();
    // A damaged file that gave no entity and no table record holds nothing
    // to open.
    if (damaged_ > 0 && placed_.empty()) {
        bool records = false;
        for (const OdDbSymbolTable* t : db_.kitTables())
            records = records || (t != db_.kitMadeBlockTable() && !t->records().empty());
        if (!records) dxf_kit_fail(first_fault_);
    }
}

void DxfKitReader::skip_section(size_t& i)
{
    while (i < n_ && !section_end(i)) ++i;
}

void DxfKitReader::read_header(size_t& i)
{
    // The header ends at its ENDSEC; one without (the file cut, or the
    // next section begun) ends where its groups do.
    size_t end = i;
    while (end < n_ && g_.code(end) != 0) ++end;
    // The header is one object whose groups begin at the first 9 group.
    auto header = std::make_unique<OdDbObject>();
    auto& groups = db_.kitGroups();
    const auto first = static_cast<uint32_t>(groups.size());
    size_t variable = first;  // the current variable's 9 group
    for (size_t k = i; k < end; ++k) {
        KitGroup kg{};
        kg.code = g_.code(k);
        if (kg.code == 9) variable = groups.size();
        bool bad = false;
        switch (kitGroupKind(kg.code)) {
        case KitGroupKind::kReal:
            bad = !g_.real(k, &kg.real);
            break;
        case KitGroupKind::kInteger:
            bad = !g_.integer(k, &kg.integer);
            break;
        case KitGroupKind::kText: {
            const OdString s = decode(g_.text(k));
            kg.text = db_.kitAddText(s);
            kg.size = static_cast<uint32_t>(s.size());
            break;
        }
        }
        if (bad) {
            // A variable with a value that is none is left out whole.
            damaged(k);
            groups.resize(variable);
            while (k + 1 < end && g_.code(k + 1) != 9) ++k;
            continue;
        }
        groups.push_back(kg);
    }
    header->kitPlace(&db_, 0, first, static_cast<uint32_t>(groups.size() - first), db_.kitTypeIndex("HEADER"));
    db_.kitHeader() = db_.kitKeep(std::move(header), false);
    i = end;
}

void DxfKitReader::read_classes(size_t& i)
{
    while (i < n_ && !section_end(i)) {
        if (g_.code(i) != 0) {
            pass_over(i);
            continue;
        }
        const size_t end = object_end(i);
        if (g_.text(i) != "CLASS") damaged(i);  // only classes here
        else if (OdDbObject* c = make(i, end, false)) db_.kitClasses().push_back(c);
        i = end;
    }
}

void DxfKitReader::read_tables(size_t& i)
{
    // A record outside a table (its table's head damaged or missing) and
    // an entry of a kind no table holds are left out; a table given again
    // takes its records into the first of its name, but for those of a
    // name the table holds already.
    OdDbSymbolTable* table = nullptr;
    bool again = false;
    while (i < n_ && !section_end(i)) {
        if (g_.code(i) != 0) {
            pass_over(i);
            continue;
        }
        const size_t end = object_end(i);
        const std::string_view name = g_.text(i);
        if (name == "TABLE") {
            table = kitCast<OdDbSymbolTable>(make(i, end, false, Want::kTable));
            again = false;
            if (table) {
                db_.kitTables().push_back(table);
            } else {
                // Left out: a table of a name read already takes the records.
                for (size_t k = i + 1; k < end && !table; ++k)
                    if (g_.code(k) == 2) table = table_named(decode(g_.text(k)));
                again = table != nullptr;
            }
        } else if (name == "ENDTAB") {
            table = nullptr;
        } else if (!table) {
            damaged(i);
        } else if (auto* record = kitCast<OdDbSymbolTableRecord>(make(i, end, false, Want::kRecord, again ? table : nullptr))) {
            table->kitAdd(record);
            if (auto* br = kitCast<OdDbBlockTableRecord>(record)) db_.kitBlocks().push_back(br);
        }
        i = end;
    }
}

OdDbBlockTableRecord* DxfKitReader::block_named(const OdString& name)
{
    OdDbSymbolTable* table = kitCast<OdDbSymbolTable>(db_.getBlockTableId().openObject());
    if (table) {
        if (auto* r = kitCast<OdDbBlockTableRecord>(table->getAt(name).openObject())) return r;
    }
    // R12 has no block records: one is made for each block, in a table of
    // its own.
    if (!table) {
        auto t = std::make_unique<OdDbSymbolTable>();
        auto& groups = db_.kitGroups();
        const auto first = static_cast<uint32_t>(groups.size());
        KitGroup kg{};
        kg.code = 2;
        const OdString tn = u"BLOCK_RECORD";
        kg.text = db_.kitAddText(tn);
        kg.size = static_cast<uint32_t>(tn.size());
        groups.push_back(kg);
        t->kitPlace(&db_, 0, first, 1, db_.kitTypeIndex("TABLE"));
        table = static_cast<OdDbSymbolTable*>(db_.kitKeep(std::move(t), true));
        db_.kitTables().push_back(table);
        db_.kitSetMadeBlockTable(table);
    }
    auto r = std::make_unique<OdDbBlockTableRecord>();
    auto& groups = db_.kitGroups();
    const auto first = static_cast<uint32_t>(groups.size());
    // A file of block records that lacks this one (its record damaged or
    // missing): the record made gets a handle group too, so that what names
    // it by its handle is sound when the database is written.
    const bool with_handle = db_.kitMadeBlockTable() != table;
    KitGroup kg{};
    if (with_handle) {
        kg.code = 5;
        groups.push_back(kg);
    }
    kg.code = 2;
    kg.text = db_.kitAddText(name);
    kg.size = static_cast<uint32_t>(name.size());
    groups.push_back(kg);
    r->kitPlace(&db_, 0, first, static_cast<uint32_t>(groups.size() - first), db_.kitTypeIndex("BLOCK_RECORD"));
    auto* record = static_cast<OdDbBlockTableRecord*>(db_.kitKeep(std::move(r), true));
    if (with_handle) rehandled_.emplace_back(first, record);
    record->kitSetOwner(table);
    table->kitAdd(record);
    db_.kitBlocks().push_back(record);
    return record;
}

void DxfKitReader::read_blocks(size_t& i)
{
    // A block inside a block closes the one before; the entities of a
    // block whose BLOCK is damaged or names a record that has one already,
    // and those outside any block, are left out.
    OdDbBlockTableRecord* block = nullptr;
    bool lost_block = false;
    while (i < n_ && !section_end(i)) {
        if (g_.code(i) != 0) {
            pass_over(i);
            continue;
        }
        const std::string_view name = g_.text(i);
        if (name == "BLOCK") {
            if (block || lost_block) damaged(i);
            if (block) end_block(block);
            block = nullptr;
            lost_block = true;
            const size_t end = object_end(i);
            auto* begin = kitCast<OdDbBlockBegin>(make(i, end, true));
            i = end;
            if (!begin) continue;
            OdDbBlockTableRecord* record = nullptr;
            // The record the BLOCK names as its owner (make notes the owner
            // of what it made last), else the one of its name.
            if (!owners_.empty() && owners_.back().object == begin)
                record = kitCast<OdDbBlockTableRecord>(db_.objectOf(owners_.back().handle));
            if (!record) {
                OdString bn = begin->text(2);
                if (bn.empty()) bn = begin->text(3);
                record = block_named(dxf_kit_space_name(bn));
            }
            if (record->blockBegin()) {
                // Two blocks for one record.
                damaged(i);
                continue;
            }
            record->kitSetBegin(begin);
            begin->kitSetOwner(record);
            block = record;
            lost_block = false;
        } else if (name == "ENDBLK") {
            const size_t end = object_end(i);
            if (!block && !lost_block) damaged(i);
            if (OdDbObject* e = block ? make(i, end, true) : nullptr) {
                e->kitSetOwner(block);
                block->kitAddEnd(e);
            }
            block = nullptr;
            lost_block = false;
            i = end;
        } else if (!block) {
            damaged(i);
            i = object_end(i);
        } else if (OdDbEntity* e = read_entity(i)) {
            placed_.emplace_back(e, block);
        }
    }
    // A block without its end keeps what it holds.
    if (block || lost_block) damaged(i < n_ ? i : n_ - 1);
    if (block) end_block(block);
}

void DxfKitReader::end_block(OdDbBlockTableRecord* block)
{
    const OdDbBlockBegin* begin = block->blockBegin();
    const bool handles = begin && begin->find(5);
    auto& groups = db_.kitGroups();
    const auto first = static_cast<uint32_t>(groups.size());
    KitGroup kg{};
    const auto text = [&](int code, std::u16string_view s) {
        kg = KitGroup{};
        kg.code = code;
        kg.text = db_.kitSharedText(s);
        kg.size = static_cast<uint32_t>(s.size());
        groups.push_back(kg);
    };
    if (handles) {
        kg.code = 5;
        groups.push_back(kg);
        text(100, u"AcDbEntity");
    }
    const OdString layer = begin ? begin->text(8) : OdString();
    text(8, layer.empty() ? std::u16string_view(u"0") : std::u16string_view(layer));
    if (handles) text(100, u"AcDbBlockEnd");
    auto end = std::make_unique<OdDbBlockEnd>();
    end->kitPlace(&db_, 0, first, static_cast<uint32_t>(groups.size() - first), type_index("ENDBLK"));
    OdDbObject* e = db_.kitKeep(std::move(end), true);
    if (handles) rehandled_.emplace_back(first, e);
    e->kitSetOwner(block);
    block->kitAddEnd(e);
}

OdDbEntity* DxfKitReader::read_entity(size_t& i)
{
    const size_t end = object_end(i);
    const std::string_view name = g_.text(i);
    auto* e = kitCast<OdDbEntity>(make(i, end, true, Want::kEntity));
    i = end;
    bool complex = name == "POLYLINE";
    if (name == "INSERT") complex = !e || static_cast<const OdDbObject*>(e)->integer(66) == 1;
    if (!complex) return e;
    auto& subs = db_.kitSubs();
    const auto first = static_cast<uint32_t>(subs.size());
    while (i < n_ && g_.code(i) == 0) {
        const std::string_view sub = g_.text(i);
        const bool ok = sub == "SEQEND" || (name == "POLYLINE" ? sub == "VERTEX" : sub == "ATTRIB");
        if (!ok) break;  // a sequence without its end: what follows is no part of it
        const size_t send = object_end(i);
        // The sequence of an entity left out goes with it; a damaged
        // vertex or attribute alone is left out.
        if (OdDbObject* s = e ? make(i, send, true, Want::kEntity) : nullptr) {
            s->kitSetOwner(e);
            subs.push_back(s);
        }
        i = send;
        if (sub == "SEQEND") break;
    }
    if (e) e->kitSetSubs(first, static_cast<uint32_t>(subs.size() - first));
    return e;
}

void DxfKitReader::read_entities(size_t& i, OdDbBlockTableRecord*)
{
    while (i < n_ && !section_end(i)) {
        if (g_.code(i) != 0) {
            pass_over(i);
            continue;
        }
        if (OdDbEntity* e = read_entity(i)) placed_.emplace_back(e, nullptr);
    }
}

void DxfKitReader::read_objects(size_t& i)
{
    while (i < n_ && !section_end(i)) {
        if (g_.code(i) != 0) {
            pass_over(i);
            continue;
        }
        const size_t end = object_end(i);
        // Tables and their records belong in TABLES.
        OdDbObject* o = make(i, end, false, Want::kObject);
        if (!o) {
            i = end;
            continue;
        }
        db_.kitObjectsSection().push_back(o);
        if (!db_.getNamedObjectsDictionaryId().openObject())
            if (auto* d = kitCast<OdDbDictionary>(o)) db_.kitSetRootDictionary(d);
        i = end;
    }
}

void DxfKitReader::resolve()
{
    // Owners named by handle; one that points nowhere is passed over.
    for (const OwnerRef& ref : owners_) {
        OdDbObject* o = ref.object;
        // A block's BLOCK and ENDBLK belong to the record of the block's
        // name when theirs is missing (other programs leave it out).
        if (kitCast<OdDbBlockBegin>(o) || kitCast<OdDbBlockEnd>(o)) continue;
        OdDbObject* owner = db_.objectOf(ref.handle);
        if (!owner) {
            damaged_because("DXF ファイルの所有者の参照 " + kitUtf8(o->text(330)) + " が指す図形がありません。");
            reowned_.emplace_back(ref.group, o);
            continue;
        }
        if (!o->ownerId().openObject()) o->kitSetOwner(owner);
    }
    // Table records and tables.
    for (OdDbSymbolTable* t : db_.kitTables())
        for (OdDbSymbolTableRecord* r : t->records())
            if (!r->ownerId().openObject()) r->kitSetOwner(t);
    // The spaces.
    OdDbBlockTableRecord* model = block_named(u"*Model_Space");
    OdDbBlockTableRecord* paper = block_named(u"*Paper_Space");
    db_.kitSetSpaces(model, paper);
    // An entity whose owner is no block stays in the block or space it was
    // read in.
    for (const auto& [e, block] : placed_) {
        OdDbBlockTableRecord* target = block;
        OdDbObject* owner = e->ownerId().openObject();
        if (owner && !kitCast<OdDbBlockTableRecord>(owner)) {
            damaged_because("DXF ファイルの図形 " + kitUtf8(e->text(5)) + " の所有者がブロックではありません。");
            for (const OwnerRef& ref : owners_)
                if (ref.object == e) reowned_.emplace_back(ref.group, e);
        }
        if (!target) target = kitCast<OdDbBlockTableRecord>(owner);
        if (!target) target = e->isInPaperSpace() ? paper : model;
        e->kitSetOwner(target);
        target->kitAppend(e);
    }
    // Layouts and their block records.
    for (OdDbObject* o : db_.objects())
        if (auto* layout = kitCast<OdDbLayout>(o))
            if (auto* br = kitCast<OdDbBlockTableRecord>(layout->getBlockTableRecordId().openObject()))
                br->kitSetLayout(layout);
    // No owner cycles: every chain ends within as many steps as there are
    // objects.  A cycle is broken where the walk finds itself on it.
    const size_t limit = db_.objectCount() + 1;
    const auto on_cycle = [limit](OdDbObject* from) {
        OdDbObject* q = from;
        for (size_t steps = 0; q && steps <= limit; ++steps) q = q->ownerId().openObject();
        return q;  // null when the chain ends
    };
    for (const OwnerRef& ref : owners_)
        while (OdDbObject* q = on_cycle(ref.object)) {
            damaged_because("DXF ファイルの所有者の参照が循環しています。");
            q->kitSetOwner(nullptr);
            for (const OwnerRef& other : owners_)
                if (other.object == q) reowned_.emplace_back(other.group, q);
        }
    // Objects the file gave no handle (R12 files without handles, the
    // block records made for R12 blocks) get the next free ones.
    db_.kitSeedHandles(kitHandleFromText(db_.headerText("$HANDSEED")));
    db_.kitAssignPendingHandles();
    // The handle groups of objects given a fresh handle, and the owner
    // groups of owners mended (0 for none), say what the database holds.
    const auto rewrite = [&](size_t at, uint64_t handle) {
        char hex[24];
        std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(handle));
        const OdString h = kitUtf16(hex);
        KitGroup& g = db_.kitGroups()[at];
        g.text = db_.kitAddText(h);
        g.size = static_cast<uint32_t>(h.size());
    };
    for (const auto& [at, o] : rehandled_) rewrite(at, o->handle());
    for (const auto& [at, o] : reowned_) {
        // An owner written without a handle (a block record made for an
        // R12 block) is named by none.
        const OdDbObject* owner = o->ownerId().openObject();
        rewrite(at, owner && owner->find(5) ? owner->handle() : 0);
    }
    for (const auto& [at, layer] : frozen_) {
        char hex[24];
        std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(layer->handle()));
        const OdString h = kitUtf16(hex);
        KitGroup& g = db_.kitGroups()[at];
        g.text = db_.kitAddText(h);
        g.size = static_cast<uint32_t>(h.size());
    }
}

}  // namespace

std::unique_ptr<OdDbDatabase> kitReadDxf(const char* data, size_t size, KitReadReport* report)
{
    if (report) *report = KitReadReport{};
    try {
        const DxfFileForm form = dxf_file_form(data, size);
        if (form == DxfFileForm::kUtf16) dxf_kit_fail("UTF-16 で書かれた DXF ファイルは読めません。");
        size_t skip = form == DxfFileForm::kTextUtf8Bom ? 3 : 0;
        DxfGroupList groups;
        DxfSplitOptions options;
        options.strict = true;
        options.max_line = DXF_KIT_MAX_LINE;
        // A fault of the lines or bytes (a file cut inside a value, a code
        // that is no number, a line too long): the groups before it are
        // read, as a file cut there.  Each split that fails ends before the
        // last one's fault, so a few steps find the sound groups.
        std::string cut_because;
        size_t cut = size - skip;
        DxfSplitError error;
        for (int step = 0; !groups.parse(data + skip, cut, options, &error); ++step) {
            char why[96];
            if (error.kind == DxfSplitError::Kind::kCutValue || error.line == 0)
                std::snprintf(why, sizeof why, "DXF ファイルの %zu バイト目を読めません。", error.offset);
            else
                std::snprintf(why, sizeof why, "DXF ファイルの %zu 行目を読めません。", error.line);
            if (cut_because.empty()) cut_because = why;
            if (error.kind == DxfSplitError::Kind::kTooLarge || error.offset == 0 || error.offset >= cut || step == 8)
                dxf_kit_fail(cut_because);
            cut = error.offset;
        }
        auto db = std::make_unique<OdDbDatabase>();
        DxfKitReader reader(groups, *db);
        if (!cut_because.empty()) reader.cutShort(cut_because);
        reader.read();
        if (report) report->damaged = static_cast<int>(std::min<size_t>(reader.damagedCount(), INT32_MAX));
        // The arenas keep what they hold, not what they grew to (the group
        // array was given its room at once: a little spare room, such as
        // the names of the sections, is not worth copying it).
        std::vector<KitGroup>& kept = db->kitGroups();
        if (kept.capacity() - kept.size() > kept.size() / 64) kept.shrink_to_fit();
        db->kitText().shrink_to_fit();
        return db;
    } catch (const std::bad_alloc&) {
        throw OdError(eOutOfMemory);
    }
}
