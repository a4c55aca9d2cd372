// The pictures image records show: loaded once per document into its raster
// cache (as packed 32-bit DIBs with the resolution their file gives), the
// records' sizes kept in step with the pictures' natural sizes, and crops
// made into new bitmaps.  Metafiles come through the metafile hook, which
// answers none here.
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>

#include "engine/records/engine_neighbours.h"
#include "engine/document/references/reference_rules.h"
#include "engine/document/tovwin_doc.h"
#include "engine/document/pictures/metafile.h"
#include "engine/records/reference_paths.h"
#include "platform/files/file_system.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_files.h"
#include "platform/text/ascii_case.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// This is 72 / 0.0254, as an inch is 0.0254 metres.
constexpr double kImageDefaultPelsPerMetre = 2834.645669291339;  // 72 dots per inch
// The size in bytes of a BITMAPINFOHEADER, after which the pixels of a packed 32-bit DIB begin
// here.
constexpr int kImageDibHeader = 40;

// Values read from a DIB header. The height has lost its sign, and the resolutions may be 0, so
// they go through ImageResolution before anything is divided by them.
struct ImageDibInfo {
    int width = 0, height = 0, bits = 0;
    double xRes = 0, yRes = 0;
};

// Takes a null bitmap as a failure, so callers can pass a lookup's result straight in. On true,
// width and height are above zero and may be used as divisors.
bool ImageDibInfoOf(const CachedBitmap* bitmap, ImageDibInfo* info)
{
    if (bitmap == nullptr || bitmap->dib.size() < kImageDibHeader) return false;
    const uint8_t* p = bitmap->dib.data();
    if (LoadU32LE(p) < kImageDibHeader) return false;
    info->width = LoadI32LE(p + 4);
    // A negative height marks a top-down DIB. Code that depends on the row order has to read the
    // signed field itself, as CropImageBitmap does.
    info->height = std::abs(LoadI32LE(p + 8));
    info->bits = LoadU16LE(p + 14);
    info->xRes = LoadI32LE(p + 24);
    info->yRes = LoadI32LE(p + 28);
    return info->width > 0 && info->height > 0;
}

// Zero or negative means the file gave no resolution, and 72 dots per inch is assumed.
double ImageResolution(double r) { return r > 0 ? r : kImageDefaultPelsPerMetre; }

// The resolution a BMP file's header gives (pixels per metre), 0 for none.
void ImageBmpResolution(const std::string& posix, int32_t* x, int32_t* y)
{
    *x = *y = 0;
    std::string head;
    // The 14-byte file header comes before the info header, so the resolutions at info offsets 24
    // and 28 lie at 38 and 42. The last of them ends at byte 46, hence the smallest size accepted.
    if (platform::read_regular_file_prefix(posix, 54, head) != platform::FileReadStatus::kOk || head.size() < 46 ||
        head[0] != 'B' || head[1] != 'M')
        return;
    const auto* b = reinterpret_cast<const uint8_t*>(head.data());
    // Shorter info headers, such as the 12-byte core header, have no resolution fields, so both
    // results stay 0.
    if (LoadU32LE(b + 14) < kImageDibHeader) return;
    *x = LoadI32LE(b + 38);
    *y = LoadI32LE(b + 42);
}

// The resolution a JPEG file's JFIF header gives (pixels per metre), 0 for
// none (no JFIF header, or one that gives only the aspect).
void ImageJpegResolution(const std::string& posix, int32_t* x, int32_t* y)
{
    *x = *y = 0;
    std::string head;
    if (platform::read_regular_file_prefix(posix, 18, head) != platform::FileReadStatus::kOk || head.size() < 18)
        return;
    const auto* b = reinterpret_cast<const uint8_t*>(head.data());
    // The JFIF segment must follow the start marker directly. A file that opens with another
    // segment, such as Exif, counts as giving no resolution. The comparison of 5 bytes takes in
    // the zero that ends the tag.
    if (b[0] != 0xFF || b[1] != 0xD8 || b[2] != 0xFF || b[3] != 0xE0 || std::memcmp(b + 6, "JFIF", 5) != 0) return;
    const int units = b[13];
    // JPEG stores its numbers high byte first, unlike the little-endian DIB fields.
    const int dx = (b[14] << 8) | b[15], dy = (b[16] << 8) | b[17];
    // Unit 1 is dots per inch: 300 becomes 300 / 0.0254 = 11811 per metre. Unit 2 is dots per
    // centimetre: 118 becomes 11800.
    if (units == 1) {
        *x = static_cast<int32_t>(std::lround(dx / 0.0254));
        *y = static_cast<int32_t>(std::lround(dy / 0.0254));
    } else if (units == 2) {
        *x = dx * 100;
        *y = dy * 100;
    }
}

