// The FTP client module: one connection at a time to an FTP server, over
// libcurl, with plain functions that answer 1 for success and 0 for failure
// (0 without touching the server while nothing is connected).
//
// Connections are encrypted: FtpEasyConnect asks for explicit TLS (AUTH
// TLS) and checks the server's certificate and host name against the
// system's CA store (or the CA file given to FtpEasyConfigure); a server
// that offers no TLS is used in plain FTP only when the caller allowed it
// after the user agreed, and a certificate that fails the check ends the
// connection before the login is sent.  The password is handed to libcurl
// as an option, never put into an address, a message or a log.
//
// Remote paths are the program's texts (CP932, "\" between folders): a
// backslash becomes "/", except one that is the second byte of a double-
// byte character.  Names a server lists are checked (ftp_listing.h) before
// they are returned.  Local paths are POSIX paths, passed as they are.
#pragma once

#include <cstdint>

// The agent name of the module (FTP sends none).
inline constexpr const char* kFtpEasyAgent = "RuvIvezAVA";

// Why the last FtpEasyConnect failed.
enum FtpEasyStatus : int {
    kFtpEasyOk = 0,
    kFtpEasyNoTls = 1,           // the server offers no TLS (plain FTP not allowed)
    kFtpEasyBadCertificate = 2,  // the certificate or host name did not verify: nothing was sent
    kFtpEasyLoginRefused = 3,
    kFtpEasyUnreachable = 4,
    kFtpEasyFailed = 5,
    kFtpEasyBadServerName = 6,
    kFtpEasyTooLarge = 7,  // a download passed the cap: stopped, the local file removed
    kFtpEasyTimedOut = 8,  // an operation (or the action it belongs to) passed the deadline
    // Active mode: the data connection came from another address than the
    // server's (a third party on the network): refused, nothing of it kept.
    kFtpEasyDataFromElsewhere = 9,
    kFtpEasyCancelled = 10,  // the user stopped the action
};

// The defaults of FtpEasyLimits.
inline constexpr int64_t kFtpEasyDefaultMaxDownload = 256LL << 20;
inline constexpr int kFtpEasyDefaultDeadline = 600;

// Passive mode (1) or active (0, the default: the server opens each data
// connection, which is taken only from the address of the server's own
// connection); the CA file to trust instead
// of the system's store (null or empty: the system's); whether a server
// without TLS may be used in plain FTP by the next connects.
void FtpEasyConfigure(int passive, const char* ca_file, int allow_plain);
// The largest file a download takes (bytes; below 1: the default 256 MiB)
// and the most seconds any one operation may take, connecting included
// (below 1: the default 600).  A download that passes either is stopped and
// its local file removed; FtpEasyLastStatus then says which.
void FtpEasyLimits(int64_t max_download_bytes, int deadline_seconds);

// One action of the user (a refresh of a folder's lists, a download, an
// upload): from FtpEasyBeginAction to FtpEasyEndAction every operation
// shares the one deadline of FtpEasyLimits, counted from the beginning, and
// a folder is listed once (FtpEasyFindFirst picks its pattern's entries from
// that one listing; a listing that passed the deadline is not asked for
// again in another form).  Once the action passed its deadline or was
// stopped, every further operation in it fails at once with that status.
// Without an action each operation has the deadline to itself.
void FtpEasyBeginAction();
void FtpEasyEndAction();
// A poll the module calls about ten times a second while a listing or a
// download keeps waiting on the server (from two seconds on; null:
// none); a nonzero answer stops the action (kFtpEasyCancelled).
void FtpEasySetCancelPoll(int (*poll)(void* data), void* data);

// Connects (a leading "ftp://" of any case is dropped; a port below 1 is the
// default 21), closing any open connection first.  A server given as
// "ftps://host" (any case) is used over TLS only, whatever the
// configuration allows.
int FtpEasyConnect(const char* server, const char* user, const char* password, int port);
// The status of the last connect, or of the last operation that passed a
// limit, was stopped or refused a data connection; and 1 when the open
// connection is encrypted.
int FtpEasyLastStatus();
int FtpEasyEncrypted();
// Closes everything; always 1.
int FtpEasyDisconnect();
// Makes the remote folder current (1 when the server changed to it).
int FtpEasySetDir(const char* path);
// Copies the remote current folder ("/dir/sub/", CP932), or that folder as
// an address ("ftp://host:port/dir/sub/"), into the caller's buffer of
// `size` bytes; 0 when it does not fit (the buffer then holds "").
int FtpEasyGetDir(char* buffer, int size);
int FtpEasyGetDirUrl(char* buffer, int size);
// Renames a remote file (relative to the current folder or absolute).
int FtpEasyRename(const char* old_remote, const char* new_remote);
// Downloads a remote file (relative to the current folder) to a local
// path, overwriting it; binary.  Bounded by FtpEasyLimits; a download that
// fails leaves no local file.
int FtpEasyGet(const char* remote, const char* local);
// Uploads a local file under a remote name; binary.
int FtpEasyPut(const char* local, const char* remote);
int FtpEasyDelete(const char* remote);
int FtpEasyRemoveDir(const char* remote);
int FtpEasyCreateDir(const char* remote);
// Lists the current remote folder for a pattern ("*.gyw", "*.*"); 1 when
// the listing could be read.
int FtpEasyFindFirst(const char* pattern);
// The next listed entry that is a folder (want_folders 1) or a file (any
// other value): its name (CP932, at most 255 bytes: the buffer holds 256),
// the name's length, the date (yyyymmdd) and time (hhmmss) of its last
// write in local time, and its size; 0 at the end.
int FtpEasyFindNext(char* name, int* length, int* date, int* time, int64_t* size, int want_folders);
// The entry point of a library that builds the module in: reason 0 (the
// library leaves the process) disconnects; 1 for every reason.
int FtpEasyDetach(void* module, int reason, void* reserved);
