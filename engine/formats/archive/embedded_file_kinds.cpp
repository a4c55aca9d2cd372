// The kinds of the files an archive embeds, told by their bytes
// (embedded_file_kinds.h).  Each check reads only inside the bytes and
// asks for the header's sizes to be ones a picture or a drawing can have.
#include "engine/formats/archive/embedded_file_kinds.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>

#include "engine/document/contents/gyz_file_header.h"
#include "engine/formats/archive/gyz_archive.h"
#include "engine/formats/drawings/dim_file_text.h"
#include "engine/formats/drawings/gyw_companions.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/support/engine_settings.h"
#include "main/files/format/codec/drawing_image.h"
#include "main/files/format/codec/jwc_image.h"
#include "platform/storage/compound_file.h"
#include "platform/text/ascii_case.h"

namespace {

// The bytes as the checks read them: little- and big-endian numbers at an
// offset, 0 past the end (every check asks for the size first).
struct EmbeddedKindBytes {
    const std::string& b;
    std::size_t size() const { return b.size(); }
    bool has(std::size_t at, std::size_t n) const { return at <= b.size() && n <= b.size() - at; }
    bool starts(std::string_view magic, std::size_t at = 0) const
    {
        return has(at, magic.size()) && std::memcmp(b.data() + at, magic.data(), magic.size()) == 0;
    }
    uint32_t u8(std::size_t at) const { return has(at, 1) ? static_cast<uint8_t>(b[at]) : 0; }
    uint32_t le16(std::size_t at) const { return u8(at) | (u8(at + 1) << 8); }
    uint32_t le32(std::size_t at) const { return le16(at) | (le16(at + 2) << 16); }
    uint32_t be16(std::size_t at) const { return (u8(at) << 8) | u8(at + 1); }
    uint32_t be32(std::size_t at) const { return (be16(at) << 16) | be16(at + 2); }
};

constexpr uint32_t kEmbeddedLargestSide = 1u << 20;  // pixels on a side of any picture here

bool EmbeddedSide(uint32_t n) { return n > 0 && n <= kEmbeddedLargestSide; }

bool EmbeddedBmp(const EmbeddedKindBytes& f)
{
    if (!f.starts("BM") || !f.has(0, 26)) return false;
    const uint32_t offset = f.le32(10), header = f.le32(14);
    if (offset < 14 + 12 || offset > f.size()) return false;
    uint32_t width, height, planes, bits;
    if (header == 12) {
        width = f.le16(18), height = f.le16(20), planes = f.le16(22), bits = f.le16(24);
    } else if (header == 40 || header == 52 || header == 56 || header == 64 || header == 108 || header == 124) {
        if (!f.has(14, header)) return false;
        width = f.le32(18);
        const int32_t signed_height = static_cast<int32_t>(f.le32(22));
        height = signed_height < 0 ? 0u - static_cast<uint32_t>(signed_height) : static_cast<uint32_t>(signed_height);
        planes = f.le16(26), bits = f.le16(28);
    } else {
        return false;
    }
    return EmbeddedSide(width) && EmbeddedSide(height) && planes == 1 &&
           (bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

bool EmbeddedPng(const EmbeddedKindBytes& f)
{
    if (!f.starts("\x89PNG\r\n\x1a\n") || !f.has(8, 25)) return false;
    const uint32_t depth = f.u8(24), colour = f.u8(25);
    return f.be32(8) == 13 && f.starts("IHDR", 12) && EmbeddedSide(f.be32(16)) && EmbeddedSide(f.be32(20)) &&
           (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16) &&
           (colour == 0 || colour == 2 || colour == 3 || colour == 4 || colour == 6);
}

// A JPEG file: its markers in order up to a frame header with its sizes.
bool EmbeddedJpeg(const EmbeddedKindBytes& f)
{
    if (!f.starts("\xFF\xD8\xFF")) return false;
    std::size_t at = 2;
    while (f.has(at, 4)) {
        if (f.u8(at) != 0xFF) return false;
        const uint32_t marker = f.u8(at + 1);
        if (marker == 0xFF) {
            ++at;  // fill bytes
            continue;
        }
        const uint32_t length = f.be16(at + 2);
        if (length < 2 || !f.has(at + 2, length)) return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return length >= 8 && EmbeddedSide(f.be16(at + 7)) && f.u8(at + 9) > 0;
        if (marker == 0xDA || marker == 0xD9) return false;  // scan or end before any frame
        at += 2 + length;
    }
    return false;
}

bool EmbeddedGif(const EmbeddedKindBytes& f)
{
    return (f.starts("GIF87a") || f.starts("GIF89a")) && f.has(0, 13) && EmbeddedSide(f.le16(6)) &&
           EmbeddedSide(f.le16(8));
}

bool EmbeddedTiff(const EmbeddedKindBytes& f)
{
    const bool little = f.starts(std::string_view("II*\0", 4)), big = f.starts(std::string_view("MM\0*", 4));
    if (!little && !big) return false;
    const uint32_t ifd = little ? f.le32(4) : f.be32(4);
    if (ifd < 8 || !f.has(ifd, 2)) return false;
    const uint32_t entries = little ? f.le16(ifd) : f.be16(ifd);
    return entries > 0 && f.has(ifd + 2, static_cast<std::size_t>(entries) * 12);
}

// An enhanced metafile: its header record, of its own size inside the file,
// with the signature " EMF" and a frame.
bool EmbeddedEmf(const EmbeddedKindBytes& f)
{
    if (!f.has(0, 88) || f.le32(0) != 1) return false;
    const uint32_t header = f.le32(4);
    return header >= 88 && header % 4 == 0 && f.has(0, header) && f.starts(" EMF", 40) && f.le32(48) <= f.size();
}

// A Windows metafile, with or without its placeable header: a header of
// nine words, version 1 or 3, a size in words the file can hold.
bool EmbeddedWmf(const EmbeddedKindBytes& f)
{
    std::size_t at = 0;
    if (f.starts("\xD7\xCD\xC6\x9A")) {
        if (!f.has(0, 22)) return false;
        const int16_t left = static_cast<int16_t>(f.le16(6)), top = static_cast<int16_t>(f.le16(8));
        const int16_t right = static_cast<int16_t>(f.le16(10)), bottom = static_cast<int16_t>(f.le16(12));
        if (right <= left || bottom <= top || f.le16(14) == 0) return false;
        at = 22;
    }
    if (!f.has(at, 18)) return false;
    const uint32_t type = f.le16(at), words = f.le16(at + 2), version = f.le16(at + 4);
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300) &&
           static_cast<uint64_t>(f.le32(at + 6)) * 2 <= f.size() + 2;
}

bool EmbeddedDds(const EmbeddedKindBytes& f)
{
    return f.starts("DDS ") && f.has(0, 128) && f.le32(4) == 124 && EmbeddedSide(f.le32(12)) &&
           EmbeddedSide(f.le32(16));
}

bool EmbeddedPsd(const EmbeddedKindBytes& f)
{
    if (!f.starts("8BPS") || !f.has(0, 26)) return false;
    const uint32_t version = f.be16(4), channels = f.be16(12), depth = f.be16(22);
    return (version == 1 || version == 2) && channels >= 1 && channels <= 56 && EmbeddedSide(f.be32(14)) &&
           EmbeddedSide(f.be32(18)) && (depth == 1 || depth == 8 || depth == 16 || depth == 32);
}

// A Radiance picture: its text header, a blank line, and the resolution
// line ("-Y 480 +X 640").
bool EmbeddedRadiance(const EmbeddedKindBytes& f)
{
    if (!f.starts("#?RADIANCE\n") && !f.starts("#?RGBE\n")) return false;
    const std::size_t head = f.b.find("\n\n");
    if (head == std::string::npos || head > 0x10000) return false;
    const std::size_t from = head + 2, end = f.b.find('\n', from);
    if (end == std::string::npos) return false;
    const std::string line = f.b.substr(from, end - from);
    char y[3] = {}, x[3] = {};
    unsigned h = 0, w = 0;
    return std::sscanf(line.c_str(), "%2s %u %2s %u", y, &h, x, &w) == 4 && (y[1] == 'Y' || y[1] == 'X') &&
           (x[1] == 'X' || x[1] == 'Y') && EmbeddedSide(h) && EmbeddedSide(w);
}

bool EmbeddedExr(const EmbeddedKindBytes& f)
{
    return f.starts("\x76\x2F\x31\x01") && f.has(0, 8) && (f.u8(4) == 2) && f.b.find("dataWindow", 8) != std::string::npos;
}

// JPEG 2000: the signature box and a file-type box, or a bare code stream
// whose size segment gives the picture's sizes.
bool EmbeddedJpeg2000(const EmbeddedKindBytes& f)
{
    if (f.starts(std::string_view("\0\0\0\x0CjP  \r\n\x87\n", 12), 0)) return f.starts("ftyp", 16);
    if (!f.starts("\xFF\x4F\xFF\x51") || !f.has(0, 16)) return false;
    const uint32_t width = f.be32(8) - f.be32(16), height = f.be32(12) - f.be32(20);
    return f.has(0, 24) && EmbeddedSide(width) && EmbeddedSide(height);
}

bool EmbeddedWebp(const EmbeddedKindBytes& f)
{
    return f.starts("RIFF") && f.starts("WEBP", 8) && f.has(0, 20) && static_cast<uint64_t>(f.le32(4)) + 8 <= f.size() + 1 &&
           (f.starts("VP8 ", 12) || f.starts("VP8L", 12) || f.starts("VP8X", 12));
}

// A Targa file has no signature: its header's colour-map and image types,
// sizes and depth, and room for the pixels of an uncompressed one.
bool EmbeddedTarga(const EmbeddedKindBytes& f)
{
    if (!f.has(0, 18)) return false;
    const uint32_t map = f.u8(1), type = f.u8(2), width = f.le16(12), height = f.le16(14), depth = f.u8(16);
    if (map > 1 || !(type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11)) return false;
    if (!EmbeddedSide(width) || !EmbeddedSide(height)) return false;
    if (!(depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32)) return false;
    if ((type == 1 || type == 9) != (map == 1)) return false;
    const uint64_t mapBytes = map ? static_cast<uint64_t>(f.le16(5)) * ((f.u8(7) + 7) / 8) : 0;
    const uint64_t start = 18 + static_cast<uint64_t>(f.u8(0)) + mapBytes;
    if (start > f.size()) return false;
    if (type >= 9) return start < f.size();  // run-length coded: some pixels
    return start + static_cast<uint64_t>(width) * height * ((depth + 7) / 8) <= f.size();
}

// The first group of a DXF file: an optional byte-order mark, comments
// (999), then "0" and "SECTION"; or the binary form's sentinel.
bool EmbeddedDxf(const EmbeddedKindBytes& f)
{
    if (f.starts(std::string_view("AutoCAD Binary DXF\r\n\x1a\0", 22))) return true;
    std::size_t at = f.starts("\xEF\xBB\xBF") ? 3 : 0;
    auto line = [&]() {
        const std::size_t end = f.b.find('\n', at);
        std::string s = f.b.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? f.size() : end + 1;
        const std::size_t first = s.find_first_not_of(" \t\r");
        const std::size_t last = s.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
    };
    for (int groups = 0; groups < 64 && at < f.size(); ++groups) {
        const std::string code = line(), value = line();
        if (code == "999") continue;
        return code == "0" && value == "SECTION";
    }
    return false;
}

// A DWG file's version text: "AC" and four digits, or the oldest "AC1.x"
// and "AC2.x".
bool EmbeddedDwg(const EmbeddedKindBytes& f)
{
    if (!f.has(0, 6) || !f.starts("AC")) return false;
    auto digit = [&](std::size_t at) { return f.u8(at) >= '0' && f.u8(at) <= '9'; };
    if (digit(2) && digit(3) && digit(4) && digit(5)) return true;
    return (f.u8(2) == '1' || f.u8(2) == '2') && f.u8(3) == '.' && digit(4);
}

bool EmbeddedStep(const EmbeddedKindBytes& f)
{
    std::size_t at = f.starts("\xEF\xBB\xBF") ? 3 : 0;
    while (at < f.size() && (f.b[at] == ' ' || f.b[at] == '\t' || f.b[at] == '\r' || f.b[at] == '\n')) ++at;
    return f.starts("ISO-10303-21;", at);
}

// A Gyz archive: its header checked against the bytes it stands in.
bool EmbeddedArchive(const std::string& contents)
{
    if (contents.size() < sizeof(GyzFileHeader)) return false;
    try {
        auto ar = ArchiveStream::ForReading(reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
        GyzFileHeader header;
        return CheckGyzArchive(*ar, header, engineSettings.m_nPlatformKind,
                                            engineSettings.m_nApplicationWord) == ArchiveCheck::Ok;
    } catch (const std::exception&) {
        return false;
    }
}

// A compound file of the archive kinds: a Gyz or Gyx one with the archive
// in its "Contents", a Gys one with its protected stream of version 1.
bool EmbeddedArchiveCompound(const std::string& posix, bool protectedKind)
{
    std::unique_ptr<platform::CompoundFile> storage;
    try {
        storage = platform::CompoundFile::open(posix);
    } catch (const std::exception&) {
        return false;
    }
    if (!storage) return false;
    const std::string name = storage->find_stream_nocase(protectedKind ? "SecureContents" : "Contents");
    const std::string* stream = name.empty() ? nullptr : storage->stream(name);
    if (stream == nullptr) return false;
    if (!protectedKind) return EmbeddedArchive(*stream);
    const EmbeddedKindBytes s{*stream};
    return s.has(0, 130) && s.le32(0) == 1 && s.le32(4) <= 1;
}

constexpr std::size_t kEmbeddedDrawingSlots = std::size_t{1} << 26;

bool EmbeddedTextOnly(const std::string& bytes) { return bytes.find('\0') == std::string::npos; }

// ".mml": up to four blocks (lights, materials, settings, path sets), each
// a count, a record size and its entries of an index and a record, and
// nothing after them.
bool EmbeddedMml(const EmbeddedKindBytes& f)
{
    std::size_t at = 0;
    int blocks = 0;
    while (at < f.size()) {
        if (blocks == 4 || !f.has(at, 8)) return false;
        const int32_t count = static_cast<int32_t>(f.le32(at)), size = static_cast<int32_t>(f.le32(at + 4));
        if (count < 0 || size < 0) return false;
        at += 8;
        const uint64_t entries = static_cast<uint64_t>(count) * (4 + static_cast<uint64_t>(size));
        if (entries > f.size() - at) return false;
        at += static_cast<std::size_t>(entries);
        ++blocks;
    }
    return blocks > 0;
}

// ".LAY": "[Layer]" and layer lines ("n=\"name\"", n a layer number).
bool EmbeddedLay(const std::string& bytes)
{
    if (!EmbeddedTextOnly(bytes)) return false;
    std::size_t at = 0;
    bool head = false;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        std::string line = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? bytes.size() : end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty()) continue;
        if (!head) {
            if (line != "[Layer]") return false;
            head = true;
            continue;
        }
        int layer = 0;
        std::string name;
        if (!CQuorvelGywIO::ReadLayerLine(line, layer, name)) return false;
    }
    return head;
}

// ".DIM": blocks whose braces balance, each line a name and its "{", a
// "}", or a "key = value" line.
bool EmbeddedDim(const std::string& bytes)
{
    if (!EmbeddedTextOnly(bytes)) return false;
    const auto blocks = dim_text::ReadBlocks(bytes);
    if (blocks.empty()) return false;
    int open = 0;
    for (const auto& block : blocks)
        for (const std::string& line : block) {
            const int opens = dim_text::CountOpen(line), closes = dim_text::CountClose(line);
            std::string key, value;
            if (opens == 0 && closes == 0 && !dim_text::SplitKeyValue(line, key, value)) return false;
            open += opens - closes;
            if (open < 0) return false;
        }
    return open == 0;
}

}  // namespace

