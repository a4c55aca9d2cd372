/*
 * Picks a route from the format codes of two paths and runs it as a chain of steps, each reading
 * one file and writing the next. The program's own readers and writers work on leased scratch
 * drawings, while foreign formats go through a converter library loaded for a single call. The
 * steps add what the converters report to one shared record, which is cleared at the start of a
 * conversion and emptied again when a route fails. Read that record with host_conversion_notices
 * after host_convert_file and before the next conversion replaces it.
 */
#include "main/fileops/converters/file_conversion.h"

#include <cstring>
#include <string>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/fileops/converters/converter_library.h"
#include "main/fileops/converters/converter_messages.h"
#include "main/fileops/converters/converter_notices.h"
#include "main/fileops/converters/engine_settings_file.h"
#include "main/fileops/converters/work_folder.h"
#include "main/files/exchange/dimension_file.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/host/settings/engine_choice.h"
#include "main/host/state/host_state.h"
#include "platform/system/converter_entries.h"
#include "platform/text/cp932.h"

namespace {

enum Code { kGyp = 1, kGyw = 2, kJwc = 7 };

// The conversion under way: the user's files, and what its converters
// could not take from the one and left out of the other.
struct FileConversion {
    std::string source, target;
    int open_notice = 0, save_notice = 0;
    std::vector<std::string> messages;
};
// One record serves the whole program, so only the latest conversion can be asked about, and two
// conversions must not run at the same time.
FileConversion& file_conversion_now()
{
    static FileConversion c;
    return c;
}

// Codes 3 to 10 without 7: the formats handed to the chosen engine, while 7 has the bridge. The
// own formats 1 and 2 fall below the range.
bool is_engine_format(int code) { return code >= 3 && code <= 10 && code != kJwc; }

// Calls "Convert" of a library; 1 when it answered 0.
int convert_through(const char* dll_name, const char* settings_name, const char* source,
                    const char* target)
{
    ConverterLibrary library;
    if (!library.open(dll_name)) return 0;
    auto convert = library.entry<ConverterConvertFn>(platform::converter_entry::kConvert);
    int result = 0;
    if (convert) {
        // The settings must be on disk and named to the library before Convert runs. The bridge
        // passes null and skips both.
        if (settings_name != nullptr) {
            write_engine_settings_file(settings_name);
            library.name_settings_file(settings_name);
        }
        result = convert(source, target) == 0 ? 1 : 0;
    }
    // What the converter's read could not take and its write left out,
    // asked while the library is loaded; named after the user's files.
    if (result == 1) {
        FileConversion& c = file_conversion_now();
        int open = 0, save = 0;
        if (auto get = library.entry<EngineGetOpenNoticeFn>(platform::converter_entry::kGetOpenNotice)) open = get();
        if (auto get = library.entry<EngineGetSaveNoticeFn>(platform::converter_entry::kGetSaveNotice)) save = get();
        // Bits are joined, not replaced, because a route may load two converters: open notices 1
        // and then 4 leave 5.
        c.open_notice |= open;
        c.save_notice |= save;
        for (const std::string& m : converter_open_notice_messages(open, c.source.c_str())) c.messages.push_back(m);
        for (const std::string& m : converter_save_notice_messages(save, c.target.c_str())) c.messages.push_back(m);
    }
    // The entries point into the library, so nothing obtained from it may be called after this
    // line.
    library.close();
    return result;
}

// A drawing of the call's own that the program's readers and writers use.
class ScratchFiles {
public:
    // Null when no scratch drawing could be leased; open and save then fail. Both work on the same
    // drawing, so save writes what the last open read.
    ZumenRecord* z() const { return lease_.get(); }
    // Opens a drawing file of the program's own formats.
    bool open(const char* path)
    {
        if (z() == nullptr) return false;
        const Xval* x = host_xval();
        // The host's setting decides whether control texts are read; without host values they are.
        z()->control_text_read = x != nullptr ? x->control_text_read : 1;
        return xtov_read(z(), path, 0) == 1;
    }
    // Saves it; plain leaves the control texts out.
    bool save(const char* path, bool plain = false)
    {
        if (z() == nullptr) return false;
        const Xval* x = host_xval();
        z()->control_text_write = plain ? 0 : (x != nullptr ? x->control_text_write : 1);
        return xtov_write(z(), path, 0, -1.0) == 1;
    }

private:
    ScratchDrawingLease lease_;
};

// The formats fall into four groups: Gyp, Gyw, jwc and the engine's. The branches cover each pair
// of different codes among them. Steps are joined with &&, so the first failure skips the rest.
// For example dwg to jwc is 6 to 7: the engine writes work2, work_to_drawing_file turns it into
// work1, and the bridge makes the target from work1, which is two Convert calls.
bool convert_by_route(int s, int t, const char* source, const char* target, const ConversionWorkFolder& folder)
{
    const std::string work1 = folder.stored(work_names::kWork1);
    const std::string work2 = folder.stored(work_names::kWork2);
    ScratchFiles scratch;
    bool ok = false;
    if ((s == kGyp && t == kGyw) || (s == kGyw && t == kGyp)) {
        ok = scratch.open(source) && scratch.save(target);
    } else if (s == kGyp && is_engine_format(t)) {
        ok = scratch.open(source) && scratch.save(work1.c_str()) &&
             converter_convert_file(work1.c_str(), target) == 1;
    } else if (s == kGyp && t == kJwc) {
        ok = scratch.open(source) && scratch.save(work1.c_str(), true) &&
             jwbridge_convert_file(work1.c_str(), target) == 1;
    } else if (s == kGyw && is_engine_format(t)) {
        ok = drawing_to_work_file(source, work2.c_str()) == 1 &&
             converter_convert_file(work2.c_str(), target) == 1;
    } else if ((s == kGyw && t == kJwc) || (s == kJwc && t == kGyw)) {
        // The bridge reads and writes Gyw itself, so neither a work file nor a scratch drawing
        // takes part.
        ok = jwbridge_convert_file(source, target) == 1;
    } else if (s == kJwc && t == kGyp) {
        ok = jwbridge_convert_file(source, work1.c_str()) == 1 && scratch.open(work1.c_str()) &&
             scratch.save(target, true);
    } else if (s == kJwc && is_engine_format(t)) {
        ok = jwbridge_convert_file(source, work1.c_str()) == 1 &&
             converter_convert_file(work1.c_str(), target) == 1;
    } else if (is_engine_format(s) && t == kGyp) {
        // work_to_drawing_file leases a drawing of its own while scratch still holds one, so this
        // route needs two leases at once.
        ok = converter_convert_file(source, work2.c_str()) == 1 &&
             work_to_drawing_file(work2.c_str(), work1.c_str()) == 1 && scratch.open(work1.c_str()) &&
             scratch.save(target);
    } else if (is_engine_format(s) && t == kGyw) {
        ok = converter_convert_file(source, work2.c_str()) == 1 &&
             work_to_drawing_file(work2.c_str(), target) == 1;
    } else if (is_engine_format(s) && t == kJwc) {
        ok = converter_convert_file(source, work2.c_str()) == 1 &&
             work_to_drawing_file(work2.c_str(), work1.c_str()) == 1 &&
             jwbridge_convert_file(work1.c_str(), target) == 1;
    } else if (is_engine_format(s) && is_engine_format(t)) {
        // Equal codes would also match here, but host_convert_file has refused them before.
        ok = converter_convert_file(source, target) == 1;
    }
    return ok;
}

}  // namespace

