/*
 * Checks an address against a short list of schemes and passes an accepted one, unchanged, to the
 * installed opener or to xdg-open. open_url checks before either route, so a replacement opener
 * does not see a refused address.
 */
#include "platform/process/open_url.h"

#include "platform/process/program_start.h"

namespace platform {

namespace {

std::function<bool(const std::string&)>& open_url_opener()
{
    static std::function<bool(const std::string&)> f;
    return f;
}

// Lowers only the text, so the prefix must already be in lower case.
bool starts_with_nocase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool is_openable_url(std::string_view url)
{
    size_t rest = 0;
    for (std::string_view scheme : {"http://", "https://", "ftp://"})
        if (starts_with_nocase(url, scheme)) rest = scheme.size();
    if (rest == 0 || rest >= url.size()) return false;
    // A leading '-' could be read as an option by the opener.
    if (url[rest] == '/' || url[rest] == '-') return false;
    // Read as unsigned, so that bytes from 0x80 up pass; as negative values of a signed char they
    // would count as below 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool open_url(const std::string& url)
{
    if (!is_openable_url(url)) return false;
    if (open_url_opener()) return open_url_opener()(url);
    return spawn_detached("xdg-open", {url}, true);
}

void set_url_opener(std::function<bool(const std::string&)> f) { open_url_opener() = std::move(f); }

}  // namespace platform
