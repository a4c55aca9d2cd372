/*
 * Picks a converter for a foreign file and carries the drawing through it by way of a work file.
 * Writing saves the drawing as a work file that the library turns into the target; reading has the
 * library make the work file, which is then loaded into the drawing. Each route needs its work
 * folder first, asks for a notice only while the library is loaded, and records the file as the
 * drawing's own only after success. Drawing fields changed for the work file are put back by
 * scoped guards.
 */
#include "main/fileops/converters/converter_routes.h"

#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/fileops/converters/converter_library.h"
#include "main/fileops/converters/converter_messages.h"
#include "main/fileops/converters/engine_settings_file.h"
#include "main/fileops/converters/protected_drawing.h"
#include "main/fileops/converters/work_file_pictures.h"
#include "main/fileops/converters/work_folder.h"
#include "main/files/exchange/dimension_file.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/host/settings/converter_colors.h"
#include "main/host/settings/engine_choice.h"
#include "main/shell/view/view_title.h"
#include "platform/files/file_age.h"
#include "platform/files/win_paths.h"
#include "platform/system/converter_entries.h"

namespace {

namespace entry = platform::converter_entry;

// The drawing's record of its own file, kept while work files are written
// (writing a file records it as the drawing's) and put back afterwards.
class KeepFileRecord {
public:
    // Copies the five name fields by their full array size, so the destructor restores them byte
    // for byte. The drawing must outlive this object.
    explicit KeepFileRecord(ZumenRecord* z) : z_(z)
    {
        std::memcpy(path_, z->file_path, sizeof path_);
        std::memcpy(drive_, z->file_drive, sizeof drive_);
        std::memcpy(dir_, z->file_dir, sizeof dir_);
        std::memcpy(name_, z->file_name, sizeof name_);
        std::memcpy(ext_, z->file_ext, sizeof ext_);
    }
    ~KeepFileRecord()
    {
        std::memcpy(z_->file_path, path_, sizeof path_);
        std::memcpy(z_->file_drive, drive_, sizeof drive_);
        std::memcpy(z_->file_dir, dir_, sizeof dir_);
        std::memcpy(z_->file_name, name_, sizeof name_);
        std::memcpy(z_->file_ext, ext_, sizeof ext_);
    }
    KeepFileRecord(const KeepFileRecord&) = delete;
    KeepFileRecord& operator=(const KeepFileRecord&) = delete;

private:
    ZumenRecord* z_;
    char path_[sizeof(ZumenRecord::file_path)];
    char drive_[sizeof(ZumenRecord::file_drive)];
    char dir_[sizeof(ZumenRecord::file_dir)];
    char name_[sizeof(ZumenRecord::file_name)];
    char ext_[sizeof(ZumenRecord::file_ext)];
};

// The drawing's write-control-texts flag, set for a work file and put back.
class ControlTextsFlag {
public:
    // The old value is read in the initializer list, before the body overwrites it.
    ControlTextsFlag(ZumenRecord* z, int value) : z_(z), old_(z->control_text_write)
    {
        z_->control_text_write = value;
    }
    ~ControlTextsFlag() { z_->control_text_write = old_; }
    ControlTextsFlag(const ControlTextsFlag&) = delete;
    ControlTextsFlag& operator=(const ControlTextsFlag&) = delete;

private:
    ZumenRecord* z_;
    int old_;
};

std::string converter_routes_extension_of(const char* path)
{
    char drive[512], folder[512], name[512], extension[512];
    // The limit keeps the pieces within the 512-byte buffers. A longer path yields an empty
    // extension, which matches no special case in converter_read_write.
    if (std::strlen(path) >= 500) return {};
    host_split_path_into(path, drive, folder, name, extension);
    return extension;
}

// Writes a work file, plain or with its companions (the companion writer
// puts them beside it under the same stem).
bool write_work_file(ZumenRecord* z, int start, const std::string& work, bool plain)
{
    bool written;
    {
        // The inner block must end before the return below: the writers put the work file's name
        // into the record, and file_drive and file_dir have to be the drawing's own again when the
        // picture folder is built from them.
        KeepFileRecord keep(z);
        // Both writers report success with exactly 1; any other value counts as failure.
        written = plain ? xtov_write(z, work.c_str(), start, 0.0) == 1 : xtov_dimconv_write(z, work.c_str(), start) == 1;
    }
    // The drawing's pictures are named from its own folder, not the work
    // file's.
    return written && name_work_file_pictures_whole(work, std::string(z->file_drive) + z->file_dir);
}

// Tells the user what a save that succeeded left out of the file (the
// file named as the user knows it).
void converter_routes_tell_save_notice(int notice, const char* path)
{
    const bool records = (notice & entry::kSaveNoticeLeftOut) != 0;
    const bool extended = (notice & entry::kSaveNoticeOpenLosses) != 0;
    const std::string shown = platform::to_posix_path(path);
    // The two bits share one message so that the user sees a single box for them; the remaining
    // bits each get their own. A notice of 0 shows nothing, which the callers use for failed
    // saves.
    if (records || extended)
        converter_show_message(records && extended ? converter_texts::kSavedWithoutRecordsAndOpenLosses
                               : records           ? converter_texts::kSavedWithout
                                                   : converter_texts::kSavedWithoutOpenLosses,
                               shown.c_str());
    if (notice & entry::kSaveNoticeNamesLeftOut)
        converter_show_message(converter_texts::kSavedWithoutNames, shown.c_str());
    if (notice & entry::kSaveNoticeMadeNearest) converter_show_message(converter_texts::kSavedNearest, shown.c_str());
    if (notice & entry::kSaveNoticePropertiesLeftOut)
        converter_show_message(converter_texts::kSavedWithoutProperties, shown.c_str());
    if (notice & entry::kSaveNoticeFilesLeftOut)
        converter_show_message(converter_texts::kSavedWithoutFiles, shown.c_str());
}

}  // namespace

