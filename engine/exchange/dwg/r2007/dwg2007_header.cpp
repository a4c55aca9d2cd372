/*
 * Turns the bytes of the header section into one value per table row and back. The filtered row
 * list drives the work: the reader, the writer, find and role pair rows[k] with values[k] by index
 * alone. Reading and writing walk the rows in the same order, so their two switches have to take
 * and give the same bits for a type. Both also carry the value of $CEPSNTYPE along, because it
 * decides whether the plot style handle is in the file at all.
 */
#include "engine/exchange/dwg/r2007/dwg2007_header.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/r2007/dwg2007_streams.h"

namespace {

using F = DwgFt;

// The rows of the variables table that R2007 holds.
std::vector<DwgField> dwg2007MakeRows()
{
    // dwgHeaderFields sets n to the length of its table. The rows kept stay in table order, which
    // is also the order of their bits in the file.
    int n = 0;
    const DwgField* base = dwgHeaderFields(&n);
    std::vector<DwgField> rows;
    for (int i = 0; i < n; ++i)
        if (base[i].versions & kDwgR2007) rows.push_back(base[i]);
    return rows;
}

// A colour of R2004 on: a BS index (AutoCAD writes 0), the RGB word whose
// top byte says how the colour is given (0xC0 by layer, 0xC1 by block,
// 0xC2 true colour, 0xC3 an index in the low byte), the flags (names in
// the strings).  The index goes to i; the word itself is kept in handle.
int64_t dwg2007ReadColor(Dwg2007RecordReader& r, Dwg2007HeaderValue* v)
{
    const int index = r.data.bs();
    const auto rgb = static_cast<uint32_t>(r.data.bl());
    const int flags = r.data.rc();
    // A flagged name is dropped but still has to be taken from the string stream; otherwise the
    // next text row would read it and the closing bitsLeft check would fail.
    if (flags & 1) dwg2007ReadText(r.strings);
    if (flags & 2) dwg2007ReadText(r.strings);
    v->handle = rgb;
    // The code 1 marks that handle holds a colour word; dwg2007WriteColor looks for it before it
    // reads the top byte.
    v->handle_code = 1;
    switch (rgb >> 24) {
    case 0xC0: return 256;
    case 0xC1: return 0;
    case 0xC3: return rgb & 0xFF;
    default: return index;
    }
}

void dwg2007WriteColor(Dwg2007RecordWriter& w, const Dwg2007HeaderValue& v)
{
    uint32_t rgb = 0;
    // A true colour kept from reading goes out unchanged and wins over i. Other colours are built
    // again from i: 256 gives 0xC0000000, 0 gives 0xC1000000 and 5 gives 0xC3000005.
    if (v.handle_code == 1 && (v.handle >> 24) == 0xC2) {
        rgb = static_cast<uint32_t>(v.handle);
    } else if (v.i == 256) {
        rgb = 0xC0000000u;
    } else if (v.i == 0) {
        rgb = 0xC1000000u;
    } else {
        rgb = 0xC3000000u | static_cast<uint32_t>(v.i & 0xFF);
    }
    // The index is written as 0, so the colour rests in the word alone, and flags of 0 announce no
    // names, which is why nothing goes to the string stream.
    w.data.bs(0);
    w.data.bl(static_cast<int32_t>(rgb));
    w.data.rc(0);
}

}  // namespace

const std::vector<DwgField>& dwg2007HeaderRows()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<DwgField> rows = dwg2007MakeRows();
    return rows;
}

const Dwg2007HeaderValue* Dwg2007Header::find(const char* name) const
{
    // Walks from the back so that the last row of a name wins. The test against values.size()
    // keeps a header with too few values, such as an empty one, from being read past its end.
    const std::vector<DwgField>& rows = dwg2007HeaderRows();
    // The R2000 form of a variable comes later in the list than the R13 form.
    for (size_t i = rows.size(); i-- > 0;)
        if (rows[i].name && std::strcmp(rows[i].name, name) == 0 && i < values.size()) return &values[i];
    return nullptr;
}

Dwg2007HeaderValue* Dwg2007Header::find(const char* name)
{
    // Casting const away is allowed here because the call came through a non-const header.
    return const_cast<Dwg2007HeaderValue*>(static_cast<const Dwg2007Header*>(this)->find(name));
}

