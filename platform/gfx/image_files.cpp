// Image files for the image primitives.  TIFF is read with libtiff; the
// other kinds with the window system's image readers, told the format so
// that a file is never taken for another kind than its extension says.
#include "platform/gfx/image_files.h"

#include <sys/stat.h>

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cctype>
#include <string>
#include <tiffio.h>

#include "platform/gfx/gui_application.h"

namespace platform {

namespace {

std::string lower_extension(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    std::string ext(path.substr(dot));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::unique_ptr<RasterImage> from_qimage(const QImage& loaded)
{
    if (loaded.isNull()) return nullptr;
    const QImage img = loaded.convertToFormat(QImage::Format_RGB32);
    auto out = std::make_unique<RasterImage>();
    out->width = img.width();
    out->height = img.height();
    out->pixels.resize(static_cast<std::size_t>(out->width) * out->height);
    for (int y = 0; y < out->height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < out->width; ++x)
            out->pixels[static_cast<std::size_t>(y) * out->width + x] = row[x] | 0xFF000000u;
    }
    return out;
}

void quiet_tiff_handler(const char*, const char*, va_list) {}

std::unique_ptr<RasterImage> load_tiff(const std::string& path, std::int64_t max_pixels)
{
    TIFFSetErrorHandler(quiet_tiff_handler);
    TIFFSetWarningHandler(quiet_tiff_handler);
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif) return nullptr;
    std::uint32_t w = 0, h = 0;
    std::unique_ptr<RasterImage> out;
    if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) &&
        w > 0 && h > 0 && w <= 65535 && h <= 65535 &&
        static_cast<std::int64_t>(w) * h <= max_pixels) {
        std::vector<std::uint32_t> raster(static_cast<std::size_t>(w) * h);
        if (TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) {
            out = std::make_unique<RasterImage>();
            out->width = static_cast<int>(w);
            out->height = static_cast<int>(h);
            out->pixels.resize(raster.size());
            for (std::size_t i = 0; i < raster.size(); ++i) {
                const std::uint32_t p = raster[i];  // ABGR
                out->pixels[i] = 0xFF000000u | (TIFFGetR(p) << 16) | (TIFFGetG(p) << 8) | TIFFGetB(p);
            }
        }
    }
    TIFFClose(tif);
    return out;
}

}  // namespace

ImageFileKind image_kind_of_path(std::string_view path)
{
    const std::string ext = lower_extension(path);
    if (ext == ".bmp") return ImageFileKind::Bmp;
    if (ext == ".jpg" || ext == ".jpeg") return ImageFileKind::Jpeg;
    if (ext == ".tif" || ext == ".tiff") return ImageFileKind::Tiff;
    if (ext == ".png") return ImageFileKind::Png;
    if (ext == ".gif") return ImageFileKind::Gif;
    return ImageFileKind::Unknown;
}

namespace {

// The name of the Qt reader of a kind that Qt reads (TIFF goes through
// libtiff), or null.
const char* image_files_qt_format(ImageFileKind kind)
{
    switch (kind) {
    case ImageFileKind::Bmp: return "bmp";
    case ImageFileKind::Jpeg: return "jpeg";
    case ImageFileKind::Png: return "png";
    case ImageFileKind::Gif: return "gif";
    default: return nullptr;
    }
}

}  // namespace

std::unique_ptr<RasterImage> load_image_file(std::string_view posix_path, ImageFileKind kind,
                                             std::int64_t max_pixels)
{
    const std::string path(posix_path);
    // A drawing may name a pipe or a device: only ordinary files are read,
    // so that nothing waits for a writer or reads without end.
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    if (kind == ImageFileKind::Tiff) return load_tiff(path, max_pixels);
    const char* format = image_files_qt_format(kind);
    if (format == nullptr) return nullptr;
    ensure_gui_application();
    QImageReader reader(QString::fromStdString(path), format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (size.isValid() && static_cast<std::int64_t>(size.width()) * size.height() > max_pixels)
        return nullptr;
    QImageReader::setAllocationLimit(static_cast<int>(std::min<std::int64_t>(max_pixels * 4 / (1024 * 1024) + 1, 2047)));
    // Not every reader knows the size before reading (a GIF frame may be
    // larger than its screen), and a picture of one byte a pixel passes the
    // allocation limit with four times the pixels: the limit is checked on
    // what was read as well.
    const QImage loaded = reader.read();
    if (static_cast<std::int64_t>(loaded.width()) * loaded.height() > max_pixels) return nullptr;
    return from_qimage(loaded);
}

bool image_file_size(std::string_view posix_path, ImageFileKind kind, int& width, int& height)
{
    const std::string path(posix_path);
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (kind == ImageFileKind::Tiff) {
        TIFFSetErrorHandler(quiet_tiff_handler);
        TIFFSetWarningHandler(quiet_tiff_handler);
        TIFF* tif = TIFFOpen(path.c_str(), "r");
        if (!tif) return false;
        std::uint32_t w = 0, h = 0;
        const bool ok = TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) &&
                        w > 0 && h > 0 && w <= 65535 && h <= 65535;
        TIFFClose(tif);
        if (!ok) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    const char* format = image_files_qt_format(kind);
    if (format == nullptr) return false;
    ensure_gui_application();
    QImageReader reader(QString::fromStdString(path), format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() < 1 || size.height() < 1) return false;
    width = size.width();
    height = size.height();
    return true;
}

}  // namespace platform
