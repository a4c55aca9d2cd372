#include <algorithm>
#include <deque>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/r12/r12_file.h"
#include "engine/exchange/dwg/r12/r12_layout.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/od_error.h"
#include "main/files/dxf/codec/dxf_groups.h"

namespace {

constexpr double kR12ReadDegrees = 180.0 / 3.14159265358979323846;
constexpr double kR12ReadWriterRadians = 3.14159265358979323846 / 180.0;  // the writer's factor

// The degrees of an angle the file holds in radians: of the values near the
// product, one that the writer turns into these very radians again, so that
// an angle read, written and read changes no more (a subnormal angle loses
// bits in either product, and a plain product would lose more on every
// cycle).
double r12ReadDegreesOf(double radians)
{
    const double d = radians * kR12ReadDegrees;
    if (!std::isfinite(d) || d * kR12ReadWriterRadians == radians) return d;
    double up = d, down = d;
    for (int k = 0; k < 16; ++k) {
        up = std::nextafter(up, HUGE_VAL);
        if (up * kR12ReadWriterRadians == radians) return up;
        down = std::nextafter(down, -HUGE_VAL);
        if (down * kR12ReadWriterRadians == radians) return down;
    }
    return d;
}

// A record ends before a field its flags and option bits call for.
struct R12ShortRecord {};

struct R12ReadRecord {
    const uint8_t* at;  // the record's first byte (its flags)
    uint8_t flags;
};

struct R12ReadBlock {
    std::string name;
    uint8_t flags;
    uint32_t address;  // from the block section's start
};

// The groups of the drawing's R12 DXF file, in binary DXF (two-byte codes,
// numbers as they stand in the DWG file, strings as their bytes).
class R12DxfOut {
public:
    R12DxfOut() { out_.append(DXF_BINARY_SENTINEL.data(), DXF_BINARY_SENTINEL.size()); }
    // The bytes written so far, to take back those of a record left out.
    size_t mark() const { return out_.size(); }
    void takeBack(size_t mark) { out_.resize(mark); }
    void text(int code, std::string_view s)
    {
        put_code(code);
        const size_t zero = s.find('\0');
        out_.append(s.substr(0, zero));
        out_.push_back('\0');
    }
    void real(int code, double v)
    {
        put_code(code);
        r12PutDouble(out_, std::isfinite(v) ? v : 0.0);
    }
    void integer(int code, int v)
    {
        put_code(code);
        r12Put16(out_, static_cast<uint16_t>(v));
    }
    void integer32(int code, uint32_t v)
    {
        put_code(code);
        r12Put32(out_, v);
    }
    void point(int code, double x, double y, double z, bool with_z = true)
    {
        real(code, x);
        real(code + 10, y);
        if (with_z) real(code + 20, z);
    }
    const std::string& bytes() const { return out_; }

private:
    void put_code(int code) { r12Put16(out_, static_cast<uint16_t>(code)); }
    std::string out_;
};

class R12Reader {
public:
    R12Reader(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    // The R12 DXF form of the file; *damaged_records counts the records
    // left out, *first_damage names the first.
    std::string read(size_t* damaged_records, std::string* first_damage);

private:
    [[noreturn]] static void damaged(const char* part, const char* what) { dwgFailDamaged(part, what); }
    uint16_t u16(size_t at) const { return r12Get16(d_ + at); }
    uint32_t u32(size_t at) const { return r12Get32(d_ + at); }
    double rd(size_t at) const { return r12GetDouble(d_ + at); }
    std::string_view fixed_text(const uint8_t* p, size_t max) const
    {
        size_t len = 0;
        while (len < max && p[len]) ++len;
        return std::string_view(reinterpret_cast<const char*>(p), len);
    }
    void read_header();
    void read_tables();
    void write_header();
    void write_tables();
    void write_table(R12Table t);
    void write_blocks();
    // The extended data of [p, p + n) as its DXF groups (1001 ...); an
    // item out of form ends it.
    void write_extended_data(const uint8_t* p, size_t n);
    void write_entities();
    // The entities of [begin, end); JUMP records move to another section.
    // A damaged record is left out (a check value that does not match, an
    // index of no layer or line type ...) and the walk goes on after it by
    // its size; where the walk itself cannot go on (a size of 0 or beyond
    // the section, a jump that leads nowhere or in a circle) the rest of
    // the section is left out.  Both counted.
    void write_records(size_t begin, size_t end, bool in_blocks);
    // One record at p (its size checked); false for a record passed over.
    void write_record(size_t p, size_t size, bool in_blocks);
    const std::string& name_of(const std::vector<std::string>& names, size_t index, const char* part) const
    {
        if (index >= names.size()) damaged(part, "の番号が範囲外です");
        return names[index];
    }

    const uint8_t* d_;
    size_t n_;
    bool checked_ = false;  // AC1009: the check values are verified
    std::string version_;
    R12DxfOut out_;
    struct TableHeader {
        uint16_t size = 0, count = 0;
        uint32_t address = 0;
        bool r10_form = false;  // records of R10's shorter form
    } tables_[kR12TableCount];
    std::deque<std::string> widened_;  // R10 records in the R12 form
    std::vector<R12ReadRecord> records_[kR12TableCount];
    std::vector<std::string> layers_, ltypes_, styles_, ucs_, dimstyles_, appids_;
    size_t header_size_ = kR12HeaderSize;
    std::vector<R12ReadBlock> blocks_;
    size_t entities_begin_ = 0, entities_end_ = 0, blocks_begin_ = 0, blocks_end_ = 0, extras_begin_ = 0,
           extras_end_ = 0;
    size_t visited_ = 0;
    size_t damaged_records_ = 0;
    std::string first_damage_;
    void left_out(const char* what)
    {
        if (damaged_records_++ == 0) first_damage_ = std::string("DWG ファイルが壊れています（図形 ") + what + "）。";
    }
    const R12ReadBlock* current_block_ = nullptr;
};

void R12Reader::read_header()
{
    if (n_ < kR10HeaderSize) damaged("ヘッダー", "が途中で切れています");
    version_.assign(reinterpret_cast<const char*>(d_), 6);
    if (version_ == "AC1009" && n_ < kR12HeaderSize) damaged("ヘッダー", "が途中で切れています");
    checked_ = version_ == "AC1009";
    if (checked_ && dwgCrc16(d_, kR12HeaderCheckAt, kDwgCrcSeed) != u16(kR12HeaderCheckAt)) dwgFailCheck("ヘッダー");
    entities_begin_ = u32(kR12EntitiesStartAt);
    entities_end_ = u32(kR12EntitiesEndAt);
    // An R10 header ends where its entities begin: it holds the table
    // headers up to the viewports', not those R11 added (applications,
    // dimension styles, VX), whose tables it has none of.
    size_t header_size = kR12HeaderSize;
    if (!checked_ && entities_begin_ < kR12HeaderSize) header_size = std::max(entities_begin_, kR10HeaderSize);
    header_size_ = header_size;
    const auto section = [&](size_t begin, size_t end, const char* part) {
        if (begin < header_size || begin > end || end > n_) damaged(part, "の位置がファイルの外です");
    };
    section(entities_begin_, entities_end_, "図形の部");
    blocks_begin_ = u32(kR12BlocksStartAt);
    blocks_end_ = blocks_begin_ + (u32(kR12BlocksSizeAt) & kR12SizeMask);
    section(blocks_begin_, blocks_end_, "ブロックの部");
    extras_begin_ = u32(kR12ExtrasStartAt);
    extras_end_ = extras_begin_ + (u32(kR12ExtrasSizeAt) & kR12SizeMask);
    if (extras_end_ > extras_begin_) section(extras_begin_, extras_end_, "追加図形の部");
    for (int t = 0; t < kR12TableCount; ++t) {
        const R12TableInfo& info = r12TableInfo(static_cast<R12Table>(t));
        TableHeader& h = tables_[t];
        if (info.headerAt + kR12TableHeaderSize > header_size) continue;  // not in this header
        h.size = u16(info.headerAt);
        h.count = u16(info.headerAt + 2);
        h.address = u32(info.headerAt + 6);
        if (h.count == 0) continue;
        // Each record holds at least what this reader takes from it.
        // (BLOCK LAYER STYLE LTYPE VIEW UCS VPORT APPID DIMSTYLE VX)
        static const uint16_t kR12ReadLeast[kR12TableCount] = {39, 39, 196, 189, 149, 107, 251, 35, 35, 35};
        const size_t least = kR12ReadLeast[t] + (checked_ ? 2u : 0u);
        // R10 records have no RS after the name and none of what R11 added
        // at their end (nor a check value): shorter than the R12 form, and
        // read widened by the two bytes.
        h.r10_form = !checked_ && h.size + 2u < info.recordSize;
        if (h.size + (h.r10_form ? 2u : 0u) < least) damaged(info.dxfName, "の表の記録が短すぎます");
        const uint64_t end = static_cast<uint64_t>(h.address) + static_cast<uint64_t>(h.size) * h.count;
        if (h.address < header_size || end > n_) damaged(info.dxfName, "の表の位置がファイルの外です");
    }
}

void R12Reader::read_tables()
{
    for (int t = 0; t < kR12TableCount; ++t) {
        const TableHeader& h = tables_[t];
        const R12TableInfo& info = r12TableInfo(static_cast<R12Table>(t));
        for (size_t i = 0; i < h.count; ++i) {
            const uint8_t* r = d_ + h.address + i * h.size;
            if (h.r10_form) {
                std::string& w = widened_.emplace_back(reinterpret_cast<const char*>(r), h.size);
                w.insert(1 + kR12NameSize, "\xFF\xFF", 2);
                r = reinterpret_cast<const uint8_t*>(w.data());
            }
            if (checked_ && dwgCrc16(r, h.size - 2u, kDwgCrcSeed) != r12Get16(r + h.size - 2)) dwgFailCheck(info.dxfName);
            // Deleted records keep their place: indices count them.
            const std::string name(fixed_text(r + 1, kR12NameSize));
            switch (static_cast<R12Table>(t)) {
            case R12Table::kLayer: layers_.push_back(name); break;
            case R12Table::kLtype: ltypes_.push_back(name); break;
            case R12Table::kStyle: styles_.push_back(name); break;
            case R12Table::kUcs: ucs_.push_back(name); break;
            case R12Table::kDimstyle: dimstyles_.push_back(name); break;
            case R12Table::kAppid: appids_.push_back(name); break;
            case R12Table::kBlock: {
                // Anonymous blocks are stored as "*D", "*U" ...: their
                // number is their place in the table.
                std::string full = name;
                if (full.size() == 2 && full[0] == '*') full += std::to_string(i);
                blocks_.push_back({full, r[0], r12Get32(r + 35) & kR12SizeMask});
                break;
            }
            default: break;
            }
            if (!(r[0] & kR12Deleted)) records_[t].push_back({r, r[0]});
        }
    }
}

void R12Reader::write_header()
{
    out_.text(0, "SECTION");
    out_.text(2, "HEADER");
    out_.text(9, "$ACADVER");
    out_.text(1, version_);
    size_t count = 0;
    const R12HeaderVar* vars = r12HeaderVars(&count);
    // The header's end: the check value, or where an R10 header ends.
    const size_t end = checked_ ? kR12HeaderCheckAt : header_size_;
    const auto named = [](const std::vector<std::string>& names, int i) {
        return i >= 0 && static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : std::string();
    };
    for (size_t k = 0; k < count; ++k) {
        const R12HeaderVar& v = vars[k];
        if (v.at + r12HeaderVarSize(v) > end) break;
        if (v.kind == R12VarKind::kCodePage) {
            if (const int number = static_cast<int16_t>(u16(v.at)); number > 0) {
                out_.text(9, "$DWGCODEPAGE");
                out_.text(3, dwgCodePageName(number));
            }
            continue;
        }
        // Places of unknown use, the table headers and the handle seed (the
        // kit numbers its objects itself) are not the drawing's values.
        if (!v.name || v.kind == R12VarKind::kTableHeader || v.kind == R12VarKind::kHandSeed) continue;
        const int16_t index = static_cast<int16_t>(u16(v.at));
        std::string name;
        switch (v.kind) {
        case R12VarKind::kLayer: name = named(layers_, index); break;
        case R12VarKind::kStyle: name = named(styles_, index); break;
        case R12VarKind::kUcs: name = named(ucs_, index); break;
        case R12VarKind::kLinetype:
            // R10 numbers BYLAYER 256 in its header, as colours are.
            name = u16(v.at) == kR12LinetypeByLayer || (!checked_ && index == 256) ? std::string("BYLAYER")
                   : u16(v.at) == kR12LinetypeByBlock ? std::string("BYBLOCK")
                                                      : named(ltypes_, index);
            break;
        default: break;
        }
        const bool by_name = v.kind == R12VarKind::kLayer || v.kind == R12VarKind::kStyle ||
                             v.kind == R12VarKind::kUcs || v.kind == R12VarKind::kLinetype;
        if (by_name && name.empty() && v.kind != R12VarKind::kUcs) continue;  // an index of no record
        out_.text(9, v.name);
        switch (v.kind) {
        case R12VarKind::kShort: out_.integer(v.code, index); break;
        case R12VarKind::kByte: out_.integer(v.code, d_[v.at]); break;
        case R12VarKind::kLong: out_.integer(v.code, static_cast<int16_t>(u32(v.at))); break;
        case R12VarKind::kReal: out_.real(v.code, rd(v.at)); break;
        case R12VarKind::kAngle: out_.real(v.code, r12ReadDegreesOf(rd(v.at))); break;
        case R12VarKind::kPoint2: out_.point(v.code, rd(v.at), rd(v.at + 8), 0, false); break;
        case R12VarKind::kPoint3: out_.point(v.code, rd(v.at), rd(v.at + 8), rd(v.at + 16)); break;
        case R12VarKind::kText: out_.text(v.code, fixed_text(d_ + v.at, v.textSize)); break;
        case R12VarKind::kDate: out_.real(v.code, u32(v.at) + u32(v.at + 4) / 86400000.0); break;
        default: out_.text(v.code, name); break;
        }
    }
    out_.text(0, "ENDSEC");
}

void R12Reader::write_table(R12Table t)
{
    const R12TableInfo& info = r12TableInfo(t);
    const auto& records = records_[static_cast<int>(t)];
    out_.text(0, "TABLE");
    out_.text(2, info.dxfName);
    out_.integer(70, static_cast<int>(records.size()));
    for (const R12ReadRecord& rec : records) {
        const uint8_t* r = rec.at;
        const auto at = [&](size_t off) { return r12GetDouble(r + off); };
        const auto angle = [&](size_t off) { return r12ReadDegreesOf(at(off)); };
        out_.text(0, info.dxfName);
        out_.text(2, fixed_text(r + 1, kR12NameSize));
        out_.integer(70, rec.flags & 0x7F);
        switch (t) {
        case R12Table::kLayer:
            out_.integer(62, static_cast<int16_t>(r12Get16(r + 35)));
            out_.text(6, r12Get16(r + 37) < ltypes_.size() ? ltypes_[r12Get16(r + 37)] : std::string("CONTINUOUS"));
            break;
        case R12Table::kStyle:
            out_.real(40, at(35));
            out_.real(41, at(43));
            out_.real(50, angle(51));
            out_.integer(71, r[59]);
            out_.real(42, at(60));
            out_.text(3, fixed_text(r + 68, 64));
            out_.text(4, fixed_text(r + 132, 64));
            break;
        case R12Table::kLtype: {
            out_.text(3, fixed_text(r + 35, 48));
            out_.integer(72, r[83]);
            const int dashes = std::min<int>(r[84], 12);
            out_.integer(73, dashes);
            out_.real(40, at(85));
            for (int k = 0; k < dashes; ++k) out_.real(49, at(93 + 8 * k));
            break;
        }
        case R12Table::kView:
            out_.real(40, at(35));
            out_.point(10, at(43), at(51), 0, false);
            out_.real(41, at(59));
            out_.point(11, at(67), at(75), at(83));
            out_.point(12, at(91), at(99), at(107));
            out_.real(42, at(115));
            out_.real(43, at(123));
            out_.real(44, at(131));
            out_.real(50, angle(139));
            out_.integer(71, static_cast<int16_t>(r12Get16(r + 147)));
            break;
        case R12Table::kUcs:
            out_.point(10, at(35), at(43), at(51));
            out_.point(11, at(59), at(67), at(75));
            out_.point(12, at(83), at(91), at(99));
            break;
        case R12Table::kDimstyle: {
            // Records of another program's shorter form keep their name.
            if (tables_[static_cast<int>(t)].size < 35 + kR12DimstyleFieldsSize) break;
            size_t count = 0, off = 35;
            const R12DimstyleField* fields = r12DimstyleFields(&count);
            for (size_t k = 0; k < count; off += fields[k].size, ++k) {
                const R12DimstyleField& f = fields[k];
                if (f.code < 0) continue;
                if (f.kind == 'd') out_.real(f.code, at(off));
                else if (f.kind == 's') out_.integer(f.code, static_cast<int16_t>(r12Get16(r + off)));
                else if (f.kind == 'c') out_.integer(f.code, r[off]);
                else out_.text(f.code, fixed_text(r + off, f.size));
            }
            break;
        }
        case R12Table::kVport:
            out_.point(10, at(35), at(43), 0, false);
            out_.point(11, at(51), at(59), 0, false);
            out_.point(12, at(131), at(139), 0, false);
            out_.point(13, at(203), at(211), 0, false);
            out_.point(14, at(219), at(227), 0, false);
            out_.point(15, at(235), at(243), 0, false);
            out_.point(16, at(91), at(99), at(107));
            out_.point(17, at(67), at(75), at(83));
            out_.real(40, at(123));
            out_.real(41, at(147));
            out_.real(42, at(155));
            out_.real(43, at(163));
            out_.real(44, at(171));
            out_.real(50, angle(195));
            out_.real(51, angle(115));
            for (int k = 0; k < 8; ++k) out_.integer(71 + k, static_cast<int16_t>(r12Get16(r + 179 + 2 * k)));
            break;
        default: break;
        }
    }
    out_.text(0, "ENDTAB");
}

void R12Reader::write_tables()
{
    out_.text(0, "SECTION");
    out_.text(2, "TABLES");
    for (R12Table t : {R12Table::kVport, R12Table::kLtype, R12Table::kLayer, R12Table::kStyle, R12Table::kView,
                       R12Table::kUcs, R12Table::kAppid, R12Table::kDimstyle})
        write_table(t);
    out_.text(0, "ENDSEC");
}

void R12Reader::write_blocks()
{
    out_.text(0, "SECTION");
    out_.text(2, "BLOCKS");
    write_records(blocks_begin_, blocks_end_, true);
    out_.text(0, "ENDSEC");
}

void R12Reader::write_entities()
{
    out_.text(0, "SECTION");
    out_.text(2, "ENTITIES");
    write_records(entities_begin_, entities_end_, false);
    out_.text(0, "ENDSEC");
}

void R12Reader::write_records(size_t begin, size_t end, bool in_blocks)
{
    size_t p = begin;
    // The rest of the section left out where the walk cannot go on.
    while (p < end) {
        // A file holds at most one record per 8 of its bytes: more means
        // jumps that lead back to records already read.
        if (++visited_ > n_ / 8) return left_out("の飛び先が循環しています");
        if (end - p < 8) return left_out("が途中で切れています");
        const uint16_t size = u16(p + 2);
        const bool jump = d_[p] == static_cast<uint8_t>(R12EntityType::kJump);
        if (size < 8 + (checked_ && !jump ? 2u : 0u)) return left_out("の長さが 0 です");
        if (size > end - p) return left_out("の長さが部の外に及びます");
        if (jump) {
            // A jump has no layer or options: its address follows its size
            // (a record of 8 bytes; whether R11 adds its check value, no
            // file shows, so none is asked for).  Its top byte names the
            // section: the blocks' flag the blocks and the extras' flag the
            // extra entities (where AutoCAD puts a record that grew, with a
            // jump back after it), the address counted from the section's
            // start; 0 the entities, the address counted from the start of
            // the file, as AutoCAD's jump back out of the extras holds it
            // (and as a sequence end holds its polyline's address).
            const uint32_t to = u32(p + 4);
            const uint32_t section = to & ~kR12SizeMask;
            size_t lo = 0, hi = entities_end_;
            if (section == kR12ExtrasFlag) lo = extras_begin_, hi = extras_end_;
            else if (section == kR12BlocksFlag) lo = blocks_begin_, hi = blocks_end_;
            else if (section != 0) return left_out("の飛び先がありません");
            const size_t target = lo + (to & kR12SizeMask);
            if (target >= hi || (section == 0 && target < entities_begin_)) return left_out("の飛び先がファイルの外です");
            p = target;
            end = hi;
            continue;
        }
        if (checked_ && dwgCrc16(d_ + p, size - 2u, kDwgCrcSeed) != u16(p + size - 2)) {
            left_out("の検査値が合いません");
            p += size;
            continue;
        }
        const size_t mark = out_.mark();
        try {
            write_record(p, size, in_blocks);
        } catch (const R12ShortRecord&) {
            // The record (whole by its size and check value) ends before
            // the fields its flags call for: it keeps the fields read.
        } catch (const OdError& e) {
            if (e.code() != eBadDwgFile) throw;
            out_.takeBack(mark);
            if (damaged_records_++ == 0) first_damage_ = e.what();
        }
        p += size;
    }
}

void R12Reader::write_record(size_t p, size_t size, bool in_blocks)
{
    const uint8_t type = d_[p];
    if (type & kR12DeletedEntity) return;
    const R12EntityInfo* info = r12EntityInfo(type);
    if (!info) return;  // REPEAT, ENDREP, LOAD: nothing of the drawing
    const uint8_t flags = d_[p + 1];
    const size_t end = p + size - (checked_ ? 2 : 0);
    size_t q = p + 4;
    const auto need = [&](size_t k) {
        if (k > end - q) throw R12ShortRecord{};
    };
    const uint16_t layer = u16(q);
    const uint16_t options = u16(q + 2);
    q += 4;
    uint8_t extra = 0;
    const uint8_t* eed_at = nullptr;
    size_t eed_size = 0;
    if (flags & kR12HasExtra) {
        need(1);
        extra = d_[q++];
        if (extra & kR12ExtraData) {
            need(2);
            const uint16_t eed = u16(q);
            q += 2;
            need(eed);
            eed_at = d_ + q;
            eed_size = eed;
            q += eed;
        }
    }
    int color = -1;
    if (flags & kR12HasColor) {
        need(1);
        color = d_[q++];
    }
    int ltype = -1;
    if (flags & kR12HasLinetype) {
        if (checked_) {
            need(2);
            ltype = u16(q);
            q += 2;
        } else {
            // R10 gives the index in a byte, 255 for BYBLOCK (AutoCAD's
            // blocks of dimensions and their DXF twins say so); BYLAYER
            // is the byte left out.
            need(1);
            ltype = d_[q] == 0xFF ? kR12LinetypeByBlock : d_[q];
            ++q;
        }
    }
    double elevation = 0;
    const bool flat = info->flatPoints && (flags & kR12HasElevation);
    if ((flags & kR12HasElevation) && !info->flatPoints) {
        need(8);
        elevation = rd(q);
        q += 8;
    }
    double thickness = 0;
    if (flags & kR12HasThickness) {
        need(8);
        thickness = rd(q);
        q += 8;
    }
    std::string handle;
    if (flags & kR12HasHandle) {
        need(1);
        const uint8_t len = d_[q++];
        need(len);
        if (len > 8) damaged(info->dxfName, "のハンドルが長すぎます");
        char hex[3];
        for (uint8_t k = 0; k < len; ++k) {
            std::snprintf(hex, sizeof hex, "%02X", d_[q + k]);
            handle += hex;
        }
        q += len;
        const size_t nz = handle.find_first_not_of('0');
        handle = nz == std::string::npos ? std::string() : handle.substr(nz);
    }
    if (extra & kR12ExtraViewport) {
        need(2);
        q += 2;
    }

    const R12EntityType kind = info->type;
    if (kind == R12EntityType::kBlock) {
        if (!in_blocks) return;
        current_block_ = nullptr;
        for (const R12ReadBlock& b : blocks_)
            if (b.address == p - blocks_begin_ && !(b.flags & kR12Deleted)) current_block_ = &b;
        if (!current_block_) return;
    }
    // Entities of a block the table does not hold are passed over.
    if (in_blocks && !current_block_) return;
    out_.text(0, info->dxfName);
    if (!handle.empty()) out_.text(5, handle);
    out_.text(8, name_of(layers_, layer, "画層"));
    if (ltype >= 0 && kind != R12EntityType::kBlock && kind != R12EntityType::kEndBlock) {
        if (ltype == kR12LinetypeByLayer) out_.text(6, "BYLAYER");
        else if (ltype == kR12LinetypeByBlock) out_.text(6, "BYBLOCK");
        else out_.text(6, name_of(ltypes_, static_cast<size_t>(ltype), "線種"));
    }
    if (color >= 0) out_.integer(62, color);
    if (flags & kR12HasThickness) out_.real(39, thickness);
    if (flags & kR12HasExtra) out_.integer(67, 1);
    if (kind == R12EntityType::kBlock) {
        out_.text(2, current_block_->name);
        out_.integer(70, current_block_->flags & 0x7F);
    }
    if ((flags & kR12HasFollowers) && (kind == R12EntityType::kInsert || kind == R12EntityType::kPolyline))
        out_.integer(66, 1);
    if (kind == R12EntityType::kPolyline) out_.point(10, 0, 0, elevation);
    for (size_t f = 0; f < info->fieldCount; ++f) {
        const R12Field& field = info->fields[f];
        if (field.bit >= 0 && !(options & (1u << field.bit))) continue;
        switch (field.kind) {
        case R12FieldKind::kElevPoint:
            need(16);
            out_.point(field.code, rd(q), rd(q + 8), elevation);
            q += 16;
            break;
        case R12FieldKind::kFlatPoint:
            need(flat ? 16 : 24);
            out_.point(field.code, rd(q), rd(q + 8), flat ? 0.0 : rd(q + 16));
            q += flat ? 16 : 24;
            break;
        case R12FieldKind::kPoint3:
            need(24);
            out_.point(field.code, rd(q), rd(q + 8), rd(q + 16));
            q += 24;
            break;
        case R12FieldKind::kReal:
            need(8);
            out_.real(field.code, rd(q));
            q += 8;
            break;
        case R12FieldKind::kAngle:
            need(8);
            out_.real(field.code, r12ReadDegreesOf(rd(q)));
            q += 8;
            break;
        case R12FieldKind::kShort:
            need(2);
            out_.integer(field.code, static_cast<int16_t>(u16(q)));
            q += 2;
            break;
        case R12FieldKind::kByte:
            need(1);
            out_.integer(field.code, d_[q]);
            q += 1;
            break;
        case R12FieldKind::kText: {
            need(2);
            const uint16_t len = u16(q);
            q += 2;
            need(len);
            out_.text(field.code, std::string_view(reinterpret_cast<const char*>(d_ + q), len));
            q += len;
            break;
        }
        case R12FieldKind::kBlockRef: {
            need(2);
            const uint16_t index = u16(q);
            q += 2;
            if (index >= blocks_.size()) damaged(info->dxfName, "のブロックの番号が範囲外です");
            out_.text(field.code, blocks_[index].name);
            break;
        }
        case R12FieldKind::kDimstyleRef: {
            need(2);
            const uint16_t index = u16(q);
            q += 2;
            if (index < dimstyles_.size()) out_.text(field.code, dimstyles_[index]);
            break;
        }
        case R12FieldKind::kStyleRef:
            need(1);
            out_.text(field.code, name_of(styles_, d_[q], "文字スタイル"));
            q += 1;
            break;
        case R12FieldKind::kShapeNo:
            need(1);
            out_.text(field.code, std::to_string(d_[q]));
            q += 1;
            break;
        case R12FieldKind::kAddress:
            need(4);
            q += 4;
            break;
        }
    }
    if (eed_at) write_extended_data(eed_at, eed_size);
    if (kind == R12EntityType::kEndBlock) current_block_ = nullptr;
}

void R12Reader::write_extended_data(const uint8_t* p, size_t n)
{
    size_t i = 0;
    const auto has = [&](size_t k) { return k <= n - i; };
    while (i < n) {
        const uint8_t code = p[i++];
        if (code == 1) {
            if (!has(2) || r12Get16(p + i) >= appids_.size()) return;
            out_.text(1001, appids_[r12Get16(p + i)]);
            i += 2;
        } else if (code == 0 || code == 4) {
            if (!has(1) || !has(1u + p[i])) return;
            const size_t len = p[i];
            if (code == 0) out_.text(1000, std::string_view(reinterpret_cast<const char*>(p + i + 1), len));
            i += 1 + len;  // binary chunks are not carried
        } else if (code == 2) {
            if (!has(1)) return;
            out_.text(1002, p[i++] ? "}" : "{");
        } else if (code == 3) {
            if (!has(2) || r12Get16(p + i) >= layers_.size()) return;
            out_.text(1003, layers_[r12Get16(p + i)]);
            i += 2;
        } else if (code == 5) {
            if (!has(8)) return;
            uint64_t h = 0;
            for (int b = 0; b < 8; ++b) h = (h << 8) | p[i + b];
            char hex[24];
            std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(h));
            out_.text(1005, hex);
            i += 8;
        } else if (code >= 10 && code <= 15) {
            if (!has(24)) return;
            out_.point(1000 + code, r12GetDouble(p + i), r12GetDouble(p + i + 8), r12GetDouble(p + i + 16));
            i += 24;
        } else if (code >= 40 && code <= 42) {
            if (!has(8)) return;
            out_.real(1000 + code, r12GetDouble(p + i));
            i += 8;
        } else if (code == 70) {
            if (!has(2)) return;
            out_.integer(1070, static_cast<int16_t>(r12Get16(p + i)));
            i += 2;
        } else if (code == 71) {
            if (!has(4)) return;
            out_.integer32(1071, r12Get32(p + i));
            i += 4;
        } else {
            return;
        }
    }
}

std::string R12Reader::read(size_t* damaged_records, std::string* first_damage)
{
    read_header();
    read_tables();
    write_header();
    write_tables();
    write_blocks();
    write_entities();
    out_.text(0, "EOF");
    *damaged_records = damaged_records_;
    *first_damage = first_damage_;
    return out_.bytes();
}

}  // namespace

