/*
 * Packs a file name and two folders into path cells, reads them back, and tests and changes the
 * bits of layer masks. Paths go in through SplitReference and WritePathRecord and come out through
 * ReadPathRecordCells and Join. Splitting, and copying to a caller's buffer, cut texts with Fit,
 * which keeps double-byte characters whole. The writers do not check the room at their target, so
 * a caller first asks the matching count function and provides that many cells. Nothing is kept
 * between calls.
 */
#include "engine/records/reference_paths.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text/cp932.h"

namespace {

// Layers from here on have no bit; the limit keeps the byte index n >> 3 at 47 or below.
constexpr int kMaskBits = 48 * 8;

// Cuts a text to fit a buffer of kPathBufferBytes, never inside a
// double-byte character.
std::string Fit(std::string_view text)
{
    std::size_t n = 0;
    // One byte is kept for the closing zero, so at most 259 bytes of text remain.
    const std::size_t limit = kPathBufferBytes - 1;
    while (n < text.size()) {
        // A lead byte with nothing behind it counts as a single byte. A pair starting at offset
        // 258 would end at 260, past the limit of 259, so the text is cut to 258 bytes.
        std::size_t step = platform::cp932_is_lead(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
        if (n + step > limit) break;
        n += step;
    }
    return std::string(text.substr(0, n));
}

void Put(char* out, std::string_view text)
{
    // The buffer must hold kPathBufferBytes; the copy takes the closing zero along.
    std::string fitted = Fit(text);
    std::memcpy(out, fitted.c_str(), fitted.size() + 1);
}

// Index of the last path separator ('\\' or '/', never a trail byte), or
// npos.
std::size_t LastSeparator(std::string_view path)
{
    // Scans forward because a trail byte is known only by the lead byte before it. Looking from
    // the end could take the 0x5C of a double-byte character for a backslash.
    std::size_t last = std::string_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (platform::cp932_is_lead(c) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/') last = i;
    }
    return last;
}

// Drive and folders, and the file name with its extension.
void SplitPath(std::string_view path, std::string& folder, std::string& name)
{
    std::size_t sep = LastSeparator(path);
    if (sep != std::string_view::npos) {
        // The separator stays with the folder, so joining needs no new one.
        folder = Fit(path.substr(0, sep + 1));
        name = Fit(path.substr(sep + 1));
    } else if (path.size() >= 2 && path[1] == ':' && !platform::cp932_is_lead(static_cast<unsigned char>(path[0]))) {
        // A drive without a separator: "D:pic.bmp" gives the folder "D:" and the name "pic.bmp".
        folder = Fit(path.substr(0, 2));
        name = Fit(path.substr(2));
    } else {
        folder.clear();
        name = Fit(path);
    }
}

bool EndsWithSeparator(std::string_view folder)
{
    // The empty test comes first, as size() - 1 would wrap around. The last byte alone would not
    // do, since it may be a trail byte.
    return !folder.empty() && LastSeparator(folder) == folder.size() - 1;
}

std::string Join(std::string_view folder, std::string_view name)
{
    // An empty folder would give a path starting with a backslash, so callers join only when the
    // folder has text.
    std::string path(folder);
    if (!EndsWithSeparator(folder)) path += '\\';
    path += name;
    return path;
}

const uint8_t* MaskCell(const Cgyz* record)
{
    // The first mask cell found is used. The pointer leads into the record itself and holds only
    // as long as its cells stay in place.
    const int n = PrimCellCount(record);
    for (int c = 0; c < n; ++c)
        if (PrimType(record + c) == kKindLayerMask) return CellBytes(record + c) + kCellData;
    return nullptr;
}

}  // namespace

int ReadPathRecord(const Cgyz* record, char* name, char* folder, char* relativeFolder)
{
    return ReadPathRecordCells(record, record ? PrimCellCount(record) : 0, name, folder, relativeFolder);
}

int ReadPathRecordCells(const Cgyz* record, int cells, char* name, char* folder, char* relativeFolder)
{
    // Emptied before anything else, so the return of 0 leaves three empty texts. None of the three
    // buffers may be null.
    name[0] = folder[0] = relativeFolder[0] = '\0';
    // The smaller count wins, so neither the record's own length nor the caller's is passed. A
    // null record has no cells.
    const int n = record ? std::min(cells, PrimCellCount(record)) : 0;
    int first = -1;
    for (int c = 0; c < n; ++c)
        if (PrimType(record + c) == kKindPath) {
            first = c;
            break;
        }
    if (first < 0) return 0;
    std::string texts[3];
    // Number of zeros met so far, which is also the text being filled; two zeros in a row make an
    // empty text.
    int which = 0;
    // Ends at the third zero, so cells behind the paths are not taken for text, or else at the end
    // of the record.
    for (int c = first; c < n && which < 3; ++c) {
        const uint8_t* data = CellBytes(record + c) + kCellData;
        for (int p = 0; p < kTextCharsPerCell && which < 3; ++p) {
            if (data[p] == 0)
                ++which;
            else
                texts[which] += static_cast<char>(data[p]);
        }
    }
    Put(name, texts[0]);
    Put(folder, texts[1]);
    Put(relativeFolder, texts[2]);
    return 1;
}

int PathCellCount(const char* name, const char* folder, const char* relativeFolder)
{
    // The 2 stands for the zeros between the texts. The closing one needs no count, because 1 +
    // length / 48 cells leave at least one byte over: a length of 47 gives 1 cell, 48 gives 2.
    std::size_t length = std::strlen(name) + std::strlen(folder) + std::strlen(relativeFolder) + 2;
    return 1 + static_cast<int>(length / kTextCharsPerCell);
}

int WritePathRecord(Cgyz* cells, const char* name, const char* folder, const char* relativeFolder)
{
    // The text holds zeros inside, so it is copied by its size and not as a C string.
    std::string text = std::string(name) + '\0' + folder + '\0' + relativeFolder;
    const int count = PathCellCount(name, folder, relativeFolder);
    // Supplies the closing zero and the padding behind it, and clears what the cells held before.
    std::memset(cells, 0, static_cast<std::size_t>(count) * sizeof(Cgyz));
    SetCellU8(cells, kCellType, kKindPath);
    for (int c = 1; c < count; ++c) SetCellU8(cells + c, kCellType, kKindContinue);
    // Byte k goes to cell k / 48 at offset k % 48, so byte 50 is byte 2 of the second cell's data.
    for (std::size_t k = 0; k < text.size(); ++k)
        CellBytes(cells + k / kTextCharsPerCell)[kCellData + k % kTextCharsPerCell] = static_cast<uint8_t>(text[k]);
    return count;
}

namespace {

void SplitReference(const char* absolutePath, const char* relativePath, std::string& name, std::string& folder,
                    std::string& relative)
{
    name.clear();
    folder.clear();
    relative.clear();
    // The relative path goes first so that the name of the absolute one replaces its name when
    // both are given. An empty path is not split, as that would clear the name already found.
    if (relativePath && *relativePath) SplitPath(relativePath, relative, name);
    if (absolutePath && *absolutePath) SplitPath(absolutePath, folder, name);
}

}  // namespace

int SetReferencePaths(Cgyz* cells, const char* absolutePath, const char* relativePath)
{
    // Goes through the same split as ReferencePathCellCount, so the number of cells written equals
    // the number asked for beforehand.
    std::string name, folder, relative;
    SplitReference(absolutePath, relativePath, name, folder, relative);
    return WritePathRecord(cells, name.c_str(), folder.c_str(), relative.c_str());
}

int ReferencePathCellCount(const char* absolutePath, const char* relativePath)
{
    std::string name, folder, relative;
    SplitReference(absolutePath, relativePath, name, folder, relative);
    return PathCellCount(name.c_str(), folder.c_str(), relative.c_str());
}

int GetReferencePaths(const Cgyz* record, char* absolutePath, char* relativePath)
{
    absolutePath[0] = relativePath[0] = '\0';
    char name[kPathBufferBytes], folder[kPathBufferBytes], relative[kPathBufferBytes];
    if (!ReadPathRecord(record, name, folder, relative)) return 0;
    // Folder and name can each have 259 bytes, so the joined path may be too long again and Put
    // cuts it once more.
    if (folder[0]) Put(absolutePath, Join(folder, name));
    if (relative[0]) Put(relativePath, Join(relative, name));
    return 1;
}

int IsBitClear(const uint8_t* mask, int n)
{
    // Bit 9 is bit 1 of byte 1. The index is not checked here, so n must lie within the caller's
    // mask.
    return (mask[n >> 3] & (1u << (n & 7))) == 0 ? 1 : 0;
}

int SetMaskBit(uint8_t* mask, int n, int mode)
{
    uint8_t bit = static_cast<uint8_t>(1u << (n & 7));
    if (mode == 0)
        mask[n >> 3] |= bit;
    else if (mode > 0)
        mask[n >> 3] &= static_cast<uint8_t>(~bit);
    else
        mask[n >> 3] ^= bit;
    return IsBitClear(mask, n);
}

int RecordMaskAllowsLayer(const Cgyz* record, int layer)
{
    const uint8_t* mask = MaskCell(record);
    // Without a mask, or for a layer the mask has no bit for, the layer counts as shown and no
    // mask byte is read.
    if (!mask || layer < 0 || layer >= kMaskBits) return 1;
    return IsBitClear(mask, layer);
}
