#include "platform/net/http_fetch.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "platform/text/cp932.h"

namespace platform {
namespace {

struct HttpFetchSink {
    CURL* handle = nullptr;
    int fd = -1;
    bool refused = false;  // a status other than 200: nothing is written
    bool failed = false;   // a write to the file failed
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
    size_t done = 0;
    while (done < bytes) {
        const ssize_t w = ::write(sink->fd, data + done, bytes - done);
        if (w <= 0) {
            sink->failed = true;
            return 0;
        }
        done += static_cast<size_t>(w);
    }
    return bytes;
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

}  // namespace

namespace {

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

int http_load_file(std::string_view cp932_address, const std::string& posix_path, const HttpFetchOptions& options)
{
    const std::string address = http_address_text(cp932_address);
    if (address.empty() || posix_path.empty() || !http_fetch_address_ok(address)) return 0;
    std::string folder, name;
    http_fetch_split(posix_path, folder, name);
    if (name.empty()) return 0;
    http_fetch_global_init();
    CURL* h = curl_easy_init();
    if (h == nullptr) return 0;

    std::string temp = folder + "/." + name + ".fetch-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        curl_easy_cleanup(h);
        return 0;
    }
    HttpFetchSink sink;
    sink.handle = h;
    sink.fd = fd;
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
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &http_fetch_write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    const CURLcode r = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(h);

    // A body cut short (fewer bytes than the Content-Length, or a chunked
    // body that never ended) is CURLE_PARTIAL_FILE or a receive error: a
    // failure like any other.
    bool ok = r == CURLE_OK && status == 200 && !sink.refused && !sink.failed;
    if (ok) {
        // The new file takes the mode of the file it replaces, else 0644.
        struct stat old {};
        const mode_t mode = ::stat(posix_path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777)
                                                                                          : 0644;
        ok = ::fchmod(fd, mode & 0777) == 0 && ::fsync(fd) == 0;
    }
    if (::close(fd) != 0) ok = false;
    if (ok) ok = std::rename(temp.c_str(), posix_path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok ? 1 : 0;
}

}  // namespace platform
