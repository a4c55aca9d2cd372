/*
 * Turns drawing slots of seven 32-bit words, with a list of header values, into a hex text and
 * back, and checks read slots for consistency. compose_text_form writes an offset line, the header
 * records and then one line a slot; parse_text_form follows that offset to the slots and also
 * takes a text that begins with them directly. Parsing judges no slot contents: text_slots_problem
 * does that separately, walking the records entity by entity. Words pass through the text
 * unchanged, so negative values survive as their two's complement digits.
 */
#include "plugins/sheets/durira/text_form.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace durira {

namespace {

constexpr int kTextKindLine = 2, kTextKindArc = 3, kTextKindTextSb = 5, kTextKindTextDb = 6, kTextKindTextLike = 9,
              kTextKindMulti = 15;
// Compared with the low 16 bits of word 0. Read as a signed 16-bit value it is -512, so every
// continuation slot falls under the negative types.
constexpr int32_t kTextContinuation = 0xFE00;
// Seven words of eight hex digits, without the line end.
constexpr size_t kTextRecordChars = 56;

// Characters that are no hex digit keep the value 0, so reading digits never reports an error.
struct TextHexTable {
    unsigned char value[256] = {};
    constexpr TextHexTable()
    {
        for (int c = '0'; c <= '9'; ++c) value[c] = static_cast<unsigned char>(c - '0');
        for (int c = 'a'; c <= 'f'; ++c) value[c] = static_cast<unsigned char>(c - 'a' + 10);
        for (int c = 'A'; c <= 'F'; ++c) value[c] = static_cast<unsigned char>(c - 'A' + 10);
    }
};
constexpr TextHexTable kTextHex;

// The cast keeps a char above 0x7F from becoming a negative index.
int text_hex_digit(char c) { return kTextHex.value[static_cast<unsigned char>(c)]; }

bool text_control(unsigned char c) { return c < 32; }

// Needs eight readable characters at p. The digits are gathered unsigned so that a leading 8 to f
// may reach the top bit: "fffffe00" gives -512.
int32_t text_word_at(const char* p)
{
    uint32_t v = 0;
    for (int k = 0; k < 8; ++k) v = (v << 4) | static_cast<uint32_t>(text_hex_digit(p[k]));
    return static_cast<int32_t>(v);
}

int text_type16(const SlotWords& w) { return static_cast<int16_t>(w[0] & 0xFFFF); }
int text_kind(const SlotWords& w) { return (w[0] >> 8) & 0xFF; }
// Word 2 holds the link in its upper half, then colour, then style: 0x00050102 is link 5, colour
// 1, style 2. The unsigned cast keeps links from 0x8000 up positive.
unsigned text_link(const SlotWords& w) { return static_cast<uint32_t>(w[2]) >> 16; }

}  // namespace

std::string hex_word_text(uint32_t value)
{
    char t[9];
    std::snprintf(t, sizeof t, "%08x", value);
    return t;
}

int hex_pair_value(char high, char low) { return text_hex_digit(high) * 16 + text_hex_digit(low); }

// header must hold kTextHeaderValues numbers and each of the seven word arrays count entries. A
// count of 0 or less gives the header part alone.
std::string compose_text_form(const double* header, const int32_t* const words[7], int count,
                              NumberText number_text)
{
    // Ten bytes are held for the offset line, eight digits and CR LF, so filling it in later moves
    // nothing.
    std::string text(10, '\0');
    text.reserve(58 * static_cast<size_t>(count > 0 ? count : 0) + 8320);
    for (int k = 0; k < kTextHeaderValues; ++k) {
        // A value that is no number (or an infinite one) is no setting the
        // text could give back: it is left out like a 0.
        if (header[k] == 0 || !std::isfinite(header[k])) continue;
        std::string record = std::to_string(k) + "," + number_text(header[k]);
        // A record longer than 31 characters is cut to its first 32, with
        // no line end.
        if (record.size() > 31)
            text += record.substr(0, 32);
        else
            text += record + "\r\n";
    }
    // The size at this point is where the first slot record will start. With the single header
    // record "3,5" and its line end it is 10 + 5 = 15, written as 0000000f.
    const std::string length = hex_word_text(static_cast<uint32_t>(text.size()));
    text.replace(0, 10, length + "\r\n");
    static const char kDigits[] = "0123456789abcdef";
    char record[kTextRecordChars + 2];
    record[kTextRecordChars] = '\r';
    record[kTextRecordChars + 1] = '\n';
    for (int i = 0; i < count; ++i) {
        for (int w = 0; w < 7; ++w) {
            const uint32_t v = static_cast<uint32_t>(words[w][i]);
            // Highest digit first, the order text_word_at reads.
            for (int d = 0; d < 8; ++d) record[8 * w + d] = kDigits[(v >> (28 - 4 * d)) & 15];
        }
        text.append(record, sizeof record);
    }
    return text;
}

