// The drawing as text: the non-zero header values 0..97 as "k,value" lines
// and every primitive slot up to the end marker as seven 32-bit words in
// hexadecimal, after a length header that says where the slots begin.
// Writing, reading into a scratch list, and the soundness check a read
// list must pass before it replaces a drawing's primitives.  Pure.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace durira {

constexpr int kTextHeaderValues = 98;
using SlotWords = std::array<int32_t, 7>;

// 8 lowercase hexadecimal digits of the value.
std::string hex_word_text(uint32_t value);
// The byte of two hexadecimal digits (either case); other characters
// count as 0.
int hex_pair_value(char high, char low);

// The text of a drawing: its header values 0..97 (those finite and not 0,
// each as `number_text` writes it) and the words of its slots
// 0 .. count - 1 (seven arrays); without the terminating zero.
using NumberText = std::string (*)(double value);
std::string compose_text_form(const double* header, const int32_t* const words[7], int count,
                              NumberText number_text);

struct TextForm {
    std::vector<std::pair<int, double>> header;  // index 0..97, value
    std::vector<SlotWords> records;
};

// Reads a text: false when it cannot stand for a drawing (a length header
// beyond the text, a header value that is not a finite number).
bool parse_text_form(const char* text, size_t length, TextForm& out);

// What is wrong with the slots as a primitive list ending after the last
// of them ("" when sound): free slots with stray bits, unknown kinds,
// continuations missing or alone, runs past the end, an end marker among
// them, attributes or arc angles out of range, links without a partner.
std::string text_slots_problem(const std::vector<SlotWords>& records);

}  // namespace durira
