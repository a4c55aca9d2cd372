// Test-only: TMPDIR set to a folder of the test's own for as long as the
// object lives (the fetch areas of the updater and the update command go
// below it), and set back as it was afterwards.
#pragma once

#include <cstdlib>
#include <string>

namespace http_test {

class ScopedTmpdir {
public:
    ScopedTmpdir() = default;
    ~ScopedTmpdir() { restore(); }
    ScopedTmpdir(const ScopedTmpdir&) = delete;
    ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;

    void set(const std::string& folder)
    {
        if (!active_) {
            const char* old = std::getenv("TMPDIR");
            had_ = old != nullptr;
            old_ = had_ ? old : "";
        }
        active_ = true;
        setenv("TMPDIR", folder.c_str(), 1);
    }
    void restore()
    {
        if (!active_) return;
        if (had_)
            setenv("TMPDIR", old_.c_str(), 1);
        else
            unsetenv("TMPDIR");
        active_ = false;
    }

private:
    bool active_ = false, had_ = false;
    std::string old_;
};

}  // namespace http_test
