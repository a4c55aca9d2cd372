// A compound file (OLE structured storage, version 3: 512-byte sectors)
// written in place: the caller writes its first stream straight to the
// file at kCompoundFirstStreamAt, in one pass and without holding it in
// memory, then the frame made here: the tail (the other streams, the mini
// stream, the directory and the allocation tables) right after the first
// stream's bytes, and the 512-byte head at offset 0.
//
// The first stream's sectors run from sector 0 onwards; the other streams
// follow, each in one run, those under 4096 bytes in the mini stream.  The
// directory lists the streams in the order of their names and links them
// from the root in the format's order (shorter first, then by upper case)
// through right siblings, all black.  This is the layout libgsf writes for
// the same streams, byte for byte, unless a stream of 4096 bytes or more
// sorts before the first one (libgsf then puts that one first).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

constexpr std::uint64_t kCompoundFirstStreamAt = 512;
// The smallest first stream written in place (smaller ones belong in the
// mini stream).
constexpr std::uint64_t kCompoundInPlaceMinimum = 4096;

struct CompoundFileFrame {
    std::string head;  // the 512 bytes at offset 0
    std::string tail;  // from kCompoundFirstStreamAt + first_size to the end of the file
};

// False when first_size is under kCompoundInPlaceMinimum or past what the
// format holds (4 GiB less a sector), when a name is not 1..31 UTF-16 units
// of valid UTF-8, or when a name of others equals first_name.
bool make_compound_file_frame(std::string_view first_name, std::uint64_t first_size,
                              const std::map<std::string, std::string>& others, CompoundFileFrame& frame);

}  // namespace platform
