// The check values and masks of the paged DWG container of R2004: the
// 32-bit check of the file header (the common CRC-32), the page checksum
// (Adler-32 from a given start value; both computed by zlib), the key
// stream that hides the file header, and the mask of a data page's header.
#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-32 of the bytes (start and final XOR 0xFFFFFFFF).
uint32_t r2004Crc32(const void* data, size_t size);

// The page checksum of the bytes, started from seed.
uint32_t r2004PageChecksum(uint32_t seed, const void* data, size_t size);

// XORs n bytes with the header key stream (the same call hides and shows).
void r2004HeaderCipher(uint8_t* data, size_t n);

// The word a data page's header words are XORed with.
inline uint32_t r2004PageMask(uint64_t page_offset) { return 0x4164536Bu ^ static_cast<uint32_t>(page_offset); }