// On false, out may already hold some header values. Leftover characters too few for a whole
// record are ignored and the result is still true.
bool parse_text_form(const char* text, size_t length, TextForm& out)
{
    out = TextForm{};
    if (text == nullptr) return false;
    size_t at = 0;
    // A control character after eight characters marks the offset line; in a text that starts with
    // slot records a ninth hex digit stands there.
    if (length > 9 && text_control(static_cast<unsigned char>(text[8]))) {
        // The length header: where the slot records begin.
        uint32_t start = 0;
        for (int k = 0; k < 4; ++k) start = (start << 8) | static_cast<uint32_t>(hex_pair_value(text[2 * k], text[2 * k + 1]));
        if (start > length) return false;
        size_t p = text_control(static_cast<unsigned char>(text[9])) ? 10 : 9;
        while (p < start && text[p] != '\0') {
            std::string record;
            // Stopping at 32 characters separates a cut record, which has no line end, from the
            // one that follows it.
            while (p < length && !text_control(static_cast<unsigned char>(text[p])) && record.size() < 32)
                record += text[p++];
            const size_t comma = record.find(',');
            if (comma != std::string::npos) {
                char* end = nullptr;
                const std::string index_text = record.substr(0, comma);
                const long k = std::strtol(index_text.c_str(), &end, 10);
                // An index that is missing or out of range drops just this record, while a value
                // that is not finite rejects the whole text.
                if (end != index_text.c_str() && k >= 0 && k < kTextHeaderValues) {
                    const std::string value_text = record.substr(comma + 1);
                    const double v = std::strtod(value_text.c_str(), nullptr);
                    if (!std::isfinite(v)) return false;
                    out.header.push_back({static_cast<int>(k), v});
                }
            }
            // NUL also counts as a control character, so it has to be tested before line ends are
            // skipped.
            if (p < length && text[p] == '\0') break;
            if (p < length && text_control(static_cast<unsigned char>(text[p]))) {
                ++p;
                if (p < length && text[p] != '\0' && text_control(static_cast<unsigned char>(text[p]))) ++p;
            } else if (record.empty()) {
                ++p;  // nothing taken: move on
            }
        }
        at = start;
    }
    if (length >= kTextRecordChars) out.records.reserve((length - at) / (kTextRecordChars + 2) + 1);
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than one record.
    while (length >= kTextRecordChars && at <= length - kTextRecordChars) {
        SlotWords w{};
        for (int k = 0; k < 7; ++k) w[static_cast<size_t>(k)] = text_word_at(text + at + 8 * k);
        out.records.push_back(w);
        at += kTextRecordChars;
        if (at >= length || text[at] == '\0') break;
        if (text_control(static_cast<unsigned char>(text[at]))) {
            ++at;
            if (at < length && text[at] != '\0' && text_control(static_cast<unsigned char>(text[at]))) ++at;
        }
        if (at < length && text[at] == '\0') break;
    }
    return true;
}

// Returns an empty string when the slots are consistent, otherwise the first problem with its slot
// index.
std::string text_slots_problem(const std::vector<SlotWords>& records)
{
    const int end = static_cast<int>(records.size());
    // Links are gathered before the walk because a line and its text may stand in either order.
    std::set<unsigned> line_links, text_links, lines_seen;
    for (const SlotWords& w : records) {
        if (text_type16(w) <= 0) continue;
        const int kind = text_kind(w);
        if (text_link(w) != 0 && kind == kTextKindLine) line_links.insert(text_link(w));
        if (text_link(w) != 0 && (kind == kTextKindTextSb || kind == kTextKindTextDb)) text_links.insert(text_link(w));
    }
    for (int i = 0; i < end;) {
        const SlotWords& w = records[static_cast<size_t>(i)];
        const int t = text_type16(w);
        auto at = [i] { return " at " + std::to_string(i); };
        if (t == 0) {
            if (w[0] != 0) return "stray bits in a free slot" + at();
            ++i;
            continue;
        }
        if (t == -1) return "end marker" + at();
        if (t < 0) return "continuation alone" + at();
        if (w[0] >> 16) return "stray upper bits" + at();
        const int kind = text_kind(w);
        int n = 0;
        if (kind == kTextKindLine) n = 1;
        if (kind == kTextKindArc) n = 2;
        // Word 5's low half sets the slot count: 1 to 6 give 3 slots, 7 gives 4, 13 gives 5. For 0
        // the division truncates to 0, which also leaves 3.
        if (kind == kTextKindTextSb || kind == kTextKindTextDb || kind == kTextKindTextLike)
            n = 3 + ((w[5] & 0xFFFF) - 1) / 6;
        // This kind keeps its slot count in word 1 of its second slot; without a second slot n
        // stays 0 and is refused below.
        if (kind == kTextKindMulti) n = i + 1 < end ? records[static_cast<size_t>(i) + 1][1] : 0;
        if (kind == 0) n = 1;
        if (n < 1) return "unknown kind" + at();
        // Must precede the reads of following slots, here and in the arc check. Comparing with end
        // - i also avoids overflow from a huge n.
        if (n > end - i) return "runs past the end" + at();
        for (int k = 1; k < n; ++k)
            if ((records[static_cast<size_t>(i + k)][0] & 0xFFFF) != kTextContinuation) return "missing continuation" + at();
        if (kind != 0) {
            const int colour = (w[2] >> 8) & 0xFF, style = w[2] & 0xFF;
            if (colour > 15 || style < 1 || style > 8) return "attributes" + at();
            const unsigned link = text_link(w);
            // A linked line needs a text with the same link, and no second line may use that link.
            // Several texts may share one line.
            if (link != 0 && kind == kTextKindLine && (text_links.count(link) == 0 || !lines_seen.insert(link).second))
                return "line link" + at();
            if (kind == kTextKindArc) {
                const int32_t a1 = records[static_cast<size_t>(i) + 1][5], a2 = records[static_cast<size_t>(i) + 1][6];
                if (a1 < 0 || a1 > 360000000 || a2 < 0 || a2 > 360000000) return "arc angles" + at();
            }
            if (link != 0 && (kind == kTextKindTextSb || kind == kTextKindTextDb) && line_links.count(link) == 0)
                return "text link" + at();
        }
        i += n;
    }
    return "";
}

}  // namespace durira
