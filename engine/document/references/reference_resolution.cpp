// Finding the file a symbol, overlay or image record names: by its relative
// path against the base, by its absolute path, beside the base (overlays)
// or in the application's symbol folder (symbols).
#include <cstring>

#include "engine/support/engine_settings.h"
#include "engine/document/references/reference_rules.h"
#include "engine/document/tovwin_doc.h"
#include "engine/document/references/reference_path_pair.h"
#include "engine/records/reference_paths.h"
#include "engine/support/mbcs_strings.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {

// Index of the last separator ("\" or "/", whole characters), npos for none.
std::size_t ReferenceLastSeparator(const std::string& s)
{
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // A lead byte takes its trail byte with it, because a CP932 trail byte can be 5C, the code
        // of "\". For the bytes 5C 95 5C the answer is index 0, where a plain byte search would
        // give 2.
        if (platform::cp932_is_lead(c) && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/') last = i;
    }
    return last;
}

bool ReferenceIsAbsolute(const std::string& s)
{
    // Expects the stored form: "Z:\a" and "Z:/a" pass, "Z:a" and a POSIX "/a" do not. Callers
    // therefore convert with ReferenceStoredForm first.
    if (s.size() >= 3 && s[1] == ':' && (s[2] == '\\' || s[2] == '/')) return true;
    return s.size() >= 2 && s[0] == '\\' && s[1] == '\\';
}

// The buffer behind out must hold kPathBufferBytes; the limit passed is one less, for the
// terminator.
void ReferencePut(char* out, const std::string& text) { CopyMbcsString(out, text.c_str(), kPathBufferBytes - 1); }

}  // namespace

std::string ReferenceStoredForm(const char* path)
{
    // Null becomes an empty string, so callers test for a missing path with empty() alone.
    if (path == nullptr) return {};
    if (path[0] == '/') return platform::to_stored_path(path);
    return path;
}

bool ReferenceIsAbsolutePath(const std::string& stored) { return ReferenceIsAbsolute(stored); }

std::string ReferenceAbsoluteForm(const char* base, const char* drawingPath, const char* file)
{
    std::string path = ReferenceStoredForm(file);
    // "/" is never a trail byte of a double-byte character.
    for (char& c : path)
        if (c == '/') c = '\\';
    if (path.empty() || ReferenceIsAbsolute(path)) return path;
    // The drawing's own path stands in only for an empty base. A base that is itself relative is
    // not replaced by it, and the file path then comes back unresolved.
    std::string from = ReferenceStoredForm(base);
    if (from.empty()) from = ReferenceStoredForm(drawingPath);
    if (from.empty() || !ReferenceIsAbsolute(from)) return path;
    char made[kPathBufferBytes] = {};
    if (MakeAbsoluteReferencePath(from.c_str(), path.c_str(), made) != 1 || made[0] == '\0') return path;
    return made;
}

int ReferenceFileExists(const char* stored)
{
    if (stored == nullptr || *stored == '\0') return 0;
    // A POSIX path has to become "Z:\..." before the test below, which would otherwise refuse it.
    const std::string s = ReferenceStoredForm(stored);
    // Only absolute paths: a bare or dotted name would be looked up from
    // whatever the current folder is.
    if (!ReferenceIsAbsolute(s)) return 0;
    const std::string posix = platform::resolve_stored_path(s);
    if (posix.empty() || posix[0] != '/') return 0;
    return platform::is_regular_file(posix) ? 1 : 0;
}

std::string ReferenceFileName(const char* path)
{
    if (path == nullptr) return {};
    const std::string s = path;
    const std::size_t cut = ReferenceLastSeparator(s);
    // A path that ends in a separator gives an empty name, which callers treat as nothing to look
    // for.
    return cut == std::string::npos ? s : s.substr(cut + 1);
}

std::string ReferenceBesideBase(const char* base, const char* path)
{
    const std::string b = ReferenceStoredForm(base);
    const std::string name = ReferenceFileName(path);
    if (b.empty() || name.empty()) return {};
    const std::size_t cut = ReferenceLastSeparator(b);
    if (cut == std::string::npos) return {};
    // The cut keeps the separator: "C:\a\plan.gyz" with "D:\b\x.gyz" gives "C:\a\x.gyz".
    return b.substr(0, cut + 1) + name;
}

// Returns how the file was found: 1 by the relative path, 2 by the absolute path, 3 beside the
// base, 0 not at all. On 0 a non-null out still holds the absolute path that was tried, so the
// wrappers below clear it themselves. The relative path goes first, so a drawing moved together
// with its files finds the moved copies even while the old ones still exist.
int CTovwinDoc::ResolveReferencePath(const char* base, const char* absolutePath, const char* relativePath,
                                     char* out) const
{
    if (out == nullptr) return 0;
    out[0] = '\0';
    const std::string stored = ReferenceStoredForm(base);
    if (relativePath != nullptr && *relativePath) {
        char made[kPathBufferBytes] = {};
        // The document's own path serves as the base when the caller gives none, but for the
        // relative step alone; the search beside the base further down needs a base from the
        // caller.
        const std::string from = stored.empty() ? ReferenceStoredForm(m_strPathName.c_str()) : stored;
        if (!from.empty() && MakeAbsoluteReferencePath(from.c_str(), relativePath, made) == 1 && made[0] &&
            ReferenceFileExists(made)) {
            ReferencePut(out, made);
            return 1;
        }
    }
    // Copied before it is tested, so the check runs on exactly the text the caller will receive.
    ReferencePut(out, absolutePath ? absolutePath : "");
    if (ReferenceFileExists(out)) return 2;
    if (!stored.empty()) {
        const std::string beside = ReferenceBesideBase(stored.c_str(), absolutePath);
        if (!beside.empty() && ReferenceFileExists(beside.c_str())) {
            ReferencePut(out, beside);
            return 3;
        }
    }
    return 0;
}

int CTovwinDoc::ResolveSymbolPath(const char* base, const char* absolutePath, const char* relativePath,
                                  char* out) const
{
    const int found = ResolveReferencePath(base, absolutePath, relativePath, out);
    // A file found beside the base (3) does not count for a symbol; the search goes on in the
    // symbol folder, and whatever out holds by then is overwritten or cleared.
    if (found == 1 || found == 2) return 1;
    // The symbol folder; an empty one finds nothing.
    const std::string folder = ReferenceStoredForm(engineSettings.m_strSymbolFolder.c_str());
    const std::string name = ReferenceFileName(absolutePath);
    if (folder.empty() || name.empty()) {
        if (out) out[0] = '\0';
        return 0;
    }
    std::string path = folder;
    if (path.back() != '\\' && path.back() != '/') path += '\\';
    path += name;
    if (ReferenceFileExists(path.c_str())) {
        ReferencePut(out, path);
        return 1;
    }
    out[0] = '\0';
    return 0;
}

// Accepts all three ways of finding the file, including beside the base, and reduces them to 1.
int CTovwinDoc::ResolveOverlayPath(const char* base, const char* absolutePath, const char* relativePath,
                                   char* out) const
{
    if (ResolveReferencePath(base, absolutePath, relativePath, out) != 0) return 1;
    if (out) out[0] = '\0';
    return 0;
}

int CTovwinDoc::ResolveImagePath(const char* base, const char* absolutePath, const char* relativePath,
                                 char* out) const
{
    const int found = ResolveReferencePath(base, absolutePath, relativePath, out);
    if (found == 1 || found == 2) return 1;
    // Result 3 also ends here, with the path beside the base already in out, so it is cleared to
    // match the 0 returned.
    if (out) out[0] = '\0';
    return 0;
}
