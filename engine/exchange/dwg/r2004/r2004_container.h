// The paged container of DWG files of R2004 (AC1018): a plain file header,
// the hidden file header (its key stream and CRC-32), the page map and the
// section map as compressed system pages, and each section's data pages
// with their masked headers and checksums.  Reading checks every page
// against the file and every checksum, and takes each section out whole;
// writing pages the sections given (compressed) and puts
// the maps and both copies of the hidden header around them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct R2004Section {
    std::string name;     // "AcDb:Header" ...
    uint32_t id = 0;      // the section's number in its pages
    std::string data;     // decompressed
    bool compressed = true;
    uint32_t max_page = 0x7400;  // decompressed bytes per page
    uint32_t encrypted = 0;
};

struct R2004Container {
    std::string code = "AC1018";
    uint8_t maintenance = 0x68;
    uint8_t app_version = 0x19;
    uint8_t app_maintenance = 0;
    uint16_t code_page = 30;
    uint32_t security = 0;
    std::vector<R2004Section> sections;  // in the section map's order

    const R2004Section* find(std::string_view name) const;
};

// The refusal of a protected file (its data or properties encrypted).
[[noreturn]] void r2004FailProtected();

// The sections of the file's bytes; throws OdError.
R2004Container r2004ReadContainer(const uint8_t* data, size_t size);

// The file of the sections.
std::string r2004WriteContainer(const R2004Container& c);
