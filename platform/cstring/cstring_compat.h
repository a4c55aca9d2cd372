// The string class of the solid engine (Solidcore00), its interface library
// (Solidlink00) and the conversion engine: a small byte string holding
// Shift-JIS (code page 932) text.
//
// Lengths and positions count bytes.  Every search and every character-wise
// edit walks the text one character at a time, a double-byte character being
// a lead byte and the byte after it, so a trail byte (which may look like
// '\\', 'A' or '|') is never matched or changed on its own.
//
// The type lives in one shared library (qv_cstring) with default visibility,
// so that a string thrown by one library is caught by type in another.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#define QV_CSTRING_API __attribute__((visibility("default")))

namespace platform {

class QV_CSTRING_API CString {
public:
    CString() = default;
    CString(const char* text);              // null gives an empty text
    CString(const char* text, int length);  // the first length bytes (may hold zeros)
    CString(char ch, int repeat = 1);
    explicit CString(std::string_view text);
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* text);
    CString& operator=(char ch);
    ~CString() = default;

    // Size and bytes.
    int GetLength() const { return static_cast<int>(data_.size()); }
    bool IsEmpty() const { return data_.empty(); }
    void Empty() { data_.clear(); }
    char GetAt(int index) const;        // 0 outside 0..length-1
    void SetAt(int index, char ch);     // nothing outside 0..length-1
    char operator[](int index) const { return GetAt(index); }
    const char* GetString() const { return data_.c_str(); }
    operator const char*() const { return data_.c_str(); }
    std::string_view view() const { return data_; }

    // Appending.
    CString& operator+=(const CString& text);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);
    friend QV_CSTRING_API CString operator+(const CString& a, const CString& b);
    friend QV_CSTRING_API CString operator+(const CString& a, const char* b);
    friend QV_CSTRING_API CString operator+(const char* a, const CString& b);
    friend QV_CSTRING_API CString operator+(const CString& a, char b);
    friend QV_CSTRING_API CString operator+(char a, const CString& b);

    // Comparison: bytes as unsigned values, shorter text first on a tie.
    // CompareNoCase folds the ASCII letters only; double-byte characters are
    // compared as they are.  Results are -1, 0 or 1.
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;

    // Searches (byte positions, -1 when not found).  A match starts only at a
    // character boundary; start positions inside a double-byte character move
    // on to the next character.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    // Extraction, byte counts clamped to the text.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;  // leading characters from set
    CString SpanExcluding(const char* set) const;  // leading characters not in set

    // Character-wise edits.
    void MakeUpper();   // ASCII letters only
    void MakeLower();
    void MakeReverse(); // character order reversed, double-byte characters kept whole
    void TrimLeft();    // ASCII white space
    void TrimRight();
    void TrimLeft(char ch);
    void TrimRight(char ch);
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    // printf formatting in the C locale conventions of the C library.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Direct access to the bytes: GetBuffer makes room for at least minLength
    // bytes plus a terminating zero; ReleaseBuffer cuts the text at newLength,
    // or at the first zero byte when newLength is -1.
    char* GetBuffer(int minLength);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    std::string data_;
};

QV_CSTRING_API bool operator==(const CString& a, const CString& b);
QV_CSTRING_API bool operator==(const CString& a, const char* b);
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator==(const char* a, const CString& b) { return b == a; }
inline bool operator!=(const char* a, const CString& b) { return !(b == a); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

}  // namespace platform