int converter_format_code(const char* path)
{
    // The limit keeps any part of the path, with its end mark, within the 512-byte buffers below.
    if (path == nullptr || std::strlen(path) >= 500) return -1;
    char drive[512], folder[512], name[512], extension[512];
    host_split_path_into(path, drive, folder, name, extension);
    // The order is the numbering: the code is the index plus one, so ".dwg" at index 5 gives 6.
    // The Code values and is_engine_format depend on it, so a new extension can't be put in
    // between.
    static const char* const kExtensions[] = {".gyp", ".gyw", ".gyz", ".gyx", ".dxf",
                                              ".dwg", ".jwc", ".jww", ".p21", ".sfc"};
    for (int i = 0; i < 10; ++i)
        if (host_compare_nocase(extension, kExtensions[i]) == 0) return i + 1;
    return -1;
}

int converter_convert_file(const char* source, const char* target)
{
    const EngineChoice& engine = host_engine_choice();
    return convert_through(engine.file.c_str(), engine.settings.c_str(), source, target);
}

int jwbridge_convert_file(const char* source, const char* target)
{
    return convert_through("JWBRIDGE32.DLL", nullptr, source, target);
}

// Reads with the dimension reader and writes with the ordinary one; drawing_to_work_file is the
// mirror of it. Neither sets the control text switches, as ScratchFiles does.
int work_to_drawing_file(const char* work, const char* target)
{
    ScratchDrawingLease lease;
    if (lease.get() == nullptr) return 0;
    if (xtov_dimconv_read(lease.get(), work, 0) != 1) return 0;
    return xtov_write(lease.get(), target, 0, -1.0) == 1 ? 1 : 0;
}

