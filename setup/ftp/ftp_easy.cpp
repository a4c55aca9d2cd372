#include "setup/ftp/ftp_easy.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/net/socket_peer.h"
#include "platform/text/cp932.h"
#include "setup/ftp/ftp_listing.h"

namespace {

// The largest listing read (a server that sends more is cut off).
constexpr size_t kFtpListingLimit = 64u << 20;

struct FtpModule {
    CURL* handle = nullptr;
    bool connected = false;
    bool encrypted = false;
    bool utf8 = false;
    std::string base;  // "ftp://host:port"
    std::string folder = "/";
    std::string user, password;
    int status = kFtpEasyOk;
    // Configuration.
    bool passive = false;
    bool allow_plain = false;
    std::string ca_file;
    int64_t max_download = kFtpEasyDefaultMaxDownload;
    long deadline = kFtpEasyDefaultDeadline;
    // The listing and where FindNext stands.
    std::vector<ftpeasy::ListedEntry> listing;
    size_t next = 0;
    bool more = false;
    bool global_ready = false;
    // The user's action: its end, what stopped it, and the one listing of
    // each folder it read.
    bool in_action = false;
    std::chrono::steady_clock::time_point action_end;
    int action_failure = kFtpEasyOk;
    std::string listed_folder;
    bool listed = false;
    std::vector<ftpeasy::ListedEntry> folder_listing;
    int (*cancel_poll)(void*) = nullptr;
    void* cancel_data = nullptr;
    std::chrono::steady_clock::time_point polled, performing_since;
    bool pollable = false;  // the request under way is a listing or a download
    bool cancelled = false;
    // A data connection from another address than the server's was refused.
    bool data_refused = false;
    std::string server_address;  // the control connection's peer, as text
};

FtpModule& ftp_module()
{
    static FtpModule m;
    return m;
}

void ftp_wipe(std::string& s)
{
    if (!s.empty()) explicit_bzero(s.data(), s.size());
    s.clear();
}

// A remote path in the server's form: "/" between folders (a backslash
// that is the second byte of a double-byte character stays) and, for a
// server that speaks UTF-8, converted to it.  False for a text with control
// characters, which would end the command that carries it.
bool ftp_remote_text(const char* text, std::string& out)
{
    if (text == nullptr) return false;
    std::string s(text);
    if (s.size() > 2047) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (platform::cp932_is_lead(c) && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (c == '\\') s[i] = '/';
    }
    if (ftp_module().utf8) {
        std::string u;
        if (!platform::cp932_to_utf8(s, u).ok) return false;
        s = std::move(u);
    }
    out = std::move(s);
    return true;
}

// An absolute remote path: relative ones below the current folder.
std::string ftp_absolute(const std::string& remote)
{
    if (!remote.empty() && remote[0] == '/') return remote;
    return ftp_module().folder + remote;
}

// The address of an absolute path: every byte but the unreserved ones and
// "/" percent-encoded, the leading "/" as "%2F" so the path starts at the
// server's root.
std::string ftp_url(const std::string& absolute)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string url = ftp_module().base + "/%2F";
    for (size_t i = 1; i < absolute.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(absolute[i]);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

size_t ftp_collect(char* data, size_t size, size_t n, void* user)
{
    auto* out = static_cast<std::string*>(user);
    const size_t bytes = size * n;
    if (out->size() + bytes > kFtpListingLimit) return 0;
    out->append(data, bytes);
    return bytes;
}

size_t ftp_discard(char*, size_t size, size_t n, void*) { return size * n; }

// A download's file and how much of the cap is left.
struct FtpDownload {
    std::FILE* file = nullptr;
    int64_t left = 0;
    bool too_large = false;
};

size_t ftp_write_file(char* data, size_t size, size_t n, void* user)
{
    auto* d = static_cast<FtpDownload*>(user);
    const size_t bytes = size * n;
    if (static_cast<int64_t>(bytes) > d->left) {
        d->too_large = true;
        return 0;
    }
    d->left -= static_cast<int64_t>(bytes);
    return std::fwrite(data, 1, bytes, d->file);
}

size_t ftp_read_file(char* data, size_t size, size_t n, void* user)
{
    return std::fread(data, size, n, static_cast<std::FILE*>(user));
}

// The data connection a server opened in active mode is taken only from
// the address its control connection goes to: anyone else on the network
// could connect to the port first and have the client take its bytes.
int ftp_accepted_socket(void* user, curl_socket_t fd, curlsocktype purpose)
{
    if (purpose != CURLSOCKTYPE_ACCEPT) return CURL_SOCKOPT_OK;
    auto& m = *static_cast<FtpModule*>(user);
    const std::string from = platform::net::socket_peer_text(static_cast<int>(fd));
    std::string server = m.server_address;
    char* primary = nullptr;
    if (curl_easy_getinfo(m.handle, CURLINFO_PRIMARY_IP, &primary) == CURLE_OK && primary != nullptr &&
        primary[0] != 0)
        server = platform::net::plain_address_text(primary);
    if (!from.empty() && from == server) return CURL_SOCKOPT_OK;
    m.data_refused = true;
    return CURL_SOCKOPT_ERROR;
}

// The transfer's progress: the user's poll asked about ten times a second.
int ftp_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& m = *static_cast<FtpModule*>(user);
    if (m.cancelled) return 1;
    if (m.cancel_poll == nullptr || !m.pollable) return 0;
    const auto now = std::chrono::steady_clock::now();
    // A request that ends within two seconds is never polled (an active
    // mode listing may wait a second for its connection): the user's window
    // is looked at only while the server keeps it waiting.
    if (now - m.performing_since < std::chrono::seconds(2)) return 0;
    if (now - m.polled < std::chrono::milliseconds(100)) return 0;
    m.polled = now;
    if (m.cancel_poll(m.cancel_data) != 0) m.cancelled = true;
    return m.cancelled ? 1 : 0;
}

// The milliseconds an operation may take: what is left of the action, or
// the deadline of its own.
long ftp_operation_ms(const FtpModule& m)
{
    if (!m.in_action) return m.deadline * 1000;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(m.action_end - std::chrono::steady_clock::now()).count();
    return left < 1 ? 1 : static_cast<long>(left);
}

// The options of every request on the connection's handle.
void ftp_prepare(FtpModule& m, bool tls)
{
    CURL* h = m.handle;
    curl_easy_reset(h);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_USERNAME, m.user.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, m.password.c_str());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
    // The whole operation (or what is left of the action), whatever pace
    // the server keeps.
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, ftp_operation_ms(m));
    curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, &ftp_accepted_socket);
    curl_easy_setopt(h, CURLOPT_SOCKOPTDATA, &m);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &ftp_progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &m);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &ftp_discard);
    if (tls) {
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m.ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, m.ca_file.c_str());
    } else {
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
    }
    // Active mode as configured; over TLS the data connections are opened
    // by the client (passive), as servers that demand protected data
    // channels expect.
    if (!m.passive && !tls) curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
}

