// The ".mml" companion file: its path, its four blocks written and read.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/records/extension_records.h"
#include "engine/formats/extension_tables/extent_serialize.h"
#include "engine/formats/extension_tables/mml_files.h"
#include "engine/formats/table_path_pair.h"
#include "platform/files/win_paths.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace {

// Listed in the order of the blocks in the file. MmlBlockWriter::Entry walks this array to write
// the headers of blocks that had no entry, so a changed order or size changes the file format.
constexpr int kMmlRecordSizes[4] = {kLightDefinitionBytes, kMaterialDefinitionBytes, kMmlSettingsBytes,
                                    kMmlPathSetBytes};
constexpr int kMmlLightBlock = 0, kMmlMaterialBlock = 1, kMmlSettingsBlock = 2, kMmlPathSetBlock = 3;
// Inclusive: the writers loop up to i <= count and the reader accepts index <= maxIndex, so entry
// 200 itself is saved and read.
constexpr int kMmlIndexLimit = 200;  // lights and materials 0..200 are read

// The text of a path field: the bytes before its zero, or, in a field
// without one, as much as leaves room for it (never cut inside a
// character).
std::string MmlFieldText(const uint8_t* field, int bytes)
{
    const void* zero = std::memchr(field, 0, static_cast<std::size_t>(bytes));
    if (zero != nullptr) return std::string(reinterpret_cast<const char*>(field), static_cast<const uint8_t*>(zero) - field);
    // With a 260-byte field the limit is 259. Single-byte text gives 259 bytes; if a two-byte
    // character starts at byte 258, its step would reach 260, so the text ends after 258 bytes.
    std::size_t n = 0;
    const std::size_t limit = static_cast<std::size_t>(bytes) - 1;
    while (n < limit) {
        const std::size_t step = platform::cp932_is_lead(field[n]) && n + 1 < static_cast<std::size_t>(bytes) ? 2 : 1;
        if (n + step > limit) break;
        n += step;
    }
    return std::string(reinterpret_cast<const char*>(field), n);
}

// Puts a text and its zero at the start of the field; the bytes after the
// zero stay as they were.
void MmlPutFieldText(uint8_t* field, const std::string& text)
{
    // No width is checked here, so the text must be shorter than the field. Both callers see to
    // it: MmlFieldText returns at most bytes - 1, and a converted path that is too long is
    // replaced by that text.
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = 0;
}

// The path fields of a record kind, with their width.
struct MmlPathFields {
    // Byte offsets from the start of the record. The array is borrowed, not owned, and must
    // outlive this struct.
    const int* offsets;
    int count;
    int bytes;
};

constexpr MmlPathFields kMmlMaterialPaths{material_definition::kSlotPaths, material_definition::kSlotCount,
                                          material_definition::kPathBytes};
constexpr MmlPathFields kMmlPathSetPaths{mml_path_set::kPaths, mml_path_set::kPathCount, mml_path_set::kPathBytes};

// The record as it goes into the file: each path in its relative form, or,
// when that does not fit its field, as it stands.
std::vector<uint8_t> MmlStoredRecord(const CExtentSerialize& s, const uint8_t* record, int size,
                                     const MmlPathFields* paths, const std::string& baseFolder)
{
    // The conversion works on a copy, so the table in memory keeps its absolute paths after a
    // save.
    std::vector<uint8_t> out(record, record + size);
    if (paths == nullptr) return out;
    for (int k = 0; k < paths->count; ++k) {
        uint8_t* field = out.data() + paths->offsets[k];
        const std::string absolute = MmlFieldText(field, paths->bytes);
        std::string stored = s.MakeRelativePath(absolute, baseFolder);
        // Equality counts as too long because the zero needs a byte: in a 260-byte field a text of
        // 259 bytes fits and one of 260 does not.
        if (stored.size() >= static_cast<std::size_t>(paths->bytes)) stored = absolute;
        MmlPutFieldText(field, stored);
    }
    return out;
}

