/*
 * Joins texts for callers that own the buffer. Both functions build the result in a separate
 * string before writing, so a source text that lies in the buffer itself is read whole before it
 * is overwritten.
 */
#include "main/host/services/work_texts.h"

#include <cstring>
#include <string>

#include "main/host/table/xval_fields.h"

char* host_join_into(char* buffer, const char* text1, const char* text2)
{
    if (buffer == nullptr) return nullptr;
    const std::string joined = std::string(text1 != nullptr ? text1 : "") + (text2 != nullptr ? text2 : "");
    std::memcpy(buffer, joined.c_str(), joined.size() + 1);
    return buffer;
}

char* host_append_into(char* buffer, const char* text)
{
    if (buffer == nullptr) return nullptr;
    char work[HOST_APPEND_WORK_SIZE];
    const std::string joined = std::string(buffer) + (text != nullptr ? text : "");
    xval_copy_text(work, sizeof work, joined);
    std::memcpy(buffer, work, std::strlen(work) + 1);
    return buffer;
}
