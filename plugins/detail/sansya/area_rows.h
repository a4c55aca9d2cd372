// The rows of an area table as SANKYUU collects them: one row per region
// number, keyed by the number text's slot, holding the number, base,
// height and doubled-area texts.  The table grows as rows come; pure (no
// host), for the tests too.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace sansya {

struct AreaRow {
    int key = 0;  // slot of the number text
    std::string number, base, height, doubled;
};

class AreaRows {
public:
    void clear();
    // The row of the number text at `key`, appended with the number text
    // when there is none.
    AreaRow& row_for(int key, const std::string& number);
    // Rows in ascending order of their number texts, bytes compared without
    // regard to ASCII case ("10" before "9"); equal numbers keep their order.
    void sort_by_number();
    std::vector<AreaRow>& rows() { return rows_; }
    const std::vector<AreaRow>& rows() const { return rows_; }

private:
    std::vector<AreaRow> rows_;
    std::unordered_map<int, size_t> by_key_;
};

// A value text read as a number: every "," removed, then the leading
// number; an empty text or one that is no number reads as 0.
double parse_number_text(const std::string& text);

// Bytes compared without regard to ASCII case: < 0, 0 or > 0.
int compare_without_case(const std::string& a, const std::string& b);

}  // namespace sansya
