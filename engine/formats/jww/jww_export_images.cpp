// Pictures of a jww export: jww files name pictures in "^@BM" texts, so
// each image record becomes such a text, its picture copied (or converted
// to a bitmap file) into "<drawing>.image" beside the file, and pictures
// of an earlier export that nothing names any more are removed from there.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/support/codecs/dib_bitmap.h"
#include "engine/text/text_fonts.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_doc.h"
#include "engine/document/references/reference_path_pair.h"
#include "engine/records/reference_paths.h"
#include "engine/support/folder_services.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

bool JwwImgSameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

bool JwwImgListed(const std::vector<std::string>& list, const std::string& storedPath)
{
    const std::string posix = platform::resolve_stored_path(storedPath);
    for (const std::string& p : list)
        if (JwwImgSameText(platform::resolve_stored_path(p), posix)) return true;
    return false;
}

// Folder (with its final backslash), name and extension (with its dot) of
// a stored path.
void JwwImgSplit(const std::string& path, std::string* folder, std::string* name, std::string* ext)
{
    const std::size_t slash = path.rfind('\\');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    *folder = path.substr(0, start);
    if (dot == std::string::npos || dot < start) {
        *name = path.substr(start);
        ext->clear();
    } else {
        *name = path.substr(start, dot - start);
        *ext = path.substr(dot);
    }
}

}  // namespace

int CJwwDoc::PrepareJwwImageFolder(const std::string& outputPosix)
{
    m_ImageFiles.clear();
    m_CopiedImages.clear();
    m_strOutputPath = platform::to_stored_path(outputPosix);
    std::string folder, name, ext;
    JwwImgSplit(m_strOutputPath, &folder, &name, &ext);
    if (!m_Write.bCopyBMPMakeFolder) {
        m_strImageFolder = folder;
        return 0;
    }
    const std::string images = folder + name + ".image";
    const int made = CreateFolderPath(images.c_str());
    if (made == 0 || made == -1) {
        m_strImageFolder = images + "\\";
        // A folder that was there before (-1) is cleaned as well.
        return made == 0 ? 1 : 2;
    }
    m_strImageFolder = folder;
    return -1;
}

int CJwwDoc::CopyJwwImageFile(const std::string& source, std::string& copy)
{
    std::string folder, name, ext;
    JwwImgSplit(source, &folder, &name, &ext);
    const std::string outExt = m_Write.bConvertBMP ? std::string(".bmp") : ext;
    copy = m_strImageFolder + name + outExt;
    if (JwwImgSameText(platform::resolve_stored_path(copy), platform::resolve_stored_path(source))) return 1;
    if (m_Write.nCopyBMPMode == 2 && platform::file_exists(platform::resolve_stored_path(copy))) return 1;
    if (m_Write.nCopyBMPMode == 1) {
        // The first free "name(000)" .. "name(999)"; none left fails.
        for (int counter = 0; platform::file_exists(platform::resolve_stored_path(copy)); ++counter) {
            if (counter > 999) return 0;
            char number[8];
            std::snprintf(number, sizeof number, "%03d", counter);
            copy = m_strImageFolder + name + "(" + number + ")" + outExt;
        }
    }
    const std::string from = platform::resolve_stored_path(source), to = platform::resolve_stored_path(copy);
    if (JwwImgSameText(outExt, ext)) return platform::copy_file_bytes(from, to) ? 1 : 0;
    CDIBitmap bitmap;
    if (!bitmap.ReadFile(&EngineTextDC(), from)) {
        // A picture that cannot be converted is copied with its own
        // extension, and the text names that copy.
        copy = m_strImageFolder + name + ext;
        return platform::copy_file_bytes(from, platform::resolve_stored_path(copy)) ? 1 : 0;
    }
    return bitmap.WriteFile(to) ? 1 : 0;
}

void CJwwDoc::ConvertJwwImageRecord(const Cgyz* rec)
{
    char name[kPathBufferBytes] = {}, folder[kPathBufferBytes] = {}, second[kPathBufferBytes] = {};
    ReadPathRecord(rec, name, folder, second);
    if (!folder[0]) return;
    std::string path = folder;
    if (path.back() != '\\') path += '\\';
    path += name;
    m_ImageFiles.push_back(path);
    int copied = 0;
    // A drawing written into memory has no folder to copy into.
    if (m_Write.bCopyImage && !m_strImageFolder.empty()) {
        std::string copy;
        copied = CopyJwwImageFile(path, copy);
        path = copy;
    }
    m_CopiedImages.push_back(path);
    char relative[kPathBufferBytes] = {};
    const int related = MakeRelativeReferencePath(m_strOutputPath.c_str(), path.c_str(), relative);
    if (related == 1 && (m_Write.nImagePathRelative == 2 || (m_Write.nImagePathRelative == 1 && copied != 0)))
        path = relative;
    if (related == 1 && std::strncmp(relative, ".\\", 2) == 0 && !std::strchr(relative + 2, '\\'))
        path = relative + 2;
    auto t = std::make_shared<CDataMoji>();
    SetJwwCommonFields(rec, *t, false);
    t->penWidth = 0;
    t->startX = JwwOutX(CellF64(rec, 80));
    t->startY = JwwOutY(CellF64(rec, 88));
    char size[96];
    std::snprintf(size, sizeof size, ",%f,%f", CellF64(rec, 144) * m_dDocScale, CellF64(rec, 152) * m_dDocScale);
    t->text = "^@BM" + path + size;
    m_DataList.push_back(t);
}

void CJwwDoc::CleanJwwImageFolder()
{
    // Only files directly in the folder go; a subfolder, or a file kept by
    // the settings, keeps the folder.
    const std::string posix = platform::resolve_stored_path(m_strImageFolder);
    bool keep = false;
    for (const platform::DirEntry& e : platform::list_matching(posix + "*")) {
        if (e.name == "." || e.name == "..") continue;
        if (e.is_dir) {
            keep = true;
            continue;
        }
        const std::string stored = m_strImageFolder + platform::to_stored_path(e.name);
        if (JwwImgListed(m_CopiedImages, stored) || JwwImgListed(m_ImageFiles, stored) || !m_Write.bDeleteUnusedImage) {
            keep = true;
            continue;
        }
        platform::remove_file(posix + e.name);
    }
    if (!keep) DeleteFolderTree(m_strImageFolder.c_str(), 0, 1);
}
