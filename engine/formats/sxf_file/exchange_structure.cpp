// Reading and writing the ISO 10303-21 exchange structure.
#include "engine/formats/sxf_file/exchange_structure.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/text/cp932.h"

namespace {

// Nesting limit checked in Params, which recurses through Param. A record's own parentheses count
// as depth 1 and each inner list or typed value adds one, so 63 levels inside a record still
// parse. Without the limit, a long run of ( would exhaust the call stack.
constexpr int kXsMaxDepth = 64;

}  // namespace

// Succeeds only if the whole text is one number that fits a double. On text like "1.5x" the value
// 1.5 has already been stored in out when false is returned, so callers must go by the result and
// not by out.
bool ParseExchangeReal(std::string_view t, double& out)
{
    // std::from_chars takes a leading minus but not a plus.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    // "1." and "1.E5" are read as 1.0 and 1.0E5.
    char buf[80];
    std::string big;
    char* p = buf;
    std::size_t room = sizeof buf;
    // Texts of up to 78 characters stay in the stack buffer. The two spare places cover an
    // inserted zero and the loop's bound, which keeps room for a character plus the zero that may
    // follow it.
    if (t.size() + 2 > sizeof buf) {
        big.resize(t.size() + 2);
        p = big.data();
        room = big.size();
    }
    std::size_t n = 0;
    for (std::size_t i = 0; i < t.size() && n + 1 < room; ++i) {
        p[n++] = t[i];
        if (t[i] == '.' && (i + 1 == t.size() || t[i + 1] == 'E' || t[i + 1] == 'e')) p[n++] = '0';
    }
    const auto r = std::from_chars(p, p + n, out);
    // Both checks are needed: "1E999" is consumed to its end but is out of range, while "1.5x"
    // converts and stops early.
    return r.ec == std::errc() && r.ptr == p + n;
}

namespace {

// Single-pass recursive-descent parser with one forward cursor. Each method either consumes its
// piece and returns true, or records a message and returns false, which callers pass straight up.
// Record names are views into the input, so the input bytes must outlive the filled structure.
class XsParser {
public:
    XsParser(std::string_view bytes, ExchangeStructure& out) : s_(bytes), out_(out) {}

    bool Run();
    int line() const { return line_; }
    const std::string& error() const { return error_; }

private:
    // Keeps the first message, the one closest to the cause, and returns false so that a caller
    // can fail in one return statement.
    bool Fail(const char* message)
    {
        if (error_.empty()) error_ = message;
        return false;
    }
    bool AtEnd() const { return p_ >= s_.size(); }
    // The NUL at the end lets callers compare with a syntax character without a bounds check. A
    // real NUL byte in the input looks the same, so only AtEnd decides whether the input is
    // finished.
    char Peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
    bool SkipSpace();
    bool Keyword(std::string_view& word);
    bool Expect(char c, const char* message);
    bool ExpectWord(std::string_view word, const char* message);
    bool Record(XsRecord& rec, int depth);
    bool Params(uint32_t& first, uint32_t& count, int depth);
    bool Param(XsValue& v, int depth);
    bool Number(XsValue& v);
    bool Instance();

