// The user's details in "USER_ID.INI" (section PROTECT) of the per-user
// system folder: name, company, department, postal code, two address
// lines, telephone and fax, and in school mode the student number.  The
// file holds a person's address and telephone: it is kept to its owner
// (mode 0600).
#pragma once

#include <string>

#include "main/host/table/xval.h"

// The eight details in the panel's order, with their keys.
enum UserDetail : int {
    USER_NAME = 0,
    USER_COMPANY,
    USER_DEPARTMENT,
    USER_POSTAL,
    USER_ADDRESS1,
    USER_ADDRESS2,
    USER_TEL,
    USER_FAX,
    USER_DETAIL_COUNT
};
const char* user_detail_key(int detail);
// The host string of a detail in the host state (user_info / user_info2).
char** user_detail_field(Xval* x, int detail);
const char* user_detail_text(const Xval* x, int detail);  // "" when unset

// The key of the student number.
constexpr const char* kUserNumberKey = "TOV_USER_NUMBER";
// Details are kept to this many bytes (cut on a character boundary).
constexpr size_t kUserDetailBytes = 255;

// The file's POSIX path ("" when the host state has no settings folder).
std::string user_info_file_path();
// Reads the details and the number into the host state ("No Name" for a
// missing name).
void user_info_read(Xval* x, const std::string& posix_path);
// Writes them; false when the file could not be written.
bool user_info_write(const Xval* x, const std::string& posix_path);
