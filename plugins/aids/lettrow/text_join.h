// The grouping of ASMTEXT: texts scattered along lines joined into one
// text per line.  Pure: the command, its tests and its benchmark call it.
//
// Each text comes with its box turned back by its own angle (P1 .. P4, x
// growing along the text from P1 to P4, P2 = P1 - (0, height)).  Every free
// text in order heads a line; every later free text whose angle lies
// within 30 degrees of the head's and whose box lies at most half the
// head's character height from the head's box along the text and overlaps
// it across by at least that much joins: before the head when its P1 lies
// at or before the head's (the head's box and text grow at the front),
// else behind it; after each join the comparison starts again from the
// first text after the head.  A line holds at most `cap` bytes: a text
// that would pass it stays where it is (state kLeft), as does every other
// text that would still join that line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lettrow {

struct JoinText {
    int32_t angle = 0;  // millionths of a degree
    double x[4] = {}, y[4] = {};
    int32_t half_height = 0;
    std::string text;
};

enum JoinState : int { kFree = 0, kJoined = 1, kHead = 2, kLeft = 3 };

struct JoinResult {
    std::vector<int> state;         // per text
    std::vector<size_t> head_of;    // per text: the head it joined (itself for a head)
    std::vector<std::string> text;  // per head: the joined text
    bool capped = false;            // some line reached the cap
};

// The texts' boxes grow as they join; `texts` is changed in place.
JoinResult join_texts(std::vector<JoinText>& texts, size_t cap);

}  // namespace lettrow