// Each path of an entry read from the file made absolute again; one that
// does not fit its field keeps the stored text.
void MmlAbsolutePaths(const CExtentSerialize& s, uint8_t* record, const MmlPathFields& paths,
                      const std::string& baseFolder)
{
    // Every path field is converted, even one that lies beyond the bytes a shorter file record
    // supplied; such a field then holds what the table had before the read.
    for (int k = 0; k < paths.count; ++k) {
        uint8_t* field = record + paths.offsets[k];
        const std::string stored = MmlFieldText(field, paths.bytes);
        std::string absolute = s.MakeAbsolutePath(stored, baseFolder);
        if (absolute.size() >= static_cast<std::size_t>(paths.bytes)) absolute = stored;
        MmlPutFieldText(field, absolute);
    }
}

void MmlAppendI32(std::string& bytes, int32_t v)
{
    uint8_t b[4];
    StoreI32LE(b, v);
    bytes.append(reinterpret_cast<const char*>(b), 4);
}

// Reads all n bytes or reports failure. A failure sets ended, after which this function and
// MmlSkip return at once, so the readers of later blocks find nothing without their caller having
// to check.
bool MmlReadExact(MmlReadFile& file, void* out, std::size_t n)
{
    if (file.ended) return false;
    // The position is tested before the remainder is taken, and n is compared with that remainder
    // instead of being added to the position, so a very large n cannot carry the position past the
    // end.
    if (file.pos >= file.size || file.size - file.pos < n) {
        file.ended = true;
        return false;
    }
    const long long got = file.in.read_at(file.pos, out, n);
    if (got != static_cast<long long>(n)) {
        file.ended = true;
        return false;
    }
    file.pos += n;
    return true;
}

void MmlSkip(MmlReadFile& file, uint64_t n)
{
    if (file.ended) return;
    // A skip of 0 bytes at the very end also sets ended. This ends the loop in MmlReadBlock right
    // after the last entry when the header's count promises more.
    if (file.pos >= file.size || file.size - file.pos < n) {
        file.ended = true;
        return;
    }
    file.pos += n;
}

bool MmlReadI32(MmlReadFile& file, int32_t& v)
{
    uint8_t b[4];
    if (!MmlReadExact(file, b, 4)) return false;
    v = LoadI32LE(b);
    return true;
}

// One block into a table of entries of tableSize bytes, indexes 0..maxIndex.
int MmlReadBlock(const CExtentSerialize& s, MmlReadFile& file, uint8_t* table, int tableSize, int maxIndex,
                 const MmlPathFields* paths, const std::string& baseFolder)
{
    int32_t count = 0, size = 0;
    if (!MmlReadI32(file, count) || !MmlReadI32(file, size)) return 0;
    if (count == 0) return 0;
    // Only reported to the caller; a record of another size is still read, as far as both sizes
    // reach.
    const int result = size > tableSize ? 1 : size < tableSize ? -1 : 0;
    if (size < 0) {
        // No reader can find the next entry: the rest of the file is not read.
        file.ended = true;
        return table != nullptr ? result : 0;
    }
    // A file size of 200 against a table size of 168 gives take 168 and skip 32; a file size of
    // 100 against 1360 gives take 100 and skip 0.
    const int take = std::min(size, tableSize);
    const uint64_t skip = size > tableSize ? static_cast<uint64_t>(size - tableSize) : 0;
    // Since take never exceeds tableSize, a size of 10^9 in the file still costs a buffer of only
    // 168 bytes for lights.
    std::vector<uint8_t> entry(static_cast<std::size_t>(take));
    // The count is only an upper bound, as the end of the file stops the loop too. A negative
    // count gives no rounds, and the next block is then read from directly behind this header.
    for (int32_t k = 0; k < count && !file.ended; ++k) {
        int32_t index = 0;
        if (!MmlReadI32(file, index)) break;
        // An entry that is not wanted, or that has no table to go to, must still be passed over in
        // full, or the next index would be read from the middle of its record.
        if (table != nullptr && index >= 0 && index <= maxIndex) {
            // Only a whole entry is taken.
            if (take > 0 && !MmlReadExact(file, entry.data(), entry.size())) break;
            uint8_t* record = table + static_cast<std::size_t>(index) * static_cast<std::size_t>(tableSize);
            // The bytes after take are left alone, so the table must hold its defaults before the
            // read if a shorter record is to end in defaults. When an index occurs twice, the
            // later entry overwrites the earlier one.
            if (take > 0) std::memcpy(record, entry.data(), entry.size());
            if (paths != nullptr) MmlAbsolutePaths(s, record, *paths, baseFolder);
        } else {
            MmlSkip(file, static_cast<uint64_t>(take));
        }
        MmlSkip(file, skip);
    }
    return table != nullptr ? result : 0;
}

