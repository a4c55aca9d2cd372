/*
 * Splits settings text into classified lines, and lets a document of such lines be searched,
 * edited and written back. ini_read_lines cuts the text and has ini_read_line classify each piece;
 * IniFile::parse copies the Profile results into lines_, which holds the raw text beside the
 * decoded name and value. Lookups work with indexes into lines_, found by section first and key
 * second. Output is built from raw alone, so an edit has to change raw and the decoded fields
 * together. The free functions at the end load a fresh document for each call.
 */
#include "platform/files/ini_file.h"
#include "platform/text/ascii_case.h"

#include "platform/text/cp932.h"
#include "platform/files/file_system.h"

#include <cstdint>

namespace platform {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Working byte by byte is enough here: CP932 trail bytes start at 0x40, so a space or tab at the
// end is never half of a character.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}


// Compares two CP932 names ignoring the case of ASCII letters.  The trail
// byte of a double-byte character is compared exactly: 0x8941 and 0x8961
// are different characters although 'A' and 'a' are one letter.
bool names_equal(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        // A lead byte that is the last byte has no partner and falls through to the single-byte
        // comparison. The size check above makes b[i + 1] valid whenever a[i + 1] is.
        if (cp932_is_lead(ca) && i + 1 < a.size()) {
            if (ca != cb || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (ascii_lower(ca) != ascii_lower(cb)) return false;
    }
    return true;
}

// Position of the first byte c in s that is not the trail byte of a
// double-byte character, or npos.
std::size_t find_char(std::string_view s, char c, bool last)
{
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (cp932_is_lead(b) && i + 1 < s.size()) {
            // Steps over the trail byte, which may look like the character sought: in 0x83 0x5D
            // the second byte equals "]" but belongs to a katakana letter.
            ++i;
            continue;
        }
        if (s[i] == c) {
            found = i;
            // With last set the scan runs on and found ends at the final match. It can't scan
            // backwards instead, since lead and trail bytes are told apart only from the start.
            if (!last) break;
        }
    }
    return found;
}

// The value as the Win32 reader returns it: blanks trimmed, then one pair of
// surrounding double quotes removed.
std::string clean_value(std::string_view raw)
{
    std::string_view v = trim(raw);
    // The size test keeps a lone quote from counting as both ends. Blanks inside the quotes
    // survive: " a " in quotes keeps its two spaces.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Blanks, tabs and double quotes off both ends: the key of a cache line.
std::string_view trim_blanks_quotes(std::string_view s)
{
    auto strip = [](char c) { return c == ' ' || c == '\t' || c == '"'; };
    while (!s.empty() && strip(s.front())) s.remove_prefix(1);
    while (!s.empty() && strip(s.back())) s.remove_suffix(1);
    return s;
}

// Position of the first "=" outside double quotes, on a character boundary
// (a lead byte without its trail ends the search), or npos.
std::size_t find_equals_outside_quotes(std::string_view s)
{
    bool quoted = false;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Quotes toggle the state, so in "a=b"=c, with the quotes as written, the "=" at index 2
        // is passed over and index 5 is returned.
        if (c == '"') quoted = !quoted;
        else if (c == '=' && !quoted) return i;
        if (cp932_is_lead(c)) {
            if (i + 1 >= s.size()) break;
            i += 2;
        } else {
            ++i;
        }
    }
    return std::string_view::npos;
}

bool is_comment(std::string_view text)
{
    std::string_view t = trim(text);
    return !t.empty() && t.front() == ';';
}

// What is read of a line: up to its first CR or zero byte.
std::string_view readable_part(std::string_view raw)
{
    // The length 2 is needed: built from the literal alone, the view would end at the zero byte
    // and search for CR only.
    std::size_t cut = raw.find_first_of(std::string_view("\r\0", 2));
    return cut == std::string_view::npos ? raw : raw.substr(0, cut);
}

// The section name of a header line, or false when the line is no header.
bool header_name(std::string_view text, IniRules rules, std::string_view& name)
{
    if (rules == IniRules::Cache) {
        if (text.empty() || text.front() != '[') return false;
        std::string_view t = text.substr(1);
        name = t;
        // The decrement happens in the test, so i runs from the last index down to 1 and index 0
        // is not examined. "[]" therefore gives the name "]", and "[ab]c]d" gives "ab]c".
        for (std::size_t i = t.size(); i-- > 1;)
            if (t[i] == ']') {
                name = t.substr(0, i);
                break;
            }
        return true;
    }
    std::string_view t = trim(text);
    if (t.empty() || t.front() != '[') return false;
    std::size_t close = find_char(t, ']', true);
    if (close == std::string_view::npos) return false;
    // The last "]" closes the header, so "[a]b] x" is named "a]b" and the text after it is
    // ignored.
    name = trim(t.substr(1, close - 1));
    return true;
}

// Text written into a line stops at the first line break, so that a value
// can never add lines (keys or sections) of its own to the file.
std::string_view one_line(std::string_view s)
{
    std::size_t cut = s.find_first_of("\r\n");
    return cut == std::string_view::npos ? s : s.substr(0, cut);
}

bool is_blank_line(std::string_view raw) { return trim(raw).empty(); }

}  // namespace

