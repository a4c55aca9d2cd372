// The text files the update server holds, read within their limits: the
// downloader's version file, the list of update sets, a set's file list and
// its comment.  Lines are at most 999 bytes; a longer line is ignored as a
// whole, so a hostile server cannot make one line into several.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace setupkit {

inline constexpr size_t kUpdateLineLimit = 999;
inline constexpr size_t kUpdateSetLimit = 1000;
inline constexpr size_t kUpdateFileLimit = 1000;
inline constexpr size_t kUpdateCommentLimit = 100;
inline constexpr size_t kUpdateCommentBytes = 255;

// The lines of a text (LF ends a line; what a line holds is trimmed by the
// readers), over-long ones dropped.  A last line without LF counts.
std::vector<std::string_view> UpdateLines(std::string_view text);

struct VersionFile {
    bool any_line = false;  // an empty file: no newer downloader
    int newest = 0;         // line 1
    int second = 0;         // line 2, read and not used
    std::string sha256;     // line 3: the new downloader's SHA-256 (lower case), empty when not 64 hex digits
};
VersionFile ReadVersionFile(std::string_view text);

// One name a line, trimmed (a blank line gives an empty name); at most 1000.
std::vector<std::string> ReadSetList(std::string_view text);

struct UpdateFileEntry {
    std::string name;         // CP932, relative to the program folder ("\" or "/" between folders)
    std::string server_path;  // appended to the base address
    int number = 0;           // read, not used
    long long size = 0;
    int date = 0;  // yyyymmdd, local time
    int time = 0;  // hhmmss, local time
    std::string sha256;  // 64 lower-case hexadecimal digits
};

// A stamp (date, then time) later than another.
inline bool StampLater(int date, int time, int than_date, int than_time)
{
    return date > than_date || (date == than_date && time > than_time);
}

// One line of a file list: seven fields split at ",", each trimmed; a
// missing field reads as "" or 0.
UpdateFileEntry ReadFileListLine(std::string_view line);
// A lower-case 64-digit hash, or empty.
std::string Sha256Field(std::string_view text);

struct FileList {
    std::vector<UpdateFileEntry> entries;  // at most 1000
    int refused = 0;                       // lines without a valid SHA-256 (blank lines are skipped)
};
FileList ReadFileList(std::string_view text);

// The comment: the first line, trimmed and cut to 255 bytes.
std::string ReadComment(std::string_view text);
inline constexpr const char* kNoComment = "no-comment";

}  // namespace setupkit
