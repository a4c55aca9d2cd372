// The list and the target names of FILE_CONVERT, apart from any host: the
// nine source types in table order, a file's size value and display text,
// the list's order by one key, and the target path of a source file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plot_batch {

constexpr int kMaxConvertEntries = 1200;

// The lowercase extensions of the type table ("gyp" .. "sfc").
const char* convert_extension(int type);

struct ConvertEntry {
    std::string name;  // with extension, CP932
    int date = 0;      // yyyymmdd
    int size = 0;      // slot count of Gyp and Gyw files, else bytes
    int type = 0;
    std::string text;  // "%20s(%6d)%d"
};

// The slot count of a Gyp or Gyw file of `bytes` bytes, else the bytes.
int convert_size_value(int type, int64_t bytes);
std::string convert_display_text(const ConvertEntry& e);

enum ConvertKey : int { kConvertByName = 0, kConvertByType = 1, kConvertBySize = 2, kConvertByDate = 3 };
// For each place, a later entry whose key is below exchanges with it
// (names compared without regard to ASCII case).
void convert_sort(std::vector<ConvertEntry>& entries, int key);

// The target of a source file: target folder + the source's base name +
// "." + the target type's extension.
std::string convert_target_path(const std::string& target_folder, const std::string& source_name, int target_type);
// Two paths naming the same file as Windows compares them (ASCII case).
bool convert_same_path(const std::string& a, const std::string& b);

}  // namespace plot_batch
