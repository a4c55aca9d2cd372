// The list of MIRU: the drawing files of a folder with the current
// drawing's extension, their row texts and the three orders.  Pure.
#pragma once

#include <string>
#include <vector>

namespace durira {

// The kinds of drawing file by extension (".GYP" 0, ".GYW" 1, ".GYZ" 2,
// ".DWG" 3, ".DXF" 4, ".JWC" 5, case ignored); -1 for any other.
int drawing_file_kind(const char* extension);

// What the list shows as a file's size: Gyp and Gyw files the number of
// primitive slots before their end marker (header 1024 and 4096 bytes,
// slots of 14 and 28 bytes), other kinds their bytes.
int listed_size(int kind, int bytes);

struct ListedFile {
    std::string name;  // CP932
    int date = 0;      // yyyymmdd
    int size = 0;      // as listed_size gives it
    std::string row;   // the row text, numbered at the first listing
};

// The row text of the file numbered `number` (from 1).
std::string listed_row(int number, const ListedFile& f);

enum class ListOrder { Name, Size, Date };
// Sorts the files ascending (names without regard to ASCII case), by
// exchanges; `selected` follows its file.
void sort_listed(std::vector<ListedFile>& files, ListOrder order, int& selected);

}  // namespace durira
