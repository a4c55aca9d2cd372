/*
 * Checks the life of button records against the host's allocation table, whose count returns to
 * zero once every text has been freed.
 */
#include "main/host/state/icon_buttons.h"

#include <gtest/gtest.h>

#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"

namespace {

class Buttons : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_allocate_state();
        // Tracking is switched on before the first record is made, so that the zero counts at the
        // end mean something.
        host_xval()->alloc_tracking_on = 1;
    }
    void TearDown() override { host_release_state(); }
};

TEST_F(Buttons, ResetMakesEmptyTextsAndKeepsKindAndFlag)
{
    IconButton* b = icon_button_reset(nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->name, "");
    EXPECT_STREQ(b->keys[4], "");
    EXPECT_EQ(b->image, nullptr);
    b->kind = 1;
    b->flag = 1;
    b->label = host_string_assign(b->label, "label", nullptr, 0);
    // A reset of an existing record works in place, so the same pointer comes back.
    EXPECT_EQ(icon_button_reset(b), b);
    EXPECT_STREQ(b->label, "");
    EXPECT_EQ(b->kind, 1);
    EXPECT_EQ(b->flag, 1);
    EXPECT_EQ(icon_button_free(b), 0);
    EXPECT_EQ(host_xval()->alloc_table_count, 0);  // every text went
    EXPECT_EQ(icon_button_free(nullptr), 0);
}

TEST_F(Buttons, CopyTakesFreshTexts)
{
    IconButton* a = icon_button_reset(nullptr);
    a->name = host_string_assign(a->name, "CMD", nullptr, 0);
    a->keys[1] = host_string_assign(a->keys[1], nullptr, nullptr, 0);  // null key
    a->kind = 1;
    a->flag = 1;
    IconButton* c = icon_button_copy(nullptr, a);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->name, "CMD");
    // Equal text at another address shows that the copy owns its string, so both records can be
    // freed below.
    EXPECT_NE(c->name, a->name);
    EXPECT_EQ(c->keys[1], nullptr);
    EXPECT_EQ(c->kind, 1);
    EXPECT_EQ(c->flag, 1);
    EXPECT_EQ(icon_button_copy(c, nullptr), c);  // a null source resets
    EXPECT_STREQ(c->name, "");
    icon_button_free(a);
    icon_button_free(c);
    EXPECT_EQ(host_xval()->alloc_table_count, 0);
}

}  // namespace
