#include "engine/exchange/kit_values.h"

#include <array>

#include "engine/exchange/kit_objects.h"
#include "main/files/dxf/codec/dxf_groups.h"
#include "main/files/dxf/codec/dxf_text_decoding.h"

namespace {

KitGroupKind kit_values_kind_of(int code)
{
    switch (dxf_value_type(code)) {
    case DxfValueType::kDouble: return KitGroupKind::kReal;
    case DxfValueType::kString:
    case DxfValueType::kChunk: return KitGroupKind::kText;
    default: return KitGroupKind::kInteger;
    }
}

// The codes of groups (0 .. 1071), each kind worked out once: the getters
// ask for it at every group they read.
constexpr int kKitValuesCodes = 1072;

}  // namespace

KitGroupKind kitGroupKind(int code)
{
    static const std::array<KitGroupKind, kKitValuesCodes> kinds = [] {
        std::array<KitGroupKind, kKitValuesCodes> t{};
        for (int c = 0; c < kKitValuesCodes; ++c) t[static_cast<size_t>(c)] = kit_values_kind_of(c);
        return t;
    }();
    if (code >= 0 && code < kKitValuesCodes) return kinds[static_cast<size_t>(code)];
    return kit_values_kind_of(code);
}

uint64_t OdDbObjectId::getHandle() const { return object_ ? object_->handle() : 0; }

OdString kitUtf16(std::string_view s)
{
    OdString out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = n != 0 && i + n <= s.size();
        for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            out += u'\xFFFD';
            ++i;
            continue;
        }
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += n;
    }
    return out;
}

std::string kitUtf8(const OdString& t)
{
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        uint32_t cp = t[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (t[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        dxf_append_utf8(out, cp);
    }
    return out;
}

std::string kitCp932(const OdString& text) { return dxf_utf8_to_cp932_escaped(kitUtf8(text)); }

uint64_t kitHandleFromText(std::u16string_view s)
{
    if (s.empty() || s.size() > 16) return 0;
    uint64_t v = 0;
    for (char16_t c : s) {
        const int d = c >= u'0' && c <= u'9' ? c - u'0'
                    : c >= u'A' && c <= u'F' ? c - u'A' + 10
                    : c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
        if (d < 0) return 0;
        v = v * 16 + static_cast<uint64_t>(d);
    }
    return v;
}
