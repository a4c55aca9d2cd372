// The stroke-font store: one movable block holding the folders and the
// records of up to 64 ANK and 64 kanji fonts, each font read whole from its
// file and checked.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "main/drawlib/text/stroke_fonts.h"
#include "platform/text/cp932.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

// Keeps at most size - 1 bytes and ends the copy with a zero: a 600-byte name in a 512-byte field
// becomes 511 bytes plus the terminator. The size must be at least 1, since size - 1 would wrap
// around for 0.
void stroke_font_store_copy_bounded(char* dst, std::size_t size, const char* src)
{
    std::size_t n = std::strlen(src);
    if (n >= size) n = size - 1;
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

// Names of the folder's files matching "*<extension>", in listing order.
std::vector<platform::DirEntry> list_fonts(const char* folder, const char* extension)
{
    // Plain concatenation, so the folder must already end with its separator; "fonts" would give
    // the pattern "fonts*.ank".
    const std::string stored = std::string(folder) + "*" + extension;
    std::vector<platform::DirEntry> out;
    for (auto& e : platform::list_matching(platform::to_posix_path(stored)))
        if (!e.is_dir) out.push_back(std::move(e));
    return out;
}

// File names are appended directly to the result, hence the closing slash. An empty folder stays
// empty, because a lone slash would turn relative names into names under the root.
std::string posix_folder(const char* folder)
{
    std::string p = platform::to_posix_path(folder);
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

// A new record named after the file, holding a copy of the data when the
// data passes the check.
StrokeFontRecord* make_record(const std::string& utf8_name, const std::vector<std::uint8_t>& data,
                              bool (*valid)(const std::uint8_t*, std::size_t))
{
    // Zero-filled memory makes the record start with null data and size 0, the state it keeps when
    // the file is refused.
    auto* r = static_cast<StrokeFontRecord*>(std::calloc(1, sizeof(StrokeFontRecord)));
    if (!r) return nullptr;
    stroke_font_store_copy_bounded(r->name, sizeof r->name, platform::utf8_to_cp932(utf8_name).c_str());
    // An empty vector never reaches the check function, and the upper bound keeps the size within
    // the signed 32-bit field. A refused file still yields a named record, so it takes up a place
    // in the store.
    if (!data.empty() && data.size() <= 0x7FFFFFFF && valid(data.data(), data.size())) {
        r->data = static_cast<std::uint8_t*>(std::malloc(data.size()));
        if (r->data) {
            std::memcpy(r->data, data.data(), data.size());
            // Set only together with the data pointer, so a non-zero size implies that data is
            // present.
            r->size = static_cast<std::int32_t>(data.size());
        }
    }
    return r;
}

// Walks all 64 places instead of trusting the count, and nulls each pointer it frees, so a second
// call finds nothing to release. Each place must hold null or a record from make_record, whose two
// blocks come from calloc and malloc.
void free_records(StrokeFontRecord** records, std::int32_t& count)
{
    for (int i = 0; i < STROKE_FONT_MAX; ++i) {
        if (records[i]) {
            std::free(records[i]->data);
            std::free(records[i]);
            records[i] = nullptr;
        }
    }
    count = 0;
}

// Cuts at the last dot: "A.B.idx" gives "A.B", and a name without a dot is returned whole.
std::string stem_of(const std::string& name)
{
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::vector<std::uint8_t> tovfont_read_file(std::string_view posix_path)
{
    std::string bytes;
    if (!platform::read_file(posix_path, bytes) || bytes.empty()) return {};
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void tovfont_free_ank(StrokeFontStore* store) { free_records(store->ank, store->ank_count); }
void tovfont_free_kanji(StrokeFontStore* store) { free_records(store->kanji, store->kanji_count); }

// Reloads from the folder already stored in the store. One counter runs through both loops, so the
// limit is shared: 60 ".ank" files leave four places for ".bin" files.
void tovfont_scan_ank(StrokeFontStore* store)
{
    tovfont_free_ank(store);
    const std::string dir = posix_folder(store->ank_folder);
    int n = 0;
    // The store has 64 places; further files are not loaded.
    for (const auto& e : list_fonts(store->ank_folder, ".ank")) {
        if (n >= STROKE_FONT_MAX) break;
        store->ank[n++] = make_record(e.name, tovfont_read_file(dir + e.name), stroke_ank_data_valid);
    }
    for (const auto& e : list_fonts(store->ank_folder, ".bin")) {
        if (n >= STROKE_FONT_MAX) break;
        const auto bytes = tovfont_read_file(dir + e.name);
        // The check runs on the converted layout, not on the file's bytes, while the record keeps
        // the ".bin" name.
        store->ank[n++] = make_record(e.name, tovfont_convert_bin(bytes.data(), bytes.size()),
                                      stroke_ank_data_valid);
    }
    store->ank_count = n;
}

void tovfont_scan_kanji(StrokeFontStore* store)
{
    tovfont_free_kanji(store);
    const std::string dir = posix_folder(store->kanji_folder);
    int n = 0;
    for (const auto& e : list_fonts(store->kanji_folder, ".fnt")) {
        if (n >= STROKE_FONT_MAX) break;
        store->kanji[n++] =
            make_record(e.name, tovfont_read_file(dir + e.name), stroke_kanji_data_valid);
    }
    for (const auto& e : list_fonts(store->kanji_folder, ".idx")) {
        if (n >= STROKE_FONT_MAX) break;
        const auto idx = tovfont_read_file(dir + e.name);
        // The partner of the same stem, found ignoring case.
        const std::string dat_path = platform::find_existing_nocase(dir + stem_of(e.name) + ".dat");
        // A missing partner reads as empty, which makes the joined data empty as well; the font is
        // then listed under its ".idx" name without data.
        const auto dat = tovfont_read_file(dat_path);
        store->kanji[n++] = make_record(
            e.name, stroke_join_idx_dat(idx.data(), idx.size(), dat.data(), dat.size()),
            stroke_kanji_data_valid);
    }
    store->kanji_count = n;
}

TovFontHandle tovfont_open()
{
    TovFontHandle h = platform::mem_alloc(sizeof(StrokeFontStore));
    if (!h) return nullptr;
    // A trial lock, so that a handle which cannot be locked is given back here and not handed to
    // the caller. The unlock below restores the lock count.
    if (!platform::mem_lock(h)) {
        platform::mem_free(h);
        return nullptr;
    }
    platform::mem_unlock(h);
    return h;
}

int tovfont_close(TovFontHandle h)
{
    if (!h) return 0;
    auto* store = static_cast<StrokeFontStore*>(platform::mem_lock(h));
    if (!store) return 0;
    // The records are reachable only through the store, so they go before the block that holds
    // their pointers.
    tovfont_free_kanji(store);
    tovfont_free_ank(store);
    // Callers may still hold locks from tovfont_lock; these are all undone before the block is
    // freed. Pointers they obtained are invalid from here on.
    while (platform::mem_unlock(h) > 0) {
    }
    platform::mem_free(h);
    return 1;
}

int tovfont_load_ank(TovFontHandle h, const char* folder)
{
    auto* store = static_cast<StrokeFontStore*>(platform::mem_lock(h));
    if (!store) return 1;
    stroke_font_store_copy_bounded(store->ank_folder, sizeof store->ank_folder, folder ? folder : "");
    tovfont_scan_ank(store);
    platform::mem_unlock(h);
    return 0;
}

int tovfont_load_kanji(TovFontHandle h, const char* folder)
{
    auto* store = static_cast<StrokeFontStore*>(platform::mem_lock(h));
    if (!store) return 1;
    stroke_font_store_copy_bounded(store->kanji_folder, sizeof store->kanji_folder, folder ? folder : "");
    tovfont_scan_kanji(store);
    platform::mem_unlock(h);
    return 0;
}

// The block may move while unlocked, so the pointer holds only until the matching tovfont_unlock.
StrokeFontStore* tovfont_lock(TovFontHandle h)
{
    return static_cast<StrokeFontStore*>(platform::mem_lock(h));
}

void tovfont_unlock(TovFontHandle h)
{
    if (h) platform::mem_unlock(h);
}
