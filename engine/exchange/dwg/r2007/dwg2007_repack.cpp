/*
 * Reads a whole container, rewrites up to four of its sections in memory and writes the container
 * back. Header and classes each go through their own reader and writer. The object records and the
 * map that points at them are rebuilt together, and only when both sections are there, because a
 * record's new offset depends on what was written before it.
 */
#include "engine/exchange/dwg/r2007/dwg2007_repack.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/exchange/dwg/r2007/dwg2007_classes.h"
#include "engine/exchange/dwg/r2007/dwg2007_container.h"
#include "engine/exchange/dwg/r2007/dwg2007_header.h"
#include "engine/exchange/dwg/r2007/dwg2007_objects.h"

namespace {

// Copies the bits from up to but not including to, one at a time, since a stream can start or end
// inside a byte.
void dwg2007RepackBits(DwgBitWriter& out, const std::string& bytes, size_t from, size_t to)
{
    DwgBitReader r(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "オブジェクト");
    r.seekBit(from);
    for (size_t i = from; i < to; ++i) out.b(r.b());
}

}  // namespace

std::string dwg2007Repack(const uint8_t* data, size_t size)
{
    Dwg2007File file = dwg2007ReadContainer(data, size);
    Dwg2007Section* handles = nullptr;
    Dwg2007Section* objects = nullptr;
    for (Dwg2007Section& s : file.sections) {
        if (s.name == "AcDb:Header") s.data = dwg2007WriteHeader(dwg2007ReadHeader(s.data));
        if (s.name == "AcDb:Classes") s.data = dwg2007WriteClasses(dwg2007ReadClasses(s.data));
        if (s.name == "AcDb:Handles") handles = &s;
        if (s.name == "AcDb:AcDbObjects") objects = &s;
    }
    if (handles && objects) {
        std::vector<std::pair<uint64_t, uint64_t>> map = dwg2007ReadObjectMap(handles->data);
        // The records in their order in the section, each split and joined.
        std::vector<size_t> order(map.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Sorts indexes and leaves map in its own order: offsets 900, 4, 300 give order 1, 2, 0.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return map[a].second < map[b].second; });
        std::string out = objects->data.substr(0, std::min<size_t>(4, objects->data.size()));
        std::vector<std::pair<uint64_t, uint64_t>> new_map(map.size());
        for (size_t k : order) {
            const Dwg2007ObjectRecord rec = dwg2007ReadObjectRecord(objects->data, map[k].second);
            const Dwg2007StreamSpots spots = rec.streams().spots;
            Dwg2007RecordWriter w;
            dwg2007RepackBits(w.data, rec.bytes, spots.data_begin, spots.data_end);
            // Stops before the old size fields and flag, so only text bits are copied; without
            // strings the range is empty.
            dwg2007RepackBits(w.strings, rec.bytes, spots.data_end, spots.strings_end);
            dwg2007RepackBits(w.handles, rec.bytes, spots.handles_begin, rec.bytes.size() * 8);
            // out.size() is this record's offset only until the record is appended below.
            new_map[k] = {map[k].first, out.size()};
            out += dwg2007WriteObjectRecord(rec.type, w);
        }
        // Replaced only after the loop, which reads the records from the old bytes at their old
        // offsets.
        objects->data = std::move(out);
        handles->data = dwg2007WriteObjectMap(new_map);
    }
    return dwg2007WriteContainer(file);
}
