// The records of a drawing's extension tables: light definitions (168
// bytes), material definitions (1360 bytes), the settings record (48 bytes)
// and the path-set record (1472 bytes).  Each is a byte array, laid out in
// memory as in the ".mml" companion file: int32 and doubles little-endian,
// texts Shift-JIS ending with a zero inside their fixed field, a colour one
// kind byte and three component bytes.  Fields are read and written through
// the little-endian accessors of record_cell.h at the offsets named here.
#pragma once

#include <cstdint>

#include "engine/records/style_tables.h"

namespace light_definition {
constexpr int kName = 4;        // 32 bytes, at most 31 characters
constexpr int kNameBytes = 32;
constexpr int kKindFlags = 36;  // int32: bit 0, 1, 2 the kind (the lowest set bit wins)
constexpr int kNoTarget = 0x02; // kind 2: the light has no target of its own
constexpr int kColor1 = 56;
constexpr int kColor2 = 60;
constexpr int kLastDouble = 160;
static_assert(kName + kNameBytes == kKindFlags);
static_assert(kLastDouble + 8 == kLightDefinitionBytes);
}  // namespace light_definition

namespace material_definition {
constexpr int kName = 4;  // 32 bytes
constexpr int kNameBytes = 32;
constexpr int kColor1 = 36;
constexpr int kColor2 = 40;
constexpr int kColor3 = 64;
constexpr int kBaseDouble = 56;  // the two values that decide for the base material
constexpr int kBaseInt = 88;
constexpr int kSlotCount = 4;
constexpr int kSlotPaths[kSlotCount] = {140, 448, 752, 1056};
constexpr int kPathBytes = 260;  // a path of at most 259 bytes and its zero
static_assert(kName + kNameBytes == kColor1);
static_assert(kSlotPaths[0] + kPathBytes + 8 == 408);
static_assert(kSlotPaths[1] + kPathBytes + 4 == 712);
static_assert(kSlotPaths[3] + kPathBytes + 4 + 32 + 8 == kMaterialDefinitionBytes);
}  // namespace material_definition

namespace mml_settings {
constexpr int kColor = 12;
constexpr int kLastDouble = 40;
static_assert(kLastDouble + 8 == kMmlSettingsBytes);
}  // namespace mml_settings

namespace mml_path_set {
constexpr int kPathCount = 5;
constexpr int kPaths[kPathCount] = {20, 281, 604, 865, 1188};
constexpr int kPathBytes = 261;  // a path of at most 260 bytes and its zero
static_assert(kPaths[0] + kPathBytes == kPaths[1]);
static_assert(kPaths[1] + kPathBytes + 2 == 544);
static_assert(kPaths[2] + kPathBytes == kPaths[3]);
static_assert(kPaths[4] + kPathBytes + 7 + 16 == kMmlPathSetBytes);
}  // namespace mml_path_set

// Every table at its defaults: lights 1 to lightCount - 1 (light 0 kept),
// the materials zero-filled, the base material (entry 0) and materials 1 to
// materialCount - 1 (each count held to kExtensionTableEntries; a null table
// is passed over).  The document's reset of its record store starts its
// tables so, and so does the ".mml" companion before it reads.
void InitExtensionTableRecords(uint8_t* lights, int lightCount, uint8_t* materials, int materialCount);

// Zero-fill the record, then set the defaults of its kind.  A null pointer
// does nothing.
void SetLightRecordDefaults(uint8_t* light);
void SetMaterialRecordDefaults(uint8_t* material);
void SetBaseMaterialRecordDefaults(uint8_t* material);
void SetSettingsRecordDefaults(uint8_t* settings);
void SetPathSetRecordDefaults(uint8_t* pathSet);

// 1 when a compared field differs from its default, else 0 (null: 0).
// Ints and colour components by value, doubles by exact equality (a value
// that is not a number differs), texts by being empty or not; colour kind
// bytes, padding and reserved bytes never count.
int LightRecordDiffers(const uint8_t* light);
int MaterialRecordDiffers(const uint8_t* material);
// The base material (entry 0): only the double at 56 (0.2) and the int32 at
// 88 (1) decide.
int BaseMaterialRecordDiffers(const uint8_t* material);
int SettingsRecordDiffers(const uint8_t* settings);
int PathSetRecordDiffers(const uint8_t* pathSet);
