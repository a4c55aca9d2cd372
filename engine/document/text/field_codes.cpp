/*
 * Replaces the codes in a text by looking up values through one shared loop, FieldCodesExpand.
 * Each public expander gives that loop its opener and a function that turns a split name and
 * format into the value; the function reads the document or the record at that moment, and nothing
 * is kept between calls. Unknown names come back as an error marker, while known ones without a
 * value become empty text. The path helpers work on Shift-JIS strings and step over double-byte
 * characters, whose second byte can look like a backslash.
 */
#include "engine/document/text/field_codes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

#include "engine/text/date_pictures.h"
#include "engine/document/text/text_record_styles.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/property_set.h"
#include "engine/support/number_pictures.h"
#include "platform/files/file_age.h"
#include "platform/files/win_paths.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"
#include "platform/text/numeric_locale.h"
#include "platform/text/sjis_chars.h"

namespace {

// Counted within one FieldCodesExpand call, so the {PSET:} and {TCODE:} passes of ExpandTextCodes
// have 1000 each.
constexpr int kFieldCodesMaxReplacements = 1000;
constexpr std::size_t kFieldCodesMaxText = 65535;
constexpr const char* kFieldCodesPropertySet = "TOVCAD_SYSTEM_DRAWING_PSET";

using FieldValue = std::function<std::string(const std::string& name, const std::string& format)>;

std::string FieldCodesError(const std::string& name) { return "{ERR:" + name + "}"; }

// The common loop: each code found from the start of the text is replaced
// by its value, and the search starts again from the beginning, so codes in
// the values are expanded in turn (within the bounds above).
std::string FieldCodesExpand(const std::string& text, const char* opener, const FieldValue& value)
{
    std::string s = text;
    for (int replaced = 0; replaced < kFieldCodesMaxReplacements; ++replaced) {
        const std::size_t at = s.find(opener);
        if (at == std::string::npos) break;
        // The first closing brace ends the code, even one inside a quoted format.
        const std::size_t close = s.find('}', at + std::char_traits<char>::length(opener));
        if (close == std::string::npos) break;
        std::string name, format;
        SplitFieldCode(s.substr(at, close - at), &name, &format);
        const std::string inserted = value(name, format);
        const std::size_t length = s.size() - (close + 1 - at) + inserted.size();
        // For [{TCODE:DrawingName}] with the value A-101 the length is 21 - 19 + 5 = 7. Checked
        // before the new string is built, so the last text that fits is what returns.
        if (length > kFieldCodesMaxText) break;
        s = s.substr(0, at) + inserted + s.substr(close + 1);
    }
    return s;
}

bool FieldCodesIsSeparator(const std::string& path, std::size_t i)
{
    return path[i] == '/' || path[i] == '\\';
}

// Index of the last separator of a stored path (never a trail byte), or npos.
std::size_t FieldCodesLastSeparator(const std::string& path)
{
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // In Shift-JIS the second byte of a character may be 0x5C, the code of the backslash, so a
        // lead byte takes the next byte with it.
        if (platform::sjis_byte_class(static_cast<unsigned char>(path[i])) == platform::SJIS_BYTE_LEAD) {
            ++i;
            continue;
        }
        if (FieldCodesIsSeparator(path, i)) last = i;
    }
    return last;
}

std::size_t FieldCodesDriveLength(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':' && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') ? 2 : 0;
}

std::string FieldCodesDateText(int64_t t, const char* format) { return platform::local_time_text(t, format); }

std::string FieldCodesScale(double d, const std::string& format)
{
    // The callers pass the reciprocal of a scale, so a scale of 0 arrives here as infinity and
    // gives empty text.
    if (!std::isfinite(d)) return {};
    if (format.empty()) return "1:" + PlainNumberText(d);
    // Adding 0.5 before the cast rounds a positive value to the nearest whole, 99.7 to 100; the
    // range test comes first because casting a double outside int is undefined.
    const double rounded = d + 0.5;
    if (!(rounded > -2147483648.0 && rounded < 2147483648.0)) return {};
    return FormatIntegerPattern(static_cast<int>(rounded), format);
}