    std::string_view s_;
    ExchangeStructure& out_;
    std::size_t p_ = 0;
    // Counts from 1. Any code that moves the cursor over a newline must raise it too; at present
    // that is SkipSpace and the string branch of Param.
    int line_ = 1;
    std::string error_;
    // A stack shared by all nested Params calls. Each call owns the part above the size it found
    // on entry and cuts the stack back to that size when it succeeds.
    std::vector<XsValue> scratch_;
};

// Skips blanks and comments, counting lines. Reaching the end of input is a success here; the sole
// failure is a comment that never closes.
bool XsParser::SkipSpace()
{
    while (p_ < s_.size()) {
        const char c = s_[p_];
        if (c == '\n') {
            ++line_;
            ++p_;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++p_;
        } else if (c == '/' && p_ + 1 < s_.size() && s_[p_ + 1] == '*') {
            // Kept apart because line_ moves on while the body is counted, and a feature comment
            // is stored with the line it starts on.
            const int startLine = line_;
            const std::size_t end = s_.find("*/", p_ + 2);
            if (end == std::string_view::npos) return Fail("注釈 /* が閉じられていません");
            for (std::size_t i = p_; i < end; ++i)
                if (s_[i] == '\n') ++line_;
            const std::string_view body = s_.substr(p_ + 2, end - p_ - 2);
            // The length test stops the two markers from sharing characters: a body of just SXF
            // begins and ends with SXF, but its size minus 6 would wrap around. The body SXFabcSXF
            // has 9 characters and stores abc.
            if (body.size() >= 6 && body.substr(0, 3) == "SXF" && body.substr(body.size() - 3) == "SXF")
                out_.featureComments.push_back({startLine, body.substr(3, body.size() - 6)});
            p_ = end + 2;
        } else {
            break;
        }
    }
    return true;
}

// Reads the longest word at the cursor, with an optional leading exclamation mark. Digits and
// hyphens count only after the first character, so ISO-10303-21 is one word while -5 is none. When
// there is no word the cursor does not move.
bool XsParser::Keyword(std::string_view& word)
{
    const std::size_t start = p_;
    if (p_ < s_.size() && s_[p_] == '!') ++p_;
    while (p_ < s_.size()) {
        const char c = s_[p_];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (p_ > start && (c == '-' || (c >= '0' && c <= '9'))))
            ++p_;
        else
            break;
    }
    word = s_.substr(start, p_ - start);
    return !word.empty();
}

// Skips blanks first, so the grammar may have spaces and comments before any punctuation. On a
// mismatch the cursor stays on the character found.
bool XsParser::Expect(char c, const char* message)
{
    if (!SkipSpace()) return false;
    if (Peek() != c) return Fail(message);
    ++p_;
    return true;
}

// The comparison is case-sensitive, and a word that does not match has already been consumed.
bool XsParser::ExpectWord(std::string_view word, const char* message)
{
    if (!SkipSpace()) return false;
    std::string_view w;
    if (!Keyword(w) || w != word) return Fail(message);
    return true;
}

// Finds the extent of the number first and converts it afterwards. A point or an exponent makes it
// a real, so 12 is an integer and 12. is a real.
bool XsParser::Number(XsValue& v)
{
    const std::size_t start = p_;
    bool isReal = false;
    if (Peek() == '+' || Peek() == '-') ++p_;
    while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') ++p_;
    if (Peek() == '.') {
        isReal = true;
        ++p_;
        while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') ++p_;
    }
    if (Peek() == 'E' || Peek() == 'e') {
        isReal = true;
        ++p_;
        if (Peek() == '+' || Peek() == '-') ++p_;
        while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') ++p_;
    }
    std::string_view t = s_.substr(start, p_ - start);
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty() || t == "-" || t == ".") return Fail("数値の書き方が正しくありません");
    if (isReal) {
        double d = 0.0;
        if (!ParseExchangeReal(t, d)) return Fail("実数の書き方が正しくありません");
        v.kind = XsKind::kReal;
        v.real = d;
    } else {
        long long n = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
        // An integer beyond the range of long long ends the parse with an error instead of being
        // wrapped or turned into a real.
        if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return Fail("整数が大きすぎるか正しくありません");
        v.kind = XsKind::kInt;
        v.integer = n;
        // Filled for integers as well, so code that wants a real can read this field for either
        // kind. Above 2^53 the conversion may round.
        v.real = static_cast<double>(n);
    }
    return true;
}

