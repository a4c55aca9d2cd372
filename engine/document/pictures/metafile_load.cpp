// Metafiles loaded from files or memory, sized, and handed to the
// document's picture hooks.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "engine/records/engine_neighbours.h"
#include "engine/records/record_cell.h"
#include "engine/document/pictures/metafile.h"
#include "engine/document/pictures/metafile_player.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"

namespace {

constexpr uint32_t kMetafilePlaceableKey = 0x9AC6CDD7u;
constexpr uint32_t kMetafileEmfSignature = 0x464D4520u;  // " EMF"
// 256u << 20 is 268435456 bytes, the size limit LoadMetafile hands to the file reader.
constexpr std::uint64_t kMetafileMaxBytes = 256u << 20;

// The reference device of converted Windows metafiles: a screen of 96 dots
// per inch.
constexpr int32_t kMetafileScreenPixels[2] = {1920, 1080};
// 1920 pixels over 508 mm are 96 per inch exactly; 1080 pixels would need 285.75 mm, rounded here
// to 286.
constexpr int32_t kMetafileScreenMillimetres[2] = {508, 286};

bool metafile_is_emf(const uint8_t* d, std::size_t n)
{
    // The length test comes first: the loader reads header fields up to byte 87, so a shorter
    // block must fail before anything is loaded from it.
    return n >= 88 && LoadU32LE(d) == 1 && LoadU32LE(d + 40) == kMetafileEmfSignature && LoadU32LE(d + 4) >= 88 &&
           LoadU32LE(d + 4) <= n;
}

bool metafile_is_wmf(const uint8_t* d, std::size_t n)
{
    // 18 bytes are the whole header, which is also the 9 words that headerWords must state.
    if (n < 18) return false;
    const int type = LoadU16LE(d), headerWords = LoadU16LE(d + 2), version = LoadU16LE(d + 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0300 || version == 0x0100);
}

// A Windows metafile as the system converts it: the picture description
// gives the frame, a bounds pass of the player the bounds.
Metafile* metafile_from_wmf(const uint8_t* d, std::size_t n, int32_t xExt, int32_t yExt)
{
    Metafile* m = new (std::nothrow) Metafile;
    if (!m) return nullptr;
    try {
        // The records are copied, so the caller keeps its own buffer and may free it after
        // loading.
        m->bits.assign(d, d + n);
    } catch (const std::bad_alloc&) {
        delete m;
        return nullptr;
    }
    m->kind = MetafileKind::Wmf;
    m->frame[0] = 0;
    m->frame[1] = 0;
    m->frame[2] = xExt;
    m->frame[3] = yExt;
    m->devicePixels[0] = kMetafileScreenPixels[0];
    m->devicePixels[1] = kMetafileScreenPixels[1];
    m->deviceMillimetres[0] = kMetafileScreenMillimetres[0];
    m->deviceMillimetres[1] = kMetafileScreenMillimetres[1];
    // Has to come last: the pass reads the records, kind, frame and device set above, and fills
    // logical and bounds from them.
    MetafileBoundsPass(*m);
    return m;
}

}  // namespace

Metafile* LoadMetafileFromMemory(const uint8_t* d, std::size_t n)
{
    if (!d) return nullptr;
    if (metafile_is_emf(d, n)) {
        Metafile* m = new (std::nothrow) Metafile;
        if (!m) return nullptr;
        try {
            m->bits.assign(d, d + n);
        } catch (const std::bad_alloc&) {
            delete m;
            return nullptr;
        }
        m->kind = MetafileKind::Emf;
        for (int k = 0; k < 4; ++k) {
            m->bounds[k] = LoadI32LE(d + 8 + 4 * k);
            m->frame[k] = LoadI32LE(d + 24 + 4 * k);
        }
        for (int k = 0; k < 2; ++k) {
            m->devicePixels[k] = LoadI32LE(d + 72 + 4 * k);
            m->deviceMillimetres[k] = LoadI32LE(d + 80 + 4 * k);
        }
        return m;
    }
    // A bare Windows metafile states no size, so it gets a frame of 1000 x 1000, which is 10 mm
    // square.
    if (metafile_is_wmf(d, n)) return metafile_from_wmf(d, n, 1000, 1000);
    if (n >= 22 && LoadU32LE(d) == kMetafilePlaceableKey) {
        const int left = LoadI16LE(d + 6), top = LoadI16LE(d + 8), right = LoadI16LE(d + 10),
                  bottom = LoadI16LE(d + 12);
        const int perInch = LoadU16LE(d + 14);
        // The resolution is a divisor below, so zero is refused; the 22-byte header must be
        // followed by a valid Windows metafile header.
        if (perInch == 0 || !metafile_is_wmf(d + 22, n - 22)) return nullptr;
        // An inch is 2540 hundredths of a millimetre: 720 units at 1440 per inch give 720 * 2540 /
        // 1440 = 1270, or 12.7 mm. The sides differ by at most 65535, so the product fits an int.
        return metafile_from_wmf(d + 22, n - 22, (right - left) * 2540 / perInch, (bottom - top) * 2540 / perInch);
    }
    return nullptr;
}

Metafile* LoadMetafile(const char* path)
{
    if (!path || !*path) return nullptr;
    std::string bytes;
    if (platform::read_regular_file(platform::resolve_stored_path(path), kMetafileMaxBytes, bytes) !=
        platform::FileReadStatus::kOk)
        return nullptr;
    return LoadMetafileFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void DeleteMetafile(Metafile* metafile) { delete metafile; }

int GetMetafileSize(const Metafile* m, double* width, double* height)
{
    if (!m || !width || !height) return 0;
    // Widened to double before subtracting, since the difference of two file values may not fit 32
    // bits. A frame 2540 wide with bounds of 200 x 100 gives 25.4 mm by 12.7 mm.
    const double bw = static_cast<double>(m->bounds[2]) - m->bounds[0];
    const double bh = static_cast<double>(m->bounds[3]) - m->bounds[1];
    if (!(bw > 0) || !(bh > 0)) {
        *width = *height = 0;
        return 0;
    }
    *width = (static_cast<double>(m->frame[2]) - m->frame[0]) * 0.01;
    *height = *width * bh / bw;
    return 1;
}

int GetMetafileFileSize(const char* path, double* width, double* height)
{
    Metafile* m = LoadMetafile(path);
    // When the file cannot be loaded, the outputs keep what the caller had in them.
    if (!m) return 0;
    const int result = GetMetafileSize(m, width, height);
    DeleteMetafile(m);
    return result;
}

int PlayMetafileInRect(platform::DeviceContext* dc, const Metafile* m, int left, int top, int right, int bottom)
{
    if (!m) return 1;
    if (!dc) return 0;
    return MetafilePlay(*m, dc, left, top, right, bottom) ? 1 : 0;
}

int PlayMetafileTurned(platform::DeviceContext* dc, const Metafile* m, int left, int top, int right, int bottom,
                       double degrees, double pivotX, double pivotY)
{
    if (!m) return 1;
    if (!dc) return 0;
    return MetafilePlay(*m, dc, left, top, right, bottom, degrees, pivotX, pivotY) ? 1 : 0;
}

void InstallMetafileHooks()
{
    engine_neighbours().load_metafile = [](const char* path) -> void* { return LoadMetafile(path); };
    // The handle travels as void*, so it is cast back to Metafile before deletion; otherwise the
    // destructor that frees the records would not run.
    engine_neighbours().delete_metafile = [](void* m) { DeleteMetafile(static_cast<Metafile*>(m)); };
}
