// The embedded-file section of the archive: copies of the files that the
// document's symbols, overlays, images and picture hatches refer to.
//
// Writing embeds only ordinary files (never a folder, device or pipe, never
// more than a capped size) whose bytes are what the record says it names: a
// drawing for a symbol or an overlay, a picture for an image or a picture
// hatch.  A drawing from elsewhere can name any local file, so a name that
// is not of its kind is left out, as a missing file is.  Reading writes each
// file into the document's output folder under a name of its own (never
// replacing a file) and repoints the records only to files that were
// written.
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/archive/archive_sections.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/formats/archive/gyz_archive.h"
#include "engine/records/reference_paths.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"
#include "platform/text/ascii_case.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr uint64_t kEmbeddedFileLimit = 256u << 20;

using EmbeddedKind = GyzEmbeddedKind;

// What a record refers to, by its type (the flag test only when writing).
EmbeddedKind EmbeddedKindOf(const Cgyz* cell, bool writing, bool overlays)
{
    switch (PrimType(cell)) {
    case kPrimSymbol: return EmbeddedKind::Drawing;
    case kPrimOverlay: return overlays ? EmbeddedKind::Drawing : EmbeddedKind::None;
    case kPrimImage:
        return writing && (CellU8(cell, image_record::kImageFlag) & 0x20) ? EmbeddedKind::None : EmbeddedKind::Picture;
    case kPrimHatch: return CellU8(cell, hatch_record::kFillKind) == 3 ? EmbeddedKind::Picture : EmbeddedKind::None;
    default: return EmbeddedKind::None;
    }
}

std::string EmbeddedUpper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string EmbeddedExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return EmbeddedUpper(path.substr(dot + 1));
}

