// The common data of DWG entities, read and written, and the choice of
// each record's kind; the entities of a block in their chain.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/dwg_entities.h"
#include "engine/exchange/dwg/dwg_types.h"
#include "engine/exchange/dwg/r2004/r2004_colors.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/kit_palette.h"
#include "engine/exchange/od_error.h"
#include "platform/text/cp932.h"

namespace {

constexpr double kDwgEntityCommonPi = 3.14159265358979323846;

// Upper case without leading zeros: 255 gives "FF" and 0 gives "0". A 64-bit value needs at most
// 16 digits and the ending null, so the buffer is large enough.
std::string dwg_entity_common_hex(uint64_t v)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
    return buf;
}

// Compares without regard to case, for the letters a to z only; other characters must match
// exactly. "BYLAYER" equals "ByLayer", and texts of different lengths are never equal.
bool dwg_entity_common_same(const OdString& a, const char16_t* b)
{
    const std::u16string_view bb(b);
    if (a.size() != bb.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = bb[i];
        if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// The DXF names of the fixed entity types the kit keeps as bits.
const char* dwg_entity_common_bits_name(int type)
{
    switch (type) {
    case 33: return "SHAPE";
    case 37: return "REGION";
    case 38: return "3DSOLID";
    case 39: return "BODY";
    case 40: return "RAY";
    case 41: return "XLINE";
    case 43: return "OLEFRAME";
    case 46: return "TOLERANCE";
    case 47: return "MLINE";
    case 74: return "OLE2FRAME";
    case 498: return "ACAD_PROXY_ENTITY";
    default: return nullptr;
    }
}

// Where the kind's own data lies in the record (after the common data, up
// to the handles) and the handles of its own after the common ones (none
// for solids, regions, rays, xlines ...): what a record carried into
// another drawing of the version needs (the DWG holder's kept records).
// R2007 records keep their texts apart and are not measured.
void dwg_entity_common_measure_bits(DwgEntityIn& in)
{
    // The data position taken below is where the reader stands now, so this has to run after the
    // common data and before anything reads the kind's own. It also uses up the handle stream:
    // nothing can read handles from it afterwards.
    if (in.r2007()) return;
    in.integer(93, static_cast<int64_t>(in.r.bitPos()));
    in.integer(94, static_cast<int64_t>(in.r.bitEnd()));
    // The handles of its own, null ones too (the kind reads them in
    // order): each as its reference code (96) and the object's handle
    // (301, a hexadecimal text; 0 for none).  The stream's padding is
    // shorter than a handle.
    std::vector<DwgHandleRef> refs;
    bool whole = true;
    try {
        while (in.hs.bitsLeft() >= 8) refs.push_back(in.hs.h());
    } catch (const OdError&) {
        whole = false;  // a stream that does not read whole: not carried
    }
    // The preview graphics (what other programs draw of a proxy).
    if (in.preview_bytes > 0) {
        in.integer(97, static_cast<int64_t>(in.preview_bit));
        in.integer(98, in.preview_bytes);
    }
    // A count of -1 marks a handle stream that broke off. dwg_entity_common_carried_sound refuses
    // a negative count, so such a record is not carried into another drawing.
    in.integer(95, whole ? static_cast<int64_t>(refs.size()) : -1);
    if (!whole) return;
    for (const DwgHandleRef& h : refs) {
        in.integer(96, h.code);
        // The handle is stored resolved against the entity's own, since an offset from that handle
        // would mean nothing once the entity has another one. A null handle is kept as "0" to hold
        // its place in the order.
        in.text(301, kitUtf16(dwg_entity_common_hex(h.value ? h.absolute(in.own) : 0)));
    }
}

// Stores the whole record as hexadecimal text behind its own marker, with the version and type
// needed to write it again. dwgWriteEntity finds all of it through the AcDbDwgBits scope.
void dwg_entity_common_keep_bits(DwgEntityIn& in, int type, const uint8_t* record, size_t size)
{
    in.marker(u"AcDbDwgBits");
    in.integer(90, static_cast<int>(in.v));
    in.integer(91, type);
    dwg_entity_common_measure_bits(in);
    static const char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (size_t k = 0; k < size; ++k) {
        hex += kHex[record[k] >> 4];
        hex += kHex[record[k] & 15];
        // A group takes 254 digits, that is 127 bytes, and the last one takes what is left. A
        // record of 300 bytes gives groups of 254, 254 and 92 digits; an empty record gives none.
        if (hex.size() == 254 || k + 1 == size) {
            in.text(310, kitUtf16(hex));
            hex.clear();
        }
    }
}

}  // namespace

bool dwgIsStandardName(const OdString& s) { return dwg_entity_common_same(s, u"Standard"); }

// Plain ASCII is widened byte by byte without any conversion. Other text goes through the
// drawing's code page, and through code page 932 when that conversion fails.
OdString DwgEntityIn::dec(const std::string& raw) const
{
    bool ascii = true;
    for (char c : raw) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return OdString(raw.begin(), raw.end());
    std::string utf8;
    if (!platform::code_page_to_utf8(raw, cp.c_str(), utf8)) utf8 = platform::cp932_to_utf8(raw);
    return kitUtf16(utf8);
}

// Checks a count from the file against the bits still left, before a caller reserves memory or
// loops by it. With 1000 bits left and 128 bits for each item, 7 pass and 8 fail. A size of 0 is
// taken as 1 to avoid dividing by zero.
size_t DwgEntityIn::count(int64_t n, size_t bits_each) const
{
    if (n < 0 || static_cast<uint64_t>(n) > r.bitsLeft() / (bits_each ? bits_each : 1))
        dwgFailDamaged("図形", "の数が図形の大きさを超えています");
    return static_cast<size_t>(n);
}

// The number passed on depends on the reactors and the extension dictionary, so dwgReadEntity
// calls this once those handles are read and before the first group. Two reactors and a dictionary
// give 2 + 4 + 3 = 9. Without a run it does nothing.
void DwgEntityIn::startGroups()
{
    if (run) run->begin(2 + (o.reactors.empty() ? 0 : o.reactors.size() + 2) + (o.xdict ? 3 : 0));
}

// The group functions share one pattern: with a run the value goes straight there, otherwise it is
// appended to the object's groups. Either way the order of the calls is the order of the groups.
void DwgEntityIn::real(int code, double v)
{
    if (run) return run->real(code, v);
    DwgKitReadGroup g;
    g.code = code;
    g.kind = KitGroupKind::kReal;
    g.real = v;
    o.groups.push_back(std::move(g));
}

void DwgEntityIn::marker(const char16_t* m)
{
    if (run) return run->literal(100, m);
    DwgKitReadGroup g;
    g.code = 100;
    g.kind = KitGroupKind::kText;
    g.lit = m;
    o.groups.push_back(std::move(g));
}

void DwgEntityIn::degrees(int code, double radians) { real(code, radians * 180 / kDwgEntityCommonPi); }

// No kind is set here, so the group keeps the one a new DwgKitReadGroup starts with.
void DwgEntityIn::integer(int code, int64_t v)
{
    if (run) return run->integer(code, v);
    DwgKitReadGroup g;
    g.code = code;
    g.integer = v;
    o.groups.push_back(std::move(g));
}

void DwgEntityIn::text(int code, std::u16string_view s)
{
    if (run) return run->text(code, s);
    DwgKitReadGroup g;
    g.code = code;
    g.kind = KitGroupKind::kText;
    g.text = OdString(s);
    o.groups.push_back(std::move(g));
}

// The codes of y and z follow from that of x: 10 gives 10, 20 and 30, and 210 gives 210, 220 and
// 230.
void DwgEntityIn::point(int x_code, const DwgPoint3& p)
{
    real(x_code, p.x);
    real(x_code + 10, p.y);
    real(x_code + 20, p.z);
}

void DwgEntityIn::point2(int x_code, double x, double y)
{
    real(x_code, x);
    real(x_code + 10, y);
}

// Leaves out the default direction, compared exactly; a normal that is off by a rounding error is
// still emitted.
void DwgEntityIn::normal(const DwgPoint3& n)
{
    if (n.x == 0 && n.y == 0 && n.z == 1) return;
    point(210, n);
}

// Records the handle and the table it belongs to, not the name itself. A null handle is passed on
// as all ones, so the group is still emitted and zero is never taken for a handle here.
void DwgEntityIn::name(int code, uint64_t h, const char* kind)
{
    if (run) return run->name(code, h ? h : ~0ull, kind);
    DwgKitReadGroup g;
    g.code = code;
    g.kind = KitGroupKind::kText;
    g.name_of = h ? h : ~0ull;
    g.want = kind;
    o.groups.push_back(std::move(g));
}

// Unlike name(), a null handle emits no group at all.
void DwgEntityIn::handle(int code, uint64_t h)
{
    if (h) text(code, kitUtf16(dwg_entity_common_hex(h)));
}

// Works in four steps: the common fields from the data stream, the common handles from the handle
// stream, the common groups, then the reader for the kind. That reader relies on both streams
// standing exactly behind the common part, so even values that are not kept have to be read.
void dwgReadEntity(DwgEntityIn& in, int type, const std::string& dxf, const uint8_t* record, size_t size)
{
    DwgBitReader& r = in.r;
    DwgKitReadObject& o = in.o;
    o.entity = true;
    if (!in.run) o.groups.reserve(16);
    o.mode = static_cast<int8_t>(r.bb());
    // The reactors are handles: each takes a byte of the handle stream at
    // least (the data may end right after the common fields).
    const int32_t reactor_count = r.bl();
    // With 80 bits left in the handle stream, 10 reactors pass and 11 fail. The check comes before
    // the loop that reads them, so a damaged count cannot drive it.
    if (reactor_count < 0 || static_cast<uint64_t>(reactor_count) > in.hs.bitsLeft() / 8)
        dwgFailDamaged("図形", "の数が図形の大きさを超えています");
    const auto reactors = static_cast<size_t>(reactor_count);
    const bool by_layer_lt = !in.r2000() ? r.b() != 0 : false;
    // R2004 and later: whether the extension dictionary is missing (and no
    // neighbours); before: whether the neighbours are the handles beside.
    const bool flag = r.b() != 0;
    const bool no_links = !in.r2004() && flag;
    const bool no_xdict = in.r2004() && flag;
    DwgColor color;
    if (in.r2004()) color = dwgReadEntityColor2004(r);
    else color.index = r.cmc();
    const double lt_scale = r.bd();
    int lt_flags = 0, ps_flags = 0, weight = 29;
    int material_flags = 0, shadow_flags = 0;
    if (in.r2000()) {
        lt_flags = r.bb();
        ps_flags = r.bb();
    }
    if (in.r2007()) {
        material_flags = r.bb();
        shadow_flags = r.rc();
    }
    const int invisible = r.bs();
    if (in.r2000()) weight = r.rc();
    // The handles.
    if (color.dbcolor) in.ref();  // the colour object: its number and colour are in the data
    // Only mode 0 stores an owner; the writer uses modes 2 and 1 for model space and paper space
    // and writes none there.
    if (o.mode == 0) o.owner = in.ref();
    for (size_t k = 0; k < reactors; ++k) o.reactors.push_back(in.ref());
    // Before R2004 this handle is read in every case and may be null; later versions leave it out
    // when the flag says so.
    if (!no_xdict) o.xdict = in.ref();
    uint64_t layer = 0, linetype = 0;
    // Before R2000 the layer and line type come ahead of the neighbours, from R2000 on behind
    // them. That is why the layer is read in two places, of which one applies.
    if (!in.r2000()) {
        layer = in.ref();
        if (!by_layer_lt) linetype = in.ref();
    }
    if (in.r2004()) {
        // The block record lists its entities in order.
    } else if (no_links) {
        // Without stored links the neighbours are the adjacent handles: entity 0x52 gets 0x51 and
        // 0x53.
        o.prev = in.own - 1;
        o.next = in.own + 1;
    } else {
        o.prev = in.ref();
        o.next = in.ref();
    }
    if (in.r2000()) {
        layer = in.ref();
        // A handle follows only where the two bits were 3; the other values are complete in
        // themselves. The order here is line type, material, shadow, plot style.
        if (lt_flags == 3) linetype = in.ref();
        // R2007: the material and the shadow object (not kept).
        if (material_flags == 3) in.ref();
        if (shadow_flags == 3) in.ref();
        if (ps_flags == 3) in.ref();
    }
    in.startGroups();
    in.marker(u"AcDbEntity");
    if (o.mode == 1) in.integer(67, 1);
    in.name(8, layer, "LAYER");
    // Flags of 0 mean by layer and emit no group; the writer reads a missing group 6 the same way.
    if (in.r2000()) {
        if (lt_flags == 1) in.text(6, u"ByBlock");
        else if (lt_flags == 2) in.text(6, u"Continuous");
        else if (lt_flags == 3) in.name(6, linetype, "LTYPE");
    } else if (!by_layer_lt) {
        in.name(6, linetype, "LTYPE");
    }
    // A true colour keeps the number of the nearest colour beside it, as
    // DXF files do.
    int index = color.index;
    // A true colour may come with number 0 or 256, which names no colour of its own, so the number
    // is then worked out from the RGB value. A number from 1 to 255 is kept.
    if (color.has_rgb && (index <= 0 || index > 255)) index = kitNearestColorIndex(color.rgb);
    // 256 is by layer and is left out; the writer assumes it when group 62 is missing.
    if (index != 256) in.integer(62, index);
    if (color.has_rgb) in.integer(420, static_cast<int64_t>(color.rgb));
    if (!color.name.empty()) in.text(430, in.dec(dwgColorNameText(color)));
    if (in.r2000()) {
        const int w = dwgLineWeightOf(weight);
        if (w != -1) in.integer(370, w);
    }
    if (lt_scale != 1) in.real(48, lt_scale);
    if (invisible & 1) in.integer(60, 1);
    if (color.has_transparency) in.integer(440, static_cast<int32_t>(color.transparency));

    // The name counts only for class types. For the fixed types the number alone decides, and cls
    // stays empty.
    const std::string cls = type >= kDwgTypeFirstClass ? dxf : std::string();
    switch (type) {
    case 1: case 2: case 3: case 44:
        dwgReadTextEntity(in, type);
        return;
    case 6: case 7: case 8: case 17: case 18: case 19: case 27: case 28: case 31: case 32: case 35:
        dwgReadBasicEntity(in, type);
        return;
    case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 29: case 30: case 36: case kDwgTypeLwpolyline:
        dwgReadPolylineEntity(in, type);
        return;
    case 20: case 21: case 22: case 23: case 24: case 25: case 26:
        dwgReadDimension(in, type);
        return;
    case 34: dwgReadViewport(in); return;
    case 45: dwgReadLeader(in); return;
    case kDwgTypeHatch: dwgReadHatch(in); return;
    default: break;
    }
    // Class numbers differ from drawing to drawing, so a class entity has to be recognised by name
    // where the switch found no fixed number.
    if (cls == "LWPOLYLINE") {
        dwgReadPolylineEntity(in, kDwgTypeLwpolyline);
        return;
    }
    if (cls == "HATCH") {
        o.dxf = "HATCH";
        dwgReadHatch(in);
        return;
    }
    if (cls == "IMAGE") {
        dwgReadImage(in);
        return;
    }
    // An entity of a class R13 and R14 do not know is a proxy there, as
    // the DXF files of those versions name it.
    const char* bits = dwg_entity_common_bits_name(type);
    o.dxf = bits ? bits : in.r2000() ? cls : std::string();
    if (o.dxf.empty()) o.dxf = "ACAD_PROXY_ENTITY";
    dwg_entity_common_keep_bits(in, type, record, size);
    // Keeps the class name when the object was renamed to a proxy. It has to follow the kept bits
    // to fall into their scope, where the writer looks for it to find the class number.
    if (!cls.empty() && cls != o.dxf) in.text(2, kitUtf16(cls));
}

// --- Writing ---

uint64_t DwgEntityOut::held(const DwgScope& s, int code, int nth) const
{
    const KitGroup* g = s.find(code, nth);
    if (!g) return 0;
    const uint64_t h = kitHandleFromText(e->text(*g));
    return ctx.written(h) ? h : 0;
}

namespace {

// The record kept as its bits, as the hexadecimal texts of its 310 groups.
std::string dwg_entity_common_kept_bytes(const OdDbEntity* e, const DwgScope& bits)
{
    std::string raw;
    for (int k = 0; const KitGroup* g = bits.find(310, k); ++k) {
        const OdString hex = e->text(*g);
        // Knows upper case digits only, as dwg_entity_common_keep_bits writes them; any other
        // character counts as 0. "4F" gives 4 * 16 + 15 = 79. An odd digit at the end is dropped.
        auto nib = [](char16_t c) {
            return c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : 0;
        };
        for (size_t i = 0; i + 1 < hex.size(); i += 2) raw += static_cast<char>(nib(hex[i]) * 16 + nib(hex[i + 1]));
    }
    return raw;
}

// A record carried from another drawing: the common data was written from
// the entity's groups (its own handle, space, layer, line type and
// neighbours in this file); the kind's own data follows as it was read.
// False when the record gives no sound place for it.
bool dwg_entity_common_carried_sound(const DwgScope& bits, DwgVersion v, const std::string& raw)
{
    const int64_t refs = bits.integer(95, -1);
    // The bits are laid out for one version, so they fit only a file of that same version, and
    // only below R2007, for which no places are measured.
    if (bits.integer(90, -1) != static_cast<int>(v) || v >= DwgVersion::kR2007 || refs < 0) return false;
    // Every handle needs both its code and its text: dwg_entity_common_write_carried uses the
    // found groups without testing them again.
    for (int k = 0; k < refs; ++k)
        if (!bits.find(96, k) || !bits.find(301, k)) return false;
    const int64_t begin = bits.integer(93, -1), end = bits.integer(94, -1);
    return begin >= 0 && end >= begin && static_cast<uint64_t>(end) <= raw.size() * 8ull && bits.integer(91, -1) >= 0;
}

bool dwg_entity_common_write_carried(DwgEntityOut& out, const DwgScope& bits, int* type)
{
    const std::string raw = dwg_entity_common_kept_bytes(out.e, bits);
    if (!dwg_entity_common_carried_sound(bits, out.v, raw)) return false;
    const int64_t begin = bits.integer(93, -1), end = bits.integer(94, -1);
    int t = static_cast<int>(bits.integer(91, -1));
    // A class number belongs to the drawing it came from, so the class is looked up by name for
    // this file. Fixed types keep their number.
    if (t >= kDwgTypeFirstClass) {
        const OdString cls = bits.text(2);
        t = out.ctx.classType(cls.empty() ? out.e->dxfName() : kitUtf8(cls));
    }
    DwgBitReader r(reinterpret_cast<const uint8_t*>(raw.data()), raw.size(), "図形");
    r.seekBit(static_cast<size_t>(begin));
    // Copied bit by bit, since the data may start at another bit offset here than in the old
    // record. 50 bits go as 24, 24 and 2.
    for (size_t left = static_cast<size_t>(end - begin); left > 0;) {
        const int n = static_cast<int>(left < 24 ? left : 24);
        out.d.bits(static_cast<uint32_t>(r.bits(n)), n);
        left -= static_cast<size_t>(n);
    }
    // Its own handles, as the carrier mapped them into this file (one this
    // file does not write is null rather than left pointing nowhere).
    for (int k = 0; k < bits.integer(95, 0); ++k) {
        const uint64_t h = kitHandleFromText(out.e->text(*bits.find(301, k)));
        const int code = static_cast<int>(bits.find(96, k)->integer);
        // Codes 2 to 5 are kept. The others are replaced by 5, because the handle was stored
        // resolved and can no longer be written as an offset from the entity's own.
        out.hs.h(code >= 2 && code <= 5 ? code : 5, out.ctx.written(h) ? h : 0);
    }
    *type = t;
    return true;
}

}  // namespace

// The named kinds can be written from their groups in any version. Other entities depend on their
// kept bits: a carried one (92 is 1) must pass the soundness check, and one that stayed in its
// drawing needs only the same version.
bool dwgEntityWritable(const OdDbEntity* e, DwgVersion v)
{
    if (!e || e->isErased()) return false;
    const std::string& n = e->dxfName();
    // Compared as views: the lengths first.
    static constexpr std::string_view kKinds[] = {"LINE",   "POINT",    "CIRCLE",     "ARC",      "ELLIPSE", "SOLID",
                                                  "TRACE",  "3DFACE",   "INSERT",     "SEQEND",   "TEXT",    "ATTRIB",
                                                  "ATTDEF", "MTEXT",    "LWPOLYLINE", "POLYLINE", "VERTEX",  "SPLINE",
                                                  "HATCH",  "DIMENSION", "LEADER",    "VIEWPORT", "IMAGE"};
    for (const std::string_view k : kKinds)
        if (n == k) return true;
    const DwgScope bits = dwgScopeAfter(e, u"AcDbDwgBits");
    if (bits.begin > 0 && bits.integer(92, 0) == 1)
        return dwg_entity_common_carried_sound(bits, v, dwg_entity_common_kept_bytes(e, bits));
    return bits.begin > 0 && bits.integer(90, -1) == static_cast<int>(v);
}

// Copies the preview out of a carried record; on false the bytes are left empty. The position
// counts bits from the start of the record, the size counts bytes.
bool dwgCarriedPreview(const OdDbEntity* e, std::string* bytes)
{
    bytes->clear();
    const DwgScope bits = dwgScopeAfter(e, u"AcDbDwgBits");
    if (bits.begin == 0 || bits.integer(92, 0) != 1) return false;
    const int64_t at = bits.integer(97, -1), n = bits.integer(98, 0);
    if (at < 0 || n <= 0) return false;
    const std::string raw = dwg_entity_common_kept_bytes(e, bits);
    // The size is tested first, so the subtraction cannot wrap below zero. For a record of 100
    // bytes and a preview of 20, the position may be at most 800 - 160 = 640.
    if (static_cast<uint64_t>(n) > raw.size() || static_cast<uint64_t>(at) > raw.size() * 8ull - static_cast<uint64_t>(n) * 8)
        return false;
    DwgBitReader r(reinterpret_cast<const uint8_t*>(raw.data()), raw.size(), "図形");
    r.seekBit(static_cast<size_t>(at));
    bytes->resize(static_cast<size_t>(n));
    r.bytes(reinterpret_cast<uint8_t*>(bytes->data()), bytes->size());
    return true;
}

bool dwgIsCarriedEntity(const OdDbEntity* e)
{
    const DwgScope bits = dwgScopeAfter(e, u"AcDbDwgBits");
    return bits.begin > 0 && bits.integer(92, 0) == 1;
}

// Takes one of three ways. A record kept from this drawing is returned whole in raw, with out
// untouched. A carried one gets new common data and its old fields. Everything else is built from
// its groups. On false the caller must drop what was written so far, since the common data may
// already be in out.
bool dwgWriteEntity(DwgEntityOut& out, int* type, std::string* raw)
{
    const OdDbEntity* e = out.e;
    const std::string& n = e->dxfName();
    const DwgScope bits = dwgScopeAfter(e, u"AcDbDwgBits");
    const bool carried = bits.begin > 0 && bits.integer(92, 0) == 1;
    if (bits.begin > 0 && !carried) {
        if (bits.integer(90, -1) != static_cast<int>(out.v)) return false;
        const int t = static_cast<int>(bits.integer(91, -1));
        const OdString cls = bits.text(2);
        // The raw record has its class number inside and is not rewritten, so it can be used only
        // if this file gives the class the same number.
        if (t >= kDwgTypeFirstClass && out.ctx.classType(cls.empty() ? n : kitUtf8(cls)) != t) return false;
        *raw = dwg_entity_common_kept_bytes(e, bits);
        *type = t;
        return true;
    }
    // The common data.
    const DwgScope s = out.sc(u"AcDbEntity");
    DwgBitWriter& d = out.d;
    DwgBitWriter& hs = out.hs;
    OdString layer = s.text(8);
    if (layer.empty()) layer = u"0";
    const OdString lt = s.text(6);
    const bool by_layer_lt = lt.empty() || dwg_entity_common_same(lt, u"ByLayer");
    const uint64_t lt_handle = by_layer_lt ? 0 : out.ctx.recordHandle("LTYPE", lt);
    std::vector<uint64_t> reactors;
    // Reactors that this file does not write are dropped before the count goes out, so the count
    // and the handles written later agree.
    for (uint64_t r : dwgReactorsOf(e))
        if (out.ctx.written(r)) reactors.push_back(r);
    const uint64_t x = dwgXdictionaryOf(e);
    const bool has_xdict = out.ctx.written(x);
    d.bb(out.mode);
    d.bl(static_cast<int32_t>(reactors.size()));
    // A line type without a record in this file is written as by layer. The handle further down is
    // left out on the same condition, or the reader would take the next handle for it.
    if (!out.r2000()) d.b(by_layer_lt || !lt_handle);
    const int64_t color = s.integer(62, 256);
    // Numbers outside 0 to 256 become by layer: -7 is written as 256.
    const int index = static_cast<int>(color < 0 || color > 256 ? 256 : color);
    if (out.r2004()) {
        d.b(!has_xdict);
        // A named colour needs a colour object: its RGB is written.
        DwgColor c;
        c.index = index;
        if (s.has(420)) {
            c.has_rgb = true;
            c.rgb = static_cast<uint32_t>(s.integer(420, 0)) & 0xFFFFFF;
        }
        if (s.has(440)) {
            c.has_transparency = true;
            c.transparency = static_cast<uint32_t>(s.integer(440, 0));
        }
        dwgWriteEntityColor2004(d, c);
    } else {
        d.b(0);  // the neighbours are stored
        d.cmc(index);
    }
    d.bd(s.real(48, 1));
    int lt_flags = 0;
    if (out.r2000()) {
        // 1 is by block, 2 continuous, 3 a handle that follows. A name that has no handle falls
        // back to 0, by layer.
        if (!by_layer_lt)
            lt_flags = dwg_entity_common_same(lt, u"ByBlock") ? 1 : dwg_entity_common_same(lt, u"Continuous") ? 2 : lt_handle ? 3 : 0;
        d.bb(lt_flags);
        d.bb(0);  // plot style by layer
    }
    if (out.r2007()) {
        d.bb(0);  // material by layer
        d.rc(0);  // casts and receives shadows
    }
    d.bs(s.integer(60, 0) ? 1 : 0);
    if (out.r2000()) d.rc(static_cast<uint8_t>(dwgLineWeightIndex(static_cast<int>(s.integer(370, -1)))));
    // From here on the order must match the reads in dwgReadEntity handle by handle, including
    // which ones each version leaves out.
    if (out.mode == 0) hs.h(4, out.owner);
    for (uint64_t r : reactors) hs.h(4, r);
    // Before R2004 there is no flag for a missing dictionary, so a null handle fills its place.
    if (!out.r2004() || has_xdict) hs.h(3, has_xdict ? x : 0);
    const uint64_t layer_handle = out.ctx.recordHandle("LAYER", layer);
    if (!out.r2000()) {
        hs.h(5, layer_handle);
        if (!by_layer_lt && lt_handle) hs.h(5, lt_handle);
    }
    if (!out.r2004()) {
        hs.h(4, out.prev);
        hs.h(4, out.next);
    }
    if (out.r2000()) {
        hs.h(5, layer_handle);
        if (lt_flags == 3) hs.h(5, lt_handle);
    }
    // The fields.
    if (carried) return dwg_entity_common_write_carried(out, bits, type);
    // The writers are tried in turn by name. This works as long as one that returns false has
    // written nothing.
    if (dwgWriteBasicEntity(out, n, type) || dwgWriteTextEntity(out, n, type) || dwgWritePolylineEntity(out, n, type))
        return true;
    if (n == "HATCH") {
        *type = out.r2000() ? kDwgTypeHatch : out.ctx.classType("HATCH");
        dwgWriteHatch(out);
        return true;
    }
    if (n == "DIMENSION") {
        dwgWriteDimension(out, type);
        return true;
    }
    if (n == "LEADER") {
        *type = 45;
        dwgWriteLeader(out);
        return true;
    }
    if (n == "VIEWPORT") {
        *type = 34;
        dwgWriteViewport(out);
        return true;
    }
    if (n == "IMAGE") {
        *type = out.ctx.classType("IMAGE");
        dwgWriteImage(out);
        return true;
    }
    return false;
}

// --- The attributes and vertices an entity owns ---

void dwgReadOwnedCount(DwgEntityIn& in, bool present)
{
    if (!in.r2004() || !present) return;
    const int32_t n = in.r.bl();
    // Each takes a handle of at least a byte.
    if (n < 0 || static_cast<uint64_t>(n) > in.hs.bitsLeft() / 8) dwgFailDamaged("図形", "の数が図形の大きさを超えています");
    in.owned_count = static_cast<size_t>(n);
}

// R2004 and later list every owned handle, and the first and last are taken from that list; an
// empty one gives 0 for both. Earlier versions store just those two. The sequence end comes last
// in either form.
void dwgReadOwnedHandles(DwgEntityIn& in, bool present)
{
    if (!present) return;
    DwgKitReadObject& o = in.o;
    if (in.r2004()) {
        o.owned.reserve(in.owned_count);
        for (size_t k = 0; k < in.owned_count; ++k) o.owned.push_back(in.ref());
        o.first_sub = o.owned.empty() ? 0 : o.owned.front();
        o.last_sub = o.owned.empty() ? 0 : o.owned.back();
    } else {
        o.first_sub = in.ref();
        o.last_sub = in.ref();
    }
    o.seqend = in.ref();
}

void dwgWriteOwnedCount(DwgEntityOut& out, bool present)
{
    if (out.r2004() && present) out.d.bl(static_cast<int32_t>(out.subs.size()));
}

// Writes as many handles as dwgWriteOwnedCount announced from the same list. The code given
// applies to that list only; the earlier form uses 4, and the sequence end 3.
void dwgWriteOwnedHandles(DwgEntityOut& out, bool present, int code)
{
    if (!present) return;
    if (out.r2004()) {
        for (uint64_t h : out.subs) out.hs.h(code, h);
    } else {
        out.hs.h(4, out.first_sub);
        out.hs.h(4, out.last_sub);
    }
    out.hs.h(3, out.seqend);
}

// --- The entities of a block ---

namespace {

bool dwg_entity_common_sub_kind(const OdDbEntity* parent, const OdDbEntity* sub)
{
    const std::string& n = sub->dxfName();
    return n == (parent->dxfName() == "INSERT" ? "ATTRIB" : "VERTEX");
}

}  // namespace

std::vector<const OdDbEntity*> dwgWritableEntities(const OdDbBlockTableRecord* b, DwgVersion v)
{
    std::vector<const OdDbEntity*> out;
    for (const OdDbEntity* e : b->entities())
        if (dwgEntityWritable(e, v)) out.push_back(e);
    return out;
}

// Only inserts and polylines have subs here. Attributes belong to the first and vertices to the
// second, each with a sequence end; anything else among the sub-entities is skipped.
std::vector<const OdDbEntity*> dwgWritableSubs(const OdDbDatabase& db, const OdDbEntity* e, DwgVersion v)
{
    std::vector<const OdDbEntity*> out;
    const std::string& n = e->dxfName();
    if (n != "INSERT" && n != "POLYLINE") return out;
    for (const OdDbEntity* s : db.subEntities(e))
        if (dwgEntityWritable(s, v) && (dwg_entity_common_sub_kind(e, s) || s->dxfName() == "SEQEND")) out.push_back(s);
    return out;
}

// Expects a list that dwgWritableEntities has already filtered: the neighbours are taken from it
// as they stand, so an entity that is not written would leave its neighbours linked to nothing.
void dwgWriteBlockEntities(DwgEntityOutContext& ctx, const OdDbDatabase& db, const OdDbBlockTableRecord* b,
                           const std::vector<const OdDbEntity*>& list)
{
    const DwgVersion v = ctx.version();
    // Model space gives 2, paper space 1 and any other block 0, the one mode for which
    // dwgWriteEntity stores the owner.
    const int mode = b == db.getModelSpaceId().openObject() ? 2 : b == db.getPaperSpaceId().openObject() ? 1 : 0;
    auto emit = [&](DwgEntityOut& out) {
        int type = 0;
        std::string raw;
        if (!dwgWriteEntity(out, &type, &raw)) return;
        // An entity kept whole from this drawing goes out as its raw record. A carried one has the
        // same marker but was rebuilt in out, so it takes the other way.
        if (dwgScopeAfter(out.e, u"AcDbDwgBits").begin > 0 && !dwgIsCarriedEntity(out.e))
            ctx.addRawRecord(out.e->handle(), raw);
        else ctx.addEntityRecord(type, out.e->handle(), out.d, out.hs, out.e);
    };
    for (size_t i = 0; i < list.size(); ++i) {
        const OdDbEntity* e = list[i];
        DwgEntityOut out(ctx, e);
        out.mode = mode;
        out.owner = b->handle();
        out.prev = i > 0 ? list[i - 1]->handle() : 0;
        out.next = i + 1 < list.size() ? list[i + 1]->handle() : 0;
        // The attributes or vertices, then the sequence end.
        const std::vector<const OdDbEntity*> subs = dwgWritableSubs(db, e, v);
        std::vector<const OdDbEntity*> chain;
        const OdDbEntity* seqend = nullptr;
        for (const OdDbEntity* s : subs) {
            if (s->dxfName() == "SEQEND") seqend = s;
            else chain.push_back(s);
        }
        // These fields must be filled before the parent is emitted, because its record contains
        // the count and handles of what it owns.
        if (seqend || !chain.empty()) {
            out.first_sub = chain.empty() ? 0 : chain.front()->handle();
            out.last_sub = chain.empty() ? 0 : chain.back()->handle();
            out.seqend = seqend ? seqend->handle() : 0;
            for (const OdDbEntity* c : chain) out.subs.push_back(c->handle());
        }
        emit(out);
        // The subs follow their parent and are chained among themselves, with 0 at both ends, and
        // owned by the parent rather than the block. The sequence end stays out of that chain and
        // comes last.
        for (size_t k = 0; k < chain.size(); ++k) {
            DwgEntityOut so(ctx, chain[k]);
            so.owner = e->handle();
            so.prev = k > 0 ? chain[k - 1]->handle() : 0;
            so.next = k + 1 < chain.size() ? chain[k + 1]->handle() : 0;
            emit(so);
        }
        if (seqend) {
            DwgEntityOut so(ctx, seqend);
            so.owner = e->handle();
            emit(so);
        }
    }
}
