/*
 * Splits a file path into the drawing record's drive, folder, name and extension fields, lets
 * separately given parts override those pieces, then rebuilds the full path and a short folder
 * label from what was stored. The later steps read the fields back, so the path reflects any
 * cutting done on the parts. Every store goes through copy_field, which leaves a terminating zero.
 */
#include "main/drawlib/store/file_identity.h"

#include <cstring>
#include <string>

#include "main/base/basic_utils.h"

namespace {

// Copies text into a field of `size` bytes, cutting it at a character
// boundary so that no double-byte character is split.
void copy_field(char* field, std::size_t size, const char* text)
{
    std::size_t n = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (s[n]) {
        std::size_t step = host_sjis_byte_class(s[n]) == SJIS_LEAD && s[n + 1] ? 2 : 1;
        // The >= keeps one byte for the zero: with size 4, a double-byte character starting at n =
        // 2 would reach 4 and is left out whole.
        if (n + step >= size) break;
        n += step;
    }
    std::memmove(field, text, n);
    field[n] = 0;
}

}  // namespace

int xtov_set_open_file(ZumenRecord* z, const char* path, const char* drive, const char* folder,
                       const char* name, const char* extension)
{
    if (path) {
        char d[512], f[512], n[512], e[512];
        host_split_path_into(path, d, f, n, e);
        copy_field(z->file_drive, sizeof z->file_drive, d);
        copy_field(z->file_dir, sizeof z->file_dir, f);
        copy_field(z->file_name, sizeof z->file_name, n);
        copy_field(z->file_ext, sizeof z->file_ext, e);
    }
    if (drive) copy_field(z->file_drive, sizeof z->file_drive, drive);
    if (folder) copy_field(z->file_dir, sizeof z->file_dir, folder);
    if (name) copy_field(z->file_name, sizeof z->file_name, name);
    if (extension) copy_field(z->file_ext, sizeof z->file_ext, extension);

    std::string full = std::string(z->file_drive) + z->file_dir + z->file_name + z->file_ext;
    copy_field(z->file_path, sizeof z->file_path, full.c_str());

    const int len = static_cast<int>(std::strlen(z->file_dir));
    if (len == 0) return 1;

    if (len >= 3) {
        // The last two separators, stepping over double-byte characters.
        int last = -1, before = -1;
        // A trail byte in CP932 can equal the backslash code, so a plain byte search could take
        // half a character for a separator.
        for (int i = 0; i < len;) {
            const int cls = host_sjis_char_class(z->file_dir, i);
            if (cls == SJIS_LEAD) {
                i += 2;
                continue;
            }
            if (z->file_dir[i] == '\\') {
                before = last;
                last = i;
            }
            ++i;
        }
        if (last >= 0) {
            const int from = before >= 0 ? before + 1 : 0;
            std::string label(z->file_dir + from, static_cast<std::size_t>(last - from));
            label += '\\';
            copy_field(z->file_folder_label, sizeof z->file_folder_label, label.c_str());
            return 1;
        }
        copy_field(z->file_folder_label, sizeof z->file_folder_label, z->file_dir);
        return 1;
    }
    // A folder of one or two bytes, such as a lone backslash, is labelled with the drive.
    copy_field(z->file_folder_label, sizeof z->file_folder_label, z->file_drive);
    return 1;
}
