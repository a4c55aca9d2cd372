// The kinsoku sets of a document (CP932 strings of the characters that may
// not begin or end a line) looked up character by character.
#pragma once

// Whether the character of n bytes (1 or 2) is one of the set's characters;
// the set is read character by character, so the trail byte of a
// double-byte character never matches a single-byte one.
bool KinsokuSetHolds(const char* set, const char* ch, int n);
