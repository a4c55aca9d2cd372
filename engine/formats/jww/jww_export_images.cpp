// Pictures of a jww export: jww files name pictures in "^@BM" texts, so
// each image record becomes such a text, its picture copied (or converted
// to a bitmap file) into "<drawing>.image" beside the file, and pictures
// of an earlier export that nothing names any more are removed from there.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/support/codecs/dib_bitmap.h"
#include "engine/text/text_fonts.h"
#include "engine/records/record_cell.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/document/storage/document_caches.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_doc.h"
#include "engine/document/references/reference_path_pair.h"
#include "engine/records/reference_paths.h"
#include "engine/support/folder_services.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/text/ascii_case.h"

namespace {

// A size of the picture's text: the shortest digits that read back as the
// same number, whatever the locale.
std::string JwwImgNumber(double v)
{
    char out[32];
    const auto r = std::to_chars(out, out + sizeof out, std::isfinite(v) ? v : 0.0);
    return std::string(out, r.ptr);
}

bool JwwImgListed(const std::vector<std::string>& list, const std::string& storedPath)
{
    const std::string posix = platform::resolve_stored_path(storedPath);
    for (const std::string& p : list)
        if (platform::equal_ascii_nocase(platform::resolve_stored_path(p), posix)) return true;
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

// The engine's packed picture as a bitmap to write.
bool JwwImgBitmapOf(const CachedBitmap& picture, CDIBitmap& out)
{
    const std::size_t size = picture.dib.size();
    if (size < 40 || size > 0x7FFFFFFF - 14) return false;
    const uint8_t* dib = picture.dib.data();
    const int bits = LoadU16LE(dib + 14);
    const uint32_t used = LoadU32LE(dib + 32);
    const uint32_t colours = bits <= 8 ? (used != 0 ? used : 1u << bits) : used;
    if (colours > 256) return false;
    std::string file(14, '\0');
    file[0] = 'B', file[1] = 'M';
    StoreU32LE(reinterpret_cast<uint8_t*>(file.data()) + 2, static_cast<uint32_t>(14 + size));
    StoreU32LE(reinterpret_cast<uint8_t*>(file.data()) + 10, 14 + LoadU32LE(dib) + colours * 4);
    file.append(reinterpret_cast<const char*>(dib), size);
    return out.ReadBmpBytes(&EngineTextDC(), reinterpret_cast<const uint8_t*>(file.data()), file.size()) != 0;
}

bool JwwImgHasCrop(const Cgyz* rec)
{
    return CellF32(rec, image_record::kTrimLeft) > 0 || CellF32(rec, image_record::kTrimRight) > 0 ||
           CellF32(rec, image_record::kTrimTop) > 0 || CellF32(rec, image_record::kTrimBottom) > 0;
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

int CJwwDoc::CopyJwwImageFile(const std::string& source, std::string& copy, const CachedBitmap* cropped)
{
    std::string folder, name, ext;
    JwwImgSplit(source, &folder, &name, &ext);
    const std::string outExt = m_Write.bConvertBMP ? std::string(".bmp") : ext;
    copy = m_strImageFolder + name + outExt;
    if (!cropped && platform::equal_ascii_nocase(platform::resolve_stored_path(copy), platform::resolve_stored_path(source)))
        return 1;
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
    if (cropped) {
        // The cropped part, written by the copy's extension; a copy in
        // the source's own place never replaces the source.
        if (platform::equal_ascii_nocase(to, from)) return 0;
        CDIBitmap part;
        return JwwImgBitmapOf(*cropped, part) && part.WriteFile(to) ? 1 : 0;
    }
    if (platform::equal_ascii_nocase(outExt, ext)) return platform::copy_file_bytes(from, to) ? 1 : 0;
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
    // A document that keeps its referenced files inside itself has its
    // pictures copied whatever the setting says.
    const bool copying = m_Write.bCopyImage || m_pDoc->m_bEmbedFiles;
    double baseX = CellF64(rec, image_record::kBaseX), baseY = CellF64(rec, image_record::kBaseY);
    // The size drawn, in drawing units (the record's factors say how that
    // stands to the picture's own size, which the text does not hold).
    double width = CellF64(rec, image_record::kWidth);
    double height = CellF64(rec, image_record::kHeight);
    CachedBitmap cropped;
    bool haveCropped = false;
    if (copying && !m_strImageFolder.empty() && m_Write.bClipImage && JwwImgHasCrop(rec) &&
        m_pDoc->CropImageBitmap(rec, cropped) == 1) {
        // The cropped part goes out as its own picture, placed and sized
        // as the drawing shows it; a picture that cannot be cropped goes
        // out whole at its whole size.
        haveCropped = true;
        double xs[5], ys[5];
        m_pDoc->ImageOutline(rec, xs, ys, 1);
        baseX = xs[0], baseY = ys[0];
        width = std::hypot(xs[3] - xs[0], ys[3] - ys[0]);
        height = std::hypot(xs[1] - xs[0], ys[1] - ys[0]);
    }
    int copied = 0;
    // A drawing written into memory has no folder to copy into.
    if (copying && !m_strImageFolder.empty()) {
        std::string copy;
        copied = CopyJwwImageFile(path, copy, haveCropped ? &cropped : nullptr);
        // A picture that could not be copied (not there now) keeps its own
        // path, so the text names it where it lies.
        if (copied) path = copy;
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
    t->startX = JwwOutX(baseX);
    t->startY = JwwOutY(baseY);
    // The sizes in paper millimetres, as many digits as give them back.
    t->text = "^@BM" + path + "," + JwwImgNumber(width * m_dDocScale) + "," + JwwImgNumber(height * m_dDocScale);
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
