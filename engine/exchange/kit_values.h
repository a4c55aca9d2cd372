// The kit's plain values: points and vectors, UTF-16 strings, the groups an
// object keeps, and object ids.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct OdGePoint3d {
    double x = 0, y = 0, z = 0;
    bool operator==(const OdGePoint3d&) const = default;
};
using OdGeVector3d = OdGePoint3d;
using OdString = std::u16string;  // kit strings are UTF-16

// One group of an object: its code and its value.  Strings live in the
// database's text arena (offset and length in UTF-16 units); doubles and
// integers in place.  Sixteen bytes each.
struct KitGroup {
    int32_t code;
    uint32_t size;  // string length
    union {
        double real;
        int64_t integer;
        uint64_t text;  // arena offset
    };
};
static_assert(sizeof(KitGroup) == 16);

enum class KitGroupKind { kText, kReal, kInteger };
// How the kit keeps a group of the code (as the codec types it: chunks and
// handles are text).
KitGroupKind kitGroupKind(int code);

class OdDbObject;

// An object of a database (null when it names none).
class OdDbObjectId {
public:
    OdDbObjectId() = default;
    explicit OdDbObjectId(OdDbObject* object) : object_(object) {}
    bool isNull() const { return object_ == nullptr; }
    uint64_t getHandle() const;
    // The object opened for reading (null for a null id).
    OdDbObject* openObject() const { return object_; }
    bool operator==(const OdDbObjectId&) const = default;

private:
    OdDbObject* object_ = nullptr;
};

// A handle written in hexadecimal (at most 16 digits); 0 when it is none.
uint64_t kitHandleFromText(std::u16string_view text);

// UTF-8 <-> UTF-16 (invalid UTF-8 bytes become U+FFFD).
OdString kitUtf16(std::string_view utf8);
std::string kitUtf8(const OdString& text);
// The CP932 view of a kit string: a character without a CP932 form
// becomes "\U+XXXX" (two escapes beyond the basic plane).
std::string kitCp932(const OdString& text);
