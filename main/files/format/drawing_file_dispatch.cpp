#include "main/files/format/drawing_file_dispatch.h"

#include <cstring>
#include <memory>
#include <vector>

#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/file_identity.h"
#include "main/files/format/control_texts.h"
#include "main/files/format/drawing_file_io.h"
#include "main/files/dxf/dxf_reader.h"
#include "main/files/dxf/dxf_writer.h"
#include "main/files/format/gyp_file.h"
#include "main/files/format/gyp_header.h"
#include "main/files/format/gyw_file.h"
#include "main/files/format/header_conversion.h"
#include "main/files/format/layer_bits.h"
#include "main/base/le_bytes.h"
#include "main/base/basic_utils.h"

namespace {

enum class Format { kNone, kGyw, kGyp, kDxf };

constexpr int kControlTextLayer = 200;

Format format_of(const char* extension)
{
    if (!extension) return Format::kNone;
    if (host_compare_nocase(extension, ".GYW") == 0) return Format::kGyw;
    if (host_compare_nocase(extension, ".GYP") == 0) return Format::kGyp;
    if (host_compare_nocase(extension, ".DXF") == 0) return Format::kDxf;
    return Format::kNone;
}

// A stored path split into drive, folder, name and extension.
struct PathParts {
    std::vector<char> drive, folder, name, extension;
    explicit PathParts(const char* path)
    {
        const size_t n = std::strlen(path) + 1;
        drive.assign(n + 2, 0);
        folder.assign(n + 2, 0);
        name.assign(n + 2, 0);
        extension.assign(n + 2, 0);
        host_split_path_into(path, drive.data(), folder.data(), name.data(), extension.data());
    }
    std::string joined() const
    {
        return std::string(drive.data()) + folder.data() + name.data() + extension.data();
    }
    void record_in(ZumenRecord* z) const
    {
        xtov_set_open_file(z, nullptr, drive.data(), folder.data(), name.data(), extension.data());
    }
};

// Arcs whose start and end angles are equal are dropped when the drawing
// asks for it.
void drop_zero_sweep_arcs(ZumenRecord* z, int start)
{
    if (z->del_equ_arc != 1) return;
    xtov_set_guards(z);
    for (int i = start; i + 1 < z->max; ++i) {
        const int t = zumen_type16(z, i);
        if (t == -1) break;
        if (t <= 0 || zumen_kind(z, i) != KIND_ARC) continue;
        if (z->slot_array[5][i + 1] == z->slot_array[6][i + 1]) {
            z->slot_array[0][i] = SLOT_FREE;
            z->slot_array[0][i + 1] = SLOT_FREE;
        }
    }
}

}  // namespace

int xtov_read_bytes(ZumenRecord* z, const char* extension, const uint8_t* data, size_t size,
                    int start, const char* path, std::string* error)
{
    const int s = start < 0 ? 0 : start;
    const Format format = format_of(extension);
    int result = 0;
    switch (format) {
    case Format::kGyw: result = gyw_read_bytes(z, data, size, s, error); break;
    case Format::kGyp: result = gyp_read_bytes(z, data, size, s, error); break;
    case Format::kDxf:
        result = dxf_read_bytes(z, reinterpret_cast<const char*>(data), size, s, error);
        break;
    case Format::kNone:
        if (error) *error = "unknown extension";
        break;
    }
    if (result != 1) return 0;

    drop_zero_sweep_arcs(z, s);
    if (s > 0) {
        // Control texts of an appended file are removed, never applied.
        const int found = z->control_texts_found;
        control_texts_read(z, s, 0);
        z->control_texts_found = found;
        return 1;
    }
    if (format != Format::kDxf) drawing_header_to_context(z);
    xtov_make_layer_exist(z, 0);
    control_texts_read(z, 0, z->control_text_read == 1 ? 1 : 0);
    xtov_function(z, "SetFontType", 0, nullptr);
    if (path) PathParts(path).record_in(z);
    xtov_gpack(z, 0, -1, -1);
    const int end = xtov_find_end(z, 0);
    xtov_set_end(z, (end < 0 ? 0 : end) + ZUMEN_GROWTH_STEP);
    return 1;
}

