// The Shift-JIS byte string shared by the solid engine, its interface library
// and the conversion engine.  See cstring_compat.h.
#include "platform/cstring/cstring_compat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace platform {

namespace {

// Byte length of the character that starts at i: 2 for a lead byte that has a
// byte after it, else 1.
std::size_t char_length(std::string_view text, std::size_t i) {
    // A lead byte at the very end counts as one byte, so loops that advance by this length stop
    // exactly at text.size() and do not run past it.
    if (cp932_is_lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) return 2;
    return 1;
}

// The first character boundary at or after pos (pos itself when it is one).
std::size_t boundary_at_or_after(std::string_view text, std::size_t pos) {
    // Walks from the start because a byte alone does not tell whether it is a trail byte. With
    // 0x95 0x5C 'a', position 1 is inside the first character and gives 2.
    std::size_t i = 0;
    while (i < pos && i < text.size()) i += char_length(text, i);
    return i;
}

std::string_view safe_view(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// Whether the character ch occurs as a whole character of set.
bool set_contains(std::string_view set, std::string_view ch) {
    // Steps by character, so a backslash (0x5C) is not found in the second byte of 0x95 0x5C.
    for (std::size_t j = 0; j < set.size();) {
        const std::size_t n = char_length(set, j);
        if (set.substr(j, n) == ch) return true;
        j += n;
    }
    return false;
}

bool is_ascii_space(char c) {
    // These values all lie below 0x40, where Shift-JIS trail bytes begin, so a blank cannot be
    // half of a character.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char cstring_upper(char c) { return static_cast<char>(ascii_upper(static_cast<unsigned char>(c))); }
char cstring_lower(char c) { return static_cast<char>(ascii_lower(static_cast<unsigned char>(c))); }

int sign_of(int v) { return (v > 0) - (v < 0); }

// Orders by byte value and returns -1, 0 or 1. With fold, letters are lowered in single-byte
// characters alone: a trail byte may have the value of 'A' or 'a', and folding it would make two
// different characters equal.
int compare_views(std::string_view a, std::string_view b, bool fold) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n;) {
        const std::size_t la = char_length(a, i);
        const bool single = la == 1;
        // The second bound matters when a two-byte character of a reaches past the end of the
        // shorter text.
        for (std::size_t k = 0; k < la && i + k < n; ++k) {
            char ca = a[i + k];
            char cb = b[i + k];
            if (fold && single) {
                ca = cstring_lower(ca);
                cb = cstring_lower(cb);
            }
            // Compared as unsigned, so bytes from 0x80 up rank after ASCII even where char is
            // signed.
            if (ca != cb)
                return sign_of(static_cast<int>(static_cast<unsigned char>(ca)) -
                               static_cast<int>(static_cast<unsigned char>(cb)));
        }
        i += la;
    }
    if (a.size() == b.size()) return 0;
    // Equal up to the shorter length: the shorter text comes first, so "ab" against "abc" gives
    // -1.
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

CString::CString(const char* text) : data_(safe_view(text)) {}

CString::CString(const char* text, int length) {
    // The length is taken as given and does not stop at a zero byte, so text must have that many
    // readable bytes. A null text or a length of 0 or less gives an empty string.
    if (text && length > 0) data_.assign(text, static_cast<std::size_t>(length));
}

CString::CString(char ch, int repeat) {
    if (repeat > 0) data_.assign(static_cast<std::size_t>(repeat), ch);
}

CString::CString(std::string_view text) : data_(text) {}

CString& CString::operator=(const char* text) {
    data_.assign(safe_view(text));
    return *this;
}

CString& CString::operator=(char ch) {
    data_.assign(1, ch);
    return *this;
}

char CString::GetAt(int index) const {
    // Reading outside the string yields 0, and SetAt ignores such an index. Both work on a single
    // byte, which may be half of a character.
    if (index < 0 || index >= GetLength()) return 0;
    return data_[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, char ch) {
    if (index < 0 || index >= GetLength()) return;
    data_[static_cast<std::size_t>(index)] = ch;
}

CString& CString::operator+=(const CString& text) {
    data_ += text.data_;
    return *this;
}

CString& CString::operator+=(const char* text) {
    data_ += safe_view(text);
    return *this;
}

CString& CString::operator+=(char ch) {
    data_ += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const char* a, const CString& b) {
    // The constructor turns a null left operand into an empty string, so the result is then just
    // b.
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(char a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

int CString::Compare(const char* text) const { return compare_views(data_, safe_view(text), false); }

int CString::CompareNoCase(const char* text) const { return compare_views(data_, safe_view(text), true); }

bool operator==(const CString& a, const CString& b) { return a.view() == b.view(); }
bool operator==(const CString& a, const char* b) { return a.view() == safe_view(b); }

int CString::Find(char ch, int start) const {
    if (ch == 0 || start > GetLength()) return -1;
    const std::string_view t = data_;
    // A negative start counts as 0, and one inside a character moves to the next. In 0x95 0x5C
    // 0x5C a search for the backslash returns 2, not 1.
    for (std::size_t i = boundary_at_or_after(t, static_cast<std::size_t>(std::max(start, 0))); i < t.size();) {
        const std::size_t n = char_length(t, i);
        if (n == 1 && t[i] == ch) return static_cast<int>(i);
        i += n;
    }
    return -1;
}

int CString::Find(const char* sub, int start) const {
    if (start > GetLength()) return -1;
    const std::string_view t = data_;
    const std::string_view s = safe_view(sub);
    for (std::size_t i = boundary_at_or_after(t, static_cast<std::size_t>(std::max(start, 0)));;) {
        // Tested before the end check, so an empty sub is found even at the end: on "abc" with
        // start 3 the result is 3. Matches begin at character boundaries only.
        if (t.substr(i, s.size()) == s) return static_cast<int>(i);
        if (i >= t.size()) return -1;
        i += char_length(t, i);
    }
}

int CString::ReverseFind(char ch) const {
    if (ch == 0) return -1;
    const std::string_view t = data_;
    int found = -1;
    // Scans forward and remembers the last hit, since character boundaries cannot be told reliably
    // when walking backwards.
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t n = char_length(t, i);
        if (n == 1 && t[i] == ch) found = static_cast<int>(i);
        i += n;
    }
    return found;
}

int CString::FindOneOf(const char* set) const {
    const std::string_view t = data_;
    const std::string_view s = safe_view(set);
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t n = char_length(t, i);
        // Compares whole characters, so a two-byte character in set matches as a pair and its
        // single bytes do not. An empty or null set gives -1.
        if (set_contains(s, t.substr(i, n))) return static_cast<int>(i);
        i += n;
    }
    return -1;
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    const int len = GetLength();
    // first is limited before count, which depends on it: on "abcdef", Mid(4, 10) becomes first 4
    // and count 2, giving "ef". Both are bytes, so callers must pass character boundaries to keep
    // characters whole.
    first = std::clamp(first, 0, len);
    count = std::clamp(count, 0, len - first);
    return CString(data_.data() + first, count);
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
    // Limited here so that the start cannot go negative: Right(9) of "abc" becomes Mid(0, 3).
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* set) const {
    const std::string_view t = data_;
    const std::string_view s = safe_view(set);
    std::size_t i = 0;
    while (i < t.size()) {
        const std::size_t n = char_length(t, i);
        // Stops at the first character outside set; an empty set therefore gives an empty result.
        if (!set_contains(s, t.substr(i, n))) break;
        i += n;
    }
    return CString(t.substr(0, i));
}

CString CString::SpanExcluding(const char* set) const {
    const int at = FindOneOf(set);
    // The position comes from a walk by characters, so the cut does not split one. Without a match
    // the whole string is returned.
    return at < 0 ? *this : Left(at);
}

void CString::MakeUpper() {
    for (std::size_t i = 0; i < data_.size();) {
        const std::size_t n = char_length(data_, i);
        // Two-byte characters are skipped, because a trail byte in the range of 'a' to 'z' would
        // otherwise turn into a different character.
        if (n == 1) data_[i] = cstring_upper(data_[i]);
        i += n;
    }
}

void CString::MakeLower() {
    for (std::size_t i = 0; i < data_.size();) {
        const std::size_t n = char_length(data_, i);
        if (n == 1) data_[i] = cstring_lower(data_[i]);
        i += n;
    }
}

void CString::MakeReverse() {
    std::string out;
    out.reserve(data_.size());
    // Records start and length of each character, then copies them from last to first. 'A' 0x95
    // 0x5C 'B' becomes 'B' 0x95 0x5C 'A', with the pair still in order.
    std::vector<std::pair<std::size_t, std::size_t>> chars;
    for (std::size_t i = 0; i < data_.size();) {
        const std::size_t n = char_length(data_, i);
        chars.emplace_back(i, n);
        i += n;
    }
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out.append(data_, it->first, it->second);
    data_.swap(out);
}

void CString::TrimLeft() {
    std::size_t i = 0;
    while (i < data_.size() && is_ascii_space(data_[i])) ++i;
    data_.erase(0, i);
}

void CString::TrimRight() {
    // End of the last character to stay, found by a forward scan: "ab  " gives 2, and a string of
    // blanks gives 0.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < data_.size();) {
        const std::size_t n = char_length(data_, i);
        if (n == 2 || !is_ascii_space(data_[i])) keep = i + n;
        i += n;
    }
    data_.resize(keep);
}

void CString::TrimLeft(char ch) {
    std::size_t i = 0;
    while (i < data_.size() && char_length(data_, i) == 1 && data_[i] == ch) ++i;
    data_.erase(0, i);
}

void CString::TrimRight(char ch) {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < data_.size();) {
        const std::size_t n = char_length(data_, i);
        // The length test protects pairs: trimming backslashes from 0x95 0x5C keeps both bytes.
        if (n == 2 || data_[i] != ch) keep = i + n;
        i += n;
    }
    data_.resize(keep);
}

int CString::Replace(char from, char to) {
    int count = 0;
    for (std::size_t i = 0; i < data_.size();) {
        const std::size_t n = char_length(data_, i);
        if (n == 1 && data_[i] == from) {
            data_[i] = to;
            ++count;
        }
        i += n;
    }
    return count;
}

int CString::Replace(const char* from, const char* to) {
    const std::string_view f = safe_view(from);
    const std::string_view r = safe_view(to);
    // An empty from would match at every position without moving i, so it is refused.
    if (f.empty()) return 0;
    std::string out;
    int count = 0;
    const std::string_view t = data_;
    for (std::size_t i = 0; i < t.size();) {
        if (t.substr(i, f.size()) == f) {
            out += r;
            // Continues behind the match and does not search the inserted text again: replacing
            // "a" by "aa" in "aa" gives "aaaa" and a count of 2. from and to may point into this
            // string, as data_ is untouched until the swap.
            i += f.size();
            ++count;
        } else {
            const std::size_t n = char_length(t, i);
            out += t.substr(i, n);
            i += n;
        }
    }
    if (count) data_.swap(out);
    return count;
}

int CString::Remove(char ch) {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < data_.size();) {
        const std::size_t n = char_length(data_, i);
        // A two-byte character is copied whole even when its trail byte equals ch.
        if (n == 1 && data_[i] == ch)
            ++count;
        else
            out.append(data_, i, n);
        i += n;
    }
    data_.swap(out);
    return count;
}

