// Opening an internet address with the desktop's browser (or FTP client).
// Only "http://", "https://" and "ftp://" addresses with a host are taken;
// the address is handed to "xdg-open" as one argument of an argument list,
// so no shell reads it.  Tests install an opener of their own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// True for an address of the schemes above (compared ignoring case) with
// something after the "//" and no control character or blank in it.
bool is_openable_url(std::string_view url);

// Starts the browser for the address; false when it is refused or nothing
// started.
bool open_url(const std::string& url);

// Replaces the opener (null restores "xdg-open").
void set_url_opener(std::function<bool(const std::string& url)> opener);

}  // namespace platform