// One request of the action: refused at once when the action already
// passed its deadline or was stopped; what stops it now is kept as its
// status (and the action's).
CURLcode ftp_perform(FtpModule& m, bool pollable = false)
{
    if (m.in_action && m.action_failure != kFtpEasyOk) {
        m.status = m.action_failure;
        return CURLE_OPERATION_TIMEDOUT;
    }
    if (m.in_action && std::chrono::steady_clock::now() >= m.action_end) {
        m.status = m.action_failure = kFtpEasyTimedOut;
        return CURLE_OPERATION_TIMEDOUT;
    }
    m.data_refused = false;
    m.performing_since = std::chrono::steady_clock::now();
    m.pollable = pollable;
    const CURLcode r = curl_easy_perform(m.handle);
    m.pollable = false;
    int failure = kFtpEasyOk;
    if (r == CURLE_ABORTED_BY_CALLBACK && m.data_refused) failure = kFtpEasyDataFromElsewhere;
    else if (r == CURLE_ABORTED_BY_CALLBACK && m.cancelled) failure = kFtpEasyCancelled;
    else if (r == CURLE_OPERATION_TIMEDOUT) failure = kFtpEasyTimedOut;
    if (failure != kFtpEasyOk) {
        m.status = failure;
        if (m.in_action) m.action_failure = failure;
    }
    return r;
}

