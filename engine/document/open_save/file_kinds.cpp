// Drawing file kinds by extension.
#include "engine/document/open_save/file_kinds.h"

#include <cstring>

namespace {

// Rows are tried from the top and a key may sit anywhere in the extension, so the order of the
// rows decides for an extension that holds two keys.
struct FileKindKey {
    const char* key;
    DrawingFileKind kind;
};

bool FileKindContains(const std::string& ext, const char* key) { return ext.find(key) != std::string::npos; }

}  // namespace

std::string UpperExtensionOf(const char* path)
{
    if (path == nullptr) return {};
    const std::string p(path);
    // The colon counts as a separator too, so in "C:plan.gyw" the name starts after the drive.
    const std::size_t slash = p.find_last_of("\\/:");
    const std::size_t dot = p.rfind('.');
    // A dot before the last separator belongs to a folder: in "dir.v2\plan" the dot is at 3 and
    // the separator at 6, so the result is empty.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = p.substr(dot);
    // Only the letters a to z change, whatever the locale; other bytes stay as they are.
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return ext;
}

DrawingFileKind OpenKindOfExtension(const std::string& ext)
{
    static const FileKindKey keys[] = {
        {"GYP", DrawingFileKind::Gyp}, {"GYW", DrawingFileKind::Gyw}, {"MDL", DrawingFileKind::Mdl},
        {"DXF", DrawingFileKind::Dxf}, {"DWG", DrawingFileKind::Dwg}, {"JWC", DrawingFileKind::Jwc},
        {"JWW", DrawingFileKind::Jww}, {"GYX", DrawingFileKind::Gyx}, {"SFC", DrawingFileKind::Sxf},
        {"P21", DrawingFileKind::Sxf}, {"OM3", DrawingFileKind::Om3}, {"GYZ", DrawingFileKind::Gyz},
        {"GYS", DrawingFileKind::Gys},
    };
    // The search is case-sensitive against upper-case keys: ".DWGX" gives Dwg, but ".dwg" gives
    // None. An empty extension holds no key and gives None as well.
    for (const FileKindKey& k : keys)
        if (FileKindContains(ext, k.key)) return k.kind;
    return DrawingFileKind::None;
}

DrawingFileKind SaveKindOfExtension(const std::string& ext)
{
    // OM3 has no row here or below, so ".OM3" opens as Om3 but saves as None.
    static const FileKindKey keys[] = {
        {"GYP", DrawingFileKind::Gyp}, {"GYW", DrawingFileKind::Gyw}, {"MDL", DrawingFileKind::Mdl},
        {"DXF", DrawingFileKind::Dxf}, {"DWG", DrawingFileKind::Dwg}, {"JWC", DrawingFileKind::Jwc},
        {"JWW", DrawingFileKind::Jww}, {"SFC", DrawingFileKind::Sxf}, {"P21", DrawingFileKind::Sxf},
    };
    for (const FileKindKey& k : keys)
        if (FileKindContains(ext, k.key)) return k.kind;
    // The archive branch: GYX first (its own writer), then GYS, then GYZ.
    if (FileKindContains(ext, "GYX")) return DrawingFileKind::Gyx;
    if (FileKindContains(ext, "GYS")) return DrawingFileKind::Gys;
    if (FileKindContains(ext, "GYZ")) return DrawingFileKind::Gyz;
    return DrawingFileKind::None;
}