int drawing_to_work_file(const char* source, const char* work)
{
    ScratchDrawingLease lease;
    if (lease.get() == nullptr) return 0;
    if (xtov_read(lease.get(), source, 0) != 1) return 0;
    return xtov_dimconv_write(lease.get(), work, 0) == 1 ? 1 : 0;
}

int host_convert_file(const char* source, const char* target, int message_flag, int, int)
{
    if (source == nullptr || target == nullptr) return 0;
    const int s = converter_format_code(source);
    const int t = converter_format_code(target);
    // Cleared before the type checks, so a refused pair doesn't leave the notices of an earlier
    // conversion to be read as its own.
    file_conversion_now() = FileConversion{};
    // Must come before the test for equal types: two unknown extensions are both -1 and would be
    // reported as the same type.
    if (s == -1 || t == -1) {
        if (message_flag == 1) converter_show_message(converter_texts::kUnsupported, source, target);
        return 0;
    }
    if (s == t) {
        if (message_flag == 1) converter_show_message(converter_texts::kSameType, source, target);
        return 0;
    }
    ConversionWorkFolder folder;
    if (!folder.ok()) return 0;
    FileConversion& c = file_conversion_now();
    c = FileConversion{};
    // The user's names are kept here because a converter may be given only work file names, which
    // would mean nothing in a message.
    c.source = source;
    c.target = target;
    const bool ok = convert_by_route(s, t, source, target, folder);
    // An early step may have left notices before a later one failed; they are dropped so that a
    // failed conversion reports nothing.
    if (!ok) c.open_notice = c.save_notice = 0, c.messages.clear();
    // A caller that asked for messages sees them; any caller can ask for
    // them after the call (host_conversion_notices).
    if (ok && message_flag == 1) converter_show_messages(c.messages);
    return ok ? 1 : 0;
}

int host_conversion_notices(char* buffer, int size)
{
    const FileConversion& c = file_conversion_now();
    if (buffer != nullptr && size > 0) {
        std::string all;
        for (const std::string& m : c.messages) all += (all.empty() ? "" : "\n\n") + m;
        // Cut on a character's boundary: a lead byte never ends the text.
        size_t n = 0;
        // Steps by whole characters and keeps one byte for the end mark. With size 4 and two
        // double-byte characters, the first fits in the 3 usable bytes, the second would need 4,
        // so n stays 2.
        while (n < all.size()) {
            const size_t step = platform::cp932_is_lead(static_cast<unsigned char>(all[n])) ? 2 : 1;
            if (n + step > static_cast<size_t>(size - 1)) break;
            n += step;
        }
        std::memcpy(buffer, all.data(), n);
        buffer[n] = '\0';
    }
    // The bits are returned even without a buffer. Open notice 3 and save notice 1 give 3 | 256 =
    // 259, so the open bits must stay below 256 to be told apart.
    return c.open_notice | (c.save_notice << 8);
}
