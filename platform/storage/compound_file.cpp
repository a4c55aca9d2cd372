/*
 * Reads a compound file whole into a map of named streams and writes such a map back as a new
 * file. open() checks the signature, patches the root entry, then lets libgsf walk the root's
 * children; one large contiguous stream can take over the file buffer instead of being copied.
 * commit() first fetches the streams listed in in_file_ from the file on disk, encodes everything
 * in memory and only then replaces the target. Objects from libgsf live no longer than the call
 * that made them.
 */
#include "platform/storage/compound_file.h"

#include <cerrno>
#include <cstring>
#include <mutex>

#include <dlfcn.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-utils.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include "platform/storage/compound_file_run.h"
#include "platform/files/file_system.h"
#include "platform/files/regular_file_read.h"

namespace platform {

namespace {

void init_gsf()
{
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// GObjects are reference counted, so the deleter drops the one reference held here; libgsf may
// hold others of its own.
struct Unref {
    void operator()(void* p) const
    {
        if (p != nullptr) g_object_unref(p);
    }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, Unref>;

// The root entry of a compound file has no siblings (both links are
// NOSTREAM); libgsf builds entries it finds there without a parent and
// never frees them, and an entry reached so is no longer found below the
// root.  Such links are made NOSTREAM before libgsf reads the file: what
// lies below the root reads as the file's tree gives it.
void clear_root_siblings(std::string& bytes)
{
    constexpr std::size_t kHead = 512, kEntry = 128, kLeft = 0x44, kRight = 0x48;
    // The fields read below, up to offset 0x33, all lie within these 512 bytes.
    if (bytes.size() < kHead) return;
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const unsigned shift = u16(0x1E);
    // A sector of 1 << 7 bytes is the smallest that holds a 128-byte directory entry. The upper
    // limit keeps the shift below within 64 bits.
    if (shift < 7 || shift > 16) return;
    std::uint64_t first = 0;
    // The number is stored little-endian, so it is built from its highest byte, at 0x33, down to
    // 0x30.
    for (int k = 3; k >= 0; --k) first = first << 8 | static_cast<unsigned char>(bytes[0x30 + static_cast<std::size_t>(k)]);
    // The head fills the space before sector 0, hence the + 1. With shift 9 and first 2 the root
    // entry is at 3 * 512 = 1536, and its links are at 1604 and 1608.
    const std::uint64_t at = (first + 1) << shift;
    if (first >= 0xFFFFFFFAu || at + kEntry > bytes.size()) return;
    // Four 0xFF bytes are NOSTREAM.
    for (std::size_t link : {kLeft, kRight}) std::memset(bytes.data() + at + link, 0xFF, 4);
}

}  // namespace

std::unique_ptr<CompoundFile> CompoundFile::create(std::string posix_path)
{
    return std::unique_ptr<CompoundFile>(new CompoundFile(std::move(posix_path)));
}

bool CompoundFile::is_compound_file(std::string_view posix_path)
{
    std::string head;
    // A file shorter than the signature gives a short head, so the size is tested before memcmp
    // reads eight bytes.
    return read_regular_file_prefix(posix_path, sizeof kSignature, head) == FileReadStatus::kOk &&
           head.size() == sizeof kSignature && std::memcmp(head.data(), kSignature, sizeof kSignature) == 0;
}

// The buffer is patched before libgsf sees it and must then stay unchanged until libgsf has
// released it. Every failure goes through fail(), which returns null and leaves a null error
// pointer alone.
std::unique_ptr<CompoundFile> CompoundFile::open(std::string_view posix_path, int* error)
{
    auto fail = [&](int e) {
        if (error != nullptr) *error = e;
        return std::unique_ptr<CompoundFile>();
    };
    std::string bytes;
    switch (read_regular_file(posix_path, UINT64_MAX, bytes)) {
    case FileReadStatus::kOk: break;
    case FileReadStatus::kMissing: return fail(ENOENT);
    case FileReadStatus::kDirectory: return fail(EISDIR);
    case FileReadStatus::kNotRegular: return fail(EINVAL);
    case FileReadStatus::kNoMemory: return fail(ENOMEM);
    default: return fail(EIO);
    }
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        return fail(EINVAL);
    clear_root_siblings(bytes);
    init_gsf();
    // FALSE leaves the buffer owned by bytes. It is declared before input and root, so on an early
    // return it is destroyed after them.
    GsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                                static_cast<gsf_off_t>(bytes.size()), FALSE));
    if (!input) return fail(ENOMEM);
    GError* err = nullptr;
    GsfPtr<GsfInfile> root(gsf_infile_msole_new(input.get(), &err));
    if (err != nullptr) g_error_free(err);
    if (!root) return fail(EINVAL);
    std::unique_ptr<CompoundFile> file(new CompoundFile(std::string(posix_path)));
    struct StreamRun {
        std::string name;
        std::uint64_t offset = 0, size = 0;
    } run;
    const int n = gsf_infile_num_children(root.get());
    for (int i = 0; i < n; ++i) {
        GsfPtr<GsfInput> child(gsf_infile_child_by_index(root.get(), i));
        if (!child) continue;
        // Storages below the root are not kept.
        if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) continue;
        const char* name = gsf_input_name(child.get());
        const gsf_off_t size = gsf_input_size(child.get());
        // No stream can be longer than the file that holds it, so a larger claimed size is refused
        // before reserve() asks for that much memory.
        if (name == nullptr || size < 0 || static_cast<std::uint64_t>(size) > bytes.size()) return fail(EINVAL);
        // One large stream whose sectors follow one another in the file is
        // handed over as that run of the file's bytes (after libgsf has
        // read it and it matched); the others are read in pieces into room
        // reserved for them, not zero-filled first and then copied over.
        std::uint64_t runAt = 0;
        // The buffer can become only one stream, so the search stops once a run is recorded.
        // Streams below 64 KiB are simply copied.
        bool onRun = run.size == 0 && size >= (gsf_off_t{1} << 16) &&
                     find_compound_stream_run(bytes, name, static_cast<std::uint64_t>(size), &runAt);
        std::string data;
        if (!onRun) data.reserve(static_cast<std::size_t>(size));
        for (gsf_off_t done = 0; done < size;) {
            const gsf_off_t piece = size - done < (gsf_off_t{1} << 20) ? size - done : (gsf_off_t{1} << 20);
            // With a null buffer libgsf returns its own memory, good only until the next read, so
            // each piece is compared or copied at once.
            const guint8* got = gsf_input_read(child.get(), static_cast<size_t>(piece), nullptr);
            if (got == nullptr) return fail(EINVAL);
            // The run found is only a candidate until every piece matches. If the third 1 MiB
            // piece differs, done is 2 MiB, and those matched bytes are copied from the run before
            // this piece is appended.
            if (onRun && std::memcmp(got, bytes.data() + runAt + done, static_cast<std::size_t>(piece)) != 0) {
                // libgsf reads something else there: the stream is copied.
                onRun = false;
                data.reserve(static_cast<std::size_t>(size));
                data.append(bytes.data() + runAt, static_cast<std::size_t>(done));
            }
            if (!onRun) data.append(reinterpret_cast<const char*>(got), static_cast<std::size_t>(piece));
            done += piece;
        }
        if (onRun) {
            // Only the place is noted here, because the children still to come are read from the
            // same buffer.
            run = StreamRun{name, runAt, static_cast<std::uint64_t>(size)};
            continue;
        }
        file->streams_[name] = std::move(data);
    }
    if (run.size > 0) {
        // The file's bytes become the stream's once libgsf lets go of them.
        root.reset();
        input.reset();
        // The front goes first, then the end: for offset 1024 and size 70000, erase moves the
        // stream to 0 and resize cuts what follows byte 70000. This happens within the one buffer.
        bytes.erase(0, static_cast<std::size_t>(run.offset));
        bytes.resize(static_cast<std::size_t>(run.size));
        file->streams_[run.name] = std::move(bytes);
    }
    return file;
}