size_t ftp_feature_line(char* data, size_t size, size_t n, void* user)
{
    std::string line(data, size * n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    size_t b = 0;
    while (b < line.size() && line[b] == ' ') ++b;
    std::string word = line.substr(b);
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (word == "UTF8" || word.rfind("UTF8 ", 0) == 0) *static_cast<bool*>(user) = true;
    return size * n;
}

// The login: a request that changes to the root folder and asks for the
// server's features (a server that refuses FEAT is asked without it).
CURLcode ftp_login(FtpModule& m, bool tls)
{
    bool utf8 = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        ftp_prepare(m, tls);
        curl_slist* quote = attempt == 0 ? curl_slist_append(nullptr, "FEAT") : nullptr;
        const std::string url = m.base + "/";
        curl_easy_setopt(m.handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m.handle, CURLOPT_NOBODY, 1L);
        if (quote != nullptr) curl_easy_setopt(m.handle, CURLOPT_QUOTE, quote);
        curl_easy_setopt(m.handle, CURLOPT_HEADERFUNCTION, &ftp_feature_line);
        curl_easy_setopt(m.handle, CURLOPT_HEADERDATA, &utf8);
        const CURLcode r = ftp_perform(m);
        curl_slist_free_all(quote);
        if (r == CURLE_QUOTE_ERROR && attempt == 0) continue;
        m.utf8 = utf8;
        return r;
    }
    return CURLE_QUOTE_ERROR;
}

int ftp_status_of(CURLcode r)
{
    switch (r) {
    case CURLE_OK: return kFtpEasyOk;
    case CURLE_USE_SSL_FAILED: return kFtpEasyNoTls;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CONNECT_ERROR: return kFtpEasyBadCertificate;
    case CURLE_LOGIN_DENIED: return kFtpEasyLoginRefused;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_WEIRD_SERVER_REPLY: return kFtpEasyUnreachable;
    default: return kFtpEasyFailed;
    }
}

