// The Gyw work-file driver: the file read and written with the engine's
// error codes, the arrays, and the header block's values mapped between the
// file's coordinates and the engine's by the version gates.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/formats/drawings/drawing_docs.h"
#include "platform/files/file_system.h"
#include "platform/files/regular_file_read.h"
#include "platform/storage/stream_files.h"

namespace {

// Moves whole drawing files between disk and memory, turning failures into the engine's numeric
// codes, with 0 for success. CGywDoc reads through ReadDriverBytes and hands the bytes to
// ReadBytes; writing passes Bytes() to WriteDriverFile. HeaderToEngine and HeaderFromEngine carry
// values between image.header and the members, each gated by m_nVersion, so both must agree on
// slots and gates. Header positions are indexes of doubles, while the constants at 400 and above
// are byte offsets into that same array: byte 400 is h[50].
constexpr int kGywDriverErrMissing = 0x10009;
constexpr int kGywDriverErrOpen = 0x10008;
constexpr int kGywDriverErrMemory = 2;
constexpr int kGywDriverShown = 400;
constexpr int kGywDriverLocked = 432;
constexpr int kGywDriverComment = 776;
constexpr int kGywDriverCorners = 952;

uint8_t* GywDriverBytes(double* h) { return reinterpret_cast<uint8_t*>(h); }
const uint8_t* GywDriverBytes(const double* h) { return reinterpret_cast<const uint8_t*>(h); }

// Drops the fraction toward zero, so -12.7 gives -12. The negated comparison also catches NaN,
// which, like any magnitude of 2147483647 or more, gives 0 instead of an undefined cast.
int32_t GywDriverTruncate(double v)
{
    if (!(std::fabs(v) < 2147483647.0)) return 0;
    return static_cast<int32_t>(v);
}

}  // namespace

int WriteDriverBytes(const std::string& path, const std::string& bytes)
{
    platform::ReplacingFile file;
    if (!file.open(path)) return GywWriteErrorCode(file.error(), true);
    if (!file.write_at(0, bytes.data(), bytes.size()) || !file.commit()) {
        // The error is taken before abort() so that the cleanup cannot change it. A failure with
        // no error number counts as a short write.
        const int err = file.error();
        file.abort();
        return GywWriteErrorCode(err, false, err == 0);
    }
    return 0;
}

int ReadDriverBytes(const std::string& path, std::size_t headerBytes, std::string& bytes)
{
    platform::DirEntry st;
    if (!platform::file_info(path, st)) return kGywDriverErrMissing;
    if (!platform::is_regular_file(path)) return kGywDriverErrOpen;
    // The header alone holds no slot: arrays of no words.
    if (st.size == headerBytes) return kGywDriverErrMemory;
    // Reads at most 4 GiB. The size is tested again afterwards because the file can change between
    // the query and the read.
    if (platform::read_regular_file(path, 1ull << 32, bytes) != platform::FileReadStatus::kOk) return kGywDriverErrOpen;
    if (bytes.size() == headerBytes) return kGywDriverErrMemory;
    return 0;
}

int GywWriteErrorCode(int err, bool creating, bool shortWrite)
{
    // A short write outranks err. The creating flag matters only for errors not listed: EIO gives
    // 0x20008 while opening and 0x20001 later.
    if (shortWrite) return 0x2000A;
    switch (err) {
    case ENOENT: return 0x20009;
    case ENAMETOOLONG:
    case ENOTDIR: return 0x20005;
    case EMFILE:
    case ENFILE: return 0x20006;
    case EACCES:
    case EPERM:
    case EROFS: return 0x2000D;
    case ENOSPC:
    case EDQUOT: return 0x2000C;
    case ESPIPE: return 0x20007;
    case ETXTBSY:
    case EBUSY: return 0x2000E;
    case ENOLCK: return 0x2000F;
    default: return creating ? 0x20008 : 0x20001;
    }
}

CGywDoc::CGywDoc() { m_Window[2] = m_Window[3] = 100; }

int CGywDoc::ReadGyw(const std::string& path)
{
    std::string bytes;
    if (const int code = ReadDriverBytes(path, GYW_HEADER_BYTES, bytes)) return code;
    if (!ReadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) return kGywDriverErrOpen;
    return 0;
}

int CGywDoc::WriteGyw(const std::string& path) const
{
    return WriteDriverFile(path, [this] { return Bytes(); });
}

