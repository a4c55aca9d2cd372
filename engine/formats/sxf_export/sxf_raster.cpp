// The one raster picture an SXF file carries: a composite figure
// "$$RASTER$$<file name>" holding a frame round the picture, placed once on
// the sheet, and the picture copied beside the SXF file.  The copy's name
// is chosen before the figure is written: the picture's own name when
// nothing, the same file or the same bytes lie there, else the first free
// "name(n).ext"; a different file of that name is never replaced.
#include <cstdio>
#include <string>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/records/reference_paths.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf_export/sxf_write_common.h"
#include "engine/records/layouts/record_layouts.h"
#include "platform/files/canonical_path.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"
#include "platform/files/win_paths.h"
#include "platform/imaging/tiff_layout.h"
#include "platform/text/cp932.h"
#include "platform/text/ascii_case.h"

namespace {

constexpr int kSxfRasPathBytes = 1024;

std::string SxfRasBaseName(const std::string& posix)
{
    const std::size_t slash = posix.find_last_of('/');
    return slash == std::string::npos ? posix : posix.substr(slash + 1);
}

std::string SxfRasFolder(const std::string& posix)
{
    const std::size_t slash = posix.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : posix.substr(0, slash));
}

bool SxfRasIsTiffName(const std::string& base)
{
    const std::size_t dot = base.find_last_of('.');
    if (dot == std::string::npos) return false;
    return platform::to_ascii_upper(base.substr(dot + 1)).find("TIF") != std::string::npos;
}

// The picture of an image record when it can be the raster figure: its
// POSIX path (empty when it cannot).
std::string SxfRasUsablePicture(CTovwinDoc& doc, const Cgyz* image)
{
    char path[kSxfRasPathBytes] = {}, rel[kSxfRasPathBytes] = {};
    if (!GetReferencePaths(image, path, rel) || !path[0]) return {};
    const std::string posix = platform::absolute_path(platform::resolve_stored_path(path));
    if (!SxfRasIsTiffName(SxfRasBaseName(posix))) return {};
    // The picture must load; the cache keeps it widened, so its depth is
    // the file's own.
    const CachedBitmap* bitmap = doc.FindImageBitmap(path, rel);
    if (!bitmap || bitmap->dib.size() < 16) return {};
    platform::TiffLayout layout;
    if (!platform::read_tiff_layout(posix, layout)) return {};
    const int bits = layout.planarConfiguration == 1 ? layout.bitsPerSample * layout.samplesPerPixel : layout.bitsPerSample;
    if (bits != 1) return {};
    return posix;
}

// True when the file at target may stand for the picture: the same file
// or the same bytes.
bool SxfRasSameContents(const std::string& source, const std::string& target)
{
    platform::FileIdentity a, b;
    if (platform::entry_identity(source, a) && platform::entry_identity(target, b) && a == b) return true;
    std::string x, y;
    return platform::read_file(source, x) && platform::read_file(target, y) && x == y;
}

}  // namespace

int CStepDoc::WriteRasterFigure(double ox, double oy)
{
    m_nRasterCount = 0;
    m_nRasterIndex = -1;
    m_strRasterName.clear();
    CTovwinDoc* doc = m_pMainDoc;
    Cgyz* recs = doc->Records();
    for (auto& r : WalkRecords(recs, doc->m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        if (r.type() == kPrimImage && !r.past() && !SxfRasUsablePicture(*doc, r.rec).empty()) {
            ++m_nRasterCount;
            m_nRasterIndex = r.at;
        }
    }
    if (m_nRasterCount != 1) return 0;
    const Cgyz* image = recs + m_nRasterIndex;
    const std::string source = SxfRasUsablePicture(*doc, image);
    double xs[5] = {}, ys[5] = {};
    if (source.empty() || !doc->ImageOutline(image, xs, ys, 0)) {
        m_nRasterCount = 0;
        return 0;
    }
    // The copy's name beside the SXF file.
    const std::string folder = SxfRasFolder(platform::absolute_path(platform::resolve_stored_path(m_strTargetPath)));
    const std::string base = SxfRasBaseName(source);
    std::string chosen = base;
    const std::string own = folder + "/" + base;
    if (platform::file_exists(own) && !SxfRasSameContents(source, own)) {
        const std::size_t dot = base.find_last_of('.');
        const std::string stem = dot == std::string::npos ? base : base.substr(0, dot);
        const std::string ext = dot == std::string::npos ? std::string() : base.substr(dot);
        for (int n = 0; n < 100000; ++n) {
            char name[1200];
            std::snprintf(name, sizeof name, "%s(%d)%s", stem.c_str(), n, ext.c_str());
            const std::string candidate = folder + "/" + name;
            if (!platform::file_exists(candidate) || SxfRasSameContents(source, candidate)) {
                chosen = name;
                break;
            }
        }
    }
    m_strRasterName = platform::utf8_to_cp932(chosen);

    Cgyz frame[5] = {};
    SetCellU8(frame, kCellType, kPrimPolyline);
    PrimCopyAttributes(frame, image);
    PrimSetColor(1, frame);
    PrimSetLineType(1, frame);
    PrimSetLineWidth(1, frame);
    SetCellU8(frame, polyline_record::kFlags, kPolyClosed);
    PrimSetCellCount(frame, 5);
    for (int k = 0; k < 4; ++k) {
        Cgyz* c = frame + 1 + k;
        SetCellU8(c, kCellType, kPrimLine);
        SetCellU8(c, kCellFlag, kFlagChild);
        PrimCopyAttributes(c, frame);
        PrimSetCellCount(c, 1);
        SetCellF64(c, line_record::kStartX, xs[k]);
        SetCellF64(c, line_record::kStartY, ys[k]);
        SetCellF64(c, line_record::kEndX, xs[k + 1]);
        SetCellF64(c, line_record::kEndY, ys[k + 1]);
    }
    SxfFigureDefinition f;
    SetSxfName(f.name, "$$RASTER$$" + m_strRasterName);
    f.flag = 3;
    const int r = SxfWriteAssemblyName(kSxfCompositeFigure, &f);
    if (r < 0) {
        DropSxfMessage();
        return r;
    }
    int out = 0;
    return WritePolylineRecord(&out, frame, 5, 0, ox, oy);
}

int CStepDoc::WriteImageLocate(int* out, Cgyz* recs, int /*count*/, int index, double /*ox*/, double /*oy*/)
{
    if (m_nRasterCount != 1 || m_strRasterName.empty()) return 0;
    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    const std::string source = doc ? SxfRasUsablePicture(*doc, recs + index) : std::string();
    if (source.empty()) return 0;
    SxfFigurePlacement f;
    f.layer = 0;
    SetSxfName(f.name, "$$RASTER$$" + m_strRasterName);
    f.x = f.y = 0;
    f.angle = 0;
    f.ratio_x = f.ratio_y = 1.0;
    *out = SxfWriteNextFeature("SFIG_LOCATE", &f);
    // The picture beside the SXF file: never onto itself, never over a
    // different file (the name was chosen free above).
    const std::string folder = SxfRasFolder(platform::absolute_path(platform::resolve_stored_path(m_strTargetPath)));
    const std::string target = folder + "/" + platform::cp932_to_utf8(m_strRasterName);
    if (!platform::file_exists(target)) platform::copy_file_bytes(source, target);
    return *out;
}
