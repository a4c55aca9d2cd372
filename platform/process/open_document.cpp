#include "platform/process/open_document.h"

#include "platform/files/file_system.h"
#include "platform/process/program_start.h"

namespace platform {

namespace {

std::function<bool(const std::string&)>& opener()
{
    static std::function<bool(const std::string&)> f;
    return f;
}

}  // namespace

bool open_document(const std::string& posix_path)
{
    if (posix_path.empty() || posix_path.front() != '/' || !file_exists(posix_path)) return false;
    if (opener()) return opener()(posix_path);
    return spawn_detached("xdg-open", {posix_path}, true);
}

void set_document_opener(std::function<bool(const std::string&)> f) { opener() = std::move(f); }

}  // namespace platform