// Chooses the kind of value from its first character, with no backtracking. Lists and typed values
// hold only a range of the arena, which their nested Params call has filled before v is completed.
bool XsParser::Param(XsValue& v, int depth)
{
    if (!SkipSpace()) return false;
    if (AtEnd()) return Fail("ファイルが途中で終わっています");
    const char c = s_[p_];
    if (c == '\'') {
        // The text is kept raw, without the outer quotes but with its escapes: 'it''s' yields
        // it''s. DecodeExchangeString resolves them later. Scanning byte by byte works for CP932
        // because a trail byte is never a quote.
        const std::size_t start = ++p_;
        const int startLine = line_;
        for (;;) {
            if (p_ >= s_.size()) {
                // An unclosed string runs to the end of the input, so the line is set back to the
                // opening quote, where the mistake can be found.
                line_ = startLine;
                return Fail("文字列が閉じられていません");
            }
            const char d = s_[p_];
            if (d == '\n') ++line_;
            if (d == '\'') {
                // A doubled quote stands for one quote inside the string and does not end it.
                if (p_ + 1 < s_.size() && s_[p_ + 1] == '\'') {
                    p_ += 2;
                    continue;
                }
                break;
            }
            ++p_;
        }
        v.kind = XsKind::kString;
        v.text = s_.substr(start, p_ - start);
        ++p_;
        return true;
    }
    if (c == '#') {
        ++p_;
        const std::size_t start = p_;
        while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') ++p_;
        uint64_t n = 0;
        const auto r = std::from_chars(s_.data() + start, s_.data() + p_, n);
        if (p_ == start || r.ec != std::errc()) return Fail("インスタンス参照が正しくありません");
        v.kind = XsKind::kRef;
        // The reference is stored as a bare number and not looked up, so it may point to an
        // instance further down. ExchangeStructure::Find resolves it once the file is read.
        v.integer = static_cast<int64_t>(n);
        return true;
    }
    if (c == '$') {
        ++p_;
        v.kind = XsKind::kUnset;
        return true;
    }
    if (c == '*') {
        ++p_;
        v.kind = XsKind::kDerived;
        return true;
    }
    // Has to come before the number test, since both can begin with a point: .T. is an enumeration
    // value, .5 is a real.
    if (c == '.' && p_ + 1 < s_.size() && ((s_[p_ + 1] >= 'A' && s_[p_ + 1] <= 'Z') || (s_[p_ + 1] >= 'a' && s_[p_ + 1] <= 'z') || s_[p_ + 1] == '_')) {
        ++p_;
        std::string_view w;
        Keyword(w);
        if (Peek() != '.') return Fail("列挙値が閉じられていません");
        ++p_;
        v.kind = XsKind::kEnum;
        v.text = w;
        return true;
    }
    if (c == '"') {
        // Stops at a newline as well as at the quote, so a binary value cannot span lines and
        // line_ needs no update here.
        const std::size_t start = ++p_;
        while (p_ < s_.size() && s_[p_] != '"' && s_[p_] != '\n') ++p_;
        if (Peek() != '"') return Fail("バイナリ値が閉じられていません");
        v.kind = XsKind::kBinary;
        v.text = s_.substr(start, p_ - start);
        ++p_;
        return true;
    }
    if (c == '(') {
        ++p_;
        uint32_t first = 0, count = 0;
        if (!Params(first, count, depth + 1)) return false;
        v.kind = XsKind::kList;
        v.first = first;
        v.count = count;
        return true;
    }
    if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) return Number(v);
    // What remains is a typed value: NAME(1.5) becomes kTyped with the text NAME and a range of
    // one value. The number of values inside is not checked.
    std::string_view w;
    if (Keyword(w)) {
        if (!Expect('(', "型付きの値に ( がありません")) return false;
        uint32_t first = 0, count = 0;
        if (!Params(first, count, depth + 1)) return false;
        v.kind = XsKind::kTyped;
        v.text = w;
        v.first = first;
        v.count = count;
        return true;
    }
    return Fail("値として読めない文字があります");
}

