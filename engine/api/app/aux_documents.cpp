// Auxiliary documents of the engine: drawings it opens for itself (the
// default template, symbol and overlay drawings), directly or from a
// private copy when the file is open as a user's document.
#include <string>

#include "engine/document/references/file_caches.h"
#include "engine/api/app/engine_app.h"
#include "engine/document/doc_template.h"
#include "engine/document/tovwin_doc.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"
#include "platform/text/ascii_case.h"

namespace {

constexpr uint64_t kAuxCopyLimit = 0x7FFFFFFFu;

// Writes the bytes of an ordinary file to a new file at target (made
// exclusively); false when either fails.
bool AuxCopyExclusive(const std::string& source, const std::string& target)
{
    std::string bytes;
    if (platform::read_regular_file(source, kAuxCopyLimit, bytes) != platform::FileReadStatus::kOk) return false;
    return platform::write_new_file(target, bytes.data(), bytes.size()) == 0;
}

std::string AuxExtensionOf(const std::string& posix)
{
    const std::size_t dot = posix.rfind('.');
    const std::size_t slash = posix.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return ".gyz";
    const std::string extension = posix.substr(dot);
    // A name part of the unique name may not hold a separator.
    return extension.find('/') == std::string::npos && extension.size() <= 16 ? extension : ".gyz";
}

std::string AuxMaterialPath(const std::string& posix)
{
    const std::size_t dot = posix.rfind('.');
    const std::size_t slash = posix.rfind('/');
    const std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? posix
                                                                                                       : posix.substr(0, dot);
    return stem + ".mml";
}

}  // namespace

CTovwinDoc* CGyzCadApp::OpenAuxDocument(const char* path, int makeVisible, int addToRecent, int owner)
{
    const int saved = engineSettings.m_bAuxOpen;
    engineSettings.m_bAuxOpen = 1;
    CTovwinDoc* doc = DocTemplate().OpenDocumentFileEx(path, makeVisible, addToRecent, owner);
    engineSettings.m_bAuxOpen = saved;
    return doc;
}

CTovwinDoc* CGyzCadApp::OpenAuxDocumentCopy(const char* path, int makeVisible, int deleteCopy, int addToRecent,
                                            int owner)
{
    if (path == nullptr || *path == '\0') return nullptr;
    const std::string source = platform::resolve_stored_path(path);
    // A fresh name in the private temporary folder, taken exclusively; the
    // copy keeps the drawing's extension, which chooses its reader.
    std::string copy = platform::create_unique_file(TempFolder(), "TOV", AuxExtensionOf(source));
    if (copy.empty()) return nullptr;
    platform::remove_file(copy);
    if (!AuxCopyExclusive(source, copy)) {
        platform::remove_file(copy);
        return nullptr;
    }
    const std::string material = AuxMaterialPath(source);
    const std::string copiedMaterial = AuxMaterialPath(copy);
    const bool haveMaterial = platform::is_regular_file(material) && AuxCopyExclusive(material, copiedMaterial);

    CTovwinDoc* doc = OpenAuxDocument(copy.c_str(), makeVisible, addToRecent, owner);
    if (doc != nullptr) {
        doc->SetPathName(path, addToRecent);
        // The document keeps nothing open on the copy: its storage is held
        // in memory, so the copy goes whatever the flag says.
        if (deleteCopy) doc->CreateTempStorage(0);
    }
    platform::remove_file(copy);
    if (haveMaterial) platform::remove_file(copiedMaterial);
    return doc;
}

CTovwinDoc* CGyzCadApp::FindOpenDocument(const char* path)
{
    if (path == nullptr || *path == '\0') return nullptr;
    CTovDocTemplate& docs = DocTemplate();
    const std::string canonical = CacheCanonicalPath(path);
    for (DocPosition at = docs.GetFirstDocPosition(); at != 0;) {
        CTovwinDoc* doc = docs.GetNextDoc(at);
        if (doc == nullptr || doc->GetPathName().empty()) continue;
        if (platform::equal_ascii_nocase(doc->GetPathName(), path)) return doc;
        // Another spelling of the same file.
        if (!canonical.empty() && CacheCanonicalPath(doc->GetPathName().c_str()) == canonical) return doc;
    }
    return nullptr;
}
