// HTUGITE reads splice list files a user may have edited: any bytes, cut
// into lines as the host's text-file services hand them (at most 1023
// bytes, up to a line end or a zero byte), must fill the slots with
// records whose numbers lie in the panel's ranges, and a record written
// again must read back as the same line.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "main/host/services/host_services.h"
#include "main/host/services/small_services.h"
#include "plugins/detail/beamjoint/splice_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        const bool end = i == bytes.size() || bytes[i] == '\n' || bytes[i] == '\r' || line.size() == 1023;
        if (end) {
            lines.push_back(line.substr(0, line.find('\0')));
            line.clear();
            if (i < bytes.size() && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r') line += bytes[i];
            continue;
        }
        line += bytes[i];
    }
    beamjoint::SpliceTextKit kit;
    kit.format_number = host_format_number;
    kit.take_token = host_take_token;
    beamjoint::SpliceList list;
    fill_splice_slots(list, lines, kit);
    for (const beamjoint::SpliceSlot& slot : list.slots) {
        if (slot.name.empty() != slot.line.empty()) __builtin_trap();
        if (slot.name.empty()) continue;
        const beamjoint::SpliceRecord r = beamjoint::parse_splice_line(slot.line, kit);
        if (r.web_columns < 0 || r.web_columns > 100 || r.web_bolts_per_column < 0 || r.web_bolts_per_column > 100 ||
            r.flange_bolts < 0 || r.flange_bolts > 100 || r.flange_row_kind < 0 || r.flange_row_kind > 2 ||
            (r.locked != 0 && r.locked != 1) || !std::isfinite(r.depth) || !std::isfinite(r.spare_distance))
            __builtin_trap();
        const std::string written = beamjoint::splice_record_line(r, kit);
        if (beamjoint::splice_record_line(beamjoint::parse_splice_line(written, kit), kit) != written) __builtin_trap();
    }
    beamjoint::SpliceRecord current;
    beamjoint::sort_and_select(list, current);
    if (list.selected < 0 || list.selected >= beamjoint::kSpliceSlots) __builtin_trap();
    return 0;
}
