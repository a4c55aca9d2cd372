// The Reed-Solomon codes of R2007 DWG files: code words of 255 bytes over
// GF(256) holding 239 data bytes and 16 check bytes (the file header and
// the system pages; field polynomial x^8+x^6+x^5+x^3+1) or 251 and 4 (the
// data pages; field polynomial x^8+x^4+x^3+x^2+1), and the interleaving
// that spreads a run of words over a block (byte j of word i at i + words*j).
// With byte j read as the coefficient of x^j, every word vanishes at 2^1 ..
// 2^parity, so a word is mended when at most parity/2 of its bytes are
// wrong (8 or 2) and refused when the check finds more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kDwg2007RsWord = 255;

// The check bytes of a word: bytes 0 .. 254-parity are data, the rest are
// written from them (parity 16 or 4).
void dwg2007RsEncodeWord(uint8_t* word, int parity);

// Mends a word of the code in place: the count of bytes mended (0 when it
// was whole), or -1 when it holds more errors than the code mends (the
// word is then left as it was).
int dwg2007RsDecodeWord(uint8_t* word, int parity = 16);

// The data of an interleaved block of words (words * 255 bytes at data):
// bytes 0 .. 254-parity of each word in word order.  With mend, each word
// is mended first; a word beyond mending refuses the file with part named.
std::string dwg2007RsDeinterleave(const uint8_t* data, size_t words, int parity, bool mend, const char* part);

// The block of words holding data (cut into 255-parity byte pieces, the
// last filled with zeros): words * 255 bytes, interleaved.
std::string dwg2007RsInterleave(const std::string& data, int parity, size_t* words_out = nullptr);
