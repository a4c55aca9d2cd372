// A drawing of R2007 taken apart and put together again by this kit: its
// header variables, classes and every object record (split into its three
// streams and joined again) are written anew, the object map at the new
// offsets, and the sections into a new container.  What the records hold
// is not yet taken into the kit's database; this is how the writers are
// held against other programs' files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes of the file written again; throws OdError (eBadDwgFile) for a
// file the readers refuse.
std::string dwg2007Repack(const uint8_t* data, size_t size);
