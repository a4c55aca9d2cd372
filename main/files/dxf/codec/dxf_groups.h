// The group pairs of a DXF file.
//
// ASCII: a code line and a value line each.  Code lines are lines of digits
// and blanks; a value line is the next line, kept to a length the reader
// chooses (the program keeps 1023 bytes).  Lines end with LF (a CR before
// it, or anywhere in the line, cuts the line there) or, in a file without
// any LF, with CR alone.
//
// Binary: after the 22-byte sentinel "AutoCAD Binary DXF" CR LF 0x1A 0x00,
// group codes of one byte (R12; 255 announces a two-byte code) or of two
// bytes (R13 on), each followed by its value typed by the code's range:
// zero-ended strings, 8-byte doubles, 2-, 4- and 8-byte integers, 1-byte
// booleans (290-299) and chunks (310-319, 1004) of a length byte and as
// many bytes.  Numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DxfGroup {
    int32_t code;
    uint32_t offset;  // value bytes in the file
    uint32_t length;
};

// The type of a group's value, by its code (as binary DXF stores it).
enum class DxfValueType { kString, kDouble, kInt16, kInt32, kInt64, kBool, kChunk };
DxfValueType dxf_value_type(int code);

// How the splitter takes its bytes.
struct DxfSplitOptions {
    // The longest value line kept (ASCII).
    size_t max_line = 1023;
    // Strict (the exchange kit): a code line that is not a number, a value
    // line longer than max_line, a file that ends after a code line or a
    // binary file cut inside a value stop the split with an error; a binary
    // file is split as binary.  Lenient (the program): bad code lines are
    // passed over, long value lines cut, binary files are not split.
    bool strict = false;
};

// Why a strict split stopped.
struct DxfSplitError {
    enum class Kind { kNone, kTooLarge, kBadCode, kLongLine, kNoValue, kCutValue } kind = Kind::kNone;
    size_t line = 0;    // ASCII: the 1-based line
    size_t offset = 0;  // the byte where the fault starts
};

class DxfGroupList {
public:
    // Splits the bytes into groups; the bytes must outlive the list.  False
    // (and no groups) when the file is larger than the format allows here.
    bool parse(const char* data, size_t size);
    // Splits with the given options; false with *error set (and no groups)
    // when a strict split finds a fault.
    bool parse(const char* data, size_t size, const DxfSplitOptions& options,
               DxfSplitError* error);
    size_t size() const { return groups_.size(); }
    bool binary() const { return binary_; }
    int code(size_t i) const { return groups_[i].code; }
    // The value as it stands in the file: the text of an ASCII value line,
    // the bytes of a binary value (a string without its zero, a chunk
    // without its length byte).
    std::string_view value(size_t i) const
    {
        return std::string_view(data_ + groups_[i].offset, groups_[i].length);
    }
    size_t offset(size_t i) const { return groups_[i].offset; }
    // True when group i has the code and the value (exactly).  Binary values
    // compare as strings only for string codes.
    bool is(size_t i, int code, std::string_view value) const
    {
        return i < groups_.size() && groups_[i].code == code && text(i) == value;
    }

    // Typed views, the same for both forms.  text() of a binary file is the
    // bytes of a string (empty for a number); real() and integer() read an
    // ASCII value line or a binary number, false when it is none.
    std::string_view text(size_t i) const;
    bool real(size_t i, double* out) const;
    bool integer(size_t i, int64_t* out) const;
    // A chunk's bytes: from hexadecimal digits in ASCII, as they stand in
    // binary.  False for odd or bad digits.
    bool chunk(size_t i, std::string* out) const;
    // The 1-based line of group i's value line (ASCII), counted on demand.
    size_t line_of(size_t i) const;

private:
    bool split_text(const char* data, size_t size, const DxfSplitOptions& options,
                    DxfSplitError* error);
    bool split_binary(const char* data, size_t size, DxfSplitError* error);

    const char* data_ = nullptr;
    size_t size_ = 0;
    bool binary_ = false;
    std::vector<DxfGroup> groups_;
};

// What a file named like a DXF file holds, told from its first bytes.
enum class DxfFileForm {
    kText,         // ASCII DXF
    kTextUtf8Bom,  // ASCII DXF after a UTF-8 byte-order mark (3 bytes)
    kBinary,       // binary DXF ("AutoCAD Binary DXF")
    kUtf16,        // text in UTF-16 (a byte-order mark, or every other byte 0)
};
DxfFileForm dxf_file_form(const char* data, size_t size);

// The sentinel that starts a binary DXF file.
constexpr std::string_view DXF_BINARY_SENTINEL{"AutoCAD Binary DXF\r\n\x1a\0", 22};

// The longest value line the program keeps.
constexpr size_t DXF_MAX_LINE = 1023;
// The longest value line the exchange kit keeps (other programs write
// longer MTEXT and XDATA values than the program's lines); longer ones are
// refused.
constexpr size_t DXF_KIT_MAX_LINE = 65536;
// Group codes above this are read as this (they are ignored anyway).
constexpr int DXF_MAX_CODE = 100000;
