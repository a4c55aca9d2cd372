// The kit's services of the program: files through the platform (ordinary
// files only; writes through a temporary file renamed over the target).
// No password is ever asked: a protected drawing is refused.
#pragma once

#include "engine/exchange/kit_services.h"

class MyServices : public OdDbSystemServices {
public:
    std::string readFile(const std::string& posix_path) override;
    void writeFile(const std::string& posix_path, const std::string& bytes) override;
    // Always false: the engine has no console and keeps no passwords.
    bool AskPassword(const char* drawing_name, bool is_xref, std::string* password);

    // A test hook: fail the write after this many bytes (-1: never).
    long long failWriteAfter = -1;
};
