#include "platform/net/http_fetch.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include "platform/files/file_copies.h"
#include "platform/text/cp932.h"

namespace platform {
namespace {

struct HttpFetchSink {
    CURL* handle = nullptr;
    int fd = -1;
    std::int64_t written = 0;
    std::int64_t cap = 0;      // 0: none
    bool refused = false;      // a status other than 200: nothing is written
    bool failed = false;       // a write to the file failed
    bool too_large = false;    // the body passed the cap
    const std::function<bool()>* keep_going = nullptr;
};

size_t http_fetch_write(char* data, size_t size, size_t n, void* user)
{
    auto* sink = static_cast<HttpFetchSink*>(user);
    long status = 0;
    curl_easy_getinfo(sink->handle, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) {
        sink->refused = true;
        return 0;
    }
    const size_t bytes = size * n;
    if (sink->cap > 0 && static_cast<std::int64_t>(bytes) > sink->cap - sink->written) {
        sink->too_large = true;
        return 0;
    }
    size_t done = 0;
    while (done < bytes) {
        const ssize_t w = ::write(sink->fd, data + done, bytes - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            sink->failed = true;
            return 0;
        }
        done += static_cast<size_t>(w);
    }
    sink->written += static_cast<std::int64_t>(bytes);
    return bytes;
}

int http_fetch_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* sink = static_cast<HttpFetchSink*>(user);
    return sink->keep_going != nullptr && *sink->keep_going && !(*sink->keep_going)() ? 1 : 0;
}

void http_fetch_global_init()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The folder part of a POSIX path ("." for a bare name), with the name.
void http_fetch_split(const std::string& path, std::string& folder, std::string& name)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// True when the address parses as an http or https address with a host.
bool http_fetch_address_ok(const std::string& address)
{
    CURLU* u = curl_url();
    if (u == nullptr) return false;
    bool ok = curl_url_set(u, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    if (ok) ok = curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                 curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    if (ok) {
        const std::string s(scheme);
        ok = (s == "http" || s == "https") && host[0] != 0;
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return ok;
}

// The file a body is written to while it arrives: one without a name in the
// target's folder where the file system makes one (nothing is left behind
// by a fetch that is stopped or a process that is killed), else a hidden
// temporary file ".<name>.fetch-XXXXXX" beside the target.
class FetchBody {
public:
    FetchBody(std::string folder, std::string name) : folder_(std::move(folder)), name_(std::move(name)) {}
    ~FetchBody()
    {
        if (fd_ >= 0) ::close(fd_);
        if (!named_.empty()) ::unlink(named_.c_str());
    }
    FetchBody(const FetchBody&) = delete;
    FetchBody& operator=(const FetchBody&) = delete;

    bool open()
    {
        fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ >= 0) return true;
        named_ = temp_pattern();
        fd_ = mkostemp(named_.data(), O_CLOEXEC);
        if (fd_ < 0) named_.clear();
        return fd_ >= 0;
    }
    int fd() const { return fd_; }

    // Flushed, given the mode and put under the target's name.
    bool place(const std::string& target, mode_t mode)
    {
        if (::fchmod(fd_, mode & 0777) != 0 || ::fsync(fd_) != 0) return false;
        if (named_.empty() && !give_name()) return false;
        if (std::rename(named_.c_str(), target.c_str()) != 0) return false;
        named_.clear();
        return true;
    }

private:
    std::string temp_pattern() const { return folder_ + "/." + name_ + ".fetch-XXXXXX"; }

    // A name for the unnamed file: linked through /proc, or, where that
    // cannot be done, its bytes copied into a named temporary file.
    bool give_name()
    {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 64; ++attempt) {
            unsigned char random[6];
            if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) break;
            std::string candidate = temp_pattern();
            for (size_t i = 0; i < sizeof random; ++i) candidate[candidate.size() - 6 + i] = letters[random[i] % 36];
            if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                named_ = candidate;
                return true;
            }
            if (errno != EEXIST) break;
        }
        std::string copy = temp_pattern();
        const int out = mkostemp(copy.data(), O_CLOEXEC);
        if (out < 0) return false;
        named_ = copy;
        struct stat st {};
        const bool copied = ::lseek(fd_, 0, SEEK_SET) == 0 && copy_descriptor_bytes(fd_, out) &&
                            ::fstat(fd_, &st) == 0 && ::fchmod(out, st.st_mode & 0777) == 0 && ::fsync(out) == 0;
        return ::close(out) == 0 && copied;
    }

    std::string folder_, name_, named_;
    int fd_ = -1;
};