std::string FieldCodesTcode(const CTovwinDoc& doc, const std::string& name, const std::string& format)
{
    auto is = [&](const char* field) { return platform::equal_ascii_nocase(name, field); };
    const std::string& path = doc.GetPathName();
    // Known names with nothing to show: they vanish from the text instead of leaving an error
    // marker.
    for (const char* empty : {"UserName", "CompanyName", "Version", "CreateAuthor", "ModifiedAuthor",
                              "LastPrintedAuthor", "PageNumber", "ProjectName"})
        if (is(empty)) return {};
    const bool formatted = !format.empty();
    if (is("CreateDate") || is("ModifiedDate") || is("FileSize")) {
        platform::FileTimes times;
        if (path.empty() || !platform::file_times(platform::resolve_stored_path(path), times)) return {};
        if (is("FileSize")) {
            if (formatted) return FormatSizePattern(static_cast<double>(times.size), format);
            char buffer[32];
            // Whole kilobytes plus one: 0 bytes show 1KB, 1024 show 2KB and 1536 also 2KB. A
            // format gets the exact byte count instead.
            std::snprintf(buffer, sizeof buffer, "%lluKB", static_cast<unsigned long long>(times.size / 1024 + 1));
            return buffer;
        }
        // Not every file system records a creation time; without one the field is empty rather
        // than the modified time.
        if (is("CreateDate") && !times.has_birth) return {};
        const int64_t t = is("CreateDate") ? times.birth : times.modified;
        return formatted ? FormatDateTimePattern(t, format) : FieldCodesDateText(t, "%c");
    }
    if (is("LastPrintedDate"))
        return formatted ? FormatDateTimePattern(doc.m_tTimeStamp, format) : FieldCodesDateText(doc.m_tTimeStamp, "%H:%M");
    if (is("Date") || is("Time")) {
        const int64_t now = static_cast<int64_t>(std::time(nullptr));
        if (formatted) return FormatDateTimePattern(now, format);
        if (is("Time")) return FieldCodesDateText(now, "%H:%M");
        const std::time_t t = static_cast<std::time_t>(now);
        std::tm tm {};
        if (!localtime_r(&t, &tm)) return {};
        char buffer[48];
        // Without leading zeros, as 2024/3/5; tm_year counts from 1900 and tm_mon from 0.
        std::snprintf(buffer, sizeof buffer, "%d/%d/%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
        return buffer;
    }
    // For these text fields the format is a substring code for ApplySubstringSpec, not a number or
    // date pattern.
    if (is("DrawingName")) return ApplySubstringSpec(PathDrawingName(path), format);
    if (is("Comment")) return ApplySubstringSpec(doc.m_strComment, format);
    if (is("FileName")) return ApplySubstringSpec(PathFileName(path), format);
    if (is("FolderName")) return ApplySubstringSpec(PathFolderName(path), format);
    if (is("PathName")) return ApplySubstringSpec(PathFolderPath(path), format);
    if (is("FullPathName")) return ApplySubstringSpec(path, format);
    if (is("PaperSizeName")) {
        static const char* const kNames[] = {"Free", "A0", "A1", "A2", "A3", "A4", "A5", "A6", "B0",
                                             "B1",   "B2", "B3", "B4", "B5", "B6", "Letter", "Legal"};
        const int n = doc.m_nPaperType;
        // The 17 names answer to 0 to 16, so their order is part of the meaning of m_nPaperType: 3
        // is A2, 15 is Letter.
        return n >= 0 && n < static_cast<int>(sizeof kNames / sizeof kNames[0]) ? kNames[n] : "";
    }
    if (is("PaperSizeX") || is("PaperSizeY")) {
        const double v = is("PaperSizeX") ? doc.m_dPaperWidth : doc.m_dPaperHeight;
        return formatted ? FormatNumberPattern(v, format) : platform::format_c("%.0f", v);
    }
    if (is("PaperOrientation")) {
        if (doc.m_nPaperDir == 0) return platform::utf8_to_cp932("横");
        if (doc.m_nPaperDir == 1) return platform::utf8_to_cp932("縦");
        return {};
    }
    if (is("PaperScale")) return FieldCodesScale(1.0 / doc.m_dScale, format);
    // With a paper scale of 0.02 and a size factor of 0.5 the product is 0.01, shown as 1:100.
    if (is("DrawingScale")) return FieldCodesScale(1.0 / (doc.m_dSizeFactor * doc.m_dScale), format);
    if (is("DataNumber"))
        return formatted ? FormatNumberPattern(doc.m_nDataNumber, format) : std::to_string(doc.m_nDataNumber);
    return FieldCodesError(name);
}

}  // namespace

// Takes the name from after the first colon up to the first @", then the format up to the next
// quote or, without one, to the end. A code without a colon gives an empty name. Either out may be
// null.
void SplitFieldCode(const std::string& code, std::string* name, std::string* format)
{
    const std::size_t colon = code.find(':');
    const std::size_t start = colon == std::string::npos ? code.size() : colon + 1;
    const std::size_t at = code.find("@\"", start);
    const std::string n = code.substr(start, at == std::string::npos ? std::string::npos : at - start);
    std::string f;
    if (at != std::string::npos) {
        const std::size_t from = at + 2;
        const std::size_t quote = code.find('"', from);
        f = code.substr(from, quote == std::string::npos ? std::string::npos : quote - from);
    }
    if (name) *name = n;
    if (format) *format = f;
}

