// Compound files (OLE structured storage), through libgsf: the container of
// the engine's own drawings.  A storage is transacted: its streams are held
// in memory, and commit() writes the whole compound file through a
// temporary file renamed over the target, so a failed or abandoned save
// never leaves a half-written file.  A storage made without a path is a
// temporary one: it is never written and is gone when released.
//
// Only the streams at the root are kept; storages below the root are not
// read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Keeps the compound-file library (libgsf) loaded for the rest of the
// process.  Its GObject types stay registered with GLib, which outlives a
// library that is loaded and unloaded for each conversion: were libgsf
// unloaded with it, the next load would register its types again and fail.
// Call it from a library that may be unloaded; true when it is pinned.
bool keep_compound_file_library_loaded();

class CompoundFile {
public:
    // A new, empty storage for the path (empty: a temporary storage).
    static std::unique_ptr<CompoundFile> create(std::string posix_path);
    // Reads an existing compound file; null with *error set (ENOENT, EISDIR,
    // EINVAL for a file that is not a compound file, EIO ...).
    static std::unique_ptr<CompoundFile> open(std::string_view posix_path, int* error = nullptr);
    // True when the file starts with the compound-file signature.
    static bool is_compound_file(std::string_view posix_path);

    bool has_stream(std::string_view name) const { return streams_.count(std::string(name)) != 0; }
    // The stream's bytes, or null.
    const std::string* stream(std::string_view name) const;
    // The name of the stream whose name equals name ignoring ASCII case
    // (the exact name first); empty when there is none.
    std::string find_stream_nocase(std::string_view name) const;
    void set_stream(const std::string& name, std::string bytes) { streams_[name] = std::move(bytes); }
    bool remove_stream(std::string_view name) { return streams_.erase(std::string(name)) != 0; }
    // Hands the stream's bytes over and removes it (empty when there is no
    // such stream): no second copy of a large stream is made.
    std::string take_stream(std::string_view name);
    std::vector<std::string> stream_names() const;
    const std::map<std::string, std::string>& streams() const { return streams_; }

    // A stream whose bytes are not held here but stay in the file at the
    // path (the large stream a reader took over, or one a writer put there
    // itself): commit() copies it from that file, and fails rather than
    // write the file without it.  Not among stream_names().
    void leave_in_file(const std::string& name);
    const std::vector<std::string>& streams_left_in_file() const { return in_file_; }

    // Writes the compound file to its path; a temporary storage commits
    // nothing and succeeds.  False with *error set.
    bool commit(int* error = nullptr);
    // The streams held as a whole compound file (what commit writes, less
    // the streams left in the file).
    bool encode(std::string& bytes) const;

    const std::string& path() const { return path_; }
    bool is_temporary() const { return path_.empty(); }

private:
    explicit CompoundFile(std::string path) : path_(std::move(path)) {}
    std::string path_;
    std::map<std::string, std::string> streams_;
    std::vector<std::string> in_file_;
};

}  // namespace platform
