// The embedded-file section of the archive: copies of the files that the
// document's symbols, overlays, images and picture hatches refer to, and
// the companions of the drawings among them (".mml" beside a Gyz, Gyx or
// Gys drawing, ".DIM" and ".LAY" beside a Gyw or Gyp one).
//
// Writing embeds only ordinary files (never a folder, device or pipe) whose
// bytes are what the record says it names: a drawing for a symbol or an
// overlay, a picture for an image or a picture hatch.  A drawing from
// elsewhere can name any local file, so a name that is not of its kind is
// left out, as a missing one is; every file left out is counted for the
// save's notice.  Reading writes each file into the document's output
// folder under a name of its own (never replacing a file) and repoints the
// records only to files that were written; an overlay, which shows another
// drawing as it is now, keeps pointing at its drawing where that is still
// there and takes the copy only where it is gone.
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/references/reference_rules.h"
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

using EmbeddedKind = GyzEmbeddedKind;

// What a record refers to, by its type (the flag test only when writing).
EmbeddedKind EmbeddedKindOf(const Cgyz* cell, bool writing)
{
    switch (PrimType(cell)) {
    case kPrimSymbol:
    case kPrimOverlay: return EmbeddedKind::Drawing;
    case kPrimImage:
        return writing && (CellU8(cell, image_record::kImageFlag) & 0x20) ? EmbeddedKind::None : EmbeddedKind::Picture;
    case kPrimHatch: return CellU8(cell, hatch_record::kFillKind) == 3 ? EmbeddedKind::Picture : EmbeddedKind::None;
    default: return EmbeddedKind::None;
    }
}

std::string EmbeddedUpper(std::string s) { return platform::to_ascii_upper(std::move(s)); }

std::string EmbeddedExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return EmbeddedUpper(path.substr(dot + 1));
}

// The bytes are of the kind the record names: a picture of a format a
// viewer or renderer reads (the raster formats, metafiles, the texture
// formats; a Targa file, which has no signature, by its extension), or a
// drawing (an archive, a compound file, or a file of a drawing format).
bool EmbeddedBytesAreKind(const std::string& bytes, const std::string& path, EmbeddedKind kind)
{
    auto starts = [&](const char* magic, std::size_t n) { return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0; };
    const std::string ext = EmbeddedExtension(path);
    if (kind == EmbeddedKind::Picture) {
        static const std::pair<const char*, std::size_t> kPictureMagics[] = {
            {"BM", 2},         {"\x89PNG", 4},         {"\xFF\xD8\xFF", 3},     {"GIF8", 4},
            {"II*\0", 4},      {"MM\0*", 4},           {"\xD7\xCD\xC6\x9A", 4}, {"\x01\0\0\0", 4},
            {"\x01\0\x09\0", 4}, {"\x02\0\x09\0", 4},  {"DDS ", 4},             {"8BPS", 4},
            {"#?RADIANCE", 10}, {"#?RGBE", 6},         {"\x76\x2F\x31\x01", 4}, {"\0\0\0\x0CjP  ", 8},
            {"\xFF\x4F\xFF\x51", 4}};
        for (const auto& [magic, n] : kPictureMagics)
            if (starts(magic, n)) return true;
        if (starts("RIFF", 4) && bytes.size() >= 12 && std::memcmp(bytes.data() + 8, "WEBP", 4) == 0) return true;
        return ext == "TGA" || ext == "TPIC";
    }
    if (starts("TOV", 3) || starts("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return true;
    static const char* const kDrawingExtensions[] = {"GYW", "GYP", "MDL", "DXF", "DWG", "JWW", "JWC", "SFC", "P21"};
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

// The companions that lie beside a drawing under its name: the extensions
// to try for the drawing's extension.
std::vector<const char*> EmbeddedCompanions(const std::string& path)
{
    const std::string ext = EmbeddedExtension(path);
    if (ext.find("GYZ") != std::string::npos || ext.find("GYX") != std::string::npos ||
        ext.find("GYS") != std::string::npos)
        return {".mml"};
    if (ext == "GYW" || ext == "GYP") return {".DIM", ".LAY"};
    return {};
}

}  // namespace

int GyzWriteEmbeddedEntry(ArchiveStream& ar, std::vector<std::string>& written, const std::string& stored,
                          GyzEmbeddedKind kind, GyzFileBudget& budget)
{
    if (stored.empty() || stored.size() >= gyz_archive::kEmbeddedPathBytes) return -1;
    if (EmbeddedNameListed(written, stored)) return 1;
    const uint64_t left = budget.taken >= GyzFileBudget::kEmbeddedFilesBudget
                              ? 0
                              : GyzFileBudget::kEmbeddedFilesBudget - budget.taken;
    std::string bytes;
    const auto status = platform::read_regular_file(platform::resolve_stored_path(stored),
                                                    std::min(GyzFileBudget::kEmbeddedFileLimit, left), bytes);
    if (status == platform::FileReadStatus::kMissing) return -1;
    if (status == platform::FileReadStatus::kTooLarge) return -2;
    if (status != platform::FileReadStatus::kOk) return -3;
    if (kind != EmbeddedKind::Any && !EmbeddedBytesAreKind(bytes, stored, kind)) return -3;
    char path[gyz_archive::kEmbeddedPathBytes] = {};
    std::memcpy(path, stored.data(), stored.size());
    ar.Write(path, sizeof path);
    ar.WriteI32(static_cast<int32_t>(bytes.size()));
    ar.Write(bytes.data(), bytes.size());
    written.push_back(stored);
    budget.taken += bytes.size();
    return 0;
}

int GyzWriteEmbeddedFiles(CTovwinDoc& doc, ArchiveStream& ar, GyzFileBudget& budget)
{
    const Cgyz* a = doc.Records();
    if (a == nullptr) return 0;
    std::vector<std::string> written;
    int count = 0;
    for (int i = 0; i < doc.m_nUsedCells; ++i) {
        const Cgyz* cell = a + i;
        if (PrimType(cell) == kPrimEnd) break;
        // The path buffers are cleared only for the cells that name files:
        // this walk passes every cell of the drawing.
        const EmbeddedKind kind = EmbeddedKindOf(cell, true);
        if (kind == EmbeddedKind::None) continue;
        char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
        if (!GetReferencePaths(cell, absolute, relative) || absolute[0] == '\0') continue;
        const std::string path = absolute;
        const int result = GyzWriteEmbeddedEntry(ar, written, path, kind, budget);
        if (result < 0) ++budget.leftOut;
        if (result != 0) continue;
        ++count;
        // The companions beside a drawing are taken as they are; one that
        // is not there is none.
        const std::size_t dot = path.rfind('.');
        for (const char* ext : EmbeddedCompanions(path)) {
            const int companion = GyzWriteEmbeddedEntry(ar, written, path.substr(0, dot) + ext, EmbeddedKind::Any, budget);
            if (companion == 0) ++count;
            if (companion < -1) ++budget.leftOut;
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
        if (EmbeddedKindOf(cell, false) == EmbeddedKind::None) continue;
        char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
        if (!GetReferencePaths(cell, absolute, relative) || absolute[0] == '\0') continue;
        if (type == kPrimOverlay && ReferenceFileExists(absolute)) continue;
        for (std::size_t k = 0; k < stored.size() && k < made.size(); ++k) {
            if (!made[k] || !platform::equal_ascii_nocase(stored[k], absolute)) continue;
            doc.ReplaceRecordPaths(i, fresh[k].c_str(), "");
            break;
        }
    }
}