// Reads parameters up to the closing parenthesis (the opening one has been
// read) and moves them side by side into the arena.
bool XsParser::Params(uint32_t& first, uint32_t& count, int depth)
{
    if (depth > kXsMaxDepth) return Fail("括弧の入れ子が深すぎます");
    // Everything above this mark belongs to this call. Nested lists push and pop above it while
    // the loop runs.
    const std::size_t base = scratch_.size();
    if (!SkipSpace()) return false;
    // An empty list is valid and gets count 0. Its first is then the current end of the arena, so
    // check count before using first as an index.
    if (Peek() == ')') {
        ++p_;
    } else {
        for (;;) {
            // A local value rather than a slot in scratch_, because a nested list may grow
            // scratch_ and move its elements while Param is still filling this one.
            XsValue v;
            if (!Param(v, depth)) return false;
            scratch_.push_back(v);
            if (!SkipSpace()) return false;
            // After a comma another value must follow, so (1,) fails in the next Param call.
            if (Peek() == ',') {
                ++p_;
                continue;
            }
            if (Peek() == ')') {
                ++p_;
                break;
            }
            return Fail(AtEnd() ? "ファイルが途中で終わっています" : "パラメタの後に , か ) がありません");
        }
    }
    // Inner lists are stored before the list that holds them. With an empty arena, (1,(2,3),4)
    // puts 2 and 3 at 0 and 1, then 1, the list and 4 at 2 to 4; the list entry has first 0 and
    // count 2. Taking first any earlier would be wrong, since inner lists add to the arena in
    // between.
    first = static_cast<uint32_t>(out_.values.size());
    count = static_cast<uint32_t>(scratch_.size() - base);
    out_.values.insert(out_.values.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(base), scratch_.end());
    scratch_.resize(base);
    return true;
}

bool XsParser::Record(XsRecord& rec, int depth)
{
    if (!SkipSpace()) return false;
    if (!Keyword(rec.name)) return Fail(AtEnd() ? "ファイルが途中で終わっています" : "エンティティ名がありません");
    if (!Expect('(', "エンティティ名の後に ( がありません")) return false;
    return Params(rec.first, rec.count, depth);
}

// The cursor must be on the # sign. Records are gathered in a local list and stored only after the
// semicolon, so a syntax error adds no records, though values already parsed stay in the arena.
bool XsParser::Instance()
{
    XsInstance in;
    in.line = line_;
    ++p_;  // '#'
    const std::size_t start = p_;
    while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') ++p_;
    const auto r = std::from_chars(s_.data() + start, s_.data() + p_, in.number);
    if (p_ == start || r.ec != std::errc()) return Fail("インスタンス番号が正しくありません");
    if (!Expect('=', "インスタンス番号の後に = がありません")) return false;
    if (!SkipSpace()) return false;
    std::vector<XsRecord> parts;
    // A complex instance has several records inside one pair of parentheses, with no commas
    // between them: #5=(A()B(1.)); gives two.
    if (Peek() == '(') {
        ++p_;
        in.complex = true;
        for (;;) {
            if (!SkipSpace()) return false;
            if (Peek() == ')') {
                ++p_;
                break;
            }
            if (AtEnd()) return Fail("ファイルが途中で終わっています");
            XsRecord rec;
            if (!Record(rec, 1)) return false;
            parts.push_back(rec);
        }
        if (parts.empty()) return Fail("複合インスタンスが空です");
    } else {
        XsRecord rec;
        if (!Record(rec, 1)) return false;
        parts.push_back(rec);
    }
    if (!Expect(';', AtEnd() ? "ファイルが途中で終わっています" : "インスタンスの後に ; がありません")) return false;
    in.firstRecord = static_cast<uint32_t>(out_.records.size());
    in.recordCount = static_cast<uint32_t>(parts.size());
    out_.records.insert(out_.records.end(), parts.begin(), parts.end());
    // While numbers strictly rise, Find can use binary search and no map is built. The first
    // number that breaks the order indexes all earlier instances: after 1, 2, 5, the number 3
    // enters 1, 2 and 5 at positions 0, 1 and 2, then itself at 3. An equal number also comes this
    // way, so the duplicate check below sees it.
    if (out_.ascending && !out_.instances.empty() && in.number <= out_.instances.back().number) {
        out_.ascending = false;
        out_.byNumber.reserve(out_.instances.size() * 2);
        for (uint32_t k = 0; k < out_.instances.size(); ++k) out_.byNumber.emplace(out_.instances[k].number, k);
    }
    if (!out_.ascending) {
        if (out_.byNumber.count(in.number)) return Fail("同じインスタンス番号が二度あります");
        // The position is the current size, so this has to run before the push below.
        out_.byNumber.emplace(in.number, static_cast<uint32_t>(out_.instances.size()));
    }
    out_.instances.push_back(in);
    return true;
}

