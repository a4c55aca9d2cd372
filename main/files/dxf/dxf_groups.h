// The group pairs of an ASCII DXF file: a code line and a value line each.
// Code lines are lines of digits and blanks (others are passed over); a
// value line is the next line, kept to 1023 bytes.  Lines end with LF (a CR
// before it, or anywhere in the line, cuts the line there) or, in a file
// without any LF, with CR alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct DxfGroup {
    int32_t code;
    uint32_t offset;  // value bytes in the file
    uint32_t length;
};

class DxfGroupList {
public:
    // Splits the bytes into groups; the bytes must outlive the list.  False
    // (and no groups) when the file is larger than the format allows here.
    bool parse(const char* data, size_t size);
    size_t size() const { return groups_.size(); }
    int code(size_t i) const { return groups_[i].code; }
    std::string_view value(size_t i) const
    {
        return std::string_view(data_ + groups_[i].offset, groups_[i].length);
    }
    // True when group i has the code and the value (exactly).
    bool is(size_t i, int code, std::string_view value) const
    {
        return i < groups_.size() && groups_[i].code == code && this->value(i) == value;
    }

private:
    const char* data_ = nullptr;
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

// The longest value line kept.
constexpr size_t DXF_MAX_LINE = 1023;
// Group codes above this are read as this (they are ignored anyway).
constexpr int DXF_MAX_CODE = 100000;