// The bytes are of the kind the record names.
bool EmbeddedBytesAreKind(const std::string& bytes, const std::string& path, EmbeddedKind kind)
{
    auto starts = [&](const char* magic, std::size_t n) { return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0; };
    if (kind == EmbeddedKind::Picture)
        return starts("BM", 2) || starts("\x89PNG", 4) || starts("\xFF\xD8\xFF", 3) || starts("GIF8", 4) ||
               starts("II*\0", 4) || starts("MM\0*", 4) || starts("\xD7\xCD\xC6\x9A", 4) ||
               starts("\x01\0\0\0", 4);
    if (starts("TOV", 3) || starts("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return true;
    static const char* const kDrawingExtensions[] = {"GYW", "GYP", "MDL", "DXF", "DWG", "JWW", "JWC", "SFC", "P21"};
    const std::string ext = EmbeddedExtension(path);
    for (const char* e : kDrawingExtensions)
        if (ext == e) return true;
    return false;
}

bool EmbeddedNameListed(const std::vector<std::string>& names, const std::string& path)
{
    for (const std::string& n : names)
        if (platform::equal_ascii_nocase(n, path)) return true;
    return false;
}

}  // namespace

int GyzWriteEmbeddedEntry(ArchiveStream& ar, std::vector<std::string>& written, const std::string& stored,
                          GyzEmbeddedKind kind)
{
    if (stored.empty() || stored.size() >= gyz_archive::kEmbeddedPathBytes) return -1;
    if (EmbeddedNameListed(written, stored)) return 1;
    std::string bytes;
    const auto status = platform::read_regular_file(platform::resolve_stored_path(stored), kEmbeddedFileLimit, bytes);
    if (status == platform::FileReadStatus::kMissing) return -1;
    if (status != platform::FileReadStatus::kOk) return -3;
    if (kind != EmbeddedKind::Any && !EmbeddedBytesAreKind(bytes, stored, kind)) return -3;
    char path[gyz_archive::kEmbeddedPathBytes] = {};
    std::memcpy(path, stored.data(), stored.size());
    ar.Write(path, sizeof path);
    ar.WriteI32(static_cast<int32_t>(bytes.size()));
    ar.Write(bytes.data(), bytes.size());
    written.push_back(stored);
    return 0;
}

int GyzWriteEmbeddedFiles(CTovwinDoc& doc, ArchiveStream& ar)
{
    const Cgyz* a = doc.Records();
    if (a == nullptr) return 0;
    const std::string outputFolder = EmbeddedUpper(doc.m_szOutputFolder);
    std::vector<std::string> written;
    int count = 0;
    for (int i = 0; i < doc.m_nUsedCells; ++i) {
        const Cgyz* cell = a + i;
        if (PrimType(cell) == kPrimEnd) break;
        // The path buffers are cleared only for the cells that name files:
        // this walk passes every cell of the drawing.
        bool overlays = false;
        if (PrimType(cell) == kPrimOverlay) {
            if (outputFolder.empty()) continue;
            char overlayPath[kPathBufferBytes] = {}, overlayRelative[kPathBufferBytes] = {};
            GetReferencePaths(cell, overlayPath, overlayRelative);
            overlays = EmbeddedUpper(overlayPath).find(outputFolder) != std::string::npos;
        }
        const EmbeddedKind kind = EmbeddedKindOf(cell, true, overlays);
        if (kind == EmbeddedKind::None) continue;
        char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
        if (!GetReferencePaths(cell, absolute, relative) || absolute[0] == '\0') continue;
        const std::string path = absolute;
        if (GyzWriteEmbeddedEntry(ar, written, path, kind) != 0) continue;
        ++count;
        const std::string ext = EmbeddedExtension(path);
        if (ext.find("GYZ") != std::string::npos || ext.find("GYX") != std::string::npos) {
            const std::string material = path.substr(0, path.rfind('.')) + ".mml";
            // The material file beside a drawing is taken as it is.
            std::string bytes;
            if (!EmbeddedNameListed(written, material) &&
                platform::read_regular_file(platform::resolve_stored_path(material), kEmbeddedFileLimit, bytes) ==
                    platform::FileReadStatus::kOk &&
                material.size() < gyz_archive::kEmbeddedPathBytes) {
                char stored[gyz_archive::kEmbeddedPathBytes] = {};
                std::memcpy(stored, material.data(), material.size());
                ar.Write(stored, sizeof stored);
                ar.WriteI32(static_cast<int32_t>(bytes.size()));
                ar.Write(bytes.data(), bytes.size());
                written.push_back(material);
                ++count;
            }
        }
    }
    return count;
}

void GyzReadEmbeddedFiles(CTovwinDoc& doc, ArchiveStream& ar, int count)
{
    std::vector<std::string> stored, fresh;
    std::vector<bool> made;
    const bool folder = doc.PrepareOutputFolder() != 0;
    for (int i = 0; i < count; ++i) {
        if (!folder) {
            // Nowhere to put them: each entry is passed over.
            ar.Seek(ar.GetPosition() + gyz_archive::kEmbeddedPathBytes);
            const int32_t size = ar.ReadI32();
            ar.Seek(ar.GetPosition() + static_cast<uint64_t>(size));
            continue;
        }
        const std::size_t before = fresh.size();
        const int result = doc.ReadEmbeddedFile(ar, stored, fresh, doc.m_szOutputFolder);
        if (fresh.size() == before) fresh.emplace_back();
        made.push_back(result == 0);
        if (result == -1) break;  // a damaged entry: the rest cannot be found
    }
    if (stored.empty()) return;
    doc.m_EmbeddedStoredNames = stored;
    doc.m_EmbeddedNewNames = fresh;
    doc.m_nEmbeddedFiles = static_cast<int>(stored.size());

    // Records that name a file that was written point to its copy.
    for (int i = 0; i < doc.m_nUsedCells; ++i) {
        Cgyz* cell = doc.Records() + i;
        if (PrimType(cell) == kPrimEnd) break;
        const uint8_t type = PrimType(cell);
        if (type != kPrimSymbol && type != kPrimOverlay && type != kPrimImage) continue;
        char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
        if (!GetReferencePaths(cell, absolute, relative) || absolute[0] == '\0') continue;
        for (std::size_t k = 0; k < stored.size() && k < made.size(); ++k) {
            if (!made[k] || !platform::equal_ascii_nocase(stored[k], absolute)) continue;
            doc.ReplaceRecordPaths(i, fresh[k].c_str(), "");
            break;
        }
    }
}
