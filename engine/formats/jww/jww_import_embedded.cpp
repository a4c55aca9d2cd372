// A picture inside a jww drawing, named by a "%temp%" path, becomes a file
// of the document's output folder (which goes with the document) that the
// image record refers to.  The file takes the last part of the picture's
// name (".gz" dropped), made safe: control bytes and characters a file name
// may not hold become "_", and a name already taken gets "(2)", "(3)" ...
// before its extension; an existing file is never replaced.
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/document/open_save/open_notices.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_doc.h"
#include "engine/formats/jww/jww_embedded_images.h"
#include "platform/files/owned_files.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {

constexpr std::size_t kJwwCopyNameBytes = 200;
constexpr int kJwwCopyTries = 1000;

std::string JwwCopyName(const std::string& stored)
{
    std::string name = stored;
    if (name.size() > 3 && (name.compare(name.size() - 3, 3, ".gz") == 0 || name.compare(name.size() - 3, 3, ".GZ") == 0))
        name.resize(name.size() - 3);
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (platform::cp932_is_lead(c) && i + 1 < name.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':') start = i + 1;
    }
    std::string safe;
    for (std::size_t i = start; i < name.size() && safe.size() < kJwwCopyNameBytes; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (platform::cp932_is_lead(c)) {
            if (i + 1 >= name.size() || safe.size() + 2 > kJwwCopyNameBytes) break;
            safe += name[i];
            safe += name[++i];
        } else if (c < 0x20 || c == 0x7F || std::strchr("<>\"|?*", c) != nullptr) {
            safe += '_';
        } else {
            safe += static_cast<char>(c);
        }
    }
    while (!safe.empty() && (safe.back() == '.' || safe.back() == ' ')) safe.pop_back();
    return safe.empty() ? std::string("picture") : safe;
}

std::string JwwCopyNumbered(const std::string& name, int k)
{
    if (k <= 1) return name;
    const std::size_t dot = name.rfind('.');
    const std::string suffix = "(" + std::to_string(k) + ")";
    return dot == std::string::npos || dot == 0 ? name + suffix : name.substr(0, dot) + suffix + name.substr(dot);
}

}  // namespace

std::string CJwwDoc::JwwEmbeddedImagePath(const std::string& path)
{
    const int i = FindJwwEmbeddedImage(m_Images, JwwEmbeddedImageName(path));
    if (i < 0) return {};
    const auto at = static_cast<std::size_t>(i);
    if (m_ImageCopies.size() != m_Images.size()) m_ImageCopies.assign(m_Images.size(), std::string());
    if (!m_ImageCopies[at].empty()) return m_ImageCopies[at];
    std::string bytes;
    if (!JwwEmbeddedImageBytes(m_Images[at], bytes)) {
        // Damaged picture data: the text stays, and the reader says the
        // drawing was not whole.
        m_bDamaged = true;
        m_pDoc->m_nOpenNotice |= kOpenNoticeDamaged;
        return {};
    }
    CTovwinDoc& doc = *m_pDoc;
    if (!doc.PrepareOutputFolder() || doc.m_szOutputFolder[0] == '\0') return {};
    std::string folder = doc.m_szOutputFolder;
    if (folder.back() != '\\') folder += '\\';
    const std::string posixFolder = platform::resolve_stored_path(folder);
    if (posixFolder.empty()) return {};
    const std::string name = JwwCopyName(m_Images[at].name);
    for (int k = 1; k <= kJwwCopyTries; ++k) {
        const std::string candidate = JwwCopyNumbered(name, k);
        const std::string posix = posixFolder + (posixFolder.back() == '/' ? "" : "/") + platform::cp932_to_utf8(candidate);
        const int error = platform::write_new_file(posix, bytes.data(), bytes.size());
        if (error == 0) return m_ImageCopies[at] = folder + candidate;
        if (error != EEXIST) return {};
    }
    return {};
}