// Reads the opening mark, one header section and then one or more data sections, in that order.
// Reading stops after the closing END-ISO-10303-21; and whatever follows it is ignored.
bool XsParser::Run()
{
    if (!SkipSpace()) return false;
    if (AtEnd()) return Fail("ファイルが空です");
    if (!ExpectWord("ISO-10303-21", "ISO 10303-21 の交換ファイルではありません")) return false;
    if (!Expect(';', "ISO-10303-21 の後に ; がありません")) return false;
    if (!ExpectWord("HEADER", "HEADER; がありません")) return false;
    if (!Expect(';', "HEADER の後に ; がありません")) return false;
    for (;;) {
        if (!SkipSpace()) return false;
        if (AtEnd()) return Fail("ヘッダに ENDSEC; がありません");
        // The word is only peeked at. Unless it is ENDSEC, the cursor goes back so that Record can
        // read it as the entity name. No newline lies within a word, so line_ needs no reset.
        const std::size_t save = p_;
        std::string_view w;
        Keyword(w);
        if (w == "ENDSEC") {
            if (!Expect(';', "ENDSEC の後に ; がありません")) return false;
            break;
        }
        p_ = save;
        XsRecord rec;
        if (!Record(rec, 1)) return false;
        if (!Expect(';', "ヘッダのエンティティの後に ; がありません")) return false;
        out_.header.push_back(rec);
    }
    bool anyData = false;
    for (;;) {
        if (!SkipSpace()) return false;
        if (AtEnd()) return Fail("END-ISO-10303-21; がありません");
        std::string_view w;
        if (!Keyword(w)) return Fail("DATA; がありません");
        if (w == "END-ISO-10303-21") {
            if (!Expect(';', "END-ISO-10303-21 の後に ; がありません")) return false;
            break;
        }
        if (w != "DATA") return Fail("DATA; がありません");
        // Several data sections are accepted, and their instances share one list and one set of
        // numbers.
        anyData = true;
        if (!SkipSpace()) return false;
        if (Peek() == '(') {
            ++p_;
            // The optional parameters of a data section are checked for syntax, but their range is
            // not kept; the values just remain in the arena.
            uint32_t first = 0, count = 0;
            if (!Params(first, count, 1)) return false;
        }
        if (!Expect(';', "DATA の後に ; がありません")) return false;
        for (;;) {
            if (!SkipSpace()) return false;
            if (AtEnd()) return Fail("データ部に ENDSEC; がありません");
            if (Peek() == '#') {
                if (!Instance()) return false;
                continue;
            }
            std::string_view e;
            if (!Keyword(e) || e != "ENDSEC") return Fail("データ部に読めない行があります");
            if (!Expect(';', "ENDSEC の後に ; がありません")) return false;
            break;
        }
    }
    if (!anyData) return Fail("DATA; がありません");
    return true;
}

// Packs six bits into each continuation byte. U+3042 takes the three-byte branch and becomes E3 81
// 82. Surrogates are not filtered here; DecodeExchangeString removes them beforehand.
void XsAppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int XsHexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// UCS-2 code points -> CP932; a code point without a CP932 form is dropped.
void XsUcsToCp932(const std::vector<uint32_t>& cps, std::string& out)
{
    std::string utf8;
    for (uint32_t cp : cps) XsAppendUtf8(utf8, cp);
    std::string cp932;
    // The whole run is tried at once. Only if that fails is each character converted alone, so
    // that one without a CP932 form does not take its neighbours with it.
    if (platform::utf8_to_cp932(utf8, cp932).ok) {
        out += cp932;
        return;
    }
    for (uint32_t cp : cps) {
        std::string one;
        XsAppendUtf8(one, cp);
        std::string conv;
        if (platform::utf8_to_cp932(one, conv).ok) out += conv;
    }
}

