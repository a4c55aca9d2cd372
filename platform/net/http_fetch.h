// Fetching one file over HTTP or HTTPS into a local file, for the update
// command and the updater.  A GET that counts only the status 200; no
// redirect is followed and no cache is asked.  The body is written to a
// temporary file beside the target and renamed over it only once the whole
// body has arrived, so a failed fetch leaves the target as it was.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct HttpFetchOptions {
    long connect_timeout_seconds = 15;  // 0: libcurl's own
    long stall_seconds = 30;            // a transfer slower than a byte a second this long fails
};

// The address as the server is asked for it: every backslash becomes "/"
// except one that is the second byte of a CP932 double-byte character, and
// every byte outside printable ASCII (and a blank) is percent-encoded as it
// stands.  Empty when the text holds a control character.
std::string http_address_text(std::string_view cp932_address);

// Fetches the address (a CP932 text, as the server lists it) into the local
// POSIX path: 1 when the server answered 200 and the whole body is in the
// file, 0 otherwise (not http or https, no connection, another status, a
// body cut short, a file that cannot be written).  Shows nothing.  The
// environment's proxy settings (http_proxy, https_proxy, no_proxy) apply.
int http_load_file(std::string_view cp932_address, const std::string& posix_path,
                   const HttpFetchOptions& options = {});

}  // namespace platform
