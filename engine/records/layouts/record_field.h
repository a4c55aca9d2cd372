// A field of a record, as the layout headers declare it: where it lies
// (bytes from the head cell, which names the cell it lies in) and what it
// holds (its element type and how many).
//
//   namespace line_record {
//   inline constexpr RecordField<double> kStartX{16};
//   ...
//   inline constexpr auto kFields = RecordFieldList(kStartX, kStartY, ...);
//   static_assert(FieldsLieApart(kFields, kCells), "...");
//   }
//
// A field converts to its offset, so the accessors of record_cell.h take it
// as before (`CellF64(rec, line_record::kStartX)`); an accessor of another
// width or kind does not compile (`CellU8(rec, line_record::kStartX)`).  An
// integer field may be read with either signedness of its width: the bytes
// are the same and a few fields are read both ways (a style byte whose 255
// means none).  `ReadField` and `WriteField` take the type from the field.
//
// Offsets are counted from the head cell, so a field knows its cell
// (`Cell()`); the layouts of one continuation cell (`dimension_line_cell`)
// count from that cell and lie in cell 0.  `InCell()` gives a head-counted
// field as its cell's own reader sees it.  `RecordView` reads fields
// checked against the record's cells: a field past them reads as zero.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <type_traits>

#include "engine/records/record_cell.h"

template <class T, int N = 1>
struct RecordField {
    static_assert(std::is_arithmetic_v<T>, "a field holds numbers or bytes");
    static_assert(N >= 1, "a field holds at least one element");
    using value_type = T;
    static constexpr int kElements = N;

    int offset = 0;  // bytes from the head cell (from its own cell for a cell layout)

    constexpr operator int() const { return offset; }
    constexpr int Bytes() const { return N * static_cast<int>(sizeof(T)); }
    constexpr int End() const { return offset + Bytes(); }
    constexpr int Cell() const { return offset / kCellBytes; }
    // The field counted from its own cell.
    constexpr RecordField InCell() const { return RecordField{offset % kCellBytes}; }
    // Element i of a field of several.
    constexpr RecordField<T> operator[](int i) const
    {
        return RecordField<T>{offset + i * static_cast<int>(sizeof(T))};
    }
};

// ---- Accessors of the wrong width or kind do not compile ----

namespace record_field_detail {
template <class Want, class Have>
inline constexpr bool kReadsAs =
    std::is_same_v<Want, Have> ||
    (std::is_integral_v<Want> && std::is_integral_v<Have> && sizeof(Want) == sizeof(Have));
}  // namespace record_field_detail

template <class T, int N>
    requires(!record_field_detail::kReadsAs<uint8_t, T>)
uint8_t CellU8(const Cgyz*, RecordField<T, N>) = delete;
template <class T, int N>
    requires(!record_field_detail::kReadsAs<int8_t, T>)
int8_t CellI8(const Cgyz*, RecordField<T, N>) = delete;
template <class T, int N>
    requires(!record_field_detail::kReadsAs<uint16_t, T>)
uint16_t CellU16(const Cgyz*, RecordField<T, N>) = delete;
template <class T, int N>
    requires(!record_field_detail::kReadsAs<int16_t, T>)
int16_t CellI16(const Cgyz*, RecordField<T, N>) = delete;
template <class T, int N>
    requires(!record_field_detail::kReadsAs<int32_t, T>)
int32_t CellI32(const Cgyz*, RecordField<T, N>) = delete;
template <class T, int N>
    requires(!record_field_detail::kReadsAs<double, T>)
double CellF64(const Cgyz*, RecordField<T, N>) = delete;
template <class T, int N>
    requires(!record_field_detail::kReadsAs<float, T>)
float CellF32(const Cgyz*, RecordField<T, N>) = delete;
template <class T, int N, class V>
    requires(!record_field_detail::kReadsAs<uint8_t, T>)
void SetCellU8(Cgyz*, RecordField<T, N>, V) = delete;
template <class T, int N, class V>
    requires(!record_field_detail::kReadsAs<uint16_t, T>)
void SetCellU16(Cgyz*, RecordField<T, N>, V) = delete;
template <class T, int N, class V>
    requires(!record_field_detail::kReadsAs<int16_t, T>)
void SetCellI16(Cgyz*, RecordField<T, N>, V) = delete;
template <class T, int N, class V>
    requires(!record_field_detail::kReadsAs<int32_t, T>)
