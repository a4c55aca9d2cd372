// Test-only: the FTP server of ftp_test_server.py started on 127.0.0.1 for
// the tests of the FTP client and of Netpick, and stopped by its process id.
// The password goes to the server on its standard input, the port comes back
// as the first line of its output; the child dies with the test program.
#pragma once

#include <string>

namespace ftp_test {

struct ServerOptions {
    bool tls = false;           // offer explicit TLS with a certificate made at start
    bool tls_required = false;  // refuse the login before TLS
    int trickle_bytes_per_second = 0;  // plain FTP only: data sent no faster than this (0: as fast as it goes)
    // Plain FTP only: listings (MLSD, LIST) sent no faster than this, files as fast as they go.
    int list_trickle_bytes_per_second = 0;
    // A third party: on every PORT or EPRT, a connection from this loopback
    // address ("127.0.0.2") reaches the client's data port first and sends
    // "HIJACKED-DATA!" (fourteen bytes), before the server's own data connection.
    std::string hijack_from;
};

class FtpTestServer {
public:
    FtpTestServer() = default;
    ~FtpTestServer() { stop(); }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    // Serves `root` for `user`; false with the reason when the server could
    // not start (python3-pyftpdlib missing, ...).
    bool start(const std::string& root, const std::string& user, const std::string& password,
               ServerOptions options, std::string& why);
    void stop();
    int port() const { return port_; }
    // The certificate the server made (PEM), for the client to trust.
    const std::string& certificate() const { return cert_; }
    // The commands the server received so far, one a line.
    std::string log() const;

private:
    int pid_ = -1;
    int port_ = 0;
    std::string folder_, log_, cert_;
};

// The script beside this file, and the interpreter that has pyftpdlib.
std::string server_script();
// A new private folder below the system's temporary folder.
std::string private_folder(const char* prefix);
void remove_tree(const std::string& folder);

}  // namespace ftp_test
