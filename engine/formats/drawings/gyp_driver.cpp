// The Gyp file driver: the Gyw driver's twin over 16-bit words and the
// 1024-byte header of MBF singles.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/formats/drawings/drawing_docs.h"
#include "main/files/format/codec/gyp_header.h"

namespace {

// Byte offsets into the header, while HeaderValue counts in slots of four bytes. 200 is slot 50,
// so the 32 bytes of shown-layer bits take slots 50 to 57; 248 is slot 62, so the locked-layer
// bits take slots 62 to 69, and the views start at slot 70.
constexpr int kGypDriverShown = 200;
constexpr int kGypDriverLocked = 248;
constexpr int kGypDriverComment = 388;

}  // namespace

double CGypDoc::HeaderValue(int k) const { return mbf_single_to_double(image.header + 4 * k); }

void CGypDoc::SetHeaderValue(int k, double v) { double_to_mbf_single(v, image.header + 4 * k); }

// Returns 0 on success, the code of ReadDriverBytes when that is not zero, and 0x10008 when
// ReadBytes rejects the contents.
int CGypDoc::ReadGyp(const std::string& path)
{
    std::string bytes;
    if (const int code = ReadDriverBytes(path, GYP_HEADER_BYTES, bytes)) return code;
    if (!ReadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) return 0x10008;
    return 0;
}

int CGypDoc::WriteGyp(const std::string& path) const
{
    return WriteDriverFile(path, [this] { return Bytes(); });
}

void CGypDoc::HeaderToEngine()
{
    const double v0 = HeaderValue(0);
    // Casting a double outside the range of int is undefined, so a value that is not finite or is
    // too large becomes version 0. Then none of the sections below is read, and the members they
    // fill keep their values.
    m_nVersion = std::isfinite(v0) && std::fabs(v0) < 2147483647.0 ? static_cast<int>(v0) : 0;
    const int v = m_nVersion;
    if (v > 0) {
        m_dUnit = HeaderValue(1);
        m_dOriginX = HeaderValue(2);
        m_dOriginY = HeaderValue(3);
    }
    if (v > 2) {
        m_Rect[0] = ToEngineX(HeaderValue(41));
        m_Rect[1] = ToEngineY(HeaderValue(42));
        m_Rect[2] = ToEngineX(HeaderValue(43));
        m_Rect[3] = ToEngineY(HeaderValue(44));
        m_dPairA = HeaderValue(45);
        m_dPairB = HeaderValue(46);
    }
    const uint8_t* b = image.header;
    if (v > 3) {
        WindowFromFile(HeaderValue(47), HeaderValue(48), HeaderValue(49), &m_Window[0], &m_Window[1], &m_Window[2],
                       &m_Window[3]);
        // The highest bit of a byte stands for its lowest layer: layer 10 is bit 5 (0x20) of byte
        // 201.
        for (int i = 0; i < 256; ++i) m_ShownLayers[i] = (b[kGypDriverShown + i / 8] >> (7 - i % 8)) & 1 ? 0xFF : 0;
        m_dDrawingScale = HeaderValue(59);
        m_dRefX = ToEngineX(HeaderValue(60));
        m_dRefY = ToEngineY(HeaderValue(61));
    }
    if (v > 4) {
        for (int i = 0; i < 256; ++i) m_LockedLayers[i] = (b[kGypDriverLocked + i / 8] >> (7 - i % 8)) & 1 ? 0xFF : 0;
        for (int k = 0; k < 9; ++k)
            WindowFromFile(HeaderValue(70 + 3 * k), HeaderValue(71 + 3 * k), HeaderValue(72 + 3 * k), &m_Views[k][0],
                           &m_Views[k][1], &m_Views[k][2], &m_Views[k][3]);
        const char* text = reinterpret_cast<const char*>(b + kGypDriverComment);
        // Stops at 119 bytes when no zero ends the text, so the read stays within the 120-byte
        // field.
        m_strComment.assign(text, strnlen(text, 119));
    }
}

// Writes the sections that HeaderToEngine reads for the same version; the bytes of the sections
// above that version keep what image.header held.
void CGypDoc::HeaderFromEngine()
{
    const int v = m_nVersion;
    SetHeaderValue(0, v);
    if (v > 0) {
        SetHeaderValue(1, m_dUnit);
        SetHeaderValue(2, ToFileX(m_dOriginX));
        SetHeaderValue(3, ToFileY(m_dOriginY));
    }
    if (v > 2) {
        SetHeaderValue(41, ToFileX(m_Rect[0]));
        SetHeaderValue(42, ToFileY(m_Rect[1]));
        SetHeaderValue(43, ToFileX(m_Rect[2]));
        SetHeaderValue(44, ToFileY(m_Rect[3]));
        SetHeaderValue(45, m_dPairA);
        SetHeaderValue(46, m_dPairB);
    }
    uint8_t* b = image.header;
    if (v > 3) {
        double X0, Y0, X1;
        WindowToFile(m_Window[0], m_Window[2], m_Window[3], &X0, &Y0, &X1);
        SetHeaderValue(47, X0);
        SetHeaderValue(48, Y0);
        SetHeaderValue(49, X1);
        // The loop below can only set bits, so a layer that is now hidden needs the map cleared
        // first.
        std::memset(b + kGypDriverShown, 0, 32);
        for (int i = 0; i < 256; ++i)
            if (m_ShownLayers[i]) b[kGypDriverShown + i / 8] |= static_cast<uint8_t>(1u << (7 - i % 8));
        SetHeaderValue(59, m_dDrawingScale);
        SetHeaderValue(60, ToFileX(m_dRefX));
        SetHeaderValue(61, ToFileY(m_dRefY));
    }
    if (v > 4) {
        std::memset(b + kGypDriverLocked, 0, 32);
        for (int i = 0; i < 256; ++i)
            if (m_LockedLayers[i]) b[kGypDriverLocked + i / 8] |= static_cast<uint8_t>(1u << (7 - i % 8));
        for (int k = 0; k < 9; ++k) {
            const double* w = m_Views[k];
            double X0 = 0, Y0 = 0, X1 = 0;
            // A view without extent is stored as three zeros and does not go through WindowToFile.
            if (w[2] != w[0] || w[3] != w[1]) WindowToFile(w[0], w[2], w[3], &X0, &Y0, &X1);
            SetHeaderValue(70 + 3 * k, X0);
            SetHeaderValue(71 + 3 * k, Y0);
            SetHeaderValue(72 + 3 * k, X1);
        }
        std::memset(b + kGypDriverComment, 0, 120);
        std::memcpy(b + kGypDriverComment, m_strComment.data(), std::min<std::size_t>(m_strComment.size(), 120));
        // Byte 507 is the last of the field (388 + 119), so a comment of 120 bytes or more keeps
        // 119 of them and a terminator.
        b[507] = 0;
    }
}
