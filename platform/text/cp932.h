// Shift-JIS (code page 932) text: conversion to and from UTF-8, and the byte
// classes every text walker needs.  Drawing texts, file contents and fixed
// buffers stay CP932 bytes; UTF-8 appears only at the edges (file names on
// disk, the window system, test dumps).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Result of a conversion: ok is false when the input held a sequence that has
// no mapping; bad_offset is then the byte offset of the first such sequence
// in the input.  Nothing is dropped silently: callers decide what to do.
struct ConvertResult {
    bool ok = true;
    std::size_t bad_offset = 0;
};

// CP932 bytes -> UTF-8.  Unmappable bytes are written as U+FFFD in the output
// and reported in the result.
ConvertResult cp932_to_utf8(std::string_view cp932, std::string& utf8);
// UTF-8 -> CP932 bytes.  Characters without a CP932 form (or invalid UTF-8)
// are written as "?" and reported.
ConvertResult utf8_to_cp932(std::string_view utf8, std::string& cp932);

// Convenience forms that replace what they cannot map (see above).
std::string cp932_to_utf8(std::string_view cp932);
std::string utf8_to_cp932(std::string_view utf8);

// Bytes of another code page (an iconv name such as "CP1252", "CP936" or
// "UTF-16LE") -> UTF-8, for reading files written in other code pages.
// Unmappable bytes become U+FFFD.  False (and nothing converted) when the
// code page is unknown.
bool code_page_to_utf8(std::string_view bytes, const char* code_page, std::string& utf8);

// A lead byte of a double-byte character: 0x81-0x9F or 0xE0-0xFC.
constexpr bool cp932_is_lead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
// A byte that can follow a lead byte: 0x40-0x7E or 0x80-0xFC.
constexpr bool cp932_is_trail(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

}  // namespace platform