bool converter_uses_plain_work_files(const std::string& posix_library_path)
{
    // Only an answer of 1 selects plain files. Any other answer keeps the form with companions.
    return platform::file_written_before(posix_library_path, {2001, 3, 15, 10, 18, 0}) == 1;
}

void converter_record_open_file(ZumenRecord* z, const char* path)
{
    char drive[512], folder[512], name[512], extension[512];
    // A path this long leaves the drawing's record and title as they were.
    if (std::strlen(path) >= 500) return;
    host_split_path_into(path, drive, folder, name, extension);
    set_open_file_and_title(z, path, drive, folder, name, extension, 0);
}

bool convert_write_with_engine(ZumenRecord* z, const char* path, int start)
{
    // Declared before the library, so it is destroyed after it on every way out, including the
    // early returns.
    ConversionWorkFolder folder;
    if (!folder.ok()) return false;
    // The work file is named after the target ("plan.dwg": "plan.~.GYW" with
    // "plan.~.DIM" and "plan.~.LAY"), in the private folder.
    char drive[512], dir[512], name[512], extension[512];
    if (std::strlen(path) >= 500) return false;
    host_split_path_into(path, drive, dir, name, extension);
    const std::string work = folder.stored(std::string(name) + ".~.GYW");
    // The work file is complete before the library is loaded, so a failed write never reaches the
    // engine.
    if (!write_work_file(z, start, work, false)) return false;
    write_engine_settings_file("GYZCAD.INI");

    ConverterLibrary library;
    if (!library.open("GYZCAD.DLL")) return false;
    auto load_profile = library.entry<EngineLoadProfileFn>(entry::kLoadProfile);
    auto make = library.entry<EngineNewFn>(entry::kNew);
    auto read = library.entry<EngineReadFn>(entry::kRead);
    auto set_value = library.entry<EngineSetValueFn>(entry::kSetValue);
    auto write = library.entry<EngineWriteFn>(entry::kWrite);
    auto remove = library.entry<EngineDeleteFn>(entry::kDelete);
    bool ok = false;
    int notice = 0;
    // Must come before load_profile() is called below, or the engine would not yet know which
    // settings file to read.
    if (load_profile) library.name_settings_file("GYZCAD.INI");
    // All six entries are required before a document is made, so the steps below need no further
    // null tests. These entries report success with a nonzero value, the opposite of the "Convert"
    // entry used by the other routes.
    if (load_profile && make && read && set_value && write && remove && load_profile() != 0) {
        GyzDocument* document = make();
        if (document != nullptr) {
            bool step = read(document, work.c_str()) != 0;
            if (step) {
                const EngineExportOptions options = read_engine_export_options();
                // A zero for pen 1 is taken as a table not filled yet; it is filled once and then
                // reused for the layers below.
                if (dwg_color_of_pen[1] == 0) host_fill_converter_colors();
                for (int layer = 0; layer < 256; ++layer) {
                    const int color = z->layer_color[layer];
                    // Colours 1 to 15 are translated through the table: a layer with colour 2
                    // sends dwg_color_of_pen[2]. Colour 0 or 16 sends nothing and leaves the layer
                    // as the engine read it.
                    if (options.use_by_layer_color == 1 && color > 0 && color <= 15)
                        set_value(document, entry::kLayerColor, layer, dwg_color_of_pen[color]);
                    const int style = z->layer_style[layer];
                    if (options.use_by_layer_line_type == 1 && style > 0)
                        set_value(document, entry::kLayerLineType, layer, style);
                }
                // Written only after all 256 layers are set, so the file carries their values.
                step = write(document, path) != 0;
            }
            // What the engine left out of the file, asked while the
            // library is still loaded.
            if (step) {
                if (auto get_notice = library.entry<EngineGetSaveNoticeFn>(entry::kGetSaveNotice))
                    notice = get_notice();
            }
            // Runs for every document that was made, even when reading or writing failed. A failed
            // delete also makes the result false.
            const bool deleted = remove(document) != 0;
            ok = step && deleted;
        }
    }
    // The entry pointers and the document API are finished with here; nothing after this line may
    // call them.
    library.close(false);
    if (ok) converter_record_open_file(z, path);
    // After a failure 0 is passed, so no message speaks of a file that was not saved.
    converter_routes_tell_save_notice(ok ? notice : 0, path);
    return ok;
}

