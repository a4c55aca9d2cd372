// The services of the host services record (PluginHostServices) that keep
// secrets of the user and make private files and local folders for a
// plug-in command.
#pragma once

namespace host_services {

int protect_secret(const char* secret, int n, char* out, int out_size);
int unprotect_secret(const char* stored, char* out, int out_size, int* n);
int private_transfer_file(const char* ext, char* stored, int stored_size, char* posix, int posix_size);
int make_folder(const char* stored);
int remove_empty_folder(const char* stored);
int private_work_folder(char* stored, int stored_size);
int folder_exists(const char* stored);
int file_target_inside(const char* folder, const char* target);
int copy_ordinary_file(const char* source, const char* target);

}  // namespace host_services
