// INI files: the one reader of their lines, with the two sets of rules the
// program reads them by, and the profile file the settings services use.
//
// Lines: a line ends at LF; what is read of it ends at its first CR or zero
// byte.  Lines before the first section header hold no keys.  A key name,
// once read, compares ignoring the case of ASCII letters; the trail bytes of
// double-byte characters compare exactly, and a trail byte is never taken
// for "[", "]" or "=".
//
// The two rules differ where the two readers of settings files differ:
//  - Profile, as the Windows profile functions read a file (IniFile and the
//    settings services without the cache): a header is "[name]" after
//    optional blanks, the name trimmed; a line starting "[" without a
//    closing "]" is neither a header nor a key line.  A key line is split at its first "="; the
//    key is trimmed of blanks, the value of blanks and then of one pair of
//    surrounding double quotes.  ";" first (after blanks) marks a comment.
//  - Cache, as the settings cache reads the whole file: a header is a line
//    whose first byte is "["; its name is the text after "[" up to the last
//    "]" that is not that text's first byte (everything after it dropped),
//    or the whole text when there is no such "]".  A key line is split at
//    its first "=" outside double quotes; the key is trimmed of blanks, tabs
//    and double quotes, the value is the rest of the line as it stands.
//    ";" first (after blanks) marks a comment, kept as it stands.
// What a reader does with sections that appear twice is its own: the
// profile file reads the first, the settings cache merges them.
//
// IniFile: the behaviour the settings code relies on: values kept as CP932
// bytes, comments and lines the program does not understand kept when the
// file is rewritten, CR LF line ends written, and every write atomic
// (temporary file + rename).  When a section appears twice the first one is
// read and written; when a key appears twice in a section, the first one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class IniRules { Profile, Cache };

struct IniLine {
    enum Kind {
        Other,       // a comment, a line without "=", a line before the first header
        Section,     // a header: name is the section name
        Key,         // a key line: name and value
        UnnamedKey,  // a key line whose key is empty (the cache drops it)
    };
    Kind kind = Other;
    std::string_view raw;    // the line without its line end (LF or CR LF)
    std::string_view text;   // what is read of it: up to its first CR or zero byte
    std::string_view name;   // section name or key
    std::string_view value;  // the key's value under the rules
    std::string_view key_text;  // a key line's text before its "=", as written
};

// Every line of the text, in order (views into it).
std::vector<IniLine> ini_read_lines(std::string_view text, IniRules rules);
// One line inside a section (raw: without its line end).
IniLine ini_read_line(std::string_view raw, IniRules rules);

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
