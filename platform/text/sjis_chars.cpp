// Shift-JIS characters: width forms and the JIS code arithmetic.
#include "platform/text/sjis_chars.h"

#include <cstdint>

namespace platform {
namespace {

// Full-width forms of 0x20..0x7E.  Mostly the full-width ASCII block, but the
// double quote, apostrophe, backslash, grave accent and tilde take the
// typographic quotes, the yen sign and the overline.
constexpr uint16_t ASCII_FULL[95] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166,  // sp ! " # $ % & '
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E,  // ( ) * + , - . /
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,  // 0 - 7
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148,  // 8 9 : ; < = > ?
    0x8197, 0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266,  // @ A - G
    0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,  // H - O
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276,  // P - W
    0x8277, 0x8278, 0x8279, 0x816D, 0x818F, 0x816E, 0x814F, 0x8151,  // X Y Z [ \ ] ^ _
    0x8165, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,  // ` a - g
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F,  // h - o
    0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297,  // p - w
    0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8150,          // x y z { | } ~
};

// Full-width forms of the half-width katakana and punctuation 0xA1..0xDF.
constexpr uint16_t KANA_FULL[63] = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340, 0x8342,  // A1-A8
    0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362, 0x815B,  // A9-B0
    0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C, 0x834E,  // B1-B8
    0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C, 0x835E,  // B9-C0
    0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B, 0x836C,  // C1-C8
    0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D, 0x837E,  // C9-D0
    0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389, 0x838A,  // D1-D8
    0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B,          // D9-DF
};

// Half-width letter of each full-width katakana 0x8340..0x8396 (0x837F is
// no character): voiced and semi-voiced kana give their unmarked letter,
// small kana without a small half-width form give the large one, and the
// old wi/we the modern i/e.
constexpr uint8_t KATAKANA_HALF[0x8396 - 0x8340 + 1] = {
    0xA7, 0xB1, 0xA8, 0xB2, 0xA9, 0xB3, 0xAA, 0xB4,  // 8340 ァアィイゥウェエ
    0xAB, 0xB5, 0xB6, 0xB6, 0xB7, 0xB7, 0xB8, 0xB8,  // 8348 ォオカガキギクグ
    0xB9, 0xB9, 0xBA, 0xBA, 0xBB, 0xBB, 0xBC, 0xBC,  // 8350 ケゲコゴサザシジ
    0xBD, 0xBD, 0xBE, 0xBE, 0xBF, 0xBF, 0xC0, 0xC0,  // 8358 スズセゼソゾタダ
    0xC1, 0xC1, 0xAF, 0xC2, 0xC2, 0xC3, 0xC3, 0xC4,  // 8360 チヂッツヅテデト
    0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCA,  // 8368 ドナニヌネノハバ
    0xCA, 0xCB, 0xCB, 0xCB, 0xCC, 0xCC, 0xCC, 0xCD,  // 8370 パヒビピフブプヘ
    0xCD, 0xCD, 0xCE, 0xCE, 0xCE, 0xCF, 0xD0, 0x00,  // 8378 ベペホボポマミ (7F)
    0xD1, 0xD2, 0xD3, 0xAC, 0xD4, 0xAD, 0xD5, 0xAE,  // 8380 ムメモャヤュユョ
    0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDC,  // 8388 ヨラリルレロヮワ
    0xB2, 0xB4, 0xA6, 0xDD, 0xB3, 0xB6, 0xB9,        // 8390 ヰヱヲンヴヵヶ
};

constexpr unsigned HIRAGANA_FIRST = 0x829F;  // ぁ
constexpr unsigned HIRAGANA_LAST = 0x82F1;   // ん

// Single-byte form of every double-byte code 0x8100..0x83FF (0: none).
struct HalfTable {
    uint8_t byte[0x300] = {};
};

constexpr HalfTable make_half_table()
{
    HalfTable t;
    for (unsigned i = 0; i < 95; ++i) t.byte[ASCII_FULL[i] - 0x8100] = static_cast<uint8_t>(0x20 + i);
    for (unsigned i = 0; i < 63; ++i) t.byte[KANA_FULL[i] - 0x8100] = static_cast<uint8_t>(0xA1 + i);
    for (unsigned code = 0x8340; code <= 0x8396; ++code)
        if (KATAKANA_HALF[code - 0x8340] != 0) t.byte[code - 0x8100] = KATAKANA_HALF[code - 0x8340];
    // Hiragana ぁ..ん run parallel to katakana ァ..ン, which skip 0x837F.
    for (unsigned code = HIRAGANA_FIRST; code <= HIRAGANA_LAST; ++code) {
        unsigned kata = 0x8340 + (code - HIRAGANA_FIRST);
        if (kata >= 0x837F) ++kata;
        t.byte[code - 0x8100] = KATAKANA_HALF[kata - 0x8340];
    }
    return t;
}

