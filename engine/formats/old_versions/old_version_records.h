// The records of a document converted between the current archive form and
// the forms of the older archive versions: up after an old archive was read
// (inherited attributes, the old fill form, JPEG sizes), down before one is
// written (layers folded into 1..200 or 1..255, colours into 32 or 252,
// fills the old way), and the strip of what the oldest version lacks.
//
// Conversion kinds of a save: 1 (archive version 3: 32 colours, layers
// 1..200), 2 (version 4: 252 colours, layers 1..255), 3 (version 5: only
// the special fill changes).
#pragma once

#include <array>
#include <cstdint>

class CTovwinDoc;
struct Cgyz;

// The maps one downgrade builds and uses.  Each conversion holds its own,
// so conversions of two documents never share them.
struct OldVersionMaps {
    std::array<int, 258> colour{};  // entry 256 stands for colour 0 (by layer)
    std::array<int, 512> layer{};
};

// The index among first..last of the document's colour table nearest to
// the colour 0x00BBGGRR by squared RGB distance (the first of equally near
// ones; an exact match ends the search); -1 when first > last.
int NearestColour(const CTovwinDoc& doc, uint32_t rgb, int first, int last);

// After reading an archive of header version below 5: every top-level
// record, the block attributes resolved, then every block record; 1.
int UpgradeOldRecords(CTovwinDoc& doc, int archiveVersion);
// One record of types 1..63 (and what it holds).
void UpgradeOldRecord(CTovwinDoc& doc, Cgyz* cells, int index, int used, int archiveVersion);

// The layer map of a kind (changes the document's layer table, as the
// folded layers take over the entries of the layers they replace).
void BuildOldLayerMap(CTovwinDoc& doc, int kind, OldVersionMaps& maps);
void BuildOldColourMap(const CTovwinDoc& doc, int kind, OldVersionMaps& maps);
void DowngradeOldRecord(CTovwinDoc& doc, int kind, const OldVersionMaps& maps, Cgyz* cells, int index, int used);
// Before writing kind 1, 2 or 3: the maps, every top-level record, then
// every block record; 1.  The document keeps the downgraded records.
int ConvertForSaveVersion(CTovwinDoc& doc, int kind);

// After reading any archive when "bOldVerElementConvert" is on: 0 for
// archive versions 0 and 6, else what the oldest version lacks removed from
// the top-level records and from every block definition's; 1.
int StripForOldVersion(CTovwinDoc& doc, int archiveVersion);
// Removal sets the type byte to 0.
void RemoveUnsupportedRecord(int kind, Cgyz* cells, int index, int used);

// The dispatch's steps: attributes by the header version (saving 0) or the
// save version (saving 1), and the strip.
void ConvertOldVersionAttributes(CTovwinDoc& doc, int version, int saving);
void ConvertOldVersionElements(CTovwinDoc& doc);

// True when the image record's first picture is a JPEG file with a bitmap:
// its size in pixels and resolution in pixels per metre.
bool OldVersionJpegBitmap(CTovwinDoc& doc, const Cgyz* image, int* width, int* height, int* xres, int* yres);
