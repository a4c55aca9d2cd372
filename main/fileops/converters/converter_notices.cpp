/*
 * Turns the notice bits a converter returned into finished message texts, and shows such texts one
 * after another. Building and showing are separate, so a caller can collect the texts while the
 * conversion is at hand and show them later. Each builder converts the file name once, tests the
 * bits in a fixed order that becomes the display order, and returns an empty list for a notice of
 * 0.
 */
#include "main/fileops/converters/converter_notices.h"

#include <cstdio>

#include "main/fileops/converters/converter_messages.h"
#include "main/host/state/host_texts.h"
#include "main/host/state/message_boxes.h"
#include "platform/files/win_paths.h"
#include "platform/system/converter_entries.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"

namespace {

namespace notice_entry = platform::converter_entry;

// A message of the binding: the UTF-8 pattern with the file for its "%s".
std::string converter_notice_text(const char* utf8_pattern, const std::string& file)
{
    // The pattern and the file name are both CP932 by this point, so the two join in one encoding.
    // The buffer holds the whole pattern, the whole name and a terminator, which is more than
    // needed because "%s" itself drops out.
    const std::string& pattern = host_text(utf8_pattern);
    std::string text(pattern.size() + file.size() + 1, '\0');
    const int n = std::snprintf(text.data(), text.size(), pattern.c_str(), file.c_str());
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

}  // namespace

std::string converter_notice_file(const char* stored_path)
{
    // A null path becomes an empty name, so the messages still appear, only without a file in
    // them.
    return platform::utf8_to_cp932(platform::to_posix_path(stored_path != nullptr ? stored_path : ""));
}

std::vector<std::string> converter_open_notice_messages(int notice, const char* stored_path)
{
    std::vector<std::string> out;
    if (notice == 0) return out;
    const std::string file = converter_notice_file(stored_path);
    // The bits are independent: a notice with the damaged and extended-data bits gives two
    // messages, the damaged one first. Bits not tested here add nothing.
    if (notice & notice_entry::kOpenNoticeDamaged) out.push_back(converter_notice_text(converter_texts::kReadPartially, file));
    if (notice & notice_entry::kOpenNoticeBlocksUnexpanded)
        out.push_back(converter_notice_text(converter_texts::kBlocksUnexpanded, file));
    if (notice & notice_entry::kOpenNoticeExtendedData)
        out.push_back(converter_notice_text(converter_texts::kExtendedDataNotRead, file));
    if (notice & notice_entry::kOpenNoticeEmptyShapesLeftOut)
        out.push_back(converter_notice_text(converter_texts::kEmptyShapesLeftOut, file));
    if (notice & notice_entry::kOpenNoticeEntitiesLeftOut)
        out.push_back(converter_notice_text(converter_texts::kEntitiesNotRead, file));
    return out;
}

std::vector<std::string> converter_save_notice_messages(int notice, const char* stored_path)
{
    std::vector<std::string> out;
    if (notice == 0) return out;
    const std::string file = converter_notice_file(stored_path);
    const bool records = (notice & notice_entry::kSaveNoticeLeftOut) != 0;
    const bool extended = (notice & notice_entry::kSaveNoticeOpenLosses) != 0;
    // These two bits share one message. With both set the combined text is used; with one set, its
    // own text. So a notice holding both plus the names bit gives two messages, not three.
    if (records || extended)
        out.push_back(converter_notice_text(records && extended ? converter_texts::kSavedWithoutRecordsAndOpenLosses
                                            : records           ? converter_texts::kSavedWithout
                                                                : converter_texts::kSavedWithoutOpenLosses,
                                            file));
    if (notice & notice_entry::kSaveNoticeNamesLeftOut) out.push_back(converter_notice_text(converter_texts::kSavedWithoutNames, file));
    if (notice & notice_entry::kSaveNoticeMadeNearest) out.push_back(converter_notice_text(converter_texts::kSavedNearest, file));
    if (notice & notice_entry::kSaveNoticePropertiesLeftOut)
        out.push_back(converter_notice_text(converter_texts::kSavedWithoutProperties, file));
    if (notice & notice_entry::kSaveNoticeFilesLeftOut)
        out.push_back(converter_notice_text(converter_texts::kSavedWithoutFiles, file));
    if (notice & notice_entry::kSaveNoticeTextsSplit) out.push_back(converter_notice_text(converter_texts::kSavedTextsSplit, file));
    return out;
}

void converter_show_messages(const std::vector<std::string>& messages)
{
    // An empty list shows nothing, so callers need not test for it.
    for (const std::string& text : messages)
        host_message_box(text.c_str(), host_text(converter_texts::kCaption).c_str(), platform::MB_OK_ONLY);
}
