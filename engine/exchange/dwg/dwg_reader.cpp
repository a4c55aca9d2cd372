// The DWG reader: the file header and its locators, the header variables,
// the classes and the object map, each checked (sentinels, sizes against
// the file, check values); then every record the map names, decoded into
// an intermediate form, and at last the kit objects made from those with
// their names resolved.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/exchange/dwg/dwg_bits.h"
#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/dwg_fields.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/dwg_groups.h"
#include "engine/exchange/dwg/dwg_read_arena.h"
#include "engine/exchange/dwg/dwg_read_form.h"
#include "engine/exchange/dwg/dwg_entities.h"
#include "engine/exchange/dwg/dwg_types.h"
#include "engine/exchange/dwg/r12/r12_file.h"
#include "engine/exchange/dwg/r2004/r2004_colors.h"
#include "engine/exchange/dwg/r2004/r2004_sections.h"
#include "engine/exchange/dwg/r2007/dwg2007_classes.h"
#include "engine/exchange/dwg/r2007/dwg2007_container.h"
#include "engine/exchange/dwg/r2007/dwg2007_objects.h"
#include "engine/exchange/dwg/r2007/dwg2007_streams.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_handle_map.h"
#include "engine/exchange/od_error.h"
#include "main/files/dxf/codec/dxf_text_decoding.h"
#include "platform/text/cp932.h"

namespace {

constexpr double kDwgReaderPi = 3.14159265358979323846;
// The most groups whose storage is kept for the next record.
constexpr size_t kDwgReaderSpareGroups = 256;
// No record's place.
constexpr uint32_t kDwgReaderNoPlace = 0xFFFFFFFFu;

struct DwgKitReadClass {
    int number;
    std::string dxf, cpp, app;
    int proxy_flags;
    bool was_proxy, entity;
};

std::string dwg_reader_hex(uint64_t v)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
    return buf;
}

// The same straight as UTF-16 (no copy through 8-bit text).
OdString dwg_reader_hex16(uint64_t v)
{
    char16_t buf[17];
    int n = 0;
    do {
        const int d = static_cast<int>(v & 15);
        buf[16 - n++] = static_cast<char16_t>(d < 10 ? u'0' + d : u'A' + d - 10);
        v >>= 4;
    } while (v);
    return OdString(buf + 17 - n, buf + 17);
}

// Whether the name is the literal (the lengths compared first, without a
// call for either).
template <size_t N>
bool dwg_reader_named(const std::string& name, const char (&lit)[N])
{
    return name.size() == N - 1 && std::memcmp(name.data(), lit, N - 1) == 0;
}

constexpr char kDwgReaderHexDigits[] = "0123456789ABCDEF";

// n bytes of r in hexadecimal (two digits a byte).
OdString dwg_reader_hex_bytes(DwgBitReader& r, int n)
{
    OdString out;
    for (int k = 0; k < n; ++k) {
        const uint8_t b = r.rc();
        out += static_cast<char16_t>(kDwgReaderHexDigits[b >> 4]);
        out += static_cast<char16_t>(kDwgReaderHexDigits[b & 15]);
    }
    return out;
}

// A record being read once its common start is: the cursors of its data
// and of its handles, its bytes, and the object it fills (groups added in
// the order read).
struct DwgKitRecordIn {
    DwgBitReader& r;
    DwgBitReader& hs;
    const uint8_t* bytes;
    size_t size;
    uint64_t handle;
    const std::string& dxf;  // its class's DXF name
    DwgKitReadObject& o;

    uint64_t href() { return hs.h().absolute(handle); }
    // A count of entries that each take a handle at least.
    int count(bool long_count)
    {
        const int n = long_count ? r.bl() : r.bs();
        if (n < 0 || static_cast<size_t>(n) > hs.bitsLeft() / 8) dwgFailDamaged("オブジェクト", "の数が正しくありません");
        return n;
    }
    void text(int code, OdString v)
    {
        DwgKitReadGroup g;
        g.code = code;
        g.kind = KitGroupKind::kText;
        g.text = std::move(v);
        o.groups.push_back(std::move(g));
    }
    void integer(int code, int64_t v)
    {
        DwgKitReadGroup g;
        g.code = code;
        g.integer = v;
        o.groups.push_back(g);
    }
    void real(int code, double v)
    {
        DwgKitReadGroup g;
        g.code = code;
        g.kind = KitGroupKind::kReal;
        g.real = v;
        o.groups.push_back(g);
    }
    // A reference as a hexadecimal text (none for no reference).
    void handle_text(int code, uint64_t h)
    {
        if (h) text(code, kitUtf16(dwg_reader_hex(h)));
    }
};

class DwgKitFileReader {
public:
    DwgKitFileReader(const uint8_t* d, size_t n, OdDbDatabase& db) : d_(d), n_(n), db_(db), run_(db) {}
    void read();
    // Entities left out because their records were damaged, and records
    // left out because the map gave their handle to another record first.
    size_t droppedEntities() const { return dropped_entities_; }

private:
    bool r2000() const { return v_ >= DwgVersion::kR2000; }
    // R2004 and later.
    bool r2004() const { return v_ >= DwgVersion::kR2004; }
    // R2007 and later: texts in a stream of their own (given here in UTF-8).
    bool r2007() const { return v_ >= DwgVersion::kR2007; }
    OdString dec(const std::string& raw) const;
    // A colour value: the number alone before R2004.
    DwgColor color(DwgBitReader& r) const;
    // A section framed by sentinels with its size and check value: the
    // data bytes [*begin, *begin + *size).
    void section(uint32_t offset, uint32_t size, DwgSentinel open, DwgSentinel close, const char* part,
                 size_t* begin, size_t* data_size) const;
    void read_header_vars(size_t begin, size_t size);
    // The walk of the variables: the handles (all but the next free one)
    // from hs, which is r itself before R2007.
    void read_header_walk(DwgBitReader& r, DwgBitReader& hs);
    void read_classes(size_t begin, size_t size);
    // R2007: the sections out of the coded container.
    void read_r2007();
    void read_map(uint32_t offset, uint32_t size);
    void read_record(uint64_t handle, uint32_t offset);
    bool read_record_into(uint64_t handle, uint32_t offset, DwgKitReadObject& o);
    void record_frame(uint32_t offset, size_t* start, uint32_t* size) const;
    void read_eed(DwgBitReader& r, uint64_t handle, std::vector<DwgKitReadGroup>& eed) const;
    void read_eed_item(DwgBitReader& r, std::vector<DwgKitReadGroup>& eed) const;
    bool record_kind(int type, std::string* dxf) const;
    // The kinds of records: each true when the object is kept.
    bool read_entity_record(DwgKitRecordIn& in);
    bool read_block_marker(DwgKitRecordIn& in);
    bool read_object_record(DwgKitRecordIn& in);
    void read_kind_fields(DwgKitRecordIn& in, const char* kind) const;
    bool read_table(DwgKitRecordIn& in);
    void read_table_control(DwgKitRecordIn& in, const DwgTableKind& kind) const;
    void read_table_record(DwgKitRecordIn& in, const DwgTableKind& kind) const;
    void read_layer(DwgKitRecordIn& in, int& flags) const;
    void read_ltype(DwgKitRecordIn& in, int flags) const;
    void read_view_record(DwgKitRecordIn& in, int& flags) const;
    void read_block_header(DwgKitRecordIn& in) const;
    void read_dictionary(DwgKitRecordIn& in) const;
    void read_xrecord(DwgKitRecordIn& in) const;
    void read_xrecord_item(DwgBitReader& ir, std::vector<DwgKitReadGroup>& items) const;
    void read_layout(DwgKitRecordIn& in) const;
    void read_group(DwgKitRecordIn& in) const;
    void read_mline_style(DwgKitRecordIn& in) const;
    void read_kept_bits(DwgKitRecordIn& in) const;
    void read_fields(DwgBitReader& r, const DwgField* f, int n, DwgKitReadObject& o) const;
    void read_field(DwgBitReader& r, const DwgField& f, std::vector<DwgKitReadGroup>& out) const;
    void build();
    // The object's groups in the arena: its first and (*count) how many.
    uint32_t build_object(const DwgKitReadObject& o, std::vector<KitGroup>& g, uint32_t* count);
    KitGroup text_group(int code, std::u16string_view s);
    void put_text(int code, std::u16string_view s, std::vector<KitGroup>& g) { g.push_back(text_group(code, s)); }
    void put_literal(int code, const char16_t* lit, std::vector<KitGroup>& g);
    void put_name(int code, uint64_t name_of, const char* want_kind, std::vector<KitGroup>& g);
    // The name group of the record (false: the group is left out).
    bool name_group(int code, uint64_t name_of, const char* want_kind, KitGroup* out);
    // The groups to name of an entity's run [at, at + n) named; its count
    // after those left out.
    uint32_t name_run(size_t at, uint32_t n);
    DwgKitReadObject* find_read(uint64_t h);
    // The place of the record of the handle, or kDwgReaderNoPlace.
    uint32_t place_of(uint64_t h) const { return slots_.find(h) - 1; }
    // The same for a record held.
    uint32_t held_place(uint64_t h) const
    {
        const uint32_t k = place_of(h);
        return k != kDwgReaderNoPlace && held_[k] ? k : kDwgReaderNoPlace;
    }
    // The kit object made for the handle (null before it is made).
    OdDbObject* made_of(uint64_t h) const;
    OdDbObject* make_object(const DwgKitReadObject& o, bool in_entities);
    void name_mline_ltypes();
    void build_header();
    void build_classes();
    void build_tables();
    OdDbSymbolTable* build_table(const DwgKitReadObject& c);
    void build_block_ends(const DwgKitReadObject& r, OdDbBlockTableRecord* br);
    void build_entities();
    std::unordered_map<uint64_t, std::vector<size_t>> claim_subentities(std::unordered_set<uint64_t>& claimed);
    void build_entity(size_t k, OdDbBlockTableRecord* br, const std::unordered_map<uint64_t, std::vector<size_t>>& subs_of,
                      int* viewports);
    void build_objects();
    void build_owners();
    void build_spaces();

    const uint8_t* d_;
    size_t n_;
    OdDbDatabase& db_;
    DwgVersion v_ = DwgVersion::kR2000;
    uint8_t vbit_ = kDwgR2000;
    int code_page_ = 30;
    std::string cp_;
    std::vector<DwgKitReadGroup> header_;
    uint64_t roles_[kDwgHhCount] = {};
    std::vector<DwgKitReadClass> classes_;
    std::vector<std::pair<uint64_t, uint32_t>> map_;
    std::vector<DwgKitReadObject> objects_;
    KitHandleMap<uint32_t> slots_;  // every record read, by handle: its place + 1
    std::vector<uint8_t> held_;  // per record: held (neither left out nor unnamed)
    std::unordered_set<uint64_t> left_out_;  // objects the version does not carry
    size_t dropped_entities_ = 0;
    std::unordered_map<const char16_t*, uint64_t> literal_text_;  // arena offsets of marker texts
    std::unordered_map<uint64_t, std::pair<uint64_t, uint32_t>> layer_text_;  // of layer names by record
    std::string flat_;       // R2004: the sections the records are read from; R2007: the objects
    size_t map_base_ = 0;    // where the object map's offsets count from
    std::vector<OdDbObject*> made_at_;  // the kit object made of each record
    std::unordered_map<uint64_t, OdDbObject*> made_elsewhere_;  // of a handle no record has
    DwgKitArenaRun run_;  // the entities' groups, straight into the database
    std::vector<KitGroup> front_;  // an entity's groups before those read
    std::vector<DwgKitReadGroup> spare_groups_;  // storage for the next record's groups
    std::vector<uint32_t> mline_styles_;  // the places of the multi-line styles
    size_t preview_bit_ = 0;     // the record being read: its preview graphics' place
    uint32_t preview_bytes_ = 0;  // and size
    size_t build_groups_ = 0, build_texts_ = 0;  // what the records not in the arenas yet will take there
};

