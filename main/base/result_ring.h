// The result ring: host-owned texts returned by services whose caller does
// not free the result.  256 entries exist, 0..250 are used in turn; a ring
// text stays valid until 251 further ring results have been produced.
#pragma once

constexpr int HOST_RING_ENTRIES = 256;
constexpr int HOST_RING_LAST_USED = 250;

// Steps the ring, stores a copy of the text in that entry and returns it.
char* host_ring_store(const char* text);
// Frees every entry and resets the index (at the view's destruction).
void host_ring_free_all();