// The pointer stays good while other streams are added, since map nodes do not move, but not after
// this stream is removed or taken.
const std::string* CompoundFile::stream(std::string_view name) const
{
    auto it = streams_.find(std::string(name));
    return it == streams_.end() ? nullptr : &it->second;
}

std::string CompoundFile::find_stream_nocase(std::string_view name) const
{
    if (streams_.count(std::string(name)) != 0) return std::string(name);
    // Several names may differ only in case; the first in the map's byte order wins. With "Data"
    // and "data" stored, "DATA" finds "Data".
    for (const auto& [stored, bytes] : streams_) {
        if (stored.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            char a = stored[i], b = name[i];
            if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
            if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
            same = a == b;
        }
        if (same) return stored;
    }
    return {};
}

std::vector<std::string> CompoundFile::stream_names() const
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : streams_) names.push_back(name);
    return names;
}

// An empty result also stands for a stream that exists with no bytes; has_stream() tells the two
// apart beforehand.
std::string CompoundFile::take_stream(std::string_view name)
{
    auto it = streams_.find(std::string(name));
    if (it == streams_.end()) return {};
    std::string bytes = std::move(it->second);
    streams_.erase(it);
    return bytes;
}

void CompoundFile::leave_in_file(const std::string& name)
{
    streams_.erase(name);
    // The name is listed once however often this is called.
    for (const std::string& kept : in_file_)
        if (kept == name) return;
    in_file_.push_back(name);
}

