/*
 * Looks texts up by content in a map whose nodes never move, so a returned reference stays valid
 * through later insertions.
 */
#include "main/host/state/host_texts.h"

#include <map>

#include "platform/text/cp932.h"

const std::string& host_text(const char* utf8)
{
    static std::map<std::string, std::string> converted;
    std::string key = utf8 != nullptr ? utf8 : "";
    auto it = converted.find(key);
    if (it == converted.end()) it = converted.emplace(key, platform::utf8_to_cp932(key)).first;
    return it->second;
}
