// Test-only: the HTTP server of http_test_server.py started on 127.0.0.1
// for the fetch, update command and updater tests, stopped by its process
// id.  The port comes back as the first line of its output; the child dies
// with the test program.
#pragma once

#include <string>

namespace http_test {

class HttpTestServer {
public:
    HttpTestServer() = default;
    ~HttpTestServer() { stop(); }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Serves the files below `root`; false with the reason when the server
    // could not start.
    bool start(const std::string& root, std::string& why);
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string base() const;
    // The request paths the server received so far, one a line.
    std::string log() const;

private:
    int pid_ = -1;
    int port_ = 0;
    std::string folder_, log_;
};

}  // namespace http_test
