// The picture list at the end of a jww drawing, and the gzip members its
// ".gz" entries hold.  A member is one header, one deflate stream and its
// trailer (CRC-32 and length): the deflate stream is inflated through a
// zlib stream, whose own check value (Adler-32) and the member's CRC-32 are
// computed by zlib over what came out.
#include "engine/formats/jww/jww_embedded_images.h"

#include <array>
#include <cstdint>

#include "engine/formats/jww/jww_archive.h"
#include "platform/storage/zlib_codec.h"
#include "platform/text/ascii_case.h"

namespace {

// Every entry takes at least its text length byte and its size.
constexpr std::uint64_t kJwwImageEntryLeast = 5;

const unsigned char* JwwImageBytes(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

std::uint32_t JwwImageCrc32(std::string_view bytes)
{
    return static_cast<std::uint32_t>(platform::zlib_crc32(0, JwwImageBytes(bytes), bytes.size()));
}

std::uint32_t JwwImageAdler32(std::string_view bytes)
{
    return static_cast<std::uint32_t>(platform::zlib_adler32(1, JwwImageBytes(bytes), bytes.size()));
}

std::uint32_t JwwImageLoadLE32(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

enum class JwwInflateStep { More, End, Bad };

// Gives the stream input until it is used, the stream ends or fails; what
// comes out is appended (never beyond the cap).
JwwInflateStep JwwImageFeed(platform::ZlibStream& z, std::string_view in, std::string& out, std::size_t cap)
{
    std::array<unsigned char, 65536> room{};
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    std::size_t left = in.size();
    for (;;) {
        std::size_t used = 0, made = 0;
        const int r = z.run(p, left, room.data(), room.size(), false, used, made);
        if (made > cap - out.size()) return JwwInflateStep::Bad;
        out.append(reinterpret_cast<const char*>(room.data()), made);
        p += used;
        left -= used;
        if (r == platform::ZLIB_STREAM_END) return left == 0 ? JwwInflateStep::End : JwwInflateStep::Bad;
        if (r != platform::ZLIB_OK && r != platform::ZLIB_BUF_ERROR) return JwwInflateStep::Bad;
        if (left == 0 && made < room.size()) return JwwInflateStep::More;
        if (used == 0 && made == 0) return JwwInflateStep::Bad;
    }
}

}  // namespace

void SerializeJwwImages(JwwArchive& ar, JwwImageList& images)
{
    if (ar.IsStoring()) {
        ar.WriteDword(static_cast<std::uint32_t>(images.size()));
        for (JwwEmbeddedImage& image : images) {
            ar.WriteText(image.name);
            ar.WriteDword(static_cast<std::uint32_t>(image.bytes.size()));
            ar.WriteBytes(image.bytes.data(), image.bytes.size());
        }
        return;
    }
    images.clear();
    // A file that ends right after its block definitions carries none.
    if (ar.Remaining() == 0) return;
    const std::uint32_t count = ar.ReadDword();
    if (count > ar.Remaining() / kJwwImageEntryLeast) throw JwwArchiveError(JwwFailure::EndOfFile);
    for (std::uint32_t i = 0; i < count; ++i) {
        JwwEmbeddedImage image;
        image.name = ar.ReadText();
        const std::uint32_t size = ar.ReadDword();
        if (size > ar.Remaining()) throw JwwArchiveError(JwwFailure::EndOfFile);
        image.bytes.resize(size);
        ar.ReadBytes(image.bytes.data(), size);
        images.push_back(std::move(image));
    }
}

std::string JwwEmbeddedImageName(std::string_view path)
{
    constexpr std::string_view kTemp = "%temp%";
    if (path.size() < kTemp.size() || !platform::equal_ascii_nocase(path.substr(0, kTemp.size()), kTemp)) return {};
    path.remove_prefix(kTemp.size());
    while (!path.empty() && (path.front() == '\\' || path.front() == '/')) path.remove_prefix(1);
    return std::string(path);
}

int FindJwwEmbeddedImage(const JwwImageList& images, std::string_view name)
{
    if (name.empty()) return -1;
    const std::string gz = std::string(name) + ".gz";
    for (std::size_t i = 0; i < images.size(); ++i)
        if (platform::equal_ascii_nocase(images[i].name, name) || platform::equal_ascii_nocase(images[i].name, gz))
            return static_cast<int>(i);
    return -1;
}

bool JwwEmbeddedImageBytes(const JwwEmbeddedImage& image, std::string& out, std::size_t cap)
{
    const std::string_view name = image.name;
    if (name.size() > 3 && platform::equal_ascii_nocase(name.substr(name.size() - 3), ".gz")) return JwwGunzip(image.bytes, out, cap);
    if (image.bytes.size() > cap) return false;
    out = image.bytes;
    return true;
}

namespace {

bool JwwImageInflateMember(std::string_view gz, std::string& out, std::size_t cap)
{
    // Header: 1F 8B, method 8 (deflate), flags, time, extra flags, system.
    if (gz.size() < 18) return false;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(gz[i]); };
    if (at(0) != 0x1F || at(1) != 0x8B || at(2) != 8 || (at(3) & 0xE0) != 0) return false;
    const unsigned flags = at(3);
    std::size_t pos = 10;
    const std::size_t body = gz.size() - 8;  // the trailer closes the member
    if (flags & 0x04) {  // extra field
        if (pos + 2 > body) return false;
        const std::size_t n = at(pos) | static_cast<std::size_t>(at(pos + 1)) << 8;
        pos += 2;
        if (n > body - pos) return false;
        pos += n;
    }
    for (const unsigned zeroEnded : {0x08u, 0x10u}) {  // file name, comment
        if (!(flags & zeroEnded)) continue;
        while (pos < body && at(pos) != 0) ++pos;
        if (pos >= body) return false;
        ++pos;
    }
    if (flags & 0x02) pos += 2;  // header CRC
    if (pos > body) return false;

    // The deflate stream behind a zlib header (no dictionary, 7801 being a
    // multiple of 31); zlib's check value follows once the stream has ended.
    platform::ZlibStream z;
    if (z.begin(platform::ZlibStream::Kind::Inflate) != platform::ZLIB_OK) return false;
    static constexpr char kZlibHead[2] = {0x78, 0x01};
    if (JwwImageFeed(z, std::string_view(kZlibHead, 2), out, cap) != JwwInflateStep::More) return false;
    if (JwwImageFeed(z, gz.substr(pos, body - pos), out, cap) != JwwInflateStep::More) return false;
    const std::uint32_t adler = JwwImageAdler32(out);
    const char check[4] = {static_cast<char>(adler >> 24), static_cast<char>(adler >> 16),
                           static_cast<char>(adler >> 8), static_cast<char>(adler)};
    if (JwwImageFeed(z, std::string_view(check, 4), out, cap) != JwwInflateStep::End) return false;
    return JwwImageCrc32(out) == JwwImageLoadLE32(gz, body) &&
           static_cast<std::uint32_t>(out.size()) == JwwImageLoadLE32(gz, body + 4);
}

}  // namespace

bool JwwGunzip(std::string_view gz, std::string& out, std::size_t cap)
{
    out.clear();
    if (JwwImageInflateMember(gz, out, cap)) return true;
    out.clear();
    return false;
}
