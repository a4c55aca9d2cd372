// Fetching one file over HTTP or HTTPS into a local file, for the update
// command and the updater.  A GET that counts only the status 200; no
// redirect is followed and no cache is asked.  Every fetch is bounded: a
// body larger than its cap and a fetch that runs past its deadline are
// stopped, and the user may cancel one that runs.  The body is written to
// a file without a name in the target's folder where the file system
// allows it (a fetch that never ends, or a killed process, leaves nothing
// behind), else to a hidden temporary file beside the target, and is put
// under the target's name only once the whole body has arrived, so a
// failed fetch leaves the target as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The cap of a fetched text (a list, a signature, a version file): far above
// what such a text holds.
inline constexpr std::int64_t kHttpTextCap = 4LL << 20;
// The deadline of a fetch unless its caller sets another.
inline constexpr long kHttpDeadlineSeconds = 600;

struct HttpFetchOptions {
    long connect_timeout_seconds = 15;  // 0: libcurl's own
    long stall_seconds = 30;            // a transfer slower than a byte a second this long fails
    long deadline_seconds = kHttpDeadlineSeconds;  // the whole fetch, connecting included; 0: none
    std::int64_t max_bytes = kHttpTextCap;  // the largest body; a larger one is stopped (0: no cap)
    // Asked while the fetch runs (at least about once a second, also while
    // nothing arrives); false cancels it.  The updater lets its window
    // handle its events here.
    std::function<bool()> keep_going;
};

// How a fetch ended.
enum class HttpFetchEnd {
    kOk,
    kFailed,     // not http or https, no connection, another status, a body cut short, a file not written
    kTooLarge,   // the body passed the cap (a Content-Length above it, or more bytes than it)
    kTimedOut,   // the deadline (or the connect or stall time-out) passed
    kCancelled,  // keep_going answered false
};

// The address as the server is asked for it: every backslash becomes "/"
// except one that is the second byte of a CP932 double-byte character, and
// every byte outside printable ASCII (and a blank) is percent-encoded as it
// stands.  Empty when the text holds a control character.
std::string http_address_text(std::string_view cp932_address);

// Fetches the address (a CP932 text, as the server lists it) into the local
// POSIX path.  Shows nothing.  The environment's proxy settings
// (http_proxy, https_proxy, no_proxy) apply.
HttpFetchEnd http_fetch_file(std::string_view cp932_address, const std::string& posix_path,
                             const HttpFetchOptions& options = {});

// The same as 1 when the server answered 200 and the whole body is in the
// file, 0 otherwise.
int http_load_file(std::string_view cp932_address, const std::string& posix_path,
                   const HttpFetchOptions& options = {});

}  // namespace platform