// A character of CP932 that the \X2\ escape carries: the double-byte rows
// 0x81-0x9F, 0xE0-0xEE and 0xFA-0xFC with a trail byte, and half-width
// katakana.  Its byte length, or 0.
std::size_t XsEscapedCharLength(std::string_view s, std::size_t i)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0xA1 && c <= 0xDF) return 1;
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEE) || (c >= 0xFA && c <= 0xFC);
    // A lead byte at the end of the text, or one followed by something other than a trail byte,
    // gives 0 and is written as a single-byte escape by AppendExchangeString.
    if (lead && i + 1 < s.size() && platform::cp932_is_trail(static_cast<unsigned char>(s[i + 1]))) return 2;
    return 0;
}

void XsAppendHexByte(std::string& out, unsigned char b)
{
    static const char kDigits[] = "0123456789ABCDEF";
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
}

}  // namespace

// Returns null for an unknown number. The search narrows to the first instance whose number is not
// below the wanted one, then tests for equality. The pointer goes into the instances vector and is
// lost if that vector grows.
const XsInstance* ExchangeStructure::Find(uint64_t number) const
{
    if (ascending) {
        std::size_t lo = 0, hi = instances.size();
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (instances[mid].number < number) lo = mid + 1;
            else hi = mid;
        }
        return lo < instances.size() && instances[lo].number == number ? &instances[lo] : nullptr;
    }
    const auto it = byNumber.find(number);
    return it == byNumber.end() ? nullptr : &instances[it->second];
}

// Compares names exactly, including case, and returns the first match or null. It works for simple
// instances too, which have one record.
const XsRecord* ExchangeStructure::PartNamed(const XsInstance& in, std::string_view name) const
{
    for (uint32_t i = 0; i < in.recordCount; ++i)
        if (records[in.firstRecord + i].name == name) return &records[in.firstRecord + i];
    return nullptr;
}

// Expects a fresh structure, because the parser only appends to it. errorLine and error are set
// only on failure, and out then still holds whatever was read up to that point.
bool ParseExchangeStructure(std::string_view bytes, ExchangeStructure& out, int& errorLine, std::string& error)
{
    // Room for the instances a file of this size usually holds.
    const std::size_t guess = bytes.size() / 64;
    out.instances.reserve(guess);
    out.records.reserve(guess * 2);
    out.values.reserve(guess * 6);
    XsParser parser(bytes, out);
    if (parser.Run()) return true;
    errorLine = parser.line();
    error = parser.error();
    return false;
}

