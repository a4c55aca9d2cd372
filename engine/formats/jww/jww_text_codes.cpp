// The caret-code table of jww texts and its two directions.
#include "engine/formats/jww/jww_text_codes.h"

#include "platform/text/sjis_chars.h"

namespace {

// One table pairs the letter after a caret with a field's code word and a kind, and import and
// export both read it. Import rewrites its copy of the text from caret to caret: a Script code
// wraps the one character after it, a Run code wraps all up to the next caret, and RunEnd is only
// removed. Export finds the code word in the same table and puts the carets back. The scans
// advance by JwwCodesCharLength, so they test for a caret only where a character begins.
enum class JwwCodeKind { Script, Run, RunEnd };

struct JwwTextCode {
    char code;             // the character after "^"
    const char* codeWord;  // the engine field's code word; null for "^#"
    JwwCodeKind kind;
};

const JwwTextCode kJwwTextCodes[] = {
    {'u', "{\\sup", JwwCodeKind::Script}, {'d', "{\\sub", JwwCodeKind::Script},
    {'!', "{\\b", JwwCodeKind::Run},      {'/', "{\\i", JwwCodeKind::Run},
    {'_', "{\\u", JwwCodeKind::Run},      {'-', "{\\o", JwwCodeKind::Run},
    {'#', nullptr, JwwCodeKind::RunEnd},
};

const JwwTextCode* JwwCodeOf(char c)
{
    for (const JwwTextCode& k : kJwwTextCodes)
        if (k.code == c) return &k;
    return nullptr;
}

bool JwwCodesLead(const std::string& s, std::size_t i)
{
    return platform::sjis_byte_class(static_cast<unsigned char>(s[i])) == platform::SJIS_BYTE_LEAD;
}

// The byte length of the character at i (0 at the end).
std::size_t JwwCodesCharLength(const std::string& s, std::size_t i)
{
    if (i >= s.size()) return 0;
    // A lead byte that ends the text counts as one byte, so a caller stepping by this length
    // cannot run past the end.
    return JwwCodesLead(s, i) && i + 1 < s.size() ? 2 : 1;
}

std::string JwwField(const char* codeWord, const std::string& value)
{
    return std::string(codeWord) + "\"" + value + "\"}";
}

}  // namespace

std::size_t FindJwwCaret(const std::string& text, std::size_t from)
{
    // The walk starts at 0 even when from is larger, because only stepping from the start tells a
    // real caret from a trail byte.
    for (std::size_t i = 0; i < text.size(); i += JwwCodesCharLength(text, i))
        if (i >= from && text[i] == '^') return i;
    return std::string::npos;
}

std::string ConvertJwwTextCodes(const std::string& text, std::size_t n)
{
    std::string s = text;
    while (n < s.size() && s[n] == '^') {
        // A caret that is the last byte has no letter and ends the rewriting like an unknown code.
        const JwwTextCode* code = n + 1 < s.size() ? JwwCodeOf(s[n + 1]) : nullptr;
        if (!code) break;
        std::size_t next = std::string::npos;
        if (code->kind == JwwCodeKind::Script) {
            // This is 0 when the text ends after the code, which gives an empty field: "A^u"
            // becomes A{\sup""}.
            const std::size_t x = JwwCodesCharLength(s, n + 2);
            const std::string field = JwwField(code->codeWord, s.substr(n + 2, x));
            s.replace(n, 2 + x, field);
            // The search resumes at the field's closing brace. In "H^u2O" the 9-byte field starts
            // at 1, so it resumes at 9, on the brace.
            next = FindJwwCaret(s, n + field.size() - 1);
        } else if (code->kind == JwwCodeKind::Run) {
            // Any caret ends the run, not only "^#". It is left in place for the next pass, which
            // erases a "^#" or converts another code.
            const std::size_t end = FindJwwCaret(s, n + 2);
            const std::size_t stop = end == std::string::npos ? s.size() : end;
            const std::string field = JwwField(code->codeWord, s.substr(n + 2, stop - (n + 2)));
            s.replace(n, stop - n, field);
            next = end == std::string::npos ? end : n + field.size();
        } else {
            s.erase(n, 2);
            next = FindJwwCaret(s, n);
        }
        if (next == std::string::npos) break;
        n = next;
    }
    return s;
}

std::string StripJwwTextCodes(const std::string& text)
{
    std::string s = text;
    for (const char c : {'u', 'd', '!', '/', '_', '-', '#'}) {
        // Each code is removed until none is left (a removal may bring a
        // "^" and the code's letter together) before the next code.
        for (bool removed = true; removed;) {
            removed = false;
            std::string out;
            out.reserve(s.size());
            for (std::size_t i = 0; i < s.size();) {
                if (s[i] == '^' && i + 1 < s.size() && s[i + 1] == c) {
                    i += 2;
                    removed = true;
                    continue;
                }
                const std::size_t len = JwwCodesCharLength(s, i);
                out.append(s, i, len);
                i += len;
            }
            s.swap(out);
        }
    }
    return s;
}

std::string JwwTextOfField(const std::string& codeWord, const std::string& value)
{
    if (codeWord == "{\\uni") return "\x81\x40";  // one full-width space
    for (const JwwTextCode& k : kJwwTextCodes) {
        // The "^#" row has no code word and must be skipped before the comparison, which cannot
        // take null.
        if (!k.codeWord || codeWord != k.codeWord) continue;
        const std::string mark = std::string("^") + k.code;
        if (k.kind == JwwCodeKind::Run) return mark + value + "^#";
        std::string out;
        for (std::size_t i = 0; i < value.size();) {
            const std::size_t len = JwwCodesCharLength(value, i);
            // A script mark covers one character on import, so it is repeated for each one: "12"
            // gives "^u1^u2".
            out += mark;
            out.append(value, i, len);
            i += len;
        }
        return out;
    }
    return std::string();
}
