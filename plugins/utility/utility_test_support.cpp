/*
 * Writes texts into the test drawing and reads them back from its slots, so that a test can
 * compare what a command left behind.
 */
#include "plugins/utility/utility_test_support.h"

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"

namespace utility_test {

int UtilityTest::add_text(const std::string& text, double tx, double ty, double width, double height,
                          double spacing, double angle, int layer, int colour, int group)
{
    // Group goes before colour here, the reverse of this helper's own parameters; both are int, so
    // a swap would compile.
    return xtov_set_text(z, nullptr, 0, 0, text.c_str(), 0, tx, ty, width, height, spacing, angle, 0, 0, layer,
                         group, colour, 1);
}

std::vector<TextRow> UtilityTest::texts() const
{
    std::vector<TextRow> out;
    // 0xFFFF in the low 16 bits ends the list, so a test empties the drawing by writing it to slot
    // 0.
    for (int i = 0; i <= z->mat && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i) {
        const int kind = (z->slot_array[0][i] >> 8) & 0xFF;
        if (static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) <= 0 || (kind != 5 && kind != 6)) continue;
        // The values follow TextRow's member order; angle and flags come from the text's second
        // slot.
        out.push_back({i, kind, z->slot_array[3][i], z->slot_array[4][i], (z->slot_array[2][i] >> 8) & 0xFF,
                       zumen_layer(z, i), z->slot_array[4][i + 1], z->slot_array[6][i + 1],
                       zumen_text_bytes(z, i)});
    }
    return out;
}

std::string UtilityTest::strings() const
{
    std::string out;
    for (const TextRow& t : texts()) out += (out.empty() ? "" : "|") + t.text;
    return out;
}

}  // namespace utility_test