bool ftp_host_ok(const std::string& host)
{
    if (host.empty() || host.size() > 253) return false;
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

// One request that sends a command (DELE, RMD, MKD) with an absolute path.
int ftp_command(const char* verb, const char* remote)
{
    FtpModule& m = ftp_module();
    if (!m.connected) return 0;
    std::string path;
    if (!ftp_remote_text(remote, path) || path.empty()) return 0;
    path = ftp_absolute(path);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    ftp_prepare(m, m.encrypted);
    const std::string command = std::string(verb) + " " + path;
    curl_slist* quote = curl_slist_append(nullptr, command.c_str());
    const std::string url = m.base + "/";
    curl_easy_setopt(m.handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m.handle, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(m.handle, CURLOPT_QUOTE, quote);
    const CURLcode r = ftp_perform(m);
    curl_slist_free_all(quote);
    m.listed = false;  // the folder's listing may have changed
    return r == CURLE_OK ? 1 : 0;
}

// The listing of the current folder: MLSD, else LIST, which is asked only
// when the server refused MLSD (a listing that passed the deadline or the
// size limit, was stopped or came from elsewhere is not asked for again).
bool ftp_read_listing(FtpModule& m, std::vector<ftpeasy::ListedEntry>& out)
{
    const std::string url = ftp_url(m.folder);
    for (const char* verb : {"MLSD", "LIST"}) {
        std::string body;
        ftp_prepare(m, m.encrypted);
        curl_easy_setopt(m.handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m.handle, CURLOPT_CUSTOMREQUEST, verb);
        curl_easy_setopt(m.handle, CURLOPT_WRITEFUNCTION, &ftp_collect);
        curl_easy_setopt(m.handle, CURLOPT_WRITEDATA, &body);
        const CURLcode r = ftp_perform(m, true);
        if (r != CURLE_OK) {
            const bool given_up = r == CURLE_OPERATION_TIMEDOUT || r == CURLE_ABORTED_BY_CALLBACK ||
                                  r == CURLE_WRITE_ERROR || r == CURLE_COULDNT_CONNECT || r == CURLE_RECV_ERROR ||
                                  r == CURLE_SEND_ERROR || r == CURLE_FTP_ACCEPT_FAILED ||
                                  r == CURLE_FTP_ACCEPT_TIMEOUT || r == CURLE_PARTIAL_FILE;
            if (given_up) return false;
            continue;
        }
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        out.clear();
        size_t at = 0;
        while (at < body.size()) {
            size_t end = body.find('\n', at);
            if (end == std::string::npos) end = body.size();
            const std::string_view line(body.data() + at, end - at);
            at = end + 1;
            ftpeasy::ListedEntry e;
            const bool parsed = verb[0] == 'M' ? ftpeasy::parse_mlsd_line(line, e)
                                               : ftpeasy::parse_list_line(line, e, local.tm_year + 1900, local.tm_mon + 1);
            std::string name;
            if (!parsed || !ftpeasy::accepted_remote_name(e.name, m.utf8, name)) continue;
            e.name = std::move(name);
            out.push_back(std::move(e));
        }
        return true;
    }
    return false;
}

}  // namespace

void FtpEasyConfigure(int passive, const char* ca_file, int allow_plain)
{
    FtpModule& m = ftp_module();
    m.passive = passive == 1;
    m.ca_file = ca_file != nullptr ? ca_file : "";
    m.allow_plain = allow_plain == 1;
}

void FtpEasyBeginAction()
{
    FtpModule& m = ftp_module();
    m.in_action = true;
    m.action_end = std::chrono::steady_clock::now() + std::chrono::seconds(m.deadline);
    m.action_failure = kFtpEasyOk;
    m.cancelled = false;
    m.listed = false;
    m.folder_listing.clear();
}

void FtpEasyEndAction()
{
    FtpModule& m = ftp_module();
    m.in_action = false;
    m.action_failure = kFtpEasyOk;
    m.cancelled = false;
    m.listed = false;
    m.folder_listing.clear();
}

void FtpEasySetCancelPoll(int (*poll)(void* data), void* data)
{
    FtpModule& m = ftp_module();
    m.cancel_poll = poll;
    m.cancel_data = data;
}

void FtpEasyLimits(int64_t max_download_bytes, int deadline_seconds)
{
    FtpModule& m = ftp_module();
    m.max_download = max_download_bytes > 0 ? max_download_bytes : kFtpEasyDefaultMaxDownload;
    m.deadline = deadline_seconds > 0 ? deadline_seconds : kFtpEasyDefaultDeadline;
}

int FtpEasyConnect(const char* server, const char* user, const char* password, int port)
{
    FtpModule& m = ftp_module();
    FtpEasyDisconnect();
    m.status = kFtpEasyFailed;
    std::string host = server != nullptr ? server : "";
    bool tls_only = false;
    if (host.size() >= 6 && strncasecmp(host.c_str(), "ftp://", 6) == 0) {
        host = host.substr(6);
    } else if (host.size() >= 7 && strncasecmp(host.c_str(), "ftps://", 7) == 0) {
        host = host.substr(7);
        tls_only = true;
    }
    if (host.size() > 2047) host.resize(2047);
    if (!ftp_host_ok(host)) {
        m.status = kFtpEasyBadServerName;
        return 0;
    }
    for (const char* text : {user, password})
        if (text != nullptr)
            for (const char* p = text; *p != 0; ++p)
                if (static_cast<unsigned char>(*p) < 0x20) {
                    m.status = kFtpEasyLoginRefused;
                    return 0;
                }
    if (!m.global_ready) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return 0;
        m.global_ready = true;
    }
    m.handle = curl_easy_init();
    if (m.handle == nullptr) return 0;
    m.base = "ftp://" + host + ":" + std::to_string(port > 0 && port <= 65535 ? port : 21);
    m.user = user != nullptr ? user : "";
    m.password = password != nullptr ? password : "";
    m.folder = "/";
    CURLcode r = ftp_login(m, true);
    m.encrypted = r == CURLE_OK;
    if (r == CURLE_USE_SSL_FAILED && m.allow_plain && !tls_only) {
        r = ftp_login(m, false);
        m.encrypted = false;
    }
    // A deadline, a stop or a refused data connection keeps the status the
    // request gave it.
    if (m.status != kFtpEasyTimedOut && m.status != kFtpEasyCancelled && m.status != kFtpEasyDataFromElsewhere)
        m.status = ftp_status_of(r);
    if (r == CURLE_OK) {
        char* primary = nullptr;
        if (curl_easy_getinfo(m.handle, CURLINFO_PRIMARY_IP, &primary) == CURLE_OK && primary != nullptr)
            m.server_address = platform::net::plain_address_text(primary);
    }
    if (r != CURLE_OK) {
        const int status = m.status;
        m.connected = true;  // so that the disconnect lets everything go
        FtpEasyDisconnect();
        m.status = status;
        return 0;
    }
    m.connected = true;
    return 1;
}

