/*
 * Fills the host's fixed-size prompt buffer and converts paths between the drive form and the
 * slash form. The scans step over two-byte CP932 characters as units, so a trail byte equal to a
 * backslash is not taken for a separator. set_prompt_with builds the whole text first and leaves
 * the cutting to copy_whole_characters, which it reaches through set_prompt.
 */
#include "plugins/common/prompts.h"

#include <string>

#include "plugins/common/state_fields.h"

namespace plugkit {

void copy_whole_characters(char* buffer, size_t size, const char* text)
{
    if (buffer == nullptr || size == 0) return;
    size_t n = 0;
    if (text != nullptr) {
        while (text[n] != '\0') {
            // A lead byte directly before the terminator counts as one byte, so the scan cannot
            // step past the zero.
            const bool pair = cp932_lead_byte(static_cast<unsigned char>(text[n])) && text[n + 1] != '\0';
            const size_t step = pair ? 2 : 1;
            // One byte stays reserved for the zero: with size 4 and two two-byte characters, the
            // second would need 4 > 3, so only the first is copied.
            if (n + step > size - 1) break;
            n += step;
        }
    }
    for (size_t i = 0; i < n; ++i) buffer[i] = text[i];
    buffer[n] = '\0';
}

void set_prompt(const char* text)
{
    if (xv() == nullptr) return;
    copy_whole_characters(prompt_text(), kPromptSize, text);
}

void set_prompt_with(const char* pattern, const char* argument)
{
    std::string text = pattern != nullptr ? pattern : "";
    // Find "%s" stepping over two-byte characters (a trail byte may be '%').
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (cp932_lead_byte(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        if (text[i] == '%' && text[i + 1] == 's') {
            text.replace(i, 2, argument != nullptr ? argument : "");
            // Stopping here keeps a "%s" inside the argument from being replaced in turn.
            break;
        }
    }
    set_prompt(text.c_str());
}

namespace {

// The text with every separator ("\\" or "/") that is not a trail byte
// turned into the given one.
std::string with_separators(const std::string& text, char separator)
{
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (cp932_lead_byte(c) && i + 1 < out.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/') out[i] = separator;
    }
    return out;
}

}  // namespace

std::string shown_path(const std::string& stored)
{
    if (stored.size() < 3 || (stored[0] != 'Z' && stored[0] != 'z') || stored[1] != ':' ||
        (stored[2] != '\\' && stored[2] != '/'))
        return stored;
    return with_separators(stored.substr(2), '/');
}

std::string stored_path(const std::string& shown)
{
    if (shown.empty() || shown[0] != '/') return shown;
    // The drive comes back as a capital, so "z:\a" shown as "/a" is stored as "Z:\a".
    return "Z:" + with_separators(shown, '\\');
}

}  // namespace plugkit