// The views in the result point into raw, so its buffer must outlive them. The header test comes
// before the key test because a header may contain "=". The rules can disagree on one line: "
// [a]=1" is section "a" under Profile, but under Cache, where "[" must be the first byte, it is
// key "[a]" with value "1".
IniLine ini_read_line(std::string_view raw, IniRules rules)
{
    IniLine line;
    line.raw = raw;
    line.text = readable_part(raw);
    if (header_name(line.text, rules, line.name)) {
        line.kind = IniLine::Section;
        return line;
    }
    if (is_comment(line.text)) return line;
    if (rules == IniRules::Cache) {
        const std::size_t eq = find_equals_outside_quotes(line.text);
        if (eq == std::string_view::npos) return line;
        line.key_text = line.text.substr(0, eq);
        line.name = trim_blanks_quotes(line.key_text);
        line.value = line.text.substr(eq + 1);
    } else {
        const std::string_view t = trim(line.text);
        if (t.empty() || t.front() == '[') return line;  // nothing, or a header without its "]"
        const std::size_t eq = find_char(t, '=', false);
        if (eq == std::string_view::npos) return line;
        line.key_text = t.substr(0, eq);
        line.name = trim(line.key_text);
        line.value = trim(t.substr(eq + 1));
        if (line.value.size() >= 2 && line.value.front() == '"' && line.value.back() == '"')
            line.value = line.value.substr(1, line.value.size() - 2);
    }
    // The early returns above leave kind at Other, so only a line with a usable "=" gets here.
    line.kind = line.name.empty() ? IniLine::UnnamedKey : IniLine::Key;
    return line;
}

std::vector<IniLine> ini_read_lines(std::string_view text, IniRules rules)
{
    std::vector<IniLine> lines;
    bool in_section = false;  // lines before the first header hold no keys
    std::size_t pos = 0;
    // Text that ends in LF yields no extra empty line after it: "a=1" and LF give one line. Empty
    // text gives none.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        // Takes off only the CR of a CR LF pair; left in raw, it would be doubled when
        // IniFile::text adds its own line end.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        pos = next;
        IniLine line = ini_read_line(raw, rules);
        if (line.kind == IniLine::Section) {
            in_section = true;
        } else if (!in_section && line.kind != IniLine::Other) {
            // The line loses its key but keeps raw, so a rewritten file still contains it.
            line.kind = IniLine::Other;
            line.name = line.value = line.key_text = {};
        }
        lines.push_back(line);
    }
    return lines;
}

bool IniFile::load(const std::string& posix_path)
{
    // Stored even when reading fails, so a document started from a missing file can be filled and
    // then written with save().
    path_ = posix_path;
    std::string bytes;
    if (!read_file(posix_path, bytes)) {
        lines_.clear();
        return false;
    }
    parse(bytes);
    return true;
}

bool IniFile::save() const
{
    // A document filled only through parse() has no path and needs save_as(), which in turn does
    // not change path_.
    if (path_.empty()) return false;
    return save_as(path_);
}

