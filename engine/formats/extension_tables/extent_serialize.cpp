// The serialiser's defaults, comparisons and path pair.
#include "engine/formats/extension_tables/extent_serialize.h"

#include <cstring>

#include "engine/records/extension_records.h"
#include "engine/formats/table_path_pair.h"
#include "engine/support/mbcs_strings.h"

void CExtentSerialize::SetOverrideFolder(const char* folder)
{
    // The whole buffer is cleared first, so a null folder means no override, and the last of the
    // 260 bytes, which the copy limit leaves out, stays zero. The argument must not be this
    // object's own OverrideFolder() pointer, as its text would be gone before the copy.
    std::memset(m_szOverrideFolder, 0, sizeof m_szOverrideFolder);
    if (folder != nullptr) CopyMbcsString(m_szOverrideFolder, folder, sizeof m_szOverrideFolder - 1);
}

void CExtentSerialize::InitTables(uint8_t* lights, int lightCount, uint8_t* materials, int materialCount)
{
    InitExtensionTableRecords(lights, lightCount, materials, materialCount);
}

void CExtentSerialize::SetLightDefaults(uint8_t* light) { SetLightRecordDefaults(light); }
void CExtentSerialize::SetMaterialDefaults(uint8_t* material) { SetMaterialRecordDefaults(material); }
void CExtentSerialize::SetBaseMaterialDefaults(uint8_t* material) { SetBaseMaterialRecordDefaults(material); }
void CExtentSerialize::SetSettingsDefaults(uint8_t* settings) { SetSettingsRecordDefaults(settings); }
void CExtentSerialize::SetPathSetDefaults(uint8_t* pathSet) { SetPathSetRecordDefaults(pathSet); }
// An entry that does not differ is left out of the file and has to come back from the defaults, so
// each of these comparisons must change together with its defaults setter above.
int CExtentSerialize::LightDiffersFromDefault(const uint8_t* light) { return LightRecordDiffers(light); }
int CExtentSerialize::MaterialDiffersFromDefault(const uint8_t* material) { return MaterialRecordDiffers(material); }
int CExtentSerialize::SettingsDiffersFromDefault(const uint8_t* settings) { return SettingsRecordDiffers(settings); }
int CExtentSerialize::PathSetDiffersFromDefault(const uint8_t* pathSet) { return PathSetRecordDiffers(pathSet); }

std::string CExtentSerialize::MakeRelativePath(const std::string& absolutePath, const std::string& baseFolder) const
{
    return MakeRelativeTablePath(absolutePath, baseFolder);
}

std::string CExtentSerialize::MakeAbsolutePath(const std::string& storedPath, const std::string& baseFolder) const
{
    // The override folder matters only in this direction; MakeRelativePath, which a save uses,
    // takes no notice of it.
    return MakeAbsoluteTablePath(storedPath, baseFolder, m_szOverrideFolder);
}