bool kitIsDwgR12(const char* data, size_t size)
{
    return size >= 6 && (std::string_view(data, 6) == "AC1009" || std::string_view(data, 6) == "AC1006");
}

std::unique_ptr<OdDbDatabase> kitReadDwgR12(const char* data, size_t size, KitReadReport* report)
{
    if (report) *report = KitReadReport{};
    try {
        if (!kitIsDwgR12(data, size)) throw OdError(eBadDwgFile, "R12 の DWG ファイルではありません。");
        R12Reader reader(reinterpret_cast<const uint8_t*>(data), size);
        size_t damaged_records = 0;
        std::string first_damage;
        const std::string dxf = reader.read(&damaged_records, &first_damage);
        std::unique_ptr<OdDbDatabase> db;
        try {
            db = kitReadDxf(dxf.data(), dxf.size(), report);
        } catch (const OdError& e) {
            // What the records said does not make a drawing.
            if (e.code() == eOutOfMemory) throw;
            throw OdError(eBadDwgFile, std::string("DWG ファイルが壊れています（") + e.what() + "）。");
        }
        // Records left out, and no entity: the file holds nothing.
        if (damaged_records > 0) {
            bool any = false;
            for (const OdDbBlockTableRecord* b : db->blocks()) any = any || !b->entities().empty();
            if (!any) throw OdError(eBadDwgFile, first_damage);
        }
        if (report) report->damaged += static_cast<int>(std::min<size_t>(damaged_records, 0x7FFFFFFF));
        return db;
    } catch (const std::bad_alloc&) {
        throw OdError(eOutOfMemory);
    }
}