namespace {

// Writes into a memory sink and sets bytes only on success, so a failed encode leaves the caller's
// string as it was.
bool encode_compound_streams(const std::map<std::string, std::string>& streams, std::string& bytes)
{
    init_gsf();
    GsfPtr<GsfOutput> sink(gsf_output_memory_new());
    if (!sink) return false;
    bool ok = true;
    {
        GsfPtr<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
        if (!root) return false;
        for (const auto& [name, data] : streams) {
            GsfPtr<GsfOutput> child(gsf_outfile_new_child(root.get(), name.c_str(), FALSE));
            if (!child) {
                ok = false;
                break;
            }
            std::size_t done = 0;
            while (ok && done < data.size()) {
                const std::size_t piece = std::min<std::size_t>(data.size() - done, 1u << 20);
                ok = gsf_output_write(child.get(), piece, reinterpret_cast<const guint8*>(data.data() + done)) != 0;
                done += piece;
            }
            // The close comes first in the expression so that it runs even after a failed write;
            // the same holds for the root below.
            ok = gsf_output_close(child.get()) != 0 && ok;
            if (!ok) break;
        }
        // Closing the root writes the directory and allocation tables, so the sink is complete
        // only after this.
        ok = gsf_output_close(GSF_OUTPUT(root.get())) != 0 && ok;
    }
    if (!ok) return false;
    const gsf_off_t size = gsf_output_size(sink.get());
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    if (size < 0 || (size > 0 && data == nullptr)) return false;
    bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    return true;
}

}  // namespace

bool CompoundFile::encode(std::string& bytes) const { return encode_compound_streams(streams_, bytes); }

bool CompoundFile::commit(int* error)
{
    if (is_temporary()) return true;
    std::string bytes;
    if (!in_file_.empty()) {
        // The streams left in the file come from the file as it is now.
        int openError = 0;
        std::unique_ptr<CompoundFile> current = open(path_, &openError);
        if (!current) {
            if (error != nullptr) *error = openError;
            return false;
        }
        // The merge is done in a copy, so streams_ does not take on the large streams and a later
        // commit fetches them again.
        std::map<std::string, std::string> all = streams_;
        for (const std::string& name : in_file_) {
            if (!current->has_stream(name)) {
                if (error != nullptr) *error = EIO;
                return false;
            }
            all[name] = current->take_stream(name);
        }
        if (!encode_compound_streams(all, bytes)) {
            if (error != nullptr) *error = ENOMEM;
            return false;
        }
    } else if (!encode(bytes)) {
        if (error != nullptr) *error = ENOMEM;
        return false;
    }
    // Cleared so that an errno left by an earlier call is not reported; if the write sets none,
    // the error is EIO.
    errno = 0;
    if (!write_file_atomic(path_, bytes)) {
        if (error != nullptr) *error = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

// The address of gsf_init leads to the file libgsf was loaded from, so no library name has to be
// assumed.
bool keep_compound_file_library_loaded()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&gsf_init), &info) == 0 || info.dli_fname == nullptr) return false;
    // Already loaded: this only marks it never to be unloaded.
    return ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

}  // namespace platform