// A 32-bit bottom-up packed DIB of the picture.
bool ImageMakeDib(const platform::RasterImage& image, int32_t xRes, int32_t yRes, engine::ByteBlock& out)
{
    // Rows of 32-bit pixels need no padding, so 100 by 50 pixels take 40 + 20000 bytes. Widening
    // the width first keeps the product out of int arithmetic.
    const std::size_t bytes = kImageDibHeader + static_cast<std::size_t>(image.width) * image.height * 4;
    if (!out.Allocate(bytes)) return false;
    uint8_t* p = out.data();
    // Clearing the header also sets the compression field to 0, which means uncompressed pixels,
    // and the palette counts to 0.
    std::memset(p, 0, kImageDibHeader);
    StoreU32LE(p, kImageDibHeader);
    StoreI32LE(p + 4, image.width);
    // A positive height declares the rows bottom-up, which the copy loop below must match.
    StoreI32LE(p + 8, image.height);
    StoreU16LE(p + 12, 1);
    StoreU16LE(p + 14, 32);
    StoreU32LE(p + 20, static_cast<uint32_t>(bytes - kImageDibHeader));
    StoreI32LE(p + 24, xRes);
    StoreI32LE(p + 28, yRes);
    uint8_t* bits = p + kImageDibHeader;
    for (int y = 0; y < image.height; ++y) {
        // The picture's rows run top-down, so they are copied in reverse: with a height of 3,
        // stored row 0 takes picture row 2.
        const std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(image.height - 1 - y) * image.width;
        std::memcpy(bits + static_cast<std::size_t>(y) * image.width * 4, row, static_cast<std::size_t>(image.width) * 4);
    }
    return true;
}

}  // namespace

// Returns the document's entry for the picture, loading it on the first request. A hit is answered
// before the disk is looked at, so a file changed later is not read again. Failures are not
// remembered, so the next request tries the file again.
ImageCacheEntry* CTovwinDoc::CacheImageFile(const char* path)
{
    if (path == nullptr || *path == '\0') return nullptr;
    if (ImageCacheEntry* hit = FindCachedImage(path)) return hit;
    if (!ReferenceFileExists(path)) return nullptr;
    // The resolved path serves the file access here, while the entry keeps the stored form of the
    // path.
    const std::string posix = platform::resolve_stored_path(ReferenceStoredForm(path));
    const platform::ImageFileKind kind = platform::image_kind_of_path(posix);
    if (kind == platform::ImageFileKind::Unknown) return nullptr;
    std::unique_ptr<platform::RasterImage> image = platform::load_image_file(posix, kind);
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    int32_t xRes = 0, yRes = 0;
    // Other kinds of file keep a resolution of 0, which the size calculations later read as 72
    // dots per inch.
    if (kind == platform::ImageFileKind::Bmp) ImageBmpResolution(posix, &xRes, &yRes);
    if (kind == platform::ImageFileKind::Jpeg) ImageJpegResolution(posix, &xRes, &yRes);
    auto entry = std::make_unique<ImageCacheEntry>();
    InitImageCacheEntry(*entry);
    entry->path = ReferenceStoredForm(path);
    entry->name = ReferenceFileName(entry->path.c_str());
    entry->fileTime = platform::file_write_time(posix);
    entry->loadedTime = static_cast<int64_t>(std::time(nullptr));
    engine::ByteBlock dib;
    // The pixels are built before the entry joins the cache, so a failed allocation leaves no
    // entry without a bitmap.
    if (!ImageMakeDib(*image, xRes, yRes, dib)) return nullptr;
    entry->bitmap = std::make_unique<CachedBitmap>();
    entry->bitmap->dib = std::move(dib);
    // The newest entry goes to the front. The cache holds owning pointers, so the insertion moves
    // those and not the entries, and addresses returned earlier stay good.
    m_ImageCache.insert(m_ImageCache.begin(), std::move(entry));
    return m_ImageCache.front().get();
}

const CachedBitmap* CTovwinDoc::FindImageBitmap(const char* absolutePath, const char* relativePath)
{
    char found[kPathBufferBytes] = {};
    if (!ResolveImagePath(nullptr, absolutePath, relativePath, found)) return nullptr;
    const ImageCacheEntry* entry = CacheImageFile(found);
    return entry ? entry->bitmap.get() : nullptr;
}