const Dwg2007HeaderValue* Dwg2007Header::role(int role) const
{
    const std::vector<DwgField>& rows = dwg2007HeaderRows();
    // The type is tested along with the code, so a row of another type cannot match by its code.
    // The first matching row is returned.
    for (size_t i = 0; i < rows.size() && i < values.size(); ++i)
        if (rows[i].type == F::kHandle && rows[i].code == role) return &values[i];
    return nullptr;
}

Dwg2007Header dwg2007DefaultHeader()
{
    Dwg2007Header h;
    for (const DwgField& f : dwg2007HeaderRows()) {
        Dwg2007HeaderValue v;
        // The one default fills both i and r[0], whichever of them the row's type uses; i loses
        // any fraction.
        v.i = static_cast<int64_t>(f.def);
        v.r[0] = f.def;
        // A constant text row carries its default text in its name field.
        if (f.type == F::kConstTV && f.name) v.text = kitUtf16(f.name);
        if (f.type == F::kHandle) v.handle_code = 5;
        h.values.push_back(v);
    }
    return h;
}

Dwg2007Header dwg2007ReadHeader(const std::string& section)
{
    const char* part = "ヘッダー変数";
    const Dwg2007FramedSection framed =
        dwg2007ReadFramed(section, DwgSentinel::kHeaderBegin, DwgSentinel::kHeaderEnd, part);
    // The data stream is read from bit 32 of the framed bytes; framed.bitsize is passed on for
    // placing the other two streams.
    Dwg2007RecordReader r(reinterpret_cast<const uint8_t*>(framed.bytes.data()), framed.bytes.size(), 32,
                          framed.bitsize, part);
    Dwg2007Header h;
    int64_t cepsntype = 0;
    for (const DwgField& f : dwg2007HeaderRows()) {
        Dwg2007HeaderValue v;
        switch (f.type) {
        case F::kB:
        case F::kConstB: v.i = r.data.b(); break;
        case F::kBB: v.i = r.data.bb(); break;
        case F::kBS:
        case F::kConstBS: v.i = r.data.bs(); break;
        case F::kBL:
        case F::kConstBL: v.i = r.data.bl(); break;
        case F::kRC: v.i = r.data.rc(); break;
        case F::kRS: v.i = r.data.rs(); break;
        case F::k4Bits: v.i = r.data.fourBits(); break;
        case F::kBD:
        case F::kConstBD: v.r[0] = r.data.bd(); break;
        case F::kRD: v.r[0] = r.data.rd(); break;
        case F::kBT: v.r[0] = r.data.bt(DwgVersion::kR2000); break;
        case F::kCMC:
        case F::kConstCMC: v.i = dwg2007ReadColor(r, &v); break;
        case F::kTV:
        case F::kConstTV: v.text = dwg2007ReadText(r.strings); break;
        case F::k2RD: {
            const DwgPoint2 p = r.data.rd2();
            v.r[0] = p.x;
            v.r[1] = p.y;
            break;
        }
        case F::k2BD: {
            const DwgPoint2 p = r.data.bd2();
            v.r[0] = p.x;
            v.r[1] = p.y;
            break;
        }
        case F::k3BD:
        case F::kBE: {
            const DwgPoint3 p = r.data.bd3();
            v.r[0] = p.x;
            v.r[1] = p.y;
            v.r[2] = p.z;
            break;
        }
        case F::kTime: {
            const int32_t day = r.data.bl();
            const int32_t ms = r.data.bl();
            // The two integers are kept beside their sum so that the writer can put them back
            // exactly: day 2 with 21600000 ms gives r[0] = 2.25.
            v.i = day;
            v.r[1] = ms;
            v.r[0] = day + ms / 86400000.0;
            break;
        }
        case F::kMarker: break;
        case F::kHandle: {
            // Nothing is read for an absent handle, but the row still gets an empty value below,
            // which keeps the indices of rows and values in step.
            if (f.code == kDwgHhPlotStyle && cepsntype != 3) break;
            // The next free handle stays in the data stream.
            const DwgHandleRef ref = f.code == kDwgHhSeed ? r.data.h() : r.handles.h();
            v.handle = ref.value;
            v.handle_code = ref.code;
            break;
        }
        }
        // Runs after the row is read, so $CEPSNTYPE has to stand before the plot style row in the
        // table.
        if (f.name && std::strcmp(f.name, "$CEPSNTYPE") == 0) cepsntype = v.i;
        h.values.push_back(v);
    }
    // Bits left over mean that the rows and the streams disagree, for example after a row was
    // given the wrong type.
    if (r.data.bitsLeft() != 0) dwgFailDamaged(part, "のデータの長さが合いません");
    if (r.strings.bitsLeft() != 0) dwgFailDamaged(part, "の文字列ストリームの長さが合いません");
    return h;
}

