/*
 * Checks that a used drawing, once reset, cannot be told from a newly opened one. One helper
 * alters many parts of a drawing and the other compares the result with a drawing opened on the
 * spot. The first test calls xtov_reopen directly, the second goes through leases, where the reset
 * happens on taking.
 */
#include "main/drawlib/store/scratch_drawings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "main/base/basic_utils.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"

namespace {

// Changes a drawing in the ways a reader does: primitives past the first
// capacity, names, header values, the active stack and the spare block.
void dirty(ZumenRecord* z)
{
    ASSERT_TRUE(xtov_set_end(z, ZUMEN_INITIAL_CAPACITY + 7000));
    for (int i = 0; i < 6000; ++i) xtov_line_set(z, i, i, 1, i + 1, 2);
    z->layer_name[3] = host_string_build(z->layer_name[3], "WALLS", nullptr, 0);
    z->layer_group_name[200] = host_string_build(z->layer_group_name[200], "G", nullptr, 0);
    z->header[5] = 42.0;
    z->plot_scale = 0.01;
    z->active_stack[2].layer = 9;
    z->layer_stack[1][7] = 3;
    z->gyp_header_keep[10] = 0x55;
    z->spare_block = host_alloc_zeroed(nullptr, 64);
    // Points into the record itself, at another array than the one a new drawing uses.
    z->pen_width_mili_ptr = z->pen_width_mili_white;
    z->active_layer = 17;
}

// What a newly opened drawing must show, compared field by field with one
// really opened.
void expect_like_opened(const ZumenRecord* w)
{
    ScopedDrawing opened;
    const ZumenRecord* o = opened.get();
    EXPECT_EQ(drawing_dump(w), drawing_dump(o));
    EXPECT_EQ(w->max, o->max);
    EXPECT_EQ(w->mau, o->mau);
    EXPECT_EQ(w->mat, o->mat);
    EXPECT_EQ(w->last_end, o->last_end);
    // The entries past max are compared too, so leftovers beyond the list's own range also show.
    const size_t words = static_cast<size_t>(o->max) + ZUMEN_ARRAY_EXTRA;
    for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
        EXPECT_EQ(0, std::memcmp(w->slot_array[k], o->slot_array[k], words * sizeof(int32_t)))
            << "slot word " << k;
    EXPECT_EQ(0, std::memcmp(w->header, o->header, sizeof w->header));
    EXPECT_EQ(w->plot_scale, o->plot_scale);
    EXPECT_EQ(w->active_layer, o->active_layer);
    // Compared with the array of w, not with o: a pointer copied over from another drawing would
    // lead into that drawing's record.
    EXPECT_EQ(w->pen_width_mili_ptr, w->pen_width_mili);
    EXPECT_EQ(w->spare_block, nullptr);
    EXPECT_EQ(0, std::memcmp(w->active_stack, o->active_stack, 16 * sizeof(ActiveAttributes)));
    EXPECT_EQ(0, std::memcmp(w->layer_stack[1], o->layer_stack[1], 1024));
    EXPECT_EQ(0, std::memcmp(w->gyp_header_keep, o->gyp_header_keep, 1028));
    for (int l = 0; l < ZUMEN_LAYERS; ++l) {
        EXPECT_STREQ(w->layer_name[l], o->layer_name[l]) << l;
        EXPECT_STREQ(w->layer_group_name[l], o->layer_group_name[l]) << l;
    }
}

TEST(DrawingReopen, ChangedDrawingLooksNewlyOpened)
{
    ScopedDrawing pristine;
    ScopedDrawing work;
    dirty(work.get());
    ASSERT_EQ(1, xtov_reopen(work.get(), pristine.get()));
    expect_like_opened(work.get());
    // The pristine drawing was only read.
    expect_like_opened(pristine.get());
}

TEST(ScratchDrawingLease, DrawingGivenBackIsNewlyOpenedWhenTakenAgain)
{
    // Changes made in one round can only show in the next, when the drawings given back are taken
    // again, so a single round would prove nothing about the reset.
    for (int round = 0; round < 3; ++round) {
        ScratchDrawingLease outer;
        ASSERT_NE(outer.get(), nullptr);
        expect_like_opened(outer.get());
        {
            // Two at once are two drawings.
            ScratchDrawingLease inner;
            ASSERT_NE(inner.get(), nullptr);
            EXPECT_NE(inner.get(), outer.get());
            expect_like_opened(inner.get());
            dirty(inner.get());
        }
        // The inner lease has ended by now, so its drawing is given back first and this one after
        // it.
        dirty(outer.get());
    }
}

}  // namespace
