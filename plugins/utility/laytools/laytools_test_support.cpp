/*
 * Walks the drawing's slot arrays from slot 0 until a type word of -1 or the mat limit, and turns
 * what it passes into strings and numbers that a test can compare.
 */
#include "plugins/utility/laytools/laytools_test_support.h"

#include "main/drawlib/store/zumen_record.h"

namespace laytools_test {

std::vector<std::string> LaytoolsTest::live() const
{
    std::vector<std::string> out;
    for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        // The colour is bits 8 to 15 of word 2, so 0x0300 prints as 3.
        std::string row = std::to_string(zumen_kind(z, i)) + " " + std::to_string(zumen_layer(z, i)) + " " +
                          std::to_string((z->slot_array[2][i] >> 8) & 0xFF);
        for (int w = 3; w <= 6; ++w) row += " " + std::to_string(z->slot_array[w][i]);
        out.push_back(row);
    }
    return out;
}

int LaytoolsTest::end_marker() const
{
    // When no marker is found the result is mat.
    int i = 0;
    while (i < z->mat && zumen_type16(z, i) != -1) ++i;
    return i;
}

std::vector<int> LaytoolsTest::layers() const
{
    std::vector<int> out;
    for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i)
        if (zumen_type16(z, i) > 0) out.push_back(zumen_layer(z, i));
    return out;
}

}  // namespace laytools_test
