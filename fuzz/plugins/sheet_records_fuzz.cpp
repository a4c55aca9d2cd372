// The clipboard text of SHEET may be anything: the records split from it
// keep at most 678 columns, the control texts read without reading past
// them, and a placeholder's column always lies within the columns.
#include <cstdint>
#include <string>

#include "plugins/sheets/pageimage/sheet_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& record : pageimage::split_sheet_records(text)) {
        if (record.empty() || record.size() > static_cast<size_t>(pageimage::kSheetColumns)) __builtin_trap();
        for (const std::string& column : record)
            if (column.find_first_of("\r\n") != std::string::npos) __builtin_trap();
        pageimage::sheet_condition_met(record, 2);
    }
    const pageimage::SheetControl c = pageimage::read_sheet_control(text);
    if (c.kind == pageimage::SheetControl::Master && c.condition_column > 25) __builtin_trap();
    const int column = pageimage::placeholder_column(text.substr(0, 2));
    if (column < -1 || column >= pageimage::kSheetColumns) __builtin_trap();
    return 0;
}
