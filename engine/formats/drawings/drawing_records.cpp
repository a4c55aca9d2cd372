/*
 * Widens a document's extents by single records, and packs kind-15 runs into object property
 * records and back. A run becomes one little-endian value, the reference point and scale followed
 * by the slot words, which the document stores behind a zero-ended key in the cells after the head
 * cell. Reading reverses this and also accepts two 16-bit forms that carry no reference point. The
 * extents code uses that reader to find a run's point, so a change to the value's layout must be
 * made in both directions.
 */
#include "engine/formats/drawings/drawing_records.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/geometry/records/text_outlines.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr int kHeadBytes = 24;  // x, y and scale before the words
constexpr int kMaxValue = 0xFFFF;
// An array and not a pointer, so that sizeof counts the closing zero: 5 bytes.
const char kWideKey[] = "GYWW";

}  // namespace

void AddRecordExtents(CTovwinDoc& doc, const Cgyz* rec)
{
    double x0, y0, z0, x1, y1, z1;
    switch (PrimType(rec)) {
    case kPrimLine:
        doc.ExtendExtents(CellF64(rec, line_record::kStartX), CellF64(rec, line_record::kStartY), 0);
        doc.ExtendExtents(CellF64(rec, line_record::kEndX), CellF64(rec, line_record::kEndY), 0);
        return;
    case kPrimCircle:
    case kPrimArc:
        ResetBounds3D(&x0, &y0, &z0, &x1, &y1, &z1);  // ArcBounds only widens
        ArcBounds(CellF64(rec, circle_record::kCenterX), CellF64(rec, circle_record::kCenterY),
                  CellF64(rec, circle_record::kRadius),
                  PrimType(rec) == kPrimCircle ? 0.0 : CellF64(rec, circle_record::kStartAngle),
                  PrimType(rec) == kPrimCircle ? 360.0 : CellF64(rec, circle_record::kEndAngle), 0, 0, &x0, &y0, &z0,
                  &x1, &y1, &z1);
        break;
    case kPrimText:
    case kPrimNumText:
        GetTextBounds(rec, doc.m_dScale, &x0, &y0, &z0, &x1, &y1, &z1);
        break;
    case kPrimObjProperty: {
        WideRun run;
        // Only result 1 has a reference point. A 16-bit run leaves x and y at 0, which would
        // stretch the extents to the origin.
        if (ReadRunRecord(rec, PrimCellCount(rec), run) == 1) doc.ExtendExtents(run.x, run.y, 0);
        return;
    }
    default:
        return;
    }
    doc.ExtendExtents(x0, y0, 0);
    doc.ExtendExtents(x1, y1, 0);
}

// (65535 - 24) / 28 gives 2339 slots, a value of 65516 bytes. One more slot would make 65544, too
// long for the 16-bit length that ReadRunRecord takes at byte 22.
int MaxWideRunSlots() { return (kMaxValue - kHeadBytes) / 28; }

int MakeWideRunRecord(const CTovwinDoc& doc, const WideRun& run, std::vector<Cgyz>& out)
{
    const int n = run.slots();
    if (n < 1 || n > MaxWideRunSlots()) return 0;
    std::vector<uint8_t> value(static_cast<std::size_t>(kHeadBytes + 28 * n));
    StoreF64LE(value.data(), run.x);
    StoreF64LE(value.data() + 8, run.y);
    StoreF64LE(value.data() + 16, run.scale);
    for (std::size_t j = 0; j < run.words.size(); ++j)
        StoreU32LE(value.data() + kHeadBytes + 4 * j, static_cast<uint32_t>(run.words[j]));
    // One cell for the head and one for rounding up: a single slot gives (5 + 52) / 48 + 2 = 3
    // cells. An exact fit leaves a spare cell, which the resize below removes.
    const int cells = (static_cast<int>(sizeof kWideKey) + static_cast<int>(value.size())) / kTextCharsPerCell + 2;
    out.assign(static_cast<std::size_t>(cells), Cgyz{});
    const int made = doc.MakeObjProperty(out.data(), kWideRunProperty, 4, 0, kWideKey, value.data(),
                                         static_cast<int>(value.size()), 0);
    if (made <= 0) return 0;
    out.resize(static_cast<std::size_t>(made));
    return made;
}

int ReadRunRecord(const Cgyz* rec, int available, WideRun& run)
{
    if (PrimType(rec) != kPrimObjProperty || CellU8(rec, 16) != 4) return 0;
    char name[33] = {};
    std::memcpy(name, CellBytes(rec) + 32, 32);
    const bool wide = strcasecmp(name, kWideRunProperty) == 0;
    if (!wide && strcasecmp(name, "GYW15") != 0 && strcasecmp(name, "GYP15") != 0) return 0;
    // A record cut off by the end of the array is read only as far as its cells go.
    const int cells = std::min(PrimCellCount(rec), available);
    if (cells < 2) return 0;
    // The data: the key, its zero, the value, 48 bytes a cell.
    std::vector<uint8_t> data;
    data.reserve(static_cast<std::size_t>(cells - 1) * kTextCharsPerCell);
    for (int c = 1; c < cells; ++c)
        data.insert(data.end(), CellBytes(rec + c) + kCellData, CellBytes(rec + c) + kCellBytes);
    const auto zero = std::find(data.begin(), data.end(), uint8_t{0});
    if (zero == data.end()) return 0;
    const std::size_t start = static_cast<std::size_t>(zero - data.begin()) + 1;
    // The stored length is held to the bytes present; a key that ends the data leaves 0, which
    // both branches refuse.
    const std::size_t length = std::min<std::size_t>(CellU16(rec, 22), data.size() - start);
    const uint8_t* v = data.data() + start;
    if (wide) {
        if (length < static_cast<std::size_t>(kHeadBytes) + 28) return 0;
        const std::size_t n = (length - kHeadBytes) / 28;
        run.x = LoadF64LE(v);
        run.y = LoadF64LE(v + 8);
        run.scale = LoadF64LE(v + 16);
        run.words.resize(n * 7);
        for (std::size_t j = 0; j < n * 7; ++j) run.words[j] = LoadI32LE(v + kHeadBytes + 4 * j);
        return 1;
    }
    const std::size_t n = length / 14;
    if (n < 1) return 0;
    run.words.resize(n * 7);
    for (std::size_t j = 0; j < n * 7; ++j) run.words[j] = LoadI16LE(v + 2 * j);
    return 2;
}
