// The MDL file and its SYM files read into a CMdlDoc, and the CMdlDoc
// written back as an MDL file.
#include <algorithm>
#include <cstring>
#include <new>

#include "engine/support/engine_settings.h"
#include "engine/records/record_cell.h"
#include "engine/formats/drawings/mdl_library.h"
#include "platform/files/file_system.h"
#include "platform/files/regular_file_read.h"
#include "platform/storage/stream_files.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int kMdlHeaderBytes = 256;
// Directory items, path texts and view data are counted in units of this size as well, so it also
// sets the step of every walk through the file.
constexpr int kMdlEntryBytes = 16;
constexpr uint8_t kMdlDirectoryItem = 100;  // 'd'

// Entries the file holds behind the header, and the count asked for kept
// within them (a negative count gives none).
int mdlfile_entries_within(long long asked, uint64_t fileSize, uint64_t from)
{
    // The size test also keeps the unsigned subtraction below from wrapping when the file is
    // shorter than the header.
    if (asked <= 0 || fileSize <= from) return 0;
    const uint64_t room = (fileSize - from) / kMdlEntryBytes;
    // The last limit keeps the result within an int. For a 300-byte file that claims 0x7FFFFFFF
    // entries, (300 - 256) / 16 leaves 2.
    return static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(asked), std::min<uint64_t>(room, 0x7FFFFFF0)));
}