DwgColor DwgKitFileReader::color(DwgBitReader& r) const
{
    if (r2004()) return dwgReadColor2004(r);
    DwgColor c;
    c.index = r.cmc();
    return c;
}

OdString DwgKitFileReader::dec(const std::string& raw) const
{
    bool ascii = true;
    for (char c : raw) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return OdString(raw.begin(), raw.end());
    if (r2007()) return kitUtf16(raw);
    std::string utf8;
    if (!platform::code_page_to_utf8(raw, cp_.c_str(), utf8)) utf8 = platform::cp932_to_utf8(raw);
    return kitUtf16(utf8);
}

void DwgKitFileReader::section(uint32_t offset, uint32_t size, DwgSentinel open, DwgSentinel close, const char* part,
                        size_t* begin, size_t* data_size) const
{
    if (offset > n_ || n_ - offset < 38 || size < 38 || size > n_ - offset) dwgFailCut(part);
    if (!dwgIsSentinel(d_ + offset, open)) dwgFailDamaged(part, "の始まりの印がありません");
    const uint32_t s = d_[offset + 16] | (d_[offset + 17] << 8) | (d_[offset + 18] << 16) | (static_cast<uint32_t>(d_[offset + 19]) << 24);
    if (s > size - 38) dwgFailCut(part);
    const size_t crc_at = offset + 20 + s;
    const uint16_t stored = static_cast<uint16_t>(d_[crc_at] | (d_[crc_at + 1] << 8));
    if (dwgCrc16(d_ + offset + 16, 4 + s, kDwgCrcSeed) != stored) dwgFailCheck(part);
    if (!dwgIsSentinel(d_ + crc_at + 2, close)) dwgFailDamaged(part, "の終わりの印がありません");
    *begin = offset + 20;
    *data_size = s;
}

void DwgKitFileReader::read_field(DwgBitReader& r, const DwgField& f, std::vector<DwgKitReadGroup>& out) const
{
    auto put_real = [&](int code, double v) {
        DwgKitReadGroup g;
        g.code = code;
        g.kind = KitGroupKind::kReal;
        g.real = f.conv == kDwgConvDegrees ? v * 180 / kDwgReaderPi : v;
        out.push_back(g);
    };
    auto put_int = [&](int code, int64_t v) {
        DwgKitReadGroup g;
        g.code = code;
        g.integer = v;
        g.kind = KitGroupKind::kInteger;
        out.push_back(g);
    };
    auto put_text = [&](int code, OdString v) {
        DwgKitReadGroup g;
        g.code = code;
        g.kind = KitGroupKind::kText;
        g.text = std::move(v);
        out.push_back(g);
    };
    const int c = f.code;
    switch (f.type) {
    case DwgFt::kB: put_int(c, r.b()); break;
    case DwgFt::kBB: put_int(c, r.bb()); break;
    case DwgFt::kBS: put_int(c, r.bs()); break;
    case DwgFt::kBL: put_int(c, r.bl()); break;
    case DwgFt::kRC: put_int(c, r.rc()); break;
    case DwgFt::kRS: put_int(c, r.rs()); break;
    case DwgFt::k4Bits: put_int(c, r.fourBits()); break;
    case DwgFt::kCMC: {
        const DwgColor col = color(r);
        put_int(c, col.index);
        if (c == 62 && col.has_rgb) put_int(420, col.rgb);
        if (c == 62 && !col.name.empty()) put_text(430, dec(dwgColorNameText(col)));
        break;
    }
    case DwgFt::kBD:
        if (c == -41) {  // the width: the aspect ratio of the groups
            const double w = r.bd();
            double h = 1;
            for (const DwgKitReadGroup& g : out)
                if (g.code == 40) h = g.real;
            put_real(41, h != 0 ? w / h : 0);
            break;
        }
        put_real(c, r.bd());
        break;
    case DwgFt::kRD: put_real(c, r.rd()); break;
    case DwgFt::kBT: put_real(c, r.bt(v_)); break;
    case DwgFt::kTV: put_text(c, dec(r.tv())); break;
    case DwgFt::k2RD:
    case DwgFt::k2BD: {
        const DwgPoint2 p = f.type == DwgFt::k2RD ? r.rd2() : r.bd2();
        put_real(c, p.x);
        put_real(c + 10, p.y);
        break;
    }
    case DwgFt::k3BD:
    case DwgFt::kBE: {
        const DwgPoint3 p = f.type == DwgFt::kBE ? r.be(v_) : r.bd3();
        put_real(c, p.x);
        put_real(c + 10, p.y);
        put_real(c + 20, p.z);
        break;
    }
    case DwgFt::kTime: {
        const int32_t day = r.bl();
        const int32_t ms = r.bl();
        DwgKitReadGroup g;
        g.code = c;
        g.kind = KitGroupKind::kReal;
        g.real = day + ms / 86400000.0;
        out.push_back(g);
        break;
    }
    case DwgFt::kMarker: break;
    case DwgFt::kConstB: r.b(); break;
    case DwgFt::kConstBS: r.bs(); break;
    case DwgFt::kConstBL: r.bl(); break;
    case DwgFt::kConstBD: r.bd(); break;
    case DwgFt::kConstTV: r.tv(); break;
    case DwgFt::kConstCMC: color(r); break;
    case DwgFt::kHandle: r.h(); break;
    }
}

void DwgKitFileReader::read_fields(DwgBitReader& r, const DwgField* f, int n, DwgKitReadObject& o) const
{
    for (int i = 0; i < n; ++i) {
        if (!(f[i].versions & vbit_)) continue;
        if (f[i].type == DwgFt::kMarker) {
            DwgKitReadGroup g;
            g.code = 100;
            g.kind = KitGroupKind::kText;
            g.text = kitUtf16(f[i].name);
            o.groups.push_back(g);
            continue;
        }
        read_field(r, f[i], o.groups);
    }
}

void DwgKitFileReader::read_header_vars(size_t begin, size_t size)
{
    DwgBitReader r(d_ + begin, size, "ヘッダー変数");
    read_header_walk(r, r);
}

void DwgKitFileReader::read_header_walk(DwgBitReader& r, DwgBitReader& hs)
{
    int n = 0;
    const DwgField* f = dwgHeaderFields(&n);
    int cepsntype = 0;
    auto put_name = [&](const char* name) {
        DwgKitReadGroup g;
        g.code = 9;
        g.kind = KitGroupKind::kText;
        g.text = kitUtf16(name);
        header_.push_back(g);
    };
    auto put_int = [&](const char* name, int code, int64_t v) {
        put_name(name);
        DwgKitReadGroup g;
        g.code = code;
        g.integer = v;
        header_.push_back(g);
    };
    for (int i = 0; i < n; ++i) {
        if (!(f[i].versions & vbit_)) continue;
        if (f[i].type == DwgFt::kHandle) {
            if (f[i].code == kDwgHhPlotStyle && cepsntype != 3) continue;
            // The next free handle stays in the data.
            const DwgHandleRef ref = f[i].code == kDwgHhSeed ? r.h() : hs.h();
            roles_[f[i].code] = ref.value;
            continue;
        }
        const std::string_view name = f[i].name ? f[i].name : "";
        if (name == "FLAGS") {
            const auto flags = static_cast<uint32_t>(r.bl());
            put_int("$CELWEIGHT", 370, dwgLineWeightOf(static_cast<int>(flags & 0x1F)));
            put_int("$ENDCAPS", 280, (flags >> 5) & 3);
            put_int("$JOINSTYLE", 280, (flags >> 7) & 3);
            put_int("$LWDISPLAY", 290, (flags & 0x200) ? 0 : 1);
            put_int("$XEDIT", 290, (flags & 0x400) ? 0 : 1);
            put_int("$EXTNAMES", 290, (flags & 0x800) ? 1 : 0);
            put_int("$PSTYLEMODE", 290, (flags & 0x2000) ? 1 : 0);
            put_int("$OLESTARTUP", 290, (flags & 0x4000) ? 1 : 0);
            continue;
        }
        if (!name.empty() && name[0] == '$') {
            put_name(f[i].name);
            const size_t at = header_.size();
            read_field(r, f[i], header_);
            if (name == "$CEPSNTYPE" && header_.size() > at) cepsntype = static_cast<int>(header_[at].integer);
        } else {
            read_field(r, f[i], header_);
        }
    }
}

void DwgKitFileReader::read_classes(size_t begin, size_t size)
{
    DwgBitReader r(d_ + begin, size, "クラス");
    if (r2004()) {
        // The highest class number, two zero bytes and a set bit.
        r.bs();
        r.rc();
        r.rc();
        r.b();
    }
    // Each class takes at least 30 bits; the rest is the padding.
    while (r.bitsLeft() >= (r2004() ? 40u : 30u)) {
        DwgKitReadClass c;
        c.number = r.bs();
        c.proxy_flags = r.bs();
        c.app = r.tv();
        c.cpp = r.tv();
        c.dxf = r.tv();
        c.was_proxy = r.b() != 0;
        c.entity = r.bs() == 0x1F2;
        if (r2004()) {
            // Its count of objects, the version that made it, two unknowns.
            r.bl();
            r.bs();
            r.bs();
            r.bl();
            r.bl();
        }
        if (c.number < kDwgTypeFirstClass) dwgFailDamaged("クラス", "の番号が正しくありません");
        classes_.push_back(std::move(c));
    }
}

void DwgKitFileReader::read_r2007()
{
    Dwg2007File file = dwg2007ReadContainer(d_, n_);
    auto section_of = [&](const char* name, const char* part) -> const std::string& {
        const Dwg2007Section* s = file.find(name);
        if (!s) dwgFailDamaged(part, "のセクションがありません");
        return s->data;
    };
    for (const Dwg2007Class& c : dwg2007ReadClasses(section_of("AcDb:Classes", "クラス"))) {
        DwgKitReadClass k;
        k.number = c.number;
        k.proxy_flags = c.proxy_flags;
        k.app = kitUtf8(c.app);
        k.cpp = kitUtf8(c.cpp);
        k.dxf = kitUtf8(c.dxf);
        k.was_proxy = c.was_proxy;
        k.entity = c.item_class_id == 0x1F2;
        if (k.number < kDwgTypeFirstClass) dwgFailDamaged("クラス", "の番号が正しくありません");
        classes_.push_back(std::move(k));
    }
    // The variables: data and texts, the handles in a stream of their own.
    const char* part = "ヘッダー変数";
    const Dwg2007FramedSection header = dwg2007ReadFramed(section_of("AcDb:Header", part), DwgSentinel::kHeaderBegin,
                                                          DwgSentinel::kHeaderEnd, part);
    Dwg2007RecordReader streams(reinterpret_cast<const uint8_t*>(header.bytes.data()), header.bytes.size(), 32,
                                header.bitsize, part);
    streams.data.setTextStream(&streams.strings);
    read_header_walk(streams.data, streams.handles);
    // The records, at their offsets in the objects section.
    const std::vector<std::pair<uint64_t, uint64_t>> pairs =
        dwg2007ReadObjectMap(section_of("AcDb:Handles", "オブジェクトマップ"));
    // The objects move over: the largest section is never held twice.
    section_of("AcDb:AcDbObjects", "オブジェクト");
    flat_ = std::move(file.find("AcDb:AcDbObjects")->data);
    d_ = reinterpret_cast<const uint8_t*>(flat_.data());
    n_ = flat_.size();
    if (n_ > 0xFFFFFFFFu) dwgFailDamaged("オブジェクト", "の大きさが正しくありません");
    map_.reserve(pairs.size());
    for (const auto& [h, offset] : pairs) {
        if (offset >= n_) dwgFailDamaged("オブジェクトマップ", "の位置がファイルの外を指しています");
        map_.emplace_back(h, static_cast<uint32_t>(offset));
    }
}

