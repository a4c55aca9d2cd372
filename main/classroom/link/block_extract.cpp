#include "main/classroom/link/block_extract.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/geometry/cutting.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/fileops/open_save/open_save.h"

namespace {

constexpr int kBlockGroupMarks = 70000;

void block_empty(ZumenRecord* z) { z->slot_array[0][0] = SLOT_END; }

// The text of a live text primitive, with full-width letters, "￥", "："
// and "．" brought back to their half-width forms, as markers are read.
std::string block_marker_text(const ZumenRecord* z, int i)
{
    std::string text = zumen_text_bytes(z, i);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    host_normalize_path_chars(buffer.data());
    return std::string(buffer.data());
}

bool block_text_kind(const ZumenRecord* z, int i)
{
    const int kind = zumen_kind(z, i);
    return zumen_type16(z, i) > 0 && (kind == KIND_TEXT_SB || kind == KIND_TEXT_DB);
}

bool block_prefix(const std::string& text, const char* prefix)
{
    return text.size() >= 5 && strncasecmp(text.c_str(), prefix, 5) == 0;
}

// The name of a "DEF;;" text: from the prefix to the next ";;".
std::string block_definition_name(const std::string& text)
{
    const std::string rest = text.substr(5);
    const size_t cut = rest.find(";;");
    return cut == std::string::npos ? rest : rest.substr(0, cut);
}

bool block_same_name(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// Moves what lies inside the rectangle or crosses one of its sides behind
// the list's end marker, through a second drawing; returns the separator
// in front of the gathered block, -1 when the second drawing or the room
// for the block could not be had.
int block_gather_crossing(ZumenRecord* z, double x1, double y1, double x2, double y2)
{
    ScratchDrawingLease lease;
    ZumenRecord* w = lease.get();
    if (w == nullptr) return -1;
    block_empty(w);
    auto take = [&](int r) {
        if (r < 0 || zumen_type16(z, r + 1) == -1) return true;
        return xtov_bridge(z, r + 1, -1, w, -1) >= 0;
    };
    bool ok = take(xtov_gatrn(z, 0, x1, y1, x2, y2));
    ok = ok && take(xtov_gcltrn(z, 0, x1, y1, x1, y2, 2, 2));
    ok = ok && take(xtov_gcltrn(z, 0, x2, y1, x2, y2, 2, 2));
    ok = ok && take(xtov_gcltrn(z, 0, x1, y1, x2, y1, 2, 2));
    ok = ok && take(xtov_gcltrn(z, 0, x1, y2, x2, y2, 2, 2));
    const int end = xtov_find_end(z, 0);
    if (!ok || end < 0) return -1;
    if (xtov_bridge(w, 0, -1, z, end + 1) < 0) {
        z->slot_array[0][end + 1] = SLOT_END;
        return -1;
    }
    xtov_gpack(z, end + 1, -1, -1);
    return end;
}

}  // namespace

BlockSpec block_spec_parse(const char* spec)
{
    BlockSpec s;
    const std::string text = spec != nullptr ? spec : "";
    const size_t comma = text.find(',');
    s.name = text.substr(0, comma);
    if (comma != std::string::npos) {
        const std::string rule = text.substr(comma + 1);
        char* stop = nullptr;
        const long v = std::strtol(rule.c_str(), &stop, 10);
        s.rule = (stop != rule.c_str() && v >= -100000 && v <= 100000) ? static_cast<int>(v) : 0;
    }
    return s;
}

int block_reduce(ZumenRecord* z, const BlockSpec& spec, int* count)
{
    if (count != nullptr) *count = 0;
    if (z == nullptr) return 0;
    const int first_end = xtov_find_end(z, 0);
    if (first_end < 0) {
        block_empty(z);
        return 0;
    }

    // The block's base point and extent.
    double base_x = z->gentenx, base_y = z->genteny;
    int64_t min_x = INT32_MIN, min_y = INT32_MIN, max_x = INT32_MAX, max_y = INT32_MAX;
    if (!spec.name.empty()) {
        int marker = -1;
        for (int i = 0; i < first_end; ++i) {
            if (!block_text_kind(z, i)) continue;
            const std::string text = block_marker_text(z, i);
            if (block_prefix(text, "DEF;;") && block_same_name(block_definition_name(text), spec.name)) {
                marker = i;
                break;
            }
        }
        if (marker < 0) {
            block_empty(z);
            return 0;
        }
        const int group = z->slot_array[1][marker] & 0xFFFF;
        base_x = z->slot_array[3][marker];
        base_y = z->slot_array[4][marker];
        min_x = min_y = INT32_MAX;
        max_x = max_y = -int64_t(INT32_MAX);
        for (int i = 0; i < first_end; ++i) {
            if (zumen_type16(z, i) <= 0 || zumen_kind(z, i) != KIND_LINE) continue;
            if ((z->slot_array[1][i] & 0xFFFF) != group) continue;
            for (int end = 0; end < 2; ++end) {
                const int64_t x = z->slot_array[3 + 2 * end][i], y = z->slot_array[4 + 2 * end][i];
                if (x < min_x) min_x = x;
                if (x > max_x) max_x = x;
                if (y < min_y) min_y = y;
                if (y > max_y) max_y = y;
            }
        }
    }

    // Groups of definitions and of references whose expansion is not
    // handed on.
    std::vector<uint8_t> marked(kBlockGroupMarks, 0);
    for (int i = 0; i < first_end; ++i) {
        if (!block_text_kind(z, i)) continue;
        const std::string text = block_marker_text(z, i);
        if (block_prefix(text, "DEF;;") || block_prefix(text, "DED;;")) marked[z->slot_array[1][i] & 0xFFFF] = 1;
    }

    // Every layer shown and unlocked for the gathering.
    int32_t shown[256], locked[256];
    std::memcpy(shown, z->disp_layer, sizeof(shown));
    std::memcpy(locked, z->lock_layer, sizeof(locked));
    for (int l = 1; l < 256; ++l) {
        z->disp_layer[l] = 1;
        z->lock_layer[l] = 0;
    }
    int separator = first_end;
    const bool has_extent = min_x <= max_x && min_y <= max_y;
    const double x1 = double(min_x), y1 = double(min_y), x2 = double(max_x), y2 = double(max_y);
    if (has_extent && spec.rule == 0) {
        separator = xtov_gatrn(z, 0, x1, y1, x2, y2);
    } else if (has_extent && spec.rule == 1) {
        if (xtov_kiritori_by_rect(z, 0, 200, x1, y1, x2, y2, 0) == 1) separator = xtov_find_end(z, 0);
    } else if (has_extent && spec.rule == 2) {
        separator = block_gather_crossing(z, x1, y1, x2, y2);
    }
    std::memcpy(z->disp_layer, shown, sizeof(shown));
    std::memcpy(z->lock_layer, locked, sizeof(locked));
    if (separator < 0) {
        block_empty(z);
        return 0;
    }

    // The block without frames, markers and references.
    for (int i = separator + 1; i <= z->mat && zumen_type16(z, i) != -1; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        bool drop = marked[z->slot_array[1][i] & 0xFFFF] != 0;
        if (!drop && block_text_kind(z, i)) {
            const std::string text = block_marker_text(z, i);
            drop = block_prefix(text, "DEF;;") || block_prefix(text, "REF;;") || block_prefix(text, "DED;;");
        }
        if (drop) xtov_delete_primitive(z, i);
    }
    drawing_zero_primitive_range(z, 0, separator);
    xtov_gpack(z, 0, -1, -1);
    const int end = xtov_find_end(z, 0);
    if (count != nullptr) *count = end < 0 ? 0 : end;
    zumen_paste_origin(z)[0] = base_x;
    zumen_paste_origin(z)[1] = base_y;
    return 1;
}

int block_extract(const char* path, const char* spec, ZumenRecord* z, int* count)
{
    if (count != nullptr) *count = 0;
    if (z == nullptr) return 0;
    block_empty(z);
    if (path == nullptr || path[0] == '\0') return 0;
    z->control_text_read = 1;
    if (file_open_drawing(z, path, 0, -1) != FILE_DONE) {
        block_empty(z);
        return 0;
    }
    return block_reduce(z, block_spec_parse(spec), count);
}