// The stored form of a drawing path: a POSIX path is taken as this
// machine's ("/a/b.gyz" is "Z:\a\b.gyz").
std::string MmlStoredDrawingPath(const char* path)
{
    if (path == nullptr) return {};
    const std::string p = path;
    return !p.empty() && p[0] == '/' ? platform::to_stored_path(p) : p;
}

}  // namespace

// ---- The blocks ----

struct MmlBlockWriter {
    // Serves one block: Begin, then Entry for each differing record, then End. The file and the
    // opened flag are shared by the four writers of a save, so whichever block meets the first
    // difference opens the file for all of them.
    CExtentSerialize& s;
    MmlWriteFile& file;
    const std::string& mmlPath;
    int* opened;
    int block;

    // Steps 1 and 5 around the entries: the header now when the file is
    // open, the count patched afterwards.
    std::size_t countAt = 0;
    int written = 0;

    void Begin()
    {
        // While the file is not open nothing is written, not even a header; Entry makes up for it
        // if a difference turns up later.
        if (*opened) {
            countAt = file.bytes.size();
            s.WriteTableHeader(file, kMmlRecordSizes[block]);
        }
    }
    // One differing entry; false when the file cannot be made.
    bool Entry(int index, const std::vector<uint8_t>& record)
    {
        if (!*opened) {
            if (!s.OpenMmlForWrite(file, mmlPath, opened)) return false;
            // Supplies the headers of the empty blocks before this one as well as its own. If the
            // path set (block 3) is the first to differ, headers go to 0, 8, 16 and 24, countAt
            // ends at 24, the index lands at 32 and the record at 36.
            for (int b = 0; b <= block; ++b) {
                countAt = file.bytes.size();
                s.WriteTableHeader(file, kMmlRecordSizes[b]);
            }
        }
        ++written;
        MmlAppendI32(file.bytes, index);
        file.bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
        return true;
    }
    void End()
    {
        // The header already holds 0, so a block without entries needs no patch. The place is kept
        // as an offset, not a pointer, because the buffer may move as entries are appended.
        if (*opened && written > 0) StoreI32LE(reinterpret_cast<uint8_t*>(&file.bytes[countAt]), written);
    }
};

void CExtentSerialize::WriteTableHeader(MmlWriteFile& file, int recordSize)
{
    // A count of 0 to begin with; End replaces it once the number of entries is known.
    MmlAppendI32(file.bytes, 0);
    MmlAppendI32(file.bytes, recordSize);
}

int CExtentSerialize::OpenMmlForWrite(MmlWriteFile& file, const std::string& mmlPath, int* opened)
{
    // The flag is set only after a successful open. The blocks then gather in file.bytes, and
    // SaveMmlFile writes them out in one go.
    if (!file.out.open(platform::resolve_stored_path(mmlPath))) return 0;
    file.bytes.clear();
    *opened = 1;
    return 1;
}

int CExtentSerialize::WriteLightTable(MmlWriteFile& file, const std::string& mmlPath, int* opened,
                                      const uint8_t* lights, int count)
{
    MmlBlockWriter w{*this, file, mmlPath, opened, kMmlLightBlock};
    w.Begin();
    // A null table still counts as an empty block: its header was written by Begin, or will be by
    // the Entry of a later block that opens the file.
    if (lights == nullptr) return 1;
    // The second bound keeps a larger count from running past the end of the table.
    for (int i = 1; i <= count && i < kExtensionTableEntries; ++i) {
        const uint8_t* light = lights + static_cast<std::size_t>(i) * kLightDefinitionBytes;
        if (!LightDiffersFromDefault(light)) continue;
        if (!w.Entry(i, std::vector<uint8_t>(light, light + kLightDefinitionBytes))) return 0;
    }
    w.End();
    return 1;
}