void DwgKitFileReader::read_map(uint32_t offset, uint32_t size)
{
    const char* part = "オブジェクトマップ";
    if (offset > n_ || size > n_ - offset) dwgFailCut(part);
    size_t p = offset;
    const size_t end = offset + static_cast<size_t>(size);
    for (;;) {
        if (end - p < 4) dwgFailCut(part);
        const size_t page = (static_cast<size_t>(d_[p]) << 8) | d_[p + 1];
        if (page < 2 || page > 2040) dwgFailDamaged(part, "のページの大きさが正しくありません");
        if (page + 2 > end - p) dwgFailCut(part);
        const uint16_t stored = static_cast<uint16_t>((d_[p + page] << 8) | d_[p + page + 1]);
        if (dwgCrc16(d_ + p, page, kDwgCrcSeed) != stored) dwgFailCheck(part);
        if (page == 2) break;
        DwgBitReader r(d_ + p + 2, page - 2, part);
        uint64_t h = 0;
        int64_t o = 0;
        while (r.bitsLeft() >= 8) {
            h += r.umc();
            o += r.mc();
            if (o < 0 || static_cast<uint64_t>(o) >= n_ - map_base_) dwgFailDamaged(part, "の位置がファイルの外を指しています");
            map_.emplace_back(h, static_cast<uint32_t>(o + static_cast<int64_t>(map_base_)));
        }
        p += page + 2;
    }
}

// The record's frame: its size (MS), its bytes and the check value after
// them; the bytes are [*start, *start + *size).
void DwgKitFileReader::record_frame(uint32_t offset, size_t* start, uint32_t* size) const
{
    const char* part = "オブジェクト";
    DwgBitReader ms(d_ + offset, n_ - offset, part);
    const uint32_t s = ms.ms();
    const size_t begin = offset + ms.bitPos() / 8;
    if (s > n_ - begin || n_ - begin - s < 2) dwgFailCut(part);
    const uint16_t stored = static_cast<uint16_t>(d_[begin + s] | (d_[begin + s + 1] << 8));
    if (dwgCrc16(d_ + offset, begin + s - offset, kDwgCrcSeed) != stored) dwgFailCheck(part);
    *start = begin;
    *size = s;
}

// Extended data: per application, its items.
void DwgKitFileReader::read_eed(DwgBitReader& r, uint64_t handle, std::vector<DwgKitReadGroup>& eed) const
{
    const char* part = "オブジェクト";
    for (;;) {
        const int n = r.bs();
        if (n == 0) break;
        if (n < 0 || static_cast<size_t>(n) > r.bitsLeft() / 8) dwgFailDamaged(part, "の拡張データが正しくありません");
        DwgKitReadGroup app;
        app.code = 1001;
        app.kind = KitGroupKind::kText;
        app.name_of = r.h().absolute(handle);
        if (app.name_of == 0) app.name_of = ~0ull;
        eed.push_back(app);
        const size_t end = r.bitPos() + static_cast<size_t>(n) * 8;
        while (r.bitPos() < end) {
            read_eed_item(r, eed);
            if (r.bitPos() > end) dwgFailDamaged(part, "の拡張データが正しくありません");
        }
    }
}

// One item of extended data (a point gives three groups).
void DwgKitFileReader::read_eed_item(DwgBitReader& r, std::vector<DwgKitReadGroup>& eed) const
{
    const int c = r.rc();
    DwgKitReadGroup g;
    g.code = 1000 + c;
    g.kind = kitGroupKind(g.code);
    switch (c) {
    case 0: {
        if (r2007()) {
            // A count of 16-bit units, then the units.
            const int len = r.rs();
            for (int k = 0; k < len; ++k) g.text += static_cast<char16_t>(r.rs());
            break;
        }
        const int len = r.rc();
        r.rc();
        r.rc();  // the code page, big-endian
        std::string raw(static_cast<size_t>(len), '\0');
        r.bytes(reinterpret_cast<uint8_t*>(raw.data()), raw.size());
        g.text = dec(raw);
        break;
    }
    case 2: g.text = r.rc() ? u"}" : u"{"; break;
    case 3: g.name_of = r.rll(); break;
    case 4: g.text = dwg_reader_hex_bytes(r, r.rc()); break;
    case 5: {
        uint64_t h = 0;
        for (int k = 0; k < 8; ++k) h = (h << 8) | r.rc();
        g.text = kitUtf16(dwg_reader_hex(h));
        break;
    }
    case 10: case 11: case 12: case 13: {
        const DwgPoint3 p = r.rd3();
        g.real = p.x;
        eed.push_back(g);
        g.code += 10;
        g.real = p.y;
        eed.push_back(g);
        g.code += 10;
        g.real = p.z;
        break;
    }
    case 40: case 41: case 42: g.real = r.rd(); break;
    case 70: g.integer = static_cast<int16_t>(r.rs()); break;
    case 71: g.integer = static_cast<int32_t>(r.rl()); break;
    default: dwgFailDamaged("オブジェクト", "の拡張データが正しくありません");
    }
    eed.push_back(std::move(g));
}

// Whether a type is an entity's, and its class's DXF name (none for the
// fixed types but two that newer programs give in place of their classes).
bool DwgKitFileReader::record_kind(int type, std::string* dxf) const
{
    // 498 and 499: the fixed types of a proxy entity and a proxy object
    // (LibreDWG writes its proxies so, where AutoCAD gives them a class).
    bool entity = type < kDwgTypeDictionary || (type >= 43 && type <= 47) || type == kDwgTypeLwpolyline ||
                  type == kDwgTypeHatch || type == 34 || type == 498;
    if (type == 499) *dxf = "ACAD_PROXY_OBJECT";
    if (type >= kDwgTypeFirstClass) {
        const size_t k = static_cast<size_t>(type - kDwgTypeFirstClass);
        if (k < classes_.size() && classes_[k].number == type) {
            *dxf = classes_[k].dxf;
            entity = classes_[k].entity;
        } else {
            for (const DwgKitReadClass& c : classes_)
                if (c.number == type) {
                    *dxf = c.dxf;
                    entity = c.entity;
                }
        }
    }
    if (type == kDwgTypeLayout) *dxf = "LAYOUT";
    if (type == kDwgTypePlaceholder) *dxf = "ACDBPLACEHOLDER";
    return entity;
}

// Each record is read in its place at the end of the objects (taken out
// again when it is not kept), so that nothing read is moved.
void DwgKitFileReader::read_record(uint64_t handle, uint32_t offset)
{
    objects_.emplace_back();
    DwgKitReadObject& o = objects_.back();
    // The groups are read into the storage the last record packed or left
    // out gave back (no allocation per entity).
    o.groups.swap(spare_groups_);
    // A record whose frame, check value or fields are damaged is left out
    // and counted, with what the arenas took of it: the rest of the file
    // is read, as LibreDWG reads every sound record of a file damaged in
    // places.
    const size_t mark = run_.mark();
    bool kept = false;
    try {
        kept = read_record_into(handle, offset, o);
    } catch (const OdError& e) {
        if (e.code() != eBadDwgFile) throw;
        run_.takeBack(mark);
        ++dropped_entities_;
        o.packed = false;
    }
    if (!kept || o.packed) {
        o.groups.clear();
        if (o.groups.capacity() <= kDwgReaderSpareGroups) spare_groups_.swap(o.groups);
        else std::vector<DwgKitReadGroup>().swap(o.groups);
    }
    if (!kept) {
        objects_.pop_back();
        return;
    }
    // Found by handle from now on, held unless what owns it is left out.
    const auto place = static_cast<uint32_t>(objects_.size() - 1);
    slots_.insert(handle, place + 1);
    held_.push_back(1);
    if (dwg_reader_named(o.dxf, "MLINESTYLE")) mline_styles_.push_back(place);
    if (o.packed) return;
    // The room the kit object will take beside the entities' (which are
    // in the arenas already).
    build_groups_ += 2 + (o.reactors.empty() ? 0 : o.reactors.size() + 2) + (o.xdict ? 3 : 0) + o.names().entries.size() +
                     o.names().extra.size() + 8 + o.groups.size() + o.eed.size();
    for (const DwgKitReadGroup& g : o.groups) build_texts_ += g.text.size() + o.names().name.size();
    for (const DwgKitReadGroup& g : o.eed) build_texts_ += g.text.size();
}

bool DwgKitFileReader::read_record_into(uint64_t handle, uint32_t offset, DwgKitReadObject& o)
{
    const char* part = "オブジェクト";
    size_t start = 0;
    uint32_t size = 0;
    record_frame(offset, &start, &size);
    DwgBitReader r(d_ + start, size, part);
    o.type = r.bs();
    size_t bitsize = 0;
    if (r2000()) bitsize = r.rl();
    const size_t data_begin = r.bitPos();
    const DwgHandleRef own = r.h();
    if (own.code != 0 || own.value != handle) dwgFailDamaged(part, "のハンドルがオブジェクトマップと合いません");
    o.handle = handle;
    preview_bit_ = 0;
    preview_bytes_ = 0;
    read_eed(r, handle, o.eed);
    std::string dxf;
    const bool entity = record_kind(o.type, &dxf);
    if (entity && r.b()) {
        // Proxy graphics: an entity claiming more than its record holds
        // is left out.
        const uint32_t n = r.rl();
        if (n > r.bitsLeft() / 8) {
            ++dropped_entities_;
            return false;
        }
        preview_bit_ = r.bitPos();
        preview_bytes_ = n;
        r.seekBit(r.bitPos() + static_cast<size_t>(n) * 8);
    }
    if (!r2000()) bitsize = r.rl();
    if (bitsize > size * 8ull || bitsize < r.bitPos()) dwgFailDamaged(part, "のハンドルの位置が正しくありません");
    // The handle stream is a second cursor; the data ends where it begins.
    DwgBitReader hs(d_ + start, size, part);
    hs.seekBit(bitsize);
    r.limitBits(bitsize);
    // R2007: the texts lie between the data and the handles.
    std::optional<Dwg2007RecordReader> streams;
    if (r2007()) {
        streams.emplace(d_ + start, size, data_begin, bitsize, part);
        if (r.bitPos() > streams->spots.data_end) dwgFailDamaged(part, "のデータの長さが正しくありません");
        streams->data.seekBit(r.bitPos());
        streams->data.setTextStream(&streams->strings);
    }
    DwgKitRecordIn in{streams ? streams->data : r, streams ? streams->handles : hs, d_ + start, size, handle, dxf, o};
    bool kept = false;
    if (entity && o.type != kDwgTypeBlock && o.type != kDwgTypeEndblk) kept = read_entity_record(in);
    else if (entity) kept = read_block_marker(in);
    else kept = read_object_record(in);
    return kept;
}

// An entity whose values the record cannot hold is left out; the file's
// frame around it was sound.
bool DwgKitFileReader::read_entity_record(DwgKitRecordIn& in)
{
    DwgKitReadObject& o = in.o;
    DwgEntityIn e(in.r, in.hs, v_, in.handle, cp_, o);
    e.run = &run_;
    e.preview_bit = preview_bit_;
    e.preview_bytes = preview_bytes_;
    const size_t mark = run_.mark();
    bool kept = false;
    try {
        dwgReadEntity(e, o.type, in.dxf, in.bytes, in.size);
        kept = !o.dxf.empty() && run_.first() > mark;
    } catch (const OdError&) {
        ++dropped_entities_;
    }
    if (!kept) {
        run_.takeBack(mark);
        return false;
    }
    // The extended data after the groups.
    for (const DwgKitReadGroup& g : o.eed) run_.group(g);
    std::vector<DwgKitReadGroup>().swap(o.eed);
    o.packed = true;
    o.packed_first = static_cast<uint32_t>(run_.first());
    o.packed_count = run_.count();
    o.front_room = run_.frontRoom();
    o.packed_names = run_.names() > 0;
    o.packed_flags70 = run_.flags70();
    o.packed_multiple = dwg_reader_named(o.dxf, "INSERT") && run_.moreThanOne();
    return true;
}

