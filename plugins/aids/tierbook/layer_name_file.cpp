/*
 * Turns the layer table into lines of text and back, and rewrites a single name into double-byte
 * form. The reader walks the bytes line by line, has split_layer_name_line peel five fields off
 * the front, and stores a line once its number proves to be a layer index. The writer puts names
 * and groups between quotes because the splitter ignores separators there.
 */
#include "plugins/aids/tierbook/layer_name_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tierbook {

namespace {

bool lnf_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool lnf_trail_byte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Position of the first separator outside double quotes, or npos; the
// trail byte of a double-byte character is never a separator (a lead byte
// without a trail byte is a byte of its own).
size_t lnf_outside_quotes(const std::string& s, char separator)
{
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The trail byte is checked because a stray lead byte may stand right before a closing
        // quote: in 0x81 0x22 the 0x22 is below 0x40, so it still counts as a quote instead of
        // being swallowed.
        if (lnf_lead_byte(c) && i + 1 < s.size() && lnf_trail_byte(static_cast<unsigned char>(s[i + 1]))) {
            ++i;
            continue;
        }
        if (c == '"') quoted = !quoted;
        else if (!quoted && c == static_cast<unsigned char>(separator)) return i;
    }
    return std::string::npos;
}

std::string lnf_trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    // Quotes and the CR left over from CR LF go in the same pass as blanks; quotes inside the text
    // stay.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\r'; };
    while (a < b && blank(s[a])) ++a;
    while (b > a && blank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// The next field of `rest`, cut at the first of the separators found.
std::string lnf_take(std::string& rest, const char* separators)
{
    // The order of the separators decides, not their position: with = tried before the comma,
    // a,b=c is cut into a,b and c.
    for (const char* p = separators; *p != '\0'; ++p) {
        const size_t at = lnf_outside_quotes(rest, *p);
        if (at != std::string::npos) {
            std::string field = lnf_trim(rest.substr(0, at));
            rest.erase(0, at + 1);
            return field;
        }
    }
    // With no separator left the remainder is the field and `rest` becomes empty, so further calls
    // return empty fields; 7=A gives 7, A and three empty ones.
    std::string field = lnf_trim(rest);
    rest.clear();
    return field;
}

// A whole decimal number within the int range.
bool lnf_number(const std::string& s, int& value)
{
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The end check refuses trailing text such as 1.5, errno catches overflow of long, and the
    // range test matters where long is wider than int. `value` is left untouched on failure.
    if (end == s.c_str() || *end != '\0' || errno != 0 || v < -2147483647L - 1 || v > 2147483647L) return false;
    value = static_cast<int>(v);
    return true;
}

bool lnf_set(const LayerName& e) { return !e.name.empty() || e.colour >= 0 || e.style >= 0 || !e.group.empty(); }

}  // namespace

void split_layer_name_line(const std::string& line, std::string fields[5])
{
    std::string rest = line;
    fields[0] = lnf_take(rest, "=,\t");
    fields[1] = lnf_take(rest, "=,\t");
    fields[2] = lnf_take(rest, ",\t");
    fields[3] = lnf_take(rest, ",\t");
    fields[4] = lnf_take(rest, "=,\t");
}

std::string layer_name_file_text(const LayerNameTable& table)
{
    std::string out;
    for (int i = 0; i < kNamedLayers; ++i) {
        const LayerName& e = table.layers[i];
        if (!lnf_set(e)) continue;
        out += std::to_string(i) + "\t\"" + e.name + "\"\t" + std::to_string(e.colour) + "\t" +
               std::to_string(e.style) + "\t\"" + e.group + "\"\r\n";
    }
    return out;
}

LayerNameTable read_layer_name_file(const std::string& bytes)
{
    constexpr size_t kLnfLineLimit = 1000;
    LayerNameTable table;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        at = end + 1;
        if (line.size() > kLnfLineLimit) line.resize(kLnfLineLimit);
        std::string f[5];
        split_layer_name_line(line, f);
        int layer = -1;
        if (!lnf_number(f[0], layer) || layer < 0 || layer >= kNamedLayers) continue;
        LayerName& e = table.layers[layer];
        e.name = f[1];
        int v = 0;
        // An unreadable number leaves what is there: -1, or the value from an earlier line for the
        // same layer, whereas name and group are replaced.
        if (lnf_number(f[2], v)) e.colour = v;
        if (lnf_number(f[3], v)) e.style = v;
        e.group = f[4];
    }
    return table;
}

std::string kanji_layer_name(const std::string& name, std::string (*to_double_byte)(const std::string&))
{
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (lnf_lead_byte(c)) {
            if (i + 1 < name.size()) out += name.substr(i, 2);
            ++i;
            continue;
        }
        const bool kept = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
                          c == '_';
        if (kept) {
            out += static_cast<char>(c);
        } else if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF)) {
            const std::string wide = to_double_byte != nullptr ? to_double_byte(std::string(1, static_cast<char>(c))) : "";
            // A result is taken if it is two bytes long and starts with a lead byte, so a null
            // converter drops the character.
            if (wide.size() == 2 && lnf_lead_byte(static_cast<unsigned char>(wide[0]))) out += wide;
        }
        // control bytes and other single bytes are dropped
    }
    return out;
}

}  // namespace tierbook
