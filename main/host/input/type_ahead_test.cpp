/*
 * Checks the key queue through its public functions: replacing, the two fill limits, unsigned
 * reading and the pump step before a key is taken. The buffer outlives a single test, so the
 * fixture empties it before and after each one.
 */
#include "main/host/input/type_ahead.h"

#include <gtest/gtest.h>

#include <string>

#include "main/host/input/input_source.h"

namespace {

std::string held()
{
    return std::string(reinterpret_cast<const char*>(host_typeahead_bytes()),
                       static_cast<size_t>(host_typeahead_length()));
}

class TypeAhead : public ::testing::Test {
protected:
    void SetUp() override { host_clear_typeahead(); }
    void TearDown() override { host_clear_typeahead(); }
};

TEST_F(TypeAhead, AQueuedCommandReplacesWhatWaited)
{
    host_append_typeahead("xyz", 0);
    EXPECT_EQ(host_queue_command("J96_"), 4);
    // The underscore became byte 13, so four characters give four keys.
    EXPECT_EQ(held(), "J96\r");
    EXPECT_EQ(host_queue_command(nullptr), 4);  // nothing
    EXPECT_EQ(host_pop_typeahead_key(), 'J');
    EXPECT_EQ(host_pop_typeahead_key(), '9');
    EXPECT_EQ(host_pop_typeahead_key(), '6');
    EXPECT_EQ(host_pop_typeahead_key(), 13);
    EXPECT_EQ(host_pop_typeahead_key(), 0);
}

TEST_F(TypeAhead, AppendsKeepTheBufferAt251Bytes)
{
    const std::string long_text(300, 'a');
    EXPECT_EQ(host_append_typeahead(long_text.c_str(), 0), 250);  // at most 250 from one text
    // Only "b" fits, since 250 + 1 reaches the limit; "c" and "d" are dropped.
    EXPECT_EQ(host_append_typeahead("bcd", 0), 251);
    EXPECT_EQ(host_append_typeahead("e", 0), 251);
    EXPECT_EQ(host_append_typeahead("f", 1), 1);  // mode 1 empties first
    EXPECT_EQ(held(), "f");
    EXPECT_EQ(host_append_typeahead(nullptr, 1), 1);  // a null text changes nothing
}

TEST_F(TypeAhead, KeysComeOutUnsigned)
{
    host_append_typeahead("\xFF\x05", 0);
    // Read through a signed char, this byte would come out as -1 instead of 255.
    EXPECT_EQ(host_pop_typeahead_key(), 255);
    EXPECT_EQ(host_pop_typeahead_key(), 5);
}

TEST_F(TypeAhead, TheViewsKeyHandlersFillTo256Bytes)
{
    for (int i = 0; i < 254; ++i) ASSERT_EQ(host_view_append_key('k'), 1);
    EXPECT_EQ(host_view_append_key_pair(255, 3), 1);  // 256 bytes now
    EXPECT_EQ(host_typeahead_length(), 256);
    EXPECT_EQ(host_view_append_key('k'), 0);          // full: the notice sound instead
    host_pop_typeahead_key();
    // The pop left 255 bytes, so one is free: the pair is refused, but the single key after it
    // fits.
    EXPECT_EQ(host_view_append_key_pair(254, 65), 0);  // a pair needs two free bytes
    EXPECT_EQ(host_view_append_key('z'), 1);
    EXPECT_EQ(host_typeahead_length(), 256);
}

// A source that hands one key to the buffer per pump step.
class OneKeySource : public HostInputSource {
public:
    bool pending() override { return !keys.empty(); }
    void dispatch_one(bool) override
    {
        // front() on an empty string is undefined, so a step with no keys left must return here.
        if (keys.empty()) return;
        host_view_append_key(keys.front());
        keys.erase(0, 1);
    }
    std::string keys;
};

TEST_F(TypeAhead, TakingAKeyLetsPendingKeysInFirst)
{
    OneKeySource source;
    source.keys = "ab";
    host_set_input_source(&source);
    EXPECT_EQ(host_pop_typeahead_key(), 'a');
    EXPECT_EQ(host_pop_typeahead_key(), 'b');
    EXPECT_EQ(host_pop_typeahead_key(), 0);
    // The source is a local object, so it has to be unregistered before the test returns, or later
    // pump steps would use a dead pointer.
    host_set_input_source(nullptr);
}

}  // namespace
