// Helpers shared by the platform tests: a scratch folder removed at the end
// of each test, small file helpers, and HOME set for one test.
#pragma once

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <ftw.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// The whole file, empty when it cannot be read.  Read through the stream
// buffer in blocks: a character iterator costs seconds for a plug-in
// library in the sanitizer build.
inline std::string read_text(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    std::ostringstream bytes;
    bytes << f.rdbuf();
    return bytes.str();
}

inline void make_dir(const std::string& path) { ::mkdir(path.c_str(), 0755); }

// HOME (and no XDG config folder of the caller) for one test; both come
// back as they were when the object goes.
class HomeFolderGuard {
public:
    explicit HomeFolderGuard(const std::string& home)
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v != nullptr ? std::optional<std::string>(v) : std::nullopt);
        }
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    ~HomeFolderGuard()
    {
        for (auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    HomeFolderGuard(const HomeFolderGuard&) = delete;
    HomeFolderGuard& operator=(const HomeFolderGuard&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace platform::test
