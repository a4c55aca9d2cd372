// Helpers shared by the platform tests: a scratch folder removed at the end
// of each test, and small file helpers.
#pragma once

#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::test {

// A fresh folder below /tmp (or $TMPDIR), removed with its contents when the
// object goes.  path() ends with "/".
class ScratchFolder {
public:
    ScratchFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string templ = std::string(base && base[0] == '/' ? base : "/tmp") + "/qvtest-XXXXXX";
        if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        path_ = templ + "/";
    }
    ~ScratchFolder()
    {
        ::nftw(path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) {
            ::chmod(p, 0700);
            ::remove(p);
            return 0;
        }, 16, FTW_DEPTH | FTW_PHYS);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

inline void write_text(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

inline std::string read_text(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void make_dir(const std::string& path) { ::mkdir(path.c_str(), 0755); }

}  // namespace platform::test