// The bitmap belongs to the image cache and is only lent to the caller. Image id 0 stands for a
// bitmap; id 1 is handled by GetImageMetafile.
const CachedBitmap* CTovwinDoc::GetImageBitmap(const Cgyz* image)
{
    if (!image || PrimType(image) != kPrimImage || CellU8(image, image_record::kImageId) != 0) return nullptr;
    char absolutePath[kPathBufferBytes] = {}, relativePath[kPathBufferBytes] = {};
    if (GetReferencePaths(image, absolutePath, relativePath) != 1) return nullptr;
    return FindImageBitmap(absolutePath, relativePath);
}

const void* CTovwinDoc::GetImageMetafile(const Cgyz* image)
{
    if (!image || PrimType(image) != kPrimImage || CellU8(image, image_record::kImageId) != 1) return nullptr;
    char absolutePath[kPathBufferBytes] = {}, relativePath[kPathBufferBytes] = {};
    if (GetReferencePaths(image, absolutePath, relativePath) != 1) return nullptr;
    char found[kPathBufferBytes] = {};
    if (!ResolveImagePath(nullptr, absolutePath, relativePath, found)) return nullptr;
    // The resolved path is the key, the same string that is stored in a new entry below.
    if (MetafileCacheEntry* cached = FindCachedMetafile(found)) return cached->metafile;
    void* loaded = LoadMetafile(found);
    if (!loaded) return nullptr;
    // If memory runs out while the entry is made or added, the loaded metafile is given back
    // through the hook, when there is one, and the caller sees the same null as for a failed load.
    try {
        auto entry = std::make_unique<MetafileCacheEntry>();
        entry->path = found;
        entry->metafile = loaded;
        m_MetafileCache.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        if (engine_neighbours().delete_metafile) engine_neighbours().delete_metafile(loaded);
        return nullptr;
    }
    return loaded;
}

// The millimetres of an image record's metafile picture; false without one.
static bool ImageMetafileMillimetres(CTovwinDoc& doc, const Cgyz* image, double* width, double* height)
{
    // Sizes of zero or less count as no picture, because UpdateImageSize divides by them.
    const auto* m = static_cast<const Metafile*>(doc.GetImageMetafile(image));
    return m && GetMetafileSize(m, width, height) == 1 && *width > 0 && *height > 0;
}

// Gives the size in millimetres: pixels divided by pixels per metre, times 1000. A picture 720
// pixels wide without a resolution gives 720 / 2834.6457 * 1000 = 254. For kind 0 the call also
// loads the picture into the cache. An unknown kind or an unreadable bitmap leaves both sizes 0.
int CTovwinDoc::ImageNaturalSize(int kind, const char* path, double* width, double* height)
{
    *width = *height = 0;
    if (kind == 1) return GetMetafileFileSize(path, width, height);
    if (kind != 0) return 0;
    const ImageCacheEntry* entry = CacheImageFile(path);
    ImageDibInfo info;
    if (!entry || !ImageDibInfoOf(entry->bitmap.get(), &info)) return 0;
    *width = info.width / ImageResolution(info.xRes) * 1000.0;
    *height = info.height / ImageResolution(info.yRes) * 1000.0;
    return 1;
}

// Derives the record's width and height from its scales and the picture's natural size;
// UpdateImageSize goes the other way. With a scale of 1 and m_dScale 100, a picture 254 mm wide
// gets the width 1 / 100 * 254 = 2.54. On a return of 0 the record is unchanged.
int CTovwinDoc::UpdateImageExtent(Cgyz* image)
{
    if (!image || PrimType(image) != kPrimImage || PrimCellCount(image) < 3) return 0;
    if (CellU8(image, image_record::kImageId) == 1) {
        double w = 0, h = 0;
        if (!ImageMetafileMillimetres(*this, image, &w, &h) || m_dScale == 0.0) return 0;
        SetCellF64(image, image_record::kWidth, CellF64(image, image_record::kScaleX) / m_dScale * w);
        SetCellF64(image, image_record::kHeight, CellF64(image, image_record::kScaleY) / m_dScale * h);
        return 1;
    }
    ImageDibInfo info;
    // A zero m_dScale is refused because the scales are divided by it.
    if (!ImageDibInfoOf(GetImageBitmap(image), &info) || m_dScale == 0.0) return 0;
    const double w = info.width / ImageResolution(info.xRes) * 1000.0;
    const double h = info.height / ImageResolution(info.yRes) * 1000.0;
    SetCellF64(image, image_record::kWidth, CellF64(image, image_record::kScaleX) / m_dScale * w);
    SetCellF64(image, image_record::kHeight, CellF64(image, image_record::kScaleY) / m_dScale * h);
    return 1;
}

