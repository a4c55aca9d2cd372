// The check values of R2007 DWG files.  Two 64-bit CRCs of one family, the
// "mirrored" one (reflected, polynomial 0x95AC9329AC4BC9B5, no final XOR)
// for the pages and the two maps, and the "normal" one (ECMA-182,
// polynomial 0x42F0E1EBA9EA3693, most significant bit first, inverted at
// the end) for the file header's own values, and the 32-bit page checksum
// (the Adler sum of R2004).  All of them take the message in the same
// order, the four 16-bit words of each 8-byte group last word first
// (bytes 6 7 4 5 2 3 0 1), then a 4-byte tail likewise (2 3 0 1), then a
// 2-byte and a 1-byte tail as they stand, and all of them start from the
// message's length run through the C library's random number step
// (214013 n + 2531011).  Every value here reproduces what the AutoCAD-
// written sample files hold.
#pragma once

#include <cstddef>
#include <cstdint>

// The CRC of a page or map as stored (compressed) or decompressed: the
// mirrored CRC started from the length.
uint64_t dwg2007PageCrc(const void* data, size_t size);
// The 32-bit checksum of a data page's decompressed bytes.
uint32_t dwg2007PageChecksum(const void* data, size_t size);
// The CRC of the file header's values (its own CRC field zero) and of
// their compressed bytes: the normal CRC started from the length.
uint64_t dwg2007HeaderCrc(const void* data, size_t size);
// The check-sequence CRC that certifies the coded file header's key.
uint64_t dwg2007SequenceCrc(uint64_t key);
// The 40 bytes of check data that end the file header's block (before the
// pages at 0x480): two CRCs over rotations of the two words, the words,
// and the encoded seed.
void dwg2007CheckData(uint64_t word1, uint64_t word2, uint64_t encoded_seed, uint8_t out[40]);
