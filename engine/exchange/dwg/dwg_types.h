// The fixed object types of R13 to R2000 files and the classes the kit
// gives numbers of their own (500 on) when it writes a file.
#pragma once

#include <string_view>

enum DwgType : int {
    kDwgTypeBlock = 4,
    kDwgTypeEndblk = 5,
    kDwgTypeDictionary = 42,
    kDwgTypeBlockControl = 48,
    kDwgTypeBlockHeader = 49,
    kDwgTypeLayerControl = 50,
    kDwgTypeLayer = 51,
    kDwgTypeStyleControl = 52,
    kDwgTypeStyle = 53,
    kDwgTypeLtypeControl = 56,
    kDwgTypeLtype = 57,
    kDwgTypeViewControl = 60,
    kDwgTypeView = 61,
    kDwgTypeUcsControl = 62,
    kDwgTypeUcs = 63,
    kDwgTypeVportControl = 64,
    kDwgTypeVport = 65,
    kDwgTypeAppidControl = 66,
    kDwgTypeAppid = 67,
    kDwgTypeDimstyleControl = 68,
    kDwgTypeDimstyle = 69,
    kDwgTypeVxControl = 70,
    kDwgTypeVx = 71,
    kDwgTypeGroup = 72,
    kDwgTypeMlineStyle = 73,
    kDwgTypeLwpolyline = 77,
    kDwgTypeHatch = 78,
    kDwgTypeXrecord = 79,
    kDwgTypePlaceholder = 80,
    kDwgTypeLayout = 82,
    kDwgTypeFirstClass = 500,
};

// The tables in the order of their control objects' handles in the header.
struct DwgTableKind {
    const char* dxf_table;  // "BLOCK_RECORD", "LAYER" ...
    int control_type;
    int record_type;
    bool long_count;        // the entry count is a BL (else a BS)
};
const DwgTableKind* dwgTableKinds(int* count);

// The C++ class and application of a class the writer declares itself.
struct DwgClassName {
    const char* dxf;
    const char* cpp;
    const char* app;
    bool entity;
};
const DwgClassName* dwgKnownClass(std::string_view dxf_name);
