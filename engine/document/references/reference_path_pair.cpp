// Reference paths relative to a base file and back.
#include "engine/document/references/reference_path_pair.h"

#include <cstring>
#include <string>

#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"
#include "engine/support/mbcs_strings.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace {

// The next backslash at or after from (whole characters), npos for none.
std::size_t RefPathNextSep(const std::string& s, std::size_t from)
{
    // The scan begins at the start of the string even when from is larger, because only a walk
    // from the first byte tells a lead byte from a trail byte. In CP932 a trail byte can be 0x5C,
    // the code of the backslash, and a scan begun in mid-string could take it for a separator.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (platform::cp932_is_lead(c) && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (c == '\\' && i >= from) return i;
    }
    return std::string::npos;
}

std::size_t RefPathLastSep(const std::string& s)
{
    // Stays npos when s holds no separator, which MakeAbsoluteReferencePath takes as having no
    // folder left to climb out of.
    std::size_t last = std::string::npos;
    for (std::size_t at = RefPathNextSep(s, 0); at != std::string::npos; at = RefPathNextSep(s, at + 1)) last = at;
    return last;
}

int RefPathCountSeps(const std::string& s, std::size_t from)
{
    int n = 0;
    for (std::size_t at = RefPathNextSep(s, from); at != std::string::npos; at = RefPathNextSep(s, at + 1)) ++n;
    return n;
}

struct RefPathParts {
    std::string drive, folder, name, ext;
};

// The C runtime's split: a drive letter and colon, the folder with its
// backslashes, the base name and the extension with its dot.
RefPathParts RefPathSplit(const std::string& path)
{
    RefPathParts p;
    std::string rest = path;
    // A UNC path has a backslash as its second byte, so its drive stays empty and the server and
    // share remain at the front of folder.
    if (rest.size() >= 2 && rest[1] == ':') {
        p.drive = rest.substr(0, 2);
        rest = rest.substr(2);
    }
    std::size_t cut = std::string::npos;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const auto c = static_cast<unsigned char>(rest[i]);
        if (platform::cp932_is_lead(c) && i + 1 < rest.size()) {
            ++i;
            continue;
        }
        // A forward slash ends the folder here too, whereas RefPathNextSep stops at backslashes
        // only.
        if (c == '\\' || c == '/') cut = i;
    }
    if (cut != std::string::npos) {
        p.folder = rest.substr(0, cut + 1);
        rest = rest.substr(cut + 1);
    }
    // A plain byte search is enough for the dot, since 0x2E is not a trail byte in CP932. It runs
    // after the folder is cut off, so a dot in a folder name is not taken for the extension.
    const std::size_t dot = rest.rfind('.');
    if (dot != std::string::npos) {
        p.ext = rest.substr(dot);
        rest = rest.substr(0, dot);
    }
    p.name = rest;
    return p;
}

// The C runtime's join.
std::string RefPathJoin(const std::string& drive, const std::string& folder, const std::string& name,
                        const std::string& ext)
{
    std::string out = drive + folder;
    // An empty folder gets no separator, so a bare name does not turn into a rooted path.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') out += '\\';
    out += name;
    if (!ext.empty() && ext.front() != '.') out += '.';
    return out + ext;
}

void RefPathPut(char* out, const std::string& text)
{
    CopyMbcsString(out, text.c_str(), kPathBufferBytes - 1);
}

bool RefPathIsUnc(const char* p) { return p[0] == '\\' && p[1] == '\\'; }

}  // namespace

int SplitUncPrefix(char* folder, char* prefix)
{
    const std::string f = folder;
    if (f.size() < 2 || f[0] != '\\' || f[1] != '\\') return 0;
    const std::size_t server = RefPathNextSep(f, 2);
    if (server == std::string::npos) return 0;
    const std::size_t share = RefPathNextSep(f, server + 1);
    if (share == std::string::npos) return 0;
    std::strcpy(prefix, f.substr(0, share).c_str());
    std::strcpy(folder, f.substr(share).c_str());
    return 1;
}