void SetCellI32(Cgyz*, RecordField<T, N>, V) = delete;
template <class T, int N, class V>
    requires(!record_field_detail::kReadsAs<double, T>)
void SetCellF64(Cgyz*, RecordField<T, N>, V) = delete;
template <class T, int N, class V>
    requires(!record_field_detail::kReadsAs<float, T>)
void SetCellF32(Cgyz*, RecordField<T, N>, V) = delete;

// ---- Reads and writes by the field's own type (unchecked) ----

template <class T>
T ReadField(const Cgyz* rec, RecordField<T> f)
{
    const uint8_t* p = CellBytes(rec) + f.offset;
    if constexpr (std::is_same_v<T, double>) return LoadF64LE(p);
    else if constexpr (std::is_same_v<T, float>) return LoadF32LE(p);
    else if constexpr (sizeof(T) == 1) return static_cast<T>(*p);
    else if constexpr (sizeof(T) == 2) return static_cast<T>(LoadU16LE(p));
    else if constexpr (sizeof(T) == 4) return static_cast<T>(LoadU32LE(p));
    else return static_cast<T>(LoadU64LE(p));
}

template <class T>
void WriteField(Cgyz* rec, RecordField<T> f, std::type_identity_t<T> v)
{
    uint8_t* p = CellBytes(rec) + f.offset;
    if constexpr (std::is_same_v<T, double>) StoreF64LE(p, v);
    else if constexpr (std::is_same_v<T, float>) StoreF32LE(p, v);
    else if constexpr (sizeof(T) == 1) *p = static_cast<uint8_t>(v);
    else if constexpr (sizeof(T) == 2) StoreU16LE(p, static_cast<uint16_t>(v));
    else if constexpr (sizeof(T) == 4) StoreU32LE(p, static_cast<uint32_t>(v));
    else StoreU64LE(p, static_cast<uint64_t>(v));
}

// ---- A record read inside its cells ----

// A record and the cells its fields may be read in: its own count, cut to
// the cells its holder has.  Every read checks the field's end against
// them; a field past them reads as zero (an empty text for bytes).
class RecordView {
public:
    explicit RecordView(const Cgyz* rec, int available = INT_MAX)
        : rec_(rec), cells_(rec && available > 0 ? std::min(PrimCellCount(rec), available) : 0)
    {
    }

    const Cgyz* rec() const { return rec_; }
    int cells() const { return cells_; }

    template <class T, int N>
    bool Holds(RecordField<T, N> f) const
    {
        return f.offset >= 0 && f.End() <= cells_ * kCellBytes;
    }
    template <class T>
    T operator[](RecordField<T> f) const
    {
        return Holds(f) ? ReadField(rec_, f) : T{};
    }
    // The bytes of a field of several, or null when they lie past the cells.
    template <class T, int N>
    const uint8_t* BytesOf(RecordField<T, N> f) const
    {
        return Holds(f) ? CellBytes(rec_) + f.offset : nullptr;
    }

private:
    const Cgyz* rec_;
    int cells_;
};

// ---- The checks a layout makes over its fields ----

// Where a field lies, whatever it holds.
struct FieldExtent {
    int offset;
    int bytes;
};

template <class... F>
constexpr std::array<FieldExtent, sizeof...(F)> RecordFieldList(F... fields)
{
    return {FieldExtent{fields.offset, fields.Bytes()}...};
}

// Whether every field of a layout of `cells` cells lies inside them, inside
// one cell, off the kind byte of a continuation cell, and apart from every
// other field.
constexpr bool FieldsLieApart(const FieldExtent* fields, std::size_t n, int cells)
{
    for (std::size_t i = 0; i < n; ++i) {
        const FieldExtent& f = fields[i];
        const int end = f.offset + f.bytes;
        if (f.offset < 0 || f.bytes <= 0 || end > cells * kCellBytes) return false;
        if (f.offset / kCellBytes != (end - 1) / kCellBytes) return false;
        if (f.offset >= kCellBytes && f.offset % kCellBytes == 0) return false;
        for (std::size_t j = i + 1; j < n; ++j) {
            const FieldExtent& g = fields[j];
            if (f.offset < g.offset + g.bytes && g.offset < end) return false;
        }
    }
    return true;
}
template <std::size_t M>
constexpr bool FieldsLieApart(const std::array<FieldExtent, M>& fields, int cells)
{
    return FieldsLieApart(fields.data(), M, cells);
}
