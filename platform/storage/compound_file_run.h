// Where a large stream of a compound file lies in the file's image when its
// sectors follow one another: the reader then hands the stream over as that
// run of the image instead of copying it out sector by sector.  Only a
// shortcut: the caller checks the run against what libgsf reads, and reads
// the stream as usual whenever this finds no run.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The offset of the run in image: a stream entry of the directory whose
// name is the ASCII text name and whose size is size (at least the mini
// stream's cutoff), whose chain in the allocation table runs through
// consecutive sectors to its end, all inside the image.  False otherwise
// (also for two such entries, or anything of the image out of bounds).
bool find_compound_stream_run(std::string_view image, std::string_view name, std::uint64_t size,
                              std::uint64_t* offset);

}  // namespace platform
