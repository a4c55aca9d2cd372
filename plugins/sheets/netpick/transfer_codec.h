// The compressed transfer form of drawings sent to and fetched from FTP
// servers ("<name><ext>.ass"): a static Huffman code over bytes with its
// frequency table stored in the file.  The fixed header of Gyp (1024 bytes)
// and Gyw (4096 bytes) drawings stays in front uncompressed, so the file
// still begins like a drawing.  Pure: no host calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace netpick {

// Block header: marker, uncompressed length, block length, format date, 0,
// then 256 frequency bytes.
constexpr size_t kBlockHeaderBytes = 276;
constexpr uint32_t kBlockMarkerBase = 0x55555550u;
constexpr uint32_t kBlockFormatDate = 20001208u;
// An expanded block may be at most this many times its stored size and at
// most 1 GiB: a stored length beyond either is refused.
constexpr uint64_t kMaxExpansionRatio = 64;
constexpr uint64_t kMaxExpandedBytes = 1ull << 30;

// The drawing type code of a path's last four characters, without case:
// ".GYP" 1, ".GYW" 2, ".GYZ" 3, ".GYX" 4, ".DXF" 5, ".DWG" 6, ".JWC" 7,
// anything else 0.
int drawing_type_code(const char* path);
// The verbatim header of a type: 1024 for Gyp, 4096 for Gyw, else 0.
size_t verbatim_header_bytes(int type_code);

// The 256 stored frequencies of the data: the counts, scaled when the
// largest exceeds 255 so that it becomes 255 and no present value 0.
void transfer_frequencies(const uint8_t* data, size_t size, uint8_t (&frequencies)[256]);

// The block of `length` bytes of data: its header and code bits.  Type
// code 0 is marked 0x55555550 like the others, so it can be expanded.
std::vector<uint8_t> huffman_encode_block(int type_code, const uint8_t* data, size_t length);

enum class BlockResult { Decoded, Malformed };
// Decodes a block of `size` bytes (all of it must be there) into `out`.
BlockResult huffman_decode_block(const uint8_t* block, size_t size, std::vector<uint8_t>& out);

// The verbatim header followed by the block of the rest; data shorter than
// its verbatim header is coded whole, without a header.
std::vector<uint8_t> compress_drawing_buffer(const uint8_t* data, size_t size, int type_code);

enum class ExpandResult { NotCompressed, Expanded, Malformed };
// Looks for a block at byte 0, 1024 and 4096 (a marker whose type puts
// its verbatim header there, or at byte 0); expands it behind the header.
// Without one the data is not compressed (`out` untouched); a block that
// is cut, claims more than it can hold or points past the data is
// Malformed and nothing is opened from it.
ExpandResult expand_drawing_buffer(const uint8_t* data, size_t size, std::vector<uint8_t>& out);

// The same, piece by piece, for a compressed file read from disk: `size`
// is its whole size, `read` gives its next bytes (at most `most`, 0 at its
// end) and `write` takes the expanded drawing in pieces (false stops).  At
// most a few pieces of kExpandPieceBytes are held at any time, whatever
// the sizes.  A read that ends before `size`, and a write that fails, give
// Malformed; what was written until then is to be thrown away.
constexpr size_t kExpandPieceBytes = 64 << 10;
using ExpandRead = std::function<size_t(uint8_t* into, size_t most)>;
using ExpandWrite = std::function<bool(const uint8_t* data, size_t n)>;
ExpandResult expand_drawing_pieces(uint64_t size, const ExpandRead& read, const ExpandWrite& write);

}  // namespace netpick