// A block's begin or end: the common data, then the begin's full name (an
// anonymous block's record holds only "*D", "*Paper_Space" ...).
bool DwgKitFileReader::read_block_marker(DwgKitRecordIn& in)
{
    DwgBitReader& r = in.r;
    DwgKitReadObject& o = in.o;
    o.keep = false;
    const int mode = r.bb();
    const int reactors = r.bl();
    if (reactors < 0 || static_cast<size_t>(reactors) > in.hs.bitsLeft() / 8) dwgFailDamaged("オブジェクト", "の数が正しくありません");
    o.dxf = o.type == kDwgTypeBlock ? "BLOCK" : "ENDBLK";
    if (!r2000()) r.b();
    r.b();  // R2004: the extension dictionary missing; before: no links
    bool dbcolor = false;
    if (r2004()) dbcolor = dwgReadEntityColor2004(r).dbcolor;
    else r.cmc();
    if (dbcolor) in.href();
    if (mode == 0) o.owner = in.href();
    for (int k = 0; k < reactors; ++k) in.href();
    r.bd();
    if (r2000()) {
        r.bb();
        r.bb();
    }
    if (r2007()) {
        r.bb();  // material
        r.rc();  // shadow
    }
    r.bs();
    if (r2000()) r.rc();
    if (o.type == kDwgTypeBlock) o.setNames().name = dec(r.tv());
    return true;
}

// The common data of a non-entity record, then its kind's own.
bool DwgKitFileReader::read_object_record(DwgKitRecordIn& in)
{
    DwgBitReader& r = in.r;
    DwgKitReadObject& o = in.o;
    const int reactors = r.bl();
    if (reactors < 0 || static_cast<size_t>(reactors) > in.hs.bitsLeft() / 8) dwgFailDamaged("オブジェクト", "の数が正しくありません");
    const bool no_xdict = r2004() && r.b();
    o.owner = in.href();
    for (int k = 0; k < reactors; ++k) o.reactors.push_back(in.href());
    if (!no_xdict) o.xdict = in.href();
    if (read_table(in)) return true;
    const std::string& dxf = in.dxf;
    // Objects of R2000 and later that newer programs leave in R13 and R14
    // files: left out, as their DXF files and the kit's DXF writer leave
    // them out of those versions.
    if (!r2000() && (dwg_reader_named(dxf, "LAYOUT") || dwg_reader_named(dxf, "PLOTSETTINGS") || dwg_reader_named(dxf, "ACDBPLACEHOLDER") || dwg_reader_named(dxf, "ACDBDICTIONARYWDFLT"))) {
        left_out_.insert(in.handle);
        return false;
    }
    if (o.type == kDwgTypeDictionary || dwg_reader_named(dxf, "ACDBDICTIONARYWDFLT")) {
        read_dictionary(in);
    } else if (o.type == kDwgTypeXrecord || dwg_reader_named(dxf, "XRECORD")) {
        read_xrecord(in);
    } else if (dwg_reader_named(dxf, "LAYOUT") || dwg_reader_named(dxf, "PLOTSETTINGS")) {
        read_layout(in);
    } else if (dwg_reader_named(dxf, "ACDBPLACEHOLDER")) {
        o.dxf = dxf;
    } else if (dwg_reader_named(dxf, "DICTIONARYVAR") || dwg_reader_named(dxf, "IMAGEDEF") || dwg_reader_named(dxf, "IMAGEDEF_REACTOR") || dwg_reader_named(dxf, "RASTERVARIABLES")) {
        o.dxf = dxf;
        read_kind_fields(in, dxf.c_str());
    } else if (o.type == kDwgTypeGroup) {
        read_group(in);
    } else if (o.type == kDwgTypeMlineStyle) {
        read_mline_style(in);
    } else {
        // A kind the kit does not decode: its record's bits are kept.
        o.dxf = dxf;
        if (o.dxf.empty()) return false;
        read_kept_bits(in);
    }
    return true;
}

void DwgKitFileReader::read_kind_fields(DwgKitRecordIn& in, const char* kind) const
{
    int n = 0;
    const DwgField* f = dwgRecordFields(kind, &n);
    read_fields(in.r, f, n, in.o);
}

// A table's control object or one of its records; false for other types.
bool DwgKitFileReader::read_table(DwgKitRecordIn& in)
{
    int nkinds = 0;
    const DwgTableKind* kinds = dwgTableKinds(&nkinds);
    for (int k = 0; k < nkinds; ++k) {
        if (in.o.type == kinds[k].control_type) {
            read_table_control(in, kinds[k]);
            return true;
        }
        if (in.o.type == kinds[k].record_type) {
            read_table_record(in, kinds[k]);
            return true;
        }
    }
    return false;
}

void DwgKitFileReader::read_table_control(DwgKitRecordIn& in, const DwgTableKind& kind) const
{
    DwgKitReadObject& o = in.o;
    o.dxf = "TABLE";
    o.setNames().name = kitUtf16(kind.dxf_table);
    const int n = in.count(kind.long_count);
    int extra = 0;
    if (o.type == kDwgTypeDimstyleControl && r2000()) extra = in.r.rc();
    for (int e = 0; e < n; ++e) o.setNames().entries.push_back(in.href());
    if (o.type == kDwgTypeBlockControl || o.type == kDwgTypeLtypeControl)
        for (int e = 0; e < 2; ++e) o.setNames().extra.push_back(in.href());
    for (int e = 0; e < extra; ++e) in.href();
}

// A table's record: its name and flags, then its kind's own.
void DwgKitFileReader::read_table_record(DwgKitRecordIn& in, const DwgTableKind& kind) const
{
    DwgBitReader& r = in.r;
    DwgKitReadObject& o = in.o;
    o.dxf = kind.dxf_table;
    o.setNames().name = dec(r.tv());
    // The "referenced" bit is the program's own: DXF files leave it out.
    // R2007 keeps only the xref index (256 when xref-dependent).
    if (!r2007()) r.b();
    int flags = 0;
    const int xref_index = r.bs();
    if (r2007()) flags |= (xref_index & 256) ? 16 : 0;
    else flags |= r.b() ? 16 : 0;
    in.href();  // the xref block
    in.text(100, u"AcDbSymbolTableRecord");
    switch (o.type) {
    case kDwgTypeLayer: read_layer(in, flags); break;
    case kDwgTypeStyle:
        in.text(2, o.names().name);
        flags |= r.b() ? 1 : 0;
        flags |= r.b() ? 4 : 0;
        in.integer(70, flags);
        read_kind_fields(in, "STYLE");
        break;
    case kDwgTypeLtype: read_ltype(in, flags); break;
    case kDwgTypeView:
    case kDwgTypeUcs:
    case kDwgTypeVport:
    case kDwgTypeDimstyle: read_view_record(in, flags); break;
    case kDwgTypeAppid:
        in.text(100, u"AcDbRegAppTableRecord");
        in.text(2, o.names().name);
        in.integer(70, flags);
        r.rc();
        break;
    case kDwgTypeBlockHeader: read_block_header(in); break;
    default: break;
    }
    o.flags = o.type == kDwgTypeBlockHeader ? o.flags : flags;
}

void DwgKitFileReader::read_layer(DwgKitRecordIn& in, int& flags) const
{
    DwgBitReader& r = in.r;
    in.text(100, u"AcDbLayerTableRecord");
    in.text(2, in.o.names().name);
    int color_index = 0, weight = -3, plot = 1;
    DwgColor true_color;
    if (r2000()) {
        const int packed = r.bs();
        flags |= (packed & 1 ? 1 : 0) | (packed & 4 ? 2 : 0) | (packed & 8 ? 4 : 0);
        plot = (packed & 16) ? 1 : 0;
        weight = dwgLineWeightOf((packed >> 5) & 31);
        true_color = color(r);
        color_index = true_color.index;
        if (packed & 2) color_index = -std::abs(color_index);
    } else {
        flags |= r.b() ? 1 : 0;
        const bool off = r.b();
        flags |= r.b() ? 2 : 0;
        flags |= r.b() ? 4 : 0;
        color_index = r.cmc();
        if (off) color_index = -std::abs(color_index);
    }
    in.integer(70, flags);
    in.integer(62, color_index == 0 ? 7 : color_index);
    if (true_color.has_rgb) in.integer(420, true_color.rgb);
    if (!true_color.name.empty()) in.text(430, dec(dwgColorNameText(true_color)));
    uint64_t plot_style = 0;
    if (r2000()) plot_style = in.href();
    if (r2007()) in.href();  // the material
    DwgKitReadGroup lt;
    lt.code = 6;
    lt.kind = KitGroupKind::kText;
    lt.name_of = in.href();
    if (lt.name_of == 0) lt.name_of = ~0ull;  // none: Continuous
    in.o.groups.push_back(lt);
    if (r2000()) {
        in.integer(290, plot);
        in.integer(370, weight);
        in.handle_text(390, plot_style);
    }
}

void DwgKitFileReader::read_ltype(DwgKitRecordIn& in, int flags) const
{
    DwgBitReader& r = in.r;
    in.text(100, u"AcDbLinetypeTableRecord");
    in.text(2, in.o.names().name);
    in.integer(70, flags);
    in.text(3, dec(r.tv()));
    const double length = r.bd();
    in.integer(72, r.rc());
    const int dashes = r.rc();
    in.integer(73, dashes);
    in.real(40, length);
    bool dash_texts = false;
    for (int k = 0; k < dashes; ++k) {
        in.real(49, r.bd());
        const int shape = r.bs();
        const double x = r.rd(), y = r.rd(), scale = r.bd(), rot = r.bd();
        const int sflags = r.bs();
        dash_texts = dash_texts || (sflags & 2);
        in.integer(74, sflags);
        const uint64_t style = in.href();
        if (sflags & 6) {
            in.integer(75, shape);
            in.handle_text(340, style);
            in.real(46, scale);
            in.real(50, rot * 180 / kDwgReaderPi);
            in.real(44, x);
            in.real(45, y);
        }
    }
    // The dash texts' area: R2007 has it only for dashes with a text.
    uint8_t area[512];
    if (!r2007()) r.bytes(area, 256);
    else if (dash_texts) r.bytes(area, 512);
}

// The records of views, coordinate systems, viewports and dimension styles:
// fields of their kind's table.
void DwgKitFileReader::read_view_record(DwgKitRecordIn& in, int& flags) const
{
    DwgKitReadObject& o = in.o;
    const char* kind = o.type == kDwgTypeView ? "VIEW" : o.type == kDwgTypeUcs ? "UCS" : o.type == kDwgTypeVport ? "VPORT"
                     : r2000() ? "DIMSTYLE" : "DIMSTYLE13";
    int n = 0;
    const DwgField* f = dwgRecordFields(kind, &n);
    // The marker first, then the name and flags, then the fields.
    in.text(100, kitUtf16(f[0].name));
    in.text(2, o.names().name);
    in.integer(70, flags);
    read_fields(in.r, f + 1, n - 1, o);
    // A flag read among the fields joins the 70 group.
    for (size_t k = 0; k < o.groups.size(); ++k)
        if (o.groups[k].code == -70) {
            flags |= o.groups[k].integer ? 1 : 0;
            o.groups.erase(o.groups.begin() + static_cast<long>(k));
            for (DwgKitReadGroup& g : o.groups)
                if (g.code == 70) g.integer = flags;
            break;
        }
    if (o.type == kDwgTypeDimstyle) {
        for (int code = 340; code <= (r2000() ? 344 : 340); ++code) in.handle_text(code, in.href());
        // R2007: the line types of the dimension line and extension lines.
        if (r2007())
            for (int k = 0; k < 3; ++k) in.href();
    }
}

