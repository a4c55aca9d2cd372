/*
 * Finds inline control codes and takes them apart. SplitTextControlCode walks the bytes twice,
 * first for the opening pair and then for a quote followed by a brace, and cuts the text in three;
 * SplitCodeNameValue then works on the middle part alone. Both keep no state.
 */
#include "engine/document/text/text_control_codes.h"

#include <cstring>

#include "platform/text/cp932.h"

int SplitTextControlCode(const char* text, std::string& before, std::string& code, std::string& after)
{
    before.clear();
    code.clear();
    after.clear();
    if (!text) return 0;
    const std::size_t n = std::strlen(text);
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    std::size_t open = n;
    for (std::size_t i = 0; i < n;) {
        if (p[i] == '{' && i + 1 < n && p[i + 1] == '\\') {
            open = i;
            break;
        }
        i += (platform::cp932_is_lead(p[i]) && i + 1 < n) ? 2 : 1;
    }
    std::size_t close = n;
    if (open < n) {
        for (std::size_t i = open + 2; i < n;) {
            if (p[i] == '"' && i + 1 < n && p[i + 1] == '}') {
                // Index of the brace: {\sup"2"} closes at 8, and 8 + 1 - 0 gives a code of 9
                // bytes.
                close = i + 1;
                break;
            }
            i += (platform::cp932_is_lead(p[i]) && i + 1 < n) ? 2 : 1;
        }
    }
    if (open >= n || close >= n) {
        before.assign(text, n);
        return 0;
    }
    before.assign(text, open);
    code.assign(text + open, close + 1 - open);
    after.assign(text + close + 1, n - close - 1);
    return static_cast<int>(code.size());
}

int SplitCodeNameValue(const std::string& code, std::string& name, std::string& value)
{
    name.clear();
    value.clear();
    const std::size_t first = code.find('"');
    const std::size_t second = first == std::string::npos ? first : code.find('"', first + 1);
    if (second == std::string::npos) return -1;
    const std::size_t from = code.compare(0, 2, "{\\") == 0 ? 2 : 0;
    // For {\sup"2"} the name is the 3 bytes from index 2; a quote right after the opening gives an
    // empty name.
    name = code.substr(from, first > from ? first - from : 0);
    value = code.substr(first + 1, second - first - 1);
    return 1;
}
