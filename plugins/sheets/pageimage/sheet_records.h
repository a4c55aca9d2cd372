// The label sheets of SHEET, apart from any host: the control texts that
// mark the master label and the further label positions, the placeholder
// texts naming data columns, the clipboard's records, and the order in
// which the positions are filled.
#pragma once

#include <string>
#include <vector>

namespace pageimage {

constexpr int kSheetColumns = 678;
constexpr int kSheetMaxSlaves = 253;

// A control text ("&VOQ.SHEET&..." compared without regard to case over
// its first 11 characters).
struct SheetControl {
    enum Kind { None, Master, Slave } kind = None;
    int condition_column = -1;  // master: the capital letter after it, as a column
    int number = 0;             // slave: its number
};
SheetControl read_sheet_control(const std::string& text);

// The column a placeholder text names: one capital letter A..Z (0..25) or
// two AA..ZZ (26 x F + S - 1755, so AA is 0 like A and ZZ 675); -1 for any
// other text.
int placeholder_column(const std::string& text);

// The clipboard text as records: lines end at CR, LF, CR LF or LF CR; each
// line is split at TAB into at most 678 columns (the rest empty).
std::vector<std::vector<std::string>> split_sheet_records(const std::string& text);
// A record's value of a column ("" beyond its columns).
const std::string& sheet_value(const std::vector<std::string>& record, int column);
// A record printed under the condition column: no condition, or a value
// whose integer value is 1 ("1", " 1", "1.0"; "0", "", a word are not).
bool sheet_condition_met(const std::vector<std::string>& record, int condition_column);

// The positions of a sheet: the master (0) then the slaves sorted by
// number (ascending, equal numbers keep their order); the first sheet
// starts at the first slave whose number is `start_number`, else at 0.
struct SheetSlave {
    int number = 0;
    double x = 0, y = 0;
};
void sort_sheet_slaves(std::vector<SheetSlave>& slaves);
int sheet_start_position(const std::vector<SheetSlave>& sorted, int start_number);

}  // namespace pageimage
