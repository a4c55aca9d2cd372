// The settings services of the callback table (slots 293-297), the ones
// plug-ins and most commands use.  A null file means the running command's
// settings file (ini_path), a null section the running command's name
// (command_name), an empty section the list of section names.  While the
// settings cache is open, calls without a file or with the cached file go to
// the cache; everything else goes to the profile functions below.
//
// Numbers are written as decimal text of at most fifteen significant digits
// with a blank in the sign position of a value that is not negative.
#pragma once

double host_ini_read_double(const char* key, const char* file, const char* section,
                            double default_value);
char* host_ini_read_string(const char* key, char* buffer, int size, const char* file,
                           const char* section, const char* default_text);
// A host string holding the value; the old one is replaced.
char* host_ini_read_string_alloc(char* old, const char* key, const char* file,
                                 const char* section, const char* default_text);
// 1 when the value was stored; 0 when nothing was written: without a file
// argument only a running command's file ending in ".INI" is written (so a
// settings text never lands in a program or data file).
int host_ini_write_double(const char* key, double value, const char* file, const char* section);
int host_ini_write_string(const char* key, const char* value, const char* file,
                          const char* section);

// The profile functions on a settings file (stored path), as the Windows
// profile calls behave: a null section lists the section names and a null
// key the keys of the section (each text followed by a zero byte, the list
// by a second one); the result is the number of bytes copied (without the
// final zero).
int host_get_profile_string(const char* section, const char* key, const char* default_text,
                            char* buffer, int size, const char* file);
// Stores a value (a null value removes the key, a null key the section);
// 1 on success, 0 when the file could not be written.
int host_write_profile_string(const char* section, const char* key, const char* value,
                              const char* file);