int MakeRelativeReferencePath(const char* basePath, const char* path, char* out)
{
    if (basePath == nullptr || path == nullptr || !*basePath || !*path || out == nullptr) return 0;
    const RefPathParts b = RefPathSplit(basePath);
    const RefPathParts p = RefPathSplit(path);
    if (!platform::equal_ascii_nocase(b.drive, p.drive) || RefPathIsUnc(basePath) != RefPathIsUnc(path)) {
        RefPathPut(out, path);
        return 0;
    }
    std::string f1 = b.folder, f2 = p.folder;
    if (RefPathIsUnc(basePath)) {
        char b1[kPathBufferBytes * 2] = {}, b2[kPathBufferBytes * 2] = {}, x1[kPathBufferBytes * 2] = {},
             x2[kPathBufferBytes * 2] = {};
        if (f1.size() >= sizeof b1 || f2.size() >= sizeof b2) return 0;
        std::strcpy(b1, f1.c_str());
        std::strcpy(b2, f2.c_str());
        // Works on copies, as the split shortens its argument. After it both folders start at the
        // share's root and can be compared like folders on one drive.
        if (!SplitUncPrefix(b1, x1) || !SplitUncPrefix(b2, x2)) return 0;
        if (!platform::equal_ascii_nocase(x1, x2)) {
            RefPathPut(out, path);
            return 0;
        }
        f1 = b1;
        f2 = b2;
    }
    std::size_t i1 = 0, i2 = 0;
    for (;;) {
        const std::size_t s1 = RefPathNextSep(f1, i1);
        const std::size_t s2 = RefPathNextSep(f2, i2);
        if (s1 == std::string::npos && s2 == std::string::npos) {
            RefPathPut(out, RefPathJoin("", ".\\", p.name, p.ext));
            return 1;
        }
        // The base folder is used up first, so the path lies below it and the rest of its folders
        // follow the single dot.
        if (s1 == std::string::npos) {
            RefPathPut(out, RefPathJoin("", ".\\" + f2.substr(i2), p.name, p.ext));
            return 1;
        }
        std::string up;
        for (int k = 0; k < 1 + RefPathCountSeps(f1, s1 + 1); ++k) up += "..\\";
        if (s2 == std::string::npos) {
            RefPathPut(out, RefPathJoin("", up, p.name, p.ext));
            return 1;
        }
        if (platform::equal_ascii_nocase(f1.substr(i1, s1 - i1), f2.substr(i2, s2 - i2))) {
            i1 = s1 + 1;
            i2 = s2 + 1;
            continue;
        }
        RefPathPut(out, RefPathJoin("", up + f2.substr(i2), p.name, p.ext));
        return 1;
    }
}

int MakeAbsoluteReferencePath(const char* basePath, const char* relativePath, char* out)
{
    if (basePath == nullptr || relativePath == nullptr || !*basePath || !*relativePath || out == nullptr) return 0;
    const RefPathParts b = RefPathSplit(basePath);
    const RefPathParts r = RefPathSplit(relativePath);
    if (!r.drive.empty() || RefPathIsUnc(relativePath)) {
        RefPathPut(out, relativePath);
        return 1;
    }
    const bool unc = RefPathIsUnc(basePath);
    // Emptied before the steps that can fail, so their early returns leave an empty text.
    // relativePath is still read below, so out must not be the same buffer.
    out[0] = '\0';
    std::string f1 = b.folder, prefix;
    if (unc) {
        char folder[kPathBufferBytes * 2] = {}, head[kPathBufferBytes * 2] = {};
        if (f1.size() >= sizeof folder) return 0;
        std::strcpy(folder, f1.c_str());
        if (!SplitUncPrefix(folder, head)) return 0;
        f1 = folder;
        prefix = head;
    }
    const std::string lead = unc ? prefix : b.drive;
    // A rooted path replaces the base's folders and takes over just its drive or its server and
    // share.
    if (relativePath[0] == '\\') {
        RefPathPut(out, RefPathJoin("", lead + r.folder, r.name, r.ext));
        return 1;
    }
    // Without its closing backslash, cutting f1 at the last separator removes one whole folder:
    // \a\b becomes \a, then an empty text, and a further two-dot component fails.
    if (!f1.empty() && f1.back() == '\\') f1.pop_back();
    const std::string& f2 = r.folder;
    std::size_t at = 0;
    while (at < f2.size()) {
        const std::size_t sep = RefPathNextSep(f2, at);
        const std::string part = f2.substr(at, sep == std::string::npos ? std::string::npos : sep - at);
        if (part == ".") {
        } else if (part == "..") {
            const std::size_t last = RefPathLastSep(f1);
            if (last == std::string::npos) {
                out[0] = '\0';
                return 0;
            }
            f1 = f1.substr(0, last);
        } else {
            break;
        }
        if (sep == std::string::npos) {
            at = f2.size();
            break;
        }
        at = sep + 1;
    }
    RefPathPut(out, RefPathJoin("", lead + f1 + "\\" + f2.substr(at), r.name, r.ext));
    return 1;
}

// A null or empty base falls back on the document's own path. When that is empty as well, out is
// emptied, unlike the free function, which leaves out untouched for an empty base.
int CTovwinDoc::MakeRelativePath(const char* base, const char* path, char* out) const
{
    if (out == nullptr) return 0;
    const std::string from = base != nullptr && *base ? std::string(base) : m_strPathName;
    if (from.empty()) {
        out[0] = '\0';
        return 0;
    }
    return MakeRelativeReferencePath(from.c_str(), path, out);
}

// Chooses its base as MakeRelativePath does, so a text made against the document's path is
// resolved against the same path.
int CTovwinDoc::MakeAbsolutePath(const char* base, const char* path, char* out) const
{
    if (out == nullptr) return 0;
    const std::string from = base != nullptr && *base ? std::string(base) : m_strPathName;
    if (from.empty()) {
        out[0] = '\0';
        return 0;
    }
    return MakeAbsoluteReferencePath(from.c_str(), path, out);
}
