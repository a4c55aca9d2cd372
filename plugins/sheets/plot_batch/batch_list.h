// The file list of the batch commands, apart from any host: the nine
// drawing types, the count shown for a file, its comment from the file's
// first bytes, the list's order and what is listed, and the layer lists of
// a batch print.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plot_batch {

constexpr int kTypeCount = 9;
constexpr int kMaxBatchEntries = 1024;
constexpr int kLayerFlagCount = 256;
enum BatchType : int { kTypeGyp = 0, kTypeGyw = 1, kTypeDxf = 4 };

// The type's extension as the list shows it ("GYP" .. "SFC"), and the
// type of an extension (compared without regard to case), -1 for none.
const char* batch_extension(int type);
int batch_type_of(const std::string& extension);
// The comment of a type without a header comment (CP932), null for Gyp
// and Gyw.
const char* batch_type_comment(int type);

// The count column: the primitive slots before the end marker of a Gyp
// or Gyw file (truncated divisions), the byte size of other files.
int64_t batch_slot_count(int type, int64_t size);
// Where a Gyp (388) or Gyw (776) file keeps its 80-byte comment.
int batch_comment_offset(int type);
// The comment of a Gyp or Gyw file from its first `got` bytes (the file
// being `size` bytes): the 80 bytes at the comment offset cut at 79
// characters and at a zero byte; fewer bytes "*** 失敗しました ***"; a file
// that could not be read "*** ファイルを開くのに失敗しました ***".
std::string batch_comment_from(int type, const char* bytes, int got, int64_t size, bool opened);

struct BatchEntry {
    std::string name;     // base name, CP932
    int type = 0;
    int selected = 1;
    std::string comment;  // CP932
    std::string date;     // "yyyy/mm/dd"
    int64_t count = 0;
    int result = 0;       // 0 not printed, 1 printed, 99 failed
};

// The list's columns for sorting.
enum BatchColumn : int {
    kColumnName = 0,
    kColumnType = 1,
    kColumnDate = 2,
    kColumnCount = 3,
    kColumnComment = 4,
    kColumnSelected = 5
};
constexpr int kColumnTotal = 6;

// The date "%d/%02d/%02d" of a yyyymmdd number.
std::string batch_date_text(int yyyymmdd);
// Sorts by a column (descending when `descending`); equal keys keep
// their order.  Texts compare without regard to ASCII case.
void batch_sort(std::vector<BatchEntry>& entries, int column, bool descending);

// The entries whose type switch is on, in list order.
std::vector<int> batch_listed(const std::vector<BatchEntry>& entries, const int32_t (&type_on)[kTypeCount]);
// The first shown entry kept within 0 .. listed - rows.
int batch_scroll_within(int scroll, int listed, int rows);

// One layer list ("1-5,3,-7") into the flags: each item's layers take
// `value`.  `number` reads a number as the host does.
void batch_parse_layer_list(const std::string& text, int (&flags)[kLayerFlagCount], int value,
                            double (*number)(const char*));
// All flags -1, then the print list with 1 and the no-print list with 0,
// each when its switch is on.
void batch_layer_flags(int (&flags)[kLayerFlagCount], bool print_on, const std::string& print_list, bool print_off,
                       const std::string& no_print_list, double (*number)(const char*));

}  // namespace plot_batch