constexpr HalfTable HALF = make_half_table();

inline unsigned char byte_at(const char* p) { return static_cast<unsigned char>(*p); }

}  // namespace

unsigned sjis_fullwidth_of(unsigned char c)
{
    if (c >= 0x20 && c <= 0x7E) return ASCII_FULL[c - 0x20];
    if (c >= 0xA1 && c <= 0xDF) return KANA_FULL[c - 0xA1];
    return 0;  // controls, 0x7F-0xA0 (0xA0 has no full-width form), 0xE0-0xFF
}

unsigned char sjis_halfwidth_of(unsigned code)
{
    if (code < 0x8100 || code > 0x83FF) return 0;
    return HALF.byte[code - 0x8100];
}

unsigned sjis_to_jis(unsigned sjis)
{
    unsigned lead = (sjis >> 8) & 0xFF;
    unsigned trail = sjis & 0xFF;
    if (sjis > 0xFFFF) return 0;
    if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF))) return 0;
    if (!((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC))) return 0;
    // Each lead byte covers two JIS rows: the trail bytes 0x40..0x9E (0x7F
    // skipped) give the odd row, 0x9F..0xFC the even row that follows.
    unsigned row = (lead <= 0x9F ? lead - 0x81 : lead - 0xC1) * 2 + 0x21;
    unsigned cell;
    if (trail >= 0x9F) {
        ++row;
        cell = trail - 0x9F + 0x21;
    } else {
        cell = (trail >= 0x80 ? trail - 1 : trail) - 0x40 + 0x21;
    }
    return (row << 8) | cell;
}

unsigned jis_to_sjis(unsigned jis)
{
    unsigned row = (jis >> 8) & 0xFF;
    unsigned cell = jis & 0xFF;
    if (jis > 0xFFFF || row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E) return 0;
    unsigned pair = (row - 0x21) / 2;  // rows 21/22 share a lead byte, and so on
    unsigned lead = pair + 0x81;
    if (lead > 0x9F) lead += 0x40;
    unsigned trail;
    if ((row - 0x21) % 2 == 0) {
        trail = cell - 0x21 + 0x40;
        if (trail >= 0x7F) ++trail;
    } else {
        trail = cell - 0x21 + 0x9F;
    }
    return (lead << 8) | trail;
}

int sjis_to_fullwidth(const char* source, char* out)
{
    if (source == nullptr || out == nullptr) return 0;
    int n = 0;
    for (const char* p = source; *p != '\0'; ++p) {
        unsigned char c = byte_at(p);
        int cls = sjis_byte_class(c);
        if (cls == SJIS_BYTE_SINGLE) {
            unsigned full = sjis_fullwidth_of(c);
            if (full == 0) continue;  // 0xA0: no full-width form, dropped
            out[n++] = static_cast<char>(full >> 8);
            out[n++] = static_cast<char>(full & 0xFF);
        } else if (cls == SJIS_BYTE_LEAD) {
            if (p[1] == '\0') break;  // a lead byte without its trail ends it
            out[n++] = p[0];
            out[n++] = p[1];
            ++p;
        }
        // Control bytes and other bytes are dropped.
    }
    out[n] = '\0';
    return n;
}

int sjis_to_halfwidth(const char* source, char* out)
{
    if (source == nullptr || out == nullptr) return 0;
    // Never longer than the source, so out may be the source itself.
    int n = 0;
    for (const char* p = source; *p != '\0'; ++p) {
        unsigned char c = byte_at(p);
        int cls = sjis_byte_class(c);
        if (cls == SJIS_BYTE_SINGLE) {
            out[n++] = static_cast<char>(c);
        } else if (cls == SJIS_BYTE_LEAD) {
            if (p[1] == '\0') {
                out[n++] = '.';
                break;
            }
            unsigned char half = sjis_halfwidth_of((unsigned{c} << 8) | byte_at(p + 1));
            out[n++] = half != 0 ? static_cast<char>(half) : '.';
            ++p;
        }
    }
    out[n] = '\0';
    return n;
}

}  // namespace platform
