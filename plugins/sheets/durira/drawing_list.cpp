/*
 * Supplies the file list's logic without touching the host or the disk: an extension gives a kind,
 * the kind turns a byte count into the listed size, and name, size and date make the row text.
 * Sorting then moves whole records, so each row text stays with its file.
 */
#include "plugins/sheets/durira/drawing_list.h"

#include <cstdio>
#include <utility>

namespace durira {

namespace {

char drawing_list_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

int drawing_list_compare_nocase(const std::string& a, const std::string& b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII.
        const unsigned char x = static_cast<unsigned char>(drawing_list_upper(a[i]));
        const unsigned char y = static_cast<unsigned char>(drawing_list_upper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // When one name begins the other, the shorter comes first.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool drawing_list_before(const ListedFile& j, const ListedFile& i, ListOrder order)
{
    switch (order) {
    case ListOrder::Name: return drawing_list_compare_nocase(j.name, i.name) < 0;
    case ListOrder::Size: return j.size < i.size;
    default: return j.date < i.date;
    }
}

}  // namespace

int drawing_file_kind(const char* extension)
{
    if (extension == nullptr) return -1;
    // The position is the kind number listed_size tests, so the order must stay.
    static const char* const kKinds[6] = {".GYP", ".GYW", ".GYZ", ".DWG", ".DXF", ".JWC"};
    std::string e;
    for (const char* c = extension; *c != '\0'; ++c) e += drawing_list_upper(*c);
    for (int k = 0; k < 6; ++k)
        if (e == kKinds[k]) return k;
    return -1;
}

int listed_size(int kind, int bytes)
{
    // 1066 bytes give 42 / 14 - 1 = 2.
    if (kind == 0) return (bytes - 1024) / 14 - 1;
    if (kind == 1) return (bytes - 4096) / 28 - 1;
    return bytes;
}

std::string listed_row(int number, const ListedFile& f)
{
    // The first call only measures; both format strings must stay alike.
    const int length = std::snprintf(nullptr, 0, "%3d %22s(%7d)%d", number, f.name.c_str(), f.size, f.date);
    if (length <= 0) return std::string();
    std::string row(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(row.data(), row.size(), "%3d %22s(%7d)%d", number, f.name.c_str(), f.size, f.date);
    row.resize(static_cast<size_t>(length));
    return row;
}

void sort_listed(std::vector<ListedFile>& files, ListOrder order, int& selected)
{
    const int n = static_cast<int>(files.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            // Equal keys are not exchanged with each other, yet exchanges with a third file can
            // still reverse their order.
            if (!drawing_list_before(files[j], files[i], order)) continue;
            std::swap(files[i], files[j]);
            // A selection of -1 matches neither index and stays.
            if (selected == i)
                selected = j;
            else if (selected == j)
                selected = i;
        }
}

}  // namespace durira