void DwgKitFileReader::read_block_header(DwgKitRecordIn& in) const
{
    DwgBitReader& r = in.r;
    DwgKitReadObject& o = in.o;
    in.text(100, u"AcDbBlockTableRecord");
    in.text(2, o.names().name);
    int bflags = 0;
    bflags |= r.b() ? 1 : 0;
    bflags |= r.b() ? 2 : 0;
    bflags |= r.b() ? 4 : 0;
    bflags |= r.b() ? 8 : 0;
    if (r2000()) bflags |= r.b() ? 32 : 0;
    o.flags = bflags;
    int owned = 0;
    if (r2004() && !(bflags & 12)) owned = in.count(true);
    const DwgPoint3 base = r.bd3();
    const OdString path = dec(r.tv());
    int inserts = 0;
    OdString description;
    if (r2000()) {
        while (r.rc() != 0) ++inserts;
        description = dec(r.tv());
        const int32_t preview = r.bl();
        if (preview < 0 || static_cast<size_t>(preview) > r.bitsLeft() / 8) dwgFailDamaged("オブジェクト", "の大きさが正しくありません");
        r.seekBit(r.bitPos() + static_cast<size_t>(preview) * 8);
    }
    if (r2007()) {
        // The insert units, whether it may be exploded, its scaling.
        r.bs();
        r.b();
        r.rc();
    }
    o.setNames().extra.push_back(in.href());  // BLOCK
    if (r2004()) {
        o.owned.reserve(static_cast<size_t>(owned));
        for (int k = 0; k < owned; ++k) o.owned.push_back(in.href());
    } else if (!(bflags & 12)) {
        o.setNames().first_entity = in.href();
        o.setNames().last_entity = in.href();
    }
    o.setNames().extra.push_back(in.href());  // ENDBLK
    for (int k = 0; k < inserts; ++k) in.href();
    if (r2000()) in.handle_text(340, in.href());
    // The begin's groups ride along (taken by the block begin).
    DwgKitReadGroup g;
    g.code = -1;
    o.groups.push_back(g);
    in.integer(70, bflags);
    in.real(10, base.x);
    in.real(20, base.y);
    in.real(30, base.z);
    in.text(3, o.names().name);
    in.text(1, path);
    if (!description.empty()) in.text(4, description);
}

void DwgKitFileReader::read_dictionary(DwgKitRecordIn& in) const
{
    DwgBitReader& r = in.r;
    DwgKitReadObject& o = in.o;
    o.dxf = o.type == kDwgTypeDictionary ? "DICTIONARY" : in.dxf;
    const int n = in.count(true);
    in.text(100, u"AcDbDictionary");
    if (r2000()) in.integer(281, r.bs());
    const int hard = v_ != DwgVersion::kR13 ? r.rc() : 0;
    if (hard) in.integer(280, hard);
    std::vector<OdString> names;
    for (int k = 0; k < n; ++k) names.push_back(dec(r.tv()));
    for (int k = 0; k < n; ++k) {
        const DwgHandleRef ref = in.hs.h();
        in.text(3, names[static_cast<size_t>(k)]);
        in.text(ref.code == 3 ? 360 : 350, kitUtf16(dwg_reader_hex(ref.absolute(in.handle))));
    }
    if (dwg_reader_named(o.dxf, "ACDBDICTIONARYWDFLT")) {
        in.text(100, u"AcDbDictionaryWithDefault");
        in.handle_text(340, in.href());
    }
}

// An extended record: its items in a stretch of bytes of their own, each
// a group code and a value of the code's kind.
void DwgKitFileReader::read_xrecord(DwgKitRecordIn& in) const
{
    DwgBitReader& r = in.r;
    in.o.dxf = "XRECORD";
    in.text(100, u"AcDbXrecord");
    const int32_t bytes = r.bl();
    if (bytes < 0 || static_cast<size_t>(bytes) > r.bitsLeft() / 8) dwgFailDamaged("オブジェクト", "の大きさが正しくありません");
    const size_t stop = r.bitPos() + static_cast<size_t>(bytes) * 8;
    std::vector<DwgKitReadGroup> items;
    DwgBitReader ir(in.bytes, in.size, "オブジェクト");
    ir.seekBit(r.bitPos());
    ir.limitBits(stop);
    while (ir.bitsLeft() >= 16) read_xrecord_item(ir, items);
    r.seekBit(stop);
    in.integer(280, r2000() ? r.bs() : 1);
    for (DwgKitReadGroup& g : items) in.o.groups.push_back(std::move(g));
}

void DwgKitFileReader::read_xrecord_item(DwgBitReader& ir, std::vector<DwgKitReadGroup>& items) const
{
    const int c = static_cast<int16_t>(ir.rs());
    DwgKitReadGroup g;
    g.code = c;
    const KitGroupKind kind = kitGroupKind(c);
    g.kind = kind;
    if ((c >= 10 && c <= 19) || (c >= 110 && c <= 139) || (c >= 210 && c <= 269) || (c >= 1010 && c <= 1039)) {
        const DwgPoint3 p = ir.rd3();
        g.kind = KitGroupKind::kReal;
        g.real = p.x;
        items.push_back(g);
        g.code = c + 10;
        g.real = p.y;
        items.push_back(g);
        g.code = c + 20;
        g.real = p.z;
    } else if (c == 105 || (c >= 320 && c <= 369) || (c >= 390 && c <= 399)) {
        g.kind = KitGroupKind::kText;
        g.text = kitUtf16(dwg_reader_hex(ir.rll()));
    } else if ((c >= 310 && c <= 319) || c == 1004) {
        g.text = dwg_reader_hex_bytes(ir, ir.rc());
    } else if (kind == KitGroupKind::kText && r2007()) {
        const int len = ir.rs();
        for (int k = 0; k < len; ++k) g.text += static_cast<char16_t>(ir.rs());
    } else if (kind == KitGroupKind::kText) {
        const int len = ir.rs();
        ir.rc();
        std::string raw(static_cast<size_t>(len), '\0');
        ir.bytes(reinterpret_cast<uint8_t*>(raw.data()), raw.size());
        g.text = dec(raw);
    } else if (kind == KitGroupKind::kReal) {
        g.real = ir.rd();
    } else if (c >= 280 && c <= 299) {
        g.integer = ir.rc();
    } else if ((c >= 80 && c <= 99) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || c == 1071) {
        g.integer = static_cast<int32_t>(ir.rl());
    } else if (c >= 160 && c <= 169) {
        g.integer = static_cast<int64_t>(ir.rll());
    } else {
        g.integer = static_cast<int16_t>(ir.rs());
    }
    items.push_back(std::move(g));
}

void DwgKitFileReader::read_layout(DwgKitRecordIn& in) const
{
    in.o.dxf = in.dxf;
    read_kind_fields(in, "PLOTSETTINGS");
    if (!dwg_reader_named(in.dxf, "LAYOUT")) return;
    read_kind_fields(in, "LAYOUT");
    int viewports = 0;
    if (r2004()) {
        viewports = in.count(true);
        in.href();  // the plot view
    }
    if (r2007()) in.href();  // the visual style of shaded plots
    in.handle_text(330, in.href());
    in.handle_text(331, in.href());
    in.handle_text(346, in.href());
    in.handle_text(345, in.href());
    for (int k = 0; k < viewports; ++k) in.href();
}

void DwgKitFileReader::read_group(DwgKitRecordIn& in) const
{
    DwgBitReader& r = in.r;
    in.o.dxf = "GROUP";
    in.text(100, u"AcDbGroup");
    in.text(300, dec(r.tv()));
    in.integer(70, r.bs());
    in.integer(71, r.bs());
    const int n = in.count(true);
    for (int k = 0; k < n; ++k) in.handle_text(340, in.href());
}

void DwgKitFileReader::read_mline_style(DwgKitRecordIn& in) const
{
    DwgBitReader& r = in.r;
    in.o.dxf = "MLINESTYLE";
    in.text(100, u"AcDbMlineStyle");
    in.text(2, dec(r.tv()));
    in.text(3, dec(r.tv()));
    in.integer(70, r.bs());
    in.integer(62, color(r).index);
    in.real(51, r.bd() * 180 / kDwgReaderPi);
    in.real(52, r.bd() * 180 / kDwgReaderPi);
    const int lines = r.rc();
    in.integer(71, lines);
    for (int k = 0; k < lines; ++k) {
        in.real(49, r.bd());
        in.integer(62, color(r).index);
        const int index = r.bs();
        DwgKitReadGroup lt;
        lt.code = 6;
        lt.kind = KitGroupKind::kText;
        if (index == 32767 || index < 0) lt.text = u"BYLAYER";
        else if (index == 32766) lt.text = u"BYBLOCK";
        else lt.integer = index + 1;  // the line type's place, named at the end
        in.o.groups.push_back(lt);
    }
}

// The record's bytes in hexadecimal texts of at most 254 digits.
void DwgKitFileReader::read_kept_bits(DwgKitRecordIn& in) const
{
    in.text(100, u"AcDbDwgBits");
    in.integer(90, static_cast<int>(v_));
    in.integer(91, in.o.type);
    std::string hex;
    for (size_t k = 0; k < in.size; ++k) {
        hex += kDwgReaderHexDigits[in.bytes[k] >> 4];
        hex += kDwgReaderHexDigits[in.bytes[k] & 15];
        if (hex.size() == 254 || k + 1 == in.size) {
            in.text(310, kitUtf16(hex));
            hex.clear();
        }
    }
}

