/*
 * Implements the services through which a plug-in keeps secrets, makes private files and folders,
 * and copies files. The functions take stored paths in the Windows form, turn them into POSIX
 * paths and leave the real work to the platform layer. They answer 0 for failure and write text
 * only when it fits whole. A file or folder made for the caller is removed again when its name
 * cannot be handed back. No state is kept between calls.
 */
#include "main/host/runner/plugin_file_services.h"

#include <cctype>
#include <cstring>
#include <string>

#include "platform/crypto/secret_bytes.h"
#include "platform/crypto/user_secrets.h"
#include "platform/files/canonical_path.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_entries.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/user_folders.h"
#include "platform/files/win_paths.h"

namespace host_services {

namespace {

// All or nothing: text that does not fit with its terminator leaves the buffer untouched. Seven
// characters need an out_size of at least 8.
bool file_services_copy(const std::string& text, char* out, int out_size)
{
    if (out == nullptr || out_size <= 0 || text.size() + 1 > static_cast<size_t>(out_size)) return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// The private folder of transfers: a folder of this user that no one else
// may enter (made 0700; one that is a link or open to others is not used).
std::string file_services_transfer_folder()
{
    const std::string folder = platform::user_cache_folder() + "ftp";
    return platform::private_user_folder(folder) ? folder : std::string();
}

}  // namespace

// The length is given because a secret may contain zero bytes; a null secret is accepted only with
// n = 0. Returns the length of the stored text without its terminator, or 0 with out emptied. The
// output is emptied before the secret is read, so the two must not share memory.
int protect_secret(const char* secret, int n, char* out, int out_size)
{
    if (out != nullptr && out_size > 0) out[0] = 0;
    if (n < 0 || (secret == nullptr && n > 0)) return 0;
    const platform::SecretBytes clear(secret, static_cast<size_t>(n));
    const std::string stored = platform::protect_user_secret(clear);
    if (stored.empty() || !file_services_copy(stored, out, out_size)) return 0;
    return static_cast<int>(stored.size());
}

// Returns 1 when a protected text was opened, 2 when the text was not protected and is handed back
// as it is, and 0 on failure with out empty and *n at 0. Callers need *n, since a secret with a
// zero byte looks shorter as a C string.
int unprotect_secret(const char* stored, char* out, int out_size, int* n)
{
    if (n != nullptr) *n = 0;
    if (out == nullptr || out_size <= 0) return 0;
    out[0] = 0;
    platform::SecretBytes clear;
    const platform::SecretRead r = platform::unprotect_user_secret(stored != nullptr ? stored : "", clear);
    // The extra byte is for the terminator: a secret of 6 bytes needs an out_size of 7.
    if (r == platform::SecretRead::Failed || clear.size() + 1 > static_cast<size_t>(out_size)) return 0;
    if (!clear.empty()) std::memcpy(out, clear.data(), clear.size());
    out[clear.size()] = 0;
    if (n != nullptr) *n = static_cast<int>(clear.size());
    return r == platform::SecretRead::Opened ? 1 : 2;
}

// Creates the file at once and returns its name in both forms, so the name is already taken when
// the plug-in opens it. The caller owns the file from then on.
int private_transfer_file(const char* ext, char* stored, int stored_size, char* posix, int posix_size)
{
    std::string extension;
    if (ext != nullptr && ext[0] == '.') {
        const size_t n = std::strlen(ext);
        // Accepts a dot and one to four letters or digits: ".gyw" has length 4 and passes.
        // Anything else, such as text with a slash, is dropped and the file is made without an
        // extension.
        bool plain = n >= 2 && n <= 5;
        for (size_t i = 1; plain && i < n; ++i) plain = std::isalnum(static_cast<unsigned char>(ext[i])) != 0;
        if (plain) extension = ext;
    }
    const std::string folder = file_services_transfer_folder();
    if (folder.empty()) return 0;
    const std::string path = platform::create_unique_file(folder, "qvftp", extension);
    if (path.empty()) return 0;
    if (!file_services_copy(platform::to_stored_path(path), stored, stored_size) ||
        !file_services_copy(path, posix, posix_size)) {
        // The caller never learns the name in this case, so nobody else could remove the file.
        platform::remove_file(path);
        return 0;
    }
    return 1;
}

// Succeeds only for a new folder; one that already exists gives 0.
int make_folder(const char* stored)
{
    if (stored == nullptr || stored[0] == 0) return 0;
    // Trailing slashes are cut before the call, so "NEW\" and "NEW" name the same folder. A lone
    // "/" stays.
    std::string posix = platform::to_posix_path(stored);
    while (posix.size() > 1 && posix.back() == '/') posix.pop_back();
    return platform::make_new_folder(posix) ? 1 : 0;
}

// Refuses a folder that still has contents, so a plug-in cannot delete files through it.
int remove_empty_folder(const char* stored)
{
    if (stored == nullptr || stored[0] == 0) return 0;
    std::string posix = platform::to_posix_path(stored);
    while (posix.size() > 1 && posix.back() == '/') posix.pop_back();
    return platform::remove_empty_folder(posix) ? 1 : 0;
}

// Makes a new folder with a unique name below the private temp folder. The plug-in removes it when
// done.
int private_work_folder(char* stored, int stored_size)
{
    if (stored != nullptr && stored_size > 0) stored[0] = 0;
    std::string base = platform::private_temp_folder();
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    const std::string folder = platform::create_unique_folder(base, "qvwork");
    if (folder.empty()) return 0;
    std::string text = platform::to_stored_path(folder);
    // The result ends in a backslash, so a file name can be appended directly.
    if (text.empty() || text.back() != '\\') text += '\\';
    if (!file_services_copy(text, stored, stored_size)) {
        platform::remove_empty_folder(folder);
        return 0;
    }
    return 1;
}

int folder_exists(const char* stored)
{
    if (stored == nullptr || stored[0] == 0) return 0;
    std::string posix = platform::to_posix_path(stored);
    while (posix.size() > 1 && posix.back() == '/') posix.pop_back();
    return platform::is_directory(posix) ? 1 : 0;
}

int file_target_inside(const char* folder, const char* target)
{
    if (folder == nullptr || target == nullptr || folder[0] == 0 || target[0] == 0) return 0;
    // Both paths are resolved in the same way first, so that they are compared in the same form.
    return platform::file_target_inside(platform::resolve_stored_path(folder), platform::resolve_stored_path(target))
               ? 1
               : 0;
}

int copy_ordinary_file(const char* source, const char* target)
{
    if (source == nullptr || target == nullptr || source[0] == 0 || target[0] == 0) return 0;
    const std::string from = platform::resolve_stored_path(source);
    // A folder, a device or a pipe as the source gives 0 before the target is touched.
    if (!platform::is_regular_file(from)) return 0;
    return platform::copy_file_bytes(from, platform::resolve_stored_path(target)) ? 1 : 0;
}

}  // namespace host_services
