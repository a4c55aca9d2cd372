// Defaults and the default comparison of the extension-table records.
#include "engine/records/extension_records.h"

#include <cstring>

#include "engine/records/record_cell.h"

namespace {

// Decides how many bytes a row stores and how it is compared: an int takes four bytes, a double
// eight, a colour four, and a text is judged by its first byte alone.
enum class ExtFieldKind { Int, Double, Color, Text };

// One row of a record's table. The same rows drive both the filling and the comparison, so a
// default changed here changes in both. Bytes that no row covers are zeroed by the fill and
// ignored by the comparison.
struct ExtField {
    int offset;
    ExtFieldKind kind;
    // Also carries the int defaults; a double holds every int32 exactly, so the cast back loses
    // nothing.
    double value;        // the default (colours: the kind byte)
    int component = 0;   // colours: each of the three components
};

constexpr ExtField ExtInt(int at, int v) { return {at, ExtFieldKind::Int, static_cast<double>(v)}; }
constexpr ExtField ExtDouble(int at, double v) { return {at, ExtFieldKind::Double, v}; }
constexpr ExtField ExtColor(int at, int kind, int component) { return {at, ExtFieldKind::Color, static_cast<double>(kind), component}; }
constexpr ExtField ExtText(int at) { return {at, ExtFieldKind::Text, 0.0}; }

constexpr ExtField kExtLightFields[] = {
    ExtInt(0, 0),          ExtText(4),            ExtInt(36, 0),         ExtInt(40, 0),
    ExtInt(44, 1),         ExtDouble(48, 1.0),    ExtColor(56, 2, 255),  ExtColor(60, 2, 255),
    ExtDouble(64, 0.0),    ExtDouble(72, 0.0),    ExtDouble(80, 0.0),    ExtDouble(88, 0.0),
    ExtDouble(96, 1.0),    ExtDouble(104, 1.0),   ExtDouble(112, -1.0),  ExtDouble(120, 45.0),
    ExtDouble(128, 60.0),  ExtDouble(136, 1.0),   ExtDouble(144, 0.0),   ExtDouble(152, 0.0),
    ExtDouble(160, 1.0),
};

// The slots are not evenly spaced. In slot 1 the doubles start 268 bytes after the text (140 to
// 408), in the others 264 (448 to 712), so slot 1 can't be reached by stepping back 304 bytes from
// slot 2.
constexpr ExtField kExtMaterialFields[] = {
    ExtInt(0, 0),          ExtText(4),            ExtColor(36, 2, 255),  ExtColor(40, 2, 0),
    ExtDouble(48, 0.0),    ExtDouble(56, 0.2),    ExtColor(64, 2, 0),    ExtDouble(72, 0.0),
    ExtDouble(80, 0.0),    ExtInt(88, 1),         ExtDouble(96, 1.0),    ExtInt(104, 0),
    ExtDouble(112, 0.0),   ExtDouble(120, 0.0),   ExtDouble(128, 0.0),   ExtInt(136, 0),
    // Slot 1 (the 8 bytes at 400 are reserved).
    ExtText(140),          ExtDouble(408, 0.0),   ExtDouble(416, 0.0),   ExtDouble(424, 1.0),
    ExtDouble(432, 1.0),   ExtInt(440, 0),        ExtInt(444, 0),
    // Slot 2.
    ExtText(448),          ExtDouble(712, 0.0),   ExtDouble(720, 0.0),   ExtDouble(728, 1.0),
    ExtDouble(736, 1.0),   ExtInt(744, 0),        ExtInt(748, 0),
    // Slot 3.
    ExtText(752),          ExtDouble(1016, 0.0),  ExtDouble(1024, 0.0),  ExtDouble(1032, 1.0),
    ExtDouble(1040, 1.0),  ExtInt(1048, 0),       ExtInt(1052, 0),
    // Slot 4 (its second int32 at 1356 is not compared).
    ExtText(1056),         ExtDouble(1320, 0.0),  ExtDouble(1328, 0.0),  ExtDouble(1336, 1.0),
    ExtDouble(1344, 1.0),  ExtInt(1352, 0),
};

// Both rows repeat values of the full material table, but the other fields stay zero in a base
// material. A freshly set one therefore differs by the full table, for instance at 96, where that
// expects 1.0, and has to be compared with this table.
constexpr ExtField kExtBaseMaterialFields[] = {ExtDouble(56, 0.2), ExtInt(88, 1)};

constexpr ExtField kExtSettingsFields[] = {
    ExtInt(0, 0),        ExtInt(4, 0),          ExtInt(8, 1),         ExtColor(12, 0, 128),
    ExtDouble(16, 0.0),  ExtDouble(24, 100.0),  ExtDouble(32, 0.5),   ExtDouble(40, 0.5),
};

// The texts are 261 bytes long, so the doubles after them start at the next multiple of eight: 865
// + 261 = 1126, and the next row is at 1128.
constexpr ExtField kExtPathSetFields[] = {
    ExtInt(0, 0),           ExtInt(4, 0),           ExtInt(8, 0),           ExtColor(12, 0, 0),
    ExtInt(16, 0),          ExtText(20),            ExtText(281),
    ExtDouble(544, 1.0),    ExtDouble(552, 1.0),    ExtDouble(560, 1.0),    ExtDouble(568, 1.0),
    ExtDouble(576, 0.0),    ExtDouble(584, 0.0),    ExtColor(592, 0, 0),    ExtColor(596, 0, 0),
    ExtInt(600, 0),         ExtText(604),           ExtText(865),
    ExtDouble(1128, 1.0),   ExtDouble(1136, 1.0),   ExtDouble(1144, 1.0),   ExtDouble(1152, 1.0),
    ExtDouble(1160, 0.0),   ExtDouble(1168, 0.0),   ExtColor(1176, 0, 0),   ExtColor(1180, 0, 0),
    ExtInt(1184, 0),        ExtText(1188),          ExtDouble(1456, 1.0),   ExtDouble(1464, 1.0),
};

// The byte count has to reach past the last row, as the stores are not checked against it. For a
// light the last double is at 160 and ends at 168, the size of the record.
template <std::size_t N>
void ExtSetDefaults(uint8_t* record, int bytes, const ExtField (&fields)[N])
{
    if (record == nullptr) return;
    // Has to run before the rows are stored, or it would wipe them. It also supplies the empty
    // texts and the zeros between fields.
    std::memset(record, 0, static_cast<std::size_t>(bytes));
    for (const ExtField& f : fields) {
        uint8_t* p = record + f.offset;
        switch (f.kind) {
        case ExtFieldKind::Int: StoreI32LE(p, static_cast<int32_t>(f.value)); break;
        case ExtFieldKind::Double: StoreF64LE(p, f.value); break;
        case ExtFieldKind::Color:
            p[0] = static_cast<uint8_t>(f.value);
            // One value serves all three components, so a default colour is always a grey: kind 2
            // with 255 gives the bytes 2, 255, 255, 255.
            p[1] = p[2] = p[3] = static_cast<uint8_t>(f.component);
            break;
        case ExtFieldKind::Text: break;
        }
    }
}

// Stops at the first field that differs, so the order of the rows doesn't affect the result.
template <std::size_t N>
int ExtDiffers(const uint8_t* record, const ExtField (&fields)[N])
{
    if (record == nullptr) return 0;
    for (const ExtField& f : fields) {
        const uint8_t* p = record + f.offset;
        switch (f.kind) {
        case ExtFieldKind::Int:
            if (LoadI32LE(p) != static_cast<int32_t>(f.value)) return 1;
            break;
        case ExtFieldKind::Double:
            // Exact equality works even for 0.2, because the fill stores the same constant. A
            // negative zero counts as equal to 0.0.
            if (!(LoadF64LE(p) == f.value)) return 1;  // NaN differs
            break;
        case ExtFieldKind::Color:
            // Starts at 1 to pass over the kind byte, so 0, 255, 255, 255 still matches a default
            // of kind 2 and 255.
            for (int k = 1; k <= 3; ++k)
                if (p[k] != f.component) return 1;
            break;
        case ExtFieldKind::Text:
            // Bytes left behind after a leading zero don't count.
            if (p[0] != 0) return 1;
            break;
        }
    }
    return 0;
}

}  // namespace