void DwgKitFileReader::read()
{
    if (n_ < 0x19 + 18) dwgFailCut("ファイルヘッダー");
    const std::string code(reinterpret_cast<const char*>(d_), 6);
    if (code == "AC1012") v_ = DwgVersion::kR13;
    else if (code == "AC1014") v_ = DwgVersion::kR14;
    else if (code == "AC1015") v_ = DwgVersion::kR2000;
    else if (code == "AC1018") v_ = DwgVersion::kR2004;
    else if (code == "AC1021") v_ = DwgVersion::kR2007;
    else throw OdError(eNotImplemented, "この版の DWG ファイル（" + code.substr(0, 6) + "）は、まだ読めません。");
    vbit_ = dwgVersionBit(static_cast<int>(v_));
    code_page_ = d_[0x13] | (d_[0x14] << 8);
    const DxfTextEncoding e = dxf_text_encoding("AC1015", dwgCodePageName(code_page_), false);
    cp_ = e.kind == DxfTextEncoding::Kind::kCodePage ? e.code_page : "CP932";
    if (r2007()) cp_ = "UTF-8";  // the texts of the text streams, as the bit reader gives them
    uint32_t loc_offset[3] = {}, loc_size[3] = {};
    if (r2007()) {
        read_r2007();
    } else if (r2004()) {
        // The sections out of their pages, read as the parts of a file.
        R2004ReadParts parts = r2004ReadParts(d_, n_);
        flat_ = std::move(parts.flat);
        d_ = reinterpret_cast<const uint8_t*>(flat_.data());
        n_ = flat_.size();
        if (n_ > 0xFFFFFFFFu) dwgFailDamaged("セクションマップ", "の大きさが正しくありません");
        loc_offset[0] = static_cast<uint32_t>(parts.header_at);
        loc_size[0] = static_cast<uint32_t>(parts.header_size);
        loc_offset[1] = static_cast<uint32_t>(parts.classes_at);
        loc_size[1] = static_cast<uint32_t>(parts.classes_size);
        loc_offset[2] = static_cast<uint32_t>(parts.map_at);
        loc_size[2] = static_cast<uint32_t>(parts.map_size);
        map_base_ = parts.objects_at;
    } else {
        const uint32_t nloc = d_[0x15] | (d_[0x16] << 8) | (d_[0x17] << 16) | (static_cast<uint32_t>(d_[0x18]) << 24);
        if (nloc < 3 || nloc > 16 || 0x19 + 9 * static_cast<size_t>(nloc) + 18 > n_) dwgFailCut("ファイルヘッダー");
        const size_t crc_at = 0x19 + 9 * static_cast<size_t>(nloc);
        if (dwgCrc16(d_, crc_at, kDwgCrcSeed) != static_cast<uint16_t>(d_[crc_at] | (d_[crc_at + 1] << 8)))
            dwgFailCheck("ファイルヘッダー");
        if (!dwgIsSentinel(d_ + crc_at + 2, DwgSentinel::kFileHeaderEnd)) dwgFailDamaged("ファイルヘッダー", "の終わりの印がありません");
        bool seen[3] = {};
        static const char* const kParts[] = {"ヘッダー変数", "クラス", "オブジェクトマップ", "空き領域", "テンプレート", "補助ヘッダー"};
        for (uint32_t k = 0; k < nloc; ++k) {
            const uint8_t* p = d_ + 0x19 + 9 * k;
            const uint8_t number = p[0];
            const uint32_t offset = p[1] | (p[2] << 8) | (p[3] << 16) | (static_cast<uint32_t>(p[4]) << 24);
            const uint32_t size = p[5] | (p[6] << 8) | (p[7] << 16) | (static_cast<uint32_t>(p[8]) << 24);
            // Every part the header names lies inside the file (a cut file ends early).
            if (offset > n_ || size > n_ - offset) dwgFailCut(number < 6 ? kParts[number] : "ファイルヘッダー");
            if (number > 2) continue;
            loc_offset[number] = offset;
            loc_size[number] = size;
            seen[number] = true;
        }
        if (!seen[0] || !seen[1] || !seen[2]) dwgFailDamaged("ファイルヘッダー", "の区画の一覧が足りません");
    }
    if (!r2007()) {
        size_t begin = 0, size = 0;
        section(loc_offset[1], loc_size[1], DwgSentinel::kClassesBegin, DwgSentinel::kClassesEnd, "クラス", &begin, &size);
        read_classes(begin, size);
        section(loc_offset[0], loc_size[0], DwgSentinel::kHeaderBegin, DwgSentinel::kHeaderEnd, "ヘッダー変数", &begin, &size);
        read_header_vars(begin, size);
        read_map(loc_offset[2], loc_size[2]);
    }
    // A handle the map gives twice (LibreDWG's files give a table control
    // the handle of a dictionary): the first record of the map stands, the
    // others are left out as damaged.
    // (A map is in handle order as written: sorted only when it is not.)
    const auto by_handle = [](const std::pair<uint64_t, uint32_t>& a, const std::pair<uint64_t, uint32_t>& b) {
        return a.first < b.first;
    };
    if (!std::is_sorted(map_.begin(), map_.end(), by_handle)) std::stable_sort(map_.begin(), map_.end(), by_handle);
    objects_.reserve(map_.size());
    slots_.reserve(map_.size());
    held_.reserve(map_.size());
    // The entities' groups and texts go straight into the database's arenas
    // as they are read: room for a generous number of groups a record and
    // for texts of every byte of the file (room never used is never
    // touched), so that the arenas are rarely copied as they grow.
    db_.kitGroups().reserve(db_.kitGroups().size() + map_.size() * 20 + 65536);
    db_.kitText().reserve(db_.kitText().size() + n_ + map_.size() * 40 + 65536);
    for (size_t k = 0; k < map_.size(); ++k) {
        if (k > 0 && map_[k].first == map_[k - 1].first) {
            ++dropped_entities_;
            continue;
        }
        read_record(map_[k].first, map_[k].second);
    }
    // What a left-out object owns goes with it.
    for (bool more = !left_out_.empty(); more;) {
        more = false;
        for (size_t k = 0; k < objects_.size(); ++k) {
            DwgKitReadObject& o = objects_[k];
            if (!o.dxf.empty() && left_out_.count(o.owner) && !left_out_.count(o.handle)) {
                left_out_.insert(o.handle);
                o.dxf.clear();
                held_[k] = 0;
                more = true;
            }
        }
    }
    // References to objects the file does not hold (or that were left
    // out): an owner becomes none, reactors and dictionary entries go.
    auto held = [&](uint64_t h) { return held_place(h) != kDwgReaderNoPlace; };
    for (DwgKitReadObject& o : objects_) {
        if (o.owner && !held(o.owner)) o.owner = 0;
        if (o.xdict && !held(o.xdict)) o.xdict = 0;
        if (!o.reactors.empty()) {
            std::vector<uint64_t>& reactors = o.reactors.list();
            reactors.erase(std::remove_if(reactors.begin(), reactors.end(), [&](uint64_t h) { return !held(h); }),
                           reactors.end());
        }
        if (!dwg_reader_named(o.dxf, "DICTIONARY") && !dwg_reader_named(o.dxf, "ACDBDICTIONARYWDFLT")) continue;
        std::vector<DwgKitReadGroup> kept;
        for (size_t k = 0; k < o.groups.size(); ++k) {
            const DwgKitReadGroup& g = o.groups[k];
            if (g.code == 3 && k + 1 < o.groups.size() && (o.groups[k + 1].code == 350 || o.groups[k + 1].code == 360) &&
                !held(kitHandleFromText(o.groups[k + 1].text))) {
                ++k;
                continue;
            }
            kept.push_back(g);
        }
        o.groups = std::move(kept);
    }
    build();
}

// A text group: markers, layer and line type names of up to 64 characters
// kept once in the arena.
KitGroup DwgKitFileReader::text_group(int code, std::u16string_view s)
{
    KitGroup kg{};
    kg.code = code;
    const bool shared = s.size() <= 64 && (code == 100 || code == 8 || code == 6);
    if (shared) {
        kg.text = db_.kitSharedText(s);
    } else {
        OdString& arena = db_.kitText();
        kg.text = arena.size();
        arena.append(s);
    }
    kg.size = static_cast<uint32_t>(s.size());
    return kg;
}

// A marker's text, kept once in the arena.
void DwgKitFileReader::put_literal(int code, const char16_t* lit, std::vector<KitGroup>& g)
{
    auto [it, fresh] = literal_text_.try_emplace(lit, 0);
    if (fresh) it->second = db_.kitSharedText(OdString(lit));
    KitGroup lg{};
    lg.code = code;
    lg.text = it->second;
    lg.size = static_cast<uint32_t>(std::char_traits<char16_t>::length(lit));
    g.push_back(lg);
}

// The name of the record a group refers to (want: the record's kind).
void DwgKitFileReader::put_name(int code, uint64_t name_of, const char* want_kind, std::vector<KitGroup>& g)
{
    KitGroup kg;
    if (name_group(code, name_of, want_kind, &kg)) g.push_back(kg);
}

bool DwgKitFileReader::name_group(int code, uint64_t name_of, const char* want_kind, KitGroup* out)
{
    if (code == 8 && want_kind) {
        // An entity's layer: the record's name, kept once in the arena.
        auto [it, fresh] = layer_text_.try_emplace(name_of, std::pair<uint64_t, uint32_t>{});
        if (fresh) {
            const DwgKitReadObject* rec = find_read(name_of);
            const bool found = rec && dwg_reader_named(rec->dxf, "LAYER");
            const OdString name = found ? rec->names().name : OdString(u"0");
            it->second = {db_.kitSharedText(name), static_cast<uint32_t>(name.size())};
        }
        *out = KitGroup{};
        out->code = 8;
        out->text = it->second.first;
        out->size = it->second.second;
        return true;
    }
    // A record that is not there: a line type draws continuous, an
    // application or layer has no name.
    const DwgKitReadObject* rec = find_read(name_of);
    std::string_view want = want_kind ? want_kind : code == 6 ? "LTYPE" : code == 1001 ? "APPID" : "LAYER";
    // A text style that may be left out when it is the standard one.
    const bool optional = !want.empty() && want.back() == '?';
    if (optional) want.remove_suffix(1);
    const bool found = rec && rec->dxf == want;
    std::u16string_view s = found ? std::u16string_view(rec->names().name) : code == 6 ? u"Continuous" : u"";
    if (want_kind && !found && code == 8) s = u"0";
    if (optional && (s.empty() || dwgIsStandardName(OdString(s)))) return false;
    *out = text_group(code, s);
    return true;
}

uint32_t DwgKitFileReader::name_run(size_t at, uint32_t n)
{
    std::vector<KitGroup>& g = db_.kitGroups();
    size_t k = at, end = at + n;
    while (k < end) {
        KitGroup& kg = g[k];
        if (!DwgKitArenaRun::isName(kg)) {
            ++k;
            continue;
        }
        if (name_group(kg.code, kg.text, run_.want(kg), &kg)) {
            ++k;
            continue;
        }
        // Left out: the rest of the run moves up.
        std::copy(g.begin() + static_cast<long>(k) + 1, g.begin() + static_cast<long>(end), g.begin() + static_cast<long>(k));
        --end;
    }
    return static_cast<uint32_t>(end - at);
}

// The kit object's groups: handle, reactors, extension dictionary, owner,
// then the groups read.
uint32_t DwgKitFileReader::build_object(const DwgKitReadObject& o, std::vector<KitGroup>& g, uint32_t* count)
{
    std::vector<KitGroup>& front = o.packed ? front_ : g;
    front_.clear();
    const auto first = static_cast<uint32_t>(g.size());
    put_text(dwg_reader_named(o.dxf, "DIMSTYLE") ? 105 : 5, dwg_reader_hex16(o.handle), front);
    if (!o.reactors.empty()) {
        put_text(102, u"{ACAD_REACTORS", front);
        for (uint64_t r : o.reactors) put_text(330, dwg_reader_hex16(r), front);
        put_text(102, u"}", front);
    }
    if (o.xdict) {
        put_text(102, u"{ACAD_XDICTIONARY", front);
        put_text(360, dwg_reader_hex16(o.xdict), front);
        put_text(102, u"}", front);
    }
    put_text(330, dwg_reader_hex16(o.owner), front);
    if (o.packed) {
        // The front groups go into the room kept before the groups read
        // (references left out since only make it smaller).
        if (front_.size() > o.front_room) dwgFailDamaged("オブジェクト", "の参照の数が正しくありません");
        const size_t at = o.packed_first - front_.size();
        std::copy(front_.begin(), front_.end(), g.begin() + static_cast<long>(at));
        const uint32_t n = o.packed_names ? name_run(o.packed_first, o.packed_count) : o.packed_count;
        *count = static_cast<uint32_t>(front_.size()) + n;
        return static_cast<uint32_t>(at);
    }
    // The groups (up to a block record's begin groups), then the extended data.
    size_t ngroups = 0;
    while (ngroups < o.groups.size() && o.groups[ngroups].code >= 0) ++ngroups;
    for (size_t k = 0; k < ngroups + o.eed.size(); ++k) {
        const DwgKitReadGroup& rg = k < ngroups ? o.groups[k] : o.eed[k - ngroups];
        KitGroup kg{};
        kg.code = rg.code;
        switch (kitGroupKind(rg.code)) {
        case KitGroupKind::kReal: kg.real = rg.kind == KitGroupKind::kReal ? rg.real : static_cast<double>(rg.integer); break;
        case KitGroupKind::kInteger: kg.integer = rg.kind == KitGroupKind::kInteger ? rg.integer : static_cast<int64_t>(rg.real); break;
        case KitGroupKind::kText:
            if (rg.lit) put_literal(rg.code, rg.lit, g);
            else if (rg.name_of) put_name(rg.code, rg.name_of, rg.want, g);
            else put_text(rg.code, rg.text, g);
            continue;
        }
        g.push_back(kg);
    }
    *count = static_cast<uint32_t>(g.size() - first);
    return first;
}

DwgKitReadObject* DwgKitFileReader::find_read(uint64_t h)
{
    const uint32_t k = held_place(h);
    return k == kDwgReaderNoPlace ? nullptr : &objects_[k];
}

OdDbObject* DwgKitFileReader::made_of(uint64_t h) const
{
    const uint32_t k = place_of(h);
    if (k != kDwgReaderNoPlace) return made_at_[k];
    const auto it = made_elsewhere_.find(h);
    return it == made_elsewhere_.end() ? nullptr : it->second;
}

