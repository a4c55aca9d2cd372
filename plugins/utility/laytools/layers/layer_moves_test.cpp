// The renumbering edits of the layer grid, the hit zones of a tile and the
// colour dialog's custom colours, apart from a host.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/process/random_source.h"
#include "plugins/utility/laytools/layers/chooser_colours.h"
#include "plugins/utility/laytools/layers/layer_moves.h"
#include "plugins/utility/laytools/layers/tile_hits.h"

namespace {

using laytools::kLayerCount;

// The tables of 256 layers and a few primitives (type words, kind 2).
struct Layers {
    int32_t origin[kLayerCount], shown[kLayerCount], paint[kLayerCount], locked[kLayerCount], in_use[kLayerCount];
    char* names[kLayerCount];
    std::string name_text[kLayerCount];
    std::vector<int32_t> words;
    Layers()
    {
        // The starting values tell the layers apart, so a 27 in paint can come from layer 9 alone;
        // shown merely separates odd from even.
        for (int i = 0; i < kLayerCount; ++i) {
            origin[i] = i;
            shown[i] = i % 2;
            paint[i] = i * 3;
            locked[i] = 0;
            in_use[i] = 0;
            name_text[i] = "n" + std::to_string(i);
            // The pointers lead into this object's own strings, so a copied Layers would still
            // point at the first one's names.
            names[i] = name_text[i].data();
        }
    }
    laytools::LayerBook book() { return {origin, shown, paint, locked, names, in_use}; }
    // The 0x0200 keeps the low 16 bits above 0 even for layer 0, which would otherwise not count
    // as a primitive.
    void add(int layer) { words.push_back(0x0200 | layer); }
    laytools::TypeWords type_words()
    {
        // The marker goes in at the first call and later calls leave it alone. A layer added after
        // that would lie behind the marker, unseen by the edits, so all adds come first.
        if (words.empty() || words.back() != 0xFFFF) words.push_back(0xFFFF);
        return {words.data(), static_cast<int>(words.size())};
    }
    std::vector<int> layer_bytes() const
    {
        std::vector<int> out;
        for (int32_t w : words)
            if (w != 0xFFFF) out.push_back(w & 0xFF);
        return out;
    }
};

TEST(LayerMoves, AMoveAfterPassesTheLockedLayersAndRotatesTheOthers)
{
    Layers l;
    l.locked[3] = l.locked[4] = 1;
    for (int layer : {1, 2, 3, 4, 5, 6, 7}) l.add(layer);
    laytools::LayerBook book = l.book();
    const auto renumber = laytools::move_layer(book, 2, 1, 6);
    laytools::renumber_primitives(l.type_words(), renumber);
    // The words keep their places and only the layer bytes change: the second word went from 2 to
    // 6, the fifth from 5 to 2 and the sixth from 6 to 5.
    EXPECT_EQ(l.layer_bytes(), (std::vector<int>{1, 6, 3, 4, 2, 5, 7}));
    // The travelling tables went with their layers: the layer now numbered
    // 6 is the old 2, 2 the old 5, 5 the old 6; 3 and 4 stayed.
    EXPECT_EQ(l.origin[6], 2);
    EXPECT_EQ(l.origin[2], 5);
    EXPECT_EQ(l.origin[5], 6);
    EXPECT_EQ(l.origin[3], 3);
    EXPECT_EQ(l.origin[4], 4);
    EXPECT_EQ(l.paint[6], 6);
    EXPECT_EQ(std::string(l.names[2]), "n5");
    EXPECT_EQ(l.shown[6], 0);  // old 2
    EXPECT_EQ(l.shown[2], 1);  // old 5
    EXPECT_EQ(l.locked[3], 1);
    EXPECT_EQ(l.locked[4], 1);
    EXPECT_EQ(l.locked[6], 0);
}

TEST(LayerMoves, MovesBeforeAndAfterInBothDirections)
{
    struct Case {
        int a, side, b;
        std::array<int, 8> at;  // the old layer now numbered 0..7
    };
    // With no locks the four rows pin down the landing number: 6 lands on 2 when sent before 2 and
    // on 3 when sent after it, while 1 lands on 4 before 5 and on 5 after it.
    const Case cases[] = {
        {6, -1, 2, {0, 1, 6, 2, 3, 4, 5, 7}},
        {6, 1, 2, {0, 1, 2, 6, 3, 4, 5, 7}},
        {1, -1, 5, {0, 2, 3, 4, 1, 5, 6, 7}},
        {1, 1, 5, {0, 2, 3, 4, 5, 1, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.side) + " " + std::to_string(c.b));
        // A fresh set for each row starts origin as the identity, so origin[p] afterwards names
        // the old layer at p.
        Layers l;
        laytools::LayerBook book = l.book();
        laytools::move_layer(book, c.a, c.side, c.b);
        for (int p = 0; p < 8; ++p) EXPECT_EQ(l.origin[p], c.at[p]) << p;
    }
}

// Sending a layer to 255 (after 255) and inserting 255 before a layer.
TEST(LayerMoves, LayerTwoHundredFiftyFiveTakesAndGives)
{
    Layers l;
    laytools::LayerBook book = l.book();
    // Everything from 11 to 255 comes down by one to close the gap, and the walk has to stop at
    // the last table entry.
    laytools::move_layer(book, 10, 1, 255);
    EXPECT_EQ(l.origin[255], 10);
    EXPECT_EQ(l.origin[10], 11);
    EXPECT_EQ(l.origin[254], 255);
    Layers m;
    laytools::LayerBook other = m.book();
    laytools::move_layer(other, 255, -1, 20);
    EXPECT_EQ(m.origin[20], 255);
    EXPECT_EQ(m.origin[21], 20);
    EXPECT_EQ(m.origin[255], 254);
    EXPECT_EQ(m.origin[19], 19);
}

TEST(LayerMoves, SwappingTwiceAndRevertingGiveTheStartBack)
{
    Layers l;
    for (int layer : {7, 9, 8, 7, 0, 9}) l.add(layer);
    l.in_use[7] = l.in_use[9] = 1;
    const std::vector<int> start = l.layer_bytes();
    laytools::LayerBook book = l.book();
    laytools::swap_layers(book, l.type_words(), 7, 9);
    EXPECT_EQ(l.layer_bytes(), (std::vector<int>{9, 7, 8, 9, 0, 7}));
    EXPECT_EQ(l.paint[7], 27);
    laytools::swap_layers(book, l.type_words(), 7, 9);
    EXPECT_EQ(l.layer_bytes(), start);
    EXPECT_EQ(l.paint[7], 21);
    EXPECT_EQ(std::string(l.names[9]), "n9");
    // Any swaps and moves: the origins take every primitive back.
    laytools::swap_layers(book, l.type_words(), 0, 8);
    // Each map is applied before the next move is used, because it speaks of the numbers in force
    // just before its own move.
    laytools::renumber_primitives(l.type_words(), laytools::move_layer(book, 9, -1, 1));
    laytools::renumber_primitives(l.type_words(), laytools::move_layer(book, 2, 1, 200));
    // Without this check the restore could pass with nothing to undo.
    EXPECT_NE(l.layer_bytes(), start);
    laytools::restore_primitive_layers(l.type_words(), l.origin);
    EXPECT_EQ(l.layer_bytes(), start);
}

TEST(TileHits, TheZonesOfATileAndTheCellsWithoutOne)
{
    int list[256];
    for (int i = 0; i < 256; ++i) list[i] = i < 250 ? i : -1;
    int32_t locked[256] = {};
    // The locked run 12 to 14 lies in the first row at x 200 to 499, so it serves both the dead
    // middle and the walk to the ends of a run.
    locked[12] = locked[13] = locked[14] = 1;
    // 5 across, tiles of 100 x 80 from list position 10.
    laytools::GridLayout g{100, 80, 5, 10, list, locked, -1};
    struct Case {
        int x, y, selected;
        int layer, zone;
    };
    // The expected zones follow from the strip limits: x 16 and 17 straddle the left one, 84 and
    // 85 the right one, and (499, 399) is the last pixel of the grid, at position 10 + 4 * 5 + 4 =
    // 34.
    const Case cases[] = {
        {50, 10, -1, 10, 0},      {5, 10, -1, 10, -1},      {16, 10, -1, 10, -1},    {17, 10, -1, 10, 0},
        {85, 10, -1, 10, 1},      {84, 10, -1, 10, 0},      {5, 40, -1, 10, 21},     {5, 50, -1, 10, 22},
        {5, 70, -1, 10, 10},      {50, 70, -1, 10, 12},     {95, 70, -1, 10, 12},    {95, 40, -1, 10, 1},
        {150, 90, -1, 16, 0},     {499, 399, -1, 34, 12},   {500, 10, -1, -1, 0},    {10, 400, -1, -1, 0},
        {250, 10, -1, -1, 0},     {250, 10, 5, -1, 0},      {205, 10, 5, 12, -1},    {295, 10, 5, 14, 1},
        {205, 10, -1, 12, -1},    {205, 40, 5, -1, 0},      {-1, 10, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        g.selected = c.selected;
        const laytools::TileHit h = laytools::hit_tile(g, c.x, c.y);
        EXPECT_EQ(h.layer, c.layer);
        if (c.layer >= 0) { EXPECT_EQ(h.zone, c.zone); }
    }
    // Beyond position 255 and on an empty cell: no tile.
    laytools::GridLayout late{100, 80, 5, 250, list, locked, -1};
    EXPECT_EQ(laytools::hit_tile(late, 50, 10).layer, -1);
    laytools::GridLayout last{100, 80, 5, 252, list, locked, -1};
    // Column 4 of row 3 is position 252 + 15 + 4 = 271, past the end of the list.
    EXPECT_EQ(laytools::hit_tile(last, 450, 310).layer, -1);
}

TEST(ChooserColours, LayerColourLastChoiceAndTheClassicSequence)
{
    laytools::ClassicRandom random;
    uint32_t c[16];
    laytools::custom_colours(c, 0x123456, laytools::kFirstChosenColour, random);
    EXPECT_EQ(c[0], 0x123456u);
    EXPECT_EQ(c[1], 0x00583721u);
    platform::random_seed(1);
    // The values must be drawn in order: index 2 takes the first one after seeding with 1. A draw
    // of 32767 maps to 0xFFFFFF, and the cast drops any fraction.
    for (int i = 2; i < 16; ++i) {
        const double r = platform::random_next();
        EXPECT_EQ(c[i], static_cast<uint32_t>(r / 32767.0 * 16777215.0)) << i;
        EXPECT_LE(c[i], 0xFFFFFFu);
    }
    // A layer without fill offers white.
    laytools::ClassicRandom again;
    uint32_t d[16];
    laytools::custom_colours(d, -1, 0x0000FF, again);
    EXPECT_EQ(d[0], 0xFFFFFFu);
    EXPECT_EQ(d[1], 0x0000FFu);
    // A new ClassicRandom starts the sequence over, so these entries agree although the first two
    // colours differ.
    for (int i = 2; i < 16; ++i) EXPECT_EQ(d[i], c[i]);
}

}  // namespace