// Derives the scales from the record's width and height, undoing UpdateImageExtent: a width of
// 2.54 over 254 mm with m_dScale 100 gives 1 again. Here m_dScale is only a factor, so it is not
// tested for zero.
int CTovwinDoc::UpdateImageSize(Cgyz* image)
{
    if (!image || PrimType(image) != kPrimImage || PrimCellCount(image) < 3) return 0;
    if (CellU8(image, image_record::kImageId) == 1) {
        double w = 0, h = 0;
        if (!ImageMetafileMillimetres(*this, image, &w, &h)) return 0;
        SetCellF64(image, image_record::kScaleX, CellF64(image, image_record::kWidth) / w * m_dScale);
        SetCellF64(image, image_record::kScaleY, CellF64(image, image_record::kHeight) / h * m_dScale);
        return 1;
    }
    ImageDibInfo info;
    if (!ImageDibInfoOf(GetImageBitmap(image), &info)) return 0;
    // The same formula with the millimetres written out: 2.54 / 720 * 100 * 2834.6457 / 1000 is 1.
    SetCellF64(image, image_record::kScaleX,
               CellF64(image, image_record::kWidth) / info.width * m_dScale * ImageResolution(info.xRes) / 1000.0);
    SetCellF64(image, image_record::kScaleY,
               CellF64(image, image_record::kHeight) / info.height * m_dScale * ImageResolution(info.yRes) / 1000.0);
    return 1;
}

// Returns 1 with the cropped copy in target, 0 when there is no bitmap it can crop, and -1 when
// the trims leave nothing. The target is replaced only on success, and the cached source is never
// changed.
int CTovwinDoc::CropImageBitmap(const Cgyz* image, CachedBitmap& target)
{
    if (!image || PrimType(image) != kPrimImage || PrimCellCount(image) < 3) return 0;
    const CachedBitmap* source = GetImageBitmap(image);
    ImageDibInfo info;
    // The order matters: the first test proves that the source exists and has a full header before
    // its fields are read. The row copying below relies on 32-bit, bottom-up pixels that are all
    // present.
    if (!ImageDibInfoOf(source, &info) || info.bits != 32 || LoadI32LE(source->dib.data() + 8) < 0 ||
        source->dib.size() < kImageDibHeader + static_cast<std::size_t>(info.width) * info.height * 4)
        return 0;
    const int W = info.width, H = info.height;
    // Turns a trimmed fraction into whole pixels, rounded to nearest: 0.125 of 100 gives 13. Zero
    // and negative fractions trim nothing.
    auto edge = [](double fraction, int size) { return fraction > 0 ? static_cast<int>(size * fraction + 0.5) : 0; };
    const int left = edge(CellF32(image, image_record::kTrimLeft), W),
              right = edge(CellF32(image, image_record::kTrimRight), W);
    const int top = edge(CellF32(image, image_record::kTrimTop), H),
              bottom = edge(CellF32(image, image_record::kTrimBottom), H);
    const int w = W - left - right, h = H - top - bottom;
    // Rounding can use up the picture by itself: halves trimmed from both sides of 101 pixels take
    // 51 + 51.
    if (w <= 0 || h <= 0) return -1;
    engine::ByteBlock dib;
    const std::size_t bytes = kImageDibHeader + static_cast<std::size_t>(w) * h * 4;
    if (!dib.Allocate(bytes)) return 0;
    // The copied header keeps the resolution and bit depth, so the crop has the source's pixel
    // size; only width, height and image size are rewritten.
    std::memcpy(dib.data(), source->dib.data(), kImageDibHeader);
    StoreI32LE(dib.data() + 4, w);
    StoreI32LE(dib.data() + 8, h);
    StoreU32LE(dib.data() + 20, static_cast<uint32_t>(bytes - kImageDibHeader));
    const uint8_t* from = source->dib.data() + kImageDibHeader;
    uint8_t* to = dib.data() + kImageDibHeader;
    // Rows are stored bottom-up: row y from the top is stored row H - 1 - y.
    for (int y = 0; y < h; ++y) {
        // With H = 10, top = 2 and h = 5, the first row kept is stored row 7 of the source and
        // becomes stored row 4 of the crop.
        const uint8_t* srcRow = from + static_cast<std::size_t>(H - 1 - (y + top)) * W * 4;
        uint8_t* dstRow = to + static_cast<std::size_t>(h - 1 - y) * w * 4;
        std::memcpy(dstRow, srcRow + static_cast<std::size_t>(left) * 4, static_cast<std::size_t>(w) * 4);
    }
    target.dib = std::move(dib);
    return 1;
}