// Turns the raw text of a string value into CP932 bytes, with limit counted in bytes. An escape
// that fits none of the forms below is copied through character by character.
std::string DecodeExchangeString(std::string_view s, std::size_t limit)
{
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\'' && i + 1 < s.size() && s[i + 1] == '\'') {
            out += '\'';
            i += 2;
        } else if (c == '\\' && i + 1 < s.size() && s[i + 1] == '\\') {
            out += '\\';
            i += 2;
        } else if (c == '\\' && i + 3 < s.size() && (s[i + 1] == 'X' || s[i + 1] == 'x') && s[i + 2] == '2' && s[i + 3] == '\\') {
            i += 4;
            std::vector<uint32_t> cps;
            while (i + 3 < s.size() && XsHexDigit(s[i]) >= 0 && XsHexDigit(s[i + 1]) >= 0 && XsHexDigit(s[i + 2]) >= 0 &&
                   XsHexDigit(s[i + 3]) >= 0) {
                cps.push_back(static_cast<uint32_t>((XsHexDigit(s[i]) << 12) | (XsHexDigit(s[i + 1]) << 8) |
                                                    (XsHexDigit(s[i + 2]) << 4) | XsHexDigit(s[i + 3])));
                i += 4;
            }
            // A surrogate pair becomes one code point; a lone half is dropped.
            std::vector<uint32_t> joined;
            for (std::size_t k = 0; k < cps.size(); ++k) {
                if (cps[k] >= 0xD800 && cps[k] < 0xDC00 && k + 1 < cps.size() && cps[k + 1] >= 0xDC00 && cps[k + 1] < 0xE000) {
                    // Each half carries ten bits: D842 and DFB7 give 0x10000 + (0x42 << 10) +
                    // 0x3B7 = 0x20BB7.
                    joined.push_back(0x10000 + ((cps[k] - 0xD800) << 10) + (cps[k + 1] - 0xDC00));
                    ++k;
                } else if (cps[k] < 0xD800 || cps[k] >= 0xE000) {
                    joined.push_back(cps[k]);
                }
            }
            XsUcsToCp932(joined, out);
            if (i + 3 < s.size() + 0 && s[i] == '\\' && (s[i + 1] == 'X' || s[i + 1] == 'x') && s[i + 2] == '0' && s[i + 3] == '\\')
                i += 4;
        } else if (c == '\\' && i + 4 < s.size() && (s[i + 1] == 'X' || s[i + 1] == 'x') && s[i + 2] == '\\' &&
                   XsHexDigit(s[i + 3]) >= 0 && XsHexDigit(s[i + 4]) >= 0) {
            // The byte is taken as it stands, as a piece of CP932 text. This matches
            // AppendExchangeString, which writes both bytes of a character it cannot convert in
            // this form.
            out += static_cast<char>((XsHexDigit(s[i + 3]) << 4) | XsHexDigit(s[i + 4]));
            i += 5;
        } else if (c == '\\' && i + 3 < s.size() && (s[i + 1] == 'S' || s[i + 1] == 's') && s[i + 2] == '\\') {
            // Sets the high bit of the next character: \S\A turns 0x41 into 0xC1.
            out += static_cast<char>(static_cast<unsigned char>(s[i + 3]) | 0x80);
            i += 4;
        } else {
            out += c;
            ++i;
        }
    }
    // At most the limit, never half a double-byte character.
    if (out.size() > limit) {
        // Walks from the start, because a byte seen alone may be a lead or a trail. With limit 3
        // and two double-byte characters, the second would end at 4, so 2 bytes are kept.
        std::size_t n = 0;
        while (n < out.size()) {
            const std::size_t len = platform::cp932_is_lead(static_cast<unsigned char>(out[n])) && n + 1 < out.size() ? 2 : 1;
            if (n + len > limit) break;
            n += len;
        }
        out.resize(n);
    }
    return out;
}

// The reverse of DecodeExchangeString for CP932 text. It appends to out without the surrounding
// quotes, which are left to the caller.
void AppendExchangeString(std::string& out, std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c == '\'') out += "''";
            else if (c == '\\') out += "\\\\";
            else out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (XsEscapedCharLength(s, i) == 0) {
            // A byte outside the convertible rows (user area, a lone lead
            // byte): both bytes of its character as themselves.
            const std::size_t len = platform::cp932_is_lead(c) && i + 1 < s.size() ? 2 : 1;
            for (std::size_t k = 0; k < len; ++k) {
                out += "\\X\\";
                XsAppendHexByte(out, static_cast<unsigned char>(s[i + k]));
            }
            i += len;
            continue;
        }
        // Collects neighbouring convertible characters so that one escape covers them all: 82 A0
        // 82 A2 becomes \X2\30423044\X0\.
        std::size_t end = i;
        while (end < s.size()) {
            const std::size_t len = static_cast<unsigned char>(s[end]) >= 0x80 ? XsEscapedCharLength(s, end) : 0;
            if (len == 0) break;
            end += len;
        }
        std::string utf16;
        if (platform::cp932_to_utf16be(s.substr(i, end - i), utf16) && utf16.size() % 2 == 0) {
            out += "\\X2\\";
            for (unsigned char b : utf16) XsAppendHexByte(out, b);
            out += "\\X0\\";
            i = end;
            continue;
        }
        // Some character of the run has no UCS-2 form: character by character.
        while (i < end) {
            // Never 0 here, because the run was built from the same lengths starting at the same
            // position, so the loop always advances.
            const std::size_t len = XsEscapedCharLength(s, i);
            std::string one;
            if (platform::cp932_to_utf16be(s.substr(i, len), one) && !one.empty()) {
                out += "\\X2\\";
                for (unsigned char b : one) XsAppendHexByte(out, b);
                out += "\\X0\\";
            } else {
                for (std::size_t k = 0; k < len; ++k) {
                    out += "\\X\\";
                    XsAppendHexByte(out, static_cast<unsigned char>(s[i + k]));
                }
            }
            i += len;
        }
    }
}

