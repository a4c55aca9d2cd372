/*
 * Splits a record into its three bit streams, joins them again, and reads or writes the checked
 * frame around a record. Reading works backwards: the bit size leads to the flag, the flag to the
 * size fields, and these to the point where data and strings part. Writing fills three separate
 * writers first, because the string size follows the strings it measures.
 */
#include "engine/exchange/dwg/r2007/dwg2007_streams.h"

#include <cstring>

namespace {

uint16_t dwg2007StreamRs(const uint8_t* data, size_t size, size_t bit, const char* part)
{
    DwgBitReader r(data, size, part);
    r.seekBit(bit);
    return r.rs();
}

}  // namespace

// With data_begin 0 and handles_begin 100, the flag is bit 99 and the size field starts at bit 83;
// a size of 32 then puts the strings at bits 51 to 82 and the data at 0 to 50.
Dwg2007StreamSpots dwg2007LocateStreams(const uint8_t* data, size_t size, size_t data_begin, size_t handles_begin,
                                        const char* part)
{
    Dwg2007StreamSpots s;
    s.data_begin = data_begin;
    s.handles_begin = handles_begin;
    // At least the flag bit must lie between the two positions, which also keeps the subtraction
    // below from wrapping.
    if (handles_begin > size * 8 || handles_begin < data_begin + 1)
        dwgFailDamaged(part, "のビット長がレコードを越えています");
    const size_t flag_at = handles_begin - 1;
    DwgBitReader r(data, size, part);
    r.seekBit(flag_at);
    s.has_strings = r.b() != 0;
    if (!s.has_strings) {
        s.data_end = s.strings_end = flag_at;
        return s;
    }
    if (flag_at < data_begin + 16) dwgFailDamaged(part, "の文字列ストリームの大きさがレコードを越えています");
    size_t fields_at = flag_at - 16;
    uint64_t bits = dwg2007StreamRs(data, size, fields_at, part);
    // The top bit marks a second field in front with the bits from 15 up: low 0xA345 and high 2
    // give 0x2345 | 0x10000 = 0x12345.
    if (bits & 0x8000) {
        if (fields_at < data_begin + 16) dwgFailDamaged(part, "の文字列ストリームの大きさがレコードを越えています");
        fields_at -= 16;
        const uint64_t high = dwg2007StreamRs(data, size, fields_at, part);
        bits = (bits & 0x7FFF) | (high << 15);
    }
    // Checked before data_end is worked out, since that unsigned subtraction would wrap.
    if (bits > fields_at - data_begin) dwgFailDamaged(part, "の文字列ストリームの大きさがレコードを越えています");
    s.strings_end = fields_at;
    s.data_end = fields_at - bits;
    return s;
}

OdString dwg2007ReadText(DwgBitReader& strings)
{
    const int n = strings.bs();
    // A negative count would turn huge in the cast, and a count beyond the bits left is refused
    // before memory is reserved for it.
    if (n < 0 || static_cast<size_t>(n) * 16 > strings.bitsLeft()) dwgFailCut(strings.part());
    OdString out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char16_t>(strings.rs()));
    if (!out.empty() && out.back() == 0) out.pop_back();
    return out;
}

void dwg2007WriteText(DwgBitWriter& strings, const OdString& text)
{
    strings.bs(static_cast<int>(text.size()));
    for (char16_t c : text) strings.rs(static_cast<uint16_t>(c));
}

Dwg2007RecordReader::Dwg2007RecordReader(const uint8_t* bytes, size_t size, size_t data_begin, size_t handles_begin,
                                         const char* part)
    : data(bytes, size, part),
      strings(bytes, size, part),
      handles(bytes, size, part),
      spots(dwg2007LocateStreams(bytes, size, data_begin, handles_begin, part))
{
    // spots is declared after the readers and so is set after them; they can be placed only here
    // in the body.
    data.seekBit(spots.data_begin);
    data.limitBits(spots.data_end);
    strings.seekBit(spots.data_end);
    strings.limitBits(spots.strings_end);
    handles.seekBit(spots.handles_begin);
}

void Dwg2007RecordWriter::joinInto(DwgBitWriter& out, size_t* bitsize) const
{
    const size_t start = out.bitPos();
    out.appendBits(data.data(), data.bitPos());
    const size_t s = strings.bitPos();
    if (s > 0) {
        out.appendBits(strings.data(), s);
        // The high part goes first because the reader steps back from the flag and meets the low
        // part before it.
        if (s > 0x7FFF) {
            out.rs(static_cast<uint16_t>(s >> 15));
            out.rs(static_cast<uint16_t>((s & 0x7FFF) | 0x8000));
        } else {
            out.rs(static_cast<uint16_t>(s));
        }
        out.b(1);
    } else {
        // Written even without strings, so the bit size is at least 1, as dwg2007LocateStreams
        // demands.
        out.b(0);
    }
    *bitsize = out.bitPos() - start;
    out.appendBits(handles.data(), handles.bitPos());
}

std::string Dwg2007RecordWriter::join(size_t* bitsize) const
{
    DwgBitWriter out;
    joinInto(out, bitsize);
    return out.take();
}

Dwg2007FramedSection dwg2007ReadFramed(const std::string& section, DwgSentinel open, DwgSentinel close, const char* part)
{
    const auto* d = reinterpret_cast<const uint8_t*>(section.data());
    // The smallest frame is 42 bytes; checking this first keeps the subtraction of 38 below from
    // wrapping.
    if (section.size() < 16 + 8 + 2 + 16) dwgFailCut(part);
    if (!dwgIsSentinel(d, open)) dwgFailDamaged(part, "の始まりの印がありません");
    const uint32_t size = d[16] | (d[17] << 8) | (d[18] << 16) | (static_cast<uint32_t>(d[19]) << 24);
    if (size < 4 || size > section.size() - 16 - 4 - 2 - 16) dwgFailCut(part);
    const size_t crc_at = 20 + size;
    const uint16_t stored = static_cast<uint16_t>(d[crc_at] | (d[crc_at + 1] << 8));
    if (dwgCrc16(d + 16, 4 + size, kDwgCrcSeed) != stored) dwgFailCheck(part);
    if (!dwgIsSentinel(d + crc_at + 2, close)) dwgFailDamaged(part, "の終わりの印がありません");
    Dwg2007FramedSection out;
    out.bytes = section.substr(20, size);
    const uint32_t bitsize = d[20] | (d[21] << 8) | (d[22] << 16) | (static_cast<uint32_t>(d[23]) << 24);
    // The least size, 33 bits, is the size field's own 32 and the flag.
    if (bitsize > static_cast<uint64_t>(size) * 8 || bitsize < 33) dwgFailDamaged(part, "のビット長が正しくありません");
    out.bitsize = bitsize;
    return out;
}

std::string dwg2007WriteFramed(const Dwg2007RecordWriter& record, DwgSentinel open, DwgSentinel close)
{
    DwgBitWriter body;
    body.rl(0);  // the bit size, set below
    size_t bits = 0;
    record.joinInto(body, &bits);
    std::string bytes = body.take();
    // joinInto counts from after the size field, the stored value from the field itself: a record
    // of 100 bits is stored as 132.
    const size_t bitsize = bits + 32;
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((bitsize >> (8 * i)) & 0xFF);
    std::string out;
    dwgAppendSentinel(out, open);
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    out += bytes;
    const uint16_t crc = dwgCrc16(out.data() + 16, 4 + bytes.size(), kDwgCrcSeed);
    out.push_back(static_cast<char>(crc & 0xFF));
    out.push_back(static_cast<char>(crc >> 8));
    dwgAppendSentinel(out, close);
    return out;
}
