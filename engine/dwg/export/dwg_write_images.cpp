// Raster images: each picture as an image entity with a definition of its
// own (IMAGE000, IMAGE001 ...) in the image dictionary, its clip, fade and
// transparency; the picture copied beside the output file when asked, the
// user asked when a file of that name is there already.  A picture whose
// file is not there keeps its path in the definition (another program shows
// it once the file is back); only a picture of no size is left out, and the
// save says so.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/support/codecs/dib_bitmap.h"
#include "engine/records/record_cell.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/document/references/reference_rules.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_record_handlers.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/plane/angles.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_system.h"
#include "platform/files/make_folders.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"
#include "platform/system/message_box.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace {

// The folder part of a POSIX path (up to its last slash), empty without.
std::string imageexport_folder(const std::string& posix)
{
    const size_t slash = posix.rfind('/');
    return slash == std::string::npos ? std::string() : posix.substr(0, slash);
}

std::string imageexport_name(const std::string& posix)
{
    const size_t slash = posix.rfind('/');
    return slash == std::string::npos ? posix : posix.substr(slash + 1);
}

// Whether a POSIX path lies inside the folder a stored path names (one of
// the document's scratch folders, deleted when the document closes).
bool imageexport_inside(const std::string& posix, const char* folderStored)
{
    if (!folderStored || !folderStored[0]) return false;
    std::string folder = platform::resolve_stored_path(folderStored);
    if (folder.empty()) return false;
    if (folder.back() != '/') folder += '/';
    return posix.size() > folder.size() && posix.compare(0, folder.size(), folder) == 0;
}

// An ordinary file (not a folder, a device or a pipe).
bool imageexport_is_file(const std::string& posix) { return platform::is_regular_file(posix); }

// Two CP932 paths equal without regard to the case of ASCII letters (the
// trail bytes of double-byte characters compared as they are).
bool imageexport_same_path(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (platform::cp932_is_lead(x) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (platform::ascii_lower(x) != platform::ascii_lower(y)) return false;
    }
    return true;
}

// The picture's path as the written file names it (UTF-8): the POSIX path
// of the file the stored path (CP932) names, relative to the output file's
// folder when the picture lies in it or below it ("p.png", "img/p.png"), so
// that the drawing and its pictures can move together.  Other programs on this machine resolve
// neither the engine's stored form ("Z:\tmp\picture.png") nor its
// backslashes.
std::string imageexport_written_path(const std::string& stored, const std::string& outputStored)
{
    const std::string posix = platform::resolve_stored_path(stored);
    if (posix.empty() || posix[0] != '/' || outputStored.empty()) return posix;
    const std::string outFolder = imageexport_folder(platform::resolve_stored_path(outputStored));
    if (outFolder.empty() || outFolder[0] != '/') return posix;
    const std::string inside = outFolder + "/";
    if (posix.size() > inside.size() && posix.compare(0, inside.size(), inside) == 0) return posix.substr(inside.size());
    return posix;
}

// Where a picture is copied to beside the output: below the output's folder
// in the folders it has below the drawing's own folder ("sub/p.png" stays
// "sub/p.png", so that pictures of one name in two folders stay two), or
// in the output's folder itself when it lies elsewhere.
std::string imageexport_copy_target(const std::string& from, const std::string& drawingFolder,
                                    const std::string& outFolder)
{
    const std::string inside = drawingFolder.empty() || drawingFolder == "/" ? std::string() : drawingFolder + "/";
    if (!inside.empty() && from.size() > inside.size() && from.compare(0, inside.size(), inside) == 0)
        return outFolder + "/" + from.substr(inside.size());
    return outFolder + "/" + imageexport_name(from);
}

// Two ordinary files of the same bytes (each read whole, up to a picture's
// largest size).
bool imageexport_same_bytes(const std::string& a, const std::string& b)
{
    constexpr uint64_t kLargestPicture = 1ull << 30;
    std::string x, y;
    return platform::read_regular_file(a, kLargestPicture, x) == platform::FileReadStatus::kOk &&
           platform::read_regular_file(b, kLargestPicture, y) == platform::FileReadStatus::kOk && x == y;
}

