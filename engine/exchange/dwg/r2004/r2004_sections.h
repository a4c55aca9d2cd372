// The sections of an R2004 file that hold the records, as the record
// reader and writer of R13 to R2000 take and make them: the header
// variables and the classes (each between its sentinels), the object map
// and the objects (the map's offsets counted from the objects' start),
// and the small blocks around them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The four parts one after another in one buffer, where the record reader
// finds them as it finds them in a file of R2000.
struct R2004ReadParts {
    std::string flat;
    size_t header_at = 0, header_size = 0;
    size_t classes_at = 0, classes_size = 0;
    size_t map_at = 0, map_size = 0;
    size_t objects_at = 0;
    uint16_t code_page = 30;
};

// The parts of the file's bytes; throws OdError (a protected file is
// refused, a missing section named).
R2004ReadParts r2004ReadParts(const uint8_t* data, size_t size);

struct R2004WriteParts {
    std::string header;      // sentinel, size, data, check, sentinel
    std::string classes;     // the same
    std::string map;         // the object map's pages
    std::string objects;     // 0x0DCA and the records
    std::string aux_header;
    std::string template_block;
    std::string free_space;
    uint16_t code_page = 30;
};

std::string r2004WriteParts(const R2004WriteParts& parts);
