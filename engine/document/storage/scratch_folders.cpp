// The document's two scratch folders: the output folder (embedded files
// extracted from an archive) and the work folder.  Each is made on first
// use as a new private folder (mode 0700) inside the process's temporary
// folder; the document remembers the identity of what it made, and closing
// deletes only that.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/document/tovwin_doc.h"
#include "engine/support/folder_services.h"
#include "platform/storage/compound_file.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int kPathBytes = 260;

bool StoreText(char* out, const std::string& text)
{
    if (text.size() + 1 > kPathBytes) return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

int PrepareFolder(char* path, platform::FileIdentity& identity, const char* prefix)
{
    if (path[0] != '\0' && platform::is_directory(platform::resolve_stored_path(path))) return 1;
    if (path[0] == '\0') {
        platform::FileIdentity made;
        const std::string folder = platform::create_unique_folder(platform::private_temp_folder(), prefix, &made);
        if (folder.empty()) return 0;
        if (!StoreText(path, platform::to_stored_path(folder))) {
            platform::remove_folder_tree(folder, true, true, &made);
            return 0;
        }
        identity = made;
        return 1;
    }
    // A folder that was set and is gone: made again with its parents.
    switch (CreateFolderPath(path)) {
    case 0:
        if (!platform::entry_identity(platform::resolve_stored_path(path), identity)) identity = {};
        return 1;
    case -1: return 1;
    default:
        path[0] = '\0';
        identity = {};
        return 0;
    }
}

void DeleteOwnFolder(char* path, platform::FileIdentity& identity)
{
    // A folder the document did not make (no identity) is never deleted.
    if (path[0] != '\0' && !identity.empty())
        platform::remove_folder_tree(platform::resolve_stored_path(path), true, true, &identity);
    path[0] = '\0';
    identity = {};
}

}  // namespace

int CTovwinDoc::PrepareOutputFolder() { return PrepareFolder(m_szOutputFolder, m_OutputFolderId, "ER"); }

int CTovwinDoc::PrepareWorkFolder() { return PrepareFolder(m_szWorkFolder, m_WorkFolderId, "MM"); }

int CTovwinDoc::MakeTempName(char* out, const char* prefix)
{
    if (out == nullptr) return 0;
    out[0] = '\0';
    // The name is taken by a new empty file (kept), so that no one else can
    // be given it.
    const std::string made = platform::create_unique_file(platform::private_temp_folder(),
                                                          prefix != nullptr ? prefix : "", "");
    if (made.empty()) return 0;
    if (!StoreText(out, platform::to_stored_path(made))) {
        std::remove(made.c_str());
        return 0;
    }
    return 1;
}

void CTovwinDoc::OnCloseDocument()
{
    DeleteOwnFolder(m_szOutputFolder, m_OutputFolderId);
    DeleteOwnFolder(m_szWorkFolder, m_WorkFolderId);
    ResetSecureHeader();
    m_Secure.suppliedOpen.reset();
    m_Secure.suppliedEdit.reset();
    ClearNameLists();
    // The document's contents go with it: the pictures it cached too.
    DeleteContents();
    m_pRootStorage.reset();
    // A document of the template is owned by its opening: closing ends it.
    if (m_bAutoDelete) delete this;
}

int CTovwinDoc::ClearNameLists()
{
    m_EmbeddedStoredNames.clear();
    m_EmbeddedNewNames.clear();
    m_nEmbeddedFiles = 0;
    return 0;
}