std::string EmbeddedFileExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return platform::to_ascii_upper(path.substr(dot + 1));
}

bool EmbeddedPictureBytes(const std::string& bytes, const std::string& path)
{
    const EmbeddedKindBytes f{bytes};
    const std::string ext = EmbeddedFileExtension(path);
    if (ext == "TGA" || ext == "TPIC" || ext == "VDA" || ext == "ICB" || ext == "VST") return EmbeddedTarga(f);
    return EmbeddedBmp(f) || EmbeddedPng(f) || EmbeddedJpeg(f) || EmbeddedGif(f) || EmbeddedTiff(f) ||
           EmbeddedEmf(f) || EmbeddedWmf(f) || EmbeddedDds(f) || EmbeddedPsd(f) || EmbeddedRadiance(f) ||
           EmbeddedExr(f) || EmbeddedJpeg2000(f) || EmbeddedWebp(f);
}

bool EmbeddedDrawingBytes(const std::string& bytes, const std::string& path, const std::string& posix)
{
    const EmbeddedKindBytes f{bytes};
    const std::string ext = EmbeddedFileExtension(path);
    const bool compound = f.starts("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (ext.find("GYZ") != std::string::npos || ext.find("GYX") != std::string::npos)
        return compound ? EmbeddedArchiveCompound(posix, false) : EmbeddedArchive(bytes);
    if (ext.find("GYS") != std::string::npos) return compound && EmbeddedArchiveCompound(posix, true);
    if (ext == "GYW") return static_cast<bool>(check_gyw_bytes(data, bytes.size(), kEmbeddedDrawingSlots));
    if (ext == "GYP") return static_cast<bool>(check_gyp_bytes(data, bytes.size(), kEmbeddedDrawingSlots));
    if (ext == "DXF") return EmbeddedDxf(f);
    if (ext == "DWG") return EmbeddedDwg(f);
    if (ext == "JWW") return f.starts("JwwData.");
    if (ext == "JWC") return f.starts(std::string_view(kJwcSignature, 13));
    if (ext == "SFC" || ext == "P21") return EmbeddedStep(f);
    return false;  // no drawing format of ours, or one without a signature (MDL)
}

bool EmbeddedCompanionBytes(const std::string& bytes, const std::string& path)
{
    const std::string ext = EmbeddedFileExtension(path);
    if (ext == "MML") return EmbeddedMml(EmbeddedKindBytes{bytes});
    if (ext == "LAY") return EmbeddedLay(bytes);
    if (ext == "DIM") return EmbeddedDim(bytes);
    return false;
}
