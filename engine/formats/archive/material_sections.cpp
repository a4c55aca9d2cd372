// The material-file section of the archive: with the document's flag that
// keeps its extension data inside, the files its material table and path
// set name and the drawing's own ".mml" companion travel in the archive.
//
// Writing takes, each name once, the paths of materials 1..200 (four slots
// each) and the path set's five paths, as pictures only (a drawing from
// elsewhere can name any local file), then the companion beside the target
// of the save, which the save has just written; that companion is removed
// once it is inside.  Reading extracts every entry into the document's work
// folder (under names of its own, never replacing a file) and loads the
// tables from the companion found there, with that folder as the place of
// every file its tables name; the extracted companion is then removed.
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/archive/archive_sections.h"
#include "engine/formats/archive/gyz_archive.h"
#include "engine/formats/extension_tables/extension_records.h"
#include "engine/formats/extension_tables/extent_serialize.h"
#include "engine/support/codecs/archive_stream.h"
#include "platform/files/file_copies.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int kMaterialSectionEntries = 200;  // materials 1..200 are written

thread_local std::string g_materialSectionTarget;

// The text of a fixed path field (up to its zero, or the whole field).
std::string MaterialFieldText(const uint8_t* field, int bytes)
{
    const void* zero = std::memchr(field, 0, static_cast<std::size_t>(bytes));
    const std::size_t n = zero ? static_cast<std::size_t>(static_cast<const uint8_t*>(zero) - field)
                               : static_cast<std::size_t>(bytes);
    return std::string(reinterpret_cast<const char*>(field), n);
}

std::string MaterialUpperExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return ext;
}

bool MaterialDrawingExtension(const std::string& path)
{
    const std::string ext = MaterialUpperExtension(path);
    return ext.find("GYZ") != std::string::npos || ext.find("GYX") != std::string::npos ||
           ext.find("GYS") != std::string::npos;
}

}  // namespace

GyzArchiveTargetScope::GyzArchiveTargetScope(const char* path) : m_strPrevious(g_materialSectionTarget)
{
    g_materialSectionTarget = path != nullptr ? path : "";
}

GyzArchiveTargetScope::~GyzArchiveTargetScope() { g_materialSectionTarget = m_strPrevious; }

const std::string& GyzArchiveTargetScope::Current() { return g_materialSectionTarget; }

int GyzWriteMaterialFiles(CTovwinDoc& doc, ArchiveStream& ar)
{
    std::vector<std::string> written;
    int count = 0;
    auto take = [&](const std::string& path, GyzEmbeddedKind kind) {
        if (!path.empty() && GyzWriteEmbeddedEntry(ar, written, path, kind) == 0) ++count;
    };
    for (int i = 1; i <= kMaterialSectionEntries; ++i)
        for (int slot : material_definition::kSlotPaths)
            take(MaterialFieldText(doc.m_MaterialDefinitions[i] + slot, material_definition::kPathBytes),
                 GyzEmbeddedKind::Picture);
    for (int at : mml_path_set::kPaths)
        take(MaterialFieldText(doc.m_MmlPathSet + at, mml_path_set::kPathBytes), GyzEmbeddedKind::Picture);

    // The drawing's companion, written beside the target by the save.
    const std::string& target = GyzArchiveTargetScope::Current();
    if (!target.empty() && MaterialDrawingExtension(target)) {
        const std::string stored = target[0] == '/' ? platform::to_stored_path(target) : target;
        const std::string companion = CExtentSerialize::CompanionPath(stored);
        const std::size_t before = written.size();
        take(companion, GyzEmbeddedKind::Any);
        if (written.size() > before) platform::remove_file(platform::resolve_stored_path(companion));
    }
    return count;
}

void GyzReadMaterialFiles(CTovwinDoc& doc, ArchiveStream& ar, int count)
{
    const bool folder = doc.PrepareWorkFolder() != 0;
    std::vector<std::string> stored, fresh;
    std::string companion;
    for (int i = 0; i < count; ++i) {
        if (!folder) {
            // Nowhere to put them: each entry is passed over.
            ar.Seek(ar.GetPosition() + gyz_archive::kEmbeddedPathBytes);
            const int32_t size = ar.ReadI32();
            if (size < 0 || static_cast<uint64_t>(size) > ar.Remaining()) break;
            ar.Seek(ar.GetPosition() + static_cast<uint64_t>(size));
            continue;
        }
        const std::size_t before = fresh.size();
        const int result = doc.ReadEmbeddedFile(ar, stored, fresh, doc.m_szWorkFolder);
        if (result == -1) break;  // a damaged entry: the rest cannot be found
        if (result == 0 && fresh.size() > before &&
            MaterialUpperExtension(stored.back()).find("MML") != std::string::npos)
            companion = fresh.back();
    }
    if (companion.empty()) return;
    LoadDocumentMmlFile(doc, companion.c_str(), doc.m_szWorkFolder);
    platform::remove_file(platform::resolve_stored_path(companion));
}
