// The material-file section of the archive: with the document's flag that
// keeps its extension data inside, the files its material table and path
// set name and the drawing's own ".mml" companion travel in the archive.
//
// Writing takes, each name once, the paths of materials 1..200 (four slots
// each) and the path set's five paths, as pictures only (a drawing from
// elsewhere can name any local file; a file that is not one, or is missing,
// is left out and counted for the save's notice), then the companion beside
// the target of the save, which the save has just written; that companion
// is removed once it is inside.  Reading extracts every entry into the
// document's work folder (under names of its own, never replacing a file),
// loads the tables from the companion found there and points every path
// they name at its extracted copy (two pictures of one name from two
// folders stay two); a path whose file did not travel keeps the place it
// named.  The extracted companion is then removed.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/archive/archive_sections.h"
#include "engine/formats/archive/gyz_archive.h"
#include "engine/records/extension_records.h"
#include "engine/formats/extension_tables/extent_serialize.h"
#include "engine/formats/table_path_pair.h"
#include "engine/support/codecs/archive_stream.h"
#include "platform/files/file_copies.h"
#include "platform/files/win_paths.h"
#include "platform/text/ascii_case.h"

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
    return platform::to_ascii_upper(path.substr(dot + 1));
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

int GyzWriteMaterialFiles(CTovwinDoc& doc, ArchiveStream& ar, GyzFileBudget& budget)
{
    std::vector<std::string> written;
    int count = 0;
    auto take = [&](const std::string& path, GyzEmbeddedKind kind) {
        if (path.empty()) return;
        const int result = GyzWriteEmbeddedEntry(ar, written, path, kind, budget);
        if (result == 0) ++count;
        if (result < 0) ++budget.leftOut;
    };
    for (int i = 1; i <= kMaterialSectionEntries; ++i)
        for (int slot : material_definition::kSlotPaths)
            take(MaterialFieldText(doc.m_MaterialDefinitions[i] + slot, material_definition::kPathBytes),
                 GyzEmbeddedKind::Picture);
    for (int at : mml_path_set::kPaths)
        take(MaterialFieldText(doc.m_MmlPathSet + at, mml_path_set::kPathBytes), GyzEmbeddedKind::Picture);

    // The drawing's companion, written beside the target by the save (none
    // when every table holds its defaults).
    const std::string& target = GyzArchiveTargetScope::Current();
    if (!target.empty() && MaterialDrawingExtension(target)) {
        const std::string stored = target[0] == '/' ? platform::to_stored_path(target) : target;
        const std::string companion = CExtentSerialize::CompanionPath(stored);
        const std::size_t before = written.size();
        const int result = GyzWriteEmbeddedEntry(ar, written, companion, GyzEmbeddedKind::Any, budget);
        if (result == 0) ++count;
        if (result < -1) ++budget.leftOut;
        if (written.size() > before) platform::remove_file(platform::resolve_stored_path(companion));
    }
    return count;
}

namespace {

// Every path field of the tables that names a file: materials 1..200
// (four slots each) and the path set's five, with their field sizes.
void ForEachMaterialPath(CTovwinDoc& doc, const std::function<void(uint8_t*, int)>& visit)
{
    for (int i = 1; i <= kMaterialSectionEntries; ++i)
        for (int slot : material_definition::kSlotPaths)
            visit(doc.m_MaterialDefinitions[i] + slot, material_definition::kPathBytes);
    for (int at : mml_path_set::kPaths) visit(doc.m_MmlPathSet + at, mml_path_set::kPathBytes);
}

// A path read against the work folder, put back where it named a file
// beside the original companion: the same relative text against the
// companion's first folder.
std::string MaterialOriginalPath(const std::string& read, const std::string& workBase, const std::string& originalBase)
{
    const std::string relative = MakeRelativeTablePath(read, workBase);
    if (relative == read || originalBase.empty()) return read;  // another drive or a network path
    return MakeAbsoluteTablePath(relative, originalBase);
}

}  // namespace

void GyzReadMaterialFiles(CTovwinDoc& doc, ArchiveStream& ar, int count)
{
    const bool folder = doc.PrepareWorkFolder() != 0;
    std::vector<std::string> stored, fresh;
    std::vector<bool> made;
    std::string companion, companionStored;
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
        if (fresh.size() == before) fresh.emplace_back();
        made.push_back(result == 0);
        if (result == 0 && MaterialUpperExtension(stored.back()).find("MML") != std::string::npos) {
            companion = fresh.back();
            companionStored = stored.back();
        }
    }
    if (companion.empty()) return;
    LoadDocumentMmlFile(doc, companion.c_str());
    platform::remove_file(platform::resolve_stored_path(companion));

    std::string workBase, originalBase;
    CExtentSerialize::CompanionPath(companion, &workBase);
    CExtentSerialize::CompanionPath(companionStored, &originalBase);
    ForEachMaterialPath(doc, [&](uint8_t* field, int bytes) {
        const std::string read = MaterialFieldText(field, bytes);
        if (read.empty()) return;
        std::string path = MaterialOriginalPath(read, workBase, originalBase);
        for (std::size_t k = 0; k < stored.size() && k < made.size(); ++k)
            if (made[k] && platform::equal_ascii_nocase(stored[k], path)) {
                path = fresh[k];
                break;
            }
        // A path longer than its field keeps the text it had.
        if (path.size() >= static_cast<std::size_t>(bytes)) return;
        std::memset(field, 0, static_cast<std::size_t>(bytes));
        std::memcpy(field, path.data(), path.size());
    });
}
