/*
 * Exercises the key queries with no source, with a hand-written source and with the scripted one,
 * then the waiting loop. The source is global, so the tests clear it to keep their keys and
 * lambdas from reaching the next test.
 */
#include "platform/system/key_state.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(KeyState, WithoutSourceEveryKeyIsUp)
{
    clear_key_state_source();
    EXPECT_FALSE(key_is_down(VKEY_ESCAPE));
    EXPECT_FALSE(key_was_pressed(VKEY_ESCAPE));
}

TEST(KeyState, InstalledSourceIsAsked)
{
    // Captured by reference in the installed source, so the source has to be cleared before this
    // variable goes away.
    int asked = 0;
    set_key_state_source(KeyStateSource{
        [&](int vkey) {
            ++asked;
            return vkey == VKEY_SHIFT;
        },
        [](int vkey) { return vkey == VKEY_ESCAPE; },
    });
    EXPECT_TRUE(key_is_down(VKEY_SHIFT));
    EXPECT_FALSE(key_is_down(VKEY_ESCAPE));
    EXPECT_TRUE(key_was_pressed(VKEY_ESCAPE));
    // Only the is_down function counts: two key_is_down calls give 2, and the key_was_pressed call
    // adds nothing.
    EXPECT_EQ(asked, 2);
    clear_key_state_source();
    EXPECT_FALSE(key_is_down(VKEY_SHIFT));
}

TEST(KeyState, ScriptedKeysStayDownUntilReleased)
{
    test_keys_set_down(VKEY_ESCAPE, true);
    test_keys_set_down(VKEY_SHIFT, true);
    EXPECT_TRUE(key_is_down(VKEY_ESCAPE));
    EXPECT_TRUE(key_is_down(VKEY_SHIFT));
    EXPECT_FALSE(key_is_down(VKEY_CONTROL));
    test_keys_set_down(VKEY_ESCAPE, false);
    EXPECT_FALSE(key_is_down(VKEY_ESCAPE));
    EXPECT_TRUE(key_is_down(VKEY_SHIFT));
    // Clearing the source forgets the scripted keys too.
    clear_key_state_source();
    // Setting a key installs the scripted source again. Shift would read as down here if clearing
    // had removed only the source and not the key set.
    test_keys_set_down(VKEY_CONTROL, true);
    EXPECT_FALSE(key_is_down(VKEY_SHIFT));
    EXPECT_TRUE(key_is_down(VKEY_CONTROL));
    clear_key_state_source();
}

TEST(KeyState, WaitForReleaseEndsWhenTheKeyIsUpOrGivesUp)
{
    // Released by the source after a few polls.
    int polls = 0;
    // The first three polls return true (1, 2 and 3 are below 4) and the fourth returns false,
    // which ends the wait with polls at 4.
    set_key_state_source(KeyStateSource{
        [&](int k) { return k == VKEY_ESCAPE && ++polls < 4; },
        [](int) { return false; },
    });
    EXPECT_TRUE(wait_key_released(VKEY_ESCAPE));
    EXPECT_EQ(polls, 4);
    // A key that stays down is given up on.
    test_keys_set_down(VKEY_ESCAPE, true);
    EXPECT_FALSE(wait_key_released(VKEY_ESCAPE, 30));
    clear_key_state_source();
    EXPECT_TRUE(wait_key_released(VKEY_ESCAPE, 0));
}

}  // namespace
}  // namespace platform
