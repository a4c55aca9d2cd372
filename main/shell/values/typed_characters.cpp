#include "main/shell/values/typed_characters.h"

#include <cstdint>
#include <cstdio>

#include "main/host/state/host_texts.h"
#include "platform/text/cp932.h"

namespace {

// "〓" (the geta mark, which stands in for a character that cannot be set).
constexpr const char kTypedCharactersGeta[] = "\x81\xAC";

// The length of the UTF-8 sequence that starts with the byte (1 for a byte
// that starts none).
size_t typed_characters_length(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

uint32_t typed_characters_code_point(const std::string& c)
{
    const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(c[k])); };
    switch (c.size()) {
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    default: return b(0) < 0x80 ? b(0) : 0xFFFD;
    }
}

}  // namespace

std::string typed_characters_refusal(const std::string& typed_utf8, bool secret)
{
    std::string marked;
    uint32_t first = 0;
    bool found = false;
    for (size_t at = 0; at < typed_utf8.size();) {
        size_t n = typed_characters_length(static_cast<unsigned char>(typed_utf8[at]));
        if (at + n > typed_utf8.size()) n = typed_utf8.size() - at;
        const std::string one = typed_utf8.substr(at, n);
        at += n;
        std::string cp932;
        if (platform::utf8_to_cp932(one, cp932).ok) {
            marked += cp932;
            continue;
        }
        if (!found) first = typed_characters_code_point(one);
        found = true;
        marked += kTypedCharactersGeta;
    }
    if (!found) return {};
    if (secret) return host_text("パスワードに、使えない文字（シフトJISにない文字）があります。別の文字にしてください。");
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(first));
    return host_text("「") + marked + host_text("」の") + kTypedCharactersGeta + host_text("（") + code +
           host_text("）は、図面の文字（シフトJIS）にない文字のため使えません。\n別の文字に直してから Enter を押してください。");
}