bool IniFile::save_as(const std::string& posix_path) const
{
    return write_file_atomic(posix_path, text());
}

void IniFile::parse(std::string_view text)
{
    lines_.clear();
    // The lines read are views into text, so what is kept is copied into strings. A line with an
    // empty key, such as "=x", stays Other here: no lookup finds it, but raw carries it through a
    // rewrite.
    for (const IniLine& read : ini_read_lines(text, IniRules::Profile)) {
        Line line;
        line.raw = std::string(read.raw);
        if (read.kind == IniLine::Section || read.kind == IniLine::Key) {
            line.kind = read.kind == IniLine::Section ? Line::Section : Line::Key;
            line.name = std::string(read.name);
            line.value = std::string(read.value);
        }
        lines_.push_back(std::move(line));
    }
}

// Line ends are normalised: LF alone becomes CR LF, and a last line without an end gains one.
// Whatever followed a CR inside a line is still in raw and is written again.
std::string IniFile::text() const
{
    std::string out;
    for (const Line& l : lines_) {
        out += l.raw;
        out += "\r\n";
    }
    return out;
}

// Returns an index into lines_ that inserting or erasing lines can make stale. Stored names are
// trimmed while the argument is compared as given, so a name padded with blanks matches nothing.
int IniFile::find_section(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section && names_equal(lines_[i].name, section))
            return static_cast<int>(i);
    return -1;
}

// The result is one past the section's last line: the next header's index, or lines_.size(). For
// an empty section it is section_line + 1. section_line must be the index of a header.
int IniFile::section_end(int section_line) const
{
    std::size_t i = static_cast<std::size_t>(section_line) + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Section) ++i;
    return static_cast<int>(i);
}

int IniFile::find_key(int section_line, std::string_view key) const
{
    int end = section_end(section_line);
    for (int i = section_line + 1; i < end; ++i) {
        const Line& l = lines_[static_cast<std::size_t>(i)];
        if (l.kind == Line::Key && names_equal(l.name, key)) return i;
    }
    return -1;
}

// The pointer leads into lines_, so it must not be kept across load, parse, set or a removal.
const std::string* IniFile::find(std::string_view section, std::string_view key) const
{
    int s = find_section(section);
    if (s < 0) return nullptr;
    int k = find_key(s, key);
    if (k < 0) return nullptr;
    return &lines_[static_cast<std::size_t>(k)].value;
}

std::string IniFile::get(std::string_view section, std::string_view key,
                         std::string_view fallback) const
{
    // A key that is present with an empty value gives the empty string, not the fallback.
    const std::string* v = find(section, key);
    return v ? *v : std::string(fallback);
}