bool convert_write_with_second_converter(ZumenRecord* z, const char* path, int start)
{
    ConversionWorkFolder folder;
    if (!folder.ok()) return false;
    const std::string work = folder.stored(work_names::kWork1);
    ConverterLibrary library;
    // Opened before the work file is written, the reverse of the engine route, because the age of
    // the library found decides the form of the work file.
    if (!library.open("GYZCADH.DLL")) return false;
    auto convert = library.entry<ConverterConvertFn>(entry::kConvert);
    bool ok = false;
    int notice = 0;
    if (convert) {
        const bool plain = converter_uses_plain_work_files(library.posix_path());
        write_engine_settings_file("GYZCADH.INI");
        library.name_settings_file("GYZCADH.INI");
        // "Convert" takes source then target and returns 0 on success. If the work file fails it
        // is not called and ok stays false.
        if (write_work_file(z, start, work, plain)) ok = convert(work.c_str(), path) == 0;
        if (ok) {
            if (auto get_notice = library.entry<EngineGetSaveNoticeFn>(entry::kGetSaveNotice))
                notice = get_notice();
        }
    }
    library.close();
    if (ok) converter_record_open_file(z, path);
    // The notice is still 0 unless the conversion succeeded, so it needs no test here.
    converter_routes_tell_save_notice(notice, path);
    return ok;
}

