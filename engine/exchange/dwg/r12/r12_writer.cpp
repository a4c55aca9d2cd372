/*
 * Turns a drawing database into the bytes of an R12 or R10 DWG file by way of its DXF form:
 * kitWriteDwgR12 has the DXF text made, parses it into a group list and hands that to R12Writer.
 * There split() sorts the groups into header variables, tables, blocks and entities, kept as
 * ranges of group indices, and builds the name lists that turn names into record numbers. write()
 * then appends the sections to out_ and sets their addresses in the header last, when they are
 * known. The block section is built before the tables, because block records hold offsets into it.
 * r11_ selects the layout with markers, check values and an aux header.
 */
#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/r12/r12_file.h"
#include "engine/exchange/dwg/r12/r12_layout.h"
#include "engine/exchange/od_error.h"
#include "main/files/dxf/codec/dxf_groups.h"

namespace {

// Angles are in degrees in the DXF groups and in radians in the records, so a 90 is stored as
// about 1.5708.
constexpr double kR12WriteRadians = 3.14159265358979323846 / 180.0;
// The longest text one field of a record takes (a record is at most
// 65535 bytes long and holds three texts at most).
constexpr size_t kR12WriteLongestText = 16000;

// Folds a to z and nothing else, without asking the locale; bytes outside that range have to match
// exactly.
bool r12_write_same_name(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// The longest head of s of at most max bytes that ends between two
// characters (a Shift-JIS lead byte takes its trail byte with it).
std::string r12_write_fit(std::string_view s, size_t max)
{
    size_t n = 0;
    while (n < s.size()) {
        const auto c = static_cast<unsigned char>(s[n]);
        // A lead byte that is the last byte of s counts as one, so n never passes the end. With
        // max 3, two ASCII letters followed by a two-byte character give just the letters, as 2 +
        // 2 is more than 3.
        const size_t w = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && n + 1 < s.size() ? 2 : 1;
        if (n + w > max) break;
        n += w;
    }
    return std::string(s.substr(0, n));
}

// The names of a table as the file holds them: at most 31 bytes, a name
// cut to that made unique again with "~2", "~3" ... (the entities refer
// to records by their place, so they keep their records).
std::vector<std::string> r12_write_stored_names(const std::vector<std::string>& names)
{
    // The result runs parallel to names: callers use entry k for record k, so no name may be
    // dropped or moved here.
    std::vector<std::string> out;
    // A candidate clashes with the names stored so far and also with short names further down the
    // list. Those are stored unchanged when their turn comes, so a cut name must avoid them in
    // advance.
    const auto taken = [&](const std::string& n) {
        for (const std::string& o : out)
            if (r12_write_same_name(o, n)) return true;
        for (const std::string& o : names)
            if (o.size() < kR12NameSize && r12_write_same_name(o, n)) return true;
        return false;
    };
    for (const std::string& name : names) {
        std::string n = r12_write_fit(name, kR12NameSize - 1);
        if (n.size() != name.size()) {
            // Each round cuts the original name again, since the tail grows: "~9" takes two bytes
            // of the room and "~10" three. The bound on k ends the search with the last candidate.
            // Names that needed no cut skip this loop and stay as they are, even if they repeat.
            for (int k = 2; taken(n) && k < 100000; ++k) {
                const std::string tail = "~" + std::to_string(k);
                n = r12_write_fit(name, kR12NameSize - 1 - tail.size()) + tail;
            }
        }
        out.push_back(n);
    }
    return out;
}

// One object of the R12 DXF form: its groups [begin, end), the first its
// 0 group.
struct R12WriteObject {
    // begin equal to end stands for no object at all, as a real one holds at least its 0 group.
    size_t begin = 0, end = 0;
};

// A block definition: head is its BLOCK object and tail its ENDBLK. tail stays the empty range
// when the definition is not closed, and block_section() tests for that.
struct R12WriteBlock {
    R12WriteObject head;
    std::vector<R12WriteObject> entities;
    R12WriteObject tail;
};

// One instance writes one file, because split() and block_section() append to members that nothing
// clears. The group list is held by reference and has to outlive the writer.
class R12Writer {
public:
    R12Writer(const DxfGroupList& g, bool r11, KitWriteReport* report) : g_(g), r11_(r11), report_(report) {}
    std::string write(const std::string& code);

private:
    void split();
    // Starts after the object's 0 group and returns the first match. The value for "not found" is
    // o.end, which belongs to the next object, so it must be tested before it is used as an index.
    size_t find(const R12WriteObject& o, int code) const
    {
        for (size_t i = o.begin + 1; i < o.end; ++i)
            if (g_.code(i) == code) return i;
        return o.end;
    }
    bool has(const R12WriteObject& o, int code) const { return find(o, code) != o.end; }
    // The default stands in for a group that is absent, one that does not read as a number and one
    // that is infinite or NaN, so such values do not reach a record.
    double real(const R12WriteObject& o, int code, double if_absent = 0) const
    {
        const size_t i = find(o, code);
        double v = if_absent;
        if (i != o.end && !g_.real(i, &v)) v = if_absent;
        return std::isfinite(v) ? v : if_absent;
    }
    int64_t integer(const R12WriteObject& o, int code, int64_t if_absent = 0) const
    {
        const size_t i = find(o, code);
        int64_t v = if_absent;
        if (i != o.end && !g_.integer(i, &v)) v = if_absent;
        return v;
    }
    std::string_view text(const R12WriteObject& o, int code) const
    {
        const size_t i = find(o, code);
        return i == o.end ? std::string_view() : g_.text(i);
    }
    std::string_view type_of(const R12WriteObject& o) const { return g_.text(o.begin); }
    // A table's names and the place of each, found exactly or, failing
    // that, without regard to case.
    struct Names {
        std::vector<std::string> list;
        std::unordered_map<std::string, int> place;
        // A repeated name keeps its first place in the map but still takes a slot in the list, so
        // that list positions go on matching record numbers. Adding A, B, A gives three slots,
        // with A found at 0.
        void add(std::string_view name)
        {
            place.emplace(std::string(name), static_cast<int>(list.size()));
            list.emplace_back(name);
        }
    };
    static int index_of(const Names& names, std::string_view name)
    {
        // The exact match goes first so that "Wall" and "WALL", if both are in the table, each
        // find their own record. The linear search runs on a miss only.
        if (const auto it = names.place.find(std::string(name)); it != names.place.end()) return it->second;
        for (size_t i = 0; i < names.list.size(); ++i)
            if (r12_write_same_name(names.list[i], name)) return static_cast<int>(i);
        return -1;
    }
    void put_name(std::string& r, std::string_view name, size_t size) const
    {
        // Cutting to size - 1 keeps at least one zero byte behind the name, and the padding gives
        // the field its fixed width whatever the name's length.
        std::string n = r12_write_fit(name, size - 1);
        n.resize(size, '\0');
        r += n;
    }
    void finish_record(std::string& r, size_t size) const;
    // The size of the table's records in this version (0: R10 has none).
    uint16_t record_size(R12Table t) const;
    // The check value of an entity record (R11 on).
    size_t check_size() const { return r11_ ? 2 : 0; }
    void write_header_vars(std::string& h) const;
    std::string table_record(R12Table t, const R12WriteObject& o, const std::string& stored_name) const;
    void write_tables();
    // The records of the entities appended to dst; owners of sequence ends
    // are given as base + their offset in dst.
    void write_entities(const std::vector<R12WriteObject>& list, std::string& dst, uint32_t base);
    std::string block_section(std::vector<uint32_t>& block_at);
    void write_aux_header(size_t entities_begin, size_t entities_end, size_t blocks_begin, size_t extras_begin,
                          size_t aux_at);
    // The extended data of the object's groups 1001 ... in the record's
    // form, or empty (an application the table lacks ends it).
    std::string extended_data(const R12WriteObject& o) const;
    // The record of the entity, or empty when it cannot be written.
    std::string entity_record(const R12WriteObject& o, uint32_t owner, bool inBlock) const;

    const DxfGroupList& g_;
    bool r11_;
    KitWriteReport* report_;
    std::string out_;
    // A variable's range begins at its 9 group, so find(), which skips the first group, searches
    // the values alone.
    std::vector<std::pair<std::string, R12WriteObject>> header_;
    std::vector<R12WriteObject> tables_[kR12TableCount];
    std::vector<R12WriteBlock> blocks_;
    std::vector<R12WriteObject> entities_;
    Names layers_, ltypes_, styles_, dimstyles_, appids_, block_names_;
    // Filled by write_tables() and read twice afterwards, for the aux header and for the table
    // entries of the file header. A table this version lacks keeps its zeros.
    struct TableSpot {
        uint16_t size = 0, count = 0;
        uint32_t address = 0;
    } spots_[kR12TableCount];
    // The offset of each block's first record within the block section, parallel to blocks_.
    // block_section() fills it and write_tables() reads it, in that order.
    std::vector<uint32_t> block_at_;
    int layer0_ = 0;
    bool added_layer0_ = false;
    // The layer's index, layer "0" for a name the table lacks.
    uint16_t layer_index(std::string_view name) const
    {
        const int i = index_of(layers_, name);
        return static_cast<uint16_t>(i < 0 ? layer0_ : i);
    }
};

void R12Writer::split()
{
    // Objects of a section: each 0 group opens one.
    size_t i = 0;
    const size_t n = g_.size();
    // The object that starts at b runs to the next 0 group or the end of the list. ENDSEC is
    // itself a 0 group, so an object cannot reach past its section.
    const auto object_at = [&](size_t b) {
        size_t e = b + 1;
        while (e < n && g_.code(e) != 0) ++e;
        return R12WriteObject{b, e};
    };
    while (i < n) {
        // Groups outside a section handled below are stepped over one at a time. The contents of
        // an unknown section are thus passed by until the next SECTION.
        if (!(g_.code(i) == 0 && g_.text(i) == "SECTION") || i + 1 >= n) {
            ++i;
            continue;
        }
        const std::string_view section = g_.text(i + 1);
        i += 2;
        if (section == "HEADER") {
            // No objects occur among the header variables, so any 0 group ends the section. Each
            // variable takes the groups from its 9 up to the next 9 or 0.
            while (i < n && !(g_.code(i) == 0)) {
                if (g_.code(i) == 9) {
                    size_t e = i + 1;
                    while (e < n && g_.code(e) != 9 && g_.code(e) != 0) ++e;
                    header_.push_back({std::string(g_.text(i)), R12WriteObject{i, e}});
                    i = e;
                } else {
                    ++i;
                }
            }
        } else if (section == "TABLES") {
            int table = -1;
            while (i < n && !(g_.code(i) == 0 && g_.text(i) == "ENDSEC")) {
                const R12WriteObject o = object_at(i);
                const std::string_view type = g_.text(i);
                if (type == "TABLE") {
                    table = -1;
                    const std::string_view name = text(o, 2);
                    // A table name that matches none leaves table at -1, and the records under it
                    // are then dropped.
                    for (int t = 0; t < kR12TableCount; ++t)
                        if (name == r12TableInfo(static_cast<R12Table>(t)).dxfName) table = t;
                } else if (type == "ENDTAB") {
                    table = -1;
                } else if (table >= 0) {
                    tables_[table].push_back(o);
                }
                i = o.end;
            }
        } else if (section == "BLOCKS") {
            R12WriteBlock* block = nullptr;
            while (i < n && !(g_.code(i) == 0 && g_.text(i) == "ENDSEC")) {
                const R12WriteObject o = object_at(i);
                const std::string_view type = g_.text(i);
                if (type == "BLOCK") {
                    const std::string_view name = text(o, 2);
                    // The spaces' blocks have no place in the block section:
                    // their entities are the entity section's.
                    const bool space = r12_write_same_name(name, "*Model_Space") ||
                                       r12_write_same_name(name, "*Paper_Space") ||
                                       r12_write_same_name(name, "$MODEL_SPACE") ||
                                       r12_write_same_name(name, "$PAPER_SPACE");
                    block = nullptr;
                    if (!space) {
                        blocks_.push_back({o, {}, {}});
                        // This pointer is good only until blocks_ grows again. It is cleared on
                        // each BLOCK and set anew after the push, so it is not used across a
                        // reallocation. While it is null, objects read here are dropped, which is
                        // how the entities of the spaces' blocks are passed over.
                        block = &blocks_.back();
                        // Added in step with blocks_, so a name's index here is also the block's
                        // record number, the value an entity's block reference stores.
                        block_names_.add(name);
                    }
                } else if (type == "ENDBLK") {
                    if (block) block->tail = o;
                    block = nullptr;
                } else if (block) {
                    block->entities.push_back(o);
                }
                i = o.end;
            }
        } else if (section == "ENTITIES") {
            while (i < n && !(g_.code(i) == 0 && g_.text(i) == "ENDSEC")) {
                const R12WriteObject o = object_at(i);
                // File order is kept, as write_entities() relies on attributes, vertices and
                // sequence ends coming directly after the entity they belong to.
                entities_.push_back(o);
                i = o.end;
            }
        }
    }
    // The name lists are filled in the order of tables_, the order in which write_tables() writes
    // the records. An index found by name is therefore the number of the record in the file.
    for (const R12WriteObject& o : tables_[static_cast<int>(R12Table::kLayer)]) layers_.add(text(o, 2));
    // Entities of a layer the table lacks go on layer "0", which a drawing
    // without one is given: every index in the file names a record.
    layer0_ = index_of(layers_, "0");
    if (layer0_ < 0) {
        // The added layer takes the number after the last one: with three layers in the table it
        // is 3, and write_tables() has to append its record behind those three.
        layer0_ = static_cast<int>(layers_.list.size());
        layers_.add("0");
        added_layer0_ = true;
    }
    for (const R12WriteObject& o : tables_[static_cast<int>(R12Table::kLtype)]) ltypes_.add(text(o, 2));
    for (const R12WriteObject& o : tables_[static_cast<int>(R12Table::kStyle)]) styles_.add(text(o, 2));
    for (const R12WriteObject& o : tables_[static_cast<int>(R12Table::kDimstyle)]) dimstyles_.add(text(o, 2));
    for (const R12WriteObject& o : tables_[static_cast<int>(R12Table::kAppid)]) appids_.add(text(o, 2));
    // Counts and indices are 16-bit in the file.
    bool too_many = blocks_.size() > 0xFFFF;
    for (const auto& t : tables_) too_many = too_many || t.size() > 0xFFFF;
    if (too_many) throw OdError(eNotImplemented, "表の記録が多すぎて R12 の DWG ファイルに書けません。");
}

// size is the length of the finished record, check value included. For 40 on R11, 33 bytes are
// padded to 38, and the check value over those 38 fills the last two. A record already longer than
// size is not cut.
void R12Writer::finish_record(std::string& r, size_t size) const
{
    if (!r11_) {
        // R10 records end without a check value.
        if (r.size() < size) r.resize(size, '\0');
        return;
    }
    if (r.size() + 2 < size) r.resize(size - 2, '\0');
    r12Put16(r, dwgCrc16(r.data(), r.size(), kDwgCrcSeed));
}

uint16_t R12Writer::record_size(R12Table t) const
{
    const R12TableInfo& info = r12TableInfo(t);
    return r11_ ? info.recordSize : info.r10RecordSize;
}

std::string R12Writer::table_record(R12Table t, const R12WriteObject& o, const std::string& stored_name) const
{
    std::string r;
    // Only the low seven bits of group 70 are kept; the top bit of the stored byte is always
    // clear.
    r.push_back(static_cast<char>(integer(o, 70) & 0x7F));
    put_name(r, stored_name, kR12NameSize);
    // This word after the name exists in the R11 layout alone. write_tables() repeats it in the
    // records it builds by hand, which must keep the same head.
    if (r11_) r12Put16(r, 0xFFFF);
    // These helpers append one field each, so the order of the calls below is the layout of the
    // record. Moving, adding or dropping a call shifts every field after it.
    const auto rd = [&](int code, double if_absent = 0) { r12PutDouble(r, real(o, code, if_absent)); };
    const auto angle = [&](int code) { r12PutDouble(r, real(o, code) * kR12WriteRadians); };
    const auto rs = [&](int code, int64_t if_absent = 0) { r12Put16(r, static_cast<uint16_t>(integer(o, code, if_absent))); };
    switch (t) {
    case R12Table::kLayer: {
        rs(62, 7);
        const int lt = index_of(ltypes_, text(o, 6));
        // A line type the table lacks becomes index 0, the first record.
        r12Put16(r, static_cast<uint16_t>(lt < 0 ? 0 : lt));
        break;
    }
    case R12Table::kStyle:
        rd(40);
        rd(41, 1);
        angle(50);
        r.push_back(static_cast<char>(integer(o, 71)));
        rd(42, 0.2);
        put_name(r, text(o, 3), 64);
        put_name(r, text(o, 4), 64);
        break;
    case R12Table::kLtype: {
        put_name(r, text(o, 3), 48);
        r.push_back(static_cast<char>(integer(o, 72, 65)));
        std::vector<double> dashes;
        for (size_t i = o.begin + 1; i < o.end && dashes.size() < 12; ++i) {
            double v = 0;
            // A dash that is not finite is stored as 0 instead of being left out, so the later
            // dashes keep their places.
            if (g_.code(i) == 49 && g_.real(i, &v)) dashes.push_back(std::isfinite(v) ? v : 0.0);
        }
        // The count is written before the list is filled up, so it tells the dashes really there.
        // Three dashes give a count of 3, then their values and nine zeros, as the record always
        // has twelve slots.
        r.push_back(static_cast<char>(dashes.size()));
        rd(40);
        dashes.resize(12, 0.0);
        for (double v : dashes) r12PutDouble(r, v);
        break;
    }
    case R12Table::kView:
        rd(40);
        rd(10);
        rd(20);
        rd(41);
        rd(11);
        rd(21);
        // Without its groups the view direction comes out as (0, 0, 1) and not as a vector of no
        // length. The axes of a UCS below get (1, 0, 0) and (0, 1, 0) in the same way.
        rd(31, 1);
        rd(12);
        rd(22);
        rd(32);
        rd(42, 50);
        rd(43);
        rd(44);
        angle(50);
        rs(71);
        r12Put16(r, 0);
        break;
    case R12Table::kUcs:
        rd(10);
        rd(20);
        rd(30);
        rd(11, 1);
        rd(21);
        rd(31);
        rd(12);
        rd(22, 1);
        rd(32);
        break;
    case R12Table::kDimstyle: {
        size_t count = 0;
        const R12DimstyleField* fields = r12DimstyleFields(&count);
        for (size_t k = 0; k < count; ++k) {
            // The layout comes from a list of fields: 'd' is a real, 's' a 16-bit integer, 'c' a
            // byte, and anything else a text of fixed size. A byte whose code is negative has no
            // DXF group and is written as 0 to hold its place.
            const R12DimstyleField& f = fields[k];
            const auto whole = static_cast<int64_t>(f.ifAbsent);
            if (f.kind == 'd') rd(f.code, f.ifAbsent);
            else if (f.kind == 's') rs(f.code, whole);
            else if (f.kind == 'c') r.push_back(static_cast<char>(f.code < 0 ? 0 : integer(o, f.code, whole)));
            else put_name(r, text(o, f.code), f.size);
        }
        break;
    }
    case R12Table::kVport:
        rd(10);
        rd(20);
        rd(11, 1);
        rd(21, 1);
        rd(17);
        rd(27);
        rd(37);
        rd(16);
        rd(26);
        rd(36, 1);
        angle(51);
        rd(40, 9);
        rd(12);
        rd(22);
        rd(41, 1);
        rd(42, 50);
        rd(43);
        rd(44);
        // Groups 71 to 78 in turn. An absent one is 0, save for 72 (k = 1), which is 100.
        for (int k = 0; k < 8; ++k) rs(71 + k, k == 1 ? 100 : 0);
        angle(50);
        rd(13);
        rd(23);
        rd(14, 1);
        rd(24, 1);
        rd(15);
        rd(25);
        break;
    // Tables without a case, kAppid among them, carry just the flags and the name here;
    // finish_record() pads the rest of the record with zeros.
    default: break;
    }
    finish_record(r, record_size(t));
    return r;
}

void R12Writer::write_tables()
{
    for (int t = 0; t < kR12TableCount; ++t) {
        const R12Table table = static_cast<R12Table>(t);
        const R12TableInfo& info = r12TableInfo(table);
        if (record_size(table) == 0) continue;  // a table R10 does not have
        if (r11_) r12AppendMarker(out_, info.marker, false);
        // The address is taken after the begin marker, so it points at the first record. It is set
        // even when the table turns out to be empty.
        TableSpot& spot = spots_[t];
        spot.size = record_size(table);
        spot.address = static_cast<uint32_t>(out_.size());
        if (table == R12Table::kBlock) {
            const std::vector<std::string> stored = r12_write_stored_names(block_names_.list);
            for (size_t k = 0; k < blocks_.size(); ++k) {
                std::string r;
                r.push_back(static_cast<char>(integer(blocks_[k].head, 70) & 0x7F));
                put_name(r, stored[k], kR12NameSize);
                if (r11_) r12Put16(r, 0xFFFF);
                // The flag is combined with the block's offset from the start of the block
                // section, not from the start of the file. block_section() limits the section's
                // size so that the offset stays clear of the flag.
                r12Put32(r, kR12BlocksFlag | block_at_[k]);
                if (r11_) r12Put32(r, 0xFFFFFFFF);
                finish_record(r, spot.size);
                out_ += r;
                ++spot.count;
            }
        }
        // The VX table stays empty.  Its 43-byte records name a viewport
        // entity (LibreDWG reads an RS address, an RS viewport index and
        // an RS previous record), but no sample shows what AutoCAD puts
        // in them, and a viewport entity with its view in its extended
        // data reads whole without one.
        if (table != R12Table::kVx && table != R12Table::kBlock) {
            const std::vector<R12WriteObject>& records = tables_[t];
            std::vector<std::string> names;
            for (const R12WriteObject& o : records) names.emplace_back(text(o, 2));
            const std::vector<std::string> stored = r12_write_stored_names(names);
            for (size_t k = 0; k < records.size(); ++k) {
                out_ += table_record(table, records[k], stored[k]);
                ++spot.count;
            }
            // Written after all other layers, because split() gave the added layer the number
            // following theirs.
            if (table == R12Table::kLayer && added_layer0_) {
                // Layer "0": colour 7, the first line type.
                std::string r;
                r.push_back('\0');
                put_name(r, "0", kR12NameSize);
                if (r11_) r12Put16(r, 0xFFFF);
                r12Put16(r, 7);
                r12Put16(r, 0);
                finish_record(r, spot.size);
                out_ += r;
                ++spot.count;
            }
        }
        if (r11_) r12AppendMarker(out_, info.marker, true);
    }
}

// Works in two passes: the first decides options and flags, the second writes the parts those bits
// announce. A reader learns from the bits alone what follows, so each condition that sets a bit
// must agree with the one that writes the part. An empty result tells write_entities() to leave
// the entity out.
std::string R12Writer::entity_record(const R12WriteObject& o, uint32_t owner, bool inBlock) const
{
    const std::string type(type_of(o));
    const R12EntityInfo* info = r12EntityInfoByName(type);
    if (!info) return std::string();
    const R12EntityType kind = info->type;
    // Which optional fields are there.
    uint16_t options = 0;
    for (size_t f = 0; f < info->fieldCount; ++f) {
        const R12Field& field = info->fields[f];
        // A field without a bit is mandatory and is written from its default when its group is
        // absent.
        if (field.bit < 0) continue;
        bool present = field.code >= 0 && has(o, field.code);
        // The name has to be in the table, so an optional reference to a dimension style is never
        // written with an index of -1.
        if (field.kind == R12FieldKind::kDimstyleRef) present = present && r11_ && index_of(dimstyles_, text(o, 3)) >= 0;
        // An extrusion direction of (0, 0, 1) is the DXF default and is treated as absent, which
        // saves 24 bytes in the record.
        if (field.code == 210 && present)
            present = !(real(o, 210) == 0 && real(o, 220) == 0 && real(o, 230, 1) == 1);
        if (field.code == 1 && present && kind == R12EntityType::kBlock) present = !text(o, 1).empty();
        // Bits come from the field list: with the fields of bits 0 and 2 present, options is 5.
        if (present) options = static_cast<uint16_t>(options | (1u << field.bit));
    }
    // The elevation: the z of the first point that has none of its own.
    double elevation = 0;
    bool flat = info->flatPoints;
    if (kind == R12EntityType::kPolyline) {
        elevation = real(o, 30);
    } else {
        for (size_t f = 0; f < info->fieldCount; ++f) {
            const R12Field& field = info->fields[f];
            if (field.kind == R12FieldKind::kElevPoint && (field.bit < 0 || (options & (1u << field.bit)))) {
                elevation = real(o, field.code + 20);
                break;
            }
            // One z other than 0 is enough to keep all points of the entity in three coordinates.
            // A line from (0, 0, 0) to (5, 5, 2) is not flat and is stored with six reals.
            if (field.kind == R12FieldKind::kFlatPoint && real(o, field.code + 20) != 0) flat = false;
        }
    }
    uint8_t flags = 0;
    // The default of 256 lies outside the range tested next, so an entity without a colour sets no
    // flag. The test also makes sure that the value fits the single byte written below.
    const int64_t color = integer(o, 62, 256);
    if (has(o, 62) && color >= 0 && color <= 255) flags |= kR12HasColor;
    const std::string_view lt_name = text(o, 6);
    int ltype = -1;
    // An absent name, BYLAYER and a name the table lacks all leave ltype at -1, and then neither
    // flag nor index is written.
    if (!lt_name.empty() && !r12_write_same_name(lt_name, "BYLAYER")) {
        if (r12_write_same_name(lt_name, "BYBLOCK")) ltype = kR12LinetypeByBlock;
        else ltype = index_of(ltypes_, lt_name);
    }
    if (ltype >= 0 && kind != R12EntityType::kBlock && kind != R12EntityType::kEndBlock) flags |= kR12HasLinetype;
    // The same bit has two meanings. For types with flat points it says that the z values are all
    // 0 and left out; for the others it says that an elevation follows.
    if (info->flatPoints ? flat : elevation != 0) flags |= kR12HasElevation;
    if (has(o, 39) && real(o, 39) != 0) flags |= kR12HasThickness;
    // The entities of block definitions go without their handles, as no
    // record of an R12 file refers to them: LibreDWG finds a block's
    // entities by handles of its own giving and none of those a file gives.
    std::string handle;
    // At most 16 hexadecimal digits are taken, as that is what 64 bits hold. A longer text, one
    // with another character in it, or a value of 0 gives a record without a handle.
    if (const std::string_view h = text(o, 5); !inBlock && !h.empty() && h.size() <= 16) {
        uint64_t v = 0;
        bool ok = true;
        for (char c : h) {
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (d < 0) ok = false;
            v = (v << 4) | static_cast<uint64_t>(d < 0 ? 0 : d);
        }
        if (ok && v != 0) {
            // Builds the shortest form, high byte first: "1A3" becomes the two bytes 01 and A3,
            // preceded by a length of 2 when it is written below.
            while (v) {
                handle.insert(handle.begin(), static_cast<char>(v & 0xFF));
                v >>= 8;
            }
            flags |= kR12HasHandle;
        }
    }
    if (integer(o, 67) == 1) flags |= kR12HasExtra;
    // Tells a reader that attributes or vertices follow, up to a sequence end. It is taken from
    // group 66 and not from the list of objects.
    if ((kind == R12EntityType::kInsert || kind == R12EntityType::kPolyline) && integer(o, 66) == 1)
        flags |= kR12HasFollowers;

    std::string r;
    r.push_back(static_cast<char>(info->type));
    r.push_back(static_cast<char>(flags));
    // Holds the place of the record's size at offset 2, which is set once all fields are there.
    r12Put16(r, 0);
    r12Put16(r, layer_index(text(o, 8)));
    r12Put16(r, options);
    // Extended data rides on the extra flags byte, which only a paper
    // space entity has (what the byte means for one of model space is not
    // known): a model space entity's is left out.
    const std::string eed = (flags & kR12HasExtra) && r11_ ? extended_data(o) : std::string();
    if (flags & kR12HasExtra) {
        r.push_back(static_cast<char>(eed.empty() ? 0 : kR12ExtraData));
        if (!eed.empty()) {
            r12Put16(r, static_cast<uint16_t>(eed.size()));
            r += eed;
        }
    }
    // From here the optional parts follow in a fixed order: colour, line type, elevation,
    // thickness, handle. They carry no tags, so the flags alone tell them apart.
    if (flags & kR12HasColor) r.push_back(static_cast<char>(color));
    if (flags & kR12HasLinetype) {
        // R10 has one byte for the line type, with 0xFF for "by block", where R11 has a 16-bit
        // index.
        if (r11_) r12Put16(r, static_cast<uint16_t>(ltype));
        else r.push_back(static_cast<char>(ltype == kR12LinetypeByBlock ? 0xFF : ltype));
    }
    // Types with flat points use the flag without a value, so nothing is written for them.
    if ((flags & kR12HasElevation) && !info->flatPoints) r12PutDouble(r, elevation);
    if (flags & kR12HasThickness) r12PutDouble(r, real(o, 39));
    if (flags & kR12HasHandle) {
        r.push_back(static_cast<char>(handle.size()));
        r += handle;
    }
    // Must follow the flag exactly: with it set, each flat point is two reals, otherwise three.
    const bool two_d = info->flatPoints && (flags & kR12HasElevation);
    for (size_t f = 0; f < info->fieldCount; ++f) {
        const R12Field& field = info->fields[f];
        if (field.bit < 0 && field.code == 0 && field.kind == R12FieldKind::kByte) break;  // no fields
        if (field.bit >= 0 && !(options & (1u << field.bit))) continue;
        const int c = field.code;
        switch (field.kind) {
        case R12FieldKind::kElevPoint:
            // The z is not written with this point. It has gone into the elevation above, or is
            // left out when that is 0.
            r12PutDouble(r, real(o, c));
            r12PutDouble(r, real(o, c + 10));
            break;
        case R12FieldKind::kFlatPoint:
            r12PutDouble(r, real(o, c));
            r12PutDouble(r, real(o, c + 10));
            if (!two_d) r12PutDouble(r, real(o, c + 20));
            break;
        case R12FieldKind::kPoint3:
            r12PutDouble(r, real(o, c, 0));
            r12PutDouble(r, real(o, c + 10, 0));
            r12PutDouble(r, real(o, c + 20, c == 210 ? 1 : 0));
            break;
        // Groups 41 to 43 count as 1 when absent, other reals as 0.
        case R12FieldKind::kReal: r12PutDouble(r, real(o, c, c >= 41 && c <= 43 ? 1 : 0)); break;
        case R12FieldKind::kAngle: r12PutDouble(r, real(o, c) * kR12WriteRadians); break;
        case R12FieldKind::kShort: r12Put16(r, static_cast<uint16_t>(integer(o, c))); break;
        case R12FieldKind::kByte: r.push_back(static_cast<char>(integer(o, c))); break;
        case R12FieldKind::kText: {
            std::string_view s = text(o, c);
            if (s.size() > kR12WriteLongestText) s = s.substr(0, kR12WriteLongestText);
            r12Put16(r, static_cast<uint16_t>(s.size()));
            r += s;
            break;
        }
        case R12FieldKind::kBlockRef: {
            const int b = index_of(block_names_, text(o, c));
            // Gives up the whole entity, although part of the record is already built.
            // write_entities() then drops its followers too.
            if (b < 0) return std::string();  // a block the drawing lacks
            r12Put16(r, static_cast<uint16_t>(b));
            break;
        }
        case R12FieldKind::kDimstyleRef:
            r12Put16(r, static_cast<uint16_t>(index_of(dimstyles_, text(o, c))));
            break;
        case R12FieldKind::kStyleRef: {
            const int s = index_of(styles_, text(o, c));
            // The style number has one byte, so an unknown style and one beyond 255 both become
            // the first record.
            r.push_back(static_cast<char>(s < 0 || s > 255 ? 0 : s));
            break;
        }
        case R12FieldKind::kShapeNo: {
            const std::string_view s = text(o, c);
            int number = 0;
            // Gathers the digits and passes over other characters: "132" runs through 1 and 13 to
            // 132. Nothing more is added once the number reaches 1000, so it stays below 10000 and
            // cannot overflow.
            for (char ch : s) number = ch >= '0' && ch <= '9' && number < 1000 ? number * 10 + (ch - '0') : number;
            r.push_back(static_cast<char>(number & 0xFF));
            break;
        }
        case R12FieldKind::kAddress: r12Put32(r, owner); break;
        }
    }
    // The size counts the check value that finish_record() adds, two bytes on R11 and none on R10.
    // It has to be set before that call, since the check value covers it.
    const size_t size = r.size() + check_size();
    if (size > 0xFFFF) return std::string();
    r12Set16(r, 2, static_cast<uint16_t>(size));
    finish_record(r, size);
    return r;
}

// Each item is a type byte, the group code less 1000, followed by its value in the form of that
// type. Group 1070 thus becomes a byte 70 and a 16-bit integer, and group 1040 a byte 40 and a
// real.
std::string R12Writer::extended_data(const R12WriteObject& o) const
{
    std::string x;
    const auto hex = [](std::string_view h) {
        uint64_t v = 0;
        for (char c : h) {
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (d < 0) break;
            v = (v << 4) | static_cast<uint64_t>(d);
        }
        return v;
    };
    for (size_t i = o.begin + 1; i < o.end; ++i) {
        const int code = g_.code(i);
        if (code < 1000) continue;
        const size_t before = x.size();
        double v = 0;
        int64_t n = 0;
        if (code == 1001) {
            const int app = index_of(appids_, g_.text(i));
            // Items belong to the application named before them. Going on past an unknown one
            // would put its items under the previous application, so the loop stops and keeps what
            // came earlier.
            if (app < 0) break;
            x.push_back(1);
            r12Put16(x, static_cast<uint16_t>(app));
        } else if (code == 1000) {
            // The length goes into one byte, hence the limit of 255.
            const std::string t = r12_write_fit(g_.text(i), 255);
            x.push_back(0);
            x.push_back(static_cast<char>(t.size()));
            x += t;
        } else if (code == 1002) {
            x.push_back(2);
            x.push_back(g_.text(i) == "}" ? 1 : 0);
        } else if (code == 1003) {
            x.push_back(3);
            r12Put16(x, layer_index(g_.text(i)));
        } else if (code == 1005) {
            const uint64_t h = hex(g_.text(i));
            x.push_back(5);
            // Always eight bytes, high byte first: 1A3 gives six zero bytes, then 01 and A3. This
            // differs from the entity's own handle, which is stored without leading zeros.
            for (int b = 0; b < 8; ++b) x.push_back(static_cast<char>((h >> (8 * (7 - b))) & 0xFF));
        } else if (code >= 1010 && code <= 1013) {
            x.push_back(static_cast<char>(code - 1000));
            double p[3] = {0, 0, 0};
            g_.real(i, &p[0]);
            // The y and z are taken only if they follow at once, so 1010 looks for 1020 and then
            // 1030. They are consumed here, and a missing one stays 0.
            for (int d = 1; d < 3; ++d)
                if (i + 1 < o.end && g_.code(i + 1) == code + 10 * d) g_.real(++i, &p[d]);
            for (double c : p) r12PutDouble(x, std::isfinite(c) ? c : 0.0);
        } else if (code >= 1040 && code <= 1042 && g_.real(i, &v)) {
            x.push_back(static_cast<char>(code - 1000));
            r12PutDouble(x, std::isfinite(v) ? v : 0.0);
        } else if (code == 1070 && g_.integer(i, &n)) {
            x.push_back(70);
            r12Put16(x, static_cast<uint16_t>(n));
        } else if (code == 1071 && g_.integer(i, &n)) {
            x.push_back(71);
            r12Put32(x, static_cast<uint32_t>(n));
        }
        // Binary chunks (1004) have no form here; a record stays below 64 KB.
        if (x.size() > 16000) {
            x.resize(before);
            break;
        }
    }
    return x;
}

// base is 0 for the entity section, where dst is the file itself and offsets in it are file
// addresses. For the block section it is kR12BlocksFlag, and offsets count from that section's
// start.
void R12Writer::write_entities(const std::vector<R12WriteObject>& list, std::string& dst, uint32_t base)
{
    uint32_t owner = 0;
    bool skipping = false;  // the followers of an entity left out
    for (const R12WriteObject& o : list) {
        const std::string_view type = type_of(o);
        const bool follower = type == "ATTRIB" || type == "VERTEX" || type == "SEQEND";
        // The next entity that is not a follower ends the skipping. An INSERT of an unknown block
        // with two attributes and a sequence end adds 1 to the omitted count, not 4.
        if (!follower) skipping = false;
        if (follower && skipping) continue;
        const size_t at = dst.size();
        // A base other than 0 also says that the entities belong to a block, whose records go
        // without handles.
        const std::string r = entity_record(o, owner, base != 0);
        if (r.empty()) {
            if (report_) ++report_->omitted;
            if (!follower) skipping = true;
            continue;
        }
        // Points to the start of the record just made, so it uses the offset taken before the
        // append. An entity left out does not change it.
        if (!follower) owner = base + static_cast<uint32_t>(at);
        dst += r;
    }
}

// Sets values in place at fixed offsets, so h must already have its full size.
void R12Writer::write_header_vars(std::string& h) const
{
    const size_t end = r11_ ? kR12HeaderCheckAt : kR10WrittenHeaderSize;
    size_t count = 0;
    const R12HeaderVar* vars = r12HeaderVars(&count);
    Names ucs;
    for (const R12WriteObject& o : tables_[static_cast<int>(R12Table::kUcs)]) ucs.add(text(o, 2));
    const R12WriteObject* codepage = nullptr;
    for (const auto& [n, obj] : header_)
        if (n == "$DWGCODEPAGE") codepage = &obj;
    for (size_t k = 0; k < count; ++k) {
        const R12HeaderVar& v = vars[k];
        // The first variable that would pass the end stops the whole walk. For R10 only the
        // leading part of the list is therefore written, and on R11 the place of the check value
        // is left alone.
        if (v.at + r12HeaderVarSize(v) > end) break;
        const R12WriteObject* o = nullptr;
        // The search does not stop at the first match, so the last of several variables with the
        // same name counts. An entry without a name finds none and takes its default.
        for (const auto& [n, obj] : header_)
            if (v.name && n == v.name) o = &obj;
        const auto value = [&](int code, int d) { return o ? real(*o, code, v.ifAbsent[d]) : v.ifAbsent[d]; };
        const auto whole = [&]() {
            return o ? integer(*o, v.code, static_cast<int64_t>(v.ifAbsent[0])) : static_cast<int64_t>(v.ifAbsent[0]);
        };
        // A name of a table: its index, else the default.
        const auto index = [&](const Names& names) {
            const int i = o ? index_of(names, text(*o, v.code)) : -1;
            return static_cast<uint16_t>(i >= 0 ? i : static_cast<int>(v.ifAbsent[0]));
        };
        switch (v.kind) {
        case R12VarKind::kShort: r12Set16(h, v.at, static_cast<uint16_t>(whole())); break;
        case R12VarKind::kByte: h[v.at] = static_cast<char>(whole()); break;
        case R12VarKind::kLong: r12Set32(h, v.at, static_cast<uint32_t>(whole())); break;
        case R12VarKind::kReal: r12SetDouble(h, v.at, value(v.code, 0)); break;
        case R12VarKind::kAngle: r12SetDouble(h, v.at, value(v.code, 0) * kR12WriteRadians); break;
        case R12VarKind::kPoint2:
        case R12VarKind::kPoint3:
            for (int d = 0; d < (v.kind == R12VarKind::kPoint3 ? 3 : 2); ++d)
                r12SetDouble(h, v.at + 8 * d, value(v.code + 10 * d, d));
            break;
        case R12VarKind::kText: {
            std::string t = r12_write_fit(o ? text(*o, v.code) : std::string_view(v.textIfAbsent), v.textSize - 1);
            t.resize(v.textSize, '\0');
            // The text was brought to exactly textSize bytes, so the replacement keeps the
            // header's length and the offsets behind it.
            h.replace(v.at, v.textSize, t);
            break;
        }
        case R12VarKind::kLayer: r12Set16(h, v.at, layer_index(o ? text(*o, v.code) : std::string_view("0"))); break;
        case R12VarKind::kStyle: r12Set16(h, v.at, index(styles_)); break;
        case R12VarKind::kUcs: r12Set16(h, v.at, index(ucs)); break;
        case R12VarKind::kLinetype: {
            const std::string_view name = o ? text(*o, v.code) : std::string_view();
            // "By layer" stays in force for an absent name, for BYLAYER itself and for a line type
            // the table lacks.
            uint16_t lt = kR12LinetypeByLayer;
            if (r12_write_same_name(name, "BYBLOCK")) lt = kR12LinetypeByBlock;
            else if (const int i = index_of(ltypes_, name); i >= 0 && !r12_write_same_name(name, "BYLAYER"))
                lt = static_cast<uint16_t>(i);
            r12Set16(h, v.at, lt);
            break;
        }
        case R12VarKind::kDate: {
            // Days and the milliseconds of the day's fraction.
            const double d = std::max(0.0, value(v.code, 0));
            double days = std::floor(d);
            double ms = std::round((d - days) * 86400000.0);
            // Rounding can give a full day, which is carried over so that the milliseconds stay
            // below 86400000. A date of 2451545.5 is stored as 2451545 and 43200000.
            if (ms >= 86400000.0) days += 1, ms = 0;
            r12Set32(h, v.at, static_cast<uint32_t>(std::min(days, 4294967295.0)));
            r12Set32(h, v.at + 4, static_cast<uint32_t>(ms));
            break;
        }
        case R12VarKind::kHandSeed: {
            uint64_t seed = 0;
            for (char c : o ? text(*o, v.code) : std::string_view()) {
                const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
                if (d < 0) break;
                seed = (seed << 4) | static_cast<uint64_t>(d);
            }
            // Eight bytes with the high byte first, as for handles. Reading stops at the first
            // character that is no hexadecimal digit and keeps the digits before it.
            for (int b = 0; b < 8; ++b) h[v.at + b] = static_cast<char>((seed >> (8 * (7 - b))) & 0xFF);
            break;
        }
        case R12VarKind::kCodePage:
            r12Set16(h, v.at, static_cast<uint16_t>(codepage ? dwgCodePageNumber(text(*codepage, 3)) : 0));
            break;
        case R12VarKind::kTableHeader: break;  // written with the tables
        }
    }
}

std::string R12Writer::block_section(std::vector<uint32_t>& block_at)
{
    std::string blocks;
    for (const R12WriteBlock& b : blocks_) {
        // Taken before the block's head is written, so the offset points at the BLOCK record
        // itself.
        block_at.push_back(static_cast<uint32_t>(blocks.size()));
        std::vector<R12WriteObject> list;
        list.push_back(b.head);
        list.insert(list.end(), b.entities.begin(), b.entities.end());
        write_entities(list, blocks, kR12BlocksFlag);
        // The block's end (one is written when the DXF form has none).
        std::string r;
        r.push_back(static_cast<char>(R12EntityType::kEndBlock));
        r.push_back('\0');
        // Type, flags, size, layer and options make 1 + 1 + 2 + 2 + 2 = 8 bytes, and the check
        // value brings an R11 record to 10.
        r12Put16(r, static_cast<uint16_t>(8 + check_size()));
        r12Put16(r, layer_index(b.tail.end > b.tail.begin ? text(b.tail, 8) : std::string_view("0")));
        r12Put16(r, 0);
        finish_record(r, 8 + check_size());
        blocks += r;
    }
    // Offsets and the section's size are combined with kR12BlocksFlag in one 32-bit word, so they
    // have to fit under the mask or they would run into the flag's bits.
    if (blocks.size() > kR12SizeMask)
        throw OdError(eNotImplemented, "ブロックが大きすぎて R12 の DWG ファイルに書けません。");
    return blocks;
}

void R12Writer::write_aux_header(size_t entities_begin, size_t entities_end, size_t blocks_begin, size_t extras_begin,
                                 size_t aux_at)
{
    // The aux header repeats the section and table addresses.
    r12AppendMarker(out_, R12Marker::kAuxHeader, false);
    const size_t from = out_.size();
    r12Put16(out_, 0x10);
    r12Put16(out_, 0);  // its size, set below
    r12Put32(out_, static_cast<uint32_t>(entities_begin));
    r12Put32(out_, static_cast<uint32_t>(entities_end));
    r12Put32(out_, static_cast<uint32_t>(blocks_begin));
    r12Put32(out_, static_cast<uint32_t>(extras_begin));
    r12Put32(out_, 0);
    r12Put32(out_, 0);
    r12Put16(out_, 0);
    r12Put16(out_, kR12TableCount);
    // Every table has an entry here, empty ones included, since the count written above is the
    // full kR12TableCount.
    for (int t = 0; t < kR12TableCount; ++t) {
        r12Put16(out_, r12TableInfo(static_cast<R12Table>(t)).auxNumber);
        r12Put16(out_, spots_[t].size);
        r12Put16(out_, spots_[t].count);
        r12Put32(out_, spots_[t].address);
    }
    r12Put32(out_, static_cast<uint32_t>(aux_at));
    // The size runs from the first byte after the marker through the check value, which is not
    // there yet, hence the 2 added. It is set before the check value is computed because that
    // covers it.
    r12Set16(out_, from + 2, static_cast<uint16_t>(out_.size() + 2 - from));
    r12Put16(out_, dwgCrc16(out_.data() + from, out_.size() - from, kDwgCrcSeed));
    r12AppendMarker(out_, R12Marker::kAuxHeader, true);
}

std::string R12Writer::write(const std::string& code)
{
    split();
    // An R10 file: the shorter header, then every section without markers
    // or check values, and no aux header.
    out_.assign(r11_ ? kR12HeaderSize : kR10WrittenHeaderSize, '\0');
    // Both codes let through by kitWriteDwgR12() have six characters, so the header keeps its
    // length.
    out_.replace(0, 6, code);
    out_[0x0C] = 1;
    r12Set16(out_, 0x0D, 3);
    r12Set16(out_, 0x0F, 5);
    r12Set16(out_, 0x11, r11_ ? kR12HeaderVariables : kR10HeaderVariables);
    write_header_vars(out_);

    if (r11_) r12AppendMarker(out_, R12Marker::kEntities, false);
    // The start is taken after the begin marker and the end before the end marker, so the
    // addresses enclose the records alone. The block section below does the same.
    const size_t entities_begin = out_.size();
    write_entities(entities_, out_, 0);
    const size_t entities_end = out_.size();
    if (r11_) r12AppendMarker(out_, R12Marker::kEntities, true);

    // Block offsets count from the block section's start: the section is
    // made first, the block table that points into it written before it.
    const std::string blocks = block_section(block_at_);
    write_tables();
    if (r11_) r12AppendMarker(out_, R12Marker::kBlockEntities, false);
    const size_t blocks_begin = out_.size();
    out_ += blocks;
    if (r11_) r12AppendMarker(out_, R12Marker::kBlockEntities, true);
    if (r11_) r12AppendMarker(out_, R12Marker::kExtras, false);
    // The extras section holds nothing, but its address is still needed for the header and the aux
    // header.
    const size_t extras_begin = out_.size();
    if (r11_) {
        r12AppendMarker(out_, R12Marker::kExtras, true);
        const size_t aux_at = out_.size();
        write_aux_header(entities_begin, entities_end, blocks_begin, extras_begin, aux_at);
    }

    if (out_.size() > 0x7FFFFFFF) throw OdError(eNotImplemented, "図面が大きすぎて R12 の DWG ファイルに書けません。");
    // The addresses go in now because they depend on the length of all that was written before
    // them. The header was given its full size at the start, so setting them moves nothing.
    r12Set32(out_, kR12EntitiesStartAt, static_cast<uint32_t>(entities_begin));
    r12Set32(out_, kR12EntitiesEndAt, static_cast<uint32_t>(entities_end));
    r12Set32(out_, kR12BlocksStartAt, static_cast<uint32_t>(blocks_begin));
    r12Set32(out_, kR12BlocksSizeAt, kR12BlocksFlag | static_cast<uint32_t>(blocks.size()));
    r12Set32(out_, kR12ExtrasStartAt, static_cast<uint32_t>(extras_begin));
    r12Set32(out_, kR12ExtrasSizeAt, kR12ExtrasFlag);
    for (int t = 0; t < kR12TableCount; ++t) {
        if (record_size(static_cast<R12Table>(t)) == 0) continue;
        // Each table has ten bytes in the header: record size, count, a zero word and the 32-bit
        // address.
        const size_t at = r12TableInfo(static_cast<R12Table>(t)).headerAt;
        r12Set16(out_, at, spots_[t].size);
        r12Set16(out_, at + 2, spots_[t].count);
        r12Set16(out_, at + 4, 0);
        r12Set32(out_, at + 6, spots_[t].address);
    }
    // Has to stay the last change to the header, as it covers all bytes in front of it, the
    // addresses and table entries just set among them.
    if (r11_) r12Set16(out_, kR12HeaderCheckAt, dwgCrc16(out_.data(), kR12HeaderCheckAt, kDwgCrcSeed));
    return out_;
}

}  // namespace

// Accepts the codes AC1009 and AC1006. A null code is taken as an empty one and so refused like
// any other version. Without a report from the caller the count goes to a local one, so the code
// below need not test for it.
std::string kitWriteDwgR12(const OdDbDatabase& db, const char* header_code, KitWriteReport* report)
{
    const std::string code = header_code ? header_code : "";
    if (code != "AC1009" && code != "AC1006")
        throw OdError(eNotImplemented, "この版の DWG ファイルへの書き出しには、まだ対応していません。");
    try {
        KitWriteReport local;
        KitWriteReport* r = report ? report : &local;
        // Cleared once, before the DXF form is made. That step gets the same report, and R12Writer
        // adds its own omissions to the count without resetting it.
        r->omitted = 0;
        // Every number as exact as the text can give it, since the DWG file
        // holds the numbers themselves.
        const std::string dxf = kitWriteDxf(db, code.c_str(), r, true);
        DxfGroupList groups;
        DxfSplitOptions options;
        options.strict = true;
        options.max_line = DXF_KIT_MAX_LINE;
        DxfSplitError error;
        if (!groups.parse(dxf.data(), dxf.size(), options, &error))
            throw OdError(eInvalidInput, "R12 の形に直した図面を DWG ファイルに書けません。");
        // The writer keeps a reference to groups, so groups is declared first and lives until the
        // bytes are returned.
        R12Writer w(groups, code == "AC1009", r);
        return w.write(code);
    } catch (const std::bad_alloc&) {
        // Running out of memory in the steps above reaches the caller as an OdError, like the
        // other failures raised here.
        throw OdError(eOutOfMemory);
    }
}