void CGywDoc::HeaderToEngine()
{
    const double* h = image.header;
    const double v0 = h[0];
    // A NaN, infinite or out-of-range version becomes 0, which closes every gate below and leaves
    // the other members as they were.
    m_nVersion = std::isfinite(v0) && std::fabs(v0) < 2147483647.0 ? static_cast<int>(v0) : 0;
    const int v = m_nVersion;
    if (v > 0) {
        m_dUnit = h[1];
        m_dOriginX = h[2];
        m_dOriginY = h[3];
    }
    if (v > 2) {
        m_Rect[0] = ToEngineX(h[41]);
        m_Rect[1] = ToEngineY(h[42]);
        m_Rect[2] = ToEngineX(h[43]);
        m_Rect[3] = ToEngineY(h[44]);
        m_dPairA = h[45];
        m_dPairB = h[46];
    }
    if (v > 3) {
        WindowFromFile(h[47], h[48], h[49], &m_Window[0], &m_Window[1], &m_Window[2], &m_Window[3]);
        const uint8_t* b = GywDriverBytes(h);
        for (int i = 0; i < 256; ++i) {
            // Layers run from the high bit down: layer 10 is bit 5 of the second byte, 401 for
            // shown and 433 for locked.
            const int bit = 7 - i % 8;
            m_ShownLayers[i] = (b[kGywDriverShown + i / 8] >> bit) & 1 ? 0xFF : 0;
            m_LockedLayers[i] = (b[kGywDriverLocked + i / 8] >> bit) & 1 ? 0xFF : 0;
        }
        m_dDrawingScale = h[59];
        m_dRefX = ToEngineX(h[60]);
        m_dRefY = ToEngineY(h[61]);
    }
    if (v > 4) {
        for (int k = 0; k < 9; ++k)
            WindowFromFile(h[70 + 3 * k], h[71 + 3 * k], h[72 + 3 * k], &m_Views[k][0], &m_Views[k][1],
                           &m_Views[k][2], &m_Views[k][3]);
        const char* text = reinterpret_cast<const char*>(GywDriverBytes(h) + kGywDriverComment);
        // The field has 120 bytes and the last is kept for the terminator, so the scan stops at
        // 119 even when no zero is found.
        m_strComment.assign(text, strnlen(text, 119));
        m_CornerA[0] = ToEngineX(h[121]);
        m_CornerA[1] = ToEngineY(h[122]);
        m_CornerB[0] = ToEngineX(h[123]);
        m_CornerB[1] = ToEngineY(h[124]);
    }
    if (v > 5) {
        const double mode = h[134];
        m_nModeValue = std::isfinite(mode) && std::fabs(mode) < 2147483647.0 ? static_cast<int>(mode) : 0;
        m_dModeReal = h[135];
    }
}

void CGywDoc::HeaderFromEngine()
{
    double* h = image.header;
    const int v = m_nVersion;
    // Slots above the version's gates are not touched, so they keep whatever image.header already
    // held.
    h[0] = v;
    if (v > 0) {
        h[1] = m_dUnit;
        h[2] = ToFileX(m_dOriginX);
        h[3] = ToFileY(m_dOriginY);
        for (int k : {11, 12, 21, 22, 31, 32}) h[k] = 1000.0;
    }
    if (v > 2) {
        h[41] = ToFileX(m_Rect[0]);
        h[42] = ToFileY(m_Rect[1]);
        h[43] = ToFileX(m_Rect[2]);
        h[44] = ToFileY(m_Rect[3]);
        h[45] = m_dPairA;
        h[46] = m_dPairB;
    }
    if (v > 3) {
        WindowToFile(m_Window[0], m_Window[2], m_Window[3], &h[47], &h[48], &h[49]);
        uint8_t* b = GywDriverBytes(h);
        // 64 bytes clear both 32-byte layer maps, since the locked one starts at 432. The loop
        // only sets bits, so old ones would otherwise survive.
        std::memset(b + kGywDriverShown, 0, 64);
        for (int i = 0; i < 256; ++i) {
            const uint8_t bit = static_cast<uint8_t>(1u << (7 - i % 8));
            if (m_ShownLayers[i]) b[kGywDriverShown + i / 8] |= bit;
            if (m_LockedLayers[i]) b[kGywDriverLocked + i / 8] |= bit;
        }
        h[59] = m_dDrawingScale;
        h[60] = ToFileX(m_dRefX);
        h[61] = ToFileY(m_dRefY);
    }
    if (v > 4) {
        for (int k = 0; k < 9; ++k) {
            const double* w = m_Views[k];
            // A view without width and height is stored as three zeros; one differing in either
            // direction goes through WindowToFile.
            if (w[2] != w[0] || w[3] != w[1]) {
                WindowToFile(w[0], w[2], w[3], &h[70 + 3 * k], &h[71 + 3 * k], &h[72 + 3 * k]);
            } else {
                h[70 + 3 * k] = h[71 + 3 * k] = h[72 + 3 * k] = 0.0;
            }
        }
        uint8_t* b = GywDriverBytes(h);
        std::memset(b + kGywDriverComment, 0, 120);
        std::memcpy(b + kGywDriverComment, m_strComment.data(), std::min<std::size_t>(m_strComment.size(), 120));
        // Byte 895 is the last of the field (776 + 119). A comment of 120 bytes or more fills it,
        // so it is zeroed after the copy and 119 bytes remain.
        b[895] = 0;
        const int32_t corners[4] = {GywDriverTruncate(ToFileX(m_CornerA[0])), GywDriverTruncate(ToFileY(m_CornerA[1])),
                                    GywDriverTruncate(ToFileX(m_CornerB[0])), GywDriverTruncate(ToFileY(m_CornerB[1]))};
        for (int k = 0; k < 4; ++k) {
            const uint32_t u = static_cast<uint32_t>(corners[k]);
            // Each corner value is stored low byte first whatever the host's order: -2 becomes FE
            // FF FF FF. The four fill bytes 952 to 967, ending just before h[121].
            for (int j = 0; j < 4; ++j) b[kGywDriverCorners + 4 * k + j] = static_cast<uint8_t>(u >> (8 * j));
            // The same truncated values go in again as doubles, and these are what HeaderToEngine
            // reads, so corners lose their fractions in a round trip.
            h[121 + k] = corners[k];
        }
        h[125] = ToFileX(m_Rect[0]);
        h[126] = ToFileY(m_Rect[1]);
        h[127] = m_dDrawingScale;
    }
    if (v > 5) {
        h[131] = ToFileX(m_Rect[0]);
        h[132] = ToFileY(m_Rect[1]);
        h[133] = m_dDrawingScale;
        h[134] = m_nModeValue;
        h[135] = m_dModeReal;
        h[136] = h[137] = h[138] = 0.0;
        // Taken from the image as it stands, so the slot count must be final before this runs.
        h[143] = static_cast<double>(image.slots);
    }
}
