#include "main/classroom/users/user_info_file.h"

#include <cstdlib>

#include "main/base/host_strings.h"
#include "main/host/state/host_startup.h"
#include "main/settings/settings_text_file.h"
#include "platform/files/file_system.h"
#include "platform/files/ini_file.h"
#include "platform/files/owned_files.h"
#include "platform/files/win_paths.h"

namespace {

const char* const kUserDetailKeys[USER_DETAIL_COUNT] = {
    "TOV_USER_NAME",     "TOV_USER_HOUSE",    "TOV_USER_SECTION", "TOV_USER_YUUBIN",
    "TOV_USER_ADDRESS1", "TOV_USER_ADDRESS2", "TOV_USER_TEL",     "TOV_USER_FAX",
};

}  // namespace

const char* user_detail_key(int detail)
{
    return detail >= 0 && detail < USER_DETAIL_COUNT ? kUserDetailKeys[detail] : "";
}

char** user_detail_field(Xval* x, int detail)
{
    if (x == nullptr) return nullptr;
    // user_info: name, section, house, address 1, telephone, fax;
    // user_info2: address 2, postal code.
    switch (detail) {
    case USER_NAME: return &x->user_info[0];
    case USER_DEPARTMENT: return &x->user_info[1];
    case USER_COMPANY: return &x->user_info[2];
    case USER_ADDRESS1: return &x->user_info[3];
    case USER_TEL: return &x->user_info[4];
    case USER_FAX: return &x->user_info[5];
    case USER_ADDRESS2: return &x->user_info2[0];
    case USER_POSTAL: return &x->user_info2[1];
    default: return nullptr;
    }
}

const char* user_detail_text(const Xval* x, int detail)
{
    char** field = user_detail_field(const_cast<Xval*>(x), detail);
    return field != nullptr && *field != nullptr ? *field : "";
}

std::string user_info_file_path()
{
    const std::string& folder = host_settings_folder();
    if (folder.empty()) return {};
    return platform::to_posix_path(folder + "USER_ID.INI");
}

void user_info_read(Xval* x, const std::string& path)
{
    if (x == nullptr) return;
    for (int d = 0; d < USER_DETAIL_COUNT; ++d) {
        std::string v = platform::ini_read_string(path, "PROTECT", kUserDetailKeys[d], d == USER_NAME ? "No Name" : "");
        v = qv_settings::cut_cp932(v, kUserDetailBytes);
        char** field = user_detail_field(x, d);
        *field = host_string_assign(*field, v.c_str(), nullptr, 0);
    }
    const int number = platform::ini_read_int(path, "PROTECT", kUserNumberKey, 0);
    x->student_number = number > 0 ? number : 0;
    if (!path.empty()) x->user_info_path = host_string_assign(x->user_info_path, platform::to_stored_path(path).c_str(), nullptr, 0);
}

bool user_info_write(const Xval* x, const std::string& path)
{
    if (x == nullptr || path.empty()) return false;
    // Made owner-only before the first detail goes in.
    if (!platform::file_exists(path)) platform::write_new_file(path, "", 0);
    platform::make_owner_only(path);
    bool ok = true;
    for (int d = 0; d < USER_DETAIL_COUNT; ++d)
        ok = platform::ini_write_string(path, "PROTECT", kUserDetailKeys[d], user_detail_text(x, d)) && ok;
    ok = platform::ini_write_string(path, "PROTECT", kUserNumberKey, std::to_string(x->student_number).c_str()) && ok;
    platform::make_owner_only(path);
    return ok;
}
