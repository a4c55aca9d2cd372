/*
 * Turns a SummaryInformation into the bytes of a property-set stream and reads such a stream back.
 * The encoder collects the given values as finished, padded byte strings, then writes a header, a
 * table of id and offset pairs, and the values in the same order as the table. The decoder finds
 * the section through the header, walks the table and picks the member to fill by the value's type
 * first and its id second. Both sides go through the same little-endian convention, so the bytes
 * do not depend on the host's byte order.
 */
#include "engine/support/codecs/summary_information.h"

#include <cstring>
#include <vector>

namespace {

constexpr uint8_t kFormatId[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                   0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
constexpr uint16_t kVtI2 = 2, kVtI4 = 3, kVtLpstr = 30, kVtFiletime = 64, kVtCf = 71;
// The header before the section: 2 + 2 + 4 + 16 + 4 + 16 + 4 = 48 bytes, the last four being this
// offset itself.
constexpr uint32_t kSectionOffset = 48;

void Put16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
// Pads relative to the string's own start, so a value is aligned in the stream only when it is
// also placed at a multiple of 4.
void Pad4(std::string& out)
{
    while (out.size() % 4 != 0) out.push_back('\0');
}
// Does no range check: the four bytes from `at` must exist.
uint32_t Get32(std::string_view s, std::size_t at)
{
    uint32_t v = 0;
    // The cast to an unsigned byte keeps bytes from 0x80 up from being sign-extended into the
    // higher bits.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
    return v;
}

struct Property {
    uint32_t id;
    std::string value;  // type word and bytes, padded
};

// The length word counts the closing zero but not the padding: "AB" gives length 3 and a value of
// 4 + 4 + 3 + 1 = 12 bytes.
Property SummaryInformationText(uint32_t id, const std::string& text)
{
    Property p{id, {}};
    Put32(p.value, kVtLpstr);
    const std::string bytes(text.c_str());  // up to the first zero
    Put32(p.value, static_cast<uint32_t>(bytes.size() + 1));
    p.value += bytes;
    p.value.push_back('\0');
    Pad4(p.value);
    return p;
}

Property Int(uint32_t id, int32_t v)
{
    Property p{id, {}};
    Put32(p.value, kVtI4);
    Put32(p.value, static_cast<uint32_t>(v));
    return p;
}

// The low half goes first, which is the order the decoder joins the halves in.
Property Time(uint32_t id, uint64_t ticks)
{
    Property p{id, {}};
    Put32(p.value, kVtFiletime);
    Put32(p.value, static_cast<uint32_t>(ticks));
    Put32(p.value, static_cast<uint32_t>(ticks >> 32));
    return p;
}

}  // namespace

std::string EncodeSummaryInformation(const SummaryInformation& info)
{
    std::vector<Property> props;
    {
        // Written even when no member is set, so an empty SummaryInformation still gives 48 + 16 +
        // 8 = 72 bytes.
        Property codePage{kPidCodePage, {}};
        Put32(codePage.value, kVtI2);
        Put16(codePage.value, 932);
        Pad4(codePage.value);
        props.push_back(codePage);
    }
    // The texts have ids 2 to 9 and the later pushes go on upwards, so the table comes out in
    // ascending id order.
    const std::pair<uint32_t, const std::optional<std::string>*> texts[] = {
        {kPidTitle, &info.title},       {kPidSubject, &info.subject},         {kPidAuthor, &info.author},
        {kPidKeywords, &info.keywords}, {kPidComments, &info.comments},       {kPidTemplate, &info.templateName},
        {kPidLastAuthor, &info.lastAuthor}, {kPidRevisionNumber, &info.revisionNumber},
    };
    for (const auto& [id, text] : texts)
        if (*text) props.push_back(SummaryInformationText(id, **text));
    if (info.editTime) props.push_back(Time(kPidEditTime, *info.editTime));
    if (info.lastPrinted) props.push_back(Time(kPidLastPrinted, *info.lastPrinted));
    if (info.created) props.push_back(Time(kPidCreated, *info.created));
    if (info.pageCount) props.push_back(Int(kPidPageCount, *info.pageCount));
    if (info.wordCount) props.push_back(Int(kPidWordCount, *info.wordCount));
    if (info.characterCount) props.push_back(Int(kPidCharacterCount, *info.characterCount));
    if (info.thumbnail) {
        Property p{kPidThumbnail, {}};
        Put32(p.value, kVtCf);
        // The count includes the four bytes of the format tag that follows, but neither itself nor
        // the padding.
        Put32(p.value, static_cast<uint32_t>(info.thumbnail->size() + 4));
        Put32(p.value, 0xFFFFFFFFu);  // Windows clipboard format
        p.value += *info.thumbnail;
        Pad4(p.value);
        props.push_back(p);
    }
    if (info.applicationName) props.push_back(SummaryInformationText(kPidApplicationName, *info.applicationName));
    if (info.security) props.push_back(Int(kPidSecurity, *info.security));

    std::string section;
    const uint32_t tableBytes = 8 + 8 * static_cast<uint32_t>(props.size());
    // Offsets count from the start of the section, not of the stream. With two properties the
    // first value lies at 8 + 16 = 24; an 8-byte value there puts the next at 32. Since each
    // value's size is a multiple of 4, the offsets stay aligned.
    uint32_t offset = tableBytes;
    std::string values;
    std::string table;
    for (const Property& p : props) {
        Put32(table, p.id);
        Put32(table, offset);
        offset += static_cast<uint32_t>(p.value.size());
        values += p.value;
    }
    // The section's size includes its own size and count words as well as the table.
    Put32(section, tableBytes + static_cast<uint32_t>(values.size()));
    Put32(section, static_cast<uint32_t>(props.size()));
    section += table;
    section += values;

    std::string out;
    Put16(out, 0xFFFE);      // byte order
    Put16(out, 0);           // version
    Put32(out, 0x00020006);  // system: Win32, version 6.0
    out.append(16, '\0');    // class id
    Put32(out, 1);           // one section
    out.append(reinterpret_cast<const char*>(kFormatId), sizeof kFormatId);
    Put32(out, kSectionOffset);
    out += section;
    return out;
}

bool DecodeSummaryInformation(std::string_view bytes, SummaryInformation& info)
{
    // Clears what an earlier call left, even when the stream is then refused. A refusal inside the
    // loop leaves the values read up to that point in place.
    info = SummaryInformation{};
    // The header and the section's two leading words, 56 bytes; this also keeps the subtraction of
    // 8 below from wrapping.
    if (bytes.size() < kSectionOffset + 8) return false;
    if (static_cast<uint8_t>(bytes[0]) != 0xFE || static_cast<uint8_t>(bytes[1]) != 0xFF) return false;
    if (Get32(bytes, 24) < 1 || std::memcmp(bytes.data() + 28, kFormatId, sizeof kFormatId) != 0) return false;
    // The offset is taken from the stream, so a section that does not start at 48 is accepted too.
    // Only the first section is read.
    const uint32_t sectionAt = Get32(bytes, 44);
    if (sectionAt > bytes.size() - 8) return false;
    const std::string_view section = bytes.substr(sectionAt);
    const uint32_t size = Get32(section, 0);
    const uint32_t count = Get32(section, 4);
    if (size > section.size() || count > (size - 8) / 8) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t id = Get32(section, 8 + 8 * i);
        const uint32_t at = Get32(section, 12 + 8 * i);
        if (at > size - 4) return false;
        // Only the low 16 bits select the type; the upper half of the word is ignored.
        const uint32_t type = Get32(section, at) & 0xFFFF;
        const std::size_t data = at + 4;
        const std::size_t left = size - data;
        switch (type) {
        case kVtLpstr: {
            if (left < 4) return false;
            const uint32_t n = Get32(section, data);
            if (n > left - 4) return false;
            std::string text(section.substr(data + 4, n));
            // Drops the closing zero and anything after it: a stored length of 3 for "AB" gives
            // back two characters. A text stored without a zero is kept whole, because std::string
            // supplies the terminator.
            text.resize(std::strlen(text.c_str()));
            std::optional<std::string>* slot = nullptr;
            switch (id) {
            case kPidTitle: slot = &info.title; break;
            case kPidSubject: slot = &info.subject; break;
            case kPidAuthor: slot = &info.author; break;
            case kPidKeywords: slot = &info.keywords; break;
            case kPidComments: slot = &info.comments; break;
            case kPidTemplate: slot = &info.templateName; break;
            case kPidLastAuthor: slot = &info.lastAuthor; break;
            case kPidRevisionNumber: slot = &info.revisionNumber; break;
            case kPidApplicationName: slot = &info.applicationName; break;
            default: break;
            }
            // A text under another id is dropped, though its length has been checked by then. When
            // an id occurs twice, the later entry wins.
            if (slot != nullptr) *slot = text;
            break;
        }
        case kVtI4: {
            if (left < 4) return false;
            const auto v = static_cast<int32_t>(Get32(section, data));
            if (id == kPidPageCount) info.pageCount = v;
            if (id == kPidWordCount) info.wordCount = v;
            if (id == kPidCharacterCount) info.characterCount = v;
            if (id == kPidSecurity) info.security = v;
            break;
        }
        case kVtFiletime: {
            if (left < 8) return false;
            const uint64_t v = Get32(section, data) | static_cast<uint64_t>(Get32(section, data + 4)) << 32;
            if (id == kPidEditTime) info.editTime = v;
            if (id == kPidLastPrinted) info.lastPrinted = v;
            if (id == kPidCreated) info.created = v;
            break;
        }
        case kVtCf: {
            if (left < 8) return false;
            const uint32_t n = Get32(section, data);
            // The count covers the format tag, so less than 4 is refused; otherwise n - 4 would
            // wrap below.
            if (n < 4 || n > left - 4) return false;
            // Skips the length word and the tag; the tag's value is not looked at.
            if (id == kPidThumbnail) info.thumbnail = std::string(section.substr(data + 8, n - 4));
            break;
        }
        // The code page entry ends here as well, so its number is neither checked nor reported.
        default: break;
        }
    }
    return true;
}
