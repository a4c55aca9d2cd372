// The settings cache: one whole INI file held in memory.  Start-up reads the
// host settings through it and shut-down writes them back in one pass;
// plug-ins reach it through slots 611-619.  While it is open, the settings
// services (settings_services.h) serve every call without a file, or with
// the cached file, from it.
//
// Reading (the cache's rules of platform/files/ini_file.h) keeps the file's
// order: sections in order of first appearance (a section that appears
// twice is merged into the first), lines in file order.  A header is a line
// whose first byte is "[".  A key line is split at the first "=" outside
// double quotes; the key is trimmed of blanks, tabs and quotes, the value is
// kept as it stands (a blank after the "=" stays).  The first of two equal keys wins; the second line is
// dropped.  Comment lines (";" first), lines without "=" and the lines before
// the first section are kept as they are and written back in place.
// Opening compares section names and keys byte for byte; setting and getting
// ignore ASCII case.
//
// Paths are stored paths (Windows style, CP932).
#pragma once

// Reads the file (null: ini_path of the running command).  1 when it was
// read; 0 when the path is null and no host state exists, or when the file
// cannot be read (the cache is then open and empty).  An open cache is
// released first.
int host_ini_cache_open(const char* path);
// Writes the cache to the path (null: the cached file; empty: write nothing)
// and frees it.  1 when written or nothing was to be written; 0 when the file
// could not be written (the cache is freed all the same).
int host_ini_cache_close(const char* path);
// Sets key = value in the first section of that name, adding the section or
// the key at the end when missing.  0 for an empty section, else 1.
int host_ini_cache_set(const char* section, const char* key, const char* value);
// The value of a key (copied within size bytes) or the default (null: empty).
// 1 when found, else 0.
int host_ini_cache_get(const char* section, const char* key, const char* default_text,
                       char* buffer, int size);
// The settings-service shapes: the file argument is ignored (the cache holds
// one file); a null section means the running command's name.
void host_ini_cache_write_double(const char* key, double value, const char* file,
                                 const char* section);
int host_ini_cache_write_string(const char* key, const char* value, const char* file,
                                const char* section);
double host_ini_cache_read_double(const char* key, const char* file, const char* section,
                                  double default_value);
char* host_ini_cache_read_string_into(const char* key, char* buffer, int size, const char* file,
                                      const char* section, const char* default_text);
// A host string holding the value; the old one is replaced.
char* host_ini_cache_read_string(char* old, const char* key, const char* file,
                                 const char* section, const char* default_text);

// True while the cache is open, and the cached file's stored path.
bool host_ini_cache_is_open();
const char* host_ini_cache_file();

// Decimal text of a settings number (leading blanks skipped, reading stops
// at the first character that does not fit; 0 for a text without a number).
double host_settings_number(const char* text);