// Reads count entries at the offset into the list; false when memory ran out.
bool mdlfile_read_entries(platform::InputFile& f, uint64_t offset, int count, std::vector<MdlElement>& out)
{
    try {
        out.assign(static_cast<std::size_t>(count), MdlElement{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (count > 0) {
        // The bytes go straight into the vector, so an MdlElement must be exactly 16 bytes with no
        // padding.
        const long long got = f.read_at(offset, out.data(), static_cast<std::size_t>(count) * kMdlEntryBytes);
        (void)got;  // entries beyond the end of a short file stay zero
    }
    return true;
}

std::string mdlfile_folder(const std::string& posix)
{
    const size_t slash = posix.find_last_of('/');
    // The slash stays on the folder, so "/a/b.mdl" gives "/a/" and a file name can be appended
    // directly. A path without a slash gives an empty folder.
    return slash == std::string::npos ? std::string() : posix.substr(0, slash + 1);
}

bool mdlfile_regular(const std::string& posix) { return !posix.empty() && platform::is_regular_file(posix); }

// A symbol name that may be joined to a folder: no separator, no "..".
bool mdlfile_plain_name(const std::string& name)
{
    return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

// The file folder + name + ".SYM" (in any case), or empty.
std::string mdlfile_symbol_in(const std::string& folder, const std::string& name)
{
    // The name comes out of the file, so it is checked before it is joined: "../UP" ends here and
    // never reaches the file system.
    if (folder.empty() || !mdlfile_plain_name(name)) return {};
    std::string candidate = folder;
    if (candidate.back() != '/') candidate += '/';
    candidate += name + ".SYM";
    candidate = platform::find_existing_nocase(candidate);
    return mdlfile_regular(candidate) ? candidate : std::string();
}

void mdlfile_read_view(const uint8_t* item, const uint8_t* units, int unitCount, MdlView& v)
{
    v.kind = LoadU16LE(item + 8);
    v.value = LoadU16LE(item + 10);
    for (int k = 0; k < 3; ++k) {
        // The loops skip the first four bytes of units 0 and 1 and read three floats from each.
        // Unit 2 is not read, and unit 3 at byte 48 gives four floats, so the caller must supply
        // at least four units.
        v.first[k] = LoadF32LE(units + 4 + 4 * k);
        v.second[k] = LoadF32LE(units + 16 + 4 + 4 * k);
    }
    for (int k = 0; k < 4; ++k) v.fourth[k] = LoadF32LE(units + 48 + 4 * k);
    // The count tested is the one stored in the file, not the number of units kept. An item of ten
    // units therefore leaves fifth and sixth at their defaults.
    if (v.kind == 16 && unitCount == 6) {
        for (int k = 0; k < 4; ++k) v.fifth[k] = LoadI32LE(units + 64 + 4 * k);
        v.sixth = LoadI32LE(units + 80);
    }
}

}  // namespace

int CMdlDoc::Init(int wanted)
{
    header.fill(0);
    currentView = MdlView{};
    hasCurrentView = false;
    firstViews.clear();
    secondViews.clear();
    elements.clear();
    // Reset before growing, because GrowEntries never lowers the value and would otherwise keep
    // the old one.
    capacity = 0;
    return GrowEntries(wanted);
}

int CMdlDoc::GrowEntries(int wanted)
{
    if (wanted < 0) return 0;
    try {
        elements.reserve(static_cast<std::size_t>(wanted));
    } catch (const std::exception&) {
        return 0;
    }
    capacity = std::max(capacity, wanted);
    return 1;
}

void CMdlDoc::ReleaseBuffers()
{
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<MdlElement>().swap(elements);
    std::vector<MdlSymbol>().swap(symbols);
    capacity = 0;
}

int CMdlDoc::LoadSymbolFile(MdlSymbol& symbol, const std::string& pathText, std::string* found) const
{
    // Uses mdlPath and symbolFolder, so both must be set before the call. The result is 0 when
    // loaded, 1 when no file was found, 2 when it would not open and 3 when memory ran out.
    const std::string posixMdl = platform::resolve_stored_path(mdlPath);
    const std::string mdlFolder = mdlfile_folder(posixMdl);
    std::string file;
    if (!pathText.empty()) {
        std::string stored = platform::to_posix_path(pathText);
        // A relative path counts from the MDL file's folder, not from the working folder:
        // "sub\chair.sym" in lib/plan.mdl means lib/sub/chair.sym.
        if (!stored.empty() && stored[0] != '/') stored = mdlFolder + stored;
        stored = platform::find_existing_nocase(stored);
        if (mdlfile_regular(stored)) file = stored;
    }
    // Tried only when the stored path led nowhere. An MDL path without a folder stands for the
    // working folder, hence "./".
    if (file.empty()) file = mdlfile_symbol_in(mdlFolder.empty() ? "./" : mdlFolder, symbol.name);
    if (file.empty() && !symbolFolder.empty())
        file = mdlfile_symbol_in(platform::resolve_stored_path(symbolFolder), symbol.name);
    if (file.empty()) return 1;
    // Set before the file is opened, so the caller also learns the name when the result is 2 or 3.
    if (found) *found = file;
    platform::InputFile f;
    if (!f.open(file)) return 2;
    // Cleared first so that a file shorter than the header leaves zeros, and with them an entry
    // count of 0, instead of old bytes.
    symbol.header.fill(0);
    f.read_at(0, symbol.header.data(), symbol.header.size());
    const int m = mdlfile_entries_within(LoadI32LE(symbol.header.data() + 4), f.size(), kMdlHeaderBytes);
    if (!mdlfile_read_entries(f, kMdlHeaderBytes, m, symbol.elements)) return 3;
    return 0;
}

int CMdlDoc::ReadMdl(const char* path)
{
    const std::string posix = platform::resolve_stored_path(path ? path : "");
    if (posix.empty() || !platform::file_exists(posix)) return kMdlErrMissing;
    platform::InputFile f;
    if (!f.open(posix)) return kMdlErrOpen;
    // These two must be set before the symbol directory is walked, since LoadSymbolFile searches
    // by them.
    symbolFolder = engineSettings.m_strMdlSymbolPath;
    mdlPath = path;
    symbols.clear();
    firstViews.clear();
    secondViews.clear();
    // currentView itself is not reset, so it means something only while this flag is true.
    hasCurrentView = false;

    header.fill(0);
    f.read_at(0, header.data(), header.size());
    // A file of less than two bytes leaves a format of 0 from the cleared header and is refused
    // like an unknown format.
    const int format = LoadI16LE(header.data());
    long long asked = 0;
    // The entry count is at byte 4 in format -2 and at byte 32 in format -3. Reading the wrong one
    // would take another header field for the count.
    if (format == -2) {
        asked = LoadI32LE(header.data() + 4);
    } else if (format == -3) {
        asked = LoadI32LE(header.data() + 32);
    } else {
        return kMdlErrFormat;
    }
    const int n = mdlfile_entries_within(asked, f.size(), kMdlHeaderBytes);
    if (!mdlfile_read_entries(f, kMdlHeaderBytes, n, elements)) return kMdlErrNoMemory;
    capacity = n;
    // Format -2 ends here, so whatever its header holds at the directory and view fields is never
    // followed.
    if (format != -3) return 0;

    // The symbol directory.
    const int symbolCount = LoadU16LE(header.data() + 36);
    const int64_t directory = LoadI32LE(header.data() + 8);
    if (symbolCount > 0 && directory > 0) {
        uint64_t at = static_cast<uint64_t>(directory);
        for (int i = 0; i < symbolCount; ++i) {
            uint8_t item[16] = {};
            if (f.read_at(at, item, sizeof item) != static_cast<long long>(sizeof item)) break;
            if (item[0] != kMdlDirectoryItem) break;
            const int units = LoadI16LE(item + 2);
            // Moves past the item before its unit count is judged, so an item without units is
            // skipped and the next one is still found.
            at += sizeof item;
            if (units <= 0) continue;
            const uint64_t textBytes = static_cast<uint64_t>(units) * kMdlEntryBytes;
            MdlSymbol symbol;
            // The name fills up to eight bytes and has no closing zero when it uses all of them,
            // so the loop needs both limits.
            for (int k = 8; k < 16 && item[k]; ++k) symbol.name.push_back(static_cast<char>(item[k]));
            // A path longer than the reader's 260 bytes leaves the symbol
            // without a file.
            if (units <= kMdlMaxPathUnits) {
                // The extra byte stays 0 and ends the text even when the path fills all its units.
                char text[kMdlMaxPathUnits * kMdlEntryBytes + 1] = {};
                f.read_at(at, text, static_cast<std::size_t>(textBytes));
                // A symbol whose file cannot be loaded is left out, and the walk goes on. One
                // missing file does not fail the whole read.
                if (LoadSymbolFile(symbol, std::string(text)) == 0) symbols.push_back(std::move(symbol));
            }
            // The full stored length is skipped, even for a path that was too long to read, or the
            // next item would be looked for in the middle of the text.
            at += textBytes;
        }
    }

    // The view table.
    const int viewCount = LoadU16LE(header.data() + 40);
    const int64_t table = LoadI32LE(header.data() + 16);
    if (viewCount > 0 && table > 0) {
        uint64_t at = static_cast<uint64_t>(table);
        for (int k = 0; k < viewCount; ++k) {
            uint8_t item[16] = {};
            if (f.read_at(at, item, sizeof item) != static_cast<long long>(sizeof item)) break;
            const int units = LoadI16LE(item + 2);
            // A negative length would move the position backwards, so the table ends here. Zero to
            // three units are skipped further down instead.
            if (units < 0) break;
            at += sizeof item;
            uint8_t buffer[kMdlMaxViewUnits * kMdlEntryBytes] = {};
            // Only what fits the buffer is read, but the position moves on by all units of the
            // item, so a long item does not shift the ones behind it.
            const int kept = std::min(units, kMdlMaxViewUnits);
            f.read_at(at, buffer, static_cast<std::size_t>(kept) * kMdlEntryBytes);
            at += static_cast<uint64_t>(units) * kMdlEntryBytes;
            if (units < 4) continue;
            MdlView v;
            mdlfile_read_view(item, buffer, units, v);
            // Only the first item of the table can be the current view, and only if byte 4 is 0.
            // Otherwise it is sorted into a list like the rest.
            if (k == 0 && item[4] == 0) {
                currentView = v;
                hasCurrentView = true;
            } else if (v.kind == 16) {
                // A full list drops further views without an error.
                if (firstViews.size() < kMdlViewsPerList) firstViews.push_back(v);
            } else if (secondViews.size() < kMdlViewsPerList) {
                secondViews.push_back(v);
            }
        }
    }
    return 0;
}

int CMdlDoc::WriteMdl(const char* path) const
{
    // The new content replaces the target only at commit, so a failed write leaves the earlier
    // file in place.
    platform::ReplacingFile out;
    if (!path || !out.open(platform::resolve_stored_path(path))) return kMdlErrCreate;
    MdlElement end;
    end.bytes[0] = kMdlKindEnd;
    // The header goes out exactly as it stands. Counts and offsets must have been set by the
    // caller, because nothing here derives them from elements.
    bool ok = out.write_at(0, header.data(), header.size());
    if (ok && !elements.empty())
        ok = out.write_at(kMdlHeaderBytes, elements.data(), elements.size() * kMdlEntryBytes);
    // The end entry comes straight after the last element and is not part of the count: with 7
    // elements it is at 256 + 7 * 16 = 368.
    if (ok) ok = out.write_at(kMdlHeaderBytes + elements.size() * kMdlEntryBytes, end.bytes.data(), end.bytes.size());
    if (!ok || !out.commit()) {
        out.abort();
        return kMdlErrWrite;
    }
    return 0;
}

int ReadMdlFile(CMdlDoc& mdl, const char* path) { return mdl.ReadMdl(path); }
int WriteMdlFile(const CMdlDoc& mdl, const char* path) { return mdl.WriteMdl(path); }
