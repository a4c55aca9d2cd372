// Stored forms of the document's style tables and table entries.  Each entry
// is a fixed run of bytes that the archive stores unchanged and the engine's
// C API hands out, so sizes and offsets are the contract; fields are read and
// written with the little-endian helpers of record_cell.h.
//
// Where the original entry held a pointer (a block definition's and a hatch
// pattern's record array) the stored form keeps a 32-bit zero; the arrays are
// owned beside the table (block_table.h).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/records/record_cell.h"
#include "engine/support/text_style.h"

// ---- Text style fields (engine/support/text_style.h) ----

inline double TextStyleF64(const TEXT_STYLE& s, int off) { return LoadF64LE(s.bytes + off); }
inline void SetTextStyleF64(TEXT_STYLE& s, int off, double v) { StoreF64LE(s.bytes + off, v); }
// A text field of fixed size as text (up to its first zero byte).
inline std::string_view FixedText(const uint8_t* p, int size)
{
    if (size <= 0) return {};
    const void* z = std::memchr(p, 0, static_cast<std::size_t>(size));
    return {reinterpret_cast<const char*>(p),
            z ? static_cast<std::size_t>(static_cast<const uint8_t*>(z) - p) : static_cast<std::size_t>(size)};
}
// Writes text into a fixed field of size bytes: at most size - 1 bytes (never
// half a double-byte character), the rest zero.
void SetFixedText(uint8_t* p, int size, std::string_view text);
inline std::string_view TextStyleName(const TEXT_STYLE& s) { return FixedText(s.bytes + text_style::kName, text_style::kNameBytes); }

// ---- Layer entry (296 bytes; layers 0..256 of a table of 512) ----

constexpr int kLayerEntryBytes = 296;
constexpr int kLayerTableEntries = 512;
constexpr int kLayerCount = 257;
namespace layer_entry {
constexpr int kFlags = 1;      // bit 0 hidden, bit 1 locked, bit 2 in use, bit 3 frozen
constexpr int kWord2 = 2;
constexpr int kColor = 4;
constexpr int kLineType = 6;
constexpr int kWidth = 8;
constexpr int kNumber = 10;
constexpr int kValue = 12;     // int32
constexpr int kDouble1 = 16;
constexpr int kDouble2 = 24;
constexpr int kName = 32;      // 256 bytes
constexpr int kNameBytes = 256;
static_assert(kName + kNameBytes + 8 == kLayerEntryBytes);
}  // namespace layer_entry
constexpr uint8_t kLayerHidden = 0x01;
constexpr uint8_t kLayerLocked = 0x02;
constexpr uint8_t kLayerInUse = 0x04;
// Frozen in the DXF or DWG file it came from (hidden too): a save to DXF or
// DWG freezes it again; showing the layer clears it.
constexpr uint8_t kLayerFrozen = 0x08;

// ---- Colour entry (64 bytes; colours 0..256 of a table of 258) ----

constexpr int kColorEntryBytes = 64;
constexpr int kColorTableEntries = 258;
constexpr int kColorCount = 257;
namespace color_entry {
constexpr int kPenWidth = 2;  // uint16, 1/100 mm
constexpr int kDisplay = 4;   // int32 0x02BBGGRR
constexpr int kOwn = 8;       // int32, the colour's own (print) colour
constexpr int kName = 32;     // 32 bytes
static_assert(kName + 32 == kColorEntryBytes);
}  // namespace color_entry
constexpr int32_t kPaletteFlag = 0x02000000;

// ---- Line type entry (296 bytes; 256 entries) ----

constexpr int kLineTypeEntryBytes = 296;
constexpr int kLineTypeCount = 256;
namespace line_type_entry {
constexpr int kKind = 2;      // uint16 pattern kind
constexpr int kLengths = 4;   // uint16 each, ending with 0
constexpr int kMaxLengths = 14;
constexpr int kName = 32;     // 256 bytes
// double: the scale of the figures drawn in it, over the pattern of its
// name (a DXF or DWG figure's line-type scale; the lengths above are the
// scaled ones); 0 or 1 for none.
constexpr int kFigureScale = 288;
static_assert(kLengths + 2 * kMaxLengths <= kName);
static_assert(kName + 256 == kFigureScale && kFigureScale + 8 == kLineTypeEntryBytes);
}  // namespace line_type_entry

// ---- Width entry (64 bytes; 256 entries) ----

constexpr int kWidthEntryBytes = 64;
constexpr int kWidthCount = 256;
namespace width_entry {
constexpr int kValue = 2;  // uint16, 1/100 mm
constexpr int kWord4 = 4;
constexpr int kName = 32;
static_assert(kName + 32 == kWidthEntryBytes);
}  // namespace width_entry

// ---- Extension tables (lights, materials, the settings and the path-set
// record; their fields in engine/formats/extension_tables/) ----

constexpr int kLightDefinitionBytes = 168;
constexpr int kMaterialDefinitionBytes = 1360;
constexpr int kExtensionTableEntries = 256;
constexpr int kMmlSettingsBytes = 48;
constexpr int kMmlPathSetBytes = 1472;

// ---- Numbered texts kept after the text styles (64 entries of 1064 bytes:
// an int, a 1024-byte text and a 32-byte name) ----

constexpr int kNoteEntryBytes = 1064;
constexpr int kNoteCount = 64;

// ---- Block definition header (176 bytes) ----

constexpr int kBlockDefinitionBytes = 176;
namespace block_def {
constexpr int kName = 0;        // 32 bytes, short name
constexpr int kNameBytes = 32;
constexpr int kRecords = 32;    // the original's array pointer: 32-bit zero here
constexpr int kUsed = 36;       // int32, cells in use (end marker not counted)
constexpr int kFlags = 40;      // int32, bit 0: 3D block
constexpr int kCapacity = 44;   // int32, cells allocated
constexpr int kKind = 48;       // int32, what made the block (SXF: the figure kind; 5 a composite curve)
constexpr int kCurveFlag = 52;  // int32, SXF composite curves: 1 shown, 0 hidden
constexpr int kMax = 112;       // max x, y, z (doubles)
constexpr int kMin = 136;       // min x, y, z (doubles)
static_assert(kMin + 24 + 16 == kBlockDefinitionBytes);
static_assert(kName + kNameBytes == kRecords);
}  // namespace block_def

// ---- Hatch pattern entry (400 bytes) ----

constexpr int kHatchPatternBytes = 400;
namespace hatch_pattern {
constexpr int kName = 0;        // 256 bytes
constexpr int kNameBytes = 256;
constexpr int kRecords = 256;   // the original's array pointer: 32-bit zero here
constexpr int kCount = 260;     // int32, cells of the pattern's records
static_assert(kName + kNameBytes == kRecords);
static_assert(kCount + 4 <= kHatchPatternBytes);
}  // namespace hatch_pattern

// The archive header block.
constexpr int kFileHeaderBytes = 8192;
