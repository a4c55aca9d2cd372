// The raster image conversion: one engine image record referring to the
// picture, placed, sized, turned and cropped as the drawing shows it, the
// picture copied beside the output document.  A picture that cannot be read
// now still gets its record (with the drawing's size and its path, made
// absolute against the drawing's folder), so the reference is kept until
// the picture is there.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/support/codecs/dib_bitmap.h"
#include "engine/document/references/reference_rules.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/kit_values.h"
#include "engine/exchange/od_error.h"
#include "engine/geometry/plane/angles.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"

namespace {

// Cropped shares below one pixel, or below 0, count as none.
float imageenc_crop(double value, double pixels)
{
    if (!(value > 0) || value * pixels < 1 || !std::isfinite(value)) return 0;
    return static_cast<float>(value);
}

}  // namespace

int DwgImageCrops(double w, double h, double p0x, double p0y, double p1x, double p1y, float crops[4])
{
    crops[0] = crops[1] = crops[2] = crops[3] = 0;
    if (!(w > 0) || !(h > 0)) return 0;
    crops[0] = p0x != 0 ? imageenc_crop(p0x / w, w) : 0;             // left
    crops[1] = imageenc_crop((w - p1x) / w, w);                       // right
    crops[2] = imageenc_crop((h - p1y) / h, h);                       // top
    crops[3] = p0y != 0 ? imageenc_crop(p0y / h, h) : 0;              // bottom
    return 1;
}

void OdDbRasterImage_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDbRasterImage>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    CDwgRead* r = pConverter;
    CTovwinDoc* doc = pDocument;
    // 1. The definition and its picture's path.
    std::string path;
    double defW = 0, defH = 0;
    if (const KitGroup* g = e->findAfter(u"AcDbRasterImage", 340)) {
        const std::string hex = kitCp932(e->text(*g));
        const unsigned long long handle = std::strtoull(hex.c_str(), nullptr, 16);
        OdDbObject* o = handle && e->database() ? e->database()->objectOf(handle) : nullptr;
        if (o) {
            const auto* def = kitCast<OdDbRasterImageDef>(o);
            if (!def) throw OdError(eNotThatKindOfClass, "Not that kind of class");
            // A POSIX path (as this system writes it, and programs on
            // this machine) is kept in the stored form of the records.
            const std::string utf8 = kitUtf8(def->text(1));
            path = !utf8.empty() && utf8[0] == '/' ? platform::to_stored_path(utf8) : kitCp932(def->text(1));
            if (path.size() > 1023) path.resize(1023);
            defW = def->real(10), defH = def->real(20);
        }
    }
    // 2. The picture's pixels, when it is an ordinary file that can be read.
    int pw = 0, ph = 0;
    // A picture named relative to the drawing (as other programs keep them)
    // lies where the drawing's folder says, whether it is there now or not.
    // (the document's path; the holder's file name where a caller converts
    // without one).
    if (!path.empty()) {
        const std::string drawing =
            !doc->m_strPathName.empty() ? doc->m_strPathName : r->pDwgDoc ? r->pDwgDoc->fileName : std::string();
        path = ReferenceAbsoluteForm(nullptr, drawing.c_str(), path.c_str());
    }
    if (!path.empty()) {
        const std::string posix = platform::resolve_stored_path(path);
        if (platform::is_regular_file(posix)) {
            CDIBitmap picture;
            if (picture.ReadFile(nullptr, posix)) {
                pw = picture.Width();
                ph = picture.Height();
            }
        }
    }
    // 3. Placement: U and V span the picture (the file gives one pixel's).
    const OdGePoint3d origin = e->point(10), u1 = e->point(11), v1 = e->point(12);
    const OdGePoint3d size = e->point(13, {defW > 0 ? defW : static_cast<double>(pw),
                                           defH > 0 ? defH : static_cast<double>(ph), 0});
    const double nu = size.x > 0 ? size.x : 1, nv = size.y > 0 ? size.y : 1;
    const double ux = u1.x * nu, uy = u1.y * nu, vx = v1.x * nv, vy = v1.y * nv;
    const double width = std::hypot(ux, uy), height = std::hypot(vx, vy);
    const double rotation = VectorAngleDeg(ux, uy);
    // 4. Transparency.
    const int64_t display = e->integer(70);
    bool transparent = (display & 8) != 0;
    if (transparent && e->find(440)) {
        const int64_t t = e->integer(440);
        if ((t & 0x02000000) && (t & 0xFF) != 0) transparent = false;
    }
    // 5. A rectangular clip as crops of the picture's pixels.
    float crops[4] = {0, 0, 0, 0};
    if ((display & 4) && e->integer(71) == 1) {
        const KitGroup* first = e->find(14, 0);
        const KitGroup* second = e->find(14, 1);
        if (first && second) {
            const OdGePoint3d p0 = e->point(14, {}, 0), p1 = e->point(14, {}, 1);
            const double w = pw > 0 ? pw : size.x, h = ph > 0 ? ph : size.y;
            DwgImageCrops(w, h, p0.x, p0.y, p1.x, p1.y, crops);
        }
    }
    if (path.empty()) return;
    // 6. The picture beside the output document.
    if (pw > 0) r->CopyImageFile(path);
    // 7. The record.
    r->ApplyEntityAttributes(*cells, e);
    const int room = kReferenceRecordRoom + 10;
    if (room > *capacity && !DwgGrowWorkArray(cells, capacity, room)) return;
    const double* b = r->basePoint;
    const int made = doc->MakeImage(*cells, nullptr, path.c_str(), 0, transparent ? 2 : 0, 0, 0xFFFFFF,
                                    origin.x - b[0], origin.y - b[1], origin.z - b[2], 1, 1, rotation, crops[0],
                                    crops[1], crops[2], crops[3]);
    if (made <= 0) return;
    r->ApplyEntityAttributes(*cells, e);
    SetCellF64(*cells, 144, width);
    SetCellF64(*cells, 152, height);
    doc->UpdateImageSize(*cells);
    *count = made;
}