std::string ApplySubstringSpec(const std::string& value, const std::string& spec)
{
    if (spec.empty()) return value;
    const char op = static_cast<char>(platform::ascii_upper(static_cast<unsigned char>(spec[0])));
    const long length = static_cast<long>(value.size());
    const char* numbers = spec.c_str() + 1;
    if (op == 'L' || op == 'R') {
        // atol skips blanks and stops at the first non-digit, so L3 and L 3 read alike, and a
        // missing number counts as 0 and gives empty text.
        long n = std::atol(numbers);
        if (n <= 0) return {};
        if (n > length) n = length;
        return op == 'L' ? value.substr(0, static_cast<std::size_t>(n))
                         : value.substr(static_cast<std::size_t>(length - n));
    }
    if (op == 'M') {
        long s = std::atol(numbers);
        if (s < 1) s = 1;
        // Must stay ahead of the substr calls, which throw when the start lies past the end.
        if (s > length) return {};
        const char* comma = std::strchr(numbers, ',');
        if (!comma) return value.substr(static_cast<std::size_t>(s - 1));
        const long n = std::atol(comma + 1);
        if (n <= 0) return {};
        // M3,2 on A-101.gyz takes two bytes from index 2, giving 10; a count past the end is cut
        // by substr.
        return value.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(n));
    }
    return value;
}

std::string PathFileName(const std::string& path)
{
    const std::size_t sep = FieldCodesLastSeparator(path);
    if (sep != std::string::npos) return path.substr(sep + 1);
    return path.substr(FieldCodesDriveLength(path));
}

std::string PathDrawingName(const std::string& path)
{
    const std::string file = PathFileName(path);
    std::size_t dot = std::string::npos;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (platform::sjis_byte_class(static_cast<unsigned char>(file[i])) == platform::SJIS_BYTE_LEAD) ++i;
        else if (file[i] == '.') dot = i;
    }
    // The last dot counts, so a.b.gyz gives a.b; dots in folder names play no part as only the
    // file name is searched.
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string PathFolderPath(const std::string& path)
{
    const std::size_t sep = FieldCodesLastSeparator(path);
    if (sep == std::string::npos) return path.substr(0, FieldCodesDriveLength(path));
    return path.substr(0, sep + 1);
}

std::string PathFolderName(const std::string& path)
{
    std::string folder = PathFolderPath(path).substr(FieldCodesDriveLength(path));
    if (!folder.empty() && FieldCodesIsSeparator(folder, folder.size() - 1)) {
        // A trailing separator that is a trail byte belongs to its character.
        const std::size_t last = FieldCodesLastSeparator(folder);
        if (last == folder.size() - 1) folder.pop_back();
    }
    const std::size_t sep = FieldCodesLastSeparator(folder);
    return sep == std::string::npos ? folder : folder.substr(sep + 1);
}

int ExpandPsetCode(const std::string& text, std::string& out, const CTovwinDoc* doc)
{
    if (!doc) {
        out = text;
        return static_cast<int>(out.size());
    }
    out = FieldCodesExpand(text, "{PSET:", [doc](const std::string& name, const std::string&) {
        const int index = doc->FindObjPropertyByNameAndKey(kFieldCodesPropertySet, name.c_str(), 0);
        if (index < 0) return FieldCodesError(name);
        CPropertySet set;
        // A property that is found but cannot be read, or is of a kind above 3, gives empty text;
        // the error marker is kept for a missing name.
        if (!doc->ReadObjProperty(index, set) || set.m_byKind > 3) return std::string();
        return std::string(set.m_strValue.GetString(), static_cast<std::size_t>(set.m_strValue.GetLength()));
    });
    return static_cast<int>(out.size());
}

int ExpandTcode(const std::string& text, std::string& out, const CTovwinDoc* doc)
{
    if (!doc) {
        out = text;
        return static_cast<int>(out.size());
    }
    out = FieldCodesExpand(text, "{TCODE:", [doc](const std::string& name, const std::string& format) {
        return FieldCodesTcode(*doc, name, format);
    });
    return static_cast<int>(out.size());
}

int ExpandTextCodes(const std::string& text, std::string& out, const CTovwinDoc* doc)
{
    std::string psets;
    // Properties go first so that a {TCODE:} inside a property value is still expanded by the
    // second pass.
    ExpandPsetCode(text, psets, doc);
    return ExpandTcode(psets, out, doc);
}

int ExpandValueCode(const Cgyz* rec, const std::string& text, std::string& out, const CTovwinDoc* doc)
{
    if (!doc || !rec || (PrimType(rec) != kPrimText && PrimType(rec) != kPrimNumText)) {
        out = text;
        return static_cast<int>(out.size());
    }
    out = FieldCodesExpand(text, "{VALUE:", [rec](const std::string& name, const std::string&) {
        // The three names are only checked for being known; each gives the same number, formatted
        // by the record's own style.
        if (!platform::equal_ascii_nocase(name, "LENGTH") && !platform::equal_ascii_nocase(name, "AREA") &&
            !platform::equal_ascii_nocase(name, "ANGLE"))
            return FieldCodesError(name);
        TEXT_STYLE style {};
        GetTextRecordStyle(rec, &style, 1.0);
        std::string number;
        FormatStyledNumber(LoadF64LE(CellBytes(rec) + text_record::kNumber), number, &style);
        return number;
    });
    return static_cast<int>(out.size());
}