namespace {

// Six decimals by integer arithmetic: v·10^6 rounded to the nearest
// integer is the exactly rounded value whenever |v| < 10^6 and the product
// lies farther than 10^-3 from a half (its error is below 1.2·10^-4
// there).  The end of the spelling, or null for the values left to the
// general formatter.
char* XsSixDecimals(char* p, double v)
{
    const double a = std::fabs(v);
    // Written as a negation so that NaN is turned away too.
    if (!(a < 1e6)) return nullptr;
    const double x = a * 1e6;
    const double whole = std::floor(x);
    const double part = x - whole;
    if (std::fabs(part - 0.5) <= 1e-3) return nullptr;
    // Rounding may carry into the whole part: 0.9999996 scales to 999999.6, n becomes 1000000 and
    // the text is 1.000000.
    const uint64_t n = static_cast<uint64_t>(whole) + (part > 0.5 ? 1 : 0);
    // signbit instead of a comparison with zero, so negative zero keeps its sign, as it does in
    // the general formatter.
    if (std::signbit(v)) *p++ = '-';
    // Eight places are enough, since n / 1000000 is at most 1000000 after rounding up.
    p = std::to_chars(p, p + 8, n / 1000000).ptr;
    *p++ = '.';
    uint64_t f = n % 1000000;
    // Filled from the right so that leading zeros appear: a remainder of 42 is written as 000042.
    for (int k = 5; k >= 0; --k) {
        p[k] = static_cast<char>('0' + f % 10);
        f /= 10;
    }
    return p + 6;
}

}  // namespace

// Needs room for kLengthRealMaxChars at p and returns the end of the text, with no terminating
// NUL. Infinities and NaN, which the exchange format cannot spell, are written as zero.
char* FormatLengthReal(char* p, double v)
{
    if (!std::isfinite(v)) v = 0.0;
    if (char* end = XsSixDecimals(p, v)) return end;
    return std::to_chars(p, p + kLengthRealMaxChars, v, std::chars_format::fixed, 6).ptr;
}

void AppendLengthReal(std::string& out, double v)
{
    char buf[kLengthRealMaxChars];
    out.append(buf, FormatLengthReal(buf, v));
}

void AppendAngleReal(std::string& out, double v)
{
    if (!std::isfinite(v)) v = 0.0;
    if (v <= 1e-14) v += 5e-15;
    const double a = std::fabs(v);
    int decimals = 14;
    if (a >= 1.0) {
        int digits = 1;
        // Counts the digits before the point so that about 15 significant digits are written in
        // total: 123.4 has 3 and gets 12 decimals. From 15 whole digits on, no decimals are left.
        for (double t = a; t >= 10.0 && digits < 400; t /= 10.0) ++digits;
        decimals = digits >= 15 ? 0 : 15 - digits;
    }
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    out.append(buf, r.ptr);
    // With a precision of 0, to_chars writes no point, and without one the value would be read
    // back as an integer.
    if (decimals == 0) out += '.';
}

void AppendExchangeInt(std::string& out, long long v)
{
    // The longest long long takes 20 characters with its sign, so the conversion cannot run out of
    // room.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}
