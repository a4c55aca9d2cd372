/*
 * Compares labels with expected UTF-8 text converted to Shift-JIS: first chosen numbers around the
 * wrap points, negative numbers and kinds outside 1 to 9, then one whole cycle of six kinds for
 * repeats and byte length.
 */
#include "engine/document/area_table/triangle_labels.h"

#include "platform/text/cp932.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(TriangleLabels, SequencesAndWrapping)
{
    struct Case {
        int kind, n;
        const char* utf8;
    } cases[] = {
        {2, 1, "A"},    {2, 26, "Z"},   {2, 27, "A"},   {2, 0, "Z"},      {2, -1, "Y"},   {4, 8, "h"},
        {4, 10, "j"},   {3, 2, "Ｂ"},   {5, 27, "ａ"},  {6, 1, "あ"},     {6, 46, "ん"},  {6, 47, "あ"},
        {7, 46, "ン"},  {8, 1, "い"},   {8, 47, "す"},  {8, 48, "い"},    {9, 47, "ス"},  {1, 105, "１０５"},
        {1, -3, "－３"}, {0, 7, "7"},    {10, 7, "7"},   {-1, 12, "12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeSansyaLabel(c.kind, c.n), platform::utf8_to_cp932(c.utf8)) << c.kind << " " << c.n;
}

TEST(TriangleLabels, CyclesAreDistinctAndIrohaHasNoN)
{
    const std::string n_kana = platform::utf8_to_cp932("ん");
    // The full-width letter kinds 3 and 5 stay out of this list because the size check below
    // expects one byte for each kind up to 5, and full-width letters take two in Shift-JIS.
    for (int kind : {2, 4, 6, 7, 8, 9}) {
        const int length = kind <= 5 ? 26 : (kind <= 7 ? 46 : 47);
        std::set<std::string> seen;
        for (int n = 1; n <= length; ++n) {
            const std::string label = MakeSansyaLabel(kind, n);
            EXPECT_EQ(label.size(), kind <= 5 ? 1u : 2u);
            seen.insert(label);
            if (kind == 8) {
                EXPECT_NE(label, n_kana);
            }
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(length)) << kind;
    }
}

}  // namespace
