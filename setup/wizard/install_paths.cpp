#include "setup/wizard/install_paths.h"

namespace wizard {

std::string DefaultInstallPath(const std::string& home)
{
    std::string h = home;
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    if (h == "/") h.clear();
    return h + "/.local/opt/" + kProductFolder + "/";
}

bool NormalizeInstallPath(std::string& text, std::string& parent, std::string& name, const std::string& home)
{
    bool unchanged = true;
    for (int round = 0; round < 16; ++round) {
        if (text == "~" || text.rfind("~/", 0) == 0) {
            std::string h = home;
            while (!h.empty() && h.back() == '/') h.pop_back();
            text = h + text.substr(1);
            unchanged = false;
            continue;
        }
        // 1. Not an absolute folder: the default.
        if (text.empty() || text[0] != '/') {
            text = DefaultInstallPath(home);
            unchanged = false;
            continue;
        }
        const size_t slashes = [&] {
            size_t n = 0;
            for (char c : text) n += c == '/';
            return n;
        }();
        // 2. One "/": the root gets the product folder, "/opt" a final "/".
        if (slashes == 1) {
            text += text.size() == 1 ? std::string(kProductFolder) + "/" : std::string("/");
            unchanged = false;
            continue;
        }
        const size_t last = text.rfind('/');
        const size_t before = text.rfind('/', last - 1);
        // 3. The last two side by side.
        if (before + 1 == last) {
            if (last + 1 == text.size()) text.pop_back();
            else text += std::string("/") + kProductFolder + "/";
            unchanged = false;
            continue;
        }
        // The folder typed last is the folder installed into.
        if (last + 1 != text.size()) {
            text += '/';
            unchanged = false;
            continue;
        }
        // 4. The split.
        parent = text.substr(0, before + 1);
        name = text.substr(before + 1, last - before - 1);
        return unchanged;
    }
    // Not reached for any text; the default as the last word.
    text = DefaultInstallPath(home);
    const size_t last = text.rfind('/');
    const size_t before = text.rfind('/', last - 1);
    parent = text.substr(0, before + 1);
    name = text.substr(before + 1, last - before - 1);
    return false;
}

}  // namespace wizard