bool convert_read_with_converter(ZumenRecord* z, const char* path, int start)
{
    ConversionWorkFolder folder;
    if (!folder.ok()) return false;
    const std::string work = folder.stored(work_names::kWork1);
    const EngineChoice& engine = host_engine_choice();
    ConverterLibrary library;
    // The file name comes from the host's engine choice; true selects the load-failed message of
    // the read route.
    if (!library.open(engine.file.c_str(), true)) return false;
    auto convert = library.entry<ConverterConvertFn>(entry::kConvert);
    bool ok = false;
    if (convert) {
        // The settings are written and named before the protected read as well as the plain
        // conversion, since either may be the one that runs the converter.
        write_engine_settings_file(engine.settings.c_str());
        library.name_settings_file(engine.settings.c_str());
        // Success needs the converter's word and the work file it made in
        // this call's fresh folder.  A protected drawing is opened with the
        // passwords the user types.
        const ProtectedRead protected_read = read_protected_drawing(library, path, work);
        // An unprotected file is converted here. For a protected one the work file must already
        // have been written by the call above; any other outcome counts as not converted, and the
        // drawing is not read.
        const bool converted = protected_read == ProtectedRead::kNotProtected ? convert(path, work.c_str()) == 0
                                                                               : protected_read == ProtectedRead::kWritten;
        if (converted) {
            // The same age test as in the write route, so the reader expects companions exactly
            // when the library is of the kind that exchanges them.
            const bool plain = converter_uses_plain_work_files(library.posix_path());
            ok = plain ? xtov_read(z, work.c_str(), start) == 1
                       : xtov_dimconv_read(z, work.c_str(), start) == 1;
        }
    }
    // What the converter could not take whole from the file (a file cut
    // short or damaged, block references left unexpanded, other programs'
    // extended data), asked while the library is still loaded.
    int notice = 0;
    if (ok) {
        if (auto get_notice = library.entry<EngineGetOpenNoticeFn>(entry::kGetOpenNotice)) notice = get_notice();
    }
    // Unloaded before the message boxes open. An unload failure shows its own message but does not
    // change the result.
    library.close();
    if (ok) converter_record_open_file(z, path);
    // The file is named as the user knows it (its folder here, not its
    // stored drive path).
    const std::string shown = ok && notice != 0 ? platform::to_posix_path(path) : std::string();
    if (ok && (notice & entry::kOpenNoticeDamaged) != 0)
        converter_show_message(converter_texts::kReadPartially, shown.c_str());
    if (ok && (notice & entry::kOpenNoticeBlocksUnexpanded) != 0)
        converter_show_message(converter_texts::kBlocksUnexpanded, shown.c_str());
    if (ok && (notice & entry::kOpenNoticeExtendedData) != 0)
        converter_show_message(converter_texts::kExtendedDataNotRead, shown.c_str());
    return ok;
}

bool convert_with_jwbridge(ZumenRecord* z, const char* path, int start, int direction)
{
    ConversionWorkFolder folder;
    if (!folder.ok()) return false;
    const std::string work = folder.stored(work_names::kWork1);
    ConverterLibrary library;
    // Direction 0 is reading, which also selects the read route's load message.
    if (!library.open("JWBRIDGE32.DLL", direction == 0)) return false;
    auto convert = library.entry<ConverterConvertFn>(entry::kConvert);
    bool ok = false;
    if (convert) {
        if (direction == 0) {
            // The work file is read into the drawing only after the converter returned 0, so a
            // failed conversion leaves the drawing untouched by the reader.
            ok = convert(path, work.c_str()) == 0 && xtov_read(z, work.c_str(), start) == 1;
        } else {
            bool written;
            {
                // The flag is 0 only while the work file is written. The block restores it before
                // the converter runs, whether or not the write succeeded.
                ControlTextsFlag flag(z, 0);
                // Plain work files are used in both directions here, without the library age test
                // of the other routes.
                written = write_work_file(z, start, work, true);
            }
            ok = written && convert(work.c_str(), path) == 0;
        }
    }
    library.close();
    if (ok) converter_record_open_file(z, path);
    return ok;
}

int converter_read_write(ZumenRecord* z, const char* path, int start_index, int direction)
{
    // Tested before anything else, as the routes and the split take both pointers to be valid.
    if (z == nullptr || path == nullptr || path[0] == '\0') return 0;
    const std::string extension = converter_routes_extension_of(path);
    bool ok;
    // Checked before direction and engine mode, so ".jwc" files go to the bridge in any letter
    // case, for reading and writing alike.
    if (host_compare_nocase(extension.c_str(), ".JWC") == 0) {
        ok = convert_with_jwbridge(z, path, start_index, direction);
    } else if (direction == 0) {
        ok = convert_read_with_converter(z, path, start_index);
    } else {
        // The mode matters for writing only; reading takes its library name from the same choice.
        switch (host_engine_choice().mode) {
        case 2: ok = convert_write_with_engine(z, path, start_index); break;
        case 1: ok = convert_write_with_second_converter(z, path, start_index); break;
        // With any other mode no library is tried. The message shows the engine's name where
        // open() would show a path.
        default:
            converter_show_message(converter_texts::kNotInstalled, converter_texts::kEngineName);
            ok = false;
        }
    }
    return ok ? 1 : 0;
}