bool http_fetch_needs_escape(unsigned char c)
{
    return c >= 0x80 || c == ' ' || c == '\\' || c == '"' || c == '<' || c == '>' || c == '^' || c == '`' ||
           c == '{' || c == '|' || c == '}';
}

void http_fetch_put(std::string& out, unsigned char c)
{
    static const char hex[] = "0123456789ABCDEF";
    if (http_fetch_needs_escape(c)) {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    } else {
        out += static_cast<char>(c);
    }
}

}  // namespace

std::string http_address_text(std::string_view cp932_address)
{
    std::string out;
    out.reserve(cp932_address.size());
    for (size_t i = 0; i < cp932_address.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(cp932_address[i]);
        if (c < 0x20 || c == 0x7F) return {};
        if (c == '\\') {
            out += '/';
            continue;
        }
        http_fetch_put(out, c);
        // A lead byte and its second byte go together: a backslash that is
        // the second byte of a double-byte character stays a backslash.
        if (cp932_is_lead(c) && i + 1 < cp932_address.size()) {
            const unsigned char t = static_cast<unsigned char>(cp932_address[++i]);
            if (t < 0x20 || t == 0x7F) return {};
            http_fetch_put(out, t);
        }
    }
    return out;
}

HttpFetchEnd http_fetch_file(std::string_view cp932_address, const std::string& posix_path,
                             const HttpFetchOptions& options)
{
    const std::string address = http_address_text(cp932_address);
    if (address.empty() || posix_path.empty() || !http_fetch_address_ok(address)) return HttpFetchEnd::kFailed;
    std::string folder, name;
    http_fetch_split(posix_path, folder, name);
    if (name.empty()) return HttpFetchEnd::kFailed;
    http_fetch_global_init();
    FetchBody body(folder, name);
    if (!body.open()) return HttpFetchEnd::kFailed;
    CURL* h = curl_easy_init();
    if (h == nullptr) return HttpFetchEnd::kFailed;

    HttpFetchSink sink;
    sink.handle = h;
    sink.fd = body.fd();
    sink.cap = options.max_bytes > 0 ? options.max_bytes : 0;
    sink.keep_going = &options.keep_going;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-type: application/octet-stream");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "HttpLoadFile");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (options.connect_timeout_seconds > 0)
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, options.connect_timeout_seconds);
    if (options.stall_seconds > 0) {
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, options.stall_seconds);
    }
    if (options.deadline_seconds > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT, options.deadline_seconds);
    // A Content-Length above the cap ends the fetch before the body; a body
    // without one is counted as it comes.
    if (sink.cap > 0) curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.cap));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &http_fetch_write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    if (options.keep_going) {
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &http_fetch_progress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &sink);
    }
    const CURLcode r = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(h);

    if (sink.too_large || r == CURLE_FILESIZE_EXCEEDED) return HttpFetchEnd::kTooLarge;
    if (r == CURLE_ABORTED_BY_CALLBACK) return HttpFetchEnd::kCancelled;
    if (r == CURLE_OPERATION_TIMEDOUT) return HttpFetchEnd::kTimedOut;
    // A body cut short (fewer bytes than the Content-Length, or a chunked
    // body that never ended) is CURLE_PARTIAL_FILE or a receive error: a
    // failure like any other.
    if (r != CURLE_OK || status != 200 || sink.refused || sink.failed) return HttpFetchEnd::kFailed;
    // The new file takes the mode of the file it replaces, else 0644.
    struct stat old {};
    const mode_t mode =
        ::stat(posix_path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : 0644;
    return body.place(posix_path, mode) ? HttpFetchEnd::kOk : HttpFetchEnd::kFailed;
}

int http_load_file(std::string_view cp932_address, const std::string& posix_path, const HttpFetchOptions& options)
{
    return http_fetch_file(cp932_address, posix_path, options) == HttpFetchEnd::kOk ? 1 : 0;
}

}  // namespace platform
