/*
 * Answers key queries from one replaceable source, whose two functions may each be empty and then
 * read as false. The scripted test source is built on the same mechanism, with its keys kept in a
 * separate set.
 */
#include "platform/system/key_state.h"

#include <chrono>
#include <set>
#include <thread>

namespace platform {

namespace {
KeyStateSource g_source;
std::set<int> g_test_down;
}

void set_key_state_source(KeyStateSource source) { g_source = std::move(source); }

// Also forgets the keys a test set down, so that they do not come back with
// the next test_keys_set_down.
void clear_key_state_source()
{
    g_source = KeyStateSource{};
    g_test_down.clear();
}

bool key_is_down(int vkey) { return g_source.is_down ? g_source.is_down(vkey) : false; }

bool key_was_pressed(int vkey)
{
    return g_source.was_pressed ? g_source.was_pressed(vkey) : false;
}

bool wait_key_released(int vkey, int timeout_ms)
{
    using clock = std::chrono::steady_clock;
    const auto give_up = clock::now() + std::chrono::milliseconds(timeout_ms);
    // The pending press is asked for only once the key is up, because of the short circuit. The
    // deadline is tested after the query, so even a timeout of 0 succeeds when the key is already
    // up.
    while (key_is_down(vkey) || key_was_pressed(vkey)) {
        if (clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void test_keys_set_down(int vkey, bool down)
{
    if (down)
        g_test_down.insert(vkey);
    else
        g_test_down.erase(vkey);
    set_key_state_source(KeyStateSource{
        [](int k) { return g_test_down.count(k) != 0; },
        [](int) { return false; },
    });
}

}  // namespace platform