// The kit object of a record read, adopted by the database (each once).
OdDbObject* DwgKitFileReader::make_object(const DwgKitReadObject& o, bool in_entities)
{
    auto& groups = db_.kitGroups();
    const uint32_t at = place_of(o.handle);
    OdDbObject*& slot = at != kDwgReaderNoPlace ? made_at_[at] : made_elsewhere_[o.handle];
    if (slot) dwgFailDamaged("オブジェクト", "が二度使われています");
    // Polylines, inserts and dimensions take their class from their flags.
    int flags70 = o.packed_flags70;
    bool flags_seen = false, multiple = o.packed_multiple;
    const bool insert = dwg_reader_named(o.dxf, "INSERT");
    for (const DwgKitReadGroup& g : o.groups) {
        if (g.code == 70 && !flags_seen) {
            flags70 = static_cast<int>(g.integer & 0xFFFF);
            flags_seen = true;
        }
        if (insert && (g.code == 70 || g.code == 71) && g.integer > 1) multiple = true;
    }
    std::unique_ptr<OdDbObject> obj(kitNewObjectFor(o.dxf, in_entities, flags70, multiple, flags70));
    uint32_t count = 0;
    const uint32_t first = build_object(o, groups, &count);
    obj->kitPlace(&db_, 0, first, count, db_.kitTypeIndex(o.dxf));
    OdDbObject* p = db_.kitAdopt(std::move(obj), o.handle);
    slot = p;
    return p;
}

void DwgKitFileReader::build()
{
    made_at_.assign(objects_.size(), nullptr);
    db_.kitReserveObjects(objects_.size() + 16);
    // Room for every group and text at once: grown by doubling, the arena
    // would hold its old copy and the new one together at the read's
    // highest use of memory.  Room never used is never touched.
    // (The entities' groups are there already, with room for their front.)
    size_t groups = header_.size() * 2 + classes_.size() * 16 + 4096 + build_groups_;
    size_t texts = build_texts_;
    for (const DwgKitReadGroup& g : header_) texts += g.text.size() + 16;
    db_.kitGroups().reserve(db_.kitGroups().size() + groups + groups / 8);
    db_.kitText().reserve(db_.kitText().size() + texts + objects_.size() * 32 + 65536);
    name_mline_ltypes();
    build_header();
    build_classes();
    build_tables();
    build_entities();
    build_objects();
    build_owners();
    build_spaces();
}

// The multi-line styles name their line types by place in the table.
void DwgKitFileReader::name_mline_ltypes()
{
    std::vector<uint64_t> ltype_order;
    if (DwgKitReadObject* c = find_read(roles_[kDwgHhLtypeCtrl]); c && dwg_reader_named(c->dxf, "TABLE")) ltype_order = c->names().entries.copy();
    for (uint32_t at : mline_styles_)
        if (DwgKitReadObject& o = objects_[at]; dwg_reader_named(o.dxf, "MLINESTYLE"))
            for (DwgKitReadGroup& g : o.groups)
                if (g.code == 6 && g.integer > 0) {
                    const auto at = static_cast<size_t>(g.integer - 1);
                    if (at < ltype_order.size())
                        if (DwgKitReadObject* lt = find_read(ltype_order[at])) g.text = lt->names().name;
                    g.integer = 0;
                }
}

void DwgKitFileReader::build_header()
{
    auto& groups = db_.kitGroups();
    auto header = std::make_unique<OdDbObject>();
    const auto first = static_cast<uint32_t>(groups.size());
    auto text = [&](int code, const OdString& s) {
        KitGroup kg{};
        kg.code = code;
        kg.text = db_.kitAddText(s);
        kg.size = static_cast<uint32_t>(s.size());
        groups.push_back(kg);
    };
    text(9, u"$ACADVER");
    text(1, kitUtf16(dwgVersionCode(v_)));
    text(9, u"$DWGCODEPAGE");
    text(3, kitUtf16(dwgCodePageName(code_page_)));
    for (const DwgKitReadGroup& rg : header_) {
        KitGroup kg{};
        kg.code = rg.code;
        if (rg.kind == KitGroupKind::kText || kitGroupKind(rg.code) == KitGroupKind::kText) {
            text(rg.code, rg.text);
            continue;
        }
        if (kitGroupKind(rg.code) == KitGroupKind::kReal) kg.real = rg.kind == KitGroupKind::kReal ? rg.real : static_cast<double>(rg.integer);
        else kg.integer = rg.kind == KitGroupKind::kInteger ? rg.integer : static_cast<int64_t>(rg.real);
        groups.push_back(kg);
    }
    auto named = [&](const char* var, int code, int role) {
        const DwgKitReadObject* r = find_read(roles_[role]);
        if (!r || r->names().name.empty()) return;
        text(9, kitUtf16(var));
        text(code, r->names().name);
    };
    named("$CLAYER", 8, kDwgHhClayer);
    named("$TEXTSTYLE", 7, kDwgHhTextStyle);
    named("$CELTYPE", 6, kDwgHhCeltype);
    named("$DIMSTYLE", 2, kDwgHhDimStyle);
    named("$DIMTXSTY", 7, kDwgHhDimTxsty);
    if (const DwgKitReadObject* ml = find_read(roles_[kDwgHhMlineStyle])) {
        for (const DwgKitReadGroup& g : ml->groups)
            if (g.code == 2) {
                text(9, u"$CMLSTYLE");
                text(2, g.text);
                break;
            }
    }
    text(9, u"$HANDSEED");
    text(5, kitUtf16(dwg_reader_hex(roles_[kDwgHhSeed])));
    header->kitPlace(&db_, 0, first, static_cast<uint32_t>(groups.size() - first), db_.kitTypeIndex("HEADER"));
    db_.kitHeader() = db_.kitKeep(std::move(header), false);
}

void DwgKitFileReader::build_classes()
{
    for (const DwgKitReadClass& c : classes_)
        kitAddClass(db_, kitUtf16(c.dxf), kitUtf16(c.cpp), kitUtf16(c.app), c.proxy_flags, c.was_proxy, c.entity);
}

// The tables in the order of a DXF file, each with its records.
void DwgKitFileReader::build_tables()
{
    const int order[] = {kDwgHhVportCtrl, kDwgHhLtypeCtrl, kDwgHhLayerCtrl, kDwgHhStyleCtrl, kDwgHhViewCtrl,
                         kDwgHhUcsCtrl, kDwgHhAppidCtrl, kDwgHhDimstyleCtrl, kDwgHhBlockCtrl};
    const char* const kinds[] = {"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD"};
    for (size_t n = 0; n < sizeof order / sizeof order[0]; ++n) {
        const int role = order[n];
        DwgKitReadObject* c = find_read(roles_[role]);
        // A control left out for damage (the header names it, the file no
        // longer holds it): the records of its kind make its table still,
        // in the order of their handles.  The block table is made so even
        // without records, for the model space made below.
        DwgKitReadObject lost;
        if (!c && roles_[role] && place_of(roles_[role]) == kDwgReaderNoPlace && !made_of(roles_[role])) {
            lost.dxf = "TABLE";
            lost.handle = roles_[role];
            lost.setNames().name = kitUtf16(kinds[n]);
            for (const DwgKitReadObject& o : objects_)
                if (o.dxf == kinds[n] && !made_of(o.handle)) lost.setNames().entries.push_back(o.handle);
            if (!lost.names().entries.empty() || role == kDwgHhBlockCtrl) c = &lost;
        }
        if (!c || !dwg_reader_named(c->dxf, "TABLE")) continue;
        std::vector<uint64_t> records;
        if (role == kDwgHhBlockCtrl) records = {roles_[kDwgHhModelSpace], roles_[kDwgHhPaperSpace]};
        if (role == kDwgHhLtypeCtrl) records = {roles_[kDwgHhByBlock], roles_[kDwgHhByLayer]};
        for (uint64_t e : c->names().entries) records.push_back(e);
        OdDbSymbolTable* table = build_table(*c);
        db_.kitTables().push_back(table);
        const std::string kind = kitUtf8(c->names().name);
        for (uint64_t h : records) {
            DwgKitReadObject* r = find_read(h);
            if (!r || r->dxf != kind || made_of(h)) continue;
            r->owner = c->handle;
            if (dwg_reader_named(r->dxf, "BLOCK_RECORD") && !r->names().extra.empty())
                if (const DwgKitReadObject* b = find_read(r->names().extra[0]); b && dwg_reader_named(b->dxf, "BLOCK") && b->names().name.size() > r->names().name.size() &&
                                                                     b->names().name.compare(0, r->names().name.size(), r->names().name) == 0) {
                    r->setNames().name = b->names().name;
                    for (DwgKitReadGroup& g : r->groups)
                        if (g.code == 2 || g.code == 3) g.text = r->names().name;
                }
            auto* record = kitCast<OdDbSymbolTableRecord>(make_object(*r, false));
            if (!record) continue;
            record->kitSetOwner(table);
            table->kitAdd(record);
            if (auto* br = kitCast<OdDbBlockTableRecord>(record)) {
                db_.kitBlocks().push_back(br);
                build_block_ends(*r, br);
            }
        }
    }
    // The model space's record left out for damage: an empty one takes its
    // place (and its entities), so that what is sound of the drawing opens.
    if (!kitCast<OdDbBlockTableRecord>(made_of(roles_[kDwgHhModelSpace])) && db_.tableId("BLOCK_RECORD").openObject()) {
        // Its handles (and its block's) above every handle of the file.
        db_.kitSeedHandles(std::max<uint64_t>(roles_[kDwgHhSeed], map_.empty() ? 1 : map_.back().first + 1));
        auto* model = kitCreate<OdDbBlockTableRecord>(db_);
        model->setName(u"*Model_Space");
        kitAddRecord(db_, model);
        made_elsewhere_[model->handle()] = model;
        roles_[kDwgHhModelSpace] = model->handle();
        ++dropped_entities_;
    }
}

// A table's own object: its name, marker and count of records.
OdDbSymbolTable* DwgKitFileReader::build_table(const DwgKitReadObject& c)
{
    auto& groups = db_.kitGroups();
    DwgKitReadObject t = c;
    t.groups.clear();
    DwgKitReadGroup g;
    g.code = 2;
    g.kind = KitGroupKind::kText;
    g.text = c.names().name;
    t.groups.push_back(g);
    g.code = 100;
    g.text = u"AcDbSymbolTable";
    t.groups.push_back(g);
    g = DwgKitReadGroup();
    g.code = 70;
    g.integer = static_cast<int64_t>(c.names().entries.size());
    t.groups.push_back(g);
    // The table's name comes first in the kit's groups.
    auto* table = static_cast<OdDbSymbolTable*>(make_object(t, false));
    {
        // Put the 2 group first: the DXF reader keeps it there.
        const uint32_t first = table->kitFirst();
        const size_t count = table->groupCount();
        for (size_t k = 0; k < count; ++k)
            if (groups[first + k].code == 2) {
                std::rotate(groups.begin() + first, groups.begin() + first + static_cast<long>(k),
                            groups.begin() + first + static_cast<long>(k) + 1);
                break;
            }
    }
    return table;
}