int IniFile::get_int(std::string_view section, std::string_view key, int fallback) const
{
    const std::string* v = find(section, key);
    if (!v) return fallback;
    // Trimmed again because removing the quotes may have exposed blanks inside them.
    std::string_view s = trim(*v);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    unsigned base = 10;
    // The prefix is looked for after the sign, so "-0x1F" is read as 1, then 1 * 16 + 15 = 31, and
    // gives -31. "0x" alone has no digits and gives 0.
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // Accumulated modulo 2^32, as the Win32 reader wraps on overflow.
    std::uint32_t value = 0;
    for (char c : s) {
        unsigned d;
        if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
        else break;
        // Unsigned arithmetic makes the wrap well defined: "4294967297" ends as 1, and
        // "4294967295" comes out as -1 after the cast below.
        value = value * base + d;
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value)
{
    // Names read from a file are trimmed, so these must be too, or the lookup would miss an
    // existing entry and add a second one.
    section = trim(one_line(section));
    key = trim(one_line(key));
    value = one_line(value);
    // Tested before the section is looked up, so an empty key does not leave a new, empty section
    // behind.
    if (key.empty()) return;

    int s = find_section(section);
    if (s < 0) {
        Line head;
        head.kind = Line::Section;
        head.name = std::string(section);
        head.raw = "[" + head.name + "]";
        lines_.push_back(std::move(head));
        s = static_cast<int>(lines_.size()) - 1;
    }
    int k = find_key(s, key);
    if (k >= 0) {
        Line& l = lines_[static_cast<std::size_t>(k)];
        // Only the name's spelling is kept, not the spacing: setting "key" to 2 turns "Key = 1"
        // into "Key=2".
        l.raw = l.name + "=" + std::string(value);
        // raw keeps the quotes as given, while value holds what find returns, with blanks and one
        // pair of quotes removed.
        l.value = clean_value(value);
        return;
    }
    // A new key goes at the end of its section, before the blank lines that
    // separate it from the next one.
    int at = section_end(s);
    // For the lines "[A]", "a=1", an empty line and "[B]", at starts at 3 and moves to 2, so the
    // key lands right after "a=1". The bound s + 1 keeps it below its own header, and a comment
    // stops the walk.
    while (at > s + 1 && lines_[static_cast<std::size_t>(at - 1)].kind == Line::Other &&
           is_blank_line(lines_[static_cast<std::size_t>(at - 1)].raw))
        --at;
    Line l;
    l.kind = Line::Key;
    l.name = std::string(key);
    l.raw = l.name + "=" + std::string(value);
    l.value = clean_value(value);
    lines_.insert(lines_.begin() + at, std::move(l));
}

void IniFile::remove_key(std::string_view section, std::string_view key)
{
    int s = find_section(section);
    if (s < 0) return;
    // Searches afresh after each erase because the later indexes have shifted. Only the first
    // section of that name is touched.
    for (int k; (k = find_key(s, key)) >= 0;) lines_.erase(lines_.begin() + k);
}

void IniFile::remove_section(std::string_view section)
{
    // The erased range stops before the next header, so the following section stays whole.
    // Searching again then finds further copies of the name.
    for (int s; (s = find_section(section)) >= 0;)
        lines_.erase(lines_.begin() + s, lines_.begin() + section_end(s));
}

// Names that differ only in ASCII case count as one and are listed once, in the spelling and at
// the place of the first.
std::vector<std::string> IniFile::section_names() const
{
    std::vector<std::string> out;
    for (const Line& l : lines_) {
        if (l.kind != Line::Section) continue;
        bool seen = false;
        for (const std::string& n : out) seen = seen || names_equal(n, l.name);
        if (!seen) out.push_back(l.name);
    }
    return out;
}

// Lists the keys of the first section of that name only, matching what find can reach. An unknown
// section gives an empty list.
std::vector<std::string> IniFile::key_names(std::string_view section) const
{
    std::vector<std::string> out;
    int s = find_section(section);
    if (s < 0) return out;
    int end = section_end(s);
    for (int i = s + 1; i < end; ++i) {
        const Line& l = lines_[static_cast<std::size_t>(i)];
        if (l.kind != Line::Key) continue;
        bool seen = false;
        for (const std::string& n : out) seen = seen || names_equal(n, l.name);
        if (!seen) out.push_back(l.name);
    }
    return out;
}

std::string ini_read_string(const std::string& posix_path, std::string_view section,
                            std::string_view key, std::string_view fallback)
{
    IniFile f;
    // The result can be ignored: a failed load leaves no lines, so the lookup below returns the
    // fallback.
    f.load(posix_path);
    return f.get(section, key, fallback);
}

int ini_read_int(const std::string& posix_path, std::string_view section, std::string_view key,
                 int fallback)
{
    IniFile f;
    f.load(posix_path);
    return f.get_int(section, key, fallback);
}

bool ini_write_string(const std::string& posix_path, std::string_view section, const char* key,
                      const char* value)
{
    IniFile f;
    bool existed = f.load(posix_path);
    // A file that exists but cannot be read is not replaced by one holding
    // only this key.
    if (!existed && file_exists(posix_path)) return false;
    // The key is tested before the value, so a null key removes the section whatever value is
    // passed.
    if (!key) {
        if (!existed) return true;  // nothing to remove
        f.remove_section(section);
    } else if (!value) {
        if (!existed) return true;
        f.remove_key(section, key);
    } else {
        f.set(section, key, value);
    }
    // Also reached when a removal matched nothing; the file is then still rewritten, with its line
    // ends made CR LF.
    return f.save_as(posix_path);
}

}  // namespace platform