void SetLightRecordDefaults(uint8_t* light) { ExtSetDefaults(light, kLightDefinitionBytes, kExtLightFields); }
void SetMaterialRecordDefaults(uint8_t* material)
{
    ExtSetDefaults(material, kMaterialDefinitionBytes, kExtMaterialFields);
}
void SetBaseMaterialRecordDefaults(uint8_t* material)
{
    // Passes the full material size, so the whole record is cleared although just two fields are
    // then set.
    ExtSetDefaults(material, kMaterialDefinitionBytes, kExtBaseMaterialFields);
}
void SetSettingsRecordDefaults(uint8_t* settings) { ExtSetDefaults(settings, kMmlSettingsBytes, kExtSettingsFields); }
void SetPathSetRecordDefaults(uint8_t* pathSet) { ExtSetDefaults(pathSet, kMmlPathSetBytes, kExtPathSetFields); }

int LightRecordDiffers(const uint8_t* light) { return ExtDiffers(light, kExtLightFields); }
int MaterialRecordDiffers(const uint8_t* material) { return ExtDiffers(material, kExtMaterialFields); }
int BaseMaterialRecordDiffers(const uint8_t* material) { return ExtDiffers(material, kExtBaseMaterialFields); }
int SettingsRecordDiffers(const uint8_t* settings) { return ExtDiffers(settings, kExtSettingsFields); }
int PathSetRecordDiffers(const uint8_t* pathSet) { return ExtDiffers(pathSet, kExtPathSetFields); }

void InitExtensionTableRecords(uint8_t* lights, int lightCount, uint8_t* materials, int materialCount)
{
    if (lightCount > kExtensionTableEntries) lightCount = kExtensionTableEntries;
    if (materialCount > kExtensionTableEntries) materialCount = kExtensionTableEntries;
    // With a count of 1 or less no light is written. Entry 0 keeps its bytes, so a caller that
    // needs it set must do that itself.
    if (lights != nullptr)
        for (int i = 1; i < lightCount; ++i) SetLightRecordDefaults(lights + static_cast<std::size_t>(i) * kLightDefinitionBytes);
    // The count is tested before the fill because a negative one, cast to an unsigned size, would
    // become a huge length.
    if (materials != nullptr && materialCount > 0) {
        std::memset(materials, 0, static_cast<std::size_t>(materialCount) * kMaterialDefinitionBytes);
        // Entry 0 takes the base defaults even when the count is 1, when the loop below doesn't
        // run.
        SetBaseMaterialRecordDefaults(materials);
        for (int i = 1; i < materialCount; ++i)
            SetMaterialRecordDefaults(materials + static_cast<std::size_t>(i) * kMaterialDefinitionBytes);
    }
}
