// The extension tables of a drawing (lights, materials, the settings record
// and the path-set record) and their ".mml" companion file, which lies
// beside a Gyz, Gys or Gyx drawing under the same base name.
//
// The companion file is four blocks back to back (lights, materials,
// settings, path set), each an int32 count, an int32 record size and count
// entries of an int32 index and the record's bytes.  Only entries that
// differ from their defaults are written (lights 1..200, materials 0..200,
// the two single records), and the file is made only when one does; an old
// companion is then left as it is.  Paths in materials 1..200 and in the
// path-set record are absolute in memory and relative to the companion's
// folder in the file (table_path_pair.h).
//
// The file is written through a temporary file renamed over the old one,
// so a failed save leaves the old companion whole.  The reader opens only
// an ordinary file, stops at its end (a count or record size from the file
// is never trusted for memory or for the number of rounds), takes only whole
// entries, and never overruns a path field.
//
// Tables are passed as the first byte of their first entry: 256 entries of
// 168 bytes (lights) or 1360 bytes (materials), one of 48 or 1472 bytes.
#pragma once

#include <cstdint>
#include <string>

class CTovwinDoc;
struct MmlWriteFile;
struct MmlReadFile;

class CExtentSerialize {
public:
    CExtentSerialize() = default;
    explicit CExtentSerialize(const char* overrideFolder) { SetOverrideFolder(overrideFolder); }
    virtual ~CExtentSerialize() = default;

    // With a folder set, every path read is taken as a file name inside it
    // (the files an archive carried, extracted there).  Empty: no override.
    void SetOverrideFolder(const char* folder);
    const char* OverrideFolder() const { return m_szOverrideFolder; }

    // Resets light entries 1..lightCount-1 (entry 0 keeps its contents) and
    // materials 0..materialCount-1 (entry 0 the base material); a null table
    // is passed over.
    void InitTables(uint8_t* lights, int lightCount, uint8_t* materials, int materialCount);
    void SetLightDefaults(uint8_t* light);
    void SetMaterialDefaults(uint8_t* material);
    void SetBaseMaterialDefaults(uint8_t* material);
    void SetSettingsDefaults(uint8_t* settings);
    void SetPathSetDefaults(uint8_t* pathSet);
    int LightDiffersFromDefault(const uint8_t* light);
    int MaterialDiffersFromDefault(const uint8_t* material);
    int SettingsDiffersFromDefault(const uint8_t* settings);
    int PathSetDiffersFromDefault(const uint8_t* pathSet);

    // Resets the tables and reads them from the companion of the drawing
    // (stored path); 1 when the file could be opened, whatever it held.
    int LoadMmlFile(uint8_t* lights, uint8_t* materials, uint8_t* settings, uint8_t* pathSet,
                    const char* drawingPath);
    // Writes the companion of the drawing; 0 when the light or material
    // table is null or the file cannot be written, else 1 (also when
    // nothing differed and no file was made).
    int SaveMmlFile(uint8_t* lights, uint8_t* materials, uint8_t* settings, uint8_t* pathSet,
                    const char* drawingPath);

    // The table pair of paths (table_path_pair.h), the override folder in
    // force for the way back.
    std::string MakeRelativePath(const std::string& absolutePath, const std::string& baseFolder) const;
    std::string MakeAbsolutePath(const std::string& storedPath, const std::string& baseFolder) const;

    // The companion of a drawing path (drive + folder + base name + ".mml";
    // an ".mml" path is its own) and the folder its paths are relative to.
    static std::string CompanionPath(const std::string& drawingPath, std::string* baseFolder = nullptr);

    // Blocks of one load or save.  Readers: 1 when the file's record size is
    // larger than the table's, -1 smaller, 0 equal (and 0 for a null table
    // or an empty block).  Writers: 0 when the file cannot be made.
    int ReadLightTable(MmlReadFile& file, uint8_t* lights, int capacity);
    int ReadMaterialTable(MmlReadFile& file, uint8_t* materials, const std::string& baseFolder, int capacity);
    int ReadSettingsTable(MmlReadFile& file, uint8_t* settings, int capacity);
    int ReadPathSetTable(MmlReadFile& file, uint8_t* pathSet, const std::string& baseFolder, int capacity);
    int WriteLightTable(MmlWriteFile& file, const std::string& mmlPath, int* opened, const uint8_t* lights,
                        int count);
    int WriteMaterialTable(MmlWriteFile& file, const std::string& mmlPath, int* opened, const uint8_t* materials,
                           const std::string& baseFolder, int count);
    int WriteSettingsTable(MmlWriteFile& file, const std::string& mmlPath, int* opened, const uint8_t* settings,
                           int count);
    int WritePathSetTable(MmlWriteFile& file, const std::string& mmlPath, int* opened, const uint8_t* pathSet,
                          const std::string& baseFolder, int count);
    void WriteTableHeader(MmlWriteFile& file, int recordSize);
    int OpenMmlForWrite(MmlWriteFile& file, const std::string& mmlPath, int* opened);

private:
    char m_szOverrideFolder[260] = {};
};

// The document's tables through the calls above: the load after a Gyz, Gys
// or Gyx drawing was read (override folder or null), and the save beside
// one.
int LoadDocumentMmlFile(CTovwinDoc& doc, const char* drawingPath, const char* overrideFolder = nullptr);
int SaveDocumentMmlFile(CTovwinDoc& doc, const char* drawingPath);