// Entry 0 has its own comparison, because the base material has other defaults than the rest, and
// it comes first so that the indexes in the block rise.
int CExtentSerialize::WriteMaterialTable(MmlWriteFile& file, const std::string& mmlPath, int* opened,
                                         const uint8_t* materials, const std::string& baseFolder, int count)
{
    MmlBlockWriter w{*this, file, mmlPath, opened, kMmlMaterialBlock};
    w.Begin();
    if (materials == nullptr) return 1;
    // The base material, with its paths as they are.
    if (BaseMaterialRecordDiffers(materials) &&
        !w.Entry(0, std::vector<uint8_t>(materials, materials + kMaterialDefinitionBytes)))
        return 0;
    for (int i = 1; i <= count && i < kExtensionTableEntries; ++i) {
        const uint8_t* material = materials + static_cast<std::size_t>(i) * kMaterialDefinitionBytes;
        if (!MaterialDiffersFromDefault(material)) continue;
        if (!w.Entry(i, MmlStoredRecord(*this, material, kMaterialDefinitionBytes, &kMmlMaterialPaths, baseFolder)))
            return 0;
    }
    w.End();
    return 1;
}

int CExtentSerialize::WriteSettingsTable(MmlWriteFile& file, const std::string& mmlPath, int* opened,
                                         const uint8_t* settings, int count)
{
    MmlBlockWriter w{*this, file, mmlPath, opened, kMmlSettingsBlock};
    w.Begin();
    if (settings == nullptr) return 1;
    // Runs at most once, for index 0; a count of 0 leaves the block empty.
    for (int i = 0; i < count && i < 1; ++i) {
        if (!SettingsDiffersFromDefault(settings)) continue;
        if (!w.Entry(i, std::vector<uint8_t>(settings, settings + kMmlSettingsBytes))) return 0;
    }
    w.End();
    return 1;
}

int CExtentSerialize::WritePathSetTable(MmlWriteFile& file, const std::string& mmlPath, int* opened,
                                        const uint8_t* pathSet, const std::string& baseFolder, int count)
{
    MmlBlockWriter w{*this, file, mmlPath, opened, kMmlPathSetBlock};
    w.Begin();
    if (pathSet == nullptr) return 1;
    for (int i = 0; i < count && i < 1; ++i) {
        if (!PathSetDiffersFromDefault(pathSet)) continue;
        if (!w.Entry(i, MmlStoredRecord(*this, pathSet, kMmlPathSetBytes, &kMmlPathSetPaths, baseFolder))) return 0;
    }
    w.End();
    return 1;
}

int CExtentSerialize::ReadLightTable(MmlReadFile& file, uint8_t* lights, int capacity)
{
    // Here capacity is the highest index accepted, not a number of entries, and it is held to the
    // table's last entry.
    return MmlReadBlock(*this, file, lights, kLightDefinitionBytes, std::min(capacity, kExtensionTableEntries - 1),
                        nullptr, {});
}

int CExtentSerialize::ReadMaterialTable(MmlReadFile& file, uint8_t* materials, const std::string& baseFolder,
                                        int capacity)
{
    // Entry 0 passes through the path conversion like the others, although it was written with its
    // paths unconverted.
    return MmlReadBlock(*this, file, materials, kMaterialDefinitionBytes,
                        std::min(capacity, kExtensionTableEntries - 1), &kMmlMaterialPaths, baseFolder);
}

int CExtentSerialize::ReadSettingsTable(MmlReadFile& file, uint8_t* settings, int capacity)
{
    // Here capacity is a number of entries: 1 gives a highest index of 0, and 0 gives -1, which
    // accepts no entry at all.
    return MmlReadBlock(*this, file, settings, kMmlSettingsBytes, std::min(capacity, 1) - 1, nullptr, {});
}

