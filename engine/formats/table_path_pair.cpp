// Paths of the extension tables relative to their companion file's folder.
#include "engine/formats/table_path_pair.h"

#include <utility>

#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace {

// The first separator at a character boundary, npos for none.
std::size_t TablePathFindSeparator(const std::string& text, char separator)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (platform::cp932_is_lead(c) && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if (text[i] == separator) return i;
    }
    return std::string::npos;
}

std::size_t TablePathLastSeparator(const std::string& text)
{
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (platform::cp932_is_lead(c) && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if (c == '\\') last = i;
    }
    return last;
}

// Ends with a backslash that is a character of its own.
bool TablePathEndsWithSeparator(const std::string& text)
{
    return !text.empty() && TablePathLastSeparator(text) == text.size() - 1;
}

bool TablePathIsNetwork(const std::string& path) { return path.size() >= 2 && path[0] == '\\' && path[1] == '\\'; }

}  // namespace

void SplitFirstComponent(std::string& text, std::string& head, char separator)
{
    const std::size_t at = TablePathFindSeparator(text, separator);
    if (at == std::string::npos) {
        head = text;
        text.clear();
        return;
    }
    head = text.substr(0, at);
    text.erase(0, at + 1);
}

int CountSeparators(const std::string& text, char separator)
{
    int n = 0;
    std::string rest = text;
    for (;;) {
        const std::size_t at = TablePathFindSeparator(rest, separator);
        if (at == std::string::npos) return n;
        rest.erase(0, at + 1);
        ++n;
    }
}

namespace {

std::string TablePathRelative(const std::string& absolutePath, std::string baseFolder);
std::string TablePathAbsolute(std::string storedPath, std::string baseFolder, const std::string& overrideFolder);

}  // namespace

// A path that would come out empty (the base folder itself, or a text of
// two dots above an empty base) keeps its text: an empty field names no
// file, and the path would be lost.
std::string MakeRelativeTablePath(const std::string& absolutePath, std::string baseFolder)
{
    std::string out = TablePathRelative(absolutePath, std::move(baseFolder));
    return out.empty() ? absolutePath : out;
}

std::string MakeAbsoluteTablePath(std::string storedPath, std::string baseFolder, const std::string& overrideFolder)
{
    const std::string kept = storedPath;
    std::string out = TablePathAbsolute(std::move(storedPath), std::move(baseFolder), overrideFolder);
    return out.empty() ? kept : out;
}

namespace {

std::string TablePathRelative(const std::string& absolutePath, std::string baseFolder)
{
    if (absolutePath.empty()) return {};
    // A network path names its own root: it is kept whole (joined to a
    // drive on reading it would name another file).
    if (TablePathIsNetwork(absolutePath)) return absolutePath;
    if (!baseFolder.empty() && !TablePathEndsWithSeparator(baseFolder)) baseFolder += '\\';
    std::string a = absolutePath;
    std::string a0, b0;
    SplitFirstComponent(baseFolder, b0);
    SplitFirstComponent(a, a0);
    if (a0 != b0) return a0 + "\\" + a;
    for (;;) {
        std::string b, part;
        SplitFirstComponent(baseFolder, b);
        SplitFirstComponent(a, part);
        if (platform::equal_ascii_nocase(part, b)) {
            if (baseFolder.empty()) return a;
            continue;
        }
        std::string out;
        if (!b.empty())
            for (int k = 0; k < CountSeparators(baseFolder) + 1; ++k) out += "..\\";
        out += part;
        if (!a.empty()) out += "\\" + a;
        return out;
    }
}

std::string TablePathAbsolute(std::string storedPath, std::string baseFolder, const std::string& overrideFolder)
{
    if (storedPath.empty()) return {};
    if (!overrideFolder.empty()) {
        // Only the name and its extension are kept (the C runtime's split:
        // after the last backslash, slash or drive colon).
        std::size_t cut = std::string::npos;
        for (std::size_t i = 0; i < storedPath.size(); ++i) {
            const auto c = static_cast<unsigned char>(storedPath[i]);
            if (platform::cp932_is_lead(c) && i + 1 < storedPath.size()) {
                ++i;
                continue;
            }
            if (c == '\\' || c == '/' || (i == 1 && c == ':')) cut = i;
        }
        const std::string name = cut == std::string::npos ? storedPath : storedPath.substr(cut + 1);
        std::string out = overrideFolder;
        if (!TablePathEndsWithSeparator(out) && out.back() != '/') out += '\\';
        return out + name;
    }
    if (TablePathEndsWithSeparator(baseFolder)) baseFolder.pop_back();
    if (storedPath.size() >= 3 && storedPath[1] == ':' && storedPath[2] == '\\') return storedPath;
    if (TablePathIsNetwork(storedPath)) return storedPath;
    if (storedPath[0] == '\\') {
        // From the root of the base's drive (a base "C:\" has lost its
        // backslash above and still names its drive).
        if (baseFolder.size() >= 2 && baseFolder[1] == ':' &&
            (baseFolder.size() == 2 || baseFolder[2] == '\\'))
            return baseFolder.substr(0, 2) + storedPath;
        return storedPath;
    }
    std::string head;
    for (;;) {
        SplitFirstComponent(storedPath, head);
        if (head != "..") break;
        const std::size_t last = TablePathLastSeparator(baseFolder);
        if (last != std::string::npos) baseFolder.erase(last);
        if (storedPath.empty()) {
            head.clear();
            break;
        }
    }
    if (!baseFolder.empty() && !TablePathEndsWithSeparator(baseFolder)) baseFolder += '\\';
    if (head.empty()) return baseFolder + storedPath;
    if (!storedPath.empty()) return baseFolder + head + "\\" + storedPath;
    return baseFolder + head;
}

}  // namespace