// The pixels of a picture that cannot be read: a thousand along the longer
// side of its place in the drawing, the other side by its aspect, so that
// the image keeps its place and shape.  False for a picture of no size,
// which has nothing to show.
bool imageexport_pixels_of_place(const Cgyz* rec, int* W, int* H)
{
    const double width = CellF64(rec, image_record::kWidth), height = CellF64(rec, image_record::kHeight);
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) return false;
    constexpr double kLongerSide = 1000;
    const double longer = std::max(width, height);
    *W = static_cast<int>(std::max(1.0, std::round(kLongerSide * width / longer)));
    *H = static_cast<int>(std::max(1.0, std::round(kLongerSide * height / longer)));
    return true;
}

}  // namespace

int CDwgWrite::CopyImageBesideOutput(const std::string& source, std::string& out)
{
    out = source;
    for (size_t i = 0; i < imageSources.size(); ++i)
        if (imageexport_same_path(imageSources[i], source)) {
            out = imageTargets[i];
            return 1;
        }
    const std::string from = platform::resolve_stored_path(source);
    // A picture the document took out of its own file lies in one of its
    // scratch folders, which go with the document: the written file could
    // only name a file that is gone once the document closes, so it is
    // copied whatever the settings say.
    const bool scratch = pDocument && (imageexport_inside(from, pDocument->m_szOutputFolder) ||
                                       imageexport_inside(from, pDocument->m_szWorkFolder));
    if (!bCopyImage && !bCopyReferenceFiles && !scratch) return 1;
    const std::string output = platform::resolve_stored_path(pDwgDoc ? pDwgDoc->fileName : std::string());
    const std::string outFolder = imageexport_folder(output);
    // A picture in the output's folder or below it goes with the file as
    // it is.
    if (outFolder.empty() || platform::equal_ascii_nocase(imageexport_folder(from), outFolder) ||
        imageexport_inside(from, platform::to_stored_path(outFolder).c_str()))
        return 1;
    // Only ordinary files are copied; a device or a folder is referred to
    // as it is given.
    if (!imageexport_is_file(from)) return 1;
    const std::string drawing =
        pDocument ? platform::resolve_stored_path(ReferenceStoredForm(pDocument->m_strPathName.c_str())) : std::string();
    const std::string target = imageexport_copy_target(from, imageexport_folder(drawing), outFolder);
    const std::string targetStored = platform::to_stored_path(target);
    if (!platform::file_exists(target)) {
        // A copy that fails leaves the file referring to the picture where
        // it lies.
        if (platform::make_folders(imageexport_folder(target), 0755) && platform::copy_file_bytes(from, target))
            out = targetStored;
    } else if (imageexport_same_bytes(from, target)) {
        // The copy of an earlier save: nothing to ask.
        out = targetStored;
    } else {
        const std::string text = platform::utf8_to_cp932(
            "画像を複写しようとしていますが、すでに同名の画像ファイルが保存先に存在します。\n\n現在の画像:[") +
            source + platform::utf8_to_cp932("]\n複写先の画像:[") + targetStored +
            platform::utf8_to_cp932("]\n\n画像ファイルを上書きする場合は、[はい]を、\n保存先のファイルをそのまま使用する場合は"
                                    "[いいえ]を、\n元のファイルを使用する場合は[キャンセル]を、押してください。");
        const int answer = platform::message_box(text, "", platform::MB_YES_NO_CANCEL | platform::MB_ICON_QUESTION);
        if (answer == platform::ID_YES) {
            if (platform::copy_file_bytes(from, target)) out = targetStored;
        } else if (answer == platform::ID_NO) {
            out = targetStored;
        }
    }
    imageSources.push_back(source);
    imageTargets.push_back(out);
    return 1;
}