int CString::Insert(int index, char ch) {
    // An index outside the string inserts at the nearest end. It counts bytes, so one inside a
    // two-byte character would split it. The return value is the new length.
    index = std::clamp(index, 0, GetLength());
    data_.insert(static_cast<std::size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text) {
    index = std::clamp(index, 0, GetLength());
    data_.insert(static_cast<std::size_t>(index), safe_view(text));
    return GetLength();
}

int CString::Delete(int index, int count) {
    const int len = GetLength();
    if (index < 0) index = 0;
    // The count is limited by what follows index: Delete(4, 10) on six bytes removes two. An index
    // at or past the end, or a count of 0 or less, changes nothing.
    if (index < len && count > 0)
        data_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(std::min(count, len - index)));
    return GetLength();
}

void CString::FormatV(const char* format, va_list args) {
    data_.clear();
    if (!format) return;
    va_list copy;
    // The arguments are read twice, first to measure and then to write, and a va_list cannot be
    // reused after vsnprintf has consumed it.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return;
    data_.resize(static_cast<std::size_t>(n));
    // The size includes the terminating zero, which falls on the string's own terminator.
    std::vsnprintf(data_.data(), static_cast<std::size_t>(n) + 1, format, args);
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
    CString tail;
    va_list args;
    va_start(args, format);
    // Formats into a separate string, so arguments that point into this one are still intact while
    // they are read.
    tail.FormatV(format, args);
    va_end(args);
    data_ += tail.data_;
}

char* CString::GetBuffer(int minLength) {
    // Grows but does not shrink; the added bytes are zero. The pointer is good until the string is
    // next changed, and ReleaseBuffer sets the final length.
    if (minLength > GetLength()) data_.resize(static_cast<std::size_t>(minLength));
    return data_.data();
}

char* CString::GetBufferSetLength(int length) {
    data_.resize(static_cast<std::size_t>(std::max(length, 0)));
    return data_.data();
}

void CString::ReleaseBuffer(int newLength) {
    // A negative length means cut at the first zero byte. After GetBuffer(100) with "abc" and its
    // terminator written in, the length becomes 3. A length at or above the current one leaves the
    // string as it is.
    if (newLength < 0)
        data_.resize(std::strlen(data_.c_str()));
    else if (newLength < GetLength())
        data_.resize(static_cast<std::size_t>(newLength));
}

}  // namespace platform
