// MTEXT contents as the engine's long-text markup and back (see the
// header).
#include "engine/dwg/common/mtext_markup.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/dwg/common/mtext_codes.h"
#include "platform/text/sjis_chars.h"

namespace {

size_t markup_char_len(std::string_view s, size_t i)
{
    // Counting a lead byte at the very end as one keeps the index from stepping past the end of
    // the text.
    return platform::sjis_byte_class(static_cast<unsigned char>(s[i])) == platform::SJIS_BYTE_LEAD && i + 1 < s.size()
               ? 2
               : 1;
}

// A number as a code's argument: no more digits than it needs.
std::string markup_number(double v)
{
    char buffer[40];
    // Trailing zeros go, so 2.50 is written as "2.5" and 3.0 as "3". Ten significant digits with
    // sign and exponent fit easily into the buffer.
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

// The code whose letter is at i with its argument (the letter first, up
// to the ";" after it, by whole characters) and the index past the ";";
// false when no ";" follows.
bool markup_argument(std::string_view s, size_t letter, std::string* argument, size_t* next)
{
    // For "\H2.5x;" with the index at "H" the argument is "H2.5x". Without a ";" neither output is
    // touched.
    const size_t end = MbFind(s, ";", letter + 1);
    if (end == std::string_view::npos) return false;
    *argument = std::string(s.substr(letter, end - letter));
    *next = end + 1;
    return true;
}

bool markup_relative(const std::string& argument)
{
    // A trailing "x" marks a factor on the value in force, as in "2x", instead of a value of its
    // own.
    return !argument.empty() && (argument.back() == 'x' || argument.back() == 'X');
}

// A text of the file as markup characters: the engine's escapes of its
// braces, backslashes and semicolons.
std::string markup_escaped(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const size_t n = markup_char_len(s, i);
        // Only single-byte characters are escaped; a backslash put before a matching trail byte
        // would split a double-byte character.
        if (n == 1 && (s[i] == '{' || s[i] == '}' || s[i] == '\\' || s[i] == ';')) out += '\\';
        out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

// The parts of a stacked text's argument ("1/2", "2^", "^1", "1#2") with
// their escapes resolved: the upper part, the lower part, the separator.
void markup_stack(std::string_view arg, std::string* upper, std::string* lower, char* separator)
{
    std::string* part = upper;
    *separator = 0;
    for (size_t i = 0; i < arg.size();) {
        const size_t n = markup_char_len(arg, i);
        if (n == 1 && arg[i] == '\\' && i + 1 < arg.size()) {
            *part += arg[i + 1];
            i += 2;
            continue;
        }
        // Only the first separator divides the text, so "1/2/3" gives "1" and "2/3". An escaped
        // one was taken as a plain character above and does not divide.
        if (n == 1 && !*separator && (arg[i] == '/' || arg[i] == '^' || arg[i] == '#')) {
            *separator = arg[i];
            part = lower;
            ++i;
            continue;
        }
        part->append(arg.substr(i, n));
        i += n;
    }
}

}  // namespace

// One pass over the contents, carrying the height and width factor in force. They are needed
// because the file gives width as a factor of the height, while the markup gets a width worked out
// from both; so each change of either one writes a new width code.
std::string MTextToLongTextMarkup(std::string_view s, const MTextMarkupScales& scales)
{
    std::string out;
    out.reserve(s.size() + 16);
    // The height and width factor in force (the file's terms), by group.
    struct Look {
        double height, factor;
    };
    Look look{scales.baseHeight, scales.baseWidthFactor};
    std::vector<Look> groups;
    auto width = [&] {
        // With height 2.5, factor 0.8 and a width scale of 100 this writes "\W200;". A scale of
        // zero or less turns width codes off.
        if (scales.width > 0) out += "\\W" + markup_number(look.height * look.factor * scales.width) + ";";
    };
    size_t i = 0;
    while (i < s.size()) {
        const size_t n = markup_char_len(s, i);
        const char c = s[i];
        if (n == 2) {
            out.append(s.substr(i, 2));
            i += 2;
            continue;
        }
        // The line feed alone makes the break, so CR LF gives one "\N" and not two.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == '\n') {
            out += "\\N";
            ++i;
            continue;
        }
        // A bare ";" is ordinary text in the file but not in the markup, so it has to be escaped.
        if (c == ';') {
            out += "\\;";
            ++i;
            continue;
        }
        // An opening brace saves the look and a closing one brings it back; both are still copied
        // to the output below, so the markup has the same groups. A closing brace without a
        // partner leaves the look as it is.
        if (c == '{') groups.push_back(look);
        if (c == '}' && !groups.empty()) {
            look = groups.back();
            groups.pop_back();
        }
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 >= s.size()) break;  // a lone backslash at the end goes
        const char code = s[i + 1];
        std::string argument, cp932;
        size_t next = 0;
        switch (code) {
        case 'P': case 'N':
            out += "\\N";
            i += 2;
            continue;
        case '~':
            out += ' ';
            i += 2;
            continue;
        case 'X':
            i += 2;  // a dimension text's break before its second line
            continue;
        case '\\': case '{': case '}': case 'L': case 'l': case 'O': case 'o':
            out += '\\';
            out += code;
            i += 2;
            continue;
        case 'K': case 'k':
            // The letters differ between the two notations: strike-through is K in the file and S
            // in the markup, where the file's S is a stack.
            out += code == 'K' ? "\\S" : "\\s";
            i += 2;
            continue;
        case 'U':
            // The converted character may itself be special in the markup, so it is escaped:
            // "\U+007B" becomes "\{". When the code page has no such character, the seven
            // characters pass unchanged.
            if (UnicodeEscapeAsCp932(s, i, &cp932)) {
                out += markup_escaped(cp932);
                i += 7;
                continue;
            }
            if (i + 7 <= s.size() && s[i + 2] == '+') {
                out.append(s.substr(i, 7));
                i += 7;
                continue;
            }
            break;
        default:
            break;
        }
        if (!markup_argument(s, i + 1, &argument, &next)) {
            // A code without its ";": the backslash and the letter go.
            i += 2;
            continue;
        }
        // The letter and argument of the code (argument[0] is the letter).
        const std::string value = argument.substr(1);
        switch (code) {
        // These codes go through with their arguments as written.
        case 'f': case 'F': case 'A': case 'Q': case 'p':
            out += '\\';
            out += argument;
            out += ';';
            break;
        case 'H': {
            const double v = std::atof(value.c_str());
            // Written this way the test also rejects a NaN. An argument that is no positive number
            // leaves the height alone and writes nothing.
            if (!(v > 0)) break;
            if (markup_relative(value)) {
                // A ratio is the same in both units, so "2x" passes unscaled and only the tracked
                // height changes, say from 2.5 to 5. An absolute height is scaled: 3 with a scale
                // of 10 goes out as "\H30;".
                look.height *= v;
                out += "\\H" + value + ";";
            } else {
                look.height = v;
                out += "\\H" + markup_number(v * scales.height) + ";";
            }
            // The engine width depends on the height, so it has to be written again even though
            // the factor is the same.
            width();
            break;
        }
        case 'W': {
            const double v = std::atof(value.c_str());
            // "\W0.8;" sets the factor and "\W0.5x;" multiplies the one in force; either way only
            // the resulting width is written.
            look.factor = markup_relative(value) ? look.factor * v : v;
            width();
            break;
        }
        case 'T':
            // Tracking, a factor: the engine's relative spacing keeps it.
            out += "\\T" + (markup_relative(value) ? value : value + "x") + ";";
            break;
        case 'C': case 'c': {
            const long v = std::atol(value.c_str());
            // Index 0 (by block) and 256 (by layer) name no colour of their own, so both become
            // the markup's default colour.
            if (code == 'C' && (v == 0 || v == 256)) {
                out += "\\CD;";
                break;
            }
            int engine = static_cast<int>(v);
            // The small letter carries a 24-bit colour instead of an index. Without a callback it
            // becomes colour 7, while an index without one is written as it stands.
            if (code == 'c') engine = scales.nearestColour ? scales.nearestColour(static_cast<int>(v & 0xFFFFFF)) : 7;
            else if (scales.engineColour) engine = scales.engineColour(static_cast<int>(v));
            out += "\\C" + std::to_string(engine) + ";";
            break;
        }
        case 'S': {
            std::string upper, lower;
            char separator = 0;
            markup_stack(value, &upper, &lower, &separator);
            // "2^" becomes the superscript "\X2\x" and "^1" the subscript "\Y1\y". With text on
            // both sides the stack is flattened to one line, so "1#2" and "1^2" both give "1/2".
            if (separator == '^' && lower.empty()) out += "\\X" + markup_escaped(upper) + "\\x";
            else if (separator == '^' && upper.empty()) out += "\\Y" + markup_escaped(lower) + "\\y";
            else out += markup_escaped(upper + (separator ? "/" : "") + lower);
            break;
        }
        default:
            break;  // a code of no meaning here goes with its argument
        }
        // Codes that wrote nothing come here too, so their arguments never show up as text.
        i = next;
    }
    return out;
}

