// INI files with the behaviour the settings code relies on: sections and
// keys compared ignoring case, values kept as CP932 bytes, comments and lines
// the program does not understand kept when the file is rewritten, CR LF
// line ends written, and every write atomic (temporary file + rename).
//
// Reading: LF or CR LF line ends.  A section line is "[name]" (blanks around
// the name ignored); a key line "key=value" inside a section.  Lines starting
// with ";", lines without "=" and key-like lines before the first section
// are kept as they are but hold no keys.  When a section appears twice the
// first one is read and written; when a key appears twice in a section, the
// first one.  Names compare ignoring the case of ASCII letters; the trail
// bytes of double-byte characters compare exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
public:
    IniFile() = default;

    // Reads the file; a missing file gives an empty document and false.
    bool load(const std::string& posix_path);
    // Writes the document to the path it was loaded from (or the path given).
    bool save() const;
    bool save_as(const std::string& posix_path) const;
    // Parses or produces the text itself (CP932 bytes).
    void parse(std::string_view text);
    std::string text() const;

    const std::string& path() const { return path_; }

    // Value of a key, or nullptr when the section or key is missing.  Values
    // are trimmed of surrounding blanks; one pair of surrounding double
    // quotes is removed as the Win32 reader does.
    const std::string* find(std::string_view section, std::string_view key) const;
    std::string get(std::string_view section, std::string_view key,
                    std::string_view fallback) const;
    // Leading decimal integer of the value (optional sign, "0x" hex too), or
    // the fallback when the key is missing; a value without digits gives 0.
    int get_int(std::string_view section, std::string_view key, int fallback) const;

    // Sets a key (adding section and key when missing, keeping their place
    // and spelling when present).  A new key goes at the end of its section,
    // before the blank lines that end it; a new section at the end of the
    // file.  Names and value stop at the first line break, so that nothing
    // written can add lines of its own.
    void set(std::string_view section, std::string_view key, std::string_view value);
    // Removes a key (every copy in the section), or a whole section (every
    // section of that name, with all lines up to the next section).
    void remove_key(std::string_view section, std::string_view key);
    void remove_section(std::string_view section);

    std::vector<std::string> section_names() const;
    std::vector<std::string> key_names(std::string_view section) const;

private:
    struct Line {
        enum Kind { Other, Section, Key } kind = Other;
        std::string raw;    // the line as read (without its line end)
        std::string name;   // section or key name
        std::string value;  // key value as read (trimmed, one pair of quotes removed)
    };
    int find_section(std::string_view section) const;
    int find_key(int section_line, std::string_view key) const;
    int section_end(int section_line) const;

    std::string path_;
    std::vector<Line> lines_;
};

// The Win32 profile calls on a file path, for code that reads or writes one
// value at a time (each call loads and, when writing, saves the file).
std::string ini_read_string(const std::string& posix_path, std::string_view section,
                            std::string_view key, std::string_view fallback);
int ini_read_int(const std::string& posix_path, std::string_view section,
                 std::string_view key, int fallback);
// A null value removes the key; a null key removes the section (removing from
// a missing file makes no file).  A file that exists but cannot be read is
// left alone and false returned.
bool ini_write_string(const std::string& posix_path, std::string_view section,
                      const char* key, const char* value);

}  // namespace platform