int xtov_read(ZumenRecord* z, const char* path, int start)
{
    if (!z || !path) return 0;
    const PathParts parts(path);
    if (format_of(parts.extension.data()) == Format::kNone) return 0;
    const std::string joined = parts.joined();
    std::string bytes;
    if (!drawing_file_read(joined.c_str(), bytes)) return 0;
    return xtov_read_bytes(z, parts.extension.data(), reinterpret_cast<const uint8_t*>(bytes.data()),
                           bytes.size(), start, joined.c_str());
}

bool xtov_write_bytes(ZumenRecord* z, const char* extension, int start, double gyp_unit,
                      std::string& out, std::string* error)
{
    z->gyp_unit_request = gyp_unit;
    const int s = start < 0 ? 0 : start;
    const Format format = format_of(extension);
    if (format == Format::kNone) {
        if (error) *error = "unknown extension";
        return false;
    }
    drawing_context_to_header(z);
    const int c = xtov_find_end(z, s);
    if (c < 0) {
        if (error) *error = "no end marker";
        return false;
    }
    if (z->control_text_write == 1) control_texts_write(z, c, kControlTextLayer);
    bool ok = false;
    switch (format) {
    case Format::kGyw: ok = gyw_write_bytes(z, s, true, out); break;
    case Format::kGyp: ok = gyp_write_bytes(z, s, true, out, error); break;
    case Format::kDxf:
        ok = dxf_write_bytes(z, s, out);
        if (!ok && error) *error = "cancelled";
        break;
    case Format::kNone: break;
    }
    // The control texts never stay in the drawing.
    z->slot_array[0][c] = SLOT_END;
    z->last_end = c;
    return ok;
}

int xtov_write(ZumenRecord* z, const char* path, int start, double gyp_unit)
{
    if (!z || !path) return 0;
    const PathParts parts(path);
    std::string bytes;
    if (!xtov_write_bytes(z, parts.extension.data(), start, gyp_unit, bytes)) return 0;
    const std::string joined = parts.joined();
    if (!drawing_file_write(joined.c_str(), bytes)) return 0;
    if (start <= 0) parts.record_in(z);
    return 1;
}

int xfc_read_mem(const char* path, double* values, int32_t* shown, int32_t* locked, char* comment)
{
    if (!path) return 0;
    const PathParts parts(path);
    const Format format = format_of(parts.extension.data());
    if (format != Format::kGyw && format != Format::kGyp) return 0;
    const std::string joined = parts.joined();
    std::string bytes;
    const size_t wanted = format == Format::kGyw ? GYW_HEADER_BYTES : GYP_HEADER_BYTES;
    if (!drawing_file_read_prefix(joined.c_str(), wanted, bytes) || bytes.size() < wanted) return 0;

    double h[ZUMEN_HEADER_DOUBLES];
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (format == Format::kGyw) {
        le_bytes_to_doubles(data, ZUMEN_HEADER_DOUBLES, h);
    } else {
        // Fields the Gyp header does not carry hold a fresh header's values.
        auto fresh = std::make_unique<ZumenRecord>();
        xtov_header_defaults(fresh.get());
        std::memcpy(h, fresh->header, sizeof h);
        uint8_t buffer[GYP_HEADER_BUFFER] = {};
        std::memcpy(buffer + 4, data, GYP_HEADER_BYTES);
        gyp_header_to_doubles(h, buffer);
    }
    auto* hb = reinterpret_cast<uint8_t*>(h);
    if (values) {
        values[0] = 0;
        for (int k = 0; k < ZUMEN_HEADER_DOUBLES; ++k) values[k + 1] = h[k];
    }
    if (shown) unpack_flag_bits256(shown, hb + gyw_header::kShownLayers);
    if (locked) unpack_flag_bits256(locked, hb + gyw_header::kLockedLayers);
    if (comment) {
        std::memset(hb + gyw_header::kCommentGuard, 0, 8);
        const char* text = reinterpret_cast<const char*>(hb + gyw_header::kComment);
        const size_t n = strnlen(text, gyw_header::kCommentBytes);
        std::memcpy(comment, text, n);
        comment[n] = 0;
    }
    return 1;
}

int ymor_read(ZumenHandle h, const char* path, int start)
{
    ZumenRecord* z = ymor_lock(h);
    if (!z) return 0;
    const int result = xtov_read(z, path, start);
    ymor_unlock(h);
    return result;
}

int ymor_write(ZumenHandle h, const char* path, int start, double gyp_unit)
{
    ZumenRecord* z = ymor_lock(h);
    if (!z) return 0;
    const int result = xtov_write(z, path, start, gyp_unit);
    ymor_unlock(h);
    return result;
}
