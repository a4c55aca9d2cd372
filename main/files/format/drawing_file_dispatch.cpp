/*
 * Turns a drawing into the bytes of one of three file formats and back, choosing the format by the
 * path's extension. Path calls load the whole file first and then go through read_bytes, where the
 * format's reader fills the record and the shared steps follow in a fixed order. Writing runs the
 * other way: write_bytes builds the complete image in memory, and the disk is touched after that
 * has succeeded. Failures travel as 0 or false plus a message in DrawingFileError, and xtov_read
 * and xtov_write also store that error as the last one. The header preview takes its own short
 * route and leaves the rest of the file unread.
 */
#include "main/files/format/drawing_file_dispatch.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/file_identity.h"
#include "main/files/format/control_texts.h"
#include "main/files/format/drawing_file_io.h"
#include "main/files/dxf/dxf_reader.h"
#include "main/files/dxf/dxf_writer.h"
#include "main/files/format/gyp_file.h"
#include "main/files/format/codec/gyp_header.h"
#include "main/files/format/gyw_file.h"
#include "main/files/format/header_conversion.h"
#include "main/files/format/codec/layer_bits.h"
#include "main/files/format/codec/le_bytes.h"
#include "main/base/basic_utils.h"

namespace {

enum class Format { kNone, kGyw, kGyp, kDxf };

// Layer handed to control_texts_write for the settings texts that are appended while a file is
// being written.
constexpr int kControlTextLayer = 200;

// The extension is compared with its dot, so ".gyw" matches and "gyw" does not. Null and anything
// unknown give kNone, which callers must turn into a refusal.
Format format_of(const char* extension)
{
    if (!extension) return Format::kNone;
    if (host_compare_nocase(extension, ".GYW") == 0) return Format::kGyw;
    if (host_compare_nocase(extension, ".GYP") == 0) return Format::kGyp;
    if (host_compare_nocase(extension, ".DXF") == 0) return Format::kDxf;
    return Format::kNone;
}

// A stored path split into drive, folder, name and extension.
struct DrawingFileDispatchPathParts {
    std::vector<char> drive, folder, name, extension;
    explicit DrawingFileDispatchPathParts(const char* path)
    {
        // Any one part may take up the whole path, so each buffer is sized for all of it: "a.gyw"
        // has 5 characters, n is 6 and each buffer gets 8 zeroed bytes.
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

constexpr const char* kUnknownExtension =
    "図面ファイルの種類（拡張子）が分かりません。GYW、GYP、DXFのどれかにしてください。";
constexpr const char* kNoMemory = "メモリが足りないため、ファイルを読み込めません。";

// The layer names, colours and line styles of a drawing just read.
class DrawingLayerNames {
public:
    // With keep false nothing is copied and put_back does nothing, so read_bytes can build the
    // object for every format. The names are held as own strings, independent of the record's
    // pointers; a null name is kept as "" and goes back as "".
    DrawingLayerNames(const ZumenRecord* z, bool keep) : keep_(keep)
    {
        if (!keep) return;
        for (int l = 0; l < 256; ++l) {
            names_[l] = z->layer_name[l] ? z->layer_name[l] : "";
            colors_[l] = z->layer_color[l];
            styles_[l] = z->layer_style[l];
        }
    }
    void put_back(ZumenRecord* z) const
    {
        if (!keep_) return;
        for (int l = 0; l < 256; ++l) {
            xtov_set_layer_name(z, l, names_[l].c_str());
            z->layer_color[l] = colors_[l];
            z->layer_style[l] = styles_[l];
        }
    }

private:
    bool keep_;
    std::string names_[256];
    int colors_[256] = {}, styles_[256] = {};
};

// Arcs whose start and end angles are equal are dropped when the drawing
// asks for it.
void drop_zero_sweep_arcs(ZumenRecord* z, int start)
{
    if (z->del_equ_arc != 1) return;
    xtov_set_guards(z);
    // The bound i + 1 < max keeps the look at an arc's second slot inside the array even when no
    // end mark is met.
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

// Only 1 means success for read_bytes. The DXF branch carries accept_cut in and two findings out:
// cut is reported when the read did not succeed, so a caller can ask the user and try again with
// accept_cut, and extended_data is reported when it did.
int read_format(ZumenRecord* z, Format format, const uint8_t* data, size_t size, int s,
                const DrawingReadOptions& options, DrawingFileError* error)
{
    std::string* message = &error->message;
    switch (format) {
    case Format::kGyw: return gyw_read_bytes(z, data, size, s, message);
    case Format::kGyp: return gyp_read_bytes(z, data, size, s, message);
    case Format::kDxf: {
        DxfReadOptions dxf;
        dxf.accept_cut = options.accept_cut;
        const int result = dxf_read_bytes(z, reinterpret_cast<const char*>(data), size, s,
                                          message, DXF_DEFAULT_EXPANSION_CAP, &dxf);
        error->cut = dxf.cut && result != 1;
        error->extended_data = result == 1 ? dxf.extended_data : 0;
        return result;
    }
    case Format::kNone: break;
    }
    file_refuse(message, kUnknownExtension);
    return 0;
}

// Shared tail of every read. The reader goes first, and any result but 1 returns before the steps
// here touch the record. A start above 0 means append, which ends early so that the drawing's own
// header values, layers and file record stay as they are.
int read_bytes(ZumenRecord* z, const char* extension, const uint8_t* data, size_t size,
               int start, const char* path, const DrawingReadOptions& options,
               DrawingFileError* error)
{
    const int s = start < 0 ? 0 : start;
    const Format format = format_of(extension);
    *error = DrawingFileError{};
    if (read_format(z, format, data, size, s, options, error) != 1) return 0;

    drop_zero_sweep_arcs(z, s);
    if (s > 0) {
        // Control texts of an appended file are removed, never applied.
        const int found = z->control_texts_found;
        // Reading the texts also updates control_texts_found, which describes the drawing's own
        // file, so the value is saved before and restored after.
        control_texts_read(z, s, 0);
        z->control_texts_found = found;
        return 1;
    }
    // The Gyw and Gyp readers deliver a header that must be spread into the record's fields before
    // the control texts are read, since those may then override settings.
    if (format != Format::kDxf)
        drawing_header_to_context(z);
    else
        z->drawing_comment[0] = 0;  // a DXF file carries no comment of ours
    xtov_make_layer_exist(z, 0);
    {
        // The layer names and colours a DXF file of another program gives
        // its layers stand when the file has no settings texts to take.
        const DrawingLayerNames file_layers(z, format == Format::kDxf);
        // The texts are applied when control_text_read is 1; otherwise they are read with 0, as in
        // the append case. The snapshot has to be taken before this call, because put_back
        // restores what the layers held at that moment.
        control_texts_read(z, 0, z->control_text_read == 1 ? 1 : 0);
        if (!z->control_texts_found) file_layers.put_back(z);
    }
    xtov_function(z, "SetFontType", 0, nullptr);
    if (path) DrawingFileDispatchPathParts(path).record_in(z);
    xtov_gpack(z, 0, -1, -1);
    // Leaves room after the last primitive: an end at 40 gives a size of 40 + ZUMEN_GROWTH_STEP,
    // and a missing end counts as 0.
    const int end = xtov_find_end(z, 0);
    xtov_set_end(z, (end < 0 ? 0 : end) + ZUMEN_GROWTH_STEP);
    return 1;
}

// Builds the file image in out. The unit request is stored in the record because gyp_write_bytes
// takes no unit argument, and the header is refreshed from the drawing's fields before a writer
// runs. An unknown extension is refused before the header or the slots are touched.
bool write_bytes(ZumenRecord* z, const char* extension, int start, double gyp_unit,
                 std::string& out, std::string* error)
{
    z->gyp_unit_request = gyp_unit;
    const int s = start < 0 ? 0 : start;
    const Format format = format_of(extension);
    if (format == Format::kNone) return file_refuse(error, kUnknownExtension);
    drawing_context_to_header(z);
    const int c = xtov_find_end(z, s);
    if (c < 0) return file_refuse(error, "図面に終わりの印がないため、書き出せません。");
    // The control texts never stay in the drawing, whatever happens.
    struct CutOff {
        // The destructor puts the end mark back at c on every way out, including an exception
        // thrown halfway through appending or writing. It must therefore be declared before
        // control_texts_write, and it runs after the chosen writer has filled out.
        ZumenRecord* z;
        int c;
        ~CutOff()
        {
            z->slot_array[0][c] = SLOT_END;
            z->last_end = c;
        }
    } cut_off{z, c};
    // The texts go in from the old end position c, so the writer below meets them as ordinary
    // primitives at the end of the list.
    if (z->control_text_write == 1) control_texts_write(z, c, kControlTextLayer);
    switch (format) {
    case Format::kGyw: return gyw_write_bytes(z, s, true, out);
    case Format::kGyp: return gyp_write_bytes(z, s, true, out, error);
    case Format::kDxf: return dxf_write_bytes(z, s, out, error);
    case Format::kNone: break;
    }
    return false;
}

}  // namespace

// Running out of memory becomes an ordinary failure with a message instead of an exception. The
// local error stands in when the caller passes null, so the inner code can write to it
// unconditionally.
int xtov_read_bytes(ZumenRecord* z, const char* extension, const uint8_t* data, size_t size,
                    int start, const char* path, const DrawingReadOptions& options,
                    DrawingFileError* error)
{
    DrawingFileError local;
    DrawingFileError* e = error ? error : &local;
    try {
        return read_bytes(z, extension, data, size, start, path, options, e);
    } catch (const std::bad_alloc&) {
        *e = DrawingFileError{file_message(kNoMemory), false};
        return 0;
    }
}

// Uses the default options, so a cut DXF file is refused, and passes on the message alone without
// the cut and extended_data findings.
int xtov_read_bytes(ZumenRecord* z, const char* extension, const uint8_t* data, size_t size,
                    int start, const char* path, std::string* error)
{
    DrawingFileError e;
    const int result = xtov_read_bytes(z, extension, data, size, start, path, DrawingReadOptions{}, &e);
    if (error) *error = e.message;
    return result;
}

// The extension is checked before the disk is touched, so "a.txt" is refused whether or not it
// exists. The joined path is handed on so that read_bytes can record it, which happens for a start
// of 0 or less.
int xtov_read_checked(ZumenRecord* z, const char* path, int start,
                      const DrawingReadOptions& options, DrawingFileError* error)
{
    DrawingFileError local;
    DrawingFileError* e = error ? error : &local;
    *e = DrawingFileError{};
    if (!z || !path) {
        e->message = file_message("読み込む図面またはファイル名がありません。");
        return 0;
    }
    const DrawingFileDispatchPathParts parts(path);
    if (format_of(parts.extension.data()) == Format::kNone) {
        e->message = file_message(kUnknownExtension);
        return 0;
    }
    const std::string joined = parts.joined();
    try {
        std::string bytes;
        if (!drawing_file_read(joined.c_str(), bytes, &e->message)) return 0;
        return read_bytes(z, parts.extension.data(), reinterpret_cast<const uint8_t*>(bytes.data()),
                          bytes.size(), start, joined.c_str(), options, e);
    } catch (const std::bad_alloc&) {
        *e = DrawingFileError{file_message(kNoMemory), false};
        return 0;
    }
}

int xtov_read(ZumenRecord* z, const char* path, int start)
{
    DrawingFileError error;
    const int result = xtov_read_checked(z, path, start, DrawingReadOptions{}, &error);
    // Set after success as well, so the message of an earlier failure does not linger.
    drawing_file_set_last_error(error);
    return result;
}

bool xtov_write_bytes(ZumenRecord* z, const char* extension, int start, double gyp_unit,
                      std::string& out, std::string* error)
{
    try {
        return write_bytes(z, extension, start, gyp_unit, out, error);
    } catch (const std::bad_alloc&) {
        // Drops a partly built image, so a caller cannot mistake it for a whole file.
        out = std::string();
        return file_refuse(error, "メモリが足りないため、ファイルを書き出せません。");
    }
}

// The image is complete before drawing_file_write is called, so a drawing the format refuses
// leaves an old file alone.
int xtov_write_checked(ZumenRecord* z, const char* path, int start, double gyp_unit,
                       DrawingFileError* error)
{
    DrawingFileError local;
    DrawingFileError* e = error ? error : &local;
    *e = DrawingFileError{};
    if (!z || !path) {
        e->message = file_message("書き出す図面またはファイル名がありません。");
        return 0;
    }
    const DrawingFileDispatchPathParts parts(path);
    std::string bytes;
    if (!xtov_write_bytes(z, parts.extension.data(), start, gyp_unit, bytes, &e->message)) return 0;
    const std::string joined = parts.joined();
    if (!drawing_file_write(joined.c_str(), bytes, &e->message)) return 0;
    // Recorded after the write has succeeded, and just for a whole drawing: writing from slot 40
    // on saves an excerpt, and the drawing keeps its own file name.
    if (start <= 0) parts.record_in(z);
    return 1;
}

int xtov_write(ZumenRecord* z, const char* path, int start, double gyp_unit)
{
    DrawingFileError error;
    const int result = xtov_write_checked(z, path, start, gyp_unit, &error);
    drawing_file_set_last_error(error);
    return result;
}

// Reads just the header's bytes and refuses a file that has fewer. DXF and unknown extensions
// return 0 before any file is opened. Both formats are brought into the same array h, from which
// the outputs are then taken.
int xfc_read_mem(const char* path, double* values, int32_t* shown, int32_t* locked, char* comment)
{
    if (!path) return 0;
    const DrawingFileDispatchPathParts parts(path);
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
        // The file's header bytes go in 4 bytes after the start of a zeroed buffer, the layout in
        // which gyp_header_to_doubles gets them here.
        std::memcpy(buffer + 4, data, GYP_HEADER_BYTES);
        gyp_header_to_doubles(h, buffer);
    }
    auto* hb = reinterpret_cast<uint8_t*>(h);
    if (values) {
        values[0] = 0;
        // Shifted by one: h[0] lands in values[1] and h[511] in values[512].
        for (int k = 0; k < ZUMEN_HEADER_DOUBLES; ++k) values[k + 1] = h[k];
    }
    if (shown) unpack_flag_bits256(shown, hb + gyw_header::kShownLayers);
    if (locked) unpack_flag_bits256(locked, hb + gyw_header::kLockedLayers);
    if (comment) {
        // Clears the guard bytes in the local header; values has been filled by now and keeps them
        // as read. strnlen bounds the text even when it has no terminator, so the caller's buffer
        // needs kCommentBytes + 1 bytes.
        std::memset(hb + gyw_header::kCommentGuard, 0, 8);
        const char* text = reinterpret_cast<const char*>(hb + gyw_header::kComment);
        const size_t n = strnlen(text, gyw_header::kCommentBytes);
        std::memcpy(comment, text, n);
        comment[n] = 0;
    }
    return 1;
}

// The unlock follows a failed read too, so the lock is always paired. When the lock itself fails,
// xtov_read is not run and the last error stays as it was.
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