int CExtentSerialize::ReadPathSetTable(MmlReadFile& file, uint8_t* pathSet, const std::string& baseFolder,
                                       int capacity)
{
    return MmlReadBlock(*this, file, pathSet, kMmlPathSetBytes, std::min(capacity, 1) - 1, &kMmlPathSetPaths,
                        baseFolder);
}

// ---- The file ----

std::string CExtentSerialize::CompanionPath(const std::string& drawingPath, std::string* baseFolder)
{
    // The C runtime's split: drive, folder up to the last backslash or
    // slash, base name, extension from the name's last dot.
    std::size_t nameAt = drawingPath.size() >= 2 && drawingPath[1] == ':' ? 2 : 0;
    for (std::size_t i = 0; i < drawingPath.size(); ++i) {
        const auto c = static_cast<unsigned char>(drawingPath[i]);
        // The second byte of a CP932 character can have the value of a backslash, so the pair is
        // stepped over whole; otherwise a folder could end in the middle of a name.
        if (platform::cp932_is_lead(c) && i + 1 < drawingPath.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/') nameAt = i + 1;
    }
    const std::string folder = drawingPath.substr(0, nameAt);
    std::string name = drawingPath.substr(nameAt);
    // Searching the name alone keeps the dot of a folder such as "a.b" from being taken for an
    // extension. A plain byte search will do, as the second byte of a CP932 character is never a
    // dot.
    const std::size_t dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    if (dot != std::string::npos) name.erase(dot);
    // Set before the return for an ".mml" path, since that case needs the folder for its relative
    // paths too.
    if (baseFolder != nullptr) *baseFolder = folder;
    if (platform::equal_ascii_nocase(ext, ".mml")) return drawingPath;
    return folder + name + ".mml";
}

int CExtentSerialize::SaveMmlFile(uint8_t* lights, uint8_t* materials, uint8_t* settings, uint8_t* pathSet,
                                  const char* drawingPath)
{
    if (lights == nullptr || materials == nullptr) return 0;
    std::string baseFolder;
    const std::string path = CompanionPath(MmlStoredDrawingPath(drawingPath), &baseFolder);
    MmlWriteFile file;
    int opened = 0;
    // The calls must stay in file order, because each block's header is placed by what was
    // appended before it. The first writer that cannot open the file ends the chain.
    const bool ok = WriteLightTable(file, path, &opened, lights, kMmlIndexLimit) &&
                    WriteMaterialTable(file, path, &opened, materials, baseFolder, kMmlIndexLimit) &&
                    WriteSettingsTable(file, path, &opened, settings, 1) &&
                    WritePathSetTable(file, path, &opened, pathSet, baseFolder, 1);
    if (!ok) {
        file.out.abort();
        return 0;
    }
    // No block met a difference, so nothing was opened and an existing companion is not touched.
    if (!opened) return 1;
    // The old companion is replaced only by a whole new one.
    if (!file.out.write_at(0, file.bytes.data(), file.bytes.size()) || !file.out.commit()) {
        file.out.abort();
        return 0;
    }
    return 1;
}

int CExtentSerialize::LoadMmlFile(uint8_t* lights, uint8_t* materials, uint8_t* settings, uint8_t* pathSet,
                                  const char* drawingPath)
{
    InitTables(lights, kMmlIndexLimit, materials, kMmlIndexLimit);
    // Set before the file is opened, so that a missing companion leaves these records at their
    // defaults instead of the previous drawing's values.
    SetSettingsDefaults(settings);
    SetPathSetDefaults(pathSet);
    std::string baseFolder;
    const std::string path = CompanionPath(MmlStoredDrawingPath(drawingPath), &baseFolder);
    if (path.empty()) return 0;
    MmlReadFile file;
    if (!file.in.open(platform::resolve_stored_path(path))) return 0;
    file.size = file.in.size();
    // The four reads share one position and must follow the order of the blocks. Their results are
    // dropped: a record size that differs is no reason to fail the load.
    ReadLightTable(file, lights, kMmlIndexLimit);
    ReadMaterialTable(file, materials, baseFolder, kMmlIndexLimit);
    ReadSettingsTable(file, settings, 1);
    ReadPathSetTable(file, pathSet, baseFolder, 1);
    file.in.close();
    return 1;
}