int FtpEasyLastStatus() { return ftp_module().status; }

int FtpEasyEncrypted() { return ftp_module().connected && ftp_module().encrypted ? 1 : 0; }

int FtpEasyDisconnect()
{
    FtpModule& m = ftp_module();
    if (!m.connected && m.handle == nullptr) return 1;
    if (m.handle != nullptr) {
        // The handle's copy of the password is replaced before it goes.
        curl_easy_setopt(m.handle, CURLOPT_PASSWORD, "");
        curl_easy_cleanup(m.handle);
    }
    m.handle = nullptr;
    ftp_wipe(m.password);
    ftp_wipe(m.user);
    m.connected = false;
    m.encrypted = false;
    m.listing.clear();
    m.more = false;
    m.folder = "/";
    m.listed = false;
    m.folder_listing.clear();
    return 1;
}

int FtpEasySetDir(const char* path)
{
    FtpModule& m = ftp_module();
    if (!m.connected) return 0;
    std::string dir;
    if (!ftp_remote_text(path, dir)) return 0;
    dir = ftp_absolute(dir);
    if (dir.back() != '/') dir += '/';
    ftp_prepare(m, m.encrypted);
    const std::string url = ftp_url(dir);
    curl_easy_setopt(m.handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m.handle, CURLOPT_NOBODY, 1L);
    if (ftp_perform(m) != CURLE_OK) return 0;
    if (dir != m.folder) m.listed = false;
    m.folder = dir;
    return 1;
}

namespace {

// The folder text, in the program's CP932 when the server speaks UTF-8.
bool ftp_folder_text(const std::string& folder, std::string& out)
{
    if (!ftp_module().utf8) {
        out = folder;
        return true;
    }
    return platform::utf8_to_cp932(folder, out).ok;
}

int ftp_copy_out(const std::string& text, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0) return 0;
    if (text.size() + 1 > static_cast<size_t>(size)) {
        buffer[0] = 0;
        return 0;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 1;
}

}  // namespace

int FtpEasyGetDir(char* buffer, int size)
{
    FtpModule& m = ftp_module();
    if (buffer != nullptr && size > 0) buffer[0] = 0;
    if (!m.connected) return 0;
    std::string folder;
    if (!ftp_folder_text(m.folder, folder)) return 0;
    return ftp_copy_out(folder, buffer, size);
}

int FtpEasyGetDirUrl(char* buffer, int size)
{
    FtpModule& m = ftp_module();
    if (buffer != nullptr && size > 0) buffer[0] = 0;
    if (!m.connected) return 0;
    std::string folder;
    if (!ftp_folder_text(m.folder, folder)) return 0;
    return ftp_copy_out(m.base + folder, buffer, size);
}

