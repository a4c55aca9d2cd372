// The classes of R2007 DWG files (the section AcDb:Classes): after the
// highest class number, one entry per class with its names in the string
// stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/exchange/kit_values.h"

struct Dwg2007Class {
    int number = 500;
    int proxy_flags = 0;
    OdString app, cpp, dxf;
    bool was_proxy = false;
    int item_class_id = 0x1F3;  // 0x1F2 entities, 0x1F3 objects
    int32_t instances = 0;
    int dwg_version = 0, maintenance = 0;
    int32_t unknown1 = 0, unknown2 = 0;
};

// The classes of the section's bytes; throws OdError when the frame, its
// check value or the streams do not hold.
std::vector<Dwg2007Class> dwg2007ReadClasses(const std::string& section);
std::string dwg2007WriteClasses(const std::vector<Dwg2007Class>& classes);