int CDwgWrite::ExportRasterImage(const Cgyz* rec, OdDbBlockTableRecord* owner)
{
    // 1. and 2. The picture: found by the image rules (the re-basing of the
    // save has just pointed the record at it), else the path it keeps.
    char absolutePath[kPathBufferBytes] = {}, relativePath[kPathBufferBytes] = {};
    if (GetReferencePaths(rec, absolutePath, relativePath) != 1 || !absolutePath[0]) return 0;
    char found[kPathBufferBytes] = {};
    const bool there =
        pDocument && pDocument->ResolveImagePath(nullptr, absolutePath, relativePath, found) == 1 && found[0];
    const std::string source = there ? std::string(found) : std::string(absolutePath);
    int W = 0, H = 0;
    if (there) {
        platform::ImageDC dc(1, 1);
        CDIBitmap picture;
        if (picture.ReadFile(&dc, platform::resolve_stored_path(source)) == 1) W = picture.Width(), H = picture.Height();
    }
    if (W <= 0 || H <= 0) {
        // A picture that is not there (or cannot be read) keeps its path:
        // the definition names it, sized by the picture's place.
        if (!imageexport_pixels_of_place(rec, &W, &H)) {
            ++nPicturesLeftOut;
            return 0;
        }
    }
    OdDbDatabase& db = Db();
    // 3. and 4. The definition.
    OdDbDictionary* images = kitNamedDictionary(db, u"ACAD_IMAGE_DICT");
    auto* def = kitCreate<OdDbRasterImageDef>(db);
    char name[32];
    std::snprintf(name, sizeof name, "IMAGE%03d", nImageCounter);
    kitAddObject(db, images, kitUtf16(name), def);
    std::string used;
    CopyImageBesideOutput(source, used);
    def->setSourceFileName(kitUtf16(imageexport_written_path(used, pDwgDoc ? pDwgDoc->fileName : std::string())));
    def->setImageSize(W, H);
    def->setIntegerIn(u"AcDbRasterImageDef", 281, 5);
    // 5. The entity.
    auto* image = kitCreate<OdDbRasterImage>(db);
    SetEntityAttributes(rec, image);
    kitAppendEntity(owner, image);
    image->setImageDef(def);
    // 6. Where it lies: one pixel's width and height as the vectors.
    const double x = CellF64(rec, image_record::kBaseX), y = CellF64(rec, image_record::kBaseY),
                 z = CellF64(rec, image_record::kBaseZ);
    const double width = CellF64(rec, image_record::kWidth), height = CellF64(rec, image_record::kHeight),
                 rotation = CellF64(rec, image_record::kRotation);
    double ux = width, uy = 0, vx = 0, vy = height;
    if (rotation != 0) {
        RotatePoint2D(&ux, &uy, 0, 0, rotation);
        RotatePoint2D(&vx, &vy, 0, 0, rotation);
    }
    image->setOrientation({x, y, z}, {ux / W, uy / W, 0}, {vx / H, vy / H, 0});
    // 7. to 10.
    int display = 1 | 2;
    image->setIntegerIn(u"AcDbRasterImage", 281, 50);
    image->setIntegerIn(u"AcDbRasterImage", 282, 50);
    const float f1 = CellF32(rec, image_record::kTrimLeft), f2 = CellF32(rec, image_record::kTrimRight),
                f3 = CellF32(rec, image_record::kTrimTop), f4 = CellF32(rec, image_record::kTrimBottom);
    if (f1 != 0 || f2 != 0 || f3 != 0 || f4 != 0) {
        double x1 = 0, x2 = W, y1 = 0, y2 = H;
        if (f1 != 0) x1 = std::trunc(f1 * W + 0.5);
        if (f2 != 0) x2 = std::trunc((1 - f2) * W + 0.5);
        if (f3 != 0) y1 = std::trunc(f3 * H + 0.5);
        if (f4 != 0) y2 = std::trunc((1 - f4) * H + 0.5);
        image->setClipBoundary({{x1, y1, 0}, {x2, y2, 0}});
        display |= 4;
    } else {
        image->setIntegerIn(u"AcDbRasterImage", 280, 0);
    }
    const int fade = CellU8(rec, image_record::kTp);
    if (fade != 0) image->setIntegerIn(u"AcDbRasterImage", 283, static_cast<uint8_t>(std::trunc(fade / 255.0 * 100)));
    if (CellU8(rec, image_record::kImageFlag) & 2) {
        image->setIntegerIn(u"AcDbEntity", 440, 0x02000000);
        display |= 8;
    }
    image->setDisplayFlags(display);
    // 11. The raster variables.
    auto* root = kitCast<OdDbDictionary>(db.getNamedObjectsDictionaryId().openObject());
    OdDbObject* vars = root ? root->getAt(u"ACAD_IMAGE_VARS").openObject() : nullptr;
    if (!vars) {
        vars = kitCreate<OdDbRasterVariables>(db);
        kitAddObject(db, nullptr, u"ACAD_IMAGE_VARS", vars);
    }
    vars->setIntegerIn(u"AcDbRasterVariables", 72, 1);
    vars->setIntegerIn(u"AcDbRasterVariables", 70, 0);
    vars->setIntegerIn(u"AcDbRasterVariables", 71, 1);
    ++nImageCounter;
    return 1;
}

int DwgExportImageRecord(CDwgWrite& w, Cgyz* records, int, int index, OdDbBlockTableRecord* owner)
{
    return w.ExportRasterImage(records + index, owner);
}