std::string dwg2007WriteHeader(const Dwg2007Header& header)
{
    const std::vector<DwgField>& rows = dwg2007HeaderRows();
    // Values can be matched to rows only by position, so a header with another number of values is
    // replaced as a whole by the defaults. The defaults live in a variable of their own because h
    // is a reference to one or the other.
    const Dwg2007Header defaults = rows.size() == header.values.size() ? Dwg2007Header{} : dwg2007DefaultHeader();
    const Dwg2007Header& h = rows.size() == header.values.size() ? header : defaults;
    Dwg2007RecordWriter w;
    int64_t cepsntype = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        const DwgField& f = rows[k];
        const Dwg2007HeaderValue& v = h.values[k];
        switch (f.type) {
        case F::kB:
        case F::kConstB: w.data.b(static_cast<int>(v.i)); break;
        case F::kBB: w.data.bb(static_cast<int>(v.i)); break;
        case F::kBS:
        case F::kConstBS: w.data.bs(static_cast<int>(v.i)); break;
        case F::kBL:
        case F::kConstBL: w.data.bl(static_cast<int32_t>(v.i)); break;
        case F::kRC: w.data.rc(static_cast<uint8_t>(v.i)); break;
        case F::kRS: w.data.rs(static_cast<uint16_t>(v.i)); break;
        case F::k4Bits: w.data.fourBits(static_cast<int>(v.i)); break;
        case F::kBD:
        case F::kConstBD: w.data.bd(v.r[0]); break;
        case F::kRD: w.data.rd(v.r[0]); break;
        case F::kBT: w.data.bt(v.r[0], DwgVersion::kR2000); break;
        case F::kCMC:
        case F::kConstCMC: dwg2007WriteColor(w, v); break;
        case F::kTV:
        case F::kConstTV: dwg2007WriteText(w.strings, v.text); break;
        case F::k2RD: w.data.rd2({v.r[0], v.r[1]}); break;
        case F::k2BD: w.data.bd2({v.r[0], v.r[1]}); break;
        case F::k3BD:
        case F::kBE: w.data.bd3({v.r[0], v.r[1], v.r[2]}); break;
        case F::kTime: {
            // As read (day and milliseconds kept apart), or from the day number.
            if (v.r[0] == static_cast<double>(v.i) + v.r[1] / 86400000.0) {
                w.data.bl(static_cast<int32_t>(v.i));
                w.data.bl(static_cast<int32_t>(v.r[1]));
                break;
            }
            // Reached when r[0] was changed without i and r[1]. The clamp keeps the day within an
            // int32, and the cap of 86399999 stops rounding from making a full day: 2.25 gives day
            // 2 and 21600000 ms.
            const double t = std::clamp(v.r[0], 0.0, 2147483647.0);
            const double day = std::floor(t);
            w.data.bl(static_cast<int32_t>(day));
            w.data.bl(static_cast<int32_t>(std::min((t - day) * 86400000.0 + 0.5, 86399999.0)));
            break;
        }
        case F::kMarker: break;
        case F::kHandle: {
            // Must skip under the same condition as the reader, or the handles after this one
            // would shift by one place.
            if (f.code == kDwgHhPlotStyle && cepsntype != 3) break;
            // The seed is written with code 0; other handles keep the code they have, and 5 stands
            // in where none was set.
            const DwgHandleRef ref{f.code == kDwgHhSeed ? 0 : (v.handle_code ? v.handle_code : 5), v.handle};
            if (f.code == kDwgHhSeed) w.data.h(ref);
            else w.handles.h(ref);
            break;
        }
        }
        if (f.name && std::strcmp(f.name, "$CEPSNTYPE") == 0) cepsntype = v.i;
    }
    return dwg2007WriteFramed(w, DwgSentinel::kHeaderBegin, DwgSentinel::kHeaderEnd);
}
