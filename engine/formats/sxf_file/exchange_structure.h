// The ISO 10303-21 exchange structure that both SXF forms are written in:
// one pass over the file's bytes gives the header entities, the data
// section's instances (simple and complex) and the feature comments
// ("/*SXF" ... "SXF*/") of the sfc form.  Values are kept in one flat
// arena: a list's items, a typed value's value and a record's parameters
// sit side by side, named by their first index and count.  Strings stay as
// the file spells them (the views point into the caller's bytes, which must
// outlive the structure) until DecodeExchangeString turns them into CP932.
//
// The writing helpers format values exactly as the SXF fact sheet gives
// them, in the C locale whatever the process locale is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class XsKind : uint8_t {
    kInt,
    kReal,
    kString,   // text: the raw spelling between the quotes
    kEnum,     // text: the name between the dots
    kRef,      // integer: the instance number
    kUnset,    // $
    kDerived,  // *
    kList,     // first/count: the items
    kTyped,    // text: the type name; first/count: its one value
    kBinary,   // text: the raw hex digits
};

struct XsValue {
    XsKind kind = XsKind::kUnset;
    uint32_t first = 0;
    uint32_t count = 0;
    int64_t integer = 0;
    double real = 0.0;
    std::string_view text;
};

struct XsRecord {
    std::string_view name;
    uint32_t first = 0;  // the parameters
    uint32_t count = 0;
};

struct XsInstance {
    uint64_t number = 0;
    int line = 0;
    uint32_t firstRecord = 0;  // one record, or the partial records of a complex instance
    uint32_t recordCount = 0;
    bool complex = false;
};

struct XsComment {
    int line = 0;
    std::string_view body;  // between "/*SXF" and "SXF*/"
};

struct ExchangeStructure {
    std::vector<XsValue> values;
    std::vector<XsRecord> records;
    std::vector<XsRecord> header;  // header entities (their records)
    std::vector<XsInstance> instances;
    std::vector<XsComment> featureComments;
    // Instance number -> index: while the file's numbers ascend (as writers
    // number them) a binary search over the instances, else this map.
    bool ascending = true;
    std::unordered_map<uint64_t, uint32_t> byNumber;

    const XsValue& Param(const XsRecord& r, uint32_t i) const { return values[r.first + i]; }
    const XsValue& Item(const XsValue& list, uint32_t i) const { return values[list.first + i]; }
    const XsInstance* Find(uint64_t number) const;
    const XsRecord& RecordOf(const XsInstance& in, uint32_t i = 0) const { return records[in.firstRecord + i]; }
    // The partial record of that name in an instance, or null.
    const XsRecord* PartNamed(const XsInstance& in, std::string_view name) const;
};

// Parses the whole file.  False on a syntax error, with its line and a
// message (UTF-8, Japanese) in error; the structure is then incomplete.
bool ParseExchangeStructure(std::string_view bytes, ExchangeStructure& out, int& errorLine, std::string& error);

// A string's spelling (or a feature comment's text attribute) -> CP932
// bytes: '' and \\ reduced; \X2\hhhh...\X0\ from UCS-2 (code points with no
// CP932 form dropped); \X\hh and \S\c as the bytes hh and c + 0x80; raw
// bytes, CP932 ones included, unchanged.  Cut at the limit (256 bytes),
// never inside a double-byte character.
std::string DecodeExchangeString(std::string_view spelling, std::size_t limit = 256);

// A real in any notation ("1.", "-.5", "1.5E+3"); false when it is none.
bool ParseExchangeReal(std::string_view text, double& out);

// ---- Writing ----

// The string's spelling without its quotes: ' and \ doubled, double-byte
// characters and half-width katakana as one \X2\...\X0\ run per run;
// characters without a UCS-2 form (user-area bytes) as \X\hh.
void AppendExchangeString(std::string& out, std::string_view cp932);
// Six decimals: 0.000000, -12.500000.
void AppendLengthReal(std::string& out, double v);
// The same spelt from p on (at most kLengthRealMaxChars bytes); its end.
constexpr std::size_t kLengthRealMaxChars = 330;
char* FormatLengthReal(char* p, double v);
// Fifteen significant digits: 1.57079632679490, 0.50000000000000.
void AppendAngleReal(std::string& out, double v);
void AppendExchangeInt(std::string& out, long long v);