int FtpEasyRename(const char* old_remote, const char* new_remote)
{
    FtpModule& m = ftp_module();
    if (!m.connected) return 0;
    std::string from, to;
    if (!ftp_remote_text(old_remote, from) || !ftp_remote_text(new_remote, to) || from.empty() || to.empty())
        return 0;
    from = ftp_absolute(from);
    to = ftp_absolute(to);
    ftp_prepare(m, m.encrypted);
    curl_slist* quote = curl_slist_append(nullptr, ("RNFR " + from).c_str());
    quote = curl_slist_append(quote, ("RNTO " + to).c_str());
    const std::string url = m.base + "/";
    curl_easy_setopt(m.handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m.handle, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(m.handle, CURLOPT_QUOTE, quote);
    const CURLcode r = ftp_perform(m);
    curl_slist_free_all(quote);
    m.listed = false;
    return r == CURLE_OK ? 1 : 0;
}

int FtpEasyGet(const char* remote, const char* local)
{
    FtpModule& m = ftp_module();
    if (!m.connected || local == nullptr) return 0;
    std::string path;
    if (!ftp_remote_text(remote, path) || path.empty()) return 0;
    FtpDownload d;
    d.file = std::fopen(local, "wb");
    if (d.file == nullptr) return 0;
    d.left = m.max_download;
    ftp_prepare(m, m.encrypted);
    const std::string url = ftp_url(ftp_absolute(path));
    curl_easy_setopt(m.handle, CURLOPT_URL, url.c_str());
    // A size the server announces above the cap ends it before the data.
    curl_easy_setopt(m.handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m.max_download));
    curl_easy_setopt(m.handle, CURLOPT_WRITEFUNCTION, &ftp_write_file);
    curl_easy_setopt(m.handle, CURLOPT_WRITEDATA, &d);
    m.status = kFtpEasyOk;
    const CURLcode r = ftp_perform(m, true);
    const bool closed = std::fclose(d.file) == 0;
    if (r == CURLE_OK && closed) return 1;
    if (d.too_large || r == CURLE_FILESIZE_EXCEEDED) m.status = kFtpEasyTooLarge;
    else if (m.status == kFtpEasyOk) m.status = kFtpEasyFailed;
    // Nothing of a download that did not arrive whole stays.
    std::remove(local);
    return 0;
}

int FtpEasyPut(const char* local, const char* remote)
{
    FtpModule& m = ftp_module();
    if (!m.connected || local == nullptr) return 0;
    std::string path;
    if (!ftp_remote_text(remote, path) || path.empty()) return 0;
    std::FILE* f = std::fopen(local, "rb");
    if (f == nullptr) return 0;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    ftp_prepare(m, m.encrypted);
    const std::string url = ftp_url(ftp_absolute(path));
    curl_easy_setopt(m.handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m.handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m.handle, CURLOPT_READFUNCTION, &ftp_read_file);
    curl_easy_setopt(m.handle, CURLOPT_READDATA, f);
    if (size >= 0) curl_easy_setopt(m.handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    const CURLcode r = ftp_perform(m);
    m.listed = false;
    std::fclose(f);
    return r == CURLE_OK ? 1 : 0;
}

int FtpEasyDelete(const char* remote) { return ftp_command("DELE", remote); }

int FtpEasyRemoveDir(const char* remote) { return ftp_command("RMD", remote); }

int FtpEasyCreateDir(const char* remote) { return ftp_command("MKD", remote); }

int FtpEasyFindFirst(const char* pattern)
{
    FtpModule& m = ftp_module();
    m.more = false;
    m.listing.clear();
    m.next = 0;
    if (!m.connected || pattern == nullptr) return 0;
    // Within an action a folder is listed once, whatever the patterns.
    if (!(m.in_action && m.listed && m.listed_folder == m.folder)) {
        std::vector<ftpeasy::ListedEntry> all;
        m.listed = false;
        if (!ftp_read_listing(m, all)) return 0;
        m.folder_listing = std::move(all);
        m.listed_folder = m.folder;
        m.listed = m.in_action;
    }
    for (const auto& e : m.folder_listing)
        if (ftpeasy::wildcard_match(pattern, e.name)) m.listing.push_back(e);
    if (!m.in_action) m.folder_listing.clear();
    m.more = true;
    return 1;
}

int FtpEasyFindNext(char* name, int* length, int* date, int* time, int64_t* size, int want_folders)
{
    FtpModule& m = ftp_module();
    if (!m.connected) return 0;
    while (m.more && m.next < m.listing.size()) {
        const ftpeasy::ListedEntry& e = m.listing[m.next++];
        if (e.folder != (want_folders == 1)) continue;
        if (name != nullptr) std::memcpy(name, e.name.c_str(), e.name.size() + 1);
        if (length != nullptr) *length = static_cast<int>(e.name.size());
        if (date != nullptr) *date = e.date;
        if (time != nullptr) *time = e.time;
        if (size != nullptr) *size = e.size;
        return 1;
    }
    m.more = false;
    return 0;
}

int FtpEasyDetach(void*, int reason, void*)
{
    if (reason == 0) FtpEasyDisconnect();
    return 1;
}
