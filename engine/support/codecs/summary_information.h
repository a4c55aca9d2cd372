// The standard summary-information property set of a compound file (the
// stream "\005SummaryInformation"; format id
// F29F85E0-4FF9-1068-AB91-08002B27B3D9): one section with the code page
// 932, texts as ANSI (CP932) strings, times as file times, counts as 32-bit
// integers and the thumbnail as clipboard data.  Every value is padded to 4
// bytes as the property-set format demands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Property ids of the summary information.
enum SummaryProperty : uint32_t {
    kPidCodePage = 1,
    kPidTitle = 2,
    kPidSubject = 3,
    kPidAuthor = 4,
    kPidKeywords = 5,
    kPidComments = 6,
    kPidTemplate = 7,
    kPidLastAuthor = 8,
    kPidRevisionNumber = 9,
    kPidEditTime = 10,
    kPidLastPrinted = 11,
    kPidCreated = 12,
    kPidLastSaved = 13,
    kPidPageCount = 14,
    kPidWordCount = 15,
    kPidCharacterCount = 16,
    kPidThumbnail = 17,
    kPidApplicationName = 18,
    kPidSecurity = 19,
};

// Values to write; an empty optional is left out.  Texts are CP932; times
// are 100-nanosecond ticks (the edit time a duration, the others since
// 1601); the thumbnail is the clipboard data after its format tag (for a
// bitmap: the format value 8, the bitmap information header and the rows).
struct SummaryInformation {
    std::optional<std::string> title, subject, author, keywords, comments, templateName, lastAuthor,
        revisionNumber, applicationName;
    std::optional<uint64_t> editTime, lastPrinted, created;
    std::optional<int32_t> pageCount, wordCount, characterCount, security;
    std::optional<std::string> thumbnail;
};

const char* const kSummaryInformationStream = "\005SummaryInformation";

// The stream's bytes.
std::string EncodeSummaryInformation(const SummaryInformation& info);
// Reads the values back; false for a stream that is not a summary
// information property set (values of other types or ids are skipped).
bool DecodeSummaryInformation(std::string_view bytes, SummaryInformation& info);
