/*
 * Keeps one pointer to the host's service record and wraps its entries as C++ functions. Each
 * wrapper that asks the host first checks that a record was handed over, that its size covers the
 * wanted entry and that the entry is not null, and otherwise reports failure or an empty result.
 * The host's answer counts as success only when it equals 1, except for the two secret calls,
 * which read a length or a three-way code. The pointer is not owned here, so the record must
 * outlive its use.
 */
#include "plugins/common/host_services.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace plugkit {

namespace {

const PluginHostServices* g_host_services = nullptr;

}  // namespace

void keep_host_services(const PluginHostServices* services) { g_host_services = services; }

bool choose_colour(uint32_t start, const uint32_t (&custom)[16], uint32_t& chosen)
{
    const PluginHostServices* s = g_host_services;
    // The bytes the record must span for this entry to exist: its offset plus its own size. An
    // 8-byte pointer at offset 24 needs a size of at least 32. The size is tested before the entry
    // is read, since a shorter record ends before it.
    constexpr size_t reach = offsetof(PluginHostServices, choose_colour) + sizeof(s->choose_colour);
    if (s == nullptr || s->size < static_cast<int32_t>(reach) || s->choose_colour == nullptr) return false;
    // The host writes into a local, so a cancelled dialog leaves the caller's colour as it was.
    uint32_t picked = start;
    if (s->choose_colour(start, custom, &picked) != 1) return false;
    // Keeps the low 24 bits, so 0x01123456 is handed on as 0x123456.
    chosen = picked & 0xFFFFFF;
    return true;
}

bool host_closing()
{
    const PluginHostServices* s = g_host_services;
    constexpr size_t reach = offsetof(PluginHostServices, closing) + sizeof(s->closing);
    return s != nullptr && s->size >= static_cast<int32_t>(reach) && s->closing != nullptr && s->closing() == 1;
}

bool start_program(const char* program, const std::vector<std::string>& args)
{
    const PluginHostServices* s = g_host_services;
    constexpr size_t reach = offsetof(PluginHostServices, start_program) + sizeof(s->start_program);
    if (s == nullptr || s->size < static_cast<int32_t>(reach) || s->start_program == nullptr) return false;
    // The list borrows the character pointers of args, which stay valid because args is not
    // changed during the call. The count goes along separately; no null entry closes the list.
    std::vector<const char*> list;
    for (const std::string& a : args) list.push_back(a.c_str());
    return s->start_program(program, list.data(), static_cast<int>(list.size())) == 1;
}

namespace {

// The record when it reaches the service at `reach` bytes.
const PluginHostServices* services_reaching(size_t reach)
{
    // Returns null both for no record and for a short one, so callers have one pointer to test
    // before they look at the entry itself.
    const PluginHostServices* s = g_host_services;
    return s != nullptr && s->size >= static_cast<int32_t>(reach) ? s : nullptr;
}

#define QV_SERVICE_REACH(field) (offsetof(PluginHostServices, field) + sizeof(PluginHostServices::field))

}  // namespace

void wipe_secret(std::string& secret)
{
    if (!secret.empty()) {
        // Writing through a volatile pointer keeps the compiler from dropping stores to memory
        // that is not read again. It must happen before clear(), after which size() is zero and
        // the loop would reach nothing.
        volatile char* p = secret.data();
        for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    }
    secret.clear();
}

std::string protect_secret(const std::string& secret)
{
    const PluginHostServices* s = services_reaching(QV_SERVICE_REACH(protect_secret));
    if (s == nullptr || s->protect_secret == nullptr) return {};
    // Leaves room for a protected text longer than the secret: 10 bytes of secret give a buffer of
    // 148.
    std::vector<char> out(secret.size() * 2 + 128, 0);
    const int n = s->protect_secret(secret.data(), static_cast<int>(secret.size()), out.data(),
                                    static_cast<int>(out.size()));
    // The answer is the length of the text; zero or a negative number becomes the empty string.
    return n > 0 ? std::string(out.data(), static_cast<size_t>(n)) : std::string();
}

SecretRead unprotect_secret(const std::string& stored, std::string& secret)
{
    // The old content goes first, so on each failing path the caller is left with an empty secret
    // and not an earlier one.
    wipe_secret(secret);
    const PluginHostServices* s = services_reaching(QV_SERVICE_REACH(unprotect_secret));
    if (s == nullptr || s->unprotect_secret == nullptr) return SecretRead::Failed;
    std::vector<char> out(stored.size() + 1, 0);
    int n = 0;
    const int r = s->unprotect_secret(stored.c_str(), out.data(), static_cast<int>(out.size()), &n);
    // Codes 1 and 2 both deliver a text and differ only in the result reported, Opened or Clear;
    // other codes leave the secret empty.
    if (r == 1 || r == 2) secret.assign(out.data(), static_cast<size_t>(n));
    // The working buffer held the same text, so it is overwritten before the vector frees it.
    volatile char* p = out.data();
    for (size_t i = 0; i < out.size(); ++i) p[i] = 0;
    return r == 1 ? SecretRead::Opened : r == 2 ? SecretRead::Clear : SecretRead::Failed;
}

bool private_transfer_file(const std::string& ext, std::string& stored, std::string& posix)
{
    const PluginHostServices* s = services_reaching(QV_SERVICE_REACH(private_transfer_file));
    if (s == nullptr || s->private_transfer_file == nullptr) return false;
    // Both paths are collected in local buffers and copied out only on success, up to their first
    // zero byte.
    std::vector<char> a(4096, 0), b(4096, 0);
    if (s->private_transfer_file(ext.c_str(), a.data(), 4096, b.data(), 4096) != 1) return false;
    stored = a.data();
    posix = b.data();
    return true;
}

bool make_local_folder(const std::string& stored)
{
    const PluginHostServices* s = services_reaching(QV_SERVICE_REACH(make_folder));
    return s != nullptr && s->make_folder != nullptr && s->make_folder(stored.c_str()) == 1;
}

bool remove_local_folder(const std::string& stored)
{
    const PluginHostServices* s = services_reaching(QV_SERVICE_REACH(remove_empty_folder));
    return s != nullptr && s->remove_empty_folder != nullptr && s->remove_empty_folder(stored.c_str()) == 1;
}

std::string private_work_folder()
{
    const PluginHostServices* s = services_reaching(QV_SERVICE_REACH(private_work_folder));
    if (s == nullptr || s->private_work_folder == nullptr) return {};
    char stored[1024] = {};
    if (s->private_work_folder(stored, static_cast<int>(sizeof stored)) != 1) return {};
    return stored;
}

bool folder_exists(const std::string& stored)
{
    const PluginHostServices* s = services_reaching(QV_SERVICE_REACH(folder_exists));
    return s != nullptr && s->folder_exists != nullptr && s->folder_exists(stored.c_str()) == 1;
}

bool file_target_inside(const std::string& folder, const std::string& target)
{
    const PluginHostServices* s = services_reaching(QV_SERVICE_REACH(file_target_inside));
    return s != nullptr && s->file_target_inside != nullptr &&
           s->file_target_inside(folder.c_str(), target.c_str()) == 1;
}

bool copy_ordinary_file(const std::string& source, const std::string& target)
{
    const PluginHostServices* s = services_reaching(QV_SERVICE_REACH(copy_ordinary_file));
    return s != nullptr && s->copy_ordinary_file != nullptr &&
           s->copy_ordinary_file(source.c_str(), target.c_str()) == 1;
}

}  // namespace plugkit
