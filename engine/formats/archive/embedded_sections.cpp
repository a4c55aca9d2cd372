// The embedded-file section of the archive: copies of the files that the
// document's symbols, overlays, images and picture hatches refer to, and
// the companions of the drawings among them (".mml" beside a Gyz, Gyx or
// Gys drawing, ".DIM" and ".LAY" beside a Gyw or Gyp one).
//
// Writing embeds only ordinary files (never a folder, device or pipe) whose
// bytes parse as what the record says it names: a drawing of the format its
// name gives for a symbol or an overlay, a picture for an image or a picture
// hatch, a companion of its own form (embedded_file_kinds.h).  A drawing from
// elsewhere can name any local file, so a file that is not of its kind is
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
#include "engine/formats/archive/embedded_file_kinds.h"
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

// The bytes are of the kind the record names (embedded_file_kinds.h).
bool EmbeddedBytesAreKind(const std::string& bytes, const std::string& path, const std::string& posix,
                          EmbeddedKind kind)
{
    switch (kind) {
    case EmbeddedKind::Picture: return EmbeddedPictureBytes(bytes, path);
    case EmbeddedKind::Drawing: return EmbeddedDrawingBytes(bytes, path, posix);
    case EmbeddedKind::Companion: return EmbeddedCompanionBytes(bytes, path);
    case EmbeddedKind::Any: return true;
    case EmbeddedKind::None: break;
    }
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
    const std::string ext = EmbeddedFileExtension(path);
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
    const std::string posix = platform::resolve_stored_path(stored);
    const auto status =
        platform::read_regular_file(posix, std::min(GyzFileBudget::kEmbeddedFileLimit, left), bytes);
    if (status == platform::FileReadStatus::kMissing) return -1;
    if (status == platform::FileReadStatus::kTooLarge) return -2;
    if (status != platform::FileReadStatus::kOk) return -3;
    if (!EmbeddedBytesAreKind(bytes, stored, posix, kind)) return -3;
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
        // The companions beside a drawing, each of its own form; one that
        // is not there is none.
        const std::size_t dot = path.rfind('.');
        for (const char* ext : EmbeddedCompanions(path)) {
            const int companion =
                GyzWriteEmbeddedEntry(ar, written, path.substr(0, dot) + ext, EmbeddedKind::Companion, budget);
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
