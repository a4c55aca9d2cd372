// Helpers of the area-table tests: a parameter block, a document at scale
// 1 and the texts and records of the workspace.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/area_table/sansya_param.h"

namespace area_test {

inline SANSYA_PARAM Param()
{
    SANSYA_PARAM p;
    std::memset(&p, 0, sizeof p);
    p.start_number = 1;
    p.label_kind = 2;
    p.area_decimals = 1;
    p.total_decimals = 1;
    p.show_m2 = 1;
    p.show_tsubo = 1;
    p.show_jo = 1;
    p.m2_per_tsubo = 3.305785;
    p.m2_per_jo = 1.62;
    SetTextStyleF64(p.side_style, text_style::kHeight, 2.5);
    SetTextStyleF64(p.label_style, text_style::kHeight, 4.0);
    SetTextStyleF64(p.table_style, text_style::kHeight, 3.0);
    return p;
}

inline std::unique_ptr<CTovwinDoc> Doc(double scale = 1.0)
{
    auto doc = engine_test::NewDoc();
    if (doc) doc->m_dScale = scale;
    return doc;
}

inline std::string TextOf(const Cgyz* rec)
{
    // 48 characters to a cell after the cell's 16-byte head.
    const int length = CellU16(rec, text_record::kLength);
    std::string text;
    for (int i = 0; i < length; ++i) {
        const int cell = 3 + i / kTextCharsPerCell;
        text += static_cast<char>(CellU8(rec, cell * kCellBytes + kCellData + i % kTextCharsPerCell));
    }
    return text;
}

struct Drawn {
    int type;
    const Cgyz* rec;
};

// The records of an array up to its end cell.
inline std::vector<Drawn> Records(const Cgyz* cells, int count)
{
    std::vector<Drawn> out;
    for (int i = 0; i < count && cells[i].bytes[0] != 255;) {
        out.push_back({cells[i].bytes[0], cells + i});
        const int n = CellU16(cells + i, kCellCount);
        i += n > 0 ? n : 1;
    }
    return out;
}

}  // namespace area_test
