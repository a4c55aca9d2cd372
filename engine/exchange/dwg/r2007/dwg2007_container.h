// The container of R2007 DWG files: the plain header (0x80 bytes), the
// file header coded with the Reed-Solomon code and compressed at 0x80, the
// page map (the size and id of every page from 0x480 on), the section map
// (every section's name, page size, encoding and pages) and the data pages
// that hold the sections (AcDb:Header, AcDb:Classes, AcDb:AcDbObjects ...).
// The reader takes the sections out of a file (mending what the code
// mends; refusing blocks it cannot mend, sizes and offsets beyond the file,
// pages that do not decompress to their size, pages listed twice and
// sections whose pages do not cover them); a section grows as its pages are
// read, after every claim was checked against what the pages in the file
// can make, so no claimed size is ever allocated.  The writer makes a file
// of sections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Dwg2007Section {
    std::string name;        // "AcDb:Header"
    std::string data;        // the decompressed bytes
    uint64_t max_page = 0;   // the largest page's decompressed size
    uint64_t encoding = 4;   // 4: pages coded and compressed, 1: stored plainly
    uint64_t hash = 0;       // the name's hash as the file holds it
    uint64_t encrypted = 0;
};

struct Dwg2007File {
    uint8_t plain[0x80] = {};   // the plain header (magic, code page, offsets)
    uint64_t header[34] = {};   // the file header's 34 values
    std::vector<Dwg2007Section> sections;
    // The section of the name, or null.
    const Dwg2007Section* find(const char* name) const;
    Dwg2007Section* find(const char* name);
};

// The file of the bytes; throws OdError (eBadDwgFile) with a Japanese reason.
Dwg2007File dwg2007ReadContainer(const uint8_t* data, size_t size);

// The bytes of a file of the sections (in their order); the plain header's
// magic, versions and code page come from file.plain, its sizes and offsets
// are made here.  A section's name hash, page size and encoding come from
// the section (dwg2007SectionDefaults fills them for the names AutoCAD writes).
std::string dwg2007WriteContainer(const Dwg2007File& file);
// The same with the section map's bytes edited before they are coded: how
// tests and fuzz seeds make files whose sections claim what they lack.
std::string dwg2007WriteContainer(const Dwg2007File& file, const std::function<void(std::string&)>& edit_section_map);

// The hash, page size and encoding other programs give the section of the
// name (false for a name they do not write).
bool dwg2007SectionDefaults(Dwg2007Section* s);