// One pass again, but characters go through a pointer that leads either to the output or to the
// stack being gathered. Width codes are held back until a character needs them, so several changes
// of height and width in a row cost one code at most.
std::string LongTextMarkupToMText(std::string_view s, const MTextMarkupScales& scales)
{
    std::string out;
    out.reserve(s.size() + 16);
    bool bold = false, italic = false;
    // Kept because a font code names the face together with bold and italic; switching bold alone
    // has to repeat the face.
    std::string face = scales.face;
    // The height (the file's terms) and engine width in force, and the
    // width factor the contents written so far give, by group.
    struct Look {
        double height, width, factor;
    };
    // Starting from the base factor means that text whose width already agrees with it gets no
    // width code.
    Look look{scales.baseHeight, scales.recordWidth, scales.baseWidthFactor};
    std::vector<Look> groups;
    // Before a character: the factor its engine width asks for.
    auto factor = [&] {
        // Also guards the division below. Without a usable scale, height or width no factor can be
        // given, and the one in force stays.
        if (!(scales.width > 0) || !(look.height > 0) || !(look.width > 0)) return;
        // The reverse of the import's width: 200 at height 2.5 with a scale of 100 gives 0.8.
        const double need = look.width / (look.height * scales.width);
        // The tolerance is relative, so rounding in the division does not put a code before every
        // character.
        if (std::fabs(need - look.factor) <= 1e-9 * need) return;
        out += "\\W" + markup_number(need) + ";";
        look.factor = need;
    };
    // A superscript (1) or subscript (2) being gathered into a stack.
    int stack = 0;
    std::string stacked;
    std::string* to = &out;
    auto fontCode = [&] {
        *to += "\\f" + face + "|b" + (bold ? "1" : "0") + "|i" + (italic ? "1" : "0") + ";";
    };
    size_t i = 0;
    while (i < s.size()) {
        const size_t n = markup_char_len(s, i);
        const char c = s[i];
        if (n == 2) {
            // The factor is written to the output itself, so it is left out while characters are
            // going into a stack.
            if (to == &out) factor();
            to->append(s.substr(i, 2));
            i += 2;
            continue;
        }
        if (c == '\r' || c == '\n') {
            // Two different line end characters in a row are one break, so CR LF gives one "\P";
            // two line feeds give two.
            if (i + 1 < s.size() && (s[i + 1] == '\r' || s[i + 1] == '\n') && s[i + 1] != c) ++i;
            *to += "\\P";
            ++i;
            continue;
        }
        if (c == ';') {
            ++i;  // the engine's markup shows no bare ";"
            continue;
        }
        // The saved look includes the factor last written, so after the closing brace the next
        // character is measured against the factor outside the group.
        if (c == '{') groups.push_back(look);
        if (c == '}' && !groups.empty()) {
            look = groups.back();
            groups.pop_back();
        }
        if (c != '\\') {
            // Braces show nothing, so they do not call for a width code.
            if (to == &out && c != '{' && c != '}') factor();
            *to += c;
            ++i;
            continue;
        }
        if (i + 1 >= s.size()) break;
        const char code = s[i + 1];
        std::string argument;
        size_t next = 0;
        switch (code) {
        case ';':
            if (to == &out) factor();
            *to += ';';
            i += 2;
            continue;
        case '\\': case '{': case '}':
            if (to == &out) factor();
            *to += '\\';
            *to += code;
            i += 2;
            continue;
        case 'L': case 'l': case 'O': case 'o':
            *to += '\\';
            *to += code;
            i += 2;
            continue;
        case 'N': case 'n':
            *to += "\\P";
            i += 2;
            continue;
        case 'S': case 's':
            *to += code == 'S' ? "\\K" : "\\k";
            i += 2;
            continue;
        case 'B': case 'b': case 'I': case 'i':
            // "\B" switches on and "\b" off, and the same goes for italic. With the face Arial,
            // "\B" writes "\fArial|b1|i0;".
            if (code == 'B' || code == 'b') bold = code == 'B';
            else italic = code == 'I';
            fontCode();
            i += 2;
            continue;
        case 'X': case 'Y':
            // Stacks do not nest: a second opening code inside one is dropped, and its text joins
            // the stack already open.
            if (!stack) {
                stack = code == 'X' ? 1 : 2;
                stacked.clear();
                to = &stacked;
            }
            i += 2;
            continue;
        case 'x': case 'y':
            // Either closing letter ends whichever stack is open; without an open one the code is
            // dropped.
            if (stack) {
                // The stacked part's own characters, escaped as a stack's.
                std::string part;
                // A superscript "a/b" goes out as "\Sa\/b^;". Unescaped, the slash would be read
                // as the stack's separator.
                for (size_t k = 0; k < stacked.size();) {
                    const size_t m = markup_char_len(stacked, k);
                    if (m == 1 && (stacked[k] == '^' || stacked[k] == '/' || stacked[k] == '#' || stacked[k] == ';'))
                        part += '\\';
                    part.append(stacked, k, m);
                    k += m;
                }
                out += stack == 1 ? "\\S" + part + "^;" : "\\S^" + part + ";";
                stack = 0;
                to = &out;
            }
            i += 2;
            continue;
        case 'U':
            if (i + 7 <= s.size() && s[i + 2] == '+') {
                if (to == &out) factor();
                to->append(s.substr(i, 7));
                i += 7;
                continue;
            }
            i += 1;  // the backslash goes, the letter is read as a character
            continue;
        default:
            break;
        }
        const bool argued = code == 'C' || code == 'c' || code == 'F' || code == 'f' || code == 'H' || code == 'h' ||
                            code == 'T' || code == 't' || code == 'W' || code == 'w' || code == 'A' || code == 'Q' ||
                            code == 'p';
        if (!argued) {
            i += 1;  // the backslash goes, as the engine draws it
            continue;
        }
        if (!markup_argument(s, i + 1, &argument, &next)) {
            // The backslash and the letter go, and what follows is read as text.
            i += 2;
            continue;
        }
        const std::string value = argument.substr(1);
        const bool reset = value == "D" || value == "d";
        switch (code) {
        case 'F': case 'f':
            if (reset) {
                face = scales.face;
                fontCode();
            } else {
                *to += "\\" + argument + ";";
                const size_t bar = value.find('|');
                // The face ends at the first bar, or takes the whole argument when there is none.
                // It is kept for the font codes that later bold and italic switches write.
                face = value.substr(0, bar);
            }
            break;
        case 'H': case 'h': {
            const double v = std::atof(value.c_str());
            if (reset) {
                look.height = scales.baseHeight;
                *to += "\\H" + markup_number(look.height) + ";";
            } else if (v > 0 && markup_relative(value)) {
                // A factor needs no unit conversion and is passed on as written.
                look.height *= v;
                *to += "\\H" + value + ";";
            } else if (v > 0) {
                // Undoes the import's scaling: 30 with a scale of 10 goes out as 3. A scale that
                // is not positive counts as 1.
                look.height = v / (scales.height > 0 ? scales.height : 1);
                *to += "\\H" + markup_number(look.height) + ";";
            }
            break;
        }
        case 'W': case 'w': {
            // A width goes out as the factor of the next character.
            const double v = std::atof(value.c_str());
            if (reset) look.width = scales.recordWidth;
            else if (markup_relative(value)) look.width *= v;
            else look.width = v;
            break;
        }
        case 'T': case 't':
            if (reset) *to += "\\T1;";
            else if (markup_relative(value)) *to += "\\T" + value.substr(0, value.size() - 1) + ";";
            else *to += "\\T" + markup_number(1 + std::atof(value.c_str()) / (scales.width > 0 ? scales.width : 1)) + ";";
            break;
        case 'C': case 'c': {
            // The -1 stands for a reset, and a negative number takes the same way to the text's
            // own colour. Without a callback the engine's number is written unchanged.
            const int v = reset ? -1 : std::atoi(value.c_str());
            const int index = v < 0 ? scales.ownFileColour : scales.fileColour ? scales.fileColour(v) : v;
            *to += "\\C" + std::to_string(index) + ";";
            break;
        }
        default:
            *to += "\\" + argument + ";";
            break;
        }
        i = next;
    }
    // A stack still open at the end is written as ordinary text, so its characters are not lost.
    if (stack) out += stacked;
    return out;
}