// The block's begin and end, made from its record's groups.
void DwgKitFileReader::build_block_ends(const DwgKitReadObject& r, OdDbBlockTableRecord* br)
{
    const uint64_t h = r.handle;
    const uint64_t begin_h = r.names().extra.size() > 0 ? r.names().extra[0] : 0;
    const uint64_t end_h = r.names().extra.size() > 1 ? r.names().extra[1] : 0;
    DwgKitReadObject begin;
    begin.dxf = "BLOCK";
    begin.handle = begin_h;
    begin.owner = h;
    DwgKitReadGroup m;
    m.code = 100;
    m.kind = KitGroupKind::kText;
    m.text = u"AcDbEntity";
    begin.groups.push_back(m);
    m.code = 8;
    m.text = u"0";
    begin.groups.push_back(m);
    m.code = 100;
    m.text = u"AcDbBlockBegin";
    begin.groups.push_back(m);
    m.code = 2;
    m.text = r.names().name;
    begin.groups.push_back(m);
    bool after = false;
    for (const DwgKitReadGroup& rg : r.groups) {
        if (rg.code < 0) {
            after = true;
            continue;
        }
        if (after) begin.groups.push_back(rg);
    }
    if (const DwgKitReadObject* b = find_read(begin_h); b && dwg_reader_named(b->dxf, "BLOCK") && !made_of(begin_h)) {
        auto* bb = kitCast<OdDbBlockBegin>(make_object(begin, true));
        if (bb) {
            br->kitSetBegin(bb);
            bb->kitSetOwner(br);
        }
    }
    DwgKitReadObject end;
    end.dxf = "ENDBLK";
    end.handle = end_h;
    end.owner = h;
    end.groups.assign(begin.groups.begin(), begin.groups.begin() + 2);
    m.code = 100;
    m.text = u"AcDbBlockEnd";
    end.groups.push_back(m);
    if (const DwgKitReadObject* e = find_read(end_h); e && dwg_reader_named(e->dxf, "ENDBLK") && !made_of(end_h)) {
        OdDbObject* ee = make_object(end, true);
        ee->kitSetOwner(br);
        br->kitAddEnd(ee);
    }
}

// The entities: each block's chain from its first entity, then any entity
// of the block the chain missed (in handle order); the attributes and
// vertices of inserts and polylines, with their sequence end, after their
// owner.
void DwgKitFileReader::build_entities()
{
    std::unordered_set<uint64_t> claimed;
    const std::unordered_map<uint64_t, std::vector<size_t>> subs_of = claim_subentities(claimed);
    std::unordered_map<uint64_t, std::vector<size_t>> members;
    for (size_t k = 0; k < objects_.size(); ++k) {
        DwgKitReadObject& o = objects_[k];
        if (!o.entity || claimed.count(o.handle)) continue;
        if (dwg_reader_named(o.dxf, "ATTRIB") || dwg_reader_named(o.dxf, "VERTEX") || dwg_reader_named(o.dxf, "SEQEND")) continue;  // of no insert or polyline
        o.block = o.mode == 2 ? roles_[kDwgHhModelSpace] : o.mode == 1 ? roles_[kDwgHhPaperSpace] : o.owner;
        if (o.block) members[o.block].push_back(k);
    }
    const size_t limit = objects_.size() + 1;
    // The viewports of a layout are numbered in their order (the layout's
    // own paper view first), as DXF files number them.
    int viewports = 0;
    auto place = [&](size_t k, OdDbBlockTableRecord* br) {
        DwgKitReadObject& o = objects_[k];
        o.placed = true;
        build_entity(k, br, subs_of, &viewports);
    };
    for (OdDbBlockTableRecord* br : db_.kitBlocks()) {
        const auto m = members.find(br->handle());
        if (m == members.end()) continue;
        viewports = 0;
        const DwgKitReadObject* rec = find_read(br->handle());
        if (rec && !rec->owned.empty()) {
            // R2004 and later: the record lists its entities in order.
            for (uint64_t oh : rec->owned) {
                const uint32_t at = held_place(oh);
                if (at == kDwgReaderNoPlace) continue;
                DwgKitReadObject& o = objects_[at];
                if (!o.entity || o.block != br->handle() || o.placed) continue;
                place(at, br);
            }
        }
        uint64_t h = rec && rec->owned.empty() ? rec->names().first_entity : 0;
        for (size_t steps = 0; h && steps < limit; ++steps) {
            const uint32_t at = held_place(h);
            if (at == kDwgReaderNoPlace) break;
            DwgKitReadObject& o = objects_[at];
            if (!o.entity || o.block != br->handle() || o.placed) break;
            place(at, br);
            h = o.next;
        }
        for (size_t k : m->second)
            if (!objects_[k].placed) place(k, br);
    }
}

// The attributes and vertices of each insert and polyline, with their
// sequence end (each claimed once): R2004 and later list them (one left
// out is passed over); before, a chain from the first.  One that names no
// owner but a space (LibreDWG's dxf2dwg writes its vertices so, as though
// they stood in model space) is its polyline's when the polyline names it.
std::unordered_map<uint64_t, std::vector<size_t>> DwgKitFileReader::claim_subentities(std::unordered_set<uint64_t>& claimed)
{
    const size_t limit = objects_.size() + 1;
    std::unordered_map<uint64_t, std::vector<size_t>> subs_of;
    for (const DwgKitReadObject& o : objects_) {
        if (!o.entity || (!o.first_sub && !o.seqend)) continue;
        std::vector<size_t>& subs = subs_of[o.handle];
        const std::string_view kind = dwg_reader_named(o.dxf, "INSERT") ? "ATTRIB" : "VERTEX";
        auto take = [&](uint64_t h) {
            const uint32_t at = held_place(h);
            if (at == kDwgReaderNoPlace) return false;
            const DwgKitReadObject& sub = objects_[at];
            const bool owned_here = sub.owner == o.handle || (sub.mode != 0 && sub.owner == 0);
            if (sub.dxf != kind || !owned_here || claimed.count(h)) return false;
            claimed.insert(h);
            subs.push_back(at);
            return true;
        };
        for (uint64_t h : o.owned) take(h);
        uint64_t h = o.owned.empty() ? o.first_sub : 0;
        for (size_t steps = 0; h && steps < limit; ++steps) {
            if (!take(h) || h == o.last_sub) break;
            h = objects_[held_place(h)].next;
        }
        if (const uint32_t at = held_place(o.seqend);
            at != kDwgReaderNoPlace && dwg_reader_named(objects_[at].dxf, "SEQEND") && !claimed.count(o.seqend)) {
            claimed.insert(o.seqend);
            subs.push_back(at);
        }
    }
    return subs_of;
}

// An entity appended to its block, then its attributes or vertices.
void DwgKitFileReader::build_entity(size_t k, OdDbBlockTableRecord* br,
                                    const std::unordered_map<uint64_t, std::vector<size_t>>& subs_of, int* viewports)
{
    DwgKitReadObject& o = objects_[k];
    o.owner = br->handle();
    if (dwg_reader_named(o.dxf, "VIEWPORT")) {
        ++*viewports;
        for (DwgKitReadGroup& g : o.groups)
            if (g.code == 69) g.integer = *viewports;
        if (o.packed)
            for (size_t at = o.packed_first; at < o.packed_first + o.packed_count; ++at)
                if (KitGroup& g = db_.kitGroups()[at]; g.code == 69) g.integer = *viewports;
    }
    auto* e = kitCast<OdDbEntity>(make_object(o, true));
    if (!e) return;
    e->kitSetOwner(br);
    br->kitAppend(e);
    const auto it = subs_of.find(o.handle);
    if (it == subs_of.end()) return;
    auto& subs = db_.kitSubs();
    const auto first = static_cast<uint32_t>(subs.size());
    for (size_t s : it->second) {
        objects_[s].owner = o.handle;
        OdDbObject* so = make_object(objects_[s], true);
        so->kitSetOwner(e);
        subs.push_back(so);
    }
    e->kitSetSubs(first, static_cast<uint32_t>(subs.size() - first));
}

// The objects: the root dictionary first, then by handle.
void DwgKitFileReader::build_objects()
{
    std::vector<size_t> rest;
    for (size_t k = 0; k < objects_.size(); ++k) {
        const DwgKitReadObject& o = objects_[k];
        if (made_at_[k] || o.entity || o.dxf.empty() || dwg_reader_named(o.dxf, "TABLE") || dwg_reader_named(o.dxf, "BLOCK") || dwg_reader_named(o.dxf, "ENDBLK")) continue;
        bool record = false;
        int nkinds = 0;
        const DwgTableKind* kinds = dwgTableKinds(&nkinds);
        for (int i = 0; i < nkinds; ++i) record = record || o.dxf == kinds[i].dxf_table;
        if (record) continue;  // a record no table lists
        if (o.handle == roles_[kDwgHhNamedDict]) rest.insert(rest.begin(), k);
        else rest.push_back(k);
    }
    for (size_t k : rest) {
        OdDbObject* p = make_object(objects_[k], false);
        db_.kitObjectsSection().push_back(p);
        if (objects_[k].handle == roles_[kDwgHhNamedDict])
            if (auto* d = kitCast<OdDbDictionary>(p)) db_.kitSetRootDictionary(d);
    }
}

// The owners of the objects that have none yet.
void DwgKitFileReader::build_owners()
{
    for (size_t k = 0; k < objects_.size(); ++k) {
        OdDbObject* p = made_at_[k];  // the record's place is its own
        if (!p || p->ownerId().openObject()) continue;
        OdDbObject* ow = made_of(objects_[k].owner);
        if (ow && ow != p) p->kitSetOwner(ow);
    }
}

// The spaces and the layouts; then no owner cycles.
void DwgKitFileReader::build_spaces()
{
    auto* model = kitCast<OdDbBlockTableRecord>(db_.objectOf(roles_[kDwgHhModelSpace]));
    auto* paper = kitCast<OdDbBlockTableRecord>(db_.objectOf(roles_[kDwgHhPaperSpace]));
    if (!model) dwgFailDamaged("ヘッダー変数", "のモデル空間がありません");
    db_.kitSetSpaces(model, paper);
    for (OdDbObject* o : db_.kitObjectsSection())
        if (auto* layout = kitCast<OdDbLayout>(o))
            if (auto* br = kitCast<OdDbBlockTableRecord>(layout->getBlockTableRecordId().openObject())) br->kitSetLayout(layout);
    // An owner cycle (LibreDWG gives proxy objects owners of one another)
    // is broken where it is found: that object's owner becomes its first
    // reactor that does not lead back to it, or none.
    const size_t limit = db_.objectCount() + 1;
    auto on_cycle = [limit](OdDbObject* from) {
        OdDbObject* q = from;
        for (size_t steps = 0; q && steps <= limit; ++steps) q = q->ownerId().openObject();
        return q;  // null when the chain ends
    };
    size_t breaks = 0;
    // The objects in the order of their records, then those of no record.
    std::vector<OdDbObject*> made;
    made.reserve(made_at_.size() + made_elsewhere_.size());
    for (OdDbObject* p : made_at_)
        if (p) made.push_back(p);
    for (const auto& [h, p] : made_elsewhere_) made.push_back(p);
    for (OdDbObject* p : made) {
        while (OdDbObject* q = on_cycle(p)) {
            if (++breaks > objects_.size()) dwgFailDamaged("オブジェクト", "の所有者の参照が循環しています");
            q->kitSetOwner(nullptr);
            if (const uint32_t at = place_of(q->handle()); at != kDwgReaderNoPlace) {
                const DwgKitReadObject& o = objects_[at];
                for (uint64_t r : o.reactors) {
                    OdDbObject* reactor = made_of(r);
                    if (!reactor || reactor == q) continue;
                    bool back = false;
                    OdDbObject* up = reactor;
                    for (size_t steps = 0; up && steps <= limit && !back; ++steps, up = up->ownerId().openObject())
                        back = up == q;
                    if (!back && !up) {
                        q->kitSetOwner(reactor);
                        break;
                    }
                }
            }
        }
    }
    db_.kitSeedHandles(roles_[kDwgHhSeed]);
}

}  // namespace

std::unique_ptr<OdDbDatabase> kitReadDwg(const char* data, size_t size, KitReadReport* report)
{
    if (report) *report = KitReadReport{};
    // R12 and R10 files have a layout of their own.
    if (kitIsDwgR12(data, size)) return kitReadDwgR12(data, size, report);
    try {
        auto db = std::make_unique<OdDbDatabase>();
        DwgKitFileReader reader(reinterpret_cast<const uint8_t*>(data), size, *db);
        reader.read();
        if (report) report->damaged = static_cast<int>(reader.droppedEntities());
        // The arenas keep the room they grew to: what they never used is
        // never touched (it takes no memory of the machine's), and a copy
        // to their size would take their time again and, while it is made,
        // their memory twice.
        return db;
    } catch (const std::bad_alloc&) {
        throw OdError(eOutOfMemory);
    }
}
